// The image itself and what every codec shares: BCD, dumps, failure reports, block marking,
// the banked contact addresses, the message chain helpers and the memory map.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/text/pub_fun.h"
#include "image/channel_codec.h"
#include "image/comm_masters.h"
#include "image/key_gps_offset_codec.h"
#include "image/memory_map.h"
#include "image/option_codec.h"
#include "image/radio_id_zone_book_codec.h"
#include "image/scan_onekey_alarm_group_codec.h"
#include "image/slot_codec.h"
#include "image_fixture.h"
#include "support/kept_index_check.h"

namespace k230r::testing {
namespace {

using SharedImage = ImageTest;

// 435.0125 is written as the eight digits 43501250, five of them after the decimal point, two
// digits a byte with the highest first.
TEST_F(SharedImage, FrequencyBcdBothWays) {
    image->SetFreBcd(0x800000, 435.0125);
    EXPECT_EQ(Bytes(0x800000, 4), (std::vector<Byte>{0x43, 0x50, 0x12, 0x50}));
    Double f = 0;
    ASSERT_TRUE(image->GetFreBcd(0x800000, f));
    EXPECT_EQ(f, 435.0125);
    // The low half of the second byte is now A, which is no decimal digit, so the read must fail
    // rather than return a number.
    Poke(0x800000, {0x43, 0x5A, 0x12, 0x50});
    EXPECT_FALSE(image->GetFreBcd(0x800000, f));
}

TEST_F(SharedImage, HexDumpBreaksLinesAtBlockBoundaries) {
    std::vector<Byte> bytes(64);
    // Each byte holds its own offset, so the dump shows directly which byte was read.
    for (int i = 0; i < 64; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<Byte>(i);
    image->Image.Write(0x800000, bytes);
    std::string expected;
    for (int i = 0; i < 64; ++i) {
        if (i > 0) expected += i % 16 == 0 ? "\r\n" : " ";
        expected += ByteToHex(static_cast<Byte>(i));
    }
    EXPECT_EQ(image->GetCommDataHexText(0x800000, 64), expected);
    // A dump that starts inside a block breaks where the next block starts.
    EXPECT_EQ(image->GetCommDataHexText(0x80000E, 4), "0E 0F\r\n10 11");
}

// The report is the routine's text, the index, three dashes and the address in hex without leading
// zeros, then the bytes on a new line. The form with dumps puts an address line and a byte line
// for each area after its heading.
TEST_F(SharedImage, FailureReportsNameTheRoutineIndexAddressAndBytes) {
    Poke(0x2580020, {0x1A, 0x02});
    image->DecoderFailed(notifier, "GetPersonFromCommData_Error:", 1, 0x2580020, 2);
    image->DecoderFailedWithDumps(notifier, "Head---\r\n", {{0x2580020, 1}, {0x2580021, 1}});
    image->EncoderFailed(notifier, "SetCommDataByZoneError");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"GetPersonFromCommData_Error:1---2580020\r\n1A 02",
                                                     "Head---\r\n2580020\r\n1A\r\n2580021\r\n02",
                                                     "SetCommDataByZoneError"}));
    // Reporting a failure also sets the flag callers look at: 0 stands for failed, -1 for good.
    EXPECT_EQ(image->GetCommDataOK, 0);
    EXPECT_EQ(image->SetCommDataOK, 0);
}

// A block is 16 bytes and its number is the address divided by 16. What counts is the blocks
// touched, not the length: two bytes at 0x80000F lie in blocks 0x80000 and 0x80001, while 16 bytes
// at 0x2FA0010 lie in one.
TEST_F(SharedImage, MarkingCoversEveryTouchedBlock) {
    struct Case {
        std::uint32_t address;
        std::uint32_t count;
        std::vector<std::uint32_t> blocks;
    };
    const std::vector<Case> cases = {
        {0x800000, 64, {0x80000, 0x80001, 0x80002, 0x80003}},
        {0x800010, 1, {0x80001}},
        {0x80000F, 2, {0x80000, 0x80001}},
        {0x2FA0010, 16, {0x2FA001}},
    };
    for (const auto& c : cases) {
        // Marks add up in an image, so each case needs a new one.
        RadioImage fresh;
        fresh.MarkCommBlocks(c.address, c.count);
        EXPECT_EQ(fresh.TransferPassMap.Blocks(), c.blocks) << std::hex << c.address;
        // With the marking modes at their initial values the marks go to TransferPassMap alone.
        EXPECT_EQ(fresh.BlockMarkMap.Count(), 0u);
    }
    RadioImage fresh;
    fresh.MarkCommBlocks(0x24C1500, 512);
    EXPECT_EQ(fresh.TransferPassMap.Count(), 32u);
    // The 32 bytes span two blocks, and the second, 0x800000, is the first one past the map.
    EXPECT_THROW(fresh.MarkCommBlocks(0x7FFFFF0, 32), ImageRangeError);
}

