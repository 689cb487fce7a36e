// Opening K230AXV2 data files as the user does: which files the model claims, which versions it
// reads, what arrives in the working data, and what a failure leaves.
#include <gtest/gtest.h>

#include "siblings/support/data_set_diff.h"
#include "siblings/support/failed_open_check.h"
#include "siblings/support/k230axv2_world.h"
#include "siblings/support/tree_walk.h"

namespace k230r {
namespace {

using namespace testing;

// A small set: a channel in the working band, a talk group, a contact, the timeout.
DataSetPtr SmallK230AXV2() {
    auto d = EmptyK230AXV2();
    auto& ch = d->ChannelList[4];
    ch.Valid = 1;
    ch.RX_Fre = 438.125;
    ch.Type = 1;
    SetFixedText(ch.Name, u"Repeater");
    auto& tg = d->TalkGroupList[7];
    tg.Valid = 1;
    tg.Call_Type = 1;
    tg.Code = 91;
    SetFixedText(tg.Name, u"World");
    d->DigitalContactList[2] = NumberedContact(3);
    d->RadioSettings.Optional.TOT = 9;
    d->AprsSettings.AltitudeUnitSel = 1;
    return d;
}

TEST(K230AXV2Open, TheModelClaimsItsHeadAndReadsItsVersions) {
    K230AXV2World w;
    const auto variant = [&](std::string_view model, std::string_view version, int tag = 1299) {
        return WithHead(w.Body(*SmallK230AXV2(), tag), model, version);
    };
    ExpectOpenCases(w, {
        {"V100 in V1299", variant("K230AXV2", "V100"), 1299, {}},
        {"V101 in V1231", variant("K230AXV2", "V101", 1231), 1231, {}},
        {"V102 in V1287", variant("K230AXV2", "V102", 1287), 1287, {}},
        {"model version V103", variant("K230AXV2", "V103"), 1299, {w.Text(99113)}},
        {"another model", variant("K230AXV3", "V102"), 1299, {w.Text(99113)}},
        {"tag V1230", variant("K230AXV2", "V102"), 1230, {VersionMessage("V1299", "V1230")}},
        {"tag V1300", variant("K230AXV2", "V102"), 1300, {VersionMessage("V1299", "V1300")}},
    });
}

TEST(K230AXV2Open, TheFileIsLaidOverTheWorkingDataAndLeftUntitled) {
    K230AXV2World w;
    w.cfg.work.Arc4KeyList[2].KeyID = 5;  // an unsaved edit the tree does not carry
    const Integer unit = w.cfg.AltitudeUnit;
    ASSERT_TRUE(w.Open(w.Write(*SmallK230AXV2(), 1299)));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
    const auto& work = w.cfg.work;
    EXPECT_EQ(work.ChannelList[4].RX_Fre, 438.125);
    EXPECT_EQ(FixedTextUtf8(work.TalkGroupList[7].Name), "World");
    EXPECT_EQ(work.DigitalContactList[2].Code, 3);
    EXPECT_EQ(work.RadioSettings.Optional.TOT, 9);
    EXPECT_EQ(work.Arc4KeyList[2].KeyID, 5);
    EXPECT_EQ(w.cfg.AltitudeUnit, unit);
    EXPECT_TRUE(w.cfg.file == w.cfg.work);
    EXPECT_EQ(w.cfg.IsUntitled, -1);
}

TEST(K230AXV2Open, ContactsPastThisRadiosTableAreCountedNotImported) {
    K230AXV2World w;
    struct Case {
        std::vector<Long> numbers;
        std::vector<std::size_t> kept;  // slots
        long past;
    };
    const std::vector<Case> cases = {
        {{6, 250001, 8, 500000}, {5, 7}, 2},
        {{200000, 200001}, {199999}, 1},
        {{1, 200000}, {0, 199999}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers.back());
        w.Reset();
        std::vector<ContactData> records;
        for (Long n : c.numbers) records.push_back(NumberedContact(n));
        ASSERT_TRUE(w.Open(w.Write(K230AXV2BodyWithContacts(*SmallK230AXV2(), 1299, w.ansi, records), 1299)));
        for (std::size_t slot : c.kept) EXPECT_EQ(w.cfg.work.DigitalContactList[slot].Valid, 1) << slot;
        const long used = std::count_if(w.cfg.work.DigitalContactList.begin(), w.cfg.work.DigitalContactList.end(),
                                        [](const ContactData& x) { return x.Valid > 0; });
        EXPECT_EQ(used, static_cast<long>(c.kept.size()));
        const std::string told = c.past == 0 ? std::string(kLoadFileOkText)
                                             : w.Text(kContactsPastTableTextId) + " " + std::to_string(c.past);
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{told});
    }
}

TEST(K230AXV2Open, AFailureLeavesEverythingAsItWas) {
    K230AXV2World w;
    auto d = SmallK230AXV2();
    d->RadioSettings.BandCode = 5;
    auto body = w.Body(*d, 1299);
    body.pop_back();
    w.cfg.work.RadioSettings.Optional.TOT = 4;  // unsaved
    const auto work = k230r::NewDataSet(w.cfg.work);
    const auto file = k230r::NewDataSet(w.cfg.file);
    const auto band = w.cfg.BandCode;
    const auto text = w.cfg.BandText;
    const auto low = w.cfg.RxFreqLow, high = w.cfg.RxFreqHigh;
    const auto unit = w.cfg.AltitudeUnit;
    EXPECT_FALSE(w.Open(w.Write(body, 1299)));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kBodyReadErrorText});
    EXPECT_EQ(FirstDifference(w.cfg.work, *work), "");
    EXPECT_EQ(FirstDifference(w.cfg.file, *file), "");
    EXPECT_EQ(w.cfg.BandCode, band);
    EXPECT_EQ(w.cfg.BandText, text);
    EXPECT_EQ(w.cfg.RxFreqLow, low);
    EXPECT_EQ(w.cfg.RxFreqHigh, high);
    EXPECT_EQ(w.cfg.AltitudeUnit, unit);
}

