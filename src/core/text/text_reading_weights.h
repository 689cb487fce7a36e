// What the weighing of a text file's readings (text_file_reading.h) counts, in bits: what each
// kind of character costs in text a user of each of the program's editions writes, what a change of
// script costs, and what the shapes that stand beside one another add. Only numbers live here; the
// rules that tell which of them a character or a place in the text gets are in
// text_file_reading.cpp.
//
// The edition's language is part of what makes a text likely: a user of the Chinese editions writes
// Chinese, ASCII and a few symbols, now and then a Greek letter and hardly ever a Cyrillic one; a user
// of the Western edition Latin letters, accented or not, and hardly ever a combining mark or a letter
// of another script; a user of the Russian edition Cyrillic and ASCII. So each edition has its own
// table of what a character costs and of what entering each script costs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace k230r::reading_weights {

// Costs are kept in quarter bits.
using Quarters = std::uint8_t;
constexpr Quarters Q(double bits) { return static_cast<Quarters>(bits * 4 + 0.5); }

// The languages of the program's editions, as the code page of their files tells them.
enum class Language : std::uint8_t { Western, Cyrillic, SimplifiedChinese, TraditionalChinese };
inline constexpr std::size_t kLanguages = 4;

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
    GreekLetter,       // those the Chinese code pages hold
    WesternLetter,     // the letters the Western code page holds
    LatinLetter,       // Latin Extended-A, the other letters of languages written in Latin, pinyin's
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
    Punctuation,      // the punctuation of the program's languages (their locales' exemplars), not § ¶ † ‡ ‰
    EverydaySymbol,   // the symbols users write in names beside their punctuation (kEverydaySymbols)
    MathSymbol,       // another mathematical sign (÷ ≤ ∑)
    OwnSymbol,        // another symbol the edition's code page holds (the weighing tells it by the edition)
    HeldSymbol,       // another symbol one of the other code pages holds
    Symbol,           // any other symbol
    RareSymbol,       // punctuation of a script none of the languages writes, the phonetic alphabet's marks
    Space,            // a no-break space, the ideographic space
    OtherSpace,
    SoftHyphen,
    JoinerFormat,  // zero-width spaces and joiners
    Format,
    AccentMark,  // a combining accent of the letters the code pages hold (as text decomposed writes them), on such a letter
    Mark,        // any other combining mark
    FullwidthDigit,
    Private,
    NoText,  // a control, unassigned or noncharacter code point, a lone surrogate
};
inline constexpr std::size_t kClasses = static_cast<std::size_t>(CharClass::NoText) + 1;

// How common an ideograph is, by the sets of the Chinese code pages and the characters the Chinese
// languages' everyday writing uses, the edition's own before the other's.
enum class HanTier : std::uint8_t {
    None,         // no set holds it: its class says
    Everyday,     // the edition's everyday characters
    Common,       // its code page's common set, or the other Chinese language's everyday characters
    OtherCommon,  // the other Chinese code page's common set
    LessCommon,   // its code page's less common set
    Gbk,          // the other's less common set, the rest of code page 936
};
inline constexpr std::size_t kHanTiers = 6;

struct LanguageWeights {
    std::array<Quarters, kClasses> classes;
    std::array<Quarters, kHanTiers> ideographs;
    // A letter beyond ASCII in capitals, besides its letter's cost.
    Quarters capital;
    // Entering a script after a letter of another (or at a value's start, after the edition's own),
    // besides what the change itself costs (ScriptChange).
    std::array<Quarters, kScripts> entering;
    // How much likelier UTF-8 is, before any text is read, for a file of valid UTF-8 with characters
    // of several bytes. Cyrillic text of the code page is as good as never such a file (its small
    // letters are bytes no UTF-8 sequence has in their places); the Western code page's capitals
    // before its symbols and letters of Latin Extended-A are, and a short Chinese name often is.
    Quarters utf8HeadStart;
};

