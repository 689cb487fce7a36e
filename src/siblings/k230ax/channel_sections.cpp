/*
 * Turns the channel, radio ID, zone, scan list and address book tables into tree sections. A
 * channel's nodes come in groups run one after another: the shared head, then the late and tail
 * nodes that the caller hands in for its family. The other sections are alike for all families
 * here.
 */
#include "siblings/common/record_sections.h"
#include "siblings/common/standard_sections.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/k230ax/k230ax.h"

namespace k230r {

namespace {

using CH = K230AXChannelData;

// The channel's nodes after "simplex" through "roam_forbid", then the tail's. The extension bytes
// have none; K410AX files end at Response.
constexpr std::size_t kK410AXLateNodes = 7;
// The order is the tree's and not the file's: AprsUpKind leads here but is stored after the two
// date bytes. Response has to stay seventh, since the K410AX takes the first seven entries.
constexpr NodeRule<CH> kChannelLateNodes[] = {
    {"AprsUpKind", Put<&CH::AprsUpKind>},
    {"AprsUpDate", Put<&CH::AprsUpDate>},
    {"DigiAprsUpDate", Put<&CH::DigiAprsUpDate>},
    {"DigiAprsUpNum", Put<&CH::DigiAprsUpNum>},
    {"Offset_Fre_Ex", Put<&CH::Offset_Fre_Ex>},
    {"CurRoamZone", Put<&CH::CurRoamZone>},
    {"Response", Put<&CH::Response>},
    {"roam_forbid", Put<&CH::roam_forbid>},
};
constexpr NodeRule<CH> kChannelTailNodes[] = {
    {"NormalEmgCode", Put<&CH::NormalEmgCode>},
    {"mul_emg", Put<&CH::mul_emg>},
    {"random_emg", Put<&CH::random_emg>},
};

// Stops the build when an entry is added or moved so that the K410AX's cut no longer ends at
// Response.
static_assert(kChannelLateNodes[kK410AXLateNodes - 1].name == "Response");

}  // namespace

std::span<const NodeRule<CH>> K230AXChannelTailNodes() { return kChannelTailNodes; }

std::span<const NodeRule<CH>> K230AXChannelLateNodes() { return kChannelLateNodes; }

std::span<const NodeRule<CH>> K410AXChannelLateNodes() {
    return std::span<const NodeRule<CH>>(kChannelLateNodes).first(kK410AXLateNodes);
}

void EmitK230AXChannelSections(NodeEmitter& e, const K230AXTables& t, std::span<const NodeRule<CH>> lateNodes,
                               std::span<const NodeRule<CH>> tailNodes, int secondResponseFrom) {
    // With 1013 as the limit, a body of version 1012 gets no second node and one of 1013 does.
    const bool secondResponse = secondResponseFrom > 0 && t.BodyVersion >= secondResponseFrom;
    EmitUsedItems(e, e.Top("Channel"), "CH", t.ChannelList, [&](Long item, const CH& c) {
        EmitFields(e, item, c, kChannelHeadNodes<CH>);
        EmitFields(e, item, c, lateNodes);
        EmitFields(e, item, c, tailNodes);
        // Has to come after the late nodes, which hold the first Response, for this value to be
        // the one kept.
        if (secondResponse) e.Value(item, "Response", c.Ch_Ext1013);
    });
    EmitRadioIdSection(e, t.RadioIDList);
    EmitZoneSection(e, t.ZoneList);
    EmitScanListSection(e, t.ScanLists);
    EmitAddressBookSection(e, t.AddressBookList);
}

}  // namespace k230r
