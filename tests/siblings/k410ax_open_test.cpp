// Opening K410AX data files as the user does: which files the model claims, every version it reads
// from its data file to the working data, the contacts past this radio's table, what one open
// leaves for the next, and the files that fail with one message and nothing changed.
#include <gtest/gtest.h>

#include <algorithm>

#include "files/body_reader.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/k410ax_world.h"

namespace k230r {
namespace {

using testing::K410AXWorld;

// A small set: the timeout, channel 5 named "Repeater", a talk group, the first and last slots of
// this radio's contact table (the last a friend) and a roaming channel in a roaming zone.
std::unique_ptr<K230AXTables> SmallK410AX() {
    auto t = testing::ResetK410AXBody();
    SetFixedText(t->Header.Model, "K410AX");
    SetFixedText(t->Header.Version, "V110");
    t->Header.ContactsPacked = 1;
    t->Optional.TOT = 9;
    auto& channel = t->ChannelList[4];
    channel.Valid = 1;
    channel.RX_Fre = 438.125;
    channel.Type = 1;
    SetFixedText(channel.Name, "Repeater");
    auto& group = t->TalkGroupList[7];
    group.Valid = 1;
    group.ID = 8;
    group.Call_Type = 1;
    group.Code = 91;
    SetFixedText(group.Name, "World");
    for (const Long slot : {0L, 199999L}) {
        auto c = testing::PackedContact(slot + 1, slot == 0 ? "First" : "Last");
        c.MyFriend = slot == 199999 ? 1 : 0;
        t->DigitalContactList.push_back(c);
    }
    auto& roam = t->RoamingChannelList[5];
    roam = RoamingChannelData{1, 438.5, 430.5, 3, 1, {}};
    SetFixedText(roam.WCName, "Roam");
    auto& zone = t->RoamingZoneList[2];
    zone.Valid = 1;
    SetFixedText(zone.Name, "Town");
    zone.RomaCH_Count = 1;
    zone.RomaCH_Index[0] = 5;
    return t;
}

TEST(K410AXOpen, TheModelClaimsItsHeadAndItsVersionTags) {
    K410AXWorld w;
    const auto variant = [&](std::string_view model, std::string_view version, int tag = 1053) {
        return testing::WithHead(w.Body(*SmallK410AX(), tag), model, version);
    };
    const auto refused = [](const char* tag) { return std::vector{testing::VersionMessage("V1053", tag)}; };
    testing::ExpectOpenCases(w, {
        {"padded with blanks, V110", variant("K410AX  ", "V110"), 1053, {}},
        {"padded with NUL bytes, V100", variant(std::string("K410AX\0\0", 8), "V100"), 1053, {}},
        {"V102 in V1000", variant("K410AX  ", "V102", 1000), 1000, {}},
        {"model version V103", variant("K410AX  ", "V103"), 1053, {w.Text(99113)}},
        {"tag V1007", variant("K410AX  ", "V110", 1006), 1007, refused("V1007")},
        {"tag V1054", variant("K410AX  ", "V110"), 1054, refused("V1054")},
    });
    // A tag of four digits below V1000 is named too.
    w.Reset();
    const auto path = w.Path("v0999.rdt");
    const auto body = variant("K410AX  ", "V110", 1000);
    testing::WriteBytes(path, testing::Container(std::string(body.begin(), body.end()), "V0999"));
    EXPECT_FALSE(w.Open(path));
    EXPECT_EQ(w.notifier.texts(), refused("V0999"));
    EXPECT_TRUE(w.cfg.work == w.cfg.file);
}

TEST(K410AXOpen, EveryVersionTagOpensFromARichBodyIntoTheStagingTheModelSays) {
    K410AXWorld w;
    const auto staging = NewDataSet(w.cfg.file);
    const auto expected = NewDataSet(w.cfg.file);
    K230AXImport model(kK410AXTraits);
    for (int version = 1000; version <= 1053; ++version) {
        if (version == 1007) continue;
        SCOPED_TRACE(version);
        const auto content = testing::RichK410AX(static_cast<std::uint32_t>(version + 700));
        ImportNotes notes;
        ASSERT_EQ(w.Importer().IsFileData_Ver(testing::VersionTag(version)), 0);
        ASSERT_TRUE(w.Importer().Load(w.Write(*content, version), w.cfg, *staging, notes));
        // Every version's tables are compared in the blocks' tests; here every fifth and the
        // newest go the whole way.
        if (version % 5 != 0 && version != 1053) continue;
        model.tables() = *testing::ExpectedK410AX(*content, version);
        ImportNotes expectedNotes;
        ASSERT_TRUE(ConvertSiblingTables(model, w.cfg, *expected, expectedNotes, w.services));
        EXPECT_EQ(testing::FirstDifference(*staging, *expected), "");
        EXPECT_EQ(notes.Message(w.texts), expectedNotes.Message(w.texts));
    }
    EXPECT_TRUE(w.notifier.shown().empty());
}

TEST(K410AXOpen, TheSettingsListsAndTheLastContactWithItsFriendFlagReachTheWorkingData) {
    K410AXWorld w;
    ASSERT_TRUE(w.Open(w.Write(*SmallK410AX(), 1053)));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
    const auto& work = w.cfg.work;
    EXPECT_EQ(work.RadioSettings.Optional.TOT, 9);
    EXPECT_EQ(FixedTextUtf8(work.ChannelList[4].Name), "Repeater");
    EXPECT_EQ(work.ChannelList[4].RX_Fre, 438.125);
    EXPECT_EQ(FixedTextUtf8(work.TalkGroupList[7].Name), "World");
    const auto& first = work.DigitalContactList[0];
    EXPECT_EQ(std::tuple(first.Valid, first.MyFriend, FixedTextUtf8(first.Name)),
              std::tuple(Integer{1}, Byte{0}, std::string("First")));
    const auto& last = work.DigitalContactList[199999];
    EXPECT_EQ(std::tuple(last.Valid, last.MyFriend, last.Code, FixedTextUtf8(last.Name)),
              std::tuple(Integer{1}, Byte{1}, Long{9000 + 200000}, std::string("Last")));
    EXPECT_EQ(work.DigitalContactList[1].Valid, 0);
    EXPECT_EQ(FixedTextUtf8(work.RoamingChannelList[5].WCName), "Roam");
    EXPECT_EQ(work.RoamingZoneList[2].RomaCH_Index[0], 5);
    EXPECT_FALSE(IsCurDataChanged(w.cfg));
}

TEST(K410AXOpen, AContactPastThisRadiosTableIsCountedInOneMessageInPlaceOfLoadFileOk) {
    K410AXWorld w;
    auto content = SmallK410AX();
    auto far = testing::PackedContact(250001, "Far");
    far.MyFriend = 1;
    content->DigitalContactList.insert(content->DigitalContactList.begin() + 1, far);
    ASSERT_TRUE(w.Open(w.Write(*content, 1053)));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{w.Text(kContactsPastTableTextId) + " 1"});
    const auto& contacts = w.cfg.work.DigitalContactList;
    EXPECT_EQ(std::count_if(contacts.begin(), contacts.end(), [](const ContactData& c) { return c.Valid > 0; }), 2);
    EXPECT_EQ(std::count_if(contacts.begin(), contacts.end(), [&](const ContactData& c) { return c.Code == far.Code; }),
              0);
    EXPECT_EQ(contacts[199999].MyFriend, 1);
    EXPECT_FALSE(IsCurDataChanged(w.cfg));
}

TEST(K410AXOpen, OpeningAFileAfterAnotherGivesWhatItGivesAlone) {
    K410AXWorld w;
    const auto x = SmallK410AX();
    // What the other file holds and this one lacks, a contact past the table among it.
    auto y = testing::RichK410AX(61);
    y->FiveTone.InfoStart.ToneCount = 2;
    y->Dtmf.EncStart.Length = 3;
    for (auto& c : y->RoamingChannelList) c.Valid = 1;
    for (auto& z : y->RoamingZoneList) z.Valid = 1;
    y->OneKey.Q_Call[0] = QuickCallData{1, 77};
    y->DigitalContactList.push_back(testing::PackedContact(300000, "Far"));
    const auto pathX = w.Write(*x, 1000, "x.rdt");
    const auto pathY = w.Write(*y, 1053, "y.rdt");

    const auto alone = NewDataSet(w.cfg.file);
    ImportNotes notes;
    ASSERT_TRUE(w.Importer().Load(pathX, w.cfg, *alone, notes));
    const auto after = NewDataSet(w.cfg.file);
    ASSERT_TRUE(w.Importer().Load(pathY, w.cfg, *after, notes));
    EXPECT_FALSE(notes.empty());
    ImportNotes notesAfter;
    ASSERT_TRUE(w.Importer().Load(pathX, w.cfg, *after, notesAfter));
    EXPECT_EQ(testing::FirstDifference(*alone, *after), "");
    EXPECT_TRUE(notesAfter.empty());
}

TEST(K410AXOpen, ABodyOneByteLongerOrShorterOrCutAnywhereFailsAndChangesNothing) {
    K410AXWorld w;
    w.cfg.work.RadioSettings.Optional.TOT = 5;  // unsaved
    w.cfg.BandCode = 3;
    const testing::DataBefore before(w.cfg);
    for (const int version : {1004, 1053}) {
        SCOPED_TRACE(version);
        const auto stream = testing::K410AXStream(*SmallK410AX(), version, w.ansi);
        const auto& body = stream.bytes();
        auto longer = body;
        longer.push_back(0);
        testing::ExpectFailedOpen(w, before, longer, version);
        testing::ExpectFailedOpen(w, before, std::span(body).first(body.size() - 1), version);
        // An open copies the working data for its staging before it reads: a dozen cuts go the
        // whole way, the body alone is cut at every offset (through the key lists at every 31st).
        for (std::size_t cut = 0; cut < body.size(); cut += body.size() / 11 + 1) {
            SCOPED_TRACE(cut);
            testing::ExpectFailedOpen(w, before, std::span(body).first(cut), version);
            if (::testing::Test::HasFatalFailure()) return;
        }
        const auto tables = NewK410AXTables();
        ImportNotes notes;
        for (std::size_t cut = 0; cut < body.size(); cut += cut < stream.At("TailList1") ? 1 : 31) {
            BodyStream in{std::span(body).first(cut), testing::VersionTag(version), w.ansi};
            EXPECT_THROW(tables->ReadBody(in, w.cfg, notes), FileReadError) << cut;
        }
    }
    EXPECT_TRUE(IsCurDataChanged(w.cfg));
}

}  // namespace
}  // namespace k230r
