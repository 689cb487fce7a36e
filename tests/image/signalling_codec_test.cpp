/*
 * Checks how 5-tone, 2-tone and DTMF settings are turned into bytes of the radio image and read
 * back. A test usually fills a DataSet, runs an encoder on the shared image and compares bytes at
 * fixed addresses, then decodes into a second DataSet, so that what it reads must have come from
 * the image. Some tests poke raw bytes first, to reach values the encoder would not write.
 * Encoders and decoders also report through image flags, where -1 means no failure and 0 a failed
 * encode, so tests that reuse an image for several cases have to reset what the last case left.
 */
#include "image/signalling_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/memory_map.h"
#include "image_fixture.h"

namespace k230r::testing {
namespace {

using SignallingCodec = ImageTest;

// Runs the three encoders in a row on one image, whatever the earlier ones reported. A test using
// it therefore also sees whether one encoder disturbs the bytes or messages of another.
void EncodeSignalling(RadioImage& image, const ImageContext& ctx, DataSet& data) {
    SetCommDataBy5Tone(image, ctx, data);
    SetCommDataBy2Tone(image, ctx, data);
    SetCommDataByDTMF(image, ctx, data);
}

// Sets text and length together, because a code carries its length separately from its characters.
// "1E" gives Length 2; the terminating zero is not counted.
void SetDtmfCode(DtmfCodeData& code, const char* digits) {
    SetFixedText(code.Code, digits);
    code.Length = static_cast<Integer>(std::string(digits).size());
}

// Pins the layout one field at a time: each case gives a name, a change to the settings, an
// address and the bytes expected from there on. Multi-byte expectations also show the neighbours,
// so a shifted field shows up as a mismatch.
TEST_F(SignallingCodec, EachFieldLandsAtItsAddressOnly) {
    using D = DataSet;
    const std::vector<FieldCase> cases = {
        {"5-tone Spare_Byte0", [](D& d) { d.RadioSettings.FiveTone.Spare_Byte0 = 1; }, 0x24C1020, {1}},
        {"5-tone UncodeToneSet", [](D& d) { d.RadioSettings.FiveTone.UncodeToneSet = 2; }, 0x24C1022, {2}},
        {"5-tone self ID",
         [](D& d) {
             // The count has to be set along with the digits, since the two are separate fields.
             // The count lands at 0x24C1023, UncodeToneLong (here 0) at 0x24C1024, and the digits
             // follow from 0x24C1025, one per byte.
             d.RadioSettings.FiveTone.UncodeToneCount = 3;
             SetFixedText(d.RadioSettings.FiveTone.UncodeTones, "123");
         },
         0x24C1023, {3, 0, 1, 2, 3}},
        {"5-tone UncodeToneLong", [](D& d) { d.RadioSettings.FiveTone.UncodeToneLong = 70; }, 0x24C1024, {70}},
        {"5-tone EndTM", [](D& d) { d.RadioSettings.FiveTone.EndTM = 20; }, 0x24C102C, {20}},
        {"5-tone FirstDelay", [](D& d) { d.RadioSettings.FiveTone.FirstDelay = 21; }, 0x24C102F, {21}},
        {"5-tone ANI_InterChar", [](D& d) { d.RadioSettings.FiveTone.ANI_InterChar = 13; }, 0x24C1031, {13}},
        {"5-tone UncodeCheckBits", [](D& d) { d.RadioSettings.FiveTone.UncodeCheckBits = 0x7F; }, 0x24C1037, {0x7F}},
        {"5-tone Encode_Check2", [](D& d) { d.RadioSettings.FiveTone.Encode_Check2 = 1; }, 0x24C1038, {1}},
        {"5-tone DefineTS 0", [](D& d) { d.RadioSettings.FiveTone.DefineTS[0] = 24000; }, 0x24C1000, {0xC0, 0x5D}},
        {"5-tone DefineTS 15", [](D& d) { d.RadioSettings.FiveTone.DefineTS[15] = 9300; }, 0x24C101E, {0x54, 0x24}},
        {"PTT ID start", [](D& d) { d.RadioSettings.FiveTone.InfoStart.ToneSet = 2; }, 0x24C1041, {2}},
        {"PTT ID end",
         [](D& d) {
             // PTT ID tones are packed two to a byte, high half first. Five tones "12345" give 12
             // 34 5E, the spare half being filled with E. The 70 between count and tones is the
             // tone time that goes out although this case sets none.
             d.RadioSettings.FiveTone.InfoEnd.ToneCount = 5;
             SetFixedText(d.RadioSettings.FiveTone.InfoEnd.Tones, "12345");
         },
         0x24C1062, {5, 70, 0x12, 0x34, 0x5E}},
        {"PTT ID codes carry no name", [](D& d) { SetFixedText(d.RadioSettings.FiveTone.InfoStart.ToneShow, "NAME"); },
         0x24C1058, {0}},
        {"information code 1", [](D& d) { d.RadioSettings.FiveTone.InfoCode[0].CodeType = 3; }, 0x24C0D00, {3}},
        {"information code 16",
         [](D& d) {
             // Information codes use one byte per tone, unlike the packed PTT ID, so "AB" becomes
             // 10, 11. Slots are 32 bytes apart: 0x24C0D00 + 15 * 32 + 2 = 0x24C0EE2 is the count
             // of the sixteenth.
             d.RadioSettings.FiveTone.InfoCode[15].ToneCount = 2;
             SetFixedText(d.RadioSettings.FiveTone.InfoCode[15].Tones, "AB");
         },
         0x24C0EE2, {2, 10, 11}},
        {"information code name", [](D& d) { SetFixedText(d.RadioSettings.FiveTone.InfoCode[1].ToneShow, "FN"); },
         0x24C0D30, {'F', 'N', 0x20, 0x20, 0x20, 0x20, 0x20}},
        {"2-tone Tone1", [](D& d) { d.RadioSettings.TwoTone.Tone1 = 5; }, 0x24C1299, {5}},
        {"2-tone DecodeType", [](D& d) { d.RadioSettings.TwoTone.DecodeType = 1; }, 0x24C129F, {1}},
        {"2-tone decode tones are not sent", [](D& d) { d.RadioSettings.TwoTone.Decode_FirstTone = 321.7; }, 0x24C1290, {0}},
        {"DTMF InterCode", [](D& d) { d.RadioSettings.Dtmf.InterCode = 10; }, 0x24C1080, {10}},
        {"DTMF GroupCode", [](D& d) { d.RadioSettings.Dtmf.GroupCode = 15; }, 0x24C1081, {15}},
        {"DTMF UncodeAck", [](D& d) { d.RadioSettings.Dtmf.UncodeAck = 2; }, 0x24C1082, {2}},
        {"DTMF TM", [](D& d) { d.RadioSettings.Dtmf.TM = 20; }, 0x24C1083, {20}},
        {"DTMF EncodeDelay", [](D& d) { d.RadioSettings.Dtmf.EncodeDelay = 250; }, 0x24C1084, {250}},
        {"DTMF DECTM", [](D& d) { d.RadioSettings.Dtmf.DECTM = 10; }, 0x24C1085, {10}},
        {"DTMF self ID", [](D& d) { SetFixedText(d.RadioSettings.Dtmf.ID, "12"); }, 0x24C1086, {1, 2, 0}},
        {"DTMF D_Code", [](D& d) { d.RadioSettings.Dtmf.D_Code = 9; }, 0x24C108D, {9}},
        {"DTMF Speed is not here", [](D& d) { d.RadioSettings.Dtmf.Speed = 9; }, 0x24C108E, {0}},
        {"DTMF start code", [](D& d) { SetDtmfCode(d.RadioSettings.Dtmf.EncStart, "1E"); }, 0x24C1090, {1, 14}},
        {"DTMF stun code", [](D& d) { SetDtmfCode(d.RadioSettings.Dtmf.Stun, "F"); }, 0x24C10C0, {15}},
        {"DTMF code 16", [](D& d) { SetDtmfCode(d.RadioSettings.Dtmf.EncInfo[15], "0A"); }, 0x25005F0, {0, 10}},
    };
    // The pairs are the areas the encoders may write to, as start and size. The last one,
    // 0x2500500 with 0x100, holds the sixteen DTMF codes of 16 bytes each. A field moved outside
    // these areas needs its area added here.
    ExpectEachFieldAtItsAddress(EncodeSignalling, {{0x24C0000, 0x1080}, {0x24C1080, 0x50}, {0x24C1100, 0x1A0},
                                                    {0x24C2400, 0x210}, {0x2500500, 0x100}},
                                cases);
}

// When the count is larger than the text, the missing tones become E. This is not undone on
// reading: "123" with a count of 5 comes back as "123EE".
TEST_F(SignallingCodec, FiveToneCodesAreFilledWithTheRepeatTone) {
    FiveToneSettingsData& f = data->RadioSettings.FiveTone;
    FiveToneIdData& id = f.Info[0];
    id.Valid = 1;
    id.ToneSet = 4;
    id.ToneCount = 5;
    id.ToneLong = 80;
    SetFixedText(id.Tones, "123");
    SetFixedText(id.ToneShow, "Alpha");
    f.InfoCode[0].ToneCount = 5;
    SetFixedText(f.InfoCode[0].Tones, "12");
    SetCommDataBy5Tone(*image, ctx, *data);
    // Packed form of an encode ID: tone set 4, count 5, time 80 from offset 1 on, then the tones
    // from offset 4 as 12 3E EE. The half byte past the fifth tone is E as well.
    EXPECT_EQ(Bytes(mem::kFiveToneIds, 7), (std::vector<Byte>{0, 4, 5, 80, 0x12, 0x3E, 0xEE}));
    // The name of an encode ID ends in a zero before the space padding, and another zero closes
    // the eight bytes. Information code names are padded differently, so the two cannot share one
    // expectation.
    EXPECT_EQ(Bytes(mem::kFiveToneIds + 24, 8), (std::vector<Byte>{'A', 'l', 'p', 'h', 'a', 0, ' ', 0}));
    EXPECT_EQ(At(mem::kFiveToneIdBitmap), 0x01);
    // The same fill in the unpacked form: count 5 at offset 2, then 1, 2 and E (14) in a byte
    // each.
    EXPECT_EQ(Bytes(mem::kFiveToneInfoCodes, 8), (std::vector<Byte>{0, 0, 5, 1, 2, 14, 14, 14}));
    EXPECT_EQ(Bytes(mem::kFiveToneInfoCodes + 16, 7), std::vector<Byte>(7, 0));  // an empty name
    // The transfer map has one bit per 16-byte block, hence the division. The bitmap's block must
    // be marked as well as the ID's own.
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kFiveToneIds / 16));
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kFiveToneIdBitmap / 16));

    DataSet* back = Fresh();
    // Plants a value in an entry whose bitmap bit is clear, to tell a decoder that skips the entry
    // from one that overwrites it.
    SetFixedText(back->RadioSettings.FiveTone.Info[1].Tones, "99");
    Get5ToneFromCommData(*image, ctx, *back);
    const FiveToneSettingsData& r = back->RadioSettings.FiveTone;
    EXPECT_EQ(r.Info[0].Valid, 1);
    EXPECT_EQ(r.Info[0].ToneSet, 4);
    EXPECT_EQ(Text(r.Info[0].Tones), "123EE");
    EXPECT_EQ(Text(r.Info[0].ToneShow), "Alpha");
    EXPECT_EQ(r.Info[1].Valid, 0);
    EXPECT_EQ(Text(r.Info[1].Tones), "99");  // not used: kept
    EXPECT_EQ(Text(r.InfoCode[0].Tones), "12EEE");
    EXPECT_EQ(Text(r.InfoCode[0].ToneShow), "");
}

