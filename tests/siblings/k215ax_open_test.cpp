// Opening K215AX data files as the user does: which files the model claims, which versions it
// reads, and what arrives in the working data.
#include <gtest/gtest.h>

#include "siblings/support/k215ax_world.h"

namespace k230r {
namespace {

using testing::K215AXWorld;
using testing::RichK215AX;

// A small set: one channel in the working band, one talk group, one zone.
testing::K215AXContent SmallK215AX() {
    testing::K215AXContent c;
    auto& t = *c.t;
    SetFixedText(t.RadioSettings.Model, "K215AXE");
    SetFixedText(t.RadioSettings.Version, "V102");
    auto& ch = t.ChannelList[4];
    ch.Valid = 1;
    // 438.125 is a whole number of eighths, so a double holds it exactly and the open test can
    // compare it with EXPECT_EQ.
    ch.RX_Fre = 438.125;
    ch.Type = 1;
    SetFixedText(ch.Name, "Repeater");
    auto& tg = t.TalkGroupList[7];
    tg.Valid = 1;
    tg.Call_Type = 1;
    tg.Code = 91;
    SetFixedText(tg.Name, "World");
    auto& zone = t.ZoneList[2];
    zone.Valid = 1;
    zone.CHs = 1;
    // Zone members are zero-based slots of ChannelList: 4 is the channel filled above. Both
    // current channels take the same slot, so they too name a member of the zone.
    zone.CH_Index[0] = 4;
    zone.CurWorkCH = zone.CurWorkCH_Sub = 4;
    SetFixedText(zone.ZoneName, "Home");
    t.RadioSettings.Optional.TOT = 9;
    return c;
}

TEST(K215AXOpen, TheModelClaimsItsHeadAndReadsItsVersions) {
    K215AXWorld w;
    const auto body = w.Body(SmallK215AX(), 1244);
    // Each call builds a new body for its own tag and then replaces the model and version in the
    // head, so a row differs from the small set in its head and tag alone.
    const auto variant = [&](std::string_view model, std::string_view version, int tag = 1244) {
        return testing::WithHead(w.Body(SmallK215AX(), tag), model, version);
    };
    using testing::VersionMessage;
    // The explicit length of 8 keeps the NUL in the first model text; a string made from the bare
    // literal would end after seven characters. The last two rows pair a body built for 1244 with
    // tag 1230 or 1245, so nothing but the tag can cause their message.
    testing::ExpectOpenCases(w, {
        {"model padded with NUL bytes", variant(std::string("K215AXE\0", 8), "V100"), 1244, {}},
        {"model padded with a blank", variant("K215AXE ", "V101", 1231), 1231, {}},
        {"model version V102", variant("K215AXE ", "V102", 1240), 1240, {}},
        {"model version V103", variant("K215AXE ", "V103"), 1244, {w.Text(99113)}},
        {"another model", variant("K215AX  ", "V102"), 1244, {w.Text(99113)}},
        {"tag V1230", body, 1230, {VersionMessage("V1244", "V1230")}},
        {"tag V1245", body, 1245, {VersionMessage("V1244", "V1245")}},
    });
}

TEST(K215AXOpen, TheFileIsLaidOverTheWorkingDataAndLeftUntitled) {
    K215AXWorld w;
    w.cfg.work.AutoRepeaterOffsetList[0] = 1.5;  // an unsaved edit the file names
    w.cfg.work.RoamingChannelList[3].Valid = 1;   // one it does not name
    ASSERT_TRUE(w.Open(w.Write(SmallK215AX(), 1244), true));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
    const auto& work = w.cfg.work;
    EXPECT_EQ(work.ChannelList[4].Valid, 1);
    EXPECT_EQ(work.ChannelList[4].RX_Fre, 438.125);
    EXPECT_EQ(work.ChannelList[0].Valid, 0);
    EXPECT_EQ(FixedTextUtf8(work.TalkGroupList[7].Name), "World");
    EXPECT_EQ(work.TalkGroupList[7].Code, 91);
    EXPECT_EQ(FixedTextUtf8(work.ZoneList[2].ZoneName), "Home");
    EXPECT_EQ(work.ZoneList[2].CH_Index[0], 4);
    EXPECT_EQ(work.RadioSettings.Optional.TOT, 9);
    // The small set leaves this offset unset, but the file carries the list whole, so its 0.0
    // replaces the 1.5.
    EXPECT_EQ(work.AutoRepeaterOffsetList[0], 0.0);
    EXPECT_EQ(work.RoamingChannelList[3].Valid, 1);
    EXPECT_TRUE(w.cfg.file == w.cfg.work);
    EXPECT_EQ(w.cfg.IsUntitled, -1);
    EXPECT_EQ(w.cfg.BandCode, 0);
}

TEST(K215AXOpen, AFileReadAfterAnotherGivesWhatItGivesAlone) {
    K215AXWorld w;
    SiblingImporter& importer = *w.loaders.Sibling(SiblingModel::K215AX);
    auto x = SmallK215AX();
    // What the other file holds and this one lacks: stored codes of empty entries, members.
    auto y = RichK215AX(21);
    y.t->RadioSettings.FiveTone.InfoStart.ToneCount = 2;
    y.t->RadioSettings.Dtmf.EncStart.Length = 3;
    const auto pathX = w.Write(x, 1231, "x.rdt");
    const auto pathY = w.Write(y, 1244, "y.rdt");

    // Both sets are made from cfg.file and filled by the same importer, so a difference at the end
    // can only come from y having been read in between.
    const auto alone = NewDataSet(w.cfg.file);
    ImportNotes notes;
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *alone, notes));
    const auto after = NewDataSet(w.cfg.file);
    // y goes through the importer and into the very set that x is read into next. That catches
    // leftovers in either place, such as y's tone count of 2, which x must overwrite.
    ASSERT_TRUE(importer.Load(pathY, w.cfg, *after, notes));
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *after, notes));
    EXPECT_EQ(testing::FirstDifference(*alone, *after), "");
}

}  // namespace
}  // namespace k230r
