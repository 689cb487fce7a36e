// What the weighing of a text file's readings (text_file_reading.h) counts, in bits: what each
// class of character costs in text a user of each of the program's editions writes, what a change of
// script costs, and what the shapes that stand beside one another add. Only numbers live here, each
// named by what it weighs; what a character is comes from the table of characters (char_table.h),
// and the rules that tell which number a character or a place in the text gets are in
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

#include "core/text/char_table.h"

namespace k230r::reading_weights {

using chars::CharClass;
using chars::Language;
using chars::Script;

// Costs are kept in quarter bits, in a byte: a weight beyond it (64 bits or more) does not compile.
using Quarters = std::uint8_t;
consteval Quarters Q(double bits) {
    if (!(bits >= 0 && bits * 4 + 0.5 < 256)) throw "a weight beyond what Quarters holds";
    return static_cast<Quarters>(bits * 4 + 0.5);
}

// How common an ideograph is, by the sets of the Chinese code pages and the characters the Chinese
// languages' everyday writing uses, the edition's own before the other's: commonest first.
enum class HanTier : std::uint8_t {
    None,         // no set holds it: its class says
    Everyday,     // the edition's everyday characters
    Common,       // its code page's common set, or the other Chinese language's everyday characters
    LessCommon,   // its code page's less common set
    OtherCommon,  // the other Chinese code page's common set
    Gbk,          // the other's less common set, the rest of code page 936
};
inline constexpr std::size_t kHanTiers = 6;

constexpr std::size_t At(CharClass c) { return static_cast<std::size_t>(c); }
constexpr std::size_t At(HanTier t) { return static_cast<std::size_t>(t); }
constexpr std::size_t At(Script s) { return static_cast<std::size_t>(s); }
constexpr std::size_t At(Language l) { return static_cast<std::size_t>(l); }

struct LanguageWeights {
    std::array<Quarters, chars::kClasses> classes{};   // by CharClass
    std::array<Quarters, kHanTiers> ideographs{};      // by HanTier
    // A symbol the edition's code page holds (HeldSymbol, RareSymbol, AccentSymbol): its users' own,
    // such as the tone marks of Chinese input.
    Quarters ownSymbol = 0;
    // A letter of another script's alphabet standing alone as a unit, a symbol or a call sign's suffix
    // ("λ/2", "50 Ω", "RZ3DVA/П"), in place of its cost as a letter.
    Quarters letterAsSymbol = 0;
    // A letter beyond ASCII in capitals, besides its letter's cost.
    Quarters capital = 0;
    // Entering a script after a letter of another (or at a value's start, after the edition's own),
    // besides what the change itself costs (kScriptChanges), by Script.
    std::array<Quarters, chars::kScripts> entering{};
    // How much likelier UTF-8 is, before any text is read, for a file of valid UTF-8 with characters
    // of several bytes. Cyrillic text of the code page is as good as never such a file (its small
    // letters are bytes no UTF-8 sequence has in their places); the Western code page's accented
    // capitals before its symbols and letters of Latin Extended-A now and then are, and a short Chinese
    // name often is.
    Quarters utf8HeadStart = 0;
    // Where every character of several bytes is two that the code page reads as a capital glued to a
    // symbol, a dash or a quote, and UTF-8 as a character beyond Latin-1 and Latin Extended-A ("É—" is
    // "ɗ"), which the Western code page's own text in capitals makes now and then ("ANDRÉ—MARIE"):
    // the head start then, and what a lone capital glued to a symbol adds to the code page's reading
    // in place of context::kLoneLetterBeforeSymbol ("É—" there is no "Ã©").
    Quarters utf8HeadStartOverCapitals = 0;
    Quarters loneCapitalBeforeSymbolOverCapitals = 0;

