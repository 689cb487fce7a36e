/*
 * Checks fixed-length UTF-16 fields, filled in two ways and read back through the trimming calls.
 * SetFixedText ends a short value with a NUL before the blanks, while assign pads with blanks
 * alone. The trimming calls have to cope with both layouts, so the tests pin the raw units as well
 * as the trimmed value.
 */
#include <gtest/gtest.h>

#include "core/text/fixed_text.h"

namespace k230r {
namespace {

TEST(FixedText, WritersValueReadsBack) {
    FixedText<8> field;
    SetFixedText(field, "AB");
    // The length is given because the view would otherwise end at the NUL: two letters, the NUL
    // and five blanks make the eight units.
    EXPECT_EQ(field.view(), std::u16string_view(u"AB\0     ", 8));
    EXPECT_EQ(TrimFixedString(field), u"AB");

    SetFixedText(field, "ABCDEFGHIJ");  // longer values are cut, with no room for the NUL
    EXPECT_EQ(TrimFixedString(field), u"ABCDEFGH");

    SetFixedText(field, "");
    EXPECT_EQ(TrimFixedString(field), u"");
    EXPECT_EQ(TrimFixedString(FixedText<8>{}), u"") << "a field never assigned holds NULs only";
}

TEST(FixedText, AssignIsLeftAlignedWithBlanks) {
    FixedText<5> field;
    field.assign(u"AB");
    EXPECT_EQ(field.view(), u"AB   ");
    field.assign(u"ABCDEFG");
    EXPECT_EQ(field.view(), u"ABCDE");
}

TEST(FixedText, Trimming) {
    using namespace std::string_view_literals;
    struct Case {
        std::u16string_view field;
        std::u16string_view trimmed;
        std::u16string_view trimmedBoth;
    };
    // Where there is a NUL, the field is cut at the first one and blanks before it stay; only a
    // field without a NUL loses its trailing blanks. So " A \0\0 B" gives " A ", and the both-ends
    // form then drops just the leading blank.
    const Case cases[] = {
        {u"AB  \0   "sv, u"AB  ", u"AB  "},  // blanks before the NUL stay
        {u"        ", u"", u""},
        {u"A B C   ", u"A B C", u"A B C"},
        {u"  AB    ", u"  AB", u"AB"},  // a leading blank counts, except for the both-ends form
        {u"AB\0\0\0\0"sv, u"AB", u"AB"},
        {u"\0ABC  "sv, u"", u""},
        {u"ABCDEFGH", u"ABCDEFGH", u"ABCDEFGH"},
        {u"   \0 AB "sv, u"   ", u""},
        {u" A \0\0 B"sv, u" A ", u"A "},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimFixedString(c.field), c.trimmed);
        EXPECT_EQ(TrimFixedStringBoth(c.field), c.trimmedBoth);
        EXPECT_EQ(TrimFixedView(c.field), c.trimmed);
        EXPECT_EQ(TrimFixedViewBoth(c.field), c.trimmedBoth);
    }
}

TEST(FixedText, Utf8Conversion) {
    const std::u16string wide = u"Kan\u00E4l \u4E2D\U0001F4FB";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(wide)), wide);
    EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD") << "a cut sequence does not read past the end";
    FixedText<4> field;
    SetFixedText(field, "\xE4\xB8\xAD");  // one CJK character is one unit
    EXPECT_EQ(TrimFixedString(field), u"\u4E2D");
}

}  // namespace
}  // namespace k230r
