/*
 * Registers a callback for each settings window under its window name. A callback builds the
 * window's model on the stack, then a dialog over that model, and blocks in exec() until the user
 * closes it, so each opening starts from a fresh model. The model is declared before the dialog
 * because the dialog refers to it and must be destroyed first. The callbacks keep the main window
 * by reference and a copy of the parts. That copy holds only references, so the objects behind it
 * must outlive the registrations.
 */
#include "ui/settings/settings_windows.h"

#include "settings/fivetone/five_tone.h"
#include "settings/optional/optional_settings.h"
#include "settings/twotone/two_tone.h"
#include "ui/settings/alarm_dialog.h"
#include "ui/settings/annex_alias_dialogs.h"
#include "ui/settings/dtmf_dialog.h"
#include "ui/settings/five_tone_dialog.h"
#include "ui/settings/optional_settings_dialog.h"
#include "ui/settings/two_tone_dialog.h"
#include "ui/shell/main_window.h"

namespace k230r {

void RegisterSettingsWindows(MainWindow& w, SettingsWindowParts p) {
    w.RegisterWindow(window::kOpt, [&w, p] {
        // Only the two receive limits are filled from the configuration; the braces leave any
        // other field at its default.
        BandLimits limits{};
        limits.RxFreqLow = p.cfg.RxFreqLow;
        limits.RxFreqHigh = p.cfg.RxFreqHigh;
        OptionalSettingsModel model(OptionalSettingsServices{p.cfg.work, p.ui.texts, p.extended.ExtendedFlags,
                                                             p.cfg.BandCode, p.state.EditionFlag, &w, limits});
        OptionalSettingsDialog dialog(model, p.ui, &w);
        // The GPS zones' radius header names the distance unit this dialog sets.
        if (dialog.exec() == QDialog::Accepted) w.ReShow_GridData(ListGpsZones);
    });
    w.RegisterWindow(window::kAlert, [&w, p] {
        AlarmModel model(p.cfg.work, p.ui.texts);
        AlarmDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kTxAlias, [&w, p] {
        TalkerAliasModel model(p.cfg.work, p.ui.texts, p.ansi);
        TalkerAliasDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kDtmf, [&w, p] {
        DtmfModel model(p.cfg.work, p.ui.texts, p.redraw);
        DtmfDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kAnnex, [&w, p] {
        AnnexModel model(p.extended, p.ui.notifier, p.ui.texts);
        AnnexDialog dialog(model, p.ui, &w);
        dialog.exec();
        // Runs after OK and Cancel alike, since the result of exec() is not tested, and overwrites
        // the previous value. The write reaches the shared flags because the copied parts hold a
        // reference to them.
        p.flags.AnnexOK = model.AnnexChanged;
    });
    w.RegisterWindow(window::kTwoTone, [&w, p] {
        TwoToneModel model(TwoToneServices{p.cfg.work, p.ui.texts, w.models()});
        TwoToneDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kFiveTone, [&w, p] {
        FiveToneModel model(FiveToneServices{p.cfg.work, p.ui.texts, w.models()});
        FiveToneDialog dialog(model, p.ui, &w);
        dialog.exec();
    });
}

}  // namespace k230r
