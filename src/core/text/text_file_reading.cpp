#include "core/text/text_file_reading.h"

#include <unicode/uchar.h>
#include <unicode/ulocdata.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text/fixed_text.h"
#include "core/text/text_reading_weights.h"

namespace k230r {

namespace {

using reading_weights::CharClass;
using reading_weights::kEverydaySymbols;
using reading_weights::HanTier;
using reading_weights::Language;
using reading_weights::LanguageWeights;
using reading_weights::Script;
using reading_weights::ScriptChange;
namespace context = reading_weights::context;

// ---- What a character is -------------------------------------------------------------------------

// Costs are added up in quarter bits.
using Cost = std::int64_t;
constexpr Cost Bits(double bits) { return static_cast<Cost>(bits * 4 + 0.5); }

// Where a character stands in a word.
enum class Kind : std::uint8_t {
    Blank,   // ASCII space or punctuation, a digit, a space beyond ASCII: what ends a word
    Letter,  // a letter, an ideograph
    Mark,    // a combining mark
    Symbol,  // punctuation or a symbol beyond ASCII
    Format,  // a soft hyphen, a joiner, a mark of direction: invisible, inside a word
    NoText,  // a control, private, unassigned or noncharacter code point, a lone surrogate
};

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

// Symbols that stand beside others in real text: brackets, quotation marks, dashes, apostrophes.
constexpr std::uint8_t kApart = kOpening | kClosing | kQuote | kJoiner;

struct CharInfo {
    Kind kind = Kind::Blank;
    Script script = Script::None;
    CharClass cls = CharClass::AsciiSpace;
    std::uint8_t flags = 0;
    std::uint8_t han = 0;     // HanSet bits; where any is set, they say what the ideograph costs
    std::uint8_t held = 0;    // HeldBy bits of the code pages that hold it
    std::uint8_t symbol = 0;  // of an everyday symbol, its place in kEverydaySymbols
};

// The code pages of the program's languages, a bit each.
enum HeldBy : std::uint8_t { kHeldByWestern = 1, kHeldByCyrillic = 2, kHeldByGbk = 4, kHeldByBig5 = 8 };
constexpr std::uint8_t HeldBy(int codePage) {
    switch (codePage) {
        case kCodePageWestern: return kHeldByWestern;
        case kCodePageCyrillic: return kHeldByCyrillic;
        case kCodePageSimplifiedChinese: return kHeldByGbk;
        case kCodePageTraditionalChinese: return kHeldByBig5;
        default: return 0xFF;
    }
}

Language LanguageOf(int codePage) {
    switch (codePage) {
        case kCodePageCyrillic: return Language::Cyrillic;
        case kCodePageSimplifiedChinese: return Language::SimplifiedChinese;
        case kCodePageTraditionalChinese: return Language::TraditionalChinese;
        default: return Language::Western;
    }
}

Script NativeScript(int codePage) {
    switch (codePage) {
        case kCodePageCyrillic: return Script::Cyrillic;
        case kCodePageSimplifiedChinese:
        case kCodePageTraditionalChinese: return Script::Han;
        default: return Script::Latin;
    }
}

// The marks of documents that the languages' punctuation lists hold, which names hardly use
// (sections, paragraphs, footnotes, per mille, primes): symbols of their code pages to a name.
constexpr bool DocumentMark(char32_t c) {
    return c == 0x00A7 || c == 0x00B6 || c == 0x2020 || c == 0x2021 || c == 0x2030 || c == 0x2032 || c == 0x2033 ||
           c == 0x2035 || c == 0x203B || c == 0x203E;
}

// The ICU set of a locale's exemplar characters of one type; empty where ICU has none.
struct SetCloser {
    void operator()(USet* set) const { uset_close(set); }
};
using IcuSet = std::unique_ptr<USet, SetCloser>;
IcuSet Exemplars(const char* locale, ULocaleDataExemplarSetType type) {
    UErrorCode status = U_ZERO_ERROR;
    ULocaleData* data = ulocdata_open(locale, &status);
    if (U_FAILURE(status)) return IcuSet(uset_openEmpty());
    USet* set = ulocdata_getExemplarSet(data, nullptr, 0, type, &status);
    ulocdata_close(data);
    if (U_FAILURE(status) || set == nullptr) return IcuSet(uset_openEmpty());
    return IcuSet(set);
}

// The alphabets of the languages the Cyrillic code page writes, a bit each: a word keeps to one.
constexpr const char* kCyrillicAlphabets[] = {"ru", "uk", "be", "bg", "sr", "mk"};
constexpr std::uint8_t kEveryAlphabet = (1u << std::size(kCyrillicAlphabets)) - 1;

// Every character's kind, script, case and class, taken from ICU's properties, its locales'
// exemplar characters and the character sets of the program's code pages; built once.
class CharTable {
public:
    CharTable() {
        // Which code pages hold each character, and in which set of the Chinese ones, read from
        // what every code of each decodes to.
        std::vector<std::uint8_t> heldBy(0x10000);
        std::vector<std::uint8_t> hanSets(0x10000);
        for (const int codePage :
             {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese, kCodePageTraditionalChinese}) {
            const CodePageConverter page(codePage);
            const auto mark = [&](std::string_view code, std::uint8_t sets) {
                char16_t units[2];
                if (page.DecodeInto(code, units) != 1 || units[0] == u'\uFFFD') return;
                heldBy[units[0]] |= HeldBy(codePage);
                hanSets[units[0]] |= sets;
            };
            for (int b = 0; b < 0x100; ++b) mark(std::string(1, static_cast<char>(b)), 0);
            if (!page.isDoubleByte()) continue;
            for (int lead = 0x81; lead <= 0xFE; ++lead) {
                for (int trail = 0x40; trail <= 0xFE; ++trail) {
                    const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                    mark(std::string_view(code, 2), HanSetsOf(codePage, lead, trail));
                }
            }
        }
        // The combining accents of the letters the code pages hold, as text decomposed writes them
        // ("e" and U+0301 for "é").
        std::vector<bool> accents(0x10000);
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
        nfc_ = unorm2_getNFCInstance(&status);
        for (char32_t c = 0x80; c < 0x10000 && U_SUCCESS(status); ++c) {
            if (heldBy[c] == 0) continue;
            UChar parts[8];
            UErrorCode decomposed = U_ZERO_ERROR;
            const int32_t n = unorm2_getDecomposition(nfd, static_cast<UChar32>(c), parts, 8, &decomposed);
            for (int32_t i = 1; i < n && U_SUCCESS(decomposed); ++i) accents[parts[i]] = true;
        }
        const IcuSet simplified = Exemplars("zh", ULOCDATA_ES_STANDARD);
        const IcuSet traditional = Exemplars("zh_Hant", ULOCDATA_ES_STANDARD);
        const IcuSet russian = Exemplars("ru", ULOCDATA_ES_STANDARD);
        // The letters the languages written in the Latin script use, beyond what the code pages hold
        // (Romanian "ș", Turkish "ğ", Vietnamese "ư"): the rest of Latin is the phonetic alphabet and
        // letters hardly anyone writes.
        IcuSet latin(uset_openEmpty());
        for (const char* locale :
             {"af", "az", "bs", "ca", "cs", "cy", "da", "de", "en", "eo", "es", "et", "eu", "fi", "fo", "fr", "ga",
              "gl", "ha", "hr", "hu", "id", "is", "it", "kl", "lb", "lt", "lv", "mt", "nb", "nl", "pl", "pt", "rm",
              "ro", "se", "sk", "sl", "sq", "sv", "sw", "tk", "tr", "uz", "vi", "yo"}) {
            uset_addAll(latin.get(), Exemplars(locale, ULOCDATA_ES_STANDARD).get());
        }
        IcuSet punctuation(uset_openEmpty());
        for (const char* locale :
             {"en", "de", "fr", "es", "it", "pt", "nl", "pl", "sv", "ru", "uk", "be", "bg", "sr", "zh", "zh_Hant"}) {
            uset_addAll(punctuation.get(), Exemplars(locale, ULOCDATA_ES_PUNCTUATION).get());
        }
        std::array<IcuSet, std::size(kCyrillicAlphabets)> alphabets;
        for (std::size_t i = 0; i < alphabets.size(); ++i)
            alphabets[i] = Exemplars(kCyrillicAlphabets[i], ULOCDATA_ES_STANDARD);

        for (char32_t c = 0; c < 0x10000; ++c) {
            const auto held = [&](std::uint8_t codePages) { return (heldBy[c] & codePages) != 0; };
            const std::uint8_t western = kHeldByWestern;
            const std::uint8_t cyrillic = kHeldByCyrillic;
            const std::uint8_t gbk = kHeldByGbk;
            const std::uint8_t big5 = kHeldByBig5;
            const auto in = [](const IcuSet& set, char32_t x) {
                return uset_contains(set.get(), static_cast<UChar32>(x)) != 0;
            };
            CharInfo k = Classify(c);
            const bool upper = (k.flags & kUpper) != 0;
            const char32_t lower = upper ? static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))) : c;
            if (k.kind == Kind::Letter && c >= 0x80) {
                switch (k.script) {
                    case Script::Han:
                        if (k.cls != CharClass::HanLetter) {
                            k.han = static_cast<std::uint8_t>(hanSets[c] | (held(gbk) ? kGbk : 0) |
                                                              (in(simplified, c) ? kEverydaySimplified : 0) |
                                                              (in(traditional, c) ? kEverydayTraditional : 0));
                        }
                        break;
                    case Script::Latin:
                        // "ƒ", which the Western code page holds, is a sign rather than a letter of it.
                        k.cls = held(western) && in(latin, lower) ? CharClass::WesternLetter
                                : held(western) || (c >= 0x0100 && c <= 0x017F) || held(gbk) || in(latin, lower)
                                    ? CharClass::LatinLetter
                                    : CharClass::RareLatinLetter;
                        break;
                    case Script::Greek:
                        k.cls = held(gbk) || held(big5) ? CharClass::GreekLetter : CharClass::RareLetter;
                        break;
                    case Script::Cyrillic:
                        k.cls = in(russian, lower) ? CharClass::RussianLetter
                                : held(cyrillic)   ? CharClass::CyrillicLetter
                                                   : CharClass::RareLetter;
                        break;
                    default: break;
                }
            } else if (k.kind == Kind::Symbol) {
                const bool heldByAny = held(western) || held(cyrillic) || held(gbk) || held(big5);
                const auto everyday = std::find_if(std::begin(kEverydaySymbols), std::end(kEverydaySymbols),
                                                   [&](const auto& s) { return s.symbol == c; });
                k.cls = everyday != std::end(kEverydaySymbols)     ? CharClass::EverydaySymbol
                        : in(punctuation, c) && !DocumentMark(c)   ? CharClass::Punctuation
                        : u_charType(static_cast<UChar32>(c)) == U_MATH_SYMBOL ? CharClass::MathSymbol
                        : k.cls == CharClass::RareSymbol           ? CharClass::RareSymbol
                        : heldByAny                                ? CharClass::HeldSymbol
                                                                   : CharClass::Symbol;
                k.symbol = static_cast<std::uint8_t>(everyday - std::begin(kEverydaySymbols));
            } else if (k.kind == Kind::Mark && accents[c]) {
                k.cls = CharClass::AccentMark;
            } else if (k.cls == CharClass::FullwidthDigit && !held(gbk) && !held(big5)) {
                // A digit of another script: a symbol to the users of the program's languages, as
                // rare as the script's letters where none of them writes it.
                k = {Kind::Symbol, Script::None, OfOtherScripts(c) ? CharClass::RareSymbol : CharClass::Symbol};
            }
            k.held = heldBy[c];
            table_[c] = k;
            if (k.script == Script::Cyrillic && lower >= 0x0400 && lower < 0x0500) {
                std::uint8_t bits = 0;
                for (std::size_t i = 0; i < alphabets.size(); ++i) {
                    if (in(alphabets[i], lower)) bits = static_cast<std::uint8_t>(bits | 1u << i);
                }
                alphabets_[c - 0x0400] = bits;
            }
        }
    }

    CharInfo Of(char32_t c) const { return c < 0x10000 ? table_[c] : Classify(c); }
    // Whether a combining mark after `base` makes a letter one of the code pages holds ("e" and
    // U+0301, "é"), as text decomposed writes it.
    bool MakesHeldLetter(char32_t base, char32_t mark) const {
        const UChar32 letter = unorm2_composePair(nfc_, static_cast<UChar32>(base), static_cast<UChar32>(mark));
        return letter >= 0 && letter < 0x10000 && table_[static_cast<std::size_t>(letter)].held != 0;
    }
    // How common an ideograph of the sets (HanSet bits) is where the language writes Simplified
    // Chinese, Traditional Chinese or neither.
    using HanTiers = std::array<HanTier, 128>;
    const HanTiers& HanTiersOf(Language language) const {
        switch (language) {
            case Language::SimplifiedChinese: return simplified_;
            case Language::TraditionalChinese: return traditional_;
            default: return either_;
        }
    }
    // The Cyrillic alphabets that write the letter (either case), a bit each.
    std::uint8_t AlphabetsOf(char32_t c) const { return c >= 0x0400 && c < 0x0500 ? alphabets_[c - 0x0400] : 0; }

