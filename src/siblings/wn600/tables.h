// The sibling model WN600: its records and the tables one import fills from its data files
// (body.h) and the converter reads (to_standard.h). Fields carry the names of the tree nodes they
// become; fields without a node have names that say what they hold. Where the model's record has
// the form of one of this program's or of the K215AX's, that one is used.
//
// The tables are one value object, made fresh and zeroed for every import: a field that a file
// does not carry is never one an earlier file left behind. The contact database keeps only the
// entries a file holds below the slots this program has, so that a small file needs little memory
// and time.
#pragma once

#include <array>
#include <vector>

#include "core/model/configuration.h"
#include "siblings/k215ax/tables.h"
#include "siblings/k410ax/band_keys.h"

namespace k230r {

class StagedDatabase;  // siblings/common/packed_area.h

inline constexpr int kWN600Contacts = 300000;  // the model's contact database
inline constexpr int kWN600OneKeys = 24;
inline constexpr int kWN600AlertTones = 3;     // "S", "E" and "O"
inline constexpr int kWN600AesKeys = 255;
inline constexpr int kWN600GatedTailBytes = 34;  // the optional tail's bytes besides bkpic

#define WN600_HEADER_FIELDS(F) \
    F(Model, FixedText<8>)     \
    F(BandCode, Integer)       \
    F(Version, FixedText<4>)   \
    F(TalkGroupsPacked, Byte)  /* 1: the talk groups are packed records */
K230R_RECORD(WN600_HeaderData, WN600_HEADER_FIELDS);

#define WN600_FIVE_TONE_FIELDS(F)                     \
    F(UncodeAck, Byte)                                \
    F(UncodeToneSet, Byte)                            \
    F(UncodeToneCount, Byte)                          \
    F(UncodeToneLong, Byte)                           \
    F(UncodeTones2, FixedText<7>)                     \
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
    F(InfoCode, std::array<FiveToneInfoCodeData, 16>) \
    F(InfoStart, FiveToneIdData)                      \
    F(InfoEnd, FiveToneIdData)                        \
    F(Info, std::array<FiveToneIdData, 100>)          \
    F(DefineTS, std::array<Integer, 16>) /* not in the file: all 0 */
K230R_RECORD(WN600_FiveToneSettingsData, WN600_FIVE_TONE_FIELDS);

// OptFlags1 and OptFlags2 hold several settings each (to_standard.h takes them apart).
#define WN600_OPTIONAL_FIELDS(F)                               \
    F(Beep, Integer)                                           \
    F(DSP, Integer)                                            \
    F(KeyLock, Integer)                                        \
    F(AutoPowerOff, Integer)                                   \
    F(TOT, Integer)                                            \
    F(Language, Integer)                                       \
    F(StartDspSet, Integer)                                    \
    F(Password, Integer)                                       \
    F(Step, Integer)                                           \
    F(SQL1, Integer)                                           \
    F(SQL2, Integer)                                           \
    F(ScanType, Integer)                                       \
    F(MicLevel, Integer)                                       \
    F(PfKeys, std::array<Byte, kK410AXKeySettings>)            \
    F(RMV1, Integer)                                           \
    F(RMV2, Integer)                                           \
    F(STE_Type, Integer)                                       \
    F(STE_Freq, Integer)                                       \
    F(GroupTalkHold, Integer)                                  \
    F(PersonTalkHold, Integer)                                 \
    F(PreWave, Integer)                                        \
    F(Preamble, Integer)                                       \
    F(Work_FMCH, Integer)                                      \
    F(FM_VFO, Integer)                                         \
    F(Work_Zone1, Integer)                                     \
    F(Work_Zone2, Integer)                                     \
    F(FM_En, Integer)                                          \
    F(Record_En, Integer)                                      \
    F(MonType, Integer)                                        \
    F(Lightness, Integer)                                      \
    F(AutoBKLightTime, Integer)                                \
    F(Gps, Integer)                                            \
    F(MsgRing, Integer)                                        \
    F(FreqDis, Integer)                                        \
    F(FmMon, Integer)                                          \
    F(MainState, Integer)                                      \
    F(SubMode, Integer)                                        \
    F(TBST, Integer)                                           \
    F(CallRing, Integer)                                       \
    F(TmZone, Integer)                                         \
    F(TalkTips, Integer)                                       \
    F(OverVoice, Integer)                                      \
    F(Start_Char, FixedText<14>)                               \
    F(Password_Char, FixedText<8>)                             \
    F(SqOnVoice, Integer)                                      \
    F(IdleWait, Integer)                                       \
    F(MissCallFilter, Integer)                                 \
    F(Boot_Sound, Integer)                                     \
    F(TalkOverPoint, Integer)                                  \
    F(MaxVol, Integer)                                         \
    F(DigiStunKillEn, Byte)                                    \
    F(RemoteMoniEn, Byte)                                      \
    F(GpsReplyEn, Byte)                                        \
    F(Start_Char2, FixedText<14>)                              \
    F(PfLongTime, Byte)                                        \
    F(VolNoteEn, Byte)                                         \
    F(AutoRepeater, Byte)                                      \
    F(DigiMoni, Byte)                                          \
    F(AnaHoldTime, Byte)                                       \
    F(DateDisKind, Byte)                                       \
    F(VfoScanFreq, std::array<Single, 4>) /* MHz */            \
    F(UhfAutoRep, Byte)                                        \
    F(VhfAutoRep, Byte)                                        \
    F(CurTalkPathHold, Byte)                                   \
    F(PriZoneA, Byte)                                          \
    F(PriZoneB, Byte)                                          \
    F(EnSoundEffect, Byte)                                     \
    F(DigiMoniCc, Byte)                                        \
    F(DigiMoniId, Byte)                                        \
    F(DigiMoniSlot, Byte)                                      \
    F(LastCallDis, Byte)                                       \
    F(GpsTextUsed, Byte)                                       \
    F(RecordDelay, Byte)                                       \
    F(CallModeDisKind, Byte)                                   \
    F(BlueToothOn, Byte)                                       \
    F(MicInBlueTooth, Byte)                                    \
    F(SpkInBlueTooth, Byte)                                    \
    F(WtRecordNote, Byte)                                      \
    F(MeasurePeriod, Byte)                                     \
    F(BhtMicGain, Byte)                                        \
    F(BhtSpkGain, Byte)                                        \
    F(ChanNumDisKind, Byte)                                    \
    F(MenuDisWorkContact, Byte)                                \
    F(WanderPerod, Byte)                                       \
    F(OptFlags1, Byte)                                         \
    F(WanderEffectWait, Byte)                                  \
    F(OptFlags2, Byte)
K230R_RECORD(WN600_OptionalSettingsData, WN600_OPTIONAL_FIELDS);

// The one-touch settings with the model's 24 one-touch entries.
#define WN600_ONE_KEY_FIELDS(F)                 \
    F(Q_Call, std::array<QuickCallData, 4>)     \
    F(S_Content, std::array<StateInfoData, 32>) \
    F(OneKeys, std::array<OneKeyEntryData, kWN600OneKeys>)
K230R_RECORD(WN600_OneKeySettingsData, WN600_ONE_KEY_FIELDS);

// The alarm's CallType and CallCode are its contact's Call_Type and Code.
#define WN600_RADIO_SETTINGS_FIELDS(F)           \
    F(Header, WN600_HeaderData)                  \
    F(FiveTone, WN600_FiveToneSettingsData)      \
    F(Dtmf, DtmfSettingsData)                    \
    F(TwoTone, TwoToneSettingsData)              \
    F(Optional, WN600_OptionalSettingsData)      \
    F(Alarm, AlarmSettingsData)                  \
    F(OneKey, WN600_OneKeySettingsData)
K230R_RECORD(WN600_RadioSettingsData, WN600_RADIO_SETTINGS_FIELDS);

// LongtiKind is in no file (0). The byte that files keep after LongtiMinMark, the digital
// reports' later values and bytes have no node.
#define WN600_APRS_FIELDS(F)                     \
    F(AprsUpDate, Integer)                       \
    F(AprsTxFreq, Double)                        \
    F(AprsTxDelay, Integer)                      \
    F(AprsTxCdt, Integer)                        \
    F(AprsCtc, Integer)                          \
    F(AprsDcs, Integer)                          \
    F(AprsTxSpace, Integer)                      \
    F(AprsFixTime, Integer)                      \
    F(AprsBeep, Integer)                         \
    F(FixPoinsion, Integer)                      \
    F(LatiDegree, Integer)                       \
    F(LatiMinInt, Integer)                       \
    F(LatiMinMark, Integer)                      \
    F(LatiKind, Integer)                         \
    F(LongtiDegree, Integer)                     \
    F(LongtiMinInt, Integer)                     \
    F(LongtiMinMark, Integer)                    \
    F(LongtiKind, Integer)                       \
    F(LongtiMinMarkNext, Byte)                   \
    F(DestAdd, FixedText<6>)                     \
    F(DestId, Integer)                           \
    F(SourceAdd, FixedText<6>)                   \
    F(SourceId, Integer)                         \
    F(GateAdd, FixedText<20>)                    \
    F(GpsTable, FixedText<1>)                    \
    F(GpsIcon, FixedText<1>)                     \
    F(AprsTxText, FixedText<60>)                 \
    F(AprsTxPower, Byte)                         \
    F(AprsPrewave, Byte)                         \
    F(AprsUpKind, Byte)                          \
    F(DigiAprsUpDate, Byte)                      \
    F(DigiUpNum, Byte)                           \
    F(DigiUpAttr, Byte)                          \
    F(DigiUpId, Long)                            \
    F(DigiUpChan, std::array<Integer, 8>)        \
    F(AprsRoamSet, Byte)                         \
    F(DigiAprsSlot, std::array<Byte, 8>)         \
    F(AprsBsEnWait, Byte)                        \
    F(DigiReportBytes, std::array<Byte, 8>)
K230R_RECORD(WN600_AprsSettingsData, WN600_APRS_FIELDS);

// The gated tail's bytes other than bkpic follow the file's groups in order (body.h).
#define WN600_OPTIONAL_EX_FIELDS(F)                           \
    F(AutoRepeaterB, Byte)                                    \
    F(AutoRepFreq0, Double)                                   \
    F(AutoRepFreq1, Double)                                   \
    F(AutoRepFreq2, Double)                                   \
    F(AutoRepFreq3, Double)                                   \
    F(BookOwnId, Byte)                                        \
    F(StartChUse, Byte)                                       \
    F(StartZone1, Byte)                                       \
    F(StartZone2, Byte)                                       \
    F(StartCurChan1, Byte)                                    \
    F(StartCurChan2, Byte)                                    \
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
    F(GatedTail, std::array<Byte, kWN600GatedTailBytes>)      \
    F(bkpic, Byte)
K230R_RECORD(WN600_OptionalSettingsExData, WN600_OPTIONAL_EX_FIELDS);

#define WN600_TALKER_ALIAS_FIELDS(F)    \
    F(SctTxTalkAliasEn, Byte)           \
    F(SctTxTalkAliasKind, Byte)         \
    F(SctRxTalkAliasDis, Byte)          \
    F(SctTalkAliasForm, Byte)           \
    F(ExTxTalkAliasName, FixedText<27>) \
    F(AliasBytes, std::array<Byte, 5>)
K230R_RECORD(WN600_TalkerAliasSettingsData, WN600_TALKER_ALIAS_FIELDS);

// A channel; the bytes after Response carry no node but ResponseEx.
#define WN600_CHANNEL_FIELDS(F)      \
    SIBLING_CHANNEL_HEAD_FIELDS(F)   \
    F(EMG_Kind, Integer)             \
    F(Name, FixedText<16>)           \
    F(R2ToneDecGroup, Integer)       \
    F(link_measure, Byte)            \
    F(simplex, Byte)                 \
    F(AprsUpDate, Byte)              \
    F(DigiAprsUpDate, Byte)          \
    F(AprsUpKind, Byte)              \
    F(DigiAprsUpNum, Byte)           \
    F(Offset_Fre_Ex, Integer)        \
    F(CurRoamZone, Byte)             \
    F(Response, Byte)                \
    F(ChannelTail1, Byte)            \
    F(ChannelTail2, Byte)            \
    F(ChannelTail3, Byte)            \
    F(ChannelTail4, Byte)            \
    F(ChannelTail5, Byte)            \
    F(ChannelTail6, Byte)            \
    F(ChannelTail7, Byte)            \
    F(ChannelTail8, Byte)            \
    F(ChannelTail9, Byte)            \
    F(ResponseEx, Byte)              \
    F(ChannelTail10, Byte)           \
    F(ChannelTail11, Byte)
K230R_RECORD(WN600_ChannelData, WN600_CHANNEL_FIELDS);

// A key of the key list: its flag byte and second byte have no node.
#define WN600_AES_KEY_FIELDS(F)   \
    F(KeyFlag, Byte)              \
    F(Key, FixedText<32>)         \
    F(KeySecond, Byte)
K230R_RECORD(WN600_AesKeyData, WN600_AES_KEY_FIELDS);

struct WN600Tables {
    int FileVersion = 0;  // the number of the file's version tag
    WN600_RadioSettingsData RadioSettings;
    WN600_OptionalSettingsExData OptionalSettingsEx;
    WN600_TalkerAliasSettingsData TalkerAliasSettings;
    WN600_AprsSettingsData AprsSettings;
    std::array<WN600_ChannelData, kChannels> ChannelList;
    std::array<RadioIDData, kRadioIds> RadioIDList;
    std::array<K215AX_ZoneData, kZones> ZoneList;
    std::array<ScanListData, kScanLists> ScanLists;
    std::array<AddressBookData, kAddressBook> AddressBookList;
    std::array<ContactData, kTalkGroups> TalkGroupList;
    // The contact database below slot kDigitalContacts: its used entries only, in slot order,
    // each with its slot + 1 as ID. A slot without an entry is unused.
    std::vector<ContactData> DigitalContactList;
    // During an open, where the body reader put the contact database instead (sibling_loader.h).
    StagedDatabase* StagedContacts = nullptr;
    // The used entries the file holds in slots kDigitalContacts and above, each counted once;
    // they are checked and not kept.
    long DroppedContacts = 0;
    std::array<SmsData, kSmsEntries> PrefabSmsList;
    std::array<FMChannelData, kFmChannels> FMChannelList;
    std::array<RxGroupListData, kRxGroupLists> RxGroupLists;
    std::array<EncryptionCodeData, kEncryptionCodes> EncryptionCodeList;
    std::array<Double, kAutoRepeaterOffsets> AutoRepeaterOffsetList;  // MHz, 0 = none
    std::array<TwoToneDecodeData, kTwoToneDecodes> TwoToneDecodeList;
    std::array<AlertToneData, kWN600AlertTones * kAlertToneSteps> AlertToneList;  // tone by tone
    FixedText<32> GpsTemplateText;
    std::array<RoamingChannelData, kRoamingChannels> RoamingChannelList;
    std::array<RoamingZoneData, kRoamingZones> RoamingZoneList;
    std::array<WN600_AesKeyData, kWN600AesKeys> AesKeyList;
};

}  // namespace k230r
