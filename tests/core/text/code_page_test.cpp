#include "core/text/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace k230r {
namespace {

// iconv itself, driven the way the converter promises to behave: a byte sequence that does not
// decode gives U+FFFD for its first byte and decoding goes on after it; a character the code page
// lacks gives "?" (a surrogate pair counts as one character, a lone half as one).
class IconvReference {
public:
    explicit IconvReference(const char* name)
        : toUtf16_(iconv_open("UTF-16LE", name)), fromUtf16_(iconv_open(name, "UTF-16LE")) {}
    ~IconvReference() {
        if (ok()) {
            iconv_close(toUtf16_);
            iconv_close(fromUtf16_);
        }
    }
    bool ok() const { return toUtf16_ != reinterpret_cast<iconv_t>(-1) && fromUtf16_ != reinterpret_cast<iconv_t>(-1); }

    std::u16string Decode(std::string_view bytes) const {
        std::u16string out;
        iconv(toUtf16_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char16_t buffer[64];
            char* outPtr = reinterpret_cast<char*>(buffer);
            std::size_t outLeft = sizeof buffer;
            const auto result = iconv(toUtf16_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, (sizeof buffer - outLeft) / sizeof(char16_t));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                out.push_back(u'\uFFFD');
                ++in;
                --inLeft;
                iconv(toUtf16_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

    // `lacked` counts the characters written "?" because the code page lacks them.
    std::string Encode(std::u16string_view text, std::size_t* lacked = nullptr) const {
        std::string out;
        iconv(fromUtf16_, nullptr, nullptr, nullptr, nullptr);
        char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
        std::size_t inLeft = text.size() * sizeof(char16_t);
        while (inLeft > 0) {
            char buffer[64];
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const auto result = iconv(fromUtf16_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, sizeof buffer - outLeft);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                char16_t units[2] = {0, 0};
                std::memcpy(units, in, std::min(inLeft, sizeof units));
                const bool pair = inLeft >= 4 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 &&
                                  units[1] <= 0xDFFF;
                const std::size_t skip = pair ? 4 : 2;
                out.push_back('?');
                if (lacked != nullptr) ++*lacked;
                in += skip;
                inLeft -= skip;
                iconv(fromUtf16_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

    // A byte that iconv cannot decode alone because it waits for a second one.
    bool IsLeadByte(unsigned char b) const {
        iconv(toUtf16_, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {static_cast<char>(b)};
        char* inPtr = in;
        std::size_t inLeft = 1;
        char16_t out[4];
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        return iconv(toUtf16_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) && errno == EINVAL;
    }

    // The cut of an encoding at max bytes that never leaves half a character.
    std::size_t WholeCharacterPrefix(std::string_view bytes, std::size_t max) const {
        if (bytes.size() <= max) return bytes.size();
        std::size_t i = 0;
        while (i < max) {
            const std::size_t width = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
            if (i + width > max) break;
            i += width;
        }
        return i;
    }

private:
    iconv_t toUtf16_;
    iconv_t fromUtf16_;
};

struct CodePageCase {
    int codePage;
    const char* iconvName;
};

const CodePageCase kCodePages[] = {
    {kCodePageSimplifiedChinese, "CP936"},
    {kCodePageTraditionalChinese, "CP950"},
    {kCodePageCyrillic, "CP1251"},
    {kCodePageWestern, "CP1252"},
};

std::string Hex(std::string_view bytes) {
    std::string text;
    char part[4];
    for (const char c : bytes) {
        std::snprintf(part, sizeof part, "%02X ", static_cast<unsigned char>(c));
        text += part;
    }
    return text;
}

std::u16string CodePoint(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    const char32_t v = c - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

TEST(CodePageTables, DecodeEveryByteSequenceAsIconvDoes) {
    for (const CodePageCase& c : kCodePages) {
        const IconvReference iconvRef(c.iconvName);
        const CodePageConverter converter(c.codePage);
        if (!iconvRef.ok() || !converter.available()) GTEST_SKIP() << c.iconvName << " is not available here";
        std::vector<unsigned char> leads;
        for (int b = 0; b < 256; ++b) {
            if (iconvRef.IsLeadByte(static_cast<unsigned char>(b))) leads.push_back(static_cast<unsigned char>(b));
        }
        EXPECT_EQ(converter.isDoubleByte(), !leads.empty()) << c.iconvName;
        int mismatches = 0;
        auto check = [&](std::string_view bytes) {
            const std::u16string decoded = converter.Decode(bytes);
            // The quick walk tells what decoding does: whether a byte does not decode.
            EXPECT_EQ(converter.Decodes(bytes), decoded.find(u'\uFFFD') == std::u16string::npos)
                << c.iconvName << ": " << Hex(bytes);
            if (decoded == iconvRef.Decode(bytes) || ++mismatches > 5) return;
            ADD_FAILURE() << c.iconvName << ": decoding " << Hex(bytes);
        };
        // Every byte alone (a lead byte alone is a cut-off sequence), every two-byte sequence
        // (invalid trail bytes included), and each of them cut off by a lead byte at the end; each
        // also walked without decoding (Decodes).
        for (int first = 0; first < 256; ++first) {
            for (int second = -1; second < 256; ++second) {
                std::string bytes(1, static_cast<char>(first));
                if (second >= 0) bytes.push_back(static_cast<char>(second));
                check(bytes);
                if (!leads.empty()) {
                    bytes.push_back(static_cast<char>(leads[static_cast<std::size_t>(first + second + 1) % leads.size()]));
                    check(bytes);
                }
            }
        }
    }
}

TEST(CodePageTables, EncodeEveryCodePointAsIconvDoes) {
    for (const CodePageCase& c : kCodePages) {
        const IconvReference iconvRef(c.iconvName);
        const CodePageConverter converter(c.codePage);
        if (!iconvRef.ok() || !converter.available()) GTEST_SKIP() << c.iconvName << " is not available here";
        int mismatches = 0;
        for (char32_t code = 0; code < 0x10000; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF) continue;
            // Between two letters, so that a character that encodes to nothing or to two bytes
            // shows in what follows it.
            const std::u16string text = u"A" + CodePoint(code) + u"B";
            const std::string expected = iconvRef.Encode(text);
            const std::string encoded = converter.Encode(text);
            if (encoded != expected && ++mismatches <= 5) {
                ADD_FAILURE() << c.iconvName << ": encoding U+" << std::hex << static_cast<unsigned long>(code) << " gives "
                              << Hex(encoded) << "instead of " << Hex(expected);
            }
            EXPECT_EQ(converter.EncodedLength(text), expected.size());
            // Whatever the code page makes of a character reads back as iconv reads it.
            if (converter.Decode(encoded) != iconvRef.Decode(expected) && ++mismatches <= 5) {
                ADD_FAILURE() << c.iconvName << ": reading back U+" << std::hex << static_cast<unsigned long>(code);
            }
            // An encoding placed whole by the tables' own codes reads back as the text, and one that
            // reads back is so placed.
            std::string room(encoded.size(), '\0');
            const CodePageConverter::Placed placed = converter.PlaceText(text, room);
            const bool exact = placed.readsBack();
            if (exact != (converter.Decode(encoded) == text) && ++mismatches <= 5) {
                ADD_FAILURE() << c.iconvName << ": exact " << exact << " for U+" << std::hex << static_cast<unsigned long>(code);
            }
        }
        // Beyond 16 bits, each before a letter.
        for (char32_t code = 0x10000; code <= 0x10FFFF; ++code) {
            const std::u16string text = CodePoint(code) + u"B";
            if (converter.Encode(text) != iconvRef.Encode(text) && ++mismatches <= 5) {
                ADD_FAILURE() << c.iconvName << ": encoding U+" << std::hex << static_cast<unsigned long>(code);
            }
        }
        EXPECT_EQ(mismatches, 0) << c.iconvName;
    }
}

TEST(CodePageTables, LoneSurrogateHalvesBecomeOneQuestionMarkEach) {
    const CodePageConverter chinese(kCodePageSimplifiedChinese);
    const CodePageConverter latin1(kCodePageLatin1);
    if (!chinese.available()) GTEST_SKIP() << "code page 936 is not available here";
    struct Case {
        std::u16string text;
        std::string chineseBytes;
        std::string latin1Bytes;
    };
    const Case cases[] = {
        {std::u16string{u'A', 0xD800, u'B'}, "A?B", "A?B"},  // the letter after a lone first half stays
        {std::u16string{u'A', 0xDC00, u'B'}, "A?B", "A?B"},
        {std::u16string{u'A', 0xD800}, "A?", "A?"},
        {std::u16string{0xD83D, 0xDE00}, "?", "??"},  // one character the code page lacks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chinese.Encode(c.text), c.chineseBytes);
        EXPECT_EQ(latin1.Encode(c.text), c.latin1Bytes);
    }
}

// PlaceText writes what EncodeInto writes and says whether that keeps the text: iconv's "?" for a
// character the code page lacks, a "?" of the text's own kept as any character.
TEST(CodePageTables, EncodeIntoCutsAtAWholeCharacterAsTheWholeEncodingWouldBe) {
    for (const CodePageCase& c : kCodePages) {
        const IconvReference iconvRef(c.iconvName);
        const CodePageConverter converter(c.codePage);
        if (!iconvRef.ok() || !converter.available()) GTEST_SKIP() << c.iconvName << " is not available here";
        const std::u16string texts[] = {
            u"Channel 12",
            u"A\u4E2D\u6587B\u9891\u9053",
            u"\u00FC\u00E4\u0416\u042F\u20AC x",
            u"\u5F20\u4E09\U0001F600 Zhang",
            std::u16string{u'A', 0xD800, u'\u4E2D'},
            u"\u03BB/2? \u201E\u00BD\u201C \u2013 \u2116 \u03BCV \u00B5V \u03A9",
            u"??\u983B\u9053?",
        };
        for (const std::u16string& text : texts) {
            std::size_t lacked = 0;
            const std::string whole = iconvRef.Encode(text, &lacked);
            for (std::size_t max = 0; max <= whole.size() + 1; ++max) {
                std::string out(max, '\x7F');
                const std::size_t count = converter.EncodeInto(text, out);
                const std::size_t expected = iconvRef.WholeCharacterPrefix(whole, max);
                ASSERT_EQ(count, expected) << c.iconvName << " max " << max;
                EXPECT_EQ(out.substr(0, count), whole.substr(0, count)) << c.iconvName << " max " << max;
                EXPECT_EQ(converter.WholeCharacterPrefix(whole, max), expected) << c.iconvName << " max " << max;

                std::string placedOut(max, '\x7F');
                const CodePageConverter::Placed placed = converter.PlaceText(text, placedOut);
                EXPECT_EQ(placedOut.substr(0, placed.length), out.substr(0, count)) << c.iconvName << " max " << max;
                EXPECT_EQ(placed.cut, max < whole.size()) << c.iconvName << " max " << max;
                if (!placed.cut) {
                    EXPECT_EQ(placed.lacked, lacked) << c.iconvName;
                }
                EXPECT_EQ(placed.whole(), max >= whole.size() && lacked == 0) << c.iconvName << " max " << max;
                // What reads back is placed whole by the tables' own codes, and nothing else is.
                EXPECT_EQ(placed.readsBack(), count == whole.size() && converter.Decode(whole) == text)
                    << c.iconvName << " max " << max;
            }
        }
    }
}

TEST(CodePageTables, ConvertersOfOneCodePageAgree) {
    // The tables are built once per code page; later converters find them.
    const CodePageConverter first(kCodePageSimplifiedChinese);
    const CodePageConverter second(kCodePageSimplifiedChinese);
    const std::u16string text = u"\u4E2D\u6587 CH";
    EXPECT_EQ(first.Encode(text), second.Encode(text));
    EXPECT_EQ(second.Decode(first.Encode(text)), text);
    EXPECT_EQ(first.codePage(), kCodePageSimplifiedChinese);
}

}  // namespace
}  // namespace k230r
