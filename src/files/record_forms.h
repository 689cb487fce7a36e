// The records that only record files hold: the forms of this program's older record files and of
// the older model's record file (".dcf") that the export writes. Each is a field list, stored like
// every record (record_io.h); the conversions to and from this program's records sit beside them.
#pragma once

#include <array>
#include <cstddef>

#include "core/model/record.h"
#include "core/model/record_io.h"
#include "core/model/records.h"

namespace k230r {

// ---------------------------------------------------------------------------------------------
// This program's older record files.

// A receive group list before it had room for 64 members.
inline constexpr int kOldRxGroupMembers = 14;
#define K230R_OLD_RX_GROUP_LIST_FIELDS(F)                                        \
    F(ID, Integer)                                                               \
    F(Valid, Integer)                                                            \
    F(G_Name, FixedText<20>)                                                     \
    F(G_Count, Integer)                                                          \
    F(ContactID, std::array<Long, kOldRxGroupMembers>)
K230R_RECORD(OldRxGroupListData, K230R_OLD_RX_GROUP_LIST_FIELDS);

// The header of the oldest record files: a block of 400 bytes, since dropped, after the version.
#define K230R_OLDER_HEADER_FIELDS(F)        \
    F(Model, FixedText<8>)                  \
    F(BandCode, Integer)                    \
    F(Version, FixedText<4>)                \
    F(DroppedBlock, std::array<Byte, 400>)  \
    F(FiveTone, FiveToneSettingsData)       \
    F(Dtmf, DtmfSettingsData)               \
    F(TwoTone, TwoToneSettingsData)         \
    F(Optional, OptionalSettingsData)       \
    F(Alarm, AlarmSettingsData)             \
    F(OneKey, OneKeySettingsData)
K230R_RECORD(OlderHeaderData, K230R_OLDER_HEADER_FIELDS);

// ---------------------------------------------------------------------------------------------
// The older model's record file.

#define K230R_OLD_FIVE_TONE_SETTINGS_FIELDS(F) \
    K230R_FIVE_TONE_HEAD_FIELDS(F)             \
    F(OldSpare, std::array<Byte, 9>)           \
    K230R_FIVE_TONE_TAIL_FIELDS(F)
K230R_RECORD(OldFiveToneSettingsData, K230R_OLD_FIVE_TONE_SETTINGS_FIELDS);

#define K230R_OLD_OPTIONAL_SETTINGS_FIELDS(F) \
    K230R_OPTIONAL_SETTINGS_PLACES_FIELDS(F)  \
    F(OldSpare, Byte)                         \
    K230R_RECORD_FILE_FLAGS_FIELDS(F)
K230R_RECORD(OldOptionalSettingsData, K230R_OLD_OPTIONAL_SETTINGS_FIELDS);

#define K230R_OLD_MODEL_HEADER_FIELDS(F)     \
    F(Model, FixedText<8>)                   \
    F(BandCode, Integer)                     \
    F(Version, FixedText<4>)                 \
    F(FiveTone, OldFiveToneSettingsData)     \
    F(Dtmf, DtmfSettingsData)                \
    F(TwoTone, TwoToneSettingsData)          \
    F(Optional, OldOptionalSettingsData)     \
    F(Alarm, AlarmSettingsData)              \
    F(OneKey, OneKeySettingsData)
K230R_RECORD(OldModelHeaderData, K230R_OLD_MODEL_HEADER_FIELDS);

#define K230R_OLD_CHANNEL_FIELDS(F)      \
    K230R_CHANNEL_HEAD_FIELDS(F)         \
    F(DigiAprsUpDate, Byte)              \
    F(DigiAprsUpNum, Byte)               \
    F(OldSpare, std::array<Byte, 94>)
K230R_RECORD(OldChannelData, K230R_OLD_CHANNEL_FIELDS);

#define K230R_OLD_RADIO_ID_FIELDS(F)     \
    F(ID, Integer)                       \
    F(Valid, Integer)                    \
    F(Code, Long)                        \
    F(CC, Integer)                       \
    F(Name, FixedText<16>)               \
    F(Spare_Char, FixedText<1>)          \
    F(OldSpare, std::array<Byte, 10>)
K230R_RECORD(OldRadioIDData, K230R_OLD_RADIO_ID_FIELDS);

// The older model's APRS settings: a few of ours, and a mark of 17 where its own record has one.
inline constexpr Byte kOldAprsMark = 17;
#define K230R_OLD_APRS_FIELDS(F)                    \
    F(AprsTxSpace, Integer)                         \
    F(AprsFixTime, Integer)                         \
    F(FixPoinsion, Integer)                         \
    F(LatiDegree, Integer)                          \
    F(LatiMinInt, Integer)                          \
    F(LatiMinMark, Integer)                         \
    F(LatiKind, Integer)                            \
    F(LongtiDegree, Integer)                        \
    F(LongtiMinInt, Integer)                        \
    F(LongtiMinMark, Integer)                       \
    F(LongtiKind, Integer)                          \
    F(AprsTxPower, Byte)                            \
    F(DigiUpChan, std::array<Integer, 8>)           \
    F(DigiUpId, Long)                               \
    F(DigiUpAttr, Byte)                             \
    F(OldMark, Byte)                                \
    F(OldSpare, std::array<Byte, 100>)
K230R_RECORD(OldAprsData, K230R_OLD_APRS_FIELDS);

#define K230R_OLD_OPTIONS_EX_FIELDS(F)   \
    F(StartChUse, Byte)                  \
    F(StartZone1, Byte)                  \
    F(StartZone2, Byte)                  \
    F(StartCurChan1, Byte)               \
    F(StartCurChan2, Byte)               \
    F(LastHeardChanSet, Byte)            \
    F(OldSpare, std::array<Byte, 100>)
K230R_RECORD(OldOptionsExData, K230R_OLD_OPTIONS_EX_FIELDS);

// The places of the record files' header.
inline constexpr std::size_t kRecordHeaderBytes = FileFormSize<RadioSettingsData>;    // 12,644
inline constexpr std::size_t kOlderHeaderBytes = FileFormSize<OlderHeaderData>;       // 13,044
inline constexpr std::size_t kOldModelHeaderBytes = FileFormSize<OldModelHeaderData>;  // 12,642
// A record file of exactly this length begins with the older header.
inline constexpr std::uint64_t kOlderHeaderFileBytes = 33032348;

static_assert(FileFormSize<OldRxGroupListData> == 82);
static_assert(kOlderHeaderBytes == 13044);
static_assert(kRecordHeaderBytes == 12644);
static_assert(kOldModelHeaderBytes == 12642);
static_assert(FileFormSize<OldFiveToneSettingsData> == 8189);
static_assert(FileFormSize<OldOptionalSettingsData> == 240);
static_assert(FileFormSize<OldChannelData> == 214);
static_assert(FileFormSize<OldRadioIDData> == 37);
static_assert(FileFormSize<OldAprsData> == 145);
static_assert(FileFormSize<OldOptionsExData> == 106);

}  // namespace k230r
