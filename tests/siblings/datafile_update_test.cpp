/*
 * Checks how Update_DataFile_After_Import repairs, in place, the references that point at unused
 * channels: alarm channels, zone members with their A and B, scan list members with their priority
 * channels, and each channel's scan list. Every case starts from the same small data set built by
 * Reset, spoils part of it, runs the repair once and looks at the result. The set and check
 * functions of a case belong together, and the channel numbers in them rely on what Reset marks as
 * used.
 */
#include "siblings/datafile_update.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace k230r {
namespace {

// Channels 0..19 used: even ones analog, odd ones digital; 30 and up unused.
class CleanUp : public ::testing::Test {
protected:
    // Puts back everything the cases touch, since they share one data set. Alarm channels 4 and 5
    // fit their kinds, even analog and odd digital, so the repair leaves them alone unless a case
    // changes them or the channels.
    void Reset() {
        d_->ChannelList = {};
        for (int i = 0; i < 20; ++i) {
            d_->ChannelList[i].Valid = 1;
            d_->ChannelList[i].Type = static_cast<Integer>(i % 2);
        }
        d_->ChannelList[kVfoA].Valid = 1;
        d_->ZoneList = {};
        d_->ScanLists = {};
        // 255 means no scan list. A zero would point every channel at list 0, which is unused
        // after the reset.
        for (auto& c : d_->ChannelList) c.ScanList = 255;
        d_->RadioSettings.Alarm.AnaChan = 4;
        d_->RadioSettings.Alarm.DigiChan = 5;
    }
    // Fills the slots after the members with -1 and sets the count to match. Nothing checks the
    // number of members, so they must fit into CH_Index.
    static void SetZone(ZoneData& z, std::vector<Integer> members, Integer a, Integer b) {
        z.Valid = 1;
        z.CHs = static_cast<Integer>(members.size());
        z.CH_Index.fill(-1);
        std::copy(members.begin(), members.end(), z.CH_Index.begin());
        z.CurWorkCH = a;
        z.CurWorkCH_Sub = b;
    }
    static void SetScan(ScanListData& s, std::vector<Integer> members) {
        s.Valid = 1;
        s.CHs = static_cast<Integer>(members.size());
        s.CH_Index.fill(-1);
        std::copy(members.begin(), members.end(), s.CH_Index.begin());
    }
    // Reads only the first CHs entries; what is left in later slots has to be checked directly, as
    // the zone case with CH_Index[1] does.
    static std::vector<Integer> Members(const ZoneData& z) { return {z.CH_Index.begin(), z.CH_Index.begin() + z.CHs}; }
    static std::vector<Integer> Members(const ScanListData& s) {
        return {s.CH_Index.begin(), s.CH_Index.begin() + s.CHs};
    }

