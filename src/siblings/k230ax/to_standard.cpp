/*
 * Turns one import's filled tables into a tree of named nodes, section by section. A single
 * emitter bound to the tree passes through all the section writers: a top-level node is made
 * first, and its handle is then the parent of the fields below it. Simple fields go through rule
 * lists that pair a node name with a function writing one member. The traits supply what differs
 * between the models that share these tables, such as key settings, band text, nodes to leave out
 * and extra channel nodes. The tables are only read, so they must be complete beforehand.
 */
#include "siblings/k230ax/to_standard.h"

#include "siblings/common/node_emit.h"
#include "siblings/common/standard_sections.h"
#include "siblings/k230ax/alarm_aprs.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/k230ax/database_sections.h"

namespace k230r {

namespace {

using OP = K230AXOptionalSettings;

using OX = K230AXOptionalSettingsEx;

// A repeater limit; none while it is unset.
template <auto Member>
void PutLimit(NodeEmitter& e, Long parent, std::string_view name, const OX& x) {
    // Each limit is tested alone against the exact unset value, so AutoRepFreq0 can be missing
    // from the tree while AutoRepFreq1 is there.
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

// The name alone, padded with blanks to the field's width.
void PutAliasText(NodeEmitter& e, Long parent, std::string_view name, const TA& a) {
    const std::u16string_view field = a.ExTxTalkAliasName.view();
    // Whatever follows the first NUL is dropped. Without a NUL, find gives npos and substr keeps
    // the whole field, so a name that fills it is not cut.
    std::u16string text(field.substr(0, field.find(u'\0')));
    // The text is never longer than the field here, so this only pads: "AB" in a field of 27
    // characters gets 25 blanks.
    text.resize(field.size(), u' ');
    e.Add(parent, name, text);
}

// Only the last rule depends on the parameter, so both forms of the alias share the other four
// nodes and their order.
template <auto AliasName>
constexpr NodeRule<TA> kTalkerAlias[] = {
    {"SctTxTalkAliasEn", Put<&TA::SctTxTalkAliasEn>},
    {"SctTxTalkAliasKind", Put<&TA::SctTxTalkAliasKind>},
    {"SctRxTalkAliasDis", Put<&TA::SctRxTalkAliasDis>},
    {"SctTalkAliasForm", Put<&TA::SctTalkAliasForm>},
    {"ExTxTalkAliasName", AliasName},
};

void Option(NodeEmitter& e, const K230AXTables& t, const K230AXTraits& traits) {
    const Long option = e.Top("Option");
    const auto leftOut = traits.nodesLeftOut;
    EmitFields(e, option, t.Optional, kOptionHeadNodes<OP>, leftOut);
    // The traits decide how many keys there are, so the loop must not assume kK230AXKeySettings: a
    // model with 20 settings gets 20 nodes, placed between the head and the middle nodes.
    const auto keys = traits.keySettings(t);
    for (std::size_t key = 0; key < keys.size(); ++key) {
        e.Value(option, traits.keyName(static_cast<Long>(key)), keys[key]);
    }
    EmitFields(e, option, t.Optional, kOptionMiddleNodes<OP>, leftOut);
    EmitFields(e, option, t.Optional, kOptionLateNodes<OP>, leftOut);
    // The node list is shared between record types, so the two bytes that hold several settings in
    // bit groups are named for it as members.
    EmitFields(e, option, t.Optional, kOptionBlueToothNodes<OP, &OP::LockDisplayFlags, &OP::CallMsgFlags>, leftOut);
    EmitFields(e, option, t.OptionalEx, kOptionEx, leftOut);
    // The alias nodes are written without the leftOut list, so a name in that list has no effect
    // on them.
    if (traits.aliasKeepsNul) {
        EmitFields(e, option, t.TalkerAlias, kTalkerAlias<&PutAliasName>);
    } else {
        EmitFields(e, option, t.TalkerAlias, kTalkerAlias<&PutAliasText>);
    }
}

}  // namespace

void K230AX_Data_TO_Standard(const K230AXTables& t, StandardTree& tree, const K230AXTraits& traits) {
    // The emitter adds to what is there, so a tree used before must be emptied first.
    tree.Clear_Standard_Tree();
    NodeEmitter e(tree);
    e.Top("Model", TrimFixedView(t.Header.Model));
    e.Top("Band", Utf8ToUtf16(traits.bandText(t.Header.BandCode)));
    e.Top("Version", TrimFixedView(t.Header.Version));

    const auto& f = t.FiveTone;
    const Long fiveTone = e.Top("5Tone");
    // decltype(f) is a reference to const, and the rule list needs the plain record type.
    EmitFields(e, fiveTone, f, kFiveToneHeadNodes<std::remove_cvref_t<decltype(f)>>);
    e.Value(fiveTone, "UncodeTones2", f.UncodeTones2);
    EmitFiveToneEntries(e, fiveTone, f.InfoCode, f.InfoStart, f.InfoEnd, f.Info, f.DefineTS);
    EmitDtmfSection(e, t.Dtmf);
    EmitTwoToneSection(e, t.TwoTone);
    Option(e, t, traits);
    EmitK230AXAlarmSections(e, t, traits);
    // The tail nodes are optional and a null pointer gives an empty span, but channelLateNodes is
    // called unchecked, so every traits object must set it.
    EmitK230AXChannelSections(e, t, traits.channelLateNodes(),
                              traits.channelTailNodes != nullptr ? traits.channelTailNodes()
                                                                 : std::span<const NodeRule<K230AXChannelData>>(),
                              traits.secondResponseFrom);
    EmitK230AXDatabaseSections(e, t);
    EmitK230AXAprsSections(e, t, traits);
}

}  // namespace k230r
