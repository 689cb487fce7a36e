// The K230AX records of the alarm, the one-touch keys, the tone tips, the GPS template text, the
// APRS settings with the roaming lists the body keeps inside them, and the key lists at the
// body's end. Fields carry the names of the tree nodes they become; the APRS fields of the later
// versions and the key lists have no node and are kept as read.
#pragma once

#include <array>

#include "core/model/configuration.h"

namespace k230r {

// The alarm and the one-touch keys have this program's form; the alarm's CallType and CallCode
// are its contact's Call_Type and Code.
using K230AXAlarmSettings = AlarmSettingsData;
using K230AXOneKeySettings = OneKeySettingsData;

// "S", "E", "O" and two tips of V1295 that no node carries, tip by tip, kAlertToneSteps each.
inline constexpr int kK230AXToneTips = 5;
inline constexpr int kK230AXNodeToneTips = 3;
inline constexpr int kK410AXOneKeys = 24;  // the K230AX has 18
inline constexpr int kK230AXAesKeys = 255;
inline constexpr int kK230AXGpsZones = 32;
inline constexpr int kK230AXArc4Keys = 255;

#define K230AX_APRS_FIELDS(F)                                            \
    K230R_APRS_HEAD_FIELDS(F)                                               \
    F(AprsUpKind, Byte)                                                  \
    F(DigiAprsUpDate, Byte)                                              \
    F(DigiUpNum, Byte)                                                   \
    F(DigiUpChan, std::array<Integer, 8>)                                \
    F(DigiUpId, Long)                                                    \
    F(DigiUpAttr, Byte)                                                  \
    F(AprsRoamSet, Byte)                                                 \
    F(DigiAprsSlot, std::array<Byte, 8>)                                 \
    F(AprsBsEnWait, Byte)                                                \
    F(AnaAprsBusy, Byte)                                                 \
    /* From V1268, kept as read; a K410AX file holds them from V1014 */  \
    /* (gated apart), without AprsExValue1268, AprsExByte1268 and     */  \
    /* AnaAprsBusy.                                                   */  \
    F(AprsExValue1268, Long)                                             \
    F(AprsExByte1268, Byte)                                              \
    F(DigiUpTg, std::array<Long, 8>) /* report channels' talk groups */  \
    F(DigiUpCallType, std::array<Byte, 8>)                               \
    F(AprsExByte1284, Byte)                                              \
    F(AprsRxFilterList, std::array<AprsFilterData, 32>)                  \
    F(GateAddEx, FixedText<36>) /* the path after GateAdd */             \
    F(AprsDisTime, Integer)                                              \
    F(AprsAltitude, Long) /* feet */                                     \
    F(AprsRxTypes, std::array<Byte, 9>) /* position, MIC-E, object, item, \
        message, weather, NMEA, status, other */                         \
    F(AnaAprsTx, Byte)                                                   \
    F(AprsAltUnit, Byte)                                                 \
    F(AnaAprsTxFreq, std::array<Double, 8>) /* MHz */                    \
    F(AprsExByte1296, Byte)
K230R_RECORD(K230AXAprsSettings, K230AX_APRS_FIELDS);

// The key lists end the body; a K410AX file holds them from V1005 (AES keys), V1041 (GPS zones)
// and V1053 (ARC4 keys), with a list of its own between the first two.
#define K230AX_AES_KEY_FIELDS(F) \
    F(AesKeyId, Byte)            \
    F(Key, FixedText<32>)        \
    F(AesKeyExtra, Byte)
K230R_RECORD(K230AXAesKeyData, K230AX_AES_KEY_FIELDS);

// Switching on, target zone, then degrees, minutes and hundredths of latitude and longitude with
// their hemisphere flags; the radius in metres.
#define K230AX_GPS_ZONE_FIELDS(F)    \
    F(Zone, std::array<Byte, 10>)    \
    F(Radius, Long)
K230R_RECORD(K230AXGpsZoneData, K230AX_GPS_ZONE_FIELDS);

#define K230AX_ARC4_KEY_FIELDS(F) \
    F(Arc4KeyId, Byte)            \
    F(Key, FixedText<5>)
K230R_RECORD(K230AXArc4KeyData, K230AX_ARC4_KEY_FIELDS);

}  // namespace k230r
