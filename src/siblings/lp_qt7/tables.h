// The sibling model LP-QT7: its records and the tables one import fills from its data files
// (body.h) and the converter reads (to_standard.h).
//
// Fields carry the names of the tree nodes they become. Where the model's record has the form of
// one of this program's or of the K215AX's, that one is used; contacts are ContactData. The model
// has no record files, so its own records hold only the fields its data files and its tree know.
//
// The tables are one value object, made fresh for every import: nothing of one file reaches the
// next. Fields a file does not carry keep the fresh tables' value. The contact database keeps only
// the entries a file holds, so that a small file needs little memory and time.
#pragma once

#include <array>
#include <vector>

#include "core/model/configuration.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

class StagedDatabase;  // siblings/common/packed_area.h

inline constexpr int kLPQT7Contacts = 160000;  // the model's contact database
inline constexpr int kLPQT7AlertTones = 3;     // "S", "E" and "O"

#define LP_QT7_FIVE_TONE_FIELDS(F)                    \
    F(UncodeAck, Byte)                                \
    F(UncodeToneSet, Byte)                            \
    F(UncodeToneCount, Byte)                          \
    F(UncodeToneLong, Byte)                           \
    F(UncodeTones, FixedText<6>)                      \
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
    F(DefineTS, std::array<Integer, 16>)
K230R_RECORD(LP_QT7_FiveToneSettingsData, LP_QT7_FIVE_TONE_FIELDS);

// OptionBits1 and OptionBits2 hold several settings each (to_standard.h takes them apart).
#define LP_QT7_OPTIONAL_FIELDS(F)            \
    SIBLING_OPTIONAL_FIELDS(F)               \
    F(BlueToothOn, Byte)                     \
    F(MicInBlueTooth, Byte)                  \
    F(SpkInBlueTooth, Byte)                  \
    F(WtRecordNote, Byte)                    \
    F(MeasurePeriod, Byte)                   \
    F(BhtMicGain, Byte)                      \
    F(BhtSpkGain, Byte)                      \
    F(ChanNumDisKind, Byte)                  \
    F(MenuDisWorkContact, Byte)              \
    F(WanderPerod, Byte)                     \
    F(OptionBits1, Byte)                     \
    F(OptionBits2, Byte)
K230R_RECORD(LP_QT7_OptionalSettingsData, LP_QT7_OPTIONAL_FIELDS);

// CallType and CallCode of the alarm are its contact's Call_Type and Code.
#define LP_QT7_RADIO_SETTINGS_FIELDS(F)      \
    F(Model, FixedText<8>)                   \
    F(BandCode, Integer)                     \
    F(Version, FixedText<4>)                 \
    F(FiveTone, LP_QT7_FiveToneSettingsData) \
    F(Dtmf, DtmfSettingsData)                \
    F(TwoTone, TwoToneSettingsData)          \
    F(Optional, LP_QT7_OptionalSettingsData) \
    F(Alarm, AlarmSettingsData)              \
    F(OneKey, OneKeySettingsData)
K230R_RECORD(LP_QT7_RadioSettingsData, LP_QT7_RADIO_SETTINGS_FIELDS);

#define LP_QT7_AUTO_REPEATER_OFFSET_FIELDS(F) \
    F(Freq, Double) /* MHz, 0 = none */       \
    F(EnDcsCode, Integer)                     \
    F(DeDcsCode, Integer)                     \
    F(EnCtcSet, Integer)                      \
    F(DeCtcSet, Integer)                      \
    F(EnCdtSet, Integer)                      \
    F(DeCdtSet, Integer)
K230R_RECORD(LP_QT7_AutoRepeaterOffsetData, LP_QT7_AUTO_REPEATER_OFFSET_FIELDS);

#define LP_QT7_APRS_FIELDS(F) K230R_APRS_HEAD_FIELDS(F)
K230R_RECORD(LP_QT7_AprsSettingsData, LP_QT7_APRS_FIELDS);

#define LP_QT7_OPTIONAL_EX_FIELDS(F) \
    F(AutoRepFreq0, Double)          \
    F(AutoRepFreq1, Double)          \
    F(AutoRepFreq2, Double)          \
    F(AutoRepFreq3, Double)          \
    F(ResetEn, Byte)                 \
    F(TimeTotForbid, Byte)           \
    F(ExOption1, Byte)               \
    F(ExOption2, Byte)               \
    F(ExOption3, Byte)               \
    F(ExOption4, Byte)
K230R_RECORD(LP_QT7_OptionalSettingsExData, LP_QT7_OPTIONAL_EX_FIELDS);

// The records the model shares with the K215AX (its channels keep rec_only at 0) and with this
// program.
using LP_QT7_ChannelData = K215AX_ChannelData;
using LP_QT7_RadioIDData = K215AX_RadioIDData;
using LP_QT7_ZoneData = K215AX_ZoneData;
using LP_QT7_AprsSettings2Data = K215AX_AprsSettingsData;
using LP_QT7_ScanListData = ScanListData;
using LP_QT7_AddressBookData = AddressBookData;
using LP_QT7_ContactData = ContactData;
using LP_QT7_SmsData = SmsData;
using LP_QT7_FMChannelData = FMChannelData;
using LP_QT7_RxGroupListData = RxGroupListData;
using LP_QT7_EncryptionCodeData = EncryptionCodeData;
using LP_QT7_TwoToneDecodeData = TwoToneDecodeData;
using LP_QT7_RoamingChannelData = RoamingChannelData;

struct LPQT7Tables {
    LP_QT7_RadioSettingsData RadioSettings;
    LP_QT7_OptionalSettingsExData OptionalSettingsEx;
    LP_QT7_AprsSettingsData AprsSettings;
    LP_QT7_AprsSettings2Data AprsSettings2;  // read, not converted
    std::array<LP_QT7_ChannelData, kChannels> ChannelList;
    std::array<LP_QT7_RadioIDData, kRadioIds> RadioIDList;
    std::array<LP_QT7_ZoneData, kZones> ZoneList;
    std::array<LP_QT7_ScanListData, kScanLists> ScanLists;
    std::array<LP_QT7_AddressBookData, kAddressBook> AddressBookList;
    std::array<LP_QT7_ContactData, kTalkGroups> TalkGroupList;
    // The contact database (kLPQT7Contacts slots): its used entries only, in slot order, each with
    // its slot + 1 as ID. A slot without an entry is unused.
    std::vector<LP_QT7_ContactData> DigitalContactList;
    // During an open, where the body reader put the contact database instead (sibling_loader.h).
    StagedDatabase* StagedContacts = nullptr;
    std::array<LP_QT7_SmsData, kSmsEntries> PrefabSmsList;
    std::array<LP_QT7_FMChannelData, kFmChannels> FMChannelList;
    std::array<LP_QT7_RxGroupListData, kRxGroupLists> RxGroupLists;
    std::array<LP_QT7_EncryptionCodeData, kEncryptionCodes> EncryptionCodeList;
    std::array<LP_QT7_AutoRepeaterOffsetData, kAutoRepeaterOffsets> AutoRepeaterOffsetList;
    std::array<LP_QT7_TwoToneDecodeData, kTwoToneDecodes> TwoToneDecodeList;
    std::array<AlertToneData, kLPQT7AlertTones * kAlertToneSteps> AlertToneList;  // tone by tone
    FixedText<32> GpsTemplateText;
    std::array<LP_QT7_RoamingChannelData, kRoamingChannels> RoamingChannelList;
};

}  // namespace k230r
