/*
 * Keeps an ordered list of items with at most one current item, and moves items between two such
 * lists. Positions are counted from 1 outside and from 0 in items_, hence the many n - 1. Adding,
 * removing and reordering are bracketed by AboutToChange and Changed, while SortByColumn and
 * MarkListViewSelected leave that to their callers. Code that reorders or removes must also adjust
 * current_, because it is a position and not a link to an item.
 */
#include "core/rules/member_list.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "core/text/pub_fun.h"

namespace k230r {

namespace {

// Tag and Selected keep their defaults: a mark carried into the other list would count as marked
// in a later move back.
ListViewItem MovedCopy(const ListViewItem& item) {
    ListViewItem copy;
    copy.Key = item.Key;
    copy.Text = item.Text;
    copy.SubItems = item.SubItems;
    return copy;
}

// The leading zeros make text order equal number order, up to 9999: "0009" sorts before "0010",
// where "9" would follow "10".
std::string FourDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

}  // namespace

const std::string& MemberList::ColumnText(int n, int column) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    const ListViewItem& item = Item(n);
    if (column == 0) return item.Text;
    if (column == 1 || column == 2) return item.SubItems[static_cast<std::size_t>(column - 1)].text;
    return kNone;
}

std::string& MemberList::Column(ListViewItem& item, int column) {
    return column == 0 ? item.Text : item.SubItems[static_cast<std::size_t>(column - 1)].text;
}

void MemberList::SetSelected(int n, bool selected) {
    if (n >= 1 && n <= Count()) items_[static_cast<std::size_t>(n - 1)].Selected = selected;
}

void MemberList::Clear() {
    AboutToChange();
    items_.clear();
    current_ = 0;
    Changed();
}

void MemberList::Add(ListViewItem item) {
    AboutToChange();
    items_.push_back(std::move(item));
    Changed();
}

void MemberList::Assign(std::vector<ListViewItem> items) {
    AboutToChange();
    items_ = std::move(items);
    current_ = 0;
    Changed();
}

void MemberList::SortByColumn(int column) {
    if (column < 0 || column > 2 || items_.size() < 2) return;
    // Positions are sorted rather than items, so that the old place of each item is known and
    // current_ can follow: with order {2, 0, 1} and item 3 current, item 3 lands first and current
    // becomes 1.
    std::vector<std::size_t> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ColumnText(static_cast<int>(a + 1), column) < ColumnText(static_cast<int>(b + 1), column);
    });
    std::vector<ListViewItem> sorted;
    sorted.reserve(items_.size());
    int current = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (static_cast<int>(order[i]) + 1 == current_) current = static_cast<int>(i) + 1;
        sorted.push_back(std::move(items_[order[i]]));
    }
    items_ = std::move(sorted);
    current_ = current;
}

void MemberList::SortListView(int column) {
    AboutToChange();
    SortByColumn(column);
    Changed();
}

void MemberList::MoveItem(int column, int i, int neighbour) {
    if (column < 0 || column > 2 || i < 1 || i > Count() || neighbour < 1 || neighbour > Count()) return;
    AboutToChange();
    // Renumbering replaces whatever the column held, so the sort depends on the numbers alone.
    // Moving item 3 of three up gives "0001", "0003", "0002", and the sort then exchanges the last
    // two items.
    for (int k = 1; k <= Count(); ++k) Column(items_[static_cast<std::size_t>(k - 1)], column) = FourDigits(k);
    std::swap(Column(items_[static_cast<std::size_t>(i - 1)], column),
              Column(items_[static_cast<std::size_t>(neighbour - 1)], column));
    SortByColumn(column);
    Changed();
}

void MemberList::MoveListViewItemUp(int column, int i) { MoveItem(column, i, i - 1); }

void MemberList::MoveListViewItemDown(int column, int i) { MoveItem(column, i, i + 1); }

void MemberList::RemoveListViewItem() {
    if (current_ == 0) return;
    AboutToChange();
    const int removed = current_;
    items_.erase(items_.begin() + (removed - 1));
    // Count() is already the shorter one here: of three items, removing 2 keeps 2, the former
    // third, while removing 3 finds a count of 2 and goes to 1.
    current_ = items_.empty() ? 0 : (removed <= Count() ? removed : 1);
    Changed();
}

int MemberList::MarkListViewSelected(int usedCount, int capacity) {
    int free = capacity - usedCount;
    if (free <= 0) return 0;
    int last = 0;
    for (int n = 1; n <= Count() && free > 0; ++n) {
        ListViewItem& item = items_[static_cast<std::size_t>(n - 1)];
        if (!item.Selected) continue;
        item.Tag = kMarkedTag;
        last = n;
        --free;
    }
    return last;
}

void MoveListViewItems(MemberList& source, MemberList& target, bool moveSelected, int capacity) {
    if (&source == &target) return;
    if (!moveSelected) {
        const int current = source.current_;
        if (current == 0) return;
        target.Add(MovedCopy(source.Item(current)));
        source.RemoveListViewItem();
        return;
    }

    // Tagging already alters the items, so the change is announced first, and the early return
    // below must close it with Changed.
    source.AboutToChange();
    if (source.MarkListViewSelected(target.Count(), capacity) == 0) {
        source.Changed();
        return;
    }
    const auto marked = [&](int n) { return source.Item(n).Tag == kMarkedTag; };
    int current = source.current_;
    if (current != 0 && marked(current)) {
        int next = 0;
        for (int n = current + 1; n <= source.Count() && next == 0; ++n) {
            if (!marked(n)) next = n;
        }
        for (int n = 1; n < current && next == 0; ++n) {
            if (!marked(n)) next = n;
        }
        // When every item is marked, current stays on a leaving one and newCurrent below ends as
        // 0.
        if (next != 0) current = next;
    }

    target.AboutToChange();
    // One pass: a list of thousands of candidates loses hundreds of them at once.
    std::vector<ListViewItem> kept;
    kept.reserve(source.items_.size());
    int newCurrent = 0;
    for (std::size_t i = 0; i < source.items_.size(); ++i) {
        ListViewItem& item = source.items_[i];
        if (item.Tag == kMarkedTag) {
            target.items_.push_back(MovedCopy(item));
            continue;
        }
        kept.push_back(std::move(item));
        // Of five items with 2 and 3 marked and 2 current, current was set to 4 above; that item
        // is the second one kept, so newCurrent is 2.
        if (static_cast<int>(i) + 1 == current) newCurrent = static_cast<int>(kept.size());
    }
    source.items_ = std::move(kept);
    source.current_ = newCurrent;
    // Both lists are final before either observer is told of the end of the change.
    target.Changed();
    source.Changed();
}

void FillComboFromListView(const MemberList& list, TwoColumnCombo& combo, const ComboEntry& wanted,
                           const ComboEntry& avoided) {
    combo.Clear();
    for (int n = 1; n <= list.Count(); ++n) {
        const ListViewItem& item = list.Item(n);
        combo.AddEntry(item.SubItems[0].text, GetLongOrDefault(item.Text, -1));
    }
    if (combo.Count() == 0) {
        combo.SetCurrentIndex(-1);
    } else {
        SelectComboEntry(combo, wanted, avoided);
    }
}

}  // namespace k230r
