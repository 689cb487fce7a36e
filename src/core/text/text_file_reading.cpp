#include "core/text/text_file_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// ---- What a character is ---------------------------------------------------------------------

enum class Kind : std::uint8_t {
    Separator,  // ASCII punctuation and controls, spaces: what ends a word
    Digit,
    Letter,
    Mark,    // a combining mark
    Joiner,  // an apostrophe between two letters, which it joins into one word
    Symbol,  // a symbol or punctuation beyond ASCII
    NoText,  // a control, format, private or unassigned character
};

// Scripts as far as the rules tell them apart. Other: every script none of the program's
// character sets writes (Armenian, Hebrew, Arabic, Indic ...), one script to the rules.
enum class Script : std::uint8_t { None, Latin, Greek, Cyrillic, Cjk, Other };

// The case of a letter, or how a range alternates it.
enum class CaseRule : std::uint8_t { None, Upper, Lower, EvenUpper, OddUpper };

struct Range {
    char32_t first;
    char32_t last;
    Kind kind;
    Script script = Script::None;
    CaseRule caseRule = CaseRule::None;
    bool han = false;  // an ideograph
};

constexpr Range Sep(char32_t a, char32_t b) { return {a, b, Kind::Separator}; }
constexpr Range Sym(char32_t a, char32_t b) { return {a, b, Kind::Symbol}; }
constexpr Range None(char32_t a, char32_t b) { return {a, b, Kind::NoText}; }
constexpr Range Let(char32_t a, char32_t b, Script s, CaseRule c = CaseRule::None) { return {a, b, Kind::Letter, s, c}; }
constexpr Range Han(char32_t a, char32_t b) { return {a, b, Kind::Letter, Script::Cjk, CaseRule::None, true}; }
constexpr Range MarkOf(char32_t a, char32_t b, Script s) { return {a, b, Kind::Mark, s}; }

constexpr Script kLatin = Script::Latin;
constexpr Script kGreek = Script::Greek;
constexpr Script kCyrillic = Script::Cyrillic;
constexpr Script kCjk = Script::Cjk;
constexpr Script kOther = Script::Other;
constexpr CaseRule kUpper = CaseRule::Upper;
constexpr CaseRule kLower = CaseRule::Lower;
constexpr CaseRule kEven = CaseRule::EvenUpper;
constexpr CaseRule kOdd = CaseRule::OddUpper;

