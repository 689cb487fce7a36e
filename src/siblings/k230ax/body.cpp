/*
 * Reads the binary body of a configuration file into K230AXTables. Get_FileData_Ver_K230AX opens
 * the stream and picks the gate column, then ReadK230AXBody runs the block readers in turn, and
 * the readers here walk tables of FieldRow. They all share one stream position: each block starts
 * where the one before stopped, so a row too many, too few or of the wrong length shifts
 * everything after it. Rows can carry a version gate for each of two models and a value for fields
 * that the file lacks. A FileReadError anywhere on this path ends as a message and a false result.
 */
#include "siblings/k230ax/body.h"

#include "files/body_reader.h"
#include "siblings/common/field_rows.h"
#include "siblings/k230ax/alarm_aprs.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/k230ax/database_blocks.h"
#include "siblings/k230ax/k230ax.h"

namespace k230r {

namespace {

using enum FieldCode;
// Counts and entry numbers are one byte each.
constexpr auto kOneByte = NumberCode::B;

// ---- Head ---------------------------------------------------------------------------------------

using HD = K230AXHeader;
// ContactsPacked is itself gated, so the version must be known before the first byte is read; it
// comes from the stream and not from the Version field one row up. A V1252 file lacks the byte and
// gets 1, a V1253 file has it read.
constexpr FieldRow<HD> kHeader[] = {
    {"Model", Field<&HD::Model>, T, 8},
    {"BandCode", Field<&HD::BandCode>, S2},
    {"Version", Field<&HD::Version>, T, 4},
    {"ContactsPacked", Field<&HD::ContactsPacked>, B, 0, Since(1253), AbsentIs(1)},
};

// ---- 5-tone -------------------------------------------------------------------------------------

using FT = K230AXFiveToneSettings;
// Older files keep six decode tones; the field is read once either way.
constexpr FieldRow<FT> kFiveTone[] = {
    {"UncodeAck", Field<&FT::UncodeAck>, B},
    {"UncodeToneSet", Field<&FT::UncodeToneSet>, B},
    {"UncodeToneCount", Field<&FT::UncodeToneCount>, B},
    {"UncodeToneLong", Field<&FT::UncodeToneLong>, B},
    {"UncodeTones2", Field<&FT::UncodeTones2>, Z, 6, Until(1238), {Absent::Keep}, Never()},
    {"UncodeTones2", Field<&FT::UncodeTones2>, Z, 7, Since(1239), {Absent::Keep}},
    {"EncodeDelay", Field<&FT::EncodeDelay>, B},
    {"EndTM", Field<&FT::EndTM>, B},
    {"LockOutTM", Field<&FT::LockOutTM>, B},
    {"UncodeResetTime", Field<&FT::UncodeResetTime>, B},
    {"FirstDelay", Field<&FT::FirstDelay>, B},
    {"Beep", Field<&FT::Beep>, B},
    {"ANI_InterChar", Field<&FT::ANI_InterChar>, B},
    {"StopTimeCode", Field<&FT::StopTimeCode>, B},
    {"StopTime", Field<&FT::StopTime>, B},
    {"DecodeTime", Field<&FT::DecodeTime>, B},
    {"FirstDelayAfterStop", Field<&FT::FirstDelayAfterStop>, B},
};
// After the ID list, the start and end codes and the code list.
constexpr FieldRow<FT> kFiveToneLate[] = {
    {"FiveToneExtra1", Field<&FT::FiveToneExtra1>, B, 0, Since(1283), {}, Since(1029)},
    {"FiveToneExtra2", Field<&FT::FiveToneExtra2>, B, 0, Since(1294), {}, Since(1045)},
};

using FD = FiveToneInfoCodeData;
// These texts are 13 and 16 long, where the code list below has 40 and 8, so the two tables can't
// share their Tones and ToneShow rows.
constexpr FieldRow<FD> kFiveToneId[] = {
    {"CodeType", Field<&FD::CodeType>, B},
    {"UncodeAck", Field<&FD::UncodeAck>, B},
    {"ToneCount", Field<&FD::ToneCount>, B},
    {"Tones", Field<&FD::Tones>, Z, 13},
    {"ToneShow", Field<&FD::ToneShow>, Z, 16},
};

using FE = FiveToneIdData;
// ID and Valid have no row because the file doesn't hold them; the callbacks in ReadK230AXFiveTone
// set both.
constexpr FieldRow<FE> kFiveToneCode[] = {
    {"CodeType", Field<&FE::CodeType>, B},
    {"ToneSet", Field<&FE::ToneSet>, B},
    {"ToneCount", Field<&FE::ToneCount>, B},
    {"ToneLong", Field<&FE::ToneLong>, B},
    {"Tones", Field<&FE::Tones>, Z, 40},
    {"ToneShow", Field<&FE::ToneShow>, Z, 8},
};
// A start or end code after its ToneCount, when that is not 0.
constexpr FieldRow<FE> kFiveToneBound[] = {
    {"Tones", Field<&FE::Tones>, Z, 40},
    {"ToneSet", Field<&FE::ToneSet>, B},
    {"ToneLong", Field<&FE::ToneLong>, B},
};

// ---- DTMF ---------------------------------------------------------------------------------------

using DT = K230AXDtmfSettings;
// This run comes after the code list and the four single codes, not at the start of the block as
// in the 5-tone and 2-tone blocks.
constexpr FieldRow<DT> kDtmf[] = {
    {"InterCode", Field<&DT::InterCode>, B},
    {"GroupCode", Field<&DT::GroupCode>, B},
    {"UncodeAck", Field<&DT::UncodeAck>, B},
    {"TM", Field<&DT::TM>, B},
    {"EncodeDelay", Field<&DT::EncodeDelay>, B},
    {"DECTM", Field<&DT::DECTM>, B},
    {"ID", Field<&DT::ID>, T, 3},
    {"Beep", Field<&DT::Beep>, B},
    {"ENDTM", Field<&DT::ENDTM>, B},
    {"LOCKOUTTM", Field<&DT::LOCKOUTTM>, B},
    {"Speed", Field<&DT::Speed>, B},
    {"PTTID", Field<&DT::PTTID>, B},
    {"D_Code", Field<&DT::D_Code>, B},
};

using DC = DtmfCodeData;
// The length of 16 must stay equal to the one ReadK230AXDtmf passes for the start, end, kill and
// stun codes, which fill the same record without this table.
constexpr FieldRow<DC> kDtmfCode[] = {
    {"Length", Field<&DC::Length>, B},
    {"Code", Field<&DC::Code>, Z, 16},
};

// ---- 2-tone -------------------------------------------------------------------------------------

using TT = K230AXTwoToneSettings;
constexpr FieldRow<TT> kTwoTone[] = {
    {"Tone1", Field<&TT::Tone1>, B},       {"Tone2", Field<&TT::Tone2>, B},
    {"LongTone", Field<&TT::LongTone>, B}, {"Interval", Field<&TT::Interval>, B},
    {"ResetTime", Field<&TT::ResetTime>, B}, {"Beep", Field<&TT::Beep>, B},
};

using TE = TwoToneEncodeData;
// Holds only what the file stores for an entry. ID and Valid are set by the callbacks in
// ReadK230AXTwoTone.
constexpr FieldRow<TE> kTwoToneCode[] = {
    {"FirstTone", Field<&TE::FirstTone>, D2_1},
    {"SecondTone", Field<&TE::SecondTone>, D2_1},
    {"ToneShow", Field<&TE::ToneShow>, Z, 8},
};

// ---- Optional settings --------------------------------------------------------------------------

// A K410AX file holds every row of its column in every version.
using OP = K230AXOptionalSettings;
// Members that are arrays; Field<KF, 3> stands for element 3, so the elements can have rows, names
// and gates of their own.
constexpr auto KF = &OP::KeyFunctions;
constexpr auto PK = &OP::PfKeys;
constexpr auto VF = &OP::VfoScanFreq;
// The gate after the length is the K230AX's, the last one the K410AX's; a row without a gate for a
// column is held there in every version. PowerSave is thus read from a K230AX file and never from
// a K410AX one, while BlueToothOn needs V1232 in the first and is held throughout in the second.
// Names such as PF1_S occur twice, but their gates exclude each other, so a file supplies either
// the 10 KeyFunctions or the 20 PfKeys. Rows must stay in file order, whatever their versions.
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
    {"PowerSave", Field<&OP::PowerSave>, B, 0, {}, {}, Never()},
    {"VOX", Field<&OP::VOX>, B, 0, {}, {}, Never()},
    {"VOX_Delay", Field<&OP::VOX_Delay>, B, 0, {}, {}, Never()},
    {"ScanType", Field<&OP::ScanType>, B},
    {"MicLevel", Field<&OP::MicLevel>, B},
    {"PF1_S", Field<KF, 0>, B, 0, {}, {}, Never()},
    {"PF2_S", Field<KF, 1>, B, 0, {}, {}, Never()},
    {"PF3_S", Field<KF, 2>, B, 0, {}, {}, Never()},
    {"P1_S", Field<KF, 3>, B, 0, {}, {}, Never()},
    {"P2_S", Field<KF, 4>, B, 0, {}, {}, Never()},
    {"PF1_L", Field<KF, 5>, B, 0, {}, {}, Never()},
    {"PF2_L", Field<KF, 6>, B, 0, {}, {}, Never()},
    {"PF3_L", Field<KF, 7>, B, 0, {}, {}, Never()},
    {"P1_L", Field<KF, 8>, B, 0, {}, {}, Never()},
    {"P2_L", Field<KF, 9>, B, 0, {}, {}, Never()},
    // The K410AX's 20 keys, short presses then long.
    {"PF1_S", Field<PK, 0>, B, 0, Never(), {}, Always()},
    {"PF2_S", Field<PK, 1>, B, 0, Never(), {}, Always()},
    {"PF3_S", Field<PK, 2>, B, 0, Never(), {}, Always()},
    {"PF4_S", Field<PK, 3>, B, 0, Never(), {}, Always()},
    {"PF5_S", Field<PK, 4>, B, 0, Never(), {}, Always()},
    {"PF6_S", Field<PK, 5>, B, 0, Never(), {}, Always()},
    {"PA_S", Field<PK, 6>, B, 0, Never(), {}, Always()},
    {"PB_S", Field<PK, 7>, B, 0, Never(), {}, Always()},
    {"PC_S", Field<PK, 8>, B, 0, Never(), {}, Always()},
    {"PD_S", Field<PK, 9>, B, 0, Never(), {}, Always()},
    {"PF1_L", Field<PK, 10>, B, 0, Never(), {}, Always()},
    {"PF2_L", Field<PK, 11>, B, 0, Never(), {}, Always()},
    {"PF3_L", Field<PK, 12>, B, 0, Never(), {}, Always()},
    {"PF4_L", Field<PK, 13>, B, 0, Never(), {}, Always()},
    {"PF5_L", Field<PK, 14>, B, 0, Never(), {}, Always()},
    {"PF6_L", Field<PK, 15>, B, 0, Never(), {}, Always()},
    {"PA_L", Field<PK, 16>, B, 0, Never(), {}, Always()},
    {"PB_L", Field<PK, 17>, B, 0, Never(), {}, Always()},
    {"PC_L", Field<PK, 18>, B, 0, Never(), {}, Always()},
    {"PD_L", Field<PK, 19>, B, 0, Never(), {}, Always()},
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
    {"FailAlarm", Field<&OP::FailAlarm>, B, 0, {}, {}, Never()},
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
    {"VoxHeadset", Field<&OP::VoxHeadset>, B, 0, {}, {}, Never()},
    {"Start_Char", Field<&OP::Start_Char>, Z, 14},
    {"Password_Char", Field<&OP::Password_Char>, Z, 8},
    {"Voice_Note", Field<&OP::Voice_Note>, B, 0, {}, {}, Never()},
    {"SqOnVoice", Field<&OP::SqOnVoice>, B},
    {"IdleWait", Field<&OP::IdleWait>, B},
    {"MissCallFilter", Field<&OP::MissCallFilter>, B},
    {"Boot_Sound", Field<&OP::Boot_Sound>, B},
    {"TalkOverPoint", Field<&OP::TalkOverPoint>, B},
    {"MaxVol", Field<&OP::MaxVol>, B},
    {"DigiStunKillEn", Field<&OP::DigiStunKillEn>, B},
    {"RemoteMoniEn", Field<&OP::RemoteMoniEn>, B},
    {"GpsReplyEn", Field<&OP::GpsReplyEn>, B},
    {"ContactOutSetEn", Field<&OP::ContactOutSetEn>, B, 0, {}, {}, Never()},
    {"Start_Char2", Field<&OP::Start_Char2>, Z, 14},
    {"PfLongTime", Field<&OP::PfLongTime>, B},
    {"VolNoteEn", Field<&OP::VolNoteEn>, B},
    {"AutoRepeater", Field<&OP::AutoRepeater>, B},
    {"DigiMoni", Field<&OP::DigiMoni>, B},
    {"ManDownWait", Field<&OP::ManDownWait>, B, 0, {}, {}, Never()},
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
    {"MsgOacsuSet", Field<&OP::MsgOacsuSet>, B, 0, {}, {}, Never()},
    {"DigiMoniCc", Field<&OP::DigiMoniCc>, B},
    {"DigiMoniId", Field<&OP::DigiMoniId>, B},
    {"DigiMoniSlot", Field<&OP::DigiMoniSlot>, B},
    {"LastCallDis", Field<&OP::LastCallDis>, B},
    {"EarMaxVol", Field<&OP::EarMaxVol>, B, 0, {}, {}, Never()},
    {"GpsTextUsed", Field<&OP::GpsTextUsed>, B},
    {"RecordDelay", Field<&OP::RecordDelay>, B},
    {"CallModeDisKind", Field<&OP::CallModeDisKind>, B},
    {"BlueToothOn", Field<&OP::BlueToothOn>, B, 0, Since(1232)},
    {"MicInBlueTooth", Field<&OP::MicInBlueTooth>, B, 0, Since(1232)},
    {"SpkInBlueTooth", Field<&OP::SpkInBlueTooth>, B, 0, Since(1232)},
    {"WtRecordNote", Field<&OP::WtRecordNote>, B, 0, Since(1232)},
    {"MeasurePeriod", Field<&OP::MeasurePeriod>, B, 0, Since(1235), AbsentIs(5)},
    {"BhtMicGain", Field<&OP::BhtMicGain>, B, 0, Since(1236)},
    {"BhtSpkGain", Field<&OP::BhtSpkGain>, B, 0, Since(1236)},
    {"ChanNumDisKind", Field<&OP::ChanNumDisKind>, B, 0, Since(1236)},
    {"MenuDisWorkContact", Field<&OP::MenuDisWorkContact>, B, 0, Since(1236)},
    {"WanderPerod", Field<&OP::WanderPerod>, B, 0, Since(1236)},
    {"LockDisplayFlags", Field<&OP::LockDisplayFlags>, B, 0, Since(1237)},
    {"WanderEffectWait", Field<&OP::WanderEffectWait>, B, 0, Since(1237)},
    {"CallMsgFlags", Field<&OP::CallMsgFlags>, B, 0, Since(1238)},
};

// The tail's groups are not in version order: the V1281 byte is followed by the V1291, V1298 and
// V1288 groups, and the talker alias of V1254 comes last. A K410AX file holds the rows up to
// CurRoamZone, without AprsDistanceDis and MenuLowPower, in every version; its own runs follow.
using OX = K230AXOptionalSettingsEx;
// Each gate is tested by itself, so a skipped row doesn't end the run: a V1290 file holds
// SmsFormatEx (V1281), skips the V1291 and V1298 bytes, and goes on with ChanInfoDisplay (V1288).
// Sorting the rows by version would therefore misread newer files. Before V1241 the first four
// AutoRepFreq fields take RxLow and RxHigh, with index 1 for the first pair and 0 for the second,
// and before V1245 the two StartCurChan fields become 250.
constexpr FieldRow<OX> kOptionalTail[] = {
    {"AutoRepeaterB", Field<&OX::AutoRepeaterB>, B, 0, Since(1241)},
    {"AutoRepFreq0", Field<&OX::AutoRepFreq0>, D4_5, 0, Since(1241), {Absent::RxLow, 1}},
    {"AutoRepFreq1", Field<&OX::AutoRepFreq1>, D4_5, 0, Since(1241), {Absent::RxHigh, 1}},
    {"AutoRepFreq2", Field<&OX::AutoRepFreq2>, D4_5, 0, Since(1241), {Absent::RxLow, 0}},
    {"AutoRepFreq3", Field<&OX::AutoRepFreq3>, D4_5, 0, Since(1241), {Absent::RxHigh, 0}},
    {"BookOwnId", Field<&OX::BookOwnId>, B, 0, Since(1242)},
    {"AprsDistanceDis", Field<&OX::AprsDistanceDis>, B, 0, Since(1243), {}, Never()},
    {"StartChUse", Field<&OX::StartChUse>, B, 0, Since(1245)},
    {"StartZone1", Field<&OX::StartZone1>, B, 0, Since(1245)},
    {"StartZone2", Field<&OX::StartZone2>, B, 0, Since(1245)},
    {"StartCurChan1", Field<&OX::StartCurChan1>, B, 0, Since(1245), AbsentIs(250)},
    {"StartCurChan2", Field<&OX::StartCurChan2>, B, 0, Since(1245), AbsentIs(250)},
    {"MenuLowPower", Field<&OX::MenuLowPower>, B, 0, Since(1245), {}, Never()},
    {"BsModeCheck", Field<&OX::BsModeCheck>, B, 0, Since(1247)},
    {"TimeBsCheck", Field<&OX::TimeBsCheck>, B, 0, Since(1247)},
    {"BsCheckTimes", Field<&OX::BsCheckTimes>, B, 0, Since(1248)},
    {"FixRomanStartOp", Field<&OX::FixRomanStartOp>, B, 0, Since(1248)},
    {"TxDimWait", Field<&OX::TxDimWait>, B, 0, Since(1249)},
    {"DiviDisEn", Field<&OX::DiviDisEn>, B, 0, Since(1251)},
    {"LastHeardChanSet", Field<&OX::LastHeardChanSet>, B, 0, Since(1251)},
    {"ChanNameColour", Field<&OX::ChanNameColour>, B, 0, Since(1255)},
    {"OutRepNote", Field<&OX::OutRepNote>, B, 0, Since(1255)},
    {"RxDimWait", Field<&OX::RxDimWait>, B, 0, Since(1255)},
    {"TimeRoamOn", Field<&OX::TimeRoamOn>, B, 0, Since(1255)},
    {"CurRoamZone", Field<&OX::CurRoamZone>, B, 0, Since(1255)},
    {"RoamEffectChanDis", Field<&OX::RoamEffectChanDis>, B, 0, Since(1256), {}, Never()},
    {"FixTimeMute", Field<&OX::FixTimeMute>, B, 0, Since(1256), {}, Never()},
    {"ComVersion", Field<&OX::ComVersion>, B, 0, Since(1257), {}, Never()},
    {"OutNoteTimes", Field<&OX::OutNoteTimes>, B, 0, Since(1258), {}, Never()},
    {"StartTestGps", Field<&OX::StartTestGps>, B, 0, Since(1259), {}, Never()},
    {"StartResetEn", Field<&OX::StartResetEn>, B, 0, Since(1260), {}, Never()},
    {"BtHoldTime", Field<&OX::BtHoldTime>, B, 0, Since(1262), {}, Never()},
    {"BtRxDelay", Field<&OX::BtRxDelay>, B, 0, Since(1263), {}, Never()},
    {"OptExByte1264", Field<&OX::OptExByte1264>, B, 0, Since(1264), {}, Never()},
    {"BtPttHold", Field<&OX::BtPttHold>, B, 0, Since(1265), {}, Never()},
    {"VhfAutoRep1", Field<&OX::VhfAutoRep1>, B, 0, Since(1265), {}, Never()},
    {"UhfAutoRep1", Field<&OX::UhfAutoRep1>, B, 0, Since(1265), {}, Never()},
    {"VhfAutoRep2", Field<&OX::VhfAutoRep2>, B, 0, Since(1265), {}, Never()},
    {"UhfAutoRep2", Field<&OX::UhfAutoRep2>, B, 0, Since(1265), {}, Never()},
    {"BtSleepTime", Field<&OX::BtSleepTime>, B, 0, Since(1266), {}, Never()},
    {"GpsMode", Field<&OX::GpsMode>, B, 0, Since(1266), {}, Never()},
    {"SteTime", Field<&OX::SteTime>, B, 0, Since(1266), {}, Never()},
    {"CallSignDisColour", Field<&OX::CallSignDisColour>, B, 0, Since(1266), {}, Never()},
    {"AutoRepFreq4", Field<&OX::AutoRepFreq4>, D4_5, 0, Since(1267), {}, Never()},
    {"AutoRepFreq5", Field<&OX::AutoRepFreq5>, D4_5, 0, Since(1267), {}, Never()},
    {"AutoRepFreq6", Field<&OX::AutoRepFreq6>, D4_5, 0, Since(1267), {}, Never()},
    {"AutoRepFreq7", Field<&OX::AutoRepFreq7>, D4_5, 0, Since(1267), {}, Never()},
    {"DialGroupHold", Field<&OX::DialGroupHold>, B, 0, Since(1270), {}, Never()},
    {"DialPrivateHold", Field<&OX::DialPrivateHold>, B, 0, Since(1270), {}, Never()},
    {"ChanNameColourB", Field<&OX::ChanNameColourB>, B, 0, Since(1273), {}, Never()},
    {"EncryptType", Field<&OX::EncryptType>, B, 0, Since(1273), {}, Never()},
    {"StandbyCharColour", Field<&OX::StandbyCharColour>, B, 0, Since(1274), {}, Never()},
    {"bkpic", Field<&OX::bkpic>, B, 0, Since(1276), {}, Never()},
    {"TotPredict", Field<&OX::TotPredict>, B, 0, Since(1277), {}, Never()},
    {"TxPowerAgc", Field<&OX::TxPowerAgc>, B, 0, Since(1277), {}, Never()},
    {"ZoneNameColourA", Field<&OX::ZoneNameColourA>, B, 0, Since(1279), {}, Never()},
    {"ZoneNameColourB", Field<&OX::ZoneNameColourB>, B, 0, Since(1279), {}, Never()},
    {"AutoShutdownType", Field<&OX::AutoShutdownType>, B, 0, Since(1279), {}, Never()},
    {"SmsFormatEx", Field<&OX::SmsFormatEx>, B, 0, Since(1281), {}, Never()},
    {"OptExByte1291", Field<&OX::OptExByte1291>, B, 0, Since(1291), {}, Never()},
    {"OptExByte1298", Field<&OX::OptExByte1298>, B, 0, Since(1298), {}, Never()},
    {"ChanInfoDisplay", Field<&OX::ChanInfoDisplay>, B, 0, Since(1288), {}, Never()},
    {"AnaIdleChanTone", Field<&OX::AnaIdleChanTone>, B, 0, Since(1288), {}, Never()},
    {"DateDisFormat", Field<&OX::DateDisFormat>, B, 0, Since(1288), {}, Never()},
    {"AnaMicGain", Field<&OX::AnaMicGain>, B, 0, Since(1288), {}, Never()},
};

using TA = K230AXTalkerAliasSettings;
// All five rows share one gate, so the block is there as a whole from V1254 or takes no bytes in
// an older K230AX file.
constexpr FieldRow<TA> kTalkerAlias[] = {
    {"SctTxTalkAliasEn", Field<&TA::SctTxTalkAliasEn>, B, 0, Since(1254)},
    {"SctTxTalkAliasKind", Field<&TA::SctTxTalkAliasKind>, B, 0, Since(1254)},
    {"SctRxTalkAliasDis", Field<&TA::SctRxTalkAliasDis>, B, 0, Since(1254)},
    {"SctTalkAliasForm", Field<&TA::SctTalkAliasForm>, B, 0, Since(1254)},
    {"ExTxTalkAliasName", Field<&TA::ExTxTalkAliasName>, Z, 27, Since(1254)},
};

// Replaces the whole text, not just its first character, so nothing of an earlier value stays
// behind. N is deduced, which lets one helper serve texts of any length.
template <std::size_t N>
void Empty(FixedText<N>& text) {
    text = FixedText<N>{};
}

// One block a line, in file order.
constexpr K230AXBlockReader kBlocks[] = {
    &ReadK230AXHeader,
    &ReadK230AXFiveTone,
    &ReadK230AXDtmf,
    &ReadK230AXTwoTone,
    &ReadK230AXOptional,
    &ReadK230AXAlarm,
    &ReadK230AXOneKey,
    &ReadK230AXChannels,
    &ReadK230AXRadioIds,
    &ReadK230AXZones,
    &ReadK230AXScanLists,
    &ReadK230AXAddressBook,
    &ReadK230AXTalkGroups,
    &ReadK230AXContactDatabase,
    &ReadK230AXPrefabSms,
    &ReadK230AXFmChannels,
    &ReadK230AXRxGroups,
    &ReadK230AXEncryptionCodes,
    &ReadK230AXRepeaterOffsets,
    &ReadK230AXTwoToneDecode,
    &ReadK230AXAprs,
    &ReadK230AXRoaming,
    &ReadK230AXAprsLate,
    &ReadK230AXOptionalTail,
    &ReadK230AXKeyLists,
};

}  // namespace