// A time of 20 or 101 is replaced by 70, on writing as well as on reading. Writing corrects just
// the image; the caller's settings still hold 20.
TEST_F(SignallingCodec, ToneTimeOutsideItsRangeGoesAs70) {
    FiveToneIdData& id = data->RadioSettings.FiveTone.Info[1];
    id.Valid = 1;
    id.ToneLong = 20;
    SetCommDataBy5Tone(*image, ctx, *data);
    EXPECT_EQ(At(mem::kFiveToneIds + 32 + 3), 70);
    EXPECT_EQ(id.ToneLong, 20);
    DataSet* back = Fresh();
    Get5ToneFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RadioSettings.FiveTone.Info[1].ToneLong, 70);
    Poke(mem::kFiveToneIds + 32 + 3, {101});
    Get5ToneFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->RadioSettings.FiveTone.Info[1].ToneLong, 70);
}

// Asks for more tones than a slot holds and checks that the count is cut and the neighbouring
// bytes survive. The limits are 40 tones for an encode ID, 13 for an information code and 7 for
// the self ID.
TEST_F(SignallingCodec, CountsPastTheirSlotsStayInside) {
    FiveToneSettingsData& f = data->RadioSettings.FiveTone;
    f.Info[0].Valid = 1;
    f.Info[0].ToneCount = 60;
    SetFixedText(f.Info[0].Tones, std::string(40, '7'));
    f.InfoCode[0].ToneCount = 20;
    SetFixedText(f.InfoCode[0].Tones, std::string(13, '3'));
    f.UncodeToneCount = 9;
    SetFixedText(f.UncodeTones, "1234567");
    // Marks the bytes beyond the slots with 0xAA so that an overrun becomes visible. Info[1] is
    // not valid, so encoding must leave its 32 bytes as they are.
    image->Image.Write(mem::kFiveToneIds + 32, std::vector<Byte>(32, 0xAA));  // the next encode ID
    image->Image.Write(mem::kFiveToneInfoCodes + 23, std::vector<Byte>(9, 0xAA));
    SetCommDataBy5Tone(*image, ctx, *data);
    ASSERT_EQ(image->SetCommDataOK, -1);
    EXPECT_EQ(At(mem::kFiveToneIds + 2), 40);
    // 40 packed tones fill 20 bytes, offsets 4 to 23, right up to the name at offset 24. One more
    // byte would overwrite the name.
    EXPECT_EQ(Bytes(mem::kFiveToneIds + 4, 20), std::vector<Byte>(20, 0x77));
    EXPECT_EQ(Bytes(mem::kFiveToneIds + 32, 32), std::vector<Byte>(32, 0xAA));
    EXPECT_EQ(At(mem::kFiveToneInfoCodes + 2), 13);
    EXPECT_EQ(Bytes(mem::kFiveToneInfoCodes + 3, 13), std::vector<Byte>(13, 3));
    EXPECT_EQ(Bytes(mem::kFiveToneInfoCodes + 23, 9), std::vector<Byte>(9, 0xAA));
    // A count of 9 goes out as 7, then the time byte and seven digits. The last 0 is EndTM at
    // 0x24C102C, which an eighth digit would hit.
    EXPECT_EQ(Bytes(0x24C1023, 10), (std::vector<Byte>{7, 0, 1, 2, 3, 4, 5, 6, 7, 0}));

    // Read back, the counts stay inside the slots too; an erased count of a code reads 0.
    Poke(mem::kFiveToneIds + 2, {200});
    Poke(mem::kFiveToneInfoCodes + 2, {50});
    Poke(mem::kFiveToneInfoCodes + 32 + 2, {0xFF});
    Poke(0x24C1023, {9});
    DataSet* back = Fresh();
    Get5ToneFromCommData(*image, ctx, *back);
    const FiveToneSettingsData& r = back->RadioSettings.FiveTone;
    // The poked counts 200, 50 and 9 are cut to 40, 13 and 7, the same limits as on writing.
    EXPECT_EQ(r.Info[0].ToneCount, 40);
    EXPECT_EQ(Text(r.Info[0].Tones), std::string(40, '7'));
    EXPECT_EQ(r.InfoCode[0].ToneCount, 13);
    EXPECT_EQ(r.InfoCode[1].ToneCount, 0);
    EXPECT_EQ(r.UncodeToneCount, 7);
    EXPECT_EQ(Text(r.UncodeTones), "1234567");
}

