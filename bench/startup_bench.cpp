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
//
// BM_StartOverTheBareWindow sets the start against the toolkit's own floor: in each round, in a
// turning order, a bare Qt Widgets program of the main window's shape (bench/bare_window.cpp), the
// program with an empty configuration and the program reopening the largest data file are each
// started and timed from the launch to the line each writes at its first paint, seen by this
// process; the counters are the medians of the rounds ("bare ms", "empty ms", "largest ms"), their
// ratios to the bare window ("empty x bare", "largest x bare"), and the highest peak resident
// memory read at the first paint ("… MB") and 0.3 s after it ("… MB settled").
// Targets (Release build): empty x bare at most 1.5, largest x bare at most 2.5; at the first paint
// at most 60 MB empty and 200 MB with the largest file. Today (ten runs on a quiet machine, the
// benchmark on six idle cores): bare 60 to 82 ms, empty 80 to 115 ms (x bare 1.24 to 1.40, median
// 1.35, one run 1.60), largest 123 to 178 ms (x bare 2.03 to 2.25); 29 MB bare, 44 MB empty, 150 MB
// largest at the first paint, 151 MB for both 0.3 s later (the new data set's snapshot). Before
// the sound module was loaded at the first sound, the carried texts' table made at its first
// change, the new data set's pages readied on a thread and the grid headers hinted their fixed
// sizes: empty x bare 1.30 to 1.61 (median 1.55), largest x bare 1.72 to 2.45, 52 MB and 156 MB.
// Three runs of the start before its grids, code-page tables and grid-row caches were left to
// their first use, a first run's port list was made beside the window and contact texts were
// unpacked eight codes at a time: empty x bare 2.38 to 2.40 (154 to 156 ms), largest x bare 3.42
// to 3.47 (221 to 226 ms), 55 MB and 160 MB. On a busy machine the ratios move by a third from run
// to run.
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
#include <vector>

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
// logged none), the milliseconds from the launch until this process saw that line, and the peak
// resident memory in MB (VmHWM) when the line was seen and just before the program is stopped.
struct StartFigures {
    double ms = -1;
    double launchToPaintMs = -1;
    double paintMb = 0;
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

// Starts `program` in the folder and waits for its first-paint line, which ends with `lineEnd`.
StartFigures StartOnce(const char* program, const TempFolder& folder, const std::string& lineEnd = " ms\n") {
    const auto launch = std::chrono::steady_clock::now();
    ProgramRun run(program, OffscreenProgramEnvironment(folder.path()));
    constexpr const char* kLine = "first paint after ";
    StartFigures figures;
    if (!run.WaitFor(lineEnd, std::chrono::seconds(30))) return figures;
    figures.launchToPaintMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch).count();
    figures.paintMb = PeakRssMb(run.pid());
    const std::size_t at = run.err.find(kLine);
    figures.ms = at == std::string::npos ? figures.launchToPaintMs
                                         : std::atof(run.err.c_str() + at + std::string_view(kLine).size());
    // What the program makes right after its first paint (an empty start's snapshot) counts too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    figures.peakMb = PeakRssMb(run.pid());
    run.Stop(SIGTERM, std::chrono::seconds(30));
    return figures;
}

StartFigures StartOnce(const TempFolder& folder) { return StartOnce(K230R_PROGRAM, folder); }

// The setup file that names the last data file.
void NameLastFile(const fs::path& home, const fs::path& file) {
    WriteFileAtomically(home / "config" / "k230r-cps" / "mysetup.ini", "[language]\nLastFile=" + file.string() + "\n");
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
    const double meanMs = TimeStarts(state, [&](const fs::path& home) { NameLastFile(home, file); });
    ReportFloor(state, meanMs);
}
BENCHMARK(BM_StartReopeningTheLargestDataFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef K230R_BARE_WINDOW

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void BM_StartOverTheBareWindow(benchmark::State& state) {
    const TempFolder shared;
    const fs::path file = SaveMaximalDataFile(shared.path());
    if (file.empty()) {
        state.SkipWithError("the data file could not be saved");
        return;
    }
    enum Kind { kBare, kEmpty, kLargest, kKinds };
    const char* const names[kKinds] = {"bare", "empty", "largest"};
    std::vector<double> ms[kKinds];
    double paintMb[kKinds] = {};
    double settledMb[kKinds] = {};
    int round = 0;
    for (auto _ : state) {
        double roundMs = 0;
        for (int k = 0; k < kKinds; ++k) {
            const int kind = (round + k) % kKinds;  // each kind starts each place in turn
            TempFolder folder;
            if (kind == kLargest) NameLastFile(folder.path(), file);
            const StartFigures figures = kind == kBare ? StartOnce(K230R_BARE_WINDOW, folder, "first paint\n")
                                                       : StartOnce(K230R_PROGRAM, folder);
            if (figures.launchToPaintMs < 0) {
                state.SkipWithError((std::string("no first paint of the ") + names[kind] + " start").c_str());
                return;
            }
            ms[kind].push_back(figures.launchToPaintMs);
            paintMb[kind] = std::max(paintMb[kind], figures.paintMb);
            settledMb[kind] = std::max(settledMb[kind], figures.peakMb);
            roundMs += figures.launchToPaintMs;
        }
        ++round;
        state.SetIterationTime(roundMs / 1000.0);
    }
    double median[kKinds];
    for (int k = 0; k < kKinds; ++k) {
        median[k] = Median(ms[k]);
        state.counters[std::string(names[k]) + " ms"] = median[k];
        state.counters[std::string(names[k]) + " MB"] = paintMb[k];
        state.counters[std::string(names[k]) + " MB settled"] = settledMb[k];
    }
    if (median[kBare] > 0) {
        state.counters["empty x bare"] = median[kEmpty] / median[kBare];
        state.counters["largest x bare"] = median[kLargest] / median[kBare];
    }
}
BENCHMARK(BM_StartOverTheBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

#endif

}  // namespace
