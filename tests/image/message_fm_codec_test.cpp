/*
 * Tests the codecs for prefabricated messages and FM channels in both directions. Messages form a
 * linked list in the image: a head byte names the first entry, index entries name the next one and
 * a text slot, and a separate byte per entry tells whether it is in use. FM channels use fixed
 * slots with one bitmap for use and one for scan, plus a slot of its own for list entry 100. Image
 * bytes are planted by hand where a damaged or unusual layout is needed.
 */
#include "image/message_fm_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/memory_map.h"
#include "image_fixture.h"

namespace k230r::testing {
namespace {

// UseMessage fills the DataSet for encoding, RadioMessage builds the image form for decoding, and
// ReadTexts collects the texts of valid entries in list order.
class MessageCodec : public ImageTest {
protected:
    void UseMessage(int i, const char* text, Integer kind = 0, Long number = 0) {
        SmsData& s = data->PrefabSmsList[static_cast<std::size_t>(i)];
        s.Valid = 1;
        s.SmsKind = kind;
        s.Number = number;
        SetFixedText(s.Context, text);
    }
    // Entry j of the radio's message index: used, chained to `next`, text in slot j.
    void RadioMessage(int j, Byte next, const char* text) {
        // 0x00 means used and 0xFF unused, so a zero-filled table would count as completely used.
        Poke(mem::kSmsUsed + static_cast<std::uint32_t>(j), {0x00});
        Poke(mem::kSmsIndex + 16 * static_cast<std::uint32_t>(j) + 2, {next, static_cast<Byte>(j)});
        const std::string t(text);
        // The text is written without an end byte; it relies on the zeroes of a cleared image
        // behind it.
        image->Image.Write(mem::SmsTextSlot(static_cast<std::uint32_t>(j)), std::vector<Byte>(t.begin(), t.end()));
    }
    std::vector<std::string> ReadTexts() {
        std::vector<std::string> texts;
        for (const auto& s : data->PrefabSmsList) {
            if (s.Valid > 0) texts.push_back(Text(s.Context));
        }
        return texts;
    }
};

TEST_F(MessageCodec, NoMessages) {
    SetCommDataByPreSMS(*image, ctx, *data);
    EXPECT_EQ(At(mem::kSmsHead), 0xFF);
    EXPECT_EQ(Bytes(mem::kSmsUsed, 100), std::vector<Byte>(100, 0xFF));
    EXPECT_EQ(Bytes(mem::kSmsIndex, 1600), std::vector<Byte>(1600, 0x00));
    EXPECT_EQ(image->Image.pagesInUse(), 1u);  // no text slot was touched
    // Left valid on purpose: decoding an empty image must remove messages already in the DataSet.
    UseMessage(0, "old");
    GetPreSMSFromCommData(*image, ctx, *data);
    EXPECT_TRUE(ReadTexts().empty());
}

TEST_F(MessageCodec, TheChainLinksTheUsedMessagesInOrder) {
    UseMessage(3, "three", 2, 12345678);
    UseMessage(7, "seven");
    SetCommDataByPreSMS(*image, ctx, *data);
    EXPECT_EQ(At(mem::kSmsHead), 3);
    // Byte 2 links to entry 7, byte 3 names text slot 3, byte 7 is the kind, and bytes 12 to 15
    // hold the number as BCD, two digits a byte with the highest first.
    EXPECT_EQ(Bytes(mem::kSmsIndex + 16 * 3, 16),
              (std::vector<Byte>{0, 0, 7, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(At(mem::kSmsIndex + 16 * 7 + 2), 0xFF);
    EXPECT_EQ(Bytes(mem::SmsTextSlot(3), 6), (std::vector<Byte>{'t', 'h', 'r', 'e', 'e', 0}));
    EXPECT_EQ(Bytes(mem::kSmsUsed, 8), (std::vector<Byte>{0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kSmsHead / 16));
    EXPECT_TRUE(image->TransferPassMap.Test((mem::SmsTextSlot(7) + 200) / 16));

    DataSet* back = Fresh();
    GetPreSMSFromCommData(*image, ctx, *back);
    // Decoding follows the chain and packs the result from the front, so entries 3 and 7 come back
    // as 0 and 1. The original positions are lost.
    EXPECT_EQ(back->PrefabSmsList[0].Valid, 1);
    EXPECT_EQ(Text(back->PrefabSmsList[0].Context), "three");
    EXPECT_EQ(back->PrefabSmsList[0].SmsKind, 2);
    EXPECT_EQ(back->PrefabSmsList[0].Number, 12345678);
    EXPECT_EQ(Text(back->PrefabSmsList[1].Context), "seven");
    EXPECT_EQ(back->PrefabSmsList[2].Valid, 0);
}

TEST_F(MessageCodec, ChainWalks) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, Byte>> messages;  // index, next
        Byte head;
        std::size_t count;
        std::string first;
    };
    // Valid indexes are 0 to 99, so a head of 100 or 0xFF gives an empty list. Order comes from
    // the links, not the index. A circle can only be ended by the limit of 100, the size of the
    // table.
    const std::vector<Case> cases = {
        {"no head", {{0, 1}, {1, 0xFF}}, 0xFF, 0, ""},
        {"head past the table", {{0, 1}, {1, 0xFF}}, 100, 0, ""},
        {"in reverse", {{4, 2}, {2, 0xFF}}, 4, 2, "m4"},
        {"a link to an unused message ends it", {{0, 5}, {1, 0xFF}}, 0, 1, "m0"},
        {"a circle stops after 100 copies", {{0, 1}, {1, 0}}, 1, 100, "m1"},
        {"a message that links to itself", {{9, 9}}, 9, 100, "m9"},
    };
    for (const auto& c : cases) {
        image->ClearCommImage();
        Poke(mem::kSmsHead, {c.head});
        // Without this the zeroes of the cleared image would mark the unplanted entries as used.
        for (int j = 0; j < 100; ++j) Poke(mem::kSmsUsed + static_cast<std::uint32_t>(j), {0xFF});
        for (const auto& [index, next] : c.messages) RadioMessage(index, next, ("m" + std::to_string(index)).c_str());
        GetPreSMSFromCommData(*image, ctx, *data);
        const auto texts = ReadTexts();
        EXPECT_EQ(texts.size(), c.count) << c.what;
        if (!texts.empty()) {
            EXPECT_EQ(texts[0], c.first) << c.what;
        }
        // A broken or circular chain is tolerated and does not count as a failed read.
        EXPECT_EQ(image->GetCommDataOK, -1) << c.what;
    }
}

TEST_F(MessageCodec, DamagedEntriesFailWithTheirDump) {
    struct Case {
        std::uint32_t offset;
        Byte value;
    };
    // 0x1A in the number is not BCD, and text slot 100 lies past the last slot, 99. No head is
    // planted, so entry 2 is found through its used byte and not through the chain.
    for (const Case& c : std::vector<Case>{{12, 0x1A}, {3, 100}}) {
        image->ClearCommImage();
        image->GetCommDataOK = -1;
        notifier.clear();
        for (int j = 0; j < 100; ++j) Poke(mem::kSmsUsed + static_cast<std::uint32_t>(j), {0xFF});
        RadioMessage(2, 0xFF, "x");
        Poke(mem::kSmsIndex + 32 + c.offset, {c.value});
        GetPreSMSFromCommData(*image, ctx, *data);
        EXPECT_EQ(image->GetCommDataOK, 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{"GetPreSMSFromCommData_Error:2---\r\n1640020\r\n" +
                                                       image->GetCommDataHexText(0x1640020, 16)});
    }
}

TEST_F(MessageCodec, ValuesThatDoNotFitFail) {
    // Four BCD bytes hold eight digits without a sign, so -1 and the nine-digit 100000000 are the
    // nearest values that do not fit.
    for (Long number : {-1, 100000000}) {
        image->SetCommDataOK = -1;
        notifier.clear();
        UseMessage(0, "x", 0, number);
        SetCommDataByPreSMS(*image, ctx, *data);
        EXPECT_EQ(image->SetCommDataOK, 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByPreSMSError"});
    }
}

using FmCodec = ImageTest;

TEST_F(FmCodec, ChannelsVfoAndBitmaps) {
    FMChannelData& first = data->FMChannelList[0];
    first.Valid = 1;
    first.Scan = 1;
    first.RxFre = 88.0;
    FMChannelData& ninth = data->FMChannelList[9];
    ninth.Valid = 1;
    ninth.RxFre = 107.95;
    data->FMChannelList[10].Scan = 1;  // unused: no bits
    FMChannelData& vfo = data->FMChannelList[100];
    vfo.Valid = 1;
    vfo.Scan = 1;
    vfo.RxFre = 108.0;
    SetCommDataByFM(*image, ctx, *data);
    // Frequencies are BCD with two decimals, highest digits first: 88.0 is 0088.00, stored as 00
    // 88 00, and 107.95 is stored as 01 07 95.
    EXPECT_EQ(Bytes(0x2480000, 4), (std::vector<Byte>{0x00, 0x88, 0x00, 0x00}));
    EXPECT_EQ(Bytes(0x2480000 + 36, 4), (std::vector<Byte>{0x01, 0x07, 0x95, 0x00}));
    EXPECT_EQ(Bytes(0x2480200, 4), (std::vector<Byte>{0x01, 0x08, 0x00, 0x00}));
    // Channel 9 is bit 1 of the second byte. The scan bitmap below has channel 0 alone, since
    // channel 9 does not scan.
    EXPECT_EQ(Bytes(0x2480210, 2), (std::vector<Byte>{0x01, 0x02}));
    EXPECT_EQ(Bytes(0x2480220, 2), (std::vector<Byte>{0x01, 0x00}));

    DataSet* back = Fresh();
    GetFMFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->FMChannelList[0].Valid, 1);
    EXPECT_EQ(back->FMChannelList[0].Scan, 1);
    EXPECT_EQ(back->FMChannelList[0].RxFre, 88.0);
    EXPECT_EQ(back->FMChannelList[9].RxFre, 107.95);
    EXPECT_EQ(back->FMChannelList[9].Scan, 0);
    EXPECT_EQ(back->FMChannelList[10].Valid, 0);
    EXPECT_EQ(back->FMChannelList[100].Valid, 1);
    // The scan flag set on entry 100 has no place in the image, so it reads back as 0.
    EXPECT_EQ(back->FMChannelList[100].Scan, 0);
    EXPECT_EQ(back->FMChannelList[100].RxFre, 108.0);
}

TEST_F(FmCodec, ASlotThatIsNotBcdIsUnused) {
    image->SetBitmapBit(mem::kFmUsedBitmap, 0, true);
    image->SetBitmapBit(mem::kFmUsedBitmap, 1, true);
    // The digit A makes this slot invalid, whereas 00 90 10 in the next one reads as 90.1. A bad
    // frequency turns the channel off without failing the whole read.
    Poke(mem::kFmSlots, {0x00, 0x8A, 0x00});
    Poke(mem::kFmSlots + 4, {0x00, 0x90, 0x10});
    Poke(mem::kFmVfo, {0xF0});
    GetFMFromCommData(*image, ctx, *data);
    EXPECT_EQ(data->FMChannelList[0].Valid, 0);
    EXPECT_EQ(data->FMChannelList[1].Valid, 1);
    EXPECT_EQ(data->FMChannelList[1].RxFre, 90.1);
    EXPECT_EQ(data->FMChannelList[100].Valid, 0);
    EXPECT_EQ(image->GetCommDataOK, -1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FmCodec, AFrequencyBeyondSixDigitsFails) {
    data->FMChannelList[0].Valid = 1;
    // With its two decimals this value needs seven digits.
    data->FMChannelList[0].RxFre = 10000.0;
    SetCommDataByFM(*image, ctx, *data);
    EXPECT_EQ(image->SetCommDataOK, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByFMError"});
}

}  // namespace
}  // namespace k230r::testing