private:
    // The set of GB 2312 or Big5 the code of a Chinese code page is in.
    static std::uint8_t HanSetsOf(int codePage, int lead, int trail) {
        if (codePage == kCodePageSimplifiedChinese) {
            if (trail < 0xA1) return 0;  // beyond GB 2312, in what code page 936 adds
            if (lead >= 0xB0 && lead <= 0xD7) return kGbFirstLevel;
            if (lead >= 0xD8 && lead <= 0xF7) return kGbSecondLevel;
            return 0;
        }
        if (lead >= 0xA4 && lead <= 0xC6) return kBig5Common;
        if (lead >= 0xC9 && lead <= 0xF9) return kBig5LessCommon;
        return 0;
    }

    static Script ScriptOf(char32_t c) {
        // The full-width Latin letters of Chinese input stand among ideographs.
        if (c >= 0xFF21 && c <= 0xFF5A) return Script::Han;
        UErrorCode status = U_ZERO_ERROR;
        return ScriptOf(uscript_getScript(static_cast<UChar32>(c), &status));
    }
    static Script ScriptOf(UScriptCode script) {
        switch (script) {
            case USCRIPT_COMMON:
            case USCRIPT_INHERITED: return Script::None;
            case USCRIPT_LATIN: return Script::Latin;
            case USCRIPT_GREEK: return Script::Greek;
            case USCRIPT_CYRILLIC: return Script::Cyrillic;
            case USCRIPT_HAN:
            case USCRIPT_BOPOMOFO: return Script::Han;
            case USCRIPT_HIRAGANA:
            case USCRIPT_KATAKANA: return Script::Kana;
            case USCRIPT_HANGUL: return Script::Hangul;
            default: return Script::Other;
        }
    }

    // Whether the character belongs to scripts none of the program's languages writes only: by its
    // script, or, for one several scripts share, by all of them.
    static bool OfOtherScripts(char32_t c) {
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode scripts[16];
        const int n = uscript_getScriptExtensions(static_cast<UChar32>(c), scripts, 16, &status);
        if (U_FAILURE(status) || n <= 0) return false;
        for (int i = 0; i < n; ++i) {
            const UScriptCode s = scripts[i];
            if (s == USCRIPT_COMMON || s == USCRIPT_INHERITED || ScriptOf(s) != Script::Other) return false;
        }
        return true;
    }

    // What ICU's properties alone tell; the classes of letters, symbols, marks and digits beyond
    // ASCII follow from the character sets (in the constructor; characters beyond 16 bits keep
    // these).
    static CharInfo Classify(char32_t c) {
        if (c < 0x80) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                return {Kind::Letter, Script::Latin, CharClass::AsciiLetter,
                        static_cast<std::uint8_t>(kAscii | (c <= 'Z' ? kUpper : kLower))};
            }
            if ((c < 0x20 && c != '\t') || c == 0x7F) return {Kind::NoText, Script::None, CharClass::NoText, kAscii};
            if (c == '\'') {
                return {Kind::Blank, Script::None, CharClass::AsciiPunctuation, kAscii | kJoiner | kApostrophe};
            }
            if (c >= '0' && c <= '9') return {Kind::Blank, Script::None, CharClass::AsciiDigit, kAscii};
            if (c == ' ' || c == '\t') return {Kind::Blank, Script::None, CharClass::AsciiSpace, kAscii};
            const bool common = std::string_view(".,-/()&:+#").find(static_cast<char>(c)) != std::string_view::npos;
            return {Kind::Blank, Script::None, common ? CharClass::AsciiPunctuation : CharClass::AsciiSymbol, kAscii};
        }
        const auto x = static_cast<UChar32>(c);
        if (u_hasBinaryProperty(x, UCHAR_NONCHARACTER_CODE_POINT)) return {Kind::NoText, Script::None, CharClass::NoText};
        const Script script = ScriptOf(c);
        switch (u_charType(x)) {
            case U_UNASSIGNED:
            case U_CONTROL_CHAR:
            case U_SURROGATE:
            case U_LINE_SEPARATOR:
            case U_PARAGRAPH_SEPARATOR: return {Kind::NoText, Script::None, CharClass::NoText};
            case U_PRIVATE_USE_CHAR:
                return {Kind::NoText, Script::None, c < 0x10000 ? CharClass::Private : CharClass::NoText};
            case U_FORMAT_CHAR:
                if (c == 0x00AD) return {Kind::Format, Script::None, CharClass::SoftHyphen};
                if (c >= 0x200B && c <= 0x200D) return {Kind::Format, Script::None, CharClass::JoinerFormat};
                return {Kind::Format, Script::None, CharClass::Format};
            case U_NON_SPACING_MARK:
            case U_ENCLOSING_MARK:
            case U_COMBINING_SPACING_MARK: return {Kind::Mark, script, CharClass::Mark};
            case U_SPACE_SEPARATOR:
                return {Kind::Blank, Script::None, (c == 0x00A0 || c == 0x3000) ? CharClass::Space : CharClass::OtherSpace};
            case U_DECIMAL_DIGIT_NUMBER: return {Kind::Blank, Script::None, CharClass::FullwidthDigit};
            case U_UPPERCASE_LETTER:
            case U_LOWERCASE_LETTER:
            case U_TITLECASE_LETTER:
            case U_MODIFIER_LETTER:
            case U_OTHER_LETTER: {
                // The modifier letters that are an apostrophe or accents standing alone (U+02BC,
                // U+02C6, U+02DC ...) are symbols to a reader.
                if (c == 0x02BC) return {Kind::Symbol, Script::None, CharClass::Symbol, kJoiner | kApostrophe};
                if (u_charType(x) == U_MODIFIER_LETTER && script != Script::Han && script != Script::Kana) {
                    return {Kind::Symbol, Script::None, CharClass::RareSymbol};
                }
                std::uint8_t flags = 0;
                if (u_isUUppercase(x) || u_charType(x) == U_TITLECASE_LETTER) flags |= kUpper;
                // A small letter without a capital ("ß") stands in words of capitals too.
                if (u_isULowercase(x) && u_toupper(x) != x) flags |= kLower;
                CharClass cls = CharClass::RareLetter;
                switch (script) {
                    case Script::Han:
                        if (!u_hasBinaryProperty(x, UCHAR_IDEOGRAPHIC)) {
                            return {Kind::Letter, Script::Han, CharClass::HanLetter};
                        }
                        cls = c >= 0x10000                    ? CharClass::SupplementaryIdeograph
                              : c >= 0x3400 && c <= 0x4DBF ? CharClass::ExtensionAIdeograph
                                                            : CharClass::RareIdeograph;
                        break;
                    case Script::Kana: cls = CharClass::Kana; break;
                    case Script::Hangul: cls = c >= 0xAC00 && c <= 0xD7A3 ? CharClass::Hangul : CharClass::RareLetter; break;
                    case Script::Other: cls = CharClass::OtherScriptLetter; break;
                    case Script::None: return {Kind::Symbol, Script::None, CharClass::Symbol};  // ª, º as symbols
                    default: break;
                }
                return {Kind::Letter, script, cls, flags};
            }
            default: {
                // Punctuation, symbols and numbers that are no digits (², ½, Ⅻ).
                std::uint8_t flags = 0;
                if (u_charType(x) == U_DASH_PUNCTUATION || c == 0x2019 || c == 0x00B7 || c == 0x2027) flags |= kJoiner;
                if (c == 0x2019) flags |= kApostrophe;
                if (u_charType(x) == U_START_PUNCTUATION) flags |= kOpening;
                if (u_charType(x) == U_END_PUNCTUATION) flags |= kClosing;
                if (u_charType(x) == U_INITIAL_PUNCTUATION || u_charType(x) == U_FINAL_PUNCTUATION) flags |= kQuote;
                // The punctuation of scripts none of the program's languages writes (the Armenian
                // hyphen, the Arabic comma) is as rare as their letters, and accents standing alone
                // ("˟", "˝") as the phonetic alphabet's marks.
                const bool rare = OfOtherScripts(c) || u_charType(x) == U_MODIFIER_SYMBOL;
                return {Kind::Symbol, Script::None, rare ? CharClass::RareSymbol : CharClass::Symbol, flags};
            }
        }
    }

    // A language's own sets are commoner than the other Chinese language's.
    static HanTiers TiersOfSets(std::uint8_t ownEveryday, std::uint8_t ownCommon, std::uint8_t ownLess,
                                std::uint8_t otherEveryday, std::uint8_t otherCommon, std::uint8_t otherLess) {
        HanTiers tiers{};
        for (std::size_t sets = 0; sets < tiers.size(); ++sets) {
            const auto has = [&](std::uint8_t bits) { return (sets & bits) != 0; };
            tiers[sets] = has(ownEveryday)                       ? HanTier::Everyday
                          : has(ownCommon) || has(otherEveryday) ? HanTier::Common
                          : has(otherCommon)                     ? HanTier::OtherCommon
                          : has(ownLess)                         ? HanTier::LessCommon
                          : has(otherLess) || has(kGbk)          ? HanTier::Gbk
                                                                 : HanTier::None;
        }
        return tiers;
    }

    std::array<CharInfo, 0x10000> table_{};
    std::array<std::uint8_t, 0x100> alphabets_{};
    const UNormalizer2* nfc_ = nullptr;
    const HanTiers simplified_ = TiersOfSets(kEverydaySimplified, kGbFirstLevel, kGbSecondLevel, kEverydayTraditional,
                                             kBig5Common, kBig5LessCommon);
    const HanTiers traditional_ = TiersOfSets(kEverydayTraditional, kBig5Common, kBig5LessCommon, kEverydaySimplified,
                                              kGbFirstLevel, kGbSecondLevel);
    const HanTiers either_ = TiersOfSets(kEverydaySimplified | kEverydayTraditional, kGbFirstLevel | kBig5Common,
                                         kGbSecondLevel | kBig5LessCommon, 0, 0, 0);
};

