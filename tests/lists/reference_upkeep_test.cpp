/*
 * Exercises the repairs that keep references between lists valid when entries are deleted,
 * created, exchanged or renumbered. The fixture's helpers fill a new DataSet, the test edits an
 * entry and then calls the repair, mostly with the entry's 1-based number and its state before the
 * edit, and reads the references back. Some stored references are indexes from 0 and others
 * numbers from 1 that keep 0 for none, so the expected values depend on the field. RecordingRedraw
 * collects the grids a repair asks to redraw and keeps adding to them within a test. The last test
 * compares two forms of the contact mapping on random data.
 */
#include "lists/reference_upkeep.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "lists/signalling_checks.h"
#include "support/kept_index_check.h"
#include "support/recording_redraw.h"

namespace k230r {
namespace {

// Copies the used part of a member array into a vector that a test can compare in one go. The
// count is clamped to 0..N, so a count from damaged data can't read past the array.
template <std::size_t N>
std::vector<int> Members(Integer count, const std::array<Integer, N>& members) {
    return {members.begin(), members.begin() + std::clamp<int>(count, 0, N)};
}
// The same for arrays of Long, as receive group lists store them; the result is a vector of long,
// so expectations must use that type too.
template <std::size_t N>
std::vector<long> Members(Integer count, const std::array<Long, N>& members) {
    return {members.begin(), members.begin() + std::clamp<int>(count, 0, N)};
}

// Fills the slots with -1 before storing the values, so leftovers from earlier use can't look like
// members. The caller must pass no more values than the array has room for, as there is no check.
template <std::size_t N, class T>
void SetMembers(Integer& count, std::array<T, N>& members, std::initializer_list<int> values) {
    members.fill(-1);
    count = 0;
    for (int v : values) members[count++] = static_cast<T>(v);
}

class ReferenceUpkeep : public ::testing::Test {
protected:
    // Table tests also call this in their loops to start each row with new data. It replaces the
    // data set alone: redraw_ keeps its entries, and references into the old data must be taken
    // again.
    void SetUp() override { data_ = NewDataSet(); }
    DataSet& data() { return *data_; }

    ChannelData& Channel(int index, Integer type = 0) {
        auto& c = data().ChannelList[index];
        c.Valid = 1;
        c.Type = type;
        return c;
    }
    // Parameters a and b become the zone's channels A and B. They needn't be among the members,
    // which some rows use to show that such a value is left alone.
    ZoneData& Zone(int index, std::initializer_list<int> members, Integer a, Integer b) {
        auto& z = data().ZoneList[index];
        z.Valid = 1;
        SetMembers(z.CHs, z.CH_Index, members);
        z.CurWorkCH = a;
        z.CurWorkCH_Sub = b;
        return z;
    }
    // A priority of 0 is off and 1 the selected channel; from 2 on it is the channel index plus 2,
    // so 6 means channel index 4.
    ScanListData& Scan(int index, std::initializer_list<int> members, Integer priority1 = 0, Integer priority2 = 0) {
        auto& s = data().ScanLists[index];
        s.Valid = 1;
        SetMembers(s.CHs, s.CH_Index, members);
        s.ScanSet.Scn_PriorityCH1 = priority1;
        s.ScanSet.Scn_PriorityCH2 = priority2;
        return s;
    }
    RxGroupListData& RxGroup(int index, std::initializer_list<int> members) {
        auto& g = data().RxGroupLists[index];
        g.Valid = 1;
        SetMembers(g.G_Count, g.ContactID, members);
        return g;
    }
    ContactData& TalkGroup(int index, Integer callType) {
        auto& c = data().TalkGroupList[index];
        c.Valid = 1;
        c.Call_Type = callType;
        return c;
    }
    // Deletes the channel as the list edits do and runs the repair.
    void DeleteChannel(int index) {
        // Read before the flag is cleared: the repair sees the new state in the data and needs the
        // old one as an argument to recognise a deletion.
        const Integer old = data().ChannelList[index].Valid;
        data().ChannelList[index].Valid = 0;
        // The repair takes the channel's number, counted from 1, hence index + 1.
        FixChannelRefs(data(), index + 1, old, redraw_);
    }

