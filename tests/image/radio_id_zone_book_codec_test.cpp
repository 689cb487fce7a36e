/*
 * Exercises the code that packs radio IDs, zones and address book entries into the byte image and
 * unpacks them again. The usual path fills records in `data`, calls a SetCommDataBy... function,
 * checks raw bytes at the mem:: addresses, then reads back with the matching Get...FromCommData
 * and compares fields. Failures show up in two places the fixture shares between calls: the
 * notifier's messages and the SetCommDataOK or GetCommDataOK flag, which goes from -1 to 0. Loops
 * that provoke several failures therefore reset both before each round. CheckZoneABChannels is
 * tested on the tables alone, and then together with the zone writer that takes its result.
 */
#include "image/radio_id_zone_book_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/memory_map.h"
#include "image_fixture.h"

namespace k230r::testing {
namespace {

using RadioIdCodec = ImageTest;
using ZoneCodec = ImageTest;
using AddressBookCodec = ImageTest;

TEST_F(RadioIdCodec, IdsAreBcdAndNotBcdFailsWithADump) {
    RadioIDData& r = data->RadioIDList[1];
    r.Valid = 1;
    r.Code = 1234567;
    r.CC = 3;
    SetFixedText(r.Name, "Me");
    SetCommDataByPerson(*image, ctx, *data);
    // Slots are 32 bytes apart, so record 1 starts 32 bytes in. Its code 1234567 is padded to
    // eight decimal digits and stored two per byte, high digit first: 01 23 45 67. The CC byte and
    // the name follow.
    const std::uint32_t slot = mem::kRadioIdSlots + 32;
    EXPECT_EQ(Bytes(slot, 8), (std::vector<Byte>{0x01, 0x23, 0x45, 0x67, 3, 'M', 'e', 0}));
    EXPECT_EQ(At(slot + 31), 0);
    EXPECT_EQ(At(mem::kRadioIdBitmap), 0x02);
    // The pass map counts in 16-byte units, hence the division of the byte address.
    EXPECT_TRUE(image->TransferPassMap.Test(slot / 16));

    DataSet* back = Fresh();
    GetPersonFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RadioIDList[1].Valid, 1);
    EXPECT_EQ(back->RadioIDList[1].Code, 1234567);
    EXPECT_EQ(Text(back->RadioIDList[1].Name), "Me");
    EXPECT_EQ(back->RadioIDList[0].Valid, 0);

    // The low half of 0x1A is not a decimal digit, so the code cannot be decoded. The message
    // names the record index, the slot address in hex and a dump of the whole 32-byte slot.
    Poke(slot, {0x1A});
    GetPersonFromCommData(*image, ctx, *back);
    EXPECT_EQ(image->GetCommDataOK, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"GetPersonFromCommData_Error:1---2580020\r\n" +
                                                   image->GetCommDataHexText(slot, 32)});
    // Five bytes as two hex digits each plus four spaces make the 14 characters compared.
    EXPECT_EQ(image->GetCommDataHexText(slot, 32).substr(0, 14), "1A 23 45 67 03");
}

