// The K230AX blocks of the alarm, the one-touch keys, the tone tips, the GPS template text and the
// APRS settings, which the body splits around its lists and the roaming lists; and the key lists
// that end the body. The later APRS fields and the key lists are read to their last byte and kept
// as they are: no node carries them.
#pragma once

#include "core/model/configuration.h"
#include "siblings/common/body_stream.h"
#include "siblings/common/node_emit.h"
#include "siblings/k230ax/k230ax.h"
#include "siblings/k230ax/tables.h"

namespace k230r {

// The alarm; its call's DMR ID is signed, from 80 00 00 00 negative.
void ReadK230AXAlarm(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The four quick calls (a number only behind a kind that is not 0), the 32 message contents and
// the 18 keys; entries not stored keep their presets.
void ReadK230AXOneKey(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The same with the K410AX's 24 keys (K410AXOneKeys).
void ReadK410AXOneKey(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The tone tips (two more from V1295), the GPS template text and the APRS settings up to its text,
// then, from V1233, the transmit power and preamble.
void ReadK230AXAprs(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The roaming channels (from V1233) and zones (from V1248); none used before. K410AX files always
// hold both.
void ReadK230AXRoaming(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The APRS settings after the roaming lists (from V1240), then the fields of V1268 to V1296.
void ReadK230AXAprsLate(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// Those settings without the fields of V1268 to V1296: up to AnaAprsBusy (V1256).
void ReadK230AXAprsLateThroughBusy(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// The AES keys (from V1261), GPS zones (from V1291) and ARC4 keys (from V1297), every entry.
void ReadK230AXKeyLists(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// Each of them (a K410AX file has a list of its own between the first two).
void ReadK230AXAesKeys(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXGpsZones(BodyStream& s, K230AXTables& t, const Configuration& cfg);
void ReadK230AXArc4Keys(BodyStream& s, K230AXTables& t, const Configuration& cfg);
// One GPS zone entry: its ten bytes and the radius.
void ReadK230AXGpsZone(BodyStream& s, K230AXGpsZoneData& zone, const Configuration& cfg);

// "Alert" and "OneKey" (with the family's one-touch keys).
void EmitK230AXAlarmSections(NodeEmitter& e, const K230AXTables& t, const K230AXTraits& traits = kK230AXTraits);
// "Opt_ToneTip", "GpsExampleText", "Wander_CHs", "RomaZones" and "APRS" (without the nodes the
// family's files lack).
void EmitK230AXAprsSections(NodeEmitter& e, const K230AXTables& t, const K230AXTraits& traits = kK230AXTraits);

}  // namespace k230r
