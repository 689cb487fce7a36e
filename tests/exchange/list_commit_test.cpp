// The commit of an import: references found again by name, with their fall-backs, and the
// indexed finders against the list services' linear ones.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "exchange_fixture.h"
#include "lists/name_lookup.h"

namespace k230r {
namespace {

// Fixture for commits without a file: SetUp fills a small working configuration, and Commit lets a
// test write entries and reference names straight into the import's staging before it commits.
// Entries are found again by name, so the tests move them to other indexes and then check which
// index the working data holds.
class ListCommit : public ExchangeSuite {
protected:
    // Tests that run several cases call this again by hand for a fresh configuration, so anything
    // a case needs beyond these entries has to be set after the call.
    void SetUp() override {
        ExchangeSuite::SetUp();
        DataSet& w = cfg_->work;
        // Two talk groups share the name "TG-B" and differ in call type: index 1 has type 1, index
        // 2 has type 0. A lookup that ignored the type would stop at index 1, and the first
        // channel test, which asks for type 0, would fail.
        AddContact(w.TalkGroupList[0], "TG-A", 1, 100);
        AddContact(w.TalkGroupList[1], "TG-B", 1, 200);
        AddContact(w.TalkGroupList[2], "TG-B", 0, 300);
        for (int i = 0; i < 2; ++i) {
            w.RadioIDList[static_cast<std::size_t>(i)].Valid = 1;
            SetFixedText(w.RadioIDList[static_cast<std::size_t>(i)].Name, i == 0 ? "R0" : "R1");
        }
        // This scan list has no member. A test that refers to S3 must give it one first, or the
        // commit leaves the list out and the reference finds nothing.
        w.ScanLists[3].Valid = 1;
        SetFixedText(w.ScanLists[3].Name, "S3");
        w.RxGroupLists[4].Valid = 1;
        w.RxGroupLists[4].G_Count = 1;
        w.RxGroupLists[4].ContactID[0] = 0;
        SetFixedText(w.RxGroupLists[4].G_Name, "G4");
        // Both zones are named "Z" on purpose: a channel that names "Z" gets the later one, index
        // 5, and the report tells that the name was ambiguous.
        for (int i : {1, 5}) {
            w.RoamingZoneList[static_cast<std::size_t>(i)].Valid = 1;
            SetFixedText(w.RoamingZoneList[static_cast<std::size_t>(i)].Name, "Z");
        }
        // A DTMF code counts as used by its length, so after these two lines entry 2 is the only
        // one in use. It is therefore the fallback for a channel whose code is unused, such as 7.
        for (auto& d : w.RadioSettings.Dtmf.EncInfo) d.Length = 0;
        w.RadioSettings.Dtmf.EncInfo[2].Length = 3;
    }
    // Serves the talk groups and the digital contacts alike, in the working data as well as in the
    // staging, since both lists hold ContactData.
    static void AddContact(ContactData& c, const char* name, Integer type, Long id) {
        c.Valid = 1;
        c.Call_Type = type;
        c.Code = id;
        SetFixedText(c.Name, name);
    }
    // A command whose files staged exactly what `stage` puts.
    template <class Stage>
    void Commit(std::initializer_list<int> kinds, Stage stage) {
        // Each call is a command of its own, with a new ListImport that is reset before anything
        // is staged.
        ListImport im(ImportContext());
        im.ResetListImport();
        // With no file read here, each kind has to be marked by hand as one whose header was
        // accepted. The staging is cleared before `stage` runs, so that it holds only what the
        // test puts there.
        for (const int k : kinds) {
            im.ClearImportStaging(k);
            im.ListHeaderOk[static_cast<std::size_t>(k)] = 1;
        }
        stage(im.Staging(), im.Refs);
        // A failed assertion leaves only this helper: the calling test runs on, and report_ keeps
        // the lines of the commit before.
        ASSERT_TRUE(im.CommitListImport());
        report_ = im.Conflicts.ImportConflictLines;
    }
    static std::string Text(long id) { return lang_->GetLangText(id, "OTHER"); }
    static std::u16string Text16(long id) { return texts_->Get(id); }
    std::vector<std::string> report_;  // the last commit's
    // Sets only the use mark and the name; every other field stays as it was in the data set
    // passed in, which may be the staging or the working data.
    static void StageChannel(DataSet& s, int index, const char* name) {
        s.ChannelList[static_cast<std::size_t>(index)].Valid = 1;
        SetFixedText(s.ChannelList[static_cast<std::size_t>(index)].Name, name);
    }
};

// Channel 0 names entries that exist, channel 1 names that are missing or mean none, VFO B has a
// line of its own and VFO A has none. One commit thus shows the lookup, the fallback, the
// replacement and the keeping of an entry.
TEST_F(ListCommit, ChannelReferencesAreFoundByNameOrFallBack) {
    // A member the import keeps (VFO A): a scan list left without members is left out, and a
    // channel's reference to it finds none.
    cfg_->work.ScanLists[3].CHs = 1;
    cfg_->work.ScanLists[3].CH_Index[0] = kVfoA;
    // The expected VFO A is copied before the commit, so that it shows the state the commit has to
    // keep; the DTMF code is the one field expected to change.
    ChannelData vfoA = cfg_->work.ChannelList[kVfoA];
    vfoA.DTMFCode = 2;  // signalling entries are kept by use: the first code in use
    Commit({list_kind::Channels}, [](DataSet& s, ImportRefs& r) {
        StageChannel(s, 0, "Known");
        // The name alone fits indexes 1 and 2; call type 0 decides for index 2.
        r.ImportChannelContactName[0] = u"TG-B";
        r.ImportChannelContactCallType[0] = 0;
        r.ImportChannelRadioIdName[0] = u"R1";
        r.ImportChannelScanListName[0] = u"S3";
        r.ImportChannelRxGroupName[0] = u"G4";
        r.ImportChannelRoamZoneName[0] = u"Z";
        s.ChannelList[0].DTMFCode = 2;
        StageChannel(s, 1, "Unknown");
        r.ImportChannelContactName[1] = u"gone";
        r.ImportChannelRadioIdName[1] = u"gone";
        r.ImportChannelScanListName[1] = u"None";
        r.ImportChannelRxGroupName[1] = u"None";
        r.ImportChannelRoamZoneName[1] = u"Off";
        // Entry 7 has length 0 and is not in use, so the commit is expected to move this channel
        // to code 2.
        s.ChannelList[1].DTMFCode = 7;
        StageChannel(s, kVfoB, "VFO B");
    });
    const DataSet& w = cfg_->work;
    struct Case {
        int channel;
        Long contact;
        Integer radioId, scanList, group, dtmf;
        Byte roamZone;
    };
    // Scan lists, contacts and radio ids are stored from 0, with 255 for no scan list. Receive
    // groups and roaming zones are stored from 1, with 0 for none: "G4" at index 4 becomes 5, and
    // the second "Z" at index 5 becomes 6. Channel 1 shows the fallbacks: contact 0, radio id 0,
    // scan list 255, group 0, code 2 and roaming zone 0.
    for (const Case& c : {Case{0, 2, 1, 3, 5, 2, 6}, Case{1, 0, 0, 255, 0, 2, 0}}) {
        const ChannelData& ch = w.ChannelList[static_cast<std::size_t>(c.channel)];
        EXPECT_EQ(ch.Call_ID_Index, c.contact) << c.channel;
        EXPECT_EQ(ch.Own_ID, c.radioId) << c.channel;
        EXPECT_EQ(ch.ScanList, c.scanList) << c.channel;
        EXPECT_EQ(ch.GroupID, c.group) << c.channel;
        EXPECT_EQ(ch.DTMFCode, c.dtmf) << c.channel;
        EXPECT_EQ(ch.CurRoamZone, c.roamZone) << c.channel;  // the last roaming zone of the name
    }
    // No line for VFO A: kept, references and all.
    EXPECT_EQ(w.ChannelList[kVfoA].Call_ID_Index, vfoA.Call_ID_Index);
    EXPECT_EQ(w.ChannelList[kVfoA].Own_ID, vfoA.Own_ID);
    EXPECT_EQ(w.ChannelList[kVfoA].ScanList, vfoA.ScanList);
    EXPECT_EQ(w.ChannelList[kVfoA].RPGRCODE_2T, vfoA.RPGRCODE_2T);
    // The whole entry is compared last, for the fields not checked by themselves. A failure here
    // does not say which field differs, which is why the likely ones come first.
    EXPECT_TRUE(w.ChannelList[kVfoA] == vfoA);
    EXPECT_EQ(FixedTextUtf8(w.ChannelList[kVfoB].Name), "VFO B");
}

// Stored indexes are turned into names by the old talk group list and back into indexes by the new
// one. Index 1 was TG-B, which the file has at 7, so channel 0 must end at 7.
TEST_F(ListCommit, KeptChannelsFollowTheirTalkGroupsByName) {
    cfg_->work.ChannelList[0].Call_ID_Index = 1;  // TG-B, a group call
    cfg_->work.ChannelList[1].Call_ID_Index = 0;  // TG-A, which the file no longer has
    Commit({list_kind::TalkGroups}, [](DataSet& s, ImportRefs&) {
        // "X" takes index 0 so that the first used talk group is 0. Channel 1 therefore keeps its
        // number but now means "X" instead of TG-A.
        AddContact(s.TalkGroupList[0], "X", 1, 1);
        AddContact(s.TalkGroupList[7], "TG-B", 1, 200);
    });
    EXPECT_EQ(cfg_->work.ChannelList[0].Call_ID_Index, 7);
    EXPECT_EQ(cfg_->work.ChannelList[1].Call_ID_Index, 0);  // the first used talk group
}

// Channels A to D are at 0 to 3 before the commit; afterwards only A and B exist, at 9 and 5.
// Members, the zone's current channels and the alarm channel are all channel indexes and have to
// be moved along.
TEST_F(ListCommit, ZonesKeepTheirMembersByNameAndLoseVanishedOnes) {
    DataSet& w = cfg_->work;
    for (int i = 0; i < 4; ++i) {
        w.ChannelList[static_cast<std::size_t>(i)].Valid = 1;
        SetFixedText(w.ChannelList[static_cast<std::size_t>(i)].Name, std::string(1, static_cast<char>('A' + i)));
    }
    ZoneData& z = w.ZoneList[0];
    z.Valid = 1;
    z.CHs = 2;
    // -1 marks a free member slot; CHs tells how many slots from the start count.
    z.CH_Index.fill(-1);
    z.CH_Index[0] = 0;  // A
    z.CH_Index[1] = 1;  // B
    z.CurWorkCH = 1;
    z.CurWorkCH_Sub = 3;  // D, which goes
    // The second zone starts as a copy of the first and then gets D as its only member, so that it
    // loses everything and must end unused.
    w.ZoneList[1] = z;
    w.ZoneList[1].CH_Index = {};
    w.ZoneList[1].CH_Index.fill(-1);
    w.ZoneList[1].CH_Index[0] = 3;  // D, which goes
    w.ZoneList[1].CHs = 1;
    w.RadioSettings.Alarm.AnaChan = 1;
    Commit({list_kind::Channels}, [](DataSet& s, ImportRefs&) {
        // A is put behind B, so the new indexes run against the zone's order. The expected members
        // 9, 5 show that the zone keeps its own order and is not sorted by channel number.
        StageChannel(s, 9, "A");
        StageChannel(s, 5, "B");
    });
    EXPECT_EQ(w.ZoneList[0].CHs, 2);
    EXPECT_EQ(w.ZoneList[0].CH_Index[0], 9);
    EXPECT_EQ(w.ZoneList[0].CH_Index[1], 5);
    EXPECT_EQ(w.ZoneList[0].CurWorkCH, 5);
    EXPECT_EQ(w.ZoneList[0].CurWorkCH_Sub, 9);  // its first member: channel 1 is no longer in use
    EXPECT_EQ(w.ZoneList[1].Valid, 0);
    EXPECT_EQ(w.RadioSettings.Alarm.AnaChan, 5);
}

// Four kinds are committed in one command, to check settings that point into lists by position, a
// mark kept on an entry, and the members of receive group lists.
TEST_F(ListCommit, SettingsListsFollowTheirEntries) {
    DataSet& w = cfg_->work;
    // The file stages only FM entry 0. The last entry of the list is expected to keep its 99.9
    // although its kind was imported.
    w.FMChannelList[kFmChannels - 1].RxFre = 99.9;
    w.AutoRepeaterOffsetList.fill(0.0);
    w.AutoRepeaterOffsetList[0] = 5.0;
    w.AutoRepeaterOffsetList[1] = 7.6;
    // The choices count offsets from 1: UHF 2 is 7.6 and VHF 1 is 5.0. The staged list swaps the
    // two, so UHF must become 1 and VHF 2, each still at its own frequency.
    w.RadioSettings.Optional.UhfAutoRep = 2;
    w.RadioSettings.Optional.VhfAutoRep = 1;
    AddContact(w.DigitalContactList[0], "Ann", 0, 1001);
    SetFixedText(w.DigitalContactList[0].CallSign, "AA");
    // The friend mark is set in the working data and not in the staging. It has to follow Ann from
    // index 0 to index 1 and must not stay behind on Bob, who takes her old place.
    w.DigitalContactList[0].MyFriend = 1;
    w.RadioSettings.OneKey.Q_Call[3].Kind = 0;
    w.RadioSettings.OneKey.OneKeys[0].CallAttr = 1;
    // CallList counts from 1, so 4 is Q_Call[3], which the line for its Kind sets as unused. After
    // the commit the key must point to no call, which is 0.
    w.RadioSettings.OneKey.OneKeys[0].CallList = 4;
    Commit({list_kind::FmChannels, list_kind::RepeaterOffsets, list_kind::DigitalContacts, list_kind::RxGroupLists},
           [](DataSet& s, ImportRefs& r) {
               s.FMChannelList[0].Valid = 1;
               s.AutoRepeaterOffsetList[0] = 7.6;
               s.AutoRepeaterOffsetList[1] = 5.0;
               AddContact(s.DigitalContactList[0], "Bob", 0, 1002);
               AddContact(s.DigitalContactList[1], "Ann", 0, 1001);
               SetFixedText(s.DigitalContactList[1].CallSign, "AA");
               // TG-A is named twice but becomes a member once, so G_Count is 2 and not 3. TG-B
               // resolves to index 1, the talk group of call type 1, and not to its namesake at
               // index 2.
               r.ImportRxGroupMemberRefs[0].Names = {u"TG-A", u"TG-B", u"TG-A"};
               s.RxGroupLists[0].Valid = 1;
               r.ImportRxGroupMemberRefs[1].Names[0] = u"nobody";
           });
    EXPECT_DOUBLE_EQ(w.FMChannelList[kFmChannels - 1].RxFre, 99.9);
    EXPECT_EQ(w.RadioSettings.Optional.UhfAutoRep, 1);
    EXPECT_EQ(w.RadioSettings.Optional.VhfAutoRep, 2);
    EXPECT_EQ(w.DigitalContactList[0].MyFriend, 0);
    EXPECT_EQ(w.DigitalContactList[1].MyFriend, 1);
    EXPECT_EQ(w.RxGroupLists[0].G_Count, 2);
    EXPECT_EQ(w.RxGroupLists[0].ContactID[1], 1);
    EXPECT_EQ(w.RxGroupLists[1].Valid, 0);
    EXPECT_EQ(w.RadioSettings.OneKey.OneKeys[0].CallList, 0);  // quick call 4 is not in use
}

// Every name the commit looks for in vain is told: a member it left out, a list it left unused
// for want of members, a reference that took its fallback (which stays as it was). An empty name
// and the none-texts are no reference; a kept entry's reference to an entry no longer in use gives
// no name: neither is looked for.
TEST_F(ListCommit, EveryNameLookedForInVainIsTold) {
    // The expected lines are put together from the program's own texts. A member line has the list
    // and a colon, then the name; a reference line has the list, " - " and the column before the
    // colon. The number in brackets counts entries from 1.
    const std::string member = Text(99016) + ",";
    const std::string leftOut = Text(99018) + ",";
    const std::string notFound = Text(99019) + ",";
    const std::string channels = Text(29110) + " - ";
    // One command per case. `before` may be null where the fixture's data is enough; `report`
    // holds the complete lines in their order, since the whole vector is compared.
    struct Case {
        const char* what;
        std::vector<int> kinds;
        std::function<void(DataSet&)> before;  // the working data besides the fixture's
        std::function<void(DataSet&, ImportRefs&)> stage;
        std::vector<std::string> report;
    };
    // The type matters to the alarm channels: a channel of type 1 serves as the digital one, and
    // type 0, the default, as the analog one.
    const auto channel = [](DataSet& d, int index, const char* name, Integer type = 0) {
        ChannelData& c = d.ChannelList[static_cast<std::size_t>(index)];
        c.Valid = 1;
        c.Type = type;
        SetFixedText(c.Name, name);
    };
    // Only the channels a case makes are used; the alarm channels point to none; the roaming zones
    // have a member and no scan list is used, so nothing else is left out.
    const auto fewChannels = [&](DataSet& w) {
        // These entries would add lines of their own to a report. The cases call this before their
        // own `before`, which then makes the channels they need.
        for (ChannelData& c : w.ChannelList) c.Valid = 0;
        w.RadioSettings.Alarm.AnaChan = w.RadioSettings.Alarm.DigiChan = 3000;
        for (ScanListData& l : w.ScanLists) l.Valid = 0;
        for (int z : {1, 5}) {
            w.RoamingZoneList[static_cast<std::size_t>(z)].RomaCH_Count = 1;
            w.RoamingZoneList[static_cast<std::size_t>(z)].RomaCH_Index[0] = 0;
        }
    };
    const Case cases[] = {
        {"a channel file's references", {list_kind::Channels}, nullptr,
         [&](DataSet& s, ImportRefs& r) {
             // Its names are all found, yet it gives one line: "Z" belongs to two roaming zones,
             // and that is told even though a zone is taken.
             channel(s, 0, "Found");
             r.ImportChannelContactName[0] = u"TG-A";
             r.ImportChannelRadioIdName[0] = u"R1";
             r.ImportChannelRxGroupName[0] = u"G4";
             r.ImportChannelRoamZoneName[0] = u"Z";
             channel(s, 1, "Lost");
             r.ImportChannelContactName[1] = u"Local";
             r.ImportChannelRadioIdName[1] = u"Mine";
             r.ImportChannelScanListName[1] = u"S9";
             r.ImportChannelRxGroupName[1] = u"G9";
             r.ImportChannelRoamZoneName[1] = u"Z9";
             channel(s, 2, "None");
             // The none-texts in the program's language are no names to look for, so channel 3
             // (index 2) does not appear in the expected report.
             r.ImportChannelScanListName[2] = Text16(20089);
             r.ImportChannelRxGroupName[2] = Text16(20089);
             r.ImportChannelRoamZoneName[2] = Text16(20050);
             channel(s, 3, "Other call type");
             r.ImportChannelContactName[3] = u"TG-A";
             // TG-A exists only with call type 1. Asked for with type 0 it counts as not found,
             // and the line names it although a talk group of that name exists.
             r.ImportChannelContactCallType[3] = 0;
         },
         // Two roaming zones bear "Z": the file cannot tell which the channel meant.
         {Text(99034) + "," + channels + Text(20155) + ":Z(No.1)", notFound + channels + Text(20025) + ":Local(No.2)",
          notFound + channels + Text(20026) + ":Mine(No.2)", notFound + channels + Text(20036) + ":S9(No.2)",
          notFound + channels + Text(20037) + ":G9(No.2)", notFound + channels + Text(20155) + ":Z9(No.2)",
          notFound + channels + Text(20025) + ":TG-A(No.4)"}},
        {"kept channels, lists and keys follow talk groups the file no longer has", {list_kind::TalkGroups},
         [&](DataSet& w) {
             // The file leaves only "X", so TG-A and TG-B both vanish. Channel 1's index 77 is an
             // unused talk group with no name to look for, and so gives no line.
             channel(w, 0, "On TG-B");
             w.ChannelList[0].Call_ID_Index = 1;
             channel(w, 1, "On an unused talk group");
             w.ChannelList[1].Call_ID_Index = 77;
             w.RxGroupLists[4].ContactID[1] = 1;  // beyond its one member: not a member
             w.RadioSettings.OneKey.OneKeys[2].CallAttr = 2;
             // With CallAttr 2 the list number means a talk group, counted from 1: 2 is index 1,
             // TG-B.
             w.RadioSettings.OneKey.OneKeys[2].CallList = 2;  // TG-B
         },
         [](DataSet& s, ImportRefs&) { AddContact(s.TalkGroupList[0], "X", 1, 5); },
         // The receive group list whose one member went is left out, as an imported one would be.
         {notFound + channels + Text(20025) + ":TG-B(No.1)", member + Text(29118) + ":TG-A(No.5)",
          leftOut + Text(29118) + ":G4(No.5)",
          // A one-touch key named as its window shows it.
          notFound + Text(29124) + " - " + Text(30334) + ":TG-B(" + Text(30071) + ")"}},
        {"receive group lists and roaming zones without a member found",
         {list_kind::RxGroupLists, list_kind::RoamingZones}, nullptr,
         [](DataSet& s, ImportRefs& r) {
             // One member found is enough to keep a list: "Kept" loses "nobody" but keeps TG-B and
             // gives one line. "Gone" and the roaming zone find no member and give two lines each,
             // the member's and then the list's.
             s.RxGroupLists[0].Valid = 1;
             SetFixedText(s.RxGroupLists[0].G_Name, "Kept");
             r.ImportRxGroupMemberRefs[0].Names[0] = u"nobody";
             r.ImportRxGroupMemberRefs[0].Names[1] = u"TG-B";
             s.RxGroupLists[1].Valid = 1;
             SetFixedText(s.RxGroupLists[1].G_Name, "Gone");
             r.ImportRxGroupMemberRefs[1].Names[0] = u"nobody";
             s.RoamingZoneList[2].Valid = 1;
             SetFixedText(s.RoamingZoneList[2].Name, "RZ");
             r.ImportRoamZoneMemberNames[2][0] = u"far";
         },
         {member + Text(29118) + ":nobody(No.1)", member + Text(29118) + ":nobody(No.2)",
          leftOut + Text(29118) + ":Gone(No.2)", member + Text(29128) + ":far(No.3)", leftOut + Text(29128) + ":RZ(No.3)"}},
        {"kept zones and settings follow the channels a file replaced", {list_kind::Channels},
         [&](DataSet& w) {
             channel(w, 0, "A");
             channel(w, 1, "B", 1);
             channel(w, 2, "C");
             // "Kept" has the members A and B, with B as its current channel. When B goes, the
             // report tells it twice: once as a member and once as the current channel. C stands
             // behind the two counted members and must not be told for this zone.
             ZoneData& z = w.ZoneList[0];
             z.Valid = 1;
             SetFixedText(z.ZoneName, "Kept");
             z.CHs = 2;
             z.CH_Index.fill(-1);
             z.CH_Index[0] = 0;
             z.CH_Index[1] = 1;
             z.CH_Index[2] = 2;  // beyond its members
             z.CurWorkCH = 1;
             z.CurWorkCH_Sub = 0;
             w.ZoneList[1] = z;
             SetFixedText(w.ZoneList[1].ZoneName, "Emptied");
             w.ZoneList[1].CHs = 1;
             // B is the only member, so this zone is left out. Its current channels get no lines
             // of their own, as the expected report shows.
             w.ZoneList[1].CH_Index[0] = 1;
             // Its B channel is none of its members: a reference to nothing in it.
             w.ZoneList[2] = z;
             SetFixedText(w.ZoneList[2].ZoneName, "Odd");
             w.ZoneList[2].CHs = 1;
             w.ZoneList[2].CurWorkCH = 0;
             w.ZoneList[2].CurWorkCH_Sub = 2;
             w.RadioSettings.Alarm.AnaChan = 2;
             w.RadioSettings.Alarm.DigiChan = 1;
         },
         [&](DataSet& s, ImportRefs&) { channel(s, 5, "A"); },
         {notFound + Text(30200) + ":C", notFound + Text(30201) + ":B", member + Text(29112) + ":B(No.1)",
          notFound + Text(29112) + " - " + Text(20221) + ":B(No.1)", member + Text(29112) + ":B(No.2)",
          leftOut + Text(29112) + ":Emptied(No.2)"}},
    };
    // The checks after the loop read the configuration the last case left behind, so the case with
    // the kept zones has to stay at the end of the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new configuration comes first, then the clearing, then the case's own entries. In
        // another order SetUp would bring back what was cleared, or the clearing would remove the
        // case's channels.
        SetUp();
        fewChannels(cfg_->work);
        if (c.before) c.before(cfg_->work);
        ListImport im(ImportContext());
        im.ResetListImport();
        for (const int k : c.kinds) {
            im.ClearImportStaging(k);
            im.ListHeaderOk[static_cast<std::size_t>(k)] = 1;
        }
        c.stage(im.Staging(), im.Refs);
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(im.Conflicts.ImportConflictLines, c.report);
    }
    // The fallbacks stay those of the rules; a zone's A or B channel takes its first member where
    // channel 1 is not in use.
    EXPECT_EQ(cfg_->work.RadioSettings.Alarm.AnaChan, 5);
    // A, the only channel left, is of type 0 and sits at 5. It serves as the analog alarm channel;
    // there is no digital channel to fall back to, so that reference ends at 0.
    EXPECT_EQ(cfg_->work.RadioSettings.Alarm.DigiChan, 0);
    EXPECT_EQ(cfg_->work.ZoneList[0].CurWorkCH, 5);
    EXPECT_EQ(cfg_->work.ZoneList[2].CurWorkCH, 5);
    EXPECT_EQ(cfg_->work.ZoneList[2].CurWorkCH_Sub, 5);
}

// A channel file that replaces 1,000 channels leaves 250 zones of 64 members with none: the report
// has no room for every member line, but names each zone it left out, and its last line tells how
// many lines it left out.
TEST_F(ListCommit, AReportTooLongForItsMembersStillNamesEveryZoneLeftOut) {
    constexpr std::size_t kReplaced = 1000;
    constexpr std::size_t kMembers = 64;
    DataSet& w = cfg_->work;
    for (std::size_t i = 0; i < kReplaced; ++i) {
        w.ChannelList[i].Valid = 1;
        SetFixedText(w.ChannelList[i].Name, "C" + std::to_string(i));
    }
    for (std::size_t z = 0; z < kZones; ++z) {
        ZoneData& zone = w.ZoneList[z];
        zone.Valid = 1;
        zone.CHs = kMembers;
        // Zone z starts at channel 4z and wraps at 1000: the last of 250 zones starts at 996 and
        // runs on from 0 to 59. All members are thus among the replaced channels, and no zone can
        // keep one.
        for (std::size_t k = 0; k < kMembers; ++k) zone.CH_Index[k] = static_cast<Integer>((z * 4 + k) % kReplaced);
        SetFixedText(zone.ZoneName, "Z" + std::to_string(z + 1));
    }
    std::string file = "\"No.\",\"Channel Name\",\"Rx Frequency\"\r\n";
    // The new names begin with "N" and the old ones with "C", so no old member is found again
    // under its name.
    for (std::size_t n = 1; n <= kReplaced; ++n) file += "\"" + std::to_string(n) + "\",\"N" + std::to_string(n) + "\",\"430\"\r\n";
    ListImport im(ImportContext());
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromBytes(list_kind::Channels, file, Path("c.csv")));
    ASSERT_TRUE(im.CommitListImport());
    // Shows that the file was read to its last row: number 1000 went to index 999.
    EXPECT_EQ(FixedTextUtf8(cfg_->work.ChannelList[kReplaced - 1].Name), "N" + std::to_string(kReplaced));
    const std::vector<std::string>& report = im.Conflicts.ImportConflictLines;
    std::vector<std::string> zonesLeftOut;
    for (const std::string& line : report) {
        if (line.starts_with(Text(99018) + "," + Text(29112) + ":")) zonesLeftOut.push_back(line);
    }
    // The zones must be named completely and in order, even though the member lines alone exceed
    // the report's room.
    ASSERT_EQ(zonesLeftOut.size(), kZones);
    for (std::size_t z = 0; z < kZones; ++z) {
        const std::string number = std::to_string(z + 1);
        EXPECT_EQ(zonesLeftOut[z], Text(99018) + "," + Text(29112) + ":Z" + number + "(" + Text(99012) + number + ")");
        EXPECT_EQ(cfg_->work.ZoneList[z].Valid, 0);
    }
    // 250 zones of 64 members make 16,000 member lines. The lines left out are counted from these
    // alone; if the zones' own lines used up the same room, the count would be 250 higher.
    const long memberLines = static_cast<long>(kZones * kMembers);
    EXPECT_EQ(im.Conflicts.ImportConflictLinesLeftOut(), memberLines - kMaxImportConflictLines);
    EXPECT_EQ(report.back(), Text(99028) + " " + std::to_string(memberLines - kMaxImportConflictLines));
}

