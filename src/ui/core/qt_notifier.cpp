#include "ui/core/qt_notifier.h"

#include <QApplication>
#include <QMessageBox>

#include <time.h>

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
    // The window that asked: the modal one on top, else the active one, else the main window.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) parent = QApplication::activeWindow();
    if (parent == nullptr && mainWindow_ != nullptr && mainWindow_->isVisible()) parent = mainWindow_;
    QMessageBox box(IconOf(icon), title.empty() ? title_ : Q(title), Q(text), ButtonsOf(buttons), parent);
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
