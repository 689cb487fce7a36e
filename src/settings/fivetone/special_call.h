// The special-call composer of the 5-tone window: builds a data call ("E1", the called ID, "E" and
// the message as hex pairs), an ANI call (the called ID, a separator tone and the own ID) or a PTT ID
// call ("E6" and the own ID), and writes it into an encode ID of the working copy and its grid row,
// or into the PTT ID begin or end code box. The separator chosen is kept in the working copy from
// one opening to the next.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "settings/fivetone/five_tone.h"
#include "settings/fivetone/five_tone_codes.h"

namespace k230r {

enum SpecialCallKind : int { kSpecialDataCall = 0, kSpecialAni, kSpecialPttId, kSpecialKinds };
enum SpecialCallTargets : int { kSpecialToEncodeId = 0, kSpecialToPttBegin, kSpecialToPttEnd };

inline constexpr std::string_view kSideIdLengthText = "side id length<>self id length";
inline constexpr std::string_view kShortIdKey = "900C";  // section MSG
inline constexpr int kSpecialMessageKeys = 16;
inline constexpr int kSpecialShortestId = kShortestCalledId;

struct SpecialCallInput {
    int target = kSpecialToEncodeId;
    int kind = kSpecialDataCall;
    std::string id;       // the called ID as typed
    std::string message;  // the data call's message
    int separator = 0;    // 0 none, 1..6 the tones A..F
    std::string selfId;   // the own ID as its box holds it
};

struct SpecialCallCode {
    std::string code;      // as composed
    std::string tones;     // its stored form
    int toneCount = 0;     // its length
    std::string codeCell;  // column 2 of an encode ID's row
};

// `messageLabel`: text 60084 of section OPTION, between a data call's ID and its message.
SpecialCallCode ComposeSpecialCall(const SpecialCallInput& in, std::string_view messageLabel);

// The keys of the called ID boxes: digits and "A" ("a" taken as "A"); of the message box: letters
// and digits, in upper case. Neither takes copy, paste, cut or anything above 127; Enter moves on.
FilteredKey SpecialIdKey(char32_t key);
FilteredKey SpecialMessageKey(char32_t key);

class SpecialCallModel {
public:
    // Opens for the target the 5-tone window set (`SpecialCallTarget`); `gridRow` is the grid's
    // current row (0 none).
    SpecialCallModel(FiveToneModel& fiveTone, int gridRow, const LanguageTexts& texts);

    int Target() const { return target_; }
    // The label of the entry list (60063, or 60302 / 60303 for the PTT ID codes, which hide the list).
    long EntryLabelId() const;
    bool EntryListShown() const { return target_ == kSpecialToEncodeId; }
    int EntryPosition() const { return entry_; }
    void ChooseEntry(int position);

    const std::vector<std::string>& Kinds() const { return kinds_; }
    int Kind() const { return kind_; }
    // Shows the kind's frame and the stored separator again.
    void ChooseKind(int position);
    bool DataFrameShown() const { return kind_ == kSpecialDataCall; }
    bool AniFrameShown() const { return kind_ == kSpecialAni; }

    const std::vector<std::string>& Separators() const { return separators_; }
    int Separator() const { return separator_; }
    void ChooseSeparator(int position);

    // The called ID boxes: 0 the data call's, 1 the ANI call's.
    const std::string& IdText(int box) const { return ids_[box & 1]; }
    void SetIdText(int box, std::string text) { ids_[box & 1] = std::move(text); }
    // The longest ID the keys may type: the own ID's length; 0 (no limit) while it is empty.
    int IdKeys() const { return static_cast<int>(selfId_.size()); }
    // Leaving an ID box that holds 4 characters or fewer shows this text; "" when it is long enough.
    std::string LeaveId(int box) const;

    const std::string& Message() const { return message_; }
    // Cut to what the 40 tones of an encode ID hold after "E1", the ID and the separator.
    void SetMessage(std::string text);
    int MessageKeys() const;

    struct OkResult {
        bool done = false;
        std::string message;  // to show when refused
        int focusId = -1;     // the ID box to focus, -1 none
    };
    // Composes and writes the call; refused, it has changed nothing but the stored separator.
    OkResult Ok();

private:
    FiveToneModel& fiveTone_;
    const LanguageTexts& texts_;
    int target_;
    std::string selfId_;
    std::vector<std::string> kinds_;
    std::vector<std::string> separators_;
    int entry_ = 0;
    int kind_ = -1;
    int separator_ = 0;
    std::string ids_[2] = {"12345", "12345"};
    std::string message_;
};

}  // namespace k230r
