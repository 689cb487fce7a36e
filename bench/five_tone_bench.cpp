// The 5-tone window's information box: the text of a standard is built anew at every choice, its
// labels read from the language file's cache.
// Target (Release build): the text of every standard and of the user-defined one, 100 times, at
// most 10 ms (42 ms in the sanitized test build, of which half are the 6400 label look-ups).
#include <benchmark/benchmark.h>

#include "core/model/init_data.h"
#include "settings/fivetone/five_tone_standards.h"

namespace {

using namespace k230r;

void BM_EveryStandardTextHundredTimes(benchmark::State& state) {
    AppPaths paths{K230R_SOURCE_DIR, std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder",
                   std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder"};
    const LanguageTexts texts(paths);
    FiveToneSettingsData work{};
    work.DefineTS = kDefaultDefineTS;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int round = 0; round < 100; ++round) {
            for (const char* name : FiveToneStandardNames()) bytes += Show5ToneStandardTable(name, work, texts).size();
            bytes += Show5ToneStandardTable("", work, texts).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_EveryStandardTextHundredTimes)->Unit(benchmark::kMillisecond);

// The part of it that is the label look-ups: four per text.
void BM_StandardTextLabelLookups(benchmark::State& state) {
    AppPaths paths{K230R_SOURCE_DIR, std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder",
                   std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder"};
    const LanguageTexts texts(paths);
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int call = 0; call < 100 * 16; ++call) {
            for (long id = 60085; id <= 60088; ++id) bytes += texts.GetLangTextNoFallBack(id, "OPTION").size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_StandardTextLabelLookups)->Unit(benchmark::kMillisecond);

}  // namespace
