/*
 * Turns the alarm, one-touch key, tone tip and APRS tables into nodes of a configuration tree.
 * Each NodeRule table pairs node names with record fields, and NodeEmitter writes them in rule
 * order, so the order of rules and calls is the order of the tree. K230AXTraits supplies the
 * one-touch key entries and the names of nodes to leave out; the tables themselves are only read.
 */
#include "siblings/common/standard_sections.h"
#include "siblings/k230ax/alarm_aprs.h"

namespace k230r {

namespace {

using AP = K230AXAprsSettings;
// Put<DAS, n> picks element n of the array, so each slot gets a node of its own.
constexpr auto DAS = &AP::DigiAprsSlot;

// After the first part's nodes, the report channels' kind and number; the channels follow, then
// their ID and attribute, and the slots last.
constexpr NodeRule<AP> kAprsUp[] = {
    {"AprsUpKind", Put<&AP::AprsUpKind>},
    {"DigiAprsUpDate", Put<&AP::DigiAprsUpDate>},
    {"DigiUpNum", Put<&AP::DigiUpNum>},
};
constexpr NodeRule<AP> kAprsLate[] = {
    {"DigiUpId", Put<&AP::DigiUpId>},
    {"DigiUpAttr", Put<&AP::DigiUpAttr>},
    {"AprsRoamSet", Put<&AP::AprsRoamSet>},
    {"AprsBsEnWait", Put<&AP::AprsBsEnWait>},
    {"AnaAprsBusy", Put<&AP::AnaAprsBusy>},
    {"DigiAprsSlot0", Put<DAS, 0>},
    {"DigiAprsSlot1", Put<DAS, 1>},
    {"DigiAprsSlot2", Put<DAS, 2>},
    {"DigiAprsSlot3", Put<DAS, 3>},
    {"DigiAprsSlot4", Put<DAS, 4>},
    {"DigiAprsSlot5", Put<DAS, 5>},
    {"DigiAprsSlot6", Put<DAS, 6>},
    {"DigiAprsSlot7", Put<DAS, 7>},
};

using RZ = RoamingZoneData;
constexpr NodeRule<RZ> kRoamingZone[] = {{"ID", Put<&RZ::ID>}, {"Valid", Put<&RZ::Valid>}, {"Name", Put<&RZ::Name>}};

}  // namespace

void EmitK230AXAlarmSections(NodeEmitter& e, const K230AXTables& t, const K230AXTraits& traits) {
    const Long alert = e.Top("Alert");
    EmitFields(e, alert, t.Alarm, kAlarmNodes<K230AXAlarmSettings>);
    EmitFields(e, alert, t.Alarm, kAlarmCallNodes<K230AXAlarmSettings>);
    // The entries come through the trait because the number of keys differs: 18 on the K230AX, 24
    // on the K410AX.
    EmitOneKeySection(e, std::span(t.OneKey.Q_Call), std::span(t.OneKey.S_Content), traits.oneKeys(t));
}

void EmitK230AXAprsSections(NodeEmitter& e, const K230AXTables& t, const K230AXTraits& traits) {
    // Cuts the tips after the third of five, since the last two have no node.
    EmitAlertToneSection(e, std::span(t.ToneTips).first(kK230AXNodeToneTips * kAlertToneSteps));
    e.Top("GpsExampleText", TrimFixedView(t.GpsTemplateText));
    EmitUsedItems(e, e.Top("Wander_CHs"), "Wander_CH", t.RoamingChannelList,
                  [&](Long item, const RoamingChannelData& c) { EmitFields(e, item, c, kRoamingChannelNodes); });
    EmitUsedItems(e, e.Top("RomaZones"), "RomaZone", t.RoamingZoneList, [&](Long item, const RZ& z) {
        EmitFields(e, item, z, kRoamingZone);
        EmitMembers(e, item, "RomaCH_Count", z.RomaCH_Count, "RomaCH_Index", z.RomaCH_Index);
    });
    const Long aprs = e.Top("APRS");
    EmitFields(e, aprs, t.Aprs, kAprsHeadNodes<AP>);
    EmitFields(e, aprs, t.Aprs, kAprsUp);
    EmitFields(e, aprs, t.Aprs, kDigiUpChanNodes<AP>);
    // Only this run takes nodesLeftOut, so the list has no effect on the three runs before it.
    EmitFields(e, aprs, t.Aprs, kAprsLate, traits.nodesLeftOut);
}

}  // namespace k230r
