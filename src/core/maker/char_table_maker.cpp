// Makes the table of characters that the weighing of a text file's readings looks up (char_table.h),
// and the plain forms of the characters the packed texts store (plain_letters.h): run when the
// program is built, it writes char_table_data.cpp.
//
// What a character is comes from ICU: its category, script, case and decompositions, the scripts a
// shared character belongs to; the everyday letters of each script from ICU's exemplar characters
// (the Russian alphabet, the six Cyrillic alphabets one of which a word keeps to, the letters of the
// languages written in Latin, the everyday characters of Simplified and of Traditional Chinese, the
// punctuation of the languages the code pages write). Which characters the code pages hold, and in
// which set (GB 2312's first and second level, Big5's common and less common set), comes from what
// every code of each decodes to. Where the build machine's ICU lacks a locale or its iconv a code
// page, the maker stops the build with a message rather than make another table; the table names
// the ICU, Unicode and iconv it was made with.
#include <unicode/uchar.h>
#include <unicode/ulocdata.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>
#include <unicode/utrans.h>
#include <unicode/uversion.h>
#ifdef __GLIBC__
#include <gnu/libc-version.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/char_table.h"
#include "core/text/code_page.h"
#include "core/text/plain_letters.h"

namespace k230r::chars {
namespace {

// The symbols users write in names beside the punctuation of their language, whichever code page
// holds them, in every edition: units and signs of radio work, fractions, the marks of brands and
// numbers. The degree sign, the commonest, has a class of its own.
constexpr char16_t kEverydaySymbols[] = {u'\u00b1', u'\u00b5', u'\u00bd', u'\u00bc', u'\u00be', u'\u00b2',
                                         u'\u00b3', u'\u00d7', u'\u00a9', u'\u00ae', u'\u2122', u'\u20ac',
                                         u'\u00a3', u'\u2116', u'\u2022', u'\u2103'};

// The marks of documents that the languages' punctuation lists hold, which names hardly use
// (sections, paragraphs, footnotes, per mille, primes): symbols of their code pages to a name.
constexpr bool DocumentMark(char32_t c) {
    return c == 0x00A7 || c == 0x00B6 || c == 0x2020 || c == 0x2021 || c == 0x2030 || c == 0x2032 || c == 0x2033 ||
           c == 0x2035 || c == 0x203B || c == 0x203E;
}

// The alphabets of the languages the Cyrillic code page writes, a bit each: a word keeps to one.
constexpr const char* kCyrillicLocales[] = {"ru", "uk", "be", "bg", "sr", "mk"};
static_assert((1u << std::size(kCyrillicLocales)) - 1 == kEveryCyrillicAlphabet);
// The languages of Europe written in the Latin script, and those beyond it, whose letters the
// Western code page lacks ("ɗ", "ư", "ə") are rarer in its files than those of the east of Europe.
constexpr const char* kEuropeanLatinLocales[] = {"bs", "ca", "cs", "cy", "da", "de", "en", "eo", "es", "et", "eu",
                                                 "fi", "fo", "fr", "ga", "gl", "hr", "hu", "is", "it", "lb", "lt",
                                                 "lv", "mt", "nb", "nl", "pl", "pt", "rm", "ro", "se", "sk", "sl",
                                                 "sq", "sv", "tr"};
constexpr const char* kFarLatinLocales[] = {"af", "az", "ha", "id", "kl", "sw", "tk", "uz", "vi", "yo"};

struct SetCloser {
    void operator()(USet* set) const { uset_close(set); }
};
using IcuSet = std::unique_ptr<USet, SetCloser>;
// The ICU set of a locale's exemplar characters of one type. ICU gives a locale it lacks as its
// default locale (the build machine's language) or as the root's data, with only a warning; the
// table would then differ from one build machine to another without a word, so the maker stops.
// A set the locale takes from a parent of its own ("nb" from "no") is the locale's.
IcuSet Exemplars(const char* locale, ULocaleDataExemplarSetType type) {
    const auto refuse = [&](const char* what, UErrorCode status) {
        throw std::runtime_error(std::string("ICU ") + what + " \"" + locale + "\" (" + u_errorName(status) +
                                 "): the table of characters needs the letters ICU's full data holds for it");
    };
    UErrorCode status = U_ZERO_ERROR;
    ULocaleData* data = ulocdata_open(locale, &status);
    if (U_FAILURE(status)) refuse("cannot open the locale", status);
    if (status != U_ZERO_ERROR) {
        ulocdata_close(data);
        refuse("lacks the locale", status);
    }
    USet* set = ulocdata_getExemplarSet(data, nullptr, 0, type, &status);
    ulocdata_close(data);
    if (U_FAILURE(status) || set == nullptr) refuse("has no exemplar characters for the locale", status);
    if (status == U_USING_DEFAULT_WARNING) {
        uset_close(set);
        refuse("has only the root's exemplar characters for the locale", status);
    }
    return IcuSet(set);
}
bool In(const IcuSet& set, char32_t c) { return uset_contains(set.get(), static_cast<UChar32>(c)) != 0; }

Script ScriptOf(UScriptCode script) {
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
Script ScriptOf(char32_t c) {
    // The full-width Latin letters of Chinese input stand among ideographs.
    if (c >= 0xFF21 && c <= 0xFF5A) return Script::Han;
    UErrorCode status = U_ZERO_ERROR;
    return ScriptOf(uscript_getScript(static_cast<UChar32>(c), &status));
}

// Whether the character belongs to scripts none of the program's languages writes only: by its
// script, or, for one several scripts share, by all of them.
bool OfOtherScripts(char32_t c) {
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

// What ICU's properties alone tell; the classes of letters, symbols, marks and digits beyond ASCII
// follow from the character sets (Make).
CharInfo Classify(char32_t c) {
    if (c < 0x80) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            return {Kind::Letter, Script::Latin, CharClass::AsciiLetter,
                    static_cast<std::uint8_t>(kAscii | (c <= 'Z' ? kUpper : kLower))};
        }
        if ((c < 0x20 && c != '\t') || c == 0x7F) return {Kind::NoText, Script::None, CharClass::NoText, kAscii};
        if (c == '\'') return {Kind::Blank, Script::None, CharClass::AsciiPunctuation, kAscii | kJoiner | kApostrophe};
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
        case U_PRIVATE_USE_CHAR: return {Kind::NoText, Script::None, c < 0x10000 ? CharClass::Private : CharClass::NoText};
        case U_FORMAT_CHAR:
            if (c == 0x00AD) return {Kind::Format, Script::None, CharClass::SoftHyphen};
            if (u_hasBinaryProperty(x, UCHAR_VARIATION_SELECTOR)) return {Kind::Format, Script::None, CharClass::VariationSelector};
            if (c >= 0x200B && c <= 0x200D) return {Kind::Format, Script::None, CharClass::JoinerFormat};
            return {Kind::Format, Script::None, CharClass::Format};
        case U_NON_SPACING_MARK:
            if (u_hasBinaryProperty(x, UCHAR_VARIATION_SELECTOR)) return {Kind::Format, Script::None, CharClass::VariationSelector};
            [[fallthrough]];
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
                return {Kind::Symbol, Script::None, CharClass::AccentSymbol};
            }
            std::uint8_t flags = 0;
            if (u_isUUppercase(x) || u_charType(x) == U_TITLECASE_LETTER) flags |= kUpper;
            // A small letter without a capital ("ß") stands in words of capitals too.
            if (u_isULowercase(x) && u_toupper(x) != x) flags |= kLower;
            CharClass cls = CharClass::RareLetter;
            switch (script) {
                case Script::Han:
                    if (!u_hasBinaryProperty(x, UCHAR_IDEOGRAPHIC)) return {Kind::Letter, Script::Han, CharClass::HanLetter};
                    cls = c >= 0x10000                  ? CharClass::SupplementaryIdeograph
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
            // hyphen, the Arabic comma) is as rare as their letters; accents standing alone ("˟", "˝")
            // are symbols of their own.
            const CharClass cls = u_charType(x) == U_MODIFIER_SYMBOL ? CharClass::AccentSymbol
                                  : OfOtherScripts(c)                ? CharClass::RareSymbol
                                                                     : CharClass::Symbol;
            return {Kind::Symbol, Script::None, cls, flags};
        }
    }
}

// The set of GB 2312 or Big5 the code of a Chinese code page is in.
std::uint8_t HanSetsOf(int codePage, int lead, int trail) {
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

struct Tables {
    std::vector<CharInfo> bmp = std::vector<CharInfo>(0x10000);
    std::vector<CharRange> supplementary;
    std::array<std::uint8_t, 0x100> cyrillic{};
    std::vector<std::uint32_t> compositions;
};

Tables Make() {
    Tables t;
    // Which code pages hold each character, and in which set of the Chinese ones, read from what
    // every code of each decodes to.
    std::vector<std::uint8_t> heldBy(0x10000);
    std::vector<std::uint8_t> hanSets(0x10000);
    for (const Edition& e : kEditions) {
        const CodePageConverter page(e.codePage);
        // A code page the system cannot convert would be read as Latin-1: the table would say the
        // code page holds what it does not.
        if (!page.available()) {
            throw std::runtime_error("the system's iconv cannot convert code page " + std::to_string(e.codePage) +
                                     ": the table of characters needs what every code of it is");
        }
        const auto mark = [&](std::string_view code, std::uint8_t sets) {
            char16_t units[2];
            if (page.DecodeInto(code, units) != 1 || units[0] == u'\uFFFD') return;
            heldBy[units[0]] |= e.held;
            hanSets[units[0]] |= sets;
        };
        for (int b = 0; b < 0x100; ++b) mark(std::string(1, static_cast<char>(b)), 0);
        if (!page.isDoubleByte()) continue;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                mark(std::string_view(code, 2), HanSetsOf(e.codePage, lead, trail));
            }
        }
    }
    const auto heldByPage = [&](int codePage) { return EditionOf(codePage).held; };
    const std::uint8_t western = heldByPage(kCodePageWestern);
    const std::uint8_t cyrillic = heldByPage(kCodePageCyrillic);
    const std::uint8_t gbk = heldByPage(kCodePageSimplifiedChinese);
    const std::uint8_t big5 = heldByPage(kCodePageTraditionalChinese);

