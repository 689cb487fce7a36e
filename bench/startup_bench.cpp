// Start-up of the real program, offscreen, timed by its own log line: from the process's start to
// the first paint of the main window.
//
// Targets (Release build, offscreen):
// - a first start, no last data file: at most 0.5 s (today about 0.12 s);
// - reopening a data file of the largest configuration (200000 contacts): at most 1.5 s.
#include <benchmark/benchmark.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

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

}  // namespace
