/*
 * Checks how scan lists, one-touch keys, alarm settings and receive group lists are turned from a
 * DataSet into bytes of the radio image and back. A typical test fills the settings, runs an
 * encoder, compares raw bytes, bitmap bits and transfer marks, then decodes into a second DataSet
 * or decodes bytes poked straight into the image. The fixture's image, data and notifier hold the
 * shared state, so a later step in a test sees what earlier steps left there. The image's two
 * status fields read -1 for success and 0 for failure, and a decoder called after a failed read
 * does nothing. Many references are stored one lower than the setting, with 0xFF bytes standing
 * for none.
 */
#include "image/scan_onekey_alarm_group_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/memory_map.h"
#include "image/option_codec.h"
#include "image/signalling_codec.h"
#include "image_fixture.h"

namespace k230r::testing {
namespace {

using ScanCodec = ImageTest;
using OneTouchCodec = ImageTest;
using AlarmCodec = ImageTest;
using GroupListCodec = ImageTest;
using DecoderReports = ImageTest;

// Builds a scan list marked as in use. CHs starts at zero and doubles as the write index, so {0,
// 5} gives CHs 2 with entries 0 and 5, and the rest stay -1. Members are not checked, which lets a
// test pass -1 to make a hole inside the count.
ScanListData UsedScanList(std::initializer_list<Integer> members) {
    ScanListData s{};
    s.Valid = 1;
    s.CH_Index.fill(-1);
    for (Integer m : members) s.CH_Index[static_cast<std::size_t>(s.CHs++)] = m;
    return s;
}

// Each case changes one field on top of a common base and names the address and bytes that must
// result. The group encoder shortens its list in the settings while it writes, so the lambda takes
// the DataSet by non-const reference.
TEST_F(ScanCodec, EachFieldLandsAtItsAddressOnly) {
    using D = DataSet;
    // Running the four encoders together means that a field written into another codec's area can
    // show up as well.
    auto encode = [](RadioImage& image, const ImageContext& ctx, DataSet& d) {
        SetCommDataByScan(image, ctx, d);
        SetCommDataByOneKey(image, ctx, d);
        SetCommDataByAlarm(image, ctx, d);
        SetCommDataByGCall(image, ctx, d);
    };
    // One scan list and one group list in use, with one member each.
    auto base = [](DataSet& d) {
        // Channel 0 and contact 0 are real members, while -1 marks an empty entry. The first entry
        // must be filled, because the group encoder cuts a list at its first hole and would
        // otherwise drop the second member set by a later case.
        d.ScanLists[0] = UsedScanList({0});
        d.RxGroupLists[0].Valid = 1;
        d.RxGroupLists[0].G_Count = 1;
        d.RxGroupLists[0].ContactID.fill(-1);
        d.RxGroupLists[0].ContactID[0] = 0;
    };
    // Scan list fields are given relative to slot 0: settings in bytes 0 to 14, the name from 15,
    // and two-byte members from 32.
    const std::uint32_t scan = mem::ScanListSlot(0);
    const std::uint32_t group = mem::kRxGroupListSlots;
    // The expected bytes show three encodings. References drop by one, so Call_ID 16 becomes 15
    // and CallList 10000 becomes 9999, stored as 0F 27 00 00 with the low byte first. Plain values
    // such as Tx_Time 31 are stored unchanged. The alarm ID is packed as two decimal digits a byte
    // with the high digits first, so 12345678 becomes 12 34 56 78.
    const std::vector<FieldCase> cases = {
        {"Scn_Mode", [](D& d) { d.ScanLists[0].ScanSet.Scn_Mode = 3; }, scan, {3}},
        {"Scn_PriorityCh", [](D& d) { d.ScanLists[0].ScanSet.Scn_PriorityCh = 2; }, scan + 1, {2}},
        {"Scn_PriorityCH1", [](D& d) { d.ScanLists[0].ScanSet.Scn_PriorityCH1 = 2; }, scan + 2, {1, 0}},
        {"Scn_LookBackTimeB", [](D& d) { d.ScanLists[0].ScanSet.Scn_LookBackTimeB = 30; }, scan + 8, {30}},
        {"Scn_DwellTime", [](D& d) { d.ScanLists[0].ScanSet.Scn_DwellTime = 31; }, scan + 12, {31}},
        {"Scn_RevertCh", [](D& d) { d.ScanLists[0].ScanSet.Scn_RevertCh = 1; }, scan + 14, {1}},
        {"scan list name", [](D& d) { SetFixedText(d.ScanLists[0].Name, "S"); }, scan + 15, {'S'}},
        {"second scan member",
         [](D& d) {
             // The count must grow along with the entry, since members are taken up to CHs. Entry
             // 1 lies at 32 + 1 * 2 = 34, and 0x0102 is stored as 02 01.
             d.ScanLists[0].CHs = 2;
             d.ScanLists[0].CH_Index[1] = 0x0102;
         },
         scan + 34, {0x02, 0x01}},
        {"quick call kind", [](D& d) { d.RadioSettings.OneKey.Q_Call[0].Kind = 1; }, 0x25C0000, {1}},
        {"quick call entry", [](D& d) { d.RadioSettings.OneKey.Q_Call[0].Call_ID = 16; }, 0x25C0001, {15}},
        {"key 18 kind", [](D& d) { d.RadioSettings.OneKey.OneKeys[17].Kind = 2; }, 0x25C0830, {2}},
        {"key 18 function", [](D& d) { d.RadioSettings.OneKey.OneKeys[17].MenuType = 13; }, 0x25C0831, {13}},
        {"key 18 contact", [](D& d) { d.RadioSettings.OneKey.OneKeys[17].CallList = 10000; }, 0x25C0834, {0x0F, 0x27, 0, 0}},
        {"AnaKind", [](D& d) { d.RadioSettings.Alarm.AnaKind = 1; }, 0x24C1400, {1}},
        {"Tx_Time", [](D& d) { d.RadioSettings.Alarm.Tx_Time = 31; }, 0x24C1404, {31}},
        {"DigiChan", [](D& d) { d.RadioSettings.Alarm.DigiChan = 1; }, 0x24C140E, {1, 0}},
        {"AloneAck", [](D& d) { d.RadioSettings.Alarm.AloneAck = 1; }, 0x24C1414, {1}},
        {"alarm call type", [](D& d) { d.RadioSettings.Alarm.AlarmContact.Call_Type = 2; }, 0x24C1440, {2}},
        {"alarm name", [](D& d) { SetFixedText(d.RadioSettings.Alarm.AlarmContact.Name, "N"); }, 0x24C1441, {'N'}},
        {"alarm city", [](D& d) { SetFixedText(d.RadioSettings.Alarm.AlarmContact.City, "C"); }, 0x24C1453, {'C'}},
        {"alarm ID", [](D& d) { d.RadioSettings.Alarm.AlarmContact.Code = 12345678; }, 0x24C1463, {0x12, 0x34, 0x56, 0x78}},
        {"alarm call alert", [](D& d) { d.RadioSettings.Alarm.AlarmContact.Ring = 5; }, 0x24C1467, {5}},
        {"group list name", [](D& d) { SetFixedText(d.RxGroupLists[0].G_Name, "G"); }, group + 256, {'G'}},
        {"second group member",
         [](D& d) {
             // As with scan lists, the count is raised together with the entry. Group members take
             // four bytes, which puts entry 1 at offset 4, and contact 5 is stored as 5, without
             // the shift by one that CallList gets.
             d.RxGroupLists[0].G_Count = 2;
             d.RxGroupLists[0].ContactID[1] = 5;
         },
         group + 4, {5, 0, 0, 0}},
    };
    // The pairs are the start and length of the areas these encoders write. A new field outside
    // them needs its area added here.
    ExpectEachFieldAtItsAddress(encode,
                                {{scan, 512}, {mem::kScanListBitmap, 32}, {mem::kQuickCallSlots, 0xB04}, {mem::kAlarm, 0x70},
                                 {group, 512}, {mem::kRxGroupBitmap, 32}},
                                cases, base);
}

// A slot is 0x200 bytes and a bank starts 0x40000 after the one before it, so the address is not a
// plain multiple of the index. Slot 249 is bank 15, place 9: 0x1080000 + 15 * 0x40000 + 9 * 0x200
// = 0x1441200.
TEST_F(ScanCodec, SlotsLieInBanksOfSixteen) {
    EXPECT_EQ(mem::ScanListSlot(15), 0x1081E00u);
    EXPECT_EQ(mem::ScanListSlot(16), 0x10C0000u);
    EXPECT_EQ(mem::ScanListSlot(249), 0x1441200u);
}

TEST_F(ScanCodec, ListsBothWays) {
    // Index 16 is the first slot of the second bank and also the first bit of the third bitmap
    // byte, so it exercises both address steps.
    ScanListData& s = data->ScanLists[16];
    s = UsedScanList({0, 5});
    s.ScanSet = {1, 2, 7, 0, 3, 20, 30, 31, 32};
    SetFixedText(s.Name, "Scan A");
    // The used part of a slot ends at byte 132, after 32 bytes of settings and name and 50 members
    // of two bytes. These marker bytes sit right behind it and must survive the write.
    image->Image.Write(mem::ScanListSlot(16) + 132, std::vector<Byte>(4, 0xAA));
    SetCommDataByScan(*image, ctx, *data);
    const std::uint32_t slot = mem::ScanListSlot(16);
    // The settings are not stored in the order they are declared: the fifth value, 3, is the
    // revert channel and lands last, at byte 14. Priority channel 7 is stored as 6, and priority 0
    // as FF FF.
    EXPECT_EQ(Bytes(slot, 15), (std::vector<Byte>{1, 2, 6, 0, 0xFF, 0xFF, 20, 0, 30, 0, 31, 0, 32, 0, 3}));
    EXPECT_EQ(Bytes(slot + 15, 17), (std::vector<Byte>{'S', 'c', 'a', 'n', ' ', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Members are stored as they are, without the shift by one that the priority channels get. The
    // entries after the count are filled with FF.
    std::vector<Byte> members(100, 0xFF);
    members[0] = 0;
    members[1] = 0;
    members[2] = 5;
    members[3] = 0;
    EXPECT_EQ(Bytes(slot + 32, 100), members);
    EXPECT_EQ(Bytes(slot + 132, 4), std::vector<Byte>(4, 0xAA));
    // List 16 is bit 16 of the bitmap, which is bit 0 of byte 2.
    EXPECT_EQ(Bytes(mem::kScanListBitmap, 3), (std::vector<Byte>{0, 0, 0x01}));
    // The transfer map has one bit for 16 bytes. Byte 131 is the last one written and shares its
    // block with bytes 132 to 143, so the first block that must stay unmarked starts at byte 144.
    EXPECT_TRUE(image->TransferPassMap.Test((slot + 131) / 16));
    EXPECT_FALSE(image->TransferPassMap.Test((slot + 132 + 12) / 16));
    // The bitmap's second 16 bytes are marked too, although the bit that changed lies in the first
    // 16.
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kScanListBitmap / 16 + 1));

    DataSet* back = Fresh();
    // These values are planted so the test can tell a field the decoder leaves alone from one it
    // sets to a default.
    back->ScanLists[16].CH_Index[2] = 77;
    back->ScanLists[3].CHs = 9;
    GetScanFromCommData(*image, ctx, *back);
    const ScanListData& r = back->ScanLists[16];
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.ScanSet, s.ScanSet);
    EXPECT_EQ(r.CHs, 2);
    EXPECT_EQ(r.CH_Index[1], 5);
    EXPECT_EQ(r.CH_Index[2], 77);  // past the members: kept
    EXPECT_EQ(Text(r.Name), "Scan A");
    EXPECT_EQ(back->ScanLists[3].CHs, 9);  // not used: kept
}

TEST_F(ScanCodec, PriorityChannels) {
    // One priority setting, the two bytes it is stored as, and the setting that comes back.
    struct Case {
        Integer priority;
        std::vector<Byte> stored;
        Integer read;
    };
    // The encoder stores the setting minus one without an upper limit, while the decoder accepts
    // stored values up to 4000. So 4002 goes out as 4001, or A1 0F, and comes back as 0, meaning
    // no priority channel.
    for (const Case& c : std::vector<Case>{{0, {0xFF, 0xFF}, 0},
                                           {1, {0x00, 0x00}, 1},
                                           {7, {0x06, 0x00}, 7},
                                           {4001, {0xA0, 0x0F}, 4001},  // channel 4000
                                           {4002, {0xA1, 0x0F}, 0}}) {
        data->ScanLists[0] = UsedScanList({1});
        data->ScanLists[0].ScanSet.Scn_PriorityCH2 = c.priority;
        SetCommDataByScan(*image, ctx, *data);
        EXPECT_EQ(Bytes(mem::ScanListSlot(0) + 4, 2), c.stored) << c.priority;
        DataSet* back = Fresh();
        GetScanFromCommData(*image, ctx, *back);
        EXPECT_EQ(back->ScanLists[0].ScanSet.Scn_PriorityCH2, c.read) << c.priority;
    }
}

TEST_F(ScanCodec, MembersNamesAndUse) {
    const std::uint32_t slot = mem::ScanListSlot(2);
    image->SetBitmapBit(mem::kScanListBitmap, 2, true);
    // Here 4000 is out of range, unlike for a priority channel. The first bad entry ends the list,
    // so the 5 behind it is not read and the count is 2.
    Poke(slot + 32, {0x9F, 0x0F, 0x03, 0x00, 0xA0, 0x0F, 0x05, 0x00});  // 3999, 3, then 4000 ends
    GetScanFromCommData(*image, ctx, *data);
    EXPECT_EQ(data->ScanLists[2].CHs, 2);
    EXPECT_EQ(data->ScanLists[2].CH_Index[0], 3999);
    EXPECT_EQ(Text(data->ScanLists[2].Name), "Scan List 1");  // no stored name

    // With FF FF as its first entry the list has no members, and it then reads as not used even
    // though its bitmap bit is still set. Group lists behave differently and may be empty.
    Poke(slot + 32, {0xFF, 0xFF});
    GetScanFromCommData(*image, ctx, *data);
    EXPECT_EQ(data->ScanLists[2].Valid, 0);  // no members

    data->ScanLists[0] = UsedScanList({1});
    // 51 is one more than the 50 members a slot can hold. Unlike a group list, which is cut to its
    // limit, a scan list that is too long makes the write fail.
    data->ScanLists[0].CHs = 51;
    SetCommDataByScan(*image, ctx, *data);
    // The count of 2 takes in the -1, and a hole inside the count is an error here. The two
    // messages also show that an earlier failed write does not stop the next one.
    data->ScanLists[0] = UsedScanList({1, -1});
    SetCommDataByScan(*image, ctx, *data);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"SetCommDataByScanError", "SetCommDataByScanError"}));
}