// A bank spans 0x40000 bytes, or 16384 blocks, but only its first 100000 bytes, or 6250 blocks,
// are used. A block past those is carried into the next bank by its distance from the used end:
// 16383 is 10133 past 6250, so it maps to 16384 + 10133 = 26517.
TEST_F(SharedImage, BankBlockIndexSkipsTheUnusedTailOfABank) {
    for (const auto& [block, mapped] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {0, 0}, {6249, 6249}, {6250, 16384}, {16383, 26517}, {16384, 16384}, {16384 + 6250, 2 * 16384}}) {
        EXPECT_EQ(GetBankBlockIndex(block), mapped) << block;
    }
    // Byte 99990 lies in block 6249 of the bank, and the 20 bytes run on past the used end. The
    // next block is therefore the first of the following bank, after the 10134 unused ones.
    image->MarkContactCommBlocks(mem::kContactEntries + 99990, 20);
    const std::uint32_t first = (mem::kContactEntries + 99990) / 16;
    EXPECT_EQ(image->TransferPassMap.Blocks(), (std::vector<std::uint32_t>{first, first + 10134 + 1}));
}

// StepContactListAddr goes forward over the unused tail, and GetContactAddr turns a banked address
// back into a running offset: 0x4540010 is 16 bytes into the second bank, so 100000 + 16.
TEST_F(SharedImage, ContactAddressesStepOverTheBankTail) {
    EXPECT_EQ(StepContactListAddr(0x4500000 + 99999, 1), 0x4540000u);
    EXPECT_EQ(StepContactListAddr(0x4500000 + 99998, 1), 0x4500000u + 99999);
    EXPECT_EQ(GetContactAddr(0x4540010, 0x4500000, 0x40000, 100000, notifier), 100016u);
    EXPECT_TRUE(Messages().empty());
    // Offset 100001 lies in the unused tail. The error is reported, yet a number still comes back,
    // so the result alone does not tell a caller that the address was bad.
    EXPECT_EQ(GetContactAddr(0x4500000 + 100001, 0x4500000, 0x40000, 100000, notifier), 100001u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"GetContactAddr Error!"});
}

