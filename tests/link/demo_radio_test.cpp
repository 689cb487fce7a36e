// The radio radiosim serves by default: read through the programming session it fills every list
// of its demo configuration; written back to an erased radio and read again it is the same. An
// erased radio (radiosim --blank) still fails the read, with the decoder's message.
#include <gtest/gtest.h>

#include <string>

#include "core/text/code_page.h"
#include "radiosim/demo_radio.h"
#include "session_fixture.h"

namespace k230r {
namespace {

constexpr Integer kRead = 1;
constexpr Integer kWrite = 2;

// Counts the records whose Valid is above zero, wherever they stand in the table: Valid values of
// 1, 0, 1 give 2.
int Used(const auto& table) {
    int n = 0;
    for (const auto& record : table) n += record.Valid > 0 ? 1 : 0;
    return n;
}

// Compares these eight members and no others, so a difference elsewhere in the two sets goes
// unnoticed.
bool SameLists(const DataSet& a, const DataSet& b) {
    return a.ChannelList == b.ChannelList && a.RadioIDList == b.RadioIDList && a.ZoneList == b.ZoneList &&
           a.ScanLists == b.ScanLists && a.TalkGroupList == b.TalkGroupList &&
           a.DigitalContactList == b.DigitalContactList && a.RxGroupLists == b.RxGroupLists &&
           a.RadioSettings == b.RadioSettings;
}

TEST(DemoRadio, ReadFillsEveryListAndWritesBackTheSame) {
    // Bound outside the inner block, because the second half of the test still needs the data
    // after the first world is gone.
    DataSet& read = SpareDataSet(0);
    {
        SessionWorld w;
        std::string error;
        ASSERT_TRUE(radiosim::LoadDemoRadio(w.lw.radio, &error)) << error;
        w.lw.link.CommObjectSelection = {1, 1};
        // The exact comparison of texts below allows a single one, so anything shown earlier must
        // go first.
        w.lw.notifier.clear();
        ASSERT_TRUE(w.session.Run(kRead)) << ::testing::PrintToString(w.Texts());
        EXPECT_EQ(w.Texts(), (std::vector<std::string>{"text 2004"}));
        const DataSet& d = w.cfg->work;
        EXPECT_EQ(Used(d.RadioIDList), 1);
        EXPECT_EQ(d.RadioIDList[0].Code, 2620999);
        EXPECT_EQ(Used(d.ZoneList), 2);
        EXPECT_EQ(FixedTextUtf8(d.ZoneList[1].ZoneName), "Digital");
        EXPECT_EQ(d.ZoneList[1].CHs, 6);
        EXPECT_GE(Used(d.ChannelList), 12);
        EXPECT_EQ(FixedTextUtf8(d.ChannelList[1].Name), "Hut Repeater");
        EXPECT_EQ(d.ChannelList[1].Dec_Type, 1);
        EXPECT_EQ(d.ChannelList[7].Type, 1);
        EXPECT_EQ(d.ChannelList[7].Call_ID_Index, 1);
        EXPECT_EQ(Used(d.ScanLists), 1);
        EXPECT_EQ(d.ScanLists[0].CHs, 6);
        EXPECT_EQ(Used(d.TalkGroupList), 5);
        EXPECT_EQ(FixedTextUtf8(d.TalkGroupList[2].Name), "Worldwide");
        EXPECT_EQ(Used(d.DigitalContactList), 8);
        EXPECT_EQ(Used(d.RxGroupLists), 1);
        EXPECT_EQ(d.RxGroupLists[0].G_Count, 3);
        // Copied here because d refers into w, which ends with this block.
        read = d;
    }
    // The demo is not loaded into this radio, so its lists can only come from the write below.
    SessionWorld blank;
    blank.cfg->work = read;
    blank.lw.link.CommObjectSelection = {1, 1};
    ASSERT_TRUE(blank.session.Run(kWrite)) << ::testing::PrintToString(blank.Texts());
    // The work set still holds the lists just written; unless it is replaced, a read that stored
    // nothing would compare equal.
    blank.cfg->work = blank.cfg->file;
    ASSERT_TRUE(blank.session.Run(kRead)) << ::testing::PrintToString(blank.Texts());
    EXPECT_TRUE(SameLists(blank.cfg->work, read));
}

TEST(DemoRadio, AnErasedRadioFailsTheReadWithTheDecodersMessage) {
    SessionWorld w;
    w.lw.link.CommObjectSelection = {1, 1};
    // A failed expectation here does not end the test, so the texts are still checked.
    EXPECT_FALSE(w.session.Run(kRead));
    const auto texts = w.Texts();
    // Looks for the name inside each text, so other words around it and other messages beside it
    // are allowed.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("GetPersonFromCommData_Error") != std::string::npos; }))
        << ::testing::PrintToString(texts);
}

TEST(DemoRadio, ImageIsTheSameEachTime) {
    const auto a = radiosim::MakeDemoImage();
    const auto b = radiosim::MakeDemoImage();
    // Both results are dereferenced below, so the test stops here if either is empty.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->TransferPassMap.Blocks(), b->TransferPassMap.Blocks());
    // Two empty maps would also be equal; at least 11 blocks are required.
    EXPECT_GT(a->TransferPassMap.Blocks().size(), 10u);
}

}  // namespace
}  // namespace k230r
