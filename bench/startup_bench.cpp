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

#include "core/platform/atomic_file.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

// The largest data set a user can make, saved as the program saves it; empty when that failed.
fs::path SaveMaximalDataFile(const fs::path& folder) {
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::DataFileWorld world(*cfg, notifier, folder, "Soft_English");
    const fs::path path = folder / "maximal.rdt";
    return world.file.SaveCurDataFile(path) ? path : fs::path();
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

// Times the starts, each in folders of its own that `prepare` may fill first.
template <class Prepare>
void TimeStarts(benchmark::State& state, Prepare prepare) {
    for (auto _ : state) {
        TempFolder folder;
        prepare(folder.path());
        const double ms = FirstPaintMs(folder);
        if (ms < 0) {
            state.SkipWithError("the program did not log its first paint");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartToFirstPaint(benchmark::State& state) {
    TimeStarts(state, [](const fs::path&) {});  // a first start every time
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartReopeningTheLargestDataFile(benchmark::State& state) {
    const TempFolder shared;
    const fs::path file = SaveMaximalDataFile(shared.path());
    if (file.empty()) {
        state.SkipWithError("the data file could not be saved");
        return;
    }
    TimeStarts(state, [&](const fs::path& home) {
        WriteFileAtomically(home / "config" / "k230r-cps" / "mysetup.ini", "[language]\nLastFile=" + file.string() + "\n");
    });
}
BENCHMARK(BM_StartReopeningTheLargestDataFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
