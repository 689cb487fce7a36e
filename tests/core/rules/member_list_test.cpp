/*
 * Tests lists whose items are moved, reordered, sorted and removed while one item is kept as the
 * current one. Positions count from 1, and a current item of 0 means none. The helpers build items
 * whose key, text and first sub-item come from one number, so a key such as K7 tells which item
 * ended up where. Several tests compare the key order and the current item with what an operation
 * should leave behind; others look at marks, combo entries or observer calls.
 */
#include "core/rules/member_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace k230r {
namespace {

ListViewItem Item(int n, bool selected = false) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", n);
    ListViewItem item;
    item.Key = "K" + std::to_string(n);
    item.Text = number;
    item.SubItems = {{{"Channel " + std::to_string(n), "S" + std::to_string(n)}, {"Zone", "Z"}}};
    item.Selected = selected;
    return item;
}

// The numbers in selected are item numbers, while current is a position in the list; the two agree
// only when first is 1.
MemberList ListOf(int first, int count, const std::vector<int>& selected = {}, int current = 0) {
    MemberList list;
    for (int n = first; n < first + count; ++n) {
        list.Add(Item(n, std::find(selected.begin(), selected.end(), n) != selected.end()));
    }
    list.SetCurrentItem(current);
    return list;
}

std::vector<std::string> Keys(const MemberList& list) {
    std::vector<std::string> keys;
    for (int n = 1; n <= list.Count(); ++n) keys.push_back(list.Item(n).Key);
    return keys;
}

std::string CurrentKey(const MemberList& list) {
    return list.CurrentItem() == 0 ? "none" : list.Item(list.CurrentItem()).Key;
}

TEST(MemberList, MovingBetweenCandidatesAndMembers) {
    struct Case {
        const char* what;
        int candidates;  // items 1..n
        std::vector<int> selected;
        int current;
        int members;     // items 1001.. in the target
        int capacity;
        bool moveSelected;
        std::vector<std::string> moved;  // keys appended to the target, in order
        std::string currentAfter;        // the source's current item afterwards
    };
    // In the second case 248 of 250 places are taken, so two of the five selected items move, in
    // list order and not in the order of the selection: K2 and K4. K4 was current, so the next
    // item left, K5, becomes current; with none after it the first one does. When moveSelected is
    // false the current item moves, and neither the selection nor the capacity counts: K2 goes
    // into a full target of 250.
    const Case cases[] = {
        {"full zone moves nothing", 10, {2, 3}, 2, 250, 250, true, {}, "K2"},
        {"room for two of five", 10, {9, 2, 4, 6, 8}, 4, 248, 250, true, {"K2", "K4"}, "K5"},
        {"current moved, next stays", 5, {3, 4}, 3, 0, 250, true, {"K3", "K4"}, "K5"},
        {"current moved, none after", 5, {4, 5}, 5, 0, 250, true, {"K4", "K5"}, "K1"},
        {"current not moved", 5, {1, 2}, 4, 0, 250, true, {"K1", "K2"}, "K4"},
        {"every item moved", 3, {1, 2, 3}, 2, 0, 250, true, {"K1", "K2", "K3"}, "none"},
        {"nothing selected", 3, {}, 2, 0, 250, true, {}, "K2"},
        {"remove: current goes back", 5, {1}, 2, 250, 250, false, {"K2"}, "K3"},
        {"remove: the last one", 5, {}, 5, 0, 250, false, {"K5"}, "K1"},
        {"remove: the only one", 1, {}, 1, 0, 250, false, {"K1"}, "none"},
        {"remove: no current", 3, {1}, 0, 0, 250, false, {}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemberList source = ListOf(1, c.candidates, c.selected, c.current);
        MemberList target = ListOf(1001, c.members);
        MoveListViewItems(source, target, c.moveSelected, c.capacity);

        const std::vector<std::string> keys = Keys(target);
        EXPECT_EQ(std::vector<std::string>(keys.begin() + c.members, keys.end()), c.moved);
        EXPECT_EQ(source.Count(), c.candidates - static_cast<int>(c.moved.size()));
        EXPECT_EQ(CurrentKey(source), c.currentAfter);
        for (int n = c.members + 1; n <= target.Count(); ++n) {
            const ListViewItem& item = target.Item(n);
            const int number = std::stoi(item.Key.substr(1));
            EXPECT_EQ(item, Item(number)) << "key, text and sub-items travel; arrives unselected and untagged";
        }
        for (int n = 1; n <= source.Count(); ++n) EXPECT_EQ(source.Item(n).Tag, "");
    }
}

TEST(MemberList, MarkingStopsAtTheRoomLeft) {
    MemberList list = ListOf(1, 6, {2, 3, 5});
    // 48 of 50 places are taken, so the first two of the three selected items are marked. The
    // result is 3, so it must not be read as the number of marks.
    EXPECT_EQ(list.MarkListViewSelected(48, 50), 3);
    EXPECT_EQ(list.Item(2).Tag, "In");
    EXPECT_EQ(list.Item(3).Tag, "In");
    EXPECT_EQ(list.Item(5).Tag, "");
    EXPECT_EQ(ListOf(1, 6, {2}).MarkListViewSelected(50, 50), 0);
    EXPECT_EQ(ListOf(1, 6).MarkListViewSelected(0, 50), 0);
}

TEST(MemberList, ReorderingAndRemoving) {
    MemberList list = ListOf(1, 5, {}, 3);
    // Column 0 is the item's text, which holds the number. Items 2 and 3 swap, but each position
    // keeps its number: K3 now has "0002" and K2 "0003".
    list.MoveListViewItemUp(0, 3);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"K1", "K3", "K2", "K4", "K5"}));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(list.Item(n).Text, Item(n).Text) << "numbers stay in order";
    EXPECT_EQ(CurrentKey(list), "K3") << "the current item moves with it";

    list.MoveListViewItemDown(0, 3);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"K1", "K3", "K4", "K2", "K5"}));
    list.MoveListViewItemUp(0, 1);
    list.MoveListViewItemDown(0, 5);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"K1", "K3", "K4", "K2", "K5"})) << "no neighbour: nothing moves";

    MemberList byName = ListOf(1, 3);
    byName.MoveListViewItemDown(2, 1);  // numbering goes into column 2
    EXPECT_EQ(byName.ColumnText(2, 2), "0002");
    EXPECT_EQ(Keys(byName), (std::vector<std::string>{"K2", "K1", "K3"}));

    // Nothing follows the removed K5, so the first item becomes current. When K2 is then removed
    // at position 2, K3 moves up to that place and is current.
    MemberList five = ListOf(1, 5, {}, 5);
    five.RemoveListViewItem();
    EXPECT_EQ(Keys(five), (std::vector<std::string>{"K1", "K2", "K3", "K4"}));
    EXPECT_EQ(CurrentKey(five), "K1");
    five.SetCurrentItem(2);
    five.RemoveListViewItem();
    EXPECT_EQ(CurrentKey(five), "K3");

    MemberList one = ListOf(1, 1, {}, 1);
    one.RemoveListViewItem();
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(CurrentKey(one), "none");
    one.RemoveListViewItem();  // nothing current: nothing happens
}