    // The combining accents of the letters the code pages hold, as text decomposed writes them ("e"
    // and U+0301 for "é"), and the pairs that make such a letter.
    std::vector<bool> accents(0x10000);
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no normalizer");
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (heldBy[c] == 0) continue;
        UChar parts[8];
        UErrorCode decomposed = U_ZERO_ERROR;
        const int32_t n = unorm2_getDecomposition(nfd, static_cast<UChar32>(c), parts, 8, &decomposed);
        for (int32_t i = 1; i < n && U_SUCCESS(decomposed); ++i) accents[parts[i]] = true;
    }
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (heldBy[c] == 0) continue;
        UChar parts[4];
        UErrorCode raw = U_ZERO_ERROR;
        const int32_t n = unorm2_getRawDecomposition(nfd, static_cast<UChar32>(c), parts, 4, &raw);
        if (U_FAILURE(raw) || n != 2) continue;
        if (unorm2_composePair(nfc, parts[0], parts[1]) == static_cast<UChar32>(c)) {
            t.compositions.push_back(static_cast<std::uint32_t>(parts[0]) << 16 | parts[1]);
        }
    }
    std::sort(t.compositions.begin(), t.compositions.end());

    const IcuSet simplified = Exemplars("zh", ULOCDATA_ES_STANDARD);
    const IcuSet traditional = Exemplars("zh_Hant", ULOCDATA_ES_STANDARD);
    const IcuSet russian = Exemplars("ru", ULOCDATA_ES_STANDARD);
    const IcuSet greek = Exemplars("el", ULOCDATA_ES_STANDARD);
    // The letters the languages written in the Latin script use, beyond what the code pages hold
    // (Romanian "ș", Turkish "ğ", Vietnamese "ư"): the rest of Latin is the phonetic alphabet and
    // letters hardly anyone writes.
    IcuSet european(uset_openEmpty());
    for (const char* locale : kEuropeanLatinLocales) {
        uset_addAll(european.get(), Exemplars(locale, ULOCDATA_ES_STANDARD).get());
    }
    IcuSet latin(uset_openEmpty());
    uset_addAll(latin.get(), european.get());
    for (const char* locale : kFarLatinLocales) uset_addAll(latin.get(), Exemplars(locale, ULOCDATA_ES_STANDARD).get());
    IcuSet punctuation(uset_openEmpty());
    for (const char* locale :
         {"en", "de", "fr", "es", "it", "pt", "nl", "pl", "sv", "ru", "uk", "be", "bg", "sr", "zh", "zh_Hant"}) {
        uset_addAll(punctuation.get(), Exemplars(locale, ULOCDATA_ES_PUNCTUATION).get());
    }
    std::vector<IcuSet> cyrillicAlphabets;
    for (const char* locale : kCyrillicLocales) cyrillicAlphabets.push_back(Exemplars(locale, ULOCDATA_ES_STANDARD));

    for (char32_t c = 0; c < 0x10000; ++c) {
        const auto held = [&](std::uint8_t codePages) { return (heldBy[c] & codePages) != 0; };
        CharInfo k = Classify(c);
        const bool upper = (k.flags & kUpper) != 0;
        const char32_t lower = upper ? static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))) : c;
        if (k.kind == Kind::Letter && c >= 0x80) {
            switch (k.script) {
                case Script::Han:
                    if (k.cls != CharClass::HanLetter) {
                        k.han = static_cast<std::uint8_t>(hanSets[c] | (held(gbk) ? kGbk : 0) |
                                                          (In(simplified, c) ? kEverydaySimplified : 0) |
                                                          (In(traditional, c) ? kEverydayTraditional : 0));
                    }
                    break;
                case Script::Latin:
                    // "ƒ", which the Western code page holds, is a sign rather than a letter of it.
                    k.cls = held(western) && In(latin, lower) ? CharClass::WesternLetter
                            : held(western) || (c >= 0x0100 && c <= 0x017F) || In(european, lower)
                                ? CharClass::LatinLetter
                            : held(gbk) || In(latin, lower) ? CharClass::FarLatinLetter
                                                            : CharClass::RareLatinLetter;
                    break;
                case Script::Greek:
                    k.cls = held(gbk) || held(big5)                  ? CharClass::GreekLetter
                            : In(greek, lower) || In(greek, c) ? CharClass::GreekWordLetter
                                                               : CharClass::RareLetter;
                    break;
                case Script::Cyrillic:
                    k.cls = In(russian, lower)  ? CharClass::RussianLetter
                            : held(cyrillic) ? CharClass::CyrillicLetter
                                             : CharClass::RareLetter;
                    break;
                default: break;
            }
        } else if (k.kind == Kind::Symbol) {
            const bool heldByAny = heldBy[c] != 0;
            const bool everyday = std::find(std::begin(kEverydaySymbols), std::end(kEverydaySymbols), c) !=
                                  std::end(kEverydaySymbols);
            k.cls = c == 0x00B0                                          ? CharClass::DegreeSign
                    : everyday                                           ? CharClass::EverydaySymbol
                    : In(punctuation, c) && !DocumentMark(c)             ? CharClass::Punctuation
                    : u_charType(static_cast<UChar32>(c)) == U_MATH_SYMBOL ? CharClass::MathSymbol
                    : k.cls == CharClass::RareSymbol || k.cls == CharClass::AccentSymbol ? k.cls
                    : heldByAny                                          ? CharClass::HeldSymbol
                                                                         : CharClass::Symbol;
        } else if (k.kind == Kind::Mark && accents[c]) {
            k.cls = CharClass::AccentMark;
        } else if (k.cls == CharClass::FullwidthDigit && !held(gbk) && !held(big5)) {
            // A digit of another script: a symbol to the users of the program's languages, as rare as
            // the script's letters where none of them writes it.
            k = {Kind::Symbol, Script::None, OfOtherScripts(c) ? CharClass::RareSymbol : CharClass::Symbol};
        }
        k.held = heldBy[c];
        t.bmp[c] = k;
        if (k.script == Script::Cyrillic && lower >= 0x0400 && lower < 0x0500) {
            std::uint8_t bits = 0;
            for (std::size_t i = 0; i < cyrillicAlphabets.size(); ++i) {
                if (In(cyrillicAlphabets[i], lower)) bits = static_cast<std::uint8_t>(bits | 1u << i);
            }
            t.cyrillic[c - 0x0400] = bits;
        }
    }
    // Beyond 16 bits: ranges of characters alike.
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        const CharInfo k = Classify(c);
        const auto same = [&](const CharInfo& a) {
            return a.kind == k.kind && a.script == k.script && a.cls == k.cls && a.flags == k.flags && a.han == k.han &&
                   a.held == k.held;
        };
        if (t.supplementary.empty() || !same(t.supplementary.back().info)) t.supplementary.push_back({c, k});
    }
    return t;
}

