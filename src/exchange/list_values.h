// Reading the values of list files: numbers in plain decimal with ".", or with the decimal comma
// of a German or Russian desktop's spreadsheet where it cannot mean anything else, rounded the way
// the list files expect.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/numbers.h"

namespace k230r {

// The value in ASCII with "." for its decimal separator, in `ascii` (room for 64): a value with
// one comma, digits on both sides of it, an optional sign before them and no point has the comma
// as its separator, as a spreadsheet writes a number under a desktop that writes "438,5125"; any
// other value is given as it stands, and so is one whose comma may as well group thousands, as an
// English desktop writes 1000 ("1,000": three digits after a comma, at most three before it), which
// only its column can tell (CommaReadings). nullopt for a value longer than 64 units or holding a
// character outside ASCII, which is no number.
inline std::optional<std::string_view> DecimalPointForm(std::u16string_view text, char (&ascii)[65]) {
    if (text.size() > 64) return std::nullopt;
    std::size_t n = 0;
    std::size_t comma = std::u16string_view::npos;
    std::size_t digits = 0;  // before the comma
    bool other = false;      // a character neither digit nor sign beside the comma
    for (const char16_t c : text) {
        if (c == 0 || c >= 0x80) return std::nullopt;
        if (c == u',') {
            other = other || comma != std::u16string_view::npos;
            comma = n;
        } else if (c >= u'0' && c <= u'9') {
            if (comma == std::u16string_view::npos) ++digits;
        } else if (!(n == 0 && (c == u'-' || c == u'+'))) {
            other = true;
        }
        ascii[n++] = static_cast<char>(c);
    }
    const bool thousands = digits <= 3 && n - comma - 1 == 3;
    if (comma != std::u16string_view::npos && !other && digits > 0 && comma + 1 < n && !thousands) ascii[comma] = '.';
    return std::string_view(ascii, n);
}

// A value whose one comma may be a decimal comma or group thousands ("1,000", "438,125", "-12,500"),
// read both ways; nullopt for any other value.
struct CommaReadings {
    double decimal;
    double thousands;
};
inline std::optional<CommaReadings> ReadCommaBothWays(std::u16string_view text) {
    char ascii[65];
    const std::optional<std::string_view> form = DecimalPointForm(text, ascii);
    const std::size_t comma = form ? form->find(',') : std::string_view::npos;
    if (comma == std::string_view::npos || form->find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    std::string decimal(*form), thousands(*form);
    decimal[comma] = '.';
    thousands.erase(comma, 1);
    const std::optional<double> a = ParseDouble(decimal), b = ParseDouble(thousands);
    if (!a || !b || decimal.find_first_of("eE") != std::string::npos) return std::nullopt;
    return CommaReadings{*a, *b};
}

// The value as a decimal number (sign, ".", exponent allowed; or the decimal comma above); nullopt
// for anything else, including any character outside ASCII.
inline std::optional<double> ParseListNumber(std::u16string_view text) {
    // Plain digits, most cells of a large list (IDs, counts), read without the general rule: up to
    // 15 of them the double is the same exact whole number.
    if (!text.empty() && text.size() <= 15 &&
        std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        long long whole = 0;
        for (const char16_t c : text) whole = whole * 10 + (c - u'0');
        return static_cast<double>(whole);
    }
    char ascii[65];
    const std::optional<std::string_view> form = DecimalPointForm(text, ascii);
    if (!form) return std::nullopt;
    return ParseDouble(*form);
}

// The value divided by 1000, as the nearest double to that decimal number ("7.98" gives exactly
// what "0.00798" gives, which the division of the parsed 7.98 does not always).
inline std::optional<double> ParseListThousandths(std::u16string_view text) {
    char ascii[65];
    const std::optional<std::string_view> form = DecimalPointForm(text, ascii);
    if (!form) return std::nullopt;
    const std::optional<double> value = ParseDouble(*form);
    if (!value) return std::nullopt;
    if (form->find_first_of("eE") != std::string_view::npos) return *value / 1000;
    return ParseDouble(std::string(*form) + "e-3");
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
