// The 5-tone window's information box: the text of a standard is built anew at every choice, its
// labels read from the language file's cache.
// Target (Release build): the text of every standard and of the user-defined one, 100 times, at
// most 10 ms (42 ms in the sanitized test build, of which half are the 6400 label look-ups).
//
// The window's own ID: leaving its box stores the whole window and shows it anew, the 100 codes
// included. Target (Release build): at most 0.15 ms for one change with every encode ID in use
// (0.04 ms today; the window's budget is 20 ms).
// OK of the window with every channel referring to a 5-tone ID: the copy and one repair of the
// references. Target (Release build): at most 0.1 ms (0.035 ms today).
#include <benchmark/benchmark.h>

#include <string>

#include "core/model/init_data.h"
#include "settings/fivetone/five_tone.h"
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

AppPaths ShippedPaths() {
    return {K230R_SOURCE_DIR, std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder",
            std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder"};
}

// Every encode ID in use, with plain codes and codes that carry the own ID.
void FillCodes(FiveToneSettingsData& s) {
    const char* kinds[] = {"1234512345", "E2", "E6", "123SelfID", "E112345A41424344", "112233445566778899"};
    for (std::size_t i = 0; i < s.Info.size(); ++i) {
        FiveToneIdData& e = s.Info[i];
        e.Valid = 1;
        const std::string code = std::string(kinds[i % std::size(kinds)]) + (i % 6 == 1 || i % 6 == 2 ? "12345" : "");
        SetFixedText(e.Tones, code);
        e.ToneCount = static_cast<Byte>(code.size());
        SetFixedText(e.ToneShow, "ID " + std::to_string(i));
    }
    SetFixedText(s.UncodeTones, "12345");
}

void BM_SelfIdChangeShowsTheHundredCodesAnew(benchmark::State& state) {
    const LanguageTexts texts(ShippedPaths());
    Configuration cfg;
    InitFiveToneData(cfg.work);
    FillCodes(cfg.work.RadioSettings.FiveTone);
    FiveToneModel model(FiveToneServices{cfg.work, texts});
    bool odd = false;
    for (auto _ : state) {
        model.SetSelfIdText(odd ? "12345" : "54321");
        odd = !odd;
        model.LeaveSelfId();
    }
    benchmark::DoNotOptimize(model.grid().Cell(100, 2));
}
BENCHMARK(BM_SelfIdChangeShowsTheHundredCodesAnew)->Unit(benchmark::kMillisecond);

void BM_OkWithEveryChannelOnAFiveToneId(benchmark::State& state) {
    const LanguageTexts texts(ShippedPaths());
    Configuration cfg;
    InitFiveToneData(cfg.work);
    FillCodes(cfg.work.RadioSettings.FiveTone);
    for (std::size_t i = 0; i < cfg.work.ChannelList.size(); ++i) {
        ChannelData& c = cfg.work.ChannelList[i];
        c.Valid = 1;
        c.RPGRCODE_5T = static_cast<Integer>(i % 100);
    }
    FiveToneModel model(FiveToneServices{cfg.work, texts});
    for (auto _ : state) benchmark::DoNotOptimize(model.Ok().stored);
}
BENCHMARK(BM_OkWithEveryChannelOnAFiveToneId)->Unit(benchmark::kMillisecond);

}  // namespace
