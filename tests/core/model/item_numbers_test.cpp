/*
 * Checks the labels of the list grids: item numbers, row headers, column header ids and the header
 * texts built from those ids. Tables of inputs and expected results drive the number and id
 * functions. The header texts are read through LanguageTexts twice, from the shipped texts and
 * from a small language file written for the test, since the first check looks up its expectation
 * by id and the second pins the wording itself.
 */
#include "core/model/item_numbers.h"

#include <gtest/gtest.h>

#include "core/platform/atomic_file.h"
#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// Digital contacts are numbered through their pages of 20000: item 5 on page 2 is 2 * 20000 + 5 =
// 40005, and item 20000 on page 9 is 200000. Channels 4001 and 4002 and FM channel 101 show a name
// in place of their number, while 4027 is a plain number again.
TEST(GetItemNumberText, NumbersVfosAndContactPages) {
    struct Case {
        int listType;
        long n;
        int page;
        const char* expected;
    };
    const Case cases[] = {
        {ListChannels, 1, 0, "1"},          {ListChannels, 4000, 0, "4000"},
        {ListChannels, 4001, 0, "VFO A"},   {ListChannels, 4002, 0, "VFO B"},
        {ListChannels, 4027, 0, "4027"},    {ListFmChannels, 100, 0, "100"},
        {ListFmChannels, 101, 0, "VFO1"},   {ListDigitalContacts, 5, 2, "40005"},
        {ListDigitalContacts, 1, 0, "1"},   {ListDigitalContacts, 20000, 9, "200000"},
        {ListTalkGroups, 5, 0, "5"},        {ListZones, 250, 0, "250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetItemNumberText(c.listType, c.n, c.page), c.expected)
            << "list " << c.listType << " n " << c.n << " page " << c.page;
    }
}

TEST(GetRowHeaderText, FollowsTheItemNumbersOfEachGrid) {
    struct Case {
        int listType;
        long row;
        int contactPage;
        const char* expected;
    };
    // Rows of other lists get a page too and must ignore it: channel row 12 on page 3 stays 12,
    // while contact row 1 on page 9 is 9 * 20000 + 1 = 180001.
    const Case cases[] = {
        {ListChannels, 4001, 3, "VFO A"},       {ListChannels, 12, 3, "12"},
        {ListFmChannels, 101, 3, "VFO1"},       {ListDigitalContacts, 1, 9, "180001"},
        {ListDigitalContacts, 2, 9, "180002"},  {ListDigitalContacts, 20000, 0, "20000"},
        {ListTalkGroups, 7, 3, "7"},            {ListGpsZones, 32, 1, "32"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetRowHeaderText(c.listType, c.row, c.contactPage), c.expected)
            << "list " << c.listType << " row " << c.row << " page " << c.contactPage;
    }
}

TEST(GetColHeaderTextId, OneBlockOfIdsPerList) {
    struct Case {
        int listType;
        int column;
        long id;
    };
    // An id is the start of the list's block plus the column: 10100 + 3 = 10103. Talk groups and
    // digital contacts share a block. Columns 0 to 99 fit in a block; column 100, a negative
    // column or an unknown list gives 0.
    const Case cases[] = {
        {ListChannels, 0, 10000},        {ListChannels, 11, 10011},       {ListRadioIds, 3, 10103},
        {ListTalkGroups, 3, 10503},      {ListDigitalContacts, 3, 10503}, {ListGpsZones, 11, 10711},
        {ListNone, 1, 11401},            {ListRoamingChannels, 5, 11905}, {ListEncryptionCodes, 0, 11600},
        {ListEncryptionCodes, 2, 11602}, {ListChannels, 99, 10099},       {ListChannels, 100, 0},
        {ListChannels, -1, 0},           {-1, 0, 0},                      {kListTypes, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetColHeaderTextId(c.listType, c.column), c.id) << "list " << c.listType << " column " << c.column;
    }
}

// The last column has no header, so a grid of one column has none at all.
TEST(HasColHeader, AllButTheLastColumn) {
    for (int column = 0; column < 7; ++column) EXPECT_TRUE(HasColHeader(column, 8)) << column;
    EXPECT_FALSE(HasColHeader(7, 8));
    EXPECT_FALSE(HasColHeader(-1, 8));
    EXPECT_FALSE(HasColHeader(0, 1));
    EXPECT_FALSE(HasColHeader(0, 0));
}

TEST(GetColHeaderText, ShippedTextsWithTheGpsRadiusUnit) {
    const LanguageTexts texts(ShippedTexts());
    EXPECT_EQ(GetColHeaderText(texts, ListChannels, 1, false), texts.GetLangText(10001, "OTHER"));
    EXPECT_EQ(GetColHeaderText(texts, ListDigitalContacts, 3, true), texts.GetLangText(10503, "OTHER"));
    EXPECT_EQ(GetColHeaderText(texts, ListEncryptionCodes, 1, false), texts.GetLangText(11601, "OTHER"));
    // In feet the radius takes its unit from text 2999734, in metres from 2999735; column 10
    // beside it shows that a neighbour gets no unit.
    EXPECT_EQ(GetColHeaderText(texts, ListGpsZones, 11, true),
              texts.GetLangText(10711, "OTHER") + "(" + texts.GetLangText(2999734, "OTHER") + ")");
    EXPECT_EQ(GetColHeaderText(texts, ListGpsZones, 11, false),
              texts.GetLangText(10711, "OTHER") + "(" + texts.GetLangText(2999735, "OTHER") + ")");
    EXPECT_EQ(GetColHeaderText(texts, ListGpsZones, 10, true), texts.GetLangText(10710, "OTHER"));
    // An unknown list has id 0, which comes out as an empty header.
    EXPECT_EQ(GetColHeaderText(texts, kListTypes, 0, false), "");
}

// Texts that name their own id show that each header asks for the right one.
TEST(GetColHeaderText, AsksForTheRightIds) {
    TempFolder temp;
    AppPaths paths;
    paths.shareDir = temp.path() / "share";
    paths.configDir = temp.path() / "config";
    paths.stateDir = temp.path() / "state";
    ASSERT_TRUE(WriteFileAtomically(paths.sharePath("language/english.ini"),
                                    "[OTHER]\n10001=Receive Frequency\n10503=Name\n11601=Code\n10710=Long\n"
                                    "10711=Radius\n2999734=ft\n2999735=m\n"));
    const LanguageTexts texts(paths);
    EXPECT_EQ(GetColHeaderText(texts, ListChannels, 1, false), "Receive Frequency");
    EXPECT_EQ(GetColHeaderText(texts, ListDigitalContacts, 3, false), "Name");
    EXPECT_EQ(GetColHeaderText(texts, ListTalkGroups, 3, false), "Name");
    EXPECT_EQ(GetColHeaderText(texts, ListEncryptionCodes, 1, false), "Code");
    EXPECT_EQ(GetColHeaderText(texts, ListGpsZones, 10, true), "Long");
    EXPECT_EQ(GetColHeaderText(texts, ListGpsZones, 11, true), "Radius(ft)");
    EXPECT_EQ(GetColHeaderText(texts, ListGpsZones, 11, false), "Radius(m)");
}

TEST(IsFeetUnit, FollowsTheRangingDisplayBit) {
    OptionalSettingsData settings{};
    EXPECT_FALSE(IsFeetUnit(settings));
    settings.LockFlags = OptionalLockBits::DisUnitSet;
    EXPECT_TRUE(IsFeetUnit(settings));
    // Every bit but the unit bit is set, so a mere test for nonzero LockFlags would fail here.
    settings.LockFlags = static_cast<Byte>(~OptionalLockBits::DisUnitSet);
    EXPECT_FALSE(IsFeetUnit(settings));
}

}  // namespace
}  // namespace k230r
