/*
 * Pins the bytes the contact encoder writes to the radio image and what the decoder takes back.
 * Talk groups sit in fixed 100-byte slots with an order list, a bitmap and a sorted key index,
 * while database contacts are packed at varying length behind a count and have an index of their
 * own. Many tests fill the data set, write one or both parts, compare bytes or index items, and
 * decode into a second data set. A failure leaves SetCommDataOK or GetCommDataOK at 0 instead of
 * -1, so tests that go on after one set the flag back.
 */
#include "image/contact_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "contact_fixture.h"
#include "image/contact_sort.h"
#include "lists/reference_upkeep.h"
#include "support/full_contacts.h"

namespace k230r::testing {
namespace {

using ContactCodec = ContactTest;

// 12345 becomes 0x12345, doubled 0x2468A, and call type 1 adds 1 to give 0x2468B. Types 1 and 3
// set the low bit, 0 and 2 leave it clear. A negative ID or one of more than eight digits gives
// -1.
TEST(ContactKeys, IdDigitsReadAsHexDoubledPlusTheCallTypeBit) {
    struct Case {
        Long code;
        Integer callType;
        // Doubling 0x99999999 needs 33 bits, so the key is a Double. The table writes 2.0 * to
        // keep that product from wrapping in 32 bits.
        Double key;
    };
    for (const Case c : {Case{12345, 1, 0x2468B}, Case{16777215, 2, 0x2CEEE42A}, Case{16777215, 1, 0x2CEEE42B},
                         Case{0, 0, 0}, Case{39999999, 3, 0x73333333}, Case{99999999, 0, 2.0 * 0x99999999},
                         Case{-1, 1, -1}, Case{100000000, 1, -1}}) {
        EXPECT_EQ(ContactKey(c.code, c.callType), c.key) << c.code << "/" << c.callType;
    }
}

// Selection sort is not stable: keys 2a, 2b, 1 end as 1, 2b, 2a, because the swap carries 2a to
// the back. The fast sort has to reproduce that order of values, so a merely sorted result is not
// enough.
TEST(ContactKeys, FastSortArrangesTiesLikeTheSelectionSort) {
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        const int n = std::uniform_int_distribution<int>(0, 40)(rng);
        std::vector<Double> keys(static_cast<std::size_t>(n));
        std::vector<Long> values(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Five possible keys for up to 40 items make ties frequent; the value records where a
            // key started.
            keys[i] = std::uniform_int_distribution<int>(0, 4)(rng);
            values[i] = static_cast<Long>(i);
        }
        // The plain selection sort: the earliest smallest key at or after each place.
        std::vector<Double> plainKeys = keys;
        std::vector<Long> plainValues = values;
        for (int place = 0; place + 1 < n; ++place) {
            int smallest = place;
            for (int j = place + 1; j < n; ++j) {
                if (plainKeys[static_cast<std::size_t>(j)] < plainKeys[static_cast<std::size_t>(smallest)]) smallest = j;
            }
            std::swap(plainKeys[static_cast<std::size_t>(place)], plainKeys[static_cast<std::size_t>(smallest)]);
            std::swap(plainValues[static_cast<std::size_t>(place)], plainValues[static_cast<std::size_t>(smallest)]);
        }
        std::vector<std::size_t> steps;
        SortKeysWithValues(std::span(keys), std::span(values), [&](std::size_t place) { steps.push_back(place); });
        ASSERT_EQ(keys, plainKeys) << "round " << round;
        ASSERT_EQ(values, plainValues) << "round " << round;
        // The callback runs once for each place settled, n - 1 times, and not at all for zero or
        // one key.
        ASSERT_EQ(steps.size(), n > 1 ? static_cast<std::size_t>(n - 1) : 0u);
    }
}

TEST_F(ContactCodec, TalkGroupSlotsOrderListBitmapAndIndex) {
    auto& groups = data->TalkGroupList;
    groups[0] = Contact(200, 1, "Alpha");
    groups[1] = Contact(100, 0, "Bob");
    // Only the low four bits of Ring reach the slot, so 0x12 is stored, and read back, as 2.
    groups[1].Ring = 0x12;
    SetFixedText(groups[1].City, "Town");
    SetFixedText(groups[1].Remarks, "Remark sixteen!!");
    groups[2] = Contact(300, 1, "Carol");
    Write(kOthersOnly);
    ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());

