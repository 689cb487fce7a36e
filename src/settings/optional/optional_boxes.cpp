/*
 * Turns what is typed into the dialog's text boxes into stored settings and back. A key is judged
 * first, by the kind of box; the texts then stay as typed until a box loses the focus or the
 * dialog is confirmed, when the numbers are normalised on their way to the working copy. Power-on
 * text, tones and ranges each keep their own strings, so Load has to run before they are shown or
 * stored. The range boxes depend on each other: leaving one can rewrite its partner, and the
 * second ranges are compared with the first.
 */
#include "settings/optional/optional_boxes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/model/freq_codec.h"
#include "core/text/numbers.h"
#include "core/text/radio_text.h"

namespace k230r {

namespace {

using Action = BoxKey::Action;

bool IsDigit(char32_t k) { return k >= U'0' && k <= U'9'; }

// A box's text as a whole number, nullopt when it is no number.
std::optional<double> BoxNumber(std::string_view text) {
    // Infinity and NaN count as no number, so the callers round, clamp and cast finite values
    // only.
    const auto v = ParseDouble(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::string FiveDecimals(double value) { return FormatFixed(value, 5); }

// A single-precision frequency with five decimals, from its shortest decimal form: a single holds
// a UHF frequency only to about 30 Hz, and its nearest decimal reads as the user typed it.
std::string FiveDecimals(Single value) {
    char buffer[32];
    // 435.1 is held as about 435.1000061, which five decimals would show as 435.10001; the
    // shortest form that reads back as the same single is 435.1, so the box shows 435.10000.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return FormatFixed(ParseDouble(std::string_view(buffer, static_cast<std::size_t>(end - buffer))).value_or(value), 5);
}

}  // namespace

// Password, tone and range keys go to FilterKey; the tests after it serve the power-on and
// template boxes, and their order matters. The length is not looked at here, so BoxTakesMore has
// to be asked as well before a character goes in.
BoxKey JudgeBoxKey(BoxKind kind, char32_t key) {
    // The number boxes filter as the editors' do.
    if (kind != BoxKind::PowerOnChar && kind != BoxKind::Template) {
        const FilteredKey filtered =
            FilterKey(kind == BoxKind::Range ? KeyFilterKind::DigitsAndPoint : KeyFilterKind::Digits, key);
        switch (filtered.action) {
            case KeyAction::Pass: return {Action::Pass, filtered.key};
            case KeyAction::Swallow: return {Action::Swallow, key};
            case KeyAction::FocusNext: return {Action::NextControl, key};
        }
    }
    // Has to come before the pass for control codes below, which would let 3, 22 and 24 through,
    // and a template box take codes past 127.
    if (key == 3 || key == 22 || key == 24 || key > 127) return {Action::Swallow, key};
    if (key == 13) return {Action::NextControl, key};
    if (key < 32 || key == 127 || kind == BoxKind::Template) return {Action::Pass, key};
    if (IsDigit(key) || (key >= U'A' && key <= U'Z')) return {Action::Advance, key};
    // Lower case becomes upper case: q is 113, less 97 plus 65 gives 81, which is Q.
    if (key >= U'a' && key <= U'z') return {Action::Advance, key - U'a' + U'A'};
    if (key == U' ') return {Action::KeepAndAdvance, key};
    return {Action::Swallow, key};
}

int BoxLimit(BoxKind kind) {
    switch (kind) {
        case BoxKind::PowerOnChar: return 1;
        case BoxKind::Password: return 8;
        case BoxKind::ToneFrequency: return 4;
        case BoxKind::ToneDuration: return 3;
        case BoxKind::Range: return 9;
        case BoxKind::Template: return 32;
    }
    return 0;
}

// Selected characters free their places: a password box holding 8 takes no more, but with 1 of
// them selected 7 is below 8 and the key goes in. A loaded text longer than the limit takes
// nothing until enough of it is deleted or selected.
bool BoxTakesMore(BoxKind kind, int length, int selected) { return length - selected < BoxLimit(kind); }

// ---- Power-on text and password --------------------------------------------------------------------

void PowerOnText::Load(const OptionalSettingsData& settings) {
    // One pass reads both lines, so position 13 of the second line lands in cell 27. A blank is
    // trimmed to an empty cell, which Store turns back into a blank.
    for (int i = 0; i < 14; ++i) {
        const auto one = [&](const FixedText<14>& line) {
            return TrimFixedString(line.view().substr(static_cast<std::size_t>(i), 1));
        };
        cells_[static_cast<std::size_t>(i)] = one(settings.Start_Char);
        cells_[static_cast<std::size_t>(i + 14)] = one(settings.Start_Char2);
    }
    password_ = TrimFixedString(settings.Password_Char);
}

void PowerOnText::Store(OptionalSettingsData& settings) const {
    std::u16string lines[2];
    for (int i = 0; i < kCells; ++i) {
        const std::u16string& cell = cells_[static_cast<std::size_t>(i)];
        lines[i / 14] += cell.empty() ? std::u16string(u" ") : cell.substr(0, 1);
    }
    SetFixedText(settings.Start_Char, lines[0]);
    SetFixedText(settings.Start_Char2, lines[1]);
    SetFixedText(settings.Password_Char, TrimFixedString(password_));
}

// Only Advance changes the cell; the caller has to act on the returned action itself, moving the
// focus or letting the key through.
BoxKey PowerOnText::TypeIntoCell(int i, char32_t key) {
    const BoxKey judged = JudgeBoxKey(BoxKind::PowerOnChar, key);
    if (judged.action == Action::Advance) cells_[static_cast<std::size_t>(i)] = std::u16string(1, static_cast<char16_t>(judged.key));
    return judged;
}

// ---- Alert tones -----------------------------------------------------------------------------------

Long NormaliseToneFrequency(std::string_view text) {
    const auto v = BoxNumber(text);
    if (!v) return 0;
    // The limits are tested after rounding, so 299.6 becomes 300 and is kept while 299.4 gives 0,
    // and before the cast, so a huge number gives 3000 instead of overflowing Long.
    const double rounded = std::nearbyint(*v);
    if (rounded < 300) return 0;
    if (rounded > 3000) return 3000;
    return static_cast<Long>(rounded);
}

Long NormaliseToneDuration(std::string_view text) {
    const auto v = BoxNumber(text);
    if (!v) return 0;
    // Clamped before the cast, again against overflow. The tens are cut after rounding: 57 gives
    // 50, 9 gives 0, but 9.6 rounds to 10 and stays 10.
    const double rounded = std::clamp(std::nearbyint(*v), 0.0, 200.0);
    const auto whole = static_cast<Long>(rounded);
    return whole - whole % 10;
}

void AlertTones::Load(std::span<const AlertToneData> tones) {
    // A span shorter than the boxes fills only the first ones; the others keep their text.
    for (int n = 0; n < kToneBoxes && static_cast<std::size_t>(n) < tones.size(); ++n) {
        frequency_[static_cast<std::size_t>(n)] = FormatInteger(tones[static_cast<std::size_t>(n)].Freq);
        duration_[static_cast<std::size_t>(n)] = FormatInteger(tones[static_cast<std::size_t>(n)].Time);
    }
}

void AlertTones::LeaveFrequency(int n) { SetFrequency(n, FormatInteger(NormaliseToneFrequency(Frequency(n)))); }

bool AlertTones::LeaveDuration(int n, int currentTab) {
    SetDuration(n, FormatInteger(NormaliseToneDuration(Duration(n))));
    return currentTab == 9 && n == 14;
}

bool AlertTones::SaveAlertTones(std::span<AlertToneData> tones, int currentTab) {
    bool focusOk = false;
    for (int n = 0; n < kToneBoxes; ++n) {
        LeaveFrequency(n);
        // LeaveDuration stands first so that it runs for each box: the other way round, once box
        // 14 on tab 9 gave true, the later durations would stay as typed.
        focusOk = LeaveDuration(n, currentTab) || focusOk;
    }
    for (int n = 0; n < kToneBoxes && static_cast<std::size_t>(n) < tones.size(); ++n) {
        tones[static_cast<std::size_t>(n)].Freq = NormaliseToneFrequency(Frequency(n));
        tones[static_cast<std::size_t>(n)].Time = NormaliseToneDuration(Duration(n));
    }
    return focusOk;
}

// ---- Ranges ----------------------------------------------------------------------------------------

std::string CheckUFreData2(std::string_view text, const BandLimits& limits, int part, Single defaultValue) {
    const auto number = BoxNumber(text);
    // The default is only formatted; the limits and the grid apply to a typed number. In a part
    // from 400 to 470, 480 gives 470.00000.
    if (!number) return FiveDecimals(defaultValue);
    auto v = static_cast<Single>(*number);
    const auto low = static_cast<Single>(limits.RxFreqLow[static_cast<std::size_t>(part)]);
    const auto high = static_cast<Single>(limits.RxFreqHigh[static_cast<std::size_t>(part)]);
    if (low > v) {
        v = low;
    } else if (high < v) {
        v = high;
    }
    v = static_cast<Single>(SnapFreTo50Hz(v));
    return FiveDecimals(v);
}

// The repeater boxes start with part 1, hence the reversed count: box 5 gives 1 - 1 / 2 = 1, box 6
// gives 1 - 2 / 2 = 0.
int FrequencyRanges::BandPart(int i) {
    if (i < 4) return i / 2;                // UHF pair, then VHF pair
    if (i < 8) return 1 - (i - 4) / 2;      // VHF pair, then UHF pair
    return i < 10 ? 1 : 0;
}

void FrequencyRanges::Load(const OptionalWork& work) {
    for (int i = 0; i < 4; ++i) {
        texts_[static_cast<std::size_t>(i)] = FiveDecimals(work.Optional.VfoScanFreq[static_cast<std::size_t>(i)]);
        texts_[static_cast<std::size_t>(i + 4)] = FiveDecimals(work.Ex.AutoRepFreq[static_cast<std::size_t>(i)]);
        texts_[static_cast<std::size_t>(i + 8)] = FiveDecimals(work.Ex.AutoRepFreqB[static_cast<std::size_t>(i)]);
    }
    edited_.fill(false);
}

void FrequencyRanges::SetText(int i, std::string text) {
    // Setting the text already held is no edit, so a view that echoes it does not mark the box for
    // checking.
    if (texts_[static_cast<std::size_t>(i)] == text) return;
    texts_[static_cast<std::size_t>(i)] = std::move(text);
    edited_[static_cast<std::size_t>(i)] = true;
}

// The end stored so far is the fallback, so an emptied box shows its former value again. The order
// of a pair is judged by the stored ends, and a swap rewrites both texts so that boxes and
// settings agree.
bool FrequencyRanges::Leave(int i, int currentTab, OptionalWork& work) {
    const auto at = [](auto& array, int k) -> auto& { return array[static_cast<std::size_t>(k)]; };
    const int part = BandPart(i);
    std::string& text = at(texts_, i);
    at(edited_, i) = false;
    if (i < 4) {
        auto& ends = work.Optional.VfoScanFreq;
        text = CheckUFreData2(text, limits_, part, at(ends, i));
        at(ends, i) = static_cast<Single>(ParseDouble(text).value_or(0));
        const int k = i / 2;
        // For boxes 2 and 3, k is 1: ends of 170 and 150 become 150 and 170.
        if (at(ends, 2 * k) > at(ends, 2 * k + 1)) {
            std::swap(at(ends, 2 * k), at(ends, 2 * k + 1));
            at(texts_, 2 * k) = FiveDecimals(at(ends, 2 * k));
            at(texts_, 2 * k + 1) = FiveDecimals(at(ends, 2 * k + 1));
        }
    } else if (i < 8) {
        auto& ends = work.Ex.AutoRepFreq;
        text = CheckUFreData2(text, limits_, part, static_cast<Single>(at(ends, i - 4)));
        at(ends, i - 4) = ParseDouble(text).value_or(0);
        const int k = (i - 4) / 2;
        if (at(ends, 2 * k) > at(ends, 2 * k + 1)) {
            std::swap(at(ends, 2 * k), at(ends, 2 * k + 1));
            at(texts_, 2 * k + 4) = FiveDecimals(at(ends, 2 * k));
            at(texts_, 2 * k + 5) = FiveDecimals(at(ends, 2 * k + 1));
        }
    } else {
        auto& ends = work.Ex.AutoRepFreqB;
        text = CheckUFreData2(text, limits_, part, static_cast<Single>(at(ends, i - 8)));
        if (text == at(texts_, i - 4)) {
            // Kept 10 MHz apart from the first range's end, inside the band part.
            const double low = limits_.RxFreqLow[static_cast<std::size_t>(part)];
            const double high = limits_.RxFreqHigh[static_cast<std::size_t>(part)];
            double v = ParseDouble(text).value_or(0);
            // In a part from 136 to 174, 150 moves to 140, while 140 would fall to 130, below the
            // part, and so moves to 150. In a part narrower than 10 the clamp stops at the upper
            // limit.
            v = v - 10 >= low ? v - 10 : v + 10;
            v = std::clamp(v, low, std::max(low, high));
            text = FiveDecimals(v);
        }
        at(ends, i - 8) = ParseDouble(text).value_or(0);
    }
    return (currentTab == 12 && i == 3) || (currentTab == 13 && i == 11);
}

bool FrequencyRanges::Enabled(int i, int currentTab, bool uhfScanPair) {
    if (i >= 4) return currentTab == 13;
    // With the UHF pair shown and tab 6 current, boxes 0 and 1 are off but 2 and 3 on, so OK
    // checks the hidden pair whatever the tab.
    const bool shown = (i < 2) == uhfScanPair;
    return !shown || currentTab == 12;
}

void FrequencyRanges::StoreEnabled(OptionalWork& work, int currentTab, bool uhfScanPair) {
    std::array<bool, kRangeBoxes> checked{};
    for (int i = 0; i < kRangeBoxes; ++i) {
        // Remembered for the second pass, because Leave clears the edited mark. Tab -1 matches no
        // tab, so no focus move is reported.
        checked[static_cast<std::size_t>(i)] = Enabled(i, currentTab, uhfScanPair) || Edited(i);
        if (checked[static_cast<std::size_t>(i)]) Leave(i, -1, work);
    }
    // Putting a pair in order can move its other end, not checked yet, into the box checked
    // first (a stored start above the band's top with an end below its bottom): the ordered
    // pairs are checked once more, so that no end outside the band is left.
    for (int i = 0; i < 8; ++i) {
        // In a part from 400 to 470 with stored ends 480 and 390, box 0 is first held at 470, then
        // swapped with 390; box 1 now holds 470 and passes, and only this second check lifts box 0
        // to 400.
        if (checked[static_cast<std::size_t>(i)]) Leave(i, -1, work);
    }
}

// ---- GPS template ----------------------------------------------------------------------------------

std::u16string LoadGpsTemplate(const FixedText<32>& stored) { return TrimFixedString(stored); }

// Trimmed as on loading, so an untouched template keeps its text.
void StoreGpsTemplate(std::u16string_view text, FixedText<32>& stored) { SetFixedText(stored, TrimFixedString(text)); }

}  // namespace k230r
