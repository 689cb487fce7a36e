// The K230AX alarm, one-touch keys, tone tips, GPS text, APRS settings with the roaming lists
// inside them, and the key lists at the body's end, for tests: their presets, seeded content, the
// bytes a data file of any version tag holds for them and what a reader of that version gives
// back. Nothing here goes through the reader under test.
#pragma once

#include "siblings/k230ax/tables.h"
#include "siblings/support/seeded_filler.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// The one-touch keys and message contents as the reader presets them.
inline OneKeySettingsData K230AXOneKeyPreset() {
    OneKeySettingsData k{};
    for (std::size_t i = 0; i < k.S_Content.size(); ++i) k.S_Content[i].ID = static_cast<Integer>(i + 1);
    for (std::size_t i = 0; i < k.OneKeys.size(); ++i) {
        k.OneKeys[i].Kind = 1;
        k.OneKeys[i].MenuType = static_cast<Integer>(i % 13 + 1);
        k.OneKeys[i].CallAttr = 1;
    }
    return k;
}

// The entries as the reader presets them before their lists' entries come.
inline void ResetK230AXAlarmAprs(K230AXTables& t) {
    t.OneKey = K230AXOneKeyPreset();
    for (std::size_t i = 0; i < t.RoamingZoneList.size(); ++i) {
        t.RoamingZoneList[i].ID = static_cast<Integer>(i + 1);
        t.RoamingZoneList[i].RomaCH_Index.fill(-1);
    }
}

// Every alarm field at a value the file can hold.
inline void FillK230AXAlarm(SeededFiller& f, K230AXTables& t) {
    auto& a = t.Alarm;
    for (auto* i : {&a.AnaKind, &a.ToneType, &a.Tone_ID, &a.Time, &a.Tx_Time, &a.Rx_Time, &a.Set, &a.Cycle, &a.DigiKind,
                    &a.Digi_Time, &a.Digi_Tx_Time, &a.Digi_Rx_Time, &a.Digi_Set, &a.Digi_Cycle, &a.AloneTime,
                    &a.AloneProTime, &a.AloneAck, &a.DigiAlarmRevEn, &a.AlarmContact.Call_Type}) {
        f.AnyByte(*i);
    }
    a.AnaChan = static_cast<Integer>(f.U(65536));
    a.DigiChan = static_cast<Integer>(f.U(65536));
    a.AlarmContact.Code = static_cast<Long>(static_cast<std::uint32_t>(f.U(0x10000)) << 16 | f.U(0x10000));
}

// Every APRS field at a value the file can hold.
inline void FillK230AXAprsSettings(SeededFiller& f, K230AXTables& t) {
    auto& p = t.Aprs;
    p.visit([&f](const char*, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<T, Byte> || std::is_same_v<T, Integer>) f.AnyByte(field);
    });
    p.AprsTxFreq = f.Scaled(4, 5);
    p.AprsDcs = static_cast<Integer>(f.U(65536));
    for (auto* text : {&p.DestAdd, &p.SourceAdd}) f.Text(*text);
    f.Text(p.GateAdd);
    f.Text(p.GpsTable);
    f.Text(p.GpsIcon);
    f.Text(p.AprsTxText);
    for (auto& b : p.DigiAprsSlot) f.AnyByte(b);
    for (auto& c : p.DigiUpChan) c = static_cast<Integer>(f.U(65536));
    p.DigiUpId = static_cast<Long>(f.U(0x1000000));
    p.AprsExValue1268 = static_cast<Long>(static_cast<std::uint32_t>(f.U(0x10000)) << 16 | f.U(0x10000));
    for (auto& g : p.DigiUpTg) g = static_cast<Long>(static_cast<std::uint32_t>(f.U(0x10000)) << 16 | f.U(0x10000));
    for (auto& b : p.DigiUpCallType) f.AnyByte(b);
    for (auto& r : p.AprsRxFilterList) {
        f.AnyByte(r.RxAllow);
        f.Text(r.CallSign);
        f.AnyByte(r.Ssid);
    }
    f.Text(p.GateAddEx);
    p.AprsAltitude = static_cast<Long>(static_cast<std::uint32_t>(f.U(0x10000)) << 16 | f.U(0x10000));
    for (auto& b : p.AprsRxTypes) f.AnyByte(b);
    for (auto& d : p.AnaAprsTxFreq) d = f.Scaled(4, 5);
}

