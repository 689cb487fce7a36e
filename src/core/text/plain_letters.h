// The nearest plain letters of a text, for a store that keeps 7-bit characters only (the packed
// contact texts of data and record files): a character beyond ASCII becomes its plain form as
// ICU's Latin-ASCII transliteration writes it ("München" "Munchen", "Kraków" "Krakow", "Straße"
// "Strasse", "Łódź" "Lodz", "½" " 1/2", "–" "-"), and a combining accent after a character goes
// (text written decomposed: "e" and U+0301 is "e"). A character without a plain form (Cyrillic,
// Chinese, "µ", "°") stays as it is, for the store to mark. The forms are made when the program is
// built (core/maker/char_table_maker.cpp), so that it needs no ICU when it runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace k230r {

inline constexpr std::size_t kPlainFormChars = 5;

// A character beyond ASCII and its plain form: printable ASCII, NUL-ended.
struct PlainForm {
    char16_t from;
    char to[kPlainFormChars + 1];
};
// The made table (char_table_data.cpp), sorted by `from`.
extern const PlainForm kPlainForms[];
extern const std::size_t kPlainFormCount;

// The plain form of a character beyond ASCII; empty where it has none.
std::string_view PlainFormOf(char16_t c);

// The text with each character that has a plain form in it, and without the combining accents
// that follow a character.
std::u16string PlainLetters(std::u16string_view text);

}  // namespace k230r