// The self ID is decimal, so its missing digits become 0 rather than E. "12" with a count of 4
// reads back as "1200"; the count decides how many of the seven stored digits are taken.
TEST_F(SignallingCodec, ShortSelfIdIsFilledWithZeros) {
    FiveToneSettingsData& f = data->RadioSettings.FiveTone;
    f.UncodeToneCount = 4;
    SetFixedText(f.UncodeTones, "12");
    SetCommDataBy5Tone(*image, ctx, *data);
    ASSERT_EQ(image->SetCommDataOK, -1);
    EXPECT_EQ(Bytes(0x24C1025, 7), (std::vector<Byte>{1, 2, 0, 0, 0, 0, 0}));
    DataSet* back = Fresh();
    Get5ToneFromCommData(*image, ctx, *back);
    EXPECT_EQ(Text(back->RadioSettings.FiveTone.UncodeTones), "1200");
}

// A table entry of 0x8000 (bytes 00 80) counts as not set: the decoder puts in 11600 for entry 2
// and logs the address, 0x24C1000 + 2 * 2 = 0x24C1004. It is not a failure, so GetCommDataOK stays
// -1. The ordinary value 0x0010 reads as 16 without a log entry.
TEST_F(SignallingCodec, ToneNotSetReadsTheNewDataSetTone) {
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", [] { return std::string("T"); });
    log.LogEnabled = true;
    ImageContext traced{notifier, text, ui, &log};
    Poke(mem::kFiveToneTable, {0x10, 0x00});
    Poke(mem::kFiveToneTable + 4, {0x00, 0x80});
    Get5ToneFromCommData(*image, traced, *data);
    EXPECT_EQ(image->GetCommDataOK, -1);
    EXPECT_EQ(data->RadioSettings.FiveTone.DefineTS[0], 16);
    EXPECT_EQ(data->RadioSettings.FiveTone.DefineTS[2], 11600);
    ASSERT_EQ(log.LogCount(), 1u);
    EXPECT_NE(log.Entry(0).find("24C1004"), std::string::npos);
}

