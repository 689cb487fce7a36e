// Fixed-length texts of the configuration records.
//
// A field of n characters holds exactly n UTF-16 code units. Assignment is left-aligned: a shorter
// value is padded with blanks, a longer one is cut at n. Writers store the value followed by one
// NUL (SetFixedText), so that the value ends at the NUL however the field is padded; readers take
// the value with TrimFixedString. A field that was never assigned holds NULs only and reads empty.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace k230r {

template <std::size_t N>
struct FixedText {
    static_assert(N > 0);
    static constexpr std::size_t Length = N;

    std::array<char16_t, N> units{};

    // Left-aligned assignment: cut at N, pad with blanks.
    constexpr void assign(std::u16string_view value) {
        const char16_t* const from = value.data();
        const std::size_t count = value.size() < N ? value.size() : N;
        std::size_t i = 0;
        for (; i < count; ++i) units[i] = from[i];
        for (; i < N; ++i) units[i] = u' ';
    }
    constexpr std::u16string_view view() const { return {units.data(), N}; }

    bool operator==(const FixedText&) const = default;
};

// The value of a fixed text without a copy: blanks removed from the end, then cut before the
// first NUL. For scans that compare one name with many stored ones.
// (Blanks after a NUL never matter, so a field with a NUL is only cut.)
constexpr std::u16string_view TrimFixedView(std::u16string_view field) {
    // One pass over the units, as plain as can be: every text field of an image goes through it.
    const char16_t* const units = field.data();
    const std::size_t size = field.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (units[i] == u'\0') return {units, i};
    }
    std::size_t end = size;
    while (end > 0 && units[end - 1] == u' ') --end;
    return {units, end};
}
template <std::size_t N>
constexpr std::u16string_view TrimFixedView(const FixedText<N>& field) {
    return TrimFixedView(field.view());
}

// As TrimFixedView, with blanks removed from both ends before the cut.
constexpr std::u16string_view TrimFixedViewBoth(std::u16string_view field) {
    field = TrimFixedView(field);
    while (!field.empty() && field.front() == u' ') field.remove_prefix(1);
    return field;
}

// A name as the look-ups by name of a list import compare it: cut before the first NUL, then
// blanks removed from both ends. A blank typed before the end mark, which TrimFixedView keeps, is
// dropped too, as a list file drops it from every value it gives.
constexpr std::u16string_view NameKeyView(std::u16string_view name) {
    if (const std::size_t nul = name.find(u'\0'); nul != std::u16string_view::npos) name = name.substr(0, nul);
    while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
    return name;
}

// The value of a fixed text: blanks removed from the end, then cut before the first NUL.
// "AB", two blanks, NUL, blanks gives "AB" and the two blanks.
std::u16string TrimFixedString(std::u16string_view field);
// As TrimFixedString, with blanks removed from both ends before the cut.
std::u16string TrimFixedStringBoth(std::u16string_view field);

template <std::size_t N>
std::u16string TrimFixedString(const FixedText<N>& field) {
    return TrimFixedString(field.view());
}
template <std::size_t N>
std::u16string TrimFixedStringBoth(const FixedText<N>& field) {
    return TrimFixedStringBoth(field.view());
}

// The writers' form: the value followed by one NUL, assigned left-aligned.
template <std::size_t N>
constexpr void SetFixedText(FixedText<N>& field, std::u16string_view value) {
    const char16_t* const from = value.data();
    const std::size_t count = value.size() < N ? value.size() : N;
    std::size_t i = 0;
    for (; i < count; ++i) field.units[i] = from[i];
    if (i < N) field.units[i++] = u'\0';
    for (; i < N; ++i) field.units[i] = u' ';
}

// The UTF-8 sequence that starts at bytes[at], as the standard writes UTF-8: no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut short. Where none starts there, `length` is
// the bytes that do not decode: the first byte and those after it that could still have begun a
// sequence with it (one U+FFFD stands for them).
struct Utf8Sequence {
    std::size_t length;
    bool valid;
};
inline Utf8Sequence Utf8SequenceAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return {1, true};
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;   // below: an overlong form
        if (b0 == 0xED) high = 0x9F;  // above: a surrogate
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;   // below: an overlong form
        if (b0 == 0xF4) high = 0x8F;  // above: beyond U+10FFFF
    } else {
        return {1, false};  // a continuation byte, or a first byte no form allows (C0, C1, F5 to FF)
    }
    // Each byte of the sequence in its range, the second in the first byte's; where one is not,
    // the bytes before it are what does not decode.
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= bytes.size()) return {k, false};
        const unsigned char b = byte(at + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return {k, false};
    }
    return {length, true};
}

// Where the first byte beyond ASCII at or after `at` is (bytes.size() where none is), eight bytes at
// a time where it can.
inline std::size_t PastAscii(std::string_view bytes, std::size_t at) {
    const std::size_t n = bytes.size();
    for (; at + 8 <= n; at += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes.data() + at, 8);
        if ((eight & 0x8080808080808080u) != 0) break;
    }
    while (at < n && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
    return at;
}

// UTF-8 to UTF-16 by the standard's rules: what does not decode (Utf8SequenceAt) becomes U+FFFD.
// Also the convenience for built-in texts ("WELCOME", "Contact 1").
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same into `out`, which must hold utf8.size() units (a byte never gives more than one unit);
// returns the number of units written.
std::size_t Utf8ToUtf16Into(std::string_view utf8, char16_t* out);
std::string Utf16ToUtf8(std::u16string_view utf16);

template <std::size_t N>
void SetFixedText(FixedText<N>& field, std::string_view utf8) {
    SetFixedText(field, std::u16string_view(Utf8ToUtf16(utf8)));
}
template <std::size_t N>
void SetFixedText(FixedText<N>& field, const char* utf8) {
    SetFixedText(field, std::string_view(utf8));
}

// The trimmed value as UTF-8, for messages and tests.
template <std::size_t N>
std::string FixedTextUtf8(const FixedText<N>& field) {
    return Utf16ToUtf8(TrimFixedString(field));
}

}  // namespace k230r