// The K230AXV2's case of the table over every model (sibling_failed_open_test.cpp).
TEST(K230AXV2Open, AFailureAfterAnEarlierOpenChangesNothing) {
    K230AXV2World w;
    testing::ExpectFailedOpensChangeNothing(w, w.Body(*SmallK230AXV2(), 1299), 1299);
}

TEST(K230AXV2Open, AFileReadAfterAnotherGivesWhatItGivesAlone) {
    K230AXV2World w;
    SiblingImporter& importer = *w.loaders.Sibling(SiblingModel::K230AXV2);
    // What the other file holds and this one lacks: stored codes of empty entries, quick calls.
    auto y = RichK230AXV2(21);
    y->RadioSettings.FiveTone.InfoStart.ToneCount = 2;
    y->RadioSettings.Dtmf.EncStart.Length = 3;
    y->RadioSettings.BandCode = 0;
    const auto pathX = w.Write(*SmallK230AXV2(), 1231, "x.rdt");
    const auto pathY = w.Write(*y, 1299, "y.rdt");

    const auto alone = k230r::NewDataSet(w.cfg.file);
    ImportNotes notes;
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *alone, notes));
    const auto after = k230r::NewDataSet(w.cfg.file);
    ASSERT_TRUE(importer.Load(pathY, w.cfg, *after, notes));
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *after, notes));
    EXPECT_EQ(FirstDifference(*alone, *after), "");
}

// Every node below a top-level node, as "path=value" lines.
std::vector<std::string> SectionLines(const StandardTree& t, std::string_view section) {
    std::vector<std::string> lines;
    const auto visit = [&](auto&& self, Long n, const std::string& path) -> void {
        for (Long c : Children(t, n)) {
            const std::string here = path + "/" + std::string(t.Name(c));
            lines.push_back(here + "=" + ValueOf(t, c));
            self(self, c, here);
        }
    };
    visit(visit, Top(t, section), std::string(section));
    return lines;
}