// Out-of-range DTMF values are replaced without an error, and the replacement can depend on the
// direction. A bad GroupCode goes out as 255 but is read as 10, while a bad InterCode becomes 14
// both ways.
TEST_F(SignallingCodec, DtmfCorrections) {
    struct Case {
        const char* field;
        // A pointer to member lets one loop set and check a different field for each row.
        Integer DtmfSettingsData::*member;
        Integer value;
        std::uint32_t address;
        Byte stored;
    };
    using S = DtmfSettingsData;
    for (const Case& c : std::vector<Case>{{"InterCode", &S::InterCode, 15, 0x24C1080, 15},
                                           {"InterCode", &S::InterCode, 9, 0x24C1080, 14},
                                           {"GroupCode", &S::GroupCode, 255, 0x24C1081, 255},
                                           {"GroupCode", &S::GroupCode, 7, 0x24C1081, 255},
                                           {"UncodeAck", &S::UncodeAck, 3, 0x24C1082, 0},
                                           {"EncodeDelay", &S::EncodeDelay, 251, 0x24C1084, 0}}) {
        // Restores the tables before each row, so that a bad value from the row before is not
        // encoded again.
        ResetImageTables(*data);
        data->RadioSettings.Dtmf.*c.member = c.value;
        SetCommDataByDTMF(*image, ctx, *data);
        EXPECT_EQ(At(c.address), c.stored) << c.field << " " << c.value;
        EXPECT_EQ(data->RadioSettings.Dtmf.*c.member, c.value);  // the settings keep theirs
    }
    struct Read {
        const char* field;
        Integer DtmfSettingsData::*member;
        std::uint32_t address;
        Byte radio;
        Integer value;
    };
    for (const Read& c : std::vector<Read>{{"InterCode", &S::InterCode, 0x24C1080, 10, 10},
                                           {"InterCode", &S::InterCode, 0x24C1080, 16, 14},
                                           {"GroupCode", &S::GroupCode, 0x24C1081, 255, 255},
                                           {"GroupCode", &S::GroupCode, 0x24C1081, 3, 10},
                                           {"UncodeAck", &S::UncodeAck, 0x24C1082, 3, 0},
                                           {"EncodeDelay", &S::EncodeDelay, 0x24C1084, 250, 250},
                                           {"EncodeDelay", &S::EncodeDelay, 0x24C1084, 251, 0}}) {
        Poke(c.address, {c.radio});
        GetDTMFFromCommData(*image, ctx, *data);
        // The conversion to int makes the failure message print the byte as a number, not as a
        // character.
        EXPECT_EQ(data->RadioSettings.Dtmf.*c.member, c.value) << c.field << " " << int{c.radio};
    }
    struct Id {
        std::vector<Byte> radio;
        const char* id;
    };
    // One byte above 9 spoils the whole self ID: 1, 0x0A, 2 reads as "000", not "102" or "1".
    for (const Id& c : std::vector<Id>{{{1, 2, 0}, "120"}, {{9, 0, 9}, "909"}, {{1, 0x0A, 2}, "000"}}) {
        image->Image.Write(0x24C1086, c.radio);
        GetDTMFFromCommData(*image, ctx, *data);
        EXPECT_EQ(Text(data->RadioSettings.Dtmf.ID), c.id);
    }
}