TEST_F(OneTouchCodec, QuickCallsReadWithinTheirLists) {
    // The kind and stored byte of a quick call, and the Call_ID expected from them.
    struct Case {
        Integer kind;
        Byte stored;
        Integer callId;
    };
    // The limit on the entry depends on the kind: 16 entries for kind 1, 24 for kind 2 and 100 for
    // kind 3. Stored values count from zero, so kind 1 takes 0 to 15 and reads 16 as 0. Kinds 0
    // and 4 have no list and give 0 whatever the byte says, yet the kind itself is kept.
    for (const Case& c : std::vector<Case>{{1, 15, 16},
                                           {1, 16, 0},
                                           {2, 23, 24},
                                           {2, 24, 0},
                                           {3, 99, 100},
                                           {3, 100, 0},
                                           {0, 3, 0},
                                           {4, 3, 0}}) {
        // A quick call takes two bytes, kind then entry, so offset 2 is index 1.
        Poke(mem::kQuickCallSlots + 2, {static_cast<Byte>(c.kind), c.stored});
        GetOneKeyFromCommData(*image, ctx, *data);
        EXPECT_EQ(data->RadioSettings.OneKey.Q_Call[1].Kind, c.kind);
        EXPECT_EQ(data->RadioSettings.OneKey.Q_Call[1].Call_ID, c.callId) << c.kind << " " << int{c.stored};
    }
    data->RadioSettings.OneKey.Q_Call[3] = {2, 24};
    SetCommDataByOneKey(*image, ctx, *data);
    EXPECT_EQ(Bytes(mem::kQuickCallSlots + 6, 2), (std::vector<Byte>{2, 23}));
}

