/*
 * Checks the clean-up of member lists: repeats and holes are taken out, counts are brought into
 * line, and a group list left without members is marked unused. RemoveDuplicateItems is tried on a
 * table of cases and then on random lists against a slower reference walk. The last test runs
 * RemoveDuplicateMembers over a whole data set and then asks the emptiness tests about it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/model/member_cleanup.h"

namespace k230r {
namespace {

TEST(MemberCleanup, RemoveDuplicateItems) {
    struct Case {
        std::vector<Integer> members;
        Integer count;
        std::vector<Integer> expected;
        Integer expectedCount;
    };
    // Each row gives the list and count before and after. In the first, 5 and 7 come again and go,
    // the rest close up and -1 fills the freed places: 5, 7, 9, -1, -1 with count 3. A -1 among
    // the members is dropped in the same way.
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
        auto members = c.members;
        Integer count = c.count;
        RemoveDuplicateItems(count, members);
        EXPECT_EQ(members, c.expected);
        EXPECT_EQ(count, c.expectedCount);
    }
}

// The plain walk the one-pass removal replaced: each member looked for among those before it.
void RemoveDuplicatesByWalk(Integer& count, std::vector<Integer>& members) {
    const int n = std::clamp<int>(count, 0, static_cast<int>(members.size()));
    // Going down from the end leaves the entries before k still unmarked, so the first of equal
    // members is the one that stays: 4, 4, 6 becomes 4, -1, 6 and then closes up to 4, 6, -1.
    for (int k = n - 1; k >= 1; --k) {
        if (std::find(members.begin(), members.begin() + k, members[k]) != members.begin() + k) members[k] = -1;
    }
    int kept = 0;
    // kept never passes i, so closing up in place overwrites nothing unread. Any negative entry
    // counts as a hole, not just -1.
    for (int i = 0; i < n; ++i) {
        if (members[i] >= 0) members[kept++] = members[i];
    }
    for (int i = kept; i < n; ++i) members[i] = -1;
    count = static_cast<Integer>(kept < n ? kept : n);
}

TEST(MemberCleanup, RemoveDuplicateItemsAsThePlainWalk) {
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        const int size = std::uniform_int_distribution<int>(0, 260)(rng);
        // Few values (many repeats), the whole 16-bit range, or its ends and holes.
        const int kind = round % 3;
        std::vector<Integer> members(static_cast<std::size_t>(size));
        for (auto& m : members) {
            const int pick = std::uniform_int_distribution<int>(0, 65535)(rng);
            // The ranges are -1 to 7, then -32768 to 32767, then 32767 mixed with -1, 0 and 1.
            m = static_cast<Integer>(kind == 0 ? pick % 9 - 1 : kind == 1 ? pick - 32768 : (pick % 2 ? 32767 : pick % 3 - 1));
        }
        // Counts from -2 to size + 2 reach the clamp at both ends.
        const auto count = static_cast<Integer>(std::uniform_int_distribution<int>(-2, size + 2)(rng));
        auto fast = members;
        Integer fastCount = count;
        RemoveDuplicateItems(fastCount, fast);
        Integer walkCount = count;
        RemoveDuplicatesByWalk(walkCount, members);
        ASSERT_EQ(fast, members) << "round " << round;
        ASSERT_EQ(fastCount, walkCount) << "round " << round;
    }
}

TEST(MemberCleanup, TrimGCallMembers) {
    struct Case {
        Integer count;
        std::vector<Long> leading;  // members 0.. (the rest stay -1)
        Integer expectedCount;
        Integer expectedValid;
    };
    const Case cases[] = {
        {5, {4, 7, 9, -1, 3}, 3, 1},   // stops at the first hole
        {2, {4, 7, 9}, 2, 1},          // members past the count are not looked at
        {3, {-1, 2, 3}, 0, 0},         // nothing left: no longer used
        {0, {4}, 0, 0},
        {-2, {4}, -2, 0},              // a count below 1 only clears the flag
        {900, {1, 2}, 2, 1},           // a count beyond the table stops at its end, or earlier
    };
    for (const auto& c : cases) {
        RxGroupListData list{};
        list.Valid = 1;
        list.G_Count = c.count;
        // Contact 0 is a member like any other, so the unused places need -1; zeros would be
        // counted.
        list.ContactID.fill(-1);
        for (size_t i = 0; i < c.leading.size(); ++i) list.ContactID[i] = c.leading[i];
        TrimGCallMembers(list);
        EXPECT_EQ(list.G_Count, c.expectedCount) << "count " << c.count;
        EXPECT_EQ(list.Valid, c.expectedValid) << "count " << c.count;
    }
    RxGroupListData full{};
    full.Valid = 1;
    // With no hole in the table, its end alone stops the count of 70.
    full.G_Count = 70;
    for (size_t i = 0; i < full.ContactID.size(); ++i) full.ContactID[i] = static_cast<Long>(i);
    TrimGCallMembers(full);
    EXPECT_EQ(full.G_Count, 64);
}

TEST(MemberCleanup, OnlyUsedZonesAndScanListsAndEmptinessTests) {
    auto cfg = std::make_unique<Configuration>();
    auto& d = cfg->work;
    d.ZoneList[0] = {};
    d.ZoneList[0].Valid = 1;
    d.ZoneList[0].CHs = 3;
    d.ZoneList[0].CH_Index[0] = d.ZoneList[0].CH_Index[1] = 8;
    d.ZoneList[0].CH_Index[2] = 9;
    d.ZoneList[1] = d.ZoneList[0];
    d.ZoneList[1].Valid = 0;
    d.ScanLists[4].Valid = 1;
    d.ScanLists[4].CHs = 2;
    d.ScanLists[4].CH_Index[0] = d.ScanLists[4].CH_Index[1] = 1;
    // Zone_Index runs beside CH_Index; the second channel is removed, but this value must not move
    // or be cleared.
    d.ScanLists[4].Zone_Index[1] = 77;
    RemoveDuplicateMembers(d);
    EXPECT_EQ(d.ZoneList[0].CHs, 2);
    EXPECT_EQ(d.ZoneList[0].CH_Index[1], 9);
    EXPECT_EQ(d.ZoneList[1].CHs, 3) << "an unused zone is not touched";
    EXPECT_EQ(d.ScanLists[4].CHs, 1);
    EXPECT_EQ(d.ScanLists[4].Zone_Index[1], 77) << "parallel data keep their places";

    EXPECT_TRUE(IsRadioIdListEmpty(d));
    // Entry 249 alone is used, so the test has to look past the first entries.
    d.RadioIDList[249].Valid = 1;
    EXPECT_FALSE(IsRadioIdListEmpty(d));
    EXPECT_FALSE(IsZoneListEmpty(d));
    EXPECT_TRUE(IsTalkGroupListEmpty(d));
}

}  // namespace
}  // namespace k230r
