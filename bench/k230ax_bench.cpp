// The newer model K230AX's data files: what of them is read so far, at the size every file has.
// Targets (Release build, one core), for a V1298 body with every 5-tone, DTMF and 2-tone code used:
//   BM_K230AXSettingsRead: read its head, 5-tone, DTMF, 2-tone and optional-settings blocks into
//   fresh tables: at most 35 us (12 us measured).
//   BM_K230AXSettingsToTree: the same, then the tables written into the model-neutral tree: at most
//   2.5 ms (0.8 ms measured, most of it the tree's first chunk of nodes, taken anew after each clear).
#include <benchmark/benchmark.h>

#include "maximal_data_set.h"
#include "siblings/k230ax/body.h"
#include "siblings/k230ax/to_standard.h"
#include "siblings/support/k230ax_model.h"

namespace {

using namespace k230r;

// The body, every code used.
std::vector<Byte> FullSettingsBody(const CodePageConverter& ansi) {
    auto content = testing::RichK230AX(1298);
    testing::KeepFirstK230AXListEntries(*content, 0);
    for (auto& e : content->FiveTone.Info) e.Valid = 1;
    for (auto& e : content->FiveTone.InfoCode) e.ToneCount = 1;
    for (auto& e : content->Dtmf.EncInfo) e.Length = 1;
    for (auto& e : content->TwoTone.Inf) e.Valid = 1;
    return testing::K230AXSettingsStream(*content, 1298, ansi).bytes();
}

void BM_K230AXSettingsRead(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = FullSettingsBody(ansi);
    const auto cfg = std::make_unique<Configuration>();
    bench::SilentNotifier notifier;
    for (auto _ : state) {
        auto tables = std::make_unique<K230AXTables>();
        if (!Get_FileData_Ver_K230AX(body, "V1298", *tables, *cfg, ansi, notifier)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(tables->Optional.Beep);
    }
    state.counters["body bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_K230AXSettingsRead)->Unit(benchmark::kMicrosecond);

void BM_K230AXSettingsToTree(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = FullSettingsBody(ansi);
    const auto cfg = std::make_unique<Configuration>();
    bench::SilentNotifier notifier;
    StandardTree tree;
    for (auto _ : state) {
        auto tables = std::make_unique<K230AXTables>();
        if (!Get_FileData_Ver_K230AX(body, "V1298", *tables, *cfg, ansi, notifier)) {
            state.SkipWithError("read failed");
            break;
        }
        K230AX_Data_TO_Standard(*tables, tree);
        benchmark::DoNotOptimize(tree.StandardNodeCount());
    }
    state.counters["body bytes"] = static_cast<double>(body.size());
    state.counters["nodes"] = static_cast<double>(tree.StandardNodeCount());
}
BENCHMARK(BM_K230AXSettingsToTree)->Unit(benchmark::kMicrosecond);

}  // namespace
