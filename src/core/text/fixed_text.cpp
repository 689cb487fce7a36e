#include "core/text/fixed_text.h"

namespace k230r {

std::u16string TrimFixedString(std::u16string_view field) {
    return std::u16string(TrimFixedView(field));
}

std::u16string TrimFixedStringBoth(std::u16string_view field) { return std::u16string(TrimFixedViewBoth(field)); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out(utf8.size(), u'\0');
    out.resize(Utf8ToUtf16Into(utf8, out.data()));
    return out;
}

Utf8Sequence Utf8SequenceAt(std::string_view bytes, std::size_t at) {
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

std::size_t Utf8ToUtf16Into(std::string_view utf8, char16_t* out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence s = Utf8SequenceAt(utf8, i);
        if (!s.valid) {
            out[n++] = u'\uFFFD';
            i += s.length;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t cp = s.length == 1 ? b0 : b0 & (0x7F >> s.length);
        for (std::size_t k = 1; k < s.length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out[n++] = static_cast<char16_t>(cp);
        }
        i += s.length;
    }
    return n;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace k230r
