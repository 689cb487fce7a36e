#include "core/text/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace k230r {

namespace {

constexpr int kMaxDecimals = 100;
// Room for the 309 integer digits of DBL_MAX, a sign, a point and the decimals.
constexpr int kFixedRoom = 320;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ToFixed(double value, int decimals) {
    std::string out(static_cast<std::size_t>(kFixedRoom + decimals), '\0');
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
    out.resize(static_cast<std::size_t>(result.ptr - out.data()));
    return out;
}

// True when the exact binary value ends in a 5 right after the last printed decimal, i.e. lies
// exactly halfway between two results. A finite double is n / 2^f with n odd, whose decimal
// expansion has exactly f fractional digits, the last being 5; so the tie is f == decimals + 1.
bool IsExactTie(double value, int decimals) {
    if (value == 0.0) return false;
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const int fractionalDigits = 53 - exponent - std::countr_zero(bits);
    return fractionalDigits == decimals + 1;
}

// Adds one unit in the last place to the digits of a printed number, sign left alone.
void IncrementMagnitude(std::string& text) {
    const std::size_t firstDigit = (!text.empty() && text.front() == '-') ? 1 : 0;
    for (std::size_t i = text.size(); i-- > firstDigit;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(firstDigit, 1, '1');
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (!std::isfinite(value)) return ToFixed(value, decimals);

    std::string text;
    if (IsExactTie(value, decimals)) {
        // One more decimal prints the exact value, ending in the 5; drop it and round up.
        text = ToFixed(value, decimals + 1);
        text.pop_back();
        if (decimals == 0) text.pop_back();  // the '.'
        IncrementMagnitude(text);
    } else {
        text = ToFixed(value, decimals);
    }
    if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string FormatInteger(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // from_chars would also take "inf", "nan" and hex, so the shape is checked here first.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == exponentStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = Trim(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    // from_chars takes '-' itself (so that the lowest value parses) but not '+'.
    if (text.front() == '+') text = digits;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

long RoundedPercent(long long done, long long total) {
    if (total <= 0) return 100;
    const long long scaled = done * 100;
    long long percent = scaled / total;
    const long long twice = 2 * (scaled % total);
    if (twice > total || (twice == total && percent % 2 == 1)) ++percent;
    return static_cast<long>(std::min<long long>(percent, 100));
}

}  // namespace k230r