    const std::uint32_t slot = mem::TalkGroupSlot(1);
    EXPECT_EQ(slot, 0x2680064u);
    // A bank holds 1000 slots, 100000 bytes, and the next bank starts 0x40000 further on, so slot
    // 1000 is not at 0x2680000 + 100000.
    EXPECT_EQ(mem::TalkGroupSlot(1000), 0x26C0000u);
    EXPECT_EQ(Bytes(slot, 5), (std::vector<Byte>{0, 'B', 'o', 'b', 0}));
    EXPECT_EQ(Bytes(slot + 19, 5), (std::vector<Byte>{'T', 'o', 'w', 'n', 0}));
    // ID 100 as four BCD bytes, highest digits first, then the Ring nibble.
    EXPECT_EQ(Bytes(slot + 35, 5), (std::vector<Byte>{0x00, 0x00, 0x01, 0x00, 0x02}));
    // Remarks of 16 characters plus the terminator take offsets 83 to 99, the last bytes of the
    // slot.
    EXPECT_EQ(Bytes(slot + 83, 17), (std::vector<Byte>{'R', 'e', 'm', 'a', 'r', 'k', ' ', 's', 'i', 'x', 't', 'e', 'e', 'n',
                                                       '!', '!', 0}));
    EXPECT_EQ(image->GetLong(mem::kTalkGroupOrder + 8), 2u);
    EXPECT_EQ(image->GetLong(mem::kTalkGroupOrder + 12), 0xFFFFFFFFu);
    EXPECT_EQ(image->GetLong(mem::kTalkGroupOrder + 4 * 9999), 0xFFFFFFFFu);
    // A clear bit means a used talk group: 0xF8 has bits 0 to 2 clear for positions 0 to 2. Byte
    // 1249 covers positions 9992 to 9999, all free.
    EXPECT_EQ(At(mem::kTalkGroupBitmap), 0xF8);
    EXPECT_EQ(At(mem::kTalkGroupBitmap + 1249), 0xFF);

    // Three keys, sorted, and one unused item to make them even.
    EXPECT_EQ(GroupItem(0), std::make_pair(0x200u, 1u));
    EXPECT_EQ(GroupItem(1), std::make_pair(0x401u, 0u));
    EXPECT_EQ(GroupItem(2), std::make_pair(0x601u, 2u));
    EXPECT_EQ(GroupItem(3), kUnusedItem);
    EXPECT_EQ(GroupItem(4), std::make_pair(0u, 0u));
    // The database is not part of this write.
    EXPECT_EQ(Bytes(mem::kContactHeader, 8), std::vector<Byte>(8, 0));
    EXPECT_TRUE(image->TransferPassMap.Test(slot / 16));
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kTalkGroupIndex / 16));
    EXPECT_FALSE(image->TransferPassMap.Test(mem::kContactHeader / 16));

    DataSet* back = FreshContacts();
    GetContactFromCommData(*image, ctx, *back, kOthersOnly);
    for (int i = 0; i < 4; ++i) {
        ContactData expected = data->TalkGroupList[static_cast<std::size_t>(i)];
        expected.Ring &= 0x0F;
        if (expected.Valid == 0) expected = ContactData{};
        EXPECT_EQ(back->TalkGroupList[static_cast<std::size_t>(i)], expected) << i;
    }
}