TEST_F(OneTouchCodec, KeysSendOnlyContentInUse) {
    OneKeySettingsData& k = data->RadioSettings.OneKey;
    // Content 5 of call kind 4 refers to index 4 here, and content 2 of call kind 6 refers to
    // state text index 1. Both references count from 1, with 0 for none.
    data->PrefabSmsList[4].Valid = 1;
    k.S_Content[1].Valid = 1;
    SetFixedText(k.S_Content[1].Content, "On my way");
    SetFixedText(k.S_Content[2].Content, "Not used");
    // The call kind and content set on a key, and the byte expected at offset 8 of its slot.
    struct Case {
        Integer callKind;
        Integer content;
        Byte stored;
    };
    // Call kind 4 is checked against the prefab messages and kind 6 against the state texts; a
    // content that is not in use, or is past the end such as 101, is stored as 0xFF. Kind 2 has no
    // list to check, so 9 is simply stored as 8.
    const std::vector<Case> cases = {{4, 5, 4}, {4, 6, 0xFF}, {4, 101, 0xFF}, {6, 2, 1}, {6, 3, 0xFF}, {2, 9, 8}, {4, 0, 0xFF}};
    for (std::size_t t = 0; t < cases.size(); ++t) {
        k.OneKeys[t] = {1, 3, 2, 7, cases[t].callKind, cases[t].content, -1, -1};
    }
    SetCommDataByOneKey(*image, ctx, *data);
    for (std::size_t t = 0; t < cases.size(); ++t) {
        const std::uint32_t slot = mem::kOneTouchEntries + 48 * static_cast<std::uint32_t>(t);
        EXPECT_EQ(At(slot + 8), cases[t].stored) << t;
        // The encoder replaces the reference in the image only and does not touch the settings,
        // unlike the group list encoder, which trims them in place.
        EXPECT_EQ(k.OneKeys[t].Content_ID, cases[t].content);  // the settings keep theirs
    }
    // Kind and function are stored as they are, but the next three fields drop by one: call
    // attribute 2 becomes 1, call kind 4 becomes 3 and contact 7 becomes 6 in four bytes.
    EXPECT_EQ(Bytes(mem::kOneTouchEntries, 8), (std::vector<Byte>{1, 3, 1, 3, 6, 0, 0, 0}));
    EXPECT_EQ(Bytes(mem::kStateTextSlots + 32, 10), (std::vector<Byte>{'O', 'n', ' ', 'm', 'y', ' ', 'w', 'a', 'y', 0}));
    // State texts are 32 bytes apart, so this is index 2. Its text is set but it is not marked
    // valid, so zeros go out instead.
    EXPECT_EQ(Bytes(mem::kStateTextSlots + 64, 4), std::vector<Byte>(4, 0));  // not used: empty
    EXPECT_EQ(At(mem::kStateTextBitmap), 0x02);
    // The 18 key slots of 48 bytes start 0x500 into this area, so 1280 + 18 * 48 - 1 = 2143 is the
    // last byte of the last key.
    EXPECT_TRUE(image->TransferPassMap.Test((mem::kQuickCallSlots + 2143) / 16));

    DataSet* back = Fresh();
    back->RadioSettings.OneKey.OneKeys[5].Content_ID = 42;
    GetOneKeyFromCommData(*image, ctx, *back);
    const OneKeySettingsData& r = back->RadioSettings.OneKey;
    EXPECT_EQ(r.OneKeys[0].CallList, 7);
    EXPECT_EQ(r.OneKeys[0].Content_ID, 5);
    EXPECT_EQ(r.OneKeys[1].Content_ID, 0);
    EXPECT_EQ(r.OneKeys[3].Content_ID, 2);
    EXPECT_EQ(r.OneKeys[5].Content_ID, 42);  // kind 2 carries no content: kept
    EXPECT_EQ(Text(r.S_Content[1].Content), "On my way");

    // Raw bytes of a key from offset 2 on, and the fields they must decode to.
    struct Read {
        std::vector<Byte> bytes;  // bytes 2..8
        Integer callAttr;
        Integer callKind;
        Long callList;
        Integer content;
    };
    // Out-of-range bytes turn into 0 field by field, without failing the read. A stored contact of
    // 9999 gives 10000, while 10000 or a value with the top bit set gives 0. Content depends on
    // the call kind: in the second row the kind is unknown and the old 42 stays, but in the last
    // row the kind is known and 100 is past its limit, so the result is 0.
    for (const Read& c : std::vector<Read>{{{1, 5, 0x0F, 0x27, 0, 0, 31}, 2, 6, 10000, 32},
                                           {{2, 6, 0x10, 0x27, 0, 0, 32}, 0, 0, 0, 42},
                                           {{0, 3, 0, 0, 0, 0x80, 99}, 1, 4, 0, 100},
                                           {{0, 3, 0, 0, 0, 0, 100}, 1, 4, 1, 0}}) {
        image->Image.Write(mem::kOneTouchEntries + 48 * 5 + 2, c.bytes);
        // The old content is planted again on each pass, because a previous decode may have
        // replaced it.
        back->RadioSettings.OneKey.OneKeys[5].Content_ID = 42;
        GetOneKeyFromCommData(*image, ctx, *back);
        const OneKeyEntryData& e = back->RadioSettings.OneKey.OneKeys[5];
        EXPECT_EQ(e.CallAttr, c.callAttr);
        EXPECT_EQ(e.CallKind, c.callKind);
        EXPECT_EQ(e.CallList, c.callList);
        EXPECT_EQ(e.Content_ID, c.content);
    }
}

