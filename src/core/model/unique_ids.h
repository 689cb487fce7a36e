// The used entries of a numbered list by number, so that a duplicate-number check is a look-up
// instead of a pass over up to 200000 entries.
//
// Lists with numbers: 1 radio IDs (the DMR ID), 5 talk groups and 17 the contact database (the
// DMR ID within its call type, so one ID may exist once per call type). The address book's
// numbers are texts in a list of 128 and keep no index. Every other list has no numbers.
//
// A data set keeps one index per numbered list beside its name indexes (configuration.h): built on
// first use, kept true by the Note...Edited calls that every edit of used flags, names or numbers
// makes, built again when a whole list changed.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/configuration.h"

namespace k230r {

// Hands f the table of a numbered list, for the data set as given (const or not); false for a
// list without numbers.
template <class Data, class F>
bool WithNumberedTable(Data& data, int listType, F&& f) {
    switch (listType) {
        case ListRadioIds: f(data.RadioIDList); return true;
        case ListTalkGroups: f(data.TalkGroupList); return true;
        case ListDigitalContacts: f(data.DigitalContactList); return true;
        default: return false;
    }
}

class IdIndex {
public:
    // Every used entry (used flag > 0) of the list with its number. A list type without numbers
    // gives an index in which every number is unique.
    IdIndex(const DataSet& data, int listType);
    IdIndex(const IdIndex&) = delete;
    IdIndex& operator=(const IdIndex&) = delete;

    int listType() const { return listType_; }
    bool hasIds() const { return !keys_.empty(); }
    // Number of entries of the list (0 for a list without numbers).
    long size() const { return static_cast<long>(keys_.size()); }

    // True when no used entry other than ownIndex carries the number within the call type (radio
    // IDs have none: the call type is not looked at). An ownIndex outside the list skips nothing.
    bool IsUnique(Long id, int callType, long ownIndex) const;

    // Builds the index again from the list as it is now, in the memory it already has.
    void Rebuild(const DataSet& data);
    // Entry `index` is now what the list holds there (used or not). An index outside the list is
    // ignored.
    void Update(const DataSet& data, long index);

private:
    // The call type and the number in one key; kNoKey (no call type reaches it) for an unused
    // entry.
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
    std::uint64_t KeyOf(Long id, int callType) const;

    struct Slot {
        std::uint64_t key = 0;
        std::int32_t count = 0;  // 0: the slot is empty
    };

    void Fill(const DataSet& data);
    std::size_t Home(std::uint64_t key) const;
    // The slot of the key, or the empty slot where it would go.
    std::size_t Find(std::uint64_t key) const;
    void Add(long index, std::uint64_t key);
    void Release(long index);
    void Grow();

    int listType_;
    std::vector<Slot> table_;           // open addressing, linear probing
    std::size_t liveKeys_ = 0;
    std::vector<std::uint64_t> keys_;   // per entry: the key it is counted under, or kNoKey
};

// The index the data set keeps for the list, built now when it has none or the list changed.
const IdIndex& CachedIdIndex(const DataSet& data, int listType);

}  // namespace k230r
