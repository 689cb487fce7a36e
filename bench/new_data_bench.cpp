// A new data set, and the snapshot and restore of a full one.
// Targets (Release build, one core):
// - BM_ColdStart: a fresh Configuration, its band and InitNewData with the snapshot, as the
//   program starts: at most 30 ms. Counter rss_mb: what the process holds afterwards above what
//   it held before (no target; it shows what a new data set touches).
// - BM_ColdStartNewBaseline: the same with the new data set built into the baseline alone, its
//   contact database left to the reader (start-up when a last data file will be read): at most
//   3 ms (today 0.9 ms, rss_mb 13 against BM_ColdStart's 118).
// - BM_InitNewData over a configuration already in use: at most 15 ms.
// - BM_SnapshotAndRestoreFull, GetCurAllData and SetCurAllData with 200000 contacts in use: at
//   most 20 ms for the pair.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_ColdStart/cold at most 230 ms (77 ms; the warm case's 30 ms is met only by memory a
//   process has already touched), BM_ColdStartNewBaseline/cold at most 8 ms (2.7 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "cold_case.h"
#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
#include "core/model/new_data.h"

namespace {

using namespace k230r;

class SilentNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

AppPaths NoFiles() {
    AppPaths paths;
    paths.shareDir = paths.configDir = std::filesystem::temp_directory_path() / "k230r-bench-none";
    return paths;
}

struct Fixture {
    Fixture() : store(NoFiles()) {
        cfg->BandText = GetBandText(0);
        ParseBandString(*cfg, notifier);
        InitNewData(*cfg, store);
    }
    std::unique_ptr<Configuration> cfg = std::make_unique<Configuration>();
    SilentNotifier notifier;
    ChannelTemplateStore store;
};

// Resident bytes of the process.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A fresh Configuration, its band and what `make` builds in it, with the memory it took.
template <class Make>
void TimeColdStart(benchmark::State& state, Make make) {
    SilentNotifier notifier;
    ChannelTemplateStore store(NoFiles());
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = ResidentBytes();
        state.ResumeTiming();
        auto cfg = std::make_unique<Configuration>();
        cfg->BandText = GetBandText(0);
        ParseBandString(*cfg, notifier);
        make(*cfg, store);
        benchmark::ClobberMemory();
        state.PauseTiming();
        grown = ResidentBytes() - before;
        cfg.reset();
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = grown / (1024.0 * 1024.0);
}

void BM_ColdStart(benchmark::State& state) {
    TimeColdStart(state, [](Configuration& cfg, ChannelTemplateStore& store) { InitNewData(cfg, store); });
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);

// What start-up makes when a last data file will be read: the new data set built into the baseline
// alone (its contact database left to the file's reader).
void BM_ColdStartNewBaseline(benchmark::State& state) {
    TimeColdStart(state, [](Configuration& cfg, ChannelTemplateStore& store) { InitNewBaseline(cfg, store); });
}
BENCHMARK(BM_ColdStartNewBaseline)->Unit(benchmark::kMillisecond);

void BM_InitNewData(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) InitNewData(*f.cfg, f.store);
}
BENCHMARK(BM_InitNewData)->Unit(benchmark::kMillisecond);

void BM_SnapshotAndRestoreFull(benchmark::State& state) {
    Fixture f;
    for (auto& c : f.cfg->work.DigitalContactList) {
        c.Valid = 1;
        SetFixedText(c.Name, "Contact name");
    }
    for (auto& c : f.cfg->work.TalkGroupList) c.Valid = 1;
    for (auto _ : state) {
        GetCurAllData(*f.cfg);
        SetCurAllData(*f.cfg, f.notifier);
    }
    state.SetLabel("one snapshot and one restore per iteration");
}
BENCHMARK(BM_SnapshotAndRestoreFull)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_ColdStart", "BM_ColdStartNewBaseline"});

}  // namespace
