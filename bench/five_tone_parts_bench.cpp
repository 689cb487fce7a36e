// The 5-tone window's OK checks its 16 decode information entries, each kill, stun or wake entry
// against every other one. Target (Release build): at most 5 us with all 16 in use and every pair
// compared (1.6 us today; the window's budget is 20 us).
// The special-call composer: a data call of 40 tones (5-digit ID, 16-character message). Target
// (Release build): at most 3 us (0.95 us today; the budget is 10 us).
#include <benchmark/benchmark.h>

#include <string>

#include "core/model/init_data.h"
#include "settings/fivetone/info_codes.h"
#include "settings/fivetone/special_call.h"

namespace {

using namespace k230r;

void BM_InformationCheckOfSixteenEntries(benchmark::State& state) {
    FiveToneSettingsData work{};
    SetFixedText(work.UncodeTones, "12345");
    for (int n = 0; n < kInfoCodeEntries; ++n) {
        FiveToneInfoCodeData& e = work.InfoCode[static_cast<std::size_t>(n)];
        e.CodeType = static_cast<Byte>(n % 2 == 0 ? kInfoKill : kInfoWake);
        const std::string code = "ABCDEF" + std::to_string(100000 + n);
        SetFixedText(e.Tones, code);
        e.ToneCount = static_cast<Byte>(code.size());
    }
    std::size_t refusals = 0;
    for (auto _ : state) refusals += IsInfoKillStunWakenOK(work).size();
    benchmark::DoNotOptimize(refusals);
}
BENCHMARK(BM_InformationCheckOfSixteenEntries)->Unit(benchmark::kMicrosecond);

void BM_ComposeFortyToneDataCall(benchmark::State& state) {
    SpecialCallInput in{kSpecialToEncodeId, kSpecialDataCall, "12345", "ABCDEFGHIJKLMNOP", 0, "12345"};
    std::size_t tones = 0;
    for (auto _ : state) tones += ComposeSpecialCall(in, "Message:").tones.size();
    benchmark::DoNotOptimize(tones);
}
BENCHMARK(BM_ComposeFortyToneDataCall)->Unit(benchmark::kMicrosecond);

}  // namespace
