#include "ui/settings/settings_windows.h"

#include "settings/optional/optional_settings.h"
#include "ui/settings/optional_settings_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

void RegisterSettingsWindows(MainWindow& w, SettingsWindowParts p) {
    w.RegisterWindow(window::kOpt, [&w, p] {
        BandLimits limits{};
        limits.RxFreqLow = p.cfg.RxFreqLow;
        limits.RxFreqHigh = p.cfg.RxFreqHigh;
        OptionalSettingsModel model(OptionalSettingsServices{p.cfg.work, p.ui.texts, p.extended.ExtendedFlags,
                                                             p.cfg.BandCode, p.state.EditionFlag, &w, limits});
        OptionalSettingsDialog dialog(model, p.ui, &w);
        // The GPS zones' radius header names the distance unit this dialog sets.
        if (dialog.exec() == QDialog::Accepted) w.ReShow_GridData(ListGpsZones);
    });
}

}  // namespace k230r
