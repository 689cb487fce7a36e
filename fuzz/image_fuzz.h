// What the radio image fuzz targets share. A radio's memory is outside bytes: whatever the image
// holds in the areas a decoder reads, the decoder must end with its table or its failure message,
// never a crash, and the encoders must take whatever the decoders made of it.
//
// Each input is a series of chunks that land in the areas of one family of lists (an area, an
// item, a place in it and bytes, or a run of items filled with one value, such as their used
// bits); then that family is decoded and encoded again. One target per family keeps each input to
// the lists it touched, and to a window of their items; image_decode_fuzz runs every family on the
// whole image with no window, for what only their meeting and full lists show.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/configuration.h"
#include "core/lang_text.h"
#include "core/radio_text.h"
#include "image/channel_codec.h"
#include "image/key_gps_offset_codec.h"
#include "image/memory_map.h"
#include "image/message_fm_codec.h"
#include "image/radio_id_zone_book_codec.h"

namespace k230r::fuzz {

class QuietNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

// An area a decoder reads, item by item: the address of byte `at` of item `item`. In a used-bit
// area each item is one bit, bit item % 8 of the byte at address(item, 0).
struct Area {
    std::function<std::uint32_t(std::uint32_t item, std::uint32_t at)> address;
    std::uint32_t items;
    std::uint32_t size;
    bool usedBit = false;
};

inline std::uint32_t Flat(std::uint32_t base, std::uint32_t stride, std::uint32_t item, std::uint32_t at) {
    return base + stride * item + at;
}

inline Area Bits(std::uint32_t base, std::uint32_t items) {
    return {[base](std::uint32_t i, std::uint32_t) { return base + i / 8; }, items, 1, true};
}

// The families of lists, each with the areas its decoders read.
enum class Family { Channels, IdsZonesBook, MessagesFm, KeysGpsOffsets };

inline std::vector<Area> AreasOf(Family family) {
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
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneNames, 32, i, at); }, k230r::kZones, 32},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneMemberLists, 512, i, at); }, k230r::kZones, 512},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneAPositions, 2, i, at); }, 256, 2},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneBPositions, 2, i, at); }, 256, 2},
                Bits(kRadioIdBitmap, k230r::kRadioIds),
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kRadioIdSlots, 32, i, at); }, k230r::kRadioIds, 32},
                {[](std::uint32_t i, std::uint32_t at) { return kBookOrder + i + at; }, kBookControlSize, 1},
                {[](std::uint32_t i, std::uint32_t at) { return kBookUsed + i + at; }, kBookControlSize, 1},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kBookSlots, 24, i, at); }, 256, 24},
            };
        case Family::MessagesFm:
            return {
                {[](std::uint32_t, std::uint32_t at) { return kSmsIndex + at; }, 1, 0x881},
                {[](std::uint32_t i, std::uint32_t at) { return SmsTextSlot(i) + at; }, k230r::kSmsEntries, 256},
                {[](std::uint32_t, std::uint32_t at) { return kFmSlots + at; }, 1, 0x230},
            };
        case Family::KeysGpsOffsets:
            return {
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kAesKeySlots, 64, i, at); }, k230r::kAesKeys, 64},
                Bits(kAesBitmap, 256),
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kArc4KeySlots, 16, i, at); }, k230r::kArc4Keys, 16},
                {[](std::uint32_t, std::uint32_t at) { return kEncryptionCodeWords + at; }, 1, 0x500},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kGpsZoneSlots, 32, i, at); }, k230r::kGpsZones, 32},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kRepeaterOffsets, 4, i, at); }, k230r::kAutoRepeaterOffsets, 4},
            };
    }
    return {};
}

struct Session {
    QuietNotifier notifier;
    RadioTextCodec text{LocaleInputs{"804", 10, ""}};
    LanguageTexts ui{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, LanguageChoice{}, ChangeCheck::StatEachCall};
    ImageContext ctx{notifier, text, ui};
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
};

// How many items of a list one input of a family target may write: the lists are long and each
// item that becomes used costs a decode and an encode, so an input works on a window of items
// whose start it chooses, and over many inputs every item is reached.
inline constexpr std::uint32_t kWindow = 24;
inline constexpr std::uint32_t kWholeList = 0xFFFFFFFF;