// Two kinds of missing text are treated differently. Entry 0 has its bitmap bit set but no stored
// text, so it becomes not valid and keeps its old text; entry 1 has no bit, so its text is
// cleared.
TEST_F(OneTouchCodec, UsedStateTextWithoutTextIsNotUsed) {
    OneKeySettingsData& k = data->RadioSettings.OneKey;
    SetFixedText(k.S_Content[0].Content, "old");
    SetFixedText(k.S_Content[1].Content, "gone");
    image->SetBitmapBit(mem::kStateTextBitmap, 0, true);
    GetOneKeyFromCommData(*image, ctx, *data);
    EXPECT_EQ(k.S_Content[0].Valid, 0);
    EXPECT_EQ(Text(k.S_Content[0].Content), "old");
    EXPECT_EQ(Text(k.S_Content[1].Content), "");
}

TEST_F(OneTouchCodec, KindBeyondAByteFails) {
    // 300 does not fit in the one byte stored for the function. The bad value sits in the last
    // key, and the whole write still counts as failed.
    data->RadioSettings.OneKey.OneKeys[17].MenuType = 300;
    SetCommDataByOneKey(*image, ctx, *data);
    EXPECT_EQ(image->SetCommDataOK, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOneKeyError"});
}

TEST_F(AlarmCodec, SettingsAndContact) {
    AlarmSettingsData& a = data->RadioSettings.Alarm;
    a.AnaKind = 1;
    a.AnaChan = 0x123;
    // The alarm channels are stored as given, so 3999 goes out as 9F 0F, without the shift by one
    // used for scan priorities.
    a.DigiChan = 3999;
    a.DigiAlarmRevEn = 1;
    a.AlarmContact.Call_Type = 1;
    SetFixedText(a.AlarmContact.Name, "Dispatch");
    SetFixedText(a.AlarmContact.City, "Berlin");
    a.AlarmContact.Code = 12345;
    a.AlarmContact.Ring = 0x13;
    a.AlarmContact.MyFriend = 1;
    SetFixedText(a.Spare_Text250[0], "not sent");
    SetCommDataByAlarm(*image, ctx, *data);
    EXPECT_EQ(Bytes(mem::kAlarm, 16), (std::vector<Byte>{1, 0, 0, 0, 0, 0, 0x23, 0x01, 0, 0, 0, 0, 0, 0, 0x9F, 0x0F}));
    EXPECT_EQ(At(mem::kAlarm + 0x15), 1);
    EXPECT_EQ(At(mem::kAlarmContact), 1);
    EXPECT_EQ(Bytes(mem::kAlarmContact + 1, 9), (std::vector<Byte>{'D', 'i', 's', 'p', 'a', 't', 'c', 'h', 0}));
    EXPECT_EQ(Bytes(mem::kAlarmContact + 0x13, 7), (std::vector<Byte>{'B', 'e', 'r', 'l', 'i', 'n', 0}));
    // Code 12345 is padded to eight digits and packed as 00 01 23 45. Ring 0x13 loses its upper
    // digit and is stored as 03, which is why it reads back as 3.
    EXPECT_EQ(Bytes(mem::kAlarmContact + 0x23, 5), (std::vector<Byte>{0x00, 0x01, 0x23, 0x45, 0x03}));
    EXPECT_TRUE(image->TransferPassMap.Test((mem::kAlarmContact + 47) / 16));

    DataSet* back = Fresh();
    GetAlarmFromCommData(*image, ctx, *back);
    const AlarmSettingsData& r = back->RadioSettings.Alarm;
    EXPECT_EQ(r.AnaChan, 0x123);
    EXPECT_EQ(r.DigiChan, 3999);
    EXPECT_EQ(Text(r.AlarmContact.Name), "Dispatch");
    EXPECT_EQ(Text(r.AlarmContact.City), "Berlin");
    EXPECT_EQ(r.AlarmContact.Code, 12345);
    EXPECT_EQ(r.AlarmContact.Ring, 3);
    // MyFriend and the spare text do not survive the round trip, so a fresh DataSet keeps their
    // empty values.
    EXPECT_EQ(r.AlarmContact.MyFriend, 0);
    EXPECT_EQ(Text(r.Spare_Text250[0]), "");
}

TEST_F(AlarmCodec, ErasedValuesReadZero) {
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", [] { return std::string("T"); });
    log.LogEnabled = true;
    // This context carries the log, so the decoder can record which addresses held values it had
    // to replace.
    ImageContext traced{notifier, text, ui, &log};
    Poke(mem::kAlarm, {7});
    // FF FF is not a usable channel, and FF bytes are not decimal digits. Both read as 0 and leave
    // a log entry with their address, yet the read as a whole succeeds.
    Poke(mem::kAlarm + 0x0E, {0xFF, 0xFF});
    Poke(mem::kAlarmContact + 0x23, {0xFF, 0xFF, 0xFF, 0xFF});
    // Planted so that the zeros checked below must come from the decoder and not from the starting
    // values.
    data->RadioSettings.Alarm.AlarmContact.Code = 99;
    data->RadioSettings.Alarm.DigiChan = 5;
    GetAlarmFromCommData(*image, traced, *data);
    EXPECT_EQ(image->GetCommDataOK, -1);
    EXPECT_EQ(data->RadioSettings.Alarm.AlarmContact.Code, 0);
    EXPECT_EQ(data->RadioSettings.Alarm.DigiChan, 0);
    EXPECT_EQ(data->RadioSettings.Alarm.AnaKind, 7);
    ASSERT_EQ(log.LogCount(), 2u);
    EXPECT_NE(log.Entry(0).find("24C140E"), std::string::npos);
    EXPECT_NE(log.Entry(1).find("24C1463"), std::string::npos);
    // What the read made of them goes back out.
    SetCommDataByAlarm(*image, ctx, *data);
    // Zero fits its field, so settings read from erased memory can be written again; a channel of
    // -1 would make this write fail.
    EXPECT_EQ(image->SetCommDataOK, -1);
}

TEST_F(AlarmCodec, ValuesThatDoNotFitFail) {
    for (const auto& set : std::vector<std::function<void(AlarmSettingsData&)>>{
             [](AlarmSettingsData& a) { a.AnaChan = -1; }, [](AlarmSettingsData& a) { a.Cycle = 256; },
             [](AlarmSettingsData& a) { a.AlarmContact.Code = -5; }}) {
        // Starting from defaults keeps the bad value of one pass from causing the failure expected
        // in the next.
        data->RadioSettings.Alarm = AlarmSettingsData{};
        set(data->RadioSettings.Alarm);
        // Messages pile up across calls, so they are cleared to check that each failure reports
        // exactly once.
        notifier.clear();
        SetCommDataByAlarm(*image, ctx, *data);
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByAlarmError"});
    }
}

// The encoder corrects the lists in the settings themselves. List 1 claims 5 members but has a
// hole at index 3, so its count becomes 3. List 2 has no member before its first hole and stops
// being valid. List 3 claims 70 and is cut to 64.
TEST_F(GroupListCodec, ListsAreTrimmedBeforeTheyAreWritten) {
    RxGroupListData& g = data->RxGroupLists[1];
    g.Valid = 1;
    g.G_Count = 5;
    g.ContactID.fill(-1);
    g.ContactID[0] = 0;
    g.ContactID[1] = 9999;
    g.ContactID[2] = 0x1234;
    g.ContactID[4] = 8;  // after the hole: dropped
    SetFixedText(g.G_Name, "Group B with a long name");
    RxGroupListData& empty = data->RxGroupLists[2];
    empty.Valid = 1;
    empty.G_Count = 2;
    empty.ContactID.fill(-1);
    data->RxGroupLists[3].Valid = 1;
    data->RxGroupLists[3].G_Count = 70;
    data->RxGroupLists[3].ContactID.fill(1);
    SetCommDataByGCall(*image, ctx, *data);
    ASSERT_EQ(image->SetCommDataOK, -1);
    EXPECT_EQ(g.G_Count, 3);
    EXPECT_EQ(empty.Valid, 0);
    EXPECT_EQ(data->RxGroupLists[3].G_Count, 64);
    const std::uint32_t slot = mem::kRxGroupListSlots + 512;
    EXPECT_EQ(Bytes(slot, 16), (std::vector<Byte>{0, 0, 0, 0, 0x0F, 0x27, 0, 0, 0x34, 0x12, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(slot + 252, 4), std::vector<Byte>(4, 0xFF));
    // The name follows 64 members of four bytes, at offset 256. It is cut to 16 characters and
    // followed by a zero byte.
    EXPECT_EQ(Bytes(slot + 256, 17), (std::vector<Byte>{'G', 'r', 'o', 'u', 'p', ' ', 'B', ' ', 'w', 'i', 't', 'h', ' ', 'a', ' ', 'l', 0}));
    // Bits 1 and 3 are set; bit 2 is clear because list 2 lost its valid mark during trimming.
    EXPECT_EQ(At(mem::kRxGroupBitmap), 0x0A);
    // Byte 272 is the zero after the name and is the first byte of the next 16-byte block, so that
    // block has to be marked as well.
    EXPECT_TRUE(image->TransferPassMap.Test((slot + 272) / 16));

    DataSet* back = Fresh();
    back->RxGroupLists[1].ContactID[3] = 55;
    GetGCallFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RxGroupLists[1].G_Count, 3);
    EXPECT_EQ(back->RxGroupLists[1].ContactID[1], 9999);
    EXPECT_EQ(back->RxGroupLists[1].ContactID[3], 55);  // past the members: kept
    EXPECT_EQ(Text(back->RxGroupLists[1].G_Name), "Group B with a l");
    EXPECT_EQ(back->RxGroupLists[3].G_Count, 64);

    // Contacts run from 0 to 9999. The valid members still stored behind this entry are not
    // reached, so the count drops to 0.
    Poke(slot, {0x10, 0x27, 0, 0});  // 10000 ends the members
    GetGCallFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RxGroupLists[1].G_Count, 0);
    EXPECT_EQ(back->RxGroupLists[1].Valid, 1);  // a used list may have no member
    // Judged by its low bytes this would be contact 0. The top bit makes it negative as a signed
    // 32-bit number, so it ends the list too.
    Poke(slot, {0, 0, 0, 0x80});
    GetGCallFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RxGroupLists[1].G_Count, 0);
}

