// A radio's memory is outside bytes: whatever the image holds in the areas of channels, radio
// IDs, zones, the address book, messages, FM channels, privacy keys, encryption codes, GPS zones,
// repeater offsets, the settings blocks, APRS, roaming, signalling, scan lists, one-touch keys,
// the alarm and receive group lists, every decoder must end with a table or its failure message,
// never a crash; and the encoders must take whatever the decoders made of it.
#include <cstdint>
#include <vector>

#include "fuzz_image.h"
#include "image/channel_codec.h"
#include "image/key_gps_offset_codec.h"
#include "image/memory_map.h"
#include "image/message_fm_codec.h"
#include "image/option_codec.h"
#include "image/radio_id_zone_book_codec.h"
#include "image/scan_onekey_alarm_group_codec.h"
#include "image/signalling_codec.h"

namespace {

using namespace k230r;

std::uint32_t Flat(std::uint32_t base, std::uint32_t stride, std::uint32_t item, std::uint32_t at) {
    return base + stride * item + at;
}

const std::vector<ImageArea>& Areas() {
    using namespace k230r::mem;  // addresses; the table sizes are those of k230r
    static const std::vector<ImageArea> areas = {
        {[](std::uint32_t i, std::uint32_t at) { return ChannelSlot(i) + at; }, k230r::kChannels, 64},
        {[](std::uint32_t i, std::uint32_t at) { return ChannelSlot(i) + kChannelSecondHalf + at; }, k230r::kChannels, 2},
        {[](std::uint32_t, std::uint32_t at) { return kChannelBitmap + at; }, 1, 512},
        {[](std::uint32_t, std::uint32_t at) { return kZoneBitmap + at; }, 1, 0xA0},  // zone, ID, hide bitmaps
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneNames, 32, i, at); }, k230r::kZones, 32},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneMemberLists, 512, i, at); }, k230r::kZones, 512},
        {[](std::uint32_t, std::uint32_t at) { return kZoneAPositions + at; }, 1, 0x400},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kRadioIdSlots, 32, i, at); }, k230r::kRadioIds, 32},
        {[](std::uint32_t, std::uint32_t at) { return kBookOrder + at; }, 1, 0x180},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kBookSlots, 24, i, at); }, 256, 24},
        {[](std::uint32_t, std::uint32_t at) { return kSmsIndex + at; }, 1, 0x881},
        {[](std::uint32_t i, std::uint32_t at) { return SmsTextSlot(i) + at; }, k230r::kSmsEntries, 256},
        {[](std::uint32_t, std::uint32_t at) { return kFmSlots + at; }, 1, 0x230},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kAesKeySlots, 64, i, at); }, k230r::kAesKeys, 64},
        {[](std::uint32_t, std::uint32_t at) { return kAesBitmap + at; }, 1, 32},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kArc4KeySlots, 16, i, at); }, k230r::kArc4Keys, 16},
        {[](std::uint32_t, std::uint32_t at) { return kEncryptionCodeWords + at; }, 1, 0x500},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kGpsZoneSlots, 32, i, at); }, k230r::kGpsZones, 32},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kRepeaterOffsets, 4, i, at); }, k230r::kAutoRepeaterOffsets, 4},
        {[](std::uint32_t, std::uint32_t at) { return kOptionalSettings + at; }, 1, 240},
        {[](std::uint32_t, std::uint32_t at) { return kPowerOnLines + at; }, 1, 48},
        {[](std::uint32_t, std::uint32_t at) { return kGpsTemplate + at; }, 1, 48},
        {[](std::uint32_t, std::uint32_t at) { return kExtraOptions + at; }, 1, 0x70},
        {[](std::uint32_t, std::uint32_t at) { return kAprsSettings + at; }, 1, 256},
        {[](std::uint32_t, std::uint32_t at) { return kAprsText + at; }, 1, 64},
        {[](std::uint32_t, std::uint32_t at) { return kAprsFilters + at; }, 1, 256},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kRoamingChannelSlots, 32, i, at); }, k230r::kRoamingChannels, 32},
        {[](std::uint32_t, std::uint32_t at) { return kRoamingChannelBitmap + at; }, 1, 0x88},  // both bitmaps
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kRoamingZoneSlots, 128, i, at); }, k230r::kRoamingZones, 128},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kFiveToneIds, 32, i, at); }, 100, 32},
        {[](std::uint32_t, std::uint32_t at) { return kFiveToneIdBitmap + at; }, 1, 0x400},  // to the DTMF area
        {[](std::uint32_t, std::uint32_t at) { return kDtmfSettings + at; }, 1, 0x50},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kDtmfCodes, 16, i, at); }, 16, 16},
        {[](std::uint32_t, std::uint32_t at) { return kTwoToneEntries + at; }, 1, 0x1A0},
        {[](std::uint32_t, std::uint32_t at) { return kTwoToneDecodeSlots + at; }, 1, 0x210},
        {[](std::uint32_t i, std::uint32_t at) { return ScanListSlot(i) + at; }, k230r::kScanLists, 132},
        {[](std::uint32_t, std::uint32_t at) { return kQuickCallSlots + at; }, 1, 0xB04},
        {[](std::uint32_t, std::uint32_t at) { return kAlarm + at; }, 1, 0x70},
        {[](std::uint32_t i, std::uint32_t at) { return Flat(kRxGroupListSlots, 512, i, at); }, k230r::kRxGroupLists, 273},
        {[](std::uint32_t, std::uint32_t at) { return kRxGroupBitmap + at; }, 1, 32},
    };
    return areas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static ImageFuzzWorld s;
    s.Reset();
    RadioImage& image = *s.image;
    DataSet& data = *s.data;

    FuzzedDataProvider input(bytes, size);
    s.flags[kAccessoryGps] = input.ConsumeBool() ? 1 : 0;
    PlaceInputInAreas(input, image.Image, Areas(), 0xFFFFFFFFu, 64);

    GetFreFromCommData(image, s.ctx, data);
    GetPersonFromCommData(image, s.ctx, data);
    GetZoneFromCommData(image, s.ctx, data);
    GetCBFromCommData(image, s.ctx, data);
    GetPreSMSFromCommData(image, s.ctx, data);
    GetFMFromCommData(image, s.ctx, data);
    GetEMG_CodeFromCommData(image, s.ctx, data);
    GetAutoRepFreqsFromCommData(image, s.ctx, data);
    GetZoneBarsFromCommData(image, s.ctx, data);
    GetEMG_Code1FromCommData(image, s.ctx, data);
    GetARC4FromCommData(image, s.ctx, data);
    GetOptionFromCommData(image, s.ctx, data);
    Get5ToneFromCommData(image, s.ctx, data);
    Get2ToneFromCommData(image, s.ctx, data);
    GetDTMFFromCommData(image, s.ctx, data);
    GetScanFromCommData(image, s.ctx, data);
    GetOneKeyFromCommData(image, s.ctx, data);
    GetAlarmFromCommData(image, s.ctx, data);
    GetGCallFromCommData(image, s.ctx, data);

    // Whatever the decoders made of it goes back out without harm.
    image.ClearCommImage();
    SetCommDataByChannel(image, s.ctx, data);
    const ZoneABCheck check = CheckZoneABChannels(data);
    SetCommDataByPerson(image, s.ctx, data);
    SetCommDataByZone(image, s.ctx, data, check);
    SetCommDataByCB(image, s.ctx, data);
    SetCommDataByPreSMS(image, s.ctx, data);
    SetCommDataByFM(image, s.ctx, data);
    SetCommDataByEMG_Code(image, s.ctx, data);
    SetCommDataByAutoRepFreqs(image, s.ctx, data);
    SetCommDataByEMG_Code1(image, s.ctx, data);
    SetCommDataByZoneBars(image, s.ctx, data);
    SetCommDataByARC4(image, s.ctx, data);
    SetCommDataByOption(image, s.ctx, data, &check);
    SetCommDataBy5Tone(image, s.ctx, data);
    SetCommDataBy2Tone(image, s.ctx, data);
    SetCommDataByDTMF(image, s.ctx, data);
    SetCommDataByScan(image, s.ctx, data);
    SetCommDataByOneKey(image, s.ctx, data);
    SetCommDataByAlarm(image, s.ctx, data);
    SetCommDataByGCall(image, s.ctx, data);
    if (image.SetCommDataOK == 0) __builtin_trap();  // an encoder refused what a decoder made
    return 0;
}