const CharTable& Chars() {
    static const CharTable table;
    return table;
}

// ---- The weighing -------------------------------------------------------------------------------

constexpr std::array<std::array<ScriptChange, reading_weights::kScripts>, reading_weights::kScripts> kSwitches = [] {
    std::array<std::array<ScriptChange, reading_weights::kScripts>, reading_weights::kScripts> table{};
    for (std::size_t a = 0; a < table.size(); ++a) {
        for (std::size_t b = 0; b < table.size(); ++b)
            table[a][b] = reading_weights::SwitchCost(static_cast<Script>(a), static_cast<Script>(b));
    }
    return table;
}();

// Adds up what the values of one reading cost, character by character, in one pass.
class Weighing {
public:
    explicit Weighing(int codePage)
        : chars_(Chars()),
          weights_(reading_weights::kWeights[static_cast<std::size_t>(LanguageOf(codePage))]),
          hanTiers_(chars_.HanTiersOf(LanguageOf(codePage))),
          native_(NativeScript(codePage)),
          held_(HeldBy(codePage)) {}

    // A value is weighed in pieces: Begin, Feed (pieces that keep a surrogate pair together), End.
    void Begin() {
        lastScript_ = native_;
        previous_ = {};
        beforePrevious_ = {};
        previousChar_ = 0;
        wordOpen_ = false;
        runLength_ = 0;
        letterOrDigit_ = false;
        wideSymbol_ = false;
        seen_ = false;
        everydaySymbolsOnly_ = true;
    }
    void Feed(std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            Char(c);
        }
    }
    void End() {
        EndWord(0);
        if (!letterOrDigit_ && wideSymbol_) {
            cost_ += everydaySymbolsOnly_ ? context::kEverydaySymbolsAlone : context::kSymbolsAlone;
        }
        if (!seen_) cost_ += context::kBlanksAlone;
        if ((previous_.flags & kOpening) != 0) cost_ += context::kBracketOpenAtEnd;
    }

    Cost cost() const { return cost_; }

