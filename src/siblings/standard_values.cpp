// The value forms of the tree's nodes.
#include <cmath>
#include <limits>
#include <string>

#include "core/text/numbers.h"
#include "siblings/standard_vocab.h"

namespace k230r {

std::optional<double> StandardNumber(std::u16string_view value) {
    // A number is ASCII; anything else in the text makes it none. Short texts, which is every
    // number a converter writes, need no allocation.
    char shortText[64];
    std::string longText;
    char* ascii = shortText;
    // Exactly 64 units still fit, since no terminator is written and the view carries the length.
    if (value.size() > sizeof shortText) {
        longText.resize(value.size());
        ascii = longText.data();
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Must precede the narrowing: U+0131 cut to a byte would be 0x31 and pass as the digit 1.
        if (value[i] >= 0x80) return std::nullopt;
        ascii[i] = static_cast<char>(value[i]);
    }
    return ParseDouble(std::string_view(ascii, value.size()));
}

std::optional<long long> StandardWhole(std::u16string_view value, long long lo, long long hi) {
    const auto number = StandardNumber(value);
    if (!number) return std::nullopt;
    // Halves to the even neighbour, whatever rounding mode the floating-point unit is in.
    const double below = std::floor(*number);
    const double fraction = *number - below;
    double whole = below;
    // 2.5 stays 2 and 3.5 becomes 4; -2.5 has floor -3, which is odd, and becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) whole = below + 1.0;
    // The range is tested after rounding: for 0 to 255, 255.4 is taken as 255 while 255.5 becomes
    // 256 and is refused. The negated form also refuses NaN, and the test must come before the
    // cast, which is undefined for a value that does not fit.
    if (!(whole >= static_cast<double>(lo) && whole <= static_cast<double>(hi))) return std::nullopt;
    return static_cast<long long>(whole);
}

std::optional<Integer> StandardInteger(std::u16string_view value) {
    const auto v = StandardWhole(value, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
    return v ? std::optional<Integer>(static_cast<Integer>(*v)) : std::nullopt;
}

std::optional<Byte> StandardByte(std::u16string_view value) {
    const auto v = StandardWhole(value, 0, 255);
    return v ? std::optional<Byte>(static_cast<Byte>(*v)) : std::nullopt;
}

std::optional<Long> StandardLong(std::u16string_view value) {
    const auto v = StandardWhole(value, std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max());
    return v ? std::optional<Long>(static_cast<Long>(*v)) : std::nullopt;
}

// Keeps the 16-bit range although the result is wider: 40000 is refused here but taken by
// StandardLong.
std::optional<Long> StandardLongFromInteger(std::u16string_view value) {
    const auto v = StandardInteger(value);
    return v ? std::optional<Long>(*v) : std::nullopt;
}

std::optional<Double> StandardReal(std::u16string_view value) { return StandardNumber(value); }

std::optional<Single> StandardSingle(std::u16string_view value) {
    const auto v = StandardNumber(value);
    // Only the magnitude is tested, before the narrowing; digits beyond Single's precision are
    // rounded away without a refusal.
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<Single>::max())) return std::nullopt;
    return static_cast<Single>(*v);
}

}  // namespace k230r