// An offset below 1 MHz comes back from its kHz text a last bit away from the number typed: the
// UHF and VHF choices still find their offsets, wherever the file puts them.
TEST_F(ListCommit, RepeaterOffsetChoicesFollowTheirFrequenciesThroughTheFile) {
    DataSet& w = cfg_->work;
    w.AutoRepeaterOffsetList.fill(0.0);
    w.AutoRepeaterOffsetList[0] = 0.6;
    w.AutoRepeaterOffsetList[1] = 0.00798;
    w.AutoRepeaterOffsetList[2] = 5.0;
    // Counted from 1, UHF has the 0.00798 MHz offset and VHF the 0.6 MHz one, the two that are
    // written in kHz.
    w.RadioSettings.Optional.UhfAutoRep = 2;
    w.RadioSettings.Optional.VhfAutoRep = 1;
    // Runs one whole command and expects no message to the user. A failed assertion inside leaves
    // only this lambda, and the test goes on to its next checks.
    const auto import = [&](const auto& read) {
        ListImport im(ImportContext(DefaultListKindCodecs()));
        im.ResetListImport();
        ASSERT_TRUE(read(im));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    };
    const auto path = Path("offsets.csv");
    ASSERT_TRUE(ExportToFile(ExportContext(DefaultListKindCodecs()), list_kind::RepeaterOffsets, path));
    import([&](ListImport& im) { return im.ImportFromFile(list_kind::RepeaterOffsets, path); });
    // Exported and read back in the same order, both choices must keep their numbers; an exact
    // comparison of the frequencies could lose them.
    EXPECT_EQ(w.RadioSettings.Optional.UhfAutoRep, 2);
    EXPECT_EQ(w.RadioSettings.Optional.VhfAutoRep, 1);

    // The same offsets in another order, starting from the values the first import brought: 7.98
    // kHz is now third and 600 kHz second, so UHF becomes 3 and VHF 2. The header comes from the
    // program's texts, as the column names depend on its language.
    const std::string other = "\"" + lang_->GetLangText(11800, "OTHER") + "\",\"" + lang_->GetLangText(11801, "OTHER") +
                              "\"\r\n\"1\",\"5.00000 MHz\"\r\n\"2\",\"600.00 KHz\"\r\n\"3\",\"7.98 KHz\"\r\n";
    import([&](ListImport& im) { return im.ImportFromBytes(list_kind::RepeaterOffsets, other, Path("other.csv")); });
    EXPECT_EQ(w.RadioSettings.Optional.UhfAutoRep, 3);
    EXPECT_EQ(w.RadioSettings.Optional.VhfAutoRep, 2);
}

