/*
 * Turns the called ID, message, separator and own ID into a 5-tone code and writes it to the
 * target chosen at opening. The model gathers the input; Ok checks the ID, keeps the separator in
 * the working copy, has ComposeSpecialCall build the code and then fills either an encode ID with
 * its grid row or a PTT code box. ComposeSpecialCall itself touches no shared state. The key
 * filters and length limits keep a message to characters that take two hex digits, which the tone
 * budget counts on.
 */
#include "settings/fivetone/special_call.h"

#include <algorithm>
#include <cstdio>

#include "core/text/pub_fun.h"
#include "settings/fivetone/five_tone_codes.h"

namespace k230r {

namespace {

constexpr long kDataCallText = 60073;  // section OPTION
constexpr long kMessageText = 60084;
constexpr long kNoSeparatorText = 60318;
constexpr int kEncodeIds = 100;
constexpr int kSeparators = 6;  // A..F

// No leading zero is added: "A" (0x41) gives "41", but a value below 0x10 would give a single
// digit. The digits and capitals that SpecialMessageKey lets through all give two.
std::string Hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", value);
    return buffer;
}

std::string SeparatorLetter(int separator) {
    return separator >= 1 && separator <= kSeparators ? std::string(1, static_cast<char>('A' + separator - 1)) : std::string();
}

std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The part both boxes share: 3, 22 and 24 are Ctrl+C, V and X, and 13 is Enter. Other control keys
// pass, so Backspace keeps working.
FilteredKey CommonKey(char32_t key) {
    if (key == 3 || key == 22 || key == 24 || key > 127) return {KeyAction::Swallow, key};
    if (key == 13) return {KeyAction::FocusNext, key};
    return {KeyAction::Pass, key};
}

}  // namespace

// A data call to "12345" with message "AB" gives "E1", "12345", "E" and "4142": 12 tones. An ANI
// call to "12345" with separator 2 and own ID "67890" gives "12345B67890" for a PTT box. For an
// encode ID the placeholder stands where the own ID would, so the code does not hold the ID
// itself.
SpecialCallCode ComposeSpecialCall(const SpecialCallInput& in, std::string_view messageLabel) {
    SpecialCallCode out;
    const bool toEncodeId = in.target == kSpecialToEncodeId;
    switch (in.kind) {
        case kSpecialDataCall: {
            out.code = "E1" + in.id + "E";
            for (const char16_t c : Utf8ToUtf16(in.message)) out.code += Hex(c);
            out.codeCell = in.id + " " + std::string(messageLabel) + in.message;
            break;
        }
        case kSpecialAni:
            out.code = in.id + SeparatorLetter(in.separator) + (toEncodeId ? std::string(kSelfIdPlaceholder) : in.selfId);
            out.codeCell = in.id + SeparatorLetter(in.separator);
            break;
        default: out.code = "E6" + (toEncodeId ? std::string(kSelfIdPlaceholder) : in.selfId); break;
    }
    out.tones = CompressRepeatDigits(out.code);
    // Counted on the composed code, before compression; the placeholder counts with its own
    // length.
    out.toneCount = static_cast<int>(out.code.size());
    return out;
}

FilteredKey SpecialIdKey(char32_t key) {
    const FilteredKey common = CommonKey(key);
    // Swallowed keys, Enter and control keys are settled by CommonKey; the test below sees
    // printable characters only.
    if (common.action != KeyAction::Pass || key < 32 || key == 127) return common;
    if (key == U'a') return {KeyAction::Pass, U'A'};
    if ((key >= U'0' && key <= U'9') || key == U'A') return {KeyAction::Pass, key};
    return {KeyAction::Swallow, key};
}

FilteredKey SpecialMessageKey(char32_t key) {
    const FilteredKey common = CommonKey(key);
    if (common.action != KeyAction::Pass || key < 32 || key == 127) return common;
    if (key >= U'a' && key <= U'z') return {KeyAction::Pass, key - U'a' + U'A'};
    if ((key >= U'0' && key <= U'9') || (key >= U'A' && key <= U'Z')) return {KeyAction::Pass, key};
    return {KeyAction::Swallow, key};
}

// The target is held to 0..2 because Ok derives the PTT box from it. The own ID loses its trailing
// blanks, since its length is the measure for the called ID.
SpecialCallModel::SpecialCallModel(FiveToneModel& fiveTone, int gridRow, const LanguageTexts& texts)
    : fiveTone_(fiveTone),
      texts_(texts),
      target_(std::clamp(fiveTone.SpecialCallTarget, 0, 2)),
      selfId_(TrimTrailingBlanks(fiveTone.SelfIdText())) {
    // In the order of SpecialCallKind, as the list position is used as the kind.
    kinds_ = {texts.GetLangTextNoFallBack(kDataCallText, "OPTION"), "ANI", std::string(kPttIdCallKind)};
    separators_.push_back(texts.GetLangTextNoFallBack(kNoSeparatorText, "OPTION"));
    for (int s = 1; s <= kSeparators; ++s) separators_.push_back(SeparatorLetter(s));
    // Grid rows count from 1 and entries from 0; a row outside 1..100, such as 0 for none, opens
    // on the first entry.
    entry_ = gridRow >= 1 && gridRow <= kEncodeIds ? gridRow - 1 : 0;
    ChooseKind(kSpecialDataCall);
}

