// The K230AX body's lists between the address book and the tone tips: talk groups, the contact
// database with its friends, messages, FM channels, receive group lists, encryption codes,
// repeater offsets and 2-tone decode entries. Each list is preset before its entries come.
//
// Talk groups are packed records (to V1252 always, from V1253 when the head says so) or entries
// field by field. Packed records land in the slot their number names; a stream's records are read
// from its own bytes only, the next block follows its last byte, and a record running past it is
// dropped and noted.
#pragma once

#include "core/model/configuration.h"
#include "siblings/common/body_stream.h"
#include "siblings/k230ax/tables.h"

namespace k230r {

void ReadK230AXTalkGroups(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The talk groups as the head says, packed (at most `packedRecords` records) or field by field.
void ReadTalkGroupBlock(BodyStream& s, K230AXTables& t, long packedRecords);
// The packed database, then from V1236 the friends' slots.
void ReadK230AXContactDatabase(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXPrefabSms(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXFmChannels(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXRxGroups(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXEncryptionCodes(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXRepeaterOffsets(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXTwoToneDecode(BodyStream& s, K230AXTables& t, const Configuration& cfg);

}  // namespace k230r