// Texts are read and written a run of image bytes at a time; an image seen byte by byte must
// hold and give back the same, where a text crosses a page or the used end of a bank.
TEST_F(SharedImage, TextsInRunsMatchTextsByteByByte) {
    // Offers single-byte access and nothing else, so the codec cannot take whole runs through it
    // and has to go byte by byte.
    struct ByteByByte {
        RadioImage& image;
        Byte ReadByte(std::uint32_t a) const { return image.ReadByte(a); }
        void WriteByte(std::uint32_t a, Byte b) { image.WriteByte(a, b); }
    };
    // This locale has two-byte characters, which a boundary or a short field can cut in half.
    const RadioTextCodec chinese(LocaleInputs{"804", 10, ""});
    auto other = std::make_unique<RadioImage>();
    ByteByByte bytes{*other};
    const std::u16string texts[] = {u"", u"ABCDEFGHIJKLMNOPQRST", u"\u4E2D\u6587 CH 12", u"A\u4E2D\u6587\u9891\u9053\u540D\u79F0\u4E00"};
    const std::uint32_t bank = mem::kContactEntries;
    // The first three starts leave 15, 4 and 1 used bytes in the bank, so longer texts continue in
    // the next one. The last start lies in the unused tail itself.
    for (const std::uint32_t start : {bank + 99985, bank + 99996, bank + 99999, bank + 4090, bank + 0x40000 - 3}) {
        for (const std::u16string& text : texts) {
            for (const int n : {1, 7, 16}) {
                // Both images are emptied each time, or bytes left by the previous text could hide
                // a missing write.
                image->ClearCommImage();
                other->ClearCommImage();
                const std::size_t written = chinese.SetCommTextBanked(*image, start, text, n);
                ASSERT_EQ(chinese.SetCommTextBanked(bytes, start, text, n), written);
                // Twenty addresses are more than the largest n, so a write running past the field
                // shows as well. They are stepped the way the text is, over the bank tail.
                for (std::uint32_t i = 0; i < 20; ++i) {
                    ASSERT_EQ(At(StepContactListAddr(start, i)), other->ReadByte(StepContactListAddr(start, i))) << i;
                }
                std::u16string inRuns;
                std::u16string oneByOne;
                ASSERT_EQ(chinese.GetCommTextBanked(*image, inRuns, start, n),
                          chinese.GetCommTextBanked(bytes, oneByOne, start, n));
                EXPECT_EQ(inRuns, oneByOne);
            }
        }
    }
    // A field across a page boundary and one inside a page.
    for (const std::uint32_t address : {0x100000u - 5, 0x100000u + 5}) {
        image->SetCommText(address, u"\u4E2D\u6587 CH 12", 16, chinese);
        // The two Chinese characters take two bytes each and the rest one, ten in all, and the
        // other six bytes of the field are zero. At the first address the page boundary falls
        // after the fifth byte, in the middle of the text.
        EXPECT_EQ(Bytes(address, 16), (std::vector<Byte>{0xD6, 0xD0, 0xCE, 0xC4, ' ', 'C', 'H', ' ', '1', '2', 0, 0, 0, 0, 0, 0}));
        FixedText<16> field;
        image->GetCommText(address, 16, chinese, field);
        EXPECT_EQ(Text(field), "\u4E2D\u6587 CH 12");
    }
}

// A slot's codec reads and writes the bytes of its first page in place and those past it through
// the image: a slot across a page boundary gives and takes what the same slot inside a page does,
// and makes a page only where it writes a byte. `reach`: the bytes from the base the layout uses.
template <class Record, class Layout>
void ExpectSlotsAcrossPagesAsInside(const RadioTextCodec& text, std::uint32_t reach, Layout layout) {
    constexpr std::uint32_t kInside = 0x800100;
    constexpr std::uint32_t kPageEnd = 0x900000;
    auto inside = std::make_unique<RadioImage>();
    auto across = std::make_unique<RadioImage>();
    // A failed decoding is a result to compare like any other. The record keeps what was filled in
    // before the exception, and both images must agree on that part too.
    const auto decode = [&](const RadioImage& image, std::uint32_t at, Record& record) {
        SlotDecoder decoder(image, at, text);
        try {
            layout(decoder, record);
            return true;
        } catch (const ImageDecodeError&) {
            return false;
        }
    };
    // The same layout drives the decoder and the encoder, so one function describes the slot in
    // both directions. A value that cannot be encoded gives false here.
    const auto encode = [&](RadioImage& image, std::uint32_t at, const Record& record) {
        SlotEncoder encoder(image, at, text);
        try {
            layout(encoder, record);
            return true;
        } catch (const ImageValueError&) {
            return false;
        }
    };
    const auto bytesAt = [&](const RadioImage& image, std::uint32_t at) {
        std::vector<Byte> bytes(reach);
        image.Image.Read(at, bytes);
        return bytes;
    };
    // The seed is fixed, so a failing round can be repeated.
    std::mt19937 rng(11);
    for (int round = 0; round < 12; ++round) {
        // Mostly decimal digits, so that BCD fields decode; now and then an erased byte.
        std::vector<Byte> bytes(reach);
        // About one byte in sixteen is 0xFF, the others hold a decimal digit in each half.
        for (auto& b : bytes) b = rng() % 16 == 0 ? 0xFF : static_cast<Byte>((rng() % 10) << 4 | rng() % 10);
        inside->ClearCommImage();
        inside->Image.Write(kInside, bytes);
        Record record{};
        // The result is ignored on purpose: a record filled only in part is still good input for
        // finding the offsets that get written.
        decode(*inside, kInside, record);
        // The offsets the layout writes: those whose bytes change under either of two fillings.
        std::vector<std::uint32_t> written;
        // One filling is not enough, because a layout that writes 0x55 over 0x55 changes nothing.
        // The same byte differs from 0xAA, so it is found in the second pass. Offsets found twice
        // do no harm, since the page numbers are gathered in a set.
        for (const Byte fill : {Byte{0x55}, Byte{0xAA}}) {
            inside->ClearCommImage();
            inside->Image.Write(kInside, std::vector<Byte>(reach, fill));
            // If the record cannot be encoded the list stays empty, and the page count below then
            // expects that no page was made.
            if (!encode(*inside, kInside, record)) break;
            const std::vector<Byte> after = bytesAt(*inside, kInside);
            for (std::uint32_t i = 0; i < reach; ++i) {
                if (after[i] != fill) written.push_back(i);
            }
        }
        // So many bytes of the slot lie before the boundary. The small numbers cut through the
        // first fields, the larger ones fall further into the slot.
        for (const std::uint32_t before : {1u, 2u, 3u, 4u, 7u, 16u, 35u}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", " << before << " bytes before the page end");
            const std::uint32_t base = kPageEnd - before;
            inside->ClearCommImage();
            across->ClearCommImage();
            inside->Image.Write(kInside, bytes);
            across->Image.Write(base, bytes);
            Record fromInside{};
            Record fromAcross{};
            ASSERT_EQ(decode(*inside, kInside, fromInside), decode(*across, base, fromAcross));
            ASSERT_TRUE(fromInside == fromAcross);

            // Clearing drops the pages that held the input, so that the pages counted below come
            // from the encoder alone.
            inside->ClearCommImage();
            across->ClearCommImage();
            // Both sides encode the same record, so a difference can only come from where the slot
            // lies.
            ASSERT_EQ(encode(*inside, kInside, fromInside), encode(*across, base, fromInside));
            ASSERT_EQ(bytesAt(*inside, kInside), bytesAt(*across, base));
            std::set<std::uint32_t> pages;
            for (const std::uint32_t i : written) pages.insert((base + i) / CommImage::kPageSize);
            // A page only read or passed over must not be made. With 1 byte before the end, for
            // example, a layout that leaves its first byte alone must not bring the earlier page
            // into use.
            ASSERT_EQ(across->Image.pagesInUse(), pages.size());
        }
    }
}