// DTMF codes take one byte per digit, and 0xFF ends a code shorter than its 16-byte slot. The
// 16-digit Kill code leaves no room for that mark, so the decoder must also stop at the end of the
// slot.
TEST_F(SignallingCodec, DtmfCodesBothWays) {
    DtmfSettingsData& d = data->RadioSettings.Dtmf;
    SetDtmfCode(d.EncInfo[0], "123E");
    SetDtmfCode(d.Kill, "ABCDEF0123456789");
    SetCommDataByDTMF(*image, ctx, *data);
    EXPECT_EQ(Bytes(mem::kDtmfCodes, 5), (std::vector<Byte>{1, 2, 3, 14, 0xFF}));
    // Block 15 belongs to the sixteenth code, which is empty here: the code area is marked for
    // transfer even where no code was entered.
    EXPECT_TRUE(image->TransferPassMap.Test(mem::kDtmfCodes / 16 + 15));
    EXPECT_TRUE(image->TransferPassMap.Test(0x24C10C0 / 16));
    DataSet* back = Fresh();
    GetDTMFFromCommData(*image, ctx, *back);
    EXPECT_EQ(Text(back->RadioSettings.Dtmf.EncInfo[0].Code), "123E");
    EXPECT_EQ(back->RadioSettings.Dtmf.EncInfo[0].Length, 4);
    EXPECT_EQ(Text(back->RadioSettings.Dtmf.Kill.Code), "ABCDEF0123456789");
    EXPECT_EQ(back->RadioSettings.Dtmf.EncInfo[1].Length, 0);
}