TEST_F(ContactCodec, EmptyListsWriteHeadersButNoIndexItems) {
    Write(kBoth);
    ASSERT_EQ(image->SetCommDataOK, -1);
    EXPECT_EQ(image->GetLong(mem::kContactHeader), 0u);
    // With no entries the end address equals the start, and the header is still marked for
    // transfer so that the zero count goes out.
    EXPECT_EQ(image->GetLong(mem::kContactEnd), mem::kContactEntries);
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kContactHeader / 16));
    EXPECT_EQ(DatabaseItem(0), std::make_pair(0u, 0u));
    EXPECT_EQ(GroupItem(0), std::make_pair(0u, 0u));
    EXPECT_EQ(At(mem::kContactEntries), 0);
    EXPECT_EQ(image->GetLong(mem::kTalkGroupOrder), 0xFFFFFFFFu);
    EXPECT_EQ(At(mem::kTalkGroupBitmap), 0xFF);

    // With the database alone the talk-group areas stay as they were.
    image->ClearCommImage();
    Write(kDatabaseOnly);
    EXPECT_EQ(image->GetLong(mem::kContactEnd), mem::kContactEntries);
    EXPECT_EQ(image->GetLong(mem::kTalkGroupOrder), 0u);
    EXPECT_EQ(At(mem::kTalkGroupBitmap), 0);
}

TEST_F(ContactCodec, EntriesRunOnIntoTheNextBankAndTheIndexHoldsLinearOffsets) {
    // 1011 entries of the longest kind, 99 bytes: the last starts 10 bytes before its bank's end.
    constexpr int kEntries = 1011;
    // An entry has 6 fixed bytes and six terminated texts. Here 6 + 17 + 16 + 9 + 17 + 17 + 17
    // makes 99, so entry 1010 starts at offset 99990.
    for (int i = 0; i < kEntries; ++i) {
        ContactData c = Contact(1000 + i, 0, "Sixteen chars " + std::to_string(i % 100 + 10));
        SetFixedText(c.City, "Fifteen chars!!");
        SetFixedText(c.CallSign, "CALLSIGN");
        SetFixedText(c.Prov, "Province sixteen");
        SetFixedText(c.Country, "Country  sixteen");
        SetFixedText(c.Remarks, "Remarks  sixteen");
        c.Ring = 1;
        c.MyFriend = 1;
        data->DigitalContactList[static_cast<std::size_t>(i)] = c;
    }
    Write(kDatabaseOnly);
    ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());

    const std::uint32_t last = mem::kContactEntries + 99990;
    // Ten bytes fit before the bank ends at 100000: the call type, ID 2010 in BCD, one byte with
    // Ring and MyFriend, and four letters of the name. The rest goes on at 0x4540000.
    EXPECT_EQ(Bytes(last, 6), (std::vector<Byte>{0, 0x00, 0x00, 0x20, 0x10, 0x11}));
    EXPECT_EQ(Bytes(last + 6, 4), (std::vector<Byte>{'S', 'i', 'x', 't'}));
    EXPECT_EQ(Bytes(0x4540000, 12), (std::vector<Byte>{'e', 'e', 'n', ' ', 'c', 'h', 'a', 'r', 's', ' ', '2', '0'}));
    EXPECT_EQ(image->GetLong(mem::kContactHeader), static_cast<std::uint32_t>(kEntries));
    EXPECT_EQ(image->GetLong(mem::kContactEnd), 0x4540000u + kEntries * 99 - 100000);
    // The index keeps the offset as if the entries ran on without gaps between banks, not an image
    // address. 1011 keys are an odd number, hence the unused item that follows.
    EXPECT_EQ(DatabaseItem(kEntries - 1), std::make_pair(2 * 0x2010u, 99990u));
    EXPECT_EQ(DatabaseItem(kEntries), kUnusedItem);
    // Marks follow the bank mapping too: the tail of bank 0 is never sent.
    EXPECT_TRUE(image->TransferPassMap.Test(0x4540000 / 16));
    EXPECT_FALSE(image->TransferPassMap.Test((mem::kContactEntries + 100000) / 16));

    DataSet* back = FreshContacts();
    GetContactFromCommData(*image, ctx, *back, kDatabaseOnly);
    ASSERT_EQ(image->GetCommDataOK, -1);
    const ContactData& read = back->DigitalContactList[kEntries - 1];
    EXPECT_EQ(Text(read.Name), "Sixteen chars 20");
    EXPECT_EQ(Text(read.Remarks), "Remarks  sixteen");
    EXPECT_EQ(read.Code, 2010);
    EXPECT_EQ(read.MyFriend, 1);
    EXPECT_EQ(back->DigitalContactList[kEntries].Valid, 0);
}

