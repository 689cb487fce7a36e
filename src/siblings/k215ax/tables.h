// The older sibling model K215AX: its records and the tables one import fills, from its data files
// (body.h) or its record files (record_file.h), and the converter reads (to_standard.h).
//
// Each record is declared in its record-file form (fields in file order at their widths, the
// bytes nothing reads as spare fields), so that record files are read straight into it; fields
// carry the names of the tree nodes they become. Where the model's record has the form of one of
// this program's, that one is used. Contacts have the fields of ContactData, without its tail.
//
// The tables are one value object, made fresh for every import: nothing of one file reaches the
// next. The model's contact database is read to check it and not kept, since nothing of it goes
// into the tree.
#pragma once

#include <array>

#include "core/model/configuration.h"
#include "core/model/record_io.h"

namespace k230r {

// AlertToneList holds the steps of these tones in one flat array, so tone t, counted from 0,
// begins at t * kAlertToneSteps: the third tone at 2 * kAlertToneSteps.
inline constexpr int kK215AXAlertTones = 3;  // "S", "E" and "O"

// The fields every sibling model's channel starts with, up to Alone.
#define SIBLING_CHANNEL_HEAD_FIELDS(F) \
    F(ID, Integer)                     \
    F(Valid, Integer)                  \
    F(RX_Fre, Double)                  \
    F(Dup, Integer)                    \
    F(Offset_Fre, Double)              \
    F(Type, Integer)                   \
    F(Power, Integer)                  \
    F(WN, Integer)                     \
    F(Invert, Integer)                 \
    F(OVIE, Integer)                   \
    F(OacsuSet, Integer)               \
    F(TalkAround, Integer)             \
    F(Dec_Type, Integer)               \
    F(Dec_CTCSS, Integer)              \
    F(Dec_DCS, Integer)                \
    F(Enc_Type, Integer)               \
    F(Enc_CTCSS, Integer)              \
    F(Enc_DCS, Integer)                \
    F(Define_CTCSS, Integer)           \
    F(Call_ID, Long)                   \
    F(Own_ID, Integer)                 \
    F(Ptt_ID, Integer)                 \
    F(RepLock, Integer)                \
    F(SQLCON, Integer)                 \
    F(ScanList, Integer)               \
    F(GroupID, Integer)                \
    F(RPGA, Integer)                   \
    F(RPGRCODE_2T, Integer)            \
    F(RPGRCODE_5T, Integer)            \
    F(DTMFCode, Integer)               \
    F(CC, Integer)                     \
    F(Slot, Integer)                   \
    F(TDMA, Integer)                   \
    F(TRUNK, Integer)                  \
    F(BS_Mode, Integer)                \
    F(EMG_Key, Integer)                \
    F(Alone, Integer)
// The shared head takes 88 bytes: 34 integers of two, two doubles of eight and one long of four.
// The fields added here take 126 more, which gives the 214 asserted below. To give a name to a
// spare byte, cut it out of the spare field it lies in, so that nothing after it moves.
#define K215AX_CHANNEL_FIELDS(F)    \
    SIBLING_CHANNEL_HEAD_FIELDS(F)  \
    F(Spare1, Integer)              \
    F(EMG_Kind, Integer)            \
    F(Name, FixedText<16>)          \
    F(Spare2, std::array<Byte, 6>)  \
    F(R2ToneDecGroup, Integer)      \
    F(link_measure, Byte)           \
    F(simplex, Byte)                \
    F(DigiAprsUpDate, Byte)         \
    F(DigiAprsUpNum, Byte)          \
    F(rec_only, Byte)               \
    F(Spare3, std::array<Byte, 93>)
// The record type is made from the list above, so that list is the one place to change a field,
// and the order of its entries is the order of the bytes in the file.
K230R_RECORD(K215AX_ChannelData, K215AX_CHANNEL_FIELDS);

// The sizes add up to 2 + 2 + 4 + 2 + 16 + 11 = 37 bytes. A FixedText<16> takes exactly 16 bytes
// in the file, with no length or end mark counted beside it.
#define K215AX_RADIO_ID_FIELDS(F) \
    F(ID, Integer)                \
    F(Valid, Integer)             \
    F(Code, Long)                 \
    F(CC, Integer)                \
    F(Name, FixedText<16>)        \
    F(Spare, std::array<Byte, 11>)
K230R_RECORD(K215AX_RadioIDData, K215AX_RADIO_ID_FIELDS);

// Without CH_Index the record takes 111 bytes. The 500 left of the 611 hold 250 members of two
// bytes, so a change of kZoneMembers breaks the size check below. The extra byte of an exported
// zone is not declared here: the record reader skips it after each zone.
#define K215AX_ZONE_FIELDS(F)                   \
    F(ID, Integer)                              \
    F(Valid, Integer)                           \
    F(CHs, Integer)                             \
    F(CH_Index, std::array<Integer, kZoneMembers>) \
    F(CurWorkCH, Integer)                       \
    F(CurWorkCH_Sub, Integer)                   \
    F(Spare1, std::array<Byte, 10>)             \
    F(ZoneName, FixedText<16>)                  \
    F(Spare2, std::array<Byte, 75>)
K230R_RECORD(K215AX_ZoneData, K215AX_ZONE_FIELDS);

// The twelve named fields are the ones K215AXContact copies, so a field added here has to be added
// there as well, or contacts from packed areas and exported files would leave it zero. The spare
// bytes between the texts belong to the file form and keep the later fields in place.
#define K215AX_CONTACT_FIELDS(F)        \
    F(ID, Long)                         \
    F(Valid, Integer)                   \
    F(Call_Type, Integer)               \
    F(Name, FixedText<16>)              \
    F(Spare1, std::array<Byte, 2>)      \
    F(City, FixedText<15>)              \
    F(Spare2, Byte)                     \
    F(Code, Long)                       \
    F(Ring, Integer)                    \
    F(CallSign, FixedText<8>)           \
    F(Spare3, Byte)                     \
    F(Prov, FixedText<16>)              \
    F(Spare4, Byte)                     \
    F(Country, FixedText<16>)           \
    F(Spare5, Byte)                     \
    F(Remarks, FixedText<16>)           \
    F(Spare6, Byte)                     \
    F(MyFriend, Byte)
// This one type serves the talk groups and the alarm's contact, and its file size is also the step
// by which the unpacked contact database is skipped in the model's own files. A change of its size
// therefore moves all three.
K230R_RECORD(K215AX_ContactData, K215AX_CONTACT_FIELDS);

// A contact of this program's form (a packed record, an exported one) in the model's.
K215AX_ContactData K215AXContact(const ContactData& c);

// The single fields and the short text take the first 45 bytes; the arrays of codes follow, and
// DefineTS closes the block with 32 bytes. Both record-file headers hold this block in the same
// form, so it is assigned whole from either. It makes up 8189 of the newer header's 12642 bytes,
// and a wrong width here would misplace every setting after it.
#define K215AX_FIVE_TONE_FIELDS(F)                       \
    F(Spare1, Byte)                                      \
    F(UncodeAck, Byte)                                   \
    F(UncodeToneSet, Byte)                               \
    F(UncodeToneCount, Byte)                             \
    F(UncodeToneLong, Byte)                              \
    F(Spare2, std::array<Byte, 6>)                       \
    F(EncodeDelay, Byte)                                 \
    F(EndTM, Byte)                                       \
    F(LockOutTM, Byte)                                   \
    F(UncodeResetTime, Byte)                             \
    F(FirstDelay, Integer)                               \
    F(Beep, Integer)                                     \
    F(ANI_InterChar, Integer)                            \
    F(StopTimeCode, Integer)                             \
    F(StopTime, Integer)                                 \
    F(DecodeTime, Integer)                               \
    F(FirstDelayAfterStop, Integer)                      \
    F(UncodeTones2, FixedText<7>)                        \
    F(Spare3, std::array<Byte, 9>)                       \
    F(InfoCode, std::array<FiveToneInfoCodeData, 16>)    \
    F(InfoStart, FiveToneIdData)                         \
    F(InfoEnd, FiveToneIdData)                           \
    F(Info, std::array<FiveToneIdData, 100>)             \
    F(DefineTS, std::array<Integer, 16>)
// The nested code and ID records are declared elsewhere; a change of their size shows up in the
// assertion on this record.
K230R_RECORD(K215AX_FiveToneSettingsData, K215AX_FIVE_TONE_FIELDS);

// The optional settings both sibling models store alike, from Beep to CallModeDisKind (the
// record files' form, spare fields included).
#define SIBLING_OPTIONAL_FIELDS(F)                    \
    F(Beep, Integer)                                  \
    F(DSP, Integer)                                   \
    F(KeyLock, Integer)                               \
    F(AutoPowerOff, Integer)                          \
    F(TOT, Integer)                                   \
    F(Language, Integer)                              \
    F(StartDspSet, Integer)                           \
    F(Password, Integer)                              \
    F(Step, Integer)                                  \
    F(SQL1, Integer)                                  \
    F(SQL2, Integer)                                  \
    F(PowerSave, Integer)                             \
    F(VOX, Integer)                                   \
    F(VOX_Delay, Integer)                             \
    F(ScanType, Integer)                              \
    F(MicLevel, Integer)                              \
    F(KeyFunctions, std::array<Integer, 10>)          \
    F(RMV1, Integer)                                  \
    F(RMV2, Integer)                                  \
    F(STE_Type, Integer)                              \
    F(STE_Freq, Integer)                              \
    F(GroupTalkHold, Integer)                         \
    F(PersonTalkHold, Integer)                        \
    F(PreWave, Integer)                               \
    F(Preamble, Integer)                              \
    F(Work_FMCH, Integer)                             \
    F(FM_VFO, Integer)                                \
    F(Work_Zone1, Integer)                            \
    F(Work_Zone2, Integer)                            \
    F(FM_En, Integer)                                 \
    F(Record_En, Integer)                             \
    F(FailAlarm, Integer)                             \
    F(MonType, Integer)                               \
    F(Lightness, Integer)                             \
    F(AutoBKLightTime, Integer)                       \
    F(Gps, Integer)                                   \
    F(MsgRing, Integer)                               \
    F(FreqDis, Integer)                               \
    F(FmMon, Integer)                                 \
    F(MainState, Integer)                             \
    F(SubMode, Integer)                               \
    F(TBST, Integer)                                  \
    F(CallRing, Integer)                              \
    F(TmZone, Integer)                                \
    F(TalkTips, Integer)                              \
    F(OverVoice, Integer)                             \
    F(VoxHeadset, Integer)                            \
    F(Start_Char, FixedText<14>)                      \
    F(Spare1, std::array<Byte, 2>)                    \
    F(Password_Char, FixedText<8>)                    \
    F(Spare2, std::array<Byte, 2>)                    \
    F(Voice_Note, Integer)                            \
    F(SqOnVoice, Integer)                             \
    F(IdleWait, Integer)                              \
    F(MissCallFilter, Integer)                        \
    F(Boot_Sound, Integer)                            \
    F(TalkOverPoint, Integer)                         \
    F(MaxVol, Integer)                                \
    F(DigiStunKillEn, Byte)                           \
    F(Spare3, Byte)                                   \
    F(RemoteMoniEn, Byte)                             \
    F(GpsReplyEn, Byte)                               \
    F(ContactOutSetEn, Byte)                          \
    F(Start_Char2, FixedText<14>)                     \
    F(Spare4, std::array<Byte, 2>)                    \
    F(PfLongTime, Byte)                               \
    F(VolNoteEn, Byte)                                \
    F(AutoRepeater, Byte)                             \
    F(DigiMoni, Byte)                                 \
    F(AprsUpDate, Byte)                               \
    F(AprsTxFreq, Double)                             \
    F(ManDownWait, Byte)                              \
    F(AnaHoldTime, Byte)                              \
    F(DateDisKind, Byte)                              \
    F(VfoScanFreq, std::array<Single, 4>)             \
    F(UhfAutoRep, Byte)                               \
    F(VhfAutoRep, Byte)                               \
    F(CurTalkPathHold, Byte)                          \
    F(PriZoneA, Byte)                                 \
    F(PriZoneB, Byte)                                 \
    F(EnSoundEffect, Byte)                            \
    F(MsgOacsuSet, Byte)                              \
    F(DigiMoniCc, Byte)                               \
    F(DigiMoniId, Byte)                               \
    F(DigiMoniSlot, Byte)                             \
    F(LastCallDis, Byte)                              \
    F(EarMaxVol, Byte)                                \
    F(GpsTextUsed, Byte)                              \
    F(RecordDelay, Byte)                              \
    F(CallModeDisKind, Byte)

// The last five bytes are the layout bytes of the record files' newer header (record_file.h).
#define K215AX_OPTIONAL_FIELDS(F)                     \
    SIBLING_OPTIONAL_FIELDS(F)                        \
    F(CallSignRedDis, Byte)                           \
    F(MeasurePeriod, Byte)                            \
    F(MenuDisWorkContact, Byte)                       \
    F(KeyVoiceSet, Byte)                              \
    F(DisUnitSet, Byte)                               \
    F(Knob_Lock, Byte)                                \
    F(Keyboard_Lock, Byte)                            \
    F(SideKey_Lock, Byte)                             \
    F(TxLastCallDis, Byte)                            \
    F(ForcedLock, Byte)                               \
    F(SmsFormat, Byte)                                \
    F(AutoRepeaterB, Byte)                            \
    F(BookOwnId, Byte)                                \
    F(Spare5, std::array<Byte, 2>)                    \
    F(PriorityAsStored, Byte)                         \
    F(GroupRecords, Byte)                             \
    F(TalkGroupsPacked, Byte)                         \
    F(ContactsPacked, Byte)                           \
    F(CompactLayout, Byte)
// The shared fields take 220 bytes, this model's own 13, the spare ones 2 and the layout bytes 5,
// together 240; the layout bytes thus lie at offsets 235 to 239. CompactLayout is tested first:
// unless it is 1, the other four are not used. Of those, PriorityAsStored counts when it is
// anything but 0, the other three only when they are exactly 1. After an older header all five are
// set to 0, whatever the file held there.
K230R_RECORD(K215AX_OptionalSettingsData, K215AX_OPTIONAL_FIELDS);

// CallType and CallCode of the alarm are the contact's Call_Type and Code.
#define K215AX_ALARM_FIELDS(F)          \
    F(AnaKind, Integer)                 \
    F(ToneType, Integer)                \
    F(Tone_ID, Integer)                 \
    F(Time, Integer)                    \
    F(Tx_Time, Integer)                 \
    F(Rx_Time, Integer)                 \
    F(AnaChan, Integer)                 \
    F(Set, Integer)                     \
    F(Cycle, Integer)                   \
    F(DigiKind, Integer)                \
    F(DigiChan, Integer)                \
    F(Digi_Time, Integer)               \
    F(Digi_Tx_Time, Integer)            \
    F(Digi_Rx_Time, Integer)            \
    F(Digi_Set, Integer)                \
    F(Digi_Cycle, Integer)              \
    F(AloneTime, Integer)               \
    F(AloneProTime, Integer)            \
    F(AloneAck, Integer)                \
    F(DigiAlarmRevEn, Integer)          \
    F(Contact, K215AX_ContactData)      \
    F(Spare, std::array<Byte, 1000>)
// Twenty integers take 40 bytes, the contact 109 and the spare block 1000, together 1149. Only the
// older header stores the alarm like this and is copied whole; the newer one holds an
// AlarmSettingsData, whose fields are carried over one by one, leaving Spare alone.
K230R_RECORD(K215AX_AlarmSettingsData, K215AX_ALARM_FIELDS);

// These are the fields of the older header without its dropped block of 400 bytes: 12979 - 400 =
// 12579. The record-file loader does not read this record in one piece but fills it from whichever
// header the file has. A field added here must therefore be added to both header lists and to the
// copying code as well.
#define K215AX_RADIO_SETTINGS_FIELDS(F)           \
    F(Model, FixedText<8>)                        \
    F(BandCode, Integer)                          \
    F(Version, FixedText<4>)                      \
    F(FiveTone, K215AX_FiveToneSettingsData)      \
    F(Dtmf, DtmfSettingsData)                     \
    F(TwoTone, TwoToneSettingsData)               \
    F(Optional, K215AX_OptionalSettingsData)      \
    F(Alarm, K215AX_AlarmSettingsData)            \
    F(OneKey, OneKeySettingsData)
// The assertions below check the parts of this record one by one; the record as a whole has none
// of its own.
K230R_RECORD(K215AX_RadioSettingsData, K215AX_RADIO_SETTINGS_FIELDS);

// Six used bytes and 100 spare ones make 106. In a compact record file this is the last block, so
// its size takes part in deciding which form a file has: a walk must end exactly behind it.
#define K215AX_OPTIONAL_EX_FIELDS(F) \
    F(StartChUse, Byte)              \
    F(StartZone1, Byte)              \
    F(StartZone2, Byte)              \
    F(StartCurChan1, Byte)           \
    F(StartCurChan2, Byte)           \
    F(LastHeardChanSet, Byte)        \
    F(Spare, std::array<Byte, 100>)
K230R_RECORD(K215AX_OptionalSettingsExData, K215AX_OPTIONAL_EX_FIELDS);

// Eleven integers, the power byte, eight channels, the ID, two more bytes and the spare block make
// 22 + 1 + 16 + 4 + 2 + 100 = 145 bytes. In a compact file the block stands right before the
// start-up settings; exported files have three repeater offsets in front of it, which the reader
// skips.
#define K215AX_APRS_FIELDS(F)                   \
    F(AprsTxSpace, Integer)                     \
    F(AprsFixTime, Integer)                     \
    F(FixPoinsion, Integer)                     \
    F(LatiDegree, Integer)                      \
    F(LatiMinInt, Integer)                      \
    F(LatiMinMark, Integer)                     \
    F(LatiKind, Integer)                        \
    F(LongtiDegree, Integer)                    \
    F(LongtiMinInt, Integer)                    \
    F(LongtiMinMark, Integer)                   \
    F(LongtiKind, Integer)                      \
    F(AprsTxPower, Byte)                        \
    F(DigiUpChan, std::array<Integer, 8>)       \
    F(DigiUpId, Long)                           \
    F(DigiUpAttr, Byte)                         \
    F(DigiAprsSlot, Byte)                       \
    F(Spare, std::array<Byte, 100>)
K230R_RECORD(K215AX_AprsSettingsData, K215AX_APRS_FIELDS);

// The records of this program's form.
using K215AX_ScanListData = ScanListData;
using K215AX_AddressBookData = AddressBookData;
using K215AX_SmsData = SmsData;
using K215AX_FMChannelData = FMChannelData;
using K215AX_RxGroupListData = RxGroupListData;
using K215AX_EncryptionCodeData = EncryptionCodeData;
using K215AX_TwoToneDecodeData = TwoToneDecodeData;

// These are sizes in the file, not sizeof. The readers step from record to record by them, so an
// assertion that fails means every entry after the first would be read from the wrong place.
// Correct the field list, not the number.
static_assert(FileFormSize<K215AX_ChannelData> == 214);
static_assert(FileFormSize<K215AX_RadioIDData> == 37);
// The model's own zone; the exported form's 612 is this record and one skipped byte.
static_assert(FileFormSize<K215AX_ZoneData> == 611);
// This and several others below are aliases of shared records, so a change made to those for
// another purpose is caught here.
static_assert(FileFormSize<K215AX_ScanListData> == 298);
static_assert(FileFormSize<K215AX_AddressBookData> == 52);
static_assert(FileFormSize<K215AX_ContactData> == 109);
// The record reader skips the three message lists it does not keep by this same size, held there
// as a separate constant.
static_assert(FileFormSize<K215AX_SmsData> == 306);
static_assert(FileFormSize<K215AX_FMChannelData> == 30);
// Applies to compact files that store groups as records; groups in the old form have a record type
// of their own and are converted.
static_assert(FileFormSize<K215AX_RxGroupListData> == 297);
static_assert(FileFormSize<K215AX_TwoToneDecodeData> == 53);
static_assert(FileFormSize<K215AX_FiveToneSettingsData> == 8189);
// This block, like TwoToneSettingsData and OneKeySettingsData, is shared with the program's own
// settings and sits in both headers, so its size also enters their totals.
static_assert(FileFormSize<DtmfSettingsData> == 399);
static_assert(FileFormSize<TwoToneSettingsData> == 1096);
static_assert(FileFormSize<K215AX_OptionalSettingsData> == 240);
static_assert(FileFormSize<K215AX_AlarmSettingsData> == 1149);
static_assert(FileFormSize<OneKeySettingsData> == 1492);
static_assert(FileFormSize<K215AX_AprsSettingsData> == 145);
static_assert(FileFormSize<K215AX_OptionalSettingsExData> == 106);

// The order of the members is not the order in the file, as the readers fill each member by name.
// A new list that record files fill needs a mark in WrittenRows and a place in ForEachWrittenList;
// a new single block needs a line in ClearK215AXRecordTables. Without these, values of one file
// would stay for the next load.
struct K215AXTables {
    // Filled from the header before the body is walked, and filled again when a compact file is
    // tried in its second form, since the clearing in between empties it.
    K215AX_RadioSettingsData RadioSettings;
    K215AX_OptionalSettingsExData OptionalSettingsEx;
    K215AX_AprsSettingsData AprsSettings;
    // A compact load first puts the used entries into the leading rows in stored order and only
    // then moves them to their own slots. Until RestoreListSlots_K215AX has run, an index into
    // this or another counted list is a place in the file, not a slot.
    std::array<K215AX_ChannelData, kChannels> ChannelList;
    std::array<K215AX_RadioIDData, kRadioIds> RadioIDList;
    std::array<K215AX_ZoneData, kZones> ZoneList;
    std::array<K215AX_ScanListData, kScanLists> ScanLists;
    std::array<K215AX_AddressBookData, kAddressBook> AddressBookList;
    // Talk groups are kept in the contact record. When a packed area ends early, the entries it
    // did not reach have Valid set to 0.
    std::array<K215AX_ContactData, kTalkGroups> TalkGroupList;
    std::array<K215AX_SmsData, kSmsEntries> PrefabSmsList;
    std::array<K215AX_FMChannelData, kFmChannels> FMChannelList;
    // Filled directly or by converting old group records, so the converter finds one form
    // whichever way the file stored them.
    std::array<K215AX_RxGroupListData, kRxGroupLists> RxGroupLists;
    // This list, the repeater offsets and the two-tone decodes are stored whole in both record
    // layouts, with no count. They have no mark and are cleared in full.
    std::array<K215AX_EncryptionCodeData, kEncryptionCodes> EncryptionCodeList;
    std::array<Double, kAutoRepeaterOffsets> AutoRepeaterOffsetList;  // MHz, 0 = none
    std::array<K215AX_TwoToneDecodeData, kTwoToneDecodes> TwoToneDecodeList;
    // In a compact file these steps and the GPS text follow the two-tone decodes.
    std::array<AlertToneData, kK215AXAlertTones * kAlertToneSteps> AlertToneList;  // tone by tone
    FixedText<32> GpsTemplateText;
    // Stored after the list of friends, whose length varies, so that list has to be walked even
    // though it is not kept.
    std::array<Double, 4> AutoRepeaterRangeList;
    // Record-file loads leave this at 0 even when their talk groups are packed, because those are
    // unpacked while being read.
    Integer PackedTalkGroups = 0;  // the talk groups of the data file are packed
    // Files of the full record layout hold no alert tones, GPS text, repeater ranges, APRS or
    // start-up settings: their nodes are left out, and the working values stay.
    bool HoldsLateSettings = true;
    // How many leading entries of each list record-file loads may have written since the tables
    // were made or last cleared, so that clearing them touches only those (record_file.h).
    struct WrittenRows {
        // A mark is one past the last row that may be written, so 0 means there is nothing to
        // clear. A full load marks the whole list at the start. A compact load marks its count,
        // say 12, and then the whole list once entries move to their slots.
        std::size_t Channels = 0;
        std::size_t RadioIds = 0;
        std::size_t Zones = 0;
        std::size_t ScanLists = 0;
        std::size_t AddressBook = 0;
        std::size_t TalkGroups = 0;
        std::size_t PrefabSms = 0;
        std::size_t FMChannels = 0;
        std::size_t RxGroupLists = 0;
    } RecordRowsWritten;
};

}  // namespace k230r
