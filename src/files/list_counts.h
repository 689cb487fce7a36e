// Dense lists: how record files store a list. A compact record file and the older model's export
// hold, per list, only the used entries one after the other in slot order, each still carrying its
// own number (ID), and a table of 100 counts that says how many of each list follow.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <span>
#include <vector>

#include "core/model/configuration.h"

namespace k230r {

inline constexpr int kListCounts = 100;
using ListCountTable = std::array<Long, kListCounts>;

// The counted lists, by their index in the table: channels 0, radio IDs 1, zones 2, scan lists 3,
// address book 4, talk groups 5, contact database 6, the three carried lists of 44 bytes 7 to 9,
// messages 10 to 12, prefabricated messages 13, FM 14, the carried list of 52 bytes 15 (its texts
// move with it), receive group lists 16. Index 17 counts the 2-tone decode entries, which files
// always hold whole; 18 to 99 are always 0.
inline constexpr int kDenseLists = 17;
inline constexpr int kTwoToneDecodeCount = 17;

// Calls fn(index, table...) for the dense lists 0 to 16 in index order, with that list of each
// data set given.
template <class Fn, class... D>
void ForEachDenseList(Fn&& fn, D&... d) {
    fn(0, d.ChannelList...);
    fn(1, d.RadioIDList...);
    fn(2, d.ZoneList...);
    fn(3, d.ScanLists...);
    fn(4, d.AddressBookList...);
    fn(5, d.TalkGroupList...);
    fn(6, d.DigitalContactList...);
    fn(7, d.Legacy44List1...);
    fn(8, d.Legacy44List2...);
    fn(9, d.Legacy44List3...);
    fn(10, d.SmsList1...);
    fn(11, d.SmsList2...);
    fn(12, d.SmsList3...);
    fn(13, d.PrefabSmsList...);
    fn(14, d.FMChannelList...);
    fn(15, d.Legacy52List...);
    fn(16, d.RxGroupLists...);
}

// Sets every count to 0, then counts 0 to 17 to the used entries (used flag above 0) of their
// lists in `data`.
void CountUsedEntries(const DataSet& data, ListCountTable& counts);

// Whether the dense form of a list can be put back: a count within 0..capacity and every own
// number of the dense entries at most the capacity.
template <class Entry>
bool CanRestoreSlots(std::span<const Entry> table, Long count) {
    if (count < 0 || static_cast<std::size_t>(count) > table.size()) return false;
    for (Long i = 0; i < count; ++i) {
        if (static_cast<long long>(table[static_cast<std::size_t>(i)].ID) > static_cast<long long>(table.size())) {
            return false;
        }
    }
    return true;
}

// Puts the `count` dense entries at the start of `table` into their own slots (own number n goes
// to slot n - 1; an entry whose number is 0 or less stays where it is) and numbers every slot
// slot + 1. Slots no entry lands in keep their bytes with the used flag 0. Of two entries with one
// own number, the one nearer the start wins. `companion` (the texts of the carried 52-byte list)
// moves with its entries. The caller has checked CanRestoreSlots. A caller that knows the slots
// from `numberedFrom` on are unused and numbered already may say so: they are not walked.
template <class Entry>
void RestoreSlots(std::span<Entry> table, std::size_t count, std::span<Legacy52TextData> companion = {},
                  std::size_t numberedFrom = SIZE_MAX) {
    const auto target = [&](std::size_t i, const Entry& e) {
        return e.ID > 0 ? static_cast<std::size_t>(e.ID) - 1 : i;
    };
    // The slots past the dense entries, in one walk: unused and numbered (an entry moved into one
    // carries that number already).
    for (std::size_t slot = count; slot < std::min(numberedFrom, table.size()); ++slot) {
        table[slot].Valid = 0;
        table[slot].ID = static_cast<decltype(Entry::ID)>(slot + 1);
    }
    // Writers store entries in slot order, so no entry's own slot lies below its dense place and
    // moving from the top down never overwrites an entry that has yet to move. A file that breaks
    // the order is placed from a copy.
    bool ordered = true;
    for (std::size_t i = 0; i < count && ordered; ++i) ordered = target(i, table[i]) >= i;
    if (ordered) {
        for (std::size_t i = count; i-- > 0;) {
            const std::size_t to = target(i, table[i]);
            if (to == i) continue;
            table[to] = table[i];
            if (!companion.empty()) companion[to] = companion[i];
            table[i].Valid = 0;
        }
    } else {
        const std::vector<Entry> dense(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(count));
        std::vector<Legacy52TextData> texts;
        if (!companion.empty()) texts.assign(companion.begin(), companion.begin() + static_cast<std::ptrdiff_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            if (target(i, dense[i]) != i) table[i].Valid = 0;
        }
        for (std::size_t i = count; i-- > 0;) {
            const std::size_t to = target(i, dense[i]);
            table[to] = dense[i];
            if (!companion.empty()) companion[to] = texts[i];
        }
    }
    for (std::size_t slot = 0; slot < count; ++slot) {
        table[slot].ID = static_cast<decltype(Entry::ID)>(slot + 1);
    }
}

// Puts the dense lists 0 to 16 of `data` back into their own slots, by the counts. False, with
// nothing changed, when a count or an own number does not fit its list. One who keeps where the
// contact database's records that are not unused and numbered (Valid 0, ID slot + 1) end may
// give it in `databaseNumberedFrom`: only the records before it are walked, and it is moved to
// the new end when the lists are put back.
bool RestoreListSlots(DataSet& data, const ListCountTable& counts, Long* databaseNumberedFrom = nullptr);

}  // namespace k230r
