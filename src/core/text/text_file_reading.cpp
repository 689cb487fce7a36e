#include "core/text/text_file_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/text/char_table.h"
#include "core/text/fixed_text.h"
#include "core/text/text_reading_weights.h"

namespace k230r {

namespace {

using chars::CharClass;
using chars::CharInfo;
using chars::Edition;
using chars::Kind;
using chars::Language;
using chars::Script;
using reading_weights::HanTier;
using reading_weights::LanguageWeights;
using reading_weights::ScriptChange;
namespace context = reading_weights::context;
using chars::kApart;
using chars::kApostrophe;
using chars::kAscii;
using chars::kClosing;
using chars::kJoiner;
using chars::kLower;
using chars::kOpening;
using chars::kUpper;

// Costs are added up in quarter bits, as the weights are kept.
using Cost = std::int64_t;
double ToBits(Cost quarters) { return static_cast<double>(quarters) / 4.0; }

// ---- How common an ideograph is ------------------------------------------------------------------

// The tier of an ideograph of the sets (chars::HanSet bits) where the language writes one Chinese or
// the other (or neither): the commonest of the sets that hold it, a language's own sets commoner than
// the other Chinese language's.
using HanTiers = std::array<HanTier, chars::kHanSetCombinations>;
constexpr HanTiers TiersOfSets(std::uint8_t ownEveryday, std::uint8_t ownCommon, std::uint8_t ownLess,
                               std::uint8_t otherEveryday, std::uint8_t otherCommon, std::uint8_t otherLess) {
    HanTiers tiers{};
    for (std::size_t sets = 0; sets < tiers.size(); ++sets) {
        const auto has = [&](std::uint8_t bits) { return (sets & bits) != 0; };
        tiers[sets] = has(ownEveryday)                       ? HanTier::Everyday
                      : has(ownCommon) || has(otherEveryday) ? HanTier::Common
                      : has(ownLess)                         ? HanTier::LessCommon
                      : has(otherCommon)                     ? HanTier::OtherCommon
                      : has(otherLess) || has(chars::kGbk)   ? HanTier::Gbk
                                                             : HanTier::None;
    }
    return tiers;
}
// The tiers are in the order of how common an ideograph is, in every edition's weights.
constexpr bool TiersInOrder() {
    for (const LanguageWeights& w : reading_weights::kWeights) {
        for (std::size_t t = reading_weights::At(HanTier::Everyday) + 1; t < reading_weights::kHanTiers; ++t) {
            if (w.ideographs[t] < w.ideographs[t - 1]) return false;
        }
    }
    return true;
}
static_assert(TiersInOrder(), "an ideograph of a commoner tier costs no more than one of a rarer tier");
constexpr HanTiers kSimplifiedTiers = TiersOfSets(chars::kEverydaySimplified, chars::kGbFirstLevel, chars::kGbSecondLevel,
                                                  chars::kEverydayTraditional, chars::kBig5Common, chars::kBig5LessCommon);
constexpr HanTiers kTraditionalTiers = TiersOfSets(chars::kEverydayTraditional, chars::kBig5Common, chars::kBig5LessCommon,
                                                   chars::kEverydaySimplified, chars::kGbFirstLevel, chars::kGbSecondLevel);
constexpr HanTiers kEitherTiers =
    TiersOfSets(chars::kEverydaySimplified | chars::kEverydayTraditional, chars::kGbFirstLevel | chars::kBig5Common,
                chars::kGbSecondLevel | chars::kBig5LessCommon, 0, 0, 0);
constexpr const HanTiers& HanTiersOf(Language language) {
    switch (language) {
        case Language::SimplifiedChinese: return kSimplifiedTiers;
        case Language::TraditionalChinese: return kTraditionalTiers;
        default: return kEitherTiers;
    }
}

// What a change of script costs (reading_weights::kScriptChanges), by the scripts before and after.
constexpr std::array<std::array<ScriptChange, chars::kScripts>, chars::kScripts> kSwitches = [] {
    std::array<std::array<ScriptChange, chars::kScripts>, chars::kScripts> table{};
    for (std::size_t a = 0; a < chars::kScripts; ++a) {
        for (std::size_t b = 0; b < chars::kScripts; ++b) {
            const auto x = static_cast<Script>(a);
            const auto y = static_cast<Script>(b);
            const auto unheld = [](Script s) { return s == Script::Other; };
            table[a][b] = x == y || x == Script::None || y == Script::None ? ScriptChange{0, 0}
                          : unheld(x) || unheld(y)                           ? reading_weights::kUnheldScriptChange
                                                                             : reading_weights::kOtherScriptChange;
        }
    }
    for (const reading_weights::ScriptPair& p : reading_weights::kScriptChanges) {
        table[static_cast<std::size_t>(p.a)][static_cast<std::size_t>(p.b)] = p.cost;
        table[static_cast<std::size_t>(p.b)][static_cast<std::size_t>(p.a)] = p.cost;
    }
    return table;
}();

// ---- The weighing -------------------------------------------------------------------------------

// Adds up what the values of one reading cost, character by character, in one pass.
class Weighing {
public:
    explicit Weighing(int codePage) : Weighing(chars::EditionOf(codePage)) {}
    explicit Weighing(const Edition& edition)
        : weights_(reading_weights::kWeights[reading_weights::At(edition.language)]),
          hanTiers_(HanTiersOf(edition.language)),
          native_(edition.script),
          held_(edition.held) {}

