#include "siblings/k230ax/alarm_aprs.h"
#include "siblings/k230ax/body.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/k230ax/database_blocks.h"
#include "siblings/k410ax/database_blocks.h"
#include "siblings/k410ax/k410ax.h"

namespace k230r {

namespace {

// One block a line, in file order: the K230AX's, read with the K410AX's gates, where the layout
// is the same.
constexpr K230AXBlockReader kBlocks[] = {
    &ReadK230AXHeader,
    &ReadK230AXFiveTone,
    &ReadK230AXDtmf,
    &ReadK230AXTwoTone,
    &ReadK230AXOptional,
    &ReadK230AXAlarm,
    &ReadK410AXOneKey,
    &ReadK230AXChannels,
    &ReadK230AXRadioIds,
    &ReadK230AXZones,
    &ReadK230AXScanLists,
    &ReadK230AXAddressBook,
    &ReadK410AXTalkGroups,
    &ReadK410AXContactDatabase,
    &ReadK230AXPrefabSms,
    &ReadK230AXFmChannels,
    &ReadK230AXRxGroups,
    &ReadK230AXEncryptionCodes,
    &ReadK230AXRepeaterOffsets,
    &ReadK230AXTwoToneDecode,
    &ReadK230AXAprs,
    &ReadK230AXRoaming,
    &ReadK230AXAprsLate,
    &ReadK410AXOptionalTail,
    &ReadK410AXTailExtra,
    &ReadK230AXAesKeys,
    &ReadK410AXTailList,
    &ReadK230AXGpsZones,
    &ReadK230AXArc4Keys,
};

}  // namespace

std::span<const K230AXBlockReader> K410AXBlocks() { return kBlocks; }

}  // namespace k230r
