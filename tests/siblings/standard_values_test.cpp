/*
 * Checks how text values are converted when they are stored into channel fields, and when they are
 * refused. CheckConversions looks up a field's rule by name, runs its store on a prepared channel,
 * and compares both the answer and the field afterwards. The same table runs once under the
 * current locale and once under a German one, because the result must not depend on the
 * process-wide decimal sign.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <stdexcept>
#include <string>

#include "siblings/standard_vocab.h"

namespace k230r {
namespace {

// Searches the rules in order and returns a reference into the collection ChannelFields() gives,
// which must therefore outlive the use. An unknown name throws, so a misspelt case fails the test
// instead of being passed over.
const FieldRule<ChannelData>& ChannelRule(std::string_view name) {
    for (const auto& rule : ChannelFields()) {
        if (rule.name == name) return rule;
    }
    throw std::runtime_error("no rule " + std::string(name));
}

// Each case stores one value into a channel that starts with every number at 9 and the name
// "old", and checks what the field holds afterwards (unchanged when refused).
void CheckConversions() {
    struct Case {
        const char* field;
        std::u16string value;
        bool taken;
        std::function<bool(const ChannelData&)> holds;
    };
    // Twenty letters, four more than Name holds, to show that long text is cut to 16 and still
    // counts as taken.
    const std::u16string twenty = u"ABCDEFGHIJKLMNOPQRST";
    // Halves round to the even neighbour (1.5 and 2.5 both give 2, 3.5 gives 4). Outer blanks,
    // tabs and exponents are accepted; a decimal comma, a full-width digit, empty text for a
    // number, or a result outside the field's width is refused.
    const Case cases[] = {
        {"Valid", u"1.5", true, [](const ChannelData& c) { return c.Valid == 2; }},
        {"Valid", u"2.5", true, [](const ChannelData& c) { return c.Valid == 2; }},
        {"Valid", u"-2.5", true, [](const ChannelData& c) { return c.Valid == -2; }},
        {"Valid", u"3.5", true, [](const ChannelData& c) { return c.Valid == 4; }},
        {"Valid", u" 7 ", true, [](const ChannelData& c) { return c.Valid == 7; }},
        {"Valid", u"\t-32768", true, [](const ChannelData& c) { return c.Valid == -32768; }},
        {"Valid", u"1e2", true, [](const ChannelData& c) { return c.Valid == 100; }},
        {"Valid", u"x", false, [](const ChannelData& c) { return c.Valid == 9; }},
        {"Valid", u"", false, [](const ChannelData& c) { return c.Valid == 9; }},
        {"Valid", u"1,5", false, [](const ChannelData& c) { return c.Valid == 9; }},
        {"Valid", u"32768", false, [](const ChannelData& c) { return c.Valid == 9; }},
        {"Valid", u"３", false, [](const ChannelData& c) { return c.Valid == 9; }},
        {"link_measure", u"255", true, [](const ChannelData& c) { return c.link_measure == 255; }},
        {"link_measure", u"256", false, [](const ChannelData& c) { return c.link_measure == 9; }},
        {"link_measure", u"-1", false, [](const ChannelData& c) { return c.link_measure == 9; }},
        {"Call_ID", u"32767", true, [](const ChannelData& c) { return c.Call_ID_Index == 32767; }},
        {"Call_ID", u"40000", false, [](const ChannelData& c) { return c.Call_ID_Index == 9; }},
        {"RX_Fre", u"438.5", true, [](const ChannelData& c) { return c.RX_Fre == 438.5; }},
        {"RX_Fre", u" 145.0125 ", true, [](const ChannelData& c) { return c.RX_Fre == 145.0125; }},
        {"RX_Fre", u"438,5", false, [](const ChannelData& c) { return c.RX_Fre == 9; }},
        {"RX_Fre", u"inf", false, [](const ChannelData& c) { return c.RX_Fre == 9; }},
        {"Name", twenty, true, [&](const ChannelData& c) { return c.Name.view() == twenty.substr(0, 16); }},
        {"Name", u"AB", true, [](const ChannelData& c) { return c.Name.view() == u"AB              "; }},
        {"Name", u"", true, [](const ChannelData& c) { return c.Name.view() == std::u16string(16, u' '); }},
    };
    for (const auto& c : cases) {
        ChannelData channel{};
        // No accepted number in the table converts to 9, so a 9 afterwards proves that the field
        // was left alone.
        channel.Valid = channel.link_measure = 9;
        channel.Call_ID_Index = 9;
        channel.RX_Fre = 9;
        SetFixedText(channel.Name, "old");
        EXPECT_EQ(ChannelRule(c.field).store(channel, c.value), c.taken) << c.field << " " << Utf16ToUtf8(c.value);
        EXPECT_TRUE(c.holds(channel)) << c.field << " " << Utf16ToUtf8(c.value);
    }

    EXPECT_EQ(StandardLong(u"2147483647"), 2147483647);
    EXPECT_EQ(StandardLong(u"2147483648"), std::nullopt);
    // Rounding comes before the range check: the value lies below the smallest Long but rounds to
    // it. The expected number is written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(StandardLong(u"-2147483648.4"), -2147483647 - 1);
    // The largest single is about 3.4e38, so this is refused rather than stored as infinity.
    EXPECT_EQ(StandardSingle(u"1e39"), std::nullopt);
    EXPECT_EQ(StandardSingle(u"438.5"), 438.5f);
}

TEST(StandardValues, ConvertIntoTheFieldsWidth) { CheckConversions(); }

TEST(StandardValues, SameUnderADecimalCommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A setlocale call that fails leaves the locale as it was, so skipping here needs no
    // restoring.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    CheckConversions();
    // The locale belongs to the whole process, so later tests would otherwise run with the decimal
    // comma.
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace k230r