TEST_F(SharedImage, SlotsAcrossAPageBoundaryAsInsideOne) {
    // A channel (its second half a bank further on), a receive group list (members and a name) and
    // the APRS settings (the settings blocks' kinds of field).
    ExpectSlotsAcrossPagesAsInside<ChannelData>(text, mem::kChannelSecondHalf + mem::kChannelSecondHalfUsed,
                                                [](auto& v, auto& c) { ChannelSlotLayout(v, c); });
    ExpectSlotsAcrossPagesAsInside<RxGroupListData>(text, 273, [](auto& v, auto& g) { RxGroupListSlotLayout(v, g); });
    ExpectSlotsAcrossPagesAsInside<AprsSettingsData>(text, 256, [](auto& v, auto& a) { AprsSettingsLayout(v, a); });
}

// The decoders fill whole lists and some encoders drop lists left without members: default
// names and duplicate checks asked afterwards see what they did, in every named list.
TEST_F(SharedImage, ConversionMastersKeepNameIndexesTrue) {
    const CodePageConverter& ansi = text.ansi();
    // Writes a name straight into the table and marks the entry used. NoteEntryEdited has to
    // follow, as it is what tells the data set that the entry changed.
    auto name = [](DataSet& d, int list, long index, std::u16string_view value) {
        WithNamedTable(d, list, [&](auto& table, auto field) {
            SetFixedText(table[static_cast<std::size_t>(index)].*field, value);
            table[static_cast<std::size_t>(index)].Valid = 1;
        });
        NoteEntryEdited(d, list, index);
    };
    const ObjectChoice everything{1, 1};
    // The names asked for at the end. "Elsewhere" is given only to the second data set, so the
    // first must not know it.
    std::vector<std::u16string> probes = {u"Second", u"Elsewhere"};
    auto source = k230r::NewDataSet();
    DataSet& d = *source;
    for (const int list : kNamedLists) {
        const std::u16string base(GetDefaultNameRule(list).base);
        probes.push_back(base);
        name(d, list, 0, base);
        name(d, list, 1, u"Second");
    }
    // What keeps the lists used: members, a group call for the receive groups. The second zone
    // has no members, so the zone encoder drops it.
    d.ZoneList[0].CHs = 1;
    d.ZoneList[0].CH_Index.fill(-1);
    // Member lists hold -1 where there is no member, so they are filled with it before channel 0
    // is put in.
    d.ZoneList[0].CH_Index[0] = 0;
    d.ZoneList[1].CH_Index.fill(-1);
    for (auto& scan : {&d.ScanLists[0], &d.ScanLists[1]}) {
        scan->CH_Index.fill(-1);
        scan->CHs = 1;
        scan->CH_Index[0] = 0;
    }
    for (int g = 0; g < 2; ++g) {
        d.TalkGroupList[static_cast<std::size_t>(g)].Call_Type = 1;
        d.TalkGroupList[static_cast<std::size_t>(g)].Code = g + 1;
        d.DigitalContactList[static_cast<std::size_t>(g)].Code = 1000 + g;
        d.RxGroupLists[static_cast<std::size_t>(g)].G_Count = 1;
        d.RxGroupLists[static_cast<std::size_t>(g)].ContactID.fill(-1);
        d.RxGroupLists[static_cast<std::size_t>(g)].ContactID[0] = 0;
        d.RoamingZoneList[static_cast<std::size_t>(g)].RomaCH_Count = 1;
    }
    // The indexes are built before the encoders run. Built only afterwards they would simply
    // reflect the finished tables, and an edit the encoders failed to note would go unseen.
    WarmKeptIndexes(d, ansi);
    SetCommDataByAll(*image, ctx, d, everything);
    // Makes sure a list really was dropped, as the next check would prove little otherwise.
    ASSERT_EQ(d.ZoneList[1].Valid, 0);
    EXPECT_TRUE(KeptIndexesAreTrue(d, ansi, probes));

    auto back = k230r::NewDataSet();
    // Place 5 of each list holds a name that the image does not, and the indexes are built with
    // it. An index that missed the decoding would still answer for the old contents.
    for (const int list : kNamedLists) name(*back, list, 5, u"Elsewhere");
    WarmKeptIndexes(*back, ansi);
    GetAllFromCommData(*image, ctx, *back, everything);
    EXPECT_TRUE(KeptIndexesAreTrue(*back, ansi, probes));
}

