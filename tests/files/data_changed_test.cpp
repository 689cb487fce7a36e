// Which edits count as a change of the data, and which do not.
#include <gtest/gtest.h>

#include "core/model/file_side_copy.h"
#include "data_file_fixture.h"

namespace k230r {
namespace {

using testing::FilesWorld;

// A baseline with one of each entry the edits below touch.
void MakeBaseline(Configuration& cfg) {
    DataSet& d = cfg.work;
    SetFixedText(d.ChannelList[0].Name, "abc");
    ZoneData& zone = d.ZoneList[0];
    zone.Valid = 1;
    // Members from index 3 on stay -1, so the later edit at index 200 does change a value, but one
    // past the count.
    zone.CHs = 3;
    zone.CH_Index.fill(-1);
    zone.CH_Index[0] = 0;
    zone.CH_Index[1] = 1;
    zone.CH_Index[2] = 4000;
    d.TalkGroupList[0].Valid = 1;
    d.TalkGroupList[0].Call_Type = 1;
    d.DigitalContactList[0].Valid = 1;
    d.DigitalContactList[0].Call_Type = 0;
    // A flag of 2 must count as used, or the edited frequency would be passed over like a stale
    // value.
    d.RoamingChannelList[1].Valid = 2;
    d.RoamingChannelList[1].RX_Freq = 440.0;
    d.Legacy44List1[0].Valid = 1;
    // Has to come last: it makes the working set the file side that IsCurDataChanged compares
    // with, so a later edit would count as a change.
    GetCurAllData(cfg);
}

TEST(DataChanged, EveryStoredOrComparedValueCountsAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(DataSet&)> edit;
        bool changed;
    };
    // Some rows mark a border: the friend byte counts for a contact but not for a talk group, and
    // an unused receive group's name counts while an unused channel's values do not.
    const std::vector<Case> cases = {
        {"the case of a channel name", [](DataSet& d) { SetFixedText(d.ChannelList[0].Name, "ABC"); }, true},
        {"a deleted channel", [](DataSet& d) { d.ChannelList[0].Valid = 0; }, true},
        {"an unused receive group's name", [](DataSet& d) { SetFixedText(d.RxGroupLists[5].G_Name, "Group"); }, true},
        {"a contact's friend byte", [](DataSet& d) { d.DigitalContactList[0].MyFriend = 1; }, true},
        {"an ARC4 key", [](DataSet& d) { SetFixedText(d.Arc4KeyList[3].Key, "0123456789"); }, true},
        {"a GPS zone", [](DataSet& d) { d.GpsZoneList[2].Radius = 500; }, true},
        {"a zone's hide flag", [](DataSet& d) { d.ZoneList[0].ZoneHide = 1; }, true},
        {"alert tone 5", [](DataSet& d) { d.AlertToneList[24].Freq += 100; }, true},
        {"a channel's receive-only flag", [](DataSet& d) { d.ChannelList[0].RXONLY = 1; }, true},
        {"a roaming channel whose used flag is 2", [](DataSet& d) { d.RoamingChannelList[1].RX_Freq = 441.0; }, true},
        {"the APRS altitude unit", [](DataSet& d) { d.AprsSettings.AltitudeUnitSel ^= 1; }, true},
        {"a 5-tone check setting", [](DataSet& d) { d.RadioSettings.FiveTone.UncodeCheckBits = 3; }, true},
        {"a 2-tone decode frequency", [](DataSet& d) { d.RadioSettings.TwoTone.Decode_FirstTone += 1; }, true},
        {"an entry of a record-file list", [](DataSet& d) { d.Legacy44List1[0].CarriedBytes[0] = 7; }, true},
        {"a zone member count beyond the zone", [](DataSet& d) { d.ZoneList[0].CHs = 300; }, true},
        {"a re-padded name", [](DataSet& d) { d.ChannelList[0].Name.assign(u"abc"); }, false},
        {"the key display flags", [](DataSet& d) {
             d.AesKeyList[0].KeyKnown = 1;
             d.Arc4KeyList[0].KeyKnown = 1;
         }, false},
        {"a talk group's friend byte", [](DataSet& d) { d.TalkGroupList[0].MyFriend = 1; }, false},
        {"a zone member past its count", [](DataSet& d) { d.ZoneList[0].CH_Index[200] = 7; }, false},
        {"stale values of an unused channel", [](DataSet& d) { d.ChannelList[100].RX_Fre = 1.0; }, false},
        {"reserve bytes", [](DataSet& d) { d.ZoneList[0].Zone_Reserve3[0] = 9; }, false},
    };
    FilesWorld w;
    MakeBaseline(w.cfg);
    // If the sides differed from the start, the rows expecting a change would pass whatever their
    // edit did.
    ASSERT_FALSE(IsCurDataChanged(w.cfg)) << "right after the snapshot";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(w.cfg.work);
        EXPECT_EQ(IsCurDataChanged(w.cfg), c.changed);
        // Undoes the edit so that the next case is judged alone, which is why edits go to the
        // working set and never to the file side.
        w.cfg.work = w.cfg.file;
    }
}

TEST(DataChanged, MemberCountsBeyondTheirListsOnBothSidesAreReadSafely) {
    FilesWorld w;
    MakeBaseline(w.cfg);
    // With equal counts on both sides, the comparison cannot stop at the counts and has to go
    // through the members, with 300 past the list's end and -5 below zero.
    for (DataSet* d : {&w.cfg.work, &w.cfg.file}) {
        d->ZoneList[0].CHs = 300;
        d->ScanLists[0].Valid = 1;
        d->ScanLists[0].CHs = 300;
        d->RxGroupLists[0].G_Count = 300;
        d->RoamingZoneList[0].Valid = 1;
        d->RoamingZoneList[0].RomaCH_Count = -5;
    }
    EXPECT_FALSE(IsCurDataChanged(w.cfg));
    // Index 249 lies within a count of 300, so an oversized count must still cover the entries
    // that exist.
    w.cfg.work.ZoneList[0].CH_Index[249] = 17;
    EXPECT_TRUE(IsCurDataChanged(w.cfg));
}

TEST(DataChanged, NothingChangedRightAfterARestoreThatMasksTheKeys) {
    FilesWorld w;
    // The flags are set on the file side; the restore clears them in the working set. The sides
    // then differ in these flags, which must not count as a change.
    w.cfg.file.AesKeyList[0].KeyKnown = 1;
    w.cfg.file.Arc4KeyList[0].KeyKnown = 1;
    ASSERT_TRUE(SetCurAllData(w.cfg, w.notifier));
    EXPECT_EQ(w.cfg.work.AesKeyList[0].KeyKnown, 0);
    EXPECT_FALSE(IsCurDataChanged(w.cfg));
}

}  // namespace
}  // namespace k230r