// Frequencies are stored in tenths of a hertz as 16-bit values, low byte first. 321.7 becomes 3217
// = 0x0C91, stored as 91 0C, and 6553.5 becomes 65535, the largest that fits.
TEST_F(SignallingCodec, TwoToneEntries) {
    TwoToneEncodeData& e = data->RadioSettings.TwoTone.Inf[0];
    e.Valid = 1;
    e.FirstTone = 321.7;
    e.SecondTone = 928.1;
    SetFixedText(e.ToneShow, "Call");
    TwoToneDecodeData& d = data->TwoToneDecodeList[15];
    d.Valid = 1;
    d.FirstTone = 6553.5;
    d.SecondTone = 0.0;
    d.Decode_ACK = 2;
    SetFixedText(d.ToneShow, std::string(16, 'n'));
    SetCommDataBy2Tone(*image, ctx, *data);
    EXPECT_EQ(Bytes(mem::kTwoToneEntries, 13), (std::vector<Byte>{0x91, 0x0C, 0x41, 0x24, 0, 0, 0, 0, 'C', 'a', 'l', 'l', 0}));
    EXPECT_EQ(At(mem::kTwoToneBitmap), 0x01);
    const std::uint32_t slot = mem::kTwoToneDecodeSlots + 15 * 32;
    // A decode slot has its name right after Decode_ACK, at offset 5, whereas an encode entry has
    // it at offset 8. All 16 characters are kept, with a zero after them.
    EXPECT_EQ(Bytes(slot, 5), (std::vector<Byte>{0xFF, 0xFF, 0, 0, 2}));
    EXPECT_EQ(Bytes(slot + 5, 17), [] {
        std::vector<Byte> name(16, 'n');
        name.push_back(0);
        return name;
    }());
    // Bit 15 of the bitmap is the top bit of the second byte, hence 00 80.
    EXPECT_EQ(Bytes(mem::kTwoToneDecodeBitmap, 2), (std::vector<Byte>{0x00, 0x80}));

    DataSet* back = Fresh();
    // This tone is not part of the image, so reading must clear the old value to 0.0 instead of
    // leaving it.
    back->RadioSettings.TwoTone.Decode_FirstTone = 321.7;
    SetFixedText(back->TwoToneDecodeList[3].ToneShow, "kept");
    Get2ToneFromCommData(*image, ctx, *back);
    const TwoToneSettingsData& s = back->RadioSettings.TwoTone;
    EXPECT_EQ(s.Decode_FirstTone, 0.0);
    // The comparison is exact, so the decoder has to arrive at the same double as the literal; a
    // scaling with a different rounding would fail here.
    EXPECT_EQ(s.Inf[0].FirstTone, 321.7);
    EXPECT_EQ(s.Inf[0].SecondTone, 928.1);
    EXPECT_EQ(Text(s.Inf[0].ToneShow), "Call");
    // Reading numbers the encode entries from 1 but the decode list from 0, and does so for
    // entries not in use too.
    EXPECT_EQ(s.Inf[23].ID, 24);
    EXPECT_EQ(back->TwoToneDecodeList[15].ID, 15);
    EXPECT_EQ(back->TwoToneDecodeList[15].FirstTone, 6553.5);
    EXPECT_EQ(back->TwoToneDecodeList[15].Decode_ACK, 2);
    EXPECT_EQ(Text(back->TwoToneDecodeList[15].ToneShow), std::string(16, 'n'));
    EXPECT_EQ(Text(back->TwoToneDecodeList[3].ToneShow), "kept");
}