// What the tree carries of a rich set comes back as it was written.
TEST(K230AXV2Open, ARichSetComesBackWhereTheTreeCarriesIt) {
    K230AXV2World w;
    auto d = RichK230AXV2(33, 2000);
    d->RadioSettings.BandCode = 0;
    for (auto& key : d->RadioSettings.OneKey.OneKeys) key.CallList %= 30000;  // the tree's 16-bit range
    ASSERT_TRUE(w.Open(w.Write(*d, 1299)));
    const auto treeOf = [](const DataSet& data) {
        K230AXV2Tables t;
        *t.data = data;
        t.databaseUnusedFrom = kDigitalContacts;
        StandardTree tree;
        K230AXV2_Data_TO_Standard(t, tree);
        return tree;
    };
    auto back = k230r::NewDataSet(w.cfg.work);
    back->RadioSettings.Model = d->RadioSettings.Model;
    back->RadioSettings.Version = d->RadioSettings.Version;
    // The file as its body reads (the fields the body holds), then as it arrived.
    const auto body = ReadK230AXV2Body(w.Body(*d, 1299), 1299, w.cfg, w.ansi);
    ASSERT_FALSE(body->failed);
    const auto written = treeOf(*body->import.tables().data);
    const auto read = treeOf(*back);
    for (const char* section : {"Person", "CBs", "Contacts", "RX_Contacts", "PreSMSs", "EMG_Codes", "AutoRepFreqs",
                                "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText", "DTMF", "2Tone",
                                "OneKey", "APRS"}) {
        auto got = SectionLines(read, section), want = SectionLines(written, section);
        // The two APRS bytes before the report slots have no field in this program's tree reader.
        for (auto* lines : {&got, &want}) {
            std::erase_if(*lines, [](const std::string& l) {
                return l.starts_with("APRS/AprsBsEnWait") || l.starts_with("APRS/AnaAprsBusy");
            });
        }
        EXPECT_EQ(got.size(), want.size()) << section;
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
            if (got[i] != want[i]) {
                ADD_FAILURE() << got[i] << " | " << want[i];
                break;
            }
        }
    }
    // What the tree does not carry keeps the new configuration's values.
    EXPECT_EQ(w.cfg.work.Arc4KeyList, w.cfg.file.Arc4KeyList);
    EXPECT_NE(w.cfg.work.Arc4KeyList, d->Arc4KeyList);
}

// One staging set kept from import to import, put back to the working data through KeptStaging,
// holds after each import what a fresh set copied whole holds: files with many contacts, few and
// none in turn and a failed read between, over working data with used contacts of their own.
TEST(K230AXV2Open, AKeptStagingSetEndsAsAWholeCopyDoes) {
    K230AXV2World w;
    w.cfg.work.DigitalContactList[2] = NumberedContact(3);
    w.cfg.work.DigitalContactList[40] = NumberedContact(41);
    w.cfg.work.TalkGroupList[5].Valid = 1;
    w.cfg.work.ChannelList[1].Valid = 1;
    struct Case {
        std::vector<Byte> body;
        int version;
    };
    const std::vector<Case> cases = {
        {w.Body(*RichK230AXV2(1, 3000), 1299), 1299}, {w.Body(*SmallK230AXV2(), 1287), 1287},
        {w.Body(*RichK230AXV2(2, 40), 1299), 1299},   {{1, 2, 3}, 1299},
        {w.Body(*EmptyK230AXV2(), 1299), 1299},       {w.Body(*RichK230AXV2(3), 1231), 1231},
    };
    KeptStaging kept;
    const DataSetPtr staging = k230r::NewDataSet();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto path = w.Write(cases[i].body, cases[i].version);
        K230AXV2Import keptImport;
        ImportNotes keptNotes;
        const bool loaded = LoadSiblingDataFile(path, keptImport, w.cfg, *staging, keptNotes, w.services, &kept);
        K230AXV2Import wholeImport;
        ImportNotes wholeNotes;
        const DataSetPtr whole = k230r::NewDataSet();
        ASSERT_EQ(LoadSiblingDataFile(path, wholeImport, w.cfg, *whole, wholeNotes, w.services), loaded);
        EXPECT_EQ(loaded, i != 3);
        if (loaded) EXPECT_TRUE(*whole == *staging) << FirstDifference(*whole, *staging);
    }
}

}  // namespace
}  // namespace k230r
