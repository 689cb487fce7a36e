/*
 * Fills the channel, radio ID, zone, scan list and address book tables from the body stream, each
 * reader starting where the cursor stands. Channels pass through one routine that takes two sets
 * of rows, so a family can end its entries differently while their start stays shared. A row pairs
 * a field with its stored form and its version gates, the first gate for K230AX files and the last
 * for K410AX files. Row order is the file's byte order, so a misplaced row or a wrong gate shifts
 * everything read after it.
 */
#include "siblings/k230ax/channel_blocks.h"

#include "siblings/common/field_rows.h"
#include "siblings/common/stream_sections.h"

namespace k230r {

namespace {

using enum FieldCode;
using CH = K230AXChannelData;

// After R2ToneDecGroup. The four APRS bytes of V1242 stand in the file in another order than in
// the tree. K410AX files hold every byte up to Response, then bytes of their own.
constexpr FieldRow<CH> kChannelLate[] = {
    {"link_measure", Field<&CH::link_measure>, B, 0, Since(1237)},
    {"simplex", Field<&CH::simplex>, B, 0, Since(1238)},
    {"AprsUpDate", Field<&CH::AprsUpDate>, B, 0, Since(1242)},
    {"DigiAprsUpDate", Field<&CH::DigiAprsUpDate>, B, 0, Since(1242)},
    {"AprsUpKind", Field<&CH::AprsUpKind>, B, 0, Since(1242)},
    {"DigiAprsUpNum", Field<&CH::DigiAprsUpNum>, B, 0, Since(1242)},
    {"Offset_Fre_Ex", Field<&CH::Offset_Fre_Ex>, S2, 0, Since(1245)},
    {"CurRoamZone", Field<&CH::CurRoamZone>, B, 0, Since(1250)},
    {"Response", Field<&CH::Response>, B, 0, Since(1252)},
    {"roam_forbid", Field<&CH::roam_forbid>, B, 0, Since(1258), {}, Never()},
    {"Ch_Ext1272", Field<&CH::Ch_Ext1272>, B, 0, Since(1272), {}, Never()},
    {"NormalEmgCode", Field<&CH::NormalEmgCode>, B, 0, Since(1273), {}, Never()},
    {"mul_emg", Field<&CH::mul_emg>, B, 0, Since(1275), {}, Never()},
    {"random_emg", Field<&CH::random_emg>, B, 0, Since(1275), {}, Never()},
    {"Ch_Ext1278", Field<&CH::Ch_Ext1278>, B, 0, Since(1278), {}, Never()},
    {"Ch_Ext1280", Field<&CH::Ch_Ext1280>, B, 0, Since(1280), {}, Never()},
    {"Ch_Ext1282a", Field<&CH::Ch_Ext1282a>, B, 0, Since(1282), {}, Never()},
    {"Ch_Ext1282b", Field<&CH::Ch_Ext1282b>, B, 0, Since(1282), {}, Never()},
    {"Ch_Ext1288", Field<&CH::Ch_Ext1288>, B, 0, Since(1288), {}, Never()},
    {"Ch_Ext1289", Field<&CH::Ch_Ext1289>, B, 0, Since(1289), {}, Never()},
    {"Ch_Ext1291", Field<&CH::Ch_Ext1291>, B, 0, Since(1291), {}, Never()},
    {"Ch_Ext1292", Field<&CH::Ch_Ext1292>, B, 0, Since(1292), {}, Never()},
    {"Ch_Ext1293", Field<&CH::Ch_Ext1293>, B, 0, Since(1293), {}, Never()},
    {"Ch_Ext1297a", Field<&CH::Ch_Ext1297a>, B, 0, Since(1297), {}, Never()},
    {"Ch_Ext1297b", Field<&CH::Ch_Ext1297b>, B, 0, Since(1297), {}, Never()},
    // The K410AX's own bytes after Response.
    {"Ch_Ext1003a", Field<&CH::Ch_Ext1003a>, B, 0, Never(), {}, Since(1003)},
    {"Ch_Ext1003b", Field<&CH::Ch_Ext1003b>, B, 0, Never(), {}, Since(1003)},
    {"Ch_Ext1003c", Field<&CH::Ch_Ext1003c>, B, 0, Never(), {}, Since(1003)},
    {"Ch_Ext1003d", Field<&CH::Ch_Ext1003d>, B, 0, Never(), {}, Since(1003)},
    {"Ch_Ext1003e", Field<&CH::Ch_Ext1003e>, B, 0, Never(), {}, Since(1003)},
    {"Ch_Ext1004", Field<&CH::Ch_Ext1004>, B, 0, Never(), {}, Since(1004)},
    {"Ch_Ext1013", Field<&CH::Ch_Ext1013>, B, 0, Never(), {}, Since(1013)},
    {"Ch_Ext1016a", Field<&CH::Ch_Ext1016a>, B, 0, Never(), {}, Since(1016)},
    {"Ch_Ext1016b", Field<&CH::Ch_Ext1016b>, B, 0, Never(), {}, Since(1016)},
    {"Ch_Ext1016c", Field<&CH::Ch_Ext1016c>, B, 0, Never(), {}, Since(1016)},
    {"Ch_Ext1021", Field<&CH::Ch_Ext1021>, B, 0, Never(), {}, Since(1021)},
    {"Ch_Ext1025", Field<&CH::Ch_Ext1025>, B, 0, Never(), {}, Since(1025)},
    {"Ch_Ext1027a", Field<&CH::Ch_Ext1027a>, B, 0, Never(), {}, Since(1027)},
    {"Ch_Ext1027b", Field<&CH::Ch_Ext1027b>, B, 0, Never(), {}, Since(1027)},
    {"Ch_Ext1037", Field<&CH::Ch_Ext1037>, B, 0, Never(), {}, Since(1037)},
    {"Ch_Ext1041", Field<&CH::Ch_Ext1041>, B, 0, Never(), {}, Since(1041)},
    {"Ch_Ext1042", Field<&CH::Ch_Ext1042>, B, 0, Never(), {}, Since(1042)},
    {"Ch_Ext1043a", Field<&CH::Ch_Ext1043a>, B, 0, Never(), {}, Since(1043)},
    {"Ch_Ext1043b", Field<&CH::Ch_Ext1043b>, B, 0, Never(), {}, Since(1043)},
    {"Ch_Ext1053a", Field<&CH::Ch_Ext1053a>, B, 0, Never(), {}, Since(1053)},
    {"Ch_Ext1053b", Field<&CH::Ch_Ext1053b>, B, 0, Never(), {}, Since(1053)},
};

using SX = K410AXScanExtData;
// The first gate is Never, so in a K230AX file these rows take no bytes and a list's members
// follow its settings directly.
constexpr FieldRow<SX> kScanExt[] = {
    {"Scn_Ext1046a", Field<&SX::Scn_Ext1046a>, B, 0, Never(), {}, Since(1046)},
    {"Scn_Ext1046b", Field<&SX::Scn_Ext1046b>, B, 0, Never(), {}, Since(1046)},
    {"Scn_Ext1046c", Field<&SX::Scn_Ext1046c>, B, 0, Never(), {}, Since(1046)},
};

// What every family of this layout reads alike.
constexpr auto kChannelShared = RowsThrough(kChannelLate, "roam_forbid");

// Reads each entry as head, `late` rows, then `tail` rows, with nothing between them. Both spans
// may be cut or empty, but together they must cover every byte that the family stores after the
// head, or the next entry starts at the wrong place.
void ReadChannels(BodyStream& s, K230AXTables& t, const Configuration& cfg, std::span<const FieldRow<CH>> late,
                  std::span<const FieldRow<CH>> tail) {
    s.List(
        NumberCode::N2, NumberCode::S2, 0, t.ChannelList,
        [](CH& c, int slot) {
            // IDs count from 1 while slots count from 0: slot 0 gets ID 1 and slot 4001 gets ID
            // 4002. A slot that no entry of the file names keeps Valid 0.
            c.ID = static_cast<Integer>(slot + 1);
            c.Valid = 0;
        },
        [&](CH& c, int) {
            ReadChannelHead(s, c);
            ReadRows(s, c, late, cfg);
            ReadRows(s, c, tail, cfg);
            // Applied once all rows are in, whichever family is read: a stored 2 or 255 ends as 1,
            // which keeps the field to its two values.
            if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
        });
}

}  // namespace

// The tail is empty because kChannelLate already runs to the last byte of both families; the gates
// pick the rows that apply.
void ReadK230AXChannels(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    ReadChannels(s, t, cfg, kChannelLate, {});
}

// The late rows stop after roam_forbid, so `tail` has to begin with the byte that follows it and
// carry its own version gates. The K230AX and K410AX rows further down kChannelLate are not run
// here.
void ReadK230AXChannelsEndingWith(BodyStream& s, K230AXTables& t, const Configuration& cfg,
                                  std::span<const FieldRow<CH>> tail) {
    ReadChannels(s, t, cfg, kChannelShared, tail);
}

void ReadK230AXRadioIds(BodyStream& s, K230AXTables& t, const Configuration&) {
    // The second gate is for K410AX files. Their tags have lower numbers, so V1041 tested against
    // 1255 would wrongly give 16 instead of 26.
    ReadRadioIdSection(s, t.RadioIDList, FileHolds(s, Since(1255), Always()) ? 26 : 16);
}

void ReadK230AXZones(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadZoneSection(s, t.ZoneList);
    // Cleared before the version test, so files without these bytes leave 0 in every slot.
    t.ZoneExtList.fill(0);
    if (!FileHolds(s, Since(1291), Since(1041))) return;
    // This second pass relies on the Valid flags being settled, so it must follow ReadZoneSection.
    // It goes by slot and not by the order of the entries: with zones 5 and 2 stored in that
    // order, zone 2's byte is read first. Unused zones take no byte.
    for (std::size_t z = 0; z < t.ZoneList.size(); ++z) {
        if (t.ZoneList[z].Valid > 0) s.B(t.ZoneExtList[z]);
    }
}

void ReadK230AXScanLists(BodyStream& s, K230AXTables& t, const Configuration& cfg) {
    // Cleared up front because the callback below touches just the slots of lists the file holds.
    t.ScanExtList.fill(K410AXScanExtData{});
    // The section reader calls back with the list's slot at the point where the extra bytes stand.
    // ScanExtList runs parallel to ScanLists, so the same slot number serves both.
    ReadScanListSection(s, t.ScanLists, [&](int slot) {
        ReadRows(s, t.ScanExtList[static_cast<std::size_t>(slot)], kScanExt, cfg);
    });
}

void ReadK230AXAddressBook(BodyStream& s, K230AXTables& t, const Configuration&) {
    ReadAddressBookSection(s, t.AddressBookList);
}

}  // namespace k230r
