/*
 * Moves items between a list of candidates and a list of members, each step answering with a text
 * id and whether it ran. The lists count their items from 1 and use 0 for no current item, while
 * the copies taken with ItemsOf count from 0. A reorder copies the items out, arranges the copy
 * and assigns it back, then sets the current item again by key or position. In sorts the members
 * afresh, while Out fits one arrival into candidates that are already in order.
 */
#include "editors/member_list_pair.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// Upper-case letters of the scripts the radio's code pages hold, to lower case.
char16_t FoldUnit(char16_t u) {
    if (u >= u'A' && u <= u'Z') return static_cast<char16_t>(u + 32);
    // U+00D7 is the multiplication sign in the middle of the letters, so it must stay as it is.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char16_t>(u + 32);
    if (u >= 0x391 && u <= 0x3A9) return static_cast<char16_t>(u + 32);
    if (u >= 0x410 && u <= 0x42F) return static_cast<char16_t>(u + 32);
    // These letters lie 80 below their lower case, not 32: U+0401 becomes U+0451.
    if (u >= 0x400 && u <= 0x40F) return static_cast<char16_t>(u + 80);
    return u;
}

std::u16string FoldedName(const std::string& name) {
    std::u16string folded = Utf8ToUtf16(name);
    for (char16_t& u : folded) u = FoldUnit(u);
    return folded;
}

const std::string& ColumnOf(const ListViewItem& item, int column) {
    // Column 0 is the item's own text; any other number is held to 1 or 2, so column 2 reads
    // SubItems[1], which the item must have.
    return column == 0 ? item.Text : item.SubItems[static_cast<std::size_t>(std::clamp(column, 1, 2) - 1)].text;
}

// Replaces the items, keeping the current item (by its key) current.
void Reassign(MemberList& list, std::vector<ListViewItem> items, const std::string& currentKey) {
    // Positions change with the new order, so the current item is found again by its key; callers
    // read that key before they rearrange.
    list.Assign(std::move(items));
    if (currentKey.empty()) return;
    for (int n = 1; n <= list.Count(); ++n) {
        if (list.Item(n).Key == currentKey) {
            list.SetCurrentItem(n);
            return;
        }
    }
}

std::string CurrentKey(const MemberList& list) {
    return list.CurrentItem() == 0 ? std::string() : list.Item(list.CurrentItem()).Key;
}

// Items ordered by name (keys folded once) or by entry.
void SortItems(std::vector<ListViewItem>& items, SelfSort sort, int nameColumn) {
    if (sort == SelfSort::None || items.size() < 2) return;
    std::vector<std::u16string> folded;
    std::vector<long> entries(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) entries[i] = ItemEntry(items[i]);
    if (sort == SelfSort::ByName) {
        folded.reserve(items.size());
        for (const ListViewItem& item : items) folded.push_back(FoldedName(ColumnOf(item, nameColumn)));
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes instead of items, so that folded and entries still line up with the items
    // while comparing; the items move once, afterwards.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sort == SelfSort::ByName && folded[a] != folded[b]) return folded[a] < folded[b];
        return entries[a] < entries[b];
    });
    std::vector<ListViewItem> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace

std::vector<ListViewItem> ItemsOf(const MemberList& list) {
    std::vector<ListViewItem> items;
    items.reserve(static_cast<std::size_t>(list.Count()));
    for (int n = 1; n <= list.Count(); ++n) items.push_back(list.Item(n));
    return items;
}

long ItemEntry(const ListViewItem& item) {
    long n = 0;
    // Steps over the leading N; the min keeps the pointer inside an empty key. "N12" gives 11,
    // while "N0", "N5x" and a number too large for a long give -1.
    const char* first = item.Key.data() + std::min<std::size_t>(1, item.Key.size());
    const char* last = item.Key.data() + item.Key.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (item.Key.empty() || item.Key[0] != 'N' || ec != std::errc() || end != last || n < 1) return -1;
    return n - 1;
}

// Must order as SortItems does, because Place searches with it in a list that SortItems put in
// order.
bool NameOrderLess(const std::string& nameA, long entryA, const std::string& nameB, long entryB) {
    const std::u16string a = FoldedName(nameA);
    const std::u16string b = FoldedName(nameB);
    if (a != b) return a < b;
    return entryA < entryB;
}

MemberListPair::MemberListPair(int capacity, SelfSort available, SelfSort members, int nameColumn)
    : capacity_(capacity), availableSort_(available), memberSort_(members), nameColumn_(nameColumn) {}

void MemberListPair::Show(std::vector<ListViewItem> available, std::vector<ListViewItem> members) {
    SortItems(available, availableSort_, nameColumn_);
    SortItems(members, memberSort_, nameColumn_);
    members_.Assign(std::move(members));
    available_.Assign(std::move(available));
}

