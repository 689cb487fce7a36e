/*
 * Edits the user-defined tones as text and writes them back in tenths of a hertz. The range check
 * runs when a box is left; Ok makes up for the focused box, which has not been left yet.
 */
#include "settings/fivetone/user_standard.h"

#include <cmath>
#include <limits>

#include "core/text/numbers.h"

namespace k230r {

std::string CheckUserToneText(const std::string& text) {
    const std::optional<double> value = ParseDouble(text);
    // "100" becomes "288.5"; a text exactly on a limit stays as typed.
    if (!value || *value < kLowestUserTone) return "288.5";
    if (*value > kHighestUserTone) return "3106.0";
    return text;
}

std::optional<Integer> UserToneValue(const std::string& text) {
    const std::optional<double> value = ParseDouble(text);
    if (!value) return std::nullopt;
    const double tenths = *value * 10.0;
    double whole = std::floor(tenths);
    const double rest = tenths - whole;
    // "288.25" is 2882.5 tenths and goes to the even 2882; "288.75" is 2887.5 and goes to 2888.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    // A box that was never left may hold any number: the field keeps what it can.
    constexpr double kLow = std::numeric_limits<Integer>::min();
    constexpr double kHigh = std::numeric_limits<Integer>::max();
    // Limited before the cast, since converting a double outside the integer's range is undefined.
    return static_cast<Integer>(std::fmin(std::fmax(whole, kLow), kHigh));
}

UserStandardModel::UserStandardModel(FiveToneSettingsData& work) : work_(work) {
    for (int d = 0; d < kFiveToneDigits; ++d) texts_[Slot(d)] = FormatTenthsNoLeadingZero(work_.DefineTS[Slot(d)]);
}

void UserStandardModel::Leave(int digit) { texts_[Slot(digit)] = CheckUserToneText(texts_[Slot(digit)]); }

void UserStandardModel::Ok(int focused) {
    if (focused >= 0 && focused < kFiveToneDigits) Leave(focused);
    for (int d = 0; d < kFiveToneDigits; ++d) {
        // A box without a number keeps its stored tone.
        if (const std::optional<Integer> value = UserToneValue(texts_[Slot(d)])) work_.DefineTS[Slot(d)] = *value;
    }
}

}  // namespace k230r
