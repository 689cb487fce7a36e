// Repeated members of zones and scan lists, and the emptiness tests run before a write.
#pragma once

#include <span>

#include "core/model/configuration.h"

namespace k230r {

// Removes every member equal to an earlier one, closing the gaps in order (negative entries are
// holes and go too); `count` becomes the number kept, the freed places -1. A count beyond the
// array is taken as the array's length, a negative one as 0.
void RemoveDuplicateItems(Integer& count, std::span<Integer> members);

// RemoveDuplicateItems on every used zone, then every used scan list, of the working data set.
void RemoveDuplicateMembers(DataSet& data);

// A receive group's member count stops at its first negative member; a list left without members
// (or with a count below 1 to begin with) loses its used flag. A count beyond the 64 members is
// taken as 64, so damaged data never index past the table. The record alone is changed: when it
// is a list of a data set, the caller notes the edit (NoteEntryEdited) when the list became unused.
void TrimGCallMembers(RxGroupListData& list);

bool IsRadioIdListEmpty(const DataSet& data);
bool IsTalkGroupListEmpty(const DataSet& data);
bool IsZoneListEmpty(const DataSet& data);

}  // namespace k230r
