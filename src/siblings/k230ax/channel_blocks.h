// The K230AX body's channels, radio IDs, zones, scan lists and address book: five list blocks
// after the one-touch keys, each a count and the used entries led by their numbers, read into the
// tables (channel_tables.h), and their sections of the model-neutral tree.
#pragma once

#include <span>

#include "core/model/configuration.h"
#include "siblings/common/body_stream.h"
#include "siblings/common/field_rows.h"
#include "siblings/common/node_emit.h"
#include "siblings/k230ax/tables.h"

namespace k230r {

// Channels 0 to 4001, the count in two bytes: the fields every sibling channel has, then those
// that came from V1237 on (0 before). A digital APRS report flag above 1 is taken as 1. K410AX
// files hold every field up to Response, then bytes of their own from V1003 on.
void ReadK230AXChannels(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The same channels for a family whose entries share the K230AX's bytes through roam_forbid and
// end with `tail` instead.
void ReadK230AXChannelsEndingWith(BodyStream& s, K230AXTables& t, const Configuration& cfg,
                                  std::span<const FieldRow<K230AXChannelData>> tail);
// Radio IDs 0 to 249: DMR ID in three bytes, the name at most 16 bytes up to V1254, 26 from V1255
// (always 26 in K410AX files).
void ReadK230AXRadioIds(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// Zones 0 to 249 of up to 250 channels; from V1291 (K410AX: V1041) one more byte per used zone
// after the last entry, zone by zone in ascending order, once for a zone stored twice.
void ReadK230AXZones(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// Scan lists 0 to 249 of up to 50 (zone, channel) members; K410AX files from V1046 hold three
// more bytes between a list's settings and its members.
void ReadK230AXScanLists(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// Address book 0 to 127; a number of length 0 is its one 0 byte, read without a message.
void ReadK230AXAddressBook(BodyStream& s, K230AXTables& t, const Configuration& cfg);

// A channel's nodes after "simplex" through "roam_forbid": the K230AX's, and the K410AX's, which
// end at "Response".
std::span<const NodeRule<K230AXChannelData>> K230AXChannelLateNodes();
std::span<const NodeRule<K230AXChannelData>> K410AXChannelLateNodes();

// "Channel", "Person", "Zones", "Scans" and "CBs", the used entries of each in ascending number.
// Each "CH" ends with the family's `lateNodes`, then its `tailNodes`; from the family's version
// `secondResponseFrom` on (none for 0) a second "Response" carries Ch_Ext1013, and the tree keeps
// the later one.
void EmitK230AXChannelSections(NodeEmitter& e, const K230AXTables& t,
                               std::span<const NodeRule<K230AXChannelData>> lateNodes,
                               std::span<const NodeRule<K230AXChannelData>> tailNodes, int secondResponseFrom);

}  // namespace k230r
