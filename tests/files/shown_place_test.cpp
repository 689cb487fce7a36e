// Places of the body as the windows show them.
#include "files/shown_place.h"

#include <gtest/gtest.h>

#include <set>

#include "body_fixture.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

TEST(ShownPlace, NamesListsByTheirTreeNodeAndGridColumnAndSettingsByTheirWindow) {
    struct Case {
        BodyPlace place;
        ShownPlace shown;
        std::string english;
    };
    const std::vector<Case> cases{
        {{"Channels", 11, "Call_ID_Index"}, {12000, ListChannels, 11, 9}, "Channels 12: Contact"},
        {{"Channels", 4001, "RX_Fre"}, {12000, ListChannels, 4001, 1}, "Channels VFO B: Rx Frequency"},
        {{"Encryption codes", 3, "Code_E"}, {12032, ListEncryptionCodes, 3, 2}, "Encryption Codes 4: Key"},
        {{"GPS zones", 31, "LatiMinMark"}, {12033, ListGpsZones, 31, 5}, "GPS Zone Switching 32: Latitude (min fraction)"},
        // A value no column shows: the list and the entry.
        {{"Zones", 0, "CH_Index"}, {12002, ListZones, 0, -1}, "Zones 1"},
        {{"Talk groups", -1, "count"}, {12005, ListTalkGroups, -1, -1}, "Talk Groups"},
        // The settings windows' records and tables: the window.
        {{"APRS settings", -1, "DigiUpId"}, {12029, -1, -1, -1}, "APRS"},
        {{"Alert tones", 7, "Freq"}, {12021, -1, -1, -1}, "Optional Settings"},
        {{"One-touch keys", 2, "Call_ID"}, {12028, -1, -1, -1}, "One-Touch Keys"},
        // A place the program does not know keeps the body's names.
        {{"Elsewhere", 1, "Value"}, {}, "Elsewhere 2: Value"},
    };
    const LanguageTexts texts(ShippedTexts(), {}, ChangeCheck::StatEachCall);
    for (const Case& c : cases) {
        EXPECT_EQ(ShownPlaceOf(c.place), c.shown) << DescribeBodyPlace(c.place);
        EXPECT_EQ(DescribeShownPlace(c.place, texts, false), c.english);
    }
}

// A save asks about the texts a file cannot keep by the place the user edits them in: every text
// the body stores, set to one its code page lacks, is named by the list or window the tree shows,
// never by the program's own names of its records.
TEST(ShownPlace, EveryTextAFileCannotKeepIsNamedByItsWindow) {
    auto data = testing::CopyOf(testing::NewDataSet());
    testing::BodyFiller(7, 0.02, 3).Fill(*data);
    testing::TextEverywhere everywhere(u"Дежурный");
    BodyLayout(everywhere, *data);
    testing::BodyCodec codec;
    const BodyWriteResult written = codec.Write(*data);
    ASSERT_TRUE(written.ok()) << DescribeBodyPlace(*written.refused);

    std::set<std::string> lost;
    for (const LostText& text : written.lost) {
        lost.insert(text.place.list);
        EXPECT_NE(ShownPlaceOf(text.place).nodeTextId, 0) << DescribeBodyPlace(text.place);
    }
    EXPECT_EQ(lost, everywhere.lists) << "every text the file cannot keep is asked about";
}

}  // namespace
}  // namespace k230r
