// A radio's memory is outside bytes: whatever the image holds in the areas of channels, radio
// IDs, zones, the address book, messages, FM channels, privacy keys, encryption codes, GPS zones,
// repeater offsets, the settings blocks, APRS, roaming, signalling, scan lists, one-touch keys,
// the alarm and receive group lists, every decoder must end with a table or its failure message,
// never a crash; and the encoders must take whatever the decoders made of it. Every family's areas
// at once and whole lists: what one family's decoding does to another's encoding shows here; the
// family targets (image_families.h) run far more inputs a second on one family each.
#include <cstdint>
#include <vector>

#include "image_families.h"

namespace {

using namespace k230r;

// Every family's areas, whole.
const std::vector<ImageArea>& Areas() {
    static const std::vector<ImageArea> areas = [] {
        std::vector<ImageArea> all;
        for (const fuzz::Family family : fuzz::kFamilies) {
            for (ImageArea& area : fuzz::AreasOf(family)) all.push_back(std::move(area));
        }
        return all;
    }();
    return areas;
}

// Inputs of the image form hold this many items of each area, so that a seed stays tens of
// kilobytes and the fuzzer runs many of its mutations a second.
constexpr std::uint32_t kImageFormWindow = 64;

// The seeds: the small and the full data set encoded by every family's encoders, GPS on, in the
// image form.
std::vector<std::vector<std::uint8_t>> Seeds() {
    ImageFuzzWorld s;
    std::vector<std::vector<std::uint8_t>> seeds;
    for (auto* make : {&fuzz::SmallSeedData, &fuzz::FullSeedData}) {
        s.data = make();
        s.Reset();
        s.flags[kAccessoryGps] = 1;
        for (const fuzz::Family family : fuzz::kFamilies) {
            for (const fuzz::Codec& codec : fuzz::CodecsOf(family)) codec.encode(s);
        }
        seeds.push_back(ImageFormOf(s.image->Image, Areas(), 1, 0, kImageFormWindow));
    }
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsWhenAsked(Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static ImageFuzzWorld s;
    s.Reset();
    RadioImage& image = *s.image;
    DataSet& data = *s.data;

    if (const ImageForm form = PlaceImageForm(bytes, size, image.Image, Areas(), kImageFormWindow); form.present) {
        s.flags[kAccessoryGps] = form.flags & 1;
    } else {
        FuzzedDataProvider input(bytes, size);
        s.flags[kAccessoryGps] = input.ConsumeBool() ? 1 : 0;
        PlaceInputInAreas(input, image.Image, Areas(), 0xFFFFFFFFu, 64);
    }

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
