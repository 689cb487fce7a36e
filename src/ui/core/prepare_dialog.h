// What every window does when it is built: the UI font, its quick-help node, the captions of its
// standard buttons. And the one place where a focus change shows the tip of the control that got
// it, so no dialog needs focus handlers: a control names its tip with the property "helpKey",
// and so may the frames around it.
#pragma once

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "core/rules/help_tips.h"
#include "ui/core/ui_services.h"

namespace k230r {

// The property a control (or a frame around controls) gives its quick-help key in.
inline constexpr const char* kHelpKeyProperty = "helpKey";
// A control whose property of this name is true shows no tip when it gets the focus (the window
// has quieted it for a while).
inline constexpr const char* kHelpQuietProperty = "helpQuiet";
// The property PrepareDialog gives a window its quick-help tag in.
inline constexpr const char* kHelpTagProperty = "helpTag";

// Applies the UI font, selects the window's quick-help node and sets the captions of the buttons
// named "CommandOK", "CommandCancel" and "CommandClose" (texts 90000, 90001, 90002).
void PrepareDialog(QWidget& dialog, UiServices& services, std::string_view helpTag);

// Gives the font family to the window's labels, buttons, check and option boxes, frames, text and
// number boxes, combo boxes, lists, tables, trees, tab bars and status bars; other controls
// (progress bars, tool bars, pictures, date boxes) keep theirs, and so do sizes and styles. An
// empty name, or one the system has no font of, changes nothing.
void ApplyUiFont(QWidget& window, const std::string& fontName);

// The width a window needs for its title not to be cut by the window manager: the title in the
// title bar's font (the application's, bold) and room for the frame's buttons and icon.
int TitleFitWidth(const QString& title);
// Widens a window (a fixed-size one too) to TitleFitWidth; a wide enough window stays as it is.
void WidenToFitTitle(QWidget& window);

// The room the widget's style leaves between a label and the control beside it.
int LabelSpacing(const QWidget& widget);

// The largest size a window may take on its screen (the primary one for a window not yet shown):
// the screen's free area less what a window manager draws around the window, its borders and
// title bar. A window of a larger design scrolls its contents.
QSize ScreenRoom(const QWidget& window);

// The row of a dialog's OK (the default button) and Cancel buttons, at its right end, named as
// PrepareDialog expects them.
struct OkCancelButtons {
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancelButtons AddOkCancelButtons(QWidget& dialog);
// For a window whose grids take Enter: neither button answers it.
void LeaveEnterToControls(const OkCancelButtons& buttons);

void SetOkCancelCaptions(QWidget& dialog, const LanguageTexts& texts);
void SetCloseCaption(QWidget& dialog, const LanguageTexts& texts);

// The help keys of a control of a prepared window: its own and those of the frames around it,
// innermost first, empty ones skipped, at most six; the window's own tag is not among them.
std::vector<std::string> HelpKeysOf(const QWidget& control);

// Shows the tip of every control of a prepared window that gets the focus, while it lives.
class HelpTipFocus {
public:
    explicit HelpTipFocus(HelpTips& tips);
    ~HelpTipFocus();
    HelpTipFocus(const HelpTipFocus&) = delete;
    HelpTipFocus& operator=(const HelpTipFocus&) = delete;

private:
    QMetaObject::Connection connection_;
};

}  // namespace k230r