// The plain forms of the characters beyond ASCII, one character at a time, as ICU's Latin-ASCII
// transliteration writes them: those it writes in printable ASCII, of at most kPlainFormChars.
std::vector<PlainForm> PlainForms() {
    UErrorCode status = U_ZERO_ERROR;
    const UChar id[] = u"Latin-ASCII";
    UTransliterator* latinAscii = utrans_openU(id, -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
    if (U_FAILURE(status) || latinAscii == nullptr) {
        throw std::runtime_error(std::string("ICU lacks the transliteration Latin-ASCII (") + u_errorName(status) +
                                 "): the plain letters of the packed texts need it");
    }
    const std::unique_ptr<UTransliterator, void (*)(UTransliterator*)> closer(latinAscii, utrans_close);
    std::vector<PlainForm> forms;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        UChar text[16] = {static_cast<UChar>(c)};
        int32_t length = 1;
        int32_t limit = 1;
        status = U_ZERO_ERROR;
        utrans_transUChars(latinAscii, text, &length, static_cast<int32_t>(std::size(text)), 0, &limit, &status);
        if (U_FAILURE(status) || length < 1 || static_cast<std::size_t>(length) > kPlainFormChars) continue;
        if (length == 1 && text[0] == c) continue;
        PlainForm form{static_cast<char16_t>(c), {}};
        bool plain = true;
        for (int32_t i = 0; i < length; ++i) {
            plain = plain && text[i] >= 0x20 && text[i] < 0x7F;
            form.to[i] = static_cast<char>(text[i]);
        }
        if (plain) forms.push_back(form);
    }
    return forms;
}

