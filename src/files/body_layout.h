// Where every value of a data set stands in the body of a versioned data file, said once.
//
// The body is one stream without tags: the header, the settings sections, then the lists, each
// list a count and its stored entries led by their index. The layouts below name every stored
// field in file order with its form, the first version that holds it and what a reader gives it
// when the file's version lacks it. A visitor drives them: the writer appends the values, the
// reader takes them back into a staging data set, the comparer walks two data sets side by side.
// Each layout takes its records as a pack (`C&... c`), one record for the writer and the reader,
// two for the comparer, and hands every field on as `c.Field...`.
//
// A visitor V provides:
//   static constexpr bool kReads        true for the reader: the fix-ups after reading run
//   int version() const, bool has(Gate) const   (a keyed gate is looked up in its BodyGates)
//   void place(const char* list, long entry = -1)     names the values that follow
//   contactPackByte()                   the header's talk-group byte (from 1253; older files
//                                       hold packed talk groups)
//   int contactPackFlag()               1 when the talk groups are packed
//   b(Field, x...)       one byte; the writer stores GetByteValue (-1 gives 0, 300 gives 44)
//   b1(Field, x...)      one byte that reads back as 0 or 1 (above 1 gives 1)
//   i2(Field, x...)      two bytes, 0 .. 32767
//   w2(Field, x...)      two bytes, the signed 16-bit value
//   l(Field, n, x...)    n bytes; n = 4 holds the signed 32-bit value
//   lo(Field, n, x...)   the low n bytes of the value (higher bits dropped); read back as l
//   d(Field, k, n, x...) the value times 10^k, rounded, in n bytes
//   z(Field, m, t...)    a text of at most m bytes and a 0 byte when shorter
//   f(Field, n, t...)    a text of exactly n bytes
//   int count(Field, capacity, x...)   a member count in one byte, at most `capacity`
//   skip(n)              n bytes that hold no value (the writer writes 0)
//   table(L{}, t...)     a counted list: L names it and its entries (see UsedEntries)
//   each(L{}, fn, t...)  fn(v, entry...) for every stored entry of a list, no count, no index
//   contactStream(L{}, t...)  a table of packed contacts framed by its length
//   friends(t...)        the friends of the contact database
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/model/configuration.h"
#include "core/model/member_cleanup.h"
#include "files/body_gates.h"
#include "files/file_body.h"
#include "files/stored_entries.h"

