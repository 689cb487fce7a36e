// The one letter-case rule of file names, settings keys and typed choices: ASCII letters only,
// whatever the locale says.
#include "core/text/ascii_case.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace k230r {
namespace {

TEST(AsciiCase, FoldsAsciiLettersAloneUnderEveryLocale) {
    struct Case {
        std::string a, b;
        bool same;
        bool aFirst;  // a before b, case aside
    };
    const Case cases[] = {
        {"Radio.RDT", "radio.rdt", true, false},
        {"TITLE", "title", true, false},  // "I" is "i" here, not the Turkish dotless one
        {"Ärger", "ärger", false, true},  // other letters keep their case and their bytes
        {"[General]", "[general]", true, false},
        {"@[\\`{", "@[\\`{", true, false},  // the signs beside the letters stay
        {"abc", "ABD", false, true},
        {"Zulu", "alpha", false, false},
    };
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "tr_TR.UTF-8", "de_DE.ISO-8859-1"}) {
        std::setlocale(LC_CTYPE, locale);  // a locale the machine lacks leaves the one before
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.a + " / " + c.b);
            EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.same);
            EXPECT_EQ(LessIgnoringAsciiCase(c.a, c.b), c.aFirst);
            EXPECT_EQ(AsciiLower(c.a) == AsciiLower(c.b), c.same);
        }
    }
    std::setlocale(LC_CTYPE, before.c_str());
    EXPECT_EQ(AsciiLower(u'Q'), u'q');
    EXPECT_EQ(AsciiLower(u'Ä'), u'Ä');
    EXPECT_EQ(AsciiLower(u'Ж'), u'Ж');
}

}  // namespace
}  // namespace k230r
