// K410AX test content of the lists: the channels, radio IDs, zones, scan lists and address book;
// the talk groups, the contact database with its friends, messages, FM, receive groups, encryption
// codes, repeater offsets and 2-tone decode; the roaming channels and zones. Seeded entries in the
// tables the K410AX import fills, the blocks as a data file of any K410AX version tag holds them
// (written from the model's stream tables alone, never through the reader) and what a reader of
// that version gives back.
#pragma once

#include <vector>

#include "siblings/k230ax/tables.h"
#include "siblings/support/k230ax_channel_model.h"
#include "siblings/support/k230ax_database_model.h"
#include "siblings/support/seeded_filler.h"
#include "siblings/support/stream_builder.h"

namespace k230r::testing {

// The channel bytes after Response, with the version that brought each.
inline constexpr K230AXChannelByte kK410AXChannelBytes[] = {
    {1003, &KCH::Ch_Ext1003a}, {1003, &KCH::Ch_Ext1003b}, {1003, &KCH::Ch_Ext1003c}, {1003, &KCH::Ch_Ext1003d},
    {1003, &KCH::Ch_Ext1003e}, {1004, &KCH::Ch_Ext1004},  {1013, &KCH::Ch_Ext1013},  {1016, &KCH::Ch_Ext1016a},
    {1016, &KCH::Ch_Ext1016b}, {1016, &KCH::Ch_Ext1016c}, {1021, &KCH::Ch_Ext1021},  {1025, &KCH::Ch_Ext1025},
    {1027, &KCH::Ch_Ext1027a}, {1027, &KCH::Ch_Ext1027b}, {1037, &KCH::Ch_Ext1037},  {1041, &KCH::Ch_Ext1041},
    {1042, &KCH::Ch_Ext1042},  {1043, &KCH::Ch_Ext1043a}, {1043, &KCH::Ch_Ext1043b}, {1053, &KCH::Ch_Ext1053a},
    {1053, &KCH::Ch_Ext1053b},
};
// The K230AX's channel bytes that K410AX files do not hold.
inline constexpr Byte KCH::* kK230AXOnlyChannelBytes[] = {
    &KCH::roam_forbid, &KCH::Ch_Ext1272, &KCH::NormalEmgCode, &KCH::mul_emg,     &KCH::random_emg, &KCH::Ch_Ext1278,
    &KCH::Ch_Ext1280,  &KCH::Ch_Ext1282a, &KCH::Ch_Ext1282b,  &KCH::Ch_Ext1288, &KCH::Ch_Ext1289, &KCH::Ch_Ext1291,
    &KCH::Ch_Ext1292,  &KCH::Ch_Ext1293,  &KCH::Ch_Ext1297a,  &KCH::Ch_Ext1297b,
};

// Seeded content for the blocks below, valid for every K410AX version: used entries in every list,
// every byte at any value, contacts in slots below 200000 only (a test adds higher ones).
inline void FillK410AXLists(SeededFiller& f, K230AXTables& t) {
    FillK230AXChannelLists(f, t);
    for (auto& c : t.ChannelList) {
        for (auto b : kK230AXOnlyChannelBytes) c.*b = 0;
        if (c.Valid <= 0) continue;
        for (const auto& b : kK410AXChannelBytes) f.AnyByte(c.*b.field);
    }
    for (std::size_t i = 0; i < t.ScanLists.size(); ++i) {
        if (t.ScanLists[i].Valid <= 0) continue;
        auto& x = t.ScanExtList[i];
        for (auto* b : {&x.Scn_Ext1046a, &x.Scn_Ext1046b, &x.Scn_Ext1046c}) f.AnyByte(*b);
    }
    FillK230AXDatabase(f, t);
    f.FillRoamingChannels(t.RoamingChannelList, 30);
    f.FillRoamingZones(t.RoamingZoneList, 30);
}

// The blocks. Each block's first byte is marked: "channels", "radio IDs", "zones", "zone bytes"
// (after the last zone), "scan lists", "address book", "talk groups", "contact database" (its
// length), "friends" (their count), "messages", "FM", "receive groups", "encryption codes",
// "repeater offsets", "2-tone decode", "roaming channels", "roaming zones". Packed areas hold
// their entries in table order (the database's in the order of its list) and a closing 0 byte.
class K410AXListsModel {
public:
    K410AXListsModel(StreamBuilder& s, int version) : s_(s), version_(version) {}

