// What a player of the PC's sound does where the machine has no sound output: it tells the user
// once, instead of playing nothing without a word.
#pragma once

#include "core/platform/notifier.h"
#include "core/text/lang_text.h"

namespace k230r {

inline constexpr long kNoSoundOutputText = 99131;  // "No sound output device"

class NoSoundOutputNotice {
public:
    NoSoundOutputNotice(Notifier& notifier, const LanguageTexts& texts) : notifier_(notifier), texts_(texts) {}

    // Whether there is an output to play on; the first time there is none, the user is told.
    bool Check(bool hasOutput) {
        if (!hasOutput && !told_) {
            told_ = true;
            notifier_.Show(texts_.GetLangText(kNoSoundOutputText, "OTHER"), MsgButtons::Ok, MsgIcon::Information);
        }
        return hasOutput;
    }

private:
    Notifier& notifier_;
    const LanguageTexts& texts_;
    bool told_ = false;
};

}  // namespace k230r
