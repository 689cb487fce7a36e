// The tone code texts of the 5-tone settings: each character one tone ("0" to "9", "A" to "F"),
// "E" the repeat of the tone before it. A code is stored compressed (CompressRepeatDigits) and
// shown as stored, cut or padded to its tone count. Codes the special-call composer builds are
// known by their first two characters: "E1" a data call (the called ID, a separator, then the
// message as hex pairs), "E6" a PTT ID call and "E2" a code, both followed by the radio's own ID;
// "SelfID" at the end of a code stands for that ID until the settings are stored.
#pragma once

#include <string>
#include <string_view>

#include "core/model/records.h"
#include "core/text/radio_text.h"

namespace k230r {

inline constexpr std::string_view kSelfIdPlaceholder = "SelfID";
inline constexpr std::string_view kPttIdCallKind = "PTTID";  // column 1 of a PTT ID call row
inline constexpr int kFiveToneCodeKeys = 40;                 // the grid's code editor
inline constexpr int kPttIdCodeKeys = 24;                    // the PTT ID begin and end boxes
inline constexpr int kSelfIdKeys = 7;
inline constexpr int kEncodeNameKeys = 7;

// What the code boxes take as typed: "0" to "9" and "A" to "F" (the key filter makes "a" to "f"
// upper case first).
bool ToneCodeKey(char16_t c);
// The keys of an encode ID's name: no clipboard keys, nothing above 127, no "~" and no "\".
FilteredKey EncodeNameKey(char32_t key);

// `count` characters of the code from `start` (from 1), each "E" read as the character just before
// it in the code (once: an "E" after an "E" stays "E"); positions past the end give nothing.
std::string Mid5ToneNoE(std::string_view code, int start, int count);

// A code as its cell or box shows it: cut to `toneCount` characters, or padded with "E" to them.
std::string ShownToneCode(std::string_view code, int toneCount);

// The shortest called ID a special call takes.
inline constexpr int kShortestCalledId = 5;
// The width of the called ID in a data call: the composer writes it as long as the own ID and
// never shorter than 5, so a data call is split there (an own ID of 6 or 7 digits would otherwise
// show a digit as the separator and read the message one tone late).
int DataCallIdWidth(std::string_view selfId);

enum class SpecialCall { None, DataCall, PttId };
// What kind of call a code (blanks trimmed) is: "E1" with at least the ID, its width and the
// separator; "E6" with at least 6 characters.
SpecialCall SpecialCallOf(std::string_view code, int idWidth);

// Column 2 of a data call: the called ID (repeat tones read), eight blanks, `messageLabel`, then the
// message, one character per hex pair after the separator ("?" for a pair that is no hex number).
std::string DataCallText(std::string_view code, int idWidth, std::string_view messageLabel);

// The stored form of an encode ID's code once the own ID is `selfId`: "E2" and "E6" codes carry the
// own ID; a code that holds the own ID in its place (IsSelfIdCode) gets it anew; every code of more
// than 2 characters is compressed; shorter ones stay as they are.
std::string StoreEncodeCode(std::string_view code, std::string_view selfId);

// A fixed text's value (trailing blanks trimmed, cut at NUL) as UTF-8.
template <std::size_t N>
std::string FixedValue(const FixedText<N>& field) {
    return Utf16ToUtf8(TrimFixedString(field));
}
// Writes `value` into the field only when its value differs, so that an unchanged entry keeps its
// bytes.
template <std::size_t N>
void StoreFixedValue(FixedText<N>& field, std::string_view value) {
    if (FixedValue(field) != value) SetFixedText(field, value);
}

}  // namespace k230r
