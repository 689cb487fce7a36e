// The core's message boxes and event pump, through Qt.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "core/platform/notifier.h"

namespace k230r {

class QtNotifier final : public Notifier {
public:
    // title: the title of messages that bring none of their own (the program's name).
    explicit QtNotifier(QString title) : title_(std::move(title)) {}

    // The window a message stands over when no window is active (right after a file dialog or
    // the progress window closed, before the window system activates another): the program's
    // main window, while it shows.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }

    MsgAnswer Show(std::string_view text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) override;
    MsgAnswer ShowTitled(std::string_view title, std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None) override;
    MsgAnswer ShowWithDetails(std::string_view text, std::string_view details, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None) override;

private:
    // Every message box of the core: over the window that asked, with its details where it has any.
    MsgAnswer Ask(std::string_view title, std::string_view text, std::string_view details, MsgButtons buttons,
                  MsgIcon icon);

    QString title_;
    QPointer<QWidget> mainWindow_;
};

// Lets Qt handle its events at most once every kIntervalMs: a transfer calls it between every
// two reads, far more often than a window needs to repaint (over a million times a second when
// the radio answers at once), so the call that lets nothing happen must cost next to nothing.
class QtEventPump final : public EventPump {
public:
    static constexpr int kIntervalMs = 20;
    void ProcessEvents() override;

private:
    std::int64_t lastMs_ = 0;  // on the coarse clock
};

}  // namespace k230r
