// The K410AX's settings for tests: seeded content in the family's tables, the bytes a data file of
// any version tag holds for its head, signalling, optional settings, alarm, one-touch keys, tone
// tips, GPS text and APRS settings, its option tail and the blocks after it, written block by
// block with the StreamBuilder from the model's stream layout, and what a reader of that version
// gives back. Nothing here goes through the reader under test.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "siblings/k230ax/tables.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/k230ax_aprs_model.h"
#include "siblings/support/seeded_filler.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// The 5-tone codes, 2-tone codes, message contents and one-touch keys as the reader presets them.
inline void ResetK410AXSettings(K230AXTables& t) {
    for (std::size_t i = 0; i < t.FiveTone.Info.size(); ++i) {
        t.FiveTone.Info[i].ID = static_cast<Integer>(i + 1);
        t.FiveTone.Info[i].ToneLong = 70;
    }
    for (std::size_t i = 0; i < t.TwoTone.Inf.size(); ++i) t.TwoTone.Inf[i].ID = static_cast<Integer>(i + 1);
    for (std::size_t i = 0; i < t.OneKey.S_Content.size(); ++i) t.OneKey.S_Content[i].ID = static_cast<Integer>(i + 1);
    for (std::size_t i = 0; i < t.K410AXOneKeys.size(); ++i) {
        auto& k = t.K410AXOneKeys[i];
        k = OneKeyEntryData{};
        k.Kind = 1;
        k.MenuType = static_cast<Integer>(i % 13 + 1);
        k.CallAttr = 1;
    }
}

inline std::unique_ptr<K230AXTables> ResetK410AX() {
    auto t = std::make_unique<K230AXTables>();
    ResetK410AXSettings(*t);
    return t;
}

