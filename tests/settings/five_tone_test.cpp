/*
 * Checks the text table shown for a tone standard, the item lists of the five-tone window and the
 * layout of its encode grid. A table is built from a standard's name, the user-defined frequencies
 * in the settings and the language texts, and is split into lines here so that each can be
 * compared by its place. Names that match no standard lead to the user-defined table. The list
 * tests tie positions to stored values, since the settings hold numbers and the window shows
 * items.
 */
#include "settings/fivetone/five_tone_lists.h"
#include "settings/fivetone/five_tone_standards.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>
#include <vector>

#include "core/model/init_data.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// Splits at CR LF. A rest without that ending gets a marker, so "a\r\nb" gives "a" and "b<no CR
// LF>" and the comparison fails. A text that ends properly yields no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The settings start zeroed, and only the user-defined frequencies are filled, as the tables read
// nothing else that these tests set. They are kept in tenths of a hertz: 2885 shows as 288.5.
class FiveToneStandardsTest : public ::testing::Test {
public:
    FiveToneStandardsTest() { work_.DefineTS = kDefaultDefineTS; }
    std::string Opt(long id) const { return texts_.GetLangTextNoFallBack(id, "OPTION"); }

    LanguageTexts texts_{ShippedTexts()};
    FiveToneSettingsData work_{};
};

TEST_F(FiveToneStandardsTest, EveryStandardGivesTwentyOneLinesEachEndingCrLf) {
    ASSERT_EQ(FiveToneStandardNames().size(), 15u);
    std::vector<std::string> names(FiveToneStandardNames().begin(), FiveToneStandardNames().end());
    // Two names outside the list join in: an empty one and one that differs from a standard only
    // in case. They must give the same layout.
    names.push_back("");
    names.push_back("zvei1");
    for (const std::string& name : names) {
        const std::string text = Show5ToneStandardTable(name, work_, texts_);
        const auto lines = Lines(text);
        // One name, one heading, sixteen tones and three closing lines make 21. The size is
        // asserted first because the checks below index up to 20.
        ASSERT_EQ(lines.size(), 21u) << name;
        EXPECT_EQ(lines[0], name);
        EXPECT_EQ(lines[1], Opt(60085) + "(Hz)");
        for (int d = 0; d < 16; ++d) EXPECT_EQ(lines[2 + d].substr(0, 2), std::string(1, "0123456789ABCDEF"[d]) + " ");
        EXPECT_EQ(lines[18], Opt(60086) + "(ms) " + std::to_string(FiveToneToneLength(name))) << name;
        EXPECT_EQ(lines[19], Opt(60087) + " A");
        EXPECT_EQ(lines[20], Opt(60088) + " E");
        // Nothing is carried from one call to the next.
        EXPECT_EQ(Show5ToneStandardTable(name, work_, texts_), text);
    }
    // The label must exist, or the heading check above would compare one missing text with
    // another.
    EXPECT_FALSE(Opt(60085).empty());
}

TEST_F(FiveToneStandardsTest, TablesHoldTheirDigitsLengthsAndGaps) {
    struct Case {
        const char* name;
        int digit;
        const char* line;
    };
    const Case cases[] = {
        {"ZVEI3", 11, "B "},          {"CCITT", 15, "F 0.0"},       {"DZVEI", 10, "A 825/885"}, {"CCIR1", 0, "0 1981"},
        {"CCIR1", 15, "F 1055"},      {"EURO SIGNAL", 14, "E 1062.9"}, {"MODAT", 3, "3 1087.5"}, {"PDZVEI", 15, "F "},
        {"EIA", 14, "E 459.0"},       {"NATEL", 11, "B 571"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(Show5ToneStandardTable(c.name, work_, texts_))[2 + c.digit], c.line) << c.name;
    }
    EXPECT_EQ(FiveToneToneLength("CCIR1"), 100);
    EXPECT_EQ(FiveToneToneLength("EEA"), 40);
    EXPECT_EQ(FiveToneToneLength("EIA"), 33);
    EXPECT_EQ(FiveToneToneLength("MODAT"), 40);
    // The trailing blank makes this an unlisted name, and those get 70 ms.
    EXPECT_EQ(FiveToneToneLength("ZVEI1 "), 70);
    EXPECT_EQ(FiveToneStandardNames()[10], std::string("EURO SIGNAL"));
    // The search is exact about case and returns -1 when nothing matches.
    EXPECT_EQ(FindFiveToneStandard("EIA"), 14);
    EXPECT_EQ(FindFiveToneStandard("eia"), -1);
}

