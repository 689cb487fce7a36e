// The sibling model LP-QT7's data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_OpenLargestLPQT7DataFile: open a V1243 data file with every list full, all 10000 talk
//   groups and all 160000 contacts of the model's database (a tenth of them friends), about 2.4 million
//   tree nodes, over the largest data set of this program: at most 3 s.
//   Memory: the file's bytes, the model's tables, the tree and one staging data set; the
//   "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), at most
//   600 MB.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenLargestLPQT7DataFile/cold at most 3.2 s (1.07 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "cold_case.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "sibling_file.h"
#include "siblings/common/sibling_order.h"
#include "siblings/support/lp_qt7_model.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

void BM_OpenLargestLPQT7DataFile(benchmark::State& state) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::Folder folder;
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    RegisterSiblingImporters(world.loaders, SiblingServices{notifier, world.texts, world.ansi, world.store});
    const fs::path path = folder.path / "lpqt7.rdt";
    bench::WriteDataFile(path, "V1243", testing::LPQT7Body(testing::FullLPQT7(1243), 1243, world.ansi));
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
BENCHMARK(BM_OpenLargestLPQT7DataFile)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OpenLargestLPQT7DataFile"});

}  // namespace
