// A K230AX data set for tests: seeded content in the model's tables, the bytes a data file of any
// version tag holds for its head, signalling, optional settings and the lists read so far,
// written block by block from the model's stream tables with the StreamBuilder, and what a reader
// of that version must give back (absent fields at their fixed values). Nothing here goes through
// the reader under test.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "siblings/k230ax/tables.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/k230ax_aprs_model.h"
#include "siblings/support/k230ax_channel_model.h"
#include "siblings/support/k230ax_database_model.h"
#include "siblings/support/seeded_filler.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// Every entry as the reader presets it before a list's entries come.
inline std::unique_ptr<K230AXTables> ResetK230AX() {
    // make_unique value-initialises the tables, so a field that none of the presets below touches
    // starts from its default rather than from leftover memory.
    auto t = std::make_unique<K230AXTables>();
    // A stream carries only the entries in use, so a slot it does not list must still hold this ID
    // and the tone length of 70 after reading. IDs count from 1: slot 0 has ID 1.
    for (std::size_t i = 0; i < t->FiveTone.Info.size(); ++i) {
        t->FiveTone.Info[i].ID = static_cast<Integer>(i + 1);
        t->FiveTone.Info[i].ToneLong = 70;
    }
    // These IDs also count from 1, unlike those of TwoToneDecodeList, which ResetK230AXDatabase
    // numbers from 0.
    for (std::size_t i = 0; i < t->TwoTone.Inf.size(); ++i) t->TwoTone.Inf[i].ID = static_cast<Integer>(i + 1);
    ResetK230AXChannelLists(*t);
    ResetK230AXDatabase(*t);
    ResetK230AXAlarmAprs(*t);
    return t;
}

// Draws the content of a whole data set from one seeded generator. The free fill functions for the
// lists get this same object, so an added, removed or moved draw changes the content drawn after
// it for the same seed.
class K230AXFiller : public SeededFiller {
public:
    explicit K230AXFiller(std::uint32_t seed) : SeededFiller(seed) {}

    void Fill(K230AXTables& t) {
        SetFixedText(t.Header.Model, "K230AX");
        // Gives 0 to 15, well inside the two signed bytes that the header block has for it.
        t.Header.BandCode = static_cast<Integer>(U(16));
        SetFixedText(t.Header.Version, "V102");
        // Chooses the layout of the talk groups, 0 for a plain list and 1 for packed records. It
        // decides this from V1253 on; older files are packed whatever is drawn here, and
        // ExpectedK230AX then sets the flag to 1.
        t.Header.ContactsPacked = static_cast<Integer>(U(2));
        FillFiveTone(t.FiveTone);
        // Both extra bytes are drawn whatever version will be written. The content is independent
        // of the version; ExpectedK230AX clears what an older file cannot carry.
        AnyByte(t.FiveTone.FiveToneExtra1);
        AnyByte(t.FiveTone.FiveToneExtra2);
        FillDtmf(t.Dtmf);
        FillTwoTone(t.TwoTone);
        FillOptional(t);
        FillK230AXChannelLists(*this, t);
        FillK230AXDatabase(*this, t);
        FillK230AXAlarmAprs(*this, t);
    }

private:
    // Every byte and number of the three records; texts; frequencies the file can hold.
    void FillOptional(K230AXTables& t) {
        // The visit picks fields by type, so text and array fields pass through it untouched and
        // need their own lines below. A new field of such a type would otherwise keep its preset
        // and go untested.
        auto& o = t.Optional;
        o.visit([this](const char*, auto& field) {
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, Byte> || std::is_same_v<T, Integer>) AnyByte(field);
        });
        for (auto& k : o.KeyFunctions) AnyByte(k);
        Text(o.Start_Char);
        Text(o.Password_Char);
        Text(o.Start_Char2);
        // Has to come after the visit, which has just given this field a random value. No block of
        // the optional settings writes it, so any other value would show up as a difference after
        // reading.
        o.AprsUpDate = 0;  // in no file
        // Tenths of kHz below 300 MHz, which a single holds exactly.
        for (auto& f : o.VfoScanFreq) f = static_cast<Single>(static_cast<double>(U(9600)) / 32.0);
        // The scaling by 4 and 5 matches the one OptionalTail writes the frequency limits with, so
        // a drawn limit comes back from the stream unchanged.
        t.OptionalEx.visit([this](const char*, auto& field) {
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, Byte>) AnyByte(field);
            if constexpr (std::is_same_v<T, Double>) field = Scaled(4, 5);
        });
        t.TalkerAlias.visit([this](const char*, auto& field) {
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, Byte>) AnyByte(field);
        });
        Text(t.TalkerAlias.ExTxTalkAliasName);
    }

};

