// A data set whose number columns hold the values a list file carries at their edges: none, the
// smallest and the largest the radio takes, values with three decimals (which a spreadsheet of a
// desktop grouping thousands with "." reads as thousands), each unit of the repeater offsets. ASCII
// names, same-name mode: what the files of spreadsheet_saves/numbers/ were made from.
#pragma once

#include <array>
#include <string>

#include "core/model/configuration.h"
#include "core/model/freq_codec.h"
#include "core/text/fixed_text.h"

namespace k230r::number_edges {

inline void Name(auto& field, const std::string& name) { SetFixedText(field, std::u16string_view(Utf8ToUtf16(name))); }

// The position of a tone in the CTCSS list.
inline Integer TonePosition(std::string_view tone) {
    const auto& list = CtcssList();
    return static_cast<Integer>(std::find(list.begin(), list.end(), tone) - list.begin());
}

// Fills `d`, a new configuration's data, over its defaults; a channel starts from `newChannel`.
inline void Fill(DataSet& d, const ChannelData& newChannel) {
    for (ChannelData& c : d.ChannelList) c.Valid = 0;
    for (ZoneData& z : d.ZoneList) z.Valid = 0;
    for (ScanListData& l : d.ScanLists) l.Valid = 0;
    for (ContactData& c : d.TalkGroupList) c.Valid = 0;
    for (ContactData& c : d.DigitalContactList) c.Valid = 0;
    for (RadioIDData& r : d.RadioIDList) r.Valid = 0;
    for (RoamingChannelData& r : d.RoamingChannelList) r.Valid = 0;
    for (RoamingZoneData& z : d.RoamingZoneList) z.Valid = 0;
    for (FMChannelData& f : d.FMChannelList) f.Valid = 0;

    // DMR IDs: the smallest, the largest, seven digits, four digits.
    const std::array<Long, 4> ids = {1, 16777215, 1234567, 9990};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i < 3) {
            RadioIDData& r = d.RadioIDList[i];
            r.Valid = 1;
            r.Code = ids[i];
            Name(r.Name, "Radio " + std::to_string(i + 1));
        }
        for (ContactData* c : {&d.TalkGroupList[i], &d.DigitalContactList[i]}) {
            c->Valid = 1;
            c->Code = ids[i];
            c->Call_Type = static_cast<Integer>(i % 2);
            Name(c->Name, (c == &d.TalkGroupList[i] ? "TG " : "Op ") + std::to_string(i + 1));
        }
    }

    // DTMF codes for the channels and quick calls that name them.
    for (std::size_t i = 0; i < 3; ++i) {
        DtmfCodeData& code = d.RadioSettings.Dtmf.EncInfo[i];
        Name(code.Code, "12" + std::to_string(i));
        code.Length = 3;
    }

    // Channels: the band's edges, offsets both ways, every kind of tone, the correction's edges
    // (a signed byte of 10 Hz in the radio).
    struct Edge {
        const char* name;
        double rx;
        Integer dup;
        double offset;
        Integer decType, decTone, decCode, encType, encTone, encCode, userTone, correction, colour;
        Byte reportChannel;  // from 0
        Integer listEntry;   // DTMF, 2-tone and 5-tone codes, from 0; the 2-tone decode entry
        Byte bytes;          // the plain byte columns
    };
    const Integer custom = 51;
    const std::array<Edge, 4> edges = {{
        {"Low", 400.0, 0, 0.0, 0, 0, 0, 0, 0, 0, 2511, 0, 0, 0, 0, 0},
        {"High", 479.99999, 2, 4.99999, 1, 0, 0, 1, 50, 0, 2511, -128, 15, 7, 2, 1},
        {"Custom", 438.725, 1, 7.6, 1, custom, 0, 2, 0, 19, 1234, 127, 1, 3, 1, 0},
        {"Tones", 430.0, 1, 0.6, 1, TonePosition("88.5"), 0, 1, custom, 0, 2511, -5, 7, 1, 0, 1},
    }};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        ChannelData& c = d.ChannelList[i];
        c = newChannel;
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        Name(c.Name, e.name);
        c.RX_Fre = e.rx;
        c.Dup = e.dup;
        c.Offset_Fre = e.offset;
        c.Dec_Type = e.decType;
        c.Dec_CTCSS = e.decTone;
        c.Dec_DCS = e.decCode;
        c.Enc_Type = e.encType;
        c.Enc_CTCSS = e.encTone;
        c.Enc_DCS = e.encCode;
        c.Define_CTCSS = e.userTone;
        c.Offset_Fre_Ex = e.correction;
        c.CC = e.colour;
        c.DigiAprsUpNum = e.reportChannel;
        c.DTMFCode = c.RPGRCODE_2T = c.RPGRCODE_5T = e.listEntry;
        c.R2ToneDecGroup = e.listEntry;
        c.EMG_Key = e.bytes == 1 ? 255 : 0;
        c.Call_ID_Index = static_cast<Integer>(i);
        c.Own_ID = static_cast<Integer>(i % 3);
        c.ScanList = 255;
        c.GroupID = 0;
        c.CurRoamZone = 0;
        c.roam_forbid = c.RXONLY = c.AutoScan = c.AnaAprsMute = c.SctTxTalkAliasEn = c.ex_emg_kind = e.bytes;
        c.R5toneBot = c.R5toneEot = e.bytes == 1 ? 255 : 100;
        c.AnaAprsTxPath = c.Arc4_Key = e.bytes == 1 ? 255 : 0;
        SetChannelDmrMode(c, static_cast<int>(i));
    }

    // Zones and scan lists reach their channels by name and both frequencies.
    const auto members = [](auto& list, std::initializer_list<Integer> channels) {
        list.CHs = static_cast<Integer>(channels.size());
        std::size_t m = 0;
        for (const Integer channel : channels) list.CH_Index[m++] = channel;
    };
    // Zones of three, two and one member: a cell of one frequency is a number a spreadsheet reads.
    for (std::size_t i = 0; i < 3; ++i) {
        ZoneData& z = d.ZoneList[i];
        z.Valid = 1;
        Name(z.ZoneName, "Zone " + std::to_string(i + 1));
        if (i == 0) members(z, {0, 1, 2});
        if (i == 1) members(z, {2, 3});
        if (i == 2) members(z, {2});
        z.CurWorkCH = i == 0 ? 0 : i == 1 ? 3 : 2;
        z.CurWorkCH_Sub = i == 0 ? 2 : i == 1 ? 3 : 2;
        z.ZoneHide = static_cast<Byte>(i % 2);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        ScanListData& l = d.ScanLists[i];
        l.Valid = 1;
        Name(l.Name, "Scan " + std::to_string(i + 1));
        if (i == 0) members(l, {0, 1, 2, 3});
        if (i == 1) members(l, {3});
        ScanSettingsData& s = l.ScanSet;
        s.Scn_Mode = static_cast<Byte>(i);
        s.Scn_PriorityCh = i == 0 ? 1 : 3;
        s.Scn_PriorityCH1 = i == 0 ? 4 : 1;  // the third channel; the selected one
        s.Scn_PriorityCH2 = i == 0 ? 0 : 5;  // none; the fourth channel
        s.Scn_RevertCh = 0;
        // Tenths of a second: none, the largest, the smallest step, whole seconds.
        s.Scn_LookBackTimeA = i == 0 ? 0 : 5;
        s.Scn_LookBackTimeB = i == 0 ? 255 : 10;
        s.Scn_DropoutDelay = i == 0 ? 1 : 20;
        s.Scn_DwellTime = i == 0 ? 50 : 30;
    }

    // Broadcast frequencies with three decimals: the band's edges, one with a fraction.
    const std::array<double, 4> fm = {76.0, 108.0, 88.5, 100.1};
    for (std::size_t i = 0; i < fm.size(); ++i) {
        FMChannelData& f = d.FMChannelList[i];
        f.Valid = 1;
        f.RxFre = fm[i];
        f.Scan = static_cast<Integer>(i % 2);
    }

    // 5-tone lengths: the shortest, the longest, the usual.
    const std::array<Byte, 3> lengths = {30, 100, 70};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        FiveToneIdData& f = d.RadioSettings.FiveTone.Info[i];
        f.Valid = 1;
        f.ToneSet = 0;
        Name(f.Tones, "12345");
        f.ToneCount = 5;
        f.ToneLong = lengths[i];
        Name(f.ToneShow, "FT" + std::to_string(i + 1));
    }

    // 2-tone entries: no second tone, the highest tones, tones of four digits and a fraction.
    const std::array<std::pair<double, double>, 4> tones = {
        {{288.0, 0.0}, {3106.0, 3106.0}, {1000.0, 1200.5}, {288.0, 288.0}}};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        TwoToneEncodeData& t = d.RadioSettings.TwoTone.Inf[i];
        t.Valid = 1;
        t.FirstTone = tones[i].first;
        t.SecondTone = tones[i].second;
        Name(t.ToneShow, "TT" + std::to_string(i + 1));
    }

    // Quick calls: none, a DTMF code, the last 2-tone entry, the last 5-tone one.
    const std::array<QuickCallData, 4> calls = {{{0, 0}, {1, 1}, {2, 4}, {3, 3}}};
    for (std::size_t i = 0; i < calls.size(); ++i) d.RadioSettings.OneKey.Q_Call[i] = calls[i];

    // One-touch keys: contents none to the largest; talk groups by name and DMR ID.
    for (std::size_t i = 0; i < d.RadioSettings.OneKey.OneKeys.size(); ++i) {
        OneKeyEntryData& k = d.RadioSettings.OneKey.OneKeys[i];
        k = {};
        k.Kind = 1;
        k.MenuType = static_cast<Integer>(i % 13 + 1);
        k.CallAttr = i < 4 ? 2 : 0;
        k.CallList = i < 4 ? static_cast<Long>(i + 1) : 0;
        k.CallKind = i < 4 ? 1 : 0;
        const std::array<Integer, 4> contents = {0, 1, 32, 255};
        k.Content_ID = contents[i % contents.size()];
    }

    // Repeater offsets in both units: the smallest, below and above 1 MHz, the largest.
    const std::array<double, 7> offsets = {0.001, 0.6, 0.999, 1.0, 5.0, 7.6, 90.0};
    d.AutoRepeaterOffsetList.fill(0.0);
    for (std::size_t i = 0; i < offsets.size(); ++i) d.AutoRepeaterOffsetList[i] = offsets[i];

    // Roaming channels: the band's edges, colour codes 0, 15 and any.
    struct Roam {
        double rx, tx;
        Byte colour, slot;
    };
    const std::array<Roam, 3> roams = {{{400.0, 405.0, 0, 0}, {479.99999, 470.0, 15, 1}, {438.725, 431.125, 16, 2}}};
    for (std::size_t i = 0; i < roams.size(); ++i) {
        RoamingChannelData& r = d.RoamingChannelList[i];
        r.Valid = 1;
        r.RX_Freq = roams[i].rx;
        r.TX_Freq = roams[i].tx;
        r.CC = roams[i].colour;
        r.Slot = roams[i].slot;
        Name(r.WCName, "Roam " + std::to_string(i + 1));
    }

    // APRS: transmit frequencies with three decimals and none, numbers at their fields' edges.
    AprsSettingsData& a = d.AprsSettings;
    a.AnaTxFreq = {145.825, 144.39, 0.0, 144.8, 439.1, 438.725, 479.99999, 400.0};
    a.AprsTxFreq = 144.39;
    a.AprsTxSpace = 255;
    a.AprsFixTime = 0;
    a.FixPoinsion = 1;
    a.LatiDegree = 90;
    a.LatiMinInt = 59;
    a.LatiMinMark = 99;
    a.LatiKind = 1;
    a.LongtiDegree = 180;
    a.LongtiMinInt = 0;
    a.LongtiMinMark = 5;
    a.LongtiKind = 0;
    a.AprsTxDelay = 255;
    a.AprsPrewave = 25;
    a.AprsCtc = 50;
    a.AprsDcs = 511;
    a.AprsTxPower = 3;
    a.DestId = 15;
    a.SourceId = 0;
    a.DigiUpId = 16777215;
    for (std::size_t k = 0; k < 8; ++k) {
        a.DigiUpChan[k] = static_cast<Integer>(k == 0 ? 4000 : k);
        a.DigiAprsSlot[k] = static_cast<Byte>(k % 3);
        a.DigiUpTalkGroup[k] = k == 0 ? 16777215 : static_cast<Long>(k);
        a.DigiUpCallType[k] = static_cast<Byte>(k % 3);
    }
    a.RxFilter[0].RxAllow = 1;
    a.RxFilter[0].Ssid = 16;
    a.RxFilter[1].Ssid = 15;

    // GPS zones: a position in the north-east, the largest degrees and minutes, nothing.
    GpsZoneData& g1 = d.GpsZoneList[0];
    g1.GpsEnable = 1;
    g1.TargetZone = 0;
    g1.LatiDegree = 52;
    g1.LatiMinInt = 31;
    g1.LatiMinMark = 25;
    g1.LatiKind = 0;
    g1.LongtiDegree = 13;
    g1.LongtiMinInt = 24;
    g1.LongtiMinMark = 5;
    g1.LongtiKind = 0;
    g1.Radius = 500;
    GpsZoneData& g2 = d.GpsZoneList[1];
    g2.GpsEnable = 1;
    g2.TargetZone = 249;
    g2.LatiDegree = 90;
    g2.LatiMinInt = 59;
    g2.LatiMinMark = 99;
    g2.LatiKind = 1;
    g2.LongtiDegree = 180;
    g2.LongtiMinInt = 59;
    g2.LongtiMinMark = 99;
    g2.LongtiKind = 1;
    g2.Radius = 100000;
}

}  // namespace k230r::number_edges
