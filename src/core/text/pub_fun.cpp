#include "core/text/pub_fun.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

#include "core/text/numbers.h"

namespace k230r {

namespace {

constexpr Long kLongMin = std::numeric_limits<Long>::min();
constexpr Long kLongMax = std::numeric_limits<Long>::max();
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kRepeatTone = 'E';

// Round half to even without touching the floating-point environment, so that a rounding
// mode changed elsewhere cannot change what we store. Exact: for |value| < 2^52 the fraction
// value - floor(value) is representable, and above that every double is already whole.
double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The rounded value when it is a 32-bit integer; nothing for NaN, infinities and values out of
// range, whose conversion to an integer would be undefined.
std::optional<Long> RoundToLong(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = RoundHalfEven(value);
    if (rounded < static_cast<double>(kLongMin) || rounded > static_cast<double>(kLongMax)) return std::nullopt;
    return static_cast<Long>(rounded);
}

std::string CutToRight(std::string text, Integer n) {
    if (n <= 0) return {};
    const auto keep = static_cast<std::size_t>(n);
    if (text.size() > keep) text.erase(0, text.size() - keep);
    return text;
}

std::string Replaced(std::string_view text, char from, char to, char from2, char to2) {
    std::string out(text);
    for (char& c : out) {
        if (c == from) {
            c = to;
        } else if (c == from2) {
            c = to2;
        }
    }
    return out;
}

}  // namespace

// ---- References --------------------------------------------------------------------------

Byte ListIndexToByte(Integer n, Integer maximum) {
    if (n < 1 || n > maximum || n > 256) return kNoByteIndex;
    return static_cast<Byte>(n - 1);
}

Integer ByteToListIndex(Byte b, Integer maximum) {
    if (b > maximum) return 0;
    return static_cast<Integer>(b + 1);
}

Long ValueToListIndex(Long v, Long maximum) {
    if (v < 0 || v > maximum || v == kLongMax) return 0;
    return v + 1;
}

Long LongToListIndex(Long v, Integer maximum) {
    if (v < 0 || v > maximum) return 0;
    return v + 1;
}

Long ListIndexToValue(Integer n, Long limit) {
    if (n < 1 || n > limit) return limit;
    return n - 1;
}

void SetCommMemberIndex(std::span<std::uint8_t, 4> at, Long n, Long maximum) {
    const auto stored = (n >= 1 && n <= maximum) ? static_cast<std::uint32_t>(n - 1) : 0xFFFFFFFFu;
    for (std::size_t i = 0; i < at.size(); ++i) at[i] = static_cast<std::uint8_t>(stored >> (8 * i));
}

// ---- Bytes and hex -----------------------------------------------------------------------

Byte GetLowByte(Integer value) { return static_cast<Byte>(static_cast<std::uint16_t>(value) & 0xFFu); }

Integer SignExtendByte(Byte b) { return b <= 0x7F ? static_cast<Integer>(b) : static_cast<Integer>(b - 256); }

std::string FormatHexLong(Long value, Integer digits) {
    // The unsigned view of a negative value is its two's complement, as the log shows it.
    auto bits = static_cast<std::uint32_t>(value);
    std::string hex;
    do {
        hex.insert(hex.begin(), kHexDigits[bits & 0xFu]);
        bits >>= 4;
    } while (bits != 0);
    if (digits > 0 && hex.size() < static_cast<std::size_t>(digits)) {
        hex.insert(0, static_cast<std::size_t>(digits) - hex.size(), '0');
    }
    return CutToRight(std::move(hex), digits);
}

std::string FormatHexDouble(double value, Integer digits) {
    Long whole = 0;
    if (std::isnan(value)) {
        whole = 0;
    } else if (const auto rounded = RoundToLong(value)) {
        whole = *rounded;
    } else {
        whole = value < 0 ? kLongMin : kLongMax;
    }
    return FormatHexLong(whole, digits);
}

std::string ByteToHex(Byte b) { return {kHexDigits[b >> 4], kHexDigits[b & 0xFu]}; }

// ---- Signalling digit texts --------------------------------------------------------------

std::string DtmfDataToText(std::string_view data) { return Replaced(data, 'E', '*', 'F', '#'); }

std::string DtmfTextToData(std::string_view text) { return Replaced(text, '*', 'E', '#', 'F'); }

std::string CompressRepeatDigits(std::string_view code) {
    if (code.empty()) return {};
    // A code that starts with E1 keeps everything after its eighth character as typed.
    const bool literalTail = code.starts_with("E1");
    constexpr std::size_t kLiteralFrom = 8;  // 0-based position of the ninth character
    std::string out(1, code.front());
    for (std::size_t i = 1; i < code.size(); ++i) {
        const char c = code[i];
        if (literalTail && i >= kLiteralFrom) {
            out += c;
        } else {
            out += (c == out.back()) ? kRepeatTone : c;
        }
    }
    return out;
}

std::string CompressRepeatDigitsEx(std::string_view code, Integer /*unused*/) { return CompressRepeatDigits(code); }

std::string ExpandRepeatDigits(std::string_view code, Integer n) {
    if (n <= 0 || code.empty()) return {};
    std::string out(1, code.front());
    for (std::size_t i = 1; i < code.size(); ++i) {
        const char c = code[i];
        out += (c == kRepeatTone) ? out.back() : c;
    }
    return CutToRight(std::move(out), n);
}

bool IsSelfIdCode(std::string_view code, std::string_view ownId) {
    if (ownId.empty()) return false;
    if (code.ends_with("SelfID")) return true;
    if (code.size() == 11) {
        const std::string_view lastFive = code.substr(6);
        return lastFive == ownId || lastFive == CompressRepeatDigits(ownId);
    }
    if (code.size() == 10) return ExpandRepeatDigits(code, 5) == ownId;
    return false;
}

// ---- Settings and small conversions ------------------------------------------------------

Integer IsNonZero(Integer value) { return value != 0 ? 1 : 0; }

Integer IsPositive(Integer value) { return value > 0 ? -1 : 0; }

std::string GetFileNameOfPath(std::string_view path) {
    const auto cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos) return std::string(path);
    return std::string(path.substr(cut + 1));
}

Long GetLongOrDefault(std::string_view text, Long defaultValue) {
    // ParseDouble takes exactly the typed decimal form, with ".", whatever the locale.
    const auto value = ParseDouble(text);
    if (!value) return defaultValue;
    return RoundToLong(*value).value_or(defaultValue);
}

}  // namespace k230r
