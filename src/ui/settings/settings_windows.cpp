#include "ui/settings/settings_windows.h"

#include "settings/optional/optional_settings.h"
#include "ui/settings/optional_settings_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

void RegisterSettingsWindows(MainWindow& w, SettingsWindowParts p) {
    w.RegisterWindow(window::kOpt, [&w, p] {
        OptionalSettingsModel model(OptionalSettingsServices{p.cfg.work, p.ui.texts, p.extended.ExtendedFlags,
                                                             p.cfg.BandCode, p.state.EditionFlag});
        OptionalSettingsDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
}

}  // namespace k230r
