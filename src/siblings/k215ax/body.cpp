/*
 * Fills a K215AXTables from a stream read strictly front to back: each step takes its own bytes
 * and leaves the stream at the next section, so the order of calls in Get_FileData_Ver_K215AX is
 * the file's layout. The shared section readers do the common parts, and the functions here add
 * this model's fields. A field whose s.From test fails takes no bytes and gets a fixed value, so a
 * wrong version number there would shift everything after it.
 */
#include "siblings/k215ax/body.h"

#include "siblings/common/packed_area.h"
#include "siblings/common/stream_sections.h"

namespace k230r {

namespace {

using enum NumberCode;

// The section a cut talk group is noted in: the tree's name of the list.
constexpr const char* kTalkGroupSection = "Contacts";

// ---- Settings ---------------------------------------------------------------------------------

void ReadOptional(BodyStream& s, K215AX_OptionalSettingsData& o) {
    ReadOptionalHead(s, o);
    // This byte lies between the two shared halves: a V1238 file goes straight from AutoRepeater
    // to DigiMoni, a V1239 file has AutoRepeaterB between them.
    o.AutoRepeaterB = s.From(1239) ? s.B() : 0;
    ReadOptionalLate(s, o);
    o.BookOwnId = s.From(1240) ? s.B() : 0;
}

// ---- Lists ------------------------------------------------------------------------------------

void ReadChannel(BodyStream& s, K215AX_ChannelData& c) {
    ReadChannelHead(s, c);
    c.link_measure = s.From(1235) ? s.B() : 0;
    c.simplex = s.From(1237) ? s.B() : 0;
    c.DigiAprsUpDate = s.From(1241) ? s.B() : 0;
    c.DigiAprsUpNum = s.From(1241) ? s.B() : 0;
    c.rec_only = s.From(1244) ? s.B() : 0;
}

void ReadChannels(BodyStream& s, K215AXTables& t) {
    s.List(
        N2, S2, 0, t.ChannelList,
        [](K215AX_ChannelData& c, int slot) {
            // Only the number and the used flag are reset, so the other fields of an unstored slot
            // keep what the fresh tables held.
            c.ID = static_cast<Integer>(slot + 1);
            c.Valid = 0;
        },
        [&](K215AX_ChannelData& c, int) { ReadChannel(s, c); });
}

void ResetContact(K215AX_ContactData& c, int slot) {
    c = K215AX_ContactData{};
    c.ID = slot + 1;
    c.Code = slot + 1;
}

void ReadTalkGroups(BodyStream& s, K215AXTables& t, ImportNotes& notes) {
    for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) ResetContact(t.TalkGroupList[i], static_cast<int>(i));
    // The packed form replaces the count and the indexed entries, so the loop below must not run
    // after it.
    if (t.PackedTalkGroups == 1) return ReadPackedTalkGroups(ReadPackedAreaOf(s), t, notes);
    const long count = s.N(2);
    for (long k = 0; k < count; ++k) {
        // The index is read while the argument is evaluated, before ReadTalkGroupFields takes the
        // fields behind it.
        ReadTalkGroupFields(s, t.TalkGroupList[static_cast<std::size_t>(s.Index(S2, 0, kTalkGroups - 1))]);
    }
}

// The slots are range-checked and dropped, but their bytes must be consumed for the next section
// to start in the right place.
void ReadFriends(BodyStream& s) {
    if (!s.From(1234)) return;
    const long count = s.N(2);
    for (long k = 0; k < count; ++k) s.Index(N3, 0, kDigitalContacts - 1);
}

void ReadCodesAndOffsets(BodyStream& s, K215AXTables& t) {
    ReadEncryptionCodeSection(s, t.EncryptionCodeList);
    s.List(
        B, B, 0, t.AutoRepeaterOffsetList, [](Double& f, int) { f = 0; }, [&](Double& f, int) { s.D(3, 5, f); });
    ReadTwoToneDecodeSection(s, t.TwoToneDecodeList);
}

// ---- Late settings ------------------------------------------------------------------------------

void ReadLateOptional(BodyStream& s, K215AX_OptionalSettingsData& o) {
    o.CallSignRedDis = s.From(1232) ? s.B() : 0;
    o.MeasurePeriod = s.From(1233) ? s.B() : 5;
    o.MenuDisWorkContact = s.From(1234) ? s.B() : 0;
    // List order is stored order. This function takes three bytes from a V1234 file, nine from
    // V1235 and eleven from V1236.
    for (Byte* f : {&o.KeyVoiceSet, &o.DisUnitSet, &o.Knob_Lock, &o.Keyboard_Lock, &o.SideKey_Lock, &o.TxLastCallDis}) {
        *f = s.From(1235) ? s.B() : 0;
    }
    for (Byte* f : {&o.ForcedLock, &o.SmsFormat}) *f = s.From(1236) ? s.B() : 0;
}

void ReadStartUp(BodyStream& s, K215AX_OptionalSettingsExData& x) {
    for (Byte* f : {&x.StartChUse, &x.StartZone1, &x.StartZone2, &x.StartCurChan1, &x.StartCurChan2}) {
        *f = s.From(1241) ? s.B() : 0;
    }
    x.LastHeardChanSet = s.From(1243) ? s.B() : 0;
}

}  // namespace