TEST_F(RadioIdCodec, CodesThatDoNotFitFail) {
    // Four BCD bytes hold eight digits, so 99999999 is the largest code that fits. The values
    // tried lie on both sides of the range: a negative one and the first with nine digits.
    for (Long code : {-1, 100000000}) {
        image->SetCommDataOK = -1;
        notifier.clear();
        data->RadioIDList[0].Valid = 1;
        data->RadioIDList[0].Code = code;
        SetCommDataByPerson(*image, ctx, *data);
        EXPECT_EQ(image->SetCommDataOK, 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByPersonError"});
    }
}

// Builds a used zone with the members packed at the front of CH_Index, CHs counting them and -1 in
// the rest. `a` and `b` are channel indexes, not positions in the list, and are not checked
// against the members, so tests can pass channels the zone does not contain.
ZoneData UsedZone(std::initializer_list<Integer> members, Integer a, Integer b, const char* name = "Z") {
    ZoneData z{};
    z.Valid = 1;
    z.CH_Index.fill(-1);
    for (Integer m : members) z.CH_Index[static_cast<std::size_t>(z.CHs++)] = m;
    z.CurWorkCH = a;
    z.CurWorkCH_Sub = b;
    SetFixedText(z.ZoneName, name);
    return z;
}

TEST_F(ZoneCodec, MembersAndPositionsOfTheAAndBChannels) {
    data->ZoneList[0] = UsedZone({4, 7, 9}, 7, 9, "Home");
    data->ZoneList[1] = UsedZone({4, 7, 9}, 8, 3);  // A and B not among the members
    SetCommDataByZone(*image, ctx, *data);
    // Members are 16-bit words, low byte first, and 0xFFFF fills the list up to its 512-byte end.
    EXPECT_EQ(Bytes(mem::kZoneMemberLists, 8), (std::vector<Byte>{4, 0, 7, 0, 9, 0, 0xFF, 0xFF}));
    EXPECT_EQ(At(mem::kZoneMemberLists + 511), 0xFF);
    EXPECT_EQ(Bytes(mem::kZoneNames, 17), (std::vector<Byte>{'H', 'o', 'm', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The image stores where A and B stand in the member list, not their channel numbers. In zone
    // 0 channel 7 is member 1 and channel 9 is member 2. Channels 8 and 3 are not members of zone
    // 1, so both its positions become 0.
    EXPECT_EQ(Bytes(mem::kZoneAPositions, 4), (std::vector<Byte>{1, 0, 0, 0}));
    EXPECT_EQ(Bytes(mem::kZoneBPositions, 4), (std::vector<Byte>{2, 0, 0, 0}));
    // An unused zone carries the positions of the last used zone.
    EXPECT_EQ(Bytes(mem::kZoneAPositions + 4, 2), (std::vector<Byte>{0, 0}));
    EXPECT_EQ(At(mem::kZoneBitmap), 0x03);

    DataSet* back = Fresh();
    GetZoneFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->ZoneList[0].CHs, 3);
    EXPECT_EQ(back->ZoneList[0].CH_Index[2], 9);
    EXPECT_EQ(back->ZoneList[0].CH_Index[3], -1);
    EXPECT_EQ(back->ZoneList[0].CurWorkCH, 7);
    EXPECT_EQ(back->ZoneList[0].CurWorkCH_Sub, 9);
    EXPECT_EQ(Text(back->ZoneList[0].ZoneName), "Home");
    // Position 0 was stored for the missing channels, so the original 8 and 3 do not survive the
    // round trip.
    EXPECT_EQ(back->ZoneList[1].CurWorkCH, 4);  // the first member
    EXPECT_EQ(back->ZoneList[1].CurWorkCH_Sub, 4);
}

TEST_F(ZoneCodec, StoredPositionsAndMemberWordsReadBounded) {
    struct Case {
        std::uint16_t a;
        Integer expected;
    };
    // With three members, position 2 selects the third one, channel 9. From 3 up to 3999 the
    // stored word is past the list and comes back as the channel index itself. From 4000 on it is
    // out of channel range and reads as 0.
    for (const Case& c : std::vector<Case>{{2, 9}, {3, 3}, {1000, 1000}, {3999, 3999}, {4000, 0}, {0xFFFF, 0}}) {
        image->ClearCommImage();
        image->SetBitmapBit(mem::kZoneBitmap, 0, true);
        Poke(mem::kZoneMemberLists, {4, 0, 7, 0, 9, 0, 0xA0, 0x0F});  // 4000 ends the list
        image->SetWord(mem::kZoneAPositions, c.a);
        GetZoneFromCommData(*image, ctx, *data);
        EXPECT_EQ(data->ZoneList[0].CHs, 3);
        EXPECT_EQ(data->ZoneList[0].CurWorkCH, c.expected) << c.a;
    }
    // 256 member words below 4000: only 250 are read.
    image->ClearCommImage();
    image->SetBitmapBit(mem::kZoneBitmap, 0, true);
    // Each word becomes 0x0101, or 257, a valid channel index, so no terminator stops the reader
    // and only the limit of 250 members does.
    image->Image.Write(mem::kZoneMemberLists, std::vector<Byte>(512, 0x01));
    GetZoneFromCommData(*image, ctx, *data);
    EXPECT_EQ(data->ZoneList[0].CHs, 250);
    EXPECT_EQ(data->ZoneList[0].CH_Index[249], 0x101);
}

TEST_F(ZoneCodec, UnnamedZonesGetDefaultNamesAndEmptyZonesAreUnused) {
    data->ZoneList[0] = UsedZone({1}, 1, 1, "");
    data->ZoneList[1] = UsedZone({2}, 2, 2, "Zone 1");
    data->ZoneList[2] = UsedZone({3}, 3, 3, "");
    // Marked used but without members: the writer clears Valid, and bit 3 stays out of the 0x07
    // bitmap.
    data->ZoneList[3] = UsedZone({}, 0, 0, "Empty");
    data->ZoneList[4].ZoneHide = 1;  // unused, hidden
    SetCommDataByZone(*image, ctx, *data);
    EXPECT_EQ(data->ZoneList[3].Valid, 0);  // the table follows what was written
    EXPECT_EQ(At(mem::kZoneBitmap), 0x07);
    // The hide bit is kept separately from the used bit: zone 4 is unused, yet its bit 4 (0x10) is
    // written and read back.
    EXPECT_EQ(At(mem::kZoneHideBitmap), 0x10);
    // Reads into the same table that was written, not a fresh one, so entry 1 already holds "Zone
    // 1" when the read begins.
    GetZoneFromCommData(*image, ctx, *data);
    EXPECT_EQ(Text(data->ZoneList[0].ZoneName), "Zone 2");  // "Zone 1" is still held by zone 2
    EXPECT_EQ(Text(data->ZoneList[1].ZoneName), "Zone 1");
    EXPECT_EQ(Text(data->ZoneList[2].ZoneName), "Zone 3");
    EXPECT_EQ(data->ZoneList[4].ZoneHide, 1);
    EXPECT_EQ(data->ZoneList[4].Valid, 0);
    // A used bit over an empty member list reads as unused.
    image->SetBitmapBit(mem::kZoneBitmap, 5, true);
    Poke(mem::kZoneMemberLists + 5 * 512, {0xFF, 0xFF});
    GetZoneFromCommData(*image, ctx, *data);
    EXPECT_EQ(data->ZoneList[5].Valid, 0);
}

TEST_F(ZoneCodec, MemberCountsAndMembersThatDoNotFitFail) {
    // The accepted ranges are 0 to 250 for the count and 0 to 3999 for a member. The value -1 is
    // normal filler after the last member, but an error within the first CHs entries.
    for (auto set : std::vector<void (*)(ZoneData&)>{[](ZoneData& z) { z.CHs = 251; },
                                                   [](ZoneData& z) { z.CHs = -1; },
                                                   [](ZoneData& z) { z.CH_Index[0] = 4000; },
                                                   [](ZoneData& z) { z.CH_Index[0] = -1; }}) {
        image->SetCommDataOK = -1;
        notifier.clear();
        data->ZoneList[0] = UsedZone({1, 2}, 1, 2);
        set(data->ZoneList[0]);
        SetCommDataByZone(*image, ctx, *data);
        EXPECT_EQ(image->SetCommDataOK, 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByZoneError"});
    }
}

// The check of the A and B channels looks at used zones only and changes nothing in the tables.
TEST_F(ZoneCodec, ABCheck) {
    auto useChannels = [&](const std::vector<int>& channels) {
        for (auto& c : data->ChannelList) c.Valid = 0;
        for (int i : channels) data->ChannelList[static_cast<std::size_t>(i)].Valid = 1;
    };
    // A zone is dropped if it is marked used and its A or B channel is unused. In these rows a
    // work zone that cannot stay moves to the highest remaining zone with members: 0 when zone 1
    // is dropped, 1 when the setting points at zone 2, 3 or 300. With no zone remaining, the
    // setting is kept.
    struct Case {
        const char* what;
        std::vector<int> usedChannels;
        Integer workZone1;
        std::vector<bool> dropped;  // zones 0..3
        Integer expectedWorkZone1;
    };
    // Zone 0: A 1, B 2. Zone 1: A 1, B 3. Zone 2: unused, A 1, B 2. Zone 3: used, no members.
    const std::vector<Case> cases = {
        {"all channels used", {1, 2, 3}, 1, {false, false, false, false}, 1},
        {"B of zone 1 unused", {1, 2}, 1, {false, true, false, false}, 0},
        {"everything unused keeps the work zone", {}, 1, {true, true, false, true}, 1},
        {"work zone on an unused zone", {1, 2, 3}, 2, {false, false, false, false}, 1},
        {"work zone on an empty zone", {1, 2, 3}, 3, {false, false, false, false}, 1},
        {"work zone past the table", {1, 2, 3}, 300, {false, false, false, false}, 1},
    };
    for (const auto& c : cases) {
        data->ZoneList[0] = UsedZone({1, 2}, 1, 2);
        data->ZoneList[1] = UsedZone({1, 3}, 1, 3);
        data->ZoneList[2] = UsedZone({1, 2}, 1, 2);
        data->ZoneList[2].Valid = 0;
        data->ZoneList[3] = UsedZone({}, 1, 2);
        // CHs stays 0 although the first entry holds a channel, so the row for work zone 3 shows
        // that the count decides whether a zone is empty.
        data->ZoneList[3].CH_Index[0] = 1;
        useChannels(c.usedChannels);
        data->RadioSettings.Optional.Work_Zone1 = c.workZone1;
        data->RadioSettings.Optional.Work_Zone2 = 0;
        const auto before = data->ZoneList;
        const ZoneABCheck check = CheckZoneABChannels(*data);
        SCOPED_TRACE(c.what);
        for (std::size_t z = 0; z < c.dropped.size(); ++z) EXPECT_EQ(check.dropped[z], c.dropped[z]) << z;
        EXPECT_EQ(check.Work_Zone1, c.expectedWorkZone1);
        EXPECT_EQ(data->ZoneList, before);
        EXPECT_EQ(data->RadioSettings.Optional.Work_Zone1, c.workZone1);
        // The check only carries the corrected work zone. Settings change when ApplyTo is called
        // on them, here on a copy.
        OptionalSettingsData copy = data->RadioSettings.Optional;
        check.ApplyTo(copy);
        EXPECT_EQ(copy.Work_Zone1, c.expectedWorkZone1);
    }
    // A channel index past the table counts as an unused channel.
    data->ZoneList[0].CurWorkCH = 5000;
    // Zone 0 is left from the last case with channels 1 and 2 used, so the index 5000 alone causes
    // the drop.
    EXPECT_TRUE(CheckZoneABChannels(*data).dropped[0]);
}

TEST_F(ZoneCodec, DroppedZonesAreWrittenUnusedButStayInTheTable) {
    data->ChannelList[1].Valid = 1;
    data->ZoneList[0] = UsedZone({1, 2}, 1, 2);  // channel 2 (index 2) is unused
    data->ZoneList[1] = UsedZone({1}, 1, 1);
    data->ZoneList[2] = UsedZone({1}, 1, 1);
    data->ZoneList[2].Valid = 0;  // a cut zone whose channels are used stays cut
    const ZoneABCheck check = CheckZoneABChannels(*data);
    SetCommDataByZone(*image, ctx, *data, check);
    EXPECT_EQ(At(mem::kZoneBitmap), 0x02);
    // Unlike a zone without members, whose Valid the writer clears, a dropped zone keeps its Valid
    // in the table and is only left out of the image.
    EXPECT_EQ(data->ZoneList[0].Valid, 1);
    EXPECT_EQ(data->ZoneList[2].Valid, 0);
    EXPECT_EQ(At(mem::kZoneNames), 0);  // nothing of zone 0 was written
}

TEST_F(AddressBookCodec, NumbersAsBcdDigits) {
    AddressBookData& b = data->AddressBookList[0];
    b.Valid = 1;
    SetFixedText(b.CallID, "12345");
    b.Num = 5;
    SetFixedText(b.CBName, "Office");
    SetCommDataByCB(*image, ctx, *data);
    // Digits fill seven bytes from the left, so "12345" becomes 12 34 50, whereas radio IDs are
    // padded on the left. Byte 7 holds the digit count, which tells the closing 0 from a real
    // digit, and the name starts at byte 8.
    EXPECT_EQ(Bytes(mem::kBookSlots, 14),
              (std::vector<Byte>{0x12, 0x34, 0x50, 0, 0, 0, 0, 5, 'O', 'f', 'f', 'i', 'c', 'e'}));
    DataSet* back = Fresh();
    GetCBFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->AddressBookList[0].Valid, 1);
    EXPECT_EQ(Text(back->AddressBookList[0].CallID), "12345");
    EXPECT_EQ(back->AddressBookList[0].Num, 5);
    EXPECT_EQ(Text(back->AddressBookList[0].CBName), "Office");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AddressBookCodec, ANumberThatIsNotDigitsIsWrittenWithoutThem) {
    for (const char* number : {"", "12a4"}) {
        image->ClearCommImage();
        notifier.clear();
        AddressBookData& b = data->AddressBookList[0];
        b.Valid = 1;
        SetFixedText(b.CallID, number);
        b.Num = static_cast<Integer>(std::string(number).size());
        SetFixedText(b.CBName, "Name");
        SetCommDataByCB(*image, ctx, *data);
        // A bad number is reported but does not fail the write: the flag stays -1 and the entry is
        // stored with its count and name. The digits are all zero, even the leading 12 of "12a4".
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByCBError_CallID"});
        EXPECT_EQ(image->SetCommDataOK, -1);
        EXPECT_EQ(Bytes(mem::kBookSlots, 9), (std::vector<Byte>{0, 0, 0, 0, 0, 0, 0, static_cast<Byte>(b.Num), 'N'}));
    }
    notifier.clear();
    // Seven bytes hold 14 digits, so a count of 15 does fail the write. The entry still has
    // "12a4", yet only the general error is reported.
    data->AddressBookList[0].Num = 15;
    SetCommDataByCB(*image, ctx, *data);
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByCBError"});
    EXPECT_EQ(image->SetCommDataOK, 0);
}

TEST_F(AddressBookCodec, UsedEntriesMoveToTheFront) {
    for (int i : {0, 2, 5}) {
        AddressBookData& b = data->AddressBookList[static_cast<std::size_t>(i)];
        b.ID = static_cast<Integer>(i + 1);
        b.Valid = 1;
        SetFixedText(b.CallID, std::to_string(i + 1));
        b.Num = 1;
    }
    SetCommDataByCB(*image, ctx, *data);
    EXPECT_EQ(data->AddressBookList[1].ID, 3);  // whole records move, numbers included
    EXPECT_EQ(data->AddressBookList[2].ID, 6);
    EXPECT_EQ(data->AddressBookList[3].Valid, 0);
    // After packing, records 0, 2 and 5 sit in slots 0, 1 and 2, and the order list names those
    // slots, then 0xFF. In the used table 0 marks a used entry and 0xFF a free one, the reverse of
    // a set bit in the zone bitmap.
    EXPECT_EQ(Bytes(mem::kBookOrder, 4), (std::vector<Byte>{0, 1, 2, 0xFF}));
    EXPECT_EQ(Bytes(mem::kBookUsed, 4), (std::vector<Byte>{0, 0, 0, 0xFF}));
    EXPECT_EQ(At(mem::kBookOrder + 127), 0xFF);
    // Slots are 24 bytes apart. The third now holds the number "6", stored as 0x60.
    EXPECT_EQ(At(mem::kBookSlots + 24 * 2), 0x60);
}

TEST_F(AddressBookCodec, DamagedOrderBytesAndDigitCountsFail) {
    struct Case {
        std::uint32_t address;
        Byte value;
        std::uint32_t slot;
    };
    // The first case makes order entry 1 point to slot 200; the second gives slot 1 a count of 15
    // digits, one too many. Both messages say 1, the place in the order list, while the address
    // and the 24-byte dump belong to the slot it points to.
    for (const Case& c : std::vector<Case>{{mem::kBookOrder + 1, 200, mem::kBookSlots + 24 * 200},
                                           {mem::kBookSlots + 24 + 7, 15, mem::kBookSlots + 24}}) {
        image->ClearCommImage();
        image->GetCommDataOK = -1;
        notifier.clear();
        image->Image.Write(mem::kBookOrder, std::vector<Byte>{0, 1});
        image->Image.Write(mem::kBookUsed, std::vector<Byte>{0, 0});
        // The damage goes in last, over two otherwise valid order and used entries, so it
        // overwrites the good byte.
        image->Image.WriteByte(c.address, c.value);
        GetCBFromCommData(*image, ctx, *data);
        EXPECT_EQ(image->GetCommDataOK, 0);
        char address[16];
        std::snprintf(address, sizeof address, "%X", c.slot);
        EXPECT_EQ(Messages(), std::vector<std::string>{"GetCBFromCommData_Error:1---" + std::string(address) + "\r\n" +
                                                       image->GetCommDataHexText(c.slot, 24)});
    }
}

}  // namespace
}  // namespace k230r::testing
