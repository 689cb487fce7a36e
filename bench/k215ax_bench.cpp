// The older model K215AX's data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_OpenLargestK215AXDataFile: open a V1244 data file with every list full, all 10000 talk
//   groups and 200000 packed contacts, over the largest data set of this program: at most 1.5 s.
//   Memory: the file's bytes, the model's tables, the tree and one staging data set; the
//   "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), at most
//   600 MB.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "sibling_file.h"
#include "siblings/common/sibling_order.h"
#include "siblings/support/k215ax_model.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

void BM_OpenLargestK215AXDataFile(benchmark::State& state) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::Folder folder;
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    RegisterSiblingImporters(world.loaders, SiblingServices{notifier, world.texts, world.ansi, world.store});
    const fs::path path = folder.path / "k215ax.rdt";
    {
        auto content = testing::FullK215AX(1244, kDigitalContacts);
        content.t->PackedTalkGroups = 1;
        bench::WriteDataFile(path, "V1244", testing::K215AXBody(content, 1244, world.ansi));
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
BENCHMARK(BM_OpenLargestK215AXDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
