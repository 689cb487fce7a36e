// The user-defined 5-tone standard: sixteen tone frequencies, one per digit 0..9 and A..F, kept in
// the working copy in tenths of a hertz and edited as hertz with one decimal. A box left with a text
// outside 288.5..3106.0 Hz takes the nearer limit (288.5 for a text that is no number); OK stores
// every box that holds a number.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/model/records.h"
#include "settings/fivetone/five_tone_standards.h"

namespace k230r {

inline constexpr double kLowestUserTone = 288.5;   // Hz
inline constexpr double kHighestUserTone = 3106.0;

// A box's text after it was left: the text itself, or the limit that replaces it.
std::string CheckUserToneText(const std::string& text);

// The stored value of a box's text: hertz times ten, to the nearest whole number (halves to the
// even one), within the field's range; no value for a text that is no number.
std::optional<Integer> UserToneValue(const std::string& text);

class UserStandardModel {
public:
    // Shows the working copy's table.
    explicit UserStandardModel(FiveToneSettingsData& work);

    const std::string& Text(int digit) const { return texts_[Slot(digit)]; }
    void SetText(int digit, std::string text) { texts_[Slot(digit)] = std::move(text); }
    // A box left: its range check.
    void Leave(int digit);
    // OK: the box that has the focus (-1 none) is checked first; then every box holding a number
    // is stored. Nothing else of the working copy changes.
    void Ok(int focused);

private:
    static std::size_t Slot(int digit) { return static_cast<std::size_t>(digit) % kFiveToneDigits; }

    FiveToneSettingsData& work_;
    std::array<std::string, kFiveToneDigits> texts_;
};

}  // namespace k230r
