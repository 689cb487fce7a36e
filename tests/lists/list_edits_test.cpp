/*
 * Exercises copying, cutting, pasting, deleting, inserting and moving list rows on one
 * configuration that the whole suite shares. The fixture empties the tables before each test and
 * builds a new clipboard and a new editor over them; a test then fills a few records, edits by row
 * number and looks at the records, the references to them, the clipboard marks and the messages.
 * Rows count from one and table indexes from zero, so row 5 is index 4. The two long random tests
 * at the end compare the code with a slower way to the same answer: a block delete with single
 * deletes, and the indexed ID checks with a plain scan.
 */
#include "lists/list_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "lists/name_lookup.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "support/recording_redraw.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

// Sets just the fields named here and leaves the rest as they were, so a test that needs a blank
// record must clear the slot first. The ID is the row number, index plus one. The frequency
// differs per slot: index 4 gets 400.05.
ChannelData& UsedChannel(DataSet& d, int index, const char* name, Integer type = 0) {
    auto& c = d.ChannelList[static_cast<std::size_t>(index)];
    c.ID = static_cast<Integer>(index + 1);
    c.Valid = 1;
    c.Type = type;
    c.RX_Fre = 400 + index * 0.0125;
    SetFixedText(c.Name, name);
    return c;
}

// A call type of 1 is a group call and 0 a private call. The difference decides which rows may be
// removed and which DMR IDs clash.
ContactData& UsedTalkGroup(DataSet& d, int index, const char* name, Integer callType, Long code) {
    auto& c = d.TalkGroupList[static_cast<std::size_t>(index)];
    c.ID = index + 1;
    c.Valid = 1;
    c.Call_Type = callType;
    c.Code = code;
    SetFixedText(c.Name, name);
    return c;
}

template <std::size_t N>
void SetMembers(Integer& count, std::array<Integer, N>& members, std::initializer_list<int> values) {
    // Unused slots hold -1, so {8, 9} gives a count of 2 and the array 8, 9, -1, -1 and so on. The
    // caller must pass no more than N values, as the count serves as the write index.
    members.fill(-1);
    count = 0;
    for (const int v : values) members[static_cast<std::size_t>(count++)] = static_cast<Integer>(v);
}

std::vector<int> ZoneMembers(const ZoneData& z) {
    // The count is clamped because some tests store counts beyond the array; 300 then reads as the
    // full array rather than past it.
    return {z.CH_Index.begin(), z.CH_Index.begin() + std::clamp<int>(z.CHs, 0, kZoneMembers)};
}

// The configuration and the texts are static and outlive a single test, while notifier, redraw
// recorder, clipboard and editor belong to one test. Anything a test changes that SetUp does not
// reset stays visible to the next test.
class ListEditing : public ConfigurationSuite {
protected:
    static void SetUpTestSuite() {
        ConfigurationSuite::SetUpTestSuite();
        texts_ = new LanguageTexts(ShippedTexts());
    }
    static void TearDownTestSuite() {
        ConfigurationSuite::TearDownTestSuite();
        delete texts_;
        texts_ = nullptr;
    }
    void SetUp() override {
        // MendedEdits also calls SetUp between its cases, so it must give a clean start when run
        // more than once on the same fixture.
        ClearListTables(d());
        // Just the first entry is emptied here; the ID check test, which uses more of this list,
        // switches its entries off itself.
        d().DigitalContactList[0] = {};
        d().Legacy44List1 = d().Legacy44List2 = d().Legacy44List3 = {};
        cfg_->ClipboardFilled = {};
        cfg_->ContactPage = 0;
        clipboard_ = std::make_unique<ListClipboard>();
        // The editor is built last because it is given the clipboard created just above; an editor
        // from an earlier SetUp call would have been given the old one.
        edits_ = std::make_unique<ListEdits>(*cfg_, *clipboard_, redraw_, ansi_, notifier_, *texts_);
    }

    static DataSet& d() { return cfg_->work; }
    ListEdits& edits() { return *edits_; }

    static LanguageTexts* texts_;
    CodePageConverter ansi_{kCodePageWestern};
    ScriptedNotifier notifier_;
    RecordingRedraw redraw_;
    std::unique_ptr<ListClipboard> clipboard_;
    // Declared after the objects it is given, so it is destroyed before them.
    std::unique_ptr<ListEdits> edits_;
};
LanguageTexts* ListEditing::texts_ = nullptr;