// The presets must come before the fill. The list fills skip entries by chance, and a skipped
// entry has to look exactly as a reader leaves a slot that the stream does not mention.
inline std::unique_ptr<K230AXTables> RichK230AX(std::uint32_t seed) {
    auto t = ResetK230AX();
    K230AXFiller(seed).Fill(*t);
    return t;
}

// The model's stream, block by block. Each block's first byte is marked with its name: "header",
// "5-tone", "DTMF", "2-tone", "optional", the lists' (K230AXChannelModel), "optional tail"; so are the counts of the lists ("5-tone
// IDs", "5-tone codes", "DTMF codes", "2-tone codes"), the start codes ("InfoStart", "InfoEnd",
// "EncStart") and "VfoScanFreq".
class K230AXModel {
public:
    // Only a reference to the builder is kept, so the builder must outlive the model. Blocks are
    // appended to it in the order the methods are called.
    K230AXModel(StreamBuilder& s, int version) : s_(s), version_(version) {}

    // True from the version that brought a field onwards: From(1253) holds for 1253 and fails for
    // 1252. ExpectedK230AX uses the exact opposite, so a gate changed here must be changed there
    // too.
    bool From(int v) const { return version_ >= v; }

    void Header(const K230AXHeader& h) {
        s_.Mark("header").T(8, h.Model).S2(h.BandCode).T(4, h.Version);
        // Without this byte a reader cannot learn the talk group layout from the file, which is
        // why K230AXDatabaseModel always packs them before V1253.
        if (From(1253)) s_.B(h.ContactsPacked);
    }

    void FiveTone(const K230AXFiveToneSettings& f) {
        s_.Mark("5-tone").B(f.UncodeAck).B(f.UncodeToneSet).B(f.UncodeToneCount).B(f.UncodeToneLong);
        // The field is one character shorter before V1239. A text such as 1234567 reaches the file
        // as 123456, and ExpectedK230AX makes the same cut.
        s_.Z(From(1239) ? 7 : 6, f.UncodeTones2);
        s_.B(f.EncodeDelay).B(f.EndTM).B(f.LockOutTM).B(f.UncodeResetTime).B(f.FirstDelay).B(f.Beep);
        s_.B(f.ANI_InterChar).B(f.StopTimeCode).B(f.StopTime).B(f.DecodeTime).B(f.FirstDelayAfterStop);
        s_.Mark("5-tone IDs");
        // These entries are selected by content, not by a Valid flag: one that equals a
        // default-made entry counts as unused and is left out.
        List(f.InfoCode, 1, [](const FiveToneInfoCodeData& e) { return !(e == FiveToneInfoCodeData{}); },
             [&](const FiveToneInfoCodeData& e) {
                 s_.B(e.CodeType).B(e.UncodeAck).B(e.ToneCount).Z(13, e.Tones).Z(16, e.ToneShow);
             });
        for (const auto* e : {&f.InfoStart, &f.InfoEnd}) {
            s_.Mark(e == &f.InfoStart ? "InfoStart" : "InfoEnd").B(e->ToneCount);
            // A tone count of 0 ends the record after that single byte; the tones, tone set and
            // tone length follow only for a count above 0.
            if (e->ToneCount != 0) s_.Z(40, e->Tones).B(e->ToneSet).B(e->ToneLong);
        }
        s_.Mark("5-tone codes");
        List(f.Info, 1, [](const FiveToneIdData& e) { return e.Valid > 0; },
             [&](const FiveToneIdData& e) {
                 s_.B(e.CodeType).B(e.ToneSet).B(e.ToneCount).B(e.ToneLong).Z(40, e.Tones).Z(8, e.ToneShow);
             });
        // The two extra bytes stand behind the code list, not beside the other single settings,
        // and each has its own version. A V1290 file holds the first and lacks the second.
        if (From(1283)) s_.B(f.FiveToneExtra1);
        if (From(1294)) s_.B(f.FiveToneExtra2);
    }

