// The K230AX's channels, radio IDs, zones, scan lists and address book: the records of their
// tables (tables.h holds them). The channel's head has the fields every sibling channel has, under
// the same names; its later bytes came version by version, those without a node named after the
// version that brought them. Radio IDs, scan lists and the address book have this program's form,
// zones the older model's.
#pragma once

#include <array>

#include "core/model/configuration.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

// The K410AX's channel bytes after Response, named after the version that brought them. Only
// Ch_Ext1013 has a node: a second "Response", from V1013.
#define K410AX_CHANNEL_FIELDS(F) \
    F(Ch_Ext1003a, Byte)         \
    F(Ch_Ext1003b, Byte)         \
    F(Ch_Ext1003c, Byte)         \
    F(Ch_Ext1003d, Byte)         \
    F(Ch_Ext1003e, Byte)         \
    F(Ch_Ext1004, Byte)          \
    F(Ch_Ext1013, Byte)          \
    F(Ch_Ext1016a, Byte)         \
    F(Ch_Ext1016b, Byte)         \
    F(Ch_Ext1016c, Byte)         \
    F(Ch_Ext1021, Byte)          \
    F(Ch_Ext1025, Byte)          \
    F(Ch_Ext1027a, Byte)         \
    F(Ch_Ext1027b, Byte)         \
    F(Ch_Ext1037, Byte)          \
    F(Ch_Ext1041, Byte)          \
    F(Ch_Ext1042, Byte)          \
    F(Ch_Ext1043a, Byte)         \
    F(Ch_Ext1043b, Byte)         \
    F(Ch_Ext1053a, Byte)         \
    F(Ch_Ext1053b, Byte)

#define K230AX_CHANNEL_FIELDS(F)              \
    SIBLING_CHANNEL_HEAD_FIELDS(F)            \
    F(EMG_Kind, Integer)                      \
    F(Name, FixedText<16>)                    \
    F(R2ToneDecGroup, Integer)                \
    F(link_measure, Byte)                     \
    F(simplex, Byte)                          \
    F(AprsUpDate, Byte)                       \
    F(DigiAprsUpDate, Byte)      /* 0 or 1 */ \
    F(AprsUpKind, Byte)                       \
    F(DigiAprsUpNum, Byte)                    \
    F(Offset_Fre_Ex, Integer)                 \
    F(CurRoamZone, Byte)                      \
    F(Response, Byte)                         \
    F(roam_forbid, Byte)                      \
    F(Ch_Ext1272, Byte)                       \
    F(NormalEmgCode, Byte)                    \
    F(mul_emg, Byte)                          \
    F(random_emg, Byte)                       \
    F(Ch_Ext1278, Byte)                       \
    F(Ch_Ext1280, Byte)                       \
    F(Ch_Ext1282a, Byte)                      \
    F(Ch_Ext1282b, Byte)                      \
    F(Ch_Ext1288, Byte)                       \
    F(Ch_Ext1289, Byte)                       \
    F(Ch_Ext1291, Byte)                       \
    F(Ch_Ext1292, Byte)                       \
    F(Ch_Ext1293, Byte)                       \
    F(Ch_Ext1297a, Byte)                      \
    F(Ch_Ext1297b, Byte)                      \
    F(set_tdma_item_en, Byte) /* the LPQT7Z's own tail (V1270, V1273) */ \
    F(rec_only, Byte)                         \
    K410AX_CHANNEL_FIELDS(F)
K230R_RECORD(K230AXChannelData, K230AX_CHANNEL_FIELDS);

// The radio's own IDs; CC is in no file and stays 0.
using K230AXRadioIDData = RadioIDData;
using K230AXZoneData = K215AX_ZoneData;
using K230AXScanListData = ScanListData;
// The K410AX's three bytes of a scan list between its settings and its members, from V1046; no
// node.
#define K410AX_SCAN_EXT_FIELDS(F) \
    F(Scn_Ext1046a, Byte)         \
    F(Scn_Ext1046b, Byte)         \
    F(Scn_Ext1046c, Byte)
K230R_RECORD(K410AXScanExtData, K410AX_SCAN_EXT_FIELDS);
// A number of length 0 is stored as one 0 byte.
using K230AXAddressBookData = AddressBookData;

}  // namespace k230r
