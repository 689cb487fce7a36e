// The K410AX body's blocks whose layout is its own among the K230AX's lists: the talk groups,
// whose packed area may hold up to 500000 records, and the contact database of 500000 slots, its
// area's length in three bytes (four from V1035) and its friends in every version. The database's
// slots below this radio's 200000 are kept; the records of later slots are checked and counted.
#pragma once

#include "core/model/configuration.h"
#include "siblings/common/body_stream.h"
#include "siblings/k230ax/tables.h"

namespace k230r {

void ReadK410AXTalkGroups(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The area's length is signed from V1035: one below 0 or past the body's end fails the read.
void ReadK410AXContactDatabase(BodyStream& s, K230AXTables& t, const Configuration& cfg);

}  // namespace k230r