    // A value is weighed in pieces: Begin, Feed (pieces that keep a surrogate pair together), End.
    // Each character is weighed once the next is known.
    void Begin() {
        pending_ = kNone;
        lastScript_ = native_;
        previous_ = {};
        beforePrevious_ = {};
        previousChar_ = 0;
        wordOpen_ = false;
        runLength_ = 0;
        letterOrDigit_ = false;
        wideSymbol_ = false;
        seen_ = false;
    }
    void Feed(std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            if (pending_ != kNone) Char(pending_, c);
            pending_ = c;
        }
    }
    void End() {
        if (pending_ != kNone) Char(pending_, 0);
        pending_ = kNone;
        EndWord(0);
        if (!letterOrDigit_ && wideSymbol_) cost_ += context::kSymbolsAlone;
        if (!seen_) cost_ += context::kBlanksAlone;
        if ((previous_.flags & kOpening) != 0) cost_ += context::kBracketOpenAtEnd;
    }

    Cost cost() const { return cost_; }
    // The text is the code page's reading of a file whose characters of several bytes are all its
    // capitals glued to symbols (OnlyCapitalsBeforeSymbols): a lone capital before a symbol costs
    // what the edition's weights say of such files.
    void TakeCapitalsBeforeSymbols() { capitalsBeforeSymbols_ = true; }

private:
    // What the character costs where nothing beside it adds to that, in the edition's language.
    Cost Own(const CharInfo& k) const {
        if (k.han != 0 && hanTiers_[k.han] != HanTier::None) {
            return weights_.ideographs[static_cast<std::size_t>(hanTiers_[k.han])];
        }
        // A symbol the edition's code page holds is its users' own (the tone marks of Chinese input).
        if ((k.cls == CharClass::HeldSymbol || k.cls == CharClass::RareSymbol || k.cls == CharClass::AccentSymbol) &&
            (k.held & held_) != 0) {
            return weights_.ownSymbol;
        }
        Cost cost = weights_.classes[static_cast<std::size_t>(k.cls)];
        if (k.kind == Kind::Letter && (k.flags & (kUpper | kAscii)) == kUpper) cost += weights_.capital;
        return cost;
    }

    // A letter of the alphabet of another script than the edition's that stands alone, as a unit, a
    // symbol or a call sign's suffix ("λ/2", "50 Ω", "RZ3DVA/П"): as likely as the symbol it stands
    // for. Those the Chinese code pages hold among their symbols: a Cyrillic letter apart from
    // letters, a Greek one of those that stand for units and symbols also glued to the ASCII letters
    // of a unit on one side ("kΩ", "μV") and before Chinese ("Ω天线").
    bool StandsForSymbol(char32_t c, const CharInfo& k, char32_t next) const {
        if (k.script == native_ || (k.held & chars::kChineseCodePages) == 0) return false;
        const bool greek = k.script == Script::Greek;
        if (greek ? !GreekSymbol(c) : k.script != Script::Cyrillic) return false;
        const auto asciiLetter = [](const CharInfo& x) { return x.kind == Kind::Letter && (x.flags & kAscii) != 0; };
        const bool unitBefore = greek && asciiLetter(previous_) && wordOpen_ && letters_ <= 2 && asciiLetters_ == letters_;
        if (previous_.kind != Kind::Blank && !unitBefore) return false;
        const CharInfo after = next == 0 ? CharInfo{} : chars::Of(next);
        return after.kind == Kind::Blank || (greek && asciiLetter(after) && !unitBefore) ||
               (greek && after.kind == Kind::Letter && after.script == Script::Han);
    }
    // The Greek letters that stand for units and the symbols of radio work and physics; none of the
    // capitals that look like Latin ones, which a Latin word misread holds ("POΒ", "MΟIL").
    static constexpr bool GreekSymbol(char32_t c) {
        return std::u16string_view(u"αβγδεηθλμπρστφψωΓΔΘΛΠΣΦΨΩ").find(static_cast<char16_t>(c)) != std::u16string_view::npos;
    }