TEST_F(FiveToneStandardsTest, OtherNamesShowTheUserDefinedTableFromTheWorkingCopy) {
    for (const char* name : {"zvei1", "ZVEI1 ", "", "Mine"}) {
        const auto lines = Lines(Show5ToneStandardTable(name, work_, texts_));
        EXPECT_EQ(lines[0], name);
        EXPECT_EQ(lines[2], "0 2400.0");
        EXPECT_EQ(lines[15], "D 885.0");
        EXPECT_EQ(lines[17], "F 930.0");
        EXPECT_EQ(lines[18], Opt(60086) + "(ms) 70");
    }
    work_.DefineTS[15] = 0;
    work_.DefineTS[1] = 2885;
    const auto lines = Lines(Show5ToneStandardTable("x", work_, texts_));
    EXPECT_EQ(lines[17], "F .0");
    EXPECT_EQ(lines[3], "1 288.5");
    EXPECT_EQ(FormatTenthsNoLeadingZero(-5), "-.5");
    // The smallest 16-bit number has no positive counterpart of that size, so its sign needs care
    // when the digits are formed.
    EXPECT_EQ(FormatTenthsNoLeadingZero(-32768), "-3276.8");
}

TEST_F(FiveToneStandardsTest, ANewDataSetsUserTableIsZvei1WithF930) {
    Configuration cfg;
    // Here the user table comes from the initialised data set instead of the constant the fixture
    // uses.
    InitFiveToneData(cfg.work);
    const auto lines = Lines(Show5ToneStandardTable("", cfg.work.RadioSettings.FiveTone, texts_));
    EXPECT_EQ(lines[2], "0 2400.0");
    EXPECT_EQ(lines[17], "F 930.0");
}

TEST_F(FiveToneStandardsTest, LabelsComeFromTheCurrentFileOnlyWithoutLeadingBlanks) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "language");
    AppPaths paths{folder.path(), folder.path() / "user", folder.path() / "user"};
    {
        // Without a language file the labels are empty, and the fixed parts of the lines, such as
        // the unit, remain.
        LanguageTexts none(paths);
        EXPECT_EQ(Lines(Show5ToneStandardTable("EIA", work_, none))[1], "(Hz)");
        EXPECT_EQ(Lines(Show5ToneStandardTable("EIA", work_, none))[18], "(ms) 33");
        EXPECT_EQ(Lines(Show5ToneStandardTable("EIA", work_, none))[19], " A");
    }
    // English has the label 60085 and the German file lacks it. With German chosen the heading
    // must stay bare, as no English text may step in. The blanks before "Tonlaenge" must vanish.
    std::ofstream(folder.path() / "language" / "english.ini") << "[OPTION]\n60085=Frequency\n60086=Length\n";
    std::ofstream(folder.path() / "language" / "German.ini") << "[OPTION]\n60086=  Tonlaenge\n";
    LanguageTexts german(paths, LanguageChoice{4, "German.ini"}, ChangeCheck::StatEachCall);
    const auto lines = Lines(Show5ToneStandardTable("EIA", work_, german));
    EXPECT_EQ(lines[1], "(Hz)");
    EXPECT_EQ(lines[18], "Tonlaenge(ms) 33");
}

TEST_F(FiveToneStandardsTest, UnderAGermanLocaleNoDecimalComma) {
    // Copied into a string, because the pointer that setlocale returns may no longer be valid
    // after the next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    const std::string user = Show5ToneStandardTable("", work_, texts_);
    const std::string euro = Show5ToneStandardTable("EURO SIGNAL", work_, texts_);
    const auto lists = Init5ToneLists(texts_);
    // The locale belongs to the whole process, so it is restored before the checks and later tests
    // do not run under the German one.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(user.find(','), std::string::npos);
    EXPECT_NE(user.find("2400.0"), std::string::npos);
    EXPECT_EQ(euro.find(','), std::string::npos);
    for (const std::string& item : lists.ComboBox1[4]) EXPECT_EQ(item.find(','), std::string::npos);
}

// ---- Lists and grid -----------------------------------------------------------------------------

