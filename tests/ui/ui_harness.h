// What the window tests share: the QApplication of the whole run (offscreen on a screen of 1366 x
// 768, unless QT_QPA_PLATFORM names another platform or its options), the services every window gets, with a scripted notifier, the
// shipped texts and quick-help tips and a fresh user folder, and screenshots on request.
#pragma once

#include <QWidget>

#include <string>
#include <string_view>

#include "core/rules/help_tips.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"
#include "ui/core/fit_texts.h"
#include "ui/core/prepare_dialog.h"
#include "ui/core/ui_services.h"

namespace k230r {

// The main window's quick-help pane, as a test sees it.
struct RecordingHelpPane final : HelpPane {
    void SetHelpCaption(std::string_view c) override { caption = c; }
    void SetHelpText(std::string_view t) override { text = t; }
    std::string caption, text;
};

class UiHarness {
public:
    UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    TempFolder folder;
    AppPaths paths;  // shipped data from the source tree; the user's folders in `folder`
    ScriptedNotifier notifier;
    NullEventPump pump;
    LanguageTexts texts;
    RecordingHelpPane pane;
    HelpTips helpTips;  // the shipped English tips, shown in `pane`
    UiServices services;
    FitTextsOnShow fitTexts;  // as the program has it
};

// Shows the window and lets it lay itself out and paint.
void ShowAndSettle(QWidget& window);

// Presses Escape as the keyboard does: at the window's control that has the focus, or at the
// window when none has.
void PressEscape(QWidget& window);

// When the variable K230R_SCREENSHOTS names a folder, shows the window and saves it there as
// <name>.png (and, on a display, the whole screen as <name>_screen.png); otherwise does nothing.
void SaveScreenshot(QWidget& window, std::string_view name);

}  // namespace k230r