PairStep MemberListPair::In() {
    if (available_.CurrentItem() == 0) return {99002, false};
    if (members_.Count() >= capacity_) return {0, false};
    // The count tells whether an item really arrived; without an arrival the members keep their
    // order.
    const int before = members_.Count();
    MoveListViewItems(available_, members_, true, capacity_);
    if (members_.Count() > before && memberSort_ != SelfSort::None) {
        std::vector<ListViewItem> items = ItemsOf(members_);
        const std::string current = CurrentKey(members_);
        SortItems(items, memberSort_, nameColumn_);
        Reassign(members_, std::move(items), current);
    }
    return {0, true};
}

PairStep MemberListPair::Out() {
    if (members_.CurrentItem() == 0) return {99003, false};
    MoveListViewItems(members_, available_, false, capacity_);
    // Place takes the last candidate for the arrival, so it has to follow the move directly.
    Place(available_, availableSort_);
    return {0, true};
}

// The item that arrived last (at the end) moves to its place among the others, which are in order.
void MemberListPair::Place(MemberList& list, SelfSort sort) {
    if (sort == SelfSort::None || list.Count() < 2) return;
    std::vector<ListViewItem> items = ItemsOf(list);
    const std::string current = CurrentKey(list);
    ListViewItem arrived = std::move(items.back());
    items.pop_back();
    const long entry = ItemEntry(arrived);
    // This refers into arrived, which therefore may be moved from only after the search is done.
    const std::string& name = ColumnOf(arrived, nameColumn_);
    // The searched value is always arrived, so its name and entry are taken from outside and the
    // first parameter goes unused. By number, entry 4 among 1, 3 and 7 lands before 7.
    const auto at = std::upper_bound(items.begin(), items.end(), arrived, [&](const ListViewItem&, const ListViewItem& b) {
        if (sort == SelfSort::ByName) return NameOrderLess(name, entry, ColumnOf(b, nameColumn_), ItemEntry(b));
        return entry < ItemEntry(b);
    });
    items.insert(at, std::move(arrived));
    Reassign(list, std::move(items), current);
}

PairStep MemberListPair::Up() {
    const int n = members_.CurrentItem();
    if (n == 0) return {99002, false};
    if (n == 1) return {0, false};
    std::vector<ListViewItem> items = ItemsOf(members_);
    // The current item n sits at index n - 1 of the copy: for n = 3, indexes 2 and 1 change
    // places, and item 2 becomes current so that repeated steps carry the same item.
    std::swap(items[static_cast<std::size_t>(n - 1)], items[static_cast<std::size_t>(n - 2)]);
    members_.Assign(std::move(items));
    members_.SetCurrentItem(n - 1);
    return {0, true};
}

PairStep MemberListPair::Down() {
    const int n = members_.CurrentItem();
    if (n == 0) return {99002, false};
    if (n == members_.Count()) return {0, false};
    std::vector<ListViewItem> items = ItemsOf(members_);
    std::swap(items[static_cast<std::size_t>(n - 1)], items[static_cast<std::size_t>(n)]);
    members_.Assign(std::move(items));
    members_.SetCurrentItem(n + 1);
    return {0, true};
}

void MemberListPair::Sort(MemberList& list, int column) {
    std::vector<ListViewItem> items = ItemsOf(list);
    const std::string current = CurrentKey(list);
    if (column == nameColumn_) {
        // Goes through SortItems so that case is ignored and equal names fall back to their
        // entries; the other columns compare as plain strings.
        SortItems(items, SelfSort::ByName, nameColumn_);
    } else {
        // The number column's four digits sort as the numbers do.
        std::stable_sort(items.begin(), items.end(),
                         [&](const ListViewItem& a, const ListViewItem& b) { return ColumnOf(a, column) < ColumnOf(b, column); });
    }
    Reassign(list, std::move(items), current);
}

void MemberListPair::SortAvailable(int column) {
    // From now on Place leaves an item that comes back at the end of the list.
    availableSort_ = SelfSort::None;
    Sort(available_, column);
}

// Unlike the candidates, the members keep their own sort setting, so the next arrival puts them in
// that order again unless it is None.
void MemberListPair::SortMembers(int column) { Sort(members_, column); }

std::vector<long> MemberListPair::MemberEntries() const {
    std::vector<long> entries;
    entries.reserve(static_cast<std::size_t>(members_.Count()));
    // An item whose key names no entry is not left out but yields -1.
    for (int n = 1; n <= members_.Count(); ++n) entries.push_back(ItemEntry(members_.Item(n)));
    return entries;
}

}  // namespace k230r
