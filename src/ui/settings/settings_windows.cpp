#include "ui/settings/settings_windows.h"

#include "settings/optional/optional_settings.h"
#include "settings/twotone/two_tone.h"
#include "ui/settings/optional_settings_dialog.h"
#include "ui/settings/two_tone_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

void RegisterSettingsWindows(MainWindow& w, SettingsWindowParts p) {
    w.RegisterWindow(window::kOpt, [&w, p] {
        OptionalSettingsModel model(OptionalSettingsServices{p.cfg.work, p.ui.texts, p.extended.ExtendedFlags,
                                                             p.cfg.BandCode, p.state.EditionFlag});
        OptionalSettingsDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kTwoTone, [&w, p] {
        TwoToneModel model(TwoToneServices{p.cfg.work, p.ui.texts, w.models()});
        TwoToneDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
}

}  // namespace k230r