    bool From(int v) const { return version_ >= v; }

    // Channels, radio IDs, zones, scan lists and the address book.
    void Lists(const K230AXTables& t) {
        s_.Mark("channels");
        List(2, 2, t.ChannelList, [&](const K230AXChannelData& c) {
            s_.D(4, 5, c.RX_Fre).B(c.Dup).D(4, 5, c.Offset_Fre);
            for (auto v :
                 {c.Type, c.Power, c.WN, c.Invert, c.OVIE, c.OacsuSet, c.TalkAround, c.Dec_Type, c.Dec_CTCSS}) {
                s_.B(v);
            }
            s_.S2(c.Dec_DCS).B(c.Enc_Type).B(c.Enc_CTCSS).S2(c.Enc_DCS).S2(c.Define_CTCSS).N(2, c.Call_ID);
            for (auto v : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
                           c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
                           c.EMG_Kind}) {
                s_.B(v);
            }
            s_.Z(16, c.Name).B(c.R2ToneDecGroup).B(c.link_measure).B(c.simplex);
            s_.B(c.AprsUpDate).B(c.DigiAprsUpDate).B(c.AprsUpKind).B(c.DigiAprsUpNum).S2(c.Offset_Fre_Ex);
            s_.B(c.CurRoamZone).B(c.Response);
            for (const auto& b : kK410AXChannelBytes) {
                if (From(b.since)) s_.B(c.*b.field);
            }
        });
        s_.Mark("radio IDs");
        List(1, 1, t.RadioIDList, [&](const RadioIDData& r) { s_.N(3, r.Code).Z(26, r.Name); });
        s_.Mark("zones");
        List(1, 1, t.ZoneList, [&](const K230AXZoneData& z) {
            s_.B(z.CHs);
            for (int m = 0; m < z.CHs; ++m) s_.S2(z.CH_Index[static_cast<std::size_t>(m)]);
            s_.S2(z.CurWorkCH).S2(z.CurWorkCH_Sub).Z(16, z.ZoneName);
        });
        s_.Mark("zone bytes");
        for (std::size_t i = 0; i < t.ZoneList.size() && From(1041); ++i) {
            if (t.ZoneList[i].Valid > 0) s_.B(t.ZoneExtList[i]);
        }
        s_.Mark("scan lists").B(static_cast<long>(Used(t.ScanLists)));
        for (std::size_t i = 0; i < t.ScanLists.size(); ++i) {
            if (t.ScanLists[i].Valid <= 0) continue;
            const auto& l = t.ScanLists[i];
            const auto& set = l.ScanSet;
            const auto& x = t.ScanExtList[i];
            s_.B(static_cast<long>(i)).Z(16, l.Name).B(set.Scn_Mode).B(set.Scn_PriorityCh);
            s_.S2(set.Scn_PriorityCH1).S2(set.Scn_PriorityCH2).B(set.Scn_RevertCh).B(set.Scn_LookBackTimeA);
            s_.B(set.Scn_LookBackTimeB).B(set.Scn_DropoutDelay).B(set.Scn_DwellTime);
            if (From(1046)) s_.B(x.Scn_Ext1046a).B(x.Scn_Ext1046b).B(x.Scn_Ext1046c);
            s_.B(l.CHs);
            for (std::size_t m = 0; m < static_cast<std::size_t>(l.CHs); ++m) s_.B(l.Zone_Index[m]).S2(l.CH_Index[m]);
        }
        // A number of length 0 is stored as one 0 byte.
        s_.Mark("address book");
        List(1, 1, t.AddressBookList, [&](const AddressBookData& b) {
            s_.B(b.Num).T(b.Num > 0 ? b.Num : 1, b.CallID).Z(15, b.CBName);
        });
    }