void ReadK230AXHeader(BodyStream& s, K230AXTables& t, const Configuration& cfg) { ReadRows(s, t.Header, kHeader, cfg); }

// The order of the calls is the order in the file: settings, ID list, start code, end code, code
// list, late bytes. None of these parts can be skipped or moved, as only reading one brings the
// stream to the next.
void ReadK230AXFiveTone(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    auto& f = t.FiveTone;
    // Just one of the two UncodeTones2 rows applies: a V1238 file gives 6 tones, a V1239 file 7,
    // and a K410AX file 7 in every version. Absent::Keep makes the row that doesn't apply leave
    // the field alone; otherwise skipping the second row in a V1238 file could undo what the first
    // has just read.
    ReadRows(s, f, kFiveTone, cfg);
    // The reset callback gives an entry its empty state, and the read callback fills the entries
    // that the file names. The list can be sparse, which is why each entry comes with its number.
    s.List(kOneByte, kOneByte, 1, f.InfoCode, &Init5ToneIdList_K230AX, [&](FD& e, int) { ReadRows(s, e, kFiveToneId, cfg); });
    // A start or end code of no tones is its count alone; the rest keeps what it held.
    for (FE* code : {&f.InfoStart, &f.InfoEnd}) {
        // The count is read apart from kFiveToneBound because it decides whether that table is
        // read at all. Adding ToneCount to the table would consume a second byte and shift the
        // rest of the body.
        s.B(code->ToneCount);
        if (code->ToneCount != 0) ReadRows(s, *code, kFiveToneBound, cfg);
    }
    s.List(
        kOneByte, kOneByte, 1, f.Info,
        [](FE& e, int slot) {
            // The ID follows from the position, slot 0 having ID 1, so an entry that the file
            // doesn't list still has its number.
            e.ID = static_cast<Integer>(slot + 1);
            // Valid tells listed entries from the others: it is 0 here and becomes 1 only in the
            // read callback below.
            e.Valid = 0;
            e.CodeType = e.ToneSet = e.ToneCount = 0;
            // The only numeric default here that isn't 0 apart from the ID; an entry read from the
            // file gets its own ToneLong in its place.
            e.ToneLong = 70;
            Empty(e.Tones);
        },
        [&](FE& e, int) {
            e.Valid = 1;
            ReadRows(s, e, kFiveToneCode, cfg);
        });
    // The two models gained these bytes at different versions. A K230AX file of V1290 holds
    // FiveToneExtra1 (V1283) but not FiveToneExtra2 (V1294); a K410AX file of V1030 also holds
    // just the first, by its gates of V1029 and V1045.
    ReadRows(s, f, kFiveToneLate, cfg);
}