    DataSetPtr data_;
    RecordingRedraw redraw_;
};

// ---- Channels --------------------------------------------------------------------------------

TEST_F(ReferenceUpkeep, DeletingTheOnlyMemberEmptiesZoneAndScanList) {
    Channel(4);
    Zone(0, {4}, 4, 4);
    // Priority 6 is channel index 4, the one being deleted, and 1 is the selected channel. Both
    // must end at 0, the second because the whole list becomes unused.
    Scan(0, {4}, 6, 1);
    DeleteChannel(4);
    const auto& zone = data().ZoneList[0];
    EXPECT_EQ(zone.Valid, 0);
    EXPECT_EQ(zone.CHs, 0);
    EXPECT_EQ(zone.CurWorkCH, 4) << "no member left to move to";
    EXPECT_EQ(zone.CurWorkCH_Sub, 4);
    const auto& scan = data().ScanLists[0];
    EXPECT_EQ(scan.Valid, 0);
    EXPECT_EQ(scan.CHs, 0);
    EXPECT_EQ(scan.ScanSet.Scn_PriorityCH1, 0) << "an unused scan list has no priority channels";
    EXPECT_EQ(scan.ScanSet.Scn_PriorityCH2, 0);
    EXPECT_EQ(redraw_.grids, std::vector<int>{ListZones});
}

// A zone, scan list, receive group list or roaming zone that a repair leaves without members is
// unused: the next default name may take its name again.
TEST_F(ReferenceUpkeep, ListsLeftEmptyFreeTheirNames) {
    const CodePageConverter ansi(kCodePageWestern);
    Channel(4);
    SetFixedText(Zone(0, {4}, 4, 4).ZoneName, "Zone 1");
    SetFixedText(Scan(0, {4}).Name, "Scan List 1");
    TalkGroup(2, 1);
    SetFixedText(RxGroup(0, {2}).G_Name, "Group List 1");
    auto& roaming = data().RoamingZoneList[0];
    roaming.Valid = 1;
    SetFixedText(roaming.Name, "Roam Zone 1");
    SetMembers(roaming.RomaCH_Count, roaming.RomaCH_Index, {7});
    // The helpers and the lines above write straight into the lists, so the edits are reported
    // together before the name indexes are built.
    NoteAllListsEdited(data());
    // Builds the kept indexes while "Zone 1" and the others are still taken. Without this the
    // indexes might first be built after the repairs, and a repair that forgets to report its
    // change would go unnoticed.
    testing::WarmKeptIndexes(data(), ansi);
    // Makes sure the starting point is right: "Zone 1" is in use, so the next default is "Zone 2".
    // Otherwise the checks at the end would prove nothing.
    ASSERT_EQ(GetDefaultZoneName(data(), 5, ansi), u"Zone 2");

    // Three repairs empty four lists: the channel takes the zone and the scan list with it, the
    // contact empties the receive group list, and roaming channel 7 the roaming zone.
    DeleteChannel(4);
    data().TalkGroupList[2].Call_Type = 0;  // made a private call, as the contact editor's OK does
    NoteEntryEdited(data(), ListTalkGroups, 2);
    // Contact number 3 is index 2; the two ones say that it was used before and that it was a
    // group call.
    FixContactRefs(data(), 3, 1, 1, redraw_);
    RemoveRoamChannelRefs(data(), 7);
    EXPECT_EQ(GetDefaultZoneName(data(), 5, ansi), u"Zone 1");
    EXPECT_EQ(GetDefaultScanListName(data(), 5, ansi), u"Scan List 1");
    EXPECT_EQ(GetDefaultRxGroupListName(data(), 5, ansi), u"Group List 1");
    EXPECT_EQ(GetDefaultRoamZoneName(data(), 5, ansi), u"Roam Zone 1");
    EXPECT_TRUE(testing::KeptIndexesAreTrue(data(), ansi, {u"Zone 1", u"Scan List 1", u"Group List 1", u"Roam Zone 1"}));
}

TEST_F(ReferenceUpkeep, ZoneChannelsAAndBMoveToRemainingMembers) {
    // A deleted channel A is replaced by the first remaining member, even if B already has it. A
    // deleted B takes the first remaining member that differs from A: with 7 and 9 left and A on
    // 7, B gets 9. Only when nothing else is left does B share A's channel.
    struct Case {
        const char* what;
        std::initializer_list<int> members;
        Integer a, b;
        std::vector<int> wantMembers;
        Integer wantA, wantB;
        Integer wantValid;
    } const cases[] = {
        {"A deleted", {4, 7, 9}, 4, 7, {7, 9}, 7, 7, 1},
        {"B deleted", {4, 7, 9}, 7, 4, {7, 9}, 7, 9, 1},
        {"B deleted, only A left", {4, 7, 7}, 7, 4, {7, 7}, 7, 7, 1},
        {"A and B deleted", {7, 4, 9}, 4, 4, {7, 9}, 7, 9, 1},
        {"held twice: every occurrence goes", {4, 9, 4}, 9, 1, {9}, 9, 1, 1},
        {"neither", {9, 4}, 9, 1, {9}, 9, 1, 1},
        {"last member", {4}, 4, 4, {}, 4, 4, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        Channel(4);
        Zone(3, c.members, c.a, c.b);
        DeleteChannel(4);
        const auto& zone = data().ZoneList[3];
        EXPECT_EQ(Members(zone.CHs, zone.CH_Index), c.wantMembers) << c.what;
        EXPECT_EQ(zone.CurWorkCH, c.wantA) << c.what;
        EXPECT_EQ(zone.CurWorkCH_Sub, c.wantB) << c.what;
        EXPECT_EQ(zone.Valid, c.wantValid) << c.what;
    }
}

TEST_F(ReferenceUpkeep, ScanPriorityFollowsTheMembers) {
    Channel(0);
    Channel(3);
    // Deleting channel index 0 must clear priority 2, which points at it, and keep 5, which points
    // at index 3.
    Scan(0, {0, 3}, 2, 5);  // channel 1, channel 4
    // Priority 1 names no fixed channel and survives. Priority 2 is cleared, since the list has no
    // such member.
    Scan(1, {3}, 1, 2);     // the selected channel; channel 1, which it does not hold
    data().ScanLists[2].ScanSet.Scn_PriorityCH1 = 5;  // unused list
    DeleteChannel(0);
    EXPECT_EQ(Members(data().ScanLists[0].CHs, data().ScanLists[0].CH_Index), (std::vector<int>{3}));
    EXPECT_EQ(data().ScanLists[0].ScanSet.Scn_PriorityCH1, 0);
    EXPECT_EQ(data().ScanLists[0].ScanSet.Scn_PriorityCH2, 5);
    EXPECT_EQ(data().ScanLists[1].ScanSet.Scn_PriorityCH1, 1);
    EXPECT_EQ(data().ScanLists[1].ScanSet.Scn_PriorityCH2, 0);
    EXPECT_EQ(data().ScanLists[2].ScanSet.Scn_PriorityCH1, 0);
}

TEST_F(ReferenceUpkeep, VfoChangeNeverTouchesZonesOrScanLists) {
    Channel(kVfoA);
    Zone(0, {kVfoA, 1}, kVfoA, kVfoA);  // a member only a damaged file could hold
    Scan(0, {kVfoA}, 0, 0);
    // Copies, not references, so the comparison after the deletion is against the state before it.
    const auto zone = data().ZoneList[0];
    const auto scan = data().ScanLists[0];
    DeleteChannel(kVfoA);
    EXPECT_EQ(data().ZoneList[0], zone);
    EXPECT_EQ(data().ScanLists[0], scan);
    // The zone grid is still redrawn once, although no zone changed.
    EXPECT_EQ(redraw_.grids, std::vector<int>{ListZones});
}

TEST_F(ReferenceUpkeep, ConfirmingAChannelOnlyRevalidatesTheAlarmChannels) {
    Channel(2, 1);  // digital
    Channel(5, 2);  // mixed analog
    Channel(9, 3);  // mixed digital
    Zone(0, {2, 5}, 2, 5);
    auto& alarm = data().RadioSettings.Alarm;
    // AnaChan accepts channel 5 and DigiChan accepts 2 or 9. A value that doesn't fit is replaced
    // by the lowest index that does, so with 2 and 5 swapped over each returns to its own kind,
    // and DigiChan gets 2 and not 9.
    struct Case {
        Integer ana, digi;
        Integer wantAna, wantDigi;
    } const cases[] = {
        {5, 9, 5, 9},         // both fine
        {2, 5, 5, 2},         // wrong kinds: the lowest channel of the right kind
        {7, 3999, 5, 2},      // unused channels
        {-1, 4000, 5, 2},     // outside the memory channels
        {32767, -32768, 5, 2},
    };
    for (const auto& c : cases) {
        alarm.AnaChan = c.ana;
        alarm.DigiChan = c.digi;
        // Channel index 2 is used before and after, so this is a confirmed edit and not a
        // deletion: zones keep their members.
        FixChannelRefs(data(), 3, 1);
        EXPECT_EQ(alarm.AnaChan, c.wantAna) << c.ana;
        EXPECT_EQ(alarm.DigiChan, c.wantDigi) << c.digi;
    }
    EXPECT_EQ(data().ZoneList[0].CHs, 2);
    for (auto& channel : data().ChannelList) channel.Valid = 0;
    // Unused before and after, so again no deletion: the alarm channels drop to 0, but no grid is
    // redrawn.
    FixChannelRefs(data(), 3, 0, redraw_);
    EXPECT_EQ(alarm.AnaChan, 0) << "no channel of that kind left";
    EXPECT_EQ(alarm.DigiChan, 0);
    EXPECT_TRUE(redraw_.grids.empty());
}

// ---- Radio IDs and contacts ------------------------------------------------------------------------

TEST_F(ReferenceUpkeep, RadioIdChanges) {
    Channel(0).Own_ID = 4;
    Channel(1).Own_ID = 6;
    data().ChannelList[2].Own_ID = 4;  // unused channel
    data().RadioIDList[4].Valid = 1;
    data().RadioIDList[6].Valid = 1;

    data().RadioIDList[4].Valid = 0;
    // Radio ID index 4 is gone. Channel 0 used it and moves to 6, the first radio ID still in use;
    // channel 1 already has 6, and unused channel 2 keeps its old value.
    FixChannelRadioIdRefs(data(), 5, 1, redraw_);
    EXPECT_EQ(data().ChannelList[0].Own_ID, 6);
    EXPECT_EQ(data().ChannelList[1].Own_ID, 6);
    EXPECT_EQ(data().ChannelList[2].Own_ID, 4);
    EXPECT_EQ(redraw_.grids, std::vector<int>{ListChannels});

    data().RadioIDList[6].Valid = 0;
    FixChannelRadioIdRefs(data(), 7, 1, redraw_);
    EXPECT_EQ(data().ChannelList[0].Own_ID, 6) << "the last radio ID gone: channels keep theirs";
    // Still the one redraw from the first deletion: when no channel changes, no new redraw is
    // asked for.
    EXPECT_EQ(redraw_.grids.size(), 1u);

    // An old state of 0 marks a new entry. As the sole radio ID it is given to the used channels,
    // which until now pointed at deleted index 6.
    data().RadioIDList[9].Valid = 1;
    FixChannelRadioIdRefs(data(), 10, 0, redraw_);
    EXPECT_EQ(data().ChannelList[0].Own_ID, 9) << "the only radio ID: every channel takes it";
    EXPECT_EQ(data().ChannelList[2].Own_ID, 4);

    data().RadioIDList[11].Valid = 1;
    FixChannelRadioIdRefs(data(), 12, 0, redraw_);
    EXPECT_EQ(data().ChannelList[0].Own_ID, 9) << "a second radio ID changes no channel";
    // Numbers 0 and 251 stand for indexes -1 and 250. Nothing is checked afterwards; the calls
    // just have to return.
    FixChannelRadioIdRefs(data(), 0, 0, redraw_);
    FixChannelRadioIdRefs(data(), 251, 0, redraw_);
}

TEST_F(ReferenceUpkeep, GroupCallTurnedPrivateLeavesEveryReceiveGroupList) {
    TalkGroup(2, 1);
    TalkGroup(5, 1);
    TalkGroup(6, 1);
    // The lists cover the outcomes: the contact is the only member, one of several, held twice, or
    // absent. Lists 0 and 2 lose their last member and become unused, list 1 closes the gap and
    // list 3 stays as it is.
    RxGroup(0, {2});
    RxGroup(1, {5, 2, 6});
    RxGroup(2, {2, 2});
    RxGroup(3, {5});
    // GroupID counts from 1 and keeps 0 for none, so values 1 to 4 refer to lists 0 to 3. Channels
    // on lists 0 and 2 must fall back to 0.
    Channel(10).GroupID = 1;
    Channel(11).GroupID = 2;
    Channel(12).GroupID = 3;
    Channel(13).GroupID = 4;

    data().TalkGroupList[2].Call_Type = 0;  // made a private call, as the contact editor's OK does
    NoteEntryEdited(data(), ListTalkGroups, 2);
    FixContactRefs(data(), 3, 1, 1, redraw_);

    EXPECT_EQ(data().RxGroupLists[0].Valid, 0);
    EXPECT_EQ(Members(data().RxGroupLists[1].G_Count, data().RxGroupLists[1].ContactID), (std::vector<long>{5, 6}));
    EXPECT_EQ(data().RxGroupLists[2].Valid, 0);
    EXPECT_EQ(data().RxGroupLists[2].G_Count, 0);
    EXPECT_EQ(data().RxGroupLists[3].G_Count, 1);
    EXPECT_EQ(data().ChannelList[10].GroupID, 0) << "its list became unused";
    EXPECT_EQ(data().ChannelList[11].GroupID, 2);
    EXPECT_EQ(data().ChannelList[12].GroupID, 0);
    EXPECT_EQ(data().ChannelList[13].GroupID, 4);
    // The order matters in this comparison: the channel grid is asked for first, then the receive
    // group grid.
    EXPECT_EQ(redraw_.grids, (std::vector<int>{ListChannels, ListRxGroups}));
}

TEST_F(ReferenceUpkeep, OneTouchEntriesFollowTheCallType) {
    // Call kinds are numbered differently from call types: group call 1 is kind 1, private call 0
    // is kind 2 and all call 2 is kind 3. An unknown type such as 7 is treated as private. Kinds 0
    // and 4 are not call kinds of this sort and stay.
    struct Case {
        Integer oldType, newType;
        Integer callKind;
        Integer wantKind;
    } const cases[] = {
        {1, 0, 1, 2}, {0, 1, 2, 1}, {0, 2, 3, 3}, {1, 7, 1, 2},
        {1, 0, 4, 4},  // a message entry keeps its kind
        {1, 0, 0, 0}, {1, 1, 3, 3},  // unchanged call type: nothing to follow
    };
    for (const auto& c : cases) {
        SetUp();
        TalkGroup(4, c.newType);
        auto& keys = data().RadioSettings.OneKey.OneKeys;
        // CallList counts from 1, so 5 is talk group index 4, the changed one. The other two keys
        // differ in one point each, CallAttr 1 or contact 6, and must not be touched.
        keys[0] = {.CallAttr = 2, .CallList = 5, .CallKind = c.callKind};
        keys[1] = {.CallAttr = 1, .CallList = 5, .CallKind = c.callKind};
        keys[2] = {.CallAttr = 2, .CallList = 6, .CallKind = c.callKind};
        FixContactRefs(data(), 5, 1, c.oldType);
        EXPECT_EQ(keys[0].CallKind, c.wantKind) << c.oldType << "->" << c.newType << " kind " << c.callKind;
        EXPECT_EQ(keys[0].CallList, 5);
        EXPECT_EQ(keys[1].CallKind, c.callKind);
        EXPECT_EQ(keys[2].CallKind, c.callKind);
    }
}

TEST_F(ReferenceUpkeep, DeletingAndCreatingContacts) {
    TalkGroup(3, 0);
    TalkGroup(8, 0);
    Channel(0).Call_ID_Index = 8;
    Channel(1).Call_ID_Index = 3;
    data().ChannelList[2].Call_ID_Index = 8;  // unused
    auto& keys = data().RadioSettings.OneKey.OneKeys;
    // Both keys hold number 9, which is talk group index 8, but only the one with CallAttr 2 is
    // treated as a contact reference and cleared on deletion.
    keys[0] = {.CallAttr = 2, .CallList = 9, .CallKind = 1};
    keys[1] = {.CallAttr = 1, .CallList = 9, .CallKind = 1};

    data().TalkGroupList[8].Valid = 0;
    FixContactRefs(data(), 9, 1, 0, redraw_);
    EXPECT_EQ(keys[0].CallList, 0);
    EXPECT_EQ(keys[1].CallList, 9);
    EXPECT_EQ(data().ChannelList[0].Call_ID_Index, 3) << "moved to the first used talk group";
    EXPECT_EQ(data().ChannelList[2].Call_ID_Index, 8);
    EXPECT_EQ(redraw_.grids, std::vector<int>{ListChannels});

    data().TalkGroupList[3].Valid = 0;
    // Index 3 was the last used talk group. With no replacement to offer, the repair leaves the
    // old value in the channels, and the next step relies on that.
    FixContactRefs(data(), 4, 1, 0);
    EXPECT_EQ(data().ChannelList[0].Call_ID_Index, 3) << "none left: channels keep theirs";

    // A contact created in an empty table is taken over by the used channels, which still hold
    // index 3. Unused channel 2 keeps 8.
    TalkGroup(20, 1);
    FixContactRefs(data(), 21, 0, 0);
    EXPECT_EQ(data().ChannelList[0].Call_ID_Index, 20) << "the first contact of an empty table";
    EXPECT_EQ(data().ChannelList[1].Call_ID_Index, 20);
    EXPECT_EQ(data().ChannelList[2].Call_ID_Index, 8);

    TalkGroup(30, 1);
    FixContactRefs(data(), 31, 0, 0);
    EXPECT_EQ(data().ChannelList[0].Call_ID_Index, 20) << "a second contact changes no channel";

    // Numbers 0 and kTalkGroups + 1 lie just outside both ends of the table; the calls must return
    // without reaching into it.
    FixContactRefs(data(), 0, 1, 1);
    FixContactRefs(data(), kTalkGroups + 1, 1, 1);
}

// ---- Exchanges -----------------------------------------------------------------------------------------

TEST_F(ReferenceUpkeep, ExchangingChannelsCarriesEveryChannelReference) {
    Zone(0, {3, 8, 1}, 3, 8);
    data().ZoneList[1] = data().ZoneList[0];
    data().ZoneList[1].Valid = 0;
    // Priority 5 is channel index 3 and 10 is index 8, so exchanging the channels turns the pair
    // into 10 and 5. The offset of 2 must be taken into account, or the wrong channels would be
    // exchanged.
    Scan(0, {8, 2}, 5, 10);
    Scan(1, {3}, 1, 0);
    data().RadioSettings.Alarm.AnaChan = 3;
    data().RadioSettings.Alarm.DigiChan = 8;
    // The same value as one of the exchanged channels, but a zone reference: it shows that the
    // exchange goes by the meaning of a field and not by its number.
    data().RadioSettings.Optional.Work_Zone1 = 3;

    // Exchanges the references alone. Both directions have to happen in one pass: replacing 3 by 8
    // and then 8 by 3 would leave 3 in both places.
    SwapListRefs(data(), 3, 8, ListChannels);

    const auto& zone = data().ZoneList[0];
    EXPECT_EQ(Members(zone.CHs, zone.CH_Index), (std::vector<int>{8, 3, 1}));
    EXPECT_EQ(zone.CurWorkCH, 8);
    EXPECT_EQ(zone.CurWorkCH_Sub, 3);
    EXPECT_EQ(data().ZoneList[1].CH_Index[0], 3) << "unused zones are left alone";
    EXPECT_EQ(Members(data().ScanLists[0].CHs, data().ScanLists[0].CH_Index), (std::vector<int>{3, 2}));
    EXPECT_EQ(data().ScanLists[0].ScanSet.Scn_PriorityCH1, 10);
    EXPECT_EQ(data().ScanLists[0].ScanSet.Scn_PriorityCH2, 5);
    EXPECT_EQ(data().ScanLists[1].ScanSet.Scn_PriorityCH1, 1);
    EXPECT_EQ(data().RadioSettings.Alarm.AnaChan, 8);
    EXPECT_EQ(data().RadioSettings.Alarm.DigiChan, 3);
    EXPECT_EQ(data().RadioSettings.Optional.Work_Zone1, 3);
}

TEST_F(ReferenceUpkeep, ExchangingZonesChangesTheWorkZonesOnly) {
    Zone(1, {1, 4}, 1, 4);
    Zone(4, {4}, 4, 4);
    auto& options = data().RadioSettings.Optional;
    // Work zones are stored as indexes from 0 and priority zones as numbers from 1, so 1 and 4
    // here refer to the same two zones as 2 and 5 below. This exchange changes the first pair
    // alone.
    options.Work_Zone1 = 1;
    options.Work_Zone2 = 4;
    options.PriZoneA = 2;
    options.PriZoneB = 5;
    const auto zones = data().ZoneList;
    SwapListRefs(data(), 1, 4, ListZones);
    EXPECT_EQ(options.Work_Zone1, 4);
    EXPECT_EQ(options.Work_Zone2, 1);
    EXPECT_EQ(options.PriZoneA, 2);
    EXPECT_EQ(options.PriZoneB, 5);
    EXPECT_EQ(data().ZoneList, zones);
}

TEST_F(ReferenceUpkeep, ExchangesOutsideTheListChangeNothing) {
    auto& roam = data().RoamingZoneList[0];
    roam.Valid = 1;
    SetMembers(roam.RomaCH_Count, roam.RomaCH_Index, {0, 7, 249});
    Zone(0, {0, 1}, 0, 1);
    SwapListRefs(data(), 7, 249, ListRoamingChannels);
    EXPECT_EQ(Members(roam.RomaCH_Count, roam.RomaCH_Index), (std::vector<int>{0, 249, 7}));

    const auto before = data().ZoneList;
    // Four calls that must change nothing: an index past the memory channels, a negative index, a
    // list type with no references to carry here, and an entry exchanged with itself.
    SwapListRefs(data(), 0, 4000, ListChannels);
    SwapListRefs(data(), -1, 1, ListChannels);
    SwapListRefs(data(), 0, 1, ListScanLists);
    SwapListRefs(data(), 7, 7, ListRoamingChannels);
    EXPECT_EQ(data().ZoneList, before);
    EXPECT_EQ(Members(roam.RomaCH_Count, roam.RomaCH_Index), (std::vector<int>{0, 249, 7}));
}

// ---- Signalling ----------------------------------------------------------------------------------------

TEST_F(ReferenceUpkeep, OneFiveToneEntryInUseTakesEveryReference) {
    auto& settings = data().RadioSettings;
    // The sole 5-tone entry in use, so any 5-tone reference that needs a replacement has to end up
    // here, as index 6.
    settings.FiveTone.Info[6].Valid = 1;  // 5-tone encode ID 7
    data().TwoToneDecodeList[2].Valid = 1;  // decode entry 3
    for (int index : {0, 1, kVfoA}) Channel(index);
    data().ChannelList[0].RPGRCODE_5T = 0;
    data().ChannelList[1].RPGRCODE_5T = 6;
    data().ChannelList[kVfoA].RPGRCODE_5T = 500;
    data().ChannelList[2].RPGRCODE_5T = 3;  // unused channel
    // The decode group counts from 1 and keeps 0 for none: 0 stays, 3 names the used entry, and
    // anything else moves to 3, whether the entry is unused, past the table or negative.
    struct Decode {
        Integer value, want;
    } const decodes[] = {{0, 0}, {3, 3}, {5, 3}, {17, 3}, {-4, 3}};
    for (int i = 0; i < 5; ++i) {
        Channel(10 + i).R2ToneDecGroup = decodes[i].value;
        data().ChannelList[10 + i].DTMFCode = 9;
        data().ChannelList[10 + i].RPGRCODE_2T = -1;
    }
    // The alarm tone is an index from 0, so 50 becomes 6, while the quick calls below hold numbers
    // from 1 and refer to the same entry as 7.
    settings.Alarm.ToneType = 2;
    settings.Alarm.Tone_ID = 50;
    // A quick call whose entry isn't in use is cleared to 0 and not moved to another entry: 7
    // stays, while 2 and 150 go. The last one has another kind, for which no entry is in use.
    settings.OneKey.Q_Call = {{{3, 7}, {3, 2}, {3, 150}, {1, 5}}};

    FixSignallingRefs(data(), redraw_);

    for (int index : {0, 1, kVfoA}) EXPECT_EQ(data().ChannelList[index].RPGRCODE_5T, 6) << index;
    EXPECT_EQ(data().ChannelList[2].RPGRCODE_5T, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data().ChannelList[10 + i].R2ToneDecGroup, decodes[i].want) << decodes[i].value;
        EXPECT_EQ(data().ChannelList[10 + i].DTMFCode, 0) << "no DTMF code in use";
        EXPECT_EQ(data().ChannelList[10 + i].RPGRCODE_2T, 0);
    }
    EXPECT_EQ(settings.Alarm.Tone_ID, 6);
    EXPECT_EQ(settings.OneKey.Q_Call[0].Call_ID, 7);
    EXPECT_EQ(settings.OneKey.Q_Call[1].Call_ID, 0);
    EXPECT_EQ(settings.OneKey.Q_Call[2].Call_ID, 0);
    EXPECT_EQ(settings.OneKey.Q_Call[3].Call_ID, 0);
    // Many channels changed, but the channel grid is asked for once.
    EXPECT_EQ(redraw_.grids, std::vector<int>{ListChannels});
}

TEST_F(ReferenceUpkeep, AlarmToneFollowsItsToneType) {
    auto& settings = data().RadioSettings;
    // A DTMF entry counts as used when its length is above 0; it has no flag like the 5-tone entry
    // in the next line.
    settings.Dtmf.EncInfo[4].Length = 3;
    settings.FiveTone.Info[9].Valid = 1;
    // Tone type 1 looks among the DTMF entries and 2 among the 5-tone ones, so ID 4 fits the first
    // and becomes 9 under the second. For types 0 and 3 the ID is left as it is, even a negative
    // one.
    struct Case {
        Integer toneType, toneId, want;
    } const cases[] = {{1, 4, 4}, {1, 9, 4}, {1, 16, 4}, {2, 9, 9}, {2, 4, 9}, {0, 77, 77}, {3, -2, -2}};
    for (const auto& c : cases) {
        settings.Alarm.ToneType = c.toneType;
        settings.Alarm.Tone_ID = c.toneId;
        FixSignallingRefs(data());
        EXPECT_EQ(settings.Alarm.Tone_ID, c.want) << c.toneType << " " << c.toneId;
    }
}

TEST_F(ReferenceUpkeep, QuickCallChecks) {
    auto& s = data().RadioSettings;
    s.Dtmf.EncInfo[0].Length = 1;
    s.Dtmf.EncInfo[15].Length = 16;
    s.TwoTone.Inf[23].Valid = 1;
    s.FiveTone.Info[99].Valid = 1;
    // The checks share one signature, so the table can hold them as function pointers. Each takes
    // a number from 1 and gives it back if the entry is in use, otherwise 0: 24 is 2-tone index
    // 23, and 25 is past the table.
    struct Case {
        Integer (*check)(const DataSet&, long);
        long number;
        Integer want;
    } const cases[] = {
        {Check_DTMFID, 1, 1},     {Check_DTMFID, 16, 16}, {Check_DTMFID, 2, 0},    {Check_DTMFID, 0, 0},
        {Check_DTMFID, 17, 0},    {Check_DTMFID, -1, 0},  {Check_2ToneID, 24, 24}, {Check_2ToneID, 1, 0},
        {Check_2ToneID, 25, 0},   {Check_5ToneID, 100, 100}, {Check_5ToneID, 101, 0}, {Check_5ToneID, 32767, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.check(data(), c.number), c.want) << c.number;
}

// ---- Whole-table clean-ups and validators ------------------------------------------------------------------

TEST_F(ReferenceUpkeep, WholeTableCleanUps) {
    auto& d = data();
    d.ScanLists[7].Valid = 1;
    d.RxGroupLists[0].Valid = 1;
    // Scan lists count from 0 with 255 for none, receive group lists from 1 with 0 for none. Used
    // here are scan list index 7 and receive group number 1, so other values must turn into their
    // list's own "none".
    struct ChannelCase {
        Integer scanList, wantScanList, groupId, wantGroupId;
    } const channels[] = {{7, 7, 1, 1}, {8, 255, 2, 0}, {255, 255, 0, 0}, {300, 255, 251, 0}, {-1, 255, -1, 0}};
    for (int i = 0; i < 5; ++i) {
        Channel(i).ScanList = channels[i].scanList;
        d.ChannelList[i].GroupID = channels[i].groupId;
    }
    // Copies the references to scan list 8 and receive group 2, neither of which is in use, into a
    // VFO.
    d.ChannelList[kVfoB] = d.ChannelList[1];
    FixChannelScanListRefs(d);
    FixChannelRxGroupRefs(d, 0, redraw_);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.ChannelList[i].ScanList, channels[i].wantScanList) << i;
        EXPECT_EQ(d.ChannelList[i].GroupID, channels[i].wantGroupId) << i;
    }
    EXPECT_EQ(d.ChannelList[kVfoB].ScanList, 255) << "the VFOs are channels too";
    EXPECT_TRUE(redraw_.grids.empty());
    // The first call has already settled the group numbers, so this redraw comes from passing -1
    // and not from a change; with 0 above there was none.
    FixChannelRxGroupRefs(d, -1, redraw_);
    EXPECT_EQ(redraw_.grids, std::vector<int>{ListChannels});

