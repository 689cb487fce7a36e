// The sibling model WN600's data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_OpenLargestWN600DataFile: open a V1028 data file with every list full, all 10000 talk
//   groups and all 300000 contacts of the model's database (200000 of them in this radio's slots,
//   a tenth of them friends; the reader takes their nodes a batch at a time), over the largest data
//   set of this program: at most 3 s (today 0.33 to 0.65 s).
//   Memory: the file's bytes, the model's tables, the tree and one staging data set; the
//   "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), at most
//   600 MB (today about 370 MB for one open; more when the benchmark runs several).
//   BM_OpenEmptyWN600DataFile: open a V1000 data file of empty lists over a new data set: at most
//   50 ms (today 28 ms, most of it copying whole data sets: the staging set, the file side and the
//   working data each take one; the model's reader and tree take a few milliseconds).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenLargestWN600DataFile/cold at most 0.8 s, what a user may wait (0.37 to 0.5 s),
//   BM_OpenEmptyWN600DataFile/cold at most
//   800 ms (270 ms).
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
#include "siblings/support/wn600_model.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

void OpenWN600(benchmark::State& state, int version, bool full) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::Folder folder;
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    if (!full) InitNewData(*cfg, world.store);
    RegisterSiblingImporters(world.loaders, SiblingServices{notifier, world.texts, world.ansi, world.store});
    const fs::path path = folder.path / "wn600.rdt";
    {
        testing::WN600Content content = full ? testing::FullWN600(1028) : testing::WN600Content{};
        SetFixedText(content.t->RadioSettings.Header.Model, "WN600");
        SetFixedText(content.t->RadioSettings.Header.Version, "V102");
        bench::WriteDataFile(path, "V" + std::to_string(version), testing::WN600Body(content, version, world.ansi));
    }
    for (auto _ : state) {
        if (!world.file.OpenDataFile(path, true)) {
            state.SkipWithError("open failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["file bytes"] = static_cast<double>(fs::file_size(path, ec));
    state.counters["peak RSS MB"] = bench::PeakRssMegabytes();
}

void BM_OpenLargestWN600DataFile(benchmark::State& state) { OpenWN600(state, 1028, true); }
BENCHMARK(BM_OpenLargestWN600DataFile)->Unit(benchmark::kMillisecond);

void BM_OpenEmptyWN600DataFile(benchmark::State& state) { OpenWN600(state, 1000, false); }
BENCHMARK(BM_OpenEmptyWN600DataFile)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OpenLargestWN600DataFile", "BM_OpenEmptyWN600DataFile"});

}  // namespace
