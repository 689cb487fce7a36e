// The sibling model K230AXV2's data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_OpenLargestK230AXV2DataFile: open a V1299 data file with every list of this program full and
//   all 500000 numbers of the model's contact database used (200000 of them carried into the
//   data, whose nodes the reader takes a batch at a time), over the largest data set of this
//   program: at most 3 s (today 0.28 to 0.68 s).
//   Memory: the file's bytes, the model's own data set (its contact table left untouched: the
//   contacts go straight into the staging set), the tree and one staging data set;
//   the "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), at
//   most 600 MB (today 357 MB).
//   BM_OpenK230AXV2DataFileOf200000Contacts: the same with the 200000 contacts this radio holds:
//   at most 1.6 s (today 0.55 s).
//   BM_OpenEmptyK230AXV2DataFile: an empty V1231 body over a new data set: at most 50 ms (today
//   25 to 42 ms on a machine busy with other builds, load 5 to 15). Most of it is the floor its
//   counters show: the three copies of a whole data set an open makes (the staging set, the file
//   side and the working data each take one), 25 ms there, the open 1.2 to 1.3 times that.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenLargestK230AXV2DataFile/500000/cold at most 0.8 s, what a user may wait (0.33 to 0.39 s),
//   BM_OpenK230AXV2DataFileOf200000Contacts/200000/cold at most 3.4 s (0.6 to 1.15 s),
//   BM_OpenEmptyK230AXV2DataFile/cold at most 0.2 s (35 to 171 ms, median 72 ms, at loads 5 to 15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    const auto opened = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!world.file.OpenDataFile(path, true)) {
            state.SkipWithError("open failed");
            break;
        }
    }
    const double meanMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count() /
                          static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["peak RSS MB"] = bench::PeakRssMegabytes();
    // Counters "floor ms" and "x floor": an open copies whole data sets three times (the working
    // data into the staging set, that to the file side, that to the working data); three such
    // copies between the working data and the file side, equal after an open (so nothing changes
    // and no memory is added to the peak), measured after the opens, and the mean open over them.
    const auto copied = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        if (i % 2 == 0) {
            cfg->file = cfg->work;
        } else {
            cfg->work = cfg->file;
        }
    }
    const double floorMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - copied).count();
    state.counters["floor ms"] = floorMs;
    if (floorMs > 0) state.counters["x floor"] = meanMs / floorMs;
    state.counters["file bytes"] = static_cast<double>(body.size() + 14);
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
