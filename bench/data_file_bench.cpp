// Data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_SaveOpenMaximalDataFile: save the largest data set (every table full, 200000 contacts packing
//   just under 16,777,215 bytes) to a data file and open it again, at most 1 s for both (the
//   "first ms" counter, the process's first save and open, at most 1.2 s). Memory: an
//   open adds one staging data set and the file's bytes, a save the body; the "peak RSS MB" counter
//   shows the process's peak (run this benchmark alone to read it).
//   BM_IsCurDataChangedUnchanged: the data-changed test over the largest data set, unchanged, at
//   most 25 ms.
//   BM_StartupNewDataThenLastFile: what start-up does between its new data set and the data shown,
//   with the largest data file as the last file: the new data set made whole, then the file opened
//   into a fresh copy of the baseline (/0, the way any other open goes), or the new data set built
//   into the baseline alone and the file read straight into it (/1, the start-up's way). The
//   "first ms" counter is the first iteration of the process, as a user's start-up meets it. At
//   most 0.4 s for /0 and 0.25 s for /1 (today 85 ms), first time included.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_SaveOpenMaximalDataFile/cold at most 1.2 s (0.75 s), BM_StartupNewDataThenLastFile/0 cold at
//   most 0.8 s (0.13-0.21 s), /1 cold at most 0.3 s (0.10 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_folder.h"
#include "cold_case.h"
#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
#include "core/model/new_data.h"
#include "files/data_changed.h"
#include "data_file_world.h"
#include "maximal_data_set.h"

namespace {

using namespace k230r;
using bench::Folder;
using bench::PeakRssMegabytes;
namespace fs = std::filesystem;

void BM_SaveOpenMaximalDataFile(benchmark::State& state) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    Folder folder;
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    DataFile& file = world.file;
    const fs::path path = folder.path / "maximal.rdt";
    bench::FirstIteration first;
    for (auto _ : state) {
        first.Start();
        if (!file.SaveCurDataFile(path)) {
            state.SkipWithError("save failed");
            break;
        }
        if (!file.OpenDataFile(path, true)) {
            state.SkipWithError("open failed");
            break;
        }
        first.Stop();
    }
    first.Report(state);
    std::error_code ec;
    state.counters["file bytes"] = static_cast<double>(fs::file_size(path, ec));
    state.counters["peak RSS MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_SaveOpenMaximalDataFile)->Unit(benchmark::kMillisecond);

void BM_IsCurDataChangedUnchanged(benchmark::State& state) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    for (auto _ : state) {
        if (IsCurDataChanged(*cfg)) state.SkipWithError("a change in unchanged data");
    }
    state.counters["peak RSS MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_IsCurDataChangedUnchanged)->Unit(benchmark::kMillisecond);

void BM_StartupNewDataThenLastFile(benchmark::State& state) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    Folder folder;
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    const fs::path path = folder.path / "maximal.rdt";
    if (!world.file.SaveCurDataFile(path)) {
        state.SkipWithError("save failed");
        return;
    }
    const bool overNewData = state.range(0) == 1;
    bench::FirstIteration first;
    for (auto _ : state) {
        first.Start();
        if (overNewData) {
            InitNewBaseline(*cfg, world.store);
        } else {
            InitNewData(*cfg, world.store);
        }
        const bool opened =
            overNewData ? world.file.OpenDataFileOverNewData(path, true) : world.file.OpenDataFile(path, true);
        if (!opened) {
            state.SkipWithError("open failed");
            break;
        }
        first.Stop();
    }
    first.Report(state);
}
BENCHMARK(BM_StartupNewDataThenLastFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_SaveOpenMaximalDataFile", "BM_StartupNewDataThenLastFile/0", "BM_StartupNewDataThenLastFile/1"});

}  // namespace
