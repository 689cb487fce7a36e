/*
 * Converts one loaded K230AXV2 data set into the standard tree. The entry point clears the tree,
 * writes model, band and version, then hands a single NodeEmitter to the settings, the lists and
 * the APRS section in turn. The rule tables name the nodes of the settings records; a VocabNodes
 * pairs such a table with the record's field list, is built once and then serves later
 * conversions. A rule can bring its own function where a node may be left out or its value needs
 * its own handling. The contact database comes from the data set's table or from a StagedDatabase.
 */
#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "siblings/common/record_sections.h"
#include "siblings/common/standard_sections.h"
#include "siblings/common/vocab_nodes.h"
#include "siblings/k230axv2/k230axv2.h"

namespace k230r {

namespace {

using FT = FiveToneSettingsData;
// The single-value nodes directly under "5Tone". InfoCode, InfoStart, InfoEnd, Info and DefineTS
// have no rule here: EmitFiveToneEntries writes them under the same parent.
constexpr NodeRule<FT> kFiveToneNodes[] = {
    {"UncodeAck"}, {"UncodeToneSet"}, {"UncodeToneCount"}, {"UncodeToneLong"}, {"EncodeDelay"},
    {"EndTM"},     {"LockOutTM"},     {"UncodeResetTime"}, {"FirstDelay"},     {"Beep"},
    {"ANI_InterChar"}, {"StopTimeCode"}, {"StopTime"},     {"DecodeTime"},     {"FirstDelayAfterStop"},
    {"UncodeTones2"},
};

using OP = OptionalSettingsData;
// Before the ten key settings, whose names come from the model's key names.
constexpr NodeRule<OP> kOptionHead[] = {
    {"Beep"},  {"DSP"},  {"KeyLock"},   {"AutoPowerOff"}, {"TOT"},       {"Language"},
    {"StartDspSet"}, {"Password"}, {"Step"}, {"SQL1"}, {"SQL2"}, {"PowerSave"},
    {"VOX"},   {"VOX_Delay"}, {"ScanType"}, {"MicLevel"},
};
// OptionNodes appends these after the key settings, so the order here carries on from the last
// key. Spelling counts as well, since the strings name the nodes.
constexpr NodeRule<OP> kOptionTail[] = {
    {"RMV1"}, {"RMV2"}, {"STE_Type"}, {"STE_Freq"}, {"GroupTalkHold"}, {"PersonTalkHold"}, {"PreWave"},
    {"Preamble"}, {"Work_FMCH"}, {"FM_VFO"}, {"Work_Zone1"}, {"Work_Zone2"}, {"FM_En"}, {"Record_En"},
    {"FailAlarm"}, {"MonType"}, {"Lightness"}, {"AutoBKLightTime"}, {"Gps"}, {"MsgRing"}, {"FreqDis"},
    {"FmMon"}, {"MainState"}, {"SubMode"}, {"TBST"}, {"CallRing"}, {"TmZone"}, {"TalkTips"}, {"OverVoice"},
    {"VoxHeadset"}, {"Start_Char"}, {"Password_Char"}, {"Voice_Note"}, {"SqOnVoice"}, {"IdleWait"},
    {"MissCallFilter"}, {"Boot_Sound"}, {"TalkOverPoint"}, {"MaxVol"}, {"DigiStunKillEn"}, {"RemoteMoniEn"},
    {"GpsReplyEn"}, {"ContactOutSetEn"}, {"Start_Char2"}, {"PfLongTime"}, {"VolNoteEn"}, {"AutoRepeater"},
    {"DigiMoni"}, {"AprsUpDate"}, {"AprsTxFreq"}, {"ManDownWait"}, {"AnaHoldTime"}, {"DateDisKind"},
    {"VfoScanFreq0"}, {"VfoScanFreq1"}, {"VfoScanFreq2"}, {"VfoScanFreq3"}, {"UhfAutoRep"}, {"VhfAutoRep"},
    {"CurTalkPathHold"}, {"PriZoneA"}, {"PriZoneB"}, {"EnSoundEffect"}, {"MsgOacsuSet"}, {"DigiMoniCc"},
    {"DigiMoniId"}, {"DigiMoniSlot"}, {"LastCallDis"}, {"EarMaxVol"}, {"GpsTextUsed"}, {"RecordDelay"},
    {"CallModeDisKind"}, {"BlueToothOn"}, {"MicInBlueTooth"}, {"SpkInBlueTooth"}, {"WtRecordNote"},
    {"MeasurePeriod"}, {"BhtMicGain"}, {"BhtSpkGain"}, {"ChanNumDisKind"}, {"MenuDisWorkContact"},
    {"WanderPerod"}, {"ForcedLock"}, {"CallSignRedDis"}, {"DisUnitSet"}, {"Knob_Lock"}, {"Keyboard_Lock"},
    {"SideKey_Lock"}, {"WorkCharDisColour"}, {"WorkBackPic"}, {"WanderEffectWait"}, {"TxLastCallDis"},
    {"SmsFormat"}, {"KeyVoiceSet"},
};

using OX = OptionalSettingsExData;
// A repeater limit; none while it is unset.
template <std::size_t I>
void PutLimit(NodeEmitter& e, Long parent, std::string_view name, const OX& x) {
    // The unset mark is a stored number like the others, so writing it out would pass it off as a
    // real limit.
    if (x.AutoRepFreq[I] != Configuration::kUnsetLimit) e.Value(parent, name, x.AutoRepFreq[I]);
}
// The four limits sit in one array, so each rule binds its index: "AutoRepFreq2" writes
// AutoRepFreq[2] or no node. "bkpic" names its member because the field is called StandbyBackPic.
constexpr NodeRule<OX> kOptionEx[] = {
    {"AutoRepeaterB"},
    {"AutoRepFreq0", &PutLimit<0>},
    {"AutoRepFreq1", &PutLimit<1>},
    {"AutoRepFreq2", &PutLimit<2>},
    {"AutoRepFreq3", &PutLimit<3>},
    {"BookOwnId"}, {"AprsDistanceDis"}, {"StartChUse"}, {"StartZone1"}, {"StartZone2"}, {"StartCurChan1"},
    {"StartCurChan2"}, {"MenuLowPower"}, {"BsModeCheck"}, {"TimeBsCheck"}, {"BsCheckTimes"},
    {"FixRomanStartOp"}, {"TxDimWait"}, {"DiviDisEn"}, {"LastHeardChanSet"}, {"ChanNameColour"},
    {"OutRepNote"}, {"RxDimWait"}, {"TimeRoamOn"}, {"CurRoamZone"}, {"RoamEffectChanDis"}, {"FixTimeMute"},
    {"ComVersion"},
    {"bkpic", Put<&OX::StandbyBackPic>},
};

using TA = TalkerAliasSettingsData;
// The whole field as stored, trailing blanks and NULs too.
void PutAliasName(NodeEmitter& e, Long parent, std::string_view name, const TA& a) {
    // The model and version texts go through TrimFixedView; this one must not, or its trailing
    // characters would be lost from the node.
    e.Add(parent, name, a.ExTxTalkAliasName.view());
}
constexpr NodeRule<TA> kTalkerAlias[] = {
    {"SctTxTalkAliasEn"}, {"SctTxTalkAliasKind"}, {"SctRxTalkAliasDis"}, {"SctTalkAliasForm"},
    {"ExTxTalkAliasName", &PutAliasName},
};

using AL = AlarmSettingsData;
constexpr NodeRule<AL> kAlert[] = {
    {"AnaKind"},   {"ToneType"},     {"Tone_ID"},      {"Time"},     {"Tx_Time"},    {"Rx_Time"},
    {"AnaChan"},   {"Set"},          {"Cycle"},        {"DigiKind"}, {"DigiChan"},   {"Digi_Time"},
    {"Digi_Tx_Time"}, {"Digi_Rx_Time"}, {"Digi_Set"}, {"Digi_Cycle"}, {"AloneTime"}, {"AloneProTime"},
    {"AloneAck"},  {"DigiAlarmRevEn"}, {"CallCode"},  {"CallType"},
};

// Joins head, key names and tail into one rule list on the first call and returns the same object
// from then on. The key names come from a function at run time, which is why this list is not a
// constant table like the others.
const VocabNodes<OP>& OptionNodes() {
    static const VocabNodes<OP> nodes = [] {
        std::vector<NodeRule<OP>> list(std::begin(kOptionHead), std::end(kOptionHead));
        // The head has 16 rules, so keys 0 to 9 take places 16 to 25 and the tail starts at place
        // 26.
        for (Long key = 0; key < 10; ++key) list.push_back({Get_K230AXV2_Key_Name(key)});
        list.insert(list.end(), std::begin(kOptionTail), std::end(kOptionTail));
        return VocabNodes<OP>(OptionFields(), list);
    }();
    return nodes;
}

// Writes the settings sections. Values come from d at each Emit call, while the static node lists
// hold nothing of a particular file and can be shared by conversions.
void Settings(NodeEmitter& e, const DataSet& d) {
    static const VocabNodes<FT> fiveTone(FiveToneFields(), kFiveToneNodes);
    static const VocabNodes<OX> optionEx(OptionExFields(), kOptionEx);
    static const VocabNodes<TA> talkerAlias(TalkerAliasFields(), kTalkerAlias);
    static const VocabNodes<AL> alert(AlertFields(), kAlert);

    const auto& s = d.RadioSettings;
    const Long five = e.Top("5Tone");
    fiveTone.Emit(e, five, s.FiveTone);
    // The entries go under the node made above, after its single values.
    EmitFiveToneEntries(e, five, s.FiveTone.InfoCode, s.FiveTone.InfoStart, s.FiveTone.InfoEnd, s.FiveTone.Info,
                        s.FiveTone.DefineTS);
    EmitDtmfSection(e, s.Dtmf);
    EmitTwoToneSection(e, s.TwoTone);
    const Long option = e.Top("Option");
    // Three separate records feed the one "Option" node: the optional settings, their extension
    // and the talker alias. The last two lie beside RadioSettings in the data set, not inside it.
    OptionNodes().Emit(e, option, s.Optional);
    optionEx.Emit(e, option, d.OptionalSettingsEx);
    talkerAlias.Emit(e, option, d.TalkerAliasSettings);
    alert.Emit(e, e.Top("Alert"), s.Alarm);
    EmitOneKeySection(e, s.OneKey);
}

// Writes the list sections. databaseUnusedFrom matters only when staged is null; with a staged
// database the table in d is not read for "RX_Contacts".
void Lists(NodeEmitter& e, const DataSet& d, Long databaseUnusedFrom, StagedDatabase* staged) {
    EmitChannelSection(e, d.ChannelList);
    EmitRadioIdSection(e, std::span<const RadioIDData>(d.RadioIDList));
    EmitZoneSection(e, std::span<const ZoneData>(d.ZoneList));
    EmitScanListSection(e, d.ScanLists);
    EmitAddressBookSection(e, d.AddressBookList);
    EmitContactSection(e, "Contacts", "Contact", d.TalkGroupList);
    if (staged != nullptr) {
        EmitContactSection(e, "RX_Contacts", "RX_Contact", *staged);
    } else {
        // No record from where the used ones end is used: those are not walked.
        const auto databaseUsed = static_cast<std::size_t>(std::clamp<Long>(databaseUnusedFrom, 0, kDigitalContacts));
        // The clamp keeps first() within the table. A value of -1 gives an empty span, where a
        // plain cast would make it a huge size, and a value above kDigitalContacts gives the whole
        // list.
        EmitContactSection(e, "RX_Contacts", "RX_Contact", std::span(d.DigitalContactList).first(databaseUsed));
    }
    EmitPrefabSmsSection(e, d.PrefabSmsList);
    EmitFmChannelSection(e, d.FMChannelList);
    EmitRxGroupSection(e, d.RxGroupLists);
    EmitEncryptionCodeSection(e, d.EncryptionCodeList);
    EmitAutoRepeaterOffsetSection(e, d.AutoRepeaterOffsetList);
    EmitTwoToneDecodeSection(e, d.TwoToneDecodeList);
    EmitAlertToneSection(e, d.AlertToneList);
    e.Top("GpsExampleText", TrimFixedView(d.GpsTemplateText));
    EmitRoamChannelSection(e, d.RoamingChannelList);
    EmitRoamZoneSection(e, d.RoamingZoneList);
}

}  // namespace

// Replaces the content of tree with the data set that t.data points to, which must not be null.
void K230AXV2_Data_TO_Standard(const K230AXV2Tables& t, StandardTree& tree) {
    // Clearing comes before the first node, or nodes of an earlier conversion would mix with
    // these.
    tree.Clear_Standard_Tree();
    NodeEmitter e(tree);
    const DataSet& d = *t.data;
    e.Top("Model", TrimFixedView(d.RadioSettings.Model));
    // The code is first turned into its band text, then into UTF-16.
    e.Top("Band", Utf8ToUtf16(Get_K230AXV2_Band_Text(d.RadioSettings.BandCode)));
    e.Top("Version", TrimFixedView(d.RadioSettings.Version));
    Settings(e, d);
    Lists(e, d, t.databaseUnusedFrom, t.StagedContacts);
    EmitAprsSection(e, d.AprsSettings);
}

}  // namespace k230r
