// The APRS settings window with 4000 used digital channels (all eight report lists share them).
// Target (Release build), about three times today's figure (8.4 ms): opening it, its rules and the
// window offscreen, at most 25 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "aprs/aprs_settings.h"
#include "lists/extended_flags.h"
#include "maximal_data_set.h"
#include "ui/aprs/aprs_settings_dialog.h"

namespace k230r {
namespace {

// Times opening the settings window over one shared set of data and services. World fills the
// working channel list with IDs counted from 1, points the report channels into it and sets every
// flag byte to 1. Each iteration builds a model over that state and a dialog over the model.
struct World {
    World() {
        // Qt reads this when the application object is made, so it must come first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        cfg = bench::MaximalConfiguration(notifier);
        for (int i = 0; i < kChannels; ++i) {
            ChannelData& c = cfg->work.ChannelList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.ID = static_cast<Integer>(i + 1);
            c.Type = 1;
        }
        // Spread through the list: k = 0 gives 1, k = 7 gives 3501.
        for (int k = 0; k < 8; ++k)
            cfg->work.AprsSettings.DigiUpChan[static_cast<std::size_t>(k)] = static_cast<Integer>(500 * k + 1);
        flags.fill(1);
    }

    // QApplication takes argc by reference and needs it and argv for its whole life.
    static inline int argc = 1;
    static inline char name[] = "aprs_settings_bench";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    bench::SilentNotifier notifier;
    AppPaths paths{K230R_SOURCE_DIR, std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder",
                   std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder"};
    LanguageTexts texts{paths};
    HelpTips helpTips;
    NullEventPump pump;
    UiServices ui{paths, texts, helpTips, notifier, pump, {}};
    CodePageConverter ansi{1252};
    std::unique_ptr<Configuration> cfg;
    ExtendedFlagBytes flags{};
};

void BM_AprsSettingsOpen(benchmark::State& state) {
    static World world;
    for (auto _ : state) {
        // The dialog, then the model, is destroyed inside the timed body.
        AprsSettingsModel model(
            AprsSettingsServices{*world.cfg, world.texts, world.ansi, world.flags, world.notifier, world.paths});
        AprsSettingsDialog dialog(model, world.ui);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_AprsSettingsOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace k230r