// Names with "|" that came in another way (a radio read, a data file) come back from the
// program's own file without it; the kept lists that refer to the entry still find it.
TEST_F(ListCommit, KeptReferencesFollowANameThatLostItsBar) {
    // `changed` is the only line the report may hold, and also labels the case. `check` looks at
    // the working data after the commit, at the renamed entry and at whatever refers to it.
    struct Case {
        int kind;
        std::string changed;  // the report's line
        std::function<void(const DataSet&)> check;
    };
    const std::string line = Text(99027) + ",";
    const std::string first = "(" + Text(99012) + "1)";
    const Case cases[] = {
        {list_kind::Channels, line + Text(29110) + ":CH|2 -> CH2" + first,
         [](const DataSet& w) {
             EXPECT_EQ(FixedTextUtf8(w.ChannelList[0].Name), "CH2");
             const ZoneData& z = w.ZoneList[0];
             EXPECT_EQ(z.Valid, 1);
             EXPECT_EQ(z.CHs, 1);
             EXPECT_EQ(z.CH_Index[0], 0);
             EXPECT_EQ(z.CurWorkCH_Sub, 0);
             EXPECT_EQ(w.RadioSettings.Alarm.AnaChan, 0);
         }},
        {list_kind::TalkGroups, line + Text(29115) + ":TG|A -> TGA" + first,
         [](const DataSet& w) {
             EXPECT_EQ(FixedTextUtf8(w.TalkGroupList[0].Name), "TGA");
             EXPECT_EQ(w.RxGroupLists[4].G_Count, 1);
             EXPECT_EQ(w.RxGroupLists[4].ContactID[0], 0);
             EXPECT_EQ(w.ChannelList[0].Call_ID_Index, 0);
         }},
        {list_kind::RoamingChannels, line + Text(29127) + ":R|1 -> R1" + first,
         [](const DataSet& w) {
             EXPECT_EQ(FixedTextUtf8(w.RoamingChannelList[0].WCName), "R1");
             EXPECT_EQ(w.RoamingZoneList[1].RomaCH_Count, 1);
             EXPECT_EQ(w.RoamingZoneList[1].RomaCH_Index[0], 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        SetUp();
        DataSet& w = cfg_->work;
        SetFixedText(w.TalkGroupList[0].Name, "TG|A");
        // The second TG-B gets a name of its own, and the lists without members are set unused
        // below, so that the lost bar is the only thing the command has to tell.
        SetFixedText(w.TalkGroupList[2].Name, "TG-C");
        w.ScanLists[3].Valid = 0;
        w.RoamingZoneList[5].Valid = 0;
        for (ZoneData& z : w.ZoneList) z.Valid = 0;
        StageChannel(w, 0, "CH|2");
        w.ChannelList[0].Call_ID_Index = 0;
        ZoneData& z = w.ZoneList[0];
        z.Valid = 1;
        SetFixedText(z.ZoneName, "Z");
        z.CHs = 1;
        // Index 0 is referred to from several places at once: as the zone's member, as both its
        // current channels and as the alarm channel. All of them have to survive the change of
        // name.
        z.CH_Index[0] = 0;
        z.CurWorkCH = z.CurWorkCH_Sub = 0;
        w.RadioSettings.Alarm.AnaChan = 0;
        RoamingChannelData& r = w.RoamingChannelList[0];
        r.Valid = 1;
        r.RX_Freq = 431.0;
        r.TX_Freq = 439.0;
        SetFixedText(r.WCName, "R|1");
        w.RoamingZoneList[1].RomaCH_Count = 1;
        w.RoamingZoneList[1].RomaCH_Index[0] = 0;

        const auto path = Path("bar.csv");
        // The export changes nothing in the working data. At the commit it still holds the name
        // with the bar, while the import brings the name without it, so the references can only be
        // found if the two are matched.
        ASSERT_TRUE(ExportToFile(ExportContext(DefaultListKindCodecs()), c.kind, path));
        ListImport im(ImportContext(DefaultListKindCodecs()));
        im.ResetListImport();
        ASSERT_TRUE(im.ImportFromFile(c.kind, path));
        ASSERT_TRUE(im.CommitListImport());
        EXPECT_EQ(im.Conflicts.ImportConflictLines, std::vector<std::string>{c.changed});
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        c.check(w);
    }
}

// ---- Indexed finders against the linear ones ---------------------------------------------------

void RandomNames(std::mt19937& rng, DataSet& d) {
    // Five names for whole lists make many duplicates, so the finders have to agree on which of
    // several entries wins. "C " has a trailing blank and "" is an empty name, both edge cases of
    // the comparison by key.
    const char* pool[] = {"A", "B", "C ", "", "D"};
    const auto name = [&] { return pool[rng() % 5]; };
    // About a third of the entries are unused but still have names, which a finder must pass over.
    const auto used = [&] { return static_cast<Integer>(rng() % 3 == 0 ? 0 : 1); };
    for (auto& c : d.ChannelList) {
        c.Valid = used();
        SetFixedText(c.Name, name());
        c.Type = static_cast<Integer>(rng() % 4);
        // Few frequencies and offsets, so that channels often agree in name and differ only here:
        // 430 with an offset of 5 gives 435, one of the transmit frequencies the test asks for.
        c.RX_Fre = 430.0 + (rng() % 2);
        c.Dup = static_cast<Integer>(rng() % 3);
        c.Offset_Fre = (rng() % 2) * 5.0;
    }
    for (auto& c : d.TalkGroupList) {
        c.Valid = used();
        SetFixedText(c.Name, name());
        c.Call_Type = static_cast<Integer>(rng() % 3);
        c.Code = static_cast<Long>(rng() % 3);
    }
    // The comma operator evaluates used() before name(), so the random numbers are drawn in a
    // fixed order and a seed gives the same data in each run.
    for (auto& r : d.RadioIDList) r.Valid = used(), SetFixedText(r.Name, name());
    for (auto& s : d.ScanLists) s.Valid = used(), SetFixedText(s.Name, name());
    for (auto& g : d.RxGroupLists) g.Valid = used(), SetFixedText(g.G_Name, name());
    for (auto& z : d.ZoneList) z.Valid = used(), SetFixedText(z.ZoneName, name());
    for (auto& z : d.RoamingZoneList) z.Valid = used(), SetFixedText(z.Name, name());
    for (auto& c : d.RoamingChannelList) c.Valid = used(), SetFixedText(c.WCName, name());
}

// The names by the key the commit compares them by: without the blank that "C " keeps before its
// end mark.
void KeyNames(DataSet& d) {
    // The key is a view into the field itself. It is copied to a string first, because the field
    // would otherwise be overwritten while it is being read.
    const auto key = [](auto& field) { SetFixedText(field, std::u16string(NameKeyView(field.view()))); };
    for (auto& c : d.ChannelList) key(c.Name);
    for (auto& c : d.TalkGroupList) key(c.Name);
    for (auto& r : d.RadioIDList) key(r.Name);
    for (auto& s : d.ScanLists) key(s.Name);
    for (auto& g : d.RxGroupLists) key(g.G_Name);
    for (auto& z : d.ZoneList) key(z.ZoneName);
    for (auto& z : d.RoamingZoneList) key(z.Name);
    for (auto& c : d.RoamingChannelList) key(c.WCName);
}

// The commit's finders answer as the linear ones answer on the names by their key.
TEST(CommitFinders, AgreeWithTheLinearFinders) {
    const DataSetPtr d = NewDataSet();
    const DataSetPtr keyed = NewDataSet();
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        // The random names go into `keyed` and are copied to `d` before KeyNames shortens them.
        // `d` keeps "C " while `keyed` has "C", and the two are otherwise equal, so an index found
        // in one can be compared with the other.
        RandomNames(rng, *keyed);
        *d = *keyed;
        KeyNames(*keyed);
        // New finders for each seed, as the data they search has been replaced.
        CommitFinders f(*d);
        // "nobody" is in no list and asks for the fallbacks; "C" must also find the entries
        // written "C ".
        for (const std::u16string name : {u"A", u"B", u"C", u"", u"D", u"nobody"}) {
            for (const double rx : {430.0, 431.0}) {
                for (const double tx : {430.0, 435.0, 431.0}) {
                    EXPECT_EQ(f.FindChannelByNameFre(name, rx, tx), FindChannelByNameFre(*keyed, name, rx, tx));
                }
            }
            EXPECT_EQ(f.FindChannelByName(name), FindChannelByName(*keyed, name));
            // Entries have types and ids from 0 to 2, so -1 is a value none of them holds. The
            // flag changes with the seed, so both its settings are compared.
            for (const int type : {-1, 0, 1, 2}) {
                for (const Long id : {-1, 0, 1, 2}) {
                    // Fallbacks such as -7, -3 and -5 can't be an index, so a fallback is never
                    // mistaken for an entry found.
                    EXPECT_EQ(f.FindContactByName(name, -7, seed % 2 == 0, id, type),
                              FindContactByName(*keyed, name, -7, seed % 2 == 0, id, type));
                }
            }
            EXPECT_EQ(f.FindRadioIdByName(name, -3), FindRadioIdByName(*keyed, name, -3));
            EXPECT_EQ(f.FindScanListByName(name, 255), FindScanListByName(*keyed, name, 255));
            EXPECT_EQ(f.FindRxGroupListByName(name, 0), FindRxGroupListByName(*keyed, name, 0));
            EXPECT_EQ(f.FindZoneByName(name, 0), FindZoneByName(*keyed, name, 0));
            EXPECT_EQ(f.FindRoamZoneByName(name, 1), FindRoamZoneByName(*keyed, name, 1));
            // The commit's own finders, against their plain reading.
            long group = -1, roam = -1, typed = -1, firstDigital = -1;
            // The first used talk group of call type 1 with the name wins; the loop ends as soon
            // as one is found.
            for (std::size_t i = 0; i < d->TalkGroupList.size() && group < 0; ++i) {
                const auto& c = d->TalkGroupList[i];
                if (c.Valid > 0 && c.Call_Type == 1 && NameKeyView(c.Name.view()) == NameKeyView(name)) group = static_cast<long>(i);
            }
            for (std::size_t i = 0; i < d->RoamingChannelList.size() && roam < 0; ++i) {
                const auto& c = d->RoamingChannelList[i];
                if (c.Valid > 0 && NameKeyView(c.WCName.view()) == NameKeyView(name)) roam = static_cast<long>(i);
            }
            for (std::size_t i = 0; i < d->ChannelList.size(); ++i) {
                const auto& c = d->ChannelList[i];
                // Types 1 and 3 both count for a search with type 1, as only the remainder by 2 is
                // compared.
                if (c.Valid <= 0 || c.Type % 2 != 1) continue;
                if (firstDigital < 0) firstDigital = static_cast<long>(i);
                if (typed < 0 && NameKeyView(c.Name.view()) == NameKeyView(name)) typed = static_cast<long>(i);
            }
            EXPECT_EQ(f.FindGroupCallByName(name), group);
            EXPECT_EQ(f.FindRoamChannelByName(name), roam);
            // Without a match by name the first used channel of the right type is expected, and
            // not the fallback of -5.
            EXPECT_EQ(f.FindChannelByNameType(name, -5, 1), typed >= 0 ? typed : firstDigital);
        }
    }
}

}  // namespace
}  // namespace k230r
