// Opening LPQT7Z data files as the user does: which files the model claims, what arrives in the
// working data, the contact database's bounds, what one open leaves for the next, and the files
// that fail with one message and nothing changed.
#include <gtest/gtest.h>

#include <algorithm>

#include "siblings/support/data_set_diff.h"
#include "files/body_reader.h"
#include "siblings/support/lpqt7z_world.h"

namespace k230r {
namespace {

using testing::LPQT7ZWorld;

// A small set: the timeout, channel 5 named "Repeater" in the working band, channel 4002, a zone
// of channel 5, a scan list of one (zone, channel) pair, a talk group and the first and last slots of
// the contact database, the last a friend.
std::unique_ptr<K230AXTables> SmallLPQT7Z() {
    auto t = testing::ResetK230AX();
    SetFixedText(t->Header.Model, "LPQT7Z");
    SetFixedText(t->Header.Version, "V102");
    t->Header.ContactsPacked = 1;
    t->Optional.TOT = 9;
    for (const std::size_t i : {std::size_t{4}, std::size_t{4001}}) {
        auto& channel = t->ChannelList[i];
        channel.Valid = 1;
        channel.RX_Fre = 438.125;
        channel.Type = 1;
        channel.rec_only = 1;
        SetFixedText(channel.Name, i == 4 ? "Repeater" : "Last");
    }
    auto& zone = t->ZoneList[3];
    zone.Valid = 1;
    zone.CHs = 1;
    zone.CH_Index[0] = 4;
    SetFixedText(zone.ZoneName, "Town");
    auto& scan = t->ScanLists[1];
    scan.Valid = 1;
    scan.CHs = 1;
    scan.Zone_Index[0] = 3;
    scan.CH_Index[0] = 4;
    SetFixedText(scan.Name, "Scan");
    auto& group = t->TalkGroupList[7];
    group.Valid = 1;
    group.Call_Type = 1;
    group.Code = 91;
    SetFixedText(group.Name, "World");
    for (const long slot : {0L, 199999L}) {
        ContactData c{};
        c.ID = slot + 1;
        c.Valid = 1;
        c.Code = 2620000 + slot;
        c.MyFriend = slot == 199999 ? 1 : 0;
        SetFixedText(c.Name, slot == 0 ? "First" : "Last");
        t->DigitalContactList.push_back(c);
    }
    return t;
}

TEST(LPQT7ZOpen, TheModelClaimsItsHeadAndItsVersionTags) {
    LPQT7ZWorld w;
    const auto variant = [&](std::string_view model, std::string_view version, int tag = 1274) {
        return testing::WithHead(w.Body(*SmallLPQT7Z(), tag), model, version);
    };
    testing::ExpectOpenCases(w, {
        {"padded with blanks, V100", variant("LPQT7Z  ", "V100"), 1274, {}},
        {"padded with NUL bytes, V101", variant(std::string("LPQT7Z\0\0", 8), "V101"), 1274, {}},
        {"V102 in V1231", variant("LPQT7Z  ", "V102", 1231), 1231, {}},
        {"model version V103", variant("LPQT7Z  ", "V103"), 1274, {w.Text(99113)}},
        {"tag V1230", variant("LPQT7Z  ", "V102"), 1230, {testing::VersionMessage("V1274", "V1230")}},
        {"tag V1275", variant("LPQT7Z  ", "V102"), 1275, {testing::VersionMessage("V1274", "V1275")}},
    });
}

TEST(LPQT7ZOpen, EveryVersionTagOpensFromARichBodyIntoTheStagingTheModelSays) {
    LPQT7ZWorld w;
    const auto staging = NewDataSet(w.cfg.file);
    const auto expected = NewDataSet(w.cfg.file);
    K230AXImport model(kLPQT7ZTraits);
    for (int version = 1231; version <= 1274; ++version) {
        SCOPED_TRACE(version);
        const auto content = testing::RichLPQT7Z(static_cast<std::uint32_t>(version + 500));
        ImportNotes notes;
        ASSERT_EQ(w.Importer().IsFileData_Ver(testing::VersionTag(version)), 0);
        ASSERT_TRUE(w.Importer().Load(w.Write(*content, version), w.cfg, *staging, notes));
        // Every version's tables are compared in the body's tests; here every fourth goes the
        // whole way.
        if (version % 4 != 2) continue;
        model.tables() = *testing::ExpectedLPQT7Z(*content, version, w.cfg);
        ImportNotes expectedNotes;
        ASSERT_TRUE(ConvertSiblingTables(model, w.cfg, *expected, expectedNotes, w.services));
        EXPECT_EQ(testing::FirstDifference(*staging, *expected), "");
        EXPECT_EQ(notes.Message(w.texts), expectedNotes.Message(w.texts));
    }
    EXPECT_TRUE(w.notifier.shown().empty());
}

TEST(LPQT7ZOpen, ChannelsZonesScanListsAndTheLastContactReachTheWorkingData) {
    LPQT7ZWorld w;
    ASSERT_TRUE(w.Open(w.Write(*SmallLPQT7Z(), 1274)));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
    const auto& work = w.cfg.work;
    EXPECT_EQ(work.RadioSettings.Optional.TOT, 9);
    EXPECT_EQ(FixedTextUtf8(work.ChannelList[4].Name), "Repeater");
    EXPECT_EQ(work.ChannelList[4].RX_Fre, 438.125);
    EXPECT_EQ(FixedTextUtf8(work.ZoneList[3].ZoneName), "Town");
    EXPECT_EQ(std::tuple(work.ZoneList[3].CHs, work.ZoneList[3].CH_Index[0]), std::tuple(Integer{1}, Integer{4}));
    EXPECT_EQ(std::tuple(work.ScanLists[1].CHs, work.ScanLists[1].Zone_Index[0], work.ScanLists[1].CH_Index[0]),
              std::tuple(Integer{1}, Byte{3}, Integer{4}));
    EXPECT_EQ(FixedTextUtf8(work.TalkGroupList[7].Name), "World");
    const auto& last = work.DigitalContactList[199999];
    EXPECT_EQ(std::tuple(last.Valid, last.MyFriend, last.Code, FixedTextUtf8(last.Name)),
              std::tuple(Integer{1}, Byte{1}, Long{2819999}, std::string("Last")));
    EXPECT_EQ(work.DigitalContactList[0].MyFriend, 0);
    EXPECT_FALSE(IsCurDataChanged(w.cfg));
    EXPECT_EQ(w.cfg.IsUntitled, -1);  // not this program's file: a save asks for a name
}

TEST(LPQT7ZOpen, TheContactDatabaseHoldsNumbers1To200000AndStopsDecodingAfter200000Records) {
    LPQT7ZWorld w;
    const auto numbered = [](std::initializer_list<Long> numbers) {
        std::vector<ContactData> records;
        for (Long n : numbers) records.push_back(testing::PackedContact(n, "N"));
        return records;
    };
    // The writer stores a decoy of the first entry, then the entries from the last up: number 7
    // "Decoy" comes first, the others next, number 7 "late" 200001st.
    std::vector<ContactData> tooMany = {testing::PackedContact(7, "late")};
    for (Long n = 1; n <= 200000; ++n) {
        if (n != 7) tooMany.push_back(testing::PackedContact(n, ""));
    }
    struct Case {
        const char* name;
        std::vector<ContactData> records;
        bool read;
        std::size_t kept;
    };
    const Case cases[] = {
        {"200000 and 1", numbered({200000, 1}), true, 2},
        {"0", numbered({3, 0}), false, 0},
        {"200001", numbered({3, 200001}), false, 0},
        {"200001 records", tooMany, true, 200000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto content = SmallLPQT7Z();
        content->DigitalContactList = c.records;
        content->DigitalContactList.front().MyFriend = 1;  // the friends follow the records' stream
        auto t = std::make_unique<K230AXTables>();
        w.notifier.clear();
        ASSERT_EQ(w.Read(w.Body(*content, 1274), 1274, *t), c.read);
        if (!c.read) {
            EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kBodyReadErrorText});
            continue;
        }
        ASSERT_EQ(t->DigitalContactList.size(), c.kept);
        const Long friendNumber = c.records.front().ID;
        const auto friendEntry = std::find_if(t->DigitalContactList.begin(), t->DigitalContactList.end(),
                                              [&](const ContactData& e) { return e.ID == friendNumber; });
        ASSERT_NE(friendEntry, t->DigitalContactList.end());
        EXPECT_EQ(friendEntry->MyFriend, 1);
        // The record after the 200000th is not decoded.
        if (c.kept == 200000) EXPECT_EQ(FixedTextUtf8(t->DigitalContactList[6].Name), "Decoy");
    }
}

TEST(LPQT7ZOpen, NothingOfOneImportReachesTheNextOfEitherFamily) {
    LPQT7ZWorld w;
    SiblingImporter& k230ax = *w.loaders.Sibling(SiblingModel::K230AX);
    // A: no DTMF start code, no 5-tone start code, no quick call; C, another LPQT7Z file, and
    // B, a K230AX file, hold all of them.
    const auto a = SmallLPQT7Z();
    auto c = testing::RichLPQT7Z(5);
    c->Dtmf.EncStart.Length = 3;
    SetFixedText(c->Dtmf.EncStart.Code, "123");
    c->FiveTone.InfoStart.ToneCount = 2;
    c->OneKey.Q_Call[0] = QuickCallData{1, 77};
    auto b = testing::RichK230AX(6);
    b->Dtmf.EncStart.Length = 2;
    const auto pathA = w.Write(*a, 1240, "a.rdt");
    const auto pathC = w.Write(*c, 1274, "c.rdt");
    const auto pathB = w.K230AXWorld::Write(*b, 1298, "b.rdt");
    ImportNotes notes;
    const auto aAlone = NewDataSet(w.cfg.file);
    ASSERT_TRUE(w.Importer().Load(pathA, w.cfg, *aAlone, notes));
    const auto bAlone = NewDataSet(w.cfg.file);
    ASSERT_TRUE(k230ax.Load(pathB, w.cfg, *bAlone, notes));

    const auto staging = NewDataSet(w.cfg.file);
    ASSERT_TRUE(w.Importer().Load(pathC, w.cfg, *staging, notes));
    const auto bAfter = NewDataSet(w.cfg.file);
    ASSERT_TRUE(k230ax.Load(pathB, w.cfg, *bAfter, notes));
    const auto aAfter = NewDataSet(w.cfg.file);
    ASSERT_TRUE(w.Importer().Load(pathA, w.cfg, *aAfter, notes));
    EXPECT_EQ(testing::FirstDifference(*aAlone, *aAfter), "");
    EXPECT_EQ(testing::FirstDifference(*bAlone, *bAfter), "");
    EXPECT_EQ(FixedTextUtf8(aAfter->RadioSettings.Dtmf.EncStart.Code), "");
}

TEST(LPQT7ZOpen, AnOldFileInASingleBandConfigurationLeavesTheUnsetRepeaterLimits) {
    LPQT7ZWorld w;
    // Before any band was parsed: part 1's limits unset.
    const auto low = w.cfg.RxFreqLow, high = w.cfg.RxFreqHigh;
    w.cfg.RxFreqLow[1] = w.cfg.RxFreqHigh[1] = Configuration::kUnsetLimit;
    auto t = std::make_unique<K230AXTables>();
    ASSERT_TRUE(w.Read(w.Body(*SmallLPQT7Z(), 1240), 1240, *t));
    w.cfg.RxFreqLow = low;
    w.cfg.RxFreqHigh = high;
    const auto tree = testing::LPQT7ZTreeOf(*t);
    EXPECT_EQ(testing::SectionValue(tree, "Option", "AutoRepFreq0"), "(none)");
    EXPECT_EQ(testing::SectionValue(tree, "Option", "AutoRepFreq1"), "(none)");
    EXPECT_NE(testing::SectionValue(tree, "Option", "AutoRepFreq2"), "(none)");
    EXPECT_NE(testing::SectionValue(tree, "Option", "AutoRepFreq3"), "(none)");
}

TEST(LPQT7ZOpen, ABodyCutAnywhereOrOneByteLongerFailsAndChangesNothing) {
    LPQT7ZWorld w;
    w.cfg.work.RadioSettings.Optional.TOT = 5;  // unsaved
    w.cfg.BandCode = 3;
    const testing::DataBefore before(w.cfg);
    for (const int version : {1240, 1274}) {
        SCOPED_TRACE(version);
        const auto stream = testing::LPQT7ZSettingsStream(*SmallLPQT7Z(), version, w.ansi);
        const auto& body = stream.bytes();
        auto longer = body;
        longer.push_back(0);
        testing::ExpectFailedOpen(w, before, longer, version);
        // An open copies the working data for its staging before it reads: a dozen cuts go the
        // whole way, the body alone is cut at many more.
        for (std::size_t cut = 0; cut < body.size(); cut += body.size() / 11 + 1) {
            SCOPED_TRACE(cut);
            testing::ExpectFailedOpen(w, before, std::span(body).first(cut), version);
            if (::testing::Test::HasFatalFailure()) return;
        }
        const auto tables = NewLPQT7ZTables();
        ImportNotes notes;
        // Up to the key lists at every offset, through them at every 31st.
        for (std::size_t cut = 0; cut < body.size(); cut += cut < stream.At("AES keys") ? 1 : 31) {
            BodyStream in{std::span(body).first(cut), testing::VersionTag(version), w.ansi};
            EXPECT_THROW(tables->ReadBody(in, w.cfg, notes), FileReadError) << cut;
        }
    }
    EXPECT_TRUE(IsCurDataChanged(w.cfg));
}

}  // namespace
}  // namespace k230r
