// Reading the values of list files: numbers in plain decimal with ".", or with the decimal comma
// of a German or Russian desktop's spreadsheet where it cannot mean anything else, rounded the way
// the list files expect.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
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

// A unit a value of a column carries after its number ("MHz", "KHz"): its name, and the power of
// ten that turns a count of it into the column's numbers (-3 for kHz in a column of MHz).
struct NumberUnit {
    std::u16string_view name;
    int powerOfTen = 0;
};

// What a number column takes, as its file writes it: the one statement in the kind's column table
// that the import reads the column's values by (its codec's ParseField, the comma rule, what is
// told), that the export writes none by, and that shares its numbers with the column's editor (the
// 2-tone window its range and none, the repeater offset window and the APRS settings their none). A
// value that is none of these numbers is told (or refuses the file, where the kind's rule says so);
// it is never moved to the nearest number untold.
struct NumberColumn {
    // The numbers taken: the radio's range where it is narrower than the field's.
    double low;
    double high;
    // Whole multiples of it only (1 whole numbers, 0.1 tenths, 10 steps of 10 Hz); 0 any number.
    // A whole number written with a decimal part of zeros ("05.00") is one.
    double step = 0;
    // The values that mean none beside low..high (a second 2-tone tone below 1 Hz), nullptr for
    // none, and how the program writes none.
    bool (*none)(double) = nullptr;
    double noneWritten = 0;
    // The units a value carries after its number, looked for in this order; empty for a value
    // that is a number alone. A value without any of them is no value of the column.
    std::span<const NumberUnit> units = {};
    // The value is a list of numbers joined by "|" (the members' frequencies of a zone).
    bool pieces = false;
    // A number beyond low..high that the field holds is kept as given (the kind's rule), and told;
    // else the entry takes the column's default for it (or a reference its fall-back), and is told.
    bool beyondKept = false;
};

// How a number stands to its column.
enum class NumberFit {
    None,        // a value that means none
    Taken,       // one of its numbers
    OffStep,     // within its range, between two of its steps (a fraction in a whole-number column)
    OutOfRange,
};

// The value counted in the column's steps (its number of tenths, of tens...); a step below 1 counts
// as the whole number of them in 1, as a field of tenths multiplies by 10.
inline double InSteps(const NumberColumn& numbers, double value) {
    if (numbers.step >= 1) return value / numbers.step;
    return value * std::nearbyint(1 / numbers.step);
}
inline double FromSteps(const NumberColumn& numbers, double steps) {
    if (numbers.step >= 1) return steps * numbers.step;
    return steps / std::nearbyint(1 / numbers.step);
}

// The nearest multiple of the column's step (halves to the even one), or the value itself where the
// column takes any number.
inline double NearestStep(const NumberColumn& numbers, double value) {
    if (numbers.step <= 0) return value;
    return FromSteps(numbers, std::nearbyint(InSteps(numbers, value)));
}

inline NumberFit FitOf(const NumberColumn& numbers, double value) {
    if (numbers.none && numbers.none(value)) return NumberFit::None;
    const double nearest = NearestStep(numbers, value);
    if (!(nearest >= numbers.low && nearest <= numbers.high)) return NumberFit::OutOfRange;
    if (numbers.step > 0) {
        // 438.5125 MHz is 43851250.000000004 steps of 10 Hz: what a decimal written with no more
        // digits than the step's gives.
        const double steps = InSteps(numbers, value);
        if (std::fabs(steps - std::nearbyint(steps)) > 1e-9 * std::max(1.0, std::fabs(steps))) return NumberFit::OffStep;
    }
    return NumberFit::Taken;
}

// Whether the number is one the column holds once taken to its nearest step: what decides how a
// comma reads.
inline bool InColumnRange(const NumberColumn& numbers, double value) {
    return FitOf(numbers, value) != NumberFit::OutOfRange;
}

// A value of the column split into its number and its unit: the text before the first unit the
// value holds (trimmed), and that unit. nullopt for a value of a column of units that holds none.
struct NumberAndUnit {
    std::u16string_view number;
    const NumberUnit* unit = nullptr;
};
inline std::optional<NumberAndUnit> SplitUnit(const NumberColumn& numbers, std::u16string_view text) {
    if (numbers.units.empty()) return NumberAndUnit{text, nullptr};
    for (const NumberUnit& unit : numbers.units) {
        const std::size_t at = text.find(unit.name);
        if (at == std::u16string_view::npos) continue;
        std::u16string_view number = text.substr(0, at);
        while (!number.empty() && (number.back() == u' ' || number.back() == u'\t')) number.remove_suffix(1);
        while (!number.empty() && (number.front() == u' ' || number.front() == u'\t')) number.remove_prefix(1);
        return NumberAndUnit{number, &unit};
    }
    return std::nullopt;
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

// A number of a value split from its unit, in the column's numbers: "600.00" KHz in a column of MHz
// is the nearest double to 0.6, as "0.6" MHz is.
inline std::optional<double> ParseNumberInUnit(std::u16string_view number, const NumberUnit* unit) {
    if (!unit || unit->powerOfTen == 0) return ParseListNumber(number);
    char ascii[65];
    const std::optional<std::string_view> form = DecimalPointForm(number, ascii);
    if (!form || form->empty()) return std::nullopt;
    const std::optional<double> value = ParseDouble(*form);
    if (!value) return std::nullopt;
    if (form->find_first_of("eE") != std::string_view::npos) return *value * std::pow(10.0, unit->powerOfTen);
    return ParseDouble(std::string(*form) + "e" + std::to_string(unit->powerOfTen));
}

// The number of a value of the column (its unit taken off, and counted in the column's numbers);
// nullopt for a value that is no number, or lacks the unit its column needs.
inline std::optional<double> ReadColumnNumber(const NumberColumn& numbers, std::u16string_view text) {
    const std::optional<NumberAndUnit> split = SplitUnit(numbers, text);
    if (!split) return std::nullopt;
    return ParseNumberInUnit(split->number, split->unit);
}

// Whether a value's one comma is its decimal point: where the value may as well group thousands
// ("438,125", "1,000"), only where that reading alone is one of the column's numbers (a frequency
// of 438125 MHz is none; 1000 Hz and 1 Hz may both be 2-tone tones). A value that has no such comma
// gives false.
inline bool CommaIsDecimalPoint(const NumberColumn& numbers, std::u16string_view number, const NumberUnit* unit) {
    const std::optional<CommaReadings> both = ReadCommaBothWays(number);
    if (!both) return false;
    const double scale = unit ? std::pow(10.0, unit->powerOfTen) : 1.0;
    return InColumnRange(numbers, both->decimal * scale) && !InColumnRange(numbers, both->thousands * scale);
}

// Whether a whole number of a whole-number column written with a point and three zeros ("4.000")
// may as well be thousands grouped by the point (4000) that the column takes: the import keeps the
// whole number and tells it.
inline bool PointMayGroupThousands(const NumberColumn& numbers, std::u16string_view text) {
    if (numbers.step < 1 || !numbers.units.empty()) return false;
    const std::size_t point = text.find(u'.');
    if (point == std::u16string_view::npos || text.size() - point != 4 || text.substr(point + 1) != u"000") return false;
    std::u16string grouped(text);
    grouped.erase(point, 1);
    const std::optional<double> thousands = ParseListNumber(grouped);
    return thousands && FitOf(numbers, *thousands) == NumberFit::Taken;
}

}  // namespace k230r
