/*
 * Answers message boxes from a script instead of a user, and records each one so that a test can
 * look at it afterwards. The plain and the detailed call both end in ShowTitled, which stores the
 * message, picks an answer and checks it against the buttons offered. Queued answers are used up
 * in order, while defaults stay for later messages.
 */
#include "support/scripted_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace k230r {

namespace {

// The order matters: the first answer is the one given when neither the queue nor a default
// decides.
std::vector<MsgAnswer> AnswersOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return {MsgAnswer::Ok};
        case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
        case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
        case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
        // No leads here, so an unscripted message of this kind gets No, where YesNoCancel gets
        // Yes.
        case MsgButtons::YesNoCancelDefaultNo: return {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Cancel};
        case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
        case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    }
    return {};
}

}  // namespace

MsgAnswer ScriptedNotifier::Show(std::string_view text, MsgButtons buttons, MsgIcon icon) {
    return ShowTitled({}, text, buttons, icon);
}

MsgAnswer ScriptedNotifier::ShowWithDetails(std::string_view text, std::string_view details, MsgButtons buttons,
                                            MsgIcon icon) {
    const MsgAnswer answer = Show(text, buttons, icon);
    // Show has just appended this message, so the last record is the one the details belong to.
    shown_.back().details = details;
    return answer;
}

MsgAnswer ScriptedNotifier::ShowTitled(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon icon) {
    shown_.push_back({std::string(text), buttons, icon, std::string(title)});

    MsgAnswer answer;
    // With only No queued and no defaults set, two YesNo messages get No, then Yes.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    } else if (const auto it = defaults_.find(buttons); it != defaults_.end()) {
        answer = it->second;
    } else {
        answer = AnswersOf(buttons).front();
    }

    const auto possible = AnswersOf(buttons);
    // The failure is non-fatal: the test is marked failed, but the caller still receives the
    // answer and runs on.
    if (std::find(possible.begin(), possible.end(), answer) == possible.end()) {
        ADD_FAILURE() << "Scripted answer " << MsgAnswerName(answer) << " is not a button of " << MsgButtonsName(buttons)
                      << " for message: " << text;
    }
    return answer;
}

// Replaces the default of every button set, even those without such a button; Yes would then fail
// the test at an OkCancel message unless a queued answer comes first.
void ScriptedNotifier::setDefaultAnswer(MsgAnswer answer) {
    for (const MsgButtons buttons : {MsgButtons::Ok, MsgButtons::OkCancel, MsgButtons::YesNo, MsgButtons::YesNoCancel,
                                     MsgButtons::YesNoCancelDefaultNo, MsgButtons::RetryCancel,
                                     MsgButtons::AbortRetryIgnore}) {
        defaults_[buttons] = answer;
    }
}

// Copies in the order shown, without titles or details.
std::vector<std::string> ScriptedNotifier::texts() const {
    std::vector<std::string> out;
    out.reserve(shown_.size());
    for (const auto& message : shown_) out.push_back(message.text);
    return out;
}

const char* MsgButtonsName(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return "Ok";
        case MsgButtons::OkCancel: return "OkCancel";
        case MsgButtons::YesNo: return "YesNo";
        case MsgButtons::YesNoCancel: return "YesNoCancel";
        case MsgButtons::YesNoCancelDefaultNo: return "YesNoCancelDefaultNo";
        case MsgButtons::RetryCancel: return "RetryCancel";
        case MsgButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    }
    return "?";
}

const char* MsgAnswerName(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Ok: return "Ok";
        case MsgAnswer::Cancel: return "Cancel";
        case MsgAnswer::Yes: return "Yes";
        case MsgAnswer::No: return "No";
        case MsgAnswer::Retry: return "Retry";
        case MsgAnswer::Abort: return "Abort";
        case MsgAnswer::Ignore: return "Ignore";
    }
    return "?";
}

}  // namespace k230r