void ReadK230AXDtmf(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    auto& d = t.Dtmf;
    // This list passes 0 where the 5-tone and 2-tone lists pass 1, so its entry numbers must not
    // be treated like theirs. Length 0 marks an unused entry; there is no Valid flag to set as in
    // the other lists.
    s.List(
        kOneByte, kOneByte, 0, d.EncInfo, [](DC& e, int) { e.Length = 0; }, [&](DC& e, int) { ReadRows(s, e, kDtmfCode, cfg); });
    // A code of length 0 is its length alone.
    for (DC* code : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
        // With a length of 0, the next byte is already the length of the following code, so four
        // empty codes take four bytes in all. The order in the braces is the file's: start, end,
        // kill, stun.
        s.B(code->Length);
        // The text field has a fixed size of 16 whatever the length says; Length tells how much of
        // it counts, not how much to read.
        if (code->Length != 0) s.Z(16, code->Code);
    }
    ReadRows(s, d, kDtmf, cfg);
}

void ReadK230AXTwoTone(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    auto& tt = t.TwoTone;
    // The settings come first here and the list ends the block. A field added to either table
    // moves the start of the next block, the optional settings.
    ReadRows(s, tt, kTwoTone, cfg);
    // As in the 5-tone code list, an entry has its ID from the slot and Valid 0 until the file
    // names it. Clearing the tones and the text as well keeps an unlisted entry from showing
    // values of a file read earlier into the same tables.
    s.List(
        kOneByte, kOneByte, 1, tt.Inf,
        [](TE& e, int slot) {
            e.ID = static_cast<Integer>(slot + 1);
            e.Valid = 0;
            e.FirstTone = e.SecondTone = 0;
            Empty(e.ToneShow);
        },
        [&](TE& e, int) {
            e.Valid = 1;
            ReadRows(s, e, kTwoToneCode, cfg);
        });
}

