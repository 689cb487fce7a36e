// The text boxes of the optional settings: the power-on text (two lines of one box per character)
// and password, the five alert tones' steps, the VFO scan and auto-repeater ranges and the GPS
// template text. Each box kind filters what is typed and limits how much; the limit holds for
// typing only, so a text loaded from the radio is shown and kept whole.
//
// The boxes hold their texts here; the view sends each edit and each focus loss, and reads back.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/bands.h"
#include "core/model/configuration.h"

namespace k230r {

// The working copies of the optional-settings dialog.
struct OptionalWork {
    OptionalSettingsData Optional;
    Table<AlertToneData, kAlertTones * kAlertToneSteps> AlertTones;
    OptionalSettingsExData Ex;
};

// ---- Typing ----------------------------------------------------------------------------------------

enum class BoxKind { PowerOnChar, Password, ToneFrequency, ToneDuration, Range, Template };

struct BoxKey {
    enum class Action {
        Pass,            // the box takes the key (a character within the limit, or an editing key)
        Swallow,         // nothing happens
        NextControl,     // Enter: the focus moves on as with Tab
        Advance,         // power-on text: the box's character becomes `key`, the focus goes to the next box
        KeepAndAdvance,  // power-on text: the box keeps its character, the focus goes to the next box
    };
    Action action;
    char32_t key;
    bool operator==(const BoxKey&) const = default;
};

// One typed character code: copy, paste and cut (3, 22, 24) and codes past 127 are swallowed,
// Enter moves on, other control codes pass; of the printable ones each kind takes its own.
BoxKey JudgeBoxKey(BoxKind kind, char32_t key);
// How many characters a kind takes by typing: 1, 8, 4, 3, 9 and 32.
int BoxLimit(BoxKind kind);
// Whether a printable character may go in when the box holds `length` characters of which
// `selected` are replaced.
bool BoxTakesMore(BoxKind kind, int length, int selected);

// ---- Power-on text and password --------------------------------------------------------------------

class PowerOnText {
public:
    static constexpr int kCells = 28;  // 0..13 the first line, 14..27 the second

    void Load(const OptionalSettingsData& settings);
    // OK: each line is its boxes' characters (an empty box a blank), 14 long; the password its
    // digits, a NUL and blanks.
    void Store(OptionalSettingsData& settings) const;

    const std::u16string& Cell(int i) const { return cells_[static_cast<std::size_t>(i)]; }
    void SetCell(int i, std::u16string text) { cells_[static_cast<std::size_t>(i)] = std::move(text); }
    // A key typed into box i: an accepted character replaces the box's (letters in upper case).
    BoxKey TypeIntoCell(int i, char32_t key);
    // The box after box i; -1 after the last one (the focus goes to the password switch).
    static int NextCell(int i) { return i + 1 < kCells ? i + 1 : -1; }

    const std::u16string& Password() const { return password_; }
    void SetPassword(std::u16string text) { password_ = std::move(text); }

private:
    std::array<std::u16string, kCells> cells_;
    std::u16string password_;
};

// ---- Alert tones -----------------------------------------------------------------------------------

inline constexpr int kToneBoxes = kAlertTones * kAlertToneSteps;

// A frequency box's value: 0 below 300 (a pause) and for a text that is no number, at most 3000.
Long NormaliseToneFrequency(std::string_view text);
// A duration box's value: 0..200, down to a multiple of 10; 0 for a text that is no number.
Long NormaliseToneDuration(std::string_view text);

class AlertTones {
public:
    void Load(std::span<const AlertToneData> tones);
    const std::string& Frequency(int n) const { return frequency_[static_cast<std::size_t>(n)]; }
    const std::string& Duration(int n) const { return duration_[static_cast<std::size_t>(n)]; }
    void SetFrequency(int n, std::string text) { frequency_[static_cast<std::size_t>(n)] = std::move(text); }
    void SetDuration(int n, std::string text) { duration_[static_cast<std::size_t>(n)] = std::move(text); }

    // A box lost the focus: its text becomes its value. Leaving duration box 14 while tab 9 is
    // current sends the focus to OK (true).
    void LeaveFrequency(int n);
    bool LeaveDuration(int n, int currentTab);
    // Every box normalised, then the 25 steps stored; true as LeaveDuration of box 14.
    bool SaveAlertTones(std::span<AlertToneData> tones, int currentTab);

private:
    std::array<std::string, kToneBoxes> frequency_;
    std::array<std::string, kToneBoxes> duration_;
};

// ---- VFO scan and auto-repeater ranges ------------------------------------------------------------

inline constexpr int kRangeBoxes = 12;

// The receive limits of the band parts (BandLimits' RxFreqLow and RxFreqHigh) hold the boxes: part 0
// UHF, part 1 the other part (the same range when the band has one).
//
// A typed frequency, in single precision: the default for a text that is no number, else the
// number held within band part `part` and moved onto the 50 Hz grid; written "#0.00000".
std::string CheckUFreData2(std::string_view text, const BandLimits& limits, int part, Single defaultValue);

// The range boxes: 0..3 the VFO scan ends (UHF start, end, VHF start, end), 4..7 the first
// auto-repeater ranges (VHF min, max, UHF min, max), 8..11 the second ones in the same order.
class FrequencyRanges {
public:
    explicit FrequencyRanges(BandLimits limits) : limits_(limits) {}

    void Load(const OptionalWork& work);
    const std::string& Text(int i) const { return texts_[static_cast<std::size_t>(i)]; }
    // An edit of the user: the box is checked again when it loses the focus or on OK.
    void SetText(int i, std::string text);
    bool Edited(int i) const { return edited_[static_cast<std::size_t>(i)]; }

    // Box i lost the focus: its text is checked and stored, the VFO scan pair and the first range
    // pair put in order, a second-range end kept apart from the first range's. True when the focus
    // goes to OK (box 3 on tab 12, box 11 on tab 13).
    bool Leave(int i, int currentTab, OptionalWork& work);
    // OK: every box enabled at that moment is checked and stored again, in order, so that limits
    // loaded from a file are held within the band too; so is a box still being typed into.
    void StoreEnabled(OptionalWork& work, int currentTab, bool uhfScanPair);
    // Whether box i is enabled with `currentTab` current: the tab's shown boxes are, those of other
    // tabs are not, and the VFO scan pair the band hides (the VHF one when `uhfScanPair`) always
    // is, since the per-tab enabling leaves hidden boxes alone.
    static bool Enabled(int i, int currentTab, bool uhfScanPair);
    // The band part of box i.
    static int BandPart(int i);

private:
    BandLimits limits_;
    std::array<std::string, kRangeBoxes> texts_;
    std::array<bool, kRangeBoxes> edited_{};
};

// ---- GPS template ----------------------------------------------------------------------------------

// The shown template: the text up to its first NUL, trailing blanks dropped.
std::u16string LoadGpsTemplate(const FixedText<32>& stored);
// OK: the text (trailing blanks dropped), a NUL, blanks; a text of 32 has no NUL.
void StoreGpsTemplate(std::u16string_view text, FixedText<32>& stored);

}  // namespace k230r
