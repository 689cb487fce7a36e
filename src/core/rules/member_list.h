// The member lists of the zone, scan-list, receive-group and roaming-zone editors: two lists side
// by side (the candidates and the members) whose items move between them, and the member list
// renumbered and reordered. Items are numbered from 1; each has a key, a text (column 0), two
// sub-items (columns 1 and 2, each a text and a key), a tag and a selected flag.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/record.h"
#include "core/rules/two_column_combo.h"

namespace k230r {

struct ListViewCell {
    std::string text;
    std::string key;
    bool operator==(const ListViewCell&) const = default;
};

struct ListViewItem {
    std::string Key;
    std::string Text;
    std::array<ListViewCell, 2> SubItems;  // sub-items 1 and 2
    std::string Tag;
    bool Selected = false;
    bool operator==(const ListViewItem&) const = default;
};

// Told before and after every change of a list's items or of its selection made by the rules, so
// a view can follow.
class MemberListObserver {
public:
    virtual ~MemberListObserver() = default;
    virtual void MembersAboutToChange() = 0;
    virtual void MembersChanged() = 0;
};

inline constexpr std::string_view kMarkedTag = "In";

class MemberList {
public:
    void SetObserver(MemberListObserver* observer) { observer_ = observer; }

    int Count() const { return static_cast<int>(items_.size()); }
    // Item n, 1 <= n <= Count().
    const ListViewItem& Item(int n) const { return items_[static_cast<std::size_t>(n - 1)]; }
    // The text of column 0, 1 or 2 of item n; "" for another column.
    const std::string& ColumnText(int n, int column) const;

    // 0 = no current item.
    int CurrentItem() const { return current_; }
    // The view's choices; they tell no observer.
    void SetCurrentItem(int n) { current_ = n >= 1 && n <= Count() ? n : 0; }
    void SetSelected(int n, bool selected);

    void Clear();
    void Add(ListViewItem item);
    // Replaces every item at once (one change for the view, however many items); none current.
    void Assign(std::vector<ListViewItem> items);

    // Sorts the items once, ascending by the text of the column; items of equal text keep their
    // order, and the current item stays the same item.
    void SortListView(int column);
    // Renumbers the column (item k gets k in four digits, "0001"), then moves item i one place up
    // (or down) by exchanging its number with its neighbour's and sorting. An item without that
    // neighbour stays where it is.
    void MoveListViewItemUp(int column, int i);
    void MoveListViewItemDown(int column, int i);
    // Removes the current item; the next item becomes current, or the first when the removed one
    // was the last; none when it was the only item.
    void RemoveListViewItem();
    // Tags up to capacity - usedCount selected items, from item 1, with "In"; the number of the
    // last one tagged, 0 when none (no room, or nothing selected).
    int MarkListViewSelected(int usedCount, int capacity);

private:
    friend void MoveListViewItems(MemberList& source, MemberList& target, bool moveSelected, int capacity);

    std::string& Column(ListViewItem& item, int column);
    void SortByColumn(int column);
    void MoveItem(int column, int i, int neighbour);
    void AboutToChange() {
        if (observer_) observer_->MembersAboutToChange();
    }
    void Changed() {
        if (observer_) observer_->MembersChanged();
    }

    std::vector<ListViewItem> items_;
    int current_ = 0;
    MemberListObserver* observer_ = nullptr;
};

// The editors' add button (moveSelected set): the selected candidates move to the members, as
// many as the capacity leaves room for, in list order; when the current candidate moves, the
// first candidate after it that stays (else the first before it) becomes current. The remove
// button (moveSelected clear): the current member alone moves back, with no capacity test, and
// the next member (or the first, when it was the last) becomes current. Moved items keep key,
// text and sub-items; they arrive unselected.
void MoveListViewItems(MemberList& source, MemberList& target, bool moveSelected, int capacity);

// Fills the combo with one entry per item: sub-item 1's text, and the item's text as the number;
// then selects as SelectComboEntry (an empty list selects nothing).
void FillComboFromListView(const MemberList& list, TwoColumnCombo& combo, const ComboEntry& wanted,
                           const ComboEntry& avoided);

}  // namespace k230r