TEST_F(ListEditing, ListsThatCopyButNeverPaste) {
    d().RadioIDList[0].Valid = 1;
    d().AddressBookList[0].Valid = 1;
    d().SmsList1[0].Valid = 1;
    d().DigitalContactList[0].Valid = 1;
    // The second and third message lists were given no used row, yet copying must still set their
    // marks: an empty row can be copied too.
    for (const int list : {ListRadioIds, ListAddressBook, ListSms1, ListSms2, ListSms3, ListDigitalContacts}) {
        SCOPED_TRACE(list);
        edits().CopyListRow(list, 1);
        EXPECT_NE(cfg_->ClipboardFilled[static_cast<std::size_t>(list)], 0);
        const auto before = d().RadioIDList[1];
        EXPECT_FALSE(edits().PasteListRow(list, 2));
        EXPECT_EQ(d().RadioIDList[1], before);
    }
    // These lists take no part in the clipboard at all. The marks start at zero from SetUp and
    // must stay there after a copy.
    for (const int list : {ListGpsZones, ListArc4Keys, ListNone, ListAesKeys, ListAutoRepeaterOffsets, ListEncryptionCodes}) {
        edits().CopyListRow(list, 1);
        EXPECT_EQ(cfg_->ClipboardFilled[static_cast<std::size_t>(list)], 0) << list;
        EXPECT_FALSE(edits().PasteListRow(list, 1)) << list;
    }
}

TEST_F(ListEditing, MessageListsShareOneBuffer) {
    d().SmsList1[4] = {.Valid = 1, .Number = 77};
    edits().CopyListRow(ListSms1, 5);
    // Row 5 of one list lands in row 9 of another. The message number travels with the record,
    // while the ID becomes that of the row it is pasted into.
    EXPECT_TRUE(edits().PasteListRow(ListPrefabSms, 9));
    EXPECT_EQ(d().PrefabSmsList[8].Number, 77);
    EXPECT_EQ(d().PrefabSmsList[8].ID, 9);

    edits().CopyListRow(ListSms2, 1);
    // Copying from the second list clears the mark of the first, since the shared buffer now holds
    // the later message.
    EXPECT_EQ(cfg_->ClipboardFilled[ListSms1], 0);
    EXPECT_NE(cfg_->ClipboardFilled[ListSms2], 0);
    EXPECT_TRUE(edits().PasteListRow(ListPrefabSms, 9));
    EXPECT_EQ(d().PrefabSmsList[8].Valid, 0) << "an empty message empties the row";
}

TEST_F(ListEditing, PastedChannelTakesTheRowsNumberAndAUniqueName) {
    auto& source = UsedChannel(d(), 0, "Base");
    source.Power = 3;
    source.CC = 7;
    edits().CopyListRow(ListChannels, 1);
    ASSERT_TRUE(edits().PasteListRow(ListChannels, 7));
    // The expected record is the source with the new row's ID. The name is checked by itself and
    // then blanked on both sides, so the final comparison covers all the other fields.
    ChannelData expected = source;
    expected.ID = 7;
    SetFixedText(expected.Name, "");
    ChannelData pasted = d().ChannelList[6];
    // Row 1 still bears the name Base, so the pasted channel gets a number appended.
    EXPECT_EQ(FixedTextUtf8(pasted.Name), "Base1");
    pasted.Name = expected.Name;
    EXPECT_EQ(pasted, expected);
}

TEST_F(ListEditing, VfoRowsAreCopiedButStay) {
    UsedChannel(d(), kVfoA, "VFO A");
    UsedChannel(d(), kVfoB, "VFO B");
    // Row 4001 is VFO A. The cut answers false because the row stays, but the copy to the
    // clipboard has been made.
    EXPECT_FALSE(edits().CutListRow(ListChannels, 4001));
    EXPECT_EQ(d().ChannelList[kVfoA].Valid, 1);
    EXPECT_NE(cfg_->ClipboardFilled[ListChannels], 0);
    edits().DeleteListRow(ListChannels, 4002);
    EXPECT_EQ(d().ChannelList[kVfoB].Valid, 1);

    // A VFO takes only a used channel, and keeps its own name.
    edits().CopyListRow(ListChannels, 5);  // empty
    EXPECT_FALSE(edits().PasteListRow(ListChannels, 4002));
    // The copy above was of an empty row and was refused; the same row is now filled and copied
    // again.
    UsedChannel(d(), 4, "Five").Power = 2;
    edits().CopyListRow(ListChannels, 5);
    EXPECT_TRUE(edits().PasteListRow(ListChannels, 4002));
    EXPECT_EQ(d().ChannelList[kVfoB].Power, 2);
    // The VFO takes the channel's settings, here the power, but neither its ID nor its name.
    EXPECT_EQ(d().ChannelList[kVfoB].ID, 4002);
    EXPECT_EQ(FixedTextUtf8(d().ChannelList[kVfoB].Name), "VFO B");
}

