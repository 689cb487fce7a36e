// The tree's nodes of this program's signalling records, for every model whose files hold its
// 5-tone codes, DTMF and 2-tone in those forms: the entries of the fixed lists, all of them, in
// the order of their slots.
#pragma once

#include <array>

#include "core/records.h"
#include "siblings/common/node_emit.h"

namespace k230r {

// Under the "5Tone" section: 16 "InfoCode" (numbered from 1), "InfoStart", "InfoEnd", 100 "Info"
// (from 1) and "DefineTS" with its 16 "Code".
void EmitFiveToneCodes(NodeEmitter& e, Long fiveTone, const std::array<FiveToneInfoCodeData, 16>& infoCode,
                       const FiveToneIdData& start, const FiveToneIdData& end,
                       const std::array<FiveToneIdData, 100>& info, const std::array<Integer, 16>& defineTs);
// The "DTMF" section.
void EmitDtmfSection(NodeEmitter& e, const DtmfSettingsData& d);
// The "2Tone" section.
void EmitTwoToneSection(NodeEmitter& e, const TwoToneSettingsData& t);

}  // namespace k230r