    auto& options = d.RadioSettings.Optional;
    d.ZoneList[6].Valid = 1;
    d.ZoneList[9].Valid = 1;
    options.Work_Zone1 = 9;
    // A work zone must name some zone, so 300 becomes 6, the first used one. A priority zone may
    // be none, so 251 becomes 0 instead.
    options.Work_Zone2 = 300;
    options.PriZoneA = 10;   // zone index 9, used
    options.PriZoneB = 251;  // past the table
    FixZoneRefs(d);
    EXPECT_EQ(options.Work_Zone1, 9);
    EXPECT_EQ(options.Work_Zone2, 6);
    EXPECT_EQ(options.PriZoneA, 10);
    EXPECT_EQ(options.PriZoneB, 0);
    // Number 2 is zone index 1, which is not in use, so the priority zone is cleared.
    options.PriZoneA = 2;
    FixZoneRefs(d);
    EXPECT_EQ(options.PriZoneA, 0);

    d.FMChannelList[kFmChannels - 1].Valid = 1;  // the FM VFO is never the current channel
    d.FMChannelList[3].Valid = 1;
    // The entry is marked as used, yet it must be replaced, as the last slot is the FM VFO. The
    // search for a replacement gives channel index 3.
    options.Work_FMCH = kFmChannels - 1;
    FixFmCurChannel(d);
    EXPECT_EQ(options.Work_FMCH, 3);

