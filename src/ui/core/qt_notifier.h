// The core's message boxes and event pump, through Qt.
#pragma once

#include <QString>

#include "core/notifier.h"

namespace k230r {

class QtNotifier final : public Notifier {
public:
    // title: the title of messages that bring none of their own (the program's name).
    explicit QtNotifier(QString title) : title_(std::move(title)) {}

    MsgAnswer Show(std::string_view text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) override;
    MsgAnswer ShowTitled(std::string_view title, std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None) override;

private:
    QString title_;
};

class QtEventPump final : public EventPump {
public:
    void ProcessEvents() override;
};

}  // namespace k230r
