#include "siblings/standard_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/model/bands.h"
#include "core/text/lang_text.h"
#include "siblings/common/record_sections.h"
#include "siblings/common/standard_sections.h"
#include "siblings/support/tree_builder.h"
#include "support/kept_index_check.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

using testing::Item;
using testing::Node;

class StandardReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cfg_ = new Configuration;
        cfg_->BandCode = 0;  // UHF{400 - 480 MHz}
        // Working data: the first 100 channels used in the band, analog; some settings set.
        for (int i = 0; i < 100; ++i) {
            auto& c = cfg_->work.ChannelList[i];
            c.ID = static_cast<Integer>(i + 1);
            c.Valid = 1;
            c.RX_Fre = 440.0;
            SetFixedText(c.Name, "Work");
        }
        for (int i = 0; i < kEncryptionCodes; ++i) cfg_->work.EncryptionCodeList[i] = {i + 1, i + 100};
        for (auto& r : cfg_->work.RoamingChannelList) r.Valid = 1, r.RX_Freq = 430.0;
        cfg_->work.AutoRepeaterOffsetList.fill(0.6);
        cfg_->work.RadioSettings.Optional.LockFlags = 0xA0;
        cfg_->work.RadioSettings.Optional.DisplayFlags = 0x05;
    }
    static void TearDownTestSuite() { delete cfg_; }

    bool Read(const std::vector<Node>& top, std::string_view model = "K230R") {
        testing::BuildTree(tree_, top);
        StartStagingFromWork(*cfg_, *staging_);
        // Names asked before the import, so that the indexes the staging set keeps must follow it.
        testing::WarmKeptIndexes(*staging_, ansi_);
        notes_ = ImportNotes{};
        return K230R_Data_From_Standard(tree_, model, *cfg_, *staging_, channelTemplate_, notes_);
    }
    const DataSet& s() const { return *staging_; }

    // A tree, the sections the notes must name, and what the staging set must hold.
    struct Case {
        const char* what;
        std::vector<Node> tree;
        std::vector<std::string> noted;
        std::function<void(const DataSet&)> check;
    };
    template <std::size_t N>
    void RunCases(const Case (&cases)[N]) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(Read(c.tree));
            EXPECT_EQ(noted(), c.noted);
            c.check(s());
            EXPECT_TRUE(testing::KeptIndexesAreTrue(s(), ansi_, {u"Work", u"Channel 1", u"Zone 1", u""}));
        }
    }
    const std::vector<std::string>& noted() const { return notes_.SkippedSections(); }

    static Configuration* cfg_;
    StandardTree tree_;
    DataSetPtr staging_ = NewDataSet();
    ImportNotes notes_;
    CodePageConverter ansi_{kCodePageWestern};
    ChannelData channelTemplate_ = [] {
        ChannelData c{};
        c.RX_Fre = 440.0;
        return c;
    }();
};
Configuration* StandardReaderTest::cfg_ = nullptr;