// The numbers lie on both sides of 64, 4096 and 262144, the powers of 64, and at both ends of the
// map.
TEST_F(SharedImage, BlockMapsListCountAndClearWhatWasMarked) {
    BlockMap map;
    const std::vector<std::uint32_t> blocks = {0, 63, 64, 4095, 4096, 262143, 262144, BlockMap::kBlocks - 1};
    // The second round shows that a cleared map can be filled again with nothing left over.
    for (int round = 0; round < 2; ++round) {
        // Set from the highest down, yet Blocks must list them in rising order. Marking 64 once
        // more must not add to the count.
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) map.Set(*it);
        map.Set(64);
        EXPECT_EQ(map.Blocks(), blocks);
        EXPECT_EQ(map.Count(), blocks.size());
        EXPECT_TRUE(map.Test(4095));
        EXPECT_FALSE(map.Test(4094));
        map.Clear();
        EXPECT_EQ(map.Count(), 0u);
        EXPECT_TRUE(map.Blocks().empty());
        EXPECT_FALSE(map.Test(BlockMap::kBlocks - 1));
    }
    EXPECT_THROW(map.Set(BlockMap::kBlocks), ImageRangeError);
}

TEST_F(SharedImage, BlockMapRangesMarkWhatBlockByBlockMarks) {
    struct Range {
        std::uint32_t first, last;
    };
    constexpr std::uint32_t kEnd = BlockMap::kBlocks - 1;
    // Inside a word, on its edges, across words and summary words, up to the last block.
    const Range ranges[] = {{5, 5},    {0, 63},     {63, 64},          {1, 62},           {60, 200},
                            {4090, 4100}, {262100, 262200}, {kEnd - 70, kEnd}, {kEnd, kEnd}, {7, 6}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last));
        BlockMap byRange;
        BlockMap byBlock;
        // A mark set beforehand must survive SetRange. It also gives NextSet something to find
        // after the empty range: from 7 the next marked block is 3000.
        byRange.Set(3000);
        byBlock.Set(3000);
        byRange.SetRange(r.first, r.last);
        for (std::uint32_t b = r.first; b <= r.last && b >= r.first; ++b) byBlock.Set(b);
        EXPECT_EQ(byRange.Blocks(), byBlock.Blocks());
        EXPECT_EQ(byRange.NextSet(r.first), byBlock.NextSet(r.first));
        // Clear has to reach every word that a range filled, not just those set block by block.
        byRange.Clear();
        EXPECT_EQ(byRange.Count(), 0u);
    }
    // Past the map: the blocks inside it are marked, then it fails.
    BlockMap map;
    // The exception does not undo the marks already made, so a caller that catches it still has
    // the last two blocks marked.
    EXPECT_THROW(map.SetRange(kEnd - 1, kEnd + 1), ImageRangeError);
    EXPECT_EQ(map.Blocks(), (std::vector<std::uint32_t>{kEnd - 1, kEnd}));
}

