// A Notifier for tests: remembers every message shown and answers from a script, so a test can
// assert the exact texts and drive every branch that depends on the user's choice.
#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/platform/notifier.h"

namespace k230r {

struct ShownMessage {
    std::string text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    std::string title;    // "" for a message under the program's name
    std::string details = {};  // what the box holds apart (ShowWithDetails)
    bool operator==(const ShownMessage&) const = default;
};

class ScriptedNotifier : public Notifier {
public:
    // Answers come from the queue in order; when it is empty, from the default for the buttons
    // (Ok for Ok and OkCancel, Yes for YesNo and YesNoCancel, No for YesNoCancelDefaultNo, Retry
    // for RetryCancel, Abort for AbortRetryIgnore). An answer that is not one of the shown buttons
    // fails the running test.
    MsgAnswer Show(std::string_view text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) override;
    MsgAnswer ShowTitled(std::string_view title, std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None) override;
    MsgAnswer ShowWithDetails(std::string_view text, std::string_view details, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None) override;

    void queueAnswer(MsgAnswer answer) { answers_.push_back(answer); }
    void queueAnswers(std::initializer_list<MsgAnswer> answers) { answers_.insert(answers_.end(), answers); }
    std::size_t pendingAnswers() const { return answers_.size(); }

    // The answer given for these buttons once the queue is empty.
    void setDefaultAnswer(MsgButtons buttons, MsgAnswer answer) { defaults_[buttons] = answer; }
    // The answer given for every kind of buttons once the queue is empty.
    void setDefaultAnswer(MsgAnswer answer);

    const std::vector<ShownMessage>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    // Forgets the messages shown and the answers not given yet: answers queued for one command
    // never answer the next.
    void clear() {
        shown_.clear();
        answers_.clear();
    }

private:
    std::vector<ShownMessage> shown_;
    std::deque<MsgAnswer> answers_;
    std::map<MsgButtons, MsgAnswer> defaults_;
};

// For assertion messages: "YesNo", "Retry", ...
const char* MsgButtonsName(MsgButtons buttons);
const char* MsgAnswerName(MsgAnswer answer);

}  // namespace k230r
