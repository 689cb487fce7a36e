// The sibling model K230AXV2's data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_OpenLargestK230AXV2DataFile: open a V1299 data file with every list of this program full and
//   all 500000 numbers of the model's contact database used (200000 of them carried into the
//   data, whose nodes the reader takes a batch at a time), over the largest data set of this
//   program: at most 3 s (today 0.28 to 0.68 s).
//   Memory: the file's bytes, the model's staging data set, the tree and one staging data set;
//   the "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), at
//   most 600 MB (today 357 MB).
//   BM_OpenK230AXV2DataFileOf200000Contacts: the same with the 200000 contacts this radio holds:
//   at most 1.6 s (today 0.55 s).
//   BM_OpenEmptyK230AXV2DataFile: an empty V1231 body over a new data set: at most 50 ms (today
//   49 to 60 ms on a machine busy with other builds, most of it copying whole data sets (the
//   staging set, the file side and the working data each take one) and clearing the model's own
//   data set).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenLargestK230AXV2DataFile/500000/cold at most 0.8 s, what a user may wait (0.33 to 0.39 s),
//   BM_OpenK230AXV2DataFileOf200000Contacts/200000/cold at most 3.4 s (0.6 to 1.15 s),
//   BM_OpenEmptyK230AXV2DataFile/cold at most 1.25 s (0.42 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "cold_case.h"
#include "core/model/new_data.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "sibling_file.h"
#include "siblings/common/sibling_order.h"
#include "siblings/support/k230axv2_file.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

// Every list full; `contacts` numbers of the database used, each with a name and a city.
std::vector<Byte> FullK230AXV2Body(long contacts, const CodePageConverter& ansi) {
    auto d = bench::MaximalDataSet();
    SetFixedText(d->RadioSettings.Model, u"K230AXV2");
    SetFixedText(d->RadioSettings.Version, u"V102");
    d->RadioSettings.BandCode = 0;
    std::vector<ContactData> records;
    records.reserve(static_cast<std::size_t>(contacts));
    for (long n = 1; n <= contacts; ++n) {
        ContactData c = testing::NumberedContact(n);
        SetFixedText(c.City, u"Springfield");
        records.push_back(c);
    }
    return testing::K230AXV2BodyWithContacts(*d, 1299, ansi, records);
}

// Opens the body as a data file of that version, over the largest data set of this program or over
// a new one.
void OpenK230AXV2(benchmark::State& state, int version, const std::vector<Byte>& body, bool overLargest) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::Folder folder;
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    if (!overLargest) InitNewData(*cfg, world.store);
    RegisterSiblingImporters(world.loaders, SiblingServices{notifier, world.texts, world.ansi, world.store});
    const fs::path path = folder.path / "k230axv2.rdt";
    bench::WriteDataFile(path, "V" + std::to_string(version), body);
    for (auto _ : state) {
        if (!world.file.OpenDataFile(path, true)) {
            state.SkipWithError("open failed");
            break;
        }
    }
    state.counters["file bytes"] = static_cast<double>(body.size() + 14);
    state.counters["peak RSS MB"] = bench::PeakRssMegabytes();
}

void BM_OpenLargestK230AXV2DataFile(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    OpenK230AXV2(state, 1299, FullK230AXV2Body(state.range(0), ansi), true);
}
BENCHMARK(BM_OpenLargestK230AXV2DataFile)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargestK230AXV2DataFile)->Name("BM_OpenK230AXV2DataFileOf200000Contacts")->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_OpenEmptyK230AXV2DataFile(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    auto d = std::make_unique<DataSet>();
    SetFixedText(d->RadioSettings.Model, u"K230AXV2");
    SetFixedText(d->RadioSettings.Version, u"V100");
    OpenK230AXV2(state, 1231, testing::K230AXV2Body(*d, 1231, ansi), false);
}
BENCHMARK(BM_OpenEmptyK230AXV2DataFile)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OpenLargestK230AXV2DataFile/500000", "BM_OpenK230AXV2DataFileOf200000Contacts/200000", "BM_OpenEmptyK230AXV2DataFile"});

}  // namespace
