// The optional settings window with every zone and FM channel in use.
// Targets (Release build), about three times today's figures (0.8 ms and 46 ms):
// - opening its rules (fill about 3000 items, load, show) and OK: at most 2.5 ms;
// - building the window offscreen over them: at most 140 ms;
// - the function lists of all ten programmable keys, every accessory on: at most 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "lists/extended_flags.h"
#include "maximal_data_set.h"
#include "settings/optional/key_functions.h"
#include "settings/optional/optional_settings.h"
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

}  // namespace
}  // namespace k230r