TEST(MemberList, SortsOnceByAColumnAndFillsCombos) {
    MemberList list;
    for (const char* name : {"Tango", "Alpha", "Mike", "Alpha"}) {
        ListViewItem item = Item(static_cast<int>(list.Count()) + 1);
        item.SubItems[0].text = name;
        list.Add(item);
    }
    list.SetCurrentItem(3);
    list.SortListView(1);
    // The two items named "Alpha" keep their earlier order, K2 before K4.
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"K2", "K4", "K3", "K1"}));
    EXPECT_EQ(CurrentKey(list), "K3");

    PlainCombo combo;
    FillComboFromListView(list, combo, {"Mike", 3}, {});
    ASSERT_EQ(combo.Count(), 4);
    EXPECT_EQ(combo.Entries()[0], (ComboEntry{"Alpha", 2}));
    EXPECT_EQ(combo.CurrentIndex(), 2);
    // The zone editor's B channel: the same channel as A is avoided when another one exists.
    FillComboFromListView(list, combo, {"Mike", 3}, {"Mike", 3});
    // The wanted entry is also the one to avoid, so the choice falls on index 0, "Alpha", instead
    // of index 2.
    EXPECT_EQ(combo.CurrentIndex(), 0);
    FillComboFromListView(MemberList{}, combo, {"Mike", 3}, {});
    EXPECT_EQ(combo.Count(), 0);
    EXPECT_EQ(combo.CurrentIndex(), -1);
}

TEST(MemberList, TellsItsObserver) {
    // Equal counts at the end of each change show that the calls come in pairs, the first before
    // the second and no pair nested in another.
    struct Counting final : MemberListObserver {
        void MembersAboutToChange() override { ++before; }
        void MembersChanged() override {
            ++after;
            EXPECT_EQ(before, after);
        }
        int before = 0, after = 0;
    };
    Counting sourceSeen, targetSeen;
    MemberList source = ListOf(1, 4, {1, 2}, 1);
    MemberList target;
    source.SetObserver(&sourceSeen);
    target.SetObserver(&targetSeen);
    MoveListViewItems(source, target, true, 10);
    target.SetCurrentItem(1);
    MoveListViewItems(target, source, false, 10);
    source.MoveListViewItemUp(0, 2);
    // One pair per operation, not per item: the source takes part in two moves and one reorder,
    // the target in two moves. Setting the current item of the target adds none.
    EXPECT_EQ(sourceSeen.before, 3);
    EXPECT_EQ(targetSeen.before, 2);
    EXPECT_EQ(sourceSeen.after, sourceSeen.before);
}

}  // namespace
}  // namespace k230r