// Every entry of the AES keys, GPS zones and ARC4 keys.
inline void FillK230AXKeyLists(SeededFiller& f, K230AXTables& t) {
    for (auto& k : t.AesKeyList) {
        f.AnyByte(k.AesKeyId);
        f.Text(k.Key);
        f.AnyByte(k.AesKeyExtra);
    }
    for (auto& z : t.GpsZoneList) {
        for (auto& b : z.Zone) f.AnyByte(b);
        z.Radius = static_cast<Long>(f.U(65536));
    }
    for (auto& k : t.Arc4KeyList) {
        f.AnyByte(k.Arc4KeyId);
        f.Text(k.Key);
    }
}

// Every field at a value the file can hold; a third of the roaming channels and zones used, the
// zones with 0 to 64 members (the full ones among them).
inline void FillK230AXAlarmAprs(SeededFiller& f, K230AXTables& t) {
    FillK230AXAlarm(f, t);
    f.FillOneKey(t.OneKey);
    for (auto& tip : t.ToneTips) {
        tip.Freq = static_cast<Long>(f.U(65536));
        tip.Time = static_cast<Long>(f.U(65536));
    }
    f.Text(t.GpsTemplateText);

    FillK230AXAprsSettings(f, t);
    f.FillRoamingChannels(t.RoamingChannelList, 30);
    for (auto& z : t.RoamingZoneList) {
        if (!f.Chance(30)) continue;
        z.Valid = 1;
        f.Text(z.Name);
        z.RomaCH_Count = static_cast<Integer>(f.Chance(20) ? kRoamingZoneMembers : f.U(kRoamingZoneMembers + 1));
        for (int m = 0; m < z.RomaCH_Count; ++m) f.AnyByte(z.RomaCH_Index[static_cast<std::size_t>(m)]);
    }
    FillK230AXKeyLists(f, t);
}

// The blocks' bytes, block by block. Marks: "alarm", "CallCode", "quick calls", "message
// contents", "one-touch keys", "tone tips", "APRS", "roaming channels", "roaming zones", "APRS
// late", "AprsAltitude", "AES keys", "GPS zones", "ARC4 keys"; "roaming zone count" at the first
// zone's member count.
class K230AXAprsWriter {
public:
    K230AXAprsWriter(StreamBuilder& s, int version) : s_(s), version_(version) {}

    bool From(int v) const { return version_ >= v; }

    void Alarm(const AlarmSettingsData& a) {
        s_.Mark("alarm").B(a.AnaKind).B(a.ToneType).B(a.Tone_ID).B(a.Time).B(a.Tx_Time).B(a.Rx_Time).S2(a.AnaChan);
        s_.B(a.Set).B(a.Cycle).B(a.DigiKind).S2(a.DigiChan);
        s_.B(a.Digi_Time).B(a.Digi_Tx_Time).B(a.Digi_Rx_Time).B(a.Digi_Set).B(a.Digi_Cycle).B(a.AloneTime);
        s_.B(a.AloneProTime).B(a.AloneAck).B(a.DigiAlarmRevEn).B(a.AlarmContact.Call_Type);
        s_.Mark("CallCode").N(4, a.AlarmContact.Code);
    }

    // The keys that differ from their presets are listed.
    void OneKey(const OneKeySettingsData& k) {
        static const OneKeySettingsData preset = K230AXOneKeyPreset();
        s_.Mark("quick calls");
        for (const auto& q : k.Q_Call) {
            s_.B(q.Kind);
            if (q.Kind != 0) s_.S2(q.Call_ID);
        }
        s_.Mark("message contents");
        List(1, 1, k.S_Content, [](const StateInfoData& e, std::size_t) { return e.Valid > 0; },
             [&](const StateInfoData& e) { s_.Z(32, e.Content); });
        s_.Mark("one-touch keys");
        List(1, 1, k.OneKeys, [&](const OneKeyEntryData& e, std::size_t i) { return !(e == preset.OneKeys[i]); },
             [&](const OneKeyEntryData& e) {
                 s_.B(e.Kind).B(e.MenuType).B(e.CallAttr).N(2, e.CallList).B(e.CallKind).B(e.Content_ID);
             });
    }

