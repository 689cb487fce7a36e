// Whatever a read from the radio gives, the data file keeps: random bytes in each memory area,
// decoded as a read decodes them, always save, and the saved file reads back to exactly what was
// written (a second save of what it gave is the same bytes).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "contact_fixture.h"
#include "files/body_reader.h"
#include "files/body_writer.h"
#include "image/comm_masters.h"
#include "image/memory_map.h"

namespace k230r::testing {
namespace {

struct MemoryArea {
    const char* name;
    std::vector<ImageArea> runs;
};

// Each list's first slots with their used marks, and every settings block.
std::vector<MemoryArea> RandomisedAreas() {
    using namespace mem;
    return {
        {"channels",
         {{ChannelSlot(0), 128 * kChannelSlotSize},
          {ChannelSlot(0) + kChannelSecondHalf, 128 * kChannelSlotSize},
          {ChannelSlot(4000), 2 * kChannelSlotSize},
          {ChannelSlot(4000) + kChannelSecondHalf, 2 * kChannelSlotSize},
          {kChannelBitmap, 16},
          {kChannelBitmap + 500, 1}}},
        {"zones",
         {{kZoneMemberLists, 8 * kZoneMemberListSize},
          {kZoneNames, 8 * kZoneNameSize},
          {kZoneAPositions, 16},
          {kZoneBPositions, 16},
          {kZoneBitmap, 1},
          {kZoneHideBitmap, 1}}},
        {"radio IDs", {{kRadioIdSlots, 250 * kRadioIdSlotSize}, {kRadioIdBitmap, kRadioIdBitmapSize}}},
        {"address book", {{kBookOrder, kBookControlSize}, {kBookUsed, kBookControlSize}, {kBookSlots, 128 * kBookSlotSize}}},
        {"talk groups", {{TalkGroupSlot(0), 16 * kTalkGroupSlotSize}, {kTalkGroupOrder, 16 * kTalkGroupOrderSize}, {kTalkGroupBitmap, 2}}},
        {"messages", {{kSmsIndex, 16 * kSmsIndexSize}, {kSmsUsed, kSmsUsedMarked}, {kSmsHead, 16}, {kSmsTexts, 8 * kSmsTextSlotSize}}},
        {"FM channels", {{kFmSlots, kFmUsedBitmap + 2 * kFmBitmapSize - kFmSlots}}},
        {"AES keys", {{kAesKeySlots, 16 * kAesKeySlotSize}, {kAesBitmap, 2}}},
        {"ARC4 keys", {{kArc4KeySlots, kArc4KeysMarked}, {kArc4Bitmap, kKeyBitmapSize}}},
        {"encryption codes", {{kEncryptionCodeWords, kEncryptionCodesMarked}, {kEncryptionKeyEntries, kEncryptionKeysMarked}}},
        {"GPS zones", {{kGpsZoneSlots, kGpsZonesMarked}}},
        {"repeater offsets", {{kRepeaterOffsets, kRepeaterOffsetsMarked}}},
        {"optional settings",
         {{kOptionalSettings, kOptionalSettingsMarked},
          {kPowerOnLines, kPowerOnLinesMarked},
          {kGpsTemplate, kGpsTemplateMarked},
          {kExtraOptions, kExtraOptionsMarked}}},
        {"APRS", {{kAprsSettings, kAprsSettingsMarked}, {kAprsText, kAprsTextMarked}, {kAprsFilters, kAprsFiltersMarked}}},
        {"roaming",
         {{kRoamingChannelSlots, 250 * kRoamingChannelSlotSize},
          {kRoamingChannelBitmap, kRoamingChannelBitmapSize},
          {kRoamingZoneSlots, 64 * kRoamingZoneSlotSize},
          {kRoamingZoneBitmap, kRoamingZoneBitmapSize}}},
        {"5-tone",
         {{kFiveToneIds, 100 * kFiveToneSlotSize},
          {kFiveToneIdBitmap, 16},
          {kFiveToneInfoCodes, kFiveToneInfoCodesMarked},
          {kFiveToneTable, 3 * kFiveToneBlock}}},
        {"2-tone",
         {{kTwoToneEntries, 24 * kTwoToneEntrySize},
          {kTwoToneBitmap, kTwoToneBlock},
          {kTwoToneSettingsBlock, kTwoToneBlock},
          {kTwoToneDecodeSlots, 16 * kTwoToneDecodeSize},
          {kTwoToneDecodeBitmap, kTwoToneBlock}}},
        {"DTMF", {{kDtmfSettings, 16}, {kDtmfSpecialCodes, kDtmfSpecialCodesSize}, {kDtmfCodes, kDtmfCodesMarked}}},
        {"scan lists", {{ScanListSlot(0), 16 * kScanListSlotSize}, {kScanListBitmap, 2}}},
        {"one-touch", {{kOneTouch, kOneTouchMarked}, {kStateTextBitmap, kStateTextBitmapSize}}},
        {"alarm", {{kAlarm, kAlarmMarked}, {kAlarmContact, kAlarmContactMarked}}},
        {"receive groups", {{kRxGroupListSlots, 16 * kRxGroupListSlotSize}, {kRxGroupBitmap, 2}}},
    };
}

// Some of every list, so that the areas not made random decode as a radio's would.
void SomeOfEachList(DataSet& d) {
    for (int i = 0; i < 3; ++i) {
        ChannelData& c = d.ChannelList[static_cast<std::size_t>(i)];
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        c.RX_Fre = 440.0 + i;
        c.Type = static_cast<Integer>(i % 2);
        SetFixedText(c.Name, "CH " + std::to_string(i + 1));
    }
    ZoneData& zone = d.ZoneList[0];
    zone.Valid = 1;
    zone.CHs = 2;
    zone.CH_Index[0] = 0;
    zone.CH_Index[1] = 1;
    SetFixedText(zone.ZoneName, "Zone");
    d.RadioIDList[0].Valid = 1;
    d.RadioIDList[0].Code = 1234;
    d.TalkGroupList[0] = Contact(100, 1, "Group");
    d.FMChannelList[0].Valid = 1;
    d.FMChannelList[0].RxFre = 98.5;
    d.AutoRepeaterOffsetList[0] = 5.0;
    d.GpsZoneList[0].Radius = 500;
}

// Bytes of one of five kinds, so that areas whose decoders check their bytes are taken too: any
// byte; two decimal digits (BCD numbers); mostly 0; any byte or two decimal digits; below 32
// (counts and lengths that fit).
constexpr int kByteKinds = 5;
Byte RandomByte(std::mt19937& rng, int kind) {
    const auto any = static_cast<Byte>(rng());
    const auto digits = static_cast<Byte>((rng() % 10) << 4 | (rng() % 10));
    switch (kind) {
        case 1: return digits;
        case 2: return rng() % 4 == 0 ? any : 0;
        case 3: return rng() % 2 == 0 ? any : digits;
        case 4: return static_cast<Byte>(any % 32);
        default: return any;
    }
}

class ReadThenSave : public ContactTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ReadThenSave, RandomBytesInTheAreaSaveAndReadBackToWhatWasWritten) {
    constexpr int kImages = 200;
    const MemoryArea area = RandomisedAreas()[GetParam()];
    const CodePageConverter ansi(kCodePageWestern);
    const BodyWriteContext write{ansi, "Soft_English"};
    SomeOfEachList(*data);
    SetCommDataByAll(*image, ctx, *data, kOthersOnly);
    ASSERT_EQ(image->SetCommDataOK, -1) << ::testing::PrintToString(Messages());
    DataSet* decoded = FreshContacts();
    DataSet* reread = Fresh();
    // The contact database is not read: the reread's records stay unused and need no reset.
    Long unusedFrom = 0;
    BodyReadContext read{notifier, ansi};
    read.databaseUnusedFrom = &unusedFrom;
    std::mt19937 rng(20261214 + static_cast<std::uint32_t>(GetParam()));
    int accepted = 0;
    for (int n = 0; n < kImages; ++n) {
        const int kind = static_cast<int>(rng() % kByteKinds);
        for (const ImageArea& run : area.runs) {
            std::vector<Byte> bytes(run.count);
            for (Byte& b : bytes) b = RandomByte(rng, kind);
            image->Image.Write(run.address, bytes);
        }
        notifier.clear();
        image->GetCommDataOK = -1;
        GetAllFromCommData(*image, ctx, *decoded, kOthersOnly);
        if (image->GetCommDataOK == 0) continue;  // the read itself stops at such bytes
        ++accepted;

        const BodyWriteResult saved = Set_FileData_Ver(*decoded, write);
        ASSERT_TRUE(saved.ok()) << "image " << n << ": " << DescribeBodyPlace(*saved.refused);
        ASSERT_TRUE(Get_FileData_Ver(saved.body, kFileVersionTag, *reread, read)) << "image " << n;
        const BodyWriteResult again = Set_FileData_Ver(*reread, write);
        ASSERT_TRUE(again.ok()) << "image " << n;
        EXPECT_TRUE(again.held.empty()) << "image " << n << ": " << DescribeBodyPlace(again.held[0]);
        ASSERT_TRUE(again.body == saved.body) << "image " << n;
    }
    // Enough of them are images a read takes.
    EXPECT_GE(accepted, kImages / 10);
}

INSTANTIATE_TEST_SUITE_P(EachArea, ReadThenSave, ::testing::Range<std::size_t>(0, RandomisedAreas().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name = RandomisedAreas()[info.param].name;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace k230r::testing
