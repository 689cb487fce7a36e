// Snapshot and compare of a whole configuration, working and file side.
// Target (Release build, one core), about three times today's figures: each at most 10 ms with
// 200000 + 10000 contacts in use.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/model/configuration.h"
#include "core/model/init_data.h"

namespace {

using namespace k230r;

// Times copying one side of a full configuration onto the other, in both directions, and comparing
// the two. FullConfiguration marks each talk group and digital contact valid after the init calls,
// so both tables are wholly in use. The restore and compare cases first copy work to file,
// untimed, so both sides hold the same data.
std::unique_ptr<Configuration> FullConfiguration() {
    auto cfg = std::make_unique<Configuration>();
    cfg->RxFreqLow = {400.0, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
    cfg->RxFreqHigh = {480.0, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
    InitContactData(cfg->work);
    InitOptionalData(*cfg);
    for (auto& c : cfg->work.TalkGroupList) {
        c.Valid = 1;
        SetFixedText(c.Name, "Talk group");
    }
    for (auto& c : cfg->work.DigitalContactList) {
        c.Valid = 1;
        c.Call_Type = 0;
        SetFixedText(c.Name, "Contact name");
        SetFixedText(c.City, "Some city");
    }
    return cfg;
}

void BM_SnapshotWorkToFile(benchmark::State& state) {
    auto cfg = FullConfiguration();
    for (auto _ : state) {
        cfg->file = cfg->work;
        // Forces the copied values out to memory, so the compiler can't drop the repeated
        // assignment.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnapshotWorkToFile)->Unit(benchmark::kMillisecond);

void BM_RestoreFileToWork(benchmark::State& state) {
    auto cfg = FullConfiguration();
    cfg->file = cfg->work;
    for (auto _ : state) {
        cfg->work = cfg->file;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RestoreFileToWork)->Unit(benchmark::kMillisecond);

void BM_CompareWorkWithFile(benchmark::State& state) {
    auto cfg = FullConfiguration();
    // Equal sides leave no difference that could end the comparison early, so the timing covers
    // all the data.
    cfg->file = cfg->work;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cfg->work == cfg->file);
    }
}
BENCHMARK(BM_CompareWorkWithFile)->Unit(benchmark::kMillisecond);

}  // namespace
