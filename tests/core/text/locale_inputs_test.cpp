/*
 * Checks the locale number, the OS version and the edition word that DetectLocaleInputs reports.
 * The variables and the folders are both passed in by the test, so each case states its whole
 * input. The edition word comes from a file, and ParseEditionWord is tested on raw contents first,
 * then through real files in a temporary folder.
 */
#include "core/text/locale_inputs.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "core/platform/atomic_file.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

TEST(LocaleInputs, MapsTheLocaleToALocaleId) {
    struct Case {
        std::map<std::string, std::string, std::less<>> env;
        const char* expected;
    };
    // LC_ALL and LC_CTYPE are taken before LANG, but a value that names no language, such as an
    // empty one, "C" or "UTF-8", passes the choice on to LANG. Case and the part after the dot or
    // @ do not matter. The language must match as a whole: "dsb_DE" is not German and gets the
    // fallback 409.
    const Case cases[] = {
        {{{"LANG", "zh_CN.UTF-8"}}, "804"},
        {{{"LANG", "zh_TW.Big5"}}, "404"},
        {{{"LANG", "zh_HK.UTF-8"}}, "404"},
        {{{"LANG", "zh_SG.UTF-8"}}, "804"},
        {{{"LANG", "zh_MO.UTF-8"}}, "404"},
        {{{"LANG", "de_DE.UTF-8"}}, "407"},
        {{{"LANG", "de_AT@euro"}}, "407"},
        {{{"LANG", "de"}}, "407"},
        {{{"LANG", "ru_RU.KOI8-R"}}, "419"},
        {{{"LANG", "ZH_cn.utf8"}}, "804"},
        {{{"LANG", "en_US.UTF-8"}}, "409"},
        {{{"LANG", "dsb_DE.UTF-8"}}, "409"},
        {{{"LANG", "C.UTF-8"}}, "409"},
        {{{"LANG", "POSIX"}}, "409"},
        {{}, "409"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "407"},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "419"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "419"},
        {{{"LC_CTYPE", "UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "419"},
        {{{"LC_CTYPE", "de_DE.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, "407"},
    };
    // With no data file to find in these folders, the edition word must come out empty in each
    // case.
    const AppPaths nowhere{"/nonexistent/share", "/nonexistent/config", "/nonexistent/state"};
    for (const Case& c : cases) {
        const auto lang = c.env.find("LANG");
        SCOPED_TRACE(lang == c.env.end() ? "(no LANG)" : lang->second);
        const LocaleInputs inputs = DetectLocaleInputs(FixedEnvironment(c.env), nowhere);
        EXPECT_EQ(inputs.SysLcidHex, c.expected);
        EXPECT_EQ(inputs.OsMajorVersion, 10);
        EXPECT_EQ(inputs.EditionWord, "");
    }
}

TEST(LocaleInputs, EditionWordIsTheFirstItemOfCountryData) {
    struct Case {
        std::string content;
        const char* expected;  // nullptr: no word (no byte in the file)
    };
    // An unquoted item ends at a comma, line end or NUL and loses the blanks around it; a quoted
    // one keeps its commas and blanks. An empty first item is still a word, unlike a file with
    // nothing in it but a byte order mark.
    const Case cases[] = {
        {"Soft_English\r\nsecond line\r\n", "Soft_English"},
        {"Soft_English,x", "Soft_English"},
        {"  Soft_German \t, more\n", "Soft_German"},
        {"\"Soft_China\"\n", "Soft_China"},
        {"  \"Soft_TChina ,x\" ignored\n", "Soft_TChina ,x"},
        {"\"Soft_Russian", "Soft_Russian"},
        {"\xEF\xBB\xBF" "Soft_English", "Soft_English"},
        {std::string("Soft_English\0junk", 17), "Soft_English"},
        {"\nSoft_English\n", ""},
        {",Soft_English", ""},
        {"", nullptr},
        {"\xEF\xBB\xBF", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const std::optional<std::string> word = ParseEditionWord(c.content);
        // Stops here on a mismatch, so c.expected is not null when the word is compared below.
        ASSERT_EQ(word.has_value(), c.expected != nullptr);
        if (word) EXPECT_EQ(*word, c.expected);
    }

    // The order of the writes matters: the share copy is still there when the second file is
    // written, so the last check proves that the writePath copy wins.
    TempFolder temp;
    const AppPaths paths{temp.path() / "share", temp.path() / "config", temp.path() / "state"};
    EXPECT_EQ(DetectLocaleInputs(FixedEnvironment({}), paths).EditionWord, "");
    ASSERT_TRUE(WriteFileAtomically(paths.sharePath(kCountryDataFile), "Soft_English,1\n"));
    EXPECT_EQ(DetectLocaleInputs(FixedEnvironment({}), paths).EditionWord, "Soft_English");
    ASSERT_TRUE(WriteFileAtomically(paths.writePath(kCountryDataFile), "Soft_China\n"));
    EXPECT_EQ(DetectLocaleInputs(FixedEnvironment({}), paths).EditionWord, "Soft_China");
}

}  // namespace
}  // namespace k230r
