// The older model K215AX's data files at the sizes users reach.
// Targets (Release build, one core):
//   BM_OpenLargestK215AXDataFile: open a V1244 data file with every list full, all 10000 talk
//   groups and 200000 packed contacts, over the largest data set of this program: at most 0.6 s (today 0.18 s of CPU, 0.28 s on a machine
//   busy with five other builds).
//   Memory: the file's bytes, the model's tables, the tree and one staging data set; the
//   "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), at most
//   600 MB.
//   BM_OpenFullLayoutK215AXRecordFile: open a full-layout record file (newer header, every list
//   full, about 33 MB) over the largest data set of this program: at most 0.3 s (today 0.09 s of CPU,
//   0.17 s on the busy machine), peak RSS as above.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenLargestK215AXDataFile/cold at most 1.7 s (0.56 s), BM_OpenFullLayoutK215AXRecordFile/cold
//   at most 1.6 s (0.54 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "cold_case.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "files/record_file.h"
#include "sibling_file.h"
#include "siblings/common/sibling_order.h"
#include "siblings/support/k215ax_model.h"
#include "siblings/support/k215ax_record_file.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

class NoProgressView final : public ProgressView {
public:
    void ShowProgress(std::string_view) override {}
    void SetBar(int, int) override {}
    void CloseProgress() override {}
};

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

void BM_OpenFullLayoutK215AXRecordFile(benchmark::State& state) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::Folder folder;
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    RegisterSiblingImporters(world.loaders, SiblingServices{notifier, world.texts, world.ansi, world.store});
    NoProgressView view;
    NullEventPump pump;
    TwoLevelProgress progress{view, pump};
    world.loaders.SetRecordFileLoader(std::make_unique<RecordLayoutFileLoader>(
        RecordFileServices{world.texts, world.ansi, progress, world.loaders, notifier}));
    const fs::path path = folder.path / "k215ax.dat";
    {
        auto content = testing::FullK215AX(1244, 0);
        // The full layout keeps the older receive groups of at most 14 members.
        for (auto& g : content.t->RxGroupLists) {
            g.G_Count = std::min<Integer>(g.G_Count, kOldRxGroupMembers);
            SetFixedText(g.G_Name, TrimFixedView(g.G_Name).substr(0, 20));
        }
        testing::K215AXRecordLayout layout;
        layout.carriedTextBytes = 6346959;  // the numbered texts of a file of about 33 MB
        const auto bytes = testing::K215AXRecordFile(content, layout, world.ansi);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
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
BENCHMARK(BM_OpenFullLayoutK215AXRecordFile)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OpenLargestK215AXDataFile", "BM_OpenFullLayoutK215AXRecordFile"});

}  // namespace