void ReadK230AXOptional(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // Covers the optional settings up to V1238 only. Those added from V1241 on lie much later in
    // the body, after the APRS blocks, and go into t.OptionalEx.
    ReadRows(s, t.Optional, kOptional, cfg);
}

// The two halves are functions of their own so that a block list can also name them one by one,
// with other blocks between them. This joined form is the K230AX's order.
void ReadK230AXOptionalTail(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // The fields must go first: the talker alias dates from V1254 but stands behind even the
    // newest of them.
    ReadK230AXOptionalTailFields(s, t, cfg);
    ReadK230AXTalkerAlias(s, t, cfg);
}

void ReadK230AXOptionalTailFields(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // cfg matters here beyond passing it on, as the receive limits for AutoRepFreq0 to
    // AutoRepFreq3 have no other source in this call.
    ReadRows(s, t.OptionalEx, kOptionalTail, cfg);
}

void ReadK230AXTalkerAlias(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    ReadRows(s, t.TalkerAlias, kTalkerAlias, cfg);
}

// Reads only the front part of the tail. The fields from DialGroupHold (V1270) on are neither read
// nor given a default here, so they keep what t.OptionalEx held.
void ReadK230AXOptionalTailThroughV1267(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // The cut is found by the row's name, so AutoRepFreq7 must keep that name in kOptionalTail,
    // and a row put in ahead of it becomes part of this run too. Taking the rows from the one
    // table keeps both readers in step.
    static constexpr auto kThroughV1267 = RowsThrough(kOptionalTail, "AutoRepFreq7");
    ReadRows(s, t.OptionalEx, kThroughV1267, cfg);
}

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const K230AXBlockReader> K230AXBlocks() { return kBlocks; }

