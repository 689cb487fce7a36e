// Data-file bodies at the sizes users reach.
// Targets (Release build, one core):
//   BM_PackUnpackContacts: pack and unpack 200000 contacts of 40 characters, at most 120 ms.
//   BM_WriteReadMaximalBody: write and read a body with every table full and a contact stream just
//   under its 16,777,215-byte limit (about 18 MB in all), at most 250 ms; the writer's one buffer
//   holds the body and no more than 2 MiB besides.
//   BM_CompareMaximalDataSets: two equal full data sets compared in every stored value, at most
//   25 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/code_page.h"
#include "files/body_compare.h"
#include "files/body_reader.h"
#include "files/body_writer.h"
#include "files/contact_pack.h"
#include "maximal_data_set.h"

namespace {

using namespace k230r;
using bench::FillContact;
using bench::MaximalDataSet;

class SilentNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

void BM_PackUnpackContacts(benchmark::State& state) {
    std::vector<ContactData> table(kDigitalContacts);
    for (long i = 0; i < kDigitalContacts; ++i) FillContact(table[static_cast<std::size_t>(i)], i, 40);
    std::vector<ContactData> back(kDigitalContacts);
    SilentNotifier notifier;
    ContactStream stream;
    for (auto _ : state) {
        stream.bytes.clear();
        stream.bytes.reserve(static_cast<std::size_t>(kDigitalContacts) * kMaxPackedContact + 1);
        if (PackContactRecords(table, "Contacts", stream.bytes, stream.bytes.capacity())) state.SkipWithError("refused");
        stream.ContactStreamLength = static_cast<std::int32_t>(stream.bytes.size());
        UnpackContactRecords(stream, kDigitalContacts, back, notifier);
        benchmark::DoNotOptimize(back.data());
    }
    state.counters["stream bytes"] = static_cast<double>(stream.bytes.size());
}
BENCHMARK(BM_PackUnpackContacts)->Unit(benchmark::kMillisecond);

void BM_WriteReadMaximalBody(benchmark::State& state) {
    const auto data = MaximalDataSet();
    auto staging = std::make_unique<DataSet>(*data);
    const CodePageConverter ansi(kCodePageWestern);
    SilentNotifier notifier;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto written = Set_FileData_Ver(*data, BodyWriteContext{ansi, "Soft_German"});
        if (!written.ok()) {
            state.SkipWithError(DescribeBodyPlace(*written.refused).c_str());
            break;
        }
        if (!Get_FileData_Ver(written.body, kFileVersionTag, *staging, BodyReadContext{notifier, ansi})) {
            state.SkipWithError("read failed");
            break;
        }
        bytes = written.body.size();
    }
    state.counters["body bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteReadMaximalBody)->Unit(benchmark::kMillisecond);

void BM_CompareMaximalDataSets(benchmark::State& state) {
    const auto a = MaximalDataSet();
    const auto b = std::make_unique<DataSet>(*a);
    for (auto _ : state) {
        if (FirstStoredDifference(*a, *b)) state.SkipWithError("a difference in equal data sets");
    }
}
BENCHMARK(BM_CompareMaximalDataSets)->Unit(benchmark::kMillisecond);

}  // namespace