    void Dtmf(const DtmfSettingsData& d) {
        // Both marks fall on the same byte, because this block opens directly with the count of
        // its code list.
        s_.Mark("DTMF").Mark("DTMF codes");
        // The base is 0 here, so a code is numbered by its slot, where the 5-tone and 2-tone lists
        // add 1. A length other than 0 is what makes an entry used.
        List(d.EncInfo, 0, [](const DtmfCodeData& e) { return e.Length != 0; },
             [&](const DtmfCodeData& e) { s_.B(e.Length).Z(16, e.Code); });
        s_.Mark("EncStart");
        // Four codes in a row, each a length byte followed by its text only when the length is not
        // 0. Only the first of them is marked.
        for (const auto* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
            s_.B(e->Length);
            if (e->Length != 0) s_.Z(16, e->Code);
        }
        s_.B(d.InterCode).B(d.GroupCode).B(d.UncodeAck).B(d.TM).B(d.EncodeDelay).B(d.DECTM).T(3, d.ID);
        s_.B(d.Beep).B(d.ENDTM).B(d.LOCKOUTTM).B(d.Speed).B(d.PTTID).B(d.D_Code);
    }

    void TwoTone(const TwoToneSettingsData& t) {
        s_.Mark("2-tone").B(t.Tone1).B(t.Tone2).B(t.LongTone).B(t.Interval).B(t.ResetTime).B(t.Beep);
        s_.Mark("2-tone codes");
        List(t.Inf, 1, [](const TwoToneEncodeData& e) { return e.Valid > 0; },
             [&](const TwoToneEncodeData& e) { s_.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).Z(8, e.ToneShow); });
    }

    void Optional(const K230AXOptionalSettings& o) {
        s_.Mark("optional");
        // The sequence in these lists is the file order, so inserting or swapping a name shifts
        // the bytes after it. The names within one braced list must also share a type, or the loop
        // does not compile.
        for (auto v : {o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password, o.Step,
                       o.SQL1, o.SQL2, o.PowerSave, o.VOX, o.VOX_Delay, o.ScanType, o.MicLevel}) {
            s_.B(v);
        }
        for (auto v : o.KeyFunctions) s_.B(v);
        for (auto v : {o.RMV1, o.RMV2, o.STE_Type, o.STE_Freq, o.GroupTalkHold, o.PersonTalkHold, o.PreWave,
                       o.Preamble, o.Work_FMCH, o.FM_VFO, o.Work_Zone1, o.Work_Zone2, o.FM_En, o.Record_En,
                       o.FailAlarm, o.MonType, o.Lightness, o.AutoBKLightTime, o.Gps, o.MsgRing, o.FreqDis, o.FmMon,
                       o.MainState, o.SubMode, o.TBST, o.CallRing, o.TmZone, o.TalkTips, o.OverVoice,
                       o.VoxHeadset}) {
            s_.B(v);
        }
        s_.Z(14, o.Start_Char).Z(8, o.Password_Char);
        for (auto v : {o.Voice_Note, o.SqOnVoice, o.IdleWait, o.MissCallFilter, o.Boot_Sound, o.TalkOverPoint,
                       o.MaxVol}) {
            s_.B(v);
        }
        s_.B(o.DigiStunKillEn).B(o.RemoteMoniEn).B(o.GpsReplyEn).B(o.ContactOutSetEn).Z(14, o.Start_Char2);
        s_.B(o.PfLongTime).B(o.VolNoteEn).B(o.AutoRepeater).B(o.DigiMoni).B(o.ManDownWait).B(o.AnaHoldTime);
        s_.B(o.DateDisKind);
        s_.Mark("VfoScanFreq");
        // The filler draws multiples of 1/32 up to 9599/32 = 299.96875. Such a value has at most
        // five decimals, so the five written here lose nothing.
        for (auto v : o.VfoScanFreq) s_.D(4, 5, v);
        for (auto v : {o.UhfAutoRep, o.VhfAutoRep, o.CurTalkPathHold, o.PriZoneA, o.PriZoneB, o.EnSoundEffect,
                       o.MsgOacsuSet, o.DigiMoniCc, o.DigiMoniId, o.DigiMoniSlot, o.LastCallDis, o.EarMaxVol,
                       o.GpsTextUsed, o.RecordDelay, o.CallModeDisKind}) {
            s_.B(v);
        }
        // The gates add up, each later version appending to the earlier ones. A V1236 file ends
        // this block with 4 + 1 + 5 = 10 of these bytes, a V1238 file with 13.
        if (From(1232)) s_.B(o.BlueToothOn).B(o.MicInBlueTooth).B(o.SpkInBlueTooth).B(o.WtRecordNote);
        if (From(1235)) s_.B(o.MeasurePeriod);
        if (From(1236)) s_.B(o.BhtMicGain).B(o.BhtSpkGain).B(o.ChanNumDisKind).B(o.MenuDisWorkContact).B(o.WanderPerod);
        if (From(1237)) s_.B(o.LockDisplayFlags).B(o.WanderEffectWait);
        if (From(1238)) s_.B(o.CallMsgFlags);
    }

    // Declared early because the signature below names the type before its definition. The default
    // argument kTail may also be defined later, since default arguments are resolved once the
    // class is complete.
    struct TailField;
    // The tail's fields in `tail` (a family's own order of versions), then the talker alias.
    void OptionalTail(const K230AXOptionalSettingsEx& x, const K230AXTalkerAliasSettings& a,
                      std::span<const TailField> tail = kTail) {
        // With the default rows nothing is written before V1241, so this mark then points at the
        // place where the next block begins.
        s_.Mark("optional tail");
        // Rows are written in table order and the version only decides whether a row is present;
        // sorting them by version would change the layout.
        for (const auto& row : tail) {
            if (!From(row.since)) continue;
            if (row.byte != nullptr) s_.B(x.*row.byte);
            if (row.limit != nullptr) s_.D(4, 5, x.*row.limit);
        }
        // The alias follows all the tail rows, including those brought by versions later than
        // 1254.
        if (From(1254)) {
            s_.Mark("talker alias").B(a.SctTxTalkAliasEn).B(a.SctTxTalkAliasKind).B(a.SctRxTalkAliasDis).B(a.SctTalkAliasForm);
            s_.Z(27, a.ExTxTalkAliasName);
        }
    }

    void Settings(const K230AXTables& t) {
        Header(t.Header);
        FiveTone(t.FiveTone);
        Dtmf(t.Dtmf);
        TwoTone(t.TwoTone);
        Optional(t.Optional);
        // One APRS writer serves the whole stream because its parts are split up: some stand
        // before the lists, some after them, and the key lists come after the optional tail.
        K230AXAprsWriter aprs(s_, version_);
        aprs.Alarm(t.Alarm);
        aprs.OneKey(t.OneKey);
        // The temporary models write into the same builder, so their blocks continue right where
        // the previous one stopped.
        K230AXChannelModel(s_, version_).Lists(t);
        K230AXDatabaseModel(s_, version_).Blocks(t);
        aprs.Aprs(t);
        aprs.Roaming(t);
        aprs.AprsLate(t.Aprs);
        OptionalTail(t.OptionalEx, t.TalkerAlias);
        aprs.KeyLists(t);
    }

    // One field of the tail in file order: a byte or a frequency, the version that brought it and
    // its value before.
    struct TailField {
        int since;
        // Each row sets exactly one of the two member pointers and leaves the other null; writing
        // and expecting both test for null to tell a byte from a frequency.
        Byte K230AXOptionalSettingsEx::* byte;
        Double K230AXOptionalSettingsEx::* limit;
        // Used for byte rows only, for example 250 for StartCurChan1 before V1245. ExpectedK230AX
        // sets a missing frequency to 0 without looking here.
        Byte absent;
    };
    using OX = K230AXOptionalSettingsEx;
    // The order is that of the file, not of the versions: the rows of 1291 and 1298 stand before
    // those of 1288. In a V1290 file the 1288 bytes directly follow SmsFormatEx, while in a V1298
    // file two more bytes come between.
    static constexpr TailField kTail[] = {
        {1241, &OX::AutoRepeaterB, nullptr, 0},      {1241, nullptr, &OX::AutoRepFreq0, 0},
        {1241, nullptr, &OX::AutoRepFreq1, 0},       {1241, nullptr, &OX::AutoRepFreq2, 0},
        {1241, nullptr, &OX::AutoRepFreq3, 0},       {1242, &OX::BookOwnId, nullptr, 0},
        {1243, &OX::AprsDistanceDis, nullptr, 0},    {1245, &OX::StartChUse, nullptr, 0},
        {1245, &OX::StartZone1, nullptr, 0},         {1245, &OX::StartZone2, nullptr, 0},
        {1245, &OX::StartCurChan1, nullptr, 250},    {1245, &OX::StartCurChan2, nullptr, 250},
        {1245, &OX::MenuLowPower, nullptr, 0},       {1247, &OX::BsModeCheck, nullptr, 0},
        {1247, &OX::TimeBsCheck, nullptr, 0},        {1248, &OX::BsCheckTimes, nullptr, 0},
        {1248, &OX::FixRomanStartOp, nullptr, 0},    {1249, &OX::TxDimWait, nullptr, 0},
        {1251, &OX::DiviDisEn, nullptr, 0},          {1251, &OX::LastHeardChanSet, nullptr, 0},
        {1255, &OX::ChanNameColour, nullptr, 0},     {1255, &OX::OutRepNote, nullptr, 0},
        {1255, &OX::RxDimWait, nullptr, 0},          {1255, &OX::TimeRoamOn, nullptr, 0},
        {1255, &OX::CurRoamZone, nullptr, 0},        {1256, &OX::RoamEffectChanDis, nullptr, 0},
        {1256, &OX::FixTimeMute, nullptr, 0},        {1257, &OX::ComVersion, nullptr, 0},
        {1258, &OX::OutNoteTimes, nullptr, 0},       {1259, &OX::StartTestGps, nullptr, 0},
        {1260, &OX::StartResetEn, nullptr, 0},       {1262, &OX::BtHoldTime, nullptr, 0},
        {1263, &OX::BtRxDelay, nullptr, 0},          {1264, &OX::OptExByte1264, nullptr, 0},
        {1265, &OX::BtPttHold, nullptr, 0},          {1265, &OX::VhfAutoRep1, nullptr, 0},
        {1265, &OX::UhfAutoRep1, nullptr, 0},        {1265, &OX::VhfAutoRep2, nullptr, 0},
        {1265, &OX::UhfAutoRep2, nullptr, 0},        {1266, &OX::BtSleepTime, nullptr, 0},
        {1266, &OX::GpsMode, nullptr, 0},            {1266, &OX::SteTime, nullptr, 0},
        {1266, &OX::CallSignDisColour, nullptr, 0},  {1267, nullptr, &OX::AutoRepFreq4, 0},
        {1267, nullptr, &OX::AutoRepFreq5, 0},       {1267, nullptr, &OX::AutoRepFreq6, 0},
        {1267, nullptr, &OX::AutoRepFreq7, 0},       {1270, &OX::DialGroupHold, nullptr, 0},
        {1270, &OX::DialPrivateHold, nullptr, 0},    {1273, &OX::ChanNameColourB, nullptr, 0},
        {1273, &OX::EncryptType, nullptr, 0},        {1274, &OX::StandbyCharColour, nullptr, 0},
        {1276, &OX::bkpic, nullptr, 0},              {1277, &OX::TotPredict, nullptr, 0},
        {1277, &OX::TxPowerAgc, nullptr, 0},         {1279, &OX::ZoneNameColourA, nullptr, 0},
        {1279, &OX::ZoneNameColourB, nullptr, 0},    {1279, &OX::AutoShutdownType, nullptr, 0},
        {1281, &OX::SmsFormatEx, nullptr, 0},        {1291, &OX::OptExByte1291, nullptr, 0},
        {1298, &OX::OptExByte1298, nullptr, 0},      {1288, &OX::ChanInfoDisplay, nullptr, 0},
        {1288, &OX::AnaIdleChanTone, nullptr, 0},    {1288, &OX::DateDisFormat, nullptr, 0},
        {1288, &OX::AnaMicGain, nullptr, 0},
    };

