/*
 * Gives a finished window its font, help tag and button captions, and offers helpers for its size
 * and its buttons. PrepareDialog works on the children it finds, so it belongs after the controls
 * are built. The tag it leaves on the window is also the mark HelpTipFocus looks for: on a focus
 * change it gathers the help keys from the control outwards and hands them to the tips.
 */
#include "ui/core/prepare_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace k230r {

namespace {

// Climbs the whole parent chain, so a button nested in another widget on a tool bar counts too.
bool InToolBar(const QWidget& w) {
    for (const QWidget* at = w.parentWidget(); at != nullptr; at = at->parentWidget()) {
        if (qobject_cast<const QToolBar*>(at)) return true;
    }
    return false;
}

// The kinds of control that take the UI font.
bool TakesUiFont(const QWidget& w) {
    // A date box is also a QAbstractSpinBox, so it must be ruled out before the general test below
    // accepts it.
    if (qobject_cast<const QDateTimeEdit*>(&w)) return false;
    // Likewise a tool button is a QAbstractButton: it takes the font only outside tool bars.
    if (qobject_cast<const QToolButton*>(&w)) return !InToolBar(w);
    return qobject_cast<const QLabel*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
           qobject_cast<const QGroupBox*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QTabBar*>(&w) ||
           qobject_cast<const QTabWidget*>(&w) || qobject_cast<const QStatusBar*>(&w);
}

// Sets every button of that name at any depth; a window without one is left as it is, so callers
// need not know which buttons it has.
void SetCaption(QWidget& dialog, const char* name, const std::string& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>(QString::fromLatin1(name))) {
        button->setText(Q(text));
    }
}

}  // namespace

void ApplyUiFont(QWidget& window, const std::string& fontName) {
    if (fontName.empty()) return;
    const QString family = Q(fontName);
    // Without this check Qt would quietly put another font in place of the missing one.
    if (!QFontDatabase::hasFamily(family)) return;
    const auto apply = [&](QWidget& w) {
        QFont font = w.font();
        // Only the family is replaced in the control's own font, which keeps its size, weight and
        // slant.
        font.setFamilies({family});
        w.setFont(font);
    };
    // findChildren returns descendants only, so the window itself is tested apart.
    if (TakesUiFont(window)) apply(window);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (TakesUiFont(*child)) apply(*child);
    }
}

OkCancelButtons AddOkCancelButtons(QWidget& dialog) {
    // The row has no parent yet: the caller must add it to a layout, which then owns it. The
    // buttons belong to the dialog from the start.
    OkCancelButtons buttons{new QHBoxLayout, new QPushButton(&dialog), new QPushButton(&dialog)};
    buttons.ok->setObjectName("CommandOK");
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName("CommandCancel");
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

// In a dialog an auto-default button becomes the default when it gets the focus, so clearing the
// default alone would not be enough.
void LeaveEnterToControls(const OkCancelButtons& buttons) {
    buttons.ok->setAutoDefault(false);
    buttons.ok->setDefault(false);
    buttons.cancel->setAutoDefault(false);
}

void SetOkCancelCaptions(QWidget& dialog, const LanguageTexts& texts) {
    SetCaption(dialog, "CommandOK", texts.GetLangText(90000, "OTHER"));
    SetCaption(dialog, "CommandCancel", texts.GetLangText(90001, "OTHER"));
}

void SetCloseCaption(QWidget& dialog, const LanguageTexts& texts) {
    SetCaption(dialog, "CommandClose", texts.GetLangText(90002, "OTHER"));
}

void PrepareDialog(QWidget& dialog, UiServices& services, std::string_view helpTag) {
    ApplyUiFont(dialog, services.UiFontName);
    dialog.setProperty(kHelpTagProperty, Q(helpTag));
    services.helpTips.SelectHelpTipForm(helpTag);
    SetOkCancelCaptions(dialog, services.texts);
    SetCloseCaption(dialog, services.texts);
}

int TitleFitWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    // A title bar's close, maximise and minimise buttons, the window's icon and the margins.
    constexpr int kFrameRoom = 160;
    return QFontMetrics(font).horizontalAdvance(title) + kFrameRoom;
}

void WidenToFitTitle(QWidget& window) {
    const int needed = TitleFitWidth(window.windowTitle());
    // A window that is wide enough now but may be shrunk below the title's width goes on, to have
    // its minimum raised.
    if (window.width() >= needed && window.minimumWidth() >= std::min(needed, window.maximumWidth())) return;
    // Equal limits mean a fixed width, and both must move together: fixed at 300 with 420 needed,
    // it becomes fixed at 420.
    if (window.minimumWidth() == window.maximumWidth()) {
        if (window.maximumWidth() < needed) window.setFixedWidth(needed);
        return;
    }
    // With 500 needed, a window 600 wide with a minimum of 300 keeps its 600 and gets a minimum of
    // 500.
    window.setMinimumWidth(std::max(window.minimumWidth(), needed));
    if (window.width() < needed) window.resize(needed, window.height());
}

int LabelSpacing(const QWidget& widget) {
    const QStyle& style = *widget.style();
    const int spacing = style.pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &widget);
    // A negative metric means the style has no single spacing and decides by the kinds of control
    // side by side, so it is asked for a label and its neighbour.
    return spacing >= 0 ? spacing : style.layoutSpacing(QSizePolicy::Label, QSizePolicy::DefaultType, Qt::Horizontal, nullptr, &widget);
}

QSize ScreenRoom(const QWidget& window) {
    // Borders on both sides and below, and a title bar above, as wide as common desktops draw them.
    constexpr QSize kWindowFrame(16, 48);
    const QScreen* screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // With no screen at all the answer is Qt's largest widget size, in effect no limit.
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // A free area of 1920 x 1040 leaves 1904 x 992.
    return screen->availableGeometry().size() - kWindowFrame;
}

std::vector<std::string> HelpKeysOf(const QWidget& control) {
    std::vector<std::string> keys;
    const QWidget* window = control.window();
    // The limit counts keys found, not widgets passed, so frames without a key use none of it. For
    // the window itself the loop ends at once and the list is empty.
    for (const QWidget* at = &control; at != nullptr && at != window && keys.size() < kMaxHelpKeys;
         at = at->parentWidget()) {
        const QString key = at->property(kHelpKeyProperty).toString();
        if (!key.isEmpty()) keys.push_back(U8(key));
    }
    return keys;
}

HelpTipFocus::HelpTipFocus(HelpTips& tips) {
    // The connection has no receiver object to end it, and the lambda holds a reference to tips:
    // the destructor must cut it, and tips must live until then.
    connection_ = QObject::connect(qApp, &QApplication::focusChanged, [&tips](QWidget*, QWidget* now) {
        // now is null when no widget of the program has the focus; a window without the tag was
        // not prepared.
        if (now == nullptr || !now->window()->property(kHelpTagProperty).isValid()) return;
        if (now->property(kHelpQuietProperty).toBool()) return;
        const std::vector<std::string> keys = HelpKeysOf(*now);
        tips.ShowHelpTipByControl(keys);
    });
}

HelpTipFocus::~HelpTipFocus() { QObject::disconnect(connection_); }

}  // namespace k230r
