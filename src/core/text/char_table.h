// What each character is, as far as weighing the readings of a text file goes (text_file_reading.h):
// its kind, script, case and class, which code pages hold it and in which of the Chinese sets. The
// table is made when the program is built (maker/char_table_maker.cpp makes char_table_data.cpp from
// ICU's character properties and locales and from what every code of each code page decodes to), so
// the program weighs its first file without building it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text/code_page.h"

namespace k230r::chars {

// Where a character stands in a word.
enum class Kind : std::uint8_t {
    Blank,   // ASCII space or punctuation, a digit, a space beyond ASCII: what ends a word
    Letter,  // a letter, an ideograph
    Mark,    // a combining mark
    Symbol,  // punctuation or a symbol beyond ASCII
    Format,  // a soft hyphen, a joiner, a mark of direction: invisible, inside a word
    NoText,  // a control, private, unassigned or noncharacter code point, a lone surrogate
};

// Scripts as far as the weighing tells them apart. Other: the scripts none of the program's
// languages writes (Armenian, Hebrew, Arabic, Indic ...).
enum class Script : std::uint8_t { None, Latin, Greek, Cyrillic, Han, Kana, Hangul, Other };
inline constexpr std::size_t kScripts = 8;

// What a character is, as far as its cost goes.
enum class CharClass : std::uint8_t {
    AsciiLetter,
    AsciiDigit,
    AsciiSpace,
    AsciiPunctuation,  // . , - / ( ) & : ' + #
    AsciiSymbol,       // the rest of ASCII's punctuation and symbols
    RussianLetter,     // of the Russian alphabet
    CyrillicLetter,    // the other letters the Cyrillic code page holds
    GreekLetter,       // of the Greek alphabet, as the Chinese code pages hold it among their symbols
    GreekWordLetter,   // the other letters of the Greek alphabet: with their accents, the final sigma
    WesternLetter,     // the letters the Western code page holds
    LatinLetter,       // Latin Extended-A, the other letters the languages of Europe write in Latin
    FarLatinLetter,    // the letters only languages beyond Europe write in Latin ("ɓ", "ɗ", "ư", "ə"), pinyin's
    RareLatinLetter,   // any other Latin letter: the phonetic alphabet, letters no language writes
    Kana,
    Hangul,
    OtherScriptLetter,  // of a script none of the code pages holds
    RareLetter,         // any other letter of the scripts above
    HanLetter,          // a character of the Han script that is no ideograph (Bopomofo, 々)
    // An ideograph costs what the sets that hold it say (HanTier); these where none does:
    RareIdeograph,
    ExtensionAIdeograph,
    SupplementaryIdeograph,
    Punctuation,     // the punctuation of the program's languages (their locales' exemplars), not § ¶ † ‡ ‰
    DegreeSign,      // the commonest symbol in names: "25°C", "Relais 5°"
    EverydaySymbol,  // the other symbols users write in names beside their punctuation (° ± µ ½ № € ™ ...)
    MathSymbol,      // another mathematical sign (÷ ≤ ∑)
    HeldSymbol,      // another symbol one of the code pages holds
    Symbol,          // any other symbol
    RareSymbol,      // punctuation of a script none of the languages writes
    AccentSymbol,    // an accent standing alone as a symbol ("ˊ", "ˇ", "¨", "´"), the phonetic alphabet's marks
    Space,           // a no-break space, the ideographic space
    OtherSpace,
    SoftHyphen,
    JoinerFormat,  // zero-width spaces and joiners
    Format,
    AccentMark,  // a combining accent of the letters the code pages hold (as text decomposed writes them)
    Mark,        // any other combining mark
    FullwidthDigit,
    VariationSelector,  // how the symbol before it shows, as an emoji or as text ("✈️")
    Private,
    NoText,  // a control, unassigned or noncharacter code point, a lone surrogate
};
inline constexpr std::size_t kClasses = static_cast<std::size_t>(CharClass::NoText) + 1;

enum Flag : std::uint8_t {
    kUpper = 1,
    kLower = 2,
    kAscii = 4,
    kJoiner = 8,       // a dash, an apostrophe, a middle dot: stands between letters in real text
    kApostrophe = 16,  // joins the letters beside it into one word ("l’Étang", "сім’я")
    kOpening = 32,     // an opening bracket
    kClosing = 64,     // a closing bracket
    kQuote = 128,      // a quotation mark that opens or closes (“ ” „ « »)
};
// Symbols that stand beside others in real text: brackets, quotation marks, dashes, apostrophes.
inline constexpr std::uint8_t kApart = kOpening | kClosing | kQuote | kJoiner;

// The sets of the Chinese code pages and languages that hold an ideograph, a bit each.
enum HanSet : std::uint8_t {
    kGbFirstLevel = 1,          // GB 2312's first level (code page 936, rows B0 to D7)
    kGbSecondLevel = 2,         // GB 2312's second level (rows D8 to F7)
    kBig5Common = 4,            // Big5's common set (code page 950, rows A4 to C6)
    kBig5LessCommon = 8,        // Big5's less common set (rows C9 to F9)
    kEverydaySimplified = 16,   // the everyday characters of Simplified Chinese
    kEverydayTraditional = 32,  // of Traditional Chinese
    kGbk = 64,                  // what code page 936 holds beyond GB 2312
};
inline constexpr std::size_t kHanSetCombinations = 128;

// The languages of the program's editions, as the code page of their files tells them.
enum class Language : std::uint8_t { Western, Cyrillic, SimplifiedChinese, TraditionalChinese };
inline constexpr std::size_t kLanguages = 4;

// What each code page's edition writes: its language, the script of that language, and the code
// page's bit among those that hold a character (CharInfo::held). A code page not here is read as
// the Western one.
struct Edition {
    int codePage;
    Language language;
    Script script;
    std::uint8_t held;
};
inline constexpr Edition kEditions[] = {
    {kCodePageWestern, Language::Western, Script::Latin, 1},
    {kCodePageCyrillic, Language::Cyrillic, Script::Cyrillic, 2},
    {kCodePageSimplifiedChinese, Language::SimplifiedChinese, Script::Han, 4},
    {kCodePageTraditionalChinese, Language::TraditionalChinese, Script::Han, 8},
};
constexpr const Edition& EditionOf(int codePage) {
    for (const Edition& e : kEditions) {
        if (e.codePage == codePage) return e;
    }
    return kEditions[0];
}
// The code pages of the Chinese editions, whose symbols hold the Greek and the Russian alphabets.
inline constexpr std::uint8_t kChineseCodePages =
    EditionOf(kCodePageSimplifiedChinese).held | EditionOf(kCodePageTraditionalChinese).held;

struct CharInfo {
    Kind kind = Kind::Blank;
    Script script = Script::None;
    CharClass cls = CharClass::AsciiSpace;
    std::uint8_t flags = 0;
    std::uint8_t han = 0;   // HanSet bits; where any is set, they say what the ideograph costs
    std::uint8_t held = 0;  // Edition::held bits of the code pages that hold it
};

// The made tables (char_table_data.cpp).
// What they were made with: ICU's version, its Unicode version and the C library whose iconv told
// the code pages ("72.1", "15.0", "glibc 2.36").
extern const char kMadeWithIcu[];
extern const char kMadeWithUnicode[];
extern const char kMadeWithIconv[];
extern const CharInfo kBmp[0x10000];
// Characters beyond 16 bits, by ranges of the same info: each from its `first` to the next's.
struct CharRange {
    char32_t first;
    CharInfo info;
};
extern const CharRange kSupplementary[];
extern const std::size_t kSupplementaryRanges;
// The Cyrillic alphabets that write each letter of U+0400 to U+04FF (either case), a bit each of
// those of the languages the Cyrillic code page writes: a word keeps to one.
extern const std::uint8_t kCyrillicAlphabets[0x100];
inline constexpr std::uint8_t kEveryCyrillicAlphabet = 0x3F;
// The pairs of a letter and a combining accent after it that make a letter one of the code pages
// holds ("e" and U+0301, "é"), as text decomposed writes them: the letter in the high half, sorted.
extern const std::uint32_t kHeldCompositions[];
extern const std::size_t kHeldCompositionCount;

CharInfo OfSupplementary(char32_t c);
inline CharInfo Of(char32_t c) { return c < 0x10000 ? kBmp[c] : OfSupplementary(c); }
inline std::uint8_t CyrillicAlphabetsOf(char32_t c) {
    return c >= 0x0400 && c < 0x0500 ? kCyrillicAlphabets[c - 0x0400] : 0;
}
bool MakesHeldLetter(char32_t base, char32_t mark);

}  // namespace k230r::chars
