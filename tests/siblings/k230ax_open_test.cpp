// Opening K230AX data files as the user does: which files the model claims, every version it reads
// from its data file to the working data, and the files that fail, with one message and nothing
// changed.
#include <gtest/gtest.h>

#include "siblings/support/k230ax_world.h"

namespace k230r {
namespace {

using testing::ExpectedK230AX;
using testing::K230AXWorld;
using testing::RichK230AX;

// A small set: settings, an alarm call, a quick call, a channel in the working band, a talk group,
// the first and last slots of the contact database (the last a friend), a roaming channel in a
// roaming zone and APRS values.
std::unique_ptr<K230AXTables> SmallK230AX() {
    // The slots, codes and texts chosen here are repeated as literals in the working-data test and
    // in the golden tree, so a change to a value here has to be made there as well.
    auto t = testing::ResetK230AX();
    SetFixedText(t->Header.Model, "K230AX");
    SetFixedText(t->Header.Version, "V102");
    t->Header.ContactsPacked = 1;
    // The value 9 differs from the 5 and 4 that EditUnsaved sets, so a TOT of 9 in the working
    // data can only have come from the opened file.
    t->Optional.TOT = 9;
    SetFixedText(t->Optional.Start_Char, "HELLO");
    t->Alarm.AlarmContact.Code = 2620001;
    t->Alarm.AlarmContact.Call_Type = 1;
    t->Alarm.AnaChan = 3;
    t->OneKey.Q_Call[1] = QuickCallData{2, 261};
    t->OneKey.S_Content[4].Valid = 1;
    SetFixedText(t->OneKey.S_Content[4].Content, "On my way");
    auto& channel = t->ChannelList[4];
    channel.Valid = 1;
    channel.RX_Fre = 438.125;
    channel.Type = 1;
    SetFixedText(channel.Name, "Repeater");
    auto& group = t->TalkGroupList[7];
    group.Valid = 1;
    group.Call_Type = 1;
    group.Code = 91;
    SetFixedText(group.Name, "World");
    // The list holds just two entries, and each one's place comes from its ID, which is the slot
    // plus one: slot 199999 gets ID 200000 and code 2620000 + 199999 = 2819999. The slots between
    // them must stay invalid after an open.
    for (const long slot : {0L, 199999L}) {
        ContactData c{};
        c.ID = slot + 1;
        c.Valid = 1;
        c.Code = 2620000 + slot;
        c.MyFriend = slot == 199999 ? 1 : 0;
        SetFixedText(c.Name, slot == 0 ? "First" : "Last");
        t->DigitalContactList.push_back(c);
    }
    // Gives the first five tones 1000, 1100, 1200, 1300 and 1400, all with time 80. In the golden
    // tree they are the S nodes, while the E and O nodes stay at zero.
    for (std::size_t i = 0; i < 5; ++i) t->ToneTips[i] = AlertToneData{static_cast<Long>(1000 + 100 * i), 80};
    SetFixedText(t->GpsTemplateText, "POS");
    auto& roam = t->RoamingChannelList[5];
    roam = RoamingChannelData{1, 438.5, 430.5, 3, 1, {}};
    SetFixedText(roam.WCName, "Roam");
    auto& zone = t->RoamingZoneList[2];
    zone.Valid = 1;
    SetFixedText(zone.Name, "Town");
    // The count and the index belong together: the one entry names the roaming channel set in slot
    // 5 above. The mutation test later raises this count on its own and expects the open to fail.
    zone.RomaCH_Count = 1;
    zone.RomaCH_Index[0] = 5;
    auto& a = t->Aprs;
    a.AprsTxFreq = 144.39;
    SetFixedText(a.SourceAdd, "N0CALL");
    a.SourceId = 9;
    a.DigiUpNum = 2;
    a.DigiUpId = 2620001;
    a.DigiUpChan[0] = 4;
    a.DigiAprsSlot[0] = 1;
    // The APRS section of the golden tree has no node for the altitude, so this value does not
    // appear in that dump.
    a.AprsAltitude = -12;
    return t;
}

// An unsaved edit, so that a failed open can be seen to keep it and its data-changed answer.
void EditUnsaved(Configuration& cfg) {
    // The working and file copies get different values, 5 against 4, because it is their
    // difference that makes IsCurDataChanged answer true. Setting only one of them would rest on
    // what the other held before.
    cfg.work.RadioSettings.Optional.TOT = 5;
    cfg.file.RadioSettings.Optional.TOT = 4;
    EXPECT_TRUE(IsCurDataChanged(cfg));
}

// Loads through the importer, not through Open, so the result lands in a separate staging set and
// can be compared as a whole. The expected set takes the other way: tables computed for the
// version without reading a file, then put through ConvertSiblingTables.
TEST(K230AXOpen, EveryVersionTagOpensFromARichBodyIntoTheStagingTheModelSays) {
    K230AXWorld w;
    SiblingImporter& importer = *w.loaders.Sibling(SiblingModel::K230AX);
    // Both sets are made once and filled again for each version, so a value that a later load
    // fails to replace shows up as a difference in a later comparison.
    const auto staging = NewDataSet(w.cfg.file);
    const auto expected = NewDataSet(w.cfg.file);
    K230AXImport model;
    for (int version = 1231; version <= 1298; ++version) {
        SCOPED_TRACE(version);
        // The seed changes with the version, so neighbouring versions carry different contents and
        // a leftover from the version before cannot pass as the right value.
        const auto content = RichK230AX(static_cast<std::uint32_t>(version + 300));
        ImportNotes notes;
        // Zero is the answer for an accepted tag. It is asserted for all the tags from V1231 to
        // V1298, including those whose data is not compared below.
        ASSERT_EQ(importer.IsFileData_Ver(testing::K230AXTag(version)), 0);
        ASSERT_TRUE(importer.Load(w.Write(*content, version), w.cfg, *staging, notes));
        // The tables of every version are compared in the body's tests; here every fourth version
        // and the newest go the whole way.
        if (version % 4 != 0 && version != 1298) continue;
        // Reached for 1232, 1236 and so on up to 1296, and for 1298, which leaves a remainder of 2
        // and so needs its own condition.
        model.tables() = *ExpectedK230AX(*content, version, w.cfg);
        ImportNotes expectedNotes;
        ASSERT_TRUE(ConvertSiblingTables(model, w.cfg, *expected, expectedNotes, w.services));
        EXPECT_EQ(testing::FirstDifference(*staging, *expected), "");
        // The notes gathered by the load must read the same as those of the direct conversion, so
        // a note that is lost or added while reading is caught too.
        EXPECT_EQ(notes.Message(w.texts), expectedNotes.Message(w.texts));
    }
    // Load hands its remarks back through the notes; nothing may be shown to the user on this
    // path.
    EXPECT_TRUE(w.notifier.shown().empty());
}

TEST(K230AXOpen, TheModelClaimsItsHeadAndRefusesOtherVersions) {
    K230AXWorld w;
    const auto variant = [&](std::string_view model, std::string_view version) {
        // Starts from a valid V1298 body and overwrites only the head: the model text from byte 0
        // and the version text from byte 10. All other bytes stay good, so the outcome depends on
        // the head alone.
        auto b = w.Body(*SmallK230AX(), 1298);
        std::copy(model.begin(), model.end(), b.begin());
        std::copy(version.begin(), version.end(), b.begin() + 10);
        return b;
    };
    struct Case {
        const char* file;
        std::vector<Byte> body;
        int version;
        std::vector<std::string> told;  // empty: opened
    };
    const std::string versionMessage = "IsFileData_Ver_Error!\r\nSoft FileVersion:V1298\r\nOpen FileVersion:";
    // The first case gives the string length as 8, since a plain literal would end at its first
    // NUL. The last two cases keep a good body and change only the tag, to the values just outside
    // the accepted range of 1231 to 1298.
    const std::vector<Case> cases = {
        {"model padded with NUL bytes", variant(std::string("K230AX\0\0", 8), "V100"), 1298, {}},
        {"model version V101", variant("K230AX  ", "V101"), 1298, {}},
        {"model version V103", variant("K230AX  ", "V103"), 1298, {w.Text(99113)}},
        {"tag V1299", w.Body(*SmallK230AX(), 1298), 1299, {versionMessage + "V1299"}},
        {"tag V1230", w.Body(*SmallK230AX(), 1298), 1230, {versionMessage + "V1230"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case needs a fresh start, because the texts shown are compared as a complete list
        // and a message from the case before would spoil it.
        w.Reset();
        EditUnsaved(w.cfg);
        // The snapshot has to follow EditUnsaved and precede Open; only then does ExpectKept show
        // that the unsaved edit itself survived the refusal.
        const testing::DataBefore before(w.cfg);
        const bool opened = w.Open(w.Write(c.body, c.version));
        // An empty list of expected messages stands for a successful open, so the same field
        // decides both the result and the texts to expect.
        EXPECT_EQ(opened, c.told.empty());
        if (opened) {
            EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
            EXPECT_EQ(w.cfg.work.RadioSettings.Optional.TOT, 9);
        } else {
            EXPECT_EQ(w.notifier.texts(), c.told);
            before.ExpectKept(w.cfg);
        }
    }
}

// Follows the small set through a complete open and checks samples from each kind of list in the
// working data, not in a staging set.
TEST(K230AXOpen, TheSettingsListsLastContactAndItsFriendFlagReachTheWorkingData) {
    K230AXWorld w;
    ASSERT_TRUE(w.Open(w.Write(*SmallK230AX(), 1298), true));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
    const auto& work = w.cfg.work;
    EXPECT_EQ(work.RadioSettings.Optional.TOT, 9);
    EXPECT_EQ(work.RadioSettings.Alarm.AlarmContact.Code, 2620001);
    EXPECT_EQ(work.RadioSettings.OneKey.Q_Call[1].Call_ID, 261);
    EXPECT_EQ(FixedTextUtf8(work.RadioSettings.OneKey.S_Content[4].Content), "On my way");
    EXPECT_EQ(work.ChannelList[4].Valid, 1);
    // 438.125 is exact in binary, but 144.39 further down is not, so comparing with plain equality
    // there also asks that the value read gives the very same double as the literal.
    EXPECT_EQ(work.ChannelList[4].RX_Fre, 438.125);
    EXPECT_EQ(FixedTextUtf8(work.ChannelList[4].Name), "Repeater");
    EXPECT_EQ(FixedTextUtf8(work.TalkGroupList[7].Name), "World");
    EXPECT_EQ(std::tuple(work.DigitalContactList[0].Valid, work.DigitalContactList[0].MyFriend,
                         FixedTextUtf8(work.DigitalContactList[0].Name)),
              std::tuple(Integer{1}, Byte{0}, std::string("First")));
    EXPECT_EQ(std::tuple(work.DigitalContactList[199999].Valid, work.DigitalContactList[199999].MyFriend,
                         work.DigitalContactList[199999].Code, FixedTextUtf8(work.DigitalContactList[199999].Name)),
              std::tuple(Integer{1}, Byte{1}, Long{2819999}, std::string("Last")));
    // Slot 1 must stay invalid although the file's second contact follows directly on its first:
    // contacts go to the slot of their ID and are not packed together.
    EXPECT_EQ(work.DigitalContactList[1].Valid, 0);
    EXPECT_EQ(work.RoamingChannelList[5].Valid, 1);
    EXPECT_EQ(work.RoamingChannelList[5].TX_Freq, 430.5);
    EXPECT_EQ(FixedTextUtf8(work.RoamingChannelList[5].WCName), "Roam");
    EXPECT_EQ(work.RoamingZoneList[2].RomaCH_Count, 1);
    EXPECT_EQ(work.RoamingZoneList[2].RomaCH_Index[0], 5);
    EXPECT_EQ(work.AprsSettings.AprsTxFreq, 144.39);
    EXPECT_EQ(work.AprsSettings.DigiUpId, 2620001);
    EXPECT_EQ(FixedTextUtf8(work.GpsTemplateText), "POS");
    // After a successful open the working data and the file data agree, so the user is not told of
    // changes not made by hand.
    EXPECT_FALSE(IsCurDataChanged(w.cfg));
}

TEST(K230AXOpen, ABandCodeOutsideTheTableOpensWithTheWorkingBandAndSaysSo) {
    K230AXWorld w;
    auto content = SmallK230AX();
    content->Header.BandCode = 16;
    // The band is taken before the open, so that the check below compares with what was in force
    // and not with a fixed number.
    const Integer band = w.cfg.BandCode;
    ASSERT_TRUE(w.Open(w.Write(*content, 1298)));
    // The size is asserted first because the next line reads element 0, which must exist. That
    // line searches within the message, so other words around the text do not matter.
    ASSERT_EQ(w.notifier.texts().size(), 1U);
    EXPECT_NE(w.notifier.texts()[0].find(w.Text(98102)), std::string::npos);
    EXPECT_EQ(w.cfg.BandCode, band);
    EXPECT_EQ(w.cfg.work.RadioSettings.Optional.TOT, 9);
}

TEST(K230AXOpen, ABodyOneByteLongerOrShorterOrCutAnywhereFailsAndChangesNothing) {
    K230AXWorld w;
    EditUnsaved(w.cfg);
    const testing::DataBefore before(w.cfg);
    // Two versions are tried because their bodies are laid out differently; the same snapshot
    // serves both, as no failed open may change anything.
    for (const int version : {1260, 1298}) {
        SCOPED_TRACE(version);
        const auto body = w.Body(*SmallK230AX(), version);
        auto longer = body;
        longer.push_back(0);
        testing::ExpectFailedOpen(w, before, longer, version);
        testing::ExpectFailedOpen(w, before, std::span(body).first(body.size() - 1), version);
        // An open copies the whole working data for its staging before it reads: a dozen cuts go
        // the whole way.
        for (std::size_t cut = 0; cut < body.size(); cut += body.size() / 11 + 1) {
            SCOPED_TRACE(cut);
            testing::ExpectFailedOpen(w, before, std::span(body).first(cut), version);
            // A fatal failure inside a helper ends only the helper, so the loop has to ask for it
            // and stop by itself; otherwise every later cut would report the same trouble again.
            if (::testing::Test::HasFatalFailure()) return;
        }
        // The body alone cut at every offset (the newer one's, mostly key lists, at every 31st).
        K230AXImport import;
        ImportNotes notes;
        // The cut stays below the full size, so each stream lacks at least one byte and must
        // throw. The one import object is used for all cuts, so a read that broke off must not
        // make the next one succeed.
        for (std::size_t cut = 0; cut < body.size(); cut += version == 1260 ? 1 : 31) {
            BodyStream in{std::span(body).first(cut), testing::K230AXTag(version), w.ansi};
            EXPECT_THROW(import.ReadBody(in, w.cfg, notes), FileReadError) << cut;
        }
    }
    EXPECT_TRUE(IsCurDataChanged(w.cfg));
}

TEST(K230AXOpen, ABadCountIndexOrLengthFailsAndChangesNothing) {
    K230AXWorld w;
    EditUnsaved(w.cfg);
    const testing::DataBefore before(w.cfg);
    auto content = SmallK230AX();
    // Each of these puts an entry into its list, so that the list has a first entry whose bytes
    // the mutations can spoil.
    content->FiveTone.InfoCode[0].ToneCount = 1;
    content->FiveTone.Info[0].Valid = 1;
    content->Dtmf.EncInfo[0].Length = 1;
    content->TwoTone.Inf[0].Valid = 1;
    content->OneKey.OneKeys[0].Kind = 9;
    // The builder remembers where each named part starts, so the mutations are given as a mark and
    // an offset and need no absolute positions.
    testing::StreamBuilder s(w.ansi);
    testing::K230AXModel(s, 1298).Settings(*content);
    struct Mutation {
        const char* mark;
        std::size_t offset;
        std::vector<Byte> bytes;
    };
    // Most rows spoil either a count, which then disagrees with the entries that follow, or the
    // index of a first entry. The 5-tone IDs, for example, get index 17 where the list has sixteen
    // places.
    const Mutation mutations[] = {
        {"5-tone IDs", 1, {17}},           {"5-tone codes", 1, {101}},       {"DTMF codes", 1, {16}},
        {"2-tone codes", 1, {25}},         {"message contents", 0, {2}},     {"message contents", 1, {32}},
        {"one-touch keys", 1, {18}},       {"one-touch keys", 0, {0}},       {"roaming channels", 0, {2, 0}},
        {"roaming channels", 2, {250, 0}}, {"roaming zones", 2, {64, 0}},    {"roaming zone count", 0, {65}},
        {"roaming zone count", 0, {2}},    {"roaming zones", 0, {0, 1}},     {"InfoStart", 0, {1}},
        {"channels", 2, {0xA2, 0x0F}},     {"channels", 0, {3, 0}},          {"friends", 2, {0x40, 0x0D, 0x03}},
        {"friends", 0, {2, 0}},            {"contact database", 0, {0xFF, 0xFF, 0xFF}},
        {"talk groups", 0, {0xFF, 0xFF, 0xFF}},
    };
    for (const auto& m : mutations) {
        SCOPED_TRACE(std::string(m.mark) + " +" + std::to_string(m.offset));
        // A fresh copy is taken for each row, so only one mutation is in the body at a time. The
        // bytes are overwritten and not inserted, so the length stays as it was.
        auto body = s.bytes();
        std::copy(m.bytes.begin(), m.bytes.end(), body.begin() + static_cast<long>(s.At(m.mark) + m.offset));
        testing::ExpectFailedOpen(w, before, body, 1298);
    }
    EXPECT_TRUE(IsCurDataChanged(w.cfg));
}

// The sections of the small set's tree that are not fixed runs of presets, as a V1298 file gives
// them.
TEST(K230AXOpen, TheGoldenTreeOfASmallFile) {
    K230AXWorld w;
    const auto body = w.Body(*SmallK230AX(), 1298);
    K230AXImport import;
    BodyStream in(body, testing::K230AXTag(1298), w.ansi);
    ImportNotes notes;
    import.ReadBody(in, w.cfg, notes);
    StandardTree tree;
    import.ToStandard(tree);
    std::string dump;
    // The order of this list is the order of the dump, and each section is looked up by name, so
    // the expected text does not depend on where the section stands in the tree.
    for (const char* section :
         {"Model", "Band", "Version", "Alert", "Contacts", "RX_Contacts", "Opt_ToneTip", "GpsExampleText", "Wander_CHs",
          "RomaZones", "APRS"}) {
        const Long node = testing::TopNode(tree, section);
        dump += std::string(tree.Name(node)) + "=" + Utf16ToUtf8(tree.Value(node)) + "\n";
        // A negative node means there is no child, as for Model or GpsExampleText, which are a
        // single line of name and value.
        if (tree.FirstChild(node) >= 0) testing::DumpNodes(tree, tree.FirstChild(node), 1, dump);
    }
    // Compared character by character, indentation included. List nodes carry the zero-based slot
    // as their value while the ID below is one higher, as in Contact=7 with ID=8, and only the
    // slots in use are listed.
    EXPECT_EQ(dump, R"(Model=K230AX
Band=UHF{400 - 480 MHz} VHF{136 - 174 MHz}
Version=V102
Alert=
  AnaKind=0
  ToneType=0
  Tone_ID=0
  Time=0
  Tx_Time=0
  Rx_Time=0
  AnaChan=3
  Set=0
  Cycle=0
  DigiKind=0
  DigiChan=0
  Digi_Time=0
  Digi_Tx_Time=0
  Digi_Rx_Time=0
  Digi_Set=0
  Digi_Cycle=0
  AloneTime=0
  AloneProTime=0
  AloneAck=0
  DigiAlarmRevEn=0
  CallCode=2620001
  CallType=1
Contacts=
  Contact=7
    ID=8
    Valid=1
    Call_Type=1
    Name=World
    City=
    Code=91
    Ring=0
    CallSign=
    Prov=
    Country=
    Remarks=
    MyFriend=0
RX_Contacts=
  RX_Contact=0
    ID=1
    Valid=1
    Call_Type=0
    Name=First
    City=
    Code=2620000
    Ring=0
    CallSign=
    Prov=
    Country=
    Remarks=
    MyFriend=0
  RX_Contact=199999
    ID=200000
    Valid=1
    Call_Type=0
    Name=Last
    City=
    Code=2819999
    Ring=0
    CallSign=
    Prov=
    Country=
    Remarks=
    MyFriend=1
Opt_ToneTip=
  S=0
    Freq=1000
    Time=80
  S=1
    Freq=1100
    Time=80
  S=2
    Freq=1200
    Time=80
  S=3
    Freq=1300
    Time=80
  S=4
    Freq=1400
    Time=80
  E=0
    Freq=0
    Time=0
  E=1
    Freq=0
    Time=0
  E=2
    Freq=0
    Time=0
  E=3
    Freq=0
    Time=0
  E=4
    Freq=0
    Time=0
  O=0
    Freq=0
    Time=0
  O=1
    Freq=0
    Time=0
  O=2
    Freq=0
    Time=0
  O=3
    Freq=0
    Time=0
  O=4
    Freq=0
    Time=0
GpsExampleText=POS
Wander_CHs=
  Wander_CH=5
    Valid=1
    RX_Freq=438.5
    TX_Freq=430.5
    CC=3
    Slot=1
    WCName=Roam
RomaZones=
  RomaZone=2
    ID=3
    Valid=1
    Name=Town
    RomaCH_Count=1
      RomaCH_Index=5
APRS=
  AprsUpDate=0
  AprsTxFreq=144.39
  AprsTxDelay=0
  AprsTxCdt=0
  AprsCtc=0
  AprsDcs=0
  AprsTxSpace=0
  AprsFixTime=0
  AprsBeep=0
  FixPoinsion=0
  LatiDegree=0
  LatiMinInt=0
  LatiMinMark=0
  LatiKind=0
  LongtiDegree=0
  LongtiMinInt=0
  LongtiMinMark=0
  LongtiKind=0
  DestAdd=
  DestId=0
  SourceAdd=N0CALL
  SourceId=9
  GateAdd=
  GpsTable=
  GpsIcon=
  AprsTxText=
  AprsTxPower=0
  AprsPrewave=0
  AprsUpKind=0
  DigiAprsUpDate=0
  DigiUpNum=2
  DigiUpChan0=4
  DigiUpChan1=0
  DigiUpChan2=0
  DigiUpChan3=0
  DigiUpChan4=0
  DigiUpChan5=0
  DigiUpChan6=0
  DigiUpChan7=0
  DigiUpId=2620001
  DigiUpAttr=0
  AprsRoamSet=0
  AprsBsEnWait=0
  AnaAprsBusy=0
  DigiAprsSlot0=1
  DigiAprsSlot1=0
  DigiAprsSlot2=0
  DigiAprsSlot3=0
  DigiAprsSlot4=0
  DigiAprsSlot5=0
  DigiAprsSlot6=0
  DigiAprsSlot7=0
)");
}

TEST(K230AXOpen, OpeningAFileAfterAnotherGivesWhatItGivesAlone) {
    K230AXWorld w;
    SiblingImporter& importer = *w.loaders.Sibling(SiblingModel::K230AX);
    const auto x = SmallK230AX();
    // What the other file holds and this one lacks.
    auto y = RichK230AX(61);
    y->FiveTone.InfoStart.ToneCount = 2;
    y->Dtmf.EncStart.Length = 3;
    // Every roaming slot of the other file is made valid, so each slot that the first file leaves
    // unused would show a leftover.
    for (auto& c : y->RoamingChannelList) c.Valid = 1;
    for (auto& z : y->RoamingZoneList) z.Valid = 1;
    y->OneKey.Q_Call[0] = QuickCallData{1, 77};
    // The first file is V1232 and the other V1298. Parts that the older layout does not carry must
    // therefore be reset by the load itself, as the file has no bytes to overwrite them with.
    const auto pathX = w.Write(*x, 1232, "x.rdt");
    const auto pathY = w.Write(*y, 1298, "y.rdt");

    const auto alone = NewDataSet(w.cfg.file);
    ImportNotes notes;
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *alone, notes));
    const auto after = NewDataSet(w.cfg.file);
    // The order matters: the other file fills the set first, then the first file goes over it with
    // the same importer. Leftovers in the set or in the importer would both differ from the set
    // loaded alone.
    ASSERT_TRUE(importer.Load(pathY, w.cfg, *after, notes));
    ASSERT_TRUE(importer.Load(pathX, w.cfg, *after, notes));
    EXPECT_EQ(testing::FirstDifference(*alone, *after), "");
}

}  // namespace
}  // namespace k230r