    // The tone tips, the GPS text and the APRS settings up to the roaming lists.
    void Aprs(const K230AXTables& t) {
        s_.Mark("tone tips");
        const std::size_t steps = static_cast<std::size_t>((From(1295) ? 5 : 3) * kAlertToneSteps);
        for (std::size_t i = 0; i < steps; ++i) s_.N(2, t.ToneTips[i].Freq).N(2, t.ToneTips[i].Time);
        s_.Z(32, t.GpsTemplateText);
        const auto& p = t.Aprs;
        s_.Mark("APRS").B(p.AprsUpDate).D(4, 5, p.AprsTxFreq).B(p.AprsTxDelay).B(p.AprsTxCdt).B(p.AprsCtc);
        s_.S2(p.AprsDcs);
        for (auto v : {p.AprsTxSpace, p.AprsFixTime, p.AprsBeep, p.FixPoinsion, p.LatiDegree, p.LatiMinInt,
                       p.LatiMinMark, p.LatiKind, p.LongtiDegree, p.LongtiMinInt, p.LongtiMinMark, p.LongtiKind}) {
            s_.B(v);
        }
        s_.Z(6, p.DestAdd).B(p.DestId).Z(6, p.SourceAdd).B(p.SourceId).Z(20, p.GateAdd).T(1, p.GpsTable);
        s_.T(1, p.GpsIcon).Z(60, p.AprsTxText);
        if (From(1233)) s_.B(p.AprsTxPower).B(p.AprsPrewave);
    }

    void Roaming(const K230AXTables& t) {
        s_.Mark("roaming channels");
        if (From(1233)) {
            List(2, 2, t.RoamingChannelList, Used<RoamingChannelData>, [&](const RoamingChannelData& c) {
                s_.D(4, 5, c.RX_Freq).D(4, 5, c.TX_Freq);
                if (From(1234)) s_.B(c.CC).B(c.Slot);
                if (From(1236)) s_.Z(16, c.WCName);
            });
        }
        s_.Mark("roaming zones");
        if (From(1248)) {
            List(2, 2, t.RoamingZoneList, Used<RoamingZoneData>, [&](const RoamingZoneData& z) {
                s_.Z(16, z.Name).Mark("roaming zone count").B(z.RomaCH_Count);
                for (int m = 0; m < z.RomaCH_Count; ++m) s_.B(z.RomaCH_Index[static_cast<std::size_t>(m)]);
            });
        }
    }

    // The APRS settings after the roaming lists, those of V1268 to V1296 last.
    void AprsLate(const K230AXAprsSettings& p) {
        AprsLateThroughBusy(p);
        if (From(1268)) s_.N(4, p.AprsExValue1268).B(p.AprsExByte1268);
        if (From(1269)) {
            for (auto g : p.DigiUpTg) s_.N(4, g);
            for (auto c : p.DigiUpCallType) s_.B(c);
        }
        if (From(1284)) {
            s_.B(p.AprsExByte1284);
            for (const auto& r : p.AprsRxFilterList) s_.B(r.RxAllow).T(6, r.CallSign);
        }
        if (From(1285)) {
            for (const auto& r : p.AprsRxFilterList) s_.B(r.Ssid);
            s_.T(36, p.GateAddEx);
        }
        if (From(1286)) s_.B(p.AprsDisTime).Mark("AprsAltitude").N(4, p.AprsAltitude);
        for (std::size_t i = 0; i < p.AprsRxTypes.size() && From(1287); ++i) s_.B(p.AprsRxTypes[i]);
        if (From(1288)) s_.B(p.AnaAprsTx);
        if (From(1290)) s_.B(p.AprsAltUnit);
        for (std::size_t i = 0; i < p.AnaAprsTxFreq.size() && From(1293); ++i) s_.D(4, 5, p.AnaAprsTxFreq[i]);
        if (From(1296)) s_.B(p.AprsExByte1296);
    }

    // Up to AnaAprsBusy (V1256).
    void AprsLateThroughBusy(const K230AXAprsSettings& p) {
        s_.Mark("APRS late");
        if (From(1240)) {
            s_.B(p.AprsUpKind).B(p.DigiAprsUpDate).B(p.DigiUpNum).B(p.DigiUpAttr).N(3, p.DigiUpId);
            for (auto c : p.DigiUpChan) s_.S2(c);
        }
        if (From(1244)) s_.B(p.AprsRoamSet);
        if (From(1245)) s_.B(p.DigiAprsSlot[0]);
        for (std::size_t i = 1; i < 8 && From(1246); ++i) s_.B(p.DigiAprsSlot[i]);
        if (From(1251)) s_.B(p.AprsBsEnWait);
        if (From(1256)) s_.B(p.AnaAprsBusy);
    }