    d.AutoRepeaterOffsetList[0] = 0.6;
    d.AutoRepeaterOffsetList[1] = 0.0005;
    // With two offsets stored, 0 and 1 stay and larger values fall back to 0. The rows from 250 on
    // try the end of the table up to the largest value a byte holds.
    struct Offset {
        Byte value, want;
    } const offsets[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {250, 0}, {251, 0}, {255, 0}};
    for (const auto& o : offsets) {
        options.UhfAutoRep = o.value;
        options.VhfAutoRep = o.value;
        FixAutoRepOffsetRefs(d);
        EXPECT_EQ(options.UhfAutoRep, o.want) << int(o.value);
        EXPECT_EQ(options.VhfAutoRep, o.want) << int(o.value);
    }
}

TEST_F(ReferenceUpkeep, Validators) {
    auto& d = data();
    d.ZoneList[5].Valid = 1;
    d.ZoneList[8].Valid = 1;
    d.FMChannelList[2].Valid = 1;
    d.RadioSettings.Dtmf.EncInfo[3].Length = 2;
    d.RadioSettings.TwoTone.Inf[10].Valid = 1;
    d.RadioSettings.FiveTone.Info[20].Valid = 1;
    d.TwoToneDecodeList[15].Valid = 1;
    // The validators return the index they are given if its entry is used, and otherwise the first
    // used one: zone 8 stays, 7 becomes 5. The "none" values 255 for scan lists and 0 for receive
    // groups pass unchanged. With nothing in use, the searches for a first radio ID or contact
    // give -1, while the channel search gives 0.
    struct Case {
        const char* what;
        long got, want;
    } const cases[] = {
        {"zone used", GetValidZone(d, 8), 8},
        {"zone unused", GetValidZone(d, 7), 5},
        {"zone past the table", GetValidZone(d, 250), 5},
        {"FM", GetValidFmChannel(d, 2), 2},
        {"FM VFO", GetValidFmChannel(d, 100), 2},
        {"DTMF", GetValidDtmfIdx(d, 3), 3},
        {"DTMF free", GetValidDtmfIdx(d, 0), 3},
        {"DTMF 16", GetValidDtmfIdx(d, 16), 3},
        {"2-tone", GetValid2ToneIdx(d, 10), 10},
        {"2-tone 24", GetValid2ToneIdx(d, 24), 10},
        {"5-tone", GetValid5ToneIdx(d, 20), 20},
        {"5-tone -1", GetValid5ToneIdx(d, -1), 20},
        {"5-tone 100", GetValid5ToneIdx(d, 100), 20},
        {"scan list none", GetValidScanList(d, 255), 255},
        {"receive group 0", GetValidRxGroupListNo(d, 0), 0},
        {"first decode", GetFirst2ToneDecodeNo(d), 16},
        {"first radio ID", GetFirstRadioId(d), -1},
        {"first contact", GetFirstContact(d), -1},
        {"radio IDs", CountRadioIds(d), 0},
        {"contacts", CountContacts(d), 0},
        {"channel of any kind", GetValidChannelByType(d, 0, -1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // Private and group call trade places, 0 becomes 1 and 1 becomes 0, while all call keeps 2.
    // Other values are treated as private and give 1.
    EXPECT_EQ(ConvertCallTypeIndex(1), 0);
    EXPECT_EQ(ConvertCallTypeIndex(2), 2);
    EXPECT_EQ(ConvertCallTypeIndex(0), 1);
    EXPECT_EQ(ConvertCallTypeIndex(-9), 1);
    // Either of the two values turns into the other and a third one passes through. When both are
    // the same, nothing changes.
    EXPECT_EQ(SwapRefValue(3, 3, 8), 8);
    EXPECT_EQ(SwapRefValue(8, 3, 8), 3);
    EXPECT_EQ(SwapRefValue(5, 3, 8), 5);
    EXPECT_EQ(SwapRefValue(3, 3, 3), 3);
}

// ---- Member removal --------------------------------------------------------------------------------------------

TEST_F(ReferenceUpkeep, MemberRemovalStaysWithinTheMembers) {
    Zone(0, {1, 2, 3}, 1, 2);
    // The last argument is a position among the members, not a channel: with three members 3 is
    // one too far. The next calls try a negative position and zones outside the table.
    RemoveZoneMember(data(), 0, 3);
    RemoveZoneMember(data(), 0, -1);
    RemoveZoneMember(data(), 250, 0);
    RemoveZoneMember(data(), -1, 0);
    EXPECT_EQ(Members(data().ZoneList[0].CHs, data().ZoneList[0].CH_Index), (std::vector<int>{1, 2, 3}));
    // Removes channel 1 at position 0; the later members move down by one and only the count says
    // where the list ends.
    RemoveZoneMember(data(), 0, 0);
    EXPECT_EQ(Members(data().ZoneList[0].CHs, data().ZoneList[0].CH_Index), (std::vector<int>{2, 3}));
    EXPECT_EQ(data().ZoneList[0].CH_Index[2], 3) << "the freed slot keeps its value";

    Zone(1, {}, 0, 0).CHs = 900;  // a count from a damaged file
    // The count is first limited to the 250 slots of the array and then lowered by one, which
    // gives 249 and not 899.
    RemoveZoneMember(data(), 1, 249);
    EXPECT_EQ(data().ZoneList[1].CHs, 249);

    RxGroup(0, {4, 9, 4});
    // Takes the contact to remove and the list index. One call removes one occurrence, the first,
    // so the second 4 stays.
    RemoveRxGroupMember(data(), 4, 0);
    EXPECT_EQ(Members(data().RxGroupLists[0].G_Count, data().RxGroupLists[0].ContactID), (std::vector<long>{9, 4}));
    // Neither a list outside the table nor contact 77, which isn't a member, may lower the count.
    RemoveRxGroupMember(data(), 4, 250);
    RemoveRxGroupMember(data(), 77, 0);
    EXPECT_EQ(data().RxGroupLists[0].G_Count, 2);

    auto& roam = data().RoamingZoneList[2];
    roam.Valid = 1;
    SetMembers(roam.RomaCH_Count, roam.RomaCH_Index, {5, 6, 5});
    // Unlike the receive group call above, this one removes each occurrence of roaming channel 5
    // in one go. Once 6 is removed as well, the zone becomes unused.
    RemoveRoamChannelRefs(data(), 5);
    EXPECT_EQ(Members(roam.RomaCH_Count, roam.RomaCH_Index), (std::vector<int>{6}));
    RemoveRoamChannelRefs(data(), 6);
    EXPECT_EQ(roam.Valid, 0);
    EXPECT_EQ(roam.RomaCH_Count, 0);
    // Removing from the emptied zone must leave the count at 0 and not take it to -1.
    RemoveRoamZoneMember(0, roam);
    EXPECT_EQ(roam.RomaCH_Count, 0);
}

// ---- Contacts read from the radio -----------------------------------------------------------------------------

TEST_F(ReferenceUpkeep, DecodedContactsResolveTheRadioNumbers) {
    // Radio_Call_ID holds the contact's number in the radio until it is resolved; -1 means nothing
    // is waiting. So channel 0 gets its index and is reset to -1, while channel 1 keeps index 77.
    Channel(0).Radio_Call_ID = 5;
    Channel(1).Radio_Call_ID = -1;
    data().ChannelList[1].Call_ID_Index = 77;
    Channel(2).Radio_Call_ID = 40000;
    data().ChannelList[3].Radio_Call_ID = 5;  // unused
    RxGroup(0, {5, 6});
    auto& keys = data().RadioSettings.OneKey.OneKeys;
    keys[0] = {.CallAttr = 2, .CallList = 6};

    std::vector<RadioContactRef> decoded;
    // Each radio number maps to the same list index, so member lists and keys must come out
    // unchanged, and number 40000 finds no contact.
    for (Long i = 0; i < kTalkGroups; ++i) decoded.push_back({i, i});
    MapRadioContactRefs(data(), decoded);

    EXPECT_EQ(data().ChannelList[0].Call_ID_Index, 5);
    EXPECT_EQ(data().ChannelList[0].Radio_Call_ID, -1);
    EXPECT_EQ(data().ChannelList[1].Call_ID_Index, 77);
    EXPECT_EQ(data().ChannelList[2].Radio_Call_ID, 40000) << "a number no contact has stays";
    EXPECT_EQ(data().ChannelList[3].Radio_Call_ID, 5);
    EXPECT_EQ(Members(data().RxGroupLists[0].G_Count, data().RxGroupLists[0].ContactID), (std::vector<long>{5, 6}));
    EXPECT_EQ(keys[0].CallList, 6);
}

TEST_F(ReferenceUpkeep, MappingsApplyInOrderAndStayInTheTable) {
    Channel(0).Radio_Call_ID = 1;
    RxGroup(0, {1, 2, 3});
    auto& keys = data().RadioSettings.OneKey.OneKeys;
    keys[0] = {.CallAttr = 2, .CallList = 2};
    // Applied in turn, members can move more than once: {1, 2, 3} becomes {2, 2, 3}, then {3, 3,
    // 3}. The third mapping leads past the table and is ignored. The key counts from 1, so its 2
    // is radio number 1 and goes to 3 and then 4. The channel is reset to -1 after its first
    // mapping, and the mapping for -1 must not pick it up.
    const std::vector<RadioContactRef> mappings = {{1, 2}, {2, 3}, {3, kTalkGroups}, {-1, 4}};
    MapRadioContactRefs(data(), mappings);
    EXPECT_EQ(data().ChannelList[0].Call_ID_Index, 2) << "a channel is mapped once";
    EXPECT_EQ(Members(data().RxGroupLists[0].G_Count, data().RxGroupLists[0].ContactID), (std::vector<long>{3, 3, 3}));
    EXPECT_EQ(keys[0].CallList, 4);
}

// The one-pass form gives what the mappings give one after the other.
TEST_F(ReferenceUpkeep, OnePassEqualsMappingOneByOne) {
    // A fixed seed makes a failure repeatable. The exact numbers don't matter, as both forms work
    // on the same data.
    std::mt19937 rng(20240611);
    // The narrow range from -2 to 24 makes mappings chain, repeat and hit stored references often,
    // and the negative values bring in references that stand for nothing.
    const auto small = [&] { return static_cast<Long>(std::uniform_int_distribution<int>(-2, 24)(rng)); };
    auto& d = data();
    for (int i = 0; i < 200; ++i) {
        Channel(i).Radio_Call_ID = small();
        d.ChannelList[i].Call_ID_Index = small();
        d.ChannelList[i].Valid = static_cast<Integer>(i % 7 != 0);
    }
    for (int g = 0; g < 20; ++g) {
        auto& list = d.RxGroupLists[g];
        list.Valid = static_cast<Integer>(g % 5 != 0);
        // The count can be -1 and is drawn apart from the contents, while the loop below fills the
        // whole array. A form that changes slots past the count would therefore differ from the
        // other.
        list.G_Count = static_cast<Integer>(std::uniform_int_distribution<int>(-1, 64)(rng));
        for (auto& m : list.ContactID) m = small();
    }
    for (auto& key : d.RadioSettings.OneKey.OneKeys) {
        key.CallAttr = static_cast<Integer>(std::uniform_int_distribution<int>(1, 2)(rng));
        key.CallList = small();
    }
    std::vector<RadioContactRef> mappings;
    // Sixty mappings drawn from 27 possible values must repeat radio numbers, which is where the
    // order of the mappings matters.
    for (int k = 0; k < 60; ++k) mappings.push_back({small(), small()});

    // The copy has to be taken before either form runs, so that both start from the same state.
    auto oneByOne = NewDataSet(d);
    for (const auto& m : mappings) MapRadioContactRefs(*oneByOne, m.radioNumber, m.listIndex);
    MapRadioContactRefs(d, mappings);
    // Compares the complete lists, unused entries included, so a form that touches an entry the
    // other leaves alone is found as well.
    EXPECT_EQ(d.ChannelList, oneByOne->ChannelList);
    EXPECT_EQ(d.RxGroupLists, oneByOne->RxGroupLists);
    EXPECT_EQ(d.RadioSettings.OneKey, oneByOne->RadioSettings.OneKey);
}

}  // namespace
}  // namespace k230r