// Seeded content for what the settings blocks read, valid for every K410AX version; the fields a
// K410AX file does not hold stay 0.
inline void FillK410AXSettings(SeededFiller& f, K230AXTables& t) {
    SetFixedText(t.Header.Model, "K410AX");
    t.Header.BandCode = static_cast<Integer>(f.U(16));
    SetFixedText(t.Header.Version, "V110");
    t.Header.ContactsPacked = static_cast<Integer>(f.U(2));
    f.FillFiveTone(t.FiveTone);
    f.AnyByte(t.FiveTone.FiveToneExtra1);
    f.AnyByte(t.FiveTone.FiveToneExtra2);
    f.FillDtmf(t.Dtmf);
    f.FillTwoTone(t.TwoTone);

    auto& o = t.Optional;
    for (auto* i : {&o.Beep, &o.DSP, &o.KeyLock, &o.AutoPowerOff, &o.TOT, &o.Language, &o.StartDspSet, &o.Password,
                    &o.Step, &o.SQL1, &o.SQL2, &o.ScanType, &o.MicLevel, &o.RMV1, &o.RMV2, &o.STE_Type, &o.STE_Freq,
                    &o.GroupTalkHold, &o.PersonTalkHold, &o.PreWave, &o.Preamble, &o.Work_FMCH, &o.FM_VFO,
                    &o.Work_Zone1, &o.Work_Zone2, &o.FM_En, &o.Record_En, &o.MonType, &o.Lightness,
                    &o.AutoBKLightTime, &o.Gps, &o.MsgRing, &o.FreqDis, &o.FmMon, &o.MainState, &o.SubMode, &o.TBST,
                    &o.CallRing, &o.TmZone, &o.TalkTips, &o.OverVoice, &o.SqOnVoice, &o.IdleWait, &o.MissCallFilter,
                    &o.Boot_Sound, &o.TalkOverPoint, &o.MaxVol}) {
        f.AnyByte(*i);
    }
    for (auto& k : o.PfKeys) f.AnyByte(k);
    for (auto* b : {&o.DigiStunKillEn, &o.RemoteMoniEn, &o.GpsReplyEn, &o.PfLongTime, &o.VolNoteEn, &o.AutoRepeater,
                    &o.DigiMoni, &o.AnaHoldTime, &o.DateDisKind, &o.UhfAutoRep, &o.VhfAutoRep, &o.CurTalkPathHold,
                    &o.PriZoneA, &o.PriZoneB, &o.EnSoundEffect, &o.DigiMoniCc, &o.DigiMoniId, &o.DigiMoniSlot,
                    &o.LastCallDis, &o.GpsTextUsed, &o.RecordDelay, &o.CallModeDisKind, &o.BlueToothOn,
                    &o.MicInBlueTooth, &o.SpkInBlueTooth, &o.WtRecordNote, &o.MeasurePeriod, &o.BhtMicGain,
                    &o.BhtSpkGain, &o.ChanNumDisKind, &o.MenuDisWorkContact, &o.WanderPerod, &o.LockDisplayFlags,
                    &o.WanderEffectWait, &o.CallMsgFlags}) {
        f.AnyByte(*b);
    }
    f.Text(o.Start_Char);
    f.Text(o.Password_Char);
    f.Text(o.Start_Char2);
    // Tenths of kHz below 300 MHz, which a single holds exactly.
    for (auto& v : o.VfoScanFreq) v = static_cast<Single>(static_cast<double>(f.U(9600)) / 32.0);

    FillK230AXAlarm(f, t);
    struct {
        decltype(t.OneKey.Q_Call)& Q_Call;
        decltype(t.OneKey.S_Content)& S_Content;
        decltype(t.K410AXOneKeys)& OneKeys;
    } oneKey{t.OneKey.Q_Call, t.OneKey.S_Content, t.K410AXOneKeys};
    f.FillOneKey(oneKey);

    for (auto& tip : t.ToneTips) {
        tip.Freq = static_cast<Long>(f.U(65536));
        tip.Time = static_cast<Long>(f.U(65536));
    }
    f.Text(t.GpsTemplateText);
    FillK230AXAprsSettings(f, t);
    // Not in a K410AX file.
    t.Aprs.AnaAprsBusy = 0;
    t.Aprs.AprsExValue1268 = 0;
    t.Aprs.AprsExByte1268 = 0;

    auto& x = t.OptionalEx;
    for (auto* b : {&x.AutoRepeaterB, &x.BookOwnId, &x.StartChUse, &x.StartZone1, &x.StartZone2, &x.StartCurChan1,
                    &x.StartCurChan2, &x.BsModeCheck, &x.TimeBsCheck, &x.BsCheckTimes, &x.FixRomanStartOp,
                    &x.TxDimWait, &x.DiviDisEn, &x.LastHeardChanSet, &x.ChanNameColour, &x.OutRepNote, &x.RxDimWait,
                    &x.TimeRoamOn, &x.CurRoamZone, &x.bkpic}) {
        f.AnyByte(*b);
    }
    for (auto* d : {&x.AutoRepFreq0, &x.AutoRepFreq1, &x.AutoRepFreq2, &x.AutoRepFreq3}) *d = f.Scaled(4, 5);
    auto& alias = t.TalkerAlias;
    for (auto* b : {&alias.SctTxTalkAliasEn, &alias.SctTxTalkAliasKind, &alias.SctRxTalkAliasDis,
                    &alias.SctTalkAliasForm}) {
        f.AnyByte(*b);
    }
    f.Text(alias.ExTxTalkAliasName);
    FillK230AXKeyLists(f, t);
}

// The model's stream, block by block. Marks at the first byte of: "header", "5-tone", "DTMF",
// "2-tone", "optional", "alarm" (and "CallCode"), "quick calls", "message contents", "one-touch keys", "tone
// tips", "GPS text", "APRS", "APRS late", "AprsExtra1", "optional tail", "OptExtra1" ...
// "OptExtra28" and "bkpic" (where the version holds them), "talker alias", "TailExtra",
// "TailList1" to "TailList4"; and at the first entry's number of a list: "message content entry",
// "one-touch key entry", "TailList2 entry".
class K410AXModel {
public:
    K410AXModel(StreamBuilder& s, int version) : s_(s), version_(version) {}