    void KeyLists(const K230AXTables& t) {
        s_.Mark("AES keys");
        for (std::size_t i = 0; i < t.AesKeyList.size() && From(1261); ++i) {
            const auto& k = t.AesKeyList[i];
            s_.T(From(1271) ? 64 : 32, k.Key).B(k.AesKeyId).B(k.AesKeyExtra);
        }
        s_.Mark("GPS zones");
        const std::size_t zones = From(1294) ? 32 : From(1291) ? 16 : 0;
        for (std::size_t i = 0; i < zones; ++i) {
            for (auto b : t.GpsZoneList[i].Zone) s_.B(b);
            s_.N(2, t.GpsZoneList[i].Radius);
        }
        s_.Mark("ARC4 keys");
        for (std::size_t i = 0; i < t.Arc4KeyList.size() && From(1297); ++i) {
            s_.B(t.Arc4KeyList[i].Arc4KeyId).T(10, t.Arc4KeyList[i].Key);
        }
    }

private:
    template <class R>
    static bool Used(const R& r, std::size_t) {
        return r.Valid > 0;
    }
    // A count in `countBytes`, then per listed entry its 0-based number in `numberBytes` and the
    // entry.
    template <class R, std::size_t N, class Listed, class Entry>
    void List(int countBytes, int numberBytes, const std::array<R, N>& table, Listed listed, Entry entry) {
        long count = 0;
        for (std::size_t i = 0; i < N; ++i) count += listed(table[i], i) ? 1 : 0;
        s_.N(countBytes, count);
        for (std::size_t i = 0; i < N; ++i) {
            if (!listed(table[i], i)) continue;
            s_.N(numberBytes, static_cast<long long>(i));
            entry(table[i]);
        }
    }

    StreamBuilder& s_;
    int version_;
};

// What a reader of `version` makes of the content: what the version lacks at its fixed value.
inline void ExpectK230AXAlarmAprs(K230AXTables& t, int version) {
    const auto lacks = [version](int v) { return version < v; };
    for (auto& q : t.OneKey.Q_Call) {
        if (q.Kind == 0) q.Call_ID = 0;
    }
    if (lacks(1295)) std::fill(t.ToneTips.begin() + 3 * kAlertToneSteps, t.ToneTips.end(), AlertToneData{});
    auto& p = t.Aprs;
    if (lacks(1233)) {
        p.AprsTxPower = p.AprsPrewave = 0;
        t.RoamingChannelList.fill(RoamingChannelData{});
    }
    for (auto& c : t.RoamingChannelList) {
        if (c.Valid == 0) {
            c = RoamingChannelData{};
            continue;
        }
        if (lacks(1234)) c.CC = 16, c.Slot = 2;
        if (lacks(1236)) SetFixedText(c.WCName, "");
    }
    for (std::size_t i = 0; i < t.RoamingZoneList.size(); ++i) {
        auto& z = t.RoamingZoneList[i];
        if (z.Valid > 0 && !lacks(1248)) continue;
        z = RoamingZoneData{};
        z.ID = static_cast<Integer>(i + 1);
        z.RomaCH_Index.fill(-1);
    }
    if (lacks(1240)) {
        p.AprsUpKind = p.DigiAprsUpDate = p.DigiUpAttr = 0;
        p.DigiUpNum = 1;
        p.DigiUpId = 1;
        p.DigiUpChan.fill(0);
    }
    if (lacks(1244)) p.AprsRoamSet = 0;
    if (lacks(1245)) p.DigiAprsSlot[0] = 0;
    if (lacks(1246)) std::fill(p.DigiAprsSlot.begin() + 1, p.DigiAprsSlot.end(), Byte{0});
    if (lacks(1251)) p.AprsBsEnWait = 0;
    if (lacks(1256)) p.AnaAprsBusy = 0;
    if (lacks(1268)) p.AprsExValue1268 = p.AprsExByte1268 = 0;
    if (lacks(1269)) p.DigiUpTg.fill(0), p.DigiUpCallType.fill(0);
    for (auto& r : p.AprsRxFilterList) {
        if (lacks(1284)) r.RxAllow = 0, SetFixedText(r.CallSign, "");
        if (lacks(1285)) r.Ssid = 0;
    }
    if (lacks(1284)) p.AprsExByte1284 = 0;
    if (lacks(1285)) SetFixedText(p.GateAddEx, "");
    if (lacks(1286)) p.AprsDisTime = 0, p.AprsAltitude = 0;
    if (lacks(1287)) p.AprsRxTypes.fill(0);
    if (lacks(1288)) p.AnaAprsTx = 0;
    if (lacks(1290)) p.AprsAltUnit = 0;
    if (lacks(1293)) p.AnaAprsTxFreq.fill(0);
    if (lacks(1296)) p.AprsExByte1296 = 0;
    if (lacks(1261)) t.AesKeyList.fill(K230AXAesKeyData{});
    if (lacks(1294)) std::fill(t.GpsZoneList.begin() + (lacks(1291) ? 0 : 16), t.GpsZoneList.end(), K230AXGpsZoneData{});
    if (lacks(1297)) t.Arc4KeyList.fill(K230AXArc4KeyData{});
}

}  // namespace k230r::testing
