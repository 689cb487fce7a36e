#include "core/text/plain_letters.h"

#include <gtest/gtest.h>

#include "core/text/fixed_text.h"

namespace k230r {
namespace {

// What a 7-bit store keeps of the names users write: the nearest plain letters, the accents of
// text written decomposed dropped, and letters of other scripts and symbols without a plain form
// left for the store to mark.
TEST(PlainLetters, NearestPlainLettersOfWhatUsersWrite) {
    struct Case {
        std::u16string text;
        std::u16string plain;
    };
    const Case cases[] = {
        {u"München", u"Munchen"},
        {u"Kraków", u"Krakow"},
        {u"Zoë", u"Zoe"},
        {u"São Paulo", u"Sao Paulo"},
        {u"Łódź", u"Lodz"},
        {u"Ørsted Straße 12", u"Orsted Strasse 12"},
        {u"Æbeltoft", u"AEbeltoft"},
        {u"Zu\u0308rich Cafe\u0301", u"Zurich Cafe"},  // decomposed
        {u"„Kühne“ – Ä½", u",,Kuhne\" - A 1/2"},
        {u"Чернігів-Річка 15", u"Чернігів-Річка 15"},
        {u"北京 50 µV 25°", u"北京 50 µV 25°"},
        {u"\u0301x", u"\u0301x"},  // an accent that follows nothing stays
        {u"Relay-7 (R2)", u"Relay-7 (R2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(PlainLetters(c.text), c.plain);
    }
    // Every plain form is printable ASCII, and the table is sorted for its look-up.
    ASSERT_GT(kPlainFormCount, 1000u);
    for (std::size_t i = 0; i < kPlainFormCount; ++i) {
        if (i > 0) EXPECT_LT(kPlainForms[i - 1].from, kPlainForms[i].from);
        EXPECT_EQ(PlainFormOf(kPlainForms[i].from), std::string_view(kPlainForms[i].to));
        for (const char c : std::string_view(kPlainForms[i].to)) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<unsigned>(kPlainForms[i].from);
    }
}

}  // namespace
}  // namespace k230r