TEST_F(SharedImage, ClearingDropsThePagesAndInExportModeTheMarks) {
    image->Image.WriteByte(0x800000, 1);
    image->Image.WriteByte(0x7FFFFFF, 2);
    EXPECT_EQ(image->Image.pagesInUse(), 2u);
    // This pair of settings sends the marks to BlockMarkMap, and in this mode ClearCommImage
    // empties that map along with the image.
    image->BlockMarkMode = -1;
    image->WriteMapMarking = 0;
    image->MarkCommBlocks(0x800000, 16);
    image->AutoTestRowCount = 5;
    image->ClearCommImage();
    EXPECT_EQ(image->Image.pagesInUse(), 0u);
    // Reading where no page exists gives 0.
    EXPECT_EQ(At(0x800000), 0);
    EXPECT_EQ(At(0x7FFFFFF), 0);
    EXPECT_EQ(image->BlockMarkMap.Count(), 0u);
    EXPECT_EQ(image->AutoTestRowCount, 0);
}

TEST_F(SharedImage, MemoryMapAddresses) {
    EXPECT_EQ(mem::ChannelSlot(0), 0x800000u);
    // Channel 128 is the first of the second bank: it starts 0x40000 after channel 0, not 128
    // slots further on.
    EXPECT_EQ(mem::ChannelSlot(128), 0x840000u);
    EXPECT_EQ(mem::ChannelSlot(kVfoA), 0xFC0800u);
    EXPECT_EQ(mem::ChannelSlot(kVfoB), 0xFC0840u);
    EXPECT_EQ(mem::SmsTextSlot(8), 0x2180000u);
    EXPECT_EQ(mem::SmsTextSlot(9), 0x2180100u);
    // Every slot of every table lies inside the image.
    EXPECT_LT(mem::ChannelSlot(kVfoB) + mem::kChannelSecondHalf + 64, CommImage::kSize);
    EXPECT_LT(mem::SmsTextSlot(99) + 256, CommImage::kSize);
}

TEST_F(SharedImage, NextUsedMessageAndChainCopy) {
    // The search begins after the index given, so -1 finds the first used message, and 255 means
    // there is none left.
    data->PrefabSmsList[3].Valid = 1;
    data->PrefabSmsList[7].Valid = 1;
    EXPECT_EQ(GetNextPreSMSIndex(*data, -1), 3);
    EXPECT_EQ(GetNextPreSMSIndex(*data, 3), 7);
    EXPECT_EQ(GetNextPreSMSIndex(*data, 7), 255);
    EXPECT_EQ(GetNextPreSMSIndex(*data, 99), 255);

    auto& chain = image->PreSmsChainList;
    chain[5].Valid = 1;
    chain[5].SmsKind = 2;
    chain[5].Number = 1234;
    SetFixedText(chain[5].Context, "Hello");
    chain[5].NextIndex = 9;
    // Both are changed by the call: destination goes up by one and source becomes the link of the
    // copied record, ready for the next call. Destination counts the messages copied so far.
    int destination = 0;
    int source = 5;
    EXPECT_TRUE(image->CopyPreSMSItem(*data, destination, source));
    EXPECT_EQ(destination, 1);
    EXPECT_EQ(source, 9);
    EXPECT_EQ(data->PrefabSmsList[0].Valid, 1);
    EXPECT_EQ(data->PrefabSmsList[0].SmsKind, 2);
    EXPECT_EQ(data->PrefabSmsList[0].Number, 1234);
    EXPECT_EQ(Text(data->PrefabSmsList[0].Context), "Hello");
    // An unused record, a source or destination outside the tables: nothing happens.
    for (auto [d, s] : std::vector<std::pair<int, int>>{{1, 9}, {1, 100}, {1, -1}, {100, 5}, {-1, 5}}) {
        int dd = d;
        int ss = s;
        EXPECT_FALSE(image->CopyPreSMSItem(*data, dd, ss));
        EXPECT_EQ(dd, d);
        EXPECT_EQ(ss, s);
    }
    // A link past the chain ends it after the copy.
    chain[5].NextIndex = 200;
    source = 5;
    EXPECT_FALSE(image->CopyPreSMSItem(*data, destination, source));
    EXPECT_EQ(destination, 2);
}