// Every code point, in order and without gaps. The blocks the misreadings of the code pages land
// in (U+0080 to U+07FF) are told exactly; beyond them, by block.
constexpr Range kRanges[] = {
    Sep(0x0000, 0x002F), {0x0030, 0x0039, Kind::Digit}, Sep(0x003A, 0x0040), Let(0x0041, 0x005A, kLatin, kUpper),
    Sep(0x005B, 0x0060), Let(0x0061, 0x007A, kLatin, kLower), Sep(0x007B, 0x007F), None(0x0080, 0x009F),
    Sym(0x00A0, 0x00AC), None(0x00AD, 0x00AD), Sym(0x00AE, 0x00BF), Let(0x00C0, 0x00D6, kLatin, kUpper),
    Sym(0x00D7, 0x00D7), Let(0x00D8, 0x00DE, kLatin, kUpper), Let(0x00DF, 0x00F6, kLatin, kLower), Sym(0x00F7, 0x00F7),
    Let(0x00F8, 0x00FF, kLatin, kLower),
    // Latin Extended-A and -B.
    Let(0x0100, 0x0137, kLatin, kEven), Let(0x0138, 0x0138, kLatin, kLower), Let(0x0139, 0x0148, kLatin, kOdd),
    Let(0x0149, 0x0149, kLatin, kLower), Let(0x014A, 0x0177, kLatin, kEven), Let(0x0178, 0x0178, kLatin, kUpper),
    Let(0x0179, 0x017E, kLatin, kOdd), Let(0x017F, 0x017F, kLatin, kLower), Let(0x0180, 0x0191, kLatin),
    Let(0x0192, 0x0192, kLatin, kLower), Let(0x0193, 0x01CC, kLatin), Let(0x01CD, 0x01DC, kLatin, kOdd),
    Let(0x01DD, 0x0217, kLatin), Let(0x0218, 0x021B, kLatin, kEven), Let(0x021C, 0x024F, kLatin),
    Let(0x0250, 0x02AF, kLatin, kLower), Sym(0x02B0, 0x02FF), MarkOf(0x0300, 0x036F, Script::None),
    // Greek and Coptic.
    Let(0x0370, 0x0373, kGreek, kEven), Sym(0x0374, 0x0375), Let(0x0376, 0x0377, kGreek, kEven), None(0x0378, 0x0379),
    Sym(0x037A, 0x037A), Let(0x037B, 0x037D, kGreek, kLower), Sym(0x037E, 0x037E), Let(0x037F, 0x037F, kGreek, kUpper),
    None(0x0380, 0x0383), Sym(0x0384, 0x0385), Let(0x0386, 0x0386, kGreek, kUpper), Sym(0x0387, 0x0387),
    Let(0x0388, 0x038A, kGreek, kUpper), None(0x038B, 0x038B), Let(0x038C, 0x038C, kGreek, kUpper), None(0x038D, 0x038D),
    Let(0x038E, 0x038F, kGreek, kUpper), Let(0x0390, 0x0390, kGreek, kLower), Let(0x0391, 0x03A1, kGreek, kUpper),
    None(0x03A2, 0x03A2), Let(0x03A3, 0x03AB, kGreek, kUpper), Let(0x03AC, 0x03CE, kGreek, kLower),
    Let(0x03CF, 0x03F5, kGreek), Sym(0x03F6, 0x03F6), Let(0x03F7, 0x03FF, kGreek),
    // Cyrillic and its supplement.
    Let(0x0400, 0x042F, kCyrillic, kUpper), Let(0x0430, 0x045F, kCyrillic, kLower), Let(0x0460, 0x0481, kCyrillic, kEven),
    Sym(0x0482, 0x0482), MarkOf(0x0483, 0x0489, kCyrillic), Let(0x048A, 0x04BF, kCyrillic, kEven),
    Let(0x04C0, 0x04C0, kCyrillic, kUpper), Let(0x04C1, 0x04CE, kCyrillic, kOdd), Let(0x04CF, 0x04CF, kCyrillic, kLower),
    Let(0x04D0, 0x052F, kCyrillic, kEven),
    // Armenian, Hebrew, Arabic, Syriac, Thaana, NKo: their marks, and the code points unassigned.
    None(0x0530, 0x0530), Let(0x0531, 0x0556, kOther), None(0x0557, 0x0558), Let(0x0559, 0x058A, kOther),
    None(0x058B, 0x058C), Let(0x058D, 0x058F, kOther), None(0x0590, 0x0590), MarkOf(0x0591, 0x05BD, kOther),
    Let(0x05BE, 0x05BE, kOther), MarkOf(0x05BF, 0x05BF, kOther), Let(0x05C0, 0x05C0, kOther),
    MarkOf(0x05C1, 0x05C2, kOther), Let(0x05C3, 0x05C3, kOther), MarkOf(0x05C4, 0x05C5, kOther),
    Let(0x05C6, 0x05C6, kOther), MarkOf(0x05C7, 0x05C7, kOther), None(0x05C8, 0x05CF), Let(0x05D0, 0x05EA, kOther),
    None(0x05EB, 0x05EE), Let(0x05EF, 0x05F4, kOther), None(0x05F5, 0x0605), Let(0x0606, 0x060F, kOther),
    MarkOf(0x0610, 0x061A, kOther), Let(0x061B, 0x061B, kOther), None(0x061C, 0x061C), Let(0x061D, 0x064A, kOther),
    MarkOf(0x064B, 0x065F, kOther), Let(0x0660, 0x066F, kOther), MarkOf(0x0670, 0x0670, kOther),
    Let(0x0671, 0x06D5, kOther), MarkOf(0x06D6, 0x06DC, kOther), None(0x06DD, 0x06DD), Let(0x06DE, 0x06DE, kOther),
    MarkOf(0x06DF, 0x06E4, kOther), Let(0x06E5, 0x06E6, kOther), MarkOf(0x06E7, 0x06E8, kOther),
    Let(0x06E9, 0x06E9, kOther), MarkOf(0x06EA, 0x06ED, kOther), Let(0x06EE, 0x070D, kOther), None(0x070E, 0x070F),
    Let(0x0710, 0x0710, kOther), MarkOf(0x0711, 0x0711, kOther), Let(0x0712, 0x072F, kOther),
    MarkOf(0x0730, 0x074A, kOther), None(0x074B, 0x074C), Let(0x074D, 0x07A5, kOther), MarkOf(0x07A6, 0x07B0, kOther),
    Let(0x07B1, 0x07B1, kOther), None(0x07B2, 0x07BF), Let(0x07C0, 0x07EA, kOther), MarkOf(0x07EB, 0x07F3, kOther),
    Let(0x07F4, 0x07FA, kOther), None(0x07FB, 0x07FC), MarkOf(0x07FD, 0x07FD, kOther), Let(0x07FE, 0x10FF, kOther),
    // Beyond: by block.
    Let(0x1100, 0x11FF, kCjk), Let(0x1200, 0x1AAF, kOther), MarkOf(0x1AB0, 0x1AFF, Script::None),
    Let(0x1B00, 0x1DBF, kOther), MarkOf(0x1DC0, 0x1DFF, Script::None), Let(0x1E00, 0x1EFF, kLatin, kEven),
    Let(0x1F00, 0x1FFF, kGreek), Sep(0x2000, 0x200A), None(0x200B, 0x200F), Sym(0x2010, 0x2027), None(0x2028, 0x202E),
    Sep(0x202F, 0x202F), Sym(0x2030, 0x205E), Sep(0x205F, 0x205F), None(0x2060, 0x206F), Sym(0x2070, 0x20CF),
    MarkOf(0x20D0, 0x20FF, Script::None), Sym(0x2100, 0x2BFF), Let(0x2C00, 0x2DFF, kOther), Sym(0x2E00, 0x2FFF),
    Sep(0x3000, 0x3000), Sym(0x3001, 0x3004), Let(0x3005, 0x3007, kCjk), Sym(0x3008, 0x303F), Let(0x3040, 0x3098, kCjk),
    MarkOf(0x3099, 0x309A, kCjk), Let(0x309B, 0x318F, kCjk), Sym(0x3190, 0x319F), Let(0x31A0, 0x31BF, kCjk),
    Sym(0x31C0, 0x31EF), Let(0x31F0, 0x31FF, kCjk), Sym(0x3200, 0x33FF), Han(0x3400, 0x4DBF), Sym(0x4DC0, 0x4DFF),
    Han(0x4E00, 0x9FFF), Let(0xA000, 0xABFF, kOther), Let(0xAC00, 0xD7FF, kCjk), None(0xD800, 0xF8FF),
    Han(0xF900, 0xFAFF), Let(0xFB00, 0xFDCF, kOther), None(0xFDD0, 0xFDEF), Let(0xFDF0, 0xFDFF, kOther),
    None(0xFE00, 0xFE0F), Sym(0xFE10, 0xFE1F), MarkOf(0xFE20, 0xFE2F, Script::None), Sym(0xFE30, 0xFE6F),
    Let(0xFE70, 0xFEFE, kOther), None(0xFEFF, 0xFF00), Sym(0xFF01, 0xFF0F), {0xFF10, 0xFF19, Kind::Digit},
    Sym(0xFF1A, 0xFF20), Let(0xFF21, 0xFF3A, kCjk), Sym(0xFF3B, 0xFF40), Let(0xFF41, 0xFF5A, kCjk), Sym(0xFF5B, 0xFF65),
    Let(0xFF66, 0xFFDC, kCjk), None(0xFFDD, 0xFFDF), Sym(0xFFE0, 0xFFEE), None(0xFFEF, 0xFFFF),
    Let(0x10000, 0x1EFFF, kOther), Sym(0x1F000, 0x1FAFF), Let(0x1FB00, 0x1FFFF, kOther), Han(0x20000, 0x3FFFF),
    None(0x40000, 0x10FFFF),
};

