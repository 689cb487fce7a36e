// Numbers in files, on screen and in the radio's texts are written with '.', whatever locale
// the desktop runs in; these never look at setlocale or LC_NUMERIC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace k230r {

// Like printf("%.*f"), decimals clamped to 0..100. The digits are those of the exact binary
// value, so FormatFixed(2.675, 2) is "2.67" (2.675 is stored as 2.67499999...). Only a value
// that lies exactly halfway in binary (0.125, 2.5) has a tie, and it rounds away from zero:
// "0.13", "3", where printf would round to even. A result that shows no non-zero digit has no
// minus sign ("0.00", not "-0.00"). NaN and infinities give "nan", "inf", "-inf".
std::string FormatFixed(double value, int decimals);

std::string FormatInteger(long long value);

// Blanks and tabs around the text are ignored. Accepts an optional sign, digits with at most
// one '.', at least one digit, and an optional exponent (e or E, optional sign, digits).
// Everything else is refused: empty text, hex, "inf", "nan", and numbers outside the range of
// double (overflow, and underflow to zero).
std::optional<double> ParseDouble(std::string_view text);

// Blanks and tabs around the text are ignored; an optional sign, then digits only, within the
// range of long long.
std::optional<long long> ParseInteger(std::string_view text);

// Percent of done in total, rounded to the nearest whole number, halves to even, at most 100; 100
// for an empty total.
long RoundedPercent(long long done, long long total);

}  // namespace k230r