// Digits fill the bytes from the front, and a last digit without a partner goes alone into the low
// half: ABC gives AB 0C. A wrong digit or a key longer than two digits a byte is refused before
// any byte is written, so 21 digits fail where 10 bytes are allowed.
TEST_F(SharedImage, HexKeyDigitsTwoAByte) {
    struct Case {
        std::u16string key;
        int maxBytes;
        bool ok;
        std::vector<Byte> bytes;
    };
    const std::vector<Case> cases = {
        {u"0", 32, true, {0x00, 0x00}},
        {u"1A2b", 32, true, {0x1A, 0x2B, 0x00}},
        {u"ABC", 32, true, {0xAB, 0x0C, 0x00}},
        {u"12G4", 32, false, {0x00, 0x00, 0x00}},
        {u"123456789012345678901", 10, false, {0x00, 0x00, 0x00}},
        {u"12345678901234567890", 10, true, {0x12, 0x34, 0x56}},
    };
    for (const auto& c : cases) {
        RadioImage fresh;
        EXPECT_EQ(fresh.SetHexKeyCommData(0x24C4001, c.key, c.maxBytes), c.ok);
        std::vector<Byte> bytes(c.bytes.size());
        fresh.Image.Read(0x24C4001, bytes);
        EXPECT_EQ(bytes, c.bytes);
    }
    // The count is in digits, not bytes. Four digits take 0A BC whole, and a fifth comes from the
    // low half of 05. The seventh would be the low half of 1F, but its high half is not 0, so both
    // are shown and the text has eight digits.
    Poke(0x24C4001, {0x0A, 0xBC, 0x05, 0x1F});
    EXPECT_EQ(image->GetHexStrFromCommData(0x24C4001, 4), u"0ABC");
    EXPECT_EQ(image->GetHexStrFromCommData(0x24C4001, 5), u"0ABC5");
    EXPECT_EQ(image->GetHexStrFromCommData(0x24C4001, 7), u"0ABC051F");  // a damaged last byte shows both digits
    EXPECT_EQ(image->GetHexStrFromCommData(0x24C4001, 0), u"");
}

TEST_F(SharedImage, DtmfCodesAsDigitBytes) {
    DtmfCodeData code{};
    SetFixedText(code.Code, "12AF");
    code.Length = 4;
    image->SetDTMFCodeCommData(0x2500500, code);
    // Each digit takes a whole byte holding its value, so A is 0x0A. The two bytes read past the
    // code are 0xFF, which marks the places without a digit.
    EXPECT_EQ(Bytes(0x2500500, 6), (std::vector<Byte>{1, 2, 0x0A, 0x0F, 0xFF, 0xFF}));
    DtmfCodeData back{};
    image->GetDTMFCodeFromCommData(0x2500500, back);
    EXPECT_EQ(back.Length, 4);
    EXPECT_EQ(Text(back.Code), "12AF");
}

