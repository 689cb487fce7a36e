#include "core/text/text_file_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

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
        symbolsAfterLetter_ = false;
        lastLetterScript_ = Script::None;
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
    // The characters beyond ASCII weighed, and what they and what stands beside them cost: all but
    // what the ASCII characters cost on their own.
    long wide() const { return wide_; }
    Cost beyondAscii() const { return cost_ - asciiOwn_; }
    // The script most of its letters beyond ASCII are of (None where it has none).
    Script writing() const {
        const auto most = std::max_element(scriptLetters_.begin(), scriptLetters_.end());
        return *most == 0 ? Script::None : static_cast<Script>(most - scriptLetters_.begin());
    }
    // The value ends in a character cut short (context::kCutCharacter).
    void AddCut() { cost_ += context::kCutCharacter; }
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
        if (c < 0x80) {
            asciiOwn_ += Own(k);
        } else {
            ++wide_;
            if (k.kind == Kind::Letter) ++scriptLetters_[static_cast<std::size_t>(k.script)];
        }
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
        if (k.kind == Kind::Symbol) {
            symbolsAfterLetter_ = previous_.kind == Kind::Letter || previous_.kind == Kind::Mark ||
                                  (previous_.kind == Kind::Symbol && symbolsAfterLetter_);
        } else {
            symbolsAfterLetter_ = false;
        }
        if (k.kind == Kind::Letter) lastLetterScript_ = k.script;
        beforePrevious_ = previous_;
        previous_ = k;
        previousChar_ = c;
    }

    Cost Letter(char32_t c, const CharInfo& k) {
        letterOrDigit_ = true;
        Cost add = 0;
        const bool glued =
            previous_.kind == Kind::Letter || previous_.kind == Kind::Mark || previous_.kind == Kind::Format;
        // A symbol glued between two letters, but for a dash or an apostrophe ("KÃ¶ln", "Ã©t"), or a
        // run of them ("O¡¦Neil", Big5's "’" read in the Western code page).
        if (previous_.kind == Kind::Symbol && (previous_.flags & kJoiner) == 0 && symbolsAfterLetter_) {
            add += context::kGluedBetweenLetters;
            // One that only the Chinese code pages hold, inside a Latin word ("O＊Neil", GBK's "’"
            // read in Big5).
            if ((previous_.held & ~chars::kChineseCodePages) == 0 && k.script == Script::Latin &&
                lastLetterScript_ == Script::Latin) {
                add += context::kWideSymbolInLatinWord;
            }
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
    long wide_ = 0;
    Cost asciiOwn_ = 0;
    std::array<long, chars::kScripts> scriptLetters_{};
    bool symbolsAfterLetter_ = false;      // the symbols fed last follow a letter
    Script lastLetterScript_ = Script::None;  // of the last letter fed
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

namespace {

constexpr Cost kFavouredHeadStart = Cost{reading_weights::kFavouredHeadStartBits} * 4;

// The readings of one file, weighed side by side as its values come: each of the program's code
// pages, and UTF-8 where the file may be UTF-8 (a list file whose bytes are).
class Readings {
public:
    Readings(const FileCodePageSet& pages, std::string_view utf8Bytes, bool listFile, bool oneText = false)
        : pages_(pages), edition_(chars::EditionOf(pages.inForce)), listFile_(listFile), oneText_(oneText) {
        candidates_.reserve(kProgramCodePages.size() + 1);
        const LanguageWeights& weights = reading_weights::kWeights[reading_weights::At(edition_.language)];
        for (const int codePage : kProgramCodePages) {
            Candidate& c = candidates_.emplace_back(codePage, &ProgramCodePage(codePage), edition_);
            c.headStart = Favoured(c) ? kFavouredHeadStart : 0;
        }
        if (!utf8Bytes.empty()) {
            // UTF-8 starts as far ahead of the code page in force as the edition's weights say; where
            // the file's characters of several bytes are all that code page's capitals glued to
            // symbols, less far, and such capitals cost the code pages' readings what they say.
            bool inForceCapitals = false;
            for (Candidate& c : candidates_) {
                if (c.codePage != pages.inForce || !OnlyCapitalsBeforeSymbols(*c.converter, utf8Bytes)) continue;
                c.weighing.TakeCapitalsBeforeSymbols();
                inForceCapitals = true;
            }
            Candidate& utf8 = candidates_.emplace_back(0, nullptr, edition_);
            utf8.headStart = kFavouredHeadStart + (inForceCapitals ? weights.utf8HeadStartOverCapitals : weights.utf8HeadStart);
        }
        live_ = static_cast<int>(candidates_.size());
        utf8_ = !utf8Bytes.empty();
    }

    // Weighs one value of the file, one that holds a byte beyond ASCII. Once one reading is left
    // (the others read no byte, or lie so far behind that nothing the file still holds could bring
    // them ahead), the values after it need only show that it decodes them, and those of a list
    // file not even that; false where nothing is left to see (it is UTF-8, known valid, a list
    // file's one reading, or none is left).
    bool Value(std::string_view value) {
        ++values_;
        // A list file's text is decoded whole after this, and a value the reading left cannot
        // decode is told there (as read, U+FFFD in it): its values need no check here.
        if (live_ <= 1 && listFile_) return false;
        if (live_ <= 1) {
            bool check = false;
            for (Candidate& c : candidates_) {
                if (!c.Weighed() || c.converter == nullptr) continue;
                check = true;
                if (!c.converter->Decodes(value)) Drop(c);
            }
            return check;
        }
        std::array<char16_t, kPiece> units{};
        for (Candidate& c : candidates_) {
            if (!c.Weighed()) continue;
            c.bytes += static_cast<long>(value.size());
            c.weighing.Begin();
            // A character of two bytes cut short at the value's end (a lead byte alone there) is
            // what an earlier version's cut left, no byte the code page cannot read; but not in a
            // file of UTF-8, where it is what the code page makes of UTF-8's longer characters.
            std::string_view whole = value;
            if (!utf8_ && c.converter != nullptr && c.converter->EndsCut(value)) {
                whole.remove_suffix(1);
                c.weighing.AddCut();
            }
            for (std::size_t at = 0; at < whole.size();) {
                std::size_t n = 0;
                std::size_t written = 0;
                if (c.converter != nullptr) {
                    n = c.converter->WholeCharacterPrefix(whole.substr(at), kPiece);
                    written = c.converter->DecodeInto(whole.substr(at, n), units.data());
                } else {
                    n = WholeUtf8Prefix(whole.substr(at), kPiece);
                    written = Utf8ToUtf16Into(whole.substr(at, n), units.data());
                }
                const std::u16string_view piece(units.data(), written);
                // Bytes the code page does not decode: the file cannot be that code page's.
                if (c.converter != nullptr && piece.find(u'\uFFFD') != std::u16string_view::npos) {
                    Drop(c);
                    break;
                }
                c.weighing.Feed(piece);
                at += n;
            }
            if (c.Weighed()) c.weighing.End();
        }
        // A reading so far behind the likeliest that nothing the file may still hold turns the
        // outcome is weighed no further; it still stands where the likeliest turns out not to decode.
        const Candidate* leader = Likeliest(false);
        for (Candidate& c : candidates_) {
            if (c.Weighed() && leader != nullptr && &c != leader && c.Total() - leader->Total() > kSettled) {
                c.settledAt = values_;
                c.behind = c.Total() - leader->Total();
                --live_;
            }
        }
        return live_ > 1 || (leader != nullptr && leader->Weighed() && leader->converter != nullptr);
    }

    // After the last value: the likeliest reading, and how the others stand to it.
    TextFileReading Outcome(const std::function<void(const TextVisitor&)>& texts) {
        // A reading weighed no further stands only where it decodes what came after it: looked at
        // where it matters, the likeliest having turned out not to decode, or UTF-8's against it.
        const auto decodesRest = [&](Candidate& c) {
            if (c.settledAt == 0 || c.out || c.checked || c.converter == nullptr) return !c.out;
            c.checked = true;
            long index = 0;
            texts([&](std::string_view value) {
                if (++index <= c.settledAt || c.converter->Decodes(value)) return true;
                c.out = true;
                return false;
            });
            return !c.out;
        };
        // Where the reading in force or the system's is text likely on its own, the file is one of
        // this system's: the other code pages' readings in the same script drop out, however
        // likelier they are (ten Big5 given names beside one surname may read likelier in GBK), and
        // those two are weighed against each other (one only, where they are one code page).
        // Another code page's reading in that script is weighed against them only where both read
        // the file as unlikely text. A reading in another script stays in (Cyrillic names in GBK
        // read in Big5 as common Chinese characters), and so does UTF-8.
        // (A reading weighed no further is judged by the values it was weighed on.)
        // One short text alone (the channel template's name): another code page that reads it as
        // likely text in the same script is asked about, however far the head start puts the
        // likeliest ahead; one name gives the weighing too little to tell them apart ("北京值班台"
        // of GBK is "控儔硉啤怢" in Big5, each likely).
        Candidate* alike = oneText_ ? AlikeReading() : nullptr;
        // A reading with no letter beyond ASCII ("O’Neil – Base", "0.2µV") is of every script.
        std::array<bool, chars::kScripts> ofThisSystem{};
        std::array<bool, chars::kScripts> bySystem{};  // the system's code page's reading among them
        for (Candidate& c : candidates_) {
            if (!Favoured(c) || c.out || !LikelyOnItsOwn(c) || !decodesRest(c)) continue;
            for (std::array<bool, chars::kScripts>* of : {&ofThisSystem, &bySystem}) {
                if (of == &bySystem && c.codePage != pages_.system) continue;
                if (c.weighing.writing() == Script::None) {
                    of->fill(true);
                } else {
                    (*of)[static_cast<std::size_t>(c.weighing.writing())] = true;
                }
            }
        }
        // Where the code page in force alone, not the system's, reads the file as likely text in a
        // script (the Traditional Chinese edition on a Ukrainian system), the likeliest other
        // reading in it that is likelier even past the head start stays, and the two are asked
        // about (a Simplified Chinese data set in GBK, whose "北京值班台" Big5 reads "控儔硉啤怢");
        // the others in that script drop out.
        const auto dropped = [&](const Candidate& c) {
            return &c != alike && !Favoured(c) && c.converter != nullptr &&
                   ofThisSystem[static_cast<std::size_t>(c.weighing.writing())];
        };
        Candidate* rival = nullptr;
        for (Candidate& c : candidates_) {
            if (dropped(c) && !bySystem[static_cast<std::size_t>(c.weighing.writing())] && c.Standing() &&
                c.Total() < InForce()->Total() && decodesRest(c) && (rival == nullptr || Before(c, *rival))) {
                rival = &c;
            }
        }
        for (Candidate& c : candidates_) {
            if (&c != rival && dropped(c)) c.out = true;
        }
        Candidate* first = Likeliest(true);
        while (first != nullptr && !decodesRest(*first)) first = Likeliest(true);
        TextFileReading reading;
        reading.codePage = pages_.inForce;
        const Candidate* utf8 = Utf8();
        // The next likeliest reading, where it is near the likeliest.
        Candidate* second = nullptr;
        for (Candidate& c : candidates_) {
            if (c.Standing() && &c != first && (second == nullptr || Before(c, *second))) second = &c;
        }
        if (alike != nullptr && first != nullptr && first != alike) second = alike;
        const bool twoNear = rival != nullptr && (first == rival || first == InForce());
        if (twoNear) second = first == rival ? InForce() : rival;
        bool near = first != nullptr && second != nullptr &&
                    (second == alike || twoNear ||
                     (second->settledAt == 0 && ToBits(second->Total() - first->Total()) < kNear));
        // A favoured code page ahead of another code page only by its head start, its reading of
        // letters beyond ASCII, is asked about against the other:
        // - where the program holds its texts in a third, and both read the file in one script, the
        //   other's reading likelier on its own (a Chinese name of GBK and its Big5 reading in the
        //   English edition on a Traditional Chinese system);
        // - where its reading is no likely text on its own and the other reads Western words and
        //   their punctuation, likely ("O’Neil – Base" of GBK, read in Big5 as "O＊Neil 每 Base").
        if (!near && first != nullptr && second != nullptr && second->settledAt == 0 && first != utf8 && second != utf8 &&
            Favoured(*first) && !Favoured(*second) && first->weighing.writing() != Script::None &&
            second->weighing.cost() < first->weighing.cost()) {
            const Script other = second->weighing.writing();
            near = (first->codePage != pages_.inForce && other == first->weighing.writing()) ||
                   (other == Script::None && !LikelyOnItsOwn(*first) && LikelyOnItsOwn(*second) &&
                    ReadsWestern(*second, texts));
        }
        // The code page UTF-8 is weighed against: the one read, else the one near it, else the one in
        // force, whether it reads the file or not.
        Candidate* codePage = first != nullptr && first != utf8 ? first : near ? second : InForce();
        reading.codePage = codePage->codePage;
        if (utf8 != nullptr) {
            decodesRest(*codePage);
            reading.codePageReads = codePage->Standing();
            reading.utf8Odds = !codePage->Standing()                                ? std::numeric_limits<double>::infinity()
                               : codePage->settledAt != 0 && utf8->settledAt == 0 ? ToBits(codePage->behind)
                               : utf8->settledAt != 0 && codePage->settledAt == 0 ? -ToBits(utf8->behind)
                                                                                  : ToBits(codePage->Total() - utf8->Total());
            reading.encoding = first == utf8 ? TextFileEncoding::Utf8 : TextFileEncoding::CodePage;
            const std::string_view value = FirstValue(texts);
            reading.asCodePage = ShownAs(*codePage, value);
            reading.asUtf8 = ShownAs(*utf8, value);
        }
        if (!near) return reading;
        if (first == utf8 || second == utf8) {
            reading.near = true;
            return reading;
        }
        // Two code pages that read every value alike are one reading.
        texts([&](std::string_view value) {
            const std::u16string a = first->converter->Decode(value);
            const std::u16string b = second->converter->Decode(value);
            if (a == b) return true;
            reading.asOtherFirst = ShownAs(*first, value);
            reading.asOther = ShownAs(*second, value);
            return false;
        });
        if (reading.asOtherFirst.empty() && reading.asOther.empty()) return reading;
        reading.near = true;
        reading.otherCodePage = second->codePage;
        return reading;
    }

private:
    struct Candidate {
        Candidate(int page, const CodePageConverter* conv, const Edition& edition)
            : codePage(page), converter(conv), weighing(edition) {}
        int codePage;                        // 0: UTF-8
        const CodePageConverter* converter;  // none for UTF-8
        Cost headStart = 0;
        Weighing weighing;
        long bytes = 0;  // of the values weighed
        bool out = false;    // a byte of the file it does not decode
        long settledAt = 0;  // weighed up to this value (from 1), 0 while weighed
        Cost behind = 0;     // how far behind the likeliest it was then
        bool checked = false;  // whether it decodes the values after that is known
        bool Weighed() const { return !out && settledAt == 0; }
        bool Standing() const { return !out; }
        Cost Total() const { return weighing.cost() - headStart; }
    };

    void Drop(Candidate& c) {
        if (c.Weighed()) --live_;
        c.out = true;
    }

    // The order of two readings as likely: one weighed to the end before one weighed no further
    // (and of those, the one weighed further first), then the lower cost, and where the costs are
    // equal the code page in force, the system's, the others in their order, UTF-8 last.
    bool Before(const Candidate& a, const Candidate& b) const {
        if ((a.settledAt == 0) != (b.settledAt == 0)) return a.settledAt == 0;
        if (a.settledAt != b.settledAt) return a.settledAt > b.settledAt;
        if (a.Total() != b.Total()) return a.Total() < b.Total();
        return Rank(a) < Rank(b);
    }
    int Rank(const Candidate& c) const {
        if (c.converter == nullptr) return 9;
        if (c.codePage == pages_.inForce) return 0;
        if (c.codePage == pages_.system) return 1;
        return 2 + static_cast<int>(&c - candidates_.data());
    }
    // The likeliest reading still weighed, or (`standing`) of all that decode the file.
    Candidate* Likeliest(bool standing) {
        Candidate* best = nullptr;
        for (Candidate& c : candidates_) {
            if ((standing ? c.Standing() : c.Weighed()) && (best == nullptr || Before(c, *best))) best = &c;
        }
        return best;
    }
    bool Favoured(const Candidate& c) const {
        return c.converter != nullptr && (c.codePage == pages_.inForce || c.codePage == pages_.system);
    }
    bool LikelyOnItsOwn(const Candidate& c) const {
        const double own = reading_weights::OwnLetterBits(reading_weights::kWeights[reading_weights::At(edition_.language)],
                                                          edition_.language);
        return ToBits(c.weighing.cost()) <= reading_weights::kLikelyBitsPerByte * static_cast<double>(c.bytes) &&
               ToBits(c.weighing.beyondAscii()) <=
                   (own + reading_weights::kLikelyBitsOverOwnLetter) * static_cast<double>(c.weighing.wide());
    }
    Candidate* InForce() {
        for (Candidate& c : candidates_) {
            if (c.codePage == pages_.inForce) return &c;
        }
        return &candidates_.front();
    }
    const Candidate* Utf8() const {
        for (const Candidate& c : candidates_) {
            if (c.converter == nullptr && c.Standing()) return &c;
        }
        return nullptr;
    }
    // Of one text alone: the likeliest code page's reading, where it is likely text in a script, and
    // another's reads it as likely text in the same script, that other one (the likeliest of them).
    Candidate* AlikeReading() {
        Candidate* first = Likeliest(true);
        if (first == nullptr || first->converter == nullptr || first->weighing.writing() == Script::None ||
            !LikelyOnItsOwn(*first)) {
            return nullptr;
        }
        Candidate* alike = nullptr;
        for (Candidate& c : candidates_) {
            if (&c == first || c.converter == nullptr || !c.Standing() || c.weighing.writing() != first->weighing.writing() ||
                !LikelyOnItsOwn(c)) {
                continue;
            }
            if (alike == nullptr || Before(c, *alike)) alike = &c;
        }
        return alike;
    }
    // Whether every value as `c` reads it is text the Western code page holds.
    static bool ReadsWestern(const Candidate& c, const std::function<void(const TextVisitor&)>& texts) {
        bool western = true;
        texts([&](std::string_view value) {
            western = ProgramCodePage(kCodePageWestern).Lacked(c.converter->Decode(value)) == 0;
            return western;
        });
        return western;
    }
    static std::string_view FirstValue(const std::function<void(const TextVisitor&)>& texts) {
        std::string_view first;
        texts([&](std::string_view value) {
            first = value;
            return false;
        });
        return first;
    }
    // The start of a value as a reading reads it, as the user is shown it.
    static std::u16string ShownAs(const Candidate& c, std::string_view value) {
        if (c.converter == nullptr) {
            return Shown::Of(value, [&](std::string_view rest, char16_t* out) {
                const std::size_t n = WholeUtf8Prefix(rest, kPiece);
                return std::pair{n, Utf8ToUtf16Into(rest.substr(0, n), out)};
            });
        }
        return Shown::Of(value, [&](std::string_view rest, char16_t* out) {
            const std::size_t n = c.converter->WholeCharacterPrefix(rest, kPiece);
            return std::pair{n, c.converter->DecodeInto(rest.substr(0, n), out)};
        });
    }

    FileCodePageSet pages_;
    const Edition& edition_;
    bool listFile_;  // a list file's values (TextFileReadingOf), not a file's fixed texts
    bool oneText_;   // one short text alone (CodePageOfText)
    std::vector<Candidate> candidates_;
    int live_ = 0;  // the readings still weighed
    long values_ = 0;
    bool utf8_ = false;  // UTF-8 is one of them
};

// The values of a list file that hold a byte beyond ASCII, in the file's order: a value ends at a
// comma, a double quote or a line end, bytes that stand for the same characters in every reading.
void ListFileValues(std::string_view bytes, const TextVisitor& visit) {
    for (std::size_t at = 0; (at = PastAscii(bytes, at)) < bytes.size();) {
        std::size_t start = at;
        while (start > 0 && !IsValueEnd(bytes[start - 1])) --start;
        std::size_t end = at;
        while (end < bytes.size() && !IsValueEnd(bytes[end])) ++end;
        if (!visit(bytes.substr(start, end - start))) return;
        at = end;
    }
}

TextFileReading Weigh(const FileCodePageSet& pages, std::string_view utf8Bytes,
                      const std::function<void(const TextVisitor&)>& texts, bool listFile, bool oneText = false) {
    Readings readings(pages, utf8Bytes, listFile, oneText);
    texts([&](std::string_view value) { return readings.Value(value); });
    return readings.Outcome(texts);
}

}  // namespace

TextFileReading TextFileReadingOf(const FileCodePageSet& pages, std::string_view bytes) {
    TextFileReading reading;
    reading.codePage = pages.inForce;
    reading.encoding = TextFileEncodingOf(bytes);
    if (reading.encoding == TextFileEncoding::Utf8WithMark || reading.encoding == TextFileEncoding::Utf16WithMark) {
        return reading;
    }
    // ASCII alone reads alike every way.
    if (PastAscii(bytes, 0) >= bytes.size()) return reading;
    const bool utf8 = reading.encoding == TextFileEncoding::Utf8;
    return Weigh(pages, utf8 ? bytes : std::string_view(),
                 [&](const TextVisitor& visit) { ListFileValues(bytes, visit); }, true);
}

TextFileReading TextFileReadingOf(const CodePageConverter& codePage, std::string_view bytes) {
    return TextFileReadingOf(FileCodePageSet::Only(codePage.codePage()), bytes);
}

TextFileReading CodePageOfTexts(const FileCodePageSet& pages, const std::function<void(const TextVisitor&)>& texts) {
    bool any = false;
    texts([&](std::string_view) {
        any = true;
        return false;
    });
    if (!any) {
        TextFileReading reading;
        reading.codePage = pages.inForce;
        return reading;
    }
    return Weigh(pages, {}, texts, false);
}

TextFileReading CodePageOfText(const FileCodePageSet& pages, std::string_view text) {
    if (PastAscii(text, 0) >= text.size()) {
        TextFileReading reading;
        reading.codePage = pages.inForce;
        return reading;
    }
    return Weigh(pages, {}, [&](const TextVisitor& visit) { visit(text); }, false, true);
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
