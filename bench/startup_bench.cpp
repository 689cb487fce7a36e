// Start-up of the real program, offscreen, timed by its own log line: from the process's start to
// the first paint of the main window.
//
// Targets (Release build, offscreen):
// - a first start, no last data file: at most 0.5 s (today about 0.2 s);
// - reopening the data file of the largest configuration (every list full, 200000 contacts): at
//   most 1.5 s (today about 0.5 s).
#include <benchmark/benchmark.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/atomic_file.h"
#include "core/bands.h"
#include "core/file_side_copy.h"
#include "files/data_file.h"
#include "maximal_data_set.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

class SilentNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

class NoView final : public DataFileView {
public:
    void ShowListByData() override {}
    void SetCaption(std::string_view) override {}
};

// The largest data set a user can make, saved as the program saves it; empty when that failed.
fs::path SaveMaximalDataFile(const fs::path& folder) {
    SilentNotifier notifier;
    auto cfg = std::make_unique<Configuration>();
    cfg->BandText = GetBandText(0);
    ParseBandString(*cfg, notifier);
    cfg->work = *bench::MaximalDataSet();
    GetCurAllData(*cfg);
    const AppPaths paths{folder, folder, folder};
    const LanguageTexts texts(paths, {}, ChangeCheck::StatEachCall);
    const CodePageConverter ansi(kCodePageWestern);
    NoView view;
    const DataFileLoaders loaders;
    ChannelTemplateStore store(paths);
    DataFile file(DataFileServices{*cfg, notifier, texts, ansi, "Soft_English", view, loaders, store, {}});
    const fs::path path = folder / "maximal.rdt";
    return file.SaveCurDataFile(path) ? path : fs::path();
}

// One start: the milliseconds the program logs for its first paint, or -1.
double FirstPaintMs(const TempFolder& folder) {
    ProgramRun run(K230R_PROGRAM, OffscreenProgramEnvironment(folder.path()));
    constexpr const char* kLine = "first paint after ";
    if (!run.WaitFor(" ms\n", std::chrono::seconds(30))) return -1;
    const std::size_t at = run.err.find(kLine);
    if (at == std::string::npos) return -1;
    const double ms = std::atof(run.err.c_str() + at + std::string_view(kLine).size());
    run.Stop(SIGTERM, std::chrono::seconds(30));
    return ms;
}

void BM_StartToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder folder;  // a first start every time
        const double ms = FirstPaintMs(folder);
        if (ms < 0) {
            state.SkipWithError("the program did not log its first paint");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartReopeningTheLargestDataFile(benchmark::State& state) {
    const TempFolder shared;
    const fs::path file = SaveMaximalDataFile(shared.path());
    if (file.empty()) {
        state.SkipWithError("the data file could not be saved");
        return;
    }
    for (auto _ : state) {
        TempFolder folder;
        WriteFileAtomically(folder.path() / "config" / "k230r-cps" / "mysetup.ini",
                            "[language]\nLastFile=" + file.string() + "\n");
        const double ms = FirstPaintMs(folder);
        if (ms < 0) {
            state.SkipWithError("the program did not log its first paint");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_StartReopeningTheLargestDataFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
