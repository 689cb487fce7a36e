/*
 * Makes owning copies of trimmed fixed-length fields and converts between UTF-8 and UTF-16.
 * Neither conversion fails on malformed input: U+FFFD takes the place of what does not decode, and
 * the rest of the text is still converted.
 */
#include "core/text/fixed_text.h"

namespace k230r {

std::u16string TrimFixedString(std::u16string_view field) {
    return std::u16string(TrimFixedView(field));
}

std::u16string TrimFixedStringBoth(std::u16string_view field) { return std::u16string(TrimFixedViewBoth(field)); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
    // One unit per byte is the most the conversion can write; the string is then cut to the units
    // really written.
    std::u16string out(utf8.size(), u'\0');
    out.resize(Utf8ToUtf16Into(utf8, out.data()));
    return out;
}

std::size_t Utf8ToUtf16Into(std::string_view utf8, char16_t* out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence s = Utf8SequenceAt(utf8, i);
        if (!s.valid) {
            out[n++] = u'\uFFFD';
            // The length is at least 1 even for an invalid sequence, so the loop always moves on.
            i += s.length;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        // The shift leaves the first byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. A single byte is taken whole, since the mask would drop its bit 6.
        char32_t cp = s.length == 1 ? b0 : b0 & (0x7F >> s.length);
        for (std::size_t k = 1; k < s.length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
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
            // The low surrogate is used up here, or the next round would turn it into a U+FFFD of
            // its own.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form, so such a text does not come back
            // unchanged from a round trip.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC.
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
