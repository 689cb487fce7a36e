// The optional settings window with every zone and FM channel in use.
// Targets (Release build), about three times today's figures (0.8 ms and 46 ms):
// - opening its rules (fill about 3000 items, load, show) and OK: at most 2.5 ms;
// - building the window offscreen over them: at most 140 ms;
// - the function lists of all ten programmable keys, every accessory on: at most 1 ms.
// The emergency alarm window with 4000 used channels, half of them digital, and every DTMF code
// and 5-tone entry in use: its rules (fill, load, show) and OK at most 20 ms; the window
// offscreen at most 100 ms (32 ms and 114 ms in the sanitizer build of the tests).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OptionalSettingsLoadAndOk/cold at most 45 ms (15.6 ms), BM_AlarmSettingsLoadAndOk/cold at
//   most 36 ms (12.2 ms).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "cold_case.h"
#include "lists/extended_flags.h"
#include "maximal_data_set.h"
#include "settings/optional/key_functions.h"
#include "settings/alarm/alarm_settings.h"
#include "settings/optional/optional_settings.h"
#include "ui/settings/alarm_dialog.h"
#include "ui/settings/optional_settings_dialog.h"

namespace k230r {
namespace {

struct World {
    World() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        cfg = bench::MaximalConfiguration(notifier);
        flags.fill(1);
    }
    OptionalSettingsServices Services() { return {cfg->work, texts, flags, cfg->BandCode, false}; }

    static inline int argc = 1;
    static inline char name[] = "settings_window_bench";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    bench::SilentNotifier notifier;
    AppPaths paths{K230R_SOURCE_DIR, std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder",
                   std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder"};
    LanguageTexts texts{paths};
    HelpTips helpTips;
    NullEventPump pump;
    UiServices ui{paths, texts, helpTips, notifier, pump, {}};
    std::unique_ptr<Configuration> cfg;
    ExtendedFlagBytes flags{};
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_OptionalSettingsLoadAndOk(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        OptionalSettingsModel model(world.Services());
        model.Ok();
        benchmark::DoNotOptimize(world.cfg->work.RadioSettings.Optional);
    }
}
BENCHMARK(BM_OptionalSettingsLoadAndOk)->Unit(benchmark::kMillisecond);

void BM_OptionalSettingsWindowBuild(benchmark::State& state) {
    World& world = TheWorld();
    OptionalSettingsModel model(world.Services());
    for (auto _ : state) {
        OptionalSettingsDialog dialog(model, world.ui);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_OptionalSettingsWindowBuild)->Unit(benchmark::kMillisecond);

void BM_KeyListsOfAllTenKeys(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        const KeyFunctionNameTable names = KeyFunctionNames(world.texts);
        for (int list = 14; list <= 23; ++list) {
            auto items = KeyFunctionItems(names, world.flags, KeyClassOfList(list));
            benchmark::DoNotOptimize(items.data());
        }
    }
}
BENCHMARK(BM_KeyListsOfAllTenKeys)->Unit(benchmark::kMicrosecond);
// The alarm's lists at their longest: both channel lists of 2000, the ENI list of 100 entries.
DataSet& AlarmWorld() {
    World& world = TheWorld();
    DataSet& data = world.cfg->work;
    for (int i = 0; i < kChannels; ++i) {
        ChannelData& c = data.ChannelList[static_cast<std::size_t>(i)];
        c.ID = static_cast<Integer>(i + 1);
        c.Type = static_cast<Integer>(i % 2);
    }
    for (auto& code : data.RadioSettings.Dtmf.EncInfo) code.Length = 3;
    for (auto& entry : data.RadioSettings.FiveTone.Info) entry.Valid = 1;
    data.RadioSettings.Alarm.ToneType = 2;
    data.RadioSettings.Alarm.AnaChan = 3998;
    data.RadioSettings.Alarm.DigiChan = 3999;
    return data;
}

void BM_AlarmSettingsLoadAndOk(benchmark::State& state) {
    DataSet& data = AlarmWorld();
    for (auto _ : state) {
        AlarmModel model(data, TheWorld().texts);
        model.Ok();
        benchmark::DoNotOptimize(data.RadioSettings.Alarm);
    }
}
BENCHMARK(BM_AlarmSettingsLoadAndOk)->Unit(benchmark::kMillisecond);

void BM_AlarmSettingsWindowBuild(benchmark::State& state) {
    AlarmModel model(AlarmWorld(), TheWorld().texts);
    for (auto _ : state) {
        AlarmDialog dialog(model, TheWorld().ui);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_AlarmSettingsWindowBuild)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OptionalSettingsLoadAndOk", "BM_AlarmSettingsLoadAndOk"});

}  // namespace
}  // namespace k230r