// Values that cannot be stored and have no replacement make the encode fail. Since all three
// encoders run for each case, the single expected message also shows that the other two stayed
// silent.
TEST_F(SignallingCodec, FailuresAreReportedByTheirEncoder) {
    struct Case {
        const char* name;
        std::function<void(DataSet&)> set;
        bool doubleByteSystem;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"a tone that is no hex digit",
         [](DataSet& d) {
             d.RadioSettings.FiveTone.Info[0].Valid = 1;
             d.RadioSettings.FiveTone.Info[0].ToneCount = 3;
             SetFixedText(d.RadioSettings.FiveTone.Info[0].Tones, "12G");
         },
         false, "SetCommDataBy5ToneError"},
        {"a self ID that is no number",
         [](DataSet& d) {
             d.RadioSettings.FiveTone.UncodeToneCount = 2;
             SetFixedText(d.RadioSettings.FiveTone.UncodeTones, "1A");
         },
         false, "SetCommDataBy5ToneError"},
        {"a 5-tone value beyond a byte", [](DataSet& d) { d.RadioSettings.FiveTone.StopTime = 256; }, false,
         "SetCommDataBy5ToneError"},
        {"a two-byte character in a name",
         [](DataSet& d) {
             d.RadioSettings.FiveTone.Info[5].Valid = 1;
             // Needs the Chinese codec below, where the character takes two bytes; the encoder
             // refuses it in a name.
             SetFixedText(d.RadioSettings.FiveTone.Info[5].ToneShow, u"中");
         },
         true, "SetCommDataBy5ToneError"},
        {"a 2-tone frequency of 6553.6 Hz",
         [](DataSet& d) {
             d.RadioSettings.TwoTone.Inf[2].Valid = 1;
             // 6553.6 Hz would be 65536 tenths, one more than 16 bits can hold.
             d.RadioSettings.TwoTone.Inf[2].SecondTone = 6553.6;
         },
         false, "SetCommDataBy2ToneError"},
        {"a negative 2-tone frequency",
         [](DataSet& d) {
             d.TwoToneDecodeList[0].Valid = 1;
             d.TwoToneDecodeList[0].FirstTone = -1.0;
         },
         false, "SetCommDataBy2ToneError"},
        {"a DTMF code that is no hex digit", [](DataSet& d) { SetDtmfCode(d.RadioSettings.Dtmf.EncInfo[3], "1*"); }, false,
         "SetCommDataByDTMFError"},
        {"a DTMF self ID that is no number", [](DataSet& d) { SetFixedText(d.RadioSettings.Dtmf.ID, "1#"); }, false,
         "SetCommDataByDTMFError"},
        {"a DTMF value beyond a byte", [](DataSet& d) { d.RadioSettings.Dtmf.TM = -1; }, false, "SetCommDataByDTMFError"},
    };
    RadioTextCodec chinese{LocaleInputs{"804", 10, ""}};
    const ImageContext chineseCtx{notifier, chinese, ui};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one image and one data set. The tables are reset before the case makes
        // its change, which would otherwise be wiped, and the image, transfer map, flag and
        // messages are cleared so that the checks see this case alone.
        ResetImageTables(*data);
        c.set(*data);
        image->ClearCommImage();
        image->TransferPassMap.Clear();
        image->SetCommDataOK = -1;
        notifier.clear();
        EncodeSignalling(*image, c.doubleByteSystem ? chineseCtx : ctx, *data);
        EXPECT_EQ(image->SetCommDataOK, 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.text});
    }
}

}  // namespace
}  // namespace k230r::testing
