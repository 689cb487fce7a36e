/*
 * Reads the alarm, one-touch key, tone tip, APRS, roaming and key list blocks from a BodyStream
 * into K230AXTables. Most blocks are described by row tables that give each field's name, target,
 * stored form and the versions that hold it, and ReadRows works through them in order. Everything
 * comes from one stream read front to back, so the rows and the calls must follow the order of the
 * file: one field too many or too few shifts all that comes after. Version conditions come in
 * pairs, the first for K230AX files and the second for K410AX files, whose version numbers run
 * separately.
 */
#include "siblings/common/field_rows.h"
#include "siblings/common/stream_sections.h"
#include "siblings/k230ax/alarm_aprs.h"

namespace k230r {

namespace {

using enum FieldCode;

// ---- APRS ---------------------------------------------------------------------------------------

using AP = K230AXAprsSettings;
// These short names stand for array members, so that a row can name a single element: Field<DUC,
// 3> is DigiUpChan[3].
constexpr auto DUC = &AP::DigiUpChan;
constexpr auto DAS = &AP::DigiAprsSlot;
constexpr auto DTG = &AP::DigiUpTg;
constexpr auto DCT = &AP::DigiUpCallType;
constexpr auto RXT = &AP::AprsRxTypes;
constexpr auto ATF = &AP::AnaAprsTxFreq;

// After the GPS template text; the roaming lists follow.
constexpr FieldRow<AP> kAprsFirst[] = {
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
    {"LongtiKind", Field<&AP::LongtiKind>, B},
    {"DestAdd", Field<&AP::DestAdd>, Z, 6},
    {"DestId", Field<&AP::DestId>, B},
    {"SourceAdd", Field<&AP::SourceAdd>, Z, 6},
    {"SourceId", Field<&AP::SourceId>, B},
    {"GateAdd", Field<&AP::GateAdd>, Z, 20},
    {"GpsTable", Field<&AP::GpsTable>, T, 1},
    {"GpsIcon", Field<&AP::GpsIcon>, T, 1},
    {"AprsTxText", Field<&AP::AprsTxText>, Z, 60},
    {"AprsTxPower", Field<&AP::AprsTxPower>, B, 0, Since(1233)},
    {"AprsPrewave", Field<&AP::AprsPrewave>, B, 0, Since(1233)},
};

// After the roaming lists. A K410AX file holds the first rows, up to AprsBsEnWait, in every
// version, and the later ones from V1014 on.
constexpr FieldRow<AP> kAprsSecond[] = {
    {"AprsUpKind", Field<&AP::AprsUpKind>, B, 0, Since(1240)},
    {"DigiAprsUpDate", Field<&AP::DigiAprsUpDate>, B, 0, Since(1240)},
    {"DigiUpNum", Field<&AP::DigiUpNum>, B, 0, Since(1240), AbsentIs(1)},
    {"DigiUpAttr", Field<&AP::DigiUpAttr>, B, 0, Since(1240)},
    {"DigiUpId", Field<&AP::DigiUpId>, N3, 0, Since(1240), AbsentIs(1)},
    {"DigiUpChan0", Field<DUC, 0>, S2, 0, Since(1240)},
    {"DigiUpChan1", Field<DUC, 1>, S2, 0, Since(1240)},
    {"DigiUpChan2", Field<DUC, 2>, S2, 0, Since(1240)},
    {"DigiUpChan3", Field<DUC, 3>, S2, 0, Since(1240)},
    {"DigiUpChan4", Field<DUC, 4>, S2, 0, Since(1240)},
    {"DigiUpChan5", Field<DUC, 5>, S2, 0, Since(1240)},
    {"DigiUpChan6", Field<DUC, 6>, S2, 0, Since(1240)},
    {"DigiUpChan7", Field<DUC, 7>, S2, 0, Since(1240)},
    {"AprsRoamSet", Field<&AP::AprsRoamSet>, B, 0, Since(1244)},
    {"DigiAprsSlot0", Field<DAS, 0>, B, 0, Since(1245)},
    {"DigiAprsSlot1", Field<DAS, 1>, B, 0, Since(1246)},
    {"DigiAprsSlot2", Field<DAS, 2>, B, 0, Since(1246)},
    {"DigiAprsSlot3", Field<DAS, 3>, B, 0, Since(1246)},
    {"DigiAprsSlot4", Field<DAS, 4>, B, 0, Since(1246)},
    {"DigiAprsSlot5", Field<DAS, 5>, B, 0, Since(1246)},
    {"DigiAprsSlot6", Field<DAS, 6>, B, 0, Since(1246)},
    {"DigiAprsSlot7", Field<DAS, 7>, B, 0, Since(1246)},
    {"AprsBsEnWait", Field<&AP::AprsBsEnWait>, B, 0, Since(1251)},
    {"AnaAprsBusy", Field<&AP::AnaAprsBusy>, B, 0, Since(1256), {}, Never()},
    // The fields of V1268 to V1284, up to the receive filters.
    {"AprsExValue1268", Field<&AP::AprsExValue1268>, N4, 0, Since(1268), {}, Never()},
    {"AprsExByte1268", Field<&AP::AprsExByte1268>, B, 0, Since(1268), {}, Never()},
    {"DigiUpTg0", Field<DTG, 0>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpTg1", Field<DTG, 1>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpTg2", Field<DTG, 2>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpTg3", Field<DTG, 3>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpTg4", Field<DTG, 4>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpTg5", Field<DTG, 5>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpTg6", Field<DTG, 6>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpTg7", Field<DTG, 7>, N4, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType0", Field<DCT, 0>, B, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType1", Field<DCT, 1>, B, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType2", Field<DCT, 2>, B, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType3", Field<DCT, 3>, B, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType4", Field<DCT, 4>, B, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType5", Field<DCT, 5>, B, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType6", Field<DCT, 6>, B, 0, Since(1269), {}, Since(1014)},
    {"DigiUpCallType7", Field<DCT, 7>, B, 0, Since(1269), {}, Since(1014)},
    {"AprsExByte1284", Field<&AP::AprsExByte1284>, B, 0, Since(1284), {}, Since(1030)},
};

// After the receive filters' callsigns (V1284) and SSIDs (V1285).
constexpr FieldRow<AP> kAprsLast[] = {
    {"GateAddEx", Field<&AP::GateAddEx>, T, 36, Since(1285), {}, Since(1031)},
    {"AprsDisTime", Field<&AP::AprsDisTime>, B, 0, Since(1286), {}, Since(1033)},
    {"AprsAltitude", Field<&AP::AprsAltitude>, N4, 0, Since(1286), {}, Since(1033)},
    {"RxPosition", Field<RXT, 0>, B, 0, Since(1287), {}, Since(1036)},
    {"RxMicE", Field<RXT, 1>, B, 0, Since(1287), {}, Since(1036)},
    {"RxObject", Field<RXT, 2>, B, 0, Since(1287), {}, Since(1036)},
    {"RxItem", Field<RXT, 3>, B, 0, Since(1287), {}, Since(1036)},
    {"RxMessage", Field<RXT, 4>, B, 0, Since(1287), {}, Since(1036)},
    {"RxWeather", Field<RXT, 5>, B, 0, Since(1287), {}, Since(1036)},
    {"RxNmea", Field<RXT, 6>, B, 0, Since(1287), {}, Since(1036)},
    {"RxStatus", Field<RXT, 7>, B, 0, Since(1287), {}, Since(1036)},
    {"RxOther", Field<RXT, 8>, B, 0, Since(1287), {}, Since(1036)},
    {"AnaAprsTx", Field<&AP::AnaAprsTx>, B, 0, Since(1288), {}, Since(1038)},
    {"AprsAltUnit", Field<&AP::AprsAltUnit>, B, 0, Since(1290), {}, Since(1039)},
    {"AnaAprsTxFreq0", Field<ATF, 0>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AnaAprsTxFreq1", Field<ATF, 1>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AnaAprsTxFreq2", Field<ATF, 2>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AnaAprsTxFreq3", Field<ATF, 3>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AnaAprsTxFreq4", Field<ATF, 4>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AnaAprsTxFreq5", Field<ATF, 5>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AnaAprsTxFreq6", Field<ATF, 6>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AnaAprsTxFreq7", Field<ATF, 7>, D4_5, 0, Since(1293), {}, Since(1043)},
    {"AprsExByte1296", Field<&AP::AprsExByte1296>, B, 0, Since(1296), {}, Since(1048)},
};

using RF = AprsFilterData;
// The SSID has a table of its own because the file doesn't keep it beside the callsign: the SSIDs
// follow as a block after the last filter, and they start one version later.
constexpr FieldRow<RF> kRxFilter[] = {
    {"RxAllow", Field<&RF::RxAllow>, B, 0, Since(1284), {}, Since(1030)},
    {"CallSign", Field<&RF::CallSign>, T, 6, Since(1284), {}, Since(1030)},
};
// A K230AX file of V1284 has the filters' callsigns but not yet these bytes; from V1285 it has
// both.
constexpr FieldRow<RF> kRxFilterSsid[] = {{"Ssid", Field<&RF::Ssid>, B, 0, Since(1285), {}, Since(1031)}};

// ---- Roaming ------------------------------------------------------------------------------------

using RC = RoamingChannelData;
// Rows a file lacks still set their field where AbsentIs gives a value. A K230AX file of V1233
// stores just the two frequencies, so CC becomes 16 and Slot becomes 2; one of V1235 stores both
// of these but no name.
constexpr FieldRow<RC> kRoamingChannel[] = {
    {"RX_Freq", Field<&RC::RX_Freq>, D4_5},
    {"TX_Freq", Field<&RC::TX_Freq>, D4_5},
    {"CC", Field<&RC::CC>, B, 0, Since(1234), AbsentIs(16)},
    {"Slot", Field<&RC::Slot>, B, 0, Since(1234), AbsentIs(2)},
    {"WCName", Field<&RC::WCName>, Z, 16, Since(1236)},
};

// A roaming zone as every load starts it; its name stays.
void PresetRoamingZone(RoamingZoneData& z, int slot) {
    // IDs count from 1 while slots count from 0, so slot 0 gets ID 1. A member place without a
    // channel holds -1.
    z.ID = static_cast<Integer>(slot + 1);
    z.Valid = 0;
    z.RomaCH_Count = 0;
    z.RomaCH_Index.fill(-1);
}

// ---- Key lists ----------------------------------------------------------------------------------

using AK = K230AXAesKeyData;
// Two rows share the field Key, and their version ranges meet without overlapping, so just one of
// them reads: 32 characters up to V1270, 64 from V1271 (V1010 and V1011 for the K410AX).
// Absent::Keep makes the other row leave the field alone; if it reset the field instead, the 64
// row would wipe a key that the 32 row had just read.
constexpr FieldRow<AK> kAesKey[] = {
    {"Key", Field<&AK::Key>, T, 32, Until(1270), {Absent::Keep}, Until(1010)},
    {"Key", Field<&AK::Key>, T, 64, Since(1271), {Absent::Keep}, Since(1011)},
    {"AesKeyId", Field<&AK::AesKeyId>, B},
    {"AesKeyExtra", Field<&AK::AesKeyExtra>, B},
};

using GZ = K230AXGpsZoneData;
// The ten single bytes share one array: element 0 is the switch, 1 the target zone and 2 to 9 are
// Position0 to Position7, so a position's number is its element less two.
constexpr auto GZB = &GZ::Zone;
// The position's bytes: degrees, minutes and hundredths of latitude and longitude and their
// hemisphere flags.
constexpr FieldRow<GZ> kGpsZone[] = {
    {"Switch", Field<GZB, 0>, B},    {"TargetZone", Field<GZB, 1>, B}, {"Position0", Field<GZB, 2>, B},
    {"Position1", Field<GZB, 3>, B}, {"Position2", Field<GZB, 4>, B},  {"Position3", Field<GZB, 5>, B},
    {"Position4", Field<GZB, 6>, B}, {"Position5", Field<GZB, 7>, B},  {"Position6", Field<GZB, 8>, B},
    {"Position7", Field<GZB, 9>, B}, {"Radius", Field<&GZ::Radius>, N2},
};

using RK = K230AXArc4KeyData;
// The ID comes before the key here, the reverse of the AES rows, and no row depends on the
// version; the check for the whole list is in ReadK230AXArc4Keys.
constexpr FieldRow<RK> kArc4Key[] = {
    {"Arc4KeyId", Field<&RK::Arc4KeyId>, B},
    {"Key", Field<&RK::Key>, T, 10},
};

}  // namespace

// The alarm's contact is passed on its own as well, so that the shared reader can fill it without
// knowing what this model calls the member. The configuration has no name because nothing here
// depends on it.
void ReadK230AXAlarm(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadAlarmSection(s, t.Alarm, t.Alarm.AlarmContact);
}

void ReadK230AXOneKey(BodyStream& s, K230AXTables& t, const Configuration&) { ReadOneKeySection(s, t.OneKey); }

void ReadK410AXOneKey(BodyStream& s, K230AXTables& t, const Configuration&) {
    // The quick calls and message contents as the K230AX's, the keys into the 24 of the K410AX.
    struct {
        // ReadOneKeySection finds its targets by member name, so this local struct offers the
        // three names it uses, bound to different tables. The members are references: what is read
        // lands directly in t, and nothing has to be copied back.
        decltype(t.OneKey.Q_Call)& Q_Call;
        decltype(t.OneKey.S_Content)& S_Content;
        decltype(t.K410AXOneKeys)& OneKeys;
    } oneKey{t.OneKey.Q_Call, t.OneKey.S_Content, t.K410AXOneKeys};
    ReadOneKeySection(s, oneKey);
}

void ReadK230AXAprs(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // The number of tips depends on the version, from V1295 for the K230AX and V1051 for the
    // K410AX. Reading the larger number from an older file would take the start of the GPS text
    // for tone steps.
    const auto tips = FileHolds(s, Since(1295), Since(1051)) ? kK230AXToneTips : kK230AXNodeToneTips;
    // ToneTips is one flat array, tip after tip: step k of tip i is at i * kAlertToneSteps + k.
    // Tips an older file doesn't hold are not touched here.
    for (int step = 0; step < tips * kAlertToneSteps; ++step) {
        auto& tip = t.ToneTips[static_cast<std::size_t>(step)];
        s.N(2, tip.Freq);
        s.N(2, tip.Time);
    }
    // The text takes its place between the tone tips and the APRS rows in the file, so it has to
    // be read between them.
    s.Z(32, t.GpsTemplateText);
    ReadRows(s, t.Aprs, kAprsFirst, cfg);
}

// The channels and the zones are checked separately: a K230AX file from V1233 to V1247 has
// channels but no zones. In both cases the table is brought to a defined state even if the file
// holds no list.
void ReadK230AXRoaming(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    using enum NumberCode;
    // Only the Valid flag is cleared; the other fields of an unused channel keep what they had.
    // The slot argument is ignored but is part of the form List calls.
    const auto unused = [](RoamingChannelData& c, int) { c.Valid = 0; };
    if (FileHolds(s, Since(1233), Always())) {
        s.List(N2, S2, 0, t.RoamingChannelList, unused, [&](RoamingChannelData& c, int) {
            c.Valid = 1;
            ReadRows(s, c, kRoamingChannel, cfg);
        });
    } else {
        // Nothing is read here, but the flags must still be cleared, or channels from an earlier
        // load would remain marked as used.
        for (auto& c : t.RoamingChannelList) unused(c, 0);
    }
    if (FileHolds(s, Since(1248), Always())) {
        s.List(N2, S2, 0, t.RoamingZoneList, &PresetRoamingZone, [&](RoamingZoneData& z, int) {
            z.Valid = 1;
            s.Z(16, z.Name);
            // The loop runs to the number ReadMemberCount returns, not to RomaCH_Count directly.
            // With 3 members, places 0 to 2 are filled from the file and the later ones keep the
            // preset's -1.
            const int n = ReadMemberCount(s, z.RomaCH_Count, kRoamingZoneMembers);
            for (int m = 0; m < n; ++m) s.B(z.RomaCH_Index[static_cast<std::size_t>(m)]);
        });
    } else {
        // The index is passed on because the preset derives the zone's ID from it: the entry at
        // index 4 gets ID 5.
        for (std::size_t i = 0; i < t.RoamingZoneList.size(); ++i) PresetRoamingZone(t.RoamingZoneList[i], static_cast<int>(i));
    }
}

// No version check is needed around the calls, since each row carries its own. For a K230AX file
// of V1250 the stream is read up to DigiAprsSlot7 (V1246), and AprsBsEnWait (V1251) and all later
// rows take nothing from it.
void ReadK230AXAprsLate(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    auto& a = t.Aprs;
    ReadRows(s, a, kAprsSecond, cfg);
    // Two passes over the same filters, because the file stores all the allow flags and callsigns
    // first and then all the SSIDs. Joining the loops would read the second filter's flag as the
    // first one's SSID.
    for (auto& f : a.AprsRxFilterList) ReadRows(s, f, kRxFilter, cfg);
    for (auto& f : a.AprsRxFilterList) ReadRows(s, f, kRxFilterSsid, cfg);
    ReadRows(s, a, kAprsLast, cfg);
}

void ReadK230AXAprsLateThroughBusy(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // The shortened table is cut from kAprsSecond at compile time, up to and including the row
    // with this name, so both readers share one description. Renaming that row means changing the
    // text here too.
    static constexpr auto kThroughBusy = RowsThrough(kAprsSecond, "AnaAprsBusy");
    // Rows after the cut are not visited at all, so their fields keep their values and are not
    // even given their absent ones.
    ReadRows(s, t.Aprs, kThroughBusy, cfg);
}

// Reads one entry without any version check; the caller has to know that the stream stands at a
// zone.
void ReadK230AXGpsZone(BodyStream& s, K230AXGpsZoneData& zone, const Configuration& cfg) {
    ReadRows(s, zone, kGpsZone, cfg);
}

// The order is that of the file. Each list checks the version itself, so a K230AX file of V1292
// gives the AES keys and half of the GPS zones, and the last call returns without reading.
void ReadK230AXKeyLists(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    ReadK230AXAesKeys(s, t, cfg);
    ReadK230AXGpsZones(s, t, cfg);
    ReadK230AXArc4Keys(s, t, cfg);
}

void ReadK230AXAesKeys(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // A file without the list leaves both the stream and the table as they were.
    if (!FileHolds(s, Since(1261), Since(1005))) return;
    // There is no count in front and no flag for unused entries: the file holds as many entries as
    // the table, so the table's size is part of the format.
    for (auto& k : t.AesKeyList) ReadRows(s, k, kAesKey, cfg);
}

void ReadK230AXGpsZones(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    if (!FileHolds(s, Since(1291), Since(1041))) return;
    const bool all = FileHolds(s, Since(1294), Since(1045));
    // The first versions with zones, V1291 to V1293 (V1041 to V1044 for the K410AX), store only
    // the first half of the list. The second half of the table then keeps its contents.
    const std::size_t zones = all ? t.GpsZoneList.size() : t.GpsZoneList.size() / 2;
    for (std::size_t i = 0; i < zones; ++i) ReadRows(s, t.GpsZoneList[i], kGpsZone, cfg);
}

void ReadK230AXArc4Keys(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // As with the AES keys, the check must come before the loop: the rows have no version
    // condition and would read on past the end of an older body.
    if (!FileHolds(s, Since(1297), Since(1053))) return;
    for (auto& k : t.Arc4KeyList) ReadRows(s, k, kArc4Key, cfg);
}

}  // namespace k230r