// What the table was made with: another ICU or another C library's iconv may make another table.
struct MadeWith {
    std::string icu, unicode, iconv;
};
MadeWith Versions() {
    const auto text = [](const UVersionInfo version) {
        char buffer[U_MAX_VERSION_STRING_LENGTH];
        u_versionToString(version, buffer);
        return std::string(buffer);
    };
    UVersionInfo version;
    MadeWith m;
    u_getVersion(version);
    m.icu = text(version);
    u_getUnicodeVersion(version);
    m.unicode = text(version);
#ifdef __GLIBC__
    m.iconv = std::string("glibc ") + gnu_get_libc_version();
#else
    m.iconv = "the C library";
#endif
    return m;
}

void Write(const Tables& t, const std::vector<PlainForm>& plain, const MadeWith& made, std::ostream& out) {
    out << "// Made by char_table_maker when the program was built: the table of characters (char_table.h),\n"
           "// from ICU "
        << made.icu << " (Unicode " << made.unicode << ") and the code pages of " << made.iconv
        << "'s iconv.\n"
           "#include \"core/text/char_table.h\"\n"
           "#include \"core/text/plain_letters.h\"\n\n"
           "namespace k230r::chars {\n\n"
        << "const char kMadeWithIcu[] = \"" << made.icu << "\";\n"
        << "const char kMadeWithUnicode[] = \"" << made.unicode << "\";\n"
        << "const char kMadeWithIconv[] = \"" << made.iconv << "\";\n\n"
           "#define C(kind, script, cls, flags, han, held) \\\n"
           "    {Kind(kind), Script(script), CharClass(cls), flags, han, held}\n";
    const auto info = [&](const CharInfo& k) {
        return "C(" + std::to_string(static_cast<int>(k.kind)) + "," + std::to_string(static_cast<int>(k.script)) + "," +
               std::to_string(static_cast<int>(k.cls)) + "," + std::to_string(k.flags) + "," + std::to_string(k.han) +
               "," + std::to_string(k.held) + ")";
    };
    out << "const CharInfo kBmp[0x10000] = {\n";
    for (std::size_t c = 0; c < t.bmp.size(); ++c) out << info(t.bmp[c]) << (c % 12 == 11 ? ",\n" : ",");
    out << "};\n\nconst CharRange kSupplementary[] = {\n";
    for (const CharRange& r : t.supplementary) out << "{" << static_cast<unsigned long>(r.first) << "," << info(r.info) << "},\n";
    out << "};\nconst std::size_t kSupplementaryRanges = " << t.supplementary.size() << ";\n\n";
    out << "const std::uint8_t kCyrillicAlphabets[0x100] = {";
    for (std::size_t i = 0; i < t.cyrillic.size(); ++i) out << (i % 32 == 0 ? "\n" : "") << static_cast<int>(t.cyrillic[i]) << ",";
    out << "};\n\nconst std::uint32_t kHeldCompositions[] = {";
    for (std::size_t i = 0; i < t.compositions.size(); ++i) out << (i % 8 == 0 ? "\n" : "") << t.compositions[i] << "u,";
    out << "};\nconst std::size_t kHeldCompositionCount = " << t.compositions.size() << ";\n\n";
    out << "#undef C\n\n}  // namespace k230r::chars\n\n";
    out << "namespace k230r {\n\nconst PlainForm kPlainForms[] = {";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        out << (i % 6 == 0 ? "\n" : " ") << "{" << static_cast<unsigned>(plain[i].from) << ",{";
        for (const char c : std::string_view(plain[i].to)) out << static_cast<int>(c) << ",";
        out << "0}},";
    }
    out << "};\nconst std::size_t kPlainFormCount = " << plain.size() << ";\n\n}  // namespace k230r\n";
}

}  // namespace
}  // namespace k230r::chars

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: char_table_maker OUTPUT.cpp\n";
        return 2;
    }
    try {
        const k230r::chars::Tables tables = k230r::chars::Make();
        const std::string path = argv[1];
        {
            std::ofstream out(path + ".part", std::ios::binary);
            k230r::chars::Write(tables, k230r::chars::PlainForms(), k230r::chars::Versions(), out);
            if (!out) throw std::runtime_error("cannot write " + path);
        }
        if (std::rename((path + ".part").c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + path);
    } catch (const std::exception& e) {
        std::cerr << "char_table_maker: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
