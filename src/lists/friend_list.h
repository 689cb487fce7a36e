// The friend marking of the digital contact database, kept across a replacement of the whole
// database (a list import, a sibling import): the friends are taken before, as name, DMR ID and
// callsign, and marked again afterwards on the entries that still match.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"

namespace k230r {

struct FriendEntry {
    Integer Valid = 1;
    Long Index = 0;  // the contact's index in DigitalContactList when taken
    std::u16string Name;
    Long DmrId = 0;
    std::u16string CallSign;
};

struct FriendList {
    std::vector<FriendEntry> Entries;
    // An open-addressed table over the entries by name, DMR ID and callsign: a hash and the entry's
    // place for each used slot (a power of two of them, at most half full).
    struct Slot {
        std::uint64_t Hash = 0;
        std::uint32_t Entry = kNoEntry;
    };
    static constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};
    std::vector<Slot> Table;

    std::size_t Count() const { return Entries.size(); }
    // True when an entry has exactly that name, DMR ID and callsign.
    bool Holds(std::u16string_view name, Long dmrId, std::u16string_view callSign) const;
};

// Every used private-call contact (call type 0) whose friend flag is set, in list order.
FriendList MakeFriendList(const DataSet& data);

// Clears the friend flag of every contact; then sets it on every used private-call contact whose
// trimmed name, DMR ID and trimmed callsign equal those of a friend of the list (texts compared
// exactly). One look-up in the list's table per contact, no allocation.
void RestoreFriendFlags(DataSet& data, const FriendList& friends);

}  // namespace k230r
