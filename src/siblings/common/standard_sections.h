// The tree nodes of what sibling models hold alike: the settings sections and lists whose records
// are this program's or shared between the models, and the node tables of records whose fields
// the models name alike (the first fields of the 5-tone and optional settings, the alarm, the
// contacts). A model's converter calls them in its own order (node_emit.h writes the values).
#pragma once

#include <span>
#include <vector>

#include "core/model/configuration.h"
#include "siblings/common/node_emit.h"
#include "siblings/common/packed_area.h"
#include "siblings/k215ax/tables.h"

namespace k230r {

// The 5-tone settings up to FirstDelayAfterStop.
template <class F>
inline constexpr NodeRule<F> kFiveToneHeadNodes[] = {
    {"UncodeAck", Put<&F::UncodeAck>},
    {"UncodeToneSet", Put<&F::UncodeToneSet>},
    {"UncodeToneCount", Put<&F::UncodeToneCount>},
    {"UncodeToneLong", Put<&F::UncodeToneLong>},
    {"EncodeDelay", Put<&F::EncodeDelay>},
    {"EndTM", Put<&F::EndTM>},
    {"LockOutTM", Put<&F::LockOutTM>},
    {"UncodeResetTime", Put<&F::UncodeResetTime>},
    {"FirstDelay", Put<&F::FirstDelay>},
    {"Beep", Put<&F::Beep>},
    {"ANI_InterChar", Put<&F::ANI_InterChar>},
    {"StopTimeCode", Put<&F::StopTimeCode>},
    {"StopTime", Put<&F::StopTime>},
    {"DecodeTime", Put<&F::DecodeTime>},
    {"FirstDelayAfterStop", Put<&F::FirstDelayAfterStop>},
};

// The optional settings before the ten key settings.
template <class O>
inline constexpr NodeRule<O> kOptionHeadNodes[] = {
    {"Beep", Put<&O::Beep>},
    {"DSP", Put<&O::DSP>},
    {"KeyLock", Put<&O::KeyLock>},
    {"AutoPowerOff", Put<&O::AutoPowerOff>},
    {"TOT", Put<&O::TOT>},
    {"Language", Put<&O::Language>},
    {"StartDspSet", Put<&O::StartDspSet>},
    {"Password", Put<&O::Password>},
    {"Step", Put<&O::Step>},
    {"SQL1", Put<&O::SQL1>},
    {"SQL2", Put<&O::SQL2>},
    {"PowerSave", Put<&O::PowerSave>},
    {"VOX", Put<&O::VOX>},
    {"VOX_Delay", Put<&O::VOX_Delay>},
    {"ScanType", Put<&O::ScanType>},
    {"MicLevel", Put<&O::MicLevel>},
};

// The optional settings after the key settings, up to AutoRepeater.
template <class O>
inline constexpr NodeRule<O> kOptionMiddleNodes[] = {
    {"RMV1", Put<&O::RMV1>},
    {"RMV2", Put<&O::RMV2>},
    {"STE_Type", Put<&O::STE_Type>},
    {"STE_Freq", Put<&O::STE_Freq>},
    {"GroupTalkHold", Put<&O::GroupTalkHold>},
    {"PersonTalkHold", Put<&O::PersonTalkHold>},
    {"PreWave", Put<&O::PreWave>},
    {"Preamble", Put<&O::Preamble>},
    {"Work_FMCH", Put<&O::Work_FMCH>},
    {"FM_VFO", Put<&O::FM_VFO>},
    {"Work_Zone1", Put<&O::Work_Zone1>},
    {"Work_Zone2", Put<&O::Work_Zone2>},
    {"FM_En", Put<&O::FM_En>},
    {"Record_En", Put<&O::Record_En>},
    {"FailAlarm", Put<&O::FailAlarm>},
    {"MonType", Put<&O::MonType>},
    {"Lightness", Put<&O::Lightness>},
    {"AutoBKLightTime", Put<&O::AutoBKLightTime>},
    {"Gps", Put<&O::Gps>},
    {"MsgRing", Put<&O::MsgRing>},
    {"FreqDis", Put<&O::FreqDis>},
    {"FmMon", Put<&O::FmMon>},
    {"MainState", Put<&O::MainState>},
    {"SubMode", Put<&O::SubMode>},
    {"TBST", Put<&O::TBST>},
    {"CallRing", Put<&O::CallRing>},
    {"TmZone", Put<&O::TmZone>},
    {"TalkTips", Put<&O::TalkTips>},
    {"OverVoice", Put<&O::OverVoice>},
    {"VoxHeadset", Put<&O::VoxHeadset>},
    {"Start_Char", Put<&O::Start_Char>},
    {"Password_Char", Put<&O::Password_Char>},
    {"Voice_Note", Put<&O::Voice_Note>},
    {"SqOnVoice", Put<&O::SqOnVoice>},
    {"IdleWait", Put<&O::IdleWait>},
    {"MissCallFilter", Put<&O::MissCallFilter>},
    {"Boot_Sound", Put<&O::Boot_Sound>},
    {"TalkOverPoint", Put<&O::TalkOverPoint>},
    {"MaxVol", Put<&O::MaxVol>},
    {"DigiStunKillEn", Put<&O::DigiStunKillEn>},
    {"RemoteMoniEn", Put<&O::RemoteMoniEn>},
    {"GpsReplyEn", Put<&O::GpsReplyEn>},
    {"ContactOutSetEn", Put<&O::ContactOutSetEn>},
    {"Start_Char2", Put<&O::Start_Char2>},
    {"PfLongTime", Put<&O::PfLongTime>},
    {"VolNoteEn", Put<&O::VolNoteEn>},
    {"AutoRepeater", Put<&O::AutoRepeater>},
};

// The optional settings from DigiMoni to CallModeDisKind.
template <class O>
inline constexpr NodeRule<O> kOptionLateNodes[] = {
    {"DigiMoni", Put<&O::DigiMoni>},
    {"AprsUpDate", Put<&O::AprsUpDate>},
    {"AprsTxFreq", Put<&O::AprsTxFreq>},
    {"ManDownWait", Put<&O::ManDownWait>},
    {"AnaHoldTime", Put<&O::AnaHoldTime>},
    {"DateDisKind", Put<&O::DateDisKind>},
    {"VfoScanFreq0", Put<&O::VfoScanFreq, 0>},
    {"VfoScanFreq1", Put<&O::VfoScanFreq, 1>},
    {"VfoScanFreq2", Put<&O::VfoScanFreq, 2>},
    {"VfoScanFreq3", Put<&O::VfoScanFreq, 3>},
    {"UhfAutoRep", Put<&O::UhfAutoRep>},
    {"VhfAutoRep", Put<&O::VhfAutoRep>},
    {"CurTalkPathHold", Put<&O::CurTalkPathHold>},
    {"PriZoneA", Put<&O::PriZoneA>},
    {"PriZoneB", Put<&O::PriZoneB>},
    {"EnSoundEffect", Put<&O::EnSoundEffect>},
    {"MsgOacsuSet", Put<&O::MsgOacsuSet>},
    {"DigiMoniCc", Put<&O::DigiMoniCc>},
    {"DigiMoniId", Put<&O::DigiMoniId>},
    {"DigiMoniSlot", Put<&O::DigiMoniSlot>},
    {"LastCallDis", Put<&O::LastCallDis>},
    {"EarMaxVol", Put<&O::EarMaxVol>},
    {"GpsTextUsed", Put<&O::GpsTextUsed>},
    {"RecordDelay", Put<&O::RecordDelay>},
    {"CallModeDisKind", Put<&O::CallModeDisKind>},
};

// The alarm up to DigiAlarmRevEn (its call target follows, from the model's contact field).
template <class A>
inline constexpr NodeRule<A> kAlarmNodes[] = {
    {"AnaKind", Put<&A::AnaKind>},
    {"ToneType", Put<&A::ToneType>},
    {"Tone_ID", Put<&A::Tone_ID>},
    {"Time", Put<&A::Time>},
    {"Tx_Time", Put<&A::Tx_Time>},
    {"Rx_Time", Put<&A::Rx_Time>},
    {"AnaChan", Put<&A::AnaChan>},
    {"Set", Put<&A::Set>},
    {"Cycle", Put<&A::Cycle>},
    {"DigiKind", Put<&A::DigiKind>},
    {"DigiChan", Put<&A::DigiChan>},
    {"Digi_Time", Put<&A::Digi_Time>},
    {"Digi_Tx_Time", Put<&A::Digi_Tx_Time>},
    {"Digi_Rx_Time", Put<&A::Digi_Rx_Time>},
    {"Digi_Set", Put<&A::Digi_Set>},
    {"Digi_Cycle", Put<&A::Digi_Cycle>},
    {"AloneTime", Put<&A::AloneTime>},
    {"AloneProTime", Put<&A::AloneProTime>},
    {"AloneAck", Put<&A::AloneAck>},
    {"DigiAlarmRevEn", Put<&A::DigiAlarmRevEn>},
};

// The alarm's call target, after kAlarmNodes, where the record keeps it as its contact.
template <class A>
inline constexpr NodeRule<A> kAlarmCallNodes[] = {
    {"CallCode", Put<&A::AlarmContact, &ContactData::Code>},
    {"CallType", Put<&A::AlarmContact, &ContactData::Call_Type>},
};

// One setting of a flag byte: (byte >> Shift) & Mask, as an integer.
template <auto Member, int Shift, int Mask>
void PutBits(NodeEmitter& e, Long parent, std::string_view name, const vocab::Root<Member>& record) {
    e.Value(parent, name, static_cast<Integer>((record.*Member >> Shift) & Mask));
}

// The optional settings from BlueToothOn to KeyVoiceSet, the lock and display flags in one byte
// and the call and message flags in another (its bits 2 and 3 have no node).
template <class O, auto Flags1, auto Flags2>
inline constexpr NodeRule<O> kOptionBlueToothNodes[] = {
    {"BlueToothOn", Put<&O::BlueToothOn>},
    {"MicInBlueTooth", Put<&O::MicInBlueTooth>},
    {"SpkInBlueTooth", Put<&O::SpkInBlueTooth>},
    {"WtRecordNote", Put<&O::WtRecordNote>},
    {"MeasurePeriod", Put<&O::MeasurePeriod>},
    {"BhtMicGain", Put<&O::BhtMicGain>},
    {"BhtSpkGain", Put<&O::BhtSpkGain>},
    {"ChanNumDisKind", Put<&O::ChanNumDisKind>},
    {"MenuDisWorkContact", Put<&O::MenuDisWorkContact>},
    {"WanderPerod", Put<&O::WanderPerod>},
    {"ForcedLock", &PutBits<Flags1, 0, 1>},
    {"CallSignRedDis", &PutBits<Flags1, 1, 1>},
    {"DisUnitSet", &PutBits<Flags1, 2, 1>},
    {"Knob_Lock", &PutBits<Flags1, 3, 1>},
    {"Keyboard_Lock", &PutBits<Flags1, 4, 1>},
    {"SideKey_Lock", &PutBits<Flags1, 5, 1>},
    {"WorkCharDisColour", &PutBits<Flags1, 6, 1>},
    {"WorkBackPic", &PutBits<Flags1, 7, 1>},
    {"WanderEffectWait", Put<&O::WanderEffectWait>},
    {"TxLastCallDis", &PutBits<Flags2, 0, 1>},
    {"SmsFormat", &PutBits<Flags2, 1, 1>},
    {"KeyVoiceSet", &PutBits<Flags2, 4, 15>},
};

// A roaming channel item's children (it has no number of its own).
inline constexpr NodeRule<RoamingChannelData> kRoamingChannelNodes[] = {
    {"Valid", Put<&RoamingChannelData::Valid>}, {"RX_Freq", Put<&RoamingChannelData::RX_Freq>},
    {"TX_Freq", Put<&RoamingChannelData::TX_Freq>}, {"CC", Put<&RoamingChannelData::CC>},
    {"Slot", Put<&RoamingChannelData::Slot>}, {"WCName", Put<&RoamingChannelData::WCName>},
};

// The APRS settings up to AprsPrewave.
template <class A>
inline constexpr NodeRule<A> kAprsHeadNodes[] = {
    {"AprsUpDate", Put<&A::AprsUpDate>},
    {"AprsTxFreq", Put<&A::AprsTxFreq>},
    {"AprsTxDelay", Put<&A::AprsTxDelay>},
    {"AprsTxCdt", Put<&A::AprsTxCdt>},
    {"AprsCtc", Put<&A::AprsCtc>},
    {"AprsDcs", Put<&A::AprsDcs>},
    {"AprsTxSpace", Put<&A::AprsTxSpace>},
    {"AprsFixTime", Put<&A::AprsFixTime>},
    {"AprsBeep", Put<&A::AprsBeep>},
    {"FixPoinsion", Put<&A::FixPoinsion>},
    {"LatiDegree", Put<&A::LatiDegree>},
    {"LatiMinInt", Put<&A::LatiMinInt>},
    {"LatiMinMark", Put<&A::LatiMinMark>},
    {"LatiKind", Put<&A::LatiKind>},
    {"LongtiDegree", Put<&A::LongtiDegree>},
    {"LongtiMinInt", Put<&A::LongtiMinInt>},
    {"LongtiMinMark", Put<&A::LongtiMinMark>},
    {"LongtiKind", Put<&A::LongtiKind>},
    {"DestAdd", Put<&A::DestAdd>},
    {"DestId", Put<&A::DestId>},
    {"SourceAdd", Put<&A::SourceAdd>},
    {"SourceId", Put<&A::SourceId>},
    {"GateAdd", Put<&A::GateAdd>},
    {"GpsTable", Put<&A::GpsTable>},
    {"GpsIcon", Put<&A::GpsIcon>},
    {"AprsTxText", Put<&A::AprsTxText>},
    {"AprsTxPower", Put<&A::AprsTxPower>},
    {"AprsPrewave", Put<&A::AprsPrewave>},
};

// The eight digital report channels.
template <class A>
inline constexpr NodeRule<A> kDigiUpChanNodes[] = {
    {"DigiUpChan0", Put<&A::DigiUpChan, 0>}, {"DigiUpChan1", Put<&A::DigiUpChan, 1>},
    {"DigiUpChan2", Put<&A::DigiUpChan, 2>}, {"DigiUpChan3", Put<&A::DigiUpChan, 3>},
    {"DigiUpChan4", Put<&A::DigiUpChan, 4>}, {"DigiUpChan5", Put<&A::DigiUpChan, 5>},
    {"DigiUpChan6", Put<&A::DigiUpChan, 6>}, {"DigiUpChan7", Put<&A::DigiUpChan, 7>},
};

// A contact item's children.
template <class C>
inline constexpr NodeRule<C> kContactNodes[] = {
    {"ID", Put<&C::ID>},
    {"Valid", Put<&C::Valid>},
    {"Call_Type", Put<&C::Call_Type>},
    {"Name", Put<&C::Name>},
    {"City", Put<&C::City>},
    {"Code", Put<&C::Code>},
    {"Ring", Put<&C::Ring>},
    {"CallSign", Put<&C::CallSign>},
    {"Prov", Put<&C::Prov>},
    {"Country", Put<&C::Country>},
    {"Remarks", Put<&C::Remarks>},
    {"MyFriend", Put<&C::MyFriend>},
};

// A channel item's children up to and including "simplex"; every model's channel record names
// these fields alike.
template <class C>
inline constexpr NodeRule<C> kChannelHeadNodes[] = {
    {"ID", Put<&C::ID>},
    {"Valid", Put<&C::Valid>},
    {"RX_Fre", Put<&C::RX_Fre>},
    {"Dup", Put<&C::Dup>},
    {"Offset_Fre", Put<&C::Offset_Fre>},
    {"Type", Put<&C::Type>},
    {"Power", Put<&C::Power>},
    {"WN", Put<&C::WN>},
    {"Invert", Put<&C::Invert>},
    {"OVIE", Put<&C::OVIE>},
    {"OacsuSet", Put<&C::OacsuSet>},
    {"TalkAround", Put<&C::TalkAround>},
    {"Dec_Type", Put<&C::Dec_Type>},
    {"Dec_CTCSS", Put<&C::Dec_CTCSS>},
    {"Dec_DCS", Put<&C::Dec_DCS>},
    {"Enc_Type", Put<&C::Enc_Type>},
    {"Enc_CTCSS", Put<&C::Enc_CTCSS>},
    {"Enc_DCS", Put<&C::Enc_DCS>},
    {"Define_CTCSS", Put<&C::Define_CTCSS>},
    {"Call_ID", Put<&C::Call_ID>},
    {"Own_ID", Put<&C::Own_ID>},
    {"Ptt_ID", Put<&C::Ptt_ID>},
    {"RepLock", Put<&C::RepLock>},
    {"SQLCON", Put<&C::SQLCON>},
    {"ScanList", Put<&C::ScanList>},
    {"GroupID", Put<&C::GroupID>},
    {"RPGA", Put<&C::RPGA>},
    {"RPGRCODE_2T", Put<&C::RPGRCODE_2T>},
    {"RPGRCODE_5T", Put<&C::RPGRCODE_5T>},
    {"DTMFCode", Put<&C::DTMFCode>},
    {"CC", Put<&C::CC>},
    {"Slot", Put<&C::Slot>},
    {"TDMA", Put<&C::TDMA>},
    {"TRUNK", Put<&C::TRUNK>},
    {"BS_Mode", Put<&C::BS_Mode>},
    {"EMG_Key", Put<&C::EMG_Key>},
    {"Alone", Put<&C::Alone>},
    {"EMG_Kind", Put<&C::EMG_Kind>},
    {"Name", Put<&C::Name>},
    {"R2ToneDecGroup", Put<&C::R2ToneDecGroup>},
    {"link_measure", Put<&C::link_measure>},
    {"simplex", Put<&C::simplex>},
};

// The K215AX channel's children: the head, then the later ones.
std::span<const NodeRule<K215AX_ChannelData>> ChannelNodesToSimplex();
std::span<const NodeRule<K215AX_ChannelData>> ChannelNodesAfterSimplex();

// The 5-tone entries below the section's own values.
void EmitFiveToneEntries(NodeEmitter& e, Long fiveTone, const std::array<FiveToneInfoCodeData, 16>& infoCode,
                         const FiveToneIdData& infoStart, const FiveToneIdData& infoEnd,
                         const std::array<FiveToneIdData, 100>& info, const std::array<Integer, 16>& defineTs);
// The top-level sections "DTMF", "2Tone" and "OneKey".
void EmitDtmfSection(NodeEmitter& e, const DtmfSettingsData& d);
void EmitTwoToneSection(NodeEmitter& e, const TwoToneSettingsData& t);
void EmitOneKeySection(NodeEmitter& e, std::span<const QuickCallData> quickCalls, std::span<const StateInfoData> texts,
                       std::span<const OneKeyEntryData> keys);
template <class K>
void EmitOneKeySection(NodeEmitter& e, const K& k) {
    EmitOneKeySection(e, std::span(k.Q_Call), std::span(k.S_Content), std::span(k.OneKeys));
}

// The top-level lists, used entries only where the list has a used flag (this program's radio IDs:
// record_sections.h).
void EmitRadioIdSection(NodeEmitter& e, const std::array<K215AX_RadioIDData, kRadioIds>& table);
void EmitZoneSection(NodeEmitter& e, const std::array<K215AX_ZoneData, kZones>& table);
void EmitScanListSection(NodeEmitter& e, const std::array<ScanListData, kScanLists>& table);
void EmitAddressBookSection(NodeEmitter& e, const std::array<AddressBookData, kAddressBook>& table);
// "Contacts", the used talk groups, and "RX_Contacts", a contact database kept as its used
// entries in slot order, or decoded into the staging set when `staged` is given (packed_area.h).
void EmitContactSections(NodeEmitter& e, const std::array<ContactData, kTalkGroups>& talkGroups,
                         const std::vector<ContactData>& database, StagedDatabase* staged = nullptr);
void EmitPrefabSmsSection(NodeEmitter& e, const std::array<SmsData, kSmsEntries>& table);
void EmitFmChannelSection(NodeEmitter& e, const std::array<FMChannelData, kFmChannels>& table);
void EmitRxGroupSection(NodeEmitter& e, const std::array<RxGroupListData, kRxGroupLists>& table);
void EmitEncryptionCodeSection(NodeEmitter& e, const std::array<EncryptionCodeData, kEncryptionCodes>& table);
void EmitTwoToneDecodeSection(NodeEmitter& e, const std::array<TwoToneDecodeData, kTwoToneDecodes>& table);
// "Opt_ToneTip": tone by tone ("S", "E", "O"), kAlertToneSteps steps each.
void EmitAlertToneSection(NodeEmitter& e, std::span<const AlertToneData> steps);

}  // namespace k230r