TEST_F(ListEditing, TheLastGroupCallStays) {
    // The second entry is a private call, so row 1 is the one group call in the table.
    UsedTalkGroup(d(), 0, "Only", 1, 1);
    UsedTalkGroup(d(), 1, "Private", 0, 2);
    // The cut answers true although the row stays in place; the clipboard still receives the copy.
    EXPECT_TRUE(edits().CutListRow(ListTalkGroups, 1));
    EXPECT_EQ(d().TalkGroupList[0].Valid, 1);
    EXPECT_EQ(FixedTextUtf8(clipboard_->TalkGroup.Name), "Only");
    edits().DeleteListRow(ListTalkGroups, 1);
    EXPECT_EQ(d().TalkGroupList[0].Valid, 1);
    // It gives way to another group call only.
    edits().CopyListRow(ListTalkGroups, 2);
    EXPECT_FALSE(edits().PasteListRow(ListTalkGroups, 1));
    EXPECT_EQ(d().TalkGroupList[0].Call_Type, 1);
}

TEST_F(ListEditing, DeleteEmptiesAZoneWhereCutKeepsIt) {
    // Both rounds use the same zone, so everything the first one changed is set again at the top
    // of the loop.
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "Cut" : "Delete");
        UsedChannel(d(), 0, "Base");
        auto& zone = d().ZoneList[3];
        zone.Valid = 1;
        SetMembers(zone.CHs, zone.CH_Index, {0});
        SetFixedText(zone.ZoneName, "Town");
        d().RadioSettings.Optional.Work_Zone1 = 3;
        if (cut) {
            EXPECT_TRUE(edits().CutListRow(ListZones, 4));
        } else {
            edits().DeleteListRow(ListZones, 4);
        }
        EXPECT_EQ(zone.Valid, 0);
        // A cut just clears the used flag and leaves name and members in the record, while a
        // delete wipes them as well.
        EXPECT_EQ(FixedTextUtf8(zone.ZoneName), cut ? "Town" : "");
        EXPECT_EQ(zone.CHs, cut ? 1 : 0);
        // The work zone pointed at index 3, the row that went, and falls back to the first zone
        // either way.
        EXPECT_EQ(d().RadioSettings.Optional.Work_Zone1, 0);
    }
}

TEST_F(ListEditing, InsertMovesChannelsAndWhatNamesThem) {
    // Channels 1 to 3999 are used and 4000 is free, which leaves the one slot an insert needs to
    // push the rest down.
    for (int i = 0; i < 3999; ++i) UsedChannel(d(), i, ("Ch" + std::to_string(i + 1)).c_str(), static_cast<Integer>(i % 2));
    d().ChannelList[3999].ID = 4000;
    d().ChannelList[19].Valid = 0;  // an empty slot moves too
    auto& zone = d().ZoneList[0];
    zone.Valid = 1;
    // The insert happens at index 9. Member 8 lies before it and must stay, while 9, 10 and 3998
    // must each grow by one.
    SetMembers(zone.CHs, zone.CH_Index, {8, 9, 10, 3998});
    zone.CurWorkCH = 9;
    zone.CurWorkCH_Sub = 3998;
    auto& scan = d().ScanLists[0];
    scan.Valid = 1;
    SetMembers(scan.CHs, scan.CH_Index, {9});
    // Priority channels are stored as index plus two, so 11 must become 12. The 1 below is smaller
    // than 2, the value for the first channel, and must not move.
    scan.ScanSet.Scn_PriorityCH1 = 11;  // channel index 9
    scan.ScanSet.Scn_PriorityCH2 = 1;
    // The alarm channels are plain indexes: 10 lies behind the insert and becomes 11, 1 lies
    // before it and stays.
    d().RadioSettings.Alarm.AnaChan = 10;
    d().RadioSettings.Alarm.DigiChan = 1;
    UsedChannel(d(), kVfoA, "Clip");
    // The new row is filled from the clipboard, so a channel has to be copied before the insert.
    edits().CopyListRow(ListChannels, 4001);

    ASSERT_TRUE(edits().InsertChannelRow(ListChannels, 10));
    const auto& list = d().ChannelList;
    EXPECT_EQ(FixedTextUtf8(list[9].Name), "Clip1") << "VFO A is named Clip";
    EXPECT_EQ(FixedTextUtf8(list[10].Name), "Ch10");
    EXPECT_EQ(FixedTextUtf8(list[3999].Name), "Ch3999");
    EXPECT_EQ(FixedTextUtf8(list[8].Name), "Ch9");
    // The empty slot at index 19 has moved to 20 along with its neighbours; gaps are not closed.
    EXPECT_EQ(list[20].Valid, 0);
    // IDs belong to the rows, not to the channels that moved, so they must still run from 1 to
    // 4000 without a break.
    for (int i = 0; i < 4000; ++i) ASSERT_EQ(list[static_cast<std::size_t>(i)].ID, i + 1);
    EXPECT_EQ(ZoneMembers(zone), (std::vector<int>{8, 10, 11, 3999}));
    EXPECT_EQ(zone.CurWorkCH, 10);
    EXPECT_EQ(zone.CurWorkCH_Sub, 3999);
    EXPECT_EQ(scan.CH_Index[0], 10);
    EXPECT_EQ(scan.ScanSet.Scn_PriorityCH1, 12);
    EXPECT_EQ(scan.ScanSet.Scn_PriorityCH2, 1);
    EXPECT_EQ(d().RadioSettings.Alarm.AnaChan, 11);
    EXPECT_EQ(d().RadioSettings.Alarm.DigiChan, 1);

    // Without a channel in the clipboard the row stays empty.
    cfg_->ClipboardFilled = {};
    // The first insert filled channel 4000. It is freed here, because an insert is refused while
    // that channel is used.
    d().ChannelList[3999].Valid = 0;
    ASSERT_TRUE(edits().InsertChannelRow(ListChannels, 1));
    EXPECT_EQ(d().ChannelList[0].Valid, 0);
    EXPECT_EQ(FixedTextUtf8(d().ChannelList[1].Name), "Ch1");
}

