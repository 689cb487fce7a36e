/*
 * Gives the main window one opener for each window name. An opener builds its dialog on the stack
 * when it is called, runs it modally with exec() and drops it on return, so no dialog keeps state
 * between two showings. The openers hold a copy of the parts, which are largely references, so the
 * objects behind them and the main window must outlive the registrations.
 */
#include "ui/shell/shell_windows.h"

#include "core/rules/font_choice.h"
#include "core/rules/model_band_choice.h"
#include "link/embedded_info_view.h"
#include "ui/core/font_dialog.h"
#include "ui/core/model_dialog.h"
#include "ui/link/auto_test_window.h"
#include "ui/link/info_windows.h"
#include "ui/lists/extended_dialog.h"
#include "ui/lists/tool_mode_dialog.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/language_window.h"
#include "ui/shell/main_window.h"

namespace k230r {

void RegisterShellWindows(MainWindow& w, ShellWindowParts p) {
    w.RegisterWindow(window::kModel, [&w, p] {
        ModelBandChoice choice(p.cfg, p.ui.notifier, p.texts, [p] { p.files.NewCurData(); });
        ModelDialog dialog(choice, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kFont, [&w, p] {
        FontChoice choice(ScreenFonts(), p.ui.UiFontName, p.ui.paths, p.ui.notifier, p.texts);
        FontDialog dialog(choice, p.ui, &w);
        dialog.exec();
        // Taken over after the dialog ends, whichever way it was closed.
        p.flags.FontOK = choice.FontChanged;
    });
    w.RegisterWindow(window::kToolMode, [&w, p] {
        ToolModeDialog dialog(p.cfg, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kExtended, [&w, p] {
        ExtendedDialog dialog(p.extended, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kAbout, [&w, p] {
        AboutDialog dialog(p.log, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kLanguage, [&w, p] {
        // Qt's own texts are loaded first, so that they are in the new language when the main
        // window reloads its form.
        const auto reload = [&w, p] {
            if (p.qtTexts != nullptr) p.qtTexts->Load(p.texts.LanguageId());
            w.Form_ReLoad();
        };
        LanguageWindow dialog({p.texts, p.ui.helpTips, p.ui.paths, &p.link, reload}, p.ui, &w);
        dialog.exec();
    });
    w.RegisterWindow(window::kNormal, [&w, p] {
        // An empty function stands for no version source, and calling it would throw.
        const std::string version = p.radioVersion ? p.radioVersion() : std::string("V100");
        NormalWindow dialog(GetNormalView(p.texts, p.cfg.ModelName, p.cfg.BandCode, version), p.ui, &w);
        dialog.exec();
    });
    // The opener dereferences these without asking again, so the window is registered only when
    // all three are there.
    if (p.image && p.imageContext != nullptr && p.dialogs != nullptr) {
        w.RegisterWindow(window::kAutoTest, [&w, p] {
            AutoTestWindow dialog(
                AutoTestServices{p.cfg, *p.image, *p.imageContext, p.link, p.ansi, p.ui.notifier, &w.progress()}, p.ui,
                *p.dialogs, &w);
            dialog.exec();
            // Encoding packs the talk groups and the address book to the front of their lists.
            if (dialog.lastResult && *dialog.lastResult != AutoTestExport::Result::NoFileName) w.ShowListByData();
        });
    }
}

}  // namespace k230r
