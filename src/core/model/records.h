// The records of one radio configuration, field by field in declared order.
//
// The declared order and widths are the packed file form that data files, record files and the
// channel template store, so they must not change. References between records are held in one of
// three forms, stated per field: a 1-based number with 0 = none, a 0-based index with 255 (Byte)
// or -1 (Integer, Long) = none, or a 0-based index without a none value.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/record.h"

namespace k230r {

// ---------------------------------------------------------------------------------------------
// Channels: 1..4000, then VFO A (4001) and VFO B (4002). The head is what the older model's
// channel record keeps of a channel.
#define K230R_CHANNEL_HEAD_FIELDS(F)                                                         \
    F(ID, Integer)               /* channel number = index + 1; never changed by moves */   \
    F(Valid, Integer)            /* 0 empty, > 0 used */                                     \
    F(RX_Fre, Double)            /* receive frequency, MHz */                                \
    F(Dup, Integer)              /* offset direction: 0 none, 1 plus, 2 minus */             \
    F(Offset_Fre, Double)        /* transmit offset, MHz */                                  \
    F(Type, Integer)             /* 0 analog, 1 digital, 2 and 3 mixed */                    \
    F(Power, Integer)            /* 0..3 */                                                  \
    F(WN, Integer)               /* bandwidth 0..1 */                                        \
    F(Invert, Integer)           /* reverse; excludes TalkAround */                          \
    F(OVIE, Integer)             /* transmit prohibited */                                   \
    F(OacsuSet, Integer)         /* call confirmation */                                     \
    F(TalkAround, Integer)       /* excludes Invert */                                       \
    F(Dec_Type, Integer)         /* receive tone: 0 off, 1 CTCSS, 2 DCS */                   \
    F(Dec_CTCSS, Integer)        /* tone index 0..50; 51 = Define_CTCSS */                   \
    F(Dec_DCS, Integer)          /* low 9 bits code, bit 9 inverted */                       \
    F(Enc_Type, Integer)                                                                     \
    F(Enc_CTCSS, Integer)                                                                    \
    F(Enc_DCS, Integer)                                                                      \
    F(Define_CTCSS, Integer)     /* user tone in 0.1 Hz */                                   \
    F(Call_ID_Index, Long)       /* 0-based talk group, no none value */                     \
    F(Own_ID, Integer)           /* 0-based radio ID, no none value */                       \
    F(Ptt_ID, Integer)                                                                       \
    F(RepLock, Integer)                                                                      \
    F(SQLCON, Integer)                                                                       \
    F(ScanList, Integer)         /* 0-based scan list, 255 = none */                         \
    F(GroupID, Integer)          /* 1-based receive group list, 0 = none */                  \
    F(RPGA, Integer)             /* optional signalling: 0 off, 1 DTMF, 2 2-tone, 3 5-tone */ \
    F(RPGRCODE_2T, Integer)      /* 0-based 2-tone code */                                   \
    F(RPGRCODE_5T, Integer)      /* 0-based 5-tone code */                                   \
    F(DTMFCode, Integer)         /* 0-based DTMF code */                                     \
    F(CC, Integer)               /* colour code 0..15 */                                     \
    F(Slot, Integer)                                                                         \
    F(TDMA, Integer)             /* second half of the DMR mode */                           \
    F(TRUNK, Integer)                                                                        \
    F(BS_Mode, Integer)                                                                      \
    F(EMG_Key, Integer)          /* 1-based AES key, 0 = none */                             \
    F(Alone, Integer)                                                                        \
    F(Spare_Int1, Integer)                                                                   \
    F(EMG_Kind, Integer)                                                                     \
    F(Name, FixedText<16>)                                                                   \
    F(Radio_Call_ID, Long)       /* contact slot stored by the radio while decoding; -1 */   \
    F(Spare_Int2, Integer)                                                                   \
    F(R2ToneDecGroup, Integer)   /* 1-based 2-tone decode entry, 0 = none */                 \
    F(link_measure, Byte)                                                                    \
    F(simplex, Byte)             /* first half of the DMR mode */
// The fields the older model's record does not have. Offset_Fre_Ex is the one Integer among Bytes
// because it is signed: 25 stands for 250 Hz, or 0.00025 MHz in the unit of Offset_Fre, and -128
// for -1280 Hz. R5toneBot breaks the usual 255 rule: FiveToneSettingsData::Info has 100 entries,
// so 0..99 are real and 100 is the first value past the table. A zero in ex_emg_kind is not "none"
// but AES; whether a key is chosen is told by EMG_Key or Arc4_Key.
#define K230R_CHANNEL_TAIL_FIELDS(F)                                                         \
    F(AprsUpKind, Byte)                                                                      \
    F(AprsUpDate, Byte)                                                                      \
    F(DigiAprsUpDate, Byte)                                                                  \
    F(DigiAprsUpNum, Byte)                                                                   \
    F(Offset_Fre_Ex, Integer)    /* correction -128..127, 10 Hz */                           \
    F(CurRoamZone, Byte)         /* 1-based roaming zone, 0 = none */                        \
    F(Response, Byte)                                                                        \
    F(roam_forbid, Byte)                                                                     \
    F(DmrMode, Byte)             /* derived from simplex and TDMA */                         \
    F(EncryptionCode, Byte)      /* 1..32, 0 = none */                                       \
    F(MultiKey, Byte)                                                                        \
    F(RandomKey, Byte)                                                                       \
    F(SMSfor, Byte)                                                                          \
    F(RXONLY, Byte)                                                                          \
    F(R5toneBot, Byte)           /* 0-based 5-tone ID, 100 = none */                         \
    F(R5toneEot, Byte)                                                                       \
    F(AutoScan, Byte)                                                                        \
    F(AnaAprsMute, Byte)                                                                     \
    F(SctTxTalkAliasEn, Byte)                                                                \
    F(Spare_Flag, Byte)                                                                      \
    F(AnaAprsTxPath, Byte)                                                                   \
    F(Arc4_Key, Byte)            /* 1-based ARC4 key, 0 = none */                            \
    F(ex_emg_kind, Byte)         /* 0 AES, 1 ARC4 */
// Head first, then tail, with nothing between, so the older model's record is a prefix of this
// one. A field put into the head changes both models' layouts, while one put into the tail changes
// this record alone. Notes inside these lists must stay in the slash-star form: a line comment
// would reach across the backslash and swallow the fields that follow.
#define K230R_CHANNEL_FIELDS(F) K230R_CHANNEL_HEAD_FIELDS(F) K230R_CHANNEL_TAIL_FIELDS(F)
// Zero is not a neutral value throughout this record. ScanList 0 is the first scan list, since 255
// means none, and Call_ID_Index and Own_ID have no none value, so 0 is the first entry there too.
// Tone indexes need the same care: Dec_CTCSS 51 sends the reader to Define_CTCSS, where 885 is
// 88.5 Hz. Dec_DCS keeps two things in one number: code 19 is stored as 19, and inverted as 512 +
// 19 = 531.
K230R_RECORD(ChannelData, K230R_CHANNEL_FIELDS);

// The editor's DMR mode and the pair the radio stores.
struct DmrModePair {
    // Together with TDMA this carries what DmrMode says in one number. In ChannelData the three
    // fields stand far apart, and changing one alone leaves them contradicting each other, hence
    // SetChannelDmrMode. The order of the two members matters for brace initialisation: {1, 2} is
    // mode 3.
    Byte simplex;
    // TDMA outweighs simplex on the way back to a mode: simplex is looked at only when TDMA is 0.
    // The four editor modes survive the round trip, for example 2 to (1, 1) to 2, but a stored
    // pair need not: (0, 1) reads as mode 2, which is written back as (1, 1).
    Integer TDMA;
    // Compares the stored pair, not the mode it stands for: (0, 1) and (1, 1) both read as mode 2
    // and yet are unequal.
    bool operator==(const DmrModePair&) const = default;
};
// Mode 0 = (1, 0), 1 = (0, 0), 2 = (1, 1), 3 = (1, 2); anything else is taken as mode 1.
DmrModePair DmrModeToPair(int dmrMode);
// TDMA 1 gives 2, TDMA 2 gives 3, TDMA 0 gives 0 with simplex set and 1 without.
Byte DmrModeFromPair(Byte simplex, Integer tdma);
// Writes DmrMode, simplex and TDMA together, as the channel editor does.
void SetChannelDmrMode(ChannelData& channel, int dmrMode);

// ---------------------------------------------------------------------------------------------
#define K230R_RADIO_ID_FIELDS(F) \
    F(ID, Integer)               \
    F(Valid, Integer)            \
    F(Code, Long)                \
    F(CC, Integer)               \
    F(Name, FixedText<26>)       \
    F(Spare_Char, FixedText<1>)
// ChannelData::Own_ID points into this table by 0-based index, so Own_ID 0 is the first radio ID.
// Moving or deleting an entry shifts the meaning of those references unless the channels are
// adjusted with it. Spare_Char holds no setting but keeps its place in the packed form.
K230R_RECORD(RadioIDData, K230R_RADIO_ID_FIELDS);

// CH_Index has 250 places however many are in use, and CHs tells where the members end. With CHs =
// 3 it could read 0, 4, 9, -1, -1 and so on, which are the channels numbered 1, 5 and 10. Adding
// or removing a member therefore means closing the gap, refilling with -1 and changing CHs
// together. CurWorkCH and CurWorkCH_Sub hold channel indexes, not positions in the zone: in this
// example channel 5 is 4, not 1. Moving channels affects all three fields.
#define K230R_ZONE_FIELDS(F)                                                           \
    F(ID, Integer)                                                                     \
    F(Valid, Integer)                                                                  \
    F(CHs, Integer)                          /* member count 0..250 */                 \
    F(CH_Index, std::array<Integer, 250>)    /* 0-based channels; -1 past CHs */       \
    F(CurWorkCH, Integer)                    /* A channel, 0-based channel index */    \
    F(CurWorkCH_Sub, Integer)                /* B channel, 0-based channel index */    \
    F(Zone_Reserve1, std::array<Byte, 10>)                                             \
    F(ZoneName, FixedText<16>)                                                         \
    F(Zone_Reserve2, std::array<Byte, 11>)                                             \
    F(ZoneHide, Byte)                                                                  \
    F(Zone_Reserve3, std::array<Byte, 64>)
// The list macro is handed over by name, without arguments, so the record macro can expand it with
// an F of its own. A type such as std::array<Integer, 250> contains a comma that the preprocessor
// takes as an argument separator, so an F used with this list has to accept the type as variadic
// arguments.
K230R_RECORD(ZoneData, K230R_ZONE_FIELDS);

// CallID is text here, whereas ContactData::Code is a number, so matching an address book entry to
// a contact needs a conversion. CBName stops at 15 characters and the separate Spare_Char follows
// it; widening the name by one would take over that place and must not be done without dropping
// Spare_Char.
#define K230R_ADDRESS_BOOK_FIELDS(F)       \
    F(ID, Integer)                         \
    F(Valid, Integer)                      \
    F(CallID, FixedText<14>)               \
    F(Num, Integer)                        \
    F(CBName, FixedText<15>)               \
    F(Spare_Char, FixedText<1>)            \
    F(CB_Reserve, std::array<Byte, 16>)
// ID and Valid open this record as they do most tables here. Valid, not an empty CBName, is what
// marks an entry as used.
K230R_RECORD(AddressBookData, K230R_ADDRESS_BOOK_FIELDS);

// ---------------------------------------------------------------------------------------------
// Digital contacts: talk groups, the contact database and the alarm's call target.
#define K230R_CONTACT_FIELDS(F)                                            \
    F(ID, Long)                                                            \
    F(Valid, Integer)                                                      \
    F(Call_Type, Integer)       /* 0 private, 1 group, 2 all call */       \
    F(Name, FixedText<16>)                                                 \
    F(Name_End, FixedText<2>)                                              \
    F(City, FixedText<15>)                                                 \
    F(City_End, FixedText<1>)                                              \
    F(Code, Long)               /* DMR ID 1..16777215 */                   \
    F(Ring, Integer)                                                       \
    F(CallSign, FixedText<8>)                                              \
    F(CallSign_End, FixedText<1>)                                          \
    F(Prov, FixedText<16>)                                                 \
    F(Prov_End, FixedText<1>)                                              \
    F(Country, FixedText<16>)                                              \
    F(Country_End, FixedText<1>)                                           \
    F(Remarks, FixedText<16>)                                              \
    F(Remarks_End, FixedText<1>)                                           \
    F(MyFriend, Byte)                                                      \
    F(Reserve, std::array<Byte, 63>)
// One shape serves several tables and is also embedded by value as
// AlarmSettingsData::AlarmContact, so a change of width here moves the fields behind it in the
// alarm settings and in RadioSettingsData as well. The _End fields follow their texts as separate
// fields, so a text must be cut at its own capacity and not run on into them. Code tops out at
// 16777215, which is 2^24 - 1, the 24 bits of a DMR address.
K230R_RECORD(ContactData, K230R_CONTACT_FIELDS);

// NextIndex and SlotIndex describe where a message sits in the radio's memory and not what it
// says. SlotIndex 0 is a real slot, the first of 100, so it cannot be used to mean "no slot".
// Context is limited to 200 characters by its type, and longer input has to be cut or refused
// before it gets here.
#define K230R_SMS_FIELDS(F)                                                \
    F(ID, Integer)                                                         \
    F(Valid, Integer)                                                      \
    F(SmsReserve1, std::array<Byte, 2>)                                    \
    F(SmsState, Integer)                                                   \
    F(NextIndex, Integer)       /* radio chain while decoding */           \
    F(SlotIndex, Integer)       /* radio text slot 0..99 */                \
    F(SmsReserve2, std::array<Byte, 16>)                                   \
    F(SmsKind, Integer)                                                    \
    F(Number, Long)                                                        \
    F(SmsReserve3, std::array<Byte, 16>)                                   \
    F(Context, FixedText<200>)                                             \
    F(Reserve, std::array<Byte, 56>)
// Number is a Long and Context a fixed text, so a message takes the same room whether it is empty
// or full. The three reserve blocks lie between and after the live fields and hold their offsets
// in place.
K230R_RECORD(SmsData, K230R_SMS_FIELDS);

// OptionalSettingsData::Work_FMCH refers to this table by 0-based index, so it has to follow when
// entries are moved. Scan belongs to the single channel and is independent of Valid: clearing Scan
// does not empty the entry.
#define K230R_FM_CHANNEL_FIELDS(F) \
    F(ID, Integer)                 \
    F(Valid, Integer)              \
    F(Scan, Integer)               \
    F(RxFre, Double)               \
    F(Reserve, std::array<Byte, 16>)
// Three Integers stand before a Double. An ordinary C++ struct may get padding in front of RxFre,
// while the packed file form has none, which is why records are described field by field: a raw
// copy of memory need not match the stored bytes.
K230R_RECORD(FMChannelData, K230R_FM_CHANNEL_FIELDS);

// There is no Valid field: a slot counts as used when KeyID is not 0. KeyKnown says something
// else, namely whether the key may be displayed, so KeyKnown 0 must not be read as "no key", and
// an editor field left empty for that reason must not overwrite the stored one. Key has room for
// 64 hex digits, which is 32 bytes or a 256-bit key.
#define K230R_AES_KEY_FIELDS(F)                                                 \
    F(KeyKnown, Byte)       /* 0: grids mask the key, the editor leaves it empty */ \
    F(KeyID, Byte)          /* 0 = slot not used */                             \
    F(Key, FixedText<64>)   /* hex digits */                                    \
    F(KeyLen, Byte)                                                             \
    F(Reserve, std::array<Byte, 30>)
// ChannelData::EMG_Key holds the number of the slot, counted from 1, and not the KeyID stored in
// it. A channel with EMG_Key 3 uses the entry at index 2, whatever KeyID that entry has.
K230R_RECORD(AesKeyData, K230R_AES_KEY_FIELDS);

// Similar to AesKeyData but not interchangeable with it: the text is 10 characters instead of 64
// and no KeyLen follows, so the reserve starts earlier. Code that handles both kinds has to go by
// the field names and not by position.
#define K230R_ARC4_KEY_FIELDS(F) \
    F(KeyKnown, Byte)            \
    F(KeyID, Byte)               \
    F(Key, FixedText<10>)        \
    F(Reserve, std::array<Byte, 11>)
// ChannelData::Arc4_Key refers to this table counted from 1, so index = Arc4_Key - 1, and 0 has to
// be tested first or the index becomes -1.
K230R_RECORD(Arc4KeyData, K230R_ARC4_KEY_FIELDS);

// Unset is 0xFFFF, that is 65535 in a Long, and not -1 or 0. A test against -1 would never match
// it, and a zero-filled entry looks like one whose code is set to 0. A new or cleared entry
// therefore needs the marker written explicitly.
#define K230R_ENCRYPTION_CODE_FIELDS(F) \
    F(Code_N, Long)   /* 0xFFFF = not set */ \
    F(Code_E, Long)
// ChannelData::EncryptionCode counts these from 1 to 32 with 0 for none: value 1 is the entry at
// index 0 and value 32 the one at index 31.
K230R_RECORD(EncryptionCodeData, K230R_ENCRYPTION_CODE_FIELDS);

// GpsNote is carried, never converted: it has a fixed capacity here so the record stays flat.
#define K230R_GPS_ZONE_FIELDS(F)                                  \
    F(GpsEnable, Byte)                                            \
    F(TargetZone, Byte)         /* 0-based zone, 255 = none */    \
    F(LatiDegree, Integer)                                        \
    F(LatiMinInt, Integer)                                        \
    F(LatiMinMark, Integer)                                       \
    F(LatiKind, Integer)                                          \
    F(LongtiDegree, Integer)                                      \
    F(LongtiMinInt, Integer)                                      \
    F(LongtiMinMark, Integer)                                     \
    F(LongtiKind, Integer)                                        \
    F(GpsNote, FixedText<32>)                                     \
    F(Radius, Long)             /* metres */                      \
    F(GpsName, FixedText<16>)
// TargetZone is a 0-based Byte with 255 for none, so it can name zones at index 0 to 254 and no
// further. A cleared entry must get 255, as 0 would point at the first zone. Each coordinate is
// split over four Integers, and these have to be read and written together, since one alone gives
// no position. The fixed GpsNote lets the record be copied without separately owned memory, unlike
// Legacy52TextData.
K230R_RECORD(GpsZoneData, K230R_GPS_ZONE_FIELDS);

// ---------------------------------------------------------------------------------------------
// Optional (general) settings: the settings, then the five layout flags of the record files.
#define K230R_OPTIONAL_SETTINGS_PLACES_FIELDS(F)                                \
    F(Beep, Integer)                                                            \
    F(DSP, Integer)                                                             \
    F(KeyLock, Integer)                                                         \
    F(AutoPowerOff, Integer)                                                    \
    F(TOT, Integer)                                                             \
    F(Language, Integer)                                                        \
    F(StartDspSet, Integer)                                                     \
    F(Password, Integer)                                                        \
    F(Step, Integer)                                                            \
    F(SQL1, Integer)                                                            \
    F(SQL2, Integer)                                                            \
    F(PowerSave, Integer)                                                       \
    F(VOX, Integer)                                                             \
    F(VOX_Delay, Integer)                                                       \
    F(ScanType, Integer)                                                        \
    F(MicLevel, Integer)                                                        \
    F(KeyFunction, std::array<Integer, 10>)                                     \
    F(RMV1, Integer)                                                            \
    F(RMV2, Integer)                                                            \
    F(STE_Type, Integer)                                                        \
    F(STE_Freq, Integer)                                                        \
    F(GroupTalkHold, Integer)                                                   \
    F(PersonTalkHold, Integer)                                                  \
    F(PreWave, Integer)                                                         \
    F(Preamble, Integer)                                                        \
    F(Work_FMCH, Integer)         /* 0-based FM channel */                      \
    F(FM_VFO, Integer)                                                          \
    F(Work_Zone1, Integer)        /* 0-based zone of side A */                  \
    F(Work_Zone2, Integer)        /* 0-based zone of side B */                  \
    F(FM_En, Integer)                                                           \
    F(Record_En, Integer)                                                       \
    F(FailAlarm, Integer)                                                       \
    F(MonType, Integer)                                                         \
    F(Lightness, Integer)                                                       \
    F(AutoBKLightTime, Integer)                                                 \
    F(Gps, Integer)                                                             \
    F(MsgRing, Integer)                                                         \
    F(FreqDis, Integer)                                                         \
    F(FmMon, Integer)                                                           \
    F(MainState, Integer)                                                       \
    F(SubMode, Integer)                                                         \
    F(TBST, Integer)                                                            \
    F(CallRing, Integer)                                                        \
    F(TmZone, Integer)                                                          \
    F(TalkTips, Integer)                                                        \
    F(OverVoice, Integer)                                                       \
    F(VoxHeadset, Integer)                                                      \
    F(Start_Char, FixedText<14>)                                                \
    F(Reserve1, FixedText<2>)                                                   \
    F(Password_Char, FixedText<8>)                                              \
    F(Reserve2, Integer)                                                        \
    F(Voice_Note, Integer)                                                      \
    F(SqOnVoice, Integer)                                                       \
    F(IdleWait, Integer)                                                        \
    F(MissCallFilter, Integer)                                                  \
    F(Boot_Sound, Integer)                                                      \
    F(TalkOverPoint, Integer)                                                   \
    F(MaxVol, Integer)                                                          \
    F(DigiStunKillEn, Byte)                                                     \
    F(Reserve3, Byte)                                                           \
    F(RemoteMoniEn, Byte)                                                       \
    F(GpsReplyEn, Byte)                                                         \
    F(ContactOutSetEn, Byte)                                                    \
    F(Start_Char2, FixedText<14>)                                               \
    F(Reserve4, std::array<Byte, 2>)                                            \
    F(PfLongTime, Byte)                                                         \
    F(VolNoteEn, Byte)                                                          \
    F(AutoRepeater, Byte)                                                       \
    F(DigiMoni, Byte)                                                           \
    F(AprsUpDate, Byte)                                                         \
    F(AprsTxFreq, Double)                                                       \
    F(ManDownWait, Byte)                                                        \
    F(AnaHoldTime, Byte)                                                        \
    F(DateDisKind, Byte)                                                        \
    F(VfoScanFreq, std::array<Single, 4>) /* start/end UHF, start/end VHF */    \
    F(UhfAutoRep, Byte)           /* 1-based repeater offset, 0 = none */       \
    F(VhfAutoRep, Byte)                                                         \
    F(CurTalkPathHold, Byte)                                                    \
    F(PriZoneA, Byte)             /* 1-based zone, 0 = none */                  \
    F(PriZoneB, Byte)                                                           \
    F(EnSoundEffect, Byte)                                                      \
    F(MsgOacsuSet, Byte)                                                        \
    F(DigiMoniCc, Byte)                                                         \
    F(DigiMoniId, Byte)                                                         \
    F(DigiMoniSlot, Byte)                                                       \
    F(LastCallDis, Byte)                                                        \
    F(EarMaxVol, Byte)                                                          \
    F(GpsTextUsed, Byte)                                                        \
    F(RecordDelay, Byte)                                                        \
    F(CallModeDisKind, Byte)                                                    \
    F(BlueToothOn, Byte)                                                        \
    F(MicInBlueTooth, Byte)                                                     \
    F(SpkInBlueTooth, Byte)                                                     \
    F(WtRecordNote, Byte)                                                       \
    F(MeasurePeriod, Byte)                                                      \
    F(BhtMicGain, Byte)                                                         \
    F(BhtSpkGain, Byte)                                                         \
    F(ChanNumDisKind, Byte)                                                     \
    F(MenuDisWorkContact, Byte)                                                 \
    F(WanderPerod, Byte)                                                        \
    F(LockFlags, Byte)            /* bits, see OptionalLockBits */              \
    F(WanderEffectWait, Byte)                                                   \
    F(DisplayFlags, Byte)         /* bits, see OptionalDisplayBits */           \
    F(Reserve5, std::array<Byte, 1>)
// Despite their names these five bytes are not free space: they tell a reader of record files
// which layout it has in front of it, so they must not be reused for new settings. They form a
// list of their own so that the settings before them can be expanded without them.
#define K230R_RECORD_FILE_FLAGS_FIELDS(F)                                       \
    F(Reserve6, Byte)             /* Reserve6..Reserve10: record-file layout flags */ \
    F(Reserve7, Byte)                                                           \
    F(Reserve8, Byte)                                                           \
    F(Reserve9, Byte)                                                           \
    F(Reserve10, Byte)
// Joins the two lists into one flat record, so the flags are plain members of OptionalSettingsData
// and not a nested struct. The flags come last; putting a setting behind them, or between the two
// lists, would move them in the stored form.
#define K230R_OPTIONAL_SETTINGS_FIELDS(F) K230R_OPTIONAL_SETTINGS_PLACES_FIELDS(F) K230R_RECORD_FILE_FLAGS_FIELDS(F)
// Zone references come in two forms within this one record. The third zone is 2 in Work_Zone1,
// which is 0-based, but 3 in PriZoneA, where 0 means none; copying one into the other is off by
// one. VfoScanFreq lists UHF before VHF, the reverse of AutoRepFreq in OptionalSettingsExData, so
// the two arrays cannot share an index. Moving or deleting zones has to adjust both pairs, each by
// its own rule.
K230R_RECORD(OptionalSettingsData, K230R_OPTIONAL_SETTINGS_FIELDS);

// Bits of OptionalSettingsData::LockFlags.
namespace OptionalLockBits {
// One bit per setting, so several may be on at once: ForcedLock with Knob_Lock is 1 + 8 = 9. To
// change one, set it with | or clear it with & and the inverted bit; assigning a constant to
// LockFlags would switch the other seven off. The inverted bit is an int after promotion, so the
// result has to be converted back to Byte.
inline constexpr Byte ForcedLock = 1 << 0;
inline constexpr Byte CallSignRedDis = 1 << 1;
inline constexpr Byte DisUnitSet = 1 << 2;
// Bits 3 to 5 choose separately what a lock covers. With knob, keyboard and side keys all included
// they add 8 + 16 + 32 = 56, or 0x38, to the byte.
inline constexpr Byte Knob_Lock = 1 << 3;
inline constexpr Byte Keyboard_Lock = 1 << 4;
inline constexpr Byte SideKey_Lock = 1 << 5;
// From here the byte holds display settings and no longer locks, so LockFlags being nonzero does
// not show that something is locked. Test the bit that is wanted.
inline constexpr Byte WorkCharDisColour = 1 << 6;
// The top bit, value 128, fits because Byte is unsigned. It also uses up the byte: the eight
// constants together make 0xFF, so a further flag needs another field.
inline constexpr Byte WorkBackPic = 1 << 7;
}  // namespace OptionalLockBits

// Bits of OptionalSettingsData::DisplayFlags; KeyVoiceSet is the high nibble.
namespace OptionalDisplayBits {
// Bits 0 and 1 are single flags and share the byte with a four-bit number. Bits 2 and 3 (0x0C)
// have no name here, so a writer should change just the bits it knows and leave these two as they
// were read.
inline constexpr Byte TxLastCallDis = 1 << 0;
inline constexpr Byte SmsFormat = 1 << 1;
// Picks out the number in the high nibble; mask first, then shift down by KeyVoiceSetShift. For
// DisplayFlags 0x32 this gives 0x30 and then 3, while the low part 2 means SmsFormat is on and
// TxLastCallDis off.
inline constexpr Byte KeyVoiceSetMask = 0xF0;
// For writing, clear the nibble with the inverted mask and put in the new value shifted up by 4.
// The value has to be in 0..15: 16 shifted becomes 0x100, which no longer fits the byte, and the
// setting would turn into 0.
inline constexpr int KeyVoiceSetShift = 4;
}  // namespace OptionalDisplayBits

// The stored record is 150 bytes: 29 bytes of reserve would make it 151, and stored files win.
#define K230R_OPTIONAL_SETTINGS_EX_FIELDS(F)                                                \
    F(AutoRepFreq, std::array<Double, 4>)   /* min/max VHF, min/max UHF, MHz */             \
    F(AutoRepeaterB, Byte)                                                                  \
    F(BookOwnId, Byte)                                                                      \
    F(AprsDistanceDis, Byte)                                                                \
    F(StartChUse, Byte)                                                                     \
    F(StartZone1, Byte)                                                                     \
    F(StartZone2, Byte)                                                                     \
    F(StartCurChan1, Byte)                  /* 1-based position, 0 = none */                \
    F(StartCurChan2, Byte)                                                                  \
    F(MenuLowPower, Byte)                                                                   \
    F(BsModeCheck, Byte)                                                                    \
    F(TimeBsCheck, Byte)                                                                    \
    F(BsCheckTimes, Byte)                                                                   \
    F(FixRomanStartOp, Byte)                                                                \
    F(TxDimWait, Byte)                                                                      \
    F(DiviDisEn, Byte)                                                                      \
    F(LastHeardChanSet, Byte)                                                               \
    F(ChanNameColour, Byte)                                                                 \
    F(OutRepNote, Byte)                                                                     \
    F(RxDimWait, Byte)                                                                      \
    F(TimeRoamOn, Byte)                                                                     \
    F(CurRoamZone, Byte)                                                                    \
    F(RoamEffectChanDis, Byte)                                                              \
    F(FixTimeMute, Byte)                                                                    \
    F(ComVersion, Byte)                                                                     \
    F(OutNoteTimes, Byte)                                                                   \
    F(StartTestGps, Byte)                                                                   \
    F(StartResetEn, Byte)                                                                   \
    F(BtHoldTime, Byte)                                                                     \
    F(BtRxDelay, Byte)                                                                      \
    F(WorkModeEx, Byte)                                                                     \
    F(BtPttHold, Byte)                                                                      \
    F(VhfAutoRep1, Byte)                                                                    \
    F(UhfAutoRep1, Byte)                                                                    \
    F(VhfAutoRep2, Byte)                                                                    \
    F(UhfAutoRep2, Byte)                                                                    \
    F(BtSleepTime, Byte)                                                                    \
    F(GpsMode, Byte)                                                                        \
    F(SteTime, Byte)                                                                        \
    F(CallSignDisColour, Byte)                                                              \
    F(AutoRepFreqB, std::array<Double, 4>)                                                  \
    F(DialGroupHold, Byte)                                                                  \
    F(DialPrivateHold, Byte)                                                                \
    F(ChanNameColourB, Byte)                                                                \
    F(EncryptionType, Byte)                                                                 \
    F(StandbyCharColour, Byte)                                                              \
    F(StandbyBackPic, Byte)                                                                 \
    F(TotPredict, Byte)                                                                     \
    F(TxPowAgc, Byte)                                                                       \
    F(ZoneNameColourA, Byte)                                                                \
    F(ZoneNameColourB, Byte)                                                                \
    F(AutoShutdownType, Byte)                                                               \
    F(SmsFormatEx, Byte)                                                                    \
    F(ChanInfoFlags, Byte)                                                                  \
    F(AnaIdleChannelTone, Byte)                                                             \
    F(DateDisFormat, Byte)                                                                  \
    F(AnaMicGain, Byte)                                                                     \
    F(TxPowAgc2, Byte)                                                                      \
    F(PrewaveTime, Byte)                                                                    \
    F(TxPowAgc3, Byte)                                                                      \
    F(Reserve, std::array<Byte, 28>)
// The 150 bytes add up as 32 for AutoRepFreq, 39 single bytes, 32 for AutoRepFreqB, 19 single
// bytes and 28 of reserve. A new one-byte setting therefore has to be taken from the reserve, with
// the array shrinking to 27 and the field placed directly before it, so that the offsets in front
// and the total stay as they are. StartCurChan1 is a position counted from 1, not a channel index
// as in ZoneData::CurWorkCH.
K230R_RECORD(OptionalSettingsExData, K230R_OPTIONAL_SETTINGS_EX_FIELDS);

// SctTxTalkAliasEn also exists in ChannelData, where it is set per channel; this one is
// radio-wide, and writing one does not change the other. The alias text is limited to 27
// characters by its type.
#define K230R_TALKER_ALIAS_FIELDS(F)        \
    F(SctTxTalkAliasEn, Byte)               \
    F(SctTxTalkAliasKind, Byte)             \
    F(ExTxTalkAliasName, FixedText<27>)     \
    F(SctRxTalkAliasDis, Byte)              \
    F(SctTalkAliasForm, Byte)               \
    F(Reserve, std::array<Byte, 100>)
// The 100 bytes of reserve are far more than the live settings need, but they are part of the
// record's stored length. A further setting should come out of the front of the reserve so the
// total does not change.
K230R_RECORD(TalkerAliasSettingsData, K230R_TALKER_ALIAS_FIELDS);

// One step of a melody. A Freq of 0 is a silent step that still lasts Time ms, so it must not be
// taken as the end of the melody: 1000 Hz for 100 ms, then 0 for 50 ms, then 1000 Hz for 100 ms
// gives two beeps over 250 ms.
#define K230R_ALERT_TONE_FIELDS(F) \
    F(Freq, Long)  /* Hz, 0 = pause */ \
    F(Time, Long)  /* ms */
K230R_RECORD(AlertToneData, K230R_ALERT_TONE_FIELDS);

// The number of melodies; with kAlertToneSteps steps in each, a full set is 5 x 5 = 25
// AlertToneData records.
inline constexpr int kAlertTones = 5;
// The number of steps in one melody. It happens to equal kAlertTones, so mixing up the two in a
// loop or an index compiles and works until one of them changes; use the one that fits the
// dimension.
inline constexpr int kAlertToneSteps = 5;

// ---------------------------------------------------------------------------------------------
// Signalling.
#define K230R_FIVE_TONE_INFO_CODE_FIELDS(F) \
    F(CodeType, Byte)                       \
    F(UncodeAck, Byte)                      \
    F(ToneCount, Byte)                      \
    F(Tones, FixedText<13>)                 \
    F(ToneShow, FixedText<16>)              \
    F(Reserve, std::array<Byte, 16>)
// Sixteen of these lie by value in FiveToneSettingsData::InfoCode, so one added byte here moves
// the fields behind them by 16. ToneCount is stored apart from the text in Tones, and an edit has
// to keep the two in step; Tones holds 13 characters at most.
K230R_RECORD(FiveToneInfoCodeData, K230R_FIVE_TONE_INFO_CODE_FIELDS);

// The same shape is used for the start and end entries and for the 100 numbered ones in
// FiveToneSettingsData. The tones have 40 places, but ToneShow just 8, so the display text cannot
// hold a copy of a long sequence.
#define K230R_FIVE_TONE_ID_FIELDS(F) \
    F(ID, Integer)                   \
    F(Valid, Integer)                \
    F(CodeType, Byte)                \
    F(ToneSet, Byte)                 \
    F(ToneCount, Byte)               \
    F(ToneLong, Byte)                \
    F(Tones, FixedText<40>)          \
    F(ToneShow, FixedText<8>)        \
    F(Reserve, std::array<Byte, 16>)
// Channels refer to the numbered entries by 0-based index, for example R5toneBot 0 for the first,
// with 100 for none. An index has to be checked against 100 before it is used on the table.
K230R_RECORD(FiveToneIdData, K230R_FIVE_TONE_ID_FIELDS);

// The older model's 5-tone record keeps the head and the tail and has 9 spare bytes between.
#define K230R_FIVE_TONE_HEAD_FIELDS(F)                          \
    F(Spare_Byte0, Byte)                                        \
    F(UncodeAck, Byte)                                          \
    F(UncodeToneSet, Byte)                                      \
    F(UncodeToneCount, Byte)                                    \
    F(UncodeToneLong, Byte)                                     \
    F(Spare_Text6, FixedText<6>)                                \
    F(EncodeDelay, Byte)                                        \
    F(EndTM, Byte)                                              \
    F(LockOutTM, Byte)                                          \
    F(UncodeResetTime, Byte)                                    \
    F(FirstDelay, Integer)                                      \
    F(Beep, Integer)                                            \
    F(ANI_InterChar, Integer)                                   \
    F(StopTimeCode, Integer)                                    \
    F(StopTime, Integer)                                        \
    F(DecodeTime, Integer)                                      \
    F(FirstDelayAfterStop, Integer)                             \
    F(UncodeTones, FixedText<7>)
// The part the older model does not share. It is longer than the 9 spare bytes found there, as the
// reserve alone takes 8 and two Integers come on top, so the tail starts at a different offset in
// the two records. A conversion has to copy head and tail separately and cannot copy the whole as
// one block.
#define K230R_FIVE_TONE_MIDDLE_FIELDS(F)                        \
    F(UncodeCheckBits, Integer)                                 \
    F(Reserve, std::array<Byte, 8>)                             \
    F(Encode_Check2, Integer)
// Nearly the whole size of the 5-tone settings is here, because the entries are embedded and not
// referenced. FiveToneIdData occurs 102 times, as start, end and 100 numbered entries, so one byte
// more in that record makes this one 102 bytes longer, for the older model's record too.
#define K230R_FIVE_TONE_TAIL_FIELDS(F)                          \
    F(InfoCode, std::array<FiveToneInfoCodeData, 16>)           \
    F(InfoStart, FiveToneIdData)                                \
    F(InfoEnd, FiveToneIdData)                                  \
    F(Info, std::array<FiveToneIdData, 100>)                    \
    F(DefineTS, std::array<Integer, 16>)
// Assembled from three lists so that the older model's record can reuse the first and the last
// with the same field names. A new field belongs in the middle list, since one in the head or tail
// would change the older layout as well.
#define K230R_FIVE_TONE_SETTINGS_FIELDS(F) \
    K230R_FIVE_TONE_HEAD_FIELDS(F) K230R_FIVE_TONE_MIDDLE_FIELDS(F) K230R_FIVE_TONE_TAIL_FIELDS(F)
// The nested records have to be defined above this line, since they are held by value. The arrays
// have fixed sizes, so unused entries are stored too, and whether one is in use is told by the
// entry itself, by Valid in Info.
K230R_RECORD(FiveToneSettingsData, K230R_FIVE_TONE_SETTINGS_FIELDS);

// Length is stored next to the text and not derived from it, so a change of Code has to update
// Length as well. The text has 16 places, which sets the upper end for Length.
#define K230R_DTMF_CODE_FIELDS(F) \
    F(Code, FixedText<16>)        \
    F(Length, Integer)
// DtmfSettingsData holds 20 of these: 16 in EncInfo plus the start, end, kill and stun codes. A
// change of width here is multiplied by 20 there.
K230R_RECORD(DtmfCodeData, K230R_DTMF_CODE_FIELDS);

// ID is a three-character text in this record, not the number of a table entry as in records that
// begin with ID and Valid. Generic code that numbers entries must not touch it.
#define K230R_DTMF_SETTINGS_FIELDS(F)             \
    F(EncInfo, std::array<DtmfCodeData, 16>)      \
    F(EncStart, DtmfCodeData)                     \
    F(EncEnd, DtmfCodeData)                       \
    F(Kill, DtmfCodeData)                         \
    F(Stun, DtmfCodeData)                         \
    F(InterCode, Integer)                         \
    F(GroupCode, Integer)                         \
    F(UncodeAck, Integer)                         \
    F(TM, Integer)                                \
    F(EncodeDelay, Integer)                       \
    F(DECTM, Integer)                             \
    F(ID, FixedText<3>)                           \
    F(Beep, Integer)                              \
    F(ENDTM, Integer)                             \
    F(LOCKOUTTM, Integer)                         \
    F(Speed, Integer)                             \
    F(PTTID, Integer)                             \
    F(D_Code, Integer)                            \
    F(Reserve, std::array<Byte, 12>)
// ChannelData::DTMFCode picks a code by 0-based index, so with 16 entries in EncInfo the valid
// range is 0 to 15 and 0 is the first code, not "none". Whether DTMF is used on a channel at all
// is decided by RPGA being 1.
K230R_RECORD(DtmfSettingsData, K230R_DTMF_SETTINGS_FIELDS);

// The tones are held as Doubles and can carry fractions of a unit, so compare or convert them with
// rounding in mind: a value such as 330.5 may be exact, but many decimal fractions are not.
#define K230R_TWO_TONE_ENCODE_FIELDS(F) \
    F(ID, Integer)                      \
    F(Valid, Integer)                   \
    F(FirstTone, Double)                \
    F(SecondTone, Double)               \
    F(ToneShow, FixedText<8>)           \
    F(Reserve, std::array<Byte, 16>)
// An entry of the encode table, of which TwoToneSettingsData embeds 24. It differs from
// TwoToneDecodeData, which has Decode_ACK and a ToneShow of 16 characters instead of 8.
K230R_RECORD(TwoToneEncodeData, K230R_TWO_TONE_ENCODE_FIELDS);

// Encoding and decoding are not treated alike here. The 24 encode entries lie in Inf, while for
// decoding this record has just the one pair Decode_FirstTone and Decode_SecondTone; the table of
// decode entries consists of separate TwoToneDecodeData records, so copying these settings does
// not bring that table along.
#define K230R_TWO_TONE_SETTINGS_FIELDS(F)         \
    F(Decode_FirstTone, Double)                   \
    F(Decode_SecondTone, Double)                  \
    F(Decode_ACK, Byte)                           \
    F(Tone1, Byte)                                \
    F(Tone2, Byte)                                \
    F(LongTone, Byte)                             \
    F(Interval, Byte)                             \
    F(ResetTime, Byte)                            \
    F(Beep, Byte)                                 \
    F(DecodeType, Byte)                           \
    F(Reserve, std::array<Byte, 16>)              \
    F(Inf, std::array<TwoToneEncodeData, 24>)
// ChannelData::RPGRCODE_2T is a 0-based code number without a none value, so 0 means the first
// code even on a channel that does not use 2-tone. It counts when RPGA is 2.
K230R_RECORD(TwoToneSettingsData, K230R_TWO_TONE_SETTINGS_FIELDS);

// ID is the table index 0..15 here, not index + 1.
#define K230R_TWO_TONE_DECODE_FIELDS(F) \
    F(ID, Integer)                      \
    F(Valid, Integer)                   \
    F(FirstTone, Double)                \
    F(SecondTone, Double)               \
    F(Decode_ACK, Byte)                 \
    F(ToneShow, FixedText<16>)          \
    F(Reserve, std::array<Byte, 16>)
// Channels number these entries differently from the entries themselves.
// ChannelData::R2ToneDecGroup counts from 1 with 0 for none, so value 1 is the entry with ID 0 and
// value 16 the one with ID 15. Code that renumbers tables with ID = index + 1 would put every ID
// here one too high.
K230R_RECORD(TwoToneDecodeData, K230R_TWO_TONE_DECODE_FIELDS);

// ---------------------------------------------------------------------------------------------
// Scan lists and receive group lists.
#define K230R_SCAN_SETTINGS_FIELDS(F)                                              \
    F(Scn_Mode, Byte)                                                              \
    F(Scn_PriorityCh, Byte)                                                        \
    F(Scn_PriorityCH1, Integer)   /* 0 none, 1 selected, n >= 2 channel n - 2 */   \
    F(Scn_PriorityCH2, Integer)                                                    \
    F(Scn_RevertCh, Byte)                                                          \
    F(Scn_LookBackTimeA, Byte)                                                     \
    F(Scn_LookBackTimeB, Byte)                                                     \
    F(Scn_DropoutDelay, Byte)                                                      \
    F(Scn_DwellTime, Byte)
// The priority channels use a form of their own, with two special values before the channels.
// Channel index 0 is stored as 2, and index 3999, the channel numbered 4000, as 4001. When
// channels are moved, adjust values of 2 and above only: treating 0 or 1 as a channel would turn
// "none" or "selected" into a fixed channel.
K230R_RECORD(ScanSettingsData, K230R_SCAN_SETTINGS_FIELDS);

// Both index arrays have 50 places, whatever CHs says. In CH_Index an empty place is -1, because 0
// is the first channel; clearing it with zeros would fill the list with that channel. Deleting or
// moving a channel has to update CH_Index and also the priority channels inside ScanSet.
#define K230R_SCAN_LIST_FIELDS(F)                                  \
    F(ID, Integer)                                                 \
    F(Valid, Integer)                                              \
    F(Name, FixedText<16>)                                         \
    F(Name_End, FixedText<1>)                                      \
    F(ScanSet, ScanSettingsData)                                   \
    F(CHs, Integer)                                                \
    F(Zone_Index, std::array<Integer, 50>)                         \
    F(CH_Index, std::array<Integer, 50>)   /* 0-based, -1 empty */ \
    F(Reserve, std::array<Byte, 64>)
// Channels refer to a list through ChannelData::ScanList, a 0-based index with 255 for none. So
// value 0 is the first list, and after a list is removed the higher values have to come down by
// one while 255 stays.
K230R_RECORD(ScanListData, K230R_SCAN_LIST_FIELDS);

// In spite of its name ContactID holds positions in the talk group table and not DMR IDs. A
// channel reaches a talk group in two steps with different counting: GroupID 2 is the list at
// index 1, and a 4 in its ContactID is the fifth talk group, whose Code is the DMR ID.
#define K230R_RX_GROUP_LIST_FIELDS(F)                                   \
    F(ID, Integer)                                                      \
    F(Valid, Integer)                                                   \
    F(G_Name, FixedText<35>)                                            \
    F(G_Count, Integer)                                                 \
    F(ContactID, std::array<Long, 64>)   /* 0-based talk groups, -1 */
// Free places are -1, since 0 is a real talk group, and G_Count has to agree with the places
// filled. Reordering the talk groups leaves the DMR IDs as they are but makes these indexes wrong
// unless they are remapped.
K230R_RECORD(RxGroupListData, K230R_RX_GROUP_LIST_FIELDS);

// ---------------------------------------------------------------------------------------------
// Emergency alarm and one-touch keys.
#define K230R_ALARM_SETTINGS_FIELDS(F)                          \
    F(AnaKind, Integer)                                         \
    F(ToneType, Integer)                                        \
    F(Tone_ID, Integer)                                         \
    F(Time, Integer)                                            \
    F(Tx_Time, Integer)                                         \
    F(Rx_Time, Integer)                                         \
    F(AnaChan, Integer)         /* 0-based analog channel */    \
    F(Set, Integer)                                             \
    F(Cycle, Integer)                                           \
    F(DigiKind, Integer)                                        \
    F(DigiChan, Integer)        /* 0-based digital channel */   \
    F(Digi_Time, Integer)                                       \
    F(Digi_Tx_Time, Integer)                                    \
    F(Digi_Rx_Time, Integer)                                    \
    F(Digi_Set, Integer)                                        \
    F(Digi_Cycle, Integer)                                      \
    F(AloneTime, Integer)                                       \
    F(AloneProTime, Integer)                                    \
    F(AloneAck, Integer)                                        \
    F(DigiAlarmRevEn, Integer)                                  \
    F(AlarmContact, ContactData)                                \
    F(Spare_Text250, std::array<FixedText<250>, 4>)
// AlarmContact is a full copy of a contact and not a reference, so later edits of the talk group
// table do not reach it and moving talk groups needs no change here. AnaChan and DigiChan are the
// opposite: they are 0-based channel indexes that have to follow channel moves, and 0 is the first
// channel. Spare_Text250 adds 4 x 250 = 1000 characters that carry no setting but keep the stored
// length.
K230R_RECORD(AlarmSettingsData, K230R_ALARM_SETTINGS_FIELDS);

// There is neither ID nor Valid, so an entry is identified by its place, 0 to 3, in
// OneKeySettingsData::Q_Call. Entries cannot be closed up after one is cleared without changing
// which is which.
#define K230R_QUICK_CALL_FIELDS(F) \
    F(Kind, Integer)               \
    F(Call_ID, Integer)
K230R_RECORD(QuickCallData, K230R_QUICK_CALL_FIELDS);

// Valid comes before ID, the reverse of the other records that have both. As both are Integers,
// filling this one by position in the usual order compiles and silently swaps them; assign by
// name.
#define K230R_STATE_INFO_FIELDS(F) \
    F(Valid, Integer)              \
    F(ID, Integer)                 \
    F(Content, FixedText<32>)
K230R_RECORD(StateInfoData, K230R_STATE_INFO_FIELDS);

// CallList counts talk groups from 1 with 0 for none, while ChannelData::Call_ID_Index counts from
// 0. The fifth talk group is 5 here and 4 there, so a value taken from a channel needs 1 added,
// and moving talk groups must leave 0 alone.
#define K230R_ONE_KEY_ENTRY_FIELDS(F)                           \
    F(Kind, Integer)                                            \
    F(MenuType, Integer)                                        \
    F(CallAttr, Integer)                                        \
    F(CallList, Long)           /* 1-based talk group, 0 none */ \
    F(CallKind, Integer)                                        \
    F(Content_ID, Integer)                                      \
    F(Spare_Int1, Integer)                                      \
    F(Spare_Int2, Integer)
K230R_RECORD(OneKeyEntryData, K230R_ONE_KEY_ENTRY_FIELDS);

// The three arrays have fixed lengths, and the place of an entry is what identifies it for Q_Call
// and OneKeys, whose records have no number of their own. The 32 texts in S_Content carry an ID
// and a Valid mark.
#define K230R_ONE_KEY_SETTINGS_FIELDS(F)               \
    F(Q_Call, std::array<QuickCallData, 4>)            \
    F(S_Content, std::array<StateInfoData, 32>)        \
    F(OneKeys, std::array<OneKeyEntryData, 18>)
K230R_RECORD(OneKeySettingsData, K230R_ONE_KEY_SETTINGS_FIELDS);

// ---------------------------------------------------------------------------------------------
// The settings container: data-set header and the radio-wide settings, handled as one unit.
#define K230R_RADIO_SETTINGS_FIELDS(F)       \
    F(Model, FixedText<8>)                   \
    F(BandCode, Integer)                     \
    F(Version, FixedText<4>)                 \
    F(FiveTone, FiveToneSettingsData)        \
    F(Dtmf, DtmfSettingsData)                \
    F(TwoTone, TwoToneSettingsData)          \
    F(Optional, OptionalSettingsData)        \
    F(Alarm, AlarmSettingsData)              \
    F(OneKey, OneKeySettingsData)
// The nested records are held by value, so copying this struct copies the settings completely, and
// any change of width in one of them changes the stored form of the whole. OptionalSettingsExData,
// TalkerAliasSettingsData and AprsSettingsData are not part of it: code that copies or resets a
// whole configuration has to deal with those separately.
K230R_RECORD(RadioSettingsData, K230R_RADIO_SETTINGS_FIELDS);

// ---------------------------------------------------------------------------------------------
// APRS and roaming.
#define K230R_APRS_FILTER_FIELDS(F) \
    F(RxAllow, Integer)             \
    F(CallSign, FixedText<6>)       \
    F(Ssid, Integer)    /* 0..15, 16 = none */
// An Ssid of 0 is a valid value of the 0..15 range, so "none" needed a value outside it, 16. An
// entry filled with zeros therefore filters on SSID 0; clearing one means writing 16. CallSign has
// the six characters of an AX.25 address, without the SSID.
K230R_RECORD(AprsFilterData, K230R_APRS_FILTER_FIELDS);

// The settings from AprsUpDate to AprsPrewave, which other models' files store alike.
#define K230R_APRS_HEAD_FIELDS(F)                                      \
    F(AprsUpDate, Integer)                                             \
    F(AprsTxFreq, Double)                                              \
    F(AprsTxDelay, Integer)                                            \
    F(AprsTxCdt, Integer)                                              \
    F(AprsCtc, Integer)                                                \
    F(AprsDcs, Integer)                                                \
    F(AprsTxSpace, Integer)                                            \
    F(AprsFixTime, Integer)                                            \
    F(AprsBeep, Integer)                                               \
    F(FixPoinsion, Integer)                                            \
    F(LatiDegree, Integer)                                             \
    F(LatiMinInt, Integer)                                             \
    F(LatiMinMark, Integer)                                            \
    F(LatiKind, Integer)                                               \
    F(LongtiDegree, Integer)                                           \
    F(LongtiMinInt, Integer)                                           \
    F(LongtiMinMark, Integer)                                          \
    F(LongtiKind, Integer)                                             \
    F(DestAdd, FixedText<6>)                                           \
    F(DestId, Integer)                                                 \
    F(SourceAdd, FixedText<6>)                                         \
    F(SourceId, Integer)                                               \
    F(GateAdd, FixedText<20>)                                          \
    F(GpsTable, FixedText<1>)                                          \
    F(GpsIcon, FixedText<1>)                                           \
    F(AprsTxText, FixedText<60>)                                       \
    F(AprsTxPower, Byte)                                               \
    F(AprsPrewave, Byte)

// The list begins with the part that other models' files share, so fields special to this model
// have to go behind it. The digital report settings are spread over four arrays of eight,
// DigiUpChan, DigiAprsSlot, DigiUpTalkGroup and DigiUpCallType. DigiUpChan counts channels from 1
// with 0 for none, unlike the 0-based alarm channels, so channel 10 is 10 here and 9 in DigiChan.
#define K230R_APRS_SETTINGS_FIELDS(F)                                  \
    K230R_APRS_HEAD_FIELDS(F)                                          \
    F(AprsUpKind, Byte)                                                \
    F(DigiAprsUpDate, Byte)                                            \
    F(DigiUpNum, Byte)                                                 \
    F(DigiUpChan, std::array<Integer, 8>)  /* 1-based channel, 0 none */ \
    F(DigiUpId, Long)                                                  \
    F(DigiUpAttr, Byte)                                                \
    F(AprsRoamSet, Byte)                                               \
    F(DigiAprsSlot, std::array<Byte, 8>)                               \
    F(DigiRepActivation, Byte)                                         \
    F(AprsLegacy1, Byte)                                               \
    F(AprsHiddenFlag, Byte)                                            \
    F(AprsLegacy2, Long)                                               \
    F(AprsLegacy3, Byte)                                               \
    F(DigiUpTalkGroup, std::array<Long, 8>)                            \
    F(DigiUpCallType, std::array<Byte, 8>)                             \
    F(RxFilter, std::array<AprsFilterData, 32>)                        \
    F(GateAdd2, FixedText<36>)                                         \
    F(AprsDisTime, Integer)                                            \
    F(RxPosition, Byte)                                                \
    F(RxMicE, Byte)                                                    \
    F(RxObject, Byte)                                                  \
    F(RxItem, Byte)                                                    \
    F(RxMessage, Byte)                                                 \
    F(RxWxReport, Byte)                                                \
    F(RxNmeaReport, Byte)                                              \
    F(RxStatusReport, Byte)                                            \
    F(RxOther, Byte)                                                   \
    F(Altitude, Long)                                                  \
    F(AnaAprsTx, Byte)                                                 \
    F(AltitudeUnitSel, Byte)                                           \
    F(AnaTxFreq, std::array<Double, 8>)                                \
    F(Reserve, std::array<Byte, 17>)                                   \
    F(AnaTxFreqChoice, Byte)
// AnaTxFreqChoice stands behind Reserve and not before it. Shrinking or growing the reserve would
// therefore move a live setting; a new field must take exactly as many bytes from the reserve as
// it needs. The AprsLegacy fields sit in the middle of the layout and keep their places for the
// same reason.
K230R_RECORD(AprsSettingsData, K230R_APRS_SETTINGS_FIELDS);

// No number field: a roaming channel's number is its 1-based index.
#define K230R_ROAMING_CHANNEL_FIELDS(F) \
    F(Valid, Integer)                   \
    F(RX_Freq, Double)                  \
    F(TX_Freq, Double)                  \
    F(CC, Byte)                         \
    F(Slot, Byte)                       \
    F(WCName, FixedText<16>)
// Because the number is nothing but the position, moving a roaming channel renumbers it, and the
// lists in RoamingZoneData have to be remapped. Receive and transmit frequencies are both stored
// in full, so there is no direction or offset to apply as with Dup and Offset_Fre in ChannelData.
K230R_RECORD(RoamingChannelData, K230R_ROAMING_CHANNEL_FIELDS);

// RomaCH_Count decides how many of the 64 places count. Read no further than that: a leftover 0
// past the end looks exactly like the first roaming channel. With a count of 2 and indexes 0 and
// 5, the zone holds roaming channels 1 and 6.
#define K230R_ROAMING_ZONE_FIELDS(F)                                            \
    F(ID, Integer)                                                              \
    F(Valid, Integer)                                                           \
    F(Name, FixedText<16>)                                                      \
    F(RomaCH_Count, Integer)                                                    \
    F(RomaCH_Index, std::array<Integer, 64>)  /* 0-based roaming channels */    \
    F(Reserve, std::array<Byte, 100>)
// ChannelData::CurRoamZone refers to these zones from 1 with 0 for none, while the zone's own
// members count from 0. Going from a channel to a roaming channel thus subtracts 1 for the zone
// but nothing for the member.
K230R_RECORD(RoamingZoneData, K230R_ROAMING_ZONE_FIELDS);

// ---------------------------------------------------------------------------------------------
// Records of older record files, carried unchanged.
#define K230R_LEGACY44_FIELDS(F) \
    F(ID, Integer)               \
    F(Valid, Integer)            \
    F(CarriedBytes, std::array<Byte, 40>)
// CarriedBytes has no fields of its own, so it can be passed on as it was read but not edited by
// meaning. Keep all 40 bytes, including zeros at the end, or the file written will differ from the
// one loaded.
K230R_RECORD(Legacy44Data, K230R_LEGACY44_FIELDS);

// The same outline as Legacy44Data, but ID is a Long here. The wider ID pushes Valid and the bytes
// back, so one reader cannot serve both records.
#define K230R_LEGACY52_FIELDS(F) \
    F(ID, Long)                  \
    F(Valid, Integer)            \
    F(CarriedBytes, std::array<Byte, 40>)
// Part of the data belonging to an entry is kept in its companion Legacy52TextData. Copying,
// moving or deleting one without the other would attach the text to a different entry.
K230R_RECORD(Legacy52Data, K230R_LEGACY52_FIELDS);

// The sibling-model import's own list of the same shape, reset with every new data set.
#define K230R_STD_CARRIED_FIELDS(F) \
    F(ID, Long)                     \
    F(Valid, Integer)
// A separate type although it has the first two fields of Legacy52Data: it has no CarriedBytes and
// so takes less room in the packed form, and neither can be read as the other.
K230R_RECORD(StdCarriedData, K230R_STD_CARRIED_FIELDS);

// The companion of a Legacy52Data entry: the one record with variable-length data. It is stored as
// Count, a 16-bit length and the bytes, and every copy duplicates the bytes.
struct Legacy52TextData {
    // Test for data with Count > 0 and not with Count != 0, since negative values also mean none.
    // Count is stored separately from the length of Data, so both have to be set when the data
    // changes.
    Integer Count = 0;  // 0 or less: no data
    // Owns its bytes, so this struct must be copied by its members and never as raw memory, which
    // would copy the vector's pointer. The stored length has 16 bits, so more than 65535 bytes
    // cannot be written.
    std::vector<Byte> Data;
    // Compares Count and the content of the bytes, not their address. Entries with Count 0 and -1
    // both mean "no data" but come out unequal.
    bool operator==(const Legacy52TextData&) const = default;
};

// ---------------------------------------------------------------------------------------------
// The factory information read from a radio.
#define K230R_EMBEDDED_INFO_FIELDS(F)        \
    F(SerialNumber, FixedText<16>)           \
    F(MaintainedDate, FixedText<16>)         \
    F(ProductedDate, FixedText<16>)          \
    F(MaintainedReason, FixedText<80>)       \
    F(RadioType, FixedText<16>)              \
    F(AreaCode, FixedText<16>)               \
    F(ManufactureCode, FixedText<8>)         \
    F(DealerCode, FixedText<16>)             \
    F(StockDate, FixedText<16>)              \
    F(SellDate, FixedText<16>)               \
    F(Seller, FixedText<16>)
// Everything is text, the dates too, so they cannot be compared or sorted as dates without parsing
// them first. The widths are not uniform: nine fields have 16 characters, MaintainedReason has 80
// and ManufactureCode 8, which makes 232 in all.
K230R_RECORD(EmbeddedInfoData, K230R_EMBEDDED_INFO_FIELDS);

// ---------------------------------------------------------------------------------------------
// APRS reports downloaded from the radio (no file-side twin).
#define K230R_APRS_INFO_FIELDS(F)        \
    F(Index, Integer)                    \
    F(HeadWord, Integer)                 \
    F(SourceAdd, FixedText<6>)           \
    F(SourceId, Byte)                    \
    F(Year, Integer)                     \
    F(Month, Byte)                       \
    F(Day, Byte)                         \
    F(Hour, Byte)                        \
    F(Minute, Byte)                      \
    F(Second, Byte)                      \
    F(InfoType, Byte)                    \
    F(Data, std::array<Byte, 257>)       \
    F(Reserve, FixedText<256>)
// The time of a report is split over six fields, with Year an Integer and the rest Bytes, and has
// to be put together from all of them for sorting. Data always has 257 places and the record has
// no length field, so the size of the array says nothing about how much of it was received.
K230R_RECORD(AprsInfoData, K230R_APRS_INFO_FIELDS);

// Close to AprsInfoData but laid out differently from the third field on: the source is one text
// of 8 characters with no SourceId after it, there is no InfoType, and Distance and Direction
// stand before Data.
#define K230R_APRS_INFO_EX_FIELDS(F)     \
    F(Index, Integer)                    \
    F(HeadWord, Integer)                 \
    F(SourceAdd, FixedText<8>)           \
    F(Year, Integer)                     \
    F(Month, Byte)                       \
    F(Day, Byte)                         \
    F(Hour, Byte)                        \
    F(Minute, Byte)                      \
    F(Second, Byte)                      \
    F(Distance, Long)                    \
    F(Direction, Integer)                \
    F(Data, std::array<Byte, 257>)       \
    F(Reserve, FixedText<256>)
// Index, HeadWord and the time fields have the same names as in AprsInfoData, but the time starts
// at a different offset. Convert between the two by field name; reading one as the other would
// shift the date into the source address.
K230R_RECORD(AprsInfoExData, K230R_APRS_INFO_EX_FIELDS);

}  // namespace k230r