TEST_F(ListEditing, MoveExchangesTwoChannelsAndTheirReferences) {
    UsedChannel(d(), 4, "Five");
    UsedChannel(d(), 5, "Six");
    auto& zone = d().ZoneList[0];
    zone.Valid = 1;
    SetMembers(zone.CHs, zone.CH_Index, {4});
    // Both current channels of the zone name the channel about to move, so they have to follow it
    // from index 4 to 5.
    zone.CurWorkCH = zone.CurWorkCH_Sub = 4;
    EXPECT_TRUE(edits().MoveListRow(ListChannels, 5, +1));
    EXPECT_EQ(FixedTextUtf8(d().ChannelList[4].Name), "Six");
    EXPECT_EQ(FixedTextUtf8(d().ChannelList[5].Name), "Five");
    // The channels change places but the IDs stay with their rows.
    EXPECT_EQ(d().ChannelList[4].ID, 5);
    EXPECT_EQ(d().ChannelList[5].ID, 6);
    EXPECT_EQ(ZoneMembers(zone), std::vector<int>{5});
    EXPECT_EQ(zone.CurWorkCH, 5);

    EXPECT_FALSE(edits().MoveListRow(ListChannels, 1, -1));
    // Row 4000 is the last ordinary channel, and a move down would cross into the VFO rows. From
    // row 4001 a move down is refused as well; the two VFOs are exchanged from row 4002 upwards.
    EXPECT_FALSE(edits().MoveListRow(ListChannels, 4000, +1));
    EXPECT_FALSE(edits().MoveListRow(ListChannels, 4001, +1));
    EXPECT_TRUE(edits().MoveListRow(ListChannels, 4002, -1));  // the two VFOs
    // Other lists move nothing and leave the clipboard alone.
    d().ZoneList[1].Valid = 1;
    EXPECT_FALSE(edits().MoveListRow(ListZones, 2, -1));
    EXPECT_EQ(d().ZoneList[1].Valid, 1);
    EXPECT_EQ(cfg_->ClipboardFilled[ListZones], 0);
}

