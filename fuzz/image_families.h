// The radio image's lists in families, for the fuzz targets: the areas each family's decoders
// read, and its decoders paired with their encoders. One target per family keeps each input to
// the lists it touched and to a window of their items, so that it runs fast; image_decode_fuzz
// writes every family's areas, whole, and runs every decoder and encoder, for what only their
// meeting and full lists show.
#pragma once

#include <cstdint>
#include <vector>

#include "fuzz_image.h"
#include "image_seeds.h"
#include "image/channel_codec.h"
#include "image/key_gps_offset_codec.h"
#include "image/memory_map.h"
#include "image/message_fm_codec.h"
#include "image/option_codec.h"
#include "image/radio_id_zone_book_codec.h"
#include "image/scan_onekey_alarm_group_codec.h"
#include "image/signalling_codec.h"
#include "lists/extended_flags.h"

namespace k230r::fuzz {

enum class Family {
    Channels,
    IdsZonesBook,        // radio IDs, zones, the address book
    MessagesFm,          // prefabricated messages, FM channels
    KeysGpsOffsets,      // privacy keys, encryption codes, GPS zones, repeater offsets
    Settings,            // optional settings, APRS, roaming channels and zones
    Signalling,          // 5-tone, 2-tone, DTMF
    ScanTouchAlarmGroups,  // scan lists, one-touch keys, the alarm, receive group lists
};

inline constexpr Family kFamilies[] = {Family::Channels,      Family::IdsZonesBook, Family::MessagesFm,
                                       Family::KeysGpsOffsets, Family::Settings,     Family::Signalling,
                                       Family::ScanTouchAlarmGroups};

inline std::uint32_t Flat(std::uint32_t base, std::uint32_t stride, std::uint32_t item, std::uint32_t at) {
    return base + stride * item + at;
}

inline ImageArea Bits(std::uint32_t base, std::uint32_t items) {
    return {[base](std::uint32_t i, std::uint32_t) { return base + i / 8; }, items, 1, true};
}

inline ImageArea Block(std::uint32_t base, std::uint32_t size) {
    return {[base](std::uint32_t, std::uint32_t at) { return base + at; }, 1, size};
}

inline ImageArea Slots(std::uint32_t base, std::uint32_t stride, std::uint32_t items, std::uint32_t size) {
    return {[base, stride](std::uint32_t i, std::uint32_t at) { return Flat(base, stride, i, at); }, items, size};
}

inline std::vector<ImageArea> AreasOf(Family family) {
    using namespace k230r::mem;  // addresses; the table sizes are those of k230r
    switch (family) {
        case Family::Channels:
            return {
                {[](std::uint32_t i, std::uint32_t at) { return ChannelSlot(i) + at; }, k230r::kChannels, 64},
                {[](std::uint32_t i, std::uint32_t at) { return ChannelSlot(i) + kChannelSecondHalf + at; }, k230r::kChannels, 2},
                Bits(kChannelBitmap, k230r::kChannels),
            };
        case Family::IdsZonesBook:
            return {
                Bits(kZoneBitmap, k230r::kZones),
                Bits(kZoneHideBitmap, k230r::kZones),
                Slots(kZoneNames, 32, k230r::kZones, 32),
                Slots(kZoneMemberLists, 512, k230r::kZones, 512),
                Slots(kZoneAPositions, 2, 256, 2),
                Slots(kZoneBPositions, 2, 256, 2),
                Bits(kRadioIdBitmap, k230r::kRadioIds),
                Slots(kRadioIdSlots, 32, k230r::kRadioIds, 32),
                Slots(kBookOrder, 1, kBookControlSize, 1),
                Slots(kBookUsed, 1, kBookControlSize, 1),
                Slots(kBookSlots, 24, 256, 24),
            };
        case Family::MessagesFm:
            return {
                Block(kSmsIndex, 0x881),
                {[](std::uint32_t i, std::uint32_t at) { return SmsTextSlot(i) + at; }, k230r::kSmsEntries, 256},
                Block(kFmSlots, 0x230),
            };
        case Family::KeysGpsOffsets:
            return {
                Slots(kAesKeySlots, 64, k230r::kAesKeys, 64),
                Bits(kAesBitmap, 256),
                Slots(kArc4KeySlots, 16, k230r::kArc4Keys, 16),
                Block(kEncryptionCodeWords, 0x500),
                Slots(kGpsZoneSlots, 32, k230r::kGpsZones, 32),
                Slots(kRepeaterOffsets, 4, k230r::kAutoRepeaterOffsets, 4),
            };
        case Family::Settings:
            return {
                Block(kOptionalSettings, 240),
                Block(kPowerOnLines, 48),
                Block(kGpsTemplate, 48),
                Block(kExtraOptions, 0x70),
                Block(kAprsSettings, 256),
                Block(kAprsText, 64),
                Block(kAprsFilters, 256),
                Slots(kRoamingChannelSlots, 32, k230r::kRoamingChannels, 32),
                Bits(kRoamingChannelBitmap, k230r::kRoamingChannels),
                Slots(kRoamingZoneSlots, 128, k230r::kRoamingZones, 128),
                Bits(kRoamingZoneBitmap, k230r::kRoamingZones),
            };
        case Family::Signalling:
            return {
                Slots(kFiveToneIds, 32, 100, 32),
                Block(kFiveToneIdBitmap, 0x400),  // to the DTMF area
                Block(kDtmfSettings, 0x50),
                Slots(kDtmfCodes, 16, 16, 16),
                Block(kTwoToneEntries, 0x1A0),
                Block(kTwoToneDecodeSlots, 0x210),
            };
        case Family::ScanTouchAlarmGroups:
            return {
                {[](std::uint32_t i, std::uint32_t at) { return ScanListSlot(i) + at; }, k230r::kScanLists, 132},
                Bits(kScanListBitmap, k230r::kScanLists),
                Block(kQuickCallSlots, 0xB04),
                Block(kAlarm, 0x70),
                Slots(kRxGroupListSlots, 512, k230r::kRxGroupLists, 273),
                Bits(kRxGroupBitmap, k230r::kRxGroupLists),
            };
    }
    return {};
}

// The decoder and the encoder of one list (or of lists that share an area).
struct Codec {
    void (*decode)(ImageFuzzWorld& s);
    void (*encode)(ImageFuzzWorld& s);
};

inline std::vector<Codec> CodecsOf(Family family) {
    switch (family) {
        case Family::Channels:
            return {{[](ImageFuzzWorld& s) { GetFreFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByChannel(*s.image, s.ctx, *s.data); }}};
        case Family::IdsZonesBook:
            return {{[](ImageFuzzWorld& s) { GetPersonFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByPerson(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetZoneFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByZone(*s.image, s.ctx, *s.data, CheckZoneABChannels(*s.data)); }},
                    {[](ImageFuzzWorld& s) { GetCBFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByCB(*s.image, s.ctx, *s.data); }}};
        case Family::MessagesFm:
            return {{[](ImageFuzzWorld& s) { GetPreSMSFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByPreSMS(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetFMFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByFM(*s.image, s.ctx, *s.data); }}};
        case Family::KeysGpsOffsets:
            return {{[](ImageFuzzWorld& s) { GetEMG_CodeFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByEMG_Code(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetAutoRepFreqsFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByAutoRepFreqs(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetZoneBarsFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByZoneBars(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetEMG_Code1FromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByEMG_Code1(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetARC4FromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByARC4(*s.image, s.ctx, *s.data); }}};
        case Family::Settings:
            return {{[](ImageFuzzWorld& s) { GetOptionFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) {
                         const ZoneABCheck check = CheckZoneABChannels(*s.data);
                         SetCommDataByOption(*s.image, s.ctx, *s.data, &check);
                     }}};
        case Family::Signalling:
            return {{[](ImageFuzzWorld& s) { Get5ToneFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataBy5Tone(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { Get2ToneFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataBy2Tone(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetDTMFFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByDTMF(*s.image, s.ctx, *s.data); }}};
        case Family::ScanTouchAlarmGroups:
            return {{[](ImageFuzzWorld& s) { GetScanFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByScan(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetOneKeyFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByOneKey(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetAlarmFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByAlarm(*s.image, s.ctx, *s.data); }},
                    {[](ImageFuzzWorld& s) { GetGCallFromCommData(*s.image, s.ctx, *s.data); },
                     [](ImageFuzzWorld& s) { SetCommDataByGCall(*s.image, s.ctx, *s.data); }}};
    }
    return {};
}

// How many items of a list one input of a family target may write.
inline constexpr std::uint32_t kWindow = 24;

// One input for the lists of one family. Outside the channel family every memory channel is in
// use, so that zone members, A and B channels and the settings' channels have channels to name.
inline int RunFamily(Family family, const std::uint8_t* bytes, std::size_t size) {
    static ImageFuzzWorld s;
    static const bool prepared = [family] {
        if (family != Family::Channels) {
            for (int i = 0; i < kMemoryChannels; ++i) s.data->ChannelList[static_cast<std::size_t>(i)].Valid = 1;
        }
        return true;
    }();
    (void)prepared;
    static const std::vector<ImageArea> areas = AreasOf(family);
    static const std::vector<Codec> codecs = CodecsOf(family);
    s.Reset();
    if (const ImageForm form = PlaceImageForm(bytes, size, s.image->Image, areas, kWindow); form.present) {
        s.flags[kAccessoryGps] = form.flags & 1;
    } else {
        FuzzedDataProvider input(bytes, size);
        s.flags[kAccessoryGps] = input.ConsumeBool() ? 1 : 0;
        PlaceInputInWindow(input, s.image->Image, areas, kWindow, 64);
    }
    for (const Codec& codec : codecs) codec.decode(s);
    s.image->ClearCommImage();
    for (const Codec& codec : codecs) codec.encode(s);
    if (s.image->SetCommDataOK == 0) __builtin_trap();  // an encoder refused what a decoder made
    return 0;
}

// The seeds of a family target, in the image form: the small data set encoded, and the full one
// from the first item and, with the GPS switch on, from the 100th.
inline std::vector<std::vector<std::uint8_t>> FamilySeeds(Family family) {
    const std::vector<ImageArea> areas = AreasOf(family);
    const std::vector<Codec> codecs = CodecsOf(family);
    ImageFuzzWorld s;
    std::vector<std::vector<std::uint8_t>> seeds;
    const auto encode = [&](std::unique_ptr<DataSet> data, Byte flags, std::uint16_t start) {
        s.data = std::move(data);
        s.Reset();
        s.flags[kAccessoryGps] = flags & 1;
        for (const Codec& codec : codecs) codec.encode(s);
        seeds.push_back(ImageFormOf(s.image->Image, areas, flags, start, kWindow));
    };
    encode(SmallSeedData(), 0, 0);
    encode(FullSeedData(), 0, 0);
    encode(FullSeedData(), 1, 100);
    return seeds;
}

// For a family target's LLVMFuzzerInitialize.
inline int InitializeFamily(Family family) {
    WriteSeedsWhenAsked([family] { return FamilySeeds(family); });
    return 0;
}

}  // namespace k230r::fuzz
