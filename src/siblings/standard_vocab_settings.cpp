// The tree's keys of the settings sections, in the order the fields lie in their records.
#include "siblings/standard_vocab.h"

namespace k230r {

namespace {

using FT = FiveToneSettingsData;
// These keys belong to one settings block, with no ID or Valid to mark a slot. UncodeAck also
// appears in kFiveToneDecode and kDtmf, where it sets a member of a different record, so the
// section must be known before a key is looked up.
constexpr FieldRule<FT> kFiveTone[] = {
    {"UncodeAck", Set<&FT::UncodeAck>},
    {"UncodeToneSet", Set<&FT::UncodeToneSet>},
    {"UncodeToneCount", Set<&FT::UncodeToneCount>},
    {"UncodeToneLong", Set<&FT::UncodeToneLong>},
    {"EncodeDelay", Set<&FT::EncodeDelay>},
    {"EndTM", Set<&FT::EndTM>},
    {"LockOutTM", Set<&FT::LockOutTM>},
    {"UncodeResetTime", Set<&FT::UncodeResetTime>},
    {"FirstDelay", Set<&FT::FirstDelay>},
    {"Beep", Set<&FT::Beep>},
    {"ANI_InterChar", Set<&FT::ANI_InterChar>},
    {"StopTimeCode", Set<&FT::StopTimeCode>},
    {"StopTime", Set<&FT::StopTime>},
    {"DecodeTime", Set<&FT::DecodeTime>},
    {"FirstDelayAfterStop", Set<&FT::FirstDelayAfterStop>},
    {"UncodeTones", Set<&FT::UncodeTones>},
    {"UncodeTones2", Set<&FT::UncodeTones>},
};

using FD = FiveToneInfoCodeData;
// A decode entry has no ID or Valid key, in contrast to the encode entries below, so its slot
// number cannot be learned from these rows.
constexpr FieldRule<FD> kFiveToneDecode[] = {
    {"CodeType", Set<&FD::CodeType>},
    {"UncodeAck", Set<&FD::UncodeAck>},
    {"ToneCount", Set<&FD::ToneCount>},
    {"Tones", Set<&FD::Tones>},
    {"ToneShow", Set<&FD::ToneShow>},
};

using FE = FiveToneIdData;
// ToneCount and Tones are bound independently: setting one does not adjust the other through this
// table, so a count that should agree with the tones has to arrive that way or be settled
// elsewhere.
constexpr FieldRule<FE> kFiveToneEncode[] = {
    {"ID", Set<&FE::ID>},
    {"Valid", Set<&FE::Valid>},
    {"CodeType", Set<&FE::CodeType>},
    {"ToneSet", Set<&FE::ToneSet>},
    {"ToneCount", Set<&FE::ToneCount>},
    {"ToneLong", Set<&FE::ToneLong>},
    {"Tones", Set<&FE::Tones>},
    {"ToneShow", Set<&FE::ToneShow>},
};

using DT = DtmfSettingsData;
// ID here is an ordinary member of the single DTMF block, not the slot number that ID rows go with
// in the list tables. The capitals in DECTM, ENDTM and LOCKOUTTM are part of the keys; the
// five-tone table spells its similar keys EndTM and LockOutTM.
constexpr FieldRule<DT> kDtmf[] = {
    {"InterCode", Set<&DT::InterCode>},
    {"GroupCode", Set<&DT::GroupCode>},
    {"UncodeAck", Set<&DT::UncodeAck>},
    {"TM", Set<&DT::TM>},
    {"EncodeDelay", Set<&DT::EncodeDelay>},
    {"DECTM", Set<&DT::DECTM>},
    {"ID", Set<&DT::ID>},
    {"Beep", Set<&DT::Beep>},
    {"ENDTM", Set<&DT::ENDTM>},
    {"LOCKOUTTM", Set<&DT::LOCKOUTTM>},
    {"Speed", Set<&DT::Speed>},
    {"PTTID", Set<&DT::PTTID>},
    {"D_Code", Set<&DT::D_Code>},
};

// Length has its own row and is not worked out from Code here, so a change to the code alone
// leaves the old length in the record.
constexpr FieldRule<DtmfCodeData> kDtmfCode[] = {
    {"Code", Set<&DtmfCodeData::Code>},
    {"Length", Set<&DtmfCodeData::Length>},
};

using TT = TwoToneSettingsData;
// The decode members carry a Decode_ prefix because they sit in the same record as Tone1 and
// Tone2. The list tables for two-tone entries use FirstTone and SecondTone without the prefix, so
// the keys cannot be carried over from one section to another.
constexpr FieldRule<TT> kTwoTone[] = {
    {"Decode_FirstTone", Set<&TT::Decode_FirstTone>},
    {"Decode_SecondTone", Set<&TT::Decode_SecondTone>},
    {"Decode_ACK", Set<&TT::Decode_ACK>},
    {"Tone1", Set<&TT::Tone1>},
    {"Tone2", Set<&TT::Tone2>},
    {"LongTone", Set<&TT::LongTone>},
    {"Interval", Set<&TT::Interval>},
    {"ResetTime", Set<&TT::ResetTime>},
    {"Beep", Set<&TT::Beep>},
    {"DecodeType", Set<&TT::DecodeType>},
};

using TE = TwoToneEncodeData;
// This has the same first four keys as kTwoToneDecode, but no Decode_ACK. Each row is bound to
// TwoToneEncodeData, so a member added to the decode record does not appear here by itself.
constexpr FieldRule<TE> kTwoToneEncode[] = {
    {"ID", Set<&TE::ID>},
    {"Valid", Set<&TE::Valid>},
    {"FirstTone", Set<&TE::FirstTone>},
    {"SecondTone", Set<&TE::SecondTone>},
    {"ToneShow", Set<&TE::ToneShow>},
};

using OP = OptionalSettingsData;
// A constexpr pointer to member can be a template argument, which lets the key rows below name the
// array once and vary only the index.
constexpr auto KF = &OP::KeyFunction;
// Keys ending in _S use KeyFunction elements 0 to 4 and keys ending in _L use 5 to 9, in the same
// key order, so an _L index is its _S index plus 5: PF2_S is 1 and PF2_L is 6. Near the end,
// SetBits takes the lowest bit and the width. Eight one-bit keys share LockFlags, bits 0 to 7. In
// DisplayFlags, KeyVoiceSet covers bits 4 to 7, so a value of 9 occupies them as 0x90. Bits 2 and
// 3 of DisplayFlags have no key.
constexpr FieldRule<OP> kOption[] = {
    {"Beep", Set<&OP::Beep>},
    {"DSP", Set<&OP::DSP>},
    {"KeyLock", Set<&OP::KeyLock>},
    {"AutoPowerOff", Set<&OP::AutoPowerOff>},
    {"TOT", Set<&OP::TOT>},
    {"Language", Set<&OP::Language>},
    {"StartDspSet", Set<&OP::StartDspSet>},
    {"Password", Set<&OP::Password>},
    {"Step", Set<&OP::Step>},
    {"SQL1", Set<&OP::SQL1>},
    {"SQL2", Set<&OP::SQL2>},
    {"PowerSave", Set<&OP::PowerSave>},
    {"VOX", Set<&OP::VOX>},
    {"VOX_Delay", Set<&OP::VOX_Delay>},
    {"ScanType", Set<&OP::ScanType>},
    {"MicLevel", Set<&OP::MicLevel>},
    {"PF1_S", Set<KF, 0>},
    {"PF2_S", Set<KF, 1>},
    {"PF3_S", Set<KF, 2>},
    {"P1_S", Set<KF, 3>},
    {"P2_S", Set<KF, 4>},
    {"PF1_L", Set<KF, 5>},
    {"PF2_L", Set<KF, 6>},
    {"PF3_L", Set<KF, 7>},
    {"P1_L", Set<KF, 8>},
    {"P2_L", Set<KF, 9>},
    {"RMV1", Set<&OP::RMV1>},
    {"RMV2", Set<&OP::RMV2>},
    {"STE_Type", Set<&OP::STE_Type>},
    {"STE_Freq", Set<&OP::STE_Freq>},
    {"GroupTalkHold", Set<&OP::GroupTalkHold>},
    {"PersonTalkHold", Set<&OP::PersonTalkHold>},
    {"PreWave", Set<&OP::PreWave>},
    {"Preamble", Set<&OP::Preamble>},
    {"Work_FMCH", Set<&OP::Work_FMCH>},
    {"FM_VFO", Set<&OP::FM_VFO>},
    {"Work_Zone1", Set<&OP::Work_Zone1>},
    {"Work_Zone2", Set<&OP::Work_Zone2>},
    {"FM_En", Set<&OP::FM_En>},
    {"Record_En", Set<&OP::Record_En>},
    {"FailAlarm", Set<&OP::FailAlarm>},
    {"MonType", Set<&OP::MonType>},
    {"Lightness", Set<&OP::Lightness>},
    {"AutoBKLightTime", Set<&OP::AutoBKLightTime>},
    {"Gps", Set<&OP::Gps>},
    {"MsgRing", Set<&OP::MsgRing>},
    {"FreqDis", Set<&OP::FreqDis>},
    {"FmMon", Set<&OP::FmMon>},
    {"MainState", Set<&OP::MainState>},
    {"SubMode", Set<&OP::SubMode>},
    {"TBST", Set<&OP::TBST>},
    {"CallRing", Set<&OP::CallRing>},
    {"TmZone", Set<&OP::TmZone>},
    {"TalkTips", Set<&OP::TalkTips>},
    {"OverVoice", Set<&OP::OverVoice>},
    {"VoxHeadset", Set<&OP::VoxHeadset>},
    {"Start_Char", Set<&OP::Start_Char>},
    {"Password_Char", Set<&OP::Password_Char>},
    {"Voice_Note", Set<&OP::Voice_Note>},
    {"SqOnVoice", Set<&OP::SqOnVoice>},
    {"IdleWait", Set<&OP::IdleWait>},
    {"MissCallFilter", Set<&OP::MissCallFilter>},
    {"Boot_Sound", Set<&OP::Boot_Sound>},
    {"TalkOverPoint", Set<&OP::TalkOverPoint>},
    {"MaxVol", Set<&OP::MaxVol>},
    {"DigiStunKillEn", Set<&OP::DigiStunKillEn>},
    {"RemoteMoniEn", Set<&OP::RemoteMoniEn>},
    {"GpsReplyEn", Set<&OP::GpsReplyEn>},
    {"ContactOutSetEn", Set<&OP::ContactOutSetEn>},
    {"Start_Char2", Set<&OP::Start_Char2>},
    {"PfLongTime", Set<&OP::PfLongTime>},
    {"VolNoteEn", Set<&OP::VolNoteEn>},
    {"AutoRepeater", Set<&OP::AutoRepeater>},
    {"DigiMoni", Set<&OP::DigiMoni>},
    {"AprsUpDate", Set<&OP::AprsUpDate>},
    {"AprsTxFreq", Set<&OP::AprsTxFreq>},
    {"ManDownWait", Set<&OP::ManDownWait>},
    {"AnaHoldTime", Set<&OP::AnaHoldTime>},
    {"DateDisKind", Set<&OP::DateDisKind>},
    {"VfoScanFreq0", Set<&OP::VfoScanFreq, 0>},
    {"VfoScanFreq1", Set<&OP::VfoScanFreq, 1>},
    {"VfoScanFreq2", Set<&OP::VfoScanFreq, 2>},
    {"VfoScanFreq3", Set<&OP::VfoScanFreq, 3>},
    {"UhfAutoRep", Set<&OP::UhfAutoRep>},
    {"VhfAutoRep", Set<&OP::VhfAutoRep>},
    {"CurTalkPathHold", Set<&OP::CurTalkPathHold>},
    {"PriZoneA", Set<&OP::PriZoneA>},
    {"PriZoneB", Set<&OP::PriZoneB>},
    {"EnSoundEffect", Set<&OP::EnSoundEffect>},
    {"MsgOacsuSet", Set<&OP::MsgOacsuSet>},
    {"DigiMoniCc", Set<&OP::DigiMoniCc>},
    {"DigiMoniId", Set<&OP::DigiMoniId>},
    {"DigiMoniSlot", Set<&OP::DigiMoniSlot>},
    {"LastCallDis", Set<&OP::LastCallDis>},
    {"EarMaxVol", Set<&OP::EarMaxVol>},
    {"GpsTextUsed", Set<&OP::GpsTextUsed>},
    {"RecordDelay", Set<&OP::RecordDelay>},
    {"CallModeDisKind", Set<&OP::CallModeDisKind>},
    {"BlueToothOn", Set<&OP::BlueToothOn>},
    {"MicInBlueTooth", Set<&OP::MicInBlueTooth>},
    {"SpkInBlueTooth", Set<&OP::SpkInBlueTooth>},
    {"WtRecordNote", Set<&OP::WtRecordNote>},
    {"MeasurePeriod", Set<&OP::MeasurePeriod>},
    {"BhtMicGain", Set<&OP::BhtMicGain>},
    {"BhtSpkGain", Set<&OP::BhtSpkGain>},
    {"ChanNumDisKind", Set<&OP::ChanNumDisKind>},
    {"MenuDisWorkContact", Set<&OP::MenuDisWorkContact>},
    {"WanderPerod", Set<&OP::WanderPerod>},
    {"ForcedLock", SetBits<0, 1, &OP::LockFlags>},
    {"CallSignRedDis", SetBits<1, 1, &OP::LockFlags>},
    {"DisUnitSet", SetBits<2, 1, &OP::LockFlags>},
    {"Knob_Lock", SetBits<3, 1, &OP::LockFlags>},
    {"Keyboard_Lock", SetBits<4, 1, &OP::LockFlags>},
    {"SideKey_Lock", SetBits<5, 1, &OP::LockFlags>},
    {"WorkCharDisColour", SetBits<6, 1, &OP::LockFlags>},
    {"WorkBackPic", SetBits<7, 1, &OP::LockFlags>},
    {"WanderEffectWait", Set<&OP::WanderEffectWait>},
    {"TxLastCallDis", SetBits<0, 1, &OP::DisplayFlags>},
    {"SmsFormat", SetBits<1, 1, &OP::DisplayFlags>},
    {"KeyVoiceSet", SetBits<4, 4, &OP::DisplayFlags>},
};

using OX = OptionalSettingsExData;
// AutoRepFreq0 to AutoRepFreq3 are four keys for elements 0 to 3 of one array, so the digit in the
// key and the index in the setter have to change together. CurRoamZone is also a kChannel key;
// there it sets the channel's member, here the member of the settings block.
constexpr FieldRule<OX> kOptionEx[] = {
    {"AutoRepFreq0", Set<&OX::AutoRepFreq, 0>},
    {"AutoRepFreq1", Set<&OX::AutoRepFreq, 1>},
    {"AutoRepFreq2", Set<&OX::AutoRepFreq, 2>},
    {"AutoRepFreq3", Set<&OX::AutoRepFreq, 3>},
    {"AutoRepeaterB", Set<&OX::AutoRepeaterB>},
    {"BookOwnId", Set<&OX::BookOwnId>},
    {"AprsDistanceDis", Set<&OX::AprsDistanceDis>},
    {"StartChUse", Set<&OX::StartChUse>},
    {"StartZone1", Set<&OX::StartZone1>},
    {"StartZone2", Set<&OX::StartZone2>},
    {"StartCurChan1", Set<&OX::StartCurChan1>},
    {"StartCurChan2", Set<&OX::StartCurChan2>},
    {"MenuLowPower", Set<&OX::MenuLowPower>},
    {"BsModeCheck", Set<&OX::BsModeCheck>},
    {"TimeBsCheck", Set<&OX::TimeBsCheck>},
    {"BsCheckTimes", Set<&OX::BsCheckTimes>},
    {"FixRomanStartOp", Set<&OX::FixRomanStartOp>},
    {"TxDimWait", Set<&OX::TxDimWait>},
    {"DiviDisEn", Set<&OX::DiviDisEn>},
    {"LastHeardChanSet", Set<&OX::LastHeardChanSet>},
    {"ChanNameColour", Set<&OX::ChanNameColour>},
    {"OutRepNote", Set<&OX::OutRepNote>},
    {"RxDimWait", Set<&OX::RxDimWait>},
    {"TimeRoamOn", Set<&OX::TimeRoamOn>},
    {"CurRoamZone", Set<&OX::CurRoamZone>},
    {"RoamEffectChanDis", Set<&OX::RoamEffectChanDis>},
    {"FixTimeMute", Set<&OX::FixTimeMute>},
    {"ComVersion", Set<&OX::ComVersion>},
    {"OutNoteTimes", Set<&OX::OutNoteTimes>},
    {"StartTestGps", Set<&OX::StartTestGps>},
    {"StartResetEn", Set<&OX::StartResetEn>},
};

using TA = TalkerAliasSettingsData;
// The rows follow the record, which is not the order in which every radio file stores the values:
// the WN600 reader takes the name after SctTalkAliasForm, while here it stands third. Do not use
// this order as a byte layout.
constexpr FieldRule<TA> kTalkerAlias[] = {
    {"SctTxTalkAliasEn", Set<&TA::SctTxTalkAliasEn>},
    {"SctTxTalkAliasKind", Set<&TA::SctTxTalkAliasKind>},
    {"ExTxTalkAliasName", Set<&TA::ExTxTalkAliasName>},
    {"SctRxTalkAliasDis", Set<&TA::SctRxTalkAliasDis>},
    {"SctTalkAliasForm", Set<&TA::SctTalkAliasForm>},
};

using AL = AlarmSettingsData;
// The last two rows pass two member pointers, so the setter steps into the nested AlarmContact and
// then to the contact's own member: CallCode ends in AlarmContact.Code. Their keys differ from the
// contact table's Call_Type and Code. In the row for the key Set, the outer Set is the setter
// template and AL::Set is a member; the qualified name keeps them apart.
constexpr FieldRule<AL> kAlert[] = {
    {"AnaKind", Set<&AL::AnaKind>},
    {"ToneType", Set<&AL::ToneType>},
    {"Tone_ID", Set<&AL::Tone_ID>},
    {"Time", Set<&AL::Time>},
    {"Tx_Time", Set<&AL::Tx_Time>},
    {"Rx_Time", Set<&AL::Rx_Time>},
    {"AnaChan", Set<&AL::AnaChan>},
    {"Set", Set<&AL::Set>},
    {"Cycle", Set<&AL::Cycle>},
    {"DigiKind", Set<&AL::DigiKind>},
    {"DigiChan", Set<&AL::DigiChan>},
    {"Digi_Time", Set<&AL::Digi_Time>},
    {"Digi_Tx_Time", Set<&AL::Digi_Tx_Time>},
    {"Digi_Rx_Time", Set<&AL::Digi_Rx_Time>},
    {"Digi_Set", Set<&AL::Digi_Set>},
    {"Digi_Cycle", Set<&AL::Digi_Cycle>},
    {"AloneTime", Set<&AL::AloneTime>},
    {"AloneProTime", Set<&AL::AloneProTime>},
    {"AloneAck", Set<&AL::AloneAck>},
    {"DigiAlarmRevEn", Set<&AL::DigiAlarmRevEn>},
    {"CallType", Set<&AL::AlarmContact, &ContactData::Call_Type>},
    {"CallCode", Set<&AL::AlarmContact, &ContactData::Code>},
};

// Call_ID is set directly on a member of the same name here. The channel table sends a key with
// the same text to Call_ID_Index through another setter, so the two rows must not be made alike.
constexpr FieldRule<QuickCallData> kQuickCall[] = {
    {"Kind", Set<&QuickCallData::Kind>},
    {"Call_ID", Set<&QuickCallData::Call_ID>},
};

// The record type is StateInfoData although the table and its accessor speak of one-touch text.
// Content is the text's key here, while the prefab messages use Context for theirs.
constexpr FieldRule<StateInfoData> kOneTouchText[] = {
    {"Valid", Set<&StateInfoData::Valid>},
    {"ID", Set<&StateInfoData::ID>},
    {"Content", Set<&StateInfoData::Content>},
};

using OK = OneKeyEntryData;
// CallList is the one row that uses SetLongFromInteger, the setter kChannel uses for Call_ID. A
// row copied from its neighbours would use plain Set, so keep the difference when rows are moved
// or added.
constexpr FieldRule<OK> kOneTouch[] = {
    {"Kind", Set<&OK::Kind>},
    {"MenuType", Set<&OK::MenuType>},
    {"CallAttr", Set<&OK::CallAttr>},
    {"CallList", SetLongFromInteger<&OK::CallList>},
    {"CallKind", Set<&OK::CallKind>},
    {"Content_ID", Set<&OK::Content_ID>},
};

using AP = AprsSettingsData;
// Shorthand for the channel array, whose elements 0 to 7 are each reached by a key of their own.
constexpr auto DUC = &AP::DigiUpChan;
// The slot array runs parallel to the channel array: DigiAprsSlot3 and DigiUpChan3 both use index
// 3, in two separate arrays.
constexpr auto DAS = &AP::DigiAprsSlot;
// AprsUpDate and AprsTxFreq are also keys in kOption, but those rows set OptionalSettingsData.
// Setting one record does not change the other, so the choice of table decides where the value
// ends up. The numbered keys have to be listed one by one because an index is a template argument
// fixed at compile time; a ninth element would need a row of its own.
constexpr FieldRule<AP> kAprs[] = {
    {"AprsUpDate", Set<&AP::AprsUpDate>},
    {"AprsTxFreq", Set<&AP::AprsTxFreq>},
    {"AprsTxDelay", Set<&AP::AprsTxDelay>},
    {"AprsTxCdt", Set<&AP::AprsTxCdt>},
    {"AprsCtc", Set<&AP::AprsCtc>},
    {"AprsDcs", Set<&AP::AprsDcs>},
    {"AprsTxSpace", Set<&AP::AprsTxSpace>},
    {"AprsFixTime", Set<&AP::AprsFixTime>},
    {"AprsBeep", Set<&AP::AprsBeep>},
    {"FixPoinsion", Set<&AP::FixPoinsion>},
    {"LatiDegree", Set<&AP::LatiDegree>},
    {"LatiMinInt", Set<&AP::LatiMinInt>},
    {"LatiMinMark", Set<&AP::LatiMinMark>},
    {"LatiKind", Set<&AP::LatiKind>},
    {"LongtiDegree", Set<&AP::LongtiDegree>},
    {"LongtiMinInt", Set<&AP::LongtiMinInt>},
    {"LongtiMinMark", Set<&AP::LongtiMinMark>},
    {"LongtiKind", Set<&AP::LongtiKind>},
    {"DestAdd", Set<&AP::DestAdd>},
    {"DestId", Set<&AP::DestId>},
    {"SourceAdd", Set<&AP::SourceAdd>},
    {"SourceId", Set<&AP::SourceId>},
    {"GateAdd", Set<&AP::GateAdd>},
    {"GpsTable", Set<&AP::GpsTable>},
    {"GpsIcon", Set<&AP::GpsIcon>},
    {"AprsTxText", Set<&AP::AprsTxText>},
    {"AprsTxPower", Set<&AP::AprsTxPower>},
    {"AprsPrewave", Set<&AP::AprsPrewave>},
    {"AprsUpKind", Set<&AP::AprsUpKind>},
    {"DigiAprsUpDate", Set<&AP::DigiAprsUpDate>},
    {"DigiUpNum", Set<&AP::DigiUpNum>},
    {"DigiUpChan0", Set<DUC, 0>},
    {"DigiUpChan1", Set<DUC, 1>},
    {"DigiUpChan2", Set<DUC, 2>},
    {"DigiUpChan3", Set<DUC, 3>},
    {"DigiUpChan4", Set<DUC, 4>},
    {"DigiUpChan5", Set<DUC, 5>},
    {"DigiUpChan6", Set<DUC, 6>},
    {"DigiUpChan7", Set<DUC, 7>},
    {"DigiUpId", Set<&AP::DigiUpId>},
    {"DigiUpAttr", Set<&AP::DigiUpAttr>},
    {"AprsRoamSet", Set<&AP::AprsRoamSet>},
    {"DigiAprsSlot0", Set<DAS, 0>},
    {"DigiAprsSlot1", Set<DAS, 1>},
    {"DigiAprsSlot2", Set<DAS, 2>},
    {"DigiAprsSlot3", Set<DAS, 3>},
    {"DigiAprsSlot4", Set<DAS, 4>},
    {"DigiAprsSlot5", Set<DAS, 5>},
    {"DigiAprsSlot6", Set<DAS, 6>},
    {"DigiAprsSlot7", Set<DAS, 7>},
};

// One entry is a single step of a tone sequence, a frequency with its time. No key gives the
// step's place in the sequence, so the caller has to select the AlertToneData before applying
// these rows.
constexpr FieldRule<AlertToneData> kToneStep[] = {
    {"Freq", Set<&AlertToneData::Freq>},
    {"Time", Set<&AlertToneData::Time>},
};

}  // namespace

// The table sits in an unnamed namespace and cannot be named from other sources, so this accessor
// is the way to it. The returned view does not copy the rows and remains valid while the program
// runs, because the array has static storage.
std::span<const FieldRule<FiveToneSettingsData>> FiveToneFields() { return kFiveTone; }
// Decode rows are bound to FiveToneInfoCodeData and encode rows to FiveToneIdData. Swapping the
// two accessors is a type error, not a silent mix-up, despite the keys they share.
std::span<const FieldRule<FiveToneInfoCodeData>> FiveToneDecodeFields() { return kFiveToneDecode; }
std::span<const FieldRule<FiveToneIdData>> FiveToneEncodeFields() { return kFiveToneEncode; }
// This covers the settings block only; the stored codes have a separate record and come from
// DtmfCodeFields.
std::span<const FieldRule<DtmfSettingsData>> DtmfFields() { return kDtmf; }
std::span<const FieldRule<DtmfCodeData>> DtmfCodeFields() { return kDtmfCode; }
std::span<const FieldRule<TwoToneSettingsData>> TwoToneFields() { return kTwoTone; }
std::span<const FieldRule<TwoToneEncodeData>> TwoToneEncodeFields() { return kTwoToneEncode; }
// The main options are split over two records, so a key not found here may belong to
// OptionExFields. For example, AutoRepeater is in this table and AutoRepeaterB is in the other.
std::span<const FieldRule<OptionalSettingsData>> OptionFields() { return kOption; }
std::span<const FieldRule<OptionalSettingsExData>> OptionExFields() { return kOptionEx; }
std::span<const FieldRule<TalkerAliasSettingsData>> TalkerAliasFields() { return kTalkerAlias; }
// Mind the mixed wording: AlertFields describes AlarmSettingsData, while the type named
// AlertToneData is served by ToneStepFields.
std::span<const FieldRule<AlarmSettingsData>> AlertFields() { return kAlert; }
std::span<const FieldRule<QuickCallData>> QuickCallFields() { return kQuickCall; }
std::span<const FieldRule<StateInfoData>> OneTouchTextFields() { return kOneTouchText; }
// OneKeyEntryData is the entry itself. The texts are a different record behind OneTouchTextFields,
// and the entry has only a Content_ID member of its own for content.
std::span<const FieldRule<OneKeyEntryData>> OneTouchFields() { return kOneTouch; }
// The element type is the standard AprsSettingsData. The WN600 reader fills its own
// WN600_AprsSettingsData through row tables of another kind, so these rows do not apply to that
// record.
std::span<const FieldRule<AprsSettingsData>> AprsFields() { return kAprs; }
std::span<const FieldRule<AlertToneData>> ToneStepFields() { return kToneStep; }

}  // namespace k230r