    bool From(int v) const { return version_ >= v; }

    // The entries of the list between the AES keys and the GPS zones, by number; nothing else of
    // the tables holds them.
    std::vector<int> tailList2 = {0, 57, 100};
    // The bytes of the runs that no node carries.
    Byte runByte = 0xA5;

    void Header(const K230AXTables& t) {
        const auto& h = t.Header;
        s_.Mark("header").T(8, h.Model).S2(h.BandCode).T(4, h.Version).B(h.ContactsPacked);
    }

    void Signalling(const K230AXTables& t) {
        const auto& f = t.FiveTone;
        s_.Mark("5-tone").B(f.UncodeAck).B(f.UncodeToneSet).B(f.UncodeToneCount).B(f.UncodeToneLong);
        s_.Z(7, f.UncodeTones2);
        for (auto v : {f.EncodeDelay, f.EndTM, f.LockOutTM, f.UncodeResetTime}) s_.B(v);
        for (auto v : {f.FirstDelay, f.Beep, f.ANI_InterChar, f.StopTimeCode, f.StopTime, f.DecodeTime,
                       f.FirstDelayAfterStop}) {
            s_.B(v);
        }
        List(f.InfoCode, 1, [](const FiveToneInfoCodeData& e) { return !(e == FiveToneInfoCodeData{}); },
             [&](const FiveToneInfoCodeData& e) {
                 s_.B(e.CodeType).B(e.UncodeAck).B(e.ToneCount).Z(13, e.Tones).Z(16, e.ToneShow);
             });
        for (const auto* e : {&f.InfoStart, &f.InfoEnd}) {
            s_.B(e->ToneCount);
            if (e->ToneCount != 0) s_.Z(40, e->Tones).B(e->ToneSet).B(e->ToneLong);
        }
        List(f.Info, 1, [](const FiveToneIdData& e) { return e.Valid > 0; },
             [&](const FiveToneIdData& e) {
                 s_.B(e.CodeType).B(e.ToneSet).B(e.ToneCount).B(e.ToneLong).Z(40, e.Tones).Z(8, e.ToneShow);
             });
        if (From(1029)) s_.B(f.FiveToneExtra1);
        if (From(1045)) s_.B(f.FiveToneExtra2);

        const auto& d = t.Dtmf;
        s_.Mark("DTMF");
        List(d.EncInfo, 0, [](const DtmfCodeData& e) { return e.Length != 0; },
             [&](const DtmfCodeData& e) { s_.B(e.Length).Z(16, e.Code); });
        for (const auto* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
            s_.B(e->Length);
            if (e->Length != 0) s_.Z(16, e->Code);
        }
        s_.B(d.InterCode).B(d.GroupCode).B(d.UncodeAck).B(d.TM).B(d.EncodeDelay).B(d.DECTM).T(3, d.ID);
        s_.B(d.Beep).B(d.ENDTM).B(d.LOCKOUTTM).B(d.Speed).B(d.PTTID).B(d.D_Code);

        const auto& w = t.TwoTone;
        s_.Mark("2-tone").B(w.Tone1).B(w.Tone2).B(w.LongTone).B(w.Interval).B(w.ResetTime).B(w.Beep);
        List(w.Inf, 1, [](const TwoToneEncodeData& e) { return e.Valid > 0; },
             [&](const TwoToneEncodeData& e) { s_.D(2, 1, e.FirstTone).D(2, 1, e.SecondTone).Z(8, e.ToneShow); });
    }