TEST_F(StandardReaderTest, WalksListsAsTheVocabularySays) {
    const Node ch5 = Item("CH", 5, {{"Valid", "1"}, {"RX_Fre", "441"}});
    std::vector<Node> zoneMembers(251, Node{"CH_Index", "0"});
    std::vector<Node> channels;
    for (int i = 0; i < 12; ++i) {
        std::vector<Node> fields{{"Valid", "1"}, {"RX_Fre", "442"}};
        if (i == 9) fields.push_back({"Call_ID", "40000"});
        channels.push_back(Item("CH", i, fields));
    }
    const Case cases[] = {
        {"the second channel list replaces the first",
         {{"Channel", "", {ch5}}, {"Channel", "", {Item("CH", 7, {{"Valid", "1"}, {"RX_Fre", "443"}})}}},
         {},
         [](const DataSet& d) {
             EXPECT_EQ(d.ChannelList[5].Valid, 0);
             EXPECT_EQ(d.ChannelList[7].Valid, 1);
             EXPECT_EQ(d.ChannelList[7].RX_Fre, 443.0);
             EXPECT_EQ(d.ChannelList[0].Valid, 0);  // a working channel the file lacks
             EXPECT_EQ(d.ChannelList[7].Name, cfg_->work.ChannelList[7].Name);  // fields not named stay
         }},
        {"lists that are not cleared first keep what the tree does not name",
         {{"EMG_Codes"}, {"Wander_CHs"}, {"AutoRepFreqs"}, {"RomaZones"}},
         {},
         [](const DataSet& d) {
             EXPECT_EQ(d.EncryptionCodeList, cfg_->work.EncryptionCodeList);
             EXPECT_EQ(d.RoamingChannelList, cfg_->work.RoamingChannelList);
             EXPECT_EQ(d.AutoRepeaterOffsetList, cfg_->work.AutoRepeaterOffsetList);
         }},
        {"items outside the table or without a number are skipped with their fields",
         {{"Channel", "",
           {Item("CH", 4002, {{"Valid", "1"}, {"Name", "bad"}}), Item("CH", -1, {{"Valid", "1"}, {"Name", "bad"}}),
            Node{"CH", "x", {{"Valid", "1"}, {"Name", "bad"}}}, Node{"Other", "3", {{"Valid", "1"}}}, ch5}}},
         {"Channel"},
         [](const DataSet& d) {
             for (const auto& c : d.ChannelList) EXPECT_NE(FixedTextUtf8(c.Name), "bad");
             EXPECT_EQ(d.ChannelList[3].Valid, 0);
             EXPECT_EQ(d.ChannelList[5].Valid, 1);
         }},
        {"a member count writes every member and keeps the count within them",
         {{"Zones", "",
           {Item("Zone", 2,
                 {{"Valid", "1"},
                  {"CHs", "3", {{"CH_Index", "0"}, {"CH_Index", "1"}, {"CH_Index", "2"}, {"Other", "9"},
                                {"CH_Index", "3"}, {"CH_Index", "4"}}},
                  {"CurWorkCH", "1"}, {"CurWorkCH_Sub", "2"}}),
            Item("Zone", 3, {{"Valid", "1"}, {"CHs", "9", {{"CH_Index", "5"}, {"CH_Index", "6"}}}})}}},
         {},
         [](const DataSet& d) {
             const auto& z = d.ZoneList[2];
             EXPECT_EQ(z.CHs, 3);
             EXPECT_EQ((std::vector<Integer>(z.CH_Index.begin(), z.CH_Index.begin() + 6)),
                       (std::vector<Integer>{0, 1, 2, 3, 4, -1}));
             EXPECT_EQ(d.ZoneList[3].CHs, 2);
         }},
        {"the DMR mode follows the pair",
         {{"Channel", "", {Item("CH", 0, {{"Valid", "1"}, {"RX_Fre", "440"}, {"simplex", "0"}, {"TDMA", "2"}})}}},
         {},
         [](const DataSet& d) { EXPECT_EQ(d.ChannelList[0].DmrMode, 3); }},
        {"one bad value is skipped alone and the walk goes on",
         {{"Zones", "", {Item("Zone", 0, {{"Valid", "1"}, {"CHs", "251", zoneMembers}, {"ZoneName", "Z"}})}},
          {"Channel", "", channels},
          {"Person", "", {Item("PC", 4, {{"Valid", "1"}, {"Code", "1234567"}})}}},
         {"Zones", "Channel"},
         [](const DataSet& d) {
             EXPECT_EQ(d.ZoneList[0].CHs, 250);
             EXPECT_EQ(FixedTextUtf8(d.ZoneList[0].ZoneName), "Z");
             for (int i = 0; i < 12; ++i) EXPECT_EQ(d.ChannelList[i].RX_Fre, 442.0) << i;
             EXPECT_EQ(d.ChannelList[9].Call_ID_Index, cfg_->work.ChannelList[9].Call_ID_Index);
             EXPECT_EQ(d.RadioIDList[4].Code, 1234567);
             EXPECT_EQ(d.RadioIDList[4].Valid, 1);
         }},
        {"a scan list's members, zone indexes and settings",
         {{"Channel", "", {Item("CH", 0, {{"Valid", "1"}, {"RX_Fre", "440"}}), ch5}},
          {"Scans", "",
           {Item("Scan", 1,
                 {{"Valid", "1"},
                  {"ScanSet", "", {{"Scn_DwellTime", "7"}, {"Scn_PriorityCH1", "7"}}},
                  {"CHs", "2", {{"Zone_Index", "4"}, {"CH_Index", "0"}, {"Zone_Index", "9"}, {"CH_Index", "5"}}}})}}},
         {},
         [](const DataSet& d) {
             const auto& s = d.ScanLists[1];
             EXPECT_EQ(s.CHs, 2);
             EXPECT_EQ(s.CH_Index[1], 5);
             EXPECT_EQ(s.Zone_Index[1], 9);
             EXPECT_EQ(s.ScanSet.Scn_DwellTime, 7);
             EXPECT_EQ(s.ScanSet.Scn_PriorityCH1, 7);
         }},
        {"a receive group list and a roaming zone",
         {{"GCall_List", "", {Item("GCall", 0, {{"Valid", "1"}, {"G_Count", "1", {{"ContactID", "70000"}}}})}},
          {"RomaZones", "", {Item("RomaZone", 63, {{"RomaCH_Count", "65", std::vector<Node>(65, {"RomaCH_Index", "1"})}})}}},
         {"RomaZones"},
         [](const DataSet& d) {
             EXPECT_EQ(d.RxGroupLists[0].ContactID[0], 70000);
             EXPECT_EQ(d.RxGroupLists[0].G_Count, 1);
             EXPECT_EQ(d.RoamingZoneList[63].RomaCH_Count, 64);
         }},
    };
    RunCases(cases);
}

