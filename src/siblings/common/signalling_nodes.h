// The tree's nodes of this program's signalling records, for every model whose files hold its
// 5-tone codes, DTMF and 2-tone in those forms: the entries of the fixed lists, all of them, in
// the order of their slots.
#pragma once

#include <array>

#include "core/records.h"
#include "siblings/common/node_emit.h"

namespace k230r {

// The settings of a model's 5-tone record, from UncodeAck to UncodeTones2.
template <class FT>
inline constexpr NodeRule<FT> kFiveToneSettingNodes[] = {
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

// Under the "5Tone" section: 16 "InfoCode" (numbered from 1), "InfoStart", "InfoEnd", 100 "Info"
// (from 1) and "DefineTS" with its 16 "Code".
void EmitFiveToneCodes(NodeEmitter& e, Long fiveTone, const std::array<FiveToneInfoCodeData, 16>& infoCode,
                       const FiveToneIdData& start, const FiveToneIdData& end,
                       const std::array<FiveToneIdData, 100>& info, const std::array<Integer, 16>& defineTs);
// The "5Tone" section of a model's 5-tone record, which holds these lists under these names.
template <class FT>
void EmitFiveToneSection(NodeEmitter& e, const FT& f) {
    const Long fiveTone = e.Top("5Tone");
    EmitFields(e, fiveTone, f, kFiveToneSettingNodes<FT>);
    EmitFiveToneCodes(e, fiveTone, f.InfoCode, f.InfoStart, f.InfoEnd, f.Info, f.DefineTS);
}
// The "DTMF" section.
void EmitDtmfSection(NodeEmitter& e, const DtmfSettingsData& d);
// The "2Tone" section.
void EmitTwoToneSection(NodeEmitter& e, const TwoToneSettingsData& t);

}  // namespace k230r