// The database entries start at offsets 0, 17 and 35: "First" takes 6 fixed bytes, 6 for its name
// and 5 empty terminators, "Second" one more. Writing both parts drops the group's key because the
// database has the same one, but the talk-group slot is still filled.
TEST_F(ContactCodec, ATalkGroupTheDatabaseHoldsLeavesTheGroupIndexOnlyWhenBothAreWritten) {
    data->TalkGroupList[0] = Contact(500, 1, "Group");
    data->DigitalContactList[0] = Contact(500, 1, "First");
    data->DigitalContactList[1] = Contact(500, 1, "Second");
    data->DigitalContactList[2] = Contact(400, 0, "Other");
    Write(kBoth);
    ASSERT_EQ(image->SetCommDataOK, -1);
    EXPECT_EQ(image->TalkGroupKeyCount, 0);
    EXPECT_EQ(GroupItem(0), std::make_pair(0u, 0u));
    EXPECT_EQ(Bytes(mem::TalkGroupSlot(0) + 35, 4), (std::vector<Byte>{0x00, 0x00, 0x05, 0x00}));
    // Equal database keys both stay, where the selection sort's swaps leave them: the swap that
    // brings 0x800 first sends "First" (offset 0) behind "Second" (offset 17).
    EXPECT_EQ(DatabaseItem(0), std::make_pair(0x800u, 35u));
    EXPECT_EQ(DatabaseItem(1), std::make_pair(0xA01u, 17u));
    EXPECT_EQ(DatabaseItem(2), std::make_pair(0xA01u, 0u));
    EXPECT_EQ(DatabaseItem(3), kUnusedItem);

    image->ClearCommImage();
    Write(kOthersOnly);
    EXPECT_EQ(GroupItem(0), std::make_pair(0xA01u, 0u));
    EXPECT_EQ(GroupItem(1), kUnusedItem);
}