constexpr bool CoversEveryCodePoint() {
    char32_t next = 0;
    for (const Range& r : kRanges) {
        if (r.first != next || r.last < r.first) return false;
        next = r.last + 1;
    }
    return next == 0x110000;
}
static_assert(CoversEveryCodePoint());

enum class Case : std::uint8_t { None, Upper, Lower };

struct CharClass {
    char32_t c = 0;
    Kind kind = Kind::Separator;
    Script script = Script::None;
    Case letterCase = Case::None;
    bool han = false;
    bool ascii() const { return c < 0x80; }
    bool IsLetter() const { return kind == Kind::Letter; }
    // A letter of the scripts whose words the rules read: not ASCII, not Chinese, Japanese or Korean.
    bool IsWideLetter() const { return kind == Kind::Letter && !ascii() && script != Script::Cjk; }
};

CharClass ClassOf(char32_t c) {
    // Most characters of a file are ASCII: no search for them.
    if (c < 0x80) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (upper || lower) return {c, Kind::Letter, Script::Latin, upper ? Case::Upper : Case::Lower, false};
        return {c, c >= '0' && c <= '9' ? Kind::Digit : Kind::Separator, Script::None, Case::None, false};
    }
    const auto* r = std::upper_bound(std::begin(kRanges), std::end(kRanges), c,
                                     [](char32_t v, const Range& range) { return v < range.first; });
    const Range& range = *(r - 1);
    CharClass k{c, range.kind, range.script, Case::None, range.han};
    switch (range.caseRule) {
        case CaseRule::None: break;
        case CaseRule::Upper: k.letterCase = Case::Upper; break;
        case CaseRule::Lower: k.letterCase = Case::Lower; break;
        case CaseRule::EvenUpper: k.letterCase = c % 2 == 0 ? Case::Upper : Case::Lower; break;
        case CaseRule::OddUpper: k.letterCase = c % 2 == 1 ? Case::Upper : Case::Lower; break;
    }
    return k;
}