namespace detail {

constexpr std::size_t At(CharClass c) { return static_cast<std::size_t>(c); }
constexpr std::size_t At(HanTier t) { return static_cast<std::size_t>(t); }
constexpr std::size_t At(Script s) { return static_cast<std::size_t>(s); }

// What every edition shares; each then sets what differs.
constexpr LanguageWeights Shared() {
    LanguageWeights w{};
    const auto set = [&](CharClass c, double bits) { w.classes[At(c)] = Q(bits); };
    // ASCII reads alike in every reading, but for the bytes of a Big5 character that are ASCII.
    set(CharClass::AsciiLetter, 4.5);
    set(CharClass::AsciiDigit, 3.5);
    set(CharClass::AsciiSpace, 3);
    set(CharClass::AsciiPunctuation, 6);
    set(CharClass::AsciiSymbol, 11);
    set(CharClass::RussianLetter, 5);
    set(CharClass::CyrillicLetter, 8);
    set(CharClass::GreekLetter, 7);
    set(CharClass::WesternLetter, 8);
    set(CharClass::LatinLetter, 10);
    set(CharClass::RareLatinLetter, 24);
    set(CharClass::Kana, 9);
    set(CharClass::Hangul, 12);
    set(CharClass::OtherScriptLetter, 18);
    set(CharClass::RareLetter, 18);
    set(CharClass::HanLetter, 12);
    set(CharClass::RareIdeograph, 18);
    set(CharClass::ExtensionAIdeograph, 20);
    set(CharClass::SupplementaryIdeograph, 30);
    set(CharClass::Punctuation, 8);
    set(CharClass::EverydaySymbol, 9);
    set(CharClass::OwnSymbol, 11);
    set(CharClass::MathSymbol, 14);
    set(CharClass::HeldSymbol, 14);
    set(CharClass::Symbol, 17);
    set(CharClass::RareSymbol, 24);
    set(CharClass::Space, 9);
    set(CharClass::OtherSpace, 13);
    set(CharClass::SoftHyphen, 10);
    set(CharClass::JoinerFormat, 14);
    set(CharClass::Format, 26);
    set(CharClass::AccentMark, 14);
    set(CharClass::Mark, 26);
    set(CharClass::FullwidthDigit, 12);
    set(CharClass::Private, 40);
    set(CharClass::NoText, 50);
    w.ideographs = {0, Q(10), Q(12), Q(15.5), Q(14.5), Q(17)};
    w.capital = Q(1);
    const auto enter = [&](Script s, double bits) { w.entering[At(s)] = Q(bits); };
    enter(Script::Greek, 6);
    enter(Script::Cyrillic, 6);
    enter(Script::Han, 2);
    enter(Script::Kana, 8);
    enter(Script::Hangul, 8);
    enter(Script::Other, 8);
    return w;
}

constexpr LanguageWeights Western() {
    LanguageWeights w = Shared();
    w.entering[At(Script::Latin)] = 0;
    // Letters of Latin Extended-A the code page lacks ("Ē", "Č"): names of the east of Europe, far
    // rarer in a Western edition's files than the letters it holds.
    w.classes[At(CharClass::LatinLetter)] = Q(12.5);
    return w;
}

constexpr LanguageWeights Cyrillic() {
    LanguageWeights w = Shared();
    w.entering[At(Script::Latin)] = 0;  // call signs and Latin words beside Cyrillic ones
    w.entering[At(Script::Cyrillic)] = 0;
    w.utf8HeadStart = Q(10);
    return w;
}

constexpr LanguageWeights Chinese() {
    LanguageWeights w = Shared();
    w.entering[At(Script::Latin)] = 0;  // ASCII beside Chinese: call signs, "TG", "DMR"
    w.entering[At(Script::Han)] = 0;
    w.entering[At(Script::Kana)] = Q(2);
    w.entering[At(Script::Greek)] = Q(6);  // Greek letters as symbols: "β测试", "Ω天线"
    w.entering[At(Script::Cyrillic)] = Q(6);
    // Accented Latin letters are rarer in Chinese text than in Western, those of Latin Extended-A
    // ("ą", "ł") rarer than Chinese characters beyond the everyday sets.
    w.classes[At(CharClass::WesternLetter)] = Q(9);
    w.classes[At(CharClass::LatinLetter)] = Q(11);
    w.classes[At(CharClass::FullwidthDigit)] = Q(8);
    w.classes[At(CharClass::OwnSymbol)] = Q(10);
    return w;
}

}  // namespace detail

inline constexpr std::array<LanguageWeights, kLanguages> kWeights = {detail::Western(), detail::Cyrillic(),
                                                                     detail::Chinese(), detail::Chinese()};

// The symbols users write in names beside the punctuation of their language, whichever code page
// holds them, in every edition: units and signs of radio work, fractions, the marks of brands and
// numbers; the degree sign the commonest.
struct EverydaySymbol {
    char16_t symbol;
    Quarters cost;
};
inline constexpr EverydaySymbol kEverydaySymbols[] = {
    {u'\u00b0', Q(7.5)}, {u'\u00b1', Q(9)}, {u'\u00b5', Q(9)}, {u'\u00bd', Q(9)}, {u'\u00bc', Q(9)},
    {u'\u00be', Q(9)},   {u'\u00b2', Q(9)}, {u'\u00b3', Q(9)}, {u'\u00d7', Q(9)}, {u'\u00a9', Q(9)},
    {u'\u00ae', Q(9)},   {u'\u2122', Q(9)}, {u'\u20ac', Q(9)}, {u'\u00a3', Q(9)}, {u'\u2116', Q(9)},
    {u'\u2022', Q(9)},   {u'\u2103', Q(9)},
};

