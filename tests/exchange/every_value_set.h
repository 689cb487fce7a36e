// A small configuration whose every coded column of every list holds each of its values somewhere,
// with ASCII names: what a file of any edition carries of it does not depend on the code page.
#pragma once

#include <array>
#include <string>

#include "core/model/configuration.h"
#include "core/text/fixed_text.h"

namespace k230r::every_value {

// These counts also bound the loops of NameInScript, so an entry filled past its count would keep
// its plain ASCII name there. Sixteen is the least that gives every pair, as 4 values times 4 make
// 16.
inline constexpr int kChannelsUsed = 16;  // Type and RepLock each 0..3, every pair of them
inline constexpr int kTalkGroupsUsed = 6;
inline constexpr int kScanListsUsed = 8;  // Scn_RevertCh 0..7
inline constexpr int kContactsUsed = 6;

// The converted string is a temporary that lives until the end of the full expression, so the view
// into it stays valid while SetFixedText runs.
inline void Name(auto& field, const std::string& name) { SetFixedText(field, std::u16string_view(Utf8ToUtf16(name))); }

// Fills `d`, a new configuration's data, over its defaults; a channel starts from `newChannel`.
inline void Fill(DataSet& d, const ChannelData& newChannel) {
    // Only the fields assigned below change, and entries past the counts keep what they held.
    // Names are written whole, so filling again between languages drops the stem that NameInScript
    // put in front.
    for (int i = 0; i < 2; ++i) {
        RadioIDData& r = d.RadioIDList[static_cast<std::size_t>(i)];
        r.Valid = 1;
        r.Code = 100 + i;
        Name(r.Name, "Radio " + std::to_string(i));
    }
    // Call types 0..2 and call alerts 0..2, a friend among them.
    const auto contact = [](ContactData& c, int i, Long code, const std::string& stem) {
        c.Valid = 1;
        c.Code = code;
        // Call type and ring are one step apart, so three entries show all values of both: entry 0
        // gets 0 and 1, entry 1 gets 1 and 2, entry 2 gets 2 and 0.
        c.Call_Type = static_cast<Integer>(i % 3);
        c.Ring = static_cast<Integer>((i + 1) % 3);
        c.MyFriend = static_cast<Byte>(i == 1 ? 1 : 0);
        Name(c.Name, stem + std::to_string(i));
        Name(c.CallSign, "CS" + std::to_string(i));
        Name(c.City, "City");
    };
    // Talk groups get the codes 1000 to 1005 and contacts 2000000 to 2000005, so no code repeats
    // within a list or between the two.
    for (int i = 0; i < kTalkGroupsUsed; ++i) contact(d.TalkGroupList[static_cast<std::size_t>(i)], i, 1000 + i, "TG ");
    for (int i = 0; i < kContactsUsed; ++i) contact(d.DigitalContactList[static_cast<std::size_t>(i)], i, 2000000 + i, "Op ");
    for (int i = 0; i < 2; ++i) {
        AddressBookData& a = d.AddressBookList[static_cast<std::size_t>(i)];
        a.Valid = 1;
        Name(a.CallID, "1234" + std::to_string(i));
        // Num is the length of CallID, "12340" or "12341"; change both together.
        a.Num = 5;
        Name(a.CBName, "Book " + std::to_string(i));
        SmsData& s = d.PrefabSmsList[static_cast<std::size_t>(i)];
        s.Valid = 1;
        Name(s.Context, "Message " + std::to_string(i));
        FMChannelData& f = d.FMChannelList[static_cast<std::size_t>(i)];
        f.Valid = 1;
        f.RxFre = i == 0 ? 88.5 : 100.1;
        f.Scan = static_cast<Integer>(i);
        StateInfoData& st = d.RadioSettings.OneKey.S_Content[static_cast<std::size_t>(i)];
        st.Valid = 1;
        Name(st.Content, "State " + std::to_string(i));
        TwoToneEncodeData& t = d.RadioSettings.TwoTone.Inf[static_cast<std::size_t>(i)];
        t.Valid = 1;
        t.FirstTone = 1000.0 + i;
        t.SecondTone = 1200.0;
        Name(t.ToneShow, "TT" + std::to_string(i));
        DtmfCodeData& code = d.RadioSettings.Dtmf.EncInfo[static_cast<std::size_t>(i)];
        Name(code.Code, i == 0 ? "123" : "45A");
        // Both codes, "123" and "45A", have three characters, so one length serves for both.
        code.Length = 3;
        // Group calls as members.
        RxGroupListData& g = d.RxGroupLists[static_cast<std::size_t>(i)];
        g.Valid = 1;
        Name(g.G_Name, "RX Group " + std::to_string(i));
        g.G_Count = 2;
        // Counted from 0, entries 1 and 4 are the ones whose call type i % 3 comes to 1. A change
        // to the type pattern in `contact` has to be followed here.
        g.ContactID[0] = 1;
        g.ContactID[1] = 4;
    }
    // Every 5-tone standard, the user-defined one included.
    for (int i = 0; i < 16; ++i) {
        FiveToneIdData& f = d.RadioSettings.FiveTone.Info[static_cast<std::size_t>(i)];
        f.Valid = 1;
        f.ToneSet = static_cast<Byte>(i);
        Name(f.Tones, "12345");
        // This matches the five digits of Tones.
        f.ToneCount = 5;
        f.ToneLong = 70;
        Name(f.ToneShow, "FT" + std::to_string(i));
    }
    // Quick calls of every kind; 2 to 4 are in use.
    for (int i = 0; i < 4; ++i) {
        d.RadioSettings.OneKey.Q_Call[static_cast<std::size_t>(i)] = {static_cast<Integer>(i), static_cast<Integer>(i == 0 ? 0 : 1)};
    }
    // Every one-touch kind, menu, call and content.
    for (int i = 0; i < 18; ++i) {
        OneKeyEntryData& k = d.RadioSettings.OneKey.OneKeys[static_cast<std::size_t>(i)];
        k.Kind = static_cast<Integer>(i % 2);
        // MenuType sets the least number of entries: 0 to 14 need fifteen, and entries 15 to 17
        // start again at 0.
        k.MenuType = static_cast<Integer>(i % 15);
        k.CallAttr = static_cast<Integer>(i % 3);
        // CallAttr is i % 3, so where it is 1 the list number comes to 3. Where it is 2, i / 3
        // runs from 0 to 5 and the result from 1 to 6: entry 2 gives 1, entry 17 gives 6. With
        // CallAttr 0 it stays 0.
        k.CallList = k.CallAttr == 1 ? 2 + i % 3 : k.CallAttr == 2 ? 1 + i / 3 % kTalkGroupsUsed : 0;
        k.CallKind = static_cast<Integer>(i % 7);
        k.Content_ID = 1;
    }
    for (int i = 0; i < kChannelsUsed; ++i) {
        ChannelData& c = d.ChannelList[static_cast<std::size_t>(i)];
        // This has to come before the other assignments, as it overwrites the whole channel;
        // fields not set below keep the template's values.
        c = newChannel;
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        Name(c.Name, "CH " + std::to_string(i));
        c.RX_Fre = 430.0 + i * 0.025;
        c.Dup = static_cast<Integer>(i % 3);
        // An offset is given only where Dup is not 0, so the two fields agree.
        c.Offset_Fre = c.Dup == 0 ? 0.0 : 5.0;
        c.Type = static_cast<Integer>(i % 4);
        // Division comes first, so RepLock changes once for every four channels while Type runs
        // through its values: channel index 6 has Type 2 and RepLock 1.
        c.RepLock = static_cast<Integer>(i / 4 % 4);
        c.Power = static_cast<Integer>((i + 1) % 4);
        c.WN = static_cast<Integer>(i % 2);
        c.SQLCON = static_cast<Integer>(i % 5);
        c.RPGA = static_cast<Integer>(i % 4);
        c.Ptt_ID = static_cast<Integer>((i + 1) % 4);
        c.Slot = static_cast<Integer>(i % 2);
        c.OVIE = static_cast<Integer>(i % 2);
        // Halving the index first makes this change at half the pace of the i % 2 fields, so
        // indices 0 to 3 already hold all four pairs of Slot and Invert.
        c.Invert = static_cast<Integer>(i / 2 % 2);
        c.TRUNK = static_cast<Integer>((i + 1) % 2);
        c.OacsuSet = static_cast<Integer>((i / 2 + 1) % 2);
        c.TalkAround = static_cast<Integer>(i % 2);
        c.Alone = static_cast<Integer>((i + 1) % 2);
        c.link_measure = static_cast<Byte>(i / 2 % 2);
        c.BS_Mode = static_cast<Integer>(i % 2);
        c.Response = static_cast<Byte>((i + 1) % 2);
        c.EMG_Kind = static_cast<Integer>(i % 2);
        c.EMG_Key = static_cast<Integer>(i / 2 % 2);
        c.AprsUpDate = static_cast<Byte>(i % 3);
        c.DigiAprsUpDate = static_cast<Byte>(i % 2);
        c.AprsUpKind = static_cast<Byte>((i + 1) % 3);
        SetChannelDmrMode(c, i % 4);
        // Tones off, of the list and DCS, both ways round.
        c.Dec_Type = static_cast<Integer>(i % 3);
        // A tone value is set only in the field its type selects, and the other stays 0. Index 4
        // has Dec_Type 1 with Dec_CTCSS 4, and Enc_Type 2 with Enc_DCS 531.
        c.Dec_CTCSS = static_cast<Integer>(c.Dec_Type == 1 ? i : 0);
        c.Dec_DCS = static_cast<Integer>(c.Dec_Type == 2 ? 19 : 0);
        // Being one step ahead of Dec_Type, this differs from it on every channel.
        c.Enc_Type = static_cast<Integer>((i + 1) % 3);
        c.Enc_CTCSS = static_cast<Integer>(c.Enc_Type == 1 ? 8 : 0);
        c.Enc_DCS = static_cast<Integer>(c.Enc_Type == 2 ? 531 : 0);
        // The remainder keeps the index at 0 to 5, within the talk groups filled above.
        c.Call_ID_Index = i % kTalkGroupsUsed;
        c.Own_ID = static_cast<Integer>(i % 2);
        // Three values take turns: 255, 0 and 1, for remainders 0, 1 and 2.
        c.ScanList = static_cast<Integer>(i % 3 == 0 ? 255 : i % 3 - 1);
        c.GroupID = static_cast<Integer>(i % 2);
        c.CurRoamZone = static_cast<Byte>(i % 2);
        c.DTMFCode = static_cast<Integer>(i % 2);
        c.RPGRCODE_2T = static_cast<Integer>(i % 2);
        c.RPGRCODE_5T = static_cast<Integer>(i % 2);
    }
    for (int i = 0; i < 2; ++i) {
        ZoneData& z = d.ZoneList[static_cast<std::size_t>(i)];
        z.Valid = 1;
        Name(z.ZoneName, "Zone " + std::to_string(i));
        z.CHs = 3;
        // The zones overlap: zone 0 holds channel indices 0, 1, 2 and zone 1 holds 1, 2, 3. CHs
        // must equal the number written here.
        for (int m = 0; m < 3; ++m) z.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>(i + m);
        z.CurWorkCH = static_cast<Integer>(i);
        // The two working channels differ in each zone, and both values stay below CHs: 0 and 1,
        // then 1 and 2.
        z.CurWorkCH_Sub = static_cast<Integer>(i + 1);
        z.ZoneHide = static_cast<Byte>(i);
    }
    // Every mode, priority choice, priority channel (none, the selected one, a channel) and revert
    // channel.
    for (int i = 0; i < kScanListsUsed; ++i) {
        ScanListData& l = d.ScanLists[static_cast<std::size_t>(i)];
        l.Valid = 1;
        Name(l.Name, "Scan " + std::to_string(i));
        l.CHs = 3;
        // The last list, index 7, holds channel indices 7 to 9, still within the sixteen filled.
        for (int m = 0; m < 3; ++m) l.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>(i + m);
        ScanSettingsData& s = l.ScanSet;
        s.Scn_Mode = static_cast<Byte>(i % 2);
        s.Scn_PriorityCh = static_cast<Byte>(i % 4);
        const std::array<Integer, 3> priority = {0, 1, static_cast<Integer>(2 + i)};
        // The two fields pick neighbouring elements, so they never hold the same value in one
        // list: list 2 takes 4 and 0, list 4 takes 1 and 6.
        s.Scn_PriorityCH1 = priority[static_cast<std::size_t>(i % 3)];
        s.Scn_PriorityCH2 = priority[static_cast<std::size_t>((i + 1) % 3)];
        s.Scn_RevertCh = static_cast<Byte>(i);
    }
    d.AutoRepeaterOffsetList[0] = 0.6;
    d.AutoRepeaterOffsetList[1] = 5.0;
    // Colour codes as numbers and as the word for any; every slot.
    for (int i = 0; i < 3; ++i) {
        RoamingChannelData& r = d.RoamingChannelList[static_cast<std::size_t>(i)];
        r.Valid = 1;
        r.RX_Freq = 430.0 + i;
        r.TX_Freq = 435.0 + i;
        // This gives 1, 7 and 16 in turn; 16 is the value that is written as a word.
        r.CC = static_cast<Byte>(i == 2 ? 16 : 1 + 6 * i);
        r.Slot = static_cast<Byte>(i);
        Name(r.WCName, "Roam " + std::to_string(i));
    }
    RoamingZoneData& z = d.RoamingZoneList[0];
    z.Valid = 1;
    Name(z.Name, "Roam Zone");
    // The count covers the indices 0 to 2 written below, which are the three roaming channels
    // filled above.
    z.RomaCH_Count = 3;
    for (int m = 0; m < 3; ++m) z.RomaCH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>(m);
}

}  // namespace k230r::every_value