// Clears the image and writes the input's chunks into the given areas, each within `window` items
// from a start the input chooses.
inline void WriteInput(Session& s, const std::uint8_t* bytes, std::size_t size, const std::vector<Area>& areas,
                       std::uint32_t window) {
    RadioImage& image = *s.image;
    image.ClearCommImage();
    image.TransferPassMap.Clear();
    image.GetCommDataOK = -1;
    image.SetCommDataOK = -1;
    FuzzedDataProvider input(bytes, size);
    const std::uint32_t start = window == kWholeList ? 0 : input.ConsumeIntegral<std::uint16_t>();
    auto write = [&](const Area& area, std::uint32_t item, std::uint32_t at, Byte value) {
        const std::uint32_t address = area.address(item, at);
        if (!area.usedBit) {
            image.Image.WriteByte(address, value);
            return;
        }
        const Byte mask = static_cast<Byte>(1u << (item % 8));
        const Byte old = image.Image.ReadByte(address);
        image.Image.WriteByte(address, static_cast<Byte>((value & 1) != 0 ? old | mask : old & ~mask));
    };
    while (input.remaining_bytes() > 0) {
        const Area& area = areas[input.ConsumeIntegralInRange<std::size_t>(0, areas.size() - 1)];
        const std::uint32_t reach = std::min(area.items, window);
        auto itemAt = [&](std::uint32_t k) { return (start % area.items + k) % area.items; };
        if (input.ConsumeBool()) {
            const Byte value = input.ConsumeIntegral<Byte>();
            const std::uint32_t first = input.ConsumeIntegralInRange<std::uint32_t>(0, reach - 1);
            const std::uint32_t count = input.ConsumeIntegralInRange<std::uint32_t>(1, reach - first);
            for (std::uint32_t k = first; k < first + count; ++k) {
                for (std::uint32_t at = 0; at < area.size; ++at) write(area, itemAt(k), at, value);
            }
        } else {
            const std::uint32_t item = itemAt(input.ConsumeIntegralInRange<std::uint32_t>(0, reach - 1));
            std::uint32_t at = input.ConsumeIntegralInRange<std::uint32_t>(0, area.size - 1);
            const std::vector<Byte> chunk = input.ConsumeBytes<Byte>(input.ConsumeIntegralInRange<std::size_t>(1, 64));
            for (const Byte b : chunk) {
                if (at >= area.size) break;
                write(area, item, at++, b);
            }
        }
    }
}

// The decoder and the encoder of one list (or of lists that share an area).
struct Codec {
    void (*decode)(Session& s);
    void (*encode)(Session& s);
};

inline std::vector<Codec> CodecsOf(Family family) {
    switch (family) {
        case Family::Channels:
            return {{[](Session& s) { GetFreFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByChannel(*s.image, s.ctx, *s.data); }}};
        case Family::IdsZonesBook:
            return {{[](Session& s) { GetPersonFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByPerson(*s.image, s.ctx, *s.data); }},
                    {[](Session& s) { GetZoneFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByZone(*s.image, s.ctx, *s.data, CheckZoneABChannels(*s.data)); }},
                    {[](Session& s) { GetCBFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByCB(*s.image, s.ctx, *s.data); }}};
        case Family::MessagesFm:
            return {{[](Session& s) { GetPreSMSFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByPreSMS(*s.image, s.ctx, *s.data); }},
                    {[](Session& s) { GetFMFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByFM(*s.image, s.ctx, *s.data); }}};
        case Family::KeysGpsOffsets:
            return {{[](Session& s) { GetEMG_CodeFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByEMG_Code(*s.image, s.ctx, *s.data); }},
                    {[](Session& s) { GetAutoRepFreqsFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByAutoRepFreqs(*s.image, s.ctx, *s.data); }},
                    {[](Session& s) { GetZoneBarsFromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByZoneBars(*s.image, s.ctx, *s.data); }},
                    {[](Session& s) { GetEMG_Code1FromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByEMG_Code1(*s.image, s.ctx, *s.data); }},
                    {[](Session& s) { GetARC4FromCommData(*s.image, s.ctx, *s.data); },
                     [](Session& s) { SetCommDataByARC4(*s.image, s.ctx, *s.data); }}};
    }
    return {};
}

inline void Decode(Session& s, Family family) {
    for (const Codec& codec : CodecsOf(family)) codec.decode(s);
}

inline void Encode(Session& s, Family family) {
    for (const Codec& codec : CodecsOf(family)) codec.encode(s);
}

inline constexpr Family kFamilies[] = {Family::Channels, Family::IdsZonesBook, Family::MessagesFm, Family::KeysGpsOffsets};

// One input for the lists of one family. Outside the channel family every memory channel is in
// use, so that zone members and A and B channels have channels to name.
inline int RunFamily(Family family, const std::uint8_t* bytes, std::size_t size) {
    static Session s;
    static const bool prepared = [family] {
        if (family != Family::Channels) {
            for (int i = 0; i < kMemoryChannels; ++i) s.data->ChannelList[static_cast<std::size_t>(i)].Valid = 1;
        }
        return true;
    }();
    (void)prepared;
    static const std::vector<Area> areas = AreasOf(family);
    WriteInput(s, bytes, size, areas, kWindow);
    Decode(s, family);
    s.image->ClearCommImage();
    Encode(s, family);
    return 0;
}

}  // namespace k230r::fuzz