// What a change of script costs, whatever the edition: where the letters are apart and where they
// are glued together.
struct ScriptChange {
    Quarters apart;
    Quarters glued;
};
constexpr ScriptChange SwitchCost(Script a, Script b) {
    if (a == b || a == Script::None || b == Script::None) return {0, 0};
    // The scripts none of the code pages holds (Hangul among them): no user of the program writes them.
    if (a == Script::Other || b == Script::Other || a == Script::Hangul || b == Script::Hangul)
        return {Q(14), Q(14)};
    const auto pair = [&](Script x, Script y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair(Script::Latin, Script::Han)) return {Q(1), Q(2)};
    if (pair(Script::Han, Script::Kana)) return {Q(1), Q(1)};
    if (pair(Script::Greek, Script::Han)) return {Q(3), Q(3)};  // "β测试", "Ω天线"
    if (pair(Script::Cyrillic, Script::Han)) return {Q(4), Q(6)};
    if (pair(Script::Latin, Script::Cyrillic)) return {Q(2), Q(10)};
    if (pair(Script::Latin, Script::Greek) || pair(Script::Greek, Script::Cyrillic)) return {Q(3), Q(8)};
    return {Q(4), Q(6)};
}

// What stands beside what.
namespace context {
inline constexpr Quarters kRepeatedSymbol = Q(1.5);  // a symbol again ("•••", "———"), in place of its cost
inline constexpr Quarters kRepeatedLetter = Q(5);  // a letter or ideograph again ("小小", "ММ"), at most
inline constexpr Quarters kGluedBetweenLetters = Q(5);  // a symbol, not a dash or an apostrophe, between letters
inline constexpr Quarters kCapitalAfterSmall = Q(4);    // inside a word ("ЦентрЮг", "MünchenÖst")
inline constexpr Quarters kSmallBetweenCapitals = Q(4);  // one small letter inside capitals ("POğS"), besides that
inline constexpr Quarters kTwoCapitalsThenSmall = Q(3);  // a word of two capitals and small letters ("ÄŒrnomelj")
inline constexpr Quarters kMarkWithoutLetter = Q(20);   // a combining mark that begins a word
inline constexpr Quarters kMarkOfOtherScript = Q(10);
inline constexpr Quarters kMarkOnAccented = Q(8);  // a combining mark after a letter that has its accent already
inline constexpr Quarters kLoneLetter = Q(5);      // one letter beyond ASCII among letters of no alphabet
inline constexpr Quarters kBracketOpenAtEnd = Q(4);  // an opening bracket that ends a value, a closing one that begins it
inline constexpr Quarters kLatinWithoutAscii = Q(10);  // a Latin word of two letters or more, none of them ASCII
inline constexpr Quarters kNoOneAlphabet = Q(8);       // a Cyrillic word no one Cyrillic alphabet writes
inline constexpr Quarters kSymbolsAlone = Q(8);        // a value of symbols, without a letter or digit
inline constexpr Quarters kEverydaySymbolsAlone = Q(4);  // the same of everyday symbols ("°", "±")
inline constexpr Quarters kSymbolsGlued = Q(4);  // a symbol right after another ("½÷"), but for brackets, quotes and dashes
inline constexpr Quarters kBlanksAlone = Q(16);        // a value of spaces and marks of format alone
inline constexpr Quarters kSmallLatinBesideHan = Q(4);  // "Caf茅": capitals as in "TG中继" are common
inline constexpr Quarters kLoneIdeographBesideLatinWord = Q(3);  // "沤ILINA", "中ABC"
inline constexpr Quarters kLoneAsciiBesideHan = Q(6);  // "中继A", "⥴Z": a Big5 character's second byte is often an ASCII letter
inline constexpr Quarters kFormatAlone = Q(8);         // a soft hyphen or joiner not between letters
inline constexpr Quarters kHanNotHeld = Q(1);  // an ideograph the Chinese language's code page lacks: its radio cannot show it
inline constexpr Quarters kGreekInWord = Q(4);  // a Greek letter after another: the languages here write Greek letters as symbols ("β测试")
inline constexpr Quarters kAsciiSymbolBesideWide = Q(3);  // "亨\" and the like: a Big5 character's second byte
}  // namespace context

// Readings nearer than this (in bits) are the user's to choose.
inline constexpr double kNear = 5.0;
// Past this (in bits), no value the file may still hold turns the outcome: the weighing stops.
inline constexpr double kSettled = 4000.0;

}  // namespace k230r::reading_weights
