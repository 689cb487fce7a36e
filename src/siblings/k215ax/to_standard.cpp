/*
 * Turns the tables read from a K215AX into the named nodes of a standard tree. The constant tables
 * pair a node name with the field it carries, and EmitFields writes such a table under a parent
 * node. K215AX_Data_TO_Standard empties the tree, then hands one NodeEmitter through the settings,
 * the lists and the late settings, so the order of the calls is the order of writing.
 * HoldsLateSettings gates both the extra option nodes and the whole last group.
 */
#include "siblings/k215ax/to_standard.h"

#include "siblings/common/standard_sections.h"

namespace k230r {

namespace {

// ---- Settings sections --------------------------------------------------------------------------

using FT = K215AX_FiveToneSettingsData;
using OP = K215AX_OptionalSettingsData;

// The optional settings after AutoRepeater: these two,
constexpr NodeRule<OP> kOptionTail[] = {
    {"AutoRepeaterB", Put<&OP::AutoRepeaterB>},
    {"BookOwnId", Put<&OP::BookOwnId>},
};
// Then the late ones (kOptionLateNodes), then these.
constexpr NodeRule<OP> kOptionEnd[] = {
    {"CallSignRedDis", Put<&OP::CallSignRedDis>},
    {"MeasurePeriod", Put<&OP::MeasurePeriod>},
    {"MenuDisWorkContact", Put<&OP::MenuDisWorkContact>},
    {"KeyVoiceSet", Put<&OP::KeyVoiceSet>},
    {"DisUnitSet", Put<&OP::DisUnitSet>},
    {"Knob_Lock", Put<&OP::Knob_Lock>},
    {"Keyboard_Lock", Put<&OP::Keyboard_Lock>},
    {"SideKey_Lock", Put<&OP::SideKey_Lock>},
    {"TxLastCallDis", Put<&OP::TxLastCallDis>},
    {"ForcedLock", Put<&OP::ForcedLock>},
    {"SmsFormat", Put<&OP::SmsFormat>},
};

using OX = K215AX_OptionalSettingsExData;
// Written under the same "Option" node as the tables above, but from OptionalSettingsEx, and only
// when the tables hold the late settings.
constexpr NodeRule<OX> kOptionEx[] = {
    {"StartChUse", Put<&OX::StartChUse>},       {"StartZone1", Put<&OX::StartZone1>},
    {"StartZone2", Put<&OX::StartZone2>},       {"StartCurChan1", Put<&OX::StartCurChan1>},
    {"StartCurChan2", Put<&OX::StartCurChan2>}, {"LastHeardChanSet", Put<&OX::LastHeardChanSet>},
};

using AL = K215AX_AlarmSettingsData;
// Put takes two member pointers here: it goes through the alarm's Contact to the contact's own
// field, so the node CallCode carries Contact.Code.
constexpr NodeRule<AL> kAlarmCall[] = {
    {"CallCode", Put<&AL::Contact, &K215AX_ContactData::Code>},
    {"CallType", Put<&AL::Contact, &K215AX_ContactData::Call_Type>},
};

using AP = K215AX_AprsSettingsData;
// The node names are output text. An odd spelling such as "FixPoinsion" is what a reader of the
// tree has to look up, so it can't be corrected on one side alone.
constexpr NodeRule<AP> kAprs[] = {
    {"AprsTxSpace", Put<&AP::AprsTxSpace>},
    {"AprsFixTime", Put<&AP::AprsFixTime>},
    {"AprsTxPower", Put<&AP::AprsTxPower>},
    {"FixPoinsion", Put<&AP::FixPoinsion>},
    {"LatiDegree", Put<&AP::LatiDegree>},
    {"LatiMinInt", Put<&AP::LatiMinInt>},
    {"LatiMinMark", Put<&AP::LatiMinMark>},
    {"LatiKind", Put<&AP::LatiKind>},
    {"LongtiDegree", Put<&AP::LongtiDegree>},
    {"LongtiMinInt", Put<&AP::LongtiMinInt>},
    {"LongtiMinMark", Put<&AP::LongtiMinMark>},
    {"LongtiKind", Put<&AP::LongtiKind>},
    {"DigiUpAttr", Put<&AP::DigiUpAttr>},
    {"DigiAprsSlot", Put<&AP::DigiAprsSlot>},
    {"DigiUpId", Put<&AP::DigiUpId>},
};

// Nodes named by their index, valued with the entry.
template <std::size_t N>
void NumberedValues(NodeEmitter& e, Long parent, const std::array<Double, N>& values) {
    // Names count from 0 without padding, so the third entry becomes node "2". Every entry is
    // written, zeros included.
    for (std::size_t i = 0; i < N; ++i) e.Value(parent, std::to_string(i), values[i]);
}

// The tables for one section are emitted in several passes under one parent, because the K215AX
// puts nodes of its own between the shared groups.
void Settings(NodeEmitter& e, const K215AXTables& t) {
    const auto& rs = t.RadioSettings;
    const auto& f = rs.FiveTone;
    const Long fiveTone = e.Top("5Tone");
    EmitFields(e, fiveTone, f, kFiveToneHeadNodes<FT>);
    e.Value(fiveTone, "UncodeTones2", f.UncodeTones2);
    EmitFiveToneEntries(e, fiveTone, f.InfoCode, f.InfoStart, f.InfoEnd, f.Info, f.DefineTS);
    EmitDtmfSection(e, rs.Dtmf);
    EmitTwoToneSection(e, rs.TwoTone);

    const Long option = e.Top("Option");
    EmitFields(e, option, rs.Optional, kOptionHeadNodes<OP>);
    // The node's name comes from the key's index: entry 0 goes to PF1_S, entry 5 to PF1_L. Names
    // exist for indexes 0 to 9 only, so a longer KeyFunctions needs a longer kKeyNames and a wider
    // bound in Get_K215AX_Key_Name.
    for (Long key = 0; key < static_cast<Long>(rs.Optional.KeyFunctions.size()); ++key) {
        e.Value(option, Get_K215AX_Key_Name(key), rs.Optional.KeyFunctions[static_cast<std::size_t>(key)]);
    }
    EmitFields(e, option, rs.Optional, kOptionMiddleNodes<OP>);
    EmitFields(e, option, rs.Optional, kOptionTail);
    EmitFields(e, option, rs.Optional, kOptionLateNodes<OP>);
    EmitFields(e, option, rs.Optional, kOptionEnd);
    // Without the late settings these nodes are left out altogether, not written with default
    // values.
    if (t.HoldsLateSettings) EmitFields(e, option, t.OptionalSettingsEx, kOptionEx);

    const Long alert = e.Top("Alert");
    EmitFields(e, alert, rs.Alarm, kAlarmNodes<AL>);
    EmitFields(e, alert, rs.Alarm, kAlarmCall);
    EmitOneKeySection(e, rs.OneKey);
}

void Lists(NodeEmitter& e, const K215AXTables& t) {
    // A channel's fields come in two runs, up to Simplex and after it, both under the same item
    // node.
    EmitUsedItems(e, e.Top("Channel"), "CH", t.ChannelList, [&](Long item, const K215AX_ChannelData& c) {
        EmitFields(e, item, c, ChannelNodesToSimplex());
        EmitFields(e, item, c, ChannelNodesAfterSimplex());
    });
    EmitRadioIdSection(e, t.RadioIDList);
    EmitZoneSection(e, t.ZoneList);
    EmitScanListSection(e, t.ScanLists);
    EmitAddressBookSection(e, t.AddressBookList);
    EmitUsedItems(e, e.Top("Contacts"), "Contact", t.TalkGroupList, [&](Long item, const K215AX_ContactData& c) {
        EmitFields(e, item, c, kContactNodes<K215AX_ContactData>);
    });
    EmitPrefabSmsSection(e, t.PrefabSmsList);
    EmitFmChannelSection(e, t.FMChannelList);
    EmitRxGroupSection(e, t.RxGroupLists);
    EmitEncryptionCodeSection(e, t.EncryptionCodeList);
    // Easily confused with "AutoRepFreq" in LateSettings: this plural node carries the offsets,
    // the singular one the ranges.
    NumberedValues(e, e.Top("AutoRepFreqs"), t.AutoRepeaterOffsetList);
    EmitTwoToneDecodeSection(e, t.TwoToneDecodeList);
}

// The early return leaves out the top nodes themselves, so a tree without late settings has no
// "APRS" node rather than an empty one.
void LateSettings(NodeEmitter& e, const K215AXTables& t) {
    if (!t.HoldsLateSettings) return;
    EmitAlertToneSection(e, t.AlertToneList);
    e.Top("GpsExampleText", TrimFixedView(t.GpsTemplateText));
    NumberedValues(e, e.Top("AutoRepFreq"), t.AutoRepeaterRangeList);
    const Long aprs = e.Top("APRS");
    EmitFields(e, aprs, t.AprsSettings, kAprs);
    EmitFields(e, aprs, t.AprsSettings, kDigiUpChanNodes<AP>);
}

// The order must match KeyFunctions. The second five repeat the first five with another ending, so
// index 2 is PF3_S and index 7 is PF3_L.
constexpr std::string_view kKeyNames[] = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                          "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};

// Indexed by the band code, 0 to 8. Entries 1 and 3 give the same ranges and differ only in
// spacing, so they are separate texts and not to be merged.
constexpr std::string_view kBandTexts[] = {
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
    "UHF {Rx(400-480MHz) Tx(420-450MHz)} VHF {Rx(136-174MHz) Tx(144-148 MHz)}",
    "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
    "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}",
    "UHF{434 - 438 MHz} VHF{144 - 146 MHz}",
    "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}",
};

}  // namespace

// Any index outside 0 to 9 gives an empty view. The views point into constant data and stay valid
// for the whole run.
std::string_view Get_K215AX_Key_Name(Long index) {
    return index >= 0 && index < 10 ? kKeyNames[index] : std::string_view();
}

// Codes 1 to 8 pick their own entry; 0 and everything out of range, such as -1 or 9, fall back to
// entry 0, so the lookup stays inside the table.
std::string_view Get_K215AX_Band_Text(Integer bandCode) {
    return kBandTexts[bandCode >= 1 && bandCode <= 8 ? bandCode : 0];
}

void K215AX_Data_TO_Standard(const K215AXTables& t, StandardTree& tree) {
    // Emptied, not cleared: a tree kept from import to import (KeptStaging) writes its next nodes
    // into the memory of the last ones; a new tree holds none anyway.
    tree.Empty();
    NodeEmitter e(tree);
    const auto& rs = t.RadioSettings;
    e.Top("Model", TrimFixedView(rs.Model));
    // The band texts are narrow strings and are converted to UTF-16 first, while model and version
    // come from fixed-size fields and are trimmed instead.
    e.Top("Band", Utf8ToUtf16(Get_K215AX_Band_Text(rs.BandCode)));
    e.Top("Version", TrimFixedView(rs.Version));
    Settings(e, t);
    Lists(e, t);
    LateSettings(e, t);
}

}  // namespace k230r
