// Opening LP-QT7 data files as the user does: which files the model claims, which versions it
// reads, and what arrives in the working data.
#include <gtest/gtest.h>

#include "siblings/support/lp_qt7_world.h"

namespace k230r {
namespace {

using testing::LPQT7World;
using testing::RichLPQT7;

// A small set: one channel in the working band, a talk group, two database contacts (one a
// friend), a roaming channel and the option bytes.
testing::LPQT7Content SmallLPQT7() {
    testing::LPQT7Content c;
    auto& t = *c.t;
    SetFixedText(t.RadioSettings.Model, "LP-QT7");
    // V102 is the newest head version that the cases below open without a message, so tests using
    // this set see only the messages they are about.
    SetFixedText(t.RadioSettings.Version, "V102");
    auto& ch = t.ChannelList[4];
    ch.Valid = 1;
    ch.RX_Fre = 438.125;
    ch.Type = 1;
    SetFixedText(ch.Name, "Repeater");
    auto& tg = t.TalkGroupList[7];
    tg.Valid = 1;
    tg.Call_Type = 1;
    tg.Code = 91;
    SetFixedText(tg.Name, "World");
    // Names the talk group by its index in the list, not by its Code 91.
    c.talkGroupOrder = {7};
    // The two ends of the database, entered with the last one first, so its order in the file
    // differs from the order of the slots. The Code is derived from the index: 2620000 + 159999 =
    // 2779999, which is checked after the open.
    for (std::size_t i : {159999UL, 0UL}) {
        auto& contact = c.Contact(i);
        contact.Code = static_cast<Long>(2620000 + i);
        SetFixedText(contact.Name, i == 0 ? "First" : "Last");
    }
    // Only the last contact is a friend. The first one stays without the flag, so a flag given to
    // the wrong contact would be noticed.
    c.contacts[159999].MyFriend = 1;
    auto& roam = t.RoamingChannelList[5];
    roam.Valid = 1;
    roam.RX_Freq = 438.5;
    roam.TX_Freq = 430.5;
    roam.CC = 3;
    roam.Slot = 1;
    SetFixedText(roam.WCName, "Roam");
    t.RadioSettings.Optional.OptionBits1 = 0xC5;
    t.RadioSettings.Optional.OptionBits2 = 0xF3;
    t.RadioSettings.Optional.TOT = 9;
    return c;
}

TEST(LPQT7Open, TheModelClaimsItsHeadAndReadsItsVersions) {
    LPQT7World w;
    // The body is written for `tag` and its head then replaced, so model and version texts vary
    // while the rest of the body stays good.
    const auto variant = [&](std::string_view model, std::string_view version, int tag = 1243) {
        return testing::WithHead(w.Body(SmallLPQT7(), tag), model, version);
    };
    using testing::VersionMessage;
    // Each case gives the body, the version tag of the file and the messages expected. The
    // NUL-padded name needs its explicit length of 8, as a plain literal would end at the first
    // NUL. Tags 1230 and 1244 lie one below and one above the range that is read.
    testing::ExpectOpenCases(w, {
        {"model padded with NUL bytes", variant(std::string("LP-QT7\0\0", 8), "V100"), 1243, {}},
        {"model padded with blanks", variant("LP-QT7  ", "V101", 1231), 1231, {}},
        {"model version V102", variant("LP-QT7  ", "V102", 1237), 1237, {}},
        {"model version V103", variant("LP-QT7  ", "V103"), 1243, {w.Text(99113)}},
        {"tag V1230", w.Body(SmallLPQT7(), 1243), 1230, {VersionMessage("V1299", "V1230")}},
        {"tag V1244", w.Body(SmallLPQT7(), 1243), 1244, {VersionMessage("V1299", "V1244")}},
    });
}

TEST(LPQT7Open, TheOldestMiddleAndNewestVersionsGiveTheStagingTheModelSays) {
    LPQT7World w;
    SiblingImporter& importer = *w.loaders.Sibling(SiblingModel::LP_QT7);
    for (int version : {1231, 1236, 1243}) {
        SCOPED_TRACE(version);
        const auto content = RichLPQT7(static_cast<std::uint32_t>(version + 100));
        // The file's staging set is the model's tree read over the working data.
        const auto staging = NewDataSet(w.cfg.file);
        ImportNotes notes;
        ASSERT_TRUE(importer.Load(w.Write(content, version), w.cfg, *staging, notes));
        const auto expected = NewDataSet(w.cfg.file);
        ImportNotes expectedNotes;
        LPQT7Import model;
        // Fills the model's tables directly without going through bytes. The importer's Load must
        // therefore give the same as reading the tables and converting them in two separate steps,
        // including the sections it notes as skipped.
        model.tables() = *testing::ExpectedLPQT7(content, version, w.cfg);
        ASSERT_TRUE(ConvertSiblingTables(model, w.cfg, *expected, expectedNotes, w.services));
        EXPECT_EQ(testing::FirstDifference(*staging, *expected), "");
        EXPECT_EQ(notes.SkippedSections(), expectedNotes.SkippedSections());
    }
}

TEST(LPQT7Open, ContactsFriendsRoamingAndOptionBitsReachTheWorkingData) {
    LPQT7World w;
    ASSERT_TRUE(w.Open(w.Write(SmallLPQT7(), 1243), true));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
    const auto& work = w.cfg.work;
    EXPECT_EQ(work.ChannelList[4].Valid, 1);
    EXPECT_EQ(work.ChannelList[4].RX_Fre, 438.125);
    EXPECT_EQ(FixedTextUtf8(work.TalkGroupList[7].Name), "World");
    EXPECT_EQ(FixedTextUtf8(work.DigitalContactList[0].Name), "First");
    EXPECT_EQ(work.DigitalContactList[0].MyFriend, 0);
    EXPECT_EQ(FixedTextUtf8(work.DigitalContactList[159999].Name), "Last");
    EXPECT_EQ(work.DigitalContactList[159999].Code, 2779999);
    EXPECT_EQ(work.DigitalContactList[159999].MyFriend, 1);
    // The slot next to the first contact stays unused: the two contacts go to the slots of their
    // own numbers, not one behind the other.
    EXPECT_EQ(work.DigitalContactList[1].Valid, 0);
    EXPECT_EQ(work.RoamingChannelList[5].Valid, 1);
    EXPECT_EQ(work.RoamingChannelList[5].TX_Freq, 430.5);
    EXPECT_EQ(FixedTextUtf8(work.RoamingChannelList[5].WCName), "Roam");
    const auto& o = work.RadioSettings.Optional;
    // Option bits are spread over fields of the working data, so only the bits that come from the
    // file are compared. Of 0xC5 the low six give 0xC5 & 0x3F = 0x05; the mask 0xF3 in the next
    // check leaves out bits 2 and 3.
    EXPECT_EQ(o.LockFlags & 0x3F, 0x05);
    EXPECT_EQ(o.DisplayFlags & 0xF3, 0xF3);
    EXPECT_EQ(work.OptionalSettingsEx.AutoRepeaterB, 3);
    EXPECT_EQ(o.TOT, 9);
    // After an open the file's set and the working set are equal, so the fresh data does not count
    // as edited.
    EXPECT_TRUE(w.cfg.file == w.cfg.work);
}

// Loads x alone, then y and x one after the other into a second set. Anything of y that survives,
// in the set or in the importer used for all three loads, makes the two results differ.
TEST(LPQT7Open, AFileReadAfterAnotherGivesWhatItGivesAlone) {
    LPQT7World w;
    SiblingImporter& importer = *w.loaders.Sibling(SiblingModel::LP_QT7);
    auto x = SmallLPQT7();
    // What the other file holds and this one lacks: 5-tone codes, friends, a talk group's friend
    // flag, stored codes of empty entries.
    auto y = RichLPQT7(21);
    for (auto& code : y.t->RadioSettings.FiveTone.DefineTS) code = 7;
    y.t->RadioSettings.FiveTone.InfoStart.ToneCount = 2;
    y.t->RadioSettings.Dtmf.EncStart.Length = 3;
    y.t->TalkGroupList[7].MyFriend = 1;
    y.Contact(0).MyFriend = 1;
    // x is written as the oldest version and y as the newest. Fields that V1231 does not carry
    // must therefore return to their fixed values and not keep what y brought.
    const auto pathX = w.Write(x, 1231, "x.rdt");
    const auto pathY = w.Write(y, 1243, "y.rdt");

    const auto alone = NewDataSet(w.cfg.file);
    ImportNotes notes;
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *alone, notes));
    // This set is not renewed between the two loads, so the second one has to overwrite or clear
    // everything the first one filled.
    const auto after = NewDataSet(w.cfg.file);
    ASSERT_TRUE(importer.Load(pathY, w.cfg, *after, notes));
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *after, notes));
    EXPECT_EQ(testing::FirstDifference(*alone, *after), "");
}

}  // namespace
}  // namespace k230r
