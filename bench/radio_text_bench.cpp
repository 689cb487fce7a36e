// Radio text conversions of a full contact database: six texts of 200000 contacts, encoded into
// their fields and decoded back (1.2 million conversions each way).
// Target (Release build): encode + decode of all of them at most 300 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "core/radio_text.h"

namespace {

using namespace k230r;

void BM_ContactTexts(benchmark::State& state, const char* lcid, std::u16string sample) {
    const RadioTextCodec codec(LocaleInputs{lcid, 10, ""});
    constexpr int kContacts = 200000;
    constexpr int kTexts = 6;
    std::vector<Byte> field(16);
    FixedText<16> out;
    for (auto _ : state) {
        for (int i = 0; i < kContacts * kTexts; ++i) {
            codec.SetCommText(field, sample);
            codec.GetCommText(field, out);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kContacts * kTexts);
}
BENCHMARK_CAPTURE(BM_ContactTexts, ascii, "409", u"Contact 123456")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContactTexts, chinese, "804", u"\u5F20\u4E09 Zhang")->Unit(benchmark::kMillisecond);

}  // namespace
