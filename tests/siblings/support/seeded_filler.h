// What the fillers of the sibling models' test content share: seeded numbers, texts and
// frequencies a file can hold, and the signalling records the models have in this program's form.
#pragma once

#include <algorithm>
#include <random>
#include <string>

#include "core/model/records.h"
#include "files/file_body.h"

namespace k230r::testing {

// Zones and scan lists as the readers preset them before the stored entries come (their numbers
// aside): no members, zone B channel 1, the scan lists' four times at 20, 30, 31 and 31.
template <class Zones, class ScanLists>
void PresetZonesAndScanLists(Zones& zones, ScanLists& scans) {
    for (auto& z : zones) {
        z.CH_Index.fill(-1);
        z.CurWorkCH_Sub = 1;
    }
    for (auto& s : scans) {
        s.CH_Index.fill(-1);
        s.ScanSet.Scn_LookBackTimeA = 20;
        s.ScanSet.Scn_LookBackTimeB = 30;
        s.ScanSet.Scn_DropoutDelay = 31;
        s.ScanSet.Scn_DwellTime = 31;
    }
}

class SeededFiller {
public:
    // everyEntry: every entry of every list is used.
    explicit SeededFiller(std::uint32_t seed, bool everyEntry = false) : rng_(seed), everyEntry_(everyEntry) {}

    long U(long n) { return static_cast<long>(rng_() % static_cast<unsigned long>(n)); }
    bool Chance(int percent) { return everyEntry_ || U(100) < percent; }
    template <class T>
    void AnyByte(T& field) {
        field = static_cast<T>(U(256));
    }
    // A printable text of 0 to max characters.
    template <std::size_t N>
    void Text(FixedText<N>& field, std::size_t max = N) {
        std::u16string text(static_cast<std::size_t>(U(static_cast<long>(std::min(max, N)) + 1)), u' ');
        for (auto& c : text) c = static_cast<char16_t>(0x21 + U(0x5E));
        SetFixedText(field, std::u16string_view(text));
    }
    // k / 10^scale for a k of `bytes` bytes (below 2^31).
    Double Scaled(int bytes, int scale) {
        const long long top = bytes >= 4 ? 0x7FFFFFFFLL : (1LL << (8 * bytes)) - 1;
        return ScaledFileValue(static_cast<long long>(rng_() % static_cast<unsigned long long>(top + 1)), scale);
    }

    // A 5-tone record of the models' form: its settings, the ID list, start and end codes and codes.
    template <class FT>
    void FillFiveTone(FT& f) {
        for (auto* b : {&f.UncodeAck, &f.UncodeToneSet, &f.UncodeToneCount, &f.UncodeToneLong, &f.EncodeDelay, &f.EndTM,
                        &f.LockOutTM, &f.UncodeResetTime}) {
            AnyByte(*b);
        }
        for (auto* i : {&f.FirstDelay, &f.Beep, &f.ANI_InterChar, &f.StopTimeCode, &f.StopTime, &f.DecodeTime,
                        &f.FirstDelayAfterStop}) {
            AnyByte(*i);
        }
        Text(f.UncodeTones2);
        for (auto& e : f.InfoCode) {
            if (!Chance(60)) continue;
            AnyByte(e.CodeType);
            AnyByte(e.UncodeAck);
            AnyByte(e.ToneCount);
            Text(e.Tones);
            Text(e.ToneShow);
        }
        for (auto* e : {&f.InfoStart, &f.InfoEnd}) {
            e->ToneCount = static_cast<Byte>(U(3));
            if (e->ToneCount == 0) continue;
            Text(e->Tones);
            AnyByte(e->ToneSet);
            AnyByte(e->ToneLong);
        }
        for (auto& e : f.Info) {
            if (!Chance(40)) continue;
            e.Valid = 1;
            AnyByte(e.CodeType);
            AnyByte(e.ToneSet);
            AnyByte(e.ToneCount);
            AnyByte(e.ToneLong);
            Text(e.Tones);
            Text(e.ToneShow);
        }
    }

