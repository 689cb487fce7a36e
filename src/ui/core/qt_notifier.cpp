#include "ui/core/qt_notifier.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include <time.h>

#include <algorithm>

#include "ui/core/ui_services.h"

namespace k230r {

namespace {

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return QMessageBox::Ok;
        case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNoCancelDefaultNo: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// The default of the buttons, Enter's answer: the first, Yes of Yes, No and Cancel as of Yes and
// No, but where the caller makes No the default (a file that reads likelier as UTF-8).
QMessageBox::StandardButton DefaultOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return QMessageBox::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return QMessageBox::Yes;
        case MsgButtons::YesNoCancelDefaultNo: return QMessageBox::No;
        case MsgButtons::RetryCancel: return QMessageBox::Retry;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None: return QMessageBox::NoIcon;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Closing the box with the window's close button or Escape counts as the way out it offers.
MsgAnswer AnswerOf(int button, MsgButtons buttons) {
    switch (button) {
        case QMessageBox::Ok: return MsgAnswer::Ok;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Retry: return MsgAnswer::Retry;
        case QMessageBox::Abort: return MsgAnswer::Abort;
        case QMessageBox::Ignore: return MsgAnswer::Ignore;
        default: break;
    }
    switch (buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::YesNo: return MsgAnswer::No;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        default: return MsgAnswer::Cancel;
    }
}

// The window of `w` a message can stand over: one that shows as a window of its own. A window
// that is closed but not yet gone, or hidden, and a tool window or popup (the progress window, a
// list's popup) stand for the window they belong to.
QWidget* ShownOwner(QWidget* w) {
    while (w != nullptr) {
        w = w->window();
        const Qt::WindowType type = w->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && w->isVisible() && !w->isMinimized()) return w;
        w = w->parentWidget();
    }
    return nullptr;
}

// A message box placed over its owner (or in the middle of the screen without one) with its whole
// frame on that screen: the title bar first, when the box is taller than the screen.
class PlacedMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // lays the box out at its final size
        if (!event->spontaneous()) Place();
    }

private:
    void Place() {
        const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
        if (screen == nullptr) return;
        const QRect room = screen->availableGeometry();
        // The window system frames the box as it framed the owner; before it ever did, as a title
        // bar and thin edges are. The box is placed by its inside: before it is shown, Qt knows no
        // frame of it, and a window manager that places a window where it is told would put the
        // inside where the frame was meant to go, the title bar above the screen's top.
        QMargins frame(10, 40, 10, 10);
        if (owner != nullptr && owner->frameGeometry() != owner->geometry()) {
            const QRect outer = owner->frameGeometry();
            const QRect inner = owner->geometry();
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        }
        QRect framed(QPoint(0, 0), size().grownBy(frame));
        framed.moveCenter(owner != nullptr ? owner->frameGeometry().center() : room.center());
        framed.moveLeft(std::max(room.left(), std::min(framed.left(), room.right() + 1 - framed.width())));
        framed.moveTop(std::max(room.top(), std::min(framed.top(), room.bottom() + 1 - framed.height())));
        setGeometry(framed.marginsRemoved(frame));
    }
};

}  // namespace

MsgAnswer QtNotifier::Show(std::string_view text, MsgButtons buttons, MsgIcon icon) {
    return ShowTitled({}, text, buttons, icon);
}

MsgAnswer QtNotifier::ShowTitled(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) {
    return Ask(title, text, {}, buttons, icon);
}

MsgAnswer QtNotifier::ShowWithDetails(std::string_view text, std::string_view details, MsgButtons buttons,
                                      MsgIcon icon) {
    return Ask({}, text, details, buttons, icon);
}

MsgAnswer QtNotifier::Ask(std::string_view title, std::string_view text, std::string_view details, MsgButtons buttons,
                          MsgIcon icon) {
    // The window that asked: the modal one on top, else the active one, else the main window;
    // whichever of them shows, whatever closed just before.
    QWidget* parent = ShownOwner(QApplication::activeModalWidget());
    if (parent == nullptr) parent = ShownOwner(QApplication::activeWindow());
    if (parent == nullptr) parent = ShownOwner(mainWindow_);
    PlacedMessageBox box(IconOf(icon), title.empty() ? title_ : Q(title), Q(text), ButtonsOf(buttons), parent);
    box.setDefaultButton(DefaultOf(buttons));
    if (!details.empty()) box.setDetailedText(Q(details));
    return AnswerOf(box.exec(), buttons);
}

void QtEventPump::ProcessEvents() {
    // The coarse monotonic clock reads in a few nanoseconds, a quarter of the precise one, and
    // its ticks (a few ms) are fine enough for the interval.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const std::int64_t nowMs = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    if (nowMs - lastMs_ < kIntervalMs) return;
    lastMs_ = nowMs;
    QCoreApplication::processEvents();
}

}  // namespace k230r
