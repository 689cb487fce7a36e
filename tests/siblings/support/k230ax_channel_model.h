// K230AX test content of the channels, radio IDs, zones, scan lists and address book: seeded
// entries in the model's tables, the five blocks as a data file of any version tag holds them,
// and what a reader of that version gives back. Written from the model's stream tables alone.
#pragma once

#include <span>

#include "siblings/k230ax/tables.h"
#include "siblings/support/seeded_filler.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// Every entry as the reader presets it before a list's entries come.
inline void ResetK230AXChannelLists(K230AXTables& t) {
    const auto number = [](auto& table) {
        for (std::size_t i = 0; i < table.size(); ++i) table[i].ID = static_cast<Integer>(i + 1);
    };
    number(t.ChannelList);
    number(t.RadioIDList);
    number(t.ZoneList);
    number(t.ScanLists);
    number(t.AddressBookList);
    PresetZonesAndScanLists(t.ZoneList, t.ScanLists);
}

// The channel bytes after R2ToneDecGroup, in file order, with the version that brought each.
struct K230AXChannelByte {
    int since;
    Byte K230AXChannelData::* field;
};
using KCH = K230AXChannelData;
inline constexpr K230AXChannelByte kK230AXChannelBytesToAprs[] = {
    {1237, &KCH::link_measure}, {1238, &KCH::simplex},      {1242, &KCH::AprsUpDate},
    {1242, &KCH::DigiAprsUpDate}, {1242, &KCH::AprsUpKind}, {1242, &KCH::DigiAprsUpNum},
};
// After Offset_Fre_Ex (two bytes, from V1245).
inline constexpr K230AXChannelByte kK230AXChannelBytesAfterOffset[] = {
    {1250, &KCH::CurRoamZone},  {1252, &KCH::Response},     {1258, &KCH::roam_forbid},  {1272, &KCH::Ch_Ext1272},
    {1273, &KCH::NormalEmgCode}, {1275, &KCH::mul_emg},     {1275, &KCH::random_emg},   {1278, &KCH::Ch_Ext1278},
    {1280, &KCH::Ch_Ext1280},   {1282, &KCH::Ch_Ext1282a},  {1282, &KCH::Ch_Ext1282b},  {1288, &KCH::Ch_Ext1288},
    {1289, &KCH::Ch_Ext1289},   {1291, &KCH::Ch_Ext1291},   {1292, &KCH::Ch_Ext1292},   {1293, &KCH::Ch_Ext1293},
    {1297, &KCH::Ch_Ext1297a},  {1297, &KCH::Ch_Ext1297b},
};

