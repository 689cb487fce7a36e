// A radio's memory is outside bytes: whatever the image holds in the areas of channels, radio
// IDs, zones, the address book, messages, FM channels, privacy keys, encryption codes, GPS zones,
// repeater offsets, the settings blocks, APRS, roaming, signalling, scan lists, one-touch keys,
// the alarm and receive group lists, every decoder must end with a table or its failure message,
// never a crash; and the encoders must take whatever the decoders made of it (one input in four is
// encoded again; the others have their lists' member counts checked). Every family's areas
// at once and whole lists: what one family's decoding does to another's encoding shows here; the
// family targets (image_families.h) run far more inputs a second on one family each.
#include <cstdint>
#include <functional>
#include <string_view>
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

// Every decoded list holds no more members than its table: what the encoders would refuse first,
// checked for the inputs that are not encoded again.
template <class Table, class Count>
void CheckCounts(const Table& table, Count count) {
    for (const auto& entry : table) {
        const auto [n, room] = count(entry);
        if (n < 0 || static_cast<std::size_t>(n) > room) __builtin_trap();
    }
}

void CheckMemberCounts(const DataSet& data) {
    CheckCounts(data.ZoneList, [](const ZoneData& z) { return std::pair(z.CHs, z.CH_Index.size()); });
    CheckCounts(data.ScanLists, [](const ScanListData& s) { return std::pair(s.CHs, s.CH_Index.size()); });
    CheckCounts(data.RxGroupLists, [](const RxGroupListData& g) { return std::pair(g.G_Count, g.ContactID.size()); });
    CheckCounts(data.RoamingZoneList,
                [](const RoamingZoneData& z) { return std::pair(z.RomaCH_Count, z.RomaCH_Index.size()); });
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

    // Whatever the decoders made of it goes back out without harm. The encoding costs about as
    // much as the decoding: it follows for one input in four, picked by its bytes (a hash that
    // runs outside the instrumented code) so that a failure shows again with the same input.
    const bool encode = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes), size)) % 4 == 0;
    if (!encode) {
        CheckMemberCounts(data);
        return 0;
    }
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
