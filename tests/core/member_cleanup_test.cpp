/*
 * Checks that repeated and unset (-1) entries are taken out of member lists, first on bare vectors
 * and then on a whole data set. The kept members close up in their old order, the freed places
 * become -1 and the count drops to match. The second test runs the clean-up over zones and scan
 * lists and then asks the emptiness tests about the state it left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/member_cleanup.h"

namespace k230r {
namespace {

TEST(MemberCleanup, RemoveDuplicateItems) {
    struct Case {
        std::vector<Integer> members;
        Integer count;
        std::vector<Integer> expected;
        Integer expectedCount;
    };
    const Case cases[] = {
        {{5, 7, 5, 9, 7}, 5, {5, 7, 9, -1, -1}, 3},
        {{5, -1, 7, 8, 9}, 5, {5, 7, 8, 9, -1}, 4},
        {{3, 3, 3}, 3, {3, -1, -1}, 1},
        {{4, 4, 6}, 1, {4, 4, 6}, 1},       // count 1 leaves the list alone
        {{4, 4, 6}, 0, {4, 4, 6}, 0},
        {{1, 2, 3, 2}, 3, {1, 2, 3, 2}, 3},  // entries beyond the count are not members
        {{1, 1, 2}, 40, {1, 2, -1}, 2},      // a count beyond the array is clamped
        {{1, 2}, -3, {1, 2}, 0},
    };
    for (const auto& c : cases) {
        // The call changes both arguments in place, so each case works on copies.
        auto members = c.members;
        Integer count = c.count;
        RemoveDuplicateItems(count, members);
        EXPECT_EQ(members, c.expected);
        EXPECT_EQ(count, c.expectedCount);
    }
}

TEST(MemberCleanup, OnlyUsedZonesAndScanListsAndEmptinessTests) {
    auto cfg = std::make_unique<Configuration>();
    auto& d = cfg->work;
    d.ZoneList[0] = {};
    d.ZoneList[0].Valid = 1;
    d.ZoneList[0].CHs = 3;
    // Members 8, 8, 9 must become 8, 9, so 9 moves from index 2 to index 1.
    d.ZoneList[0].CH_Index[0] = d.ZoneList[0].CH_Index[1] = 8;
    d.ZoneList[0].CH_Index[2] = 9;
    d.ZoneList[1] = d.ZoneList[0];
    d.ZoneList[1].Valid = 0;
    d.ScanLists[4].Valid = 1;
    d.ScanLists[4].CHs = 2;
    d.ScanLists[4].CH_Index[0] = d.ScanLists[4].CH_Index[1] = 1;
    d.ScanLists[4].Zone_Index[1] = 77;
    RemoveDuplicateMembers(d);
    EXPECT_EQ(d.ZoneList[0].CHs, 2);
    EXPECT_EQ(d.ZoneList[0].CH_Index[1], 9);
    EXPECT_EQ(d.ZoneList[1].CHs, 3) << "an unused zone is not touched";
    EXPECT_EQ(d.ScanLists[4].CHs, 1);
    EXPECT_EQ(d.ScanLists[4].Zone_Index[1], 77) << "parallel data keep their places";

    EXPECT_TRUE(IsRadioIdListEmpty(d));
    d.RadioIDList[249].Valid = 1;
    EXPECT_FALSE(IsRadioIdListEmpty(d));
    // Zone 0 is still valid from above, while no talk group was ever set.
    EXPECT_FALSE(IsZoneListEmpty(d));
    EXPECT_TRUE(IsTalkGroupListEmpty(d));
}

}  // namespace
}  // namespace k230r
