/*
 * Builds the standard tree from the WN600 tables, one top-level section after another: settings,
 * lists, then the closing sections. Most fields go through constexpr rule tables whose rows pair a
 * node name with a function that writes one member; EmitFields takes the parent node, the record
 * and such a table, so row order decides node order. Loops and single Value calls add what the
 * tables leave out, and shared Emit functions write the sections common to the sibling models. The
 * tree must be cleared before the first node is added.
 */
#include "siblings/wn600/to_standard.h"

#include <string>

#include "siblings/common/node_emit.h"
#include "siblings/common/record_sections.h"
#include "siblings/common/standard_sections.h"
#include "siblings/wn600/wn600.h"

namespace k230r {

namespace {

using OP = WN600_OptionalSettingsData;

// Put takes an element index after an array member, so the four VfoScanFreq rows below pass this
// pointer with 0 to 3.
constexpr auto VF = &OP::VfoScanFreq;

// Before the key settings.
constexpr NodeRule<OP> kOptionHead[] = {
    {"Beep", Put<&OP::Beep>},         {"DSP", Put<&OP::DSP>},
    {"KeyLock", Put<&OP::KeyLock>},   {"AutoPowerOff", Put<&OP::AutoPowerOff>},
    {"TOT", Put<&OP::TOT>},           {"Language", Put<&OP::Language>},
    {"StartDspSet", Put<&OP::StartDspSet>}, {"Password", Put<&OP::Password>},
    {"Step", Put<&OP::Step>},         {"SQL1", Put<&OP::SQL1>},
    {"SQL2", Put<&OP::SQL2>},         {"ScanType", Put<&OP::ScanType>},
    {"MicLevel", Put<&OP::MicLevel>},
};

// After the key settings, up to CallModeDisKind.
constexpr NodeRule<OP> kOption[] = {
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
    {"Start_Char", Put<&OP::Start_Char>},
    {"Password_Char", Put<&OP::Password_Char>},
    {"SqOnVoice", Put<&OP::SqOnVoice>},
    {"IdleWait", Put<&OP::IdleWait>},
    {"MissCallFilter", Put<&OP::MissCallFilter>},
    {"Boot_Sound", Put<&OP::Boot_Sound>},
    {"TalkOverPoint", Put<&OP::TalkOverPoint>},
    {"MaxVol", Put<&OP::MaxVol>},
    {"DigiStunKillEn", Put<&OP::DigiStunKillEn>},
    {"RemoteMoniEn", Put<&OP::RemoteMoniEn>},
    {"GpsReplyEn", Put<&OP::GpsReplyEn>},
    {"Start_Char2", Put<&OP::Start_Char2>},
    {"PfLongTime", Put<&OP::PfLongTime>},
    {"VolNoteEn", Put<&OP::VolNoteEn>},
    {"AutoRepeater", Put<&OP::AutoRepeater>},
    {"DigiMoni", Put<&OP::DigiMoni>},
    {"AnaHoldTime", Put<&OP::AnaHoldTime>},
    {"DateDisKind", Put<&OP::DateDisKind>},
    {"VfoScanFreq0", Put<VF, 0>},
    {"VfoScanFreq1", Put<VF, 1>},
    {"VfoScanFreq2", Put<VF, 2>},
    {"VfoScanFreq3", Put<VF, 3>},
    {"UhfAutoRep", Put<&OP::UhfAutoRep>},
    {"VhfAutoRep", Put<&OP::VhfAutoRep>},
    {"CurTalkPathHold", Put<&OP::CurTalkPathHold>},
    {"PriZoneA", Put<&OP::PriZoneA>},
    {"PriZoneB", Put<&OP::PriZoneB>},
    {"EnSoundEffect", Put<&OP::EnSoundEffect>},
    {"DigiMoniCc", Put<&OP::DigiMoniCc>},
    {"DigiMoniId", Put<&OP::DigiMoniId>},
    {"DigiMoniSlot", Put<&OP::DigiMoniSlot>},
    {"LastCallDis", Put<&OP::LastCallDis>},
    {"GpsTextUsed", Put<&OP::GpsTextUsed>},
    {"RecordDelay", Put<&OP::RecordDelay>},
    {"CallModeDisKind", Put<&OP::CallModeDisKind>},
};

using OX = WN600_OptionalSettingsExData;
// These rows read a second record, t.OptionalSettingsEx, yet Settings puts them under the same
// "Option" node as kOptionHead and kOption. A name added here must differ from the names there, or
// a lookup by name would meet two nodes.
constexpr NodeRule<OX> kOptionEx[] = {
    {"AutoRepeaterB", Put<&OX::AutoRepeaterB>},
    {"AutoRepFreq0", Put<&OX::AutoRepFreq0>},
    {"AutoRepFreq1", Put<&OX::AutoRepFreq1>},
    {"AutoRepFreq2", Put<&OX::AutoRepFreq2>},
    {"AutoRepFreq3", Put<&OX::AutoRepFreq3>},
    {"BookOwnId", Put<&OX::BookOwnId>},
    {"StartChUse", Put<&OX::StartChUse>},
    {"StartZone1", Put<&OX::StartZone1>},
    {"StartZone2", Put<&OX::StartZone2>},
    {"StartCurChan1", Put<&OX::StartCurChan1>},
    {"StartCurChan2", Put<&OX::StartCurChan2>},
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
    {"bkpic", Put<&OX::bkpic>},
};

using TA = WN600_TalkerAliasSettingsData;

// The whole field as stored: the name, one NUL and blanks.
void PutAliasName(NodeEmitter& e, Long parent, std::string_view name, const TA& a) {
    // view() hands over the stored field without the TrimFixedView call that Model and Version go
    // through, so the blanks and the NUL reach the tree.
    e.Add(parent, name, a.ExTxTalkAliasName.view());
}

// A rule accepts a function with the signature of PutAliasName, which is how the last row replaces
// the generic Put. These nodes land under "Option", after those of kOptionEx.
constexpr NodeRule<TA> kTalkerAlias[] = {
    {"SctTxTalkAliasEn", Put<&TA::SctTxTalkAliasEn>},
    {"SctTxTalkAliasKind", Put<&TA::SctTxTalkAliasKind>},
    {"SctRxTalkAliasDis", Put<&TA::SctRxTalkAliasDis>},
    {"SctTalkAliasForm", Put<&TA::SctTalkAliasForm>},
    {"ExTxTalkAliasName", &PutAliasName},
};

using AL = AlarmSettingsData;

using AP = WN600_AprsSettingsData;
constexpr auto DUC = &AP::DigiUpChan;
constexpr auto DAS = &AP::DigiAprsSlot;
// After the analog settings (kAprsHeadNodes).
constexpr NodeRule<AP> kDigitalAprs[] = {
    {"AprsUpKind", Put<&AP::AprsUpKind>},
    {"DigiAprsUpDate", Put<&AP::DigiAprsUpDate>},
    {"DigiUpNum", Put<&AP::DigiUpNum>},
    {"DigiUpChan0", Put<DUC, 0>},
    {"DigiUpChan1", Put<DUC, 1>},
    {"DigiUpChan2", Put<DUC, 2>},
    {"DigiUpChan3", Put<DUC, 3>},
    {"DigiUpChan4", Put<DUC, 4>},
    {"DigiUpChan5", Put<DUC, 5>},
    {"DigiUpChan6", Put<DUC, 6>},
    {"DigiUpChan7", Put<DUC, 7>},
    {"DigiUpId", Put<&AP::DigiUpId>},
    {"DigiUpAttr", Put<&AP::DigiUpAttr>},
    {"AprsRoamSet", Put<&AP::AprsRoamSet>},
    {"AprsBsEnWait", Put<&AP::AprsBsEnWait>},
    {"DigiAprsSlot0", Put<DAS, 0>},
    {"DigiAprsSlot1", Put<DAS, 1>},
    {"DigiAprsSlot2", Put<DAS, 2>},
    {"DigiAprsSlot3", Put<DAS, 3>},
    {"DigiAprsSlot4", Put<DAS, 4>},
    {"DigiAprsSlot5", Put<DAS, 5>},
    {"DigiAprsSlot6", Put<DAS, 6>},
    {"DigiAprsSlot7", Put<DAS, 7>},
};

using CH = WN600_ChannelData;
// After "simplex" (kChannelHeadNodes).
constexpr NodeRule<CH> kChannelTail[] = {
    {"AprsUpKind", Put<&CH::AprsUpKind>},
    {"AprsUpDate", Put<&CH::AprsUpDate>},
    {"DigiAprsUpDate", Put<&CH::DigiAprsUpDate>},
    {"DigiAprsUpNum", Put<&CH::DigiAprsUpNum>},
    {"Offset_Fre_Ex", Put<&CH::Offset_Fre_Ex>},
    {"CurRoamZone", Put<&CH::CurRoamZone>},
    {"Response", Put<&CH::Response>},
};

// Writes the settings sections in their tree order. Top gives back the number of the new node, and
// the calls that follow pass it on as the parent.
void Settings(NodeEmitter& e, const WN600Tables& t) {
    const auto& rs = t.RadioSettings;
    const auto& f = rs.FiveTone;
    const Long fiveTone = e.Top("5Tone");
    // The shared table is a template over the record type, so WN600_FiveToneSettingsData must have
    // members with the names the table uses, or this does not compile.
    EmitFields(e, fiveTone, f, kFiveToneHeadNodes<WN600_FiveToneSettingsData>);
    e.Value(fiveTone, "UncodeTones2", f.UncodeTones2);
    EmitFiveToneEntries(e, fiveTone, f.InfoCode, f.InfoStart, f.InfoEnd, f.Info, f.DefineTS);
    EmitDtmfSection(e, rs.Dtmf);
    EmitTwoToneSection(e, rs.TwoTone);

    const auto& o = rs.Optional;
    const Long option = e.Top("Option");
    EmitFields(e, option, o, kOptionHead);
    // The key settings stand between the two halves of the option rules, so joining kOptionHead
    // and kOption into one table would move these nodes. The name comes from the key index, 0
    // giving "PF1_S"; names are defined for 0 to 19, so PfKeys must not grow past 20 entries
    // without new ones.
    for (std::size_t key = 0; key < o.PfKeys.size(); ++key) {
        e.Value(option, Get_WN600_Key_Name(static_cast<Long>(key)), o.PfKeys[key]);
    }
    EmitFields(e, option, o, kOption);
    // The two member pointers tell the shared table which fields of this record hold the flags it
    // reads.
    EmitFields(e, option, o, kOptionBlueToothNodes<OP, &OP::OptFlags1, &OP::OptFlags2>);
    // Optional, OptionalSettingsEx and TalkerAliasSettings are three records under one parent, so
    // no new Top call comes between them.
    EmitFields(e, option, t.OptionalSettingsEx, kOptionEx);
    EmitFields(e, option, t.TalkerAliasSettings, kTalkerAlias);

    const Long alert = e.Top("Alert");
    EmitFields(e, alert, rs.Alarm, kAlarmNodes<AL>);
    EmitFields(e, alert, rs.Alarm, kAlarmCallNodes<AL>);
    EmitOneKeySection(e, rs.OneKey);
}

// Files up to V1012 hold no second response byte, so a channel of theirs has one "Response" node:
// the file's own.
void Channels(NodeEmitter& e, const WN600Tables& t) {
    // A file of version 1012 gives false and one of 1013 gives true. The version belongs to the
    // whole file, so one test serves all channels.
    const bool responseEx = t.FileVersion > 1012;
    // The "Channel" node is made while the arguments are evaluated, before a channel is looked at,
    // so it exists even when no channel is in use.
    EmitUsedItems(e, e.Top("Channel"), "CH", t.ChannelList, [&](Long item, const CH& c) {
        EmitFields(e, item, c, kChannelHeadNodes<CH>);
        EmitFields(e, item, c, kChannelTail);
        // Same node name as the last row of kChannelTail: a channel from a newer file carries two
        // "Response" nodes, first Response and then ResponseEx. Only their order tells them apart,
        // so this line must stay after the kChannelTail call.
        if (responseEx) e.Value(item, "Response", c.ResponseEx);
    });
}

// The calls set the order of the list sections in the tree; moving a line moves its section.
void Lists(NodeEmitter& e, const WN600Tables& t) {
    Channels(e, t);
    EmitRadioIdSection(e, t.RadioIDList);
    EmitZoneSection(e, t.ZoneList);
    EmitScanListSection(e, t.ScanLists);
    EmitAddressBookSection(e, t.AddressBookList);
    // StagedContacts is the pointer that WN600Import::DecodeDatabaseInto stores in the tables, so
    // that call has to come before the conversion for a staged database to be used.
    EmitContactSections(e, t.TalkGroupList, t.DigitalContactList, t.StagedContacts);
    EmitPrefabSmsSection(e, t.PrefabSmsList);
    EmitFmChannelSection(e, t.FMChannelList);
    EmitRxGroupSection(e, t.RxGroupLists);
    EmitEncryptionCodeSection(e, t.EncryptionCodeList);
    EmitAutoRepeaterOffsetSection(e, t.AutoRepeaterOffsetList);
    EmitTwoToneDecodeSection(e, t.TwoToneDecodeList);
}

void ClosingSettings(NodeEmitter& e, const WN600Tables& t) {
    EmitAlertToneSection(e, t.AlertToneList);
    e.Top("GpsExampleText", TrimFixedView(t.GpsTemplateText));
    EmitRoamChannelSection(e, t.RoamingChannelList);
    EmitRoamZoneSection(e, t.RoamingZoneList);
    const Long aprs = e.Top("APRS");
    EmitFields(e, aprs, t.AprsSettings, kAprsHeadNodes<AP>);
    // The digital rows follow the shared analog rows under the same "APRS" node, both read from
    // the one AprsSettings record.
    EmitFields(e, aprs, t.AprsSettings, kDigitalAprs);
}

}  // namespace

void WN600_Data_TO_Standard(const WN600Tables& t, StandardTree& tree) {
    // Clearing first makes a second conversion into the same tree replace the earlier one instead
    // of adding to it.
    tree.Clear_Standard_Tree();
    NodeEmitter e(tree);
    const auto& h = t.RadioSettings.Header;
    e.Top("Model", TrimFixedView(h.Model));
    // The header holds a band code, not a text; the name looked up for it is converted from UTF-8
    // to UTF-16 for the node.
    e.Top("Band", Utf8ToUtf16(Get_WN600_Band_Text(h.BandCode)));
    e.Top("Version", TrimFixedView(h.Version));
    Settings(e, t);
    Lists(e, t);
    ClosingSettings(e, t);
}

}  // namespace k230r