void ReadPackedTalkGroups(std::span<const Byte> area, K215AXTables& t, ImportNotes& notes) {
    const bool whole = WalkPackedArea(area, kTalkGroups, [&](const ContactData& c) {
        // Record numbers count from 1: number 1 fills entry 0.
        t.TalkGroupList[static_cast<std::size_t>(c.ID - 1)] = K215AXContact(c);
    });
    if (!whole) notes.NoteSkipped(kTalkGroupSection);
}

void CheckPackedContacts(std::span<const Byte> area) {
    // The walk runs only for its number check; its result is ignored, so a cut record leaves no
    // note.
    WalkPackedArea(area, kDigitalContacts, [](const ContactData&) {});
}

void Get_FileData_Ver_K215AX(BodyStream& s, K215AXTables& t, const Configuration& cfg, ImportNotes& notes) {
    auto& rs = t.RadioSettings;
    s.T(8, rs.Model);
    s.S2(rs.BandCode);
    s.T(4, rs.Version);
    // Files before V1242 store no flag and count as packed. ReadTalkGroups depends on this value.
    t.PackedTalkGroups = s.From(1242) ? s.B() : 1;
    // Older files kept six decode tones.
    ReadFiveToneSection(s, rs.FiveTone, rs.FiveTone.UncodeTones2, s.From(1235) ? 7 : 6);
    ReadDtmfSection(s, rs.Dtmf);
    ReadTwoToneSection(s, rs.TwoTone);
    ReadOptional(s, rs.Optional);
    ReadAlarmSection(s, rs.Alarm, rs.Alarm.Contact);
    ReadOneKeySection(s, rs.OneKey);

    ReadChannels(s, t);
    ReadRadioIdSection(s, t.RadioIDList);
    ReadZoneSection(s, t.ZoneList);
    ReadScanListSection(s, t.ScanLists);
    ReadAddressBookSection(s, t.AddressBookList);
    ReadTalkGroups(s, t, notes);
    CheckPackedContacts(ReadPackedAreaOf(s));
    ReadFriends(s);
    ReadPrefabSmsSection(s, t.PrefabSmsList);
    ReadFmChannelSection(s, t.FMChannelList);
    ReadRxGroupSection(s, t.RxGroupLists);
    ReadCodesAndOffsets(s, t);

    // No count is stored; the table's size fixes how many pairs are read.
    for (AlertToneData& step : t.AlertToneList) {
        s.N(2, step.Freq);
        s.N(2, step.Time);
    }
    s.Z(32, t.GpsTemplateText);
    if (s.From(1238)) {
        for (Double& f : t.AutoRepeaterRangeList) s.D(4, 5, f);
    } else {
        t.AutoRepeaterRangeList = {cfg.RxFreqLow[1], cfg.RxFreqHigh[1], cfg.RxFreqLow[0], cfg.RxFreqHigh[0]};
    }
    ReadLateOptional(s, rs.Optional);
    // Called for every version, since older files still need the fixed values.
    ReadDigitalAprsSection(s, t.AprsSettings, s.From(1241));
    ReadStartUp(s, t.OptionalSettingsEx);
}

}  // namespace k230r