    // A contact a packed record holds: call type 0 to 2, call alert 0 to 3, a 24-bit DMR ID and
    // printable texts.
    template <class C>
    void FillContact(C& c) {
        c.Call_Type = static_cast<Integer>(U(3));
        c.Code = static_cast<Long>(U(0x1000000));
        c.Ring = static_cast<Integer>(U(4));
        Text(c.Name);
        Text(c.City);
        Text(c.CallSign);
        Text(c.Prov);
        Text(c.Country);
        Text(c.Remarks);
    }

    void FillDtmf(DtmfSettingsData& d) {
        for (auto& e : d.EncInfo) {
            if (!Chance(60)) continue;
            e.Length = static_cast<Integer>(1 + U(16));
            Text(e.Code);
        }
        for (auto* e : {&d.EncStart, &d.EncEnd, &d.Kill, &d.Stun}) {
            e->Length = static_cast<Integer>(U(3));
            if (e->Length != 0) Text(e->Code);
        }
        for (auto* i : {&d.InterCode, &d.GroupCode, &d.UncodeAck, &d.TM, &d.EncodeDelay, &d.DECTM, &d.Beep, &d.ENDTM,
                        &d.LOCKOUTTM, &d.Speed, &d.PTTID, &d.D_Code}) {
            AnyByte(*i);
        }
        Text(d.ID);
    }

    void FillTwoTone(TwoToneSettingsData& t) {
        for (auto* b : {&t.Tone1, &t.Tone2, &t.LongTone, &t.Interval, &t.ResetTime, &t.Beep}) AnyByte(*b);
        for (auto& e : t.Inf) {
            if (!Chance(50)) continue;
            e.Valid = 1;
            e.FirstTone = Scaled(2, 1);
            e.SecondTone = Scaled(2, 1);
            Text(e.ToneShow);
        }
    }

    // Quick calls (a number behind a kind that is not 0), half the texts and half the keys.
    template <class K>
    void FillOneKey(K& k) {
        for (auto& q : k.Q_Call) {
            q.Kind = static_cast<Integer>(U(3));
            if (q.Kind != 0) q.Call_ID = static_cast<Integer>(rng_());
        }
        for (auto& s : k.S_Content) {
            if (!Chance(50)) continue;
            s.Valid = 1;
            Text(s.Content);
        }
        for (auto& e : k.OneKeys) {
            if (!Chance(50)) continue;
            AnyByte(e.Kind);
            AnyByte(e.MenuType);
            AnyByte(e.CallAttr);
            e.CallList = static_cast<Long>(U(65536));
            AnyByte(e.CallKind);
            AnyByte(e.Content_ID);
        }
    }

    // Roaming channels used at `percent`, with frequencies a file can hold.
    template <std::size_t N>
    void FillRoamingChannels(std::array<RoamingChannelData, N>& table, int percent) {
        for (auto& r : table) {
            if (!Chance(percent)) continue;
            r.Valid = 1;
            r.RX_Freq = Scaled(4, 5);
            r.TX_Freq = Scaled(4, 5);
            AnyByte(r.CC);
            AnyByte(r.Slot);
            Text(r.WCName);
        }
    }
    // Roaming zones of 0 to 64 member slots.
    template <std::size_t N>
    void FillRoamingZones(std::array<RoamingZoneData, N>& table, int percent) {
        for (auto& z : table) {
            if (!Chance(percent)) continue;
            z.Valid = 1;
            Text(z.Name);
            z.RomaCH_Count = static_cast<Integer>(U(kRoamingZoneMembers + 1));
            for (int m = 0; m < z.RomaCH_Count; ++m) AnyByte(z.RomaCH_Index[static_cast<std::size_t>(m)]);
        }
    }

protected:
    std::mt19937 rng_;
    bool everyEntry_ = false;
};

}  // namespace k230r::testing