TEST_F(StandardReaderTest, ReadsTheSettingsSections) {
    std::vector<Node> codes;
    for (int i = 0; i < 20; ++i) codes.push_back({"Code", std::to_string(i + 1)});
    const Case cases[] = {
        {"single bits of a flags byte",
         {{"Option", "", {{"ForcedLock", "1"}, {"CallSignRedDis", "1"}, {"KeyVoiceSet", "15"}}}},
         {},
         [](const DataSet& d) {
             EXPECT_EQ(d.RadioSettings.Optional.LockFlags, 0xA3);
             EXPECT_EQ(d.RadioSettings.Optional.DisplayFlags, 0xF5);
         }},
        {"a value wider than its bits is refused",
         {{"Option", "", {{"ForcedLock", "2"}, {"KeyVoiceSet", "16"}, {"Beep", "3"}}}},
         {"Option"},
         [](const DataSet& d) {
             EXPECT_EQ(d.RadioSettings.Optional.LockFlags, 0xA0);
             EXPECT_EQ(d.RadioSettings.Optional.DisplayFlags, 0x05);
             EXPECT_EQ(d.RadioSettings.Optional.Beep, 3);
         }},
        {"one slot for every report channel clears the others",
         {{"APRS", "", {{"DigiAprsSlot5", "1"}, {"DigiAprsSlot", "1"}}}},
         {},
         [](const DataSet& d) {
             EXPECT_EQ(d.AprsSettings.DigiAprsSlot[0], 1);
             EXPECT_EQ(d.AprsSettings.DigiAprsSlot[5], 0);
         }},
        {"numbered entries outside their range are skipped",
         {{"5Tone", "",
           {{"Info", "0", {{"Valid", "1"}}}, {"Info", "101", {{"Valid", "1"}}}, {"Info", "1", {{"Tones", "123"}}},
            {"InfoCode", "16", {{"ToneCount", "5"}}}, {"DefineTS", "", codes}, {"UncodeTones2", "ABC"}}},
          {"DTMF", "", {{"EncInfo", "15", {{"Length", "3"}}}, {"Kill", "", {{"Code", "999"}}}}},
          {"2Tone", "", {{"Inf", "24", {{"FirstTone", "1000.5"}}}}}},
         {},
         [](const DataSet& d) {
             const auto& ft = d.RadioSettings.FiveTone;
             EXPECT_EQ(FixedTextUtf8(ft.Info[0].Tones), "123");
             for (const auto& info : ft.Info) EXPECT_EQ(info.Valid, 0);
             EXPECT_EQ(ft.InfoCode[15].ToneCount, 5);
             EXPECT_EQ(ft.DefineTS[15], 16);
             EXPECT_EQ(FixedTextUtf8(ft.UncodeTones), "ABC");
             EXPECT_EQ(d.RadioSettings.Dtmf.EncInfo[15].Length, 3);
             EXPECT_EQ(FixedTextUtf8(d.RadioSettings.Dtmf.Kill.Code), "999");
             EXPECT_EQ(d.RadioSettings.TwoTone.Inf[23].FirstTone, 1000.5);
         }},
        {"alert-tone steps",
         {{"Opt_ToneTip", "",
           {{"S", "2", {{"Freq", "1500"}, {"Time", "80"}}}, {"S", "5", {{"Freq", "1"}}}, {"X", "9"},
            {"O", "4", {{"Time", "7"}}}}}},
         {"Opt_ToneTip"},
         [](const DataSet& d) {
             EXPECT_EQ(d.AlertToneList[2].Freq, 1500);
             EXPECT_EQ(d.AlertToneList[2].Time, 80);
             EXPECT_EQ(d.AlertToneList[14].Time, 7);
         }},
        {"repeater offsets named by their slot",
         {{"AutoRepFreq", "", {{"1", "0.6"}, {"x", "5"}, {"7", "5"}}},
          {"AutoRepFreqs", "", {{"249", "7.6"}, {"250", "1"}, {"Tone", "1"}}}},
         {"AutoRepFreq", "AutoRepFreqs"},
         [](const DataSet& d) {
             EXPECT_EQ(d.OptionalSettingsEx.AutoRepFreq[1], 0.6);
             EXPECT_EQ(d.AutoRepeaterOffsetList[249], 7.6);
         }},
        {"texts are cut to their fields",
         {{"Option", "", {{"Password_Char", "1234567890"}, {"ExTxTalkAliasName", "Alias"}, {"StartResetEn", "1"}}},
          {"OneKey", "", {{"OneKeys", "17", {{"CallList", "-1"}}}, {"Q_Call", "4", {{"Kind", "1"}}}}},
          {"Alert", "", {{"CallCode", "16777215"}}},
          {"GpsExampleText", "Position"}},
         {},
         [](const DataSet& d) {
             EXPECT_EQ(FixedTextUtf8(d.RadioSettings.Optional.Password_Char), "12345678");
             EXPECT_EQ(FixedTextUtf8(d.TalkerAliasSettings.ExTxTalkAliasName), "Alias");
             EXPECT_EQ(d.OptionalSettingsEx.StartResetEn, 1);
             EXPECT_EQ(d.RadioSettings.OneKey.OneKeys[17].CallList, -1);
             EXPECT_EQ(d.RadioSettings.Alarm.AlarmContact.Code, 16777215);
             EXPECT_EQ(FixedTextUtf8(d.GpsTemplateText), "Position");
         }},
    };
    RunCases(cases);
}