// The code points of a UTF-16 text into `out`; a lone surrogate is a character that is no text.
void Classes(std::u16string_view text, std::vector<CharClass>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(ClassOf(c));
    }
}

// ---- Cyrillic alphabets -----------------------------------------------------------------------

// The small letters U+0430 to U+045F are bits 0 to 47, ґ bit 48.
constexpr std::uint64_t Letters(std::u16string_view letters) {
    std::uint64_t bits = 0;
    for (const char16_t c : letters) bits |= std::uint64_t{1} << (c == u'ґ' ? 48 : c - 0x0430);
    return bits;
}
constexpr std::uint64_t kRussian = Letters(u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
// The alphabets of the languages the Cyrillic code page writes: a word of one of them keeps to it.
constexpr std::array<std::uint64_t, 6> kAlphabets = {
    kRussian,
    Letters(u"абвгґдеєжзиіїйклмнопрстуфхцчшщьюя"),         // Ukrainian
    Letters(u"абвгдеёжзійклмнопрстуўфхцчшыьэюя"),          // Belarusian
    Letters(u"абвгдежзийклмнопрстуфхцчшщъьюя"),            // Bulgarian
    Letters(u"абвгдђежзијклљмнњопрстћуфхцчџш"),            // Serbian
    Letters(u"абвгдѓежзѕијклљмнњопрстќуфхцчџш"),           // Macedonian
};
// The letters beyond the Russian alphabet: two of them side by side is what the Cyrillic code
// page makes of UTF-8 (and, but in Ukrainian, "лінії", hardly a word of those languages; a file of
// Cyrillic code page bytes is as good as never UTF-8 anyway).
constexpr std::uint64_t kBeyondRussian = Letters(u"ђѓљњќћџўјґєїіѕё");
constexpr std::uint64_t kIotated = Letters(u"яюєїёеі");

// The bit of a basic Cyrillic letter (either case), 0 for any other character.
std::uint64_t CyrillicBit(char32_t c) {
    if (c >= 0x0400 && c <= 0x040F) c += 0x50;
    if (c >= 0x0410 && c <= 0x042F) c += 0x20;
    if (c == 0x0490) c = 0x0491;
    if (c == 0x0491) return std::uint64_t{1} << 48;
    if (c >= 0x0430 && c <= 0x045F) return std::uint64_t{1} << (c - 0x0430);
    return 0;
}

// ---- The judge ---------------------------------------------------------------------------------

bool IsCurrency(char32_t c) {
    return (c >= 0x00A2 && c <= 0x00A5) || (c >= 0x20A0 && c <= 0x20CF) || c == 0xFFE0 || c == 0xFFE1 || c == 0xFFE5 ||
           c == 0xFFE6;
}

// The letters Windows-1252 keeps at 0x83 to 0x9F: after an accented letter (or after one and an
// apostrophe, which it keeps at 0x92) the way that code page reads the UTF-8 of an accented
// letter, and in no word of its languages.
bool IsLatinOfControlRow(char32_t c) {
    return c == 0x0160 || c == 0x0152 || c == 0x017D || c == 0x0178 || c == 0x0161 || c == 0x0153 || c == 0x017E ||
           c == 0x0192;
}

bool IsApostrophe(char32_t c) { return c == 0x2019 || c == 0x02BC; }
bool InWord(Kind k) { return k == Kind::Letter || k == Kind::Mark || k == Kind::Joiner; }

class Judge {
public:
    Judge(const CodePageConverter& codePage, ReadingSource source) : codePage_(codePage), source_(source) {}

    Plausibility Of(std::u16string_view text) {
        result_ = Plausibility::Plausible;
        std::vector<CharClass>& k = classes_;
        Classes(text, k);
        for (std::size_t i = 1; i + 1 < k.size(); ++i) {
            const bool afterLetter = k[i - 1].kind == Kind::Letter || k[i - 1].kind == Kind::Mark;
            if (IsApostrophe(k[i].c) && afterLetter && k[i + 1].kind == Kind::Letter) k[i].kind = Kind::Joiner;
        }
        for (std::size_t i = 0; i < k.size();) {
            if (k[i].kind == Kind::NoText) Lower(Plausibility::Implausible);
            if (k[i].kind == Kind::Symbol) JudgeSymbol(k, i);
            if (k[i].kind != Kind::Letter && k[i].kind != Kind::Mark) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < k.size() && InWord(k[end].kind)) ++end;
            JudgeWord(std::span<const CharClass>(k).subspan(i, end - i));
            i = end;
        }
        return result_;
    }

private:
    void Lower(Plausibility p) { result_ = std::min(result_, p); }

    // Whether one of the character sets of the program's languages holds the character.
    bool HeldByAny(char32_t c) const {
        if (c > 0xFFFF) return false;
        const auto unit = static_cast<char16_t>(c);
        return western_.CodeOf(unit) || cyrillic_.CodeOf(unit) || gbk_.CodeOf(unit) || big5_.CodeOf(unit);
    }
    // GB 2312: the characters code page 936 writes in its first rows, in bytes A1 to F7 then A1 to FE.
    bool InGb2312(char32_t c) const {
        if (c > 0xFFFF) return false;
        const std::optional<std::uint16_t> code = gbk_.CodeOf(static_cast<char16_t>(c));
        return code && *code >= 0xA1A1 && *code <= 0xF7FE && (*code & 0xFF) >= 0xA1;
    }
    // Big5 proper: the ideographs code page 950 writes in rows A4 to C6 and C9 to F9.
    bool InBig5(char32_t c) const {
        if (c > 0xFFFF) return false;
        const std::optional<std::uint16_t> code = big5_.CodeOf(static_cast<char16_t>(c));
        if (!code) return false;
        const int lead = *code >> 8;
        return (lead >= 0xA4 && lead <= 0xC6) || (lead >= 0xC9 && lead <= 0xF9);
    }
    // An ideograph of everyday use: what the code page read it from holds in its common set, or,
    // read as UTF-8, one that GB 2312 or Big5 holds. A rarer one is what a code page makes of
    // bytes meant otherwise (code page 936 reads UTF-8 Cyrillic as ideographs beyond GB 2312).
    bool CommonHan(char32_t c) const {
        if (source_ == ReadingSource::CodePage) {
            if (codePage_.codePage() == kCodePageSimplifiedChinese) return InGb2312(c);
            if (codePage_.codePage() == kCodePageTraditionalChinese) return InBig5(c);
        }
        return InGb2312(c) || InBig5(c);
    }

    void JudgeSymbol(const std::vector<CharClass>& k, std::size_t i) {
        const CharClass& s = k[i];
        const CharClass* before = i > 0 ? &k[i - 1] : nullptr;
        const CharClass* after = i + 1 < k.size() ? &k[i + 1] : nullptr;
        // Glued to an accented letter ("Ã©", "Ð¾"): how the single-byte code pages read UTF-8.
        if ((before && before->IsWideLetter()) || (after && after->IsWideLetter())) Lower(Plausibility::Implausible);
        if (IsCurrency(s.c) && ((before && before->IsLetter()) || (after && after->IsLetter()))) {
            Lower(Plausibility::Implausible);
        }
        if (!HeldByAny(s.c)) Lower(Plausibility::Doubtful);
        // A run of symbols without a letter or digit beside it.
        std::size_t first = i;
        while (first > 0 && k[first - 1].kind == Kind::Symbol) --first;
        std::size_t last = i;
        while (last + 1 < k.size() && k[last + 1].kind == Kind::Symbol) ++last;
        const auto alone = [](const CharClass* c) {
            return c == nullptr || c->kind == Kind::Separator || c->kind == Kind::NoText;
        };
        if (alone(first > 0 ? &k[first - 1] : nullptr) && alone(last + 1 < k.size() ? &k[last + 1] : nullptr)) {
            Lower(Plausibility::Doubtful);
        }
    }

    void JudgeWord(std::span<const CharClass> w) {
        bool ascii = false;
        bool latin = false;  // beyond ASCII
        bool cjk = false;
        unsigned others = 0;  // bits of Greek, Cyrillic and Other
        int letters = 0;
        std::uint64_t cyrillic = 0;
        const CharClass* previous = nullptr;  // letter
        bool joined = false;                  // by an apostrophe to the previous letter
        for (std::size_t i = 0; i < w.size(); ++i) {
            const CharClass& c = w[i];
            if (c.kind == Kind::Mark) {
                JudgeMark(c, i > 0 ? &w[i - 1] : nullptr);
                continue;
            }
            if (c.kind == Kind::Joiner) {
                joined = true;
                continue;
            }
            ++letters;
            if (c.ascii()) {
                ascii = true;
            } else if (c.han) {
                if (!CommonHan(c.c)) Lower(Plausibility::Doubtful);
            } else if (!HeldByAny(c.c)) {
                Lower(Plausibility::Doubtful);
            }
            switch (c.script) {
                case Script::Latin: latin = latin || !c.ascii(); break;
                case Script::Cjk: cjk = true; break;
                default: others |= 1u << static_cast<unsigned>(c.script); break;
            }
            cyrillic |= CyrillicBit(c.c);
            if (previous != nullptr) JudgePair(*previous, c, joined);
            previous = &c;
            joined = false;
        }
        // Letters of two scripts in one word; Chinese, Japanese and Korean write ASCII letters
        // into theirs.
        const bool severalOthers = (others & (others - 1)) != 0;
        if (severalOthers || (others != 0 && (ascii || latin || cjk)) || (cjk && latin)) Lower(Plausibility::Implausible);
        // A Latin word of accented letters alone ("éü"): no language here writes one.
        if (latin && !ascii && letters >= 2) Lower(Plausibility::Implausible);
        if (cyrillic != 0 && std::none_of(kAlphabets.begin(), kAlphabets.end(),
                                          [&](std::uint64_t a) { return (cyrillic & ~a) == 0; })) {
            Lower(Plausibility::Implausible);
        }
    }

    // Two letters side by side in a word, or `joined` by an apostrophe.
    void JudgePair(const CharClass& a, const CharClass& b, bool joined) {
        // A capital beyond ASCII after a small letter ("РњРѕ", "StraÃŸe").
        if (!b.ascii() && b.letterCase == Case::Upper && a.letterCase == Case::Lower) Lower(Plausibility::Implausible);
        // An ideograph glued to a small ASCII letter ("Caf茅"); capitals ("TG中继") are common.
        if (!joined && ((a.script == Script::Cjk && b.ascii() && b.letterCase == Case::Lower) ||
                        (b.script == Script::Cjk && a.ascii() && a.letterCase == Case::Lower))) {
            Lower(Plausibility::Doubtful);
        }
        if (source_ == ReadingSource::CodePage && !joined && (CyrillicBit(a.c) & kBeyondRussian) != 0 &&
            (CyrillicBit(b.c) & kBeyondRussian) != 0) {
            Lower(Plausibility::Doubtful);
        }
        if (a.c >= 0x00C0 && a.c <= 0x00FF && (joined || IsLatinOfControlRow(b.c))) Lower(Plausibility::Doubtful);
        // Ukrainian and Belarusian write an apostrophe before an iotated vowel ("сім’я") only.
        if (joined && CyrillicBit(b.c) != 0 && (CyrillicBit(b.c) & kIotated) == 0) Lower(Plausibility::Doubtful);
    }

    // A combining mark belongs after a letter of its script (the general marks after Latin, Greek
    // or Cyrillic ones); even there it is doubtful, text being written with its letters composed.
    void JudgeMark(const CharClass& mark, const CharClass* base) {
        if (base == nullptr || base->kind != Kind::Letter) {
            Lower(Plausibility::Implausible);
            return;
        }
        const bool fits = mark.script == Script::None
                              ? base->script == Script::Latin || base->script == Script::Greek ||
                                    base->script == Script::Cyrillic
                              : mark.script == base->script;
        Lower(fits ? Plausibility::Doubtful : Plausibility::Implausible);
    }

    const CodePageConverter& codePage_;
    ReadingSource source_;
    const CodePageConverter western_{kCodePageWestern};
    const CodePageConverter cyrillic_{kCodePageCyrillic};
    const CodePageConverter gbk_{kCodePageSimplifiedChinese};
    const CodePageConverter big5_{kCodePageTraditionalChinese};
    Plausibility result_ = Plausibility::Plausible;
    std::vector<CharClass> classes_;  // of the text judged, kept for the next
};

