// How the bytes of a file a user saved from another program read: its mark, or UTF-8 by the
// standard's rules, or the code page.
#include <gtest/gtest.h>

#include "core/text/code_page.h"
#include "core/text/fixed_text.h"

namespace k230r {
namespace {

TEST(TextFileEncoding, AMarkOrTheFormOfTheBytesTellsIt) {
    const struct {
        const char* what;
        std::string bytes;
        TextFileEncoding encoding;
    } cases[] = {
        {"ASCII alone", "\"No.\",\"Name\"\r\n", TextFileEncoding::CodePage},
        {"nothing", "", TextFileEncoding::CodePage},
        {"Windows-1252 letters", "K\xFCste \xE9", TextFileEncoding::CodePage},
        {"GBK letters", "\xB1\xB1\xBE\xA9", TextFileEncoding::CodePage},
        {"UTF-8 letters", "K\xC3\xBCste \xC3\xA9", TextFileEncoding::Utf8},
        {"UTF-8 of three and four bytes", "\xE5\x8C\x97 \xF0\x9F\x93\xBB", TextFileEncoding::Utf8},
        {"a UTF-8 mark", "\xEF\xBB\xBF\"No.\"", TextFileEncoding::Utf8WithMark},
        {"a UTF-8 mark before bytes that are not", "\xEF\xBB\xBF\xFC", TextFileEncoding::Utf8WithMark},
        {"a UTF-16 mark, little end first", "\xFF\xFEN\0", TextFileEncoding::Utf16WithMark},
        {"a UTF-16 mark, big end first", std::string("\xFE\xFF\0N", 4), TextFileEncoding::Utf16WithMark},
        {"an overlong form", "\xC0\xAF \xC3\xA9", TextFileEncoding::CodePage},
        {"an overlong three-byte form", "\xE0\x80\xAF", TextFileEncoding::CodePage},
        {"a surrogate", "\xED\xA0\x80", TextFileEncoding::CodePage},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextFileEncoding::CodePage},
        {"a sequence cut short at the end", "\xC3\xA9\xE5\x8C", TextFileEncoding::CodePage},
        {"a lone continuation byte", "\xC3\xA9\x80", TextFileEncoding::CodePage},
    };
    const CodePageConverter western(kCodePageWestern);
    for (const auto& c : cases) {
        EXPECT_EQ(TextFileEncodingOf(c.bytes), c.encoding) << c.what;
        if (c.encoding == TextFileEncoding::Utf8) EXPECT_EQ(Utf16ToUtf8(DecodeTextFile(western, c.bytes, c.encoding)), c.bytes);
    }
    EXPECT_EQ(DecodeTextFile(western, "\xEF\xBB\xBFK\xC3\xBC", TextFileEncoding::Utf8WithMark), u"K\u00fc");
    EXPECT_EQ(DecodeTextFile(western, "K\xFC", TextFileEncoding::CodePage), u"K\u00fc");
}

// The one UTF-8 decoder keeps the rules by which a file's bytes are told UTF-8: what a file with a
// mark holds that is not UTF-8 (an overlong form, a surrogate, a code beyond U+10FFFF, a sequence cut
// short, a lone continuation byte) decodes to U+FFFD, one for each stretch that could not begin a
// character, never to a character a stricter reader would not give.
TEST(TextFileEncoding, UtfEightDecodesByTheRulesThatTellIt) {
    const struct {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"letters of two, three and four bytes", "\xC3\xA9\xE5\x8C\x97\xF0\x9F\x93\xBB", u"\u00e9\u5317\U0001F4FB"},
        {"an overlong NUL", "A\xC0\x80" "B", u"A\uFFFD\uFFFDB"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a sequence cut short before a letter", "\xE5\x8C" "A", u"\uFFFDA"},
        {"a sequence cut short at the end", "\xF0\x9F\x93", u"\uFFFD"},
        {"a lone continuation byte", "\xC3\xA9\x80", u"\u00e9\uFFFD"},
        {"a byte no form begins with", "\xFF\xF5", u"\uFFFD\uFFFD"},
    };
    const CodePageConverter western(kCodePageWestern);
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.text) << c.what;
        EXPECT_EQ(DecodeTextFile(western, "\xEF\xBB\xBF" + c.bytes, TextFileEncoding::Utf8WithMark), c.text) << c.what;
        EXPECT_EQ(IsUtf8(c.bytes), c.text.find(u'\uFFFD') == std::u16string::npos) << c.what;
    }
}

TEST(TextFileEncoding, ATextAsTheCodePageHoldsIt) {
    const CodePageConverter western(kCodePageWestern);
    const CodePageConverter gbk(kCodePageSimplifiedChinese);
    EXPECT_EQ(western.Held(u"K\u00fcste \u5317\u4eac"), u"K\u00fcste ??");
    EXPECT_EQ(gbk.Held(u"Stra\u00dfe \u5317\u4eac"), u"Stra?e \u5317\u4eac");
    EXPECT_EQ(western.Held(u"\U0001F4FB 1"), u"? 1");  // one character beyond 16 bits, one "?"
    EXPECT_EQ(western.Held(u"Plain"), u"Plain");
}

}  // namespace
}  // namespace k230r
