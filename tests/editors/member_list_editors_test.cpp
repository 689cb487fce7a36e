/*
 * Tests the editors that build zones, scan lists, roaming zones and receive groups by moving
 * entries between a list of candidates and a list of members. A test writes records into the
 * shared data set, opens an editor on a row, moves items or changes controls, saves, and reads the
 * same record back. Rows and list items count from 1, while member tables hold zero-based indexes,
 * with -1 in the unused slots after the members. Since In and Out act on the current item or the
 * selection, a test sets these before it calls them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "editors/roam_zone_editor.h"
#include "editors/rx_group_editor.h"
#include "editors/scan_list_editor.h"
#include "editors/zone_editor.h"
#include "lists/combo_fillers.h"

namespace k230r {
namespace {

// Holds what the tests of all four editors share. The helpers mark entries as used, because an
// editor drops members whose entry is not in use; tests that need an unused entry clear its flag
// afterwards.
class MemberListEditors : public EditorSuite {
protected:
    // Takes the channel number from 1 and writes to index n - 1. Without a name the channel is
    // called after its number, so channel 2 is "CH2", which lets the tests tell channels apart by
    // the text a combo shows.
    void UseChannel(long n, const char16_t* name = nullptr) {
        ChannelData& c = Data().ChannelList[static_cast<std::size_t>(n - 1)];
        c.Valid = 1;
        SetFixedText(c.Name, name ? std::u16string(name) : u"CH" + Utf8ToUtf16(std::to_string(n)));
    }
    void UseRoamChannel(long n) {
        RoamingChannelData& r = Data().RoamingChannelList[static_cast<std::size_t>(n - 1)];
        r.Valid = 1;
        r.WCName.assign(u"R" + Utf8ToUtf16(std::to_string(n)));
    }
    // Call_Type 1 is what makes the contact a group call. With Call_Type 0 a receive group drops
    // it on saving, even while Valid stays 1.
    void UseGroupCall(long n, Long id, const char16_t* name) {
        ContactData& c = Data().TalkGroupList[static_cast<std::size_t>(n - 1)];
        c.Valid = 1;
        c.Call_Type = 1;
        c.Code = id;
        SetFixedText(c.Name, name);
    }
    // Items 1..n of the list selected, item `current` current.
    static void Select(MemberList& list, int first, int last, int current) {
        // Selection and current item are set separately because In needs both: without a current
        // item it answers with a message number, and without a selection it moves nothing.
        for (int n = first; n <= last; ++n) list.SetSelected(n, true);
        list.SetCurrentItem(current);
    }
    // Reads one column from top to bottom in the present order, so a comparison checks the order
    // as well as the content. What a column holds depends on the editor: column 0 is the number
    // for channels but the name for group calls.
    static std::vector<std::string> Texts(const MemberList& list, int column) {
        std::vector<std::string> texts;
        for (int n = 1; n <= list.Count(); ++n) texts.push_back(list.ColumnText(n, column));
        return texts;
    }
};

// One table over the four editors: In stops at the capacity, keeps the rest selected, and the
// buttons without a current item answer with their messages.
TEST_F(MemberListEditors, ThePairHoldsEachEditorsCapacity) {
    // The editor is opened by a function rather than stored, so each one is created only when its
    // turn comes in the loop.
    struct Case {
        const char* editor;
        int capacity;
        std::function<std::unique_ptr<MemberListEditorModel>()> open;
    };
    // Fills all three tables at once so that one data set serves the four editors. The index for
    // roaming channels is held to the table size, so later rounds write its last entry again. The
    // group calls are named G1001 to G1300, all with four digits, so their name order is also
    // their number order.
    const auto candidates = [&](int n) {
        for (long i = 1; i <= n; ++i) {
            UseChannel(i);
            UseRoamChannel(std::min<long>(i, kRoamingChannels));
            UseGroupCall(i, 1000 + i, (u"G" + Utf8ToUtf16(std::to_string(1000 + i))).c_str());
        }
    };
    // 300 candidates exceed the largest capacity: a zone takes 240 in the first step and still
    // leaves 60, more than the 20 selected next.
    candidates(300);
    const Case cases[] = {
        {"zone", 250, [&] { return std::unique_ptr<MemberListEditorModel>(Open<ZoneEditorModel>(1)); }},
        {"scan list", 50, [&] { return std::unique_ptr<MemberListEditorModel>(Open<ScanListEditorModel>(1)); }},
        {"roaming zone", 64, [&] { return std::unique_ptr<MemberListEditorModel>(Open<RoamZoneEditorModel>(1)); }},
        {"receive group", 64, [&] { return std::unique_ptr<MemberListEditorModel>(Open<RxGroupEditorModel>(1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        auto editor = c.open();
        MemberListPair& pair = editor->pair();
        EXPECT_EQ(pair.capacity(), c.capacity);
        // A newly opened editor has no current item in either list, so the buttons give their
        // message numbers instead of moving anything.
        EXPECT_EQ(editor->In(), 99002);
        EXPECT_EQ(editor->Out(), 99003);
        if (editor->layout().orderButtons) {
            EXPECT_EQ(editor->Up(), 99002);
            EXPECT_EQ(editor->Down(), 99002);
        }
        // Leaves exactly ten places free, so the next In can take only part of what is selected.
        Select(pair.available(), 1, c.capacity - 10, 1);
        EXPECT_EQ(editor->In(), 0);
        ASSERT_EQ(pair.members().Count(), c.capacity - 10);
        const int left = pair.available().Count();
        Select(pair.available(), 1, 20, 1);
        // Remembered by key because positions shift: once ten of the 20 selected items have moved,
        // the old item 11 must be the first one left.
        const std::string eleventh = pair.available().Item(11).Key;
        EXPECT_EQ(editor->In(), 0);
        EXPECT_EQ(pair.members().Count(), c.capacity);
        EXPECT_EQ(pair.available().Count(), left - 10);
        EXPECT_EQ(pair.available().Item(1).Key, eleventh);
        // The ten that found no place stay selected.
        for (int n = 1; n <= 10; ++n) EXPECT_TRUE(pair.available().Item(n).Selected) << n;
        // Full: nothing moves, nothing is said.
        EXPECT_EQ(editor->In(), 0);
        EXPECT_EQ(pair.members().Count(), c.capacity);
        EXPECT_TRUE(notifier_.shown().empty());
    }
}

// Follows six channels through In, Out, sorting and reordering, to show when an arriving item is
// placed by order and when it goes to the end.
TEST_F(MemberListEditors, SelfSortingListsPlaceWhatArrives) {
    for (long i = 1; i <= 6; ++i) UseChannel(i);
    auto zone = Open<ZoneEditorModel>(1);
    MemberListPair& pair = zone->pair();
    Select(pair.available(), 2, 5, 2);
    zone->In();
    EXPECT_EQ(Texts(pair.members(), 0), (std::vector<std::string>{"2", "3", "4", "5"}));
    // The third member is channel 4. Out takes the current member, so no selection is set here.
    pair.members().SetCurrentItem(3);
    zone->Out();  // channel 4 returns to its place by number
    EXPECT_EQ(Texts(pair.available(), 0), (std::vector<std::string>{"1", "4", "6"}));
    // The position stays 3 while the list closes up, so the current member is now channel 5.
    EXPECT_EQ(pair.members().CurrentItem(), 3);  // the member below it
    // Sorted by hand, the candidates take what returns at their end.
    zone->SortAvailable(1);
    pair.members().SetCurrentItem(1);
    zone->Out();
    EXPECT_EQ(Texts(pair.available(), 0), (std::vector<std::string>{"1", "4", "6", "2"}));
    // Up and Down exchange neighbours; the first stays first, the number column stays the number.
    pair.members().SetCurrentItem(2);
    // Members are now 3 and 5 with 5 current. Up swaps them and the current position follows the
    // moved item to 1.
    EXPECT_EQ(zone->Up(), 0);
    EXPECT_EQ(Texts(pair.members(), 0), (std::vector<std::string>{"5", "3"}));
    EXPECT_EQ(pair.members().CurrentItem(), 1);
    // Up on the first member still returns 0 and changes nothing, so the order 5, 3 is read again
    // below.
    EXPECT_EQ(zone->Up(), 0);
    EXPECT_EQ(Texts(pair.members(), 2), (std::vector<std::string>{"0005", "0003"}));
    // Column 2 is the number padded to four digits, so sorting by it gives number order and undoes
    // the swap.
    zone->SortMembers(2);
    EXPECT_EQ(Texts(pair.members(), 0), (std::vector<std::string>{"3", "5"}));
}

// The entry number decides only between names that are equal apart from case. That makes the order
// strict: of "BETA" 1 and "beta" 2 exactly one comes first, whichever way they are compared. In
// the first and last check the entry numbers run against the names, so a comparison by number
// would fail.
TEST_F(MemberListEditors, NameOrderIgnoresCaseAndBreaksTiesByEntry) {
    EXPECT_TRUE(NameOrderLess("alpha", 5, "Beta", 1));
    EXPECT_TRUE(NameOrderLess("BETA", 1, "beta", 2));
    EXPECT_FALSE(NameOrderLess("beta", 2, "BETA", 1));
    // The letters are written as UTF-8 bytes. A capital and a small letter are compared here, so
    // folding only ASCII letters would not be enough to prove the case rule.
    EXPECT_TRUE(NameOrderLess("\xD0\x90", 9, "\xD0\xB1", 1));  // Cyrillic A before b
}

// ---- Zones --------------------------------------------------------------------------------------

class ZoneEditor : public MemberListEditors {
protected:
    ZoneData& Zone(long row) { return Data().ZoneList[static_cast<std::size_t>(row - 1)]; }
    // Members, a and b are zero-based channel indexes, so a = 1 means channel 2 and not the second
    // member. The table is filled with -1 first so that nothing of an earlier record stays behind
    // the new members.
    void StoreZone(long row, std::initializer_list<Integer> members, Integer a, Integer b, const char16_t* name = u"Z") {
        ZoneData& z = Zone(row);
        z.Valid = 1;
        z.CHs = static_cast<Integer>(members.size());
        z.CH_Index.fill(-1);
        std::copy(members.begin(), members.end(), z.CH_Index.begin());
        z.CurWorkCH = a;
        z.CurWorkCH_Sub = b;
        SetFixedText(z.ZoneName, name);
    }
    // Side 0 is A, and any other value gives B. The text comes from the combo's current entry.
    static std::string Shown(const ZoneEditorModel& z, int side) {
        const TwoColumnCombo& combo = side == 0 ? z.sideA() : z.sideB();
        return GetComboEntry(combo).text;
    }
};

// The two sides may be equal when loaded, but In and Out set them apart whenever there are two
// members to choose from. A keeps its channel and B gives way.
TEST_F(ZoneEditor, SidesStayApartAfterInAndOut) {
    for (long i = 1; i <= 4; ++i) UseChannel(i);
    StoreZone(1, {0, 1, 2}, 1, 1);
    auto zone = Open<ZoneEditorModel>(1);
    EXPECT_EQ(Shown(*zone, 0), "CH2");
    EXPECT_EQ(Shown(*zone, 1), "CH2");  // shown as stored
    // A current item is needed to get past the message for a missing one; the selection stays
    // empty on purpose.
    zone->pair().available().SetCurrentItem(1);
    zone->In();  // nothing selected: nothing moves, yet the sides part
    EXPECT_EQ(Shown(*zone, 0), "CH2");
    EXPECT_EQ(Shown(*zone, 1), "CH1");
    // Index 0 is the first member, channel 1, which is the first one unlike A's channel 2.
    EXPECT_EQ(zone->control(ZoneEditorModel::kB).index, 0);
    // B's channel leaves: B falls to the first member unlike A.
    zone->pair().members().SetCurrentItem(1);
    zone->Out();
    EXPECT_EQ(Shown(*zone, 1), "CH3");
    // One member left: both show it.
    zone->pair().members().SetCurrentItem(2);
    zone->Out();
    EXPECT_EQ(Shown(*zone, 0), "CH2");
    EXPECT_EQ(Shown(*zone, 1), "CH2");
    // Both sides are stored as index 1, channel 2, because the single member left has to serve for
    // both.
    ASSERT_FALSE(zone->save(SaveMode::Ok).refused());
    EXPECT_EQ(Zone(1).CurWorkCH, 1);
    EXPECT_EQ(Zone(1).CurWorkCH_Sub, 1);
    EXPECT_EQ(Zone(1).CHs, 1);
}

// Sides that name no member must not reach the combos as they are. Channel 1 has its name emptied,
// so the fallback for A passes over it to channel 2.
TEST_F(ZoneEditor, AStoredSideOutsideTheMembersFallsBack) {
    for (long i = 1; i <= 3; ++i) UseChannel(i);
    SetFixedText(Data().ChannelList[0].Name, u"");
    StoreZone(1, {0, 1, 2}, 3999, -5);
    auto zone = Open<ZoneEditorModel>(1);
    EXPECT_EQ(Shown(*zone, 0), "CH2");  // the first member with a name
    StoreZone(2, {2}, 3999, 700);
    zone = Open<ZoneEditorModel>(2);
    EXPECT_EQ(Shown(*zone, 0), "CH3");  // the only member
    EXPECT_EQ(Shown(*zone, 1), "CH3");
}

TEST_F(ZoneEditor, SavingStoresMembersSidesAndKeepsTheWorkZonesOnUsedZones) {
    for (long i = 1; i <= 5; ++i) UseChannel(i);
    StoreZone(2, {0}, 0, 0, u"Other");
    Data().RadioSettings.Optional.Work_Zone1 = 0;
    // Zone 1 has not been used yet, so the name box starts with a default name built from the row.
    auto zone = Open<ZoneEditorModel>(1);
    EXPECT_EQ(zone->control(ZoneEditorModel::kName).text, u"Zone 1");
    Select(zone->pair().available(), 2, 4, 2);
    zone->In();
    // The choice is a position in the member list: 2 is the third member, channel 4, stored as
    // channel index 3. B is left as In set it.
    zone->setChoice(ZoneEditorModel::kA, 2);
    zone->setChoice(ZoneEditorModel::kHide, 1);
    ASSERT_FALSE(zone->save(SaveMode::Ok).refused());
    EXPECT_EQ(Zone(1).Valid, 1);
    EXPECT_EQ(Zone(1).CHs, 3);
    EXPECT_EQ(Zone(1).CH_Index[0], 1);
    EXPECT_EQ(Zone(1).CH_Index[2], 3);
    // The slot after the last member is -1, which ends the member table.
    EXPECT_EQ(Zone(1).CH_Index[3], -1);
    EXPECT_EQ(Zone(1).CurWorkCH, 3);  // channel 4 - 1
    EXPECT_EQ(Zone(1).CurWorkCH_Sub, 1);  // B took the first member, A the first unlike it
    EXPECT_EQ(Zone(1).ZoneHide, 1);
    EXPECT_EQ(TrimFixedString(Zone(1).ZoneName), u"Zone 1");

    // Emptied name or no member: only the used flag drops, and the work zones follow.
    Data().RadioSettings.Optional.Work_Zone1 = 1;
    zone = Open<ZoneEditorModel>(2);
    zone->setText(ZoneEditorModel::kName, u"");
    ASSERT_FALSE(zone->save(SaveMode::Ok).refused());
    EXPECT_EQ(Zone(2).Valid, 0);
    EXPECT_EQ(Zone(2).CHs, 1);
    EXPECT_EQ(TrimFixedString(Zone(2).ZoneName), u"Other");
    EXPECT_EQ(Data().RadioSettings.Optional.Work_Zone1, 0);
    // Stored again because the last save cleared the used flag; this time the name stays and the
    // only member is taken out.
    StoreZone(2, {0}, 0, 0, u"Other");
    zone = Open<ZoneEditorModel>(2);
    zone->pair().members().SetCurrentItem(1);
    zone->Out();
    ASSERT_FALSE(zone->save(SaveMode::Ok).refused());
    EXPECT_EQ(Zone(2).Valid, 0);
}

// For a zone a name of blanks counts as a name, unlike an empty one, which makes the zone unused.
TEST_F(ZoneEditor, BlankNamesAreNamesAndRepeatsGoOnShow) {
    for (long i = 1; i <= 3; ++i) UseChannel(i);
    StoreZone(1, {0, 1, 0, 1}, 0, 0);
    auto zone = Open<ZoneEditorModel>(1);
    EXPECT_EQ(zone->pair().members().Count(), 2);
    // Opening alone writes to the record: members 0, 1, 0, 1 become 0, 1 before anything is saved.
    EXPECT_EQ(Zone(1).CHs, 2);  // removed from the table, cancelled or not
    EXPECT_EQ(Zone(1).CH_Index[2], -1);
    zone->setText(ZoneEditorModel::kName, u"   ");
    ASSERT_FALSE(zone->save(SaveMode::Ok).refused());
    EXPECT_EQ(Zone(1).Valid, 1);
    EXPECT_EQ(TrimFixedString(Zone(1).ZoneName), u"");
    StoreZone(2, {2}, 2, 2);
    zone = Open<ZoneEditorModel>(2);
    // Zone 1 already has a blank name. Two blanks here and three there count as the same name, so
    // the save is refused and the stored name stays as it was.
    zone->setText(ZoneEditorModel::kName, u"  ");
    const SaveResult refused = zone->save(SaveMode::Ok);
    EXPECT_EQ(refused.textId, 99000);
    EXPECT_EQ(TrimFixedString(Zone(2).ZoneName), u"Z");
}

TEST_F(ZoneEditor, AnUnusedZoneShowsItsOwnHideFlag) {
    UseChannel(1);
    Zone(3).ZoneHide = 1;
    auto zone = Open<ZoneEditorModel>(2);
    EXPECT_EQ(zone->control(ZoneEditorModel::kHide).index, 0);
    // Next saves row 2 and loads row 3 into the same editor, so the checks on the controls below
    // are about zone 3.
    ASSERT_FALSE(zone->save(SaveMode::Next).refused());
    EXPECT_EQ(zone->control(ZoneEditorModel::kHide).index, 1);
    EXPECT_EQ(zone->pair().available().Count(), 1);
    EXPECT_EQ(Zone(2).Valid, 0);  // a default name without members stays unused
}

// ---- Scan lists ---------------------------------------------------------------------------------

class ScanListEditor : public MemberListEditors {
protected:
    ScanListData& Scan(long row) { return Data().ScanLists[static_cast<std::size_t>(row - 1)]; }
    // The settings are passed in whole, so a test can store values that the editor itself would
    // not offer.
    void StoreScan(long row, std::initializer_list<Integer> members, ScanSettingsData settings) {
        ScanListData& s = Scan(row);
        s.Valid = 1;
        SetFixedText(s.Name, u"S" + Utf8ToUtf16(std::to_string(row)));
        s.CHs = static_cast<Integer>(members.size());
        s.CH_Index.fill(-1);
        std::copy(members.begin(), members.end(), s.CH_Index.begin());
        s.ScanSet = settings;
    }
    // The mode goes into the second field, Scn_PriorityCh, which the mode box edits; the first
    // field, Scn_Mode, is only carried along. A priority value of 0 is none, 1 is the selected
    // channel, and a channel is its number plus 1, so 3 is channel 2.
    static ScanSettingsData Settings(Byte mode, Integer p1, Integer p2, Byte revert) {
        return {0, mode, p1, p2, revert, 20, 30, 31, 31};
    }
};

// The mode decides which revert rows are on offer, so the position in the box and the stored row
// are not always the same: in mode 1, position 3 is row 4.
TEST_F(ScanListEditor, ModesOfferTheirRevertRows) {
    for (long i = 1; i <= 3; ++i) UseChannel(i);
    StoreScan(1, {0, 1}, Settings(3, 2, 3, 7));
    auto scan = Open<ScanListEditorModel>(1);
    EXPECT_EQ(scan->revertRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(scan->control(ScanListEditorModel::kRevert).index, 7);
    EXPECT_TRUE(scan->control(ScanListEditorModel::kPriority2).enabled);
    // Mode 1 does not offer row 7, so the choice falls to row 0 in the box and in the settings
    // held by the editor, before any save.
    scan->setChoice(ScanListEditorModel::kMode, 1);
    EXPECT_EQ(scan->revertRows(), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(scan->control(ScanListEditorModel::kRevert).index, 0);
    EXPECT_EQ(scan->scanSettings().Scn_RevertCh, 0);
    EXPECT_TRUE(scan->control(ScanListEditorModel::kPriority1).enabled);
    EXPECT_FALSE(scan->control(ScanListEditorModel::kPriority2).enabled);
    ASSERT_FALSE(scan->save(SaveMode::Ok).refused());
    EXPECT_EQ(Scan(1).ScanSet.Scn_PriorityCh, 1);
    EXPECT_EQ(Scan(1).ScanSet.Scn_RevertCh, 0);
    EXPECT_EQ(Scan(1).ScanSet.Scn_PriorityCH1, 2);
    EXPECT_EQ(Scan(1).ScanSet.Scn_PriorityCH2, 3);  // disabled, yet saved as shown

    // A stored revert row the stored mode does not offer shows and saves as row 0.
    StoreScan(2, {0}, Settings(0, 0, 0, 2));
    scan = Open<ScanListEditorModel>(2);
    EXPECT_EQ(scan->control(ScanListEditorModel::kRevert).index, 0);
    EXPECT_FALSE(scan->control(ScanListEditorModel::kPriority1).enabled);
    ASSERT_FALSE(scan->save(SaveMode::Ok).refused());
    EXPECT_EQ(Scan(2).ScanSet.Scn_RevertCh, 0);
}

// A value out of range becomes the first entry and is not moved to the nearest limit: a look-back
// time of 51 is saved as 5, not 50. The second case holds the limits themselves, which must pass
// unchanged.
TEST_F(ScanListEditor, TimesOutsideTheirRangesSaveAsTheFirstEntry) {
    UseChannel(1);
    struct Case {
        Byte lookA, lookB, dropout, dwell;
        Byte savedA, savedB, savedDropout, savedDwell;
    };
    const Case cases[] = {
        {4, 51, 0, 51, 5, 5, 1, 1},
        {5, 50, 1, 50, 5, 50, 1, 50},
        {255, 20, 200, 31, 5, 20, 1, 31},
    };
    for (const Case& c : cases) {
        ScanSettingsData settings = Settings(0, 0, 0, 0);
        settings.Scn_LookBackTimeA = c.lookA;
        settings.Scn_LookBackTimeB = c.lookB;
        settings.Scn_DropoutDelay = c.dropout;
        settings.Scn_DwellTime = c.dwell;
        StoreScan(1, {0}, settings);
        auto scan = Open<ScanListEditorModel>(1);
        ASSERT_FALSE(scan->save(SaveMode::Ok).refused());
        EXPECT_EQ(Scan(1).ScanSet.Scn_LookBackTimeA, c.savedA);
        EXPECT_EQ(Scan(1).ScanSet.Scn_LookBackTimeB, c.savedB);
        EXPECT_EQ(Scan(1).ScanSet.Scn_DropoutDelay, c.savedDropout);
        EXPECT_EQ(Scan(1).ScanSet.Scn_DwellTime, c.savedDwell);
    }
    auto scan = Open<ScanListEditorModel>(1);
    // Times count in tenths of a second: the first look-back entry, 5, reads 0.5, and the last
    // dwell entry, 50, reads 5.0.
    EXPECT_EQ(scan->control(ScanListEditorModel::kLookBackA).items.front(), u"0.5");
    EXPECT_EQ(scan->control(ScanListEditorModel::kDwell).items.back(), u"5.0");
}

// Taking a priority channel out of the members resets the priority to none. Adding a member
// afterwards does not bring the old choice back.
TEST_F(ScanListEditor, APriorityChannelThatLeavesStaysNone) {
    for (long i = 1; i <= 3; ++i) UseChannel(i);
    StoreScan(1, {0, 1}, Settings(1, 3, 0, 0));  // channel 2
    auto scan = Open<ScanListEditorModel>(1);
    EXPECT_EQ(GetComboEntry(scan->priority(1)).text, "CH2");
    scan->pair().members().SetCurrentItem(2);
    scan->Out();
    EXPECT_EQ(scan->control(ScanListEditorModel::kPriority1).index, 0);
    scan->pair().available().SetSelected(scan->pair().available().Count(), true);
    scan->pair().available().SetCurrentItem(scan->pair().available().Count());
    scan->In();
    EXPECT_EQ(scan->control(ScanListEditorModel::kPriority1).index, 0);
    // None, the selected channel and the two members make four entries.
    EXPECT_EQ(scan->control(ScanListEditorModel::kPriority1).items.size(), 4u);
    ASSERT_FALSE(scan->save(SaveMode::Ok).refused());
    EXPECT_EQ(Scan(1).ScanSet.Scn_PriorityCH1, 0);
    // A stored priority channel that is no member shows none; "selected channel" needs none.
    StoreScan(2, {0}, Settings(3, 5, 1, 0));
    scan = Open<ScanListEditorModel>(2);
    EXPECT_EQ(scan->control(ScanListEditorModel::kPriority1).index, 0);
    EXPECT_EQ(scan->control(ScanListEditorModel::kPriority2).index, 1);
}

TEST_F(ScanListEditor, AnEmptyNameTurnsTheRestOffAndANewOneShowsTheCopy) {
    UseChannel(1);
    StoreScan(1, {0}, Settings(3, 0, 0, 6));
    auto scan = Open<ScanListEditorModel>(1);
    scan->setChoice(ScanListEditorModel::kLookBackA, 9);
    scan->setChoice(ScanListEditorModel::kRevert, 5);
    // Blanks count as empty here, although a zone accepts them as a name. The name box has to stay
    // enabled, or the list could not be turned on again.
    scan->setText(ScanListEditorModel::kName, u"  ");
    EXPECT_FALSE(scan->pairEnabled());
    EXPECT_FALSE(scan->control(ScanListEditorModel::kDwell).enabled);
    EXPECT_TRUE(scan->control(ScanListEditorModel::kName).enabled);
    scan->setText(ScanListEditorModel::kName, u"Back");
    EXPECT_TRUE(scan->pairEnabled());
    // The choice 9 is lost because the loaded settings are shown again: the stored 20 is position
    // 15, as the box starts at 5.
    EXPECT_EQ(scan->control(ScanListEditorModel::kLookBackA).index, 15);  // 2.0 s as loaded
    EXPECT_EQ(scan->control(ScanListEditorModel::kRevert).index, 5);      // the revert choice survives
    // The name box's default on focus turns them on too.
    scan->setText(ScanListEditorModel::kName, u"");
    scan->focus(ScanListEditorModel::kName);
    EXPECT_TRUE(scan->pairEnabled());
    EXPECT_EQ(scan->control(ScanListEditorModel::kName).text, u"Scan List 1");
}

// Channels refer to a scan list by its zero-based index, and 255 means none. The clearing has to
// reach past the memory channels to the VFO entries, which lie behind them in the same table. The
// list's own members stay stored.
TEST_F(ScanListEditor, DeletingClearsTheChannelsReferences) {
    UseChannel(1);
    StoreScan(1, {0}, Settings(0, 0, 0, 0));
    Data().ChannelList[0].ScanList = 0;
    Data().ChannelList[kMemoryChannels].Valid = 1;  // VFO A
    Data().ChannelList[kMemoryChannels].ScanList = 0;
    auto scan = Open<ScanListEditorModel>(1);
    scan->setText(ScanListEditorModel::kName, u"");
    ASSERT_FALSE(scan->save(SaveMode::Ok).refused());
    EXPECT_EQ(Scan(1).Valid, 0);
    EXPECT_EQ(Scan(1).CHs, 1);
    EXPECT_EQ(Data().ChannelList[0].ScanList, 255);
    EXPECT_EQ(Data().ChannelList[kMemoryChannels].ScanList, 255);
}

// Channel 2 is made unused after the list is stored, so the list holds both a repeat and a dead
// member. Indexes 0, 2, 0, 1 are saved as 0, 2.
TEST_F(ScanListEditor, RepeatedAndDeletedMembersGoOnSave) {
    for (long i = 1; i <= 3; ++i) UseChannel(i);
    StoreScan(1, {0, 2, 0, 1}, Settings(0, 0, 0, 0));
    Data().ChannelList[1].Valid = 0;
    auto scan = Open<ScanListEditorModel>(1);
    EXPECT_EQ(Texts(scan->pair().members(), 0), (std::vector<std::string>{"1", "3"}));
    ASSERT_FALSE(scan->save(SaveMode::Ok).refused());
    EXPECT_EQ(Scan(1).CHs, 2);
    EXPECT_EQ(Scan(1).CH_Index[1], 2);
    EXPECT_EQ(Scan(1).CH_Index[2], -1);
}

// ---- Roaming zones ------------------------------------------------------------------------------

TEST_F(MemberListEditors, RoamingZonesDropUnusedRoamingChannels) {
    for (long i = 1; i <= 4; ++i) UseRoamChannel(i);
    // A reference to the record itself, so the checks show what opening and saving write into it.
    RoamingZoneData& z = Data().RoamingZoneList[0];
    z.Valid = 1;
    SetFixedText(z.Name, u"RZ");
    z.RomaCH_Count = 4;
    z.RomaCH_Index.fill(-1);
    z.RomaCH_Index[0] = 3;
    z.RomaCH_Index[1] = 1;
    z.RomaCH_Index[2] = 3;
    z.RomaCH_Index[3] = 2;
    Data().RoamingChannelList[1].Valid = 0;
    Data().ChannelList[0].Valid = 1;
    Data().ChannelList[0].CurRoamZone = 1;
    auto zone = Open<RoamZoneEditorModel>(1);
    // Opening removes only the repeated index 3. The unused channel 2 is hidden from the list at
    // once but stays in the table until the save, which brings the count to 2.
    EXPECT_EQ(z.RomaCH_Count, 3);  // the repeat leaves the table on show
    // Roaming channels keep their stored order, 4 before 3, and are not sorted by number.
    EXPECT_EQ(Texts(zone->pair().members(), 0), (std::vector<std::string>{"4", "3"}));
    EXPECT_EQ(Texts(zone->pair().available(), 0), (std::vector<std::string>{"1"}));
    ASSERT_FALSE(zone->save(SaveMode::Ok).refused());
    EXPECT_EQ(z.RomaCH_Count, 2);
    EXPECT_EQ(z.RomaCH_Index[0], 3);
    EXPECT_EQ(z.RomaCH_Index[1], 2);
    EXPECT_EQ(z.RomaCH_Index[2], -1);
    // Made unused, it stays the channels' roaming zone.
    zone = Open<RoamZoneEditorModel>(1);
    zone->setText(RoamZoneEditorModel::kName, u"");
    ASSERT_FALSE(zone->save(SaveMode::Ok).refused());
    EXPECT_EQ(z.Valid, 0);
    EXPECT_EQ(Data().ChannelList[0].CurRoamZone, 1);
}

// ---- Receive group lists ------------------------------------------------------------------------

class RxGroupEditor : public MemberListEditors {
protected:
    RxGroupListData& Group(long row) { return Data().RxGroupLists[static_cast<std::size_t>(row - 1)]; }
    // Members are zero-based positions in the contact table, not DMR IDs. That is what keeps two
    // contacts with the same DMR ID apart.
    void StoreGroup(long row, std::initializer_list<Long> members, const char16_t* name = u"G") {
        RxGroupListData& g = Group(row);
        g.Valid = 1;
        g.G_Name.assign(name);
        g.G_Count = static_cast<Integer>(members.size());
        g.ContactID.fill(-1);
        std::copy(members.begin(), members.end(), g.ContactID.begin());
    }
};

// The stored order is delta, charlie, Alpha, but the list shows them by name without regard to
// case, and the save writes that order back. Bravo, charlie and delta therefore end as 3, 2, 0.
TEST_F(RxGroupEditor, MembersShowAndSaveInNameOrder) {
    UseGroupCall(1, 100, u"delta");
    UseGroupCall(2, 200, u"Alpha");
    UseGroupCall(3, 300, u"charlie");
    UseGroupCall(4, 400, u"Bravo");
    StoreGroup(1, {0, 2, 1});
    auto group = Open<RxGroupEditorModel>(1);
    EXPECT_EQ(Texts(group->pair().members(), 0), (std::vector<std::string>{"Alpha", "charlie", "delta"}));
    EXPECT_EQ(Texts(group->pair().members(), 1), (std::vector<std::string>{"200", "300", "100"}));
    group->pair().available().SetSelected(1, true);
    group->pair().available().SetCurrentItem(1);
    group->In();
    EXPECT_EQ(Texts(group->pair().members(), 0), (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));
    group->pair().members().SetCurrentItem(1);
    group->Out();
    EXPECT_EQ(Texts(group->pair().available(), 0), (std::vector<std::string>{"Alpha"}));
    ASSERT_FALSE(group->save(SaveMode::Ok).refused());
    EXPECT_EQ(Group(1).G_Count, 3);
    EXPECT_EQ(Group(1).ContactID[0], 3);
    EXPECT_EQ(Group(1).ContactID[1], 2);
    EXPECT_EQ(Group(1).ContactID[2], 0);
    EXPECT_EQ(Group(1).ContactID[3], -1);
    EXPECT_TRUE(notifier_.shown().empty());
    EXPECT_TRUE(group->takeLoadNotice().empty());
}

TEST_F(RxGroupEditor, EmptiedListsBecomeUnusedAndChannelsLetGo) {
    UseGroupCall(1, 100, u"A");
    StoreGroup(1, {0}, u"Keep");
    UseChannel(1);
    // Channels name a receive group by its row number from 1, with 0 for none, unlike the
    // zero-based scan list reference.
    Data().ChannelList[0].GroupID = 1;
    auto group = Open<RxGroupEditorModel>(1);
    group->pair().members().SetCurrentItem(1);
    group->Out();
    // Emptied just before saving, so that only a redraw caused by the save can satisfy the check
    // below.
    redraw_.grids.clear();
    ASSERT_FALSE(group->save(SaveMode::Ok).refused());
    EXPECT_EQ(Group(1).Valid, 0);
    // An emptied group loses its count and name too, where a zone or scan list that becomes unused
    // keeps them.
    EXPECT_EQ(Group(1).G_Count, 0);
    EXPECT_EQ(TrimFixedString(Group(1).G_Name), u"");
    EXPECT_EQ(Data().ChannelList[0].GroupID, 0);
    EXPECT_FALSE(redraw_.grids.empty());
    // A member that is no longer a used group call is dropped; none left: unused the same way.
    StoreGroup(2, {0}, u"Two");
    Data().ChannelList[0].GroupID = 2;
    group = Open<RxGroupEditorModel>(2);
    // Changed while the editor is open, so the save has to check the members again and cannot rely
    // on what was loaded.
    Data().TalkGroupList[0].Call_Type = 0;
    ASSERT_FALSE(group->save(SaveMode::Ok).refused());
    EXPECT_EQ(Group(2).Valid, 0);
    EXPECT_EQ(Data().ChannelList[0].GroupID, 0);
}

TEST_F(RxGroupEditor, NamesTakeTheDefaultAndArePaddedWithBlanks) {
    UseGroupCall(1, 100, u"A");
    // Takes the first default name, so the default for group 1 has to move on to "Group List 2".
    StoreGroup(2, {0}, u"Group List 1");
    StoreGroup(1, {0});
    auto group = Open<RxGroupEditorModel>(1);
    group->setText(RxGroupEditorModel::kName, u"");
    group->focus(RxGroupEditorModel::kName);
    EXPECT_EQ(group->control(RxGroupEditorModel::kName).text, u"");  // no default on focus
    ASSERT_FALSE(group->save(SaveMode::Ok).refused());
    EXPECT_EQ(TrimFixedString(Group(1).G_Name), u"Group List 2");
    group = Open<RxGroupEditorModel>(1);
    group->setText(RxGroupEditorModel::kName, u"ABCDEFGHIJKLMNOPQRS");
    ASSERT_FALSE(group->save(SaveMode::Ok).refused());
    const std::u16string stored(Group(1).G_Name.view());
    // The name is cut to 16 characters and filled with blanks to 35, so the whole stored text is
    // compared without trimming.
    EXPECT_EQ(stored, u"ABCDEFGHIJKLMNOP" + std::u16string(19, u' '));
    // An unused list with old members shows them under the default name.
    Group(3) = Group(1);
    Group(3).Valid = 0;
    group = Open<RxGroupEditorModel>(3);
    EXPECT_EQ(group->pair().members().Count(), 1);
    // The default is the first free name and not the row number: group 2 holds "Group List 1", and
    // "Group List 2" became free when group 1 was renamed.
    EXPECT_EQ(group->control(RxGroupEditorModel::kName).text, u"Group List 2");
}

// Contacts 2 and 3 share DMR ID 555. The editor reports this when it opens, yet treats them as two
// entries because members are kept by contact position.
TEST_F(RxGroupEditor, SharedDmrIdsAreReportedOnceAndStayApart) {
    UseGroupCall(1, 100, u"One");
    UseGroupCall(2, 555, u"Two");
    UseGroupCall(3, 555, u"Three");
    StoreGroup(1, {0}, u"G1");
    StoreGroup(2, {1}, u"G2");
    auto group = Open<RxGroupEditorModel>(1);
    const std::string expected =
        "Show Contact List Error:555\r\n" + Text(12005) + " " + Text(10500) + "--2  " + Text(10500) + "--3";
    EXPECT_EQ(group->takeLoadNotice(), expected);
    EXPECT_EQ(group->pair().available().Count(), 2);  // both shown
    // Choose the later one; it is saved as itself, not as the first with its DMR ID.
    group->pair().available().SetCurrentItem(2);
    // The candidates are in name order, so Three is item 1 and Two is item 2. Two is selected and
    // then released again, which leaves Three as the only item to move.
    group->pair().available().SetSelected(2, true);
    ASSERT_EQ(group->pair().available().Item(2).Text, "Two");
    group->pair().available().SetCurrentItem(1);
    group->pair().available().SetSelected(1, true);
    group->pair().available().SetSelected(2, false);
    ASSERT_EQ(group->pair().available().Item(1).Text, "Three");
    group->In();
    ASSERT_FALSE(group->save(SaveMode::Next).refused());
    EXPECT_EQ(Group(1).ContactID[0], 0);
    // Index 2 is contact 3, the later of the two with this DMR ID. A lookup by DMR ID would find
    // contact 2 and store index 1.
    EXPECT_EQ(Group(1).ContactID[1], 2);
    // Taking the notice clears it, and moving on to row 2, whose member also has the shared ID,
    // raises no new one.
    EXPECT_TRUE(group->takeLoadNotice().empty());  // once per opening
    // A member stored twice shows once; with a twin DMR ID elsewhere the numbers are given.
    StoreGroup(3, {1, 1}, u"G3");
    group = Open<RxGroupEditorModel>(3);
    EXPECT_EQ(group->takeLoadNotice(),
              "Show Contact List Error:555\r\n" + Text(12005) + " " + Text(10500) + "3," + Text(10500) + "2");
    EXPECT_EQ(group->pair().members().Count(), 1);
    StoreGroup(4, {0, 0}, u"G4");
    group = Open<RxGroupEditorModel>(4);
    // The repeated member still raises the notice, but contact 1 shares its DMR ID with nobody, so
    // only the heading is given.
    EXPECT_EQ(group->takeLoadNotice(), "Show Contact List Error");  // no other contact has its DMR ID
}

// Valid members are found behind invalid slots: the reading passes over the three -7 entries to
// index 0 in slot 3, and the save moves it to the front.
TEST_F(RxGroupEditor, DamagedRecordsLoadAndSaveOnlyValidMembers) {
    UseGroupCall(1, 100, u"A");
    RxGroupListData& g = Group(1);
    g.Valid = 1;
    g.G_Count = 900;
    g.ContactID.fill(-7);
    g.ContactID[3] = 0;
    g.ContactID[4] = 123456;
    auto group = Open<RxGroupEditorModel>(1);
    EXPECT_EQ(group->pair().members().Count(), 1);
    ASSERT_FALSE(group->save(SaveMode::Ok).refused());
    EXPECT_EQ(g.G_Count, 1);
    EXPECT_EQ(g.ContactID[0], 0);
    EXPECT_EQ(g.ContactID[1], -1);
}

// Counts beyond the capacity, members past their tables or on unused entries, and sides or
// priority channels outside the lists: each editor opens, and saves only valid members.
TEST_F(MemberListEditors, DamagedRecordsOpenAndSaveValidMembers) {
    for (long i = 1; i <= 3; ++i) {
        UseChannel(i);
        UseRoamChannel(i);
    }
    ZoneData& zone = Data().ZoneList[0];
    zone.Valid = 1;
    SetFixedText(zone.ZoneName, u"Z");
    // The count is far beyond the 250 places, so reading has to stop at the end of the table.
    zone.CHs = 32000;
    zone.CH_Index.fill(-300);
    zone.CH_Index[5] = 2;
    zone.CH_Index[6] = 4001;
    zone.CH_Index[7] = 3999;  // an unused channel
    zone.CurWorkCH = -9;
    zone.CurWorkCH_Sub = 32767;
    auto z = Open<ZoneEditorModel>(1);
    EXPECT_EQ(Texts(z->pair().members(), 0), (std::vector<std::string>{"3"}));
    ASSERT_FALSE(z->save(SaveMode::Ok).refused());
    EXPECT_EQ(zone.CHs, 1);
    EXPECT_EQ(zone.CH_Index[0], 2);
    EXPECT_EQ(zone.CH_Index[1], -1);
    // Neither stored side is a member, so A takes the only one, channel 3, index 2.
    EXPECT_EQ(zone.CurWorkCH, 2);

    ScanListData& scan = Data().ScanLists[0];
    scan.Valid = 1;
    SetFixedText(scan.Name, u"S");
    // A negative count reads as no members at all, while the oversized one set further down reads
    // the whole table.
    scan.CHs = -4;
    scan.CH_Index.fill(7000);
    scan.ScanSet = {9, 200, -5, 30000, 250, 0, 0, 0, 0};
    auto sc = Open<ScanListEditorModel>(1);
    EXPECT_EQ(sc->pair().members().Count(), 0);
    scan.CHs = 999;
    // The last of the 50 slots holds the one valid member, so it is found only if the reading
    // reaches the very end.
    scan.CH_Index[49] = 0;
    sc = Open<ScanListEditorModel>(1);
    EXPECT_EQ(Texts(sc->pair().members(), 0), (std::vector<std::string>{"1"}));
    // Mode 200 is not in the list and shows as the first mode.
    EXPECT_EQ(sc->control(ScanListEditorModel::kMode).index, 0);
    ASSERT_FALSE(sc->save(SaveMode::Ok).refused());
    EXPECT_EQ(scan.CHs, 1);
    EXPECT_EQ(scan.CH_Index[0], 0);
    EXPECT_EQ(scan.CH_Index[49], -1);
    EXPECT_EQ(scan.ScanSet.Scn_PriorityCH1, 0);
    EXPECT_EQ(scan.ScanSet.Scn_PriorityCH2, 0);
    EXPECT_EQ(scan.ScanSet.Scn_Mode, 9);  // carried

    RoamingZoneData& roam = Data().RoamingZoneList[0];
    roam.Valid = 1;
    SetFixedText(roam.Name, u"R");
    roam.RomaCH_Count = 500;
    roam.RomaCH_Index.fill(251);
    // The last of the 64 slots, checked for the same reason as in the scan list; index 1 is
    // roaming channel 2.
    roam.RomaCH_Index[63] = 1;
    auto r = Open<RoamZoneEditorModel>(1);
    EXPECT_EQ(Texts(r->pair().members(), 0), (std::vector<std::string>{"2"}));
    ASSERT_FALSE(r->save(SaveMode::Ok).refused());
    EXPECT_EQ(roam.RomaCH_Count, 1);
    EXPECT_EQ(roam.RomaCH_Index[0], 1);
}

}  // namespace
}  // namespace k230r
