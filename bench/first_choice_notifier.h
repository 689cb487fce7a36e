// A notifier for the benchmarks: every message is answered, unseen, with its default button (Ok,
// Yes, or No where it is the default, Retry or Abort), as the user who takes the offered choice
// does. No test framework needed.
#pragma once

#include "core/platform/notifier.h"

namespace k230r::bench {

class FirstChoiceNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons buttons, MsgIcon) override {
        switch (buttons) {
            case MsgButtons::Ok:
            case MsgButtons::OkCancel: return MsgAnswer::Ok;
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
            case MsgButtons::YesNoCancelDefaultNo: return MsgAnswer::No;
            case MsgButtons::RetryCancel: return MsgAnswer::Retry;
            case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        }
        return MsgAnswer::Ok;
    }
};

}  // namespace k230r::bench
