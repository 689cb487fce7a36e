// The "Option" nodes that the sibling models' optional settings share, in their order, for any
// record that has these fields under these names. Each model adds the key settings between the
// first two runs and its own nodes around them.
#pragma once

#include "siblings/common/node_emit.h"

namespace k230r {

// Beep to MicLevel: before the key settings.
template <class OP>
inline constexpr NodeRule<OP> kOptionHeadNodes[] = {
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

// RMV1 to AutoRepeater: after the key settings.
template <class OP>
inline constexpr NodeRule<OP> kOptionBodyNodes[] = {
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
};

// DigiMoni to CallModeDisKind, the scan frequencies among them.
template <class OP>
inline constexpr NodeRule<OP> kOptionLateNodes[] = {
    {"DigiMoni", Put<&OP::DigiMoni>},
    {"AprsUpDate", Put<&OP::AprsUpDate>},
    {"AprsTxFreq", Put<&OP::AprsTxFreq>},
    {"ManDownWait", Put<&OP::ManDownWait>},
    {"AnaHoldTime", Put<&OP::AnaHoldTime>},
    {"DateDisKind", Put<&OP::DateDisKind>},
    {"VfoScanFreq0", Put<&OP::VfoScanFreq, 0>},
    {"VfoScanFreq1", Put<&OP::VfoScanFreq, 1>},
    {"VfoScanFreq2", Put<&OP::VfoScanFreq, 2>},
    {"VfoScanFreq3", Put<&OP::VfoScanFreq, 3>},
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
};

// The head, the key settings named by keyName(0 .. keys - 1), then the body.
template <class OP, std::size_t Keys>
void EmitOptionHeadKeysBody(NodeEmitter& e, Long option, const OP& o, const std::array<Integer, Keys>& keys,
                            std::string_view (*keyName)(Long)) {
    // Each call appends its nodes as the last children of `option`, so the order of these three
    // steps is the order of the nodes in the tree: Beep to MicLevel, then the keys, then RMV1 to
    // AutoRepeater. Moving a step, or a row within a table, moves nodes in the result. The tables
    // are templates on the record type, so a record that lacks one of the fields fails to compile
    // here and does not silently lose a node.
    EmitFields(e, option, o, kOptionHeadNodes<OP>);
    // The keys come as an array beside the record because their names are worked out by index and
    // so have no rows in the shared tables. With Keys = 3 the loop calls keyName(0), keyName(1)
    // and keyName(2) and pairs them with keys[0], keys[1] and keys[2]. Every entry gets a node,
    // one holding 0 too, and an empty array adds none. keyName must be a valid function for every
    // index below Keys, as it is called unchecked.
    for (std::size_t key = 0; key < Keys; ++key) e.Value(option, keyName(static_cast<Long>(key)), keys[key]);
    // The body follows directly on the last key, with no gap for a model's own nodes; those can go
    // before this function's run or after it. kOptionLateNodes is not written here, so a caller
    // that wants DigiMoni to CallModeDisKind emits that table itself, after any nodes that belong
    // behind AutoRepeater. Calling this function twice for one `option` would append the whole run
    // a second time, since nothing here looks for nodes already added.
    EmitFields(e, option, o, kOptionBodyNodes<OP>);
}

}  // namespace k230r
