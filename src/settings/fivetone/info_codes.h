// The decode information area of the 5-tone window: 16 entries, each a code the radio reacts to
// with a function (remote kill, stun, wake and others), a decoding response and a short name. One
// entry is shown at a time; its edits stay in the area until another entry is chosen or OK stores
// it. The function chosen rules the response list and the name box. OK then checks all entries
// against each other and against the own ID.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/records.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"

namespace k230r {

inline constexpr int kInfoCodeEntries = 16;
inline constexpr int kInfoCodeKeys = 12;  // the code box
inline constexpr int kInfoNameKeys = 7;   // the name box

// The functions in list order; position = the stored `CodeType`.
enum InfoFunction : int {
    kInfoSelectiveCall = 0,
    kInfoGroupCall,
    kInfoSendStatus,
    kInfoKill,
    kInfoStun,
    kInfoWake,
    kInfoEmergency,
    kInfoFunctions,
};

// The texts (section OPTION) of the function list and of the three responses.
std::vector<std::string> InfoFunctionTexts(const LanguageTexts& texts);
std::vector<std::string> InfoResponseTexts(const LanguageTexts& texts, int count);

// The code of an entry as the radio compares it: the first `ToneCount` characters of `Tones`,
// blanks where the count goes past the typed code (at most the field's 13).
std::u16string InfoEntryCode(const FiveToneInfoCodeData& entry);

// The OPTION texts OK shows, in order, for the entries of `work` (none: they pass). A kill, stun or
// wake code equal to the own ID gives 60350 alone; a kill or stun without any wake gives 60300; a
// kill, stun or wake code that an entry of another function shares, wherever that entry stands,
// gives 60301.
std::vector<long> IsInfoKillStunWakenOK(const FiveToneSettingsData& work);

// The name box's keys: nothing above 127; everything else, Ctrl+C, V and X too.
FilteredKey InfoNameKey(char32_t key);

class InfoCodesModel {
public:
    InfoCodesModel(FiveToneSettingsData& work, const LanguageTexts& texts);

    // The entry list (ComboBox6): choosing another entry stores the one shown and shows it.
    // Choosing the one shown changes nothing.
    int EntryPosition() const { return position_; }
    void ChooseEntry(int position);
    // The number 1..16 of the entry shown; 0 before the first was chosen.
    int CurInfoCodeID = 0;
    // The caption of the entry's frame (text 3005 of section OTHER and the number).
    const std::string& Caption() const { return caption_; }

    // The function list (ComboBox7(0)).
    const std::vector<std::string>& Functions() const { return functions_; }
    int Function() const { return function_; }
    void ChooseFunction(int position);

    // The response list (ComboBox7(1)): three responses, or two for the group call.
    const std::vector<std::string>& Responses() const { return responses_; }
    int Response() const { return response_; }
    bool ResponseEnabled() const { return responseEnabled_; }
    void ChooseResponse(int position);

    // The code (Text5) and the name (Text7) as typed.
    const std::string& CodeText() const { return code_; }
    // A longer text than the box takes is cut to it.
    void SetCodeText(std::string text);
    const std::string& NameText() const { return name_; }
    bool NameEnabled() const { return nameEnabled_; }
    void SetNameText(std::string text) { name_ = std::move(text); }

    // Stores the area into entry n (1..16) of the working copy; its spare bytes stay as they are.
    void SaveInfoCode(int n);
    // Shows the entry the entry list points at.
    void ShowInfoCode();

    // OK's part: the entry shown is stored, then every entry checked; each failed rule shows its
    // text through `showMessage`. True when all rules hold.
    void StoreShown();
    bool Check();
    std::function<void(const std::string& text)> showMessage;

private:
    void FunctionChanged();
    void SetResponses(int count);

    FiveToneSettingsData& work_;
    const LanguageTexts& texts_;
    std::vector<std::string> functions_;
    std::vector<std::string> responses_;
    std::string caption_;
    int position_ = -1;
    int function_ = -1;
    int response_ = -1;
    bool responseEnabled_ = true;
    std::string code_;
    std::string name_;
    bool nameEnabled_ = true;
};

}  // namespace k230r