private:
    // What the character costs where nothing beside it adds to that, in the edition's language.
    Cost Own(const CharInfo& k) const {
        if (k.han != 0 && hanTiers_[k.han] != HanTier::None) {
            return weights_.ideographs[static_cast<std::size_t>(hanTiers_[k.han])];
        }
        if (k.cls == CharClass::EverydaySymbol) return kEverydaySymbols[k.symbol].cost;
        // A symbol the edition's code page holds is its users' own (the tone marks of Chinese input).
        const bool own = (k.cls == CharClass::HeldSymbol || k.cls == CharClass::RareSymbol) && (k.held & held_) != 0;
        const CharClass cls = own ? CharClass::OwnSymbol : k.cls;
        Cost cost = weights_.classes[static_cast<std::size_t>(cls)];
        if (k.kind == Kind::Letter && (k.flags & (kUpper | kAscii)) == kUpper) cost += weights_.capital;
        return cost;
    }

    void Char(char32_t c) {
        const CharInfo k = chars_.Of(c);
        Cost add = Own(k);
        if (k.script == Script::Han && native_ == Script::Han && (k.held & held_) == 0) add += context::kHanNotHeld;
        // A character again is ordinary text: a run of symbols, a given name of one character twice.
        if (c == previousChar_ && k.kind == Kind::Letter) add = std::min<Cost>(add, context::kRepeatedLetter);
        if (k.kind != Kind::Blank || k.cls == CharClass::AsciiDigit || k.cls == CharClass::FullwidthDigit) seen_ = true;
        switch (k.kind) {
            case Kind::Letter: add += Letter(c, k); break;
            case Kind::Mark:
                // An accent is ordinary only on a letter it makes one of the code pages' letters with.
                if (k.cls == CharClass::AccentMark && !chars_.MakesHeldLetter(previousChar_, c)) {
                    add = weights_.classes[static_cast<std::size_t>(CharClass::Mark)];
                }
                if (previous_.kind != Kind::Letter && previous_.kind != Kind::Mark) {
                    add += context::kMarkWithoutLetter;
                } else if (k.script != Script::None && k.script != lastScript_) {
                    add += context::kMarkOfOtherScript;
                } else if (previous_.kind == Kind::Letter && (previous_.flags & kAscii) == 0 &&
                           previous_.script != Script::Han) {
                    add += context::kMarkOnAccented;
                }
                break;
            case Kind::Format:
                if (previous_.kind != Kind::Letter) add += context::kFormatAlone;
                break;
            case Kind::Symbol:
                if (c == previousChar_) {
                    add = context::kRepeatedSymbol;
                } else if (previous_.kind == Kind::Symbol && ((k.flags | previous_.flags) & kApart) == 0) {
                    add += context::kSymbolsGlued;
                }
                if ((k.flags & kClosing) != 0 && previousChar_ == 0) add += context::kBracketOpenAtEnd;
                wideSymbol_ = true;
                everydaySymbolsOnly_ = everydaySymbolsOnly_ && k.cls == CharClass::EverydaySymbol;
                if ((k.flags & kApostrophe) == 0) EndWord(c);
                break;
            case Kind::Blank:
                if ((k.flags & kApostrophe) == 0) EndWord(c);
                if (k.cls == CharClass::AsciiSymbol && Wide(previous_)) add += context::kAsciiSymbolBesideWide;
                if (k.cls == CharClass::AsciiDigit || k.cls == CharClass::FullwidthDigit) letterOrDigit_ = true;
                break;
            case Kind::NoText: EndWord(c); break;
        }
        cost_ += add;
        beforePrevious_ = previous_;
        previous_ = k;
        previousChar_ = c;
    }

    Cost Letter(char32_t c, const CharInfo& k) {
        letterOrDigit_ = true;
        Cost add = 0;
        const bool glued =
            previous_.kind == Kind::Letter || previous_.kind == Kind::Mark || previous_.kind == Kind::Format;
        // A symbol glued between two letters, but for a dash or an apostrophe ("KÃ¶ln", "Ã©t").
        if (previous_.kind == Kind::Symbol && (previous_.flags & kJoiner) == 0 &&
            (beforePrevious_.kind == Kind::Letter || beforePrevious_.kind == Kind::Mark)) {
            add += context::kGluedBetweenLetters;
        }
        if (k.script != lastScript_) {
            const ScriptChange change = kSwitches[static_cast<std::size_t>(lastScript_)][static_cast<std::size_t>(k.script)];
            add += (glued ? change.glued : change.apart) + weights_.entering[static_cast<std::size_t>(k.script)];
            // A small Latin letter glued to an ideograph.
            if (glued &&
                ((k.script == Script::Han && lastScript_ == Script::Latin && (previous_.flags & kLower) != 0) ||
                 (k.script == Script::Latin && lastScript_ == Script::Han && (k.flags & kLower) != 0))) {
                add += context::kSmallLatinBesideHan;
            }
        } else if (glued && previous_.kind == Kind::Letter && (previous_.flags & kLower) != 0 &&
                   (k.flags & kUpper) != 0) {
            add += context::kCapitalAfterSmall;
            // One small letter inside capitals ("POğS"): the case changing letter by letter.
            if (smallRun_ == 1 && capitalBeforeSmall_) add += context::kSmallBetweenCapitals;
        }
        // A word that begins with two capitals and goes on in small letters ("ÄŒrnomelj", "THe"),
        // not an abbreviation's plural ("IDs").
        if (!glued) {
            capitalsAtStart_ = 0;
            smallAfterCapitals_ = 0;
        }
        if ((k.flags & kUpper) != 0 && smallAfterCapitals_ == 0) ++capitalsAtStart_;
        if ((k.flags & kLower) != 0 && capitalsAtStart_ == 2 && ++smallAfterCapitals_ == 2) {
            add += context::kTwoCapitalsThenSmall;
        }
        if ((k.flags & kLower) != 0) {
            const bool afterSmall = glued && previous_.kind == Kind::Letter && (previous_.flags & kLower) != 0;
            capitalBeforeSmall_ = afterSmall ? capitalBeforeSmall_
                                             : glued && previous_.kind == Kind::Letter && (previous_.flags & kUpper) != 0;
            smallRun_ = afterSmall ? smallRun_ + 1 : 1;
        } else {
            smallRun_ = 0;
        }
        if (!wordOpen_) {
            wordOpen_ = true;
            priorRunScript_ = Script::None;
            priorRunLength_ = 0;
            letters_ = 0;
            asciiLetters_ = 0;
            wideLatin_ = 0;
            cyrillic_ = false;
            alphabets_ = kEveryAlphabet;
        }
        if (runLength_ > 0 && k.script != lastScript_) EndRun(c);
        if (runLength_ == 0)
            runBesideWide_ = (glued && lastScript_ == Script::Han) ||
                             (native_ == Script::Han && previous_.kind == Kind::Symbol && Wide(previous_));
        if (k.script == Script::Greek && runLength_ > 0) add += context::kGreekInWord;
        lastScript_ = k.script;
        runFlags_ = k.flags;
        ++letters_;
        ++runLength_;
        if ((k.flags & kAscii) != 0) {
            ++asciiLetters_;
        } else {
            ++runWide_;
            if (k.script == Script::Latin) ++wideLatin_;
        }
        if (k.script == Script::Cyrillic) {
            cyrillic_ = true;
            alphabets_ &= chars_.AlphabetsOf(c);
        }
        return add;
    }

    // The letters of one script in a word end, at `next` (0: the value's end). One letter of an
    // alphabet beyond ASCII alone ("é", "Т", "茅ф") is what a Chinese code page and UTF-8 make of
    // each other's bytes; an initial ("А.") is not.
    void EndRun(char32_t next) {
        const bool alphabet =
            lastScript_ == Script::Latin || lastScript_ == Script::Greek || lastScript_ == Script::Cyrillic;
        // A Greek letter before Chinese is a symbol of it ("Ω天线", "β测试"), no word of its own.
        const bool greekSymbol = lastScript_ == Script::Greek && native_ == Script::Han && chars_.Of(next).script == Script::Han;
        if (runLength_ == 1 && alphabet && !greekSymbol && !(next == '.' && (runFlags_ & kUpper) != 0)) {
            if (runWide_ == 1) {
                cost_ += context::kLoneLetter;
            } else if (runBesideWide_ || chars_.Of(next).script == Script::Han) {
                cost_ += context::kLoneAsciiBesideHan;
            }
        }
        // One ideograph glued to a Latin word of its own ("沤ILINA"): Chinese text puts Latin words
        // beside words of its own ("TG中继"), not beside a character alone.
        const auto lone = [](Script s, int length) { return s == Script::Han && length == 1; };
        const auto word = [](Script s, int length) { return s == Script::Latin && length >= 3; };
        if ((lone(priorRunScript_, priorRunLength_) && word(lastScript_, runLength_)) ||
            (word(priorRunScript_, priorRunLength_) && lone(lastScript_, runLength_))) {
            cost_ += context::kLoneIdeographBesideLatinWord;
        }
        priorRunScript_ = lastScript_;
        priorRunLength_ = runLength_;
        runLength_ = 0;
        runWide_ = 0;
    }

    static bool Wide(const CharInfo& k) { return (k.flags & kAscii) == 0 && k.kind != Kind::Blank; }

    void EndWord(char32_t next) {
        if (!wordOpen_) return;
        wordOpen_ = false;
        EndRun(next);
        if (letters_ >= 2 && asciiLetters_ == 0 && wideLatin_ >= 2) cost_ += context::kLatinWithoutAscii;
        if (cyrillic_ && alphabets_ == 0) cost_ += context::kNoOneAlphabet;
    }

    const CharTable& chars_;
    const LanguageWeights& weights_;
    const CharTable::HanTiers& hanTiers_;
    Script native_;
    std::uint8_t held_;  // the HeldBy bit of the language's code page
    Cost cost_ = 0;
    // Where the value stands.
    Script lastScript_ = Script::None;  // of the last letter, the language's before the first
    CharInfo previous_;
    CharInfo beforePrevious_;
    char32_t previousChar_ = 0;
    bool letterOrDigit_ = false;
    bool wideSymbol_ = false;
    bool seen_ = false;  // a character that is no space: a letter, digit, mark or symbol
    bool everydaySymbolsOnly_ = true;  // the symbols beyond ASCII so far are everyday ones
    int smallRun_ = 0;   // small letters glued together, up to the last letter
    int capitalsAtStart_ = 0;     // the capitals a word begins with
    int smallAfterCapitals_ = 0;  // and the small letters after them
    bool capitalBeforeSmall_ = false;  // and a capital glued before them
    // The word being read, and its last letters of one script.
    bool wordOpen_ = false;
    int letters_ = 0;
    int asciiLetters_ = 0;
    int wideLatin_ = 0;
    bool cyrillic_ = false;
    std::uint8_t alphabets_ = kEveryAlphabet;
    int runLength_ = 0;
    int runWide_ = 0;
    bool runBesideWide_ = false;  // glued to an ideograph or a symbol beyond ASCII before it
    Script priorRunScript_ = Script::None;  // the run before it in the word
    int priorRunLength_ = 0;
    std::uint8_t runFlags_ = 0;   // of its last letter
};

