/*
 * Remembers which private contacts are friends and marks them again after the contact list has
 * been replaced. MakeFriendList collects the entries and builds a hash table over them;
 * RestoreFriendFlags then asks Holds once for each used private contact. Building and searching
 * must use the same hash and the same step to the next slot.
 */
#include "lists/friend_list.h"

#include <bit>

#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// FNV-1a over the name, the DMR ID and the callsign, each text ended by a NUL.
std::uint64_t FriendHash(std::u16string_view name, Long dmrId, std::u16string_view callSign) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto mix = [&h](std::uint32_t unit) {
        h ^= unit;
        h *= 0x100000001b3ULL;
    };
    for (char16_t c : name) mix(c);
    // The end mark is larger than a 16-bit text unit, so no character can be mistaken for it.
    mix(0x10000);
    mix(static_cast<std::uint32_t>(dmrId));
    for (char16_t c : callSign) mix(c);
    mix(0x10001);
    return h;
}

bool IsPrivateCall(const ContactData& c) { return c.Valid > 0 && c.Call_Type == 0; }

}  // namespace

bool FriendList::Holds(std::u16string_view name, Long dmrId, std::u16string_view callSign) const {
    if (Table.empty()) return false;
    const std::uint64_t h = FriendHash(name, dmrId, callSign);
    const std::size_t mask = Table.size() - 1;
    // The search ends at a free slot, which exists because the table is at most half full.
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        const Slot& slot = Table[at];
        if (slot.Entry == kNoEntry) return false;
        if (slot.Hash != h) continue;
        const FriendEntry& e = Entries[slot.Entry];
        // Different entries can share a hash, so the fields decide.
        if (e.DmrId == dmrId && e.Name == name && e.CallSign == callSign) return true;
    }
}

FriendList MakeFriendList(const DataSet& data) {
    FriendList list;
    for (std::size_t i = 0; i < data.DigitalContactList.size(); ++i) {
        const ContactData& c = data.DigitalContactList[i];
        if (!IsPrivateCall(c) || c.MyFriend == 0) continue;
        FriendEntry entry;
        entry.Index = static_cast<Long>(i);
        entry.Name = TrimFixedString(c.Name);
        entry.DmrId = c.Code;
        entry.CallSign = TrimFixedString(c.CallSign);
        list.Entries.push_back(std::move(entry));
    }
    if (list.Entries.empty()) return list;
    // Five entries ask for 10 slots and get 16. The power of two lets the mask replace a division.
    list.Table.resize(std::bit_ceil(list.Entries.size() * 2));
    const std::size_t mask = list.Table.size() - 1;
    for (std::size_t e = 0; e < list.Entries.size(); ++e) {
        const FriendEntry& entry = list.Entries[e];
        const std::uint64_t h = FriendHash(entry.Name, entry.DmrId, entry.CallSign);
        std::size_t at = h & mask;
        while (list.Table[at].Entry != FriendList::kNoEntry) at = (at + 1) & mask;
        list.Table[at] = {h, static_cast<std::uint32_t>(e)};
    }
    return list;
}

void RestoreFriendFlags(DataSet& data, const FriendList& friends) {
    for (ContactData& c : data.DigitalContactList) {
        c.MyFriend = 0;
        if (friends.Table.empty() || !IsPrivateCall(c)) continue;
        if (friends.Holds(TrimFixedView(c.Name), c.Code, TrimFixedView(c.CallSign))) c.MyFriend = 1;
    }
}

}  // namespace k230r
