// Data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_SaveOpenMaximalDataFile: save the largest data set (every table full, 200000 contacts packing
//   just under 16,777,215 bytes) to a data file and open it again, at most 1 s for both. Memory: an
//   open adds one staging data set and the file's bytes, a save the body; the "peak RSS MB" counter
//   shows the process's peak (run this benchmark alone to read it).
//   BM_IsCurDataChangedUnchanged: the data-changed test over the largest data set, unchanged, at
//   most 25 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_folder.h"
#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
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
    for (auto _ : state) {
        if (!file.SaveCurDataFile(path)) {
            state.SkipWithError("save failed");
            break;
        }
        if (!file.OpenDataFile(path, true)) {
            state.SkipWithError("open failed");
            break;
        }
    }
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

}  // namespace
