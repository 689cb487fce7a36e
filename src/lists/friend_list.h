// The friend marking of the digital contact database, kept across a replacement of the whole
// database (a list import, a sibling import): the friends are taken before, as name, DMR ID and
// callsign, and marked again afterwards on the entries that still match.
#pragma once

#include <string>
#include <unordered_set>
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
    std::unordered_set<std::u16string> Keys;  // name, DMR ID and callsign as one key
    std::size_t Count() const { return Entries.size(); }
};

// Every used private-call contact (call type 0) whose friend flag is set, in list order.
FriendList MakeFriendList(const DataSet& data);

// Clears the friend flag of every contact; then sets it on every used private-call contact whose
// trimmed name, DMR ID and trimmed callsign equal those of a friend of the list. One hash look-up
// per contact.
void RestoreFriendFlags(DataSet& data, const FriendList& friends);

}  // namespace k230r