    void Optional(const K230AXTables& t) {
        const auto& o = t.Optional;
        s_.Mark("optional");
        for (auto v : {o.Beep, o.DSP, o.KeyLock, o.AutoPowerOff, o.TOT, o.Language, o.StartDspSet, o.Password, o.Step,
                       o.SQL1, o.SQL2, o.ScanType, o.MicLevel}) {
            s_.B(v);
        }
        for (auto v : o.PfKeys) s_.B(v);
        for (auto v : {o.RMV1, o.RMV2, o.STE_Type, o.STE_Freq, o.GroupTalkHold, o.PersonTalkHold, o.PreWave,
                       o.Preamble, o.Work_FMCH, o.FM_VFO, o.Work_Zone1, o.Work_Zone2, o.FM_En, o.Record_En,
                       o.MonType, o.Lightness, o.AutoBKLightTime, o.Gps, o.MsgRing, o.FreqDis, o.FmMon, o.MainState,
                       o.SubMode, o.TBST, o.CallRing, o.TmZone, o.TalkTips, o.OverVoice}) {
            s_.B(v);
        }
        s_.Z(14, o.Start_Char).Z(8, o.Password_Char);
        for (auto v : {o.SqOnVoice, o.IdleWait, o.MissCallFilter, o.Boot_Sound, o.TalkOverPoint, o.MaxVol}) s_.B(v);
        s_.B(o.DigiStunKillEn).B(o.RemoteMoniEn).B(o.GpsReplyEn).Z(14, o.Start_Char2);
        for (auto v : {o.PfLongTime, o.VolNoteEn, o.AutoRepeater, o.DigiMoni, o.AnaHoldTime, o.DateDisKind}) s_.B(v);
        for (auto v : o.VfoScanFreq) s_.D(4, 5, v);
        for (auto v : {o.UhfAutoRep, o.VhfAutoRep, o.CurTalkPathHold, o.PriZoneA, o.PriZoneB, o.EnSoundEffect,
                       o.DigiMoniCc, o.DigiMoniId, o.DigiMoniSlot, o.LastCallDis, o.GpsTextUsed, o.RecordDelay,
                       o.CallModeDisKind, o.BlueToothOn, o.MicInBlueTooth, o.SpkInBlueTooth, o.WtRecordNote,
                       o.MeasurePeriod, o.BhtMicGain, o.BhtSpkGain, o.ChanNumDisKind, o.MenuDisWorkContact,
                       o.WanderPerod, o.LockDisplayFlags, o.WanderEffectWait, o.CallMsgFlags}) {
            s_.B(v);
        }
    }

    // The keys that differ from their presets are listed.
    void AlarmOneKey(const K230AXTables& t) {
        K230AXAprsWriter(s_, version_).Alarm(t.Alarm);  // the K230AX's alarm, in every version
        const auto& k = t.OneKey;
        s_.Mark("quick calls");
        for (const auto& q : k.Q_Call) {
            s_.B(q.Kind);
            if (q.Kind != 0) s_.S2(q.Call_ID);
        }
        s_.Mark("message contents");
        List(k.S_Content, 0, [](const StateInfoData& e) { return e.Valid > 0; },
             [&](const StateInfoData& e) { s_.Z(32, e.Content); }, "message content entry");
        auto preset = std::make_unique<K230AXTables>();
        ResetK410AXSettings(*preset);
        s_.Mark("one-touch keys");
        std::size_t i = 0;
        List(t.K410AXOneKeys, 0, [&](const OneKeyEntryData& e) { return !(e == preset->K410AXOneKeys[i++]); },
             [&](const OneKeyEntryData& e) {
                 s_.B(e.Kind).B(e.MenuType).B(e.CallAttr).N(2, e.CallList).B(e.CallKind).B(e.Content_ID);
             },
             "one-touch key entry");
    }