// Used entries in every list, with every field the file carries at any value it can hold.
inline void FillK230AXChannelLists(SeededFiller& f, K230AXTables& t) {
    const auto any16 = [&f] { return static_cast<Integer>(f.U(65536) - 32768); };
    for (auto& c : t.ChannelList) {
        if (!f.Chance(15)) continue;
        c.Valid = 1;
        c.RX_Fre = f.Scaled(4, 5);
        c.Offset_Fre = f.Scaled(4, 5);
        for (auto* i : {&c.Dup, &c.Type, &c.Power, &c.WN, &c.Invert, &c.OVIE, &c.OacsuSet, &c.TalkAround, &c.Dec_Type,
                        &c.Dec_CTCSS, &c.Enc_Type, &c.Enc_CTCSS, &c.Own_ID, &c.Ptt_ID, &c.RepLock, &c.SQLCON,
                        &c.ScanList, &c.GroupID, &c.RPGA, &c.RPGRCODE_2T, &c.RPGRCODE_5T, &c.DTMFCode, &c.CC, &c.Slot,
                        &c.TDMA, &c.TRUNK, &c.BS_Mode, &c.EMG_Key, &c.Alone, &c.EMG_Kind, &c.R2ToneDecGroup}) {
            f.AnyByte(*i);
        }
        for (auto* i : {&c.Dec_DCS, &c.Enc_DCS, &c.Define_CTCSS, &c.Offset_Fre_Ex}) *i = any16();
        c.Call_ID = static_cast<Long>(f.U(65536));
        f.Text(c.Name);
        for (const auto& b : kK230AXChannelBytesToAprs) f.AnyByte(c.*b.field);
        for (const auto& b : kK230AXChannelBytesAfterOffset) f.AnyByte(c.*b.field);
    }
    for (auto& r : t.RadioIDList) {
        if (!f.Chance(30)) continue;
        r.Valid = 1;
        r.Code = static_cast<Long>(f.U(0x1000000));
        f.Text(r.Name);
    }
    for (std::size_t i = 0; i < t.ZoneList.size(); ++i) {
        auto& z = t.ZoneList[i];
        if (!f.Chance(30)) continue;
        z.Valid = 1;
        z.CHs = static_cast<Integer>(f.U(kZoneMembers + 1));
        for (int m = 0; m < z.CHs; ++m) z.CH_Index[static_cast<std::size_t>(m)] = any16();
        z.CurWorkCH = any16();
        z.CurWorkCH_Sub = any16();
        f.Text(z.ZoneName);
        f.AnyByte(t.ZoneExtList[i]);
    }
    for (auto& l : t.ScanLists) {
        if (!f.Chance(30)) continue;
        l.Valid = 1;
        f.Text(l.Name);
        auto& set = l.ScanSet;
        for (auto* b : {&set.Scn_Mode, &set.Scn_PriorityCh, &set.Scn_RevertCh, &set.Scn_LookBackTimeA,
                        &set.Scn_LookBackTimeB, &set.Scn_DropoutDelay, &set.Scn_DwellTime}) {
            f.AnyByte(*b);
        }
        set.Scn_PriorityCH1 = any16();
        set.Scn_PriorityCH2 = any16();
        l.CHs = static_cast<Integer>(f.U(kScanMembers + 1));
        for (std::size_t m = 0; m < static_cast<std::size_t>(l.CHs); ++m) {
            f.AnyByte(l.Zone_Index[m]);
            l.CH_Index[m] = any16();
        }
    }
    for (auto& b : t.AddressBookList) {
        if (!f.Chance(50)) continue;
        b.Valid = 1;
        f.Text(b.CallID);  // sometimes empty: its length 0 and one 0 byte
        b.Num = static_cast<Integer>(TrimFixedView(b.CallID).size());
        f.Text(b.CBName);
    }
}

// The lists with no more than `keep` used entries each, for tests that read a stream many times.
inline void KeepFirstK230AXListEntries(K230AXTables& t, int keep) {
    const auto thin = [keep](auto& table) {
        int used = 0;
        for (auto& e : table) {
            if (e.Valid > 0 && ++used > keep) e.Valid = 0;
        }
    };
    thin(t.ChannelList);
    thin(t.RadioIDList);
    thin(t.ZoneList);
    thin(t.ScanLists);
    thin(t.AddressBookList);
}

// The five blocks. Each block's first byte is marked: "channels", "radio IDs", "zones", "scan
// lists", "address book"; so are a zone's and a scan list's member count ("zone CHs", "scan CHs",
// the first entry's) and the zones' closing bytes ("zone bytes").
class K230AXChannelModel {
public:
    // `afterOffset`: the channel bytes after Offset_Fre_Ex, for a family whose channels end
    // otherwise.
    K230AXChannelModel(StreamBuilder& s, int version,
                       std::span<const K230AXChannelByte> afterOffset = kK230AXChannelBytesAfterOffset)
        : s_(s), version_(version), afterOffset_(afterOffset) {}

    bool From(int v) const { return version_ >= v; }