constexpr double kNear = reading_weights::kNear;
constexpr Cost kSettled = Bits(reading_weights::kSettled);

bool IsValueEnd(char b) { return b == ',' || b == '"' || b == '\r' || b == '\n'; }

// A value is decoded a piece at a time, so that a long one takes no more memory than a short one.
constexpr std::size_t kPiece = 4096;

// The length of the longest start of `bytes` (UTF-8, known valid) of at most `max` bytes that ends
// on a whole character.
std::size_t WholeUtf8Prefix(std::string_view bytes, std::size_t max) {
    if (bytes.size() <= max) return bytes.size();
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
    return n;
}

// The start of a value as the user is shown it, trimmed at both ends: a value longer than a
// message can show ends in "…".
class Shown {
public:
    static constexpr std::size_t kUnits = 200;
    void Add(std::u16string_view piece) {
        const std::size_t room = kUnits + 1 - std::min(text_.size(), kUnits + 1);
        text_.append(piece.substr(0, room));
    }
    bool full() const { return text_.size() > kUnits; }
    std::u16string Text() const {
        if (!full()) return std::u16string(TrimFixedViewBoth(text_));
        std::u16string cut(TrimFixedViewBoth(std::u16string_view(text_).substr(0, kUnits)));
        return cut + u"\u2026";
    }

private:
    std::u16string text_;
};

}  // namespace