TEST_F(ListEditing, MendedEdits) {
    // One case prepares the data, makes its edit, checks the result and names the exact messages
    // the user should see; an empty list demands silence.
    struct Case {
        const char* what;
        std::function<void(DataSet&)> setUp;
        std::function<void(ListEdits&)> edit;
        std::function<void(const DataSet&)> check;
        std::vector<std::string> messages;
    };
    // Marks every entry of the three 44 lists and the first of the 52 list as used. An edit that
    // strays from its own list into these tables then shows up as a cleared mark.
    const auto legacyMarks = [](DataSet& d) {
        for (auto* list : {&d.Legacy44List1, &d.Legacy44List2, &d.Legacy44List3}) {
            for (auto& e : *list) e = {.ID = 1, .Valid = 1};
        }
        d.Legacy52List[0] = {.ID = 1, .Valid = 1};
    };
    const auto legacyKept = [](const DataSet& d) {
        for (const auto* list : {&d.Legacy44List1, &d.Legacy44List2, &d.Legacy44List3}) {
            for (const auto& e : *list) ASSERT_EQ(e.Valid, 1);
        }
        EXPECT_EQ(d.Legacy52List[0].Valid, 1);
    };
    // Taken from the same texts the editor uses, so the expectation does not depend on the
    // wording.
    const std::string insertRefused = texts_->GetLangText(98003, "OTHER");
    const Case cases[] = {
        {"insert while channel 4000 is used",
         [](DataSet& d) {
             // With channel 4000 in use an insert would push it off the end of the list, so
             // nothing may move and the user is told.
             UsedChannel(d, 3999, "Last");
             UsedChannel(d, 0, "First");
         },
         [](ListEdits& e) { EXPECT_FALSE(e.InsertChannelRow(ListChannels, 1)); },
         [](const DataSet& d) {
             EXPECT_EQ(FixedTextUtf8(d.ChannelList[3999].Name), "Last");
             EXPECT_EQ(FixedTextUtf8(d.ChannelList[0].Name), "First");
         },
         {insertRefused}},
        {"VFO A up onto channel 4000",
         [](DataSet& d) {
             // A VFO must not trade places with an ordinary channel. This refusal comes without a
             // message.
             UsedChannel(d, 3999, "Last");
             UsedChannel(d, kVfoA, "VFO A");
         },
         [](ListEdits& e) { EXPECT_FALSE(e.MoveListRow(ListChannels, 4001, -1)); },
         [](const DataSet& d) {
             EXPECT_EQ(FixedTextUtf8(d.ChannelList[3999].Name), "Last");
             EXPECT_EQ(FixedTextUtf8(d.ChannelList[kVfoA].Name), "VFO A");
         },
         {}},
        {"delete a GPS zone",
         [&](DataSet& d) {
             legacyMarks(d);
             d.GpsZoneList[2] = {.GpsEnable = 1, .TargetZone = 4, .LatiDegree = 52, .LongtiKind = 1, .Radius = 500};
             SetFixedText(d.GpsZoneList[2].GpsName, "Kept");
         },
         [](ListEdits& e) { e.DeleteListRow(ListGpsZones, 3); },
         [&](const DataSet& d) {
             // The deleted row equals a default record in all but two fields: the target zone is
             // 255 and the name stays.
             GpsZoneData expected{.TargetZone = 255};
             SetFixedText(expected.GpsName, "Kept");
             EXPECT_EQ(d.GpsZoneList[2], expected);
             legacyKept(d);
         },
         {}},
        {"cut an ARC4 key",
         [&](DataSet& d) {
             legacyMarks(d);
             d.Arc4KeyList[0] = {.KeyKnown = 1, .KeyID = 9};
         },
         [](ListEdits& e) { EXPECT_TRUE(e.CutListRow(ListArc4Keys, 1)); },
         [&](const DataSet& d) {
             EXPECT_EQ(d.Arc4KeyList[0].KeyID, 0);
             legacyKept(d);
         },
         {}},
        {"cut on the list that is none", legacyMarks, [](ListEdits& e) { EXPECT_TRUE(e.CutListRow(ListNone, 1)); },
         legacyKept, {}},
        {"a private call pasted over a receive group's member",
         [](DataSet& d) {
             UsedTalkGroup(d, 0, "Group", 1, 100);
             // A second group call is needed here: the last one in the table could not be replaced
             // by a private call, and the paste would be refused.
             UsedTalkGroup(d, 1, "Other", 1, 101);
             UsedTalkGroup(d, 2, "Person", 0, 200);
             auto& g = d.RxGroupLists[0];
             g.Valid = 1;
             g.G_Count = 1;
             g.ContactID[0] = 0;
             // Group references count from one, so 1 names the first receive group.
             UsedChannel(d, 0, "Base").GroupID = 1;
         },
         [](ListEdits& e) {
             e.CopyListRow(ListTalkGroups, 3);
             EXPECT_TRUE(e.PasteListRow(ListTalkGroups, 1));
         },
         [](const DataSet& d) {
             EXPECT_EQ(d.TalkGroupList[0].Call_Type, 0);
             // The effect runs through three tables. Row 1 is no longer a group call, so it leaves
             // the receive group; that group is then empty and becomes unused; the channel that
             // named it falls back to 0.
             EXPECT_EQ(d.RxGroupLists[0].Valid, 0);
             EXPECT_EQ(d.ChannelList[0].GroupID, 0);
         },
         {}},
        {"a pasted talk group whose DMR ID is taken",
         [](DataSet& d) {
             UsedTalkGroup(d, 0, "Group", 1, 5);
             UsedTalkGroup(d, 1, "Six", 1, 6);
             UsedTalkGroup(d, 2, "Private", 0, 7);
         },
         [](ListEdits& e) {
             e.CopyListRow(ListTalkGroups, 1);
             EXPECT_TRUE(e.PasteListRow(ListTalkGroups, 5));
             EXPECT_TRUE(e.PasteListRow(ListTalkGroups, 9));
         },
         [](const DataSet& d) {
             // The copied ID is 5. For row 5, the numbers 5 and 6 are taken and 7 is the first
             // that no group call has.
             EXPECT_EQ(d.TalkGroupList[4].Code, 7) << "5 and 6 are group calls already; 7 is a private call's";
             EXPECT_EQ(d.TalkGroupList[4].ID, 5);
             EXPECT_EQ(FixedTextUtf8(d.TalkGroupList[4].Name), "Group1");
             // Row 9 gets 9 although 8 is free too, which fits a search that starts at the row's
             // own number and not at the copied ID.
             EXPECT_EQ(d.TalkGroupList[8].Code, 9);
         },
         {}},
        {"an empty roaming channel pasted",
         [](DataSet& d) {
             d.RoamingChannelList[0].Valid = 1;
             auto& z = d.RoamingZoneList[0];
             z.Valid = 1;
             // Both roaming channels are members, though just the first is used.
             SetMembers(z.RomaCH_Count, z.RomaCH_Index, {0, 1});
         },
         [](ListEdits& e) {
             e.CopyListRow(ListRoamingChannels, 2);
             EXPECT_TRUE(e.PasteListRow(ListRoamingChannels, 1));
         },
         [](const DataSet& d) {
             EXPECT_EQ(d.RoamingChannelList[0].Valid, 0);
             EXPECT_EQ(d.RoamingZoneList[0].RomaCH_Count, 1);
             // The remaining member moves up to close the gap. It names an unused channel as well,
             // but only references to the overwritten row are taken out.
             EXPECT_EQ(d.RoamingZoneList[0].RomaCH_Index[0], 1);
         },
         {}},
        {"rows outside their lists",
         [](DataSet& d) { UsedChannel(d, 0, "Base"); },
         [](ListEdits& e) {
             // Rows 0 and 4003 lie just outside the 4002 channel rows. The next calls step past
             // the end of other lists, and the insert aims at a VFO row.
             EXPECT_FALSE(e.CutListRow(ListChannels, 0));
             EXPECT_FALSE(e.CutListRow(ListChannels, 4003));
             EXPECT_FALSE(e.PasteListRow(ListZones, 251));
             EXPECT_FALSE(e.InsertChannelRow(ListChannels, 4001));
             e.DeleteListRow(ListGpsZones, 33);
             // A range that begins outside the list is refused as a whole and not cut to fit, so
             // channel 1 must survive.
             e.DeleteListRows(ListChannels, 0, 4002);
             e.CopyListRow(ListDigitalContacts, 20001);
         },
         [](const DataSet& d) { EXPECT_EQ(d.ChannelList[0].Valid, 1); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs clean tables and an empty clipboard, since all of them share the fixture
        // of a single test.
        SetUp();
        // SetUp does not reset this entry, so it is cleared by hand before each case and once more
        // after the loop, for the tests that follow.
        d().Legacy52List[0] = {};
        c.setUp(d());
        // Messages are counted from here, so what the preparation may have caused is left out.
        notifier_.clear();
        c.edit(edits());
        c.check(d());
        EXPECT_EQ(notifier_.texts(), c.messages);
    }
    d().Legacy52List[0] = {};
}

// The tables a channel delete touches.
struct ChannelTables {
    std::array<ChannelData, kChannels> channels;
    std::array<ZoneData, kZones> zones;
    std::array<ScanListData, kScanLists> scans;
    AlarmSettingsData alarm;
    // The comparison covers every field of every record, so the two ways to delete must agree on
    // unused rows and leftover contents too.
    bool operator==(const ChannelTables&) const = default;
};

// Small channel ranges shared by few zones and scan lists, with repeated members, members and
// A/B channels outside the zone, and counts past the arrays, so that deletes meet each other.
void RandomChannelConfiguration(DataSet& d, std::uint32_t seed) {
    // Everything here depends on the seed alone, so two calls with one seed give equal tables. The
    // range test relies on that to start both ways of deleting from the same state.
    d.ChannelList = {};
    d.ZoneList = {};
    d.ScanLists = {};
    d.RadioSettings.Alarm = {};
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Between 8 and 47 channel slots are in play, and about three quarters of them are used.
    const int span = 8 + pick(40);
    for (int i = 0; i < span; ++i) {
        if (pick(4) != 0) UsedChannel(d, i, "C", static_cast<Integer>(pick(4)));
    }
    constexpr Integer kOdd[] = {-2, -1, 4000, 4001, 4002};
    // About one member in ten is odd: a negative number, one of the two VFO indexes 4000 and 4001,
    // or 4002, the first index past the table.
    const auto member = [&] { return pick(10) == 0 ? kOdd[pick(5)] : static_cast<Integer>(pick(span)); };
    for (int z = 0; z < 12; ++z) {
        auto& zone = d.ZoneList[static_cast<std::size_t>(z)];
        // About a fifth of the zones are unused, and the others hold 1 or 2, since any value above
        // zero counts as used.
        zone.Valid = static_cast<Integer>(pick(5) == 0 ? 0 : 1 + pick(2));
        zone.CHs = static_cast<Integer>(pick(12) == 0 ? 300 : pick(9));
        for (auto& m : zone.CH_Index) m = member();
        // Half of the time the current channel is the zone's first slot, so deletes often hit it;
        // otherwise it may be no member at all.
        zone.CurWorkCH = pick(2) ? zone.CH_Index[0] : member();
        zone.CurWorkCH_Sub = pick(2) ? zone.CH_Index[1] : member();
    }
    for (int s = 0; s < 12; ++s) {
        auto& scan = d.ScanLists[static_cast<std::size_t>(s)];
        scan.Valid = static_cast<Integer>(pick(5) == 0 ? 0 : 1);
        scan.CHs = static_cast<Integer>(pick(12) == 0 ? 60 : pick(7));
        for (auto& m : scan.CH_Index) m = member();
        // The values run from 0 to span + 1. As channels are stored as index plus two, that covers
        // 0, 1 and every channel in play.
        scan.ScanSet.Scn_PriorityCH1 = static_cast<Integer>(pick(span + 2));
        scan.ScanSet.Scn_PriorityCH2 = static_cast<Integer>(pick(span + 2));
    }
    d.RadioSettings.Alarm.AnaChan = static_cast<Integer>(pick(span));
    d.RadioSettings.Alarm.DigiChan = static_cast<Integer>(pick(span));
}

TEST_F(ListEditing, DeletingARangeEqualsDeletingRowByRow) {
    std::mt19937 rng(7);
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        // The first row is 1 to 50 and the block has up to 50 rows, so it may reach row 99, past
        // the channels in use.
        long first = 1 + static_cast<long>(rng() % 50);
        long last = first + static_cast<long>(rng() % 50);
        if (seed == 100) {  // the VFO rows too
            first = 1;
            last = 4002;
        }
        // The snapshot copies the tables, because the second run overwrites the originals.
        const auto snapshot = [&] {
            auto tables = std::make_unique<ChannelTables>();
            tables->channels = d().ChannelList;
            tables->zones = d().ZoneList;
            tables->scans = d().ScanLists;
            tables->alarm = d().RadioSettings.Alarm;
            return tables;
        };
        RandomChannelConfiguration(d(), seed);
        // Deleting row by row sets the standard that the block delete has to meet.
        for (long row = first; row <= last; ++row) edits().DeleteListRow(ListChannels, row);
        const auto oneByOne = snapshot();
        const std::size_t redraws = redraw_.grids.size();

        // The same seed restores the starting state, and the recorded redraws are dropped so that
        // the block's own can be counted.
        RandomChannelConfiguration(d(), seed);
        redraw_.grids.clear();
        edits().DeleteListRows(ListChannels, first, last);
        const auto atOnce = snapshot();
        ASSERT_TRUE(*atOnce == *oneByOne);
        // However many redraws the single deletes caused, the block may cause one at most, and
        // none if they caused none.
        EXPECT_EQ(redraw_.grids.size(), std::min<std::size_t>(redraws, 1));
        redraw_.grids.clear();
    }
}

// Duplicate-number checks answer from an index the data set keeps. Whatever edits the lists went
// through (an editor's OK, cut, delete, a block deleted, paste, a read that fills a whole list, an
// open that replaces the data set), every answer equals one scan of the list as it is now.
TEST_F(ListEditing, IdChecksFollowEveryEditPath) {
    const int lists[] = {ListRadioIds, ListTalkGroups, ListDigitalContacts};
    // A few slots and a few IDs, so that clashes, own entries and freed numbers happen often.
    constexpr long kSlots = 40;
    // The scan below reads just the first 40 contacts, so it can agree with the index only if all
    // the later ones are unused.
    for (auto& c : d().DigitalContactList) c.Valid = 0;
    // The records were changed directly, so the index has to be told before the first check.
    NoteListEdited(d(), ListDigitalContacts);
    constexpr Long kIds = 12;
    // The plain answer that the index is measured against: an ID is unique if no other used entry
    // has it. For talk groups and contacts, an entry with a different call type is no clash.
    const auto scanIsUnique = [&](int listType, long own, Long id, int callType) {
        bool unique = true;
        const auto scan = [&](const auto& table, bool byCallType) {
            for (std::size_t i = 0; i < table.size(); ++i) {
                const auto& e = table[i];
                if (e.Valid <= 0 || static_cast<long>(i) == own || e.Code != id) continue;
                // Radio IDs have no call type, so this comparison must not even be compiled for
                // them.
                if constexpr (requires { e.Call_Type; }) {
                    if (byCallType && e.Call_Type != callType) continue;
                }
                unique = false;
            }
        };
        if (listType == ListRadioIds) scan(d().RadioIDList, false);
        if (listType == ListTalkGroups) scan(d().TalkGroupList, true);
        // Edits reach only the first slots; the rest of the contact database stays unused.
        if (listType == ListDigitalContacts) scan(std::span(d().DigitalContactList).first(kSlots), true);
        return unique;
    };
    // Stores used flag, number and call type straight into the record, as an editor's OK or a
    // decoder does.
    const auto setEntry = [&](int listType, long index, bool used, Long id, Integer callType) {
        const auto set = [&](auto& entry) {
            // This writes past the index. Whoever calls it must report the change afterwards, for
            // one entry or for the whole list, before the next check.
            entry.Valid = used ? 1 : 0;
            entry.Code = id;
            if constexpr (requires { entry.Call_Type; }) entry.Call_Type = callType;
        };
        const auto i = static_cast<std::size_t>(index);
        if (listType == ListRadioIds) set(d().RadioIDList[i]);
        if (listType == ListTalkGroups) set(d().TalkGroupList[i]);
        if (listType == ListDigitalContacts) set(d().DigitalContactList[i]);
    };
    // A second data set, for the step that replaces the whole set; it starts as a copy of the
    // current one.
    auto saved = NewDataSet(d());
    std::mt19937 rng(39);
    long checks = 0;
    for (int step = 0; step < 5000; ++step) {
        const int listType = lists[rng() % 3];
        const long index = static_cast<long>(rng() % kSlots);
        const Long id = static_cast<Long>(rng() % kIds);
        const auto callType = static_cast<Integer>(rng() % 3);
        // Of the 128 values, 0 to 18 edit and the other 109 check, so several checks usually fall
        // between two edits.
        switch (rng() % 128) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
            case 7:  // one entry edited
                setEntry(listType, index, rng() % 4 != 0, id, callType);
                NoteEntryEdited(d(), listType, index);
                break;
            case 8:
            // Row numbers are index plus one. No report follows here or after cut, paste and block
            // delete: the editor has to keep the index up to date by itself.
            case 9: edits().DeleteListRow(listType, index + 1); break;
            case 10:
            case 11: edits().CutListRow(listType, index + 1); break;
            case 18: {  // a block of rows deleted at once
                // The block covers up to eight rows and is cut off at slot 39, the last one the
                // scan looks at.
                const long last = std::min<long>(kSlots - 1, index + static_cast<long>(rng() % 8));
                edits().DeleteListRows(listType, index + 1, last + 1);
                break;
            }
            case 12:
            case 13:
            case 14:  // copy a talk group, paste it elsewhere: it gets a free number
                edits().CopyListRow(ListTalkGroups, index + 1);
                edits().PasteListRow(ListTalkGroups, static_cast<long>(rng() % kSlots) + 1);
                break;
            case 15:
            case 16:  // a read or import fills the whole list, then says so once
                for (long i = 0; i < kSlots; ++i) {
                    setEntry(listType, i, rng() % 2 == 0, static_cast<Long>(rng() % kIds), static_cast<Integer>(rng() % 3));
                }
                NoteListEdited(d(), listType);
                break;
            case 17:  // an open: the data set is replaced as a whole
                // Either the current set is saved or the saved one comes back. No report follows,
                // so the assignment itself must leave an index that fits the new contents.
                if (rng() % 2 == 0) {
                    *saved = d();
                } else {
                    d() = *saved;
                }
                break;
            default: {  // checks, with the own entry, none, or one outside the list
                // The own entry is the one left out of the comparison. With -1 or 1048576 none is
                // left out, and the large number must not be used to read the table.
                const long owns[] = {index, -1, 1L << 20};
                const long own = owns[rng() % 3];
                const std::u16string text = IdToText(id);
                ASSERT_EQ(IsIdUnique(d(), own, listType, text, callType), scanIsUnique(listType, own, id, callType))
                    << "step " << step << " list " << listType << " own " << own << " id " << id << " call type "
                    << callType;
                ++checks;
            }
        }
    }
    // About 4258 checks are expected, 5000 times 109/128. The limit makes sure the loop really
    // compared answers and did not just edit.
    EXPECT_GT(checks, 3500);
}

}  // namespace
}  // namespace k230r
