// The sibling model K230AX: its records and the tables one import fills from its data file
// (body.h) and the converter reads (to_standard.h). Fields carry the names of the tree nodes they
// become; fields without a node have names that say what they hold. Where the model's record has
// the form of one of this program's, that one is used.
//
// The tables are one value object, made fresh and zeroed for every import: a field that a file
// does not carry is never one an earlier file left behind.
#pragma once

#include <array>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/import_notes.h"
#include "siblings/k230ax/channel_tables.h"
#include "siblings/k230ax/alarm_aprs_tables.h"
#include "siblings/k410ax/band_keys.h"

namespace k230r {

class StagedDatabase;  // siblings/common/packed_area.h

inline constexpr int kK230AXKeySettings = 10;

#define K230AX_HEADER_FIELDS(F) \
    F(Model, FixedText<8>)      \
    F(BandCode, Integer)        \
    F(Version, FixedText<4>)    \
    F(ContactsPacked, Integer)  /* 1: the talk groups are packed records */
K230R_RECORD(K230AXHeader, K230AX_HEADER_FIELDS);

#define K230AX_FIVE_TONE_FIELDS(F)                    \
    F(UncodeAck, Byte)                                \
    F(UncodeToneSet, Byte)                            \
    F(UncodeToneCount, Byte)                          \
    F(UncodeToneLong, Byte)                           \
    F(EncodeDelay, Byte)                              \
    F(EndTM, Byte)                                    \
    F(LockOutTM, Byte)                                \
    F(UncodeResetTime, Byte)                          \
    F(FirstDelay, Integer)                            \
    F(Beep, Integer)                                  \
    F(ANI_InterChar, Integer)                         \
    F(StopTimeCode, Integer)                          \
    F(StopTime, Integer)                              \
    F(DecodeTime, Integer)                            \
    F(FirstDelayAfterStop, Integer)                   \
    F(UncodeTones2, FixedText<7>)                     \
    F(FiveToneExtra1, Integer)                        \
    F(FiveToneExtra2, Integer)                        \
    F(InfoCode, std::array<FiveToneInfoCodeData, 16>) \
    F(InfoStart, FiveToneIdData)                      \
    F(InfoEnd, FiveToneIdData)                        \
    F(Info, std::array<FiveToneIdData, 100>)          \
    F(DefineTS, std::array<Integer, 16>) /* not in the file: all 0 */
K230R_RECORD(K230AXFiveToneSettings, K230AX_FIVE_TONE_FIELDS);

// DTMF and 2-tone have this program's form; the file holds neither the 2-tone decode tones, its
// Decode_ACK nor its DecodeType (all 0).
using K230AXDtmfSettings = DtmfSettingsData;
using K230AXTwoToneSettings = TwoToneSettingsData;

// The optional settings every file version holds, in file order, and those that arrived up to
// V1238. AprsUpDate and AprsTxFreq are in no file and stay 0. The two flag bytes hold one setting
// per bit group (to_standard.h). A K410AX file holds its 20 key settings (short presses, then
// long) in place of the ten, and none of PowerSave, VOX, VOX_Delay, FailAlarm, VoxHeadset,
// Voice_Note, ContactOutSetEn, ManDownWait, MsgOacsuSet and EarMaxVol.
#define K230AX_OPTIONAL_FIELDS(F)                             \
    F(Beep, Integer)                                          \
    F(DSP, Integer)                                           \
    F(KeyLock, Integer)                                       \
    F(AutoPowerOff, Integer)                                  \
    F(TOT, Integer)                                           \
    F(Language, Integer)                                      \
    F(StartDspSet, Integer)                                   \
    F(Password, Integer)                                      \
    F(Step, Integer)                                          \
    F(SQL1, Integer)                                          \
    F(SQL2, Integer)                                          \
    F(PowerSave, Integer)                                     \
    F(VOX, Integer)                                           \
    F(VOX_Delay, Integer)                                     \
    F(ScanType, Integer)                                      \
    F(MicLevel, Integer)                                      \
    F(KeyFunctions, std::array<Integer, kK230AXKeySettings>)  \
    F(PfKeys, std::array<Integer, kK410AXKeySettings>) /* the K410AX's keys */ \
    F(RMV1, Integer)                                          \
    F(RMV2, Integer)                                          \
    F(STE_Type, Integer)                                      \
    F(STE_Freq, Integer)                                      \
    F(GroupTalkHold, Integer)                                 \
    F(PersonTalkHold, Integer)                                \
    F(PreWave, Integer)                                       \
    F(Preamble, Integer)                                      \
    F(Work_FMCH, Integer)                                     \
    F(FM_VFO, Integer)                                        \
    F(Work_Zone1, Integer)                                    \
    F(Work_Zone2, Integer)                                    \
    F(FM_En, Integer)                                         \
    F(Record_En, Integer)                                     \
    F(FailAlarm, Integer)                                     \
    F(MonType, Integer)                                       \
    F(Lightness, Integer)                                     \
    F(AutoBKLightTime, Integer)                               \
    F(Gps, Integer)                                           \
    F(MsgRing, Integer)                                       \
    F(FreqDis, Integer)                                       \
    F(FmMon, Integer)                                         \
    F(MainState, Integer)                                     \
    F(SubMode, Integer)                                       \
    F(TBST, Integer)                                          \
    F(CallRing, Integer)                                      \
    F(TmZone, Integer)                                        \
    F(TalkTips, Integer)                                      \
    F(OverVoice, Integer)                                     \
    F(VoxHeadset, Integer)                                    \
    F(Start_Char, FixedText<14>)                              \
    F(Password_Char, FixedText<8>)                            \
    F(Voice_Note, Integer)                                    \
    F(SqOnVoice, Integer)                                     \
    F(IdleWait, Integer)                                      \
    F(MissCallFilter, Integer)                                \
    F(Boot_Sound, Integer)                                    \
    F(TalkOverPoint, Integer)                                 \
    F(MaxVol, Integer)                                        \
    F(DigiStunKillEn, Byte)                                   \
    F(RemoteMoniEn, Byte)                                     \
    F(GpsReplyEn, Byte)                                       \
    F(ContactOutSetEn, Byte)                                  \
    F(Start_Char2, FixedText<14>)                             \
    F(PfLongTime, Byte)                                       \
    F(VolNoteEn, Byte)                                        \
    F(AutoRepeater, Byte)                                     \
    F(DigiMoni, Byte)                                         \
    F(AprsUpDate, Byte)                                       \
    F(AprsTxFreq, Double)                                     \
    F(ManDownWait, Byte)                                      \
    F(AnaHoldTime, Byte)                                      \
    F(DateDisKind, Byte)                                      \
    F(VfoScanFreq, std::array<Single, 4>) /* MHz */           \
    F(UhfAutoRep, Byte)                                       \
    F(VhfAutoRep, Byte)                                       \
    F(CurTalkPathHold, Byte)                                  \
    F(PriZoneA, Byte)                                         \
    F(PriZoneB, Byte)                                         \
    F(EnSoundEffect, Byte)                                    \
    F(MsgOacsuSet, Byte)                                      \
    F(DigiMoniCc, Byte)                                       \
    F(DigiMoniId, Byte)                                       \
    F(DigiMoniSlot, Byte)                                     \
    F(LastCallDis, Byte)                                      \
    F(EarMaxVol, Byte)                                        \
    F(GpsTextUsed, Byte)                                      \
    F(RecordDelay, Byte)                                      \
    F(CallModeDisKind, Byte)                                  \
    F(BlueToothOn, Byte)                                      \
    F(MicInBlueTooth, Byte)                                   \
    F(SpkInBlueTooth, Byte)                                   \
    F(WtRecordNote, Byte)                                     \
    F(MeasurePeriod, Byte)                                    \
    F(BhtMicGain, Byte)                                       \
    F(BhtSpkGain, Byte)                                       \
    F(ChanNumDisKind, Byte)                                   \
    F(MenuDisWorkContact, Byte)                               \
    F(WanderPerod, Byte)                                      \
    F(LockDisplayFlags, Byte)                                 \
    F(WanderEffectWait, Byte)                                 \
    F(CallMsgFlags, Byte)
K230R_RECORD(K230AXOptionalSettings, K230AX_OPTIONAL_FIELDS);

// The optional settings of the body's tail (from V1241). The repeater limits are MHz.
#define K230AX_OPTIONAL_EX_FIELDS(F)                          \
    F(AutoRepFreq0, Double)                                   \
    F(AutoRepFreq1, Double)                                   \
    F(AutoRepFreq2, Double)                                   \
    F(AutoRepFreq3, Double)                                   \
    F(AutoRepeaterB, Byte)                                    \
    F(BookOwnId, Byte)                                        \
    F(AprsDistanceDis, Byte)                                  \
    F(StartChUse, Byte)                                       \
    F(StartZone1, Byte)                                       \
    F(StartZone2, Byte)                                       \
    F(StartCurChan1, Byte)                                    \
    F(StartCurChan2, Byte)                                    \
    F(MenuLowPower, Byte)                                     \
    F(BsModeCheck, Byte)                                      \
    F(TimeBsCheck, Byte)                                      \
    F(BsCheckTimes, Byte)                                     \
    F(FixRomanStartOp, Byte)                                  \
    F(TxDimWait, Byte)                                        \
    F(DiviDisEn, Byte)                                        \
    F(LastHeardChanSet, Byte)                                 \
    F(ChanNameColour, Byte)                                   \
    F(OutRepNote, Byte)                                       \
    F(RxDimWait, Byte)                                        \
    F(TimeRoamOn, Byte)                                       \
    F(CurRoamZone, Byte)                                      \
    F(RoamEffectChanDis, Byte)                                \
    F(FixTimeMute, Byte)                                      \
    F(ComVersion, Byte)                                       \
    F(OutNoteTimes, Byte)      /* repeater out-of-range reminders */ \
    F(StartTestGps, Byte)      /* GPS test at power-on */     \
    F(StartResetEn, Byte)      /* reset at power-on */        \
    F(BtHoldTime, Byte)                                       \
    F(BtRxDelay, Byte)                                        \
    F(OptExByte1264, Byte)                                    \
    F(BtPttHold, Byte)                                        \
    F(VhfAutoRep1, Byte)                                      \
    F(UhfAutoRep1, Byte)                                      \
    F(VhfAutoRep2, Byte)                                      \
    F(UhfAutoRep2, Byte)                                      \
    F(BtSleepTime, Byte)                                      \
    F(GpsMode, Byte)                                          \
    F(SteTime, Byte)                                          \
    F(CallSignDisColour, Byte)                                \
    F(AutoRepFreq4, Double)    /* VHF1 lower limit */         \
    F(AutoRepFreq5, Double)    /* VHF1 upper limit */         \
    F(AutoRepFreq6, Double)    /* UHF1 lower limit */         \
    F(AutoRepFreq7, Double)    /* UHF1 upper limit */         \
    F(DialGroupHold, Byte)                                    \
    F(DialPrivateHold, Byte)                                  \
    F(ChanNameColourB, Byte)                                  \
    F(EncryptType, Byte)                                      \
    F(StandbyCharColour, Byte)                                \
    F(bkpic, Byte)                                            \
    F(TotPredict, Byte)                                       \
    F(TxPowerAgc, Byte)                                       \
    F(ZoneNameColourA, Byte)                                  \
    F(ZoneNameColourB, Byte)                                  \
    F(AutoShutdownType, Byte)                                 \
    F(SmsFormatEx, Byte)                                      \
    F(ChanInfoDisplay, Byte) /* bit 0 channel type, 1 slot, 2 colour code */ \
    F(AnaIdleChanTone, Byte)                                  \
    F(DateDisFormat, Byte)                                    \
    F(AnaMicGain, Byte)                                       \
    F(OptExByte1291, Byte)                                    \
    F(OptExByte1298, Byte)
K230R_RECORD(K230AXOptionalSettingsEx, K230AX_OPTIONAL_EX_FIELDS);

#define K230AX_TALKER_ALIAS_FIELDS(F) \
    F(SctTxTalkAliasEn, Byte)         \
    F(SctTxTalkAliasKind, Byte)       \
    F(SctRxTalkAliasDis, Byte)        \
    F(SctTalkAliasForm, Byte)         \
    F(ExTxTalkAliasName, FixedText<27>)
K230R_RECORD(K230AXTalkerAliasSettings, K230AX_TALKER_ALIAS_FIELDS);

struct K230AXTables {
    int BodyVersion = 0;  // the number of the file's version tag, for nodes that depend on it
    K230AXHeader Header;
    K230AXFiveToneSettings FiveTone;
    K230AXDtmfSettings Dtmf;
    K230AXTwoToneSettings TwoTone;
    K230AXOptionalSettings Optional;
    K230AXAlarmSettings Alarm;
    K230AXOneKeySettings OneKey;
    // A K410AX file's 24 one-touch keys, in place of OneKey.OneKeys; its quick calls and message
    // contents are OneKey's.
    std::array<OneKeyEntryData, kK410AXOneKeys> K410AXOneKeys;
    std::array<K230AXChannelData, kChannels> ChannelList;
    std::array<K230AXRadioIDData, kRadioIds> RadioIDList;
    std::array<K230AXZoneData, kZones> ZoneList;
    std::array<Byte, kZones> ZoneExtList;  // from V1291, one byte per used zone; no node
    std::array<K230AXScanListData, kScanLists> ScanLists;
    std::array<K410AXScanExtData, kScanLists> ScanExtList;  // K410AX from V1046, per stored list; no node
    std::array<K230AXAddressBookData, kAddressBook> AddressBookList;
    // Talk groups to 2-tone decode (database_blocks.h). The contact database (kDigitalContacts
    // slots) keeps its used entries only, in slot order, each with its slot + 1 as ID.
    std::array<ContactData, kTalkGroups> TalkGroupList;
    std::vector<ContactData> DigitalContactList;
    // During an open, where the body reader put the contact database instead (sibling_loader.h).
    StagedDatabase* StagedContacts = nullptr;
    // K410AX files number their database up to 500000: the slots of 200000 and above that
    // received a record are counted, each once; their records are checked and not kept.
    long ContactsPastTable = 0;
    std::array<SmsData, kSmsEntries> PrefabSmsList;
    std::array<FMChannelData, kFmChannels> FMChannelList;
    std::array<RxGroupListData, kRxGroupLists> RxGroupLists;
    std::array<EncryptionCodeData, kEncryptionCodes> EncryptionCodeList;
    std::array<Double, kAutoRepeaterOffsets> AutoRepeaterOffsetList;  // MHz
    std::array<TwoToneDecodeData, kTwoToneDecodes> TwoToneDecodeList;
    std::array<AlertToneData, kK230AXToneTips * kAlertToneSteps> ToneTips;  // tip by tip
    FixedText<32> GpsTemplateText;
    K230AXAprsSettings Aprs;
    std::array<RoamingChannelData, kRoamingChannels> RoamingChannelList;
    std::array<RoamingZoneData, kRoamingZones> RoamingZoneList;
    K230AXOptionalSettingsEx OptionalEx;
    K230AXTalkerAliasSettings TalkerAlias;
    std::array<K230AXAesKeyData, kK230AXAesKeys> AesKeyList;
    std::array<K230AXGpsZoneData, kK230AXGpsZones> GpsZoneList;
    std::array<K230AXArc4KeyData, kK230AXArc4Keys> Arc4KeyList;
    // What the blocks passed over (a packed record cut by the end of its stream).
    ImportNotes Notes;
};

}  // namespace k230r