private:
    // A count of the entries `listed`, then per entry its number (slot + base) and the entry.
    template <class R, std::size_t N, class Listed, class Entry>
    void List(const std::array<R, N>& table, long base, Listed listed, Entry entry) {
        // The count precedes the entries, so the table is walked twice with the same test. It
        // takes one byte, which limits a list to 255 entries.
        long count = 0;
        for (const auto& e : table) count += listed(e) ? 1 : 0;
        s_.B(count);
        for (std::size_t i = 0; i < N; ++i) {
            if (!listed(table[i])) continue;
            // Writing the number keeps gaps in the table: with base 1, used slots 0 and 3 give the
            // count 2 and the numbers 1 and 4.
            s_.B(static_cast<long>(i) + base);
            entry(table[i]);
        }
    }

    StreamBuilder& s_;
    int version_;
};

// Every block written so far, marked.
inline StreamBuilder K230AXSettingsStream(const K230AXTables& t, int version, const CodePageConverter& ansi) {
    // The builder is returned with its marks, so a test can find a block by name and change or cut
    // the stream there.
    StreamBuilder s(ansi);
    K230AXModel(s, version).Settings(t);
    return s;
}

// What a reader of `version` makes of the content: the fields that version lacks at their fixed
// values, the repeater limits of files before V1241 the working band's receive limits.
inline std::unique_ptr<K230AXTables> ExpectedK230AX(const K230AXTables& content, int version,
                                                     const Configuration& cfg) {
    // Works on a copy, so one content can be checked against many versions.
    auto t = std::make_unique<K230AXTables>(content);
    const auto lacks = [version](int v) { return version < v; };
    if (lacks(1253)) t->Header.ContactsPacked = 1;
    auto& f = t->FiveTone;
    if (lacks(1239)) SetFixedText(f.UncodeTones2, TrimFixedView(f.UncodeTones2).substr(0, 6));
    if (lacks(1283)) f.FiveToneExtra1 = 0;
    if (lacks(1294)) f.FiveToneExtra2 = 0;
    auto& o = t->Optional;
    if (lacks(1232)) o.BlueToothOn = o.MicInBlueTooth = o.SpkInBlueTooth = o.WtRecordNote = 0;
    // The fixed value is 5 here, not 0 as for the neighbouring fields.
    if (lacks(1235)) o.MeasurePeriod = 5;
    if (lacks(1236)) o.BhtMicGain = o.BhtSpkGain = o.ChanNumDisKind = o.MenuDisWorkContact = o.WanderPerod = 0;
    if (lacks(1237)) o.LockDisplayFlags = o.WanderEffectWait = 0;
    if (lacks(1238)) o.CallMsgFlags = 0;
    auto& x = t->OptionalEx;
    for (const auto& row : K230AXModel::kTail) {
        if (!lacks(row.since)) continue;
        if (row.byte != nullptr) x.*row.byte = row.absent;
        if (row.limit != nullptr) x.*row.limit = 0;
    }
    // Must come after the loop, which has just set these four limits to 0. The first pair takes
    // band index 1 and the second pair index 0; AutoRepFreq4 to 7 stay 0, as they only arrive with
    // V1267.
    if (lacks(1241)) {
        x.AutoRepFreq0 = cfg.RxFreqLow[1];
        x.AutoRepFreq1 = cfg.RxFreqHigh[1];
        x.AutoRepFreq2 = cfg.RxFreqLow[0];
        x.AutoRepFreq3 = cfg.RxFreqHigh[0];
    }
    if (lacks(1254)) {
        auto& a = t->TalkerAlias;
        a.SctTxTalkAliasEn = a.SctTxTalkAliasKind = a.SctRxTalkAliasDis = a.SctTalkAliasForm = 0;
        SetFixedText(a.ExTxTalkAliasName, "");
    }
    // The helpers for the lists adjust the same copy in place, each applying the rules of its own
    // blocks.
    ExpectK230AXChannelLists(*t, version);
    ExpectK230AXDatabase(*t, version);
    ExpectK230AXAlarmAprs(*t, version);
    return t;
}

