/*
 * Encodes keys, encryption codes, GPS zones and repeater offsets from a DataSet into the radio
 * image, checks the raw bytes, and mostly decodes them again to compare. The image, context and
 * data come from the shared fixture. A failed step shows in two places: the image's OK flag drops
 * from -1 to 0 and the notifier receives a message. Some tests plant bytes in the image directly
 * to reach values the encoder would not write.
 */
#include "image/key_gps_offset_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/memory_map.h"
#include "image_fixture.h"

namespace k230r::testing {
namespace {

using KeyCodec = ImageTest;
using GpsOffsetCodec = ImageTest;

TEST_F(KeyCodec, AesKeys) {
    struct Case {
        const char* key;
        Byte keyId;
        std::vector<Byte> slotStart;  // bytes 0.. of the slot
        Byte byte32;
    };
    // Byte 0 of a slot is the key ID, the packed key starts at byte 1 and the digit count is at
    // byte 34. Digits are paired from the left and an odd last digit fills a byte alone: 63 digits
    // ending in ABC leave 0x0C in byte 32, while 64 digits leave 0xBC there.
    const std::vector<Case> cases = {
        {"0123456789ABCDEF", 3, {3, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x00}, 0},
        {"0", 0, {0, 0x00, 0x00}, 0},
        {"000000000000000000000000000000000000000000000000000000000000ABC", 1, {1, 0x00}, 0x0C},
        {"0000000000000000000000000000000000000000000000000000000000000ABC", 1, {1, 0x00}, 0xBC},
    };
    for (const auto& c : cases) {
        image->ClearCommImage();
        AesKeyData& k = data->AesKeyList[0];
        k.KeyKnown = 1;
        k.KeyID = c.keyId;
        SetFixedText(k.Key, c.key);
        // ID 0 stands for no key, so its expected length is 0 even though the text holds a digit.
        k.KeyLen = c.keyId == 0 ? 0 : static_cast<Byte>(std::string(c.key).size());
        SetCommDataByEMG_Code(*image, ctx, *data);
        ASSERT_EQ(image->SetCommDataOK, -1) << c.key;
        EXPECT_EQ(Bytes(mem::kAesKeySlots, c.slotStart.size()), c.slotStart) << c.key;
        EXPECT_EQ(At(mem::kAesKeySlots + 32), c.byte32) << c.key;
        EXPECT_EQ(At(mem::kAesKeySlots + 34), k.KeyLen) << c.key;
        EXPECT_EQ(At(mem::kAesBitmap), c.keyId != 0 ? 1 : 0) << c.key;

        DataSet* back = Fresh();
        // Set beforehand to show that decoding resets it.
        back->AesKeyList[0].KeyKnown = 1;
        GetEMG_CodeFromCommData(*image, ctx, *back);
        EXPECT_EQ(back->AesKeyList[0].KeyKnown, 0);
        EXPECT_EQ(back->AesKeyList[0].KeyID, c.keyId);
        EXPECT_EQ(back->AesKeyList[0].KeyLen, k.KeyLen);
        EXPECT_EQ(Text(back->AesKeyList[0].Key), k.KeyLen == 0 ? std::string() : std::string(c.key));
    }
    // Every slot is sent, used or not.
    EXPECT_EQ(image->TransferPassMap.Count(), 0x4000u / 16 + 2);
}

TEST_F(KeyCodec, AesKeyLengthPastTheSlotFails) {
    // A slot has room for 64 digits in 32 bytes, so 65 is the first length that cannot be right.
    // The message names slot 2, its address and a dump of its 64 bytes.
    Poke(mem::kAesKeySlots + 64 * 2 + 34, {65});
    GetEMG_CodeFromCommData(*image, ctx, *data);
    EXPECT_EQ(image->GetCommDataOK, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"GetEMG_CodeFromCommData_Error:2---\r\n24C4080\r\n" +
                                                   image->GetCommDataHexText(0x24C4080, 64)});
}

TEST_F(KeyCodec, KeysThatAreNotHexFail) {
    SetFixedText(data->AesKeyList[0].Key, "12G4");
    SetCommDataByEMG_Code(*image, ctx, *data);
    SetFixedText(data->Arc4KeyList[0].Key, "XYZ");
    SetCommDataByARC4(*image, ctx, *data);
    // Both encoders report a bad key with the same text, so the message does not tell which list
    // it came from.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"SetCommDataByEMG_CodeError", "SetCommDataByEMG_CodeError"}));
}

TEST_F(KeyCodec, Arc4KeysReadBackTenDigits) {
    Arc4KeyData& k = data->Arc4KeyList[1];
    k.KeyID = 9;
    SetFixedText(k.Key, "0A1b2C3d4E");
    data->Arc4KeyList[2].KeyID = 0;
    // The decoder returns ten digits whatever was entered. "ABC" is packed as AB 0C and comes back
    // as "AB0C000000". ID 0 leaves the bitmap bit clear, yet the key bytes are still written.
    SetFixedText(data->Arc4KeyList[2].Key, "ABC");
    SetCommDataByARC4(*image, ctx, *data);
    EXPECT_EQ(Bytes(mem::kArc4KeySlots + 16, 6), (std::vector<Byte>{9, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E}));
    EXPECT_EQ(At(mem::kArc4Bitmap), 0x02);
    GetARC4FromCommData(*image, ctx, *data);
    EXPECT_EQ(Text(data->Arc4KeyList[1].Key), "0A1B2C3D4E");
    EXPECT_EQ(Text(data->Arc4KeyList[2].Key), "AB0C000000");
    EXPECT_EQ(data->Arc4KeyList[1].KeyKnown, 0);
    EXPECT_TRUE(image->TransferPassMap.Test((mem::kArc4KeySlots + 4079) / 16));
}

TEST_F(KeyCodec, EncryptionCodesHighByteFirst) {
    // The two values go to separate tables: one has 2 bytes per entry, the other 40 bytes per
    // entry with the value at offset 16. Entry 31 checks both strides.
    data->EncryptionCodeList[0] = {0x1234, 0xABCD};
    data->EncryptionCodeList[31] = {0xFFFF, 0xFFFF};
    SetCommDataByEMG_Code1(*image, ctx, *data);
    EXPECT_EQ(Bytes(mem::kEncryptionCodeWords, 2), (std::vector<Byte>{0x12, 0x34}));
    EXPECT_EQ(Bytes(mem::kEncryptionKeyEntries + 16, 2), (std::vector<Byte>{0xAB, 0xCD}));
    EXPECT_EQ(Bytes(mem::kEncryptionCodeWords + 62, 2), (std::vector<Byte>{0xFF, 0xFF}));
    EXPECT_EQ(Bytes(mem::kEncryptionKeyEntries + 40 * 31 + 16, 2), (std::vector<Byte>{0xFF, 0xFF}));
    DataSet* back = Fresh();
    GetEMG_Code1FromCommData(*image, ctx, *back);
    EXPECT_EQ(back->EncryptionCodeList, data->EncryptionCodeList);

    // One more than 16 bits can hold.
    data->EncryptionCodeList[3].Code_N = 0x10000;
    SetCommDataByEMG_Code1(*image, ctx, *data);
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByEMG_CodeError"});
}

TEST_F(GpsOffsetCodec, GpsZones) {
    GpsZoneData& g = data->GpsZoneList[1];
    g.GpsEnable = 1;
    g.TargetZone = 255;
    g.LatiDegree = 52;
    g.LongtiKind = 1;
    g.Radius = 1000;
    // A negative radius must survive the round trip, so the field is read back as signed.
    data->GpsZoneList[2].Radius = -2;
    SetCommDataByZoneBars(*image, ctx, *data);
    // A slot is 32 bytes. The radius sits at byte 12, low byte first: 1000 is 0x3E8, stored as E8
    // 03 00 00.
    EXPECT_EQ(Bytes(mem::kGpsZoneSlots + 32, 16), (std::vector<Byte>{1, 255, 52, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0xE8, 0x03, 0, 0}));
    DataSet* back = Fresh();
    GetZoneBarsFromCommData(*image, ctx, *back);
    EXPECT_EQ(back->GpsZoneList[1], g);
    EXPECT_EQ(back->GpsZoneList[2].Radius, -2);

    data->GpsZoneList[0].LatiDegree = 256;
    SetCommDataByZoneBars(*image, ctx, *data);
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByEMG_CodeError"});
}

TEST_F(GpsOffsetCodec, RepeaterOffsets) {
    data->AutoRepeaterOffsetList[0] = 5.0;
    data->AutoRepeaterOffsetList[1] = 0.6;
    SetCommDataByAutoRepFreqs(*image, ctx, *data);
    // Offsets are stored in units of 10 Hz, low byte first: 5.0 MHz is 500000, or 0x0007A120, and
    // 0.6 MHz is 60000, or 0xEA60.
    EXPECT_EQ(Bytes(mem::kRepeaterOffsets, 8), (std::vector<Byte>{0x20, 0xA1, 0x07, 0x00, 0x60, 0xEA, 0x00, 0x00}));
    EXPECT_TRUE(image->TransferPassMap.Test((mem::kRepeaterOffsets + 999) / 16));
    struct Case {
        std::vector<Byte> bytes;
        Double offset;
    };
    for (const Case& c : std::vector<Case>{{{0x20, 0xA1, 0x07, 0x80}, 5.0},  // bit 31 is ignored
                                           {{0x00, 0x00, 0x00, 0x00}, 0.0},
                                           {{0x63, 0x00, 0x00, 0x00}, 0.0},  // below 1 kHz
                                           {{0x64, 0x00, 0x00, 0x00}, 0.001},
                                           {{0x80, 0xBA, 0x8C, 0x01}, 260.0},
                                           {{0x81, 0xBA, 0x8C, 0x01}, 0.0}}) {  // above 260 MHz
        image->Image.Write(mem::kRepeaterOffsets + 8, c.bytes);
        GetAutoRepFreqsFromCommData(*image, ctx, *data);
        EXPECT_DOUBLE_EQ(data->AutoRepeaterOffsetList[2], c.offset);
    }
    EXPECT_EQ(data->AutoRepeaterOffsetList[0], 5.0);
    EXPECT_EQ(data->AutoRepeaterOffsetList[1], 0.6);

    // A negative offset has no stored form, and 30000 MHz would be 3000000000 units, more than a
    // signed 32-bit number holds.
    for (Double bad : {-0.001, 30000.0}) {
        // The flag stays 0 after a failure, so without this reset the second value would prove
        // nothing.
        image->SetCommDataOK = -1;
        notifier.clear();
        data->AutoRepeaterOffsetList[5] = bad;
        SetCommDataByAutoRepFreqs(*image, ctx, *data);
        EXPECT_EQ(image->SetCommDataOK, 0) << bad;
        EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByAutoRepFreqsError"});
    }
}

}  // namespace
}  // namespace k230r::testing
