// Start-up of the real program, offscreen, timed by its own log line: from the process's start to
// the first paint of the main window. Counter "peak RSS MB": the started program's peak resident
// memory (VmHWM) 0.3 s after its first paint, just before it is stopped. Counters "floor ms" and
// "x floor": the kernel's floor (two data sets' worth of fresh memory written) and the start's
// multiple of it.
//
// Targets (Release build, offscreen; today's figures in brackets, medians of 15 starts on a machine
// busy with three other builds, load about 3; the floor is about 25 ms):
// - a first start, no last data file: at most 0.15 s (0.09 s at load 5), peak RSS at most 200 MB (160 MB);
// - reopening the data file of the largest configuration (every list full, 200000 contacts): at
//   most 0.30 s (0.18 s), peak RSS at most 200 MB (160 MB).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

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

// What one start measured: the milliseconds the program logged for its first paint (-1 when it
// logged none) and its peak resident memory in MB (VmHWM, read just before it is stopped).
struct StartFigures {
    double ms = -1;
    double peakMb = 0;
};

// The peak resident size of a running process in MB, or 0.
double PeakRssMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

StartFigures StartOnce(const TempFolder& folder) {
    ProgramRun run(K230R_PROGRAM, OffscreenProgramEnvironment(folder.path()));
    constexpr const char* kLine = "first paint after ";
    StartFigures figures;
    if (!run.WaitFor(" ms\n", std::chrono::seconds(30))) return figures;
    const std::size_t at = run.err.find(kLine);
    if (at == std::string::npos) return figures;
    figures.ms = std::atof(run.err.c_str() + at + std::string_view(kLine).size());
    // What the program makes right after its first paint (an empty start's snapshot) counts too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    figures.peakMb = PeakRssMb(run.pid());
    run.Stop(SIGTERM, std::chrono::seconds(30));
    return figures;
}

// Times the starts, each in folders of its own that `prepare` may fill first. Counter "peak RSS
// MB": the highest peak of the started programs. The mean milliseconds to the first paint, or -1.
template <class Prepare>
double TimeStarts(benchmark::State& state, Prepare prepare) {
    double peakMb = 0;
    double totalMs = 0;
    int starts = 0;
    for (auto _ : state) {
        TempFolder folder;
        prepare(folder.path());
        const StartFigures figures = StartOnce(folder);
        if (figures.ms < 0) {
            state.SkipWithError("the program did not log its first paint");
            return -1;
        }
        peakMb = std::max(peakMb, figures.peakMb);
        totalMs += figures.ms;
        ++starts;
        state.SetIterationTime(figures.ms / 1000.0);
    }
    state.counters["peak RSS MB"] = peakMb;
    return starts > 0 ? totalMs / starts : -1;
}

// Milliseconds to have two blocks the size of a data set handed over by the kernel and written
// (with the large-page advice the program gives its own), or -1.
double TwoDataSetsTouchedMs() {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    const std::size_t size = (sizeof(DataSet) + kLargePage - 1) / kLargePage * kLargePage;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2; ++i) {
        void* block = std::aligned_alloc(kLargePage, size);
        if (block == nullptr) return -1;
        madvise(block, size, MADV_HUGEPAGE);
        std::memset(block, 1, size);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Counters "floor ms" and "x floor": what the kernel takes to hand over the two data sets every
// start holds (the working data and the baseline), measured beside the starts, and the mean start
// over it.
void ReportFloor(benchmark::State& state, double meanMs) {
    const double floorMs = TwoDataSetsTouchedMs();
    state.counters["floor ms"] = floorMs;
    if (floorMs > 0 && meanMs > 0) state.counters["x floor"] = meanMs / floorMs;
}

void BM_StartToFirstPaint(benchmark::State& state) {
    ReportFloor(state, TimeStarts(state, [](const fs::path&) {}));  // a first start every time
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartReopeningTheLargestDataFile(benchmark::State& state) {
    const TempFolder shared;
    const fs::path file = SaveMaximalDataFile(shared.path());
    if (file.empty()) {
        state.SkipWithError("the data file could not be saved");
        return;
    }
    const double meanMs = TimeStarts(state, [&](const fs::path& home) {
        WriteFileAtomically(home / "config" / "k230r-cps" / "mysetup.ini", "[language]\nLastFile=" + file.string() + "\n");
    });
    ReportFloor(state, meanMs);
}
BENCHMARK(BM_StartReopeningTheLargestDataFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
