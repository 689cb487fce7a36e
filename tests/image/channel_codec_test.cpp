/*
 * Turns channel records into the bytes of the radio's memory image and back, and checks both
 * directions against bytes written by hand. Encoding places a used record in a slot and sets its
 * bit in a bitmap; decoding reads the slots the bitmap marks, and the two VFOs whatever it says.
 * Both work on the same data set and image, so the tests change one of them between the two calls
 * to see which side a value came from. SetCommDataOK and GetCommDataOK hold -1 while all is well
 * and 0 after a failure.
 */
#include "image/channel_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/memory_map.h"
#include "image_fixture.h"

namespace k230r::testing {
namespace {

// A used channel that fits every field.
ChannelData PlainChannel(int id) {
    ChannelData c{};
    c.ID = static_cast<Integer>(id);
    c.Valid = 1;
    c.RX_Fre = 435.0125;
    c.Offset_Fre = 5.0;
    c.ScanList = 255;
    SetFixedText(c.Name, "Base");
    return c;
}

// Encode and Decode share one data set: a decoded value lands in the record it was encoded from,
// so a plain round trip can't tell a field that was read from one left alone.
class ChannelCodec : public ImageTest {
protected:
    void Encode() { SetCommDataByChannel(*image, ctx, *data); }
    void Decode() { GetFreFromCommData(*image, ctx, *data); }
};

TEST_F(ChannelCodec, SlotsAndUsedBitsFollowTheChannelNumber) {
    struct Case {
        int index;
        std::uint32_t slot;
        std::uint32_t bitmapByte;
        int bit;
    };
    // Slots are 0x40 bytes apart in groups of 128, and groups are 0x40000 apart. Index 3999 is 31
    // * 128 + 31, so it lies in slot 31 of group 31. Its used bit is in byte 3999 / 8 = 499, bit
    // 3999 % 8 = 7. The VFOs follow on as indexes 4000 and 4001, which share bitmap byte 500.
    for (const Case& c : std::vector<Case>{{0, 0x800000, 0x24C1500, 0},
                                           {128, 0x840000, 0x24C1510, 0},
                                           {3999, 0x800000 + 31 * 0x40000 + 31 * 0x40, 0x24C1500 + 499, 7},
                                           {kVfoA, 0xFC0800, 0x24C1500 + 500, 0},
                                           {kVfoB, 0xFC0840, 0x24C1500 + 500, 1}}) {
        image->ClearCommImage();
        // Records are numbered from 1, list indexes from 0.
        data->ChannelList[static_cast<std::size_t>(c.index)] = PlainChannel(c.index + 1);
        data->ChannelList[static_cast<std::size_t>(c.index)].R5toneBot = 0x77;
        Encode();
        // Taken out of use once encoded, so the next case sends its own channel alone. Otherwise
        // VFO B would find the bit of VFO A set in the byte they share and read 3 instead of 2.
        data->ChannelList[static_cast<std::size_t>(c.index)].Valid = 0;
        EXPECT_EQ(mem::ChannelSlot(static_cast<std::uint32_t>(c.index)), c.slot);
        // The frequency is stored as eight decimal digits, two to a byte: 435.0125 becomes 43 50
        // 12 50.
        EXPECT_EQ(Bytes(c.slot, 4), (std::vector<Byte>{0x43, 0x50, 0x12, 0x50})) << c.index;
        // The 5-tone bytes lie 0x2000 past the slot, just behind the 128 * 0x40 bytes of the
        // group's slots.
        EXPECT_EQ(At(c.slot + 0x2000), 0x77) << c.index;
        EXPECT_EQ(At(c.bitmapByte), 1 << c.bit) << c.index;
    }
}

// One field set on a plain channel, and the bytes it gives.
TEST_F(ChannelCodec, BytePacking) {
    struct Case {
        const char* what;
        std::function<void(ChannelData&)> set;
        std::uint32_t offset;
        std::vector<Byte> bytes;
    };
    // Numbers of several bytes go low byte first: contact 261 is 0x0105 and gives 05 01 00 00.
    // Byte 8 holds four fields; 0x9D is 10 01 11 01 in binary, the values 2, 1, 3, 1. A receive
    // group is stored less one, so 5 gives 4, while 0 and numbers past the lists give 0xFF. For
    // 2-tone decode, none and 1 both give 0, so the image can't tell them apart. APRS number 13
    // keeps just its low three bits, 5.
    const std::vector<Case> cases = {
        {"frequencies", [](ChannelData&) {}, 0, {0x43, 0x50, 0x12, 0x50, 0x00, 0x50, 0x00, 0x00}},
        {"byte 8", [](ChannelData& c) { c.Dup = 2, c.WN = 1, c.Power = 3, c.Type = 1; }, 8, {0x9D}},
        {"byte 9", [](ChannelData& c) { c.Dec_Type = 2, c.Enc_Type = 1, c.OVIE = 1, c.TalkAround = 1; }, 9, {0xA6}},
        {"tones", [](ChannelData& c) { c.Enc_CTCSS = 12, c.Dec_CTCSS = 51, c.Enc_DCS = 0x213, c.Dec_DCS = -1, c.Define_CTCSS = 2511; },
         10, {12, 51, 0x13, 0x02, 0xFF, 0xFF, 0xCF, 0x09}},
        {"2-tone decode none", [](ChannelData& c) { c.R2ToneDecGroup = 0; }, 18, {0x00}},
        {"2-tone decode 1", [](ChannelData& c) { c.R2ToneDecGroup = 1; }, 18, {0x00}},
        {"2-tone decode 16", [](ChannelData& c) { c.R2ToneDecGroup = 16; }, 18, {0x0F}},
        {"contact", [](ChannelData& c) { c.Call_ID_Index = 261; }, 20, {0x05, 0x01, 0x00, 0x00}},
        {"ptt id and squelch", [](ChannelData& c) { c.SQLCON = 2, c.Ptt_ID = 1; }, 25, {0x21}},
        {"repeater lock and signalling", [](ChannelData& c) { c.RPGA = 3, c.RepLock = 15; }, 26, {0x3F}},
        {"receive group none", [](ChannelData& c) { c.GroupID = 0; }, 28, {0xFF}},
        {"receive group 5", [](ChannelData& c) { c.GroupID = 5; }, 28, {0x04}},
        {"receive group past the lists", [](ChannelData& c) { c.GroupID = 251; }, 28, {0xFF}},
        {"byte 33", [](ChannelData& c) { c.Slot = 1, c.TDMA = 2, c.Alone = 1; }, 33, {0x89}},
        {"name", [](ChannelData& c) { SetFixedText(c.Name, "Base"); }, 35,
         {'B', 'a', 's', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00}},
        {"byte 52", [](ChannelData& c) { c.simplex = 1, c.AutoScan = 1, c.Spare_Flag = 1; }, 52, {0x32}},
        {"aprs", [](ChannelData& c) { c.AprsUpKind = 2, c.AprsUpDate = 3, c.DigiAprsUpDate = 2, c.DigiAprsUpNum = 13; },
         53, {2, 3, 1, 5}},
        {"correction", [](ChannelData& c) { c.Offset_Fre_Ex = -1; }, 57, {0xFF}},
        {"correction low end", [](ChannelData& c) { c.Offset_Fre_Ex = -128; }, 57, {0x80}},
        {"byte 59", [](ChannelData& c) { c.RandomKey = 1, c.ex_emg_kind = 1; }, 59, {0x22}},
        {"5-tone", [](ChannelData& c) { c.R5toneBot = 100, c.R5toneEot = 7; }, 0x2000, {100, 7}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty image and a plain record, so no byte or field of the case
        // before can make it pass.
        image->ClearCommImage();
        data->ChannelList[0] = PlainChannel(1);
        c.set(data->ChannelList[0]);
        Encode();
        ASSERT_EQ(image->SetCommDataOK, -1) << c.what;
        EXPECT_EQ(Bytes(0x800000 + c.offset, c.bytes.size()), c.bytes) << c.what;
    }
}

TEST_F(ChannelCodec, ValuesThatDoNotFitStopTheEncoder) {
    // Several of these lie just outside what fits: the correction is a signed byte, so 128 and
    // -129 fail while -128 is encoded; type 4 needs a third bit and PTT ID 16 a fifth. 1000.0 with
    // five decimals is nine digits, one more than the four bytes hold.
    const std::vector<std::pair<const char*, std::function<void(ChannelData&)>>> cases = {
        {"own id -1", [](ChannelData& c) { c.Own_ID = -1; }},
        {"tone 300", [](ChannelData& c) { c.Enc_CTCSS = 300; }},
        {"correction 128", [](ChannelData& c) { c.Offset_Fre_Ex = 128; }},
        {"correction -129", [](ChannelData& c) { c.Offset_Fre_Ex = -129; }},
        {"type 4", [](ChannelData& c) { c.Type = 4; }},
        {"ptt id 16", [](ChannelData& c) { c.Ptt_ID = 16; }},
        {"flag 2", [](ChannelData& c) { c.Invert = 2; }},
        {"2-tone decode -1", [](ChannelData& c) { c.R2ToneDecGroup = -1; }},
        {"frequency of nine digits", [](ChannelData& c) { c.RX_Fre = 1000.0; }},
        {"no number", [](ChannelData& c) { c.ID = 0; }},
        {"number past the table", [](ChannelData& c) { c.ID = 4003; }},
    };
    for (const auto& [what, set] : cases) {
        image->ClearCommImage();
        // The case before left this at 0, so it is set back; otherwise the check below would pass
        // on the old failure.
        image->SetCommDataOK = -1;
        // Emptied so that the check below sees exactly the one message of this case.
        notifier.clear();
        data->ChannelList[0] = PlainChannel(1);
        set(data->ChannelList[0]);
        Encode();
        EXPECT_EQ(image->SetCommDataOK, 0) << what;
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByChannelError"}) << what;
    }
    // An unused record with a bad number is no failure: it is not sent.
    image->SetCommDataOK = -1;
    data->ChannelList[0] = PlainChannel(0);
    data->ChannelList[0].Valid = 0;
    Encode();
    EXPECT_EQ(image->SetCommDataOK, -1);
}

// The record sits at list index 0 but carries number 3. The number decides: bit 2 of the bitmap
// (0x04) and slot 2 are filled, and slot 0 stays empty.
TEST_F(ChannelCodec, ARecordIsPlacedByItsNumber) {
    data->ChannelList[0] = PlainChannel(3);
    Encode();
    EXPECT_EQ(At(mem::kChannelBitmap), 0x04);
    EXPECT_EQ(At(mem::ChannelSlot(2)), 0x43);
    EXPECT_EQ(At(mem::ChannelSlot(0)), 0x00);
}

TEST_F(ChannelCodec, DecodingSpecialBytes) {
    struct Case {
        const char* what;
        std::uint32_t offset;
        std::vector<Byte> bytes;
        std::function<void(const ChannelData&)> check;
    };
    // Bytes the encoder may not write itself, but the decoder has to cope with. Receive group byte
    // 0xF9 is 249 and gives list 250, the last one; 0xFA already means none. A contact whose top
    // byte is 0x7F counts as none, just like four bytes of 0xFF. The user tone is a signed 16-bit
    // number, so 00 80 gives -32768.
    const std::vector<Case> cases = {
        {"receive group 250 is none", 28, {0xFA}, [](const ChannelData& c) { EXPECT_EQ(c.GroupID, 0); }},
        {"receive group 249", 28, {0xF9}, [](const ChannelData& c) { EXPECT_EQ(c.GroupID, 250); }},
        {"2-tone decode byte 0", 18, {0x00}, [](const ChannelData& c) { EXPECT_EQ(c.R2ToneDecGroup, 1); }},
        {"2-tone decode byte 16", 18, {0x10}, [](const ChannelData& c) { EXPECT_EQ(c.R2ToneDecGroup, 0); }},
        {"contact 261", 20, {0x05, 0x01, 0x00, 0x00},
         [](const ChannelData& c) { EXPECT_EQ(c.Call_ID_Index, 261); EXPECT_EQ(c.Radio_Call_ID, 261); }},
        {"no contact", 20, {0xFF, 0xFF, 0xFF, 0xFF},
         [](const ChannelData& c) { EXPECT_EQ(c.Call_ID_Index, 0); EXPECT_EQ(c.Radio_Call_ID, -1); }},
        {"contact top byte 0x7F", 20, {0x00, 0x00, 0x00, 0x7F},
         [](const ChannelData& c) { EXPECT_EQ(c.Call_ID_Index, 0); EXPECT_EQ(c.Radio_Call_ID, -1); }},
        {"aprs masks", 53, {0xFF, 0xFE, 0x02, 0xFF},
         [](const ChannelData& c) {
             // Just the low two bits count here, so 0xFF gives 3, and 0xFE in the next byte gives
             // 2.
             EXPECT_EQ(c.AprsUpKind, 3);
             EXPECT_EQ(c.AprsUpDate, 2);
             EXPECT_EQ(c.DigiAprsUpDate, 1);
             EXPECT_EQ(c.DigiAprsUpNum, 7);
         }},
        {"correction", 57, {0x80}, [](const ChannelData& c) { EXPECT_EQ(c.Offset_Fre_Ex, -128); }},
        {"signed user tone", 16, {0x00, 0x80}, [](const ChannelData& c) { EXPECT_EQ(c.Define_CTCSS, -32768); }},
        {"dmr mode direct", 33, {0x00}, [](const ChannelData& c) { EXPECT_EQ(c.DmrMode, 1); }},
        {"dmr mode tdma 2", 33, {0x08}, [](const ChannelData& c) { EXPECT_EQ(c.DmrMode, 3); }},
        {"no dmr mode for tdma 3", 33, {0x0C}, [](const ChannelData& c) { EXPECT_EQ(c.DmrMode, 9); }},
    };
    for (const auto& c : cases) {
        image->ClearCommImage();
        data->ChannelList[0] = PlainChannel(1);
        // A mark no decoded mode in this table uses. With TDMA 3 in byte 33 the decoder sets no
        // mode, and the 9 is still there afterwards.
        data->ChannelList[0].DmrMode = 9;
        // Encoding first gives the slot a readable frequency and sets its used bit; the bytes
        // under test are then written over it. The other way round, the encoder would overwrite
        // them.
        SetCommDataByChannel(*image, ctx, *data);
        image->Image.Write(0x800000 + c.offset, c.bytes);
        Decode();
        // The checks sit in lambdas, so a failure there would not say which case it belongs to.
        SCOPED_TRACE(c.what);
        c.check(data->ChannelList[0]);
    }
}

TEST_F(ChannelCodec, ASlotThatIsNotBcdLeavesOnlyThatChannelEmpty) {
    for (int i = 0; i < 3; ++i) data->ChannelList[static_cast<std::size_t>(i)] = PlainChannel(i + 1);
    Encode();
    // Only decimal digits may stand in a frequency. The A here, and the B in the offset of channel
    // 3, each make their whole channel unused, while channel 1 and the result of the run are
    // untouched.
    Poke(mem::ChannelSlot(1), {0x4A});         // receive frequency
    Poke(mem::ChannelSlot(2) + 4, {0x00, 0xB0});  // offset
    Decode();
    EXPECT_EQ(image->GetCommDataOK, -1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(data->ChannelList[0].Valid, 1);
    EXPECT_EQ(data->ChannelList[0].RX_Fre, 435.0125);
    EXPECT_EQ(data->ChannelList[1].Valid, 0);
    EXPECT_EQ(data->ChannelList[2].Valid, 0);
}

TEST_F(ChannelCodec, VfosAreAlwaysReadAndKeepTheirNames) {
    data->ChannelList[kVfoA] = PlainChannel(kVfoA + 1);
    data->ChannelList[kVfoA].Valid = 0;  // not in the bitmap
    SetFixedText(data->ChannelList[kVfoA].Name, "VFO name");
    Encode();
    EXPECT_EQ(At(mem::kChannelBitmap + 500), 0);
    // The encoder skipped the unused VFO, so its frequency is put into the slot by hand. The
    // decoder must find it without a bitmap bit, and must keep the name in the record, as the slot
    // holds none.
    image->SetFreBcd(mem::ChannelSlot(kVfoA), 145.5);
    Decode();
    EXPECT_EQ(data->ChannelList[kVfoA].Valid, 1);
    EXPECT_EQ(data->ChannelList[kVfoA].RX_Fre, 145.5);
    EXPECT_EQ(Text(data->ChannelList[kVfoA].Name), "VFO name");
    EXPECT_EQ(data->ChannelList[kVfoB].Valid, 1);  // zeros are a valid frequency
}

// An empty name gets the first "Channel n" not taken by the channels before it, so n need not be
// the channel's own number: channel 3 becomes "Channel 2". Names further on are not looked at,
// which is why channel 1 can get the name that channel 2 has stored.
TEST_F(ChannelCodec, UnnamedChannelsGetFreeDefaultNames) {
    for (int i = 0; i < 4; ++i) data->ChannelList[static_cast<std::size_t>(i)] = PlainChannel(i + 1);
    SetFixedText(data->ChannelList[0].Name, "");
    SetFixedText(data->ChannelList[1].Name, "Channel 1");
    SetFixedText(data->ChannelList[2].Name, "");
    SetFixedText(data->ChannelList[3].Name, "");
    Encode();
    Decode();
    EXPECT_EQ(Text(data->ChannelList[0].Name), "Channel 1");
    EXPECT_EQ(Text(data->ChannelList[1].Name), "Channel 1");  // a stored name stays as it is
    EXPECT_EQ(Text(data->ChannelList[2].Name), "Channel 2");
    EXPECT_EQ(Text(data->ChannelList[3].Name), "Channel 3");
}

TEST_F(ChannelCodec, DecoderDoesNothingAfterAFailure) {
    data->ChannelList[0] = PlainChannel(1);
    // The flag is 0 before the call, and the channel was not encoded. A decoder that ran on would
    // take the record out of use.
    image->GetCommDataOK = 0;
    Decode();
    EXPECT_EQ(data->ChannelList[0].Valid, 1);
    EXPECT_EQ(Text(data->ChannelList[0].Name), "Base");
}

TEST_F(ChannelCodec, TraceLinesWhileLogging) {
    // The clock gives a fixed "T", so each line ends in ":T" and can be compared as a whole.
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", [] { return std::string("T"); });
    ImageContext logged{notifier, text, ui, &log};
    data->ChannelList[1] = PlainChannel(2);
    SetCommDataByChannel(*image, logged, *data);
    Poke(mem::ChannelSlot(2), {0x0A});  // channel 3 is not in the bitmap: nothing read
    GetFreFromCommData(*image, logged, *data);
    EXPECT_EQ(log.LogCount(), 0u);  // off: nothing written

    log.LogEnabled = true;
    GetFreFromCommData(*image, logged, *data);
    std::vector<std::string> lines;
    // 40 lines are enough to reach the start of channel 3; the rest of the table is left out.
    for (std::size_t i = 0; i < log.LogCount() && lines.size() < 40; ++i) lines.emplace_back(log.Entry(i));
    // An unused channel leaves three lines, as index 0 does here; a used one, index 1, goes on
    // into the detail lines.
    const std::vector<std::string> start = {"ClearCH OK:T", "Get ChannelDadas0,0,0,0,0:T", "tempCHData.ID 1:T",
                                            "tempCHData.Valid0:T", "Get ChannelDadas1,0,0,0,1:T", "tempCHData.ID 2:T",
                                            "tempCHData.Valid1:T", "Start GetFreFromCommData Detail:T",
                                            "Init tempCHData:T", "tempCHData.RX_Fre OK:T"};
    // 10 + 30 lines are needed before indexing: the last one read below is at 33 + 4 = 37.
    ASSERT_GE(lines.size(), start.size() + 30);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(start.size())), start);
    const std::size_t end = start.size() + 23;
    EXPECT_EQ(lines[end - 1], "Return tempCHData:T");
    EXPECT_EQ(lines[end], "GetFreFromCommData Detail OK:T");
    EXPECT_EQ(lines[end + 1], "Valid tempCHData.Name,Base:T");
    EXPECT_EQ(lines[end + 2], "Valid tempCHData.Name OK,Base:T");
    EXPECT_EQ(lines[end + 3], "ChannelDadas:1 OK:T");
    EXPECT_EQ(lines[end + 4], "Get ChannelDadas2,0,0,0,2:T");
}

}  // namespace
}  // namespace k230r::testing
