// Reading the values of list files: numbers in plain decimal with ".", whatever the desktop's
// locale, rounded the way the list files expect.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/numbers.h"

namespace k230r {

// The value as a decimal number (sign, ".", exponent allowed); nullopt for anything else,
// including any character outside ASCII.
inline std::optional<double> ParseListNumber(std::u16string_view text) {
    if (text.size() > 64) return std::nullopt;
    char ascii[65];
    std::size_t n = 0;
    for (const char16_t c : text) {
        if (c == 0 || c >= 0x80) return std::nullopt;
        ascii[n++] = static_cast<char>(c);
    }
    return ParseDouble(std::string_view(ascii, n));
}

// The value divided by 1000, as the nearest double to that decimal number ("7.98" gives exactly
// what "0.00798" gives, which the division of the parsed 7.98 does not always).
inline std::optional<double> ParseListThousandths(std::u16string_view text) {
    const std::optional<double> value = ParseListNumber(text);
    if (!value) return std::nullopt;
    if (text.find_first_of(u"eE") != std::u16string_view::npos) return *value / 1000;
    return ParseListNumber(std::u16string(text) + u"e-3");
}

// The nearest whole number, halves to the even neighbour, when it lies in low..high.
inline std::optional<long long> WholeInRange(double value, long long low, long long high) {
    const double whole = std::nearbyint(value);
    if (!(whole >= static_cast<double>(low) && whole <= static_cast<double>(high))) return std::nullopt;
    return static_cast<long long>(whole);
}

// Number rule: what a whole-number column holds. Not a number: nullopt with `isNumber` false;
// a number outside low..high: nullopt with `isNumber` true (a read error).
struct WholeValue {
    bool isNumber = false;
    std::optional<long long> value;
};
inline WholeValue ReadWholeValue(std::u16string_view text, long long low, long long high) {
    const std::optional<double> number = ParseListNumber(text);
    if (!number) return {};
    return {true, WholeInRange(*number, low, high)};
}

}  // namespace k230r