TEST(FiveToneLists, EveryListHoldsItsItems) {
    LanguageTexts texts{ShippedTexts()};
    const FiveToneLists lists = Init5ToneLists(texts);
    const std::string none = texts.GetLangText(1755, "OTHER");
    ASSERT_FALSE(none.empty());
    // A null first item stands for the "none" text, which depends on the language file.
    struct Range {
        const std::vector<std::string>* list;
        std::size_t count;
        const char* first;
        const char* last;
    };
    // The counts follow from the steps: 10 to 2550 in tens is 255 items, one more when the list
    // starts at 0. 30 to 100 in ones is 71, and "none" followed by 5 to 75 is 72.
    const Range ranges[] = {
        {&lists.ComboBox1[4], 255, "10", "2550"}, {&lists.ComboBox1[6], 255, "10", "2550"},
        {&lists.ComboBox1[8], 255, "10", "2550"}, {&lists.ComboBox1[9], 256, "0", "2550"},
        {&lists.ComboBox1[12], 251, "0", "2500"}, {&lists.ComboBox1[11], 201, "0", "2000"},
        {&lists.ComboBox1[5], 251, "0", "250"},   {&lists.ComboBox1[3], 71, "30", "100"},
        {&lists.ComboBox3, 71, "30", "100"},      {&lists.ComboBox5[0], 71, "30", "100"},
        {&lists.ComboBox5[1], 71, "30", "100"},   {&lists.ComboBox6, 16, "1", "16"},
        {&lists.ComboBox1[7], 72, nullptr, "75"}, {&lists.ComboBox1[10], 5, nullptr, "F"},
    };
    for (const Range& r : ranges) {
        // Checked first, since taking the front of an empty list is undefined.
        ASSERT_EQ(r.list->size(), r.count) << r.last;
        EXPECT_EQ(r.list->front(), r.first != nullptr ? std::string(r.first) : none);
        EXPECT_EQ(r.list->back(), r.last);
    }
    // Behind "none" the numbers start at 5, so a position is four less than its number.
    EXPECT_EQ(lists.ComboBox1[7][1], "5");
    EXPECT_EQ(lists.ComboBox1[4][41], "420");
    // E is left out, so position 4 is F with the value 15, and 14 has no position of its own and
    // falls back to 0.
    EXPECT_EQ(lists.ComboBox1[10], (std::vector<std::string>{none, "B", "C", "D", "F"}));
    for (const auto* standards : {&lists.ComboBox1[1], &lists.ComboBox2, &lists.ComboBox4[0], &lists.ComboBox4[1]}) {
        ASSERT_EQ(standards->size(), 15u);
        EXPECT_EQ((*standards)[10], "EURO SIGNAL");
        EXPECT_EQ(standards->front(), "ZVEI1");
    }
    EXPECT_TRUE(lists.ComboBox1[0].empty());
    EXPECT_TRUE(lists.ComboBox1[2].empty());
    for (int p = 0; p < 5; ++p) EXPECT_EQ(FiveToneStopCodePosition(FiveToneStopCodeValue(p)), p);
    EXPECT_EQ(FiveToneStopCodeValue(4), 15);
    EXPECT_EQ(FiveToneStopCodePosition(14), 0);
}

TEST(FiveToneLists, WithoutAnyLanguageFileTheNoneItemIsEmpty) {
    TempFolder folder;
    LanguageTexts texts(AppPaths{folder.path(), folder.path(), folder.path()});
    const FiveToneLists lists = Init5ToneLists(texts);
    EXPECT_EQ(lists.ComboBox1[7].front(), "");
    // The empty item still takes up position 0; if it were dropped, each pause would move down one
    // place.
    EXPECT_EQ(lists.ComboBox1[7].size(), 72u);
}

TEST(FiveToneLists, TheGridHasItsLayout) {
    const SettingsGridLayout grid = Init5ToneGrid();
    // One title row and 100 entries. Widths and title numbers both hold six values, one for each
    // column.
    EXPECT_EQ(grid.rows, 101);
    EXPECT_EQ(grid.widths, (std::vector<int>{400, 1200, 4000, 1900, 1800, 1050}));
    EXPECT_EQ(grid.titleRowHeight, 500);
    EXPECT_EQ(grid.fixedColumns, 2);
    EXPECT_TRUE(grid.centreTitles);
    EXPECT_EQ(grid.titleColour, (GridColour{0, 0, 155}));
    EXPECT_EQ(grid.rowNumberColour, (GridColour{0, 0, 255}));
    EXPECT_EQ(SettingsGridLayout::RowNumber(57), "57");
    EXPECT_EQ(grid.titleIds, (std::vector<long>{60053, 60062, 60079, 60061, 60080, 60305}));
}

}  // namespace
}  // namespace k230r