    void Aprs(const K230AXTables& t) {
        s_.Mark("tone tips");
        const std::size_t steps = static_cast<std::size_t>((From(1051) ? 5 : 3) * kAlertToneSteps);
        for (std::size_t i = 0; i < steps; ++i) s_.N(2, t.ToneTips[i].Freq).N(2, t.ToneTips[i].Time);
        s_.Mark("GPS text").Z(32, t.GpsTemplateText);
        const auto& p = t.Aprs;
        s_.Mark("APRS").B(p.AprsUpDate).D(4, 5, p.AprsTxFreq).B(p.AprsTxDelay).B(p.AprsTxCdt).B(p.AprsCtc);
        s_.S2(p.AprsDcs);
        for (auto v : {p.AprsTxSpace, p.AprsFixTime, p.AprsBeep, p.FixPoinsion, p.LatiDegree, p.LatiMinInt,
                       p.LatiMinMark, p.LatiKind, p.LongtiDegree, p.LongtiMinInt, p.LongtiMinMark, p.LongtiKind}) {
            s_.B(v);
        }
        s_.Z(6, p.DestAdd).B(p.DestId).Z(6, p.SourceAdd).B(p.SourceId).Z(20, p.GateAdd).T(1, p.GpsTable);
        s_.T(1, p.GpsIcon).Z(60, p.AprsTxText).B(p.AprsTxPower).B(p.AprsPrewave);
    }

    // The APRS fields after the roaming zones; the runs of V1014 to V1048 keep the digital reports'
    // talk groups and call types, the receive filters, the path, the display time, the altitude,
    // the received types, the analog report and its frequencies.
    void AprsLate(const K230AXTables& t) {
        const auto& p = t.Aprs;
        s_.Mark("APRS late").B(p.AprsUpKind).B(p.DigiAprsUpDate).B(p.DigiUpNum).B(p.DigiUpAttr).N(3, p.DigiUpId);
        for (auto c : p.DigiUpChan) s_.S2(c);
        s_.B(p.AprsRoamSet);
        for (auto b : p.DigiAprsSlot) s_.B(b);
        s_.B(p.AprsBsEnWait).Mark("AprsExtra1");
        if (From(1014)) {
            for (auto g : p.DigiUpTg) s_.N(4, g);
            for (auto c : p.DigiUpCallType) s_.B(c);
        }
        if (From(1030)) {
            s_.B(p.AprsExByte1284);
            for (const auto& r : p.AprsRxFilterList) s_.B(r.RxAllow).T(6, r.CallSign);
        }
        if (From(1031)) {
            for (const auto& r : p.AprsRxFilterList) s_.B(r.Ssid);
            s_.T(36, p.GateAddEx);
        }
        if (From(1033)) s_.B(p.AprsDisTime).N(4, p.AprsAltitude);
        if (From(1036)) {
            for (auto b : p.AprsRxTypes) s_.B(b);
        }
        if (From(1038)) s_.B(p.AnaAprsTx);
        if (From(1039)) s_.B(p.AprsAltUnit);
        if (From(1043)) {
            for (auto d : p.AnaAprsTxFreq) s_.D(4, 5, d);
        }
        if (From(1048)) s_.B(p.AprsExByte1296);
    }

