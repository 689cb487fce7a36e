// The pair of lists with which the zone, scan-list, roaming-zone and receive-group editors choose
// the members of an entry: the candidates (left) and the members (right, in the order saved),
// moved between with In and Out, sorted once by the sort buttons and reordered with Up and Down.
//
// Every item stands for one entry of its table by its key "N<n>", n = entry index + 1; the save
// reads the members from the keys, never from a shown number or a DMR ID, so two entries that
// show alike stay two.
#pragma once

#include <string>
#include <vector>

#include "core/rules/member_list.h"

namespace k230r {

// Where an item arriving in a list goes: at the end, or in its place by number or by name.
enum class SelfSort { None, ByNumber, ByName };

// What a step of the pair did: the message to show (99002, 99003; 0 for none), and whether it
// went past its early stops (a missing current item, or In on a full list), after which the zone
// editor keeps its A and B channels apart.
struct PairStep {
    long textId = 0;
    bool ran = false;
};

class MemberListPair {
public:
    // nameColumn: the column that shows the name (1 for numbered items, 0 for contacts).
    MemberListPair(int capacity, SelfSort available, SelfSort members, int nameColumn);

    MemberList& available() { return available_; }
    MemberList& members() { return members_; }
    const MemberList& available() const { return available_; }
    const MemberList& members() const { return members_; }
    int capacity() const { return capacity_; }

    // The lists a load shows; each list that sorts itself is put in its order.
    void Show(std::vector<ListViewItem> available, std::vector<ListViewItem> members);

    PairStep In();
    PairStep Out();
    PairStep Up();
    PairStep Down();
    // The sort buttons ("&ID": the number column 2, "&Name": the name column), once. Sorting the
    // candidates by hand ends their sorting themselves until the dialog closes.
    void SortAvailable(int column);
    void SortMembers(int column);

    // The entry indexes (0-based) of the members, in member order.
    std::vector<long> MemberEntries() const;

private:
    void Sort(MemberList& list, int column);
    void Place(MemberList& list, SelfSort sort);

    int capacity_;
    SelfSort availableSort_;
    SelfSort memberSort_;
    int nameColumn_;
    MemberList available_;
    MemberList members_;
};

// A copy of the list's items, in order.
std::vector<ListViewItem> ItemsOf(const MemberList& list);
// The entry (0-based) an item stands for; -1 for a key that names none.
long ItemEntry(const ListViewItem& item);
// Name order of the lists: case-insensitive by UTF-16 code units, ties by entry.
bool NameOrderLess(const std::string& nameA, long entryA, const std::string& nameB, long entryB);

}  // namespace k230r
