/*
 * Turns field values into the texts that NodeEmitter::Value stores, through std::to_chars, which
 * ignores the locale.
 */
#include "siblings/common/node_emit.h"

#include <charconv>

namespace k230r {

namespace {

template <class T, class... Format>
std::string Chars(T value, Format... format) {
    char buffer[48];
    // Only the end pointer is used: the longest text, a 15-digit double with sign and exponent,
    // fits easily in 48 characters.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format...).ptr;
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace

std::string ByteText(Byte value) { return Chars(static_cast<unsigned>(value)); }
std::string IntegerText(Integer value) { return Chars(static_cast<int>(value)); }
std::string LongText(Long value) { return Chars(value); }
// A negative zero is written as 0.
std::string DoubleText(Double value) { return Chars(value == 0 ? 0.0 : value, std::chars_format::general, 15); }
// -0.0F compares equal to 0.
std::string SingleText(Single value) { return Chars(value == 0 ? 0.0F : value, std::chars_format::general, 7); }

}  // namespace k230r