    void OptionalTail(const K230AXTables& t) {
        const auto& x = t.OptionalEx;
        s_.Mark("optional tail").B(x.AutoRepeaterB);
        for (auto d : {x.AutoRepFreq0, x.AutoRepFreq1, x.AutoRepFreq2, x.AutoRepFreq3}) s_.D(4, 5, d);
        for (auto v : {x.BookOwnId, x.StartChUse, x.StartZone1, x.StartZone2, x.StartCurChan1, x.StartCurChan2,
                       x.BsModeCheck, x.TimeBsCheck, x.BsCheckTimes, x.FixRomanStartOp, x.TxDimWait, x.DiviDisEn,
                       x.LastHeardChanSet, x.ChanNameColour, x.OutRepNote, x.RxDimWait, x.TimeRoamOn, x.CurRoamZone}) {
            s_.B(v);
        }
        for (const auto& run : kRuns) {
            if (!From(run.since)) continue;
            if (run.number == 0) {
                s_.Mark("bkpic").B(x.bkpic);
                continue;
            }
            s_.Mark("OptExtra" + std::to_string(run.number));
            for (int b = 0; b < run.bytes; ++b) s_.B(runByte);
        }
        const auto& a = t.TalkerAlias;
        s_.Mark("talker alias").B(a.SctTxTalkAliasEn).B(a.SctTxTalkAliasKind).B(a.SctRxTalkAliasDis);
        s_.B(a.SctTalkAliasForm).Z(27, a.ExTxTalkAliasName);

        s_.Mark("TailExtra");
        if (From(1002)) {
            for (int b = 0; b < 5; ++b) s_.B(runByte);
        }
        s_.Mark("TailList1");
        for (std::size_t i = 0; i < t.AesKeyList.size() && From(1005); ++i) {
            const auto& k = t.AesKeyList[i];
            s_.T(From(1011) ? 64 : 32, k.Key).B(k.AesKeyId).B(k.AesKeyExtra);
        }
        s_.Mark("TailList2");
        if (From(1028)) {
            s_.B(static_cast<long>(tailList2.size())).Mark("TailList2 entry");
            for (int n : tailList2) {
                s_.B(n).B(runByte);
                From(1032) ? s_.D(4, 5, 438.125) : s_.D(2, 2, 145.5);
            }
            for (std::size_t i = 0; i < tailList2.size() && From(1032); ++i) s_.T(16, u"REPEATER");
        }
        s_.Mark("TailList3");
        const std::size_t zones = From(1045) ? 32 : From(1041) ? 16 : 0;
        for (std::size_t i = 0; i < zones; ++i) {
            for (auto b : t.GpsZoneList[i].Zone) s_.B(b);
            s_.N(2, t.GpsZoneList[i].Radius);
        }
        s_.Mark("TailList4");
        for (std::size_t i = 0; i < t.Arc4KeyList.size() && From(1053); ++i) {
            s_.B(t.Arc4KeyList[i].Arc4KeyId).T(10, t.Arc4KeyList[i].Key);
        }
    }

    // The runs of the option tail in stream order: number (0 for bkpic), the version that brought
    // it and its bytes.
    struct Run {
        int number;
        int since;
        int bytes;
    };
    static constexpr Run kRuns[] = {
        {1, 1001, 4},   {2, 1005, 1},   {3, 1007, 1},   {4, 1008, 2},   {5, 1009, 4},   {6, 1010, 1},
        {7, 1011, 4},   {0, 1018, 1},   {8, 1015, 2},   {9, 1016, 1},   {10, 1017, 1},  {11, 1019, 1},
        {12, 1020, 1},  {13, 1022, 1},  {14, 1023, 1},  {15, 1024, 3},  {16, 1026, 1},  {17, 1028, 2},
        {18, 1034, 1},  {19, 1037, 5},  {20, 1040, 10}, {21, 1041, 1},  {22, 1043, 2},  {23, 1044, 2},
        {24, 1046, 5},  {25, 1047, 1},  {26, 1049, 2},  {27, 1050, 2},  {28, 1052, 1},
    };

    // Every settings block in file order, with nothing between the blocks that other lists fill.
    void Settings(const K230AXTables& t) {
        Header(t);
        Signalling(t);
        Optional(t);
        AlarmOneKey(t);
        Aprs(t);
        AprsLate(t);
        OptionalTail(t);
    }

private:
    // A count of the entries `listed`, then per entry its number (slot + base) and the entry.
    template <class R, std::size_t N, class Listed, class Entry>
    void List(const std::array<R, N>& table, long base, Listed listed, Entry entry, const std::string& mark = {}) {
        std::vector<std::size_t> slots;
        for (std::size_t i = 0; i < N; ++i) {
            if (listed(table[i])) slots.push_back(i);
        }
        s_.B(static_cast<long>(slots.size()));
        if (!mark.empty()) s_.Mark(mark);
        for (std::size_t i : slots) {
            s_.B(static_cast<long>(i) + base);
            entry(table[i]);
        }
    }

