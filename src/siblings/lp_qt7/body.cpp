/*
 * Reads an LP-QT7 body from front to back into one set of tables. The entry function fixes the
 * order of the sections, and each reader must take exactly the bytes its file version holds, or
 * everything after it is read from the wrong place. Sections of a common form go to the shared
 * readers; the functions here handle those with fields or version steps of this model.
 */
#include "siblings/lp_qt7/body.h"

#include <algorithm>

#include "siblings/common/packed_area.h"
#include "siblings/common/stream_sections.h"

namespace k230r {

namespace {

using enum NumberCode;

// A text field as the model resets it: one NUL, read back empty.
template <std::size_t N>
void OneNul(FixedText<N>& text) {
    SetFixedText(text, std::u16string_view());
}

// ---- Settings -----------------------------------------------------------------------------------

void ReadOptional(BodyStream& s, LP_QT7_OptionalSettingsData& o) {
    // The additions follow the shared fields in the order of the versions that brought them. A
    // V1235 file supplies the first four and MeasurePeriod, and the seven after that become 0.
    ReadOptionalHead(s, o);
    ReadOptionalLate(s, o);
    for (Byte* f : {&o.BlueToothOn, &o.MicInBlueTooth, &o.SpkInBlueTooth, &o.WtRecordNote}) {
        *f = After(s, 1231) ? s.B() : 0;
    }
    // Older files get 5 here, not 0 as the fields around it do.
    o.MeasurePeriod = After(s, 1234) ? s.B() : 5;
    for (Byte* f : {&o.BhtMicGain, &o.BhtSpkGain, &o.ChanNumDisKind, &o.MenuDisWorkContact, &o.WanderPerod}) {
        *f = After(s, 1235) ? s.B() : 0;
    }
    for (Byte* f : {&o.OptionBits1, &o.OptionBits2}) *f = After(s, 1236) ? s.B() : 0;
}

// ---- Lists --------------------------------------------------------------------------------------

void ReadChannels(BodyStream& s, LPQT7Tables& t) {
    // The first callback puts a slot into its unused state, with slot 0 getting ID 1; the second
    // reads an entry the file holds.
    s.List(
        N2, S2, 0, t.ChannelList,
        [](LP_QT7_ChannelData& c, int slot) {
            c.ID = static_cast<Integer>(slot + 1);
            c.Valid = 0;
        },
        [&](LP_QT7_ChannelData& c, int) {
            ReadChannelHead(s, c);
            // Two fields came with V1237 and two more with V1241, so a V1240 channel ends after
            // simplex.
            c.link_measure = After(s, 1236) ? s.B() : 0;
            c.simplex = After(s, 1236) ? s.B() : 0;
            c.DigiAprsUpDate = After(s, 1240) ? s.B() : 0;
            c.DigiAprsUpNum = After(s, 1240) ? s.B() : 0;
        });
}

// The database's packed records in slot order; files after V1235 then name the friends among the
// database's slots, and a friend in an unused slot changes nothing.
void ReadContactDatabase(BodyStream& s, LPQT7Tables& t, ImportNotes& notes) {
    // The list keeps used entries only, so a position in it is not a slot: entries in slots 0 and
    // 7 lie at positions 0 and 1, the second with ID 8.
    ReadPackedDatabase(ReadPackedAreaOf(s), kLPQT7Contacts, t.DigitalContactList, "RX_Contacts", notes, -1,
                       t.StagedContacts);
    if (After(s, 1235)) ReadFriendSection(s, t.DigitalContactList, kLPQT7Contacts, t.StagedContacts);
}

// Files up to V1238 hold the frequency alone. Later ones add the three De fields and then the
// three En fields, which is not the order of the record's members.
void ReadAutoRepeaterOffsets(BodyStream& s, LPQT7Tables& t) {
    s.List(
        B, B, 0, t.AutoRepeaterOffsetList, [](LP_QT7_AutoRepeaterOffsetData& o, int) { o.Freq = 0; },
        [&](LP_QT7_AutoRepeaterOffsetData& o, int) {
            s.D(3, 5, o.Freq);
            const bool tones = After(s, 1238);
            o.DeCdtSet = tones ? s.B() : 0;
            o.DeCtcSet = tones ? s.B() : 0;
            o.DeDcsCode = tones ? s.S2() : 0;
            o.EnCdtSet = tones ? s.B() : 0;
            o.EnCtcSet = tones ? s.B() : 0;
            o.EnDcsCode = tones ? s.S2() : 0;
        });
}

// ---- Closing settings ---------------------------------------------------------------------------

void ReadAprs(BodyStream& s, LP_QT7_AprsSettingsData& a) {
    // No field here depends on the version. The order of the pointers in the loops is the order in
    // the file, so they must not be rearranged.
    s.B(a.AprsUpDate);
    s.D(4, 5, a.AprsTxFreq);
    for (Integer* f : {&a.AprsTxDelay, &a.AprsTxCdt, &a.AprsCtc}) s.B(*f);
    s.S2(a.AprsDcs);
    for (Integer* f : {&a.AprsTxSpace, &a.AprsFixTime, &a.AprsBeep, &a.FixPoinsion, &a.LatiDegree, &a.LatiMinInt,
                       &a.LatiMinMark, &a.LatiKind, &a.LongtiDegree, &a.LongtiMinInt, &a.LongtiMinMark,
                       &a.LongtiKind}) {
        s.B(*f);
    }
    s.Z(6, a.DestAdd);
    s.B(a.DestId);
    s.Z(6, a.SourceAdd);
    s.B(a.SourceId);
    s.Z(20, a.GateAdd);
    s.T(1, a.GpsTable);
    s.T(1, a.GpsIcon);
    s.Z(60, a.AprsTxText);
}

void ReadRoaming(BodyStream& s, LPQT7Tables& t) {
    auto& a = t.AprsSettings;
    // Files up to V1232 have no bytes for this section. The list reader with its reset callback is
    // not reached then, so the channels are marked unused here.
    if (!After(s, 1232)) {
        a.AprsTxPower = a.AprsPrewave = 0;
        for (auto& r : t.RoamingChannelList) r.Valid = 0;
        return;
    }
    s.B(a.AprsTxPower);
    s.B(a.AprsPrewave);
    s.List(
        N2, S2, 0, t.RoamingChannelList, [](LP_QT7_RoamingChannelData& r, int) { r.Valid = 0; },
        [&](LP_QT7_RoamingChannelData& r, int) {
            r.Valid = 1;
            s.D(4, 5, r.RX_Freq);
            s.D(4, 5, r.TX_Freq);
            // Only V1233 files get the fixed 16 and 2, since older ones have returned above and
            // newer ones carry both values.
            r.CC = After(s, 1233) ? s.B() : 16;
            r.Slot = After(s, 1233) ? s.B() : 2;
            // Names came with V1236, so channels of V1233 to V1235 files get an empty one.
            if (After(s, 1235)) {
                s.Z(16, r.WCName);
            } else {
                OneNul(r.WCName);
            }
        });
}

void ReadOptionalEx(BodyStream& s, LP_QT7_OptionalSettingsExData& x, const Configuration& cfg) {
    if (After(s, 1236)) {
        for (Double* f : {&x.AutoRepFreq0, &x.AutoRepFreq1, &x.AutoRepFreq2, &x.AutoRepFreq3}) s.D(4, 5, *f);
    } else {
        // Limits 0 and 1 are the low and high end of part 1, limits 2 and 3 those of part 0, so
        // the part index runs against the field numbers.
        x.AutoRepFreq0 = cfg.RxFreqLow[1];
        x.AutoRepFreq1 = cfg.RxFreqHigh[1];
        x.AutoRepFreq2 = cfg.RxFreqLow[0];
        x.AutoRepFreq3 = cfg.RxFreqHigh[0];
    }
    // A V1240 file supplies ResetEn, TimeTotForbid and ExOption1; the other three become 0.
    x.ResetEn = After(s, 1237) ? s.B() : 0;
    x.TimeTotForbid = After(s, 1238) ? s.B() : 0;
    x.ExOption1 = After(s, 1239) ? s.B() : 0;
    x.ExOption2 = After(s, 1241) ? s.B() : 0;
    x.ExOption3 = After(s, 1241) ? s.B() : 0;
    x.ExOption4 = After(s, 1242) ? s.B() : 0;
}

}  // namespace

void Get_FileData_Ver_LP_QT7(BodyStream& s, LPQT7Tables& t, const Configuration& cfg, ImportNotes& notes) {
    auto& rs = t.RadioSettings;
    s.T(8, rs.Model);
    s.S2(rs.BandCode);
    s.T(4, rs.Version);
    // The 6 matches the length of UncodeTones in this model's record.
    ReadFiveToneSection(s, rs.FiveTone, rs.FiveTone.UncodeTones, 6);
    ReadDtmfSection(s, rs.Dtmf);
    ReadTwoToneSection(s, rs.TwoTone);
    ReadOptional(s, rs.Optional);
    ReadAlarmSection(s, rs.Alarm, rs.Alarm.AlarmContact);
    ReadOneKeySection(s, rs.OneKey);

    ReadChannels(s, t);
    ReadRadioIdSection(s, t.RadioIDList);
    ReadZoneSection(s, t.ZoneList);
    ReadScanListSection(s, t.ScanLists);
    ReadAddressBookSection(s, t.AddressBookList);
    const auto talkGroups = ReadPackedAreaOf(s);
    // The reset must come before the packed records are stored, or it would wipe them.
    ResetContactTable(t.TalkGroupList);
    ReadPackedContacts(talkGroups, t.TalkGroupList, "Contacts", notes);
    ReadContactDatabase(s, t, notes);
    ReadPrefabSmsSection(s, t.PrefabSmsList);
    ReadFmChannelSection(s, t.FMChannelList);
    ReadRxGroupSection(s, t.RxGroupLists);
    ReadEncryptionCodeSection(s, t.EncryptionCodeList);
    ReadAutoRepeaterOffsets(s, t);
    ReadTwoToneDecodeSection(s, t.TwoToneDecodeList);

    // No count precedes the steps: the file holds every step of all three tones.
    for (AlertToneData& step : t.AlertToneList) {
        s.N(2, step.Freq);
        s.N(2, step.Time);
    }
    s.Z(32, t.GpsTemplateText);
    ReadAprs(s, t.AprsSettings);
    ReadRoaming(s, t);
    ReadOptionalEx(s, t.OptionalSettingsEx, cfg);
    ReadDigitalAprsSection(s, t.AprsSettings2, After(s, 1240));
}

}  // namespace k230r