namespace k230r {

// The first version whose files hold a value: a number, or a key into the visitor's BodyGates.
struct Gate {
    int since = 0;
    GateKey key = GateKey::None;
    // A key takes precedence over the number: with kOwnBodyGates, Keyed(GateKey::ChannelArc4)
    // gives 1297, while From(1232) gives 1232 whatever table the visitor holds. The default Gate
    // has no key and a since of 0, which marks a value that has no first version of its own.
    constexpr int In(const BodyGates& gates) const { return key == GateKey::None ? since : gates[key]; }
};
constexpr Gate From(int version) { return Gate{version}; }        // held from this version on
// The number named is the last version without the value, so After(1236) and From(1237) are the
// same gate. Mixing the two up moves a field by one version, and a file of just that version is
// then read out of step from there on.
constexpr Gate After(int version) { return Gate{version + 1}; }   // held by the versions above
constexpr Gate Keyed(GateKey key) { return Gate{0, key}; }

// What the reader gives a value the file's version lacks: a number (texts become empty), or the
// value the staging set held.
struct Absent {
    double value = 0;
    // When set, value is not used: the staging set's own value stays in place.
    bool keep = false;
};
inline constexpr Absent kKeep{0, true};

// An aggregate, so a call may name only the leading parts. {"Beep"} is held by all versions;
// {"MeasurePeriod", From(1235), {5}} makes the reader give 5 when the file is of version 1234 or
// older. The name takes no room in the stream; it serves to say where a value stands, as in the
// BodyPlace of a difference.
struct Field {
    const char* name;
    Gate gate{};
    Absent absent{};
};

// The byte stored for the first value of a pack: what decides the shape of what follows.
template <class T, class... R>
constexpr int StoredByteOf(const T& first, const R&...) {
    // The byte as stored counts, not the number in the record: a length of 300 goes into the file
    // as 44, and a reader can only size what follows by 44. Callers visit the field itself first,
    // so that the reader has it by now. With two records the first one decides; if their values
    // differ, that visit has already recorded the difference.
    return GetByteValue(first);
}

// ---------------------------------------------------------------------------------------------
// Lists. A list layout names the list (kName), the widths of its count and of the index that
// leads each entry (the index is the slot + kIndexBase), the version that brought it (kGate; the
// reader only resets the table of an older file), which entries are stored, the reader's reset of
// every slot, what reading an entry marks, and the entry's fields. Prepare, when there, turns a
// record into the form the writer stores (the writer works on a copy).
struct UsedEntries {
    // Derived lists change a constant or function by declaring their own of the same name. Nothing
    // here is virtual: a visitor reaches them through the list type L, so a call through
    // UsedEntries itself would get these defaults.
    static constexpr int kCountBytes = 1;
    static constexpr int kIndexBytes = 1;
    static constexpr int kIndexBase = 0;
    static constexpr Gate kGate{};
    template <class R>
    static bool Stored(const R& r, int) {
        return r.Valid > 0;
    }
    template <class R>
    static void MarkStored(R& r) {
        // The used flag has no byte of its own in an entry. An entry's presence in the file is
        // what says it is used, so the reader sets the flag here.
        r.Valid = 1;
    }
};

// Lists that have no used flag: the values decide.
struct ValuedEntries : UsedEntries {
    // Nothing to mark: Stored() of these lists looks at the values that Entry has just read.
    template <class R>
    static void MarkStored(R&) {}
};

// Holds for a list type that has a Prepare taking this record. Of the lists below only RxGroupList
// has one, so the others are spared the copy that preparing needs.
template <class L, class R>
concept PreparesRecords = requires(R& r) { L::Prepare(r); };

// fn(entry) for every entry of the table that L stores (as the records stand, not prepared).
template <class L, class R, std::size_t N, class Fn>
void ForEachStored(L, std::array<R, N>& table, Fn fn) {
    for (std::size_t i = 0; i < N; ++i) {
        // Since Prepare is not applied, a list type that has one may get a record visited here
        // that CountStoredEntries leaves out. fn gets the table's own record and may change it; a
        // change affects only the tests of slots still to come if it reaches them.
        if (L::Stored(table[i], static_cast<int>(i))) fn(table[i]);
    }
}

// The number of entries of a table that the writer stores.
template <class L, class R, std::size_t N>
long CountStoredEntries(L, const std::array<R, N>& table) {
    long count = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (PreparesRecords<L, R>) {
            // The table is const, and the caller's records must stay as they are, so a copy is
            // prepared. The count has to be taken on the prepared form because it stands ahead of
            // the entries: a record that Prepare turns into an unstored one would otherwise be
            // counted without being written, and a reader would take the bytes after the list for
            // an entry.
            R copy = table[i];
            L::Prepare(copy);
            count += L::Stored(copy, static_cast<int>(i)) ? 1 : 0;
        } else {
            count += L::Stored(table[i], static_cast<int>(i)) ? 1 : 0;
        }
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// Header and settings.

template <class V, class... D>
void HeaderLayout(V& v, D&... d) {
    // The header has a fixed size of 14 bytes: 8 for Model, 2 for BandCode and 4 for Version,
    // which thus starts at offset 10. None of the three has a gate, since the version that gates
    // depend on is itself only known once the header is read. Keep this size; a change would hide
    // the version of existing files.
    v.place("Header");
    v.f({"Model"}, 8, d.RadioSettings.Model...);
    v.i2({"BandCode"}, d.RadioSettings.BandCode...);
    v.f({"Version"}, 4, d.RadioSettings.Version...);
}

struct FiveToneDecodeList : ValuedEntries {
    static constexpr const char* kName = "5-tone decode";
    static constexpr int kIndexBase = 1;
    // There is no used flag, so the values decide. Reset clears all five fields that Entry visits,
    // which leaves nothing of an earlier code in a slot the file does not mention.
    static bool Stored(const FiveToneInfoCodeData& e, int) { return IsStored5ToneDecode(e); }
    static void Reset(FiveToneInfoCodeData& e, int) {
        e.CodeType = e.UncodeAck = e.ToneCount = 0;
        SetFixedText(e.Tones, u"");
        SetFixedText(e.ToneShow, u"");
    }
    template <class V, class... E>
    static void Entry(V& v, E&... e) {
        v.b({"CodeType"}, e.CodeType...);
        v.b({"UncodeAck"}, e.UncodeAck...);
        v.b({"ToneCount"}, e.ToneCount...);
        // A z text varies in length: 5 characters take 6 bytes, the last one 0, while a full 13
        // take 13 bytes with no 0 after them. The limit is therefore part of the format. Raising
        // it to 14 would make a reader look for a 0 byte after a full text and swallow the start
        // of the next field.
        v.z({"Tones"}, 13, e.Tones...);
        v.z({"ToneShow"}, 16, e.ToneShow...);
    }
};

struct FiveToneEncodeList : UsedEntries {
    static constexpr const char* kName = "5-tone encode";
    static constexpr int kIndexBase = 1;
    static void Reset(FiveToneIdData& e, int slot) {
        // The ID is not in the stream. It follows from the slot, so slot 0 has ID 1, the same
        // number that leads the entry in the file because kIndexBase is 1. Other lists rebuild
        // their IDs in the same way.
        e.ID = static_cast<Integer>(slot + 1);
        e.Valid = 0;
        e.CodeType = e.ToneSet = e.ToneCount = 0;
        // A slot that the file does not store gets 70 here, not the 0 its neighbours get.
        e.ToneLong = 70;
        SetFixedText(e.Tones, u"");
    }
    template <class V, class... E>
    static void Entry(V& v, E&... e) {
        v.b({"CodeType"}, e.CodeType...);
        v.b({"ToneSet"}, e.ToneSet...);
        v.b({"ToneCount"}, e.ToneCount...);
        v.b({"ToneLong"}, e.ToneLong...);
        v.z({"Tones"}, 40, e.Tones...);
        v.z({"ToneShow"}, 8, e.ToneShow...);
    }
};

// The start and end codes: their other fields follow only when the code has tones.
template <class V, class... E>
void FiveToneSingleLayout(V& v, const char* name, E&... e) {
    v.place(name);
    v.b({"ToneCount"}, e.ToneCount...);
    // For a code without tones the section is a single byte. The other three fields are then not
    // visited at all, so a reader leaves them as the staging set had them. Both the start and the
    // end code use this shape, told apart only by the name given to place().
    if (StoredByteOf(e.ToneCount...) != 0) {
        v.z({"Tones"}, 40, e.Tones...);
        v.b({"ToneSet"}, e.ToneSet...);
        v.b({"ToneLong"}, e.ToneLong...);
    }
}

template <class V, class... S>
void FiveToneLayout(V& v, S&... s) {
    v.place("5-tone settings");
    v.b({"UncodeAck"}, s.UncodeAck...);
    v.b({"UncodeToneSet"}, s.UncodeToneSet...);
    v.b({"UncodeToneCount"}, s.UncodeToneCount...);
    v.b({"UncodeToneLong"}, s.UncodeToneLong...);
    // One field or the other is in the stream, not both, and their limits differ: 7 from version
    // 1239 on, 6 before. In the older case the reader also copies the text it has just read into
    // UncodeTones, so that later code finds the tones in one place whatever the file's version.
    // The copy has to follow the read of Spare_Text6.
    if (v.has(From(1239))) {
        v.z({"UncodeTones"}, 7, s.UncodeTones...);
    } else {
        // Older files kept the decode tones in the six-character field.
        v.z({"Spare_Text6"}, 6, s.Spare_Text6...);
        if constexpr (V::kReads) (SetFixedText(s.UncodeTones, std::u16string_view(TrimFixedString(s.Spare_Text6))), ...);
    }
    v.b({"EncodeDelay"}, s.EncodeDelay...);
    v.b({"EndTM"}, s.EndTM...);
    v.b({"LockOutTM"}, s.LockOutTM...);
    v.b({"UncodeResetTime"}, s.UncodeResetTime...);
    v.b({"FirstDelay"}, s.FirstDelay...);
    v.b({"Beep"}, s.Beep...);
    v.b({"ANI_InterChar"}, s.ANI_InterChar...);
    v.b({"StopTimeCode"}, s.StopTimeCode...);
    v.b({"StopTime"}, s.StopTime...);
    v.b({"DecodeTime"}, s.DecodeTime...);
    v.b({"FirstDelayAfterStop"}, s.FirstDelayAfterStop...);
    v.table(FiveToneDecodeList{}, s.InfoCode...);
    FiveToneSingleLayout(v, "5-tone start code", s.InfoStart...);
    FiveToneSingleLayout(v, "5-tone end code", s.InfoEnd...);
    v.table(FiveToneEncodeList{}, s.Info...);
    // The tables and the two single codes have moved the current place on, so it is set back here.
    // Without this a difference in the two values below would be reported under the encode list.
    // They stand after the lists in the stream, apart from the other settings of the same record.
    v.place("5-tone settings");
    v.b({"UncodeCheckBits", From(1283)}, s.UncodeCheckBits...);
    v.b({"Encode_Check2", Keyed(GateKey::FiveToneEncodeCheck2)}, s.Encode_Check2...);
}

struct DtmfCodeList : ValuedEntries {
    static constexpr const char* kName = "DTMF codes";
    static bool Stored(const DtmfCodeData& e, int) { return e.Length > 0; }
    // Clearing the length is enough to make the slot unstored, as Stored() looks at nothing else.
    // Code keeps its old text, which has no effect on the file while Length is 0.
    static void Reset(DtmfCodeData& e, int) { e.Length = 0; }
    template <class V, class... E>
    static void Entry(V& v, E&... e) {
        v.b({"Length"}, e.Length...);
        v.z({"Code"}, 16, e.Code...);
    }
};

template <class V, class... E>
void DtmfSingleLayout(V& v, const char* name, E&... e) {
    v.place(name);
    v.b({"Length"}, e.Length...);
    // Length 0 ends the code after one byte. The reader has Length by this point because the line
    // above has read it; swapping the two would decide by a stale value.
    if (StoredByteOf(e.Length...) > 0) v.z({"Code"}, 16, e.Code...);
}

template <class V, class... S>
void DtmfLayout(V& v, S&... s) {
    v.table(DtmfCodeList{}, s.EncInfo...);
    DtmfSingleLayout(v, "DTMF start code", s.EncStart...);
    DtmfSingleLayout(v, "DTMF end code", s.EncEnd...);
    DtmfSingleLayout(v, "DTMF kill code", s.Kill...);
    DtmfSingleLayout(v, "DTMF stun code", s.Stun...);
    v.place("DTMF settings");
    v.b({"InterCode"}, s.InterCode...);
    v.b({"GroupCode"}, s.GroupCode...);
    v.b({"UncodeAck"}, s.UncodeAck...);
    v.b({"TM"}, s.TM...);
    v.b({"EncodeDelay"}, s.EncodeDelay...);
    v.b({"DECTM"}, s.DECTM...);
    v.f({"ID"}, 3, s.ID...);
    v.b({"Beep"}, s.Beep...);
    v.b({"ENDTM"}, s.ENDTM...);
    v.b({"LOCKOUTTM"}, s.LOCKOUTTM...);
    v.b({"Speed"}, s.Speed...);
    v.b({"PTTID"}, s.PTTID...);
    v.b({"D_Code"}, s.D_Code...);
}

struct TwoToneEncodeList : UsedEntries {
    static constexpr const char* kName = "2-tone encode";
    static constexpr int kIndexBase = 1;
    static void Reset(TwoToneEncodeData& e, int slot) {
        e.ID = static_cast<Integer>(slot + 1);
        e.Valid = 0;
        e.FirstTone = e.SecondTone = 0;
        SetFixedText(e.ToneShow, u"");
    }
    template <class V, class... E>
    static void Entry(V& v, E&... e) {
        // Kept with one decimal in two bytes: a tone of 1000.5 is stored as 10005. Further
        // decimals are lost to rounding, so 1000.54 is stored as 10005 too.
        v.d({"FirstTone"}, 1, 2, e.FirstTone...);
        v.d({"SecondTone"}, 1, 2, e.SecondTone...);
        v.z({"ToneShow"}, 8, e.ToneShow...);
    }
};

template <class V, class... S>
void TwoToneLayout(V& v, S&... s) {
    v.place("2-tone settings");
    v.b({"Tone1"}, s.Tone1...);
    v.b({"Tone2"}, s.Tone2...);
    v.b({"LongTone"}, s.LongTone...);
    v.b({"Interval"}, s.Interval...);
    v.b({"ResetTime"}, s.ResetTime...);
    v.b({"Beep"}, s.Beep...);
    v.table(TwoToneEncodeList{}, s.Inf...);
}

template <class V, class... S>
void OptionalLayout(V& v, S&... s) {
    v.place("Optional settings");
    // The order of these lines is the file format. There are no tags, so moving, adding or
    // dropping a line without a gate shifts the values after it, here and in the sections that
    // follow, for files already written.
    v.b({"Beep"}, s.Beep...);
    v.b({"DSP"}, s.DSP...);
    v.b({"KeyLock"}, s.KeyLock...);
    v.b({"AutoPowerOff"}, s.AutoPowerOff...);
    v.b({"TOT"}, s.TOT...);
    v.b({"Language"}, s.Language...);
    v.b({"StartDspSet"}, s.StartDspSet...);
    v.b({"Password"}, s.Password...);
    v.b({"Step"}, s.Step...);
    v.b({"SQL1"}, s.SQL1...);
    v.b({"SQL2"}, s.SQL2...);
    v.b({"PowerSave"}, s.PowerSave...);
    v.b({"VOX"}, s.VOX...);
    v.b({"VOX_Delay"}, s.VOX_Delay...);
    v.b({"ScanType"}, s.ScanType...);
    v.b({"MicLevel"}, s.MicLevel...);
    // Ten bytes in a row under one name; a reported difference names KeyFunction but not which of
    // the ten it was.
    for (std::size_t i = 0; i < 10; ++i) v.b({"KeyFunction"}, s.KeyFunction[i]...);
    v.b({"RMV1"}, s.RMV1...);
    v.b({"RMV2"}, s.RMV2...);
    v.b({"STE_Type"}, s.STE_Type...);
    v.b({"STE_Freq"}, s.STE_Freq...);
    v.b({"GroupTalkHold"}, s.GroupTalkHold...);
    v.b({"PersonTalkHold"}, s.PersonTalkHold...);
    v.b({"PreWave"}, s.PreWave...);
    v.b({"Preamble"}, s.Preamble...);
    v.b({"Work_FMCH"}, s.Work_FMCH...);
    v.b({"FM_VFO"}, s.FM_VFO...);
    v.b({"Work_Zone1"}, s.Work_Zone1...);
    v.b({"Work_Zone2"}, s.Work_Zone2...);
    v.b({"FM_En"}, s.FM_En...);
    v.b({"Record_En"}, s.Record_En...);
    v.b({"FailAlarm"}, s.FailAlarm...);
    v.b({"MonType"}, s.MonType...);
    v.b({"Lightness"}, s.Lightness...);
    v.b({"AutoBKLightTime"}, s.AutoBKLightTime...);
    v.b({"Gps"}, s.Gps...);
    v.b({"MsgRing"}, s.MsgRing...);
    v.b({"FreqDis"}, s.FreqDis...);
    v.b({"FmMon"}, s.FmMon...);
    v.b({"MainState"}, s.MainState...);
    v.b({"SubMode"}, s.SubMode...);
    v.b({"TBST"}, s.TBST...);
    v.b({"CallRing"}, s.CallRing...);
    v.b({"TmZone"}, s.TmZone...);
    v.b({"TalkTips"}, s.TalkTips...);
    v.b({"OverVoice"}, s.OverVoice...);
    v.b({"VoxHeadset"}, s.VoxHeadset...);
    v.z({"Start_Char"}, 14, s.Start_Char...);
    v.z({"Password_Char"}, 8, s.Password_Char...);
    v.b({"Voice_Note"}, s.Voice_Note...);
    v.b({"SqOnVoice"}, s.SqOnVoice...);
    v.b({"IdleWait"}, s.IdleWait...);
    v.b({"MissCallFilter"}, s.MissCallFilter...);
    v.b({"Boot_Sound"}, s.Boot_Sound...);
    v.b({"TalkOverPoint"}, s.TalkOverPoint...);
    v.b({"MaxVol"}, s.MaxVol...);
    v.b({"DigiStunKillEn"}, s.DigiStunKillEn...);
    v.b({"RemoteMoniEn"}, s.RemoteMoniEn...);
    v.b({"GpsReplyEn"}, s.GpsReplyEn...);
    v.b({"ContactOutSetEn"}, s.ContactOutSetEn...);
    v.z({"Start_Char2"}, 14, s.Start_Char2...);
    v.b({"PfLongTime"}, s.PfLongTime...);
    v.b({"VolNoteEn"}, s.VolNoteEn...);
    v.b({"AutoRepeater"}, s.AutoRepeater...);
    v.b({"DigiMoni"}, s.DigiMoni...);
    v.b({"ManDownWait"}, s.ManDownWait...);
    v.b({"AnaHoldTime"}, s.AnaHoldTime...);
    v.b({"DateDisKind"}, s.DateDisKind...);
    // Sixteen bytes in all, four for each frequency, with five decimals kept: 145.5 is stored as
    // 14550000.
    for (std::size_t i = 0; i < 4; ++i) v.d({"VfoScanFreq"}, 5, 4, s.VfoScanFreq[i]...);
    v.b({"UhfAutoRep"}, s.UhfAutoRep...);
    v.b({"VhfAutoRep"}, s.VhfAutoRep...);
    v.b({"CurTalkPathHold"}, s.CurTalkPathHold...);
    v.b({"PriZoneA"}, s.PriZoneA...);
    v.b({"PriZoneB"}, s.PriZoneB...);
    v.b({"EnSoundEffect"}, s.EnSoundEffect...);
    v.b({"MsgOacsuSet"}, s.MsgOacsuSet...);
    v.b({"DigiMoniCc"}, s.DigiMoniCc...);
    v.b({"DigiMoniId"}, s.DigiMoniId...);
    v.b({"DigiMoniSlot"}, s.DigiMoniSlot...);
    v.b({"LastCallDis"}, s.LastCallDis...);
    v.b({"EarMaxVol"}, s.EarMaxVol...);
    v.b({"GpsTextUsed"}, s.GpsTextUsed...);
    v.b({"RecordDelay"}, s.RecordDelay...);
    v.b({"CallModeDisKind"}, s.CallModeDisKind...);
    // From here on the section's length depends on the version. A file of version 1234 holds the
    // first four of these bytes and ends the section there; the reader then gives MeasurePeriod 5
    // and the later fields 0 without taking a byte from the stream.
    v.b({"BlueToothOn", From(1232)}, s.BlueToothOn...);
    v.b({"MicInBlueTooth", From(1232)}, s.MicInBlueTooth...);
    v.b({"SpkInBlueTooth", From(1232)}, s.SpkInBlueTooth...);
    v.b({"WtRecordNote", From(1232)}, s.WtRecordNote...);
    v.b({"MeasurePeriod", From(1235), {5}}, s.MeasurePeriod...);
    v.b({"BhtMicGain", From(1236)}, s.BhtMicGain...);
    v.b({"BhtSpkGain", From(1236)}, s.BhtSpkGain...);
    v.b({"ChanNumDisKind", From(1236)}, s.ChanNumDisKind...);
    v.b({"MenuDisWorkContact", From(1236)}, s.MenuDisWorkContact...);
    v.b({"WanderPerod", From(1236)}, s.WanderPerod...);
    v.b({"LockFlags", From(1237)}, s.LockFlags...);
    v.b({"WanderEffectWait", From(1237)}, s.WanderEffectWait...);
    v.b({"DisplayFlags", From(1238)}, s.DisplayFlags...);
}

template <class V, class... S>
void AlarmLayout(V& v, S&... s) {
    v.place("Alarm settings");
    v.b({"AnaKind"}, s.AnaKind...);
    v.b({"ToneType"}, s.ToneType...);
    v.b({"Tone_ID"}, s.Tone_ID...);
    v.b({"Time"}, s.Time...);
    v.b({"Tx_Time"}, s.Tx_Time...);
    v.b({"Rx_Time"}, s.Rx_Time...);
    v.i2({"AnaChan"}, s.AnaChan...);
    v.b({"Set"}, s.Set...);
    v.b({"Cycle"}, s.Cycle...);
    v.b({"DigiKind"}, s.DigiKind...);
    v.i2({"DigiChan"}, s.DigiChan...);
    v.b({"Digi_Time"}, s.Digi_Time...);
    v.b({"Digi_Tx_Time"}, s.Digi_Tx_Time...);
    v.b({"Digi_Rx_Time"}, s.Digi_Rx_Time...);
    v.b({"Digi_Set"}, s.Digi_Set...);
    v.b({"Digi_Cycle"}, s.Digi_Cycle...);
    v.b({"AloneTime"}, s.AloneTime...);
    v.b({"AloneProTime"}, s.AloneProTime...);
    v.b({"AloneAck"}, s.AloneAck...);
    v.b({"DigiAlarmRevEn"}, s.DigiAlarmRevEn...);
    v.b({"AlarmContact.Call_Type"}, s.AlarmContact.Call_Type...);
    // Four bytes hold the signed 32-bit value. The dotted names tell the nested contact's fields
    // from those of the alarm record in a reported place.
    v.l({"AlarmContact.Code"}, 4, s.AlarmContact.Code...);
}

struct OneTouchList : UsedEntries {
    static constexpr const char* kName = "One-touch texts";
    static void Reset(StateInfoData& e, int slot) {
        e.Valid = 0;
        e.ID = static_cast<Integer>(slot + 1);
        SetFixedText(e.Content, u"");
    }
    template <class V, class... E>
    static void Entry(V& v, E&... e) {
        v.z({"Content"}, 32, e.Content...);
    }
};

struct QuickCallList : ValuedEntries {
    static constexpr const char* kName = "Quick calls";
    // An entry is stored only when it differs from the default of its slot. Stored and Reset must
    // therefore agree on that default: a slot left out of the file comes back through Reset, and
    // if SetDefaultQuickCall gave something else, the entry would change on a save and load.
    static bool Stored(const OneKeyEntryData& e, int slot) { return !IsDefaultQuickCall(e, slot); }
    static void Reset(OneKeyEntryData& e, int slot) { SetDefaultQuickCall(e, slot); }
    template <class V, class... E>
    static void Entry(V& v, E&... e) {
        v.b({"Kind"}, e.Kind...);
        v.b({"MenuType"}, e.MenuType...);
        v.b({"CallAttr"}, e.CallAttr...);
        v.l({"CallList"}, 2, e.CallList...);
        v.b({"CallKind"}, e.CallKind...);
        v.b({"Content_ID"}, e.Content_ID...);
    }
};

template <class V, class... S>
void OneKeyLayout(V& v, S&... s) {
    for (std::size_t k = 0; k < 4; ++k) {
        // These four keys are not a counted list: each one is in the stream, with its slot given
        // to place() only for reporting.
        v.place("One-touch keys", static_cast<long>(k));
        v.b({"Kind"}, s.Q_Call[k].Kind...);
        // Call_ID takes two bytes only behind a Kind above 0, so a key takes one byte or three.
        // With Kind 0 the reader leaves Call_ID as the staging set had it.
        if (StoredByteOf(s.Q_Call[k].Kind...) > 0) v.i2({"Call_ID"}, s.Q_Call[k].Call_ID...);
    }
    v.table(OneTouchList{}, s.S_Content...);
    v.table(QuickCallList{}, s.OneKeys...);
}

// ---------------------------------------------------------------------------------------------
// Channels, radio IDs, zones, scan lists.

struct ChannelList : UsedEntries {
    static constexpr const char* kName = "Channels";
    // Both the count and the index take two bytes, unlike the one-byte default. Slots are stored
    // with base 0, so the entry with index 300 fills slot 300, whose ID is 301.
    static constexpr int kCountBytes = 2;
    static constexpr int kIndexBytes = 2;
    static void Reset(ChannelData& c, int slot) {
        c.ID = static_cast<Integer>(slot + 1);
        c.Valid = 0;
        // Entry visits neither this field nor Spare_Int2, so a file does not bring values for
        // them, and what Reset gives is what the layout leaves in a channel that was read.
        c.Radio_Call_ID = -1;
        c.Spare_Int2 = -1;
    }
    template <class V, class... C>
    static void Entry(V& v, C&... c) {
        // Four bytes with five decimals kept: 438.8 is stored as 43880000. Offset_Fre below has
        // the same form.
        v.d({"RX_Fre"}, 5, 4, c.RX_Fre...);
        v.b({"Dup"}, c.Dup...);
        v.d({"Offset_Fre"}, 5, 4, c.Offset_Fre...);
        v.b({"Type"}, c.Type...);
        v.b({"Power"}, c.Power...);
        v.b({"WN"}, c.WN...);
        v.b({"Invert"}, c.Invert...);
        v.b({"OVIE"}, c.OVIE...);
        v.b({"OacsuSet"}, c.OacsuSet...);
        v.b({"TalkAround"}, c.TalkAround...);
        v.b({"Dec_Type"}, c.Dec_Type...);
        v.b({"Dec_CTCSS"}, c.Dec_CTCSS...);
        // The signed form, so a negative code comes back as it was; the one-byte form would store
        // -1 as 0.
        v.w2({"Dec_DCS"}, c.Dec_DCS...);
        v.b({"Enc_Type"}, c.Enc_Type...);
        v.b({"Enc_CTCSS"}, c.Enc_CTCSS...);
        v.w2({"Enc_DCS"}, c.Enc_DCS...);
        v.w2({"Define_CTCSS"}, c.Define_CTCSS...);
        // Only the low 16 bits are kept: an index of 65537 is stored as 1. This differs from the
        // other two-byte forms in that higher bits are dropped by rule.
        v.lo({"Call_ID_Index"}, 2, c.Call_ID_Index...);
        v.b({"Own_ID"}, c.Own_ID...);
        v.b({"Ptt_ID"}, c.Ptt_ID...);
        v.b({"RepLock"}, c.RepLock...);
        v.b({"SQLCON"}, c.SQLCON...);
        v.b({"ScanList"}, c.ScanList...);
        v.b({"GroupID"}, c.GroupID...);
        v.b({"RPGA"}, c.RPGA...);
        v.b({"RPGRCODE_2T"}, c.RPGRCODE_2T...);
        v.b({"RPGRCODE_5T"}, c.RPGRCODE_5T...);
        v.b({"DTMFCode"}, c.DTMFCode...);
        v.b({"CC"}, c.CC...);
        v.b({"Slot"}, c.Slot...);
        v.b({"TDMA"}, c.TDMA...);
        v.b({"TRUNK"}, c.TRUNK...);
        v.b({"BS_Mode"}, c.BS_Mode...);
        v.b({"EMG_Key"}, c.EMG_Key...);
        v.b({"Alone"}, c.Alone...);
        // Spare_Int1, the seventh value after CC, is not stored.
        v.b({"EMG_Kind"}, c.EMG_Kind...);
        v.z({"Name"}, 16, c.Name...);
        v.b({"R2ToneDecGroup"}, c.R2ToneDecGroup...);
        // The gated tail of a channel. Its plain gates rise from line to line, so an older file
        // simply ends the entry earlier: at version 1241 it stops after simplex, and AprsUpDate
        // first appears at 1242. A new field belongs at the end behind a gate of its own; placed
        // in between, it would shift the fields after it.
        v.b({"link_measure", After(1236)}, c.link_measure...);
        v.b({"simplex", After(1237)}, c.simplex...);
        v.b({"AprsUpDate", After(1241)}, c.AprsUpDate...);
        // A stored byte above 1 reads back as 1, unlike the values around it, which keep the byte
        // as it is.
        v.b1({"DigiAprsUpDate", After(1241)}, c.DigiAprsUpDate...);
        v.b({"AprsUpKind", After(1241)}, c.AprsUpKind...);
        v.b({"DigiAprsUpNum", After(1241)}, c.DigiAprsUpNum...);
        v.w2({"Offset_Fre_Ex", After(1244)}, c.Offset_Fre_Ex...);
        v.b({"CurRoamZone", After(1249)}, c.CurRoamZone...);
        v.b({"Response", After(1251)}, c.Response...);
        v.b({"roam_forbid", After(1257)}, c.roam_forbid...);
        v.b({"DmrMode", After(1271)}, c.DmrMode...);
        v.b({"EncryptionCode", After(1272)}, c.EncryptionCode...);
        v.b({"MultiKey", After(1274)}, c.MultiKey...);
        v.b({"RandomKey", After(1274)}, c.RandomKey...);
        v.b({"SMSfor", After(1277)}, c.SMSfor...);
        v.b({"RXONLY", After(1279)}, c.RXONLY...);
        v.b({"R5toneBot", After(1281)}, c.R5toneBot...);
        v.b({"R5toneEot", After(1281)}, c.R5toneEot...);
        // From here the first version depends on the table the visitor holds, not on a number in
        // this line. With kOwnBodyGates the tail grows at 1288, 1289, 1291, 1292, 1293 and 1297,
        // the last step adding two bytes at once.
        v.b({"AutoScan", Keyed(GateKey::ChannelAutoScan)}, c.AutoScan...);
        v.b({"AnaAprsMute", Keyed(GateKey::ChannelAnaAprsMute)}, c.AnaAprsMute...);
        v.b({"SctTxTalkAliasEn", Keyed(GateKey::ChannelTalkAlias)}, c.SctTxTalkAliasEn...);
        v.b({"Spare_Flag", Keyed(GateKey::ChannelSpareFlag)}, c.Spare_Flag...);
        v.b({"AnaAprsTxPath", Keyed(GateKey::ChannelAnaAprsTxPath)}, c.AnaAprsTxPath...);
        v.b({"Arc4_Key", Keyed(GateKey::ChannelArc4)}, c.Arc4_Key...);
        v.b({"ex_emg_kind", Keyed(GateKey::ChannelArc4)}, c.ex_emg_kind...);
        // Files that lack the DMR mode hold the pair it follows from.
        if constexpr (V::kReads) {
            // Runs after the fields because it needs TDMA and simplex from this entry, and it
            // replaces the 0 that DmrMode got for being absent. Up to version 1237 simplex is
            // absent as well and enters as 0; from 1238 to 1271 it comes from the file.
            if (!v.has(After(1271))) ((c.DmrMode = DmrModeFromPair(c.simplex, c.TDMA)), ...);
        }
    }
};

struct RadioIdList : UsedEntries {
    static constexpr const char* kName = "Radio IDs";
    static void Reset(RadioIDData& r, int slot) {
        r.ID = static_cast<Integer>(slot + 1);
        r.Valid = 0;
    }
    template <class V, class... R>
    static void Entry(V& v, R&... r) {
        v.l({"Code"}, 3, r.Code...);
        // The limit changes more than the longest name. A name of 16 characters takes 16 bytes
        // without a closing 0 in a file up to version 1254, but 17 bytes with one in a newer file.
        // Reading with the wrong limit would put the next entry's index one byte off.
        v.z({"Name"}, v.has(After(1254)) ? 26 : 16, r.Name...);
    }
};

struct ZoneList : UsedEntries {
    static constexpr const char* kName = "Zones";
    static void Reset(ZoneData& z, int slot) {
        z.ID = static_cast<Integer>(slot + 1);
        z.Valid = 0;
        z.CHs = 0;
        // Entry fills only the leading members that the count covers; the rest keep this -1.
        z.CH_Index.fill(-1);
        z.CurWorkCH = 0;
        // The two working channels start out different, 0 and 1. These are also what an unused
        // zone keeps, as its entry is not in the file.
        z.CurWorkCH_Sub = 1;
        SetFixedText(z.ZoneName, u"");
    }
    template <class V, class... Z>
    static void Entry(V& v, Z&... z) {
        // The loop runs on the number that count() returns, not on CHs itself, because that one is
        // held to the array's capacity. A zone with 3 members takes one count byte and 6 bytes of
        // indexes. Members beyond the count are not stored, whatever they hold.
        const int n = v.count({"CHs"}, kZoneMembers, z.CHs...);
        for (int m = 0; m < n; ++m) v.w2({"CH_Index"}, z.CH_Index[static_cast<std::size_t>(m)]...);
        v.w2({"CurWorkCH"}, z.CurWorkCH...);
        v.w2({"CurWorkCH_Sub"}, z.CurWorkCH_Sub...);
        v.z({"ZoneName"}, 16, z.ZoneName...);
    }
};

struct ScanListList : UsedEntries {
    static constexpr const char* kName = "Scan lists";
    static void Reset(ScanListData& s, int slot) {
        s.ID = static_cast<Integer>(slot + 1);
        s.Valid = 0;
        s.CHs = 0;
        s.CH_Index.fill(-1);
        SetFixedText(s.Name, u"");
        // Filled by position, so this line depends on the order in which ScanSettingsData declares
        // its members. Reordering them there would move the 20, 30 and 31s to other settings
        // without an error from the compiler.
        s.ScanSet = ScanSettingsData{0, 0, 0, 0, 0, 20, 30, 31, 31};
    }
    template <class V, class... S>
    static void Entry(V& v, S&... s) {
        v.z({"Name"}, 16, s.Name...);
        v.b({"Scn_Mode"}, s.ScanSet.Scn_Mode...);
        v.b({"Scn_PriorityCh"}, s.ScanSet.Scn_PriorityCh...);
        v.w2({"Scn_PriorityCH1"}, s.ScanSet.Scn_PriorityCH1...);
        v.w2({"Scn_PriorityCH2"}, s.ScanSet.Scn_PriorityCH2...);
        v.b({"Scn_RevertCh"}, s.ScanSet.Scn_RevertCh...);
        v.b({"Scn_LookBackTimeA"}, s.ScanSet.Scn_LookBackTimeA...);
        v.b({"Scn_LookBackTimeB"}, s.ScanSet.Scn_LookBackTimeB...);
        v.b({"Scn_DropoutDelay"}, s.ScanSet.Scn_DropoutDelay...);
        v.b({"Scn_DwellTime"}, s.ScanSet.Scn_DwellTime...);
        // Unlike the name and settings, the members come last, each as a zone byte and a two-byte
        // channel index standing together. A list of 5 members thus takes one count byte and 15
        // bytes. Splitting the pair into two loops would change the format.
        const int n = v.count({"CHs"}, kScanMembers, s.CHs...);
        for (int m = 0; m < n; ++m) {
            const auto i = static_cast<std::size_t>(m);
            v.b({"Zone_Index"}, s.Zone_Index[i]...);
            v.w2({"CH_Index"}, s.CH_Index[i]...);
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Address book, talk groups, contact database, friends.

struct AddressBookList : UsedEntries {
    static constexpr const char* kName = "Address book";
    static void Reset(AddressBookData& a, int slot) {
        a.ID = static_cast<Integer>(slot + 1);
        a.Valid = 0;
        SetFixedText(a.CallID, u"");
        SetFixedText(a.CBName, u"");
        a.Num = 0;
    }
    template <class V, class... A>
    static void Entry(V& v, A&... a) {
        v.b({"Num"}, a.Num...);
        // The number takes exactly its stored length; an empty one takes a single 0 byte.
        const int length = StoredByteOf(a.Num...);
        // The length must come from the byte just visited, since f() puts no end mark behind the
        // text. With Num 7 the entry has the byte 7 and then exactly 7 characters; with Num 0 it
        // has two 0 bytes, the length and the one skipped here.
        if (length > 0) {
            v.f({"CallID"}, length, a.CallID...);
        } else {
            v.skip(1);
        }
        v.z({"CBName"}, 15, a.CBName...);
    }
};

// The fields a contact keeps in a data file, written field by field.
struct TalkGroupList : UsedEntries {
    static constexpr const char* kName = "Talk groups";
    static constexpr int kCountBytes = 2;
    static constexpr int kIndexBytes = 2;
    static void Reset(ContactData& c, int slot) { ResetContactSlot(c, slot); }
    template <class V, class... C>
    static void Entry(V& v, C&... c) {
        // These fields also serve the packed streams in the comparison:
        // StoredComparer::contactStream calls this Entry for talk groups and for database contacts
        // alike. A field added here is compared in both, and it also lengthens each entry of the
        // unpacked table, so it would need a gate.
        v.b({"Call_Type"}, c.Call_Type...);
        v.l({"Code"}, 4, c.Code...);
        v.b({"Ring"}, c.Ring...);
        v.z({"Name"}, 16, c.Name...);
        v.z({"City"}, 15, c.City...);
        v.z({"CallSign"}, 8, c.CallSign...);
        v.z({"Prov"}, 16, c.Prov...);
        v.z({"Country"}, 16, c.Country...);
        v.z({"Remarks"}, 16, c.Remarks...);
    }
};

struct TalkGroupStream {
    // The same name as the unpacked list, so a place reads alike whichever form the file has.
    // There is no Stored, Entry or count width here: this type is for contactStream() and would
    // not compile with table().
    static constexpr const char* kName = "Talk groups";
    static void Reset(ContactData& c, int slot) { ResetContactSlot(c, slot); }
};

struct ContactStreamList {
    static constexpr const char* kName = "Contacts";
    // Clears a slot by the same function as the talk groups, so both tables agree on what an empty
    // contact looks like.
    static void Reset(ContactData& c, int slot) { ResetContactSlot(c, slot); }
};

// ---------------------------------------------------------------------------------------------
// Messages, FM, receive groups, codes, offsets, 2-tone decode.

struct PrefabSmsList : UsedEntries {
    static constexpr const char* kName = "Prefabricated messages";
    static void Reset(SmsData& s, int slot) {
        s.ID = static_cast<Integer>(slot + 1);
        s.Valid = 0;
        // SlotIndex counts from 0 while ID counts from 1: slot 4 has SlotIndex 4 and ID 5. Neither
        // is in the stream.
        s.SlotIndex = static_cast<Integer>(slot);
    }
    template <class V, class... S>
    static void Entry(V& v, S&... s) {
        v.z({"Context"}, 200, s.Context...);
    }
};

struct FmChannelList : UsedEntries {
    static constexpr const char* kName = "FM channels";
    static void Reset(FMChannelData& f, int slot) {
        f.ID = static_cast<Integer>(slot + 1);
        f.Valid = 0;
        f.Scan = 0;
    }
    template <class V, class... F>
    static void Entry(V& v, F&... f) {
        v.b({"Scan"}, f.Scan...);
        // Two decimals in two bytes: 101.7 is stored as 10170.
        v.d({"RxFre"}, 2, 2, f.RxFre...);
    }
};

struct RxGroupList : UsedEntries {
    static constexpr const char* kName = "Receive group lists";
    // Only the leading members are stored; a list left without members is not.
    static void Prepare(RxGroupListData& g) { TrimGCallMembers(g); }
    static void Reset(RxGroupListData& g, int slot) {
        g.ID = static_cast<Integer>(slot + 1);
        g.Valid = 0;
        SetFixedText(g.G_Name, u"");
        g.G_Count = 0;
        // Entry reads only the counted members, so the places behind them stay at -1.
        g.ContactID.fill(-1);
    }
    template <class V, class... G>
    static void Entry(V& v, G&... g) {
        v.z({"G_Name"}, 35, g.G_Name...);
        // For a writer and the comparer the record has been through Prepare by now, so the count
        // covers the leading members alone. Each member takes two bytes: a list of 4 has one count
        // byte and 8 bytes of indexes after its name.
        const int n = v.count({"G_Count"}, kRxGroupMembers, g.G_Count...);
        for (int m = 0; m < n; ++m) v.l({"ContactID"}, 2, g.ContactID[static_cast<std::size_t>(m)]...);
    }
};

struct EncryptionCodeList : ValuedEntries {
    static constexpr const char* kName = "Encryption codes";
    static bool Stored(const EncryptionCodeData& e, int) { return IsStoredEncryptionCode(e); }
    // Both halves are set to 0xFFFF, the largest number their two bytes can hold, and not to 0 as
    // in most other resets here.
    static void Reset(EncryptionCodeData& e, int) { e.Code_N = e.Code_E = 0xFFFF; }
    template <class V, class... E>
    static void Entry(V& v, E&... e) {
        v.l({"Code_N"}, 2, e.Code_N...);
        v.l({"Code_E"}, 2, e.Code_E...);
    }
};

struct RepeaterOffsetList : ValuedEntries {
    static constexpr const char* kName = "Repeater offsets";
    // The record is a bare number, not a struct, so Entry hands the pack on as it is and has no
    // member to name. With no used flag, the number alone decides if it is stored.
    static bool Stored(const Double& offset, int) { return IsStoredRepeaterOffset(offset); }
    static void Reset(Double& offset, int) { offset = 0; }
    template <class V, class... O>
    static void Entry(V& v, O&... offset) {
        // Three bytes with five decimals kept: an offset of 7.6 is stored as 760000, which two
        // bytes could not hold.
        v.d({"Offset"}, 5, 3, offset...);
    }
};

struct TwoToneDecodeList : UsedEntries {
    static constexpr const char* kName = "2-tone decode";
    static void Reset(TwoToneDecodeData& t, int slot) {
        // Here the ID is the slot itself, so slot 0 has ID 0, where the 2-tone encode list counts
        // from 1.
        t.ID = static_cast<Integer>(slot);
        t.Valid = 0;
        t.FirstTone = t.SecondTone = 0;
        t.Decode_ACK = 0;
        SetFixedText(t.ToneShow, u"");
    }
    template <class V, class... T>
    static void Entry(V& v, T&... t) {
        v.d({"FirstTone"}, 1, 2, t.FirstTone...);
        v.d({"SecondTone"}, 1, 2, t.SecondTone...);
        v.b({"Decode_ACK"}, t.Decode_ACK...);
        v.z({"ToneShow"}, 16, t.ToneShow...);
    }
};

// ---------------------------------------------------------------------------------------------
// Alert tones, APRS, roaming.

template <class V, class... D>
void AlertToneLayout(V& v, D&... d) {
    for (int tone = 0; tone < kAlertTones; ++tone) {
        // Tones 4 and 5 came later; older files leave them as they were.
        const Gate gate = tone < 3 ? Gate{} : Keyed(GateKey::AlertTones45);
        for (int step = 0; step < kAlertToneSteps; ++step) {
            // The steps of all tones lie in one flat array: step 0 of the second tone stands right
            // behind the last step of the first. The entry given to place() is this flat index, so
            // a reported place has to be divided by kAlertToneSteps to get the tone.
            const auto i = static_cast<std::size_t>(tone * kAlertToneSteps + step);
            v.place("Alert tones", static_cast<long>(i));
            // Each step takes four bytes. With kKeep, a file without the last tones leaves their
            // values in the staging set, where the default would have set them to 0. The gate is
            // tested per field, so the loop runs over all tones for old files too and simply takes
            // no bytes for those.
            v.l({"Freq", gate, kKeep}, 2, d.AlertToneList[i].Freq...);
            v.l({"Time", gate, kKeep}, 2, d.AlertToneList[i].Time...);
        }
    }
}

template <class V, class... D>
void AprsFirstLayout(V& v, D&... d) {
    // No gate appears in this part, so its fields are in files of all versions. The later APRS
    // values stand in BodyLayout behind this call and in AprsSecondLayout behind the roaming
    // tables.
    v.place("GPS template");
    v.z({"GpsTemplateText"}, 32, d.GpsTemplateText...);
    v.place("APRS settings");
    v.b({"AprsUpDate"}, d.AprsSettings.AprsUpDate...);
    v.d({"AprsTxFreq"}, 5, 4, d.AprsSettings.AprsTxFreq...);
    v.b({"AprsTxDelay"}, d.AprsSettings.AprsTxDelay...);
    v.b({"AprsTxCdt"}, d.AprsSettings.AprsTxCdt...);
    v.b({"AprsCtc"}, d.AprsSettings.AprsCtc...);
    v.w2({"AprsDcs"}, d.AprsSettings.AprsDcs...);
    v.b({"AprsTxSpace"}, d.AprsSettings.AprsTxSpace...);
    v.b({"AprsFixTime"}, d.AprsSettings.AprsFixTime...);
    v.b({"AprsBeep"}, d.AprsSettings.AprsBeep...);
    v.b({"FixPoinsion"}, d.AprsSettings.FixPoinsion...);
    v.b({"LatiDegree"}, d.AprsSettings.LatiDegree...);
    v.b({"LatiMinInt"}, d.AprsSettings.LatiMinInt...);
    v.b({"LatiMinMark"}, d.AprsSettings.LatiMinMark...);
    v.b({"LatiKind"}, d.AprsSettings.LatiKind...);
    v.b({"LongtiDegree"}, d.AprsSettings.LongtiDegree...);
    v.b({"LongtiMinInt"}, d.AprsSettings.LongtiMinInt...);
    v.b({"LongtiMinMark"}, d.AprsSettings.LongtiMinMark...);
    v.b({"LongtiKind"}, d.AprsSettings.LongtiKind...);
    v.z({"DestAdd"}, 6, d.AprsSettings.DestAdd...);
    v.b({"DestId"}, d.AprsSettings.DestId...);
    v.z({"SourceAdd"}, 6, d.AprsSettings.SourceAdd...);
    v.b({"SourceId"}, d.AprsSettings.SourceId...);
    v.z({"GateAdd"}, 20, d.AprsSettings.GateAdd...);
    // Exactly one byte each, with no end mark, so the table and icon characters are two
    // neighbouring bytes whatever they hold.
    v.f({"GpsTable"}, 1, d.AprsSettings.GpsTable...);
    v.f({"GpsIcon"}, 1, d.AprsSettings.GpsIcon...);
    v.z({"AprsTxText"}, 60, d.AprsSettings.AprsTxText...);
}

struct RoamingChannelList : UsedEntries {
    static constexpr const char* kName = "Roaming channels";
    static constexpr int kCountBytes = 2;
    static constexpr int kIndexBytes = 2;
    // A file of version 1232 or older has no bytes at all for this list, not even a count of 0.
    // The reader still resets the table, so no roaming channels from the staging set survive
    // loading such a file.
    static constexpr Gate kGate = After(1232);
    static void Reset(RoamingChannelData& r, int) { r.Valid = 0; }
    template <class V, class... R>
    static void Entry(V& v, R&... r) {
        v.d({"RX_Freq"}, 5, 4, r.RX_Freq...);
        v.d({"TX_Freq"}, 5, 4, r.TX_Freq...);
        // Files of version 1233 have the list but only the two frequencies, 10 bytes an entry with
        // the index. The reader then gives 16 and 2 here, not the usual 0. From 1234 on both bytes
        // are stored, and the name joins at 1236.
        v.b({"CC", After(1233), {16}}, r.CC...);
        v.b({"Slot", After(1233), {2}}, r.Slot...);
        v.z({"WCName", After(1235)}, 16, r.WCName...);
    }
};

struct RoamingZoneList : UsedEntries {
    static constexpr const char* kName = "Roaming zones";
    static constexpr int kCountBytes = 2;
    static constexpr int kIndexBytes = 2;
    static constexpr Gate kGate = After(1247);
    static void Reset(RoamingZoneData& r, int slot) {
        r.ID = static_cast<Integer>(slot + 1);
        r.Valid = 0;
        r.RomaCH_Count = 0;
        r.RomaCH_Index.fill(-1);
    }
    template <class V, class... R>
    static void Entry(V& v, R&... r) {
        v.z({"Name"}, 16, r.Name...);
        const int n = v.count({"RomaCH_Count"}, kRoamingZoneMembers, r.RomaCH_Count...);
        // One byte for each member, where zones and scan lists take two. The form stores -1 as 0,
        // but the -1 that Reset puts behind the last member is not reached, since the loop ends at
        // the count.
        for (int m = 0; m < n; ++m) v.b({"RomaCH_Index"}, r.RomaCH_Index[static_cast<std::size_t>(m)]...);
    }
};

template <class V, class... A>
void AprsSecondLayout(V& v, A&... a) {
    v.place("APRS settings");
    v.b({"AprsUpKind", After(1239)}, a.AprsUpKind...);
    v.b({"DigiAprsUpDate", After(1239)}, a.DigiAprsUpDate...);
    // The reader gives 1 to this field and to DigiUpId when the file is of version 1239 or older;
    // the other fields of this group become 0.
    v.b({"DigiUpNum", After(1239), {1}}, a.DigiUpNum...);
    v.b({"DigiUpAttr", After(1239)}, a.DigiUpAttr...);
    v.l({"DigiUpId", After(1239), {1}}, 3, a.DigiUpId...);
    for (std::size_t i = 0; i < 8; ++i) v.w2({"DigiUpChan", After(1239)}, a.DigiUpChan[i]...);
    v.b({"AprsRoamSet", After(1243)}, a.AprsRoamSet...);
    // Three shapes meet here. Files up to 1244 have no slot bytes and the reader gives 0 to all
    // eight; version 1245 has one byte; from 1246 on there are eight. The test is for exactly
    // 1245, so it cannot be written as a gate, and the field in that branch has none.
    if (v.version() == 1245) {
        // The first file with these held one of them.
        v.b({"DigiAprsSlot"}, a.DigiAprsSlot[0]...);
        // The single byte went to the first slot; the other seven are cleared so that nothing of
        // the staging set stays.
        if constexpr (V::kReads) ((std::fill(a.DigiAprsSlot.begin() + 1, a.DigiAprsSlot.end(), Byte{0})), ...);
    } else {
        for (std::size_t i = 0; i < 8; ++i) v.b({"DigiAprsSlot", After(1245)}, a.DigiAprsSlot[i]...);
    }
    v.b({"DigiRepActivation", After(1250)}, a.DigiRepActivation...);
    v.b({"AprsLegacy1", After(1255)}, a.AprsLegacy1...);
    v.l({"AprsLegacy2", After(1267)}, 4, a.AprsLegacy2...);
    v.b({"AprsLegacy3", After(1267)}, a.AprsLegacy3...);
    for (std::size_t i = 0; i < 8; ++i) v.l({"DigiUpTalkGroup", After(1268)}, 4, a.DigiUpTalkGroup[i]...);
    for (std::size_t i = 0; i < 8; ++i) v.b({"DigiUpCallType", After(1268)}, a.DigiUpCallType[i]...);
    v.b({"AprsHiddenFlag", After(1283)}, a.AprsHiddenFlag...);
    if constexpr (V::kReads) {
        // A file of version 1284 does have this byte, and it has to be read to keep the stream in
        // step, but its value is then replaced by 0. From 1285 on the stored value stands. Putting
        // the reset before the read, or raising the gate to leave the byte out, would break files
        // of 1284.
        if (v.version() == 1284) ((a.AprsHiddenFlag = 0), ...);
    }
    for (std::size_t i = 0; i < 32; ++i) {
        v.b({"RxFilter.RxAllow", After(1283)}, a.RxFilter[i].RxAllow...);
        v.f({"RxFilter.CallSign", After(1283)}, 6, a.RxFilter[i].CallSign...);
    }
    // A loop of its own because all 32 Ssid bytes follow the whole block of flags and call signs,
    // which takes 224 bytes at 7 a filter. A file of version 1284 has that block without these.
    // Merging the two loops would interleave the bytes and misread both.
    for (std::size_t i = 0; i < 32; ++i) v.b({"RxFilter.Ssid", After(1284)}, a.RxFilter[i].Ssid...);
    v.f({"GateAdd2", After(1284)}, 36, a.GateAdd2...);
    v.b({"AprsDisTime", After(1285)}, a.AprsDisTime...);
    v.l({"Altitude", After(1285)}, 4, a.Altitude...);
    // The nine kinds from here to RxOther share one key, so they come and go together. A tenth
    // kind would need its own key or number, as files with the present nine exist from version
    // 1287 on.
    v.b({"RxPosition", Keyed(GateKey::AprsRxKinds)}, a.RxPosition...);
    v.b({"RxMicE", Keyed(GateKey::AprsRxKinds)}, a.RxMicE...);
    v.b({"RxObject", Keyed(GateKey::AprsRxKinds)}, a.RxObject...);
    v.b({"RxItem", Keyed(GateKey::AprsRxKinds)}, a.RxItem...);
    v.b({"RxMessage", Keyed(GateKey::AprsRxKinds)}, a.RxMessage...);
    v.b({"RxWxReport", Keyed(GateKey::AprsRxKinds)}, a.RxWxReport...);
    v.b({"RxNmeaReport", Keyed(GateKey::AprsRxKinds)}, a.RxNmeaReport...);
    v.b({"RxStatusReport", Keyed(GateKey::AprsRxKinds)}, a.RxStatusReport...);
    v.b({"RxOther", Keyed(GateKey::AprsRxKinds)}, a.RxOther...);
    v.b({"AnaAprsTx", Keyed(GateKey::AprsAnaTx)}, a.AnaAprsTx...);
    v.b({"AltitudeUnitSel", Keyed(GateKey::AprsAltitudeUnit)}, a.AltitudeUnitSel...);
    for (std::size_t i = 0; i < 8; ++i) v.d({"AnaTxFreq", Keyed(GateKey::AprsAnaTxFreq)}, 5, 4, a.AnaTxFreq[i]...);
    // A plain number among keyed neighbours: this byte appears at version 1296 whatever table the
    // visitor holds.
    v.b({"AnaTxFreqChoice", After(1295)}, a.AnaTxFreqChoice...);
}

template <class V, class... X>
void ExtendedLayout(V& v, X&... x) {
    v.place("Extended settings");
    v.b({"AutoRepeaterB", After(1240)}, x.AutoRepeaterB...);
    // The section is tested as a whole, not field by field, because older files need a computed
    // value and not one fixed number. fileBandRanges is called in a branch compiled for reading
    // visitors alone, so a writer or comparer need not have it. HeaderLayout has visited BandCode
    // long before this point.
    if (v.has(After(1240))) {
        for (std::size_t i = 0; i < 4; ++i) v.d({"AutoRepFreq"}, 5, 4, x.AutoRepFreq[i]...);
    } else if constexpr (V::kReads) {
        // Older files take the receive ranges of the file's own band.
        (v.fileBandRanges(x.AutoRepFreq), ...);
    }
    v.b({"BookOwnId", After(1241)}, x.BookOwnId...);
    v.b({"AprsDistanceDis", After(1242)}, x.AprsDistanceDis...);
    v.b({"StartChUse", After(1244)}, x.StartChUse...);
    v.b({"StartZone1", After(1244)}, x.StartZone1...);
    v.b({"StartZone2", After(1244)}, x.StartZone2...);
    // Both current channels become 250 for files up to version 1244, while the start zones beside
    // them become 0.
    v.b({"StartCurChan1", After(1244), {250}}, x.StartCurChan1...);
    v.b({"StartCurChan2", After(1244), {250}}, x.StartCurChan2...);
    v.b({"MenuLowPower", After(1244)}, x.MenuLowPower...);
    v.b({"BsModeCheck", After(1246)}, x.BsModeCheck...);
    v.b({"TimeBsCheck", After(1246)}, x.TimeBsCheck...);
    v.b({"BsCheckTimes", After(1247)}, x.BsCheckTimes...);
    v.b({"FixRomanStartOp", After(1247)}, x.FixRomanStartOp...);
    v.b({"TxDimWait", After(1248)}, x.TxDimWait...);
    v.b({"DiviDisEn", After(1250)}, x.DiviDisEn...);
    v.b({"LastHeardChanSet", After(1250)}, x.LastHeardChanSet...);
    v.b({"ChanNameColour", After(1254)}, x.ChanNameColour...);
    v.b({"OutRepNote", After(1254)}, x.OutRepNote...);
    v.b({"RxDimWait", After(1254)}, x.RxDimWait...);
    v.b({"TimeRoamOn", After(1254)}, x.TimeRoamOn...);
    v.b({"CurRoamZone", After(1254)}, x.CurRoamZone...);
    v.b({"RoamEffectChanDis", After(1255)}, x.RoamEffectChanDis...);
    v.b({"FixTimeMute", After(1255)}, x.FixTimeMute...);
    v.b({"ComVersion", After(1256)}, x.ComVersion...);
    v.b({"OutNoteTimes", After(1257)}, x.OutNoteTimes...);
    v.b({"StartTestGps", After(1258)}, x.StartTestGps...);
    v.b({"StartResetEn", After(1259)}, x.StartResetEn...);
    v.b({"BtHoldTime", After(1261)}, x.BtHoldTime...);
    v.b({"BtRxDelay", After(1262)}, x.BtRxDelay...);
    v.b({"WorkModeEx", After(1263)}, x.WorkModeEx...);
    v.b({"BtPttHold", After(1264)}, x.BtPttHold...);
    v.b({"VhfAutoRep1", After(1264)}, x.VhfAutoRep1...);
    v.b({"UhfAutoRep1", After(1264)}, x.UhfAutoRep1...);
    v.b({"VhfAutoRep2", After(1264)}, x.VhfAutoRep2...);
    v.b({"UhfAutoRep2", After(1264)}, x.UhfAutoRep2...);
    v.b({"BtSleepTime", After(1265)}, x.BtSleepTime...);
    v.b({"GpsMode", After(1265)}, x.GpsMode...);
    v.b({"SteTime", After(1265)}, x.SteTime...);
    v.b({"CallSignDisColour", After(1265)}, x.CallSignDisColour...);
    for (std::size_t i = 0; i < 4; ++i) v.d({"AutoRepFreqB", After(1266)}, 5, 4, x.AutoRepFreqB[i]...);
    v.b({"DialGroupHold", After(1269)}, x.DialGroupHold...);
    v.b({"DialPrivateHold", After(1269)}, x.DialPrivateHold...);
    v.b({"ChanNameColourB", After(1272)}, x.ChanNameColourB...);
    v.b({"EncryptionType", After(1272)}, x.EncryptionType...);
    v.b({"StandbyCharColour", After(1273)}, x.StandbyCharColour...);
    v.b({"StandbyBackPic", After(1275)}, x.StandbyBackPic...);
    v.b({"TotPredict", After(1276)}, x.TotPredict...);
    v.b({"TxPowAgc", After(1276)}, x.TxPowAgc...);
    v.b({"ZoneNameColourA", After(1278)}, x.ZoneNameColourA...);
    v.b({"ZoneNameColourB", After(1278)}, x.ZoneNameColourB...);
    v.b({"AutoShutdownType", After(1278)}, x.AutoShutdownType...);
    v.b({"SmsFormatEx", After(1280)}, x.SmsFormatEx...);
    // Own files gain these four bytes at 1288. The lines from here on mix keyed and plain gates:
    // TxPowAgc2 at 1291, PrewaveTime at 1298 and TxPowAgc3 at 1299. Their order here is the order
    // in the stream, so a sibling's gate table changes which bytes are present but not how they
    // are arranged.
    v.b({"ChanInfoFlags", Keyed(GateKey::ExtChanInfo)}, x.ChanInfoFlags...);
    v.b({"AnaIdleChannelTone", Keyed(GateKey::ExtChanInfo)}, x.AnaIdleChannelTone...);
    v.b({"DateDisFormat", Keyed(GateKey::ExtChanInfo)}, x.DateDisFormat...);
    v.b({"AnaMicGain", Keyed(GateKey::ExtChanInfo)}, x.AnaMicGain...);
    v.b({"TxPowAgc2", Keyed(GateKey::ExtTxPowAgc2)}, x.TxPowAgc2...);
    v.b({"PrewaveTime", After(1297)}, x.PrewaveTime...);
    v.b({"TxPowAgc3", Keyed(GateKey::ExtTxPowAgc3)}, x.TxPowAgc3...);
}

template <class V, class... T>
void TalkerAliasLayout(V& v, T&... t) {
    v.place("Talker alias");
    // All five fields have the same gate, so a file has the whole section from version 1254 on or
    // nothing of it.
    v.b({"SctTxTalkAliasEn", After(1253)}, t.SctTxTalkAliasEn...);
    v.b({"SctTxTalkAliasKind", After(1253)}, t.SctTxTalkAliasKind...);
    v.b({"SctRxTalkAliasDis", After(1253)}, t.SctRxTalkAliasDis...);
    v.b({"SctTalkAliasForm", After(1253)}, t.SctTalkAliasForm...);
    v.z({"ExTxTalkAliasName", After(1253)}, 27, t.ExTxTalkAliasName...);
}

// Every slot, used or not; no count.
template <class V, class... D>
void AesKeyLayout(V& v, D&... d) {
    // Without the section no byte may be taken, hence the early return. A reader clears the slots
    // first, so that keys already in the staging set do not pass for keys of this file; a writer
    // or comparer has nothing to do.
    if (!v.has(After(1260))) {
        if constexpr (V::kReads) {
            (std::for_each(d.AesKeyList.begin(), d.AesKeyList.end(),
                           [](AesKeyData& k) {
                               SetFixedText(k.Key, u"");
                               k.KeyID = 0;
                               k.KeyLen = 0;
                           }),
             ...);
        }
        return;
    }
    // The key's width depends on the version, and f() leaves no mark to find its end by. A slot
    // takes 34 bytes up to version 1270, made of 32 for the key, one for KeyID and one for KeyLen,
    // and 66 bytes from 1271 on.
    const int keyBytes = v.has(After(1270)) ? 64 : 32;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kAesKeys); ++i) {
        v.place("AES keys", static_cast<long>(i));
        v.f({"Key"}, keyBytes, d.AesKeyList[i].Key...);
        v.b({"KeyID"}, d.AesKeyList[i].KeyID...);
        v.b({"KeyLen"}, d.AesKeyList[i].KeyLen...);
    }
}

template <class V, class... D>
void GpsZoneLayout(V& v, D&... d) {
    if (!v.has(Keyed(GateKey::GpsZones))) {
        if constexpr (V::kReads) {
            (std::for_each(d.GpsZoneList.begin(), d.GpsZoneList.end(),
                           [](GpsZoneData& g) {
                               g.GpsEnable = 0;
                               // An absent zone gets 255 as its target, not 0 like the other
                               // fields.
                               g.TargetZone = 255;
                               g.LatiDegree = g.LatiMinInt = g.LatiMinMark = g.LatiKind = 0;
                               g.LongtiDegree = g.LongtiMinInt = g.LongtiMinMark = g.LongtiKind = 0;
                               g.Radius = 0;
                           }),
             ...);
        }
        return;
    }
    // The first files with zones held 16; the rest keep their values.
    const std::size_t zones = v.has(Keyed(GateKey::GpsZones32)) ? kGpsZones : 16;
    for (std::size_t i = 0; i < zones; ++i) {
        v.place("GPS zones", static_cast<long>(i));
        v.b({"GpsEnable"}, d.GpsZoneList[i].GpsEnable...);
        v.b({"TargetZone"}, d.GpsZoneList[i].TargetZone...);
        v.b({"LatiDegree"}, d.GpsZoneList[i].LatiDegree...);
        v.b({"LatiMinInt"}, d.GpsZoneList[i].LatiMinInt...);
        v.b({"LatiMinMark"}, d.GpsZoneList[i].LatiMinMark...);
        v.b({"LatiKind"}, d.GpsZoneList[i].LatiKind...);
        v.b({"LongtiDegree"}, d.GpsZoneList[i].LongtiDegree...);
        v.b({"LongtiMinInt"}, d.GpsZoneList[i].LongtiMinInt...);
        v.b({"LongtiMinMark"}, d.GpsZoneList[i].LongtiMinMark...);
        v.b({"LongtiKind"}, d.GpsZoneList[i].LongtiKind...);
        v.l({"Radius"}, 2, d.GpsZoneList[i].Radius...);
    }
}

template <class V, class... D>
void Arc4KeyLayout(V& v, D&... d) {
    if (!v.has(Keyed(GateKey::Arc4Keys))) {
        if constexpr (V::kReads) {
            (std::for_each(d.Arc4KeyList.begin(), d.Arc4KeyList.end(),
                           [](Arc4KeyData& k) {
                               SetFixedText(k.Key, u"");
                               k.KeyID = 0;
                               k.KeyKnown = 0;
                           }),
             ...);
        }
        return;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kArc4Keys); ++i) {
        v.place("ARC4 keys", static_cast<long>(i));
        // KeyKnown has no byte in the file. The reader clears it for each slot it fills, so a mark
        // left in the staging set from another key does not stick to the one now read.
        if constexpr (V::kReads) ((d.Arc4KeyList[i].KeyKnown = 0), ...);
        // The ID stands before the key here, the reverse of the AES section, and no length is
        // stored. A slot takes 11 bytes, one for the ID and 10 for the key.
        v.b({"KeyID"}, d.Arc4KeyList[i].KeyID...);
        v.f({"Key"}, 10, d.Arc4KeyList[i].Key...);
    }
}

// ---------------------------------------------------------------------------------------------
// The whole body, in file order.
template <class V, class... D>
void BodyLayout(V& v, D&... d) {
    // First, because the gates below are answered from the version that stands in the header.
    HeaderLayout(v, d...);
    // Has to come directly after the header and before any list: its answer, given back by
    // contactPackFlag(), decides the form of the talk groups further down.
    v.contactPackByte();
    FiveToneLayout(v, d.RadioSettings.FiveTone...);
    DtmfLayout(v, d.RadioSettings.Dtmf...);
    TwoToneLayout(v, d.RadioSettings.TwoTone...);
    OptionalLayout(v, d.RadioSettings.Optional...);
    AlarmLayout(v, d.RadioSettings.Alarm...);
    OneKeyLayout(v, d.RadioSettings.OneKey...);

    v.table(ChannelList{}, d.ChannelList...);
    v.table(RadioIdList{}, d.RadioIDList...);
    v.table(ZoneList{}, d.ZoneList...);
    // A run of bare bytes, one for each stored zone in slot order, kept apart from the zone
    // entries. It carries neither count nor index, so it relies on the table above having just
    // settled which zones are used: with slots 0, 2 and 5 stored, three bytes follow and the third
    // belongs to slot 5.
    v.each(ZoneList{}, [](V& w, auto&... z) { w.b({"ZoneHide", Keyed(GateKey::ZoneHide)}, z.ZoneHide...); }, d.ZoneList...);
    v.table(ScanListList{}, d.ScanLists...);
    v.table(AddressBookList{}, d.AddressBookList...);
    // Both branches fill the same TalkGroupList; only the form in the stream differs. The contact
    // database below has no such choice and is a packed stream in either case.
    if (v.contactPackFlag() == 1) {
        v.contactStream(TalkGroupStream{}, d.TalkGroupList...);
    } else {
        v.table(TalkGroupList{}, d.TalkGroupList...);
    }
    v.contactStream(ContactStreamList{}, d.DigitalContactList...);
    // Needs the contacts in place, so it follows their stream.
    v.friends(d.DigitalContactList...);

    v.table(PrefabSmsList{}, d.PrefabSmsList...);
    v.table(FmChannelList{}, d.FMChannelList...);
    v.table(RxGroupList{}, d.RxGroupLists...);
    v.table(EncryptionCodeList{}, d.EncryptionCodeList...);
    v.table(RepeaterOffsetList{}, d.AutoRepeaterOffsetList...);
    v.table(TwoToneDecodeList{}, d.TwoToneDecodeList...);
    AlertToneLayout(v, d...);
    AprsFirstLayout(v, d...);
    // Two more APRS settings stand between the first part and the roaming lists. The place is
    // named here so that this stays right even if AprsFirstLayout comes to end in another section.
    v.place("APRS settings");
    v.b({"AprsTxPower", After(1232)}, d.AprsSettings.AprsTxPower...);
    v.b({"AprsPrewave", After(1232)}, d.AprsSettings.AprsPrewave...);
    v.table(RoamingChannelList{}, d.RoamingChannelList...);
    v.table(RoamingZoneList{}, d.RoamingZoneList...);
    AprsSecondLayout(v, d.AprsSettings...);
    ExtendedLayout(v, d.OptionalSettingsEx...);
    TalkerAliasLayout(v, d.TalkerAliasSettings...);
    // The last three sections each check their own gate and take no bytes when the file lacks
    // them, so an older body ends before them.
    AesKeyLayout(v, d...);
    GpsZoneLayout(v, d...);
    Arc4KeyLayout(v, d...);
}

}  // namespace k230r