    StreamBuilder& s_;
    int version_;
};

// What a reader of `version` makes of the content: what that version lacks at its fixed value.
inline std::unique_ptr<K230AXTables> ExpectedK410AXSettings(const K230AXTables& content, int version) {
    auto t = std::make_unique<K230AXTables>(content);
    const auto lacks = [version](int v) { return version < v; };
    auto& f = t->FiveTone;
    if (lacks(1029)) f.FiveToneExtra1 = 0;
    if (lacks(1045)) f.FiveToneExtra2 = 0;
    for (auto& q : t->OneKey.Q_Call) {
        if (q.Kind == 0) q.Call_ID = 0;
    }
    if (lacks(1051)) std::fill(t->ToneTips.begin() + 3 * kAlertToneSteps, t->ToneTips.end(), AlertToneData{});
    auto& p = t->Aprs;
    if (lacks(1014)) p.DigiUpTg.fill(0), p.DigiUpCallType.fill(0);
    if (lacks(1030)) p.AprsExByte1284 = 0;
    for (auto& r : p.AprsRxFilterList) {
        if (lacks(1030)) r.RxAllow = 0, SetFixedText(r.CallSign, "");
        if (lacks(1031)) r.Ssid = 0;
    }
    if (lacks(1031)) SetFixedText(p.GateAddEx, "");
    if (lacks(1033)) p.AprsDisTime = 0, p.AprsAltitude = 0;
    if (lacks(1036)) p.AprsRxTypes.fill(0);
    if (lacks(1038)) p.AnaAprsTx = 0;
    if (lacks(1039)) p.AprsAltUnit = 0;
    if (lacks(1043)) p.AnaAprsTxFreq.fill(0);
    if (lacks(1048)) p.AprsExByte1296 = 0;
    if (lacks(1018)) t->OptionalEx.bkpic = 0;
    for (auto& k : t->AesKeyList) {
        if (lacks(1005)) {
            k = K230AXAesKeyData{};
        } else if (lacks(1011)) {
            SetFixedText(k.Key, TrimFixedView(k.Key).substr(0, 32));
        }
    }
    if (lacks(1045)) std::fill(t->GpsZoneList.begin() + (lacks(1041) ? 0 : 16), t->GpsZoneList.end(), K230AXGpsZoneData{});
    if (lacks(1053)) t->Arc4KeyList.fill(K230AXArc4KeyData{});
    return t;
}

// The first field of the settings blocks in which two sets of tables differ; "" when equal.
inline std::string K410AXSettingsDifference(const K230AXTables& a, const K230AXTables& b) {
    std::string d;
#define K410AX_DIFF(member) \
    if (d.empty()) d = FirstDifference(a.member, b.member, #member);
    K410AX_DIFF(Header)
    K410AX_DIFF(FiveTone)
    K410AX_DIFF(Dtmf)
    K410AX_DIFF(TwoTone)
    K410AX_DIFF(Optional)
    K410AX_DIFF(Alarm)
    K410AX_DIFF(OneKey)
    K410AX_DIFF(K410AXOneKeys)
    K410AX_DIFF(ToneTips)
    K410AX_DIFF(GpsTemplateText)
    K410AX_DIFF(Aprs)
    K410AX_DIFF(OptionalEx)
    K410AX_DIFF(TalkerAlias)
    K410AX_DIFF(AesKeyList)
    K410AX_DIFF(GpsZoneList)
    K410AX_DIFF(Arc4KeyList)
#undef K410AX_DIFF
    return d;
}

}  // namespace k230r::testing