double ReadingCost(std::u16string_view text, int codePage) {
    Weighing w(codePage);
    w.Begin();
    w.Feed(text);
    w.End();
    return static_cast<double>(w.cost()) / 4.0;
}

TextFileReading TextFileReadingOf(const CodePageConverter& codePage, std::string_view bytes) {
    TextFileReading reading;
    reading.encoding = TextFileEncodingOf(bytes);
    if (reading.encoding != TextFileEncoding::Utf8) return reading;
    Weighing asCodePage(codePage.codePage());
    Weighing asUtf8(codePage.codePage());
    const Cost headStart =
        reading_weights::kWeights[static_cast<std::size_t>(LanguageOf(codePage.codePage()))].utf8HeadStart;
    Cost odds = headStart;
    std::array<char16_t, kPiece> units{};
    bool differ = false;
    bool settled = false;  // one reading far ahead: only whether the code page decodes the rest is left to see
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = at;
        bool wide = false;
        for (; end < bytes.size() && !IsValueEnd(bytes[end]); ++end) {
            wide = wide || static_cast<unsigned char>(bytes[end]) >= 0x80;
        }
        const std::string_view value = bytes.substr(at, end - at);
        at = end + 1;
        // A value of ASCII alone reads alike both ways; one with a byte beyond reads differently.
        if (!wide) continue;
        const bool first = !differ;
        differ = true;
        Shown shownCodePage;
        bool decodes = true;
        if (!settled) asCodePage.Begin();
        for (std::size_t from = 0; from < value.size();) {
            const std::size_t n = codePage.WholeCharacterPrefix(value.substr(from), kPiece);
            const std::u16string_view piece(units.data(), codePage.DecodeInto(value.substr(from, n), units.data()));
            from += n;
            decodes = decodes && piece.find(u'\uFFFD') == std::u16string_view::npos;
            if (first) shownCodePage.Add(piece);
            if (!settled) asCodePage.Feed(piece);
        }
        if (first) {
            reading.asCodePage = shownCodePage.Text();
            Shown shownUtf8;
            for (std::size_t from = 0; from < value.size() && !shownUtf8.full();) {
                const std::size_t n = WholeUtf8Prefix(value.substr(from), kPiece);
                shownUtf8.Add(std::u16string_view(units.data(), Utf8ToUtf16Into(value.substr(from, n), units.data())));
                from += n;
            }
            reading.asUtf8 = shownUtf8.Text();
        }
        // Bytes the code page does not decode: it cannot be the code page's.
        if (!decodes) {
            reading.utf8Odds = std::numeric_limits<double>::infinity();
            return reading;
        }
        if (settled) continue;
        asCodePage.End();
        asUtf8.Begin();
        for (std::size_t from = 0; from < value.size();) {
            const std::size_t n = WholeUtf8Prefix(value.substr(from), kPiece);
            asUtf8.Feed(std::u16string_view(units.data(), Utf8ToUtf16Into(value.substr(from, n), units.data())));
            from += n;
        }
        asUtf8.End();
        odds = asCodePage.cost() - asUtf8.cost() + headStart;
        // Nothing the file may still hold turns the outcome.
        settled = odds > kSettled || odds < -kSettled;
    }
    reading.codePageReads = differ;
    reading.utf8Odds = static_cast<double>(odds) / 4.0;
    if (!differ || reading.utf8Odds <= 0) reading.encoding = TextFileEncoding::CodePage;
    reading.twoWays = differ && reading.utf8Odds > -kNear && reading.utf8Odds < kNear;
    return reading;
}

std::optional<std::u16string> FirstValueNotDecoded(std::u16string_view text) {
    const std::size_t at = text.find(u'\uFFFD');
    if (at == std::u16string_view::npos) return std::nullopt;
    const auto valueEnd = [](char16_t c) { return c < 0x80 && IsValueEnd(static_cast<char>(c)); };
    std::size_t from = at;
    while (from > 0 && !valueEnd(text[from - 1])) --from;
    std::size_t to = at;
    while (to < text.size() && !valueEnd(text[to])) ++to;
    Shown shown;
    shown.Add(text.substr(from, to - from));
    return shown.Text();
}

}  // namespace k230r