long SpecialCallModel::EntryLabelId() const {
    switch (target_) {
        case kSpecialToPttBegin: return 60302;
        case kSpecialToPttEnd: return 60303;
        default: return 60063;
    }
}

void SpecialCallModel::ChooseEntry(int position) {
    if (position >= 0 && position < kEncodeIds) entry_ = position;
}

void SpecialCallModel::ChooseKind(int position) {
    if (position < 0 || position >= kSpecialKinds) return;
    // Every change of kind shows the separator kept in the working copy again.
    const Integer stored = fiveTone_.work().ANI_InterChar;
    // The working copy holds the separator as its tone value: 10..15 become positions 1..6 (A..F),
    // anything else 0 for none. Ok does the reverse by adding 9.
    separator_ = stored >= 10 && stored <= 15 ? stored - 9 : 0;
    kind_ = position;
}

void SpecialCallModel::ChooseSeparator(int position) {
    if (position >= 0 && position <= kSeparators) separator_ = position;
}

std::string SpecialCallModel::LeaveId(int box) const {
    if (Utf8ToUtf16(IdText(box)).size() >= static_cast<std::size_t>(kSpecialShortestId)) return {};
    return texts_.GetLangTextNoFallBack(kShortIdKey, "MSG");
}

// With an ID width of 5 this is (40 - 3 - 5) / 2 = 16; with 6 the odd tone is lost and 15 remain.
int SpecialCallModel::MessageKeys() const {
    // 40 tones: "E1", the ID, "E", two tones per character.
    return std::min(kSpecialMessageKeys, (kFiveToneCodeKeys - 3 - DataCallIdWidth(selfId_)) / 2);
}

void SpecialCallModel::SetMessage(std::string text) {
    std::u16string units = Utf8ToUtf16(text);
    // Cut in UTF-16 units, the same units ComposeSpecialCall turns into hex.
    if (units.size() > static_cast<std::size_t>(MessageKeys())) units.resize(static_cast<std::size_t>(MessageKeys()));
    message_ = Utf16ToUtf8(units);
}

SpecialCallModel::OkResult SpecialCallModel::Ok() {
    const int box = kind_ == kSpecialDataCall ? 0 : 1;
    const bool needsId = kind_ == kSpecialDataCall || kind_ == kSpecialAni;
    // A length mismatch is refused before anything is written, and the box at fault gets the
    // focus. A PTT ID call uses no called ID and skips both ID checks.
    if (needsId && TrimTrailingBlanks(IdText(box)).size() != selfId_.size()) {
        return {false, std::string(kSideIdLengthText), box};
    }
    FiveToneSettingsData& work = fiveTone_.work();
    work.ANI_InterChar = static_cast<Integer>(separator_ >= 1 ? separator_ + 9 : 0);
    if (needsId) {
        std::string shortId = LeaveId(box);
        // The length is tested as well, because LeaveId answers with a text: were that text empty
        // in the language file, a short ID would otherwise pass.
        if (!shortId.empty() || IdText(box).size() < static_cast<std::size_t>(kSpecialShortestId)) {
            return {false, std::move(shortId), -1};
        }
    }
    SpecialCallInput in;
    in.target = target_;
    in.kind = kind_;
    in.id = IdText(box);
    in.message = message_;
    in.separator = separator_;
    in.selfId = selfId_;
    const SpecialCallCode call = ComposeSpecialCall(in, texts_.GetLangTextNoFallBack(kMessageText, "OPTION"));
    if (target_ == kSpecialToEncodeId) {
        const int n = entry_ + 1;
        EncodeGridModel& grid = fiveTone_.grid();
        // The cell takes the readable short form, the record the full tones. For a PTT ID call
        // codeCell is empty, so the cell is cleared.
        grid.SetCell(n, 2, call.codeCell);
        FiveToneIdData& e = work.Info[static_cast<std::size_t>(entry_)];
        e.ToneCount = static_cast<Byte>(std::min(call.toneCount, 255));
        SetFixedText(e.Tones, call.tones);
        e.Valid = 1;
        grid.SetCell(n, 1, kinds_[static_cast<std::size_t>(kind_)]);
    } else {
        // Targets 1 and 2 become boxes 0 (begin) and 1 (end).
        fiveTone_.SetPttCodeText(target_ - 1, CompressRepeatDigits(call.code));
    }
    return {true, {}, -1};
}

}  // namespace k230r