// The production export marks only the chosen categories, and the privacy keys and GPS zones
// always; an ordinary write collects no export rows.
TEST_F(SharedImage, ExportModeMarksOnlyChosenCategories) {
    data->ChannelList[0] = ChannelData{};
    data->ChannelList[0].ID = 1;
    data->ChannelList[0].Valid = 1;
    data->ChannelList[0].RX_Fre = 435.0125;
    // This channel has an ID but is not used, so it must get no export row.
    data->ChannelList[1].ID = 2;
    // The radio ID and the zone give their encoders something to write, so their absence from the
    // marks below comes from the category flags.
    data->RadioIDList[0].Valid = 1;
    data->ZoneList[0].Valid = 1;
    data->ZoneList[0].CHs = 1;
    data->ZoneList[0].CH_Index[0] = 0;

    auto encodeAll = [&] {
        SetCommDataByChannel(*image, ctx, *data);
        SetCommDataByPerson(*image, ctx, *data);
        SetCommDataByZone(*image, ctx, *data);
        SetCommDataByEMG_Code(*image, ctx, *data);
        SetCommDataByARC4(*image, ctx, *data);
        SetCommDataByZoneBars(*image, ctx, *data);
        SetCommDataByEMG_Code1(*image, ctx, *data);
        SetCommDataByAutoRepFreqs(*image, ctx, *data);
    };

    encodeAll();
    EXPECT_EQ(image->AutoTestRowCount, 0);
    EXPECT_GT(image->TransferPassMap.Count(), 0u);
    EXPECT_EQ(image->BlockMarkMap.Count(), 0u);

    // The flags are set up first and then overridden, leaving category 0, the channels, as the
    // only one chosen.
    image->InitAutoTestFlags();
    image->CategoryWriteFlags.fill(0);
    image->CategoryWriteFlags[0] = 1;
    image->BlockMarkMode = -1;
    image->WriteMapMarking = 0;
    image->ClearCommImage();
    // The ordinary pass left marks here. They have to go, or the zero expected below would not
    // speak for the export pass.
    image->TransferPassMap.Clear();
    encodeAll();
    EXPECT_EQ(image->SetCommDataOK, -1);
    EXPECT_EQ(image->TransferPassMap.Count(), 0u);
    EXPECT_EQ(image->AutoTestRowCount, 1);
    // A cell is a label, a bar and the value. The first carries the channel's ID, the second its
    // index from zero, and the frequency is shown with five decimals.
    EXPECT_EQ(image->AutoTestCells[0], "显示信道ID|1");
    EXPECT_EQ(image->AutoTestCells[1], "通信信道ID|0");
    EXPECT_EQ(image->AutoTestCells[2], "接收频率|435.01250");

    BlockMap expected;
    auto mark = [&expected](std::uint32_t address, std::uint32_t count) {
        // The last block is that of the last byte, hence the minus one: 64 bytes from a block's
        // start are 4 blocks, not 5.
        for (std::uint32_t b = address / 16; b <= (address + count - 1) / 16; ++b) expected.Set(b);
    };
    mark(mem::kChannelBitmap, 512);
    // A channel is stored in two halves that lie apart, so one used channel marks two areas of 64
    // bytes.
    mark(mem::ChannelSlot(0), 64);
    mark(mem::ChannelSlot(0) + mem::kChannelSecondHalf, 64);
    mark(mem::kAesBitmap, 32);
    mark(mem::kAesKeySlots, 0x4000);
    mark(mem::kArc4Bitmap, 32);
    mark(mem::kArc4KeySlots, 4080);
    mark(mem::kGpsZoneSlots, 1024);
    // Comparing the whole list catches a block marked too many as well as one that was left out.
    EXPECT_EQ(image->BlockMarkMap.Blocks(), expected.Blocks());
}

// Every channel of a full configuration, the VFOs included, gets its export row.
TEST_F(SharedImage, AnExportHoldsARowForEveryChannel) {
    for (int i = 0; i < kChannels; ++i) {
        ChannelData& c = data->ChannelList[static_cast<std::size_t>(i)];
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        c.RX_Fre = 440.0;
    }
    image->InitAutoTestFlags();
    image->BlockMarkMode = -1;
    image->WriteMapMarking = 0;
    image->ClearCommImage();
    SetCommDataByChannel(*image, ctx, *data);
    EXPECT_EQ(image->SetCommDataOK, -1);
    EXPECT_EQ(image->AutoTestRowCount, kChannels);
    // A row has ten cells, so the row of channel i starts at cell 10 * i. The last channel's ID
    // equals kChannels, which the text shows to be 4002.
    EXPECT_EQ(image->AutoTestCells[(kChannels - 1) * 10], "显示信道ID|4002");
    EXPECT_EQ(image->AutoTestCells[(kChannels - 1) * 10 + 9], "信道类型|Analog");
}

}  // namespace
}  // namespace k230r::testing