    constexpr void Set(CharClass c, Quarters q) { classes[At(c)] = q; }
    constexpr void Set(HanTier t, Quarters q) { ideographs[At(t)] = q; }
    constexpr void Enter(Script s, Quarters q) { entering[At(s)] = q; }
};

namespace detail {

// What every edition shares; each then sets what differs.
constexpr LanguageWeights Shared() {
    LanguageWeights w;
    // ASCII reads alike in every reading, but for the bytes of a Big5 character that are ASCII.
    w.Set(CharClass::AsciiLetter, Q(4.5));
    w.Set(CharClass::AsciiDigit, Q(3.5));
    w.Set(CharClass::AsciiSpace, Q(3));
    w.Set(CharClass::AsciiPunctuation, Q(6));
    w.Set(CharClass::AsciiSymbol, Q(11));
    w.Set(CharClass::RussianLetter, Q(5));
    w.Set(CharClass::CyrillicLetter, Q(8));
    w.Set(CharClass::GreekLetter, Q(7));
    w.Set(CharClass::GreekWordLetter, Q(11));
    w.Set(CharClass::WesternLetter, Q(8));
    w.Set(CharClass::LatinLetter, Q(10));
    w.Set(CharClass::FarLatinLetter, Q(10));
    w.Set(CharClass::RareLatinLetter, Q(26));
    w.Set(CharClass::Kana, Q(9));
    w.Set(CharClass::Hangul, Q(12));
    w.Set(CharClass::OtherScriptLetter, Q(18));
    w.Set(CharClass::RareLetter, Q(18));
    w.Set(CharClass::HanLetter, Q(12));
    w.Set(CharClass::RareIdeograph, Q(18));
    w.Set(CharClass::ExtensionAIdeograph, Q(20));
    w.Set(CharClass::SupplementaryIdeograph, Q(30));
    w.Set(CharClass::Punctuation, Q(8));
    w.Set(CharClass::DegreeSign, Q(7.5));
    w.Set(CharClass::EverydaySymbol, Q(9));
    w.Set(CharClass::MathSymbol, Q(14));
    w.Set(CharClass::HeldSymbol, Q(14));
    w.Set(CharClass::Symbol, Q(17));
    w.Set(CharClass::RareSymbol, Q(26));
    w.Set(CharClass::AccentSymbol, Q(16));
    w.Set(CharClass::Space, Q(9));
    w.Set(CharClass::OtherSpace, Q(13));
    w.Set(CharClass::SoftHyphen, Q(10));
    w.Set(CharClass::JoinerFormat, Q(14));
    w.Set(CharClass::Format, Q(26));
    w.Set(CharClass::AccentMark, Q(14));
    w.Set(CharClass::Mark, Q(26));
    w.Set(CharClass::FullwidthDigit, Q(12));
    w.Set(CharClass::VariationSelector, Q(2));
    w.Set(CharClass::Private, Q(32));
    w.Set(CharClass::NoText, Q(50));
    w.Set(HanTier::Everyday, Q(10));
    w.Set(HanTier::Common, Q(12));
    w.Set(HanTier::LessCommon, Q(14.5));
    w.Set(HanTier::OtherCommon, Q(15.5));
    w.Set(HanTier::Gbk, Q(17));
    w.ownSymbol = Q(11);
    w.letterAsSymbol = Q(9);
    w.loneCapitalBeforeSymbolOverCapitals = Q(6);
    w.capital = Q(1);
    w.Enter(Script::Greek, Q(6));
    w.Enter(Script::Cyrillic, Q(6));
    w.Enter(Script::Han, Q(2));
    w.Enter(Script::Kana, Q(8));
    w.Enter(Script::Hangul, Q(10));
    w.Enter(Script::Other, Q(8));
    return w;
}

constexpr LanguageWeights Western() {
    LanguageWeights w = Shared();
    w.Enter(Script::Latin, 0);
    // Letters of Latin Extended-A the code page lacks ("Ē", "Č"): names of the east of Europe, rarer
    // in a Western edition's files than the letters it holds.
    w.Set(CharClass::LatinLetter, Q(10.5));
    // Letters only languages beyond Europe write in Latin ("ɗ", "ɓ", "ư"): in its files far rarer
    // still, and what UTF-8 makes of an accented capital glued to a dash or a quote ("ANDRÉ—MARIE" is
    // "ANDRɗMARIE").
    w.Set(CharClass::FarLatinLetter, Q(18));
    w.utf8HeadStart = Q(2);
    w.utf8HeadStartOverCapitals = 0;
    w.loneCapitalBeforeSymbolOverCapitals = 0;
    return w;
}

constexpr LanguageWeights Cyrillic() {
    LanguageWeights w = Shared();
    w.Enter(Script::Latin, 0);  // call signs and Latin words beside Cyrillic ones
    w.Enter(Script::Cyrillic, 0);
    w.Enter(Script::Greek, Q(4));  // letters standing for symbols ("λ/2", "Ω")
    w.utf8HeadStart = Q(10);
    w.utf8HeadStartOverCapitals = Q(10);
    return w;
}

constexpr LanguageWeights Chinese() {
    LanguageWeights w = Shared();
    w.Enter(Script::Latin, 0);  // ASCII beside Chinese: call signs, "TG", "DMR"
    w.Enter(Script::Han, 0);
    w.Enter(Script::Kana, Q(2));
    // Greek words and letters standing for symbols ("Ω天线") more often than Cyrillic words, Korean
    // names beside Chinese ones.
    w.Enter(Script::Greek, Q(4));
    w.Enter(Script::Cyrillic, Q(6));
    w.Enter(Script::Hangul, Q(8));
    // Accented Latin letters are rarer in Chinese text than in Western, those of Latin Extended-A
    // ("ą", "ł") rarer than Chinese characters beyond the everyday sets.
    w.Set(CharClass::WesternLetter, Q(9));
    w.Set(CharClass::LatinLetter, Q(11));
    w.Set(CharClass::FarLatinLetter, Q(11));
    w.Set(CharClass::FullwidthDigit, Q(8));
    w.ownSymbol = Q(10);
    return w;
}

}  // namespace detail

// Each edition's weights, by its language.
inline constexpr std::array<LanguageWeights, chars::kLanguages> kWeights = [] {
    std::array<LanguageWeights, chars::kLanguages> w{};
    w[At(Language::Western)] = detail::Western();
    w[At(Language::Cyrillic)] = detail::Cyrillic();
    w[At(Language::SimplifiedChinese)] = detail::Chinese();
    w[At(Language::TraditionalChinese)] = detail::Chinese();
    return w;
}();

// What a change of script costs, whatever the edition and either way: where the letters are apart
// and where they are glued together.
struct ScriptChange {
    Quarters apart;
    Quarters glued;
};
struct ScriptPair {
    Script a;
    Script b;
    ScriptChange cost;
};
inline constexpr ScriptPair kScriptChanges[] = {
    {Script::Latin, Script::Han, {Q(1), Q(2)}},
    {Script::Han, Script::Kana, {Q(1), Q(1)}},
    {Script::Greek, Script::Han, {Q(3), Q(3)}},  // "β测试", "Ω天线"
    {Script::Cyrillic, Script::Han, {Q(4), Q(6)}},
    {Script::Latin, Script::Cyrillic, {Q(2), Q(10)}},
    {Script::Latin, Script::Greek, {Q(3), Q(8)}},
    {Script::Greek, Script::Cyrillic, {Q(3), Q(8)}},
};
// Between other scripts.
inline constexpr ScriptChange kOtherScriptChange = {Q(4), Q(6)};
// To or from a script none of the code pages holds but Korean's: no user of the program writes them.
// (Korean words cost what entering Hangul costs in the edition.)
inline constexpr ScriptChange kUnheldScriptChange = {Q(14), Q(14)};

// What stands beside what.
namespace context {
inline constexpr Quarters kRepeatedSymbol = Q(1.5);  // a symbol again ("•••", "———"), in place of its cost
inline constexpr Quarters kRepeatedLetter = Q(5);  // a letter or ideograph again ("小小", "ММ"), at most, or half its cost
inline constexpr Quarters kGluedBetweenLetters = Q(5);  // a symbol, not a dash or an apostrophe, between letters
inline constexpr Quarters kWideSymbolInLatinWord = Q(8);  // and one only the Chinese code pages hold, in a Latin word, besides that
inline constexpr Quarters kCapitalAfterSmall = Q(4);    // inside a word ("ЦентрЮг", "MünchenÖst")
inline constexpr Quarters kSmallBetweenCapitals = Q(4);  // one small letter inside capitals ("POğS"), besides that
inline constexpr Quarters kTwoCapitalsThenSmall = Q(3);  // a word of two capitals and small letters ("ÄŒrnomelj")
inline constexpr Quarters kMarkWithoutLetter = Q(20);   // a combining mark that begins a word
inline constexpr Quarters kMarkOfOtherScript = Q(10);
inline constexpr Quarters kMarkOnAccented = Q(8);  // a combining mark after a letter that has its accent already
inline constexpr Quarters kLoneLetter = Q(5);      // one letter beyond ASCII among letters of no alphabet
inline constexpr Quarters kLoneLetterBeforeSymbol = Q(6);  // and glued to a symbol after it ("Ã©", "Ã·"), besides that
inline constexpr Quarters kBracketOpenAtEnd = Q(4);  // an opening bracket that ends a value, a closing one that begins it
inline constexpr Quarters kLatinWithoutAscii = Q(10);  // a Latin word of two letters or more, none of them ASCII
inline constexpr Quarters kNoOneAlphabet = Q(8);       // a Cyrillic word no one Cyrillic alphabet writes
inline constexpr Quarters kSymbolsAlone = Q(8);        // a value of symbols, without a letter or digit
inline constexpr Quarters kSymbolsGlued = Q(4);  // a symbol right after another ("½÷"), but for brackets, quotes and dashes
inline constexpr Quarters kBlanksAlone = Q(16);        // a value of spaces and marks of format alone
inline constexpr Quarters kSmallLatinBesideHan = Q(4);  // "Caf茅": capitals as in "TG中继" are common
inline constexpr Quarters kLoneIdeographBesideLatinWord = Q(6);  // "沤ILINA", "中ABC"
inline constexpr Quarters kLoneAsciiBesideHan = Q(6);  // "中继A", "⥴Z": a Big5 character's second byte is often an ASCII letter
inline constexpr Quarters kFormatAlone = Q(8);         // a soft hyphen or joiner not between letters
inline constexpr Quarters kAccentBesideLetter = Q(9);  // an accent standing alone, glued to a letter ("RENˊ")
inline constexpr Quarters kHanNotHeld = Q(1);  // an ideograph the Chinese language's code page lacks: its radio cannot show it
inline constexpr Quarters kGreekInWord = Q(2);  // a Greek letter after another: the languages here write Greek letters as symbols ("β测试")
inline constexpr Quarters kAsciiSymbolBesideWide = Q(3);  // "亨\" and the like: a Big5 character's second byte
// A character of two bytes cut short at a value's end, as earlier versions cut a name at its
// field's last byte: in place of the character it was.
inline constexpr Quarters kCutCharacter = Q(12);
}  // namespace context

// Where the file is not of capitals glued to symbols alone, or the edition says nothing of such files,
// a lone capital glued to a symbol costs what any lone letter so glued costs.
static_assert(kWeights[At(Language::Cyrillic)].loneCapitalBeforeSymbolOverCapitals == context::kLoneLetterBeforeSymbol);

// Readings nearer than this (in bits) are the user's to choose.
inline constexpr int kNearBits = 5;
// How much likelier, before any text is read, a file is in the code page in force or the system's
// than in another of the program's code pages (in bits): the files a user opens are mostly this
// program's own, written on this system, or earlier versions' there.
inline constexpr int kFavouredHeadStartBits = 24;
// Whether a reading of a file is likely text on its own, as its edition's users write it: on
// average over the file's values, at most kLikelyBitsPerByte a byte (ASCII included: a Western or
// Cyrillic name holds a few letters beyond ASCII among ASCII ones, what 1252 makes of Cyrillic
// nothing else), and what its characters beyond ASCII and what stands beside them cost at most
// kLikelyBitsOverOwnLetter a character more than the commonest letter of the edition's own
// script (OwnLetterBits): a letter of another alphabet glued into a word, Chinese characters of the
// rarer sets, case changing inside words are not.
inline constexpr double kLikelyBitsPerByte = 6.375;
inline constexpr double kLikelyBitsOverOwnLetter = 2.75;
constexpr double OwnLetterBits(const LanguageWeights& w, Language language) {
    const Quarters q = language == Language::Western    ? w.classes[At(CharClass::WesternLetter)]
                       : language == Language::Cyrillic ? w.classes[At(CharClass::RussianLetter)]
                                                        : w.ideographs[At(HanTier::Everyday)];
    return static_cast<double>(q) / 4.0;
}
// Past this (in bits), no value the file may still hold turns the outcome: the weighing stops.
inline constexpr int kSettledBits = 4000;

}  // namespace k230r::reading_weights
