#include "core/text/text_file_reading.h"

#include <unicode/uchar.h>
#include <unicode/ulocdata.h>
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

namespace k230r {

namespace {

// ---- What a character is, and what it costs ------------------------------------------------------

// Costs are kept in quarter bits.
using Cost = std::int64_t;
constexpr Cost Bits(double bits) { return static_cast<Cost>(bits * 4 + 0.5); }
// A character's own cost, as the table of characters keeps it.
constexpr std::uint8_t Quarters(double bits) { return static_cast<std::uint8_t>(Bits(bits)); }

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
constexpr std::size_t kScripts = 8;

enum Flag : std::uint8_t {
    kUpper = 1,
    kLower = 2,
    kAscii = 4,
    kJoiner = 8,       // a dash, an apostrophe, a middle dot: stands between letters in real text
    kApostrophe = 16,  // joins the letters beside it into one word ("l’Étang", "сім’я")
    kOpening = 32,     // an opening bracket
    kClosing = 64,     // a closing bracket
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

struct CharInfo {
    Kind kind = Kind::Blank;
    Script script = Script::None;
    std::uint8_t flags = 0;
    std::uint8_t cost = 0;  // quarter bits; of an ideograph, where none of the sets holds it
    std::uint8_t han = 0;   // HanSet bits
    std::uint8_t held = 0;  // HeldBy bits of the code pages that hold it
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

// What a character costs where nothing beside it adds to that (quarter bits, below 256).
namespace cost {
// Ideographs: how common each is, by the sets of the Chinese code pages and the characters the
// Chinese languages' everyday writing uses, the language's own sets before the other's.
constexpr std::uint8_t kEverydayHan = Quarters(10);
constexpr std::uint8_t kCommonHan = Quarters(12);         // GB 2312's first level, Big5's common set
constexpr std::uint8_t kOtherCommonHan = Quarters(15.5);  // the other Chinese language's common set
constexpr std::uint8_t kLessCommonHan = Quarters(14.5);   // GB 2312's second level, Big5's less common set
constexpr std::uint8_t kGbkHan = Quarters(17);            // the other's less common set, the rest of code page 936
// Beyond them:
constexpr std::uint8_t kRareHan = Quarters(18);
constexpr std::uint8_t kExtensionAHan = Quarters(20);
constexpr std::uint8_t kSupplementaryHan = Quarters(30);
// ASCII: the same in every reading, but for the bytes of a Big5 character that are ASCII.
constexpr std::uint8_t kAsciiLetter = Quarters(4.5);
constexpr std::uint8_t kAsciiDigit = Quarters(3.5);
constexpr std::uint8_t kAsciiSpace = Quarters(3);
constexpr std::uint8_t kAsciiPunctuation = Quarters(6);  // . , - / ( ) & : ' + #
constexpr std::uint8_t kAsciiSymbol = Quarters(11);      // the rest
// Letters: the everyday letters of each script cost least.
constexpr std::uint8_t kRussianLetter = Quarters(5);   // of the Russian alphabet
constexpr std::uint8_t kCyrillicLetter = Quarters(8);  // others the Cyrillic code page holds
constexpr std::uint8_t kGreekLetter = Quarters(7);     // those the Chinese code pages hold
constexpr std::uint8_t kWesternLetter = Quarters(8);   // those the Western code page holds
constexpr std::uint8_t kLatinLetter = Quarters(10);    // Latin Extended-A, pinyin with its tones
constexpr std::uint8_t kKana = Quarters(9);
constexpr std::uint8_t kHangul = Quarters(12);
constexpr std::uint8_t kOtherLetter = Quarters(13);  // of a script none of the code pages holds
constexpr std::uint8_t kRareLetter = Quarters(14);   // any other letter of the scripts above
constexpr std::uint8_t kCapital = Quarters(1);       // a capital beyond ASCII, besides its letter's cost
// Punctuation and symbols.
constexpr std::uint8_t kPunctuation = Quarters(8);  // punctuation the program's languages write
constexpr std::uint8_t kHeldSymbol = Quarters(10);  // a symbol one of the code pages holds
constexpr std::uint8_t kSymbol = Quarters(16);
constexpr std::uint8_t kSpace = Quarters(9);  // a no-break space, the ideographic space
constexpr std::uint8_t kOtherSpace = Quarters(13);
constexpr std::uint8_t kSoftHyphen = Quarters(10);
constexpr std::uint8_t kJoinerFormat = Quarters(14);  // zero-width spaces and joiners
constexpr std::uint8_t kFormat = Quarters(18);
constexpr std::uint8_t kMark = Quarters(12);  // a combining mark after its letter
constexpr std::uint8_t kFullwidthDigit = Quarters(8);
constexpr std::uint8_t kPrivate = Quarters(40);  // beyond 16 bits kNoText
constexpr std::uint8_t kNoText = Quarters(50);
}  // namespace cost

// What stands beside what (quarter bits).
namespace context {
constexpr Cost kRepeatedSymbol = Bits(1.5);     // a symbol again ("•••", "———"), in place of its cost
constexpr Cost kGluedBetweenLetters = Bits(5);  // a symbol, not a dash or an apostrophe, between letters
constexpr Cost kCapitalAfterSmall = Bits(4);    // inside a word ("ЦентрЮг", "MünchenÖst")
constexpr Cost kMarkWithoutLetter = Bits(20);   // a combining mark that begins a word
constexpr Cost kMarkOfOtherScript = Bits(10);
constexpr Cost kMarkOnAccented = Bits(8);       // a combining mark after a letter that has its accent already
constexpr Cost kLoneLetter = Bits(5);           // one letter beyond ASCII among letters of no alphabet
constexpr Cost kBracketOpenAtEnd = Bits(4);     // an opening bracket that ends a value, a closing one that begins it
constexpr Cost kLatinWithoutAscii = Bits(10);   // a Latin word of two letters or more, none of them ASCII
constexpr Cost kNoOneAlphabet = Bits(8);        // a Cyrillic word no one Cyrillic alphabet writes
constexpr Cost kSymbolsAlone = Bits(8);         // a value of symbols, without a letter or digit
constexpr Cost kSmallLatinBesideHan = Bits(4);  // "Caf茅": capitals as in "TG中继" are common
constexpr Cost kLoneAsciiBesideHan = Bits(6);  // "中继A", "⥴Z": a Big5 character's second byte is often an ASCII letter
constexpr Cost kFormatAlone = Bits(8);         // a soft hyphen or joiner not between letters
constexpr Cost kHanNotHeld = Bits(1);  // an ideograph the Chinese language's code page lacks: its radio cannot show it
constexpr Cost kGreekInWord =
    Bits(4);  // a Greek letter after another: the languages here write Greek letters as symbols ("β测试")
constexpr Cost kAsciiSymbolBesideWide = Bits(3);  // "亨\" and the like: a Big5 character's second byte
}  // namespace context

// What a change of script costs, where the letters are apart and where they are glued together.
struct ScriptChange {
    Cost apart;
    Cost glued;
};
constexpr ScriptChange SwitchCost(Script a, Script b) {
    if (a == b || a == Script::None || b == Script::None) return {0, 0};
    // The scripts none of the code pages holds (Hangul among them): no user of the program writes them.
    if (a == Script::Other || b == Script::Other || a == Script::Hangul || b == Script::Hangul)
        return {Bits(14), Bits(14)};
    const auto pair = [&](Script x, Script y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair(Script::Latin, Script::Han)) return {Bits(1), Bits(2)};
    if (pair(Script::Han, Script::Kana)) return {Bits(1), Bits(1)};
    if (pair(Script::Greek, Script::Han)) return {Bits(3), Bits(3)};  // "β测试", "Ω天线"
    if (pair(Script::Cyrillic, Script::Han)) return {Bits(4), Bits(6)};
    if (pair(Script::Latin, Script::Cyrillic)) return {Bits(2), Bits(10)};
    if (pair(Script::Latin, Script::Greek) || pair(Script::Greek, Script::Cyrillic)) return {Bits(3), Bits(8)};
    return {Bits(4), Bits(6)};
}
constexpr std::array<std::array<ScriptChange, kScripts>, kScripts> kSwitches = [] {
    std::array<std::array<ScriptChange, kScripts>, kScripts> table{};
    for (std::size_t a = 0; a < kScripts; ++a) {
        for (std::size_t b = 0; b < kScripts; ++b)
            table[a][b] = SwitchCost(static_cast<Script>(a), static_cast<Script>(b));
    }
    return table;
}();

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

// Every character's kind, script, case and cost, taken from ICU's properties, its locales'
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
        const IcuSet simplified = Exemplars("zh", ULOCDATA_ES_STANDARD);
        const IcuSet traditional = Exemplars("zh_Hant", ULOCDATA_ES_STANDARD);
        const IcuSet russian = Exemplars("ru", ULOCDATA_ES_STANDARD);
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
                        if (!u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_IDEOGRAPHIC)) {
                            k.cost = cost::kCommonHan;
                            k.flags = 0;
                            break;
                        }
                        k.han = static_cast<std::uint8_t>(hanSets[c] | (held(gbk) ? kGbk : 0) |
                                                          (in(simplified, c) ? kEverydaySimplified : 0) |
                                                          (in(traditional, c) ? kEverydayTraditional : 0));
                        if (c >= 0x3400 && c <= 0x4DBF) k.cost = cost::kExtensionAHan;
                        break;
                    case Script::Latin:
                        k.cost = held(western)                               ? cost::kWesternLetter
                                 : (c >= 0x0100 && c <= 0x017F) || held(gbk) ? cost::kLatinLetter
                                                                             : cost::kRareLetter;
                        break;
                    case Script::Greek:
                        k.cost = held(gbk) || held(big5) ? cost::kGreekLetter : cost::kRareLetter;
                        break;
                    case Script::Cyrillic:
                        k.cost = in(russian, lower) ? cost::kRussianLetter
                                 : held(cyrillic)   ? cost::kCyrillicLetter
                                                    : cost::kRareLetter;
                        break;
                    default: break;
                }
                if (upper && k.cost < 255 - cost::kCapital) k.cost = static_cast<std::uint8_t>(k.cost + cost::kCapital);
            } else if (k.kind == Kind::Symbol) {
                const bool heldByAny = held(western) || held(cyrillic) || held(gbk) || held(big5);
                k.cost = in(punctuation, c) ? cost::kPunctuation : heldByAny ? cost::kHeldSymbol : cost::kSymbol;
            } else if (k.kind == Kind::Blank && c >= 0x80 && k.cost == 0) {
                // A digit beyond ASCII: the full-width ones of Chinese input, or a symbol.
                if (held(gbk) || held(big5)) {
                    k.cost = cost::kFullwidthDigit;
                } else {
                    k = {Kind::Symbol, Script::None, 0, cost::kSymbol};
                }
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
    // What an ideograph of the sets (HanSet bits) costs where the language writes Simplified
    // Chinese, Traditional Chinese or neither; 0 where none of the sets holds it.
    using HanCosts = std::array<std::uint8_t, 128>;
    const HanCosts& HanCostsOf(int codePage) const {
        return codePage == kCodePageSimplifiedChinese    ? simplified_
               : codePage == kCodePageTraditionalChinese ? traditional_
                                                         : either_;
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
        switch (uscript_getScript(static_cast<UChar32>(c), &status)) {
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

    // What ICU's properties alone tell; the costs of letters and symbols beyond ASCII follow from
    // the character sets (in the constructor, and as rare for characters beyond 16 bits).
    static CharInfo Classify(char32_t c) {
        if (c < 0x80) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                return {Kind::Letter, Script::Latin, static_cast<std::uint8_t>(kAscii | (c <= 'Z' ? kUpper : kLower)),
                        cost::kAsciiLetter};
            }
            if ((c < 0x20 && c != '\t') || c == 0x7F) return {Kind::NoText, Script::None, kAscii, cost::kNoText};
            if (c == '\'') return {Kind::Blank, Script::None, kAscii | kJoiner | kApostrophe, cost::kAsciiPunctuation};
            if (c >= '0' && c <= '9') return {Kind::Blank, Script::None, kAscii, cost::kAsciiDigit};
            if (c == ' ' || c == '\t') return {Kind::Blank, Script::None, kAscii, cost::kAsciiSpace};
            const bool common = std::string_view(".,-/()&:+#").find(static_cast<char>(c)) != std::string_view::npos;
            return {Kind::Blank, Script::None, kAscii, common ? cost::kAsciiPunctuation : cost::kAsciiSymbol};
        }
        const auto x = static_cast<UChar32>(c);
        if (u_hasBinaryProperty(x, UCHAR_NONCHARACTER_CODE_POINT))
            return {Kind::NoText, Script::None, 0, cost::kNoText};
        const Script script = ScriptOf(c);
        switch (u_charType(x)) {
            case U_UNASSIGNED:
            case U_CONTROL_CHAR:
            case U_SURROGATE:
            case U_LINE_SEPARATOR:
            case U_PARAGRAPH_SEPARATOR: return {Kind::NoText, Script::None, 0, cost::kNoText};
            case U_PRIVATE_USE_CHAR:
                return {Kind::NoText, Script::None, 0, c < 0x10000 ? cost::kPrivate : cost::kNoText};
            case U_FORMAT_CHAR:
                if (c == 0x00AD) return {Kind::Format, Script::None, 0, cost::kSoftHyphen};
                if (c >= 0x200B && c <= 0x200D) return {Kind::Format, Script::None, 0, cost::kJoinerFormat};
                return {Kind::Format, Script::None, 0, cost::kFormat};
            case U_NON_SPACING_MARK:
            case U_ENCLOSING_MARK:
            case U_COMBINING_SPACING_MARK: return {Kind::Mark, script, 0, cost::kMark};
            case U_SPACE_SEPARATOR:
                return {Kind::Blank, Script::None, 0, (c == 0x00A0 || c == 0x3000) ? cost::kSpace : cost::kOtherSpace};
            case U_DECIMAL_DIGIT_NUMBER: return {Kind::Blank, Script::None, 0, 0};
            case U_UPPERCASE_LETTER:
            case U_LOWERCASE_LETTER:
            case U_TITLECASE_LETTER:
            case U_MODIFIER_LETTER:
            case U_OTHER_LETTER: {
                // The modifier letters that are an apostrophe or accents standing alone (U+02BC,
                // U+02C6, U+02DC ...) are symbols to a reader.
                if (c == 0x02BC) return {Kind::Symbol, Script::None, kJoiner | kApostrophe, cost::kSymbol};
                if (u_charType(x) == U_MODIFIER_LETTER && script != Script::Han && script != Script::Kana) {
                    return {Kind::Symbol, Script::None, 0, cost::kSymbol};
                }
                std::uint8_t flags = 0;
                if (u_isUUppercase(x) || u_charType(x) == U_TITLECASE_LETTER) flags |= kUpper;
                if (u_isULowercase(x)) flags |= kLower;
                Cost base = cost::kRareLetter;
                switch (script) {
                    case Script::Han: base = c >= 0x10000 ? cost::kSupplementaryHan : cost::kRareHan; break;
                    case Script::Kana: base = cost::kKana; break;
                    case Script::Hangul: base = c >= 0xAC00 && c <= 0xD7A3 ? cost::kHangul : cost::kRareLetter; break;
                    case Script::Other: base = cost::kOtherLetter; break;
                    case Script::None: return {Kind::Symbol, Script::None, 0, cost::kSymbol};  // ª, º as symbols
                    default: break;
                }
                return {Kind::Letter, script, flags, static_cast<std::uint8_t>(base)};
            }
            default: {
                // Punctuation, symbols and numbers that are no digits (², ½, Ⅻ).
                std::uint8_t flags = 0;
                if (u_charType(x) == U_DASH_PUNCTUATION || c == 0x2019 || c == 0x00B7 || c == 0x2027) flags |= kJoiner;
                if (c == 0x2019) flags |= kApostrophe;
                if (u_charType(x) == U_START_PUNCTUATION) flags |= kOpening;
                if (u_charType(x) == U_END_PUNCTUATION) flags |= kClosing;
                return {Kind::Symbol, Script::None, flags, cost::kSymbol};
            }
        }
    }

    // A language's own sets cost less than the other Chinese language's.
    static HanCosts CostsOfSets(std::uint8_t ownEveryday, std::uint8_t ownCommon, std::uint8_t ownLess,
                                std::uint8_t otherEveryday, std::uint8_t otherCommon, std::uint8_t otherLess) {
        HanCosts costs{};
        for (std::size_t sets = 0; sets < costs.size(); ++sets) {
            const auto has = [&](std::uint8_t bits) { return (sets & bits) != 0; };
            costs[sets] = has(ownEveryday)                       ? cost::kEverydayHan
                          : has(ownCommon) || has(otherEveryday) ? cost::kCommonHan
                          : has(otherCommon)                     ? cost::kOtherCommonHan
                          : has(ownLess)                         ? cost::kLessCommonHan
                          : has(otherLess) || has(kGbk)          ? cost::kGbkHan
                                                                 : 0;
        }
        return costs;
    }

    std::array<CharInfo, 0x10000> table_{};
    std::array<std::uint8_t, 0x100> alphabets_{};
    const HanCosts simplified_ = CostsOfSets(kEverydaySimplified, kGbFirstLevel, kGbSecondLevel, kEverydayTraditional,
                                             kBig5Common, kBig5LessCommon);
    const HanCosts traditional_ = CostsOfSets(kEverydayTraditional, kBig5Common, kBig5LessCommon, kEverydaySimplified,
                                              kGbFirstLevel, kGbSecondLevel);
    const HanCosts either_ = CostsOfSets(kEverydaySimplified | kEverydayTraditional, kGbFirstLevel | kBig5Common,
                                         kGbSecondLevel | kBig5LessCommon, 0, 0, 0);
};

const CharTable& Chars() {
    static const CharTable table;
    return table;
}

Script NativeScript(int codePage) {
    switch (codePage) {
        case kCodePageCyrillic: return Script::Cyrillic;
        case kCodePageSimplifiedChinese:
        case kCodePageTraditionalChinese: return Script::Han;
        default: return Script::Latin;
    }
}

// ---- The weighing -------------------------------------------------------------------------------

// Adds up what the values of one reading cost, character by character, in one pass.
class Weighing {
public:
    explicit Weighing(int codePage)
        : chars_(Chars()),
          hanCosts_(chars_.HanCostsOf(codePage)),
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
        if (!letterOrDigit_ && wideSymbol_) cost_ += context::kSymbolsAlone;
        if ((previous_.flags & kOpening) != 0) cost_ += context::kBracketOpenAtEnd;
    }