    void Channels(const K230AXTables& t) {
        s_.Mark("channels");
        List(t.ChannelList, 2, 2, [&](const K230AXChannelData& c) {
            s_.D(4, 5, c.RX_Fre).B(c.Dup).D(4, 5, c.Offset_Fre);
            s_.B(c.Type).B(c.Power).B(c.WN).B(c.Invert).B(c.OVIE).B(c.OacsuSet).B(c.TalkAround).B(c.Dec_Type);
            s_.B(c.Dec_CTCSS).S2(c.Dec_DCS).B(c.Enc_Type).B(c.Enc_CTCSS).S2(c.Enc_DCS).S2(c.Define_CTCSS);
            s_.N(2, c.Call_ID);
            for (auto v : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
                           c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
                           c.EMG_Kind}) {
                s_.B(v);
            }
            s_.Z(16, c.Name).B(c.R2ToneDecGroup);
            for (const auto& b : kK230AXChannelBytesToAprs) {
                if (From(b.since)) s_.B(c.*b.field);
            }
            if (From(1245)) s_.S2(c.Offset_Fre_Ex);
            for (const auto& b : afterOffset_) {
                if (From(b.since)) s_.B(c.*b.field);
            }
        });
    }

    void RadioIds(const K230AXTables& t) {
        s_.Mark("radio IDs");
        List(t.RadioIDList, 1, 1, [&](const RadioIDData& r) { s_.N(3, r.Code).Z(From(1255) ? 26 : 16, r.Name); });
    }

    void Zones(const K230AXTables& t) {
        s_.Mark("zones");
        List(t.ZoneList, 1, 1, [&](const K230AXZoneData& z) {
            s_.Mark("zone CHs").B(z.CHs);
            for (int m = 0; m < z.CHs; ++m) s_.S2(z.CH_Index[static_cast<std::size_t>(m)]);
            s_.S2(z.CurWorkCH).S2(z.CurWorkCH_Sub).Z(16, z.ZoneName);
        });
        s_.Mark("zone bytes");
        if (!From(1291)) return;
        for (std::size_t i = 0; i < t.ZoneList.size(); ++i) {
            if (t.ZoneList[i].Valid > 0) s_.B(t.ZoneExtList[i]);
        }
    }

    void ScanLists(const K230AXTables& t) {
        s_.Mark("scan lists");
        List(t.ScanLists, 1, 1, [&](const ScanListData& l) {
            const auto& set = l.ScanSet;
            s_.Z(16, l.Name).B(set.Scn_Mode).B(set.Scn_PriorityCh).S2(set.Scn_PriorityCH1).S2(set.Scn_PriorityCH2);
            s_.B(set.Scn_RevertCh).B(set.Scn_LookBackTimeA).B(set.Scn_LookBackTimeB).B(set.Scn_DropoutDelay);
            s_.B(set.Scn_DwellTime).Mark("scan CHs").B(l.CHs);
            for (std::size_t m = 0; m < static_cast<std::size_t>(l.CHs); ++m) s_.B(l.Zone_Index[m]).S2(l.CH_Index[m]);
        });
    }

    // A number of length 0 is one 0 byte.
    void AddressBook(const K230AXTables& t) {
        s_.Mark("address book");
        List(t.AddressBookList, 1, 1, [&](const AddressBookData& b) {
            s_.B(b.Num).T(b.Num > 0 ? b.Num : 1, b.CallID).Z(15, b.CBName);
        });
    }

    void Lists(const K230AXTables& t) {
        Channels(t);
        RadioIds(t);
        Zones(t);
        ScanLists(t);
        AddressBook(t);
    }

private:
    // A count of the used entries in `countBytes`, then per entry its slot in `numberBytes` and
    // the entry.
    template <class R, std::size_t N, class Entry>
    void List(const std::array<R, N>& table, int countBytes, int numberBytes, Entry entry) {
        long count = 0;
        for (const auto& e : table) count += e.Valid > 0 ? 1 : 0;
        s_.N(countBytes, count);
        for (std::size_t i = 0; i < N; ++i) {
            if (table[i].Valid <= 0) continue;
            s_.N(numberBytes, static_cast<long long>(i));
            entry(table[i]);
        }
    }

    StreamBuilder& s_;
    int version_;
    std::span<const K230AXChannelByte> afterOffset_;
};

// What a reader of `version` makes of the content's lists: the bytes that version lacks 0, a
// digital APRS report flag above 1 taken as 1, radio ID names cut to 16 before V1255, the zones'
// closing bytes 0 before V1291 and for unused zones.
inline void ExpectK230AXChannelLists(K230AXTables& t, int version) {
    const auto lacks = [version](int v) { return version < v; };
    for (auto& c : t.ChannelList) {
        for (const auto& b : kK230AXChannelBytesToAprs) {
            if (lacks(b.since)) c.*b.field = 0;
        }
        for (const auto& b : kK230AXChannelBytesAfterOffset) {
            if (lacks(b.since)) c.*b.field = 0;
        }
        if (lacks(1245)) c.Offset_Fre_Ex = 0;
        if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
    }
    if (lacks(1255)) {
        for (auto& r : t.RadioIDList) {
            if (r.Valid > 0) SetFixedText(r.Name, TrimFixedView(r.Name).substr(0, 16));
        }
    }
    for (std::size_t i = 0; i < t.ZoneList.size(); ++i) {
        if (lacks(1291) || t.ZoneList[i].Valid <= 0) t.ZoneExtList[i] = 0;
    }
}

}  // namespace k230r::testing