TEST_F(DecoderReports, EveryDecoderShowsItsAreas) {
    auto dump = [this](std::uint32_t address, std::uint32_t count) { return image->GetCommDataHexText(address, count); };
    // Fills the tone and alarm areas with a known byte, so their dumps have visible content.
    image->Image.Write(0x24C0000, std::vector<Byte>(0x3000, 0x5A));
    // A report as produced, and the text it must equal: the decoder's name and index, then an
    // address line followed by a dump for each area.
    struct Case {
        const char* decoder;
        std::string report;
        std::string expected;
    };
    // The indexes count from zero and lead to the addresses through the slot sizes. One-touch 2
    // gives 25C0000 + 2 * 2, 25C0100 + 2 * 32 and 25C0500 + 2 * 48; group list 2 with member 5
    // gives 2980000 + 2 * 0x200 + 5 * 4 = 2980414.
    const std::vector<Case> cases = {
        {"options", GetOptionFromCommDataReport(*image),
         "GetOptionFromCommData_Error:---\r\n2500000\r\n" + dump(0x2500000, 240)},
        {"5-tone", Get5ToneFromCommDataReport(*image, 3),
         "Get5ToneFromCommData_Error:3---\r\n24C1020\r\n" + dump(0x24C1020, 32) + "\r\n24C1006\r\n" + dump(0x24C1006, 2) +
             "\r\n24C1040\r\n" + dump(0x24C1040, 64) + "\r\n24C0D00\r\n" + dump(0x24C0D60, 32) + "\r\n24C0060\r\n" +
             dump(0x24C0060, 32)},
        {"2-tone", Get2ToneFromCommDataReport(*image, 2),
         "Get2ToneFromCommData_Error:2---\r\n24C1290\r\n" + dump(0x24C1290, 16) + "\r\n24C1120\r\n" + dump(0x24C1120, 16) +
             "\r\n24C2440\r\n" + dump(0x24C2440, 32)},
        {"DTMF", GetDTMFFromCommDataReport(*image), "GetDTMFFromCommData_Error:---\r\n24C1080\r\n" + dump(0x24C1080, 16)},
        {"scan lists", GetScanFromCommDataReport(*image, 17),
         "GetScanFromCommData_Error:17---\r\n10C0200\r\n" + dump(0x10C0200, 132)},
        {"one-touch", GetOneKeyFromCommDataReport(*image, 2),
         "GetOneKeyFromCommData_Error:2---\r\n25C0004\r\n" + dump(0x25C0004, 2) + "\r\n25C0140\r\n" + dump(0x25C0140, 32) +
             "\r\n25C0560\r\n" + dump(0x25C0560, 48)},
        {"alarm", GetAlarmFromCommDataReport(*image), "GetAlarmFromCommData_Error:---\r\n24C1400\r\n" + dump(0x24C1400, 32)},
        {"group lists", GetGCallFromCommDataReport(*image, 2, 5),
         "GetGCallFromCommData_Error:2,5---\r\n2980414\r\n" + dump(0x2980414, 4) + "\r\n2980500\r\n" + dump(0x2980500, 20)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.report, c.expected) << c.decoder;
    // The expected reports are built with the same dump function, so this line separately fixes
    // its format: two hex digits a byte with a space between.
    EXPECT_EQ(dump(0x24C0D60, 2), "5A 5A");
}

TEST_F(DecoderReports, NoDecoderRunsAfterAFailedOne) {
    // The list needs both its bit and a member. Without the member it would read as not used
    // anyway, and the check below could not tell a skipped decoder from one that ran.
    image->SetBitmapBit(mem::kScanListBitmap, 0, true);
    Poke(mem::ScanListSlot(0) + 32, {1, 0});
    image->GetCommDataOK = 0;
    // The loop works because the eight decoders share one signature; a decoder with other
    // parameters could not join this list.
    for (auto decode : {GetOptionFromCommData, Get5ToneFromCommData, Get2ToneFromCommData, GetDTMFFromCommData,
                        GetScanFromCommData, GetOneKeyFromCommData, GetAlarmFromCommData, GetGCallFromCommData}) {
        decode(*image, ctx, *data);
    }
    EXPECT_EQ(data->ScanLists[0].Valid, 0);
    EXPECT_EQ(data->RadioSettings.FiveTone.UncodeToneLong, 0);
    // A skipped decoder also stays silent, so one failure does not cause a row of further
    // messages.
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace k230r::testing