// The first field in which two sets of tables differ; "" when equal.
inline std::string K230AXDifference(const K230AXTables& a, const K230AXTables& b) {
    std::string d;
// Once d holds a difference the remaining comparisons are skipped, so the first one found is kept.
// The member name is turned into text and passed along to label the result.
#define K230AX_DIFF(member) \
    if (d.empty()) d = FirstDifference(a.member, b.member, #member);
    // A table without a line here is never compared, so a new member of K230AXTables needs one.
    // The order only decides which difference is reported first.
    K230AX_DIFF(Header)
    K230AX_DIFF(FiveTone)
    K230AX_DIFF(Dtmf)
    K230AX_DIFF(TwoTone)
    K230AX_DIFF(Optional)
    K230AX_DIFF(Alarm)
    K230AX_DIFF(OneKey)
    K230AX_DIFF(ToneTips)
    K230AX_DIFF(GpsTemplateText)
    K230AX_DIFF(Aprs)
    K230AX_DIFF(RoamingChannelList)
    K230AX_DIFF(RoamingZoneList)
    K230AX_DIFF(OptionalEx)
    K230AX_DIFF(TalkerAlias)
    K230AX_DIFF(ChannelList)
    K230AX_DIFF(RadioIDList)
    K230AX_DIFF(ZoneList)
    K230AX_DIFF(ZoneExtList)
    K230AX_DIFF(ScanLists)
    K230AX_DIFF(AddressBookList)
    K230AX_DIFF(TalkGroupList)
    K230AX_DIFF(DigitalContactList)
    K230AX_DIFF(PrefabSmsList)
    K230AX_DIFF(FMChannelList)
    K230AX_DIFF(RxGroupLists)
    K230AX_DIFF(EncryptionCodeList)
    K230AX_DIFF(AutoRepeaterOffsetList)
    K230AX_DIFF(TwoToneDecodeList)
    K230AX_DIFF(AesKeyList)
    K230AX_DIFF(GpsZoneList)
    K230AX_DIFF(Arc4KeyList)
#undef K230AX_DIFF
    return d;
}

}  // namespace k230r::testing