TEST_F(StandardReaderTest, KeepsTheWorkingBandWhereTheFileAllows) {
    struct Case {
        const char* what;
        int workingBand;
        std::vector<Node> tree;
        int band;
        bool bandKept;
    };
    const Node vhfChannel{"Channel", "", {Item("CH", 0, {{"Valid", "1"}, {"RX_Fre", "145"}}),
                                          Item("CH", 1, {{"Valid", "1"}, {"RX_Fre", "435"}})}};
    const Case cases[] = {
        {"working band within a dual-band text", 32, {{"Band", "UHF{400 - 480 MHz}VHF{136 - 174 MHz}"}, vhfChannel}, 32,
         false},
        {"another band", 32, {{"Band", "UHF{430 - 440 MHz}"}, vhfChannel}, 1, false},
        {"an unknown band", 32, {{"Band", "XHF{1 - 2 MHz}"}, vhfChannel}, 32, true},
        {"no band", 32, {vhfChannel}, 32, false},
        {"an unknown band after VHF imports", 0, {{"Band", "nothing"}, vhfChannel}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cfg_->BandCode = static_cast<Integer>(c.workingBand);
        const bool read = Read(c.tree);
        cfg_->BandCode = 0;
        ASSERT_TRUE(read);
        EXPECT_EQ(s().RadioSettings.BandCode, c.band);
        EXPECT_EQ(notes_.BandKept(), c.bandKept);
        // Channels are fitted to the final band.
        EXPECT_EQ(s().ChannelList[0].Valid > 0, c.band == 32);
        EXPECT_EQ(s().ChannelList[1].Valid > 0, c.band != 32);
    }
}

TEST_F(StandardReaderTest, AnotherTargetModelReadsNothing) {
    const std::vector<Node> tree{{"Channel"}};
    for (const char* model : {"k230r", "K230R ", ""}) {
        ASSERT_TRUE(Read(tree, model));
        EXPECT_EQ(s().ChannelList, cfg_->work.ChannelList);
    }
    // An empty tree still fits the channels and cleans up.
    ASSERT_TRUE(Read({}));
    EXPECT_EQ(s().ChannelList[0].Valid, 1);
    EXPECT_EQ(s().ChannelList[150].Valid, 0);
    EXPECT_TRUE(notes_.empty());
}

// A contact database an import keeps as its source (a tree that defers large lists) reads into
// exactly what its nodes would give: the same entries, fields, untouched bytes and notes, across
// batches, for a database of used entries and for a full table.
TEST(DeferredContacts, ReadAsTheirNodesWould) {
    const auto cfg = std::make_unique<Configuration>();
    cfg->BandCode = 0;
    // Working contacts the file does not name keep all but their used flag.
    for (int i = 0; i < 300; ++i) {
        auto& c = cfg->work.DigitalContactList[static_cast<std::size_t>(i * 37)];
        c.ID = i * 37 + 1;
        c.Valid = 1;
        SetFixedText(c.Name, "Work");
        c.Reserve[3] = 9;
    }
    std::vector<ContactData> database;
    auto table = std::make_unique<Table<ContactData, kDigitalContacts>>();
    for (long id = 1; id <= 6000; id += 1 + id % 3) {
        ContactData c{};
        c.ID = static_cast<Long>(id);
        c.Valid = static_cast<Integer>(id % 11 == 0 ? 0 : 1);
        c.Code = static_cast<Long>(id * 7);
        c.Call_Type = static_cast<Integer>(id % 3);
        SetFixedText(c.Name, id % 5 == 0 ? "Trailing  " : "Name " + std::to_string(id));
        if (id % 13 == 0) c.City.units[2] = u'\0';
        c.Reserve[0] = 4;  // not in the tree: the working entry's byte stays
        database.push_back(c);
        (*table)[static_cast<std::size_t>(id - 1)] = c;
    }
    // Numbers outside the table are passed over.
    database.push_back(database.back());
    database.back().ID = kDigitalContacts + 1;
    database.push_back(database.back());
    database.back().ID = 0;
    std::array<ContactData, kTalkGroups> talkGroups{};
    talkGroups[3].Valid = 1;
    talkGroups[3].Code = 9;

    const ChannelData channelTemplate{};
    const auto read = [&](bool defer, auto emit) {
        StandardTree tree;
        tree.DeferLargeLists(defer);
        NodeEmitter e(tree);
        emit(e);
        auto staging = NewDataSet();
        StartStagingFromWork(*cfg, *staging);
        ImportNotes notes;
        EXPECT_TRUE(K230R_Data_From_Standard(tree, "K230R", *cfg, *staging, channelTemplate, notes));
        return std::tuple(std::move(staging), notes.SkippedSections(), tree.StandardNodeCount());
    };
    const std::vector<std::pair<const char*, std::function<void(NodeEmitter&)>>> sources = {
        {"used entries", [&](NodeEmitter& e) { EmitContactSections(e, talkGroups, database); }},
        {"full table", [&](NodeEmitter& e) { EmitContactSection(e, "RX_Contacts", "RX_Contact", *table); }},
    };
    for (const auto& [what, emit] : sources) {
        SCOPED_TRACE(what);
        const auto [eager, eagerNotes, eagerNodes] = read(false, emit);
        const auto [deferred, deferredNotes, deferredNodes] = read(true, emit);
        EXPECT_LT(deferredNodes, 100);
        EXPECT_GT(eagerNodes, 40000);
        EXPECT_TRUE(*eager == *deferred);
        EXPECT_EQ(eagerNotes, deferredNotes);
        EXPECT_EQ(deferred->DigitalContactList[37].Valid, 0);
        EXPECT_EQ(deferred->DigitalContactList[37].Reserve[3], 9);
        EXPECT_EQ(deferred->DigitalContactList[0].Code, 7);
    }
}

TEST(ImportNotesTest, TellsWhatWasNotTakenOnce) {
    const LanguageTexts texts(ShippedTexts());
    ImportNotes notes;
    EXPECT_EQ(notes.Message(texts), "");
    notes.NoteSkipped("Channel");
    notes.NoteSkipped("Option");
    notes.NoteSkipped("Channel");
    notes.NoteBandKept();
    notes.AddLine("Two contacts were cut.");
    EXPECT_EQ(notes.Message(texts), texts.GetLangText(98101, "OTHER") + "\nChannel, Option\n" +
                                        texts.GetLangText(98102, "OTHER") + "\nTwo contacts were cut.");
    EXPECT_FALSE(texts.GetLangText(98102, "OTHER").empty());
}

}  // namespace
}  // namespace k230r
