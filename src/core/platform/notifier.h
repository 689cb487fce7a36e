// How core code talks to the user and keeps the desktop responsive during long work, without
// knowing which toolkit shows it. Tests answer with a scripted notifier.
#pragma once

#include <string_view>

namespace k230r {

// The first button is the default (Enter's answer), but for YesNoCancelDefaultNo: Yes, No and
// Cancel with No the default.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoCancelDefaultNo, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows a message (UTF-8) and waits for the user's choice among the buttons.
    virtual MsgAnswer Show(std::string_view text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) = 0;
    // The same under a title of its own; Show titles the message with the program's name.
    virtual MsgAnswer ShowTitled(std::string_view title, std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                                 MsgIcon icon = MsgIcon::None) {
        static_cast<void>(title);
        return Show(text, buttons, icon);
    }
    // The same with details (UTF-8, a line each) that the box holds apart and shows on request,
    // scrolled and selectable: the whole of a long list whose first lines the text names.
    virtual MsgAnswer ShowWithDetails(std::string_view text, std::string_view details,
                                      MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) {
        static_cast<void>(details);
        return Show(text, buttons, icon);
    }
};

// Called now and then during long radio transfers so the windows repaint and Cancel can be seen.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessEvents() = 0;
};

// For code that runs without windows (tests, command line).
class NullEventPump final : public EventPump {
public:
    void ProcessEvents() override {}
};

}  // namespace k230r