bool IsValueEnd(char b) { return b == ',' || b == '"' || b == '\r' || b == '\n'; }

}  // namespace

Plausibility ReadingPlausibility(std::u16string_view text, const CodePageConverter& codePage, ReadingSource source) {
    return Judge(codePage, source).Of(text);
}

TextFileReading TextFileReadingOf(const CodePageConverter& codePage, std::string_view bytes) {
    TextFileReading reading;
    reading.encoding = TextFileEncodingOf(bytes);
    if (reading.encoding != TextFileEncoding::Utf8) return reading;
    Judge asCodePage(codePage, ReadingSource::CodePage);
    Judge asUtf8(codePage, ReadingSource::Utf8);
    Plausibility codePageReading = Plausibility::Plausible;
    Plausibility utf8Reading = Plausibility::Plausible;
    bool differ = false;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = at;
        bool wide = false;
        for (; end < bytes.size() && !IsValueEnd(bytes[end]); ++end) {
            wide = wide || static_cast<unsigned char>(bytes[end]) >= 0x80;
        }
        const std::string_view value = bytes.substr(at, end - at);
        at = end + 1;
        if (!wide) continue;
        const std::u16string cp = codePage.Decode(value);
        const std::u16string utf8 = Utf8ToUtf16(value);
        if (cp == utf8) continue;
        if (!differ) {
            differ = true;
            reading.asCodePage = TrimFixedViewBoth(cp);
            reading.asUtf8 = TrimFixedViewBoth(utf8);
        }
        // Bytes the code page does not decode: it cannot be the code page's.
        if (cp.find(u'\uFFFD') != std::u16string::npos) return reading;
        // Once neither reading is plausible, only that can change the outcome.
        if (codePageReading == Plausibility::Implausible && utf8Reading == Plausibility::Implausible) continue;
        codePageReading = std::min(codePageReading, asCodePage.Of(cp));
        utf8Reading = std::min(utf8Reading, asUtf8.Of(utf8));
    }
    // Where neither reading is anything a user writes, the file is in another code page: the
    // program's own is read, as ever, and there is nothing to choose between.
    if (!differ || codePageReading > utf8Reading || utf8Reading == Plausibility::Implausible) {
        reading.encoding = TextFileEncoding::CodePage;
    } else if (codePageReading == utf8Reading) {
        reading.encoding = TextFileEncoding::CodePage;
        reading.twoWays = true;
    }
    return reading;
}

}  // namespace k230r