    void Char(char32_t c, char32_t next) {
        CharInfo k = chars::Of(c);
        Cost add = Own(k);
        if (k.kind == Kind::Letter && StandsForSymbol(c, k, next)) {
            k = {Kind::Symbol, Script::None, k.cls, 0, 0, k.held};
            add = weights_.letterAsSymbol;
        }
        if (k.script == Script::Han && native_ == Script::Han && (k.held & held_) == 0) add += context::kHanNotHeld;
        // A character again is ordinary text: a run of symbols, a given name of one character twice,
        // which repeats an everyday character more often than a rare one.
        if (c == previousChar_ && k.kind == Kind::Letter) add = std::min<Cost>(add, std::max<Cost>(context::kRepeatedLetter, add / 2));
        if (k.kind != Kind::Blank || k.cls == CharClass::AsciiDigit || k.cls == CharClass::FullwidthDigit) seen_ = true;
        switch (k.kind) {
            case Kind::Letter: add += Letter(c, k); break;
            case Kind::Mark:
                // An accent is ordinary only on a letter it makes one of the code pages' letters with.
                if (k.cls == CharClass::AccentMark && !chars::MakesHeldLetter(previousChar_, c)) {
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
                // A variation selector says how the symbol before it shows ("✈️").
                if (previous_.kind != Kind::Letter &&
                    !(k.cls == CharClass::VariationSelector && previous_.kind == Kind::Symbol)) {
                    add += context::kFormatAlone;
                }
                break;
            case Kind::Symbol:
                if (c == previousChar_) {
                    add = context::kRepeatedSymbol;
                } else if (previous_.kind == Kind::Symbol && ((k.flags | previous_.flags) & kApart) == 0) {
                    add += context::kSymbolsGlued;
                }
                if ((k.flags & kClosing) != 0 && previousChar_ == 0) add += context::kBracketOpenAtEnd;
                // An accent standing alone is no letter's ("RENˊ" is what UTF-8 makes of "RENËŠ").
                if (k.cls == CharClass::AccentSymbol &&
                    (previous_.kind == Kind::Letter || (next != 0 && chars::Of(next).kind == Kind::Letter))) {
                    add += context::kAccentBesideLetter;
                }
                wideSymbol_ = true;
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
            alphabets_ = chars::kEveryCyrillicAlphabet;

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
            alphabets_ &= chars::CyrillicAlphabetsOf(c);

        }
        return add;
    }

    // The letters of one script in a word end, at `next` (0: the value's end). One letter of an
    // alphabet beyond ASCII alone ("é", "Т", "茅ф") is what a Chinese code page and UTF-8 make of
    // each other's bytes; an initial ("А.") is not, nor a Latin capital before the next word (the
    // Irish "Ó Briain").
    void EndRun(char32_t next) {
        const bool alphabet =
            lastScript_ == Script::Latin || lastScript_ == Script::Greek || lastScript_ == Script::Cyrillic;
        const bool initial =
            (runFlags_ & kUpper) != 0 && (next == '.' || (next == ' ' && lastScript_ == Script::Latin && runWide_ == 1));
        if (runLength_ == 1 && alphabet && !initial) {
            if (runWide_ == 1) {
                cost_ += context::kLoneLetter;
                // Glued to a symbol after it: what 1252 and 1251 make of UTF-8 ("Ã©", "Ã·", "Г·").
                if (chars::Of(next).kind == Kind::Symbol) {
                    cost_ += capitalsBeforeSymbols_ && (runFlags_ & kUpper) != 0
                                 ? weights_.loneCapitalBeforeSymbolOverCapitals
                                 : context::kLoneLetterBeforeSymbol;
                }
            } else if (runBesideWide_ || chars::Of(next).script == Script::Han) {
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

    const LanguageWeights& weights_;
    const HanTiers& hanTiers_;
    Script native_;
    std::uint8_t held_;  // the bit of the edition's code page among those that hold a character
    bool capitalsBeforeSymbols_ = false;
    Cost cost_ = 0;
    static constexpr char32_t kNone = 0xFFFFFFFF;
    char32_t pending_ = kNone;  // the character fed last, weighed once the next is known
    // Where the value stands.
    Script lastScript_ = Script::None;  // of the last letter, the language's before the first
    CharInfo previous_;
    CharInfo beforePrevious_;
    char32_t previousChar_ = 0;
    bool letterOrDigit_ = false;
    bool wideSymbol_ = false;
    bool seen_ = false;  // a character that is no space: a letter, digit, mark or symbol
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
    std::uint8_t alphabets_ = chars::kEveryCyrillicAlphabet;  // the Cyrillic alphabets that write its letters
    int runLength_ = 0;
    int runWide_ = 0;
    bool runBesideWide_ = false;  // glued to an ideograph or a symbol beyond ASCII before it
    Script priorRunScript_ = Script::None;  // the run before it in the word
    int priorRunLength_ = 0;
    std::uint8_t runFlags_ = 0;   // of its last letter
};

constexpr double kNear = reading_weights::kNearBits;
constexpr Cost kSettled = Cost{reading_weights::kSettledBits} * 4;
// What the rest of a value being weighed may still add to either reading: a character the UTF-8
// reading has not yet taken, and what the value's end adds (its last word, letters or symbols alone).
constexpr Cost kUnfinishedValue = 128 * 4;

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
    // The start of `value` as `decode` reads it a piece at a time: (bytes taken, units written) of
    // the start of the bytes it is given, into a buffer of kPiece units.
    template <class Decode>
    static std::u16string Of(std::string_view value, Decode decode) {
        Shown shown;
        std::array<char16_t, kPiece> units{};
        for (std::size_t from = 0; from < value.size() && !shown.full();) {
            const auto [taken, written] = decode(value.substr(from), units.data());
            shown.Add(std::u16string_view(units.data(), written));
            from += taken;
        }
        return shown.Text();
    }
    std::u16string Text() const {
        if (!full()) return std::u16string(TrimFixedViewBoth(text_));
        std::u16string cut(TrimFixedViewBoth(std::u16string_view(text_).substr(0, kUnits)));
        return cut + u"\u2026";
    }

private:
    std::u16string text_;
};

// Whether every character of several bytes in `bytes` (valid UTF-8) is two bytes that the code page
// reads as a capital glued to what is no letter, a symbol, a dash, a quote, and UTF-8 as a character
// beyond Latin-1 and Latin Extended-A, whose letters the Western edition's UTF-8 saves hold ("É—" is
// "ɗ", where "Ã©" is "é" and "Å»" "Ż").
bool OnlyCapitalsBeforeSymbols(const CodePageConverter& codePage, std::string_view bytes) {
    if (codePage.isDoubleByte()) return false;
    for (std::size_t at = 0; (at = PastAscii(bytes, at)) < bytes.size(); at += 2) {
        if (Utf8SequenceAt(bytes, at).length != 2) return false;
        const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
        if ((((byte(at) & 0x1F) << 6) | (byte(at + 1) & 0x3F)) < 0x180) return false;
        std::array<char16_t, 2> pair{};
        if (codePage.DecodeInto(bytes.substr(at, 2), pair.data()) != 2) return false;
        const CharInfo capital = chars::Of(pair[0]);
        if (capital.kind != Kind::Letter || (capital.flags & kUpper) == 0 || chars::Of(pair[1]).kind == Kind::Letter) {
            return false;
        }
    }
    return true;
}

}  // namespace

double ReadingCost(std::u16string_view text, int codePage) {
    Weighing w(codePage);
    w.Begin();
    w.Feed(text);
    w.End();
    return ToBits(w.cost());
}

TextFileReading TextFileReadingOf(const CodePageConverter& codePage, std::string_view bytes) {
    TextFileReading reading;
    reading.encoding = TextFileEncodingOf(bytes);
    if (reading.encoding != TextFileEncoding::Utf8) return reading;
    const Edition& edition = chars::EditionOf(codePage.codePage());
    Weighing asCodePage(edition);
    Weighing asUtf8(edition);
    const LanguageWeights& weights = reading_weights::kWeights[reading_weights::At(edition.language)];
    const bool capitalsBeforeSymbols = OnlyCapitalsBeforeSymbols(codePage, bytes);
    if (capitalsBeforeSymbols) asCodePage.TakeCapitalsBeforeSymbols();
    const Cost headStart = capitalsBeforeSymbols ? weights.utf8HeadStartOverCapitals : weights.utf8HeadStart;
    const auto odds = [&] { return asCodePage.cost() - asUtf8.cost() + headStart; };
    // One reading so far ahead that nothing the file may still hold turns the outcome: only whether
    // the code page decodes the rest is left to see, which the notes need.
    const auto settled = [&](Cost margin) { return odds() > kSettled + margin || odds() < -kSettled - margin; };
    const auto codePageDecodes = [&](std::size_t from) {
        if (codePage.Decodes(bytes.substr(from))) return true;
        reading.utf8Odds = std::numeric_limits<double>::infinity();
        return false;
    };
    std::array<char16_t, kPiece> units{};
    bool differ = false;
    bool settledEarly = false;  // within a value
    // A value of ASCII alone reads alike both ways; one with a byte beyond reads differently: the
    // values that hold one, found from the bytes beyond ASCII.
    for (std::size_t at = 0; (at = PastAscii(bytes, at)) < bytes.size();) {
        std::size_t start = at;
        while (start > 0 && !IsValueEnd(bytes[start - 1])) --start;
        std::size_t end = at;
        while (end < bytes.size() && !IsValueEnd(bytes[end])) ++end;
        const std::string_view value = bytes.substr(start, end - start);
        at = end;
        if (!differ) {
            differ = true;
            reading.asCodePage = Shown::Of(value, [&](std::string_view rest, char16_t* out) {
                const std::size_t n = codePage.WholeCharacterPrefix(rest, kPiece);
                return std::pair{n, codePage.DecodeInto(rest.substr(0, n), out)};
            });
            reading.asUtf8 = Shown::Of(value, [&](std::string_view rest, char16_t* out) {
                const std::size_t n = WholeUtf8Prefix(rest, kPiece);
                return std::pair{n, Utf8ToUtf16Into(rest.substr(0, n), out)};
            });
        }
        // Both readings a piece at a time, the UTF-8 one up to where the code page's got: a long
        // value settles as soon as a file of many short ones would.
        asCodePage.Begin();
        asUtf8.Begin();
        std::size_t codePageAt = 0;
        std::size_t utf8At = 0;
        while (codePageAt < value.size()) {
            const std::size_t n = codePage.WholeCharacterPrefix(value.substr(codePageAt), kPiece);
            const std::u16string_view piece(units.data(), codePage.DecodeInto(value.substr(codePageAt, n), units.data()));
            // Bytes the code page does not decode: it cannot be the code page's.
            if (piece.find(u'\uFFFD') != std::u16string_view::npos) {
                reading.utf8Odds = std::numeric_limits<double>::infinity();
                return reading;
            }
            asCodePage.Feed(piece);
            codePageAt += n;
            const std::size_t m = WholeUtf8Prefix(value.substr(utf8At), codePageAt - utf8At);
            asUtf8.Feed(std::u16string_view(units.data(), Utf8ToUtf16Into(value.substr(utf8At, m), units.data())));
            utf8At += m;
            // The UTF-8 reading is at most a character behind, and the ends of both still to come.
            if (codePageAt < value.size() && settled(kUnfinishedValue)) {
                if (!codePageDecodes(start + codePageAt)) return reading;
                settledEarly = true;
                break;
            }
        }
        if (settledEarly) break;
        asUtf8.Feed(std::u16string_view(units.data(), Utf8ToUtf16Into(value.substr(utf8At), units.data())));
        asCodePage.End();
        asUtf8.End();
        if (settled(0)) {
            if (!codePageDecodes(at)) return reading;
            break;
        }
    }
    reading.codePageReads = differ;
    reading.utf8Odds = ToBits(odds());
    if (!differ || reading.utf8Odds <= 0) reading.encoding = TextFileEncoding::CodePage;
    reading.near = differ && reading.utf8Odds > -kNear && reading.utf8Odds < kNear;
    return reading;
}

ReadingNote NoteOf(const TextFileReading& reading, TextFileEncoding readAs) {
    switch (readAs) {
        case TextFileEncoding::Utf8: return reading.codePageReads ? ReadingNote::Utf8BothWays : ReadingNote::Utf8;
        case TextFileEncoding::CodePage:
            return reading.codePageReads && !reading.near ? ReadingNote::CodePageBothWays : ReadingNote::None;
        default: return ReadingNote::None;
    }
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