// The order comes from the caller, which lets a model with another layout run its own list through
// the same end check. Errors are not handled here but pass up as FileReadError.
void ReadK230AXBody(BodyStream& s, K230AXTables& t, const Configuration& cfg,
                    std::span<const K230AXBlockReader> blocks) {
    // Stored before the first block, so a block reader can already rely on t.BodyVersion.
    t.BodyVersion = s.version();
    for (const auto read : blocks) read(s, t, cfg);
    // A body must be used up exactly. This is what shows a gate or length that doesn't fit the
    // file when the reads themselves succeed: if a one-byte row is missing from a table, every
    // later field is off by one, and one byte is left at the end.
    if (s.remaining() != 0) throw FileReadError("bytes after the end of the body");
}

// The tables are filled in place, not in a copy. After false, t holds whatever was read before the
// error mixed with its earlier content, so a caller must not go on with it as a complete
// configuration.
bool Get_FileData_Ver_K230AX(std::span<const Byte> body, std::string_view versionTag, K230AXTables& t,
                             const Configuration& cfg, const CodePageConverter& ansi, Notifier& notifier,
                             std::span<const K230AXBlockReader> blocks, int gateColumn) {
    try {
        // Built inside the try so that a FileReadError raised over the body or the version tag
        // ends in the same message as one from a block.
        BodyStream s(body, versionTag, ansi);
        // Has to come before the first read, since the column decides which of a row's two gates
        // counts. It must also fit the block list: a K410AX list with the K230AX column would look
        // for the wrong key rows.
        s.SetGateColumn(gateColumn);
        ReadK230AXBody(s, t, cfg, blocks);
        return true;
    } catch (const FileReadError&) {
        // Only FileReadError is turned into a message; other exceptions, such as a failed
        // allocation, go on to the caller. The text is the same for all read errors, and the
        // exception's own wording is dropped.
        notifier.Show(kBodyReadErrorText, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
}

}  // namespace k230r
