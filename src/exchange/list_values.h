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