    Cost cost() const { return cost_; }

private:
    void Char(char32_t c) {
        const CharInfo k = chars_.Of(c);
        Cost add = k.han != 0 && hanCosts_[k.han] != 0 ? hanCosts_[k.han] : k.cost;
        if (k.script == Script::Han && native_ == Script::Han && (k.held & held_) == 0) add += context::kHanNotHeld;
        switch (k.kind) {
            case Kind::Letter: add += Letter(c, k); break;
            case Kind::Mark:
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
                if (c == previousChar_) add = context::kRepeatedSymbol;
                if ((k.flags & kClosing) != 0 && previousChar_ == 0) add += context::kBracketOpenAtEnd;
                wideSymbol_ = true;
                if ((k.flags & kApostrophe) == 0) EndWord(c);
                break;
            case Kind::Blank:
                if ((k.flags & kApostrophe) == 0) EndWord(c);
                if (k.cost == cost::kAsciiSymbol && Wide(previous_)) add += context::kAsciiSymbolBesideWide;
                if (c >= '0' && c <= '9') letterOrDigit_ = true;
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
            const ScriptChange change =
                kSwitches[static_cast<std::size_t>(lastScript_)][static_cast<std::size_t>(k.script)];
            add += glued ? change.glued : change.apart;
            // A small Latin letter glued to an ideograph.
            if (glued &&
                ((k.script == Script::Han && lastScript_ == Script::Latin && (previous_.flags & kLower) != 0) ||
                 (k.script == Script::Latin && lastScript_ == Script::Han && (k.flags & kLower) != 0))) {
                add += context::kSmallLatinBesideHan;
            }
        } else if (glued && previous_.kind == Kind::Letter && (previous_.flags & kLower) != 0 &&
                   (k.flags & kUpper) != 0) {
            add += context::kCapitalAfterSmall;
        }
        if (!wordOpen_) {
            wordOpen_ = true;
            letters_ = 0;
            asciiLetters_ = 0;
            wideLatin_ = 0;
            cyrillic_ = false;
            alphabets_ = kEveryAlphabet;
        }
        if (runLength_ > 0 && k.script != lastScript_) EndRun(c);
        if (runLength_ == 0)
            runBesideWide_ =
                (glued && lastScript_ == Script::Han) || (previous_.kind == Kind::Symbol && Wide(previous_));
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
        if (runLength_ == 1 && alphabet && !(next == '.' && (runFlags_ & kUpper) != 0)) {
            if (runWide_ == 1) {
                cost_ += context::kLoneLetter;
            } else if (runBesideWide_ || chars_.Of(next).script == Script::Han) {
                cost_ += context::kLoneAsciiBesideHan;
            }
        }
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
    const CharTable::HanCosts& hanCosts_;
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
    std::uint8_t runFlags_ = 0;   // of its last letter
};

// How much likelier UTF-8 is, before any text is read, for a file of valid UTF-8 with characters
// of several bytes: the text of a single-byte code page is as good as never such a file, a short
// Chinese one often is.
double Utf8Prior(int codePage) {
    return codePage == kCodePageSimplifiedChinese || codePage == kCodePageTraditionalChinese ? 0.0 : 10.0;
}

// Readings nearer than this (in bits) are the user's to choose.
constexpr double kNear = 5.0;
// Past this, no value the file may still hold turns the outcome: the weighing stops.
constexpr Cost kSettled = Bits(4000);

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
    const Cost prior = Bits(Utf8Prior(codePage.codePage()));
    std::array<char16_t, kPiece> units{};
    bool differ = false;
    bool settled = false;  // for the code page: only whether it decodes the rest is left to see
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
        Shown shownUtf8;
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
        if (first) reading.asCodePage = shownCodePage.Text();
        if (settled && decodes) continue;
        if (first) {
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
        asCodePage.End();
        asUtf8.Begin();
        for (std::size_t from = 0; from < value.size();) {
            const std::size_t n = WholeUtf8Prefix(value.substr(from), kPiece);
            asUtf8.Feed(std::u16string_view(units.data(), Utf8ToUtf16Into(value.substr(from, n), units.data())));
            from += n;
        }
        asUtf8.End();
        const Cost odds = asCodePage.cost() - asUtf8.cost() + prior;
        // UTF-8 far ahead: the file is UTF-8 throughout, and nothing it may still hold turns that.
        if (odds > kSettled) {
            reading.utf8Odds = static_cast<double>(odds) / 4.0;
            return reading;
        }
        settled = odds < -kSettled;
    }
    reading.utf8Odds = static_cast<double>(asCodePage.cost() - asUtf8.cost() + prior) / 4.0;
    if (!differ || reading.utf8Odds <= 0) reading.encoding = TextFileEncoding::CodePage;
    reading.twoWays = differ && reading.utf8Odds > -kNear && reading.utf8Odds < kNear;
    return reading;
}

}  // namespace k230r