    DataSetPtr d_ = NewDataSet();
};

TEST_F(CleanUp, RepairsWhatPointsAtUnusedChannels) {
    struct Case {
        const char* what;
        std::function<void(DataSet&)> set;
        std::function<void(const DataSet&)> check;
    };
    const Case cases[] = {
        {"no used channel of a kind: its alarm channel becomes 0",
         [](DataSet& d) {
             for (int i = 0; i < 20; ++i) d.ChannelList[i].Type = 0;
             d.RadioSettings.Alarm.AnaChan = 31;
         },
         [](const DataSet& d) {
             // Both values are 0 for different reasons. Channel 31 is unused, so the first used
             // analog channel, 0, replaces it; channel 5 is now analog and no digital channel is
             // left, so 0 is the fallback.
             EXPECT_EQ(d.RadioSettings.Alarm.AnaChan, 0);
             EXPECT_EQ(d.RadioSettings.Alarm.DigiChan, 0);
         }},
        {"a used alarm channel of its kind stays; a bad one never qualifies",
         [](DataSet& d) { d.RadioSettings.Alarm.DigiChan = 5000; },
         [](const DataSet& d) {
             EXPECT_EQ(d.RadioSettings.Alarm.AnaChan, 4);
             // 5000 lies outside the table, and the first used digital channel is 1. The analog 4
             // already fits and is not moved to the front.
             EXPECT_EQ(d.RadioSettings.Alarm.DigiChan, 1);
         }},
        {"zone members on unused channels go, the zone stays",
         [](DataSet& d) { SetZone(d.ZoneList[0], {35, 37, 9}, 9, 9); },
         [](const DataSet& d) {
             EXPECT_EQ(d.ZoneList[0].Valid, 1);
             EXPECT_EQ(Members(d.ZoneList[0]), std::vector<Integer>{9});
             // Member 9 moved from slot 2 to slot 0, and the slots it freed are filled with -1
             // again.
             EXPECT_EQ(d.ZoneList[0].CH_Index[1], -1);
         }},
        {"a zone left without members becomes unused, A and B as they were",
         [](DataSet& d) { SetZone(d.ZoneList[1], {35, 36}, 35, 36); },
         [](const DataSet& d) {
             EXPECT_EQ(d.ZoneList[1].Valid, 0);
             EXPECT_EQ(d.ZoneList[1].CurWorkCH, 35);
             EXPECT_EQ(d.ZoneList[1].CurWorkCH_Sub, 36);
         }},
        {"an unused A becomes the second member when B is the first",
         [](DataSet& d) { SetZone(d.ZoneList[2], {3, 8}, 32, 3); },
         [](const DataSet& d) {
             // The first member, 3, is already B, so A takes the next one, 8, and the two stay
             // different.
             EXPECT_EQ(d.ZoneList[2].CurWorkCH, 8);
             EXPECT_EQ(d.ZoneList[2].CurWorkCH_Sub, 3);
         }},
        {"an unused B becomes A when every member is A",
         [](DataSet& d) { SetZone(d.ZoneList[3], {6, 6}, 6, 33); },
         [](const DataSet& d) { EXPECT_EQ(d.ZoneList[3].CurWorkCH_Sub, 6); }},
        {"members, A and B outside the table count as unused",
         [](DataSet& d) { SetZone(d.ZoneList[4], {-1, 2, 5000, 4}, -3, 4005); },
         [](const DataSet& d) {
             EXPECT_EQ(Members(d.ZoneList[4]), (std::vector<Integer>{2, 4}));
             // A is repaired before B: A takes the first member, 2, and B then takes the first
             // that is not A, which is 4. The other order would swap them.
             EXPECT_EQ(d.ZoneList[4].CurWorkCH, 2);
             EXPECT_EQ(d.ZoneList[4].CurWorkCH_Sub, 4);
         }},
        {"the VFOs stay members, and a zone on a VFO keeps its A and B",
         [](DataSet& d) { SetZone(d.ZoneList[5], {4000, 4001, 31}, 4000, 33); },
         [](const DataSet& d) {
             EXPECT_EQ(Members(d.ZoneList[5]), (std::vector<Integer>{4000, 4001}));
             EXPECT_EQ(d.ZoneList[5].CurWorkCH, 4000);
             // 33 is unused, but it stays because A stands on a VFO; only the member 31 was
             // dropped.
             EXPECT_EQ(d.ZoneList[5].CurWorkCH_Sub, 33);
         }},
        {"a used zone without members becomes unused",
         [](DataSet& d) { SetZone(d.ZoneList[6], {}, 1, 2); },
         [](const DataSet& d) { EXPECT_EQ(d.ZoneList[6].Valid, 0); }},
        {"every scan member on an unused channel goes",
         [](DataSet& d) { SetScan(d.ScanLists[0], {31, 2, -1, 33, 4, 5000, 4001}); },
         [](const DataSet& d) { EXPECT_EQ(Members(d.ScanLists[0]), (std::vector<Integer>{2, 4})); }},
        {"a scan list left without members becomes unused with no priority channels",
         [](DataSet& d) {
             SetScan(d.ScanLists[1], {31});
             d.ScanLists[1].ScanSet.Scn_PriorityCH1 = 1;
             d.ScanLists[1].ScanSet.Scn_PriorityCH2 = 33;
         },
         [](const DataSet& d) {
             EXPECT_EQ(d.ScanLists[1].Valid, 0);
             // A priority of 1 would stay on a list that keeps members; an emptied list loses it
             // as well.
             EXPECT_EQ(d.ScanLists[1].ScanSet.Scn_PriorityCH1, 0);
             EXPECT_EQ(d.ScanLists[1].ScanSet.Scn_PriorityCH2, 0);
         }},
        {"priority channels stay only on a member; 0 to 2 always stay",
         [](DataSet& d) {
             SetScan(d.ScanLists[2], {7});
             d.ScanLists[2].ScanSet.Scn_PriorityCH1 = 2;
             d.ScanLists[2].ScanSet.Scn_PriorityCH2 = 9;
             SetScan(d.ScanLists[3], {6});
             d.ScanLists[3].ScanSet.Scn_PriorityCH1 = 9;
             d.ScanLists[3].ScanSet.Scn_PriorityCH2 = -4;
         },
         [](const DataSet& d) {
             EXPECT_EQ(d.ScanLists[2].ScanSet.Scn_PriorityCH1, 2);
             // A priority value above 2 stands for the channel number plus 2. With member 7 the
             // value 9 is that member and stays; with member 6 the same 9 means channel 7, which
             // is not on the list, and becomes 0.
             EXPECT_EQ(d.ScanLists[2].ScanSet.Scn_PriorityCH2, 9);
             EXPECT_EQ(d.ScanLists[3].ScanSet.Scn_PriorityCH1, 0);
             EXPECT_EQ(d.ScanLists[3].ScanSet.Scn_PriorityCH2, 0);
         }},
        {"a channel on an unused or nonexistent scan list gets none",
         [](DataSet& d) {
             // Only list 11 is made valid, so a channel pointing at list 10 loses it while the one
             // on 11 keeps it. The negative number and 300 lie outside the table and end as 255
             // too, the latter on a VFO.
             SetScan(d.ScanLists[11], {1});
             d.ChannelList[1].ScanList = 10;
             d.ChannelList[2].ScanList = 255;
             d.ChannelList[3].ScanList = -2;
             d.ChannelList[4].ScanList = 11;
             d.ChannelList[kVfoA].ScanList = 300;
         },
         [](const DataSet& d) {
             EXPECT_EQ(d.ChannelList[1].ScanList, 255);
             EXPECT_EQ(d.ChannelList[2].ScanList, 255);
             EXPECT_EQ(d.ChannelList[3].ScanList, 255);
             EXPECT_EQ(d.ChannelList[4].ScanList, 11);
             EXPECT_EQ(d.ChannelList[kVfoA].ScanList, 255);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before set, or the damage and repairs of earlier cases would still be in the
        // data.
        Reset();
        c.set(*d_);
        Update_DataFile_After_Import(*d_);
        c.check(*d_);
    }
}

}  // namespace
}  // namespace k230r
