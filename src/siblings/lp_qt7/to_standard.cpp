/*
 * Writes one set of LP-QT7 tables out as the standard tree, through a NodeEmitter that adds nodes
 * to the tree it was given. The entry function clears the tree, writes the three header nodes and
 * then runs Settings, Lists and ClosingSettings; that call order is the order of the top-level
 * nodes. Plain fields go through name-to-member rule tables, some shared with sibling models and
 * some declared here, while whole sections go to shared emitters. Nothing in the tables is
 * changed.
 */
#include "siblings/lp_qt7/to_standard.h"

#include <string>

#include "siblings/common/standard_sections.h"
#include "siblings/k215ax/to_standard.h"

namespace k230r {

namespace {

using FT = LP_QT7_FiveToneSettingsData;
using OP = LP_QT7_OptionalSettingsData;

// The optional settings after CallModeDisKind (kOptionLateNodes).
constexpr NodeRule<OP> kOptionTail[] = {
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
};

// The settings the two option bytes hold: name, byte (1 or 2), lowest bit, bits.
struct OptionBits {
    std::string_view name;
    int byte;
    int low;
    int width;
};
// Byte 1 is covered in full, with AutoRepeaterB in bits 6 and 7. In byte 2 KeyVoiceSet fills bits
// 4 to 7, and bits 2 and 3 give no node. The row order is the node order.
constexpr OptionBits kOptionBits[] = {
    {"ForcedLock", 1, 0, 1},    {"CallSignRedDis", 1, 1, 1}, {"DisUnitSet", 1, 2, 1}, {"Knob_Lock", 1, 3, 1},
    {"Keyboard_Lock", 1, 4, 1}, {"SideKey_Lock", 1, 5, 1},   {"AutoRepeaterB", 1, 6, 2},
    {"TxLastCallDis", 2, 0, 1}, {"SmsFormat", 2, 1, 1},      {"KeyVoiceSet", 2, 4, 4},
};

using OX = LP_QT7_OptionalSettingsExData;
constexpr NodeRule<OX> kOptionEx[] = {
    {"AutoRepFreq0", Put<&OX::AutoRepFreq0>}, {"AutoRepFreq1", Put<&OX::AutoRepFreq1>},
    {"AutoRepFreq2", Put<&OX::AutoRepFreq2>}, {"AutoRepFreq3", Put<&OX::AutoRepFreq3>},
    {"ResetEn", Put<&OX::ResetEn>},           {"TimeTotForbid", Put<&OX::TimeTotForbid>},
};

using AL = AlarmSettingsData;

using AO = LP_QT7_AutoRepeaterOffsetData;
// These go under the list node itself, beside the numbered frequency nodes, so only their position
// after a frequency ties them to its entry.
constexpr NodeRule<AO> kOffsetTones[] = {
    {"DeCdtSet", Put<&AO::DeCdtSet>}, {"DeCtcSet", Put<&AO::DeCtcSet>}, {"DeDcsCode", Put<&AO::DeDcsCode>},
    {"EnCdtSet", Put<&AO::EnCdtSet>}, {"EnCtcSet", Put<&AO::EnCtcSet>}, {"EnDcsCode", Put<&AO::EnDcsCode>},
};

using RC = LP_QT7_RoamingChannelData;

using AP = LP_QT7_AprsSettingsData;

void Settings(NodeEmitter& e, const LPQT7Tables& t) {
    const auto& rs = t.RadioSettings;
    const auto& f = rs.FiveTone;
    const Long fiveTone = e.Top("5Tone");
    EmitFields(e, fiveTone, f, kFiveToneHeadNodes<FT>);
    e.Value(fiveTone, "UncodeTones", f.UncodeTones);
    EmitFiveToneEntries(e, fiveTone, f.InfoCode, f.InfoStart, f.InfoEnd, f.Info, f.DefineTS);
    EmitDtmfSection(e, rs.Dtmf);
    EmitTwoToneSection(e, rs.TwoTone);

    const auto& o = rs.Optional;
    const Long option = e.Top("Option");
    EmitFields(e, option, o, kOptionHeadNodes<OP>);
    // Each key's node is named by its index, so a reader finds the function by key name and not by
    // position.
    for (Long key = 0; key < static_cast<Long>(o.KeyFunctions.size()); ++key) {
        e.Value(option, Get_LP_QT7_Key_Name(key), o.KeyFunctions[static_cast<std::size_t>(key)]);
    }
    EmitFields(e, option, o, kOptionMiddleNodes<OP>);
    EmitFields(e, option, o, kOptionLateNodes<OP>);
    EmitFields(e, option, o, kOptionTail);
    for (const auto& bits : kOptionBits) {
        // Any byte number other than 1 selects OptionBits2.
        const int byte = bits.byte == 1 ? o.OptionBits1 : o.OptionBits2;
        // Shift the field down to bit 0, then mask it to its width. For AutoRepeaterB (low 6,
        // width 2) a byte of 0xB0 gives 0xB0 >> 6 = 2, and 2 & 3 = 2, so the node reads "2".
        e.Add(option, bits.name, IntegerText(static_cast<Integer>((byte >> bits.low) & ((1 << bits.width) - 1))));
    }
    // These come from a separate table but join the same "Option" node.
    EmitFields(e, option, t.OptionalSettingsEx, kOptionEx);

    const Long alert = e.Top("Alert");
    EmitFields(e, alert, rs.Alarm, kAlarmNodes<AL>);
    EmitFields(e, alert, rs.Alarm, kAlarmCallNodes<AL>);
    EmitOneKeySection(e, rs.OneKey);
}

void Lists(NodeEmitter& e, const LPQT7Tables& t) {
    // The "Channel" node is made while the arguments are evaluated, so it exists even when no
    // channel is used.
    EmitUsedItems(e, e.Top("Channel"), "CH", t.ChannelList,
                  [&](Long item, const LP_QT7_ChannelData& c) { EmitFields(e, item, c, ChannelNodesToSimplex()); });
    EmitRadioIdSection(e, t.RadioIDList);
    EmitZoneSection(e, t.ZoneList);
    EmitScanListSection(e, t.ScanLists);
    EmitAddressBookSection(e, t.AddressBookList);
    EmitContactSections(e, t.TalkGroupList, t.DigitalContactList, t.StagedContacts);
    EmitPrefabSmsSection(e, t.PrefabSmsList);
    EmitFmChannelSection(e, t.FMChannelList);
    EmitRxGroupSection(e, t.RxGroupLists);
    EmitEncryptionCodeSection(e, t.EncryptionCodeList);
    const Long offsets = e.Top("AutoRepFreqs");
    // Every offset is written, with no test for use, and the node name is the array index from "0"
    // up.
    for (std::size_t i = 0; i < t.AutoRepeaterOffsetList.size(); ++i) {
        const auto& o = t.AutoRepeaterOffsetList[i];
        e.Value(offsets, std::to_string(i), o.Freq);
        EmitFields(e, offsets, o, kOffsetTones);
    }
    EmitTwoToneDecodeSection(e, t.TwoToneDecodeList);
}

void ClosingSettings(NodeEmitter& e, const LPQT7Tables& t) {
    EmitAlertToneSection(e, t.AlertToneList);
    e.Top("GpsExampleText", TrimFixedView(t.GpsTemplateText));
    EmitUsedItems(e, e.Top("Wander_CHs"), "Wander_CH", t.RoamingChannelList,
                  [&](Long item, const RC& r) { EmitFields(e, item, r, kRoamingChannelNodes); });
    EmitFields(e, e.Top("APRS"), t.AprsSettings, kAprsHeadNodes<AP>);
}

}  // namespace

std::string_view Get_LP_QT7_Key_Name(Long index) { return Get_K215AX_Key_Name(index); }

std::string_view Get_LP_QT7_Band_Text(Integer bandCode) { return Get_K215AX_Band_Text(bandCode); }

void LP_QT7_Data_TO_Standard(const LPQT7Tables& t, StandardTree& tree) {
    // Cleared first, so a tree used before carries no old nodes into this one.
    tree.Clear_Standard_Tree();
    NodeEmitter e(tree);
    const auto& rs = t.RadioSettings;
    e.Top("Model", TrimFixedView(rs.Model));
    // The band goes out as its text and not its code, because code numbers belong to one model's
    // own table.
    e.Top("Band", Utf8ToUtf16(Get_LP_QT7_Band_Text(rs.BandCode)));
    e.Top("Version", TrimFixedView(rs.Version));
    Settings(e, t);
    Lists(e, t);
    ClosingSettings(e, t);
}

}  // namespace k230r