    // Talk groups (packed when the head says 1, else field by field) to 2-tone decode.
    void Database(const K230AXTables& t) {
        s_.Mark("talk groups");
        if (t.Header.ContactsPacked == 1) {
            std::vector<ContactData> used;
            for (const auto& c : t.TalkGroupList) {
                if (c.Valid > 0) used.push_back(c);
            }
            s_.Packed(3, used);
        } else {
            List(2, 2, t.TalkGroupList, [&](const ContactData& c) {
                s_.B(c.Call_Type).N(4, c.Code).B(c.Ring).Z(16, c.Name).Z(15, c.City).Z(8, c.CallSign);
                s_.Z(16, c.Prov).Z(16, c.Country).Z(16, c.Remarks);
            });
        }
        s_.Mark("contact database");
        s_.Packed(From(1035) ? 4 : 3, t.DigitalContactList);
        std::vector<long> friends;
        for (const auto& c : t.DigitalContactList) {
            if (c.MyFriend != 0) friends.push_back(c.ID - 1);
        }
        s_.Mark("friends").N(2, static_cast<long long>(friends.size()));
        for (long slot : friends) s_.N(3, slot);
        s_.Mark("messages");
        List(1, 1, t.PrefabSmsList, [&](const SmsData& m) { s_.Z(200, m.Context); });
        s_.Mark("FM");
        List(1, 1, t.FMChannelList, [&](const FMChannelData& f) { s_.B(f.Scan).D(2, 2, f.RxFre); });
        s_.Mark("receive groups");
        List(1, 1, t.RxGroupLists, [&](const RxGroupListData& g) {
            s_.Z(35, g.G_Name).B(g.G_Count);
            for (int m = 0; m < g.G_Count; ++m) s_.N(2, g.ContactID[static_cast<std::size_t>(m)]);
        });
        // The encryption codes and repeater offsets that differ from their presets are listed.
        s_.Mark("encryption codes");
        const auto stored = [](const EncryptionCodeData& e) { return e.Code_N != 65535 || e.Code_E != 65535; };
        WriteListed(s_, 1, 1, t.EncryptionCodeList, stored,
                    [&](const EncryptionCodeData& e) { s_.N(2, e.Code_N).N(2, e.Code_E); });
        s_.Mark("repeater offsets");
        WriteListed(
            s_, 1, 1, t.AutoRepeaterOffsetList, [](Double f) { return f != 0; }, [&](Double f) { s_.D(3, 5, f); });
        s_.Mark("2-tone decode");
        List(1, 1, t.TwoToneDecodeList, [&](const TwoToneDecodeData& d) {
            s_.D(2, 1, d.FirstTone).D(2, 1, d.SecondTone).B(d.Decode_ACK).Z(16, d.ToneShow);
        });
    }

    // The roaming channels and zones.
    void Roaming(const K230AXTables& t) {
        s_.Mark("roaming channels");
        List(2, 2, t.RoamingChannelList, [&](const RoamingChannelData& c) {
            s_.D(4, 5, c.RX_Freq).D(4, 5, c.TX_Freq).B(c.CC).B(c.Slot).Z(16, c.WCName);
        });
        s_.Mark("roaming zones");
        List(2, 2, t.RoamingZoneList, [&](const RoamingZoneData& z) {
            s_.Z(16, z.Name).B(z.RomaCH_Count);
            for (int m = 0; m < z.RomaCH_Count; ++m) s_.B(z.RomaCH_Index[static_cast<std::size_t>(m)]);
        });
    }

private:
    template <class R, std::size_t N>
    static std::size_t Used(const std::array<R, N>& table) {
        std::size_t n = 0;
        for (const auto& e : table) n += e.Valid > 0 ? 1 : 0;
        return n;
    }
    // A count in `countBytes`, then per used entry its 0-based number in `numberBytes` and the
    // entry.
    template <class R, std::size_t N, class Entry>
    void List(int countBytes, int numberBytes, const std::array<R, N>& table, Entry entry) {
        WriteListed(s_, countBytes, numberBytes, table, [](const R& e) { return e.Valid > 0; }, entry);
    }

    StreamBuilder& s_;
    int version_;
};

// What a reader of `version` makes of the content's lists: the channel and scan-list bytes that
// version lacks 0, a digital APRS report flag above 1 taken as 1, the zones' closing bytes 0
// before V1041 and for unused zones.
inline void ExpectK410AXLists(K230AXTables& t, int version) {
    for (auto& c : t.ChannelList) {
        for (const auto& b : kK410AXChannelBytes) {
            if (version < b.since) c.*b.field = 0;
        }
        if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
    }
    for (std::size_t i = 0; i < t.ZoneList.size(); ++i) {
        if (version < 1041 || t.ZoneList[i].Valid <= 0) t.ZoneExtList[i] = 0;
    }
    for (std::size_t i = 0; i < t.ScanLists.size(); ++i) {
        if (version < 1046 || t.ScanLists[i].Valid <= 0) t.ScanExtList[i] = K410AXScanExtData{};
    }
}

}  // namespace k230r::testing
