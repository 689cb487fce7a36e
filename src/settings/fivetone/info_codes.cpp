/*
 * Keeps one decode entry at a time in an editing area and moves it to and from the working copy.
 * ChooseEntry stores the area into the entry being left, then ShowInfoCode loads the new one,
 * whose function decides which responses can be chosen and whether a name can be typed. The rule
 * check reads the working copy and not the area, so StoreShown has to run before Check, or the
 * edits still on show escape it.
 */
#include "settings/fivetone/info_codes.h"

#include <algorithm>

#include "settings/fivetone/five_tone_codes.h"

namespace k230r {

namespace {

// In the order of InfoFunction, because the list position is what CodeType stores: a wake entry,
// stored as 5, takes its label from the sixth ID. Moving an ID would put another label on stored
// entries.
constexpr long kFunctionTextIds[kInfoFunctions] = {60098, 60075, 60074, 60069, 60093, 60082, 60099};
constexpr long kResponseTextIds[] = {60057, 60058, 60059};
constexpr long kEntryCaption = 3005;  // section OTHER
constexpr long kOwnIdText = 60350;
constexpr long kNoWakeText = 60300;
constexpr long kSharedText = 60301;

bool KillStunOrWake(int type) { return type == kInfoKill || type == kInfoStun || type == kInfoWake; }

}  // namespace

std::vector<std::string> InfoFunctionTexts(const LanguageTexts& texts) {
    std::vector<std::string> out;
    for (long id : kFunctionTextIds) out.push_back(texts.GetLangTextNoFallBack(id, "OPTION"));
    return out;
}

std::vector<std::string> InfoResponseTexts(const LanguageTexts& texts, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count && i < 3; ++i) out.push_back(texts.GetLangTextNoFallBack(kResponseTextIds[i], "OPTION"));
    return out;
}

// Trims first, then cuts or pads to the count: tones "12345" with count 3 give "123", while "123"
// with count 5 gains two blanks and no longer equals a plain "123".
std::u16string InfoEntryCode(const FiveToneInfoCodeData& entry) {
    std::u16string code = TrimFixedString(entry.Tones);
    const std::size_t count = std::min<std::size_t>(entry.ToneCount, decltype(entry.Tones)::Length);
    code.resize(count, u' ');
    return code;
}

// All codes are worked out first, because a kill, stun or wake entry is compared with the whole
// list. An empty code takes part like any other: it equals an empty own ID and other empty codes.
std::vector<long> IsInfoKillStunWakenOK(const FiveToneSettingsData& work) {
    const std::u16string self(TrimFixedString(work.UncodeTones));
    std::u16string codes[kInfoCodeEntries];
    for (int n = 0; n < kInfoCodeEntries; ++n) codes[n] = InfoEntryCode(work.InfoCode[static_cast<std::size_t>(n)]);
    bool killOrStun = false;
    bool wake = false;
    bool shared = false;
    for (int n = 0; n < kInfoCodeEntries; ++n) {
        const int type = work.InfoCode[static_cast<std::size_t>(n)].CodeType;
        if (type == kInfoKill || type == kInfoStun) killOrStun = true;
        if (type == kInfoWake) wake = true;
        if (!KillStunOrWake(type)) continue;
        // Leaves at once and drops what the flags have gathered, so that this text stands alone.
        if (codes[n] == self) return {kOwnIdText};
        // Every entry of another function, before this one as well as after it: which of two
        // entries stands first must not decide whether their shared code passes.
        for (int m = 0; m < kInfoCodeEntries; ++m) {
            // Entries of the same function may share a code, two kill entries for instance. The
            // type test also keeps an entry from matching itself.
            if (work.InfoCode[static_cast<std::size_t>(m)].CodeType != type && codes[m] == codes[n]) shared = true;
        }
    }
    std::vector<long> messages;
    if (killOrStun && !wake) messages.push_back(kNoWakeText);
    if (shared) messages.push_back(kSharedText);
    return messages;
}

FilteredKey InfoNameKey(char32_t key) { return {key > 127 ? KeyAction::Swallow : KeyAction::Pass, key}; }

InfoCodesModel::InfoCodesModel(FiveToneSettingsData& work, const LanguageTexts& texts)
    : work_(work), texts_(texts), functions_(InfoFunctionTexts(texts)) {
    SetResponses(3);
}

void InfoCodesModel::SetResponses(int count) { responses_ = InfoResponseTexts(texts_, count); }

