// What the radio image fuzz targets share. A radio's memory is outside bytes: whatever the image
// holds in the areas a decoder reads, the decoder must end with its table or its failure message,
// never a crash, and the encoders must take whatever the decoders made of it.
//
// Each input is a series of chunks that land in the areas of one family of lists (an area, an
// item, a place in it and bytes, or a run of items filled with one value, such as every bit of a
// bitmap set); then that family is decoded and encoded again. One target per family keeps each
// input to the lists it touched; image_decode_fuzz runs every family on the whole image, for what
// only their meeting shows.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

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

// An area a decoder reads: the address of byte `at` of item `item`.
struct Area {
    std::function<std::uint32_t(std::uint32_t item, std::uint32_t at)> address;
    std::uint32_t items;
    std::uint32_t size;
};

inline std::uint32_t Flat(std::uint32_t base, std::uint32_t stride, std::uint32_t item, std::uint32_t at) {
    return base + stride * item + at;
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
                {[](std::uint32_t, std::uint32_t at) { return kChannelBitmap + at; }, 1, 512},
            };
        case Family::IdsZonesBook:
            return {
                {[](std::uint32_t, std::uint32_t at) { return kZoneBitmap + at; }, 1, 0xA0},  // zone, ID, hide bitmaps
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneNames, 32, i, at); }, k230r::kZones, 32},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kZoneMemberLists, 512, i, at); }, k230r::kZones, 512},
                {[](std::uint32_t, std::uint32_t at) { return kZoneAPositions + at; }, 1, 0x400},
                {[](std::uint32_t i, std::uint32_t at) { return Flat(kRadioIdSlots, 32, i, at); }, k230r::kRadioIds, 32},
                {[](std::uint32_t, std::uint32_t at) { return kBookOrder + at; }, 1, 0x180},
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
                {[](std::uint32_t, std::uint32_t at) { return kAesBitmap + at; }, 1, 32},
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

// Clears the image and writes the input's chunks into the given areas.
inline void WriteInput(Session& s, const std::uint8_t* bytes, std::size_t size, const std::vector<Area>& areas) {
    RadioImage& image = *s.image;
    image.ClearCommImage();
    image.TransferPassMap.Clear();
    image.GetCommDataOK = -1;
    image.SetCommDataOK = -1;
    FuzzedDataProvider input(bytes, size);
    while (input.remaining_bytes() > 0) {
        const Area& area = areas[input.ConsumeIntegralInRange<std::size_t>(0, areas.size() - 1)];
        if (input.ConsumeBool()) {
            const Byte value = input.ConsumeIntegral<Byte>();
            const std::uint32_t first = input.ConsumeIntegralInRange<std::uint32_t>(0, area.items - 1);
            const std::uint32_t count = input.ConsumeIntegralInRange<std::uint32_t>(1, area.items - first);
            for (std::uint32_t i = first; i < first + count; ++i) {
                for (std::uint32_t at = 0; at < area.size; ++at) image.Image.WriteByte(area.address(i, at), value);
            }
        } else {
            const std::uint32_t item = input.ConsumeIntegralInRange<std::uint32_t>(0, area.items - 1);
            std::uint32_t at = input.ConsumeIntegralInRange<std::uint32_t>(0, area.size - 1);
            const std::vector<Byte> chunk = input.ConsumeBytes<Byte>(input.ConsumeIntegralInRange<std::size_t>(1, 64));
            for (const Byte b : chunk) {
                if (at >= area.size) break;
                image.Image.WriteByte(area.address(item, at++), b);
            }
        }
    }
}

inline void Decode(Session& s, Family family) {
    RadioImage& image = *s.image;
    DataSet& data = *s.data;
    switch (family) {
        case Family::Channels: GetFreFromCommData(image, s.ctx, data); break;
        case Family::IdsZonesBook:
            GetPersonFromCommData(image, s.ctx, data);
            GetZoneFromCommData(image, s.ctx, data);
            GetCBFromCommData(image, s.ctx, data);
            break;
        case Family::MessagesFm:
            GetPreSMSFromCommData(image, s.ctx, data);
            GetFMFromCommData(image, s.ctx, data);
            break;
        case Family::KeysGpsOffsets:
            GetEMG_CodeFromCommData(image, s.ctx, data);
            GetAutoRepFreqsFromCommData(image, s.ctx, data);
            GetZoneBarsFromCommData(image, s.ctx, data);
            GetEMG_Code1FromCommData(image, s.ctx, data);
            GetARC4FromCommData(image, s.ctx, data);
            break;
    }
}

inline void Encode(Session& s, Family family) {
    RadioImage& image = *s.image;
    DataSet& data = *s.data;
    switch (family) {
        case Family::Channels: SetCommDataByChannel(image, s.ctx, data); break;
        case Family::IdsZonesBook:
            SetCommDataByPerson(image, s.ctx, data);
            SetCommDataByZone(image, s.ctx, data, CheckZoneABChannels(data));
            SetCommDataByCB(image, s.ctx, data);
            break;
        case Family::MessagesFm:
            SetCommDataByPreSMS(image, s.ctx, data);
            SetCommDataByFM(image, s.ctx, data);
            break;
        case Family::KeysGpsOffsets:
            SetCommDataByEMG_Code(image, s.ctx, data);
            SetCommDataByAutoRepFreqs(image, s.ctx, data);
            SetCommDataByEMG_Code1(image, s.ctx, data);
            SetCommDataByZoneBars(image, s.ctx, data);
            SetCommDataByARC4(image, s.ctx, data);
            break;
    }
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
    WriteInput(s, bytes, size, areas);
    Decode(s, family);
    s.image->ClearCommImage();
    Encode(s, family);
    return 0;
}

}  // namespace k230r::fuzz