// ID 40000000 would give a key of at least 0x80000000, beyond a signed 32-bit number, while
// 39999999 with call type 1 gives 0x73333333 and passes. The limit is the encoder's, since
// ContactKey alone accepts IDs up to 99999999.
TEST_F(ContactCodec, IdsBeyondTheIndexKeysRangeFailTheEncoder) {
    struct Case {
        const char* what;
        bool group;
        Long code;
        bool fails;
    };
    for (const Case c : {Case{"negative group", true, -5, true}, Case{"group past the keys", true, 40000000, true},
                         Case{"last group", true, 39999999, false}, Case{"negative contact", false, -1, true},
                         Case{"contact past the keys", false, 40000000, true}, Case{"last contact", false, 39999999, false}}) {
        ClearContactTables(*data);
        image->ClearCommImage();
        // A failed case leaves 0 in the flag and its message in the notifier, so both are reset to
        // judge each case alone.
        image->SetCommDataOK = -1;
        notifier.clear();
        (c.group ? data->TalkGroupList[0] : data->DigitalContactList[0]) = Contact(c.code, 1, "X");
        Write(kBoth);
        EXPECT_EQ(image->SetCommDataOK, c.fails ? 0 : -1) << c.what;
        EXPECT_EQ(Messages(), c.fails ? std::vector<std::string>{"SetCommDataByContactError"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(ContactCodec, AFailedTalkGroupLeavesThePositionsAfterItUnwritten) {
    data->TalkGroupList[1] = Contact(11, 1, "B");
    data->TalkGroupList[3] = Contact(40000000, 1, "D");  // past the index keys
    data->TalkGroupList[5] = Contact(15, 1, "F");
    // Without the database the talk groups keep their places.
    SetCommDataByContact(*image, ctx, *data, kOthersOnly);
    ASSERT_EQ(image->SetCommDataOK, 0);
    const auto order = [&](std::uint32_t i) { return image->GetLong(mem::kTalkGroupOrder + mem::kTalkGroupOrderSize * i); };
    EXPECT_EQ(order(0), 0xFFFFFFFFu);
    EXPECT_EQ(order(1), 1u);
    EXPECT_EQ(order(2), 0xFFFFFFFFu);
    // Position 3 gets its order entry before its ID is refused. Position 4 is free and would
    // otherwise hold 0xFFFFFFFF; its 0 shows that the walk stopped.
    EXPECT_EQ(order(3), 3u);
    EXPECT_EQ(order(4), 0u);
    EXPECT_EQ(order(kTalkGroups - 1), 0u);
}

// A caller that knows where the used database records end (a fuzzing run decoding image after
// image into one data set) gets from the decoder and the preparation what the walks over the
// whole table give.
TEST_F(ContactCodec, RecordsKnownUnusedGiveWhatTheWholeWalkGives) {
    for (int i = 0; i < 5; ++i) data->DigitalContactList[static_cast<std::size_t>(i)] = Contact(200 + i, 0, "N" + std::to_string(i));
    Write(kDatabaseOnly);
    ASSERT_EQ(image->SetCommDataOK, -1);
    struct Case {
        const char* what;
        std::vector<int> usedBefore;
        // First position from which no record was in use, so it has to lie beyond the highest used
        // one: positions 1, 4, 6 and 9 give 10. The full table size leaves no tail to skip.
        Long unusedFrom;
    };
    const std::vector<Case> cases = {
        {"nothing used before", {}, 0},
        {"fewer used before than read", {0, 2}, 3},
        {"more used before, with holes", {1, 4, 6, 9}, 10},
        {"the last record used", {3, kDigitalContacts - 1}, kDigitalContacts},
    };
    DataSet* whole = data;
    DataSet* known = Fresh();
    for (const Case& c : cases) {
        for (DataSet* d : {whole, known}) {
            ClearContactTables(*d);
            for (const int i : c.usedBefore) d->DigitalContactList[static_cast<std::size_t>(i)] = Contact(900 + i, 1, "Old");
        }
        GetContactFromCommData(*image, ctx, *whole, kDatabaseOnly);
        GetContactFromCommData(*image, ctx, *known, kDatabaseOnly, c.unusedFrom);
        EXPECT_TRUE(whole->DigitalContactList == known->DigitalContactList) << c.what;
        EXPECT_EQ(known->DigitalContactList[4].Valid, 1) << c.what;

        // Holes to close: record 7 used after the five read.
        for (DataSet* d : {whole, known}) d->DigitalContactList[7] = Contact(700, 0, "Late");
        auto wholeImage = std::make_unique<RadioImage>();
        auto knownImage = std::make_unique<RadioImage>();
        PrepareContactData(*wholeImage, *whole, kDatabaseOnly);
        // Record 7 was added after the decode, so a bound below 8, such as the 0 or 3 of the first
        // cases, would no longer be true.
        PrepareContactData(*knownImage, *known, kDatabaseOnly, std::max<Long>(c.unusedFrom, 8));
        EXPECT_TRUE(whole->DigitalContactList == known->DigitalContactList) << c.what;
        // Preparation closes the gap behind the five records read, which moves record 7 down to 5.
        EXPECT_EQ(known->DigitalContactList[5].Code, 700) << c.what;
        ASSERT_EQ(knownImage->ContactKeyCount, wholeImage->ContactKeyCount) << c.what;
        const auto keys = static_cast<std::size_t>(knownImage->ContactKeyCount);
        EXPECT_TRUE(std::equal(knownImage->ContactKeyList.begin(), knownImage->ContactKeyList.begin() + keys,
                               wholeImage->ContactKeyList.begin()))
            << c.what;
    }
}

TEST_F(ContactCodec, AnExportMarksFreeTalkGroupPositionsWhateverItChose) {
    image->BlockMarkMode = -1;
    image->WriteMapMarking = 0;
    image->CategoryWriteFlags[5] = 0;
    // Four order entries of 4 bytes fill exactly one 16-byte block. That block stays unmarked
    // because all four are used, while the next one, with the free positions 4 to 7, is marked.
    for (int i = 0; i < 4; ++i) data->TalkGroupList[static_cast<std::size_t>(i)] = Contact(1 + i, 1, "Used");
    Write(kOthersOnly);
    EXPECT_FALSE(image->BlockMarkMap.Test(mem::TalkGroupSlot(0) / 16));
    EXPECT_FALSE(image->BlockMarkMap.Test(mem::kTalkGroupOrder / 16));
    EXPECT_FALSE(image->BlockMarkMap.Test(mem::kTalkGroupIndex / 16));
    EXPECT_TRUE(image->BlockMarkMap.Test((mem::kTalkGroupOrder + 16) / 16));
    EXPECT_TRUE(image->BlockMarkMap.Test(mem::kTalkGroupBitmap / 16));
    EXPECT_EQ(image->TransferPassMap.Count(), 0u);
}

TEST_F(ContactCodec, EveryTalkGroupAndAFullDatabaseComeBackExactly) {
    std::mt19937 rng(3);
    FillFullContacts(data->TalkGroupList, rng, false);
    FillFullContacts(data->DigitalContactList, rng, true);
    Write(kBoth);
    ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
    EXPECT_EQ(image->GetLong(mem::kContactHeader), static_cast<std::uint32_t>(kDigitalContacts));

    DataSet* back = FreshContacts();
    GetContactFromCommData(*image, ctx, *back, kBoth);
    ASSERT_EQ(image->GetCommDataOK, -1) << ::testing::PrintToString(Messages());
    // Gives the position of the first differing record, or the table size if there is none. gtest
    // evaluates a streamed message only when the assertion fails, so the table size is not used as
    // an index below.
    const auto firstDifference = [](const auto& a, const auto& b) {
        return std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
    };
    const auto group = firstDifference(data->TalkGroupList, back->TalkGroupList);
    ASSERT_EQ(group, kTalkGroups) << ::testing::PrintToString(back->TalkGroupList[static_cast<std::size_t>(group)]);
    const auto contact = firstDifference(data->DigitalContactList, back->DigitalContactList);
    ASSERT_EQ(contact, kDigitalContacts) << ::testing::PrintToString(back->DigitalContactList[static_cast<std::size_t>(contact)]);
}

// ---- Reading ------------------------------------------------------------------------------------

TEST_F(ContactCodec, ATalkGroupIsUsedByItsOrderEntryAndItsBitmapBit) {
    for (int i = 0; i < 4; ++i) data->TalkGroupList[static_cast<std::size_t>(i)] = Contact(10 + i, 1, "G");
    Write(kOthersOnly);
    // This is the top byte of the entry: 0x80 sets its highest bit, which makes the position free,
    // while 0x7F in entry 1 makes 0x7F000001 and still counts as used.
    Poke(mem::kTalkGroupOrder + 3, {0x80});       // group 0: erased order entry, bit clear
    Poke(mem::kTalkGroupOrder + 4 + 3, {0x7F});   // group 1: still used
    // 0xF4 is 11110100: bit 2 is set, bits 0, 1 and 3 are clear. Group 0 is therefore free by its
    // order entry alone.
    Poke(mem::kTalkGroupBitmap, {0xF4});          // group 2 free by its bit, group 3 used
    DataSet* back = FreshContacts();
    SetFixedText(back->TalkGroupList[0].Name, "Kept");
    back->ChannelList[5].Valid = 1;
    // A raw contact number, which decoding the talk groups turns into Call_ID_Index, leaving -1
    // behind.
    back->ChannelList[5].Radio_Call_ID = 3;
    GetContactFromCommData(*image, ctx, *back, kOthersOnly);
    ASSERT_EQ(image->GetCommDataOK, -1);
    EXPECT_EQ(back->TalkGroupList[0].Valid, 0);
    EXPECT_EQ(Text(back->TalkGroupList[0].Name), "Kept");
    EXPECT_EQ(back->TalkGroupList[1].Valid, 1);
    EXPECT_EQ(back->TalkGroupList[2].Valid, 0);
    EXPECT_EQ(back->TalkGroupList[3].Valid, 1);
    EXPECT_EQ(back->TalkGroupList[3].Code, 13);
    // The radio's contact numbers are resolved: talk group 3 is number 3.
    EXPECT_EQ(back->ChannelList[5].Call_ID_Index, 3);
    EXPECT_EQ(back->ChannelList[5].Radio_Call_ID, -1);
}

TEST_F(ContactCodec, TheDatabaseHeaderAndIdsBoundTheList) {
    for (int i = 0; i < 3; ++i) data->DigitalContactList[static_cast<std::size_t>(i)] = Contact(100 + i, 0, "C");
    Write(kDatabaseOnly);
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, Byte>> pokes;
        int used;
    };
    // Six fixed bytes, two for the name and five empty terminators make 13. The ID begins at byte
    // 1 of an entry, so the pokes at +1 and +2 hit its first two bytes.
    const std::uint32_t second = mem::kContactEntries + 13;  // after an entry with a one-letter name
    const std::vector<Case> cases = {
        {"as written", {}, 3},
        {"header count of two", {{mem::kContactHeader, 2}}, 2},
        {"erased header", {{mem::kContactHeader + 3, 0xFF}}, 0},
        {"header byte 3 set", {{mem::kContactHeader + 3, 0x01}}, 0},
        {"second ID not BCD", {{second + 2, 0x0A}}, 1},
        {"first ID not BCD", {{mem::kContactEntries + 1, 0xA0}}, 0},
    };
    DataSet* back = FreshContacts();
    for (const auto& c : cases) {
        // Only the entries and the count are copied, so the decoder has to manage without the
        // index. A new image keeps one case's pokes out of the next.
        auto written = std::make_unique<RadioImage>();
        std::vector<Byte> bytes(0x100);
        image->Image.Read(mem::kContactEntries, bytes);
        written->Image.Write(mem::kContactEntries, bytes);
        written->SetLong(mem::kContactHeader, image->GetLong(mem::kContactHeader));
        for (const auto& [address, value] : c.pokes) written->Image.WriteByte(address, value);
        // The data set is reused, so record 2 is set as used to show that a shorter list clears
        // it.
        back->DigitalContactList[2].Valid = 1;
        GetContactFromCommData(*written, ctx, *back, kDatabaseOnly);
        // A bad database ID ends the list without an error, unlike a bad talk-group ID.
        EXPECT_EQ(written->GetCommDataOK, -1) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(back->DigitalContactList[static_cast<std::size_t>(i)].Valid, i < c.used ? 1 : 0) << c.what << " " << i;
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ContactCodec, ATalkGroupIdThatIsNotBcdFailsWithBothDumps) {
    data->TalkGroupList[0] = Contact(1, 1, "A");
    data->TalkGroupList[1] = Contact(2, 1, "B");
    data->DigitalContactList[0] = Contact(3, 0, "C");
    Write(kBoth);
    const std::uint32_t slot = mem::TalkGroupSlot(1);
    // The second of the four ID bytes, made invalid by the digit 0xB. The error names position 1,
    // then dumps the slot and, when the database is to be read too, 18 bytes from its start.
    Poke(slot + 36, {0xB0});
    DataSet* back = FreshContacts();
    GetContactFromCommData(*image, ctx, *back, kBoth);
    EXPECT_EQ(image->GetCommDataOK, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"GetContactFromCommData_Error:1---\r\n2680064\r\n" +
                                                   image->GetCommDataHexText(slot, 100) + "\r\n4500000\r\n" +
                                                   image->GetCommDataHexText(mem::kContactEntries, 18) + "\r\n"});
    EXPECT_EQ(back->TalkGroupList[0].Valid, 1);
    EXPECT_EQ(back->DigitalContactList[0].Valid, 0);

    // Only what the read covers is dumped, and a failed read stops every later decoder.
    notifier.clear();
    // With the flag still at 0 the next call would do nothing, as the last call here shows after
    // the second failure.
    image->GetCommDataOK = -1;
    GetContactFromCommData(*image, ctx, *back, kOthersOnly);
    EXPECT_EQ(Messages(), std::vector<std::string>{"GetContactFromCommData_Error:1---\r\n2680064\r\n" +
                                                   image->GetCommDataHexText(slot, 100) + "\r\n"});
    notifier.clear();
    GetContactFromCommData(*image, ctx, *back, kDatabaseOnly);
    EXPECT_TRUE(Messages().empty());
}

// ---- Progress -------------------------------------------------------------------------------------

class RecordedProgress final : public WriteProgress, public EventPump {
public:
    // Percentages and phase names share one list, which preserves their order; the first character
    // tells them apart later.
    std::vector<std::string> calls;
    int pumps = 0;
    void SetProgressValue(Long percent) override { calls.push_back(std::to_string(percent)); }
    void ReadDataToWrite(bool over) override { calls.push_back(over ? "read done" : "read"); }
    void OrderDataToWrite(bool over) override { calls.push_back(over ? "order done" : "order"); }
    void ProcessEvents() override { ++pumps; }
};

TEST_F(ContactCodec, ALargeDatabaseShowsEachStepAndItsRisingPercentage) {
    // Up to 3000 entries nothing is reported and no events are pumped; one more turns the reports
    // on.
    for (const int entries : {3000, 3001}) {
        // IDs fall as positions rise, so the keys start in reverse order and the sort has work to
        // do.
        for (int i = 0; i < entries; ++i) data->DigitalContactList[static_cast<std::size_t>(i)] = Contact(entries - i, 0);
        RecordedProgress progress;
        ImageContext shown = ctx;
        shown.progress = &progress;
        shown.events = &progress;
        PrepareContactData(*image, *data, kDatabaseOnly);
        SetCommDataByContact(*image, shown, *data, kDatabaseOnly);
        ASSERT_EQ(image->SetCommDataOK, -1);
        if (entries == 3000) {
            EXPECT_TRUE(progress.calls.empty());
            EXPECT_EQ(progress.pumps, 0);
            continue;
        }
        EXPECT_EQ(progress.pumps, static_cast<int>(progress.calls.size()));
        std::vector<std::string> phases;
        std::vector<int> percents;
        for (const auto& call : progress.calls) {
            if (call[0] >= 'a') {
                phases.push_back(call);
                // The percentages of a step are judged when the next phase name arrives: they must
                // rise without repeats and end at 100. Clearing them afterwards lets the next step
                // start over.
                if (percents.size() > 1) {
                    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << call;
                    EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end()) << call;
                    EXPECT_EQ(percents.back(), 100) << call;
                }
                percents.clear();
            } else {
                percents.push_back(std::stoi(call));
            }
        }
        EXPECT_EQ(phases, (std::vector<std::string>{"read", "read done", "order", "order done"}));
        // calls[0] is "read", so the first percentage shown is 1, not 0.
        EXPECT_EQ(progress.calls[1], "1");
    }
}

}  // namespace
}  // namespace k230r::testing