void InfoCodesModel::ChooseEntry(int position) {
    if (position < 0 || position >= kInfoCodeEntries || position == position_) return;
    position_ = position;
    // CurInfoCodeID still names the entry being left, while position_ already points at the new
    // one. At the first choice it is 0 and nothing is stored, so the blank area cannot overwrite
    // an entry.
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
    CurInfoCodeID = position + 1;
    caption_ = texts_.GetLangText(kEntryCaption, "OTHER") + std::to_string(CurInfoCodeID);
    ShowInfoCode();
}

void InfoCodesModel::ChooseFunction(int position) {
    // function_ starts at -1, so the first choice gets through to FunctionChanged even when it is
    // position 0.
    if (position < 0 || position >= kInfoFunctions || position == function_) return;
    function_ = position;
    FunctionChanged();
}

// Kill, stun and wake are tied to the third response, emergency and status to the first; a group
// call starts again at the first of its two. A selective call keeps the response it finds.
void InfoCodesModel::FunctionChanged() {
    const int kept = response_;
    SetResponses(3);
    response_ = kept;
    switch (function_) {
        case kInfoEmergency:
        case kInfoSendStatus:
            response_ = 0;
            responseEnabled_ = false;
            break;
        case kInfoGroupCall:
            responseEnabled_ = true;
            SetResponses(2);
            response_ = 0;
            break;
        case kInfoKill:
        case kInfoStun:
        case kInfoWake:
            response_ = 2;
            responseEnabled_ = false;
            break;
        default: responseEnabled_ = true; break;
    }
    if (function_ == kInfoSelectiveCall || function_ == kInfoEmergency) {
        nameEnabled_ = false;
        name_.clear();
    } else {
        nameEnabled_ = true;
    }
}

void InfoCodesModel::ChooseResponse(int position) {
    if (position >= 0 && position < static_cast<int>(responses_.size())) response_ = position;
}

void InfoCodesModel::SetCodeText(std::string text) {
    std::u16string code = Utf8ToUtf16(text);
    if (code.size() > static_cast<std::size_t>(kInfoCodeKeys)) code.resize(kInfoCodeKeys);
    code_ = Utf16ToUtf8(code);
}

void InfoCodesModel::SaveInfoCode(int n) {
    if (n < 1 || n > kInfoCodeEntries) return;
    FiveToneInfoCodeData& e = work_.InfoCode[static_cast<std::size_t>(n - 1)];
    // A function or response not yet chosen is -1 and is stored as 0.
    e.CodeType = static_cast<Byte>(std::max(function_, 0));
    e.UncodeAck = static_cast<Byte>(std::max(response_, 0));
    // What the field holds of the code; the count is that of the box (at most 12 when typed).
    const std::u16string code = Utf8ToUtf16(code_);
    const std::u16string kept = code.substr(0, decltype(e.Tones)::Length);
    // Written only when the trimmed texts differ, so an unchanged code leaves the field's bytes as
    // they were loaded.
    if (TrimFixedString(e.Tones) != TrimFixedView(std::u16string_view(kept))) SetFixedText(e.Tones, std::u16string_view(kept));
    // Trailing blanks count too: "123" and two blanks is stored with count 5, from which
    // InfoEntryCode builds the same text again.
    e.ToneCount = static_cast<Byte>(std::min<std::size_t>(code.size(), 255));
    StoreFixedValue(e.ToneShow, Utf16ToUtf8(TrimFixedString(std::u16string_view(Utf8ToUtf16(name_)))));
}

void InfoCodesModel::ShowInfoCode() {
    if (position_ < 0) return;
    const FiveToneInfoCodeData& e = work_.InfoCode[static_cast<std::size_t>(position_)];
    // A function or response from a file that no list item stands for shows the first item.
    ChooseFunction(e.CodeType < kInfoFunctions ? e.CodeType : 0);
    // Has to follow ChooseFunction, which sets the length of the response list and may preset a
    // response that the stored one now replaces. For a group call a stored 2 lies past the two
    // items and shows the first.
    response_ = e.UncodeAck < responses_.size() ? e.UncodeAck : 0;
    // The box holds at most 12 characters; a longer count from a file shows what the box takes.
    SetCodeText(Utf16ToUtf8(InfoEntryCode(e)));
    // Loaded here in any case, because FunctionChanged does not run when the new entry has the
    // same function as the one before.
    name_ = function_ == kInfoSelectiveCall || function_ == kInfoEmergency ? std::string() : FixedValue(e.ToneShow);
}

void InfoCodesModel::StoreShown() {
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
}

// The result does not depend on showMessage: without a handler the texts are dropped and a failed
// rule still gives false.
bool InfoCodesModel::Check() {
    const std::vector<long> messages = IsInfoKillStunWakenOK(work_);
    if (showMessage) {
        for (long id : messages) showMessage(texts_.GetLangTextNoFallBack(id, "OPTION"));
    }
    return messages.empty();
}

}  // namespace k230r
