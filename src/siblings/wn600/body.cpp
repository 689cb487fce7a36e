/*
 * Reads the body of a WN600 radio file from a BodyStream into WN600Tables, section after section
 * in stored order. Plain records are described by row tables that pair a member with a field code,
 * an optional length and an optional version condition; ReadRows applies them. Lists, packed
 * contacts and version-dependent blocks have small readers of their own, and
 * Get_FileData_Ver_WN600 calls everything in sequence. All of them share the stream's position, so
 * a row or call that is moved, added or dropped shifts whatever is read after it. The version that
 * decides which fields exist is the stream's, not the text held in the header.
 */
#include "siblings/wn600/body.h"

#include <algorithm>

#include "siblings/common/field_rows.h"
#include "siblings/common/packed_area.h"
#include "siblings/common/stream_sections.h"

namespace k230r {

namespace {

using enum FieldCode;

// ---- Head and optional settings -----------------------------------------------------------------

using HD = WN600_HeaderData;
// TalkGroupsPacked is needed long after the header is read: ReadTalkGroups looks at it to choose
// between the packed and the listed form. The number after T is the length of the text, so Model
// takes 8 and Version 4.
constexpr FieldRow<HD> kHeader[] = {
    {"Model", Field<&HD::Model>, T, 8},
    {"BandCode", Field<&HD::BandCode>, S2},
    {"Version", Field<&HD::Version>, T, 4},
    {"TalkGroupsPacked", Field<&HD::TalkGroupsPacked>, B},
};

using OP = WN600_OptionalSettingsData;
// One array holds all key functions. Elements 0 to 9 serve the _S rows and 10 to 19 the _L rows,
// so PB_S is 7 and PB_L is 17. The standard table's offset is 5, so indices cannot be copied
// between them.
constexpr auto PK = &OP::PfKeys;
constexpr auto VF = &OP::VfoScanFreq;
// Row order is the byte order in the file, so a new row belongs where its bytes lie, not beside
// related settings. OptFlags1 and OptFlags2 are taken as whole bytes; nothing here splits them
// into single settings. No row has a version condition, so the block has the same layout in every
// version.
constexpr FieldRow<OP> kOptional[] = {
    {"Beep", Field<&OP::Beep>, B},
    {"DSP", Field<&OP::DSP>, B},
    {"KeyLock", Field<&OP::KeyLock>, B},
    {"AutoPowerOff", Field<&OP::AutoPowerOff>, B},
    {"TOT", Field<&OP::TOT>, B},
    {"Language", Field<&OP::Language>, B},
    {"StartDspSet", Field<&OP::StartDspSet>, B},
    {"Password", Field<&OP::Password>, B},
    {"Step", Field<&OP::Step>, B},
    {"SQL1", Field<&OP::SQL1>, B},
    {"SQL2", Field<&OP::SQL2>, B},
    {"ScanType", Field<&OP::ScanType>, B},
    {"MicLevel", Field<&OP::MicLevel>, B},
    {"PF1_S", Field<PK, 0>, B},
    {"PF2_S", Field<PK, 1>, B},
    {"PF3_S", Field<PK, 2>, B},
    {"PF4_S", Field<PK, 3>, B},
    {"PF5_S", Field<PK, 4>, B},
    {"PF6_S", Field<PK, 5>, B},
    {"PA_S", Field<PK, 6>, B},
    {"PB_S", Field<PK, 7>, B},
    {"PC_S", Field<PK, 8>, B},
    {"PD_S", Field<PK, 9>, B},
    {"PF1_L", Field<PK, 10>, B},
    {"PF2_L", Field<PK, 11>, B},
    {"PF3_L", Field<PK, 12>, B},
    {"PF4_L", Field<PK, 13>, B},
    {"PF5_L", Field<PK, 14>, B},
    {"PF6_L", Field<PK, 15>, B},
    {"PA_L", Field<PK, 16>, B},
    {"PB_L", Field<PK, 17>, B},
    {"PC_L", Field<PK, 18>, B},
    {"PD_L", Field<PK, 19>, B},
    {"RMV1", Field<&OP::RMV1>, B},
    {"RMV2", Field<&OP::RMV2>, B},
    {"STE_Type", Field<&OP::STE_Type>, B},
    {"STE_Freq", Field<&OP::STE_Freq>, B},
    {"GroupTalkHold", Field<&OP::GroupTalkHold>, B},
    {"PersonTalkHold", Field<&OP::PersonTalkHold>, B},
    {"PreWave", Field<&OP::PreWave>, B},
    {"Preamble", Field<&OP::Preamble>, B},
    {"Work_FMCH", Field<&OP::Work_FMCH>, B},
    {"FM_VFO", Field<&OP::FM_VFO>, B},
    {"Work_Zone1", Field<&OP::Work_Zone1>, B},
    {"Work_Zone2", Field<&OP::Work_Zone2>, B},
    {"FM_En", Field<&OP::FM_En>, B},
    {"Record_En", Field<&OP::Record_En>, B},
    {"MonType", Field<&OP::MonType>, B},
    {"Lightness", Field<&OP::Lightness>, B},
    {"AutoBKLightTime", Field<&OP::AutoBKLightTime>, B},
    {"Gps", Field<&OP::Gps>, B},
    {"MsgRing", Field<&OP::MsgRing>, B},
    {"FreqDis", Field<&OP::FreqDis>, B},
    {"FmMon", Field<&OP::FmMon>, B},
    {"MainState", Field<&OP::MainState>, B},
    {"SubMode", Field<&OP::SubMode>, B},
    {"TBST", Field<&OP::TBST>, B},
    {"CallRing", Field<&OP::CallRing>, B},
    {"TmZone", Field<&OP::TmZone>, B},
    {"TalkTips", Field<&OP::TalkTips>, B},
    {"OverVoice", Field<&OP::OverVoice>, B},
    {"Start_Char", Field<&OP::Start_Char>, Z, 14},
    {"Password_Char", Field<&OP::Password_Char>, Z, 8},
    {"SqOnVoice", Field<&OP::SqOnVoice>, B},
    {"IdleWait", Field<&OP::IdleWait>, B},
    {"MissCallFilter", Field<&OP::MissCallFilter>, B},
    {"Boot_Sound", Field<&OP::Boot_Sound>, B},
    {"TalkOverPoint", Field<&OP::TalkOverPoint>, B},
    {"MaxVol", Field<&OP::MaxVol>, B},
    {"DigiStunKillEn", Field<&OP::DigiStunKillEn>, B},
    {"RemoteMoniEn", Field<&OP::RemoteMoniEn>, B},
    {"GpsReplyEn", Field<&OP::GpsReplyEn>, B},
    {"Start_Char2", Field<&OP::Start_Char2>, Z, 14},
    {"PfLongTime", Field<&OP::PfLongTime>, B},
    {"VolNoteEn", Field<&OP::VolNoteEn>, B},
    {"AutoRepeater", Field<&OP::AutoRepeater>, B},
    {"DigiMoni", Field<&OP::DigiMoni>, B},
    {"AnaHoldTime", Field<&OP::AnaHoldTime>, B},
    {"DateDisKind", Field<&OP::DateDisKind>, B},
    {"VfoScanFreq0", Field<VF, 0>, D4_5},
    {"VfoScanFreq1", Field<VF, 1>, D4_5},
    {"VfoScanFreq2", Field<VF, 2>, D4_5},
    {"VfoScanFreq3", Field<VF, 3>, D4_5},
    {"UhfAutoRep", Field<&OP::UhfAutoRep>, B},
    {"VhfAutoRep", Field<&OP::VhfAutoRep>, B},
    {"CurTalkPathHold", Field<&OP::CurTalkPathHold>, B},
    {"PriZoneA", Field<&OP::PriZoneA>, B},
    {"PriZoneB", Field<&OP::PriZoneB>, B},
    {"EnSoundEffect", Field<&OP::EnSoundEffect>, B},
    {"DigiMoniCc", Field<&OP::DigiMoniCc>, B},
    {"DigiMoniId", Field<&OP::DigiMoniId>, B},
    {"DigiMoniSlot", Field<&OP::DigiMoniSlot>, B},
    {"LastCallDis", Field<&OP::LastCallDis>, B},
    {"GpsTextUsed", Field<&OP::GpsTextUsed>, B},
    {"RecordDelay", Field<&OP::RecordDelay>, B},
    {"CallModeDisKind", Field<&OP::CallModeDisKind>, B},
    {"BlueToothOn", Field<&OP::BlueToothOn>, B},
    {"MicInBlueTooth", Field<&OP::MicInBlueTooth>, B},
    {"SpkInBlueTooth", Field<&OP::SpkInBlueTooth>, B},
    {"WtRecordNote", Field<&OP::WtRecordNote>, B},
    {"MeasurePeriod", Field<&OP::MeasurePeriod>, B},
    {"BhtMicGain", Field<&OP::BhtMicGain>, B},
    {"BhtSpkGain", Field<&OP::BhtSpkGain>, B},
    {"ChanNumDisKind", Field<&OP::ChanNumDisKind>, B},
    {"MenuDisWorkContact", Field<&OP::MenuDisWorkContact>, B},
    {"WanderPerod", Field<&OP::WanderPerod>, B},
    {"OptFlags1", Field<&OP::OptFlags1>, B},
    {"WanderEffectWait", Field<&OP::WanderEffectWait>, B},
    {"OptFlags2", Field<&OP::OptFlags2>, B},
};

// ---- Channels -----------------------------------------------------------------------------------

// After R2ToneDecGroup (ReadChannelHead); the bytes after Response came with later versions.
using CH = WN600_ChannelData;
// Above(n) excludes n itself. A file of version 1003 has the five rows marked 1002 but not
// ChannelTail6; version 1016 adds ChannelTail6, ResponseEx and ChannelTail7 to ChannelTail9; from
// 1025 on every row is present. ChannelTail4 comes before ChannelTail3 in the file, so sorting the
// rows by name would swap the two values. The 0 before each condition fills the length, which a B
// row does not use.
constexpr FieldRow<CH> kChannelTail[] = {
    {"link_measure", Field<&CH::link_measure>, B},
    {"simplex", Field<&CH::simplex>, B},
    {"AprsUpDate", Field<&CH::AprsUpDate>, B},
    {"DigiAprsUpDate", Field<&CH::DigiAprsUpDate>, B},
    {"AprsUpKind", Field<&CH::AprsUpKind>, B},
    {"DigiAprsUpNum", Field<&CH::DigiAprsUpNum>, B},
    {"Offset_Fre_Ex", Field<&CH::Offset_Fre_Ex>, S2},
    {"CurRoamZone", Field<&CH::CurRoamZone>, B},
    {"Response", Field<&CH::Response>, B},
    {"ChannelTail1", Field<&CH::ChannelTail1>, B, 0, Above(1002)},
    {"ChannelTail2", Field<&CH::ChannelTail2>, B, 0, Above(1002)},
    {"ChannelTail4", Field<&CH::ChannelTail4>, B, 0, Above(1002)},
    {"ChannelTail3", Field<&CH::ChannelTail3>, B, 0, Above(1002)},
    {"ChannelTail5", Field<&CH::ChannelTail5>, B, 0, Above(1002)},
    {"ChannelTail6", Field<&CH::ChannelTail6>, B, 0, Above(1003)},
    {"ResponseEx", Field<&CH::ResponseEx>, B, 0, Above(1012)},
    {"ChannelTail7", Field<&CH::ChannelTail7>, B, 0, Above(1015)},
    {"ChannelTail8", Field<&CH::ChannelTail8>, B, 0, Above(1015)},
    {"ChannelTail9", Field<&CH::ChannelTail9>, B, 0, Above(1015)},
    {"ChannelTail10", Field<&CH::ChannelTail10>, B, 0, Above(1020)},
    {"ChannelTail11", Field<&CH::ChannelTail11>, B, 0, Above(1024)},
};

// ---- Closing settings ---------------------------------------------------------------------------

using AP = WN600_AprsSettingsData;
constexpr auto DUC = &AP::DigiUpChan;
constexpr auto DAS = &AP::DigiAprsSlot;
// These eight bytes get a table of their own because a run of skipped values lies between them and
// the other digital rows.
constexpr auto DRB = &AP::DigiReportBytes;
// The APRS record is filled in three passes, by this table, kDigitalAprs and kDigitalReportBytes,
// because other data lies between them in the file. Joining the tables would read roaming bytes as
// settings.
constexpr FieldRow<AP> kAprs[] = {
    {"AprsUpDate", Field<&AP::AprsUpDate>, B},
    {"AprsTxFreq", Field<&AP::AprsTxFreq>, D4_5},
    {"AprsTxDelay", Field<&AP::AprsTxDelay>, B},
    {"AprsTxCdt", Field<&AP::AprsTxCdt>, B},
    {"AprsCtc", Field<&AP::AprsCtc>, B},
    {"AprsDcs", Field<&AP::AprsDcs>, S2},
    {"AprsTxSpace", Field<&AP::AprsTxSpace>, B},
    {"AprsFixTime", Field<&AP::AprsFixTime>, B},
    {"AprsBeep", Field<&AP::AprsBeep>, B},
    {"FixPoinsion", Field<&AP::FixPoinsion>, B},
    {"LatiDegree", Field<&AP::LatiDegree>, B},
    {"LatiMinInt", Field<&AP::LatiMinInt>, B},
    {"LatiMinMark", Field<&AP::LatiMinMark>, B},
    {"LatiKind", Field<&AP::LatiKind>, B},
    {"LongtiDegree", Field<&AP::LongtiDegree>, B},
    {"LongtiMinInt", Field<&AP::LongtiMinInt>, B},
    {"LongtiMinMark", Field<&AP::LongtiMinMark>, B},
    {"LongtiMinMarkNext", Field<&AP::LongtiMinMarkNext>, B},
    {"DestAdd", Field<&AP::DestAdd>, Z, 6},
    {"DestId", Field<&AP::DestId>, B},
    {"SourceAdd", Field<&AP::SourceAdd>, Z, 6},
    {"SourceId", Field<&AP::SourceId>, B},
    {"GateAdd", Field<&AP::GateAdd>, Z, 20},
    {"GpsTable", Field<&AP::GpsTable>, T, 1},
    {"GpsIcon", Field<&AP::GpsIcon>, T, 1},
    {"AprsTxText", Field<&AP::AprsTxText>, Z, 60},
    {"AprsTxPower", Field<&AP::AprsTxPower>, B},
    {"AprsPrewave", Field<&AP::AprsPrewave>, B},
};
// After the roaming channels and zones.
constexpr FieldRow<AP> kDigitalAprs[] = {
    {"AprsUpKind", Field<&AP::AprsUpKind>, B},
    {"DigiAprsUpDate", Field<&AP::DigiAprsUpDate>, B},
    {"DigiUpNum", Field<&AP::DigiUpNum>, B},
    {"DigiUpAttr", Field<&AP::DigiUpAttr>, B},
    {"DigiUpId", Field<&AP::DigiUpId>, N3},
    {"DigiUpChan0", Field<DUC, 0>, S2},
    {"DigiUpChan1", Field<DUC, 1>, S2},
    {"DigiUpChan2", Field<DUC, 2>, S2},
    {"DigiUpChan3", Field<DUC, 3>, S2},
    {"DigiUpChan4", Field<DUC, 4>, S2},
    {"DigiUpChan5", Field<DUC, 5>, S2},
    {"DigiUpChan6", Field<DUC, 6>, S2},
    {"DigiUpChan7", Field<DUC, 7>, S2},
    {"AprsRoamSet", Field<&AP::AprsRoamSet>, B},
    {"DigiAprsSlot0", Field<DAS, 0>, B},
    {"DigiAprsSlot1", Field<DAS, 1>, B},
    {"DigiAprsSlot2", Field<DAS, 2>, B},
    {"DigiAprsSlot3", Field<DAS, 3>, B},
    {"DigiAprsSlot4", Field<DAS, 4>, B},
    {"DigiAprsSlot5", Field<DAS, 5>, B},
    {"DigiAprsSlot6", Field<DAS, 6>, B},
    {"DigiAprsSlot7", Field<DAS, 7>, B},
    {"AprsBsEnWait", Field<&AP::AprsBsEnWait>, B},
};
// Files above V1013 then hold eight 4-byte values (passed over) and these eight bytes.
constexpr FieldRow<AP> kDigitalReportBytes[] = {
    {"DigiReportBytes0", Field<DRB, 0>, B, 0, Above(1013)}, {"DigiReportBytes1", Field<DRB, 1>, B, 0, Above(1013)},
    {"DigiReportBytes2", Field<DRB, 2>, B, 0, Above(1013)}, {"DigiReportBytes3", Field<DRB, 3>, B, 0, Above(1013)},
    {"DigiReportBytes4", Field<DRB, 4>, B, 0, Above(1013)}, {"DigiReportBytes5", Field<DRB, 5>, B, 0, Above(1013)},
    {"DigiReportBytes6", Field<DRB, 6>, B, 0, Above(1013)}, {"DigiReportBytes7", Field<DRB, 7>, B, 0, Above(1013)},
};
// Eight values of four bytes make 32 bytes to step over in files above version 1013.
constexpr int kDigitalReportValues = 8;

using OX = WN600_OptionalSettingsExData;
// AutoRepeaterB comes before the four frequencies here, whereas the standard table lists it after
// them; this order is the one the file needs. The frequencies are four separate members, not an
// array. Members that exist only from certain versions on are left to ReadGatedTail, which
// continues in the same record.
constexpr FieldRow<OX> kOptionalEx[] = {
    {"AutoRepeaterB", Field<&OX::AutoRepeaterB>, B},
    {"AutoRepFreq0", Field<&OX::AutoRepFreq0>, D4_5},
    {"AutoRepFreq1", Field<&OX::AutoRepFreq1>, D4_5},
    {"AutoRepFreq2", Field<&OX::AutoRepFreq2>, D4_5},
    {"AutoRepFreq3", Field<&OX::AutoRepFreq3>, D4_5},
    {"BookOwnId", Field<&OX::BookOwnId>, B},
    {"StartChUse", Field<&OX::StartChUse>, B},
    {"StartZone1", Field<&OX::StartZone1>, B},
    {"StartZone2", Field<&OX::StartZone2>, B},
    {"StartCurChan1", Field<&OX::StartCurChan1>, B},
    {"StartCurChan2", Field<&OX::StartCurChan2>, B},
    {"BsModeCheck", Field<&OX::BsModeCheck>, B},
    {"TimeBsCheck", Field<&OX::TimeBsCheck>, B},
    {"BsCheckTimes", Field<&OX::BsCheckTimes>, B},
    {"FixRomanStartOp", Field<&OX::FixRomanStartOp>, B},
    {"TxDimWait", Field<&OX::TxDimWait>, B},
    {"DiviDisEn", Field<&OX::DiviDisEn>, B},
    {"LastHeardChanSet", Field<&OX::LastHeardChanSet>, B},
    {"ChanNameColour", Field<&OX::ChanNameColour>, B},
    {"OutRepNote", Field<&OX::OutRepNote>, B},
    {"RxDimWait", Field<&OX::RxDimWait>, B},
    {"TimeRoamOn", Field<&OX::TimeRoamOn>, B},
    {"CurRoamZone", Field<&OX::CurRoamZone>, B},
};

// The tail's groups in file order, which is not the order of their versions: each is there in the
// files of versions above its own, else its bytes are 0. The group of V1017 is bkpic; the others
// fill GatedTail one after the other.
struct TailGroup {
    // Exclusive bound: 1005 means the group first appears in version 1006.
    int above;
    int bytes;
    // Set for a single group, whose byte goes to its own member and takes no place in GatedTail.
    bool bkpic = false;
};
// Without the bkpic byte the groups add up to 34 bytes, which GatedTail must be able to hold; a
// new group raises that sum. Inserting one anywhere but at the end also moves the GatedTail
// positions of all later groups. The two neighbouring groups of 1010 behave like one of four
// bytes.
constexpr TailGroup kTail[] = {
    {1000, 4}, {1005, 1}, {1006, 1}, {1007, 2}, {1008, 4}, {1009, 1}, {1010, 2}, {1010, 2}, {1017, 1, true},
    {1014, 2}, {1015, 1}, {1016, 1}, {1018, 1}, {1019, 1}, {1021, 1}, {1022, 1}, {1023, 3}, {1025, 1},
    {1026, 4}, {1027, 1},
};

using TA = WN600_TalkerAliasSettingsData;
constexpr auto AB = &TA::AliasBytes;
// The name has a fixed length of 27, and the five bytes after it exist from version 1002 on. A
// file of version 1001 goes straight from the name to the AES keys.
constexpr FieldRow<TA> kTalkerAlias[] = {
    {"SctTxTalkAliasEn", Field<&TA::SctTxTalkAliasEn>, B},
    {"SctTxTalkAliasKind", Field<&TA::SctTxTalkAliasKind>, B},
    {"SctRxTalkAliasDis", Field<&TA::SctRxTalkAliasDis>, B},
    {"SctTalkAliasForm", Field<&TA::SctTalkAliasForm>, B},
    {"ExTxTalkAliasName", Field<&TA::ExTxTalkAliasName>, Z, 27},
    {"AliasBytes0", Field<AB, 0>, B, 0, Above(1001)},
    {"AliasBytes1", Field<AB, 1>, B, 0, Above(1001)},
    {"AliasBytes2", Field<AB, 2>, B, 0, Above(1001)},
    {"AliasBytes3", Field<AB, 3>, B, 0, Above(1001)},
    {"AliasBytes4", Field<AB, 4>, B, 0, Above(1001)},
};

// ---- Readers ------------------------------------------------------------------------------------

using NC = NumberCode;

// The first callback gives a slot its defaults and the second reads a stored entry. IDs count from
// 1, so slot 0 gets ID 1.
void ReadChannels(BodyStream& s, WN600Tables& t, const Configuration& cfg) {
    s.List(
        NC::N2, NC::S2, 0, t.ChannelList,
        [](CH& c, int slot) {
            c.ID = static_cast<Integer>(slot + 1);
            c.Valid = 0;
        },
        [&](CH& c, int) {
            ReadChannelHead(s, c);
            // This has to follow ReadChannelHead directly, since the tail rows begin at the byte
            // where the head stops.
            ReadRows(s, c, kChannelTail, cfg);
            // Limits the value to 0 or 1 once the rows have filled it: a stored 7 becomes 1, while
            // 0 stays 0.
            if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
        });
}

void ReadTalkGroups(BodyStream& s, WN600Tables& t, ImportNotes& notes) {
    // Runs before the choice of form, so both start from a reset table. That is why the list's
    // first callback below is empty.
    ResetContactTable(t.TalkGroupList);
    // Only the value 1 selects the packed form; 0, 2 or anything else is read as a list. The
    // header must have been read by now.
    if (t.RadioSettings.Header.TalkGroupsPacked == 1) {
        ReadPackedContacts(ReadPackedAreaOf(s), t.TalkGroupList, "Contacts", notes);
        return;
    }
    s.List(
        NC::N2, NC::S2, 0, t.TalkGroupList, [](ContactData&, int) {},
        [&](ContactData& c, int) { ReadTalkGroupFields(s, c); });
}

// The model's database has more slots than this radio's: the entries past them are checked, counted
// and left out, before the friends are marked.
void ReadContactDatabase(BodyStream& s, WN600Tables& t, ImportNotes& notes) {
    auto& used = t.DigitalContactList;
    // Keeps the number of entries that did not fit, so it can be reported after the import.
    // StagedContacts is handed over here and used again in the next call.
    t.DroppedContacts =
        ReadPackedDatabase(ReadPackedAreaOf(s), kWN600Contacts, used, "RX_Contacts", notes, kDigitalContacts,
                           t.StagedContacts);
    // Needs the staged contacts from the call above, so the two cannot change places.
    ReadFriendSection(s, used, kWN600Contacts, t.StagedContacts);
}

void ReadRoaming(BodyStream& s, WN600Tables& t) {
    // A slot is marked unused by the first callback and becomes valid only when an entry is read
    // into it.
    s.List(
        NC::N2, NC::S2, 0, t.RoamingChannelList, [](RoamingChannelData& r, int) { r.Valid = 0; },
        [&](RoamingChannelData& r, int) {
            r.Valid = 1;
            s.D(4, 5, r.RX_Freq);
            s.D(4, 5, r.TX_Freq);
            s.B(r.CC);
            s.B(r.Slot);
            s.Z(16, r.WCName);
        });
    s.List(
        NC::N2, NC::S2, 0, t.RoamingZoneList,
        [](RoamingZoneData& z, int slot) {
            z.ID = static_cast<Integer>(slot + 1);
            z.Valid = 0;
            z.RomaCH_Count = 0;
            // -1 marks a free member position. Reading overwrites just the first n, so a zone with
            // 3 members keeps -1 from position 3 on.
            z.RomaCH_Index.fill(-1);
        },
        [&](RoamingZoneData& z, int) {
            z.Valid = 1;
            s.Z(16, z.Name);
            // The count is stored in the zone and also limits the loop below; the member bytes
            // follow it directly in the file.
            const int n = ReadMemberCount(s, z.RomaCH_Count, kRoamingZoneMembers);
            for (int m = 0; m < n; ++m) s.B(z.RomaCH_Index[static_cast<std::size_t>(m)]);
        });
}

void ReadGatedTail(BodyStream& s, WN600_OptionalSettingsExData& x) {
    // Position in GatedTail, carried across groups. It advances for absent groups too, so a given
    // byte has the same index whatever the version.
    std::size_t at = 0;
    for (const auto& group : kTail) {
        // Only reading depends on this; the loop below still runs for an absent group and writes
        // zeros. In a version 1006 file the groups of 1000 and 1005 supply 5 bytes, and all the
        // rest become 0.
        const bool present = s.version() > group.above;
        for (int k = 0; k < group.bytes; ++k) {
            // Only the chosen side of the conditional is evaluated, so the bkpic byte does not
            // advance the position.
            Byte& b = group.bkpic ? x.bkpic : x.GatedTail[at++];
            b = present ? s.B() : 0;
        }
    }
}

// Three layouts: up to version 1004 there are no keys, from 1005 to 1010 a key's text is 32 long,
// and from 1011 on it is 64. The flag and second value follow each key in both stored forms.
void ReadAesKeys(BodyStream& s, WN600Tables& t) {
    const bool present = s.version() > 1004;
    const int keyBytes = s.version() > 1010 ? 64 : 32;
    for (auto& k : t.AesKeyList) {
        // Clears the entry before the version check, so importing an older file leaves no keys
        // from an earlier import in the table. No count is stored: each entry of the list is read,
        // which makes the list's size part of the file layout.
        k = WN600_AesKeyData{};
        if (!present) continue;
        s.T(keyBytes, k.Key);
        s.B(k.KeyFlag);
        s.B(k.KeySecond);
    }
}

}  // namespace

// The calls follow the file layout and each starts where the one before stopped, so none may be
// skipped or reordered, even if its result is not wanted.
void Get_FileData_Ver_WN600(BodyStream& s, WN600Tables& t, const Configuration& cfg, ImportNotes& notes) {
    // Taken from the stream before any field is read, because the version conditions depend on it
    // and not on Header.Version.
    t.FileVersion = s.version();
    auto& rs = t.RadioSettings;
    ReadRows(s, rs.Header, kHeader, cfg);
    // The second tone member is passed separately, since this record has an UncodeTones2 of its
    // own.
    ReadFiveToneSection(s, rs.FiveTone, rs.FiveTone.UncodeTones2, 7);
    ReadDtmfSection(s, rs.Dtmf);
    ReadTwoToneSection(s, rs.TwoTone);
    ReadRows(s, rs.Optional, kOptional, cfg);
    ReadAlarmSection(s, rs.Alarm, rs.Alarm.AlarmContact);
    ReadOneKeySection(s, rs.OneKey);

    ReadChannels(s, t, cfg);
    ReadRadioIdSection(s, t.RadioIDList, 26);
    ReadZoneSection(s, t.ZoneList);
    ReadScanListSection(s, t.ScanLists);
    ReadAddressBookSection(s, t.AddressBookList);
    ReadTalkGroups(s, t, notes);
    ReadContactDatabase(s, t, notes);
    ReadPrefabSmsSection(s, t.PrefabSmsList);
    ReadFmChannelSection(s, t.FMChannelList);
    ReadRxGroupSection(s, t.RxGroupLists);
    ReadEncryptionCodeSection(s, t.EncryptionCodeList);
    // This list uses B for both of its number codes, where the channel, talk group and roaming
    // lists use N2 and S2. Copying one of those calls would misread it.
    s.List(
        NC::B, NC::B, 0, t.AutoRepeaterOffsetList, [](Double& f, int) { f = 0; },
        [&](Double& f, int) { s.D(3, 5, f); });
    ReadTwoToneDecodeSection(s, t.TwoToneDecodeList);

    // No count precedes the steps; the loop reads as many as the table has, so resizing
    // AlertToneList would shift all that follows.
    for (AlertToneData& step : t.AlertToneList) {
        s.N(2, step.Freq);
        s.N(2, step.Time);
    }
    s.Z(32, t.GpsTemplateText);
    ReadRows(s, t.AprsSettings, kAprs, cfg);
    // The roaming lists lie between the two parts of the APRS settings, which is why the record is
    // only half filled at this point.
    ReadRoaming(s, t);
    ReadRows(s, t.AprsSettings, kDigitalAprs, cfg);
    // The rows of kDigitalReportBytes carry the same bound, and the two must stay equal: a version
    // 1013 file has neither part, a version 1014 file has both.
    if (s.version() > 1013) {
        // The values are read without a target purely to move the stream on to the eight report
        // bytes.
        for (int k = 0; k < kDigitalReportValues; ++k) s.N(4);
    }
    ReadRows(s, t.AprsSettings, kDigitalReportBytes, cfg);
    ReadRows(s, t.OptionalSettingsEx, kOptionalEx, cfg);
    // Must come right after kOptionalEx, as it continues the same record in the file and ends
    // where the talker alias begins.
    ReadGatedTail(s, t.OptionalSettingsEx);
    ReadRows(s, t.TalkerAliasSettings, kTalkerAlias, cfg);
    ReadAesKeys(s, t);
}

}  // namespace k230r
