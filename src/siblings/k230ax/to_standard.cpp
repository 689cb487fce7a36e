#include "siblings/k230ax/to_standard.h"

#include "siblings/common/node_emit.h"
#include "siblings/common/signalling_nodes.h"

namespace k230r {

namespace {

using FT = K230AXFiveToneSettings;
constexpr NodeRule<FT> kFiveTone[] = {
    {"UncodeAck", Put<&FT::UncodeAck>},
    {"UncodeToneSet", Put<&FT::UncodeToneSet>},
    {"UncodeToneCount", Put<&FT::UncodeToneCount>},
    {"UncodeToneLong", Put<&FT::UncodeToneLong>},
    {"EncodeDelay", Put<&FT::EncodeDelay>},
    {"EndTM", Put<&FT::EndTM>},
    {"LockOutTM", Put<&FT::LockOutTM>},
    {"UncodeResetTime", Put<&FT::UncodeResetTime>},
    {"FirstDelay", Put<&FT::FirstDelay>},
    {"Beep", Put<&FT::Beep>},
    {"ANI_InterChar", Put<&FT::ANI_InterChar>},
    {"StopTimeCode", Put<&FT::StopTimeCode>},
    {"StopTime", Put<&FT::StopTime>},
    {"DecodeTime", Put<&FT::DecodeTime>},
    {"FirstDelayAfterStop", Put<&FT::FirstDelayAfterStop>},
    {"UncodeTones2", Put<&FT::UncodeTones2>},
};

using OP = K230AXOptionalSettings;

// One setting of a flag byte: (byte >> Shift) & Mask.
template <auto Member, int Shift, int Mask>
void PutBits(NodeEmitter& e, Long parent, std::string_view name, const OP& o) {
    e.Value(parent, name, static_cast<Byte>((o.*Member >> Shift) & Mask));
}
constexpr auto LD = &OP::LockDisplayFlags;
constexpr auto CM = &OP::CallMsgFlags;
constexpr auto VF = &OP::VfoScanFreq;

// Before the key settings.
constexpr NodeRule<OP> kOptionHead[] = {
    {"Beep", Put<&OP::Beep>},
    {"DSP", Put<&OP::DSP>},
    {"KeyLock", Put<&OP::KeyLock>},
    {"AutoPowerOff", Put<&OP::AutoPowerOff>},
    {"TOT", Put<&OP::TOT>},
    {"Language", Put<&OP::Language>},
    {"StartDspSet", Put<&OP::StartDspSet>},
    {"Password", Put<&OP::Password>},
    {"Step", Put<&OP::Step>},
    {"SQL1", Put<&OP::SQL1>},
    {"SQL2", Put<&OP::SQL2>},
    {"PowerSave", Put<&OP::PowerSave>},
    {"VOX", Put<&OP::VOX>},
    {"VOX_Delay", Put<&OP::VOX_Delay>},
    {"ScanType", Put<&OP::ScanType>},
    {"MicLevel", Put<&OP::MicLevel>},
};
// After them. Bits 2 and 3 of CallMsgFlags have no node.
constexpr NodeRule<OP> kOption[] = {
    {"RMV1", Put<&OP::RMV1>},
    {"RMV2", Put<&OP::RMV2>},
    {"STE_Type", Put<&OP::STE_Type>},
    {"STE_Freq", Put<&OP::STE_Freq>},
    {"GroupTalkHold", Put<&OP::GroupTalkHold>},
    {"PersonTalkHold", Put<&OP::PersonTalkHold>},
    {"PreWave", Put<&OP::PreWave>},
    {"Preamble", Put<&OP::Preamble>},
    {"Work_FMCH", Put<&OP::Work_FMCH>},
    {"FM_VFO", Put<&OP::FM_VFO>},
    {"Work_Zone1", Put<&OP::Work_Zone1>},
    {"Work_Zone2", Put<&OP::Work_Zone2>},
    {"FM_En", Put<&OP::FM_En>},
    {"Record_En", Put<&OP::Record_En>},
    {"FailAlarm", Put<&OP::FailAlarm>},
    {"MonType", Put<&OP::MonType>},
    {"Lightness", Put<&OP::Lightness>},
    {"AutoBKLightTime", Put<&OP::AutoBKLightTime>},
    {"Gps", Put<&OP::Gps>},
    {"MsgRing", Put<&OP::MsgRing>},
    {"FreqDis", Put<&OP::FreqDis>},
    {"FmMon", Put<&OP::FmMon>},
    {"MainState", Put<&OP::MainState>},
    {"SubMode", Put<&OP::SubMode>},
    {"TBST", Put<&OP::TBST>},
    {"CallRing", Put<&OP::CallRing>},
    {"TmZone", Put<&OP::TmZone>},
    {"TalkTips", Put<&OP::TalkTips>},
    {"OverVoice", Put<&OP::OverVoice>},
    {"VoxHeadset", Put<&OP::VoxHeadset>},
    {"Start_Char", Put<&OP::Start_Char>},
    {"Password_Char", Put<&OP::Password_Char>},
    {"Voice_Note", Put<&OP::Voice_Note>},
    {"SqOnVoice", Put<&OP::SqOnVoice>},
    {"IdleWait", Put<&OP::IdleWait>},
    {"MissCallFilter", Put<&OP::MissCallFilter>},
    {"Boot_Sound", Put<&OP::Boot_Sound>},
    {"TalkOverPoint", Put<&OP::TalkOverPoint>},
    {"MaxVol", Put<&OP::MaxVol>},
    {"DigiStunKillEn", Put<&OP::DigiStunKillEn>},
    {"RemoteMoniEn", Put<&OP::RemoteMoniEn>},
    {"GpsReplyEn", Put<&OP::GpsReplyEn>},
    {"ContactOutSetEn", Put<&OP::ContactOutSetEn>},
    {"Start_Char2", Put<&OP::Start_Char2>},
    {"PfLongTime", Put<&OP::PfLongTime>},
    {"VolNoteEn", Put<&OP::VolNoteEn>},
    {"AutoRepeater", Put<&OP::AutoRepeater>},
    {"DigiMoni", Put<&OP::DigiMoni>},
    {"AprsUpDate", Put<&OP::AprsUpDate>},
    {"AprsTxFreq", Put<&OP::AprsTxFreq>},
    {"ManDownWait", Put<&OP::ManDownWait>},
    {"AnaHoldTime", Put<&OP::AnaHoldTime>},
    {"DateDisKind", Put<&OP::DateDisKind>},
    {"VfoScanFreq0", Put<VF, 0>},
    {"VfoScanFreq1", Put<VF, 1>},
    {"VfoScanFreq2", Put<VF, 2>},
    {"VfoScanFreq3", Put<VF, 3>},
    {"UhfAutoRep", Put<&OP::UhfAutoRep>},
    {"VhfAutoRep", Put<&OP::VhfAutoRep>},
    {"CurTalkPathHold", Put<&OP::CurTalkPathHold>},
    {"PriZoneA", Put<&OP::PriZoneA>},
    {"PriZoneB", Put<&OP::PriZoneB>},
    {"EnSoundEffect", Put<&OP::EnSoundEffect>},
    {"MsgOacsuSet", Put<&OP::MsgOacsuSet>},
    {"DigiMoniCc", Put<&OP::DigiMoniCc>},
    {"DigiMoniId", Put<&OP::DigiMoniId>},
    {"DigiMoniSlot", Put<&OP::DigiMoniSlot>},
    {"LastCallDis", Put<&OP::LastCallDis>},
    {"EarMaxVol", Put<&OP::EarMaxVol>},
    {"GpsTextUsed", Put<&OP::GpsTextUsed>},
    {"RecordDelay", Put<&OP::RecordDelay>},
    {"CallModeDisKind", Put<&OP::CallModeDisKind>},
    {"BlueToothOn", Put<&OP::BlueToothOn>},
    {"MicInBlueTooth", Put<&OP::MicInBlueTooth>},
    {"SpkInBlueTooth", Put<&OP::SpkInBlueTooth>},
    {"WtRecordNote", Put<&OP::WtRecordNote>},
    {"MeasurePeriod", Put<&OP::MeasurePeriod>},
    {"BhtMicGain", Put<&OP::BhtMicGain>},
    {"BhtSpkGain", Put<&OP::BhtSpkGain>},
    {"ChanNumDisKind", Put<&OP::ChanNumDisKind>},
    {"MenuDisWorkContact", Put<&OP::MenuDisWorkContact>},
    {"WanderPerod", Put<&OP::WanderPerod>},
    {"ForcedLock", &PutBits<LD, 0, 1>},
    {"CallSignRedDis", &PutBits<LD, 1, 1>},
    {"DisUnitSet", &PutBits<LD, 2, 1>},
    {"Knob_Lock", &PutBits<LD, 3, 1>},
    {"Keyboard_Lock", &PutBits<LD, 4, 1>},
    {"SideKey_Lock", &PutBits<LD, 5, 1>},
    {"WorkCharDisColour", &PutBits<LD, 6, 1>},
    {"WorkBackPic", &PutBits<LD, 7, 1>},
    {"WanderEffectWait", Put<&OP::WanderEffectWait>},
    {"TxLastCallDis", &PutBits<CM, 0, 1>},
    {"SmsFormat", &PutBits<CM, 1, 1>},
    {"KeyVoiceSet", &PutBits<CM, 4, 15>},
};

using OX = K230AXOptionalSettingsEx;

// A repeater limit; none while it is unset.
template <auto Member>
void PutLimit(NodeEmitter& e, Long parent, std::string_view name, const OX& x) {
    if (x.*Member != Configuration::kUnsetLimit) e.Value(parent, name, x.*Member);
}

// The fields of the tail that have a node.
constexpr NodeRule<OX> kOptionEx[] = {
    {"AutoRepeaterB", Put<&OX::AutoRepeaterB>},
    {"AutoRepFreq0", &PutLimit<&OX::AutoRepFreq0>},
    {"AutoRepFreq1", &PutLimit<&OX::AutoRepFreq1>},
    {"AutoRepFreq2", &PutLimit<&OX::AutoRepFreq2>},
    {"AutoRepFreq3", &PutLimit<&OX::AutoRepFreq3>},
    {"BookOwnId", Put<&OX::BookOwnId>},
    {"AprsDistanceDis", Put<&OX::AprsDistanceDis>},
    {"StartChUse", Put<&OX::StartChUse>},
    {"StartZone1", Put<&OX::StartZone1>},
    {"StartZone2", Put<&OX::StartZone2>},
    {"StartCurChan1", Put<&OX::StartCurChan1>},
    {"StartCurChan2", Put<&OX::StartCurChan2>},
    {"MenuLowPower", Put<&OX::MenuLowPower>},
    {"BsModeCheck", Put<&OX::BsModeCheck>},
    {"TimeBsCheck", Put<&OX::TimeBsCheck>},
    {"BsCheckTimes", Put<&OX::BsCheckTimes>},
    {"FixRomanStartOp", Put<&OX::FixRomanStartOp>},
    {"TxDimWait", Put<&OX::TxDimWait>},
    {"DiviDisEn", Put<&OX::DiviDisEn>},
    {"LastHeardChanSet", Put<&OX::LastHeardChanSet>},
    {"ChanNameColour", Put<&OX::ChanNameColour>},
    {"OutRepNote", Put<&OX::OutRepNote>},
    {"RxDimWait", Put<&OX::RxDimWait>},
    {"TimeRoamOn", Put<&OX::TimeRoamOn>},
    {"CurRoamZone", Put<&OX::CurRoamZone>},
    {"RoamEffectChanDis", Put<&OX::RoamEffectChanDis>},
    {"FixTimeMute", Put<&OX::FixTimeMute>},
    {"ComVersion", Put<&OX::ComVersion>},
    {"bkpic", Put<&OX::bkpic>},
};

using TA = K230AXTalkerAliasSettings;

// The whole field as stored: the name, one NUL and blanks.
void PutAliasName(NodeEmitter& e, Long parent, std::string_view name, const TA& a) {
    e.Add(parent, name, a.ExTxTalkAliasName.view());
}

constexpr NodeRule<TA> kTalkerAlias[] = {
    {"SctTxTalkAliasEn", Put<&TA::SctTxTalkAliasEn>},
    {"SctTxTalkAliasKind", Put<&TA::SctTxTalkAliasKind>},
    {"SctRxTalkAliasDis", Put<&TA::SctRxTalkAliasDis>},
    {"SctTalkAliasForm", Put<&TA::SctTalkAliasForm>},
    {"ExTxTalkAliasName", &PutAliasName},
};

void Option(NodeEmitter& e, const K230AXTables& t, const K230AXTraits& traits) {
    const Long option = e.Top("Option");
    EmitFields(e, option, t.Optional, kOptionHead);
    for (Long key = 0; key < kK230AXKeySettings; ++key) {
        e.Value(option, traits.keyName(key), t.Optional.KeyFunctions[static_cast<std::size_t>(key)]);
    }
    EmitFields(e, option, t.Optional, kOption);
    EmitFields(e, option, t.OptionalEx, kOptionEx);
    EmitFields(e, option, t.TalkerAlias, kTalkerAlias);
}

}  // namespace

void K230AX_Data_TO_Standard(const K230AXTables& t, StandardTree& tree, const K230AXTraits& traits) {
    tree.Clear_Standard_Tree();
    NodeEmitter e(tree);
    e.Top("Model", TrimFixedView(t.Header.Model));
    e.Top("Band", Utf8ToUtf16(traits.bandText(t.Header.BandCode)));
    e.Top("Version", TrimFixedView(t.Header.Version));

    const auto& f = t.FiveTone;
    const Long fiveTone = e.Top("5Tone");
    EmitFields(e, fiveTone, f, kFiveTone);
    EmitFiveToneCodes(e, fiveTone, f.InfoCode, f.InfoStart, f.InfoEnd, f.Info, f.DefineTS);
    EmitDtmfSection(e, t.Dtmf);
    EmitTwoToneSection(e, t.TwoTone);
    Option(e, t, traits);
}

}  // namespace k230r
