// A radio's memory is outside bytes: whatever the image holds in the talk-group slots, order
// list and bitmap, and in the contact database's header and packed entries, the contact decoder
// must end with its tables or its failure message, never a crash; and what it made of them must
// go back out through the preparation and the encoder without harm.
#include <cstdint>
#include <vector>

#include "fuzz_image.h"
#include "image_seeds.h"
#include "image/comm_masters.h"
#include "image/contact_codec.h"
#include "image/memory_map.h"

namespace {

using namespace k230r;

const std::vector<ImageArea>& Areas() {
    static const std::vector<ImageArea> areas = {
        {[](std::uint32_t, std::uint32_t at) { return mem::kContactHeader + at; }, 1, mem::kContactHeaderSize},
        {[](std::uint32_t i, std::uint32_t at) { return mem::kTalkGroupOrder + 4 * i + at; }, kTalkGroups, 4},
        {[](std::uint32_t, std::uint32_t at) { return mem::kTalkGroupBitmap + at; }, 1, mem::kTalkGroupBitmapSize},
        {[](std::uint32_t i, std::uint32_t at) { return mem::TalkGroupSlot(i) + at; }, kTalkGroups, mem::kTalkGroupSlotSize},
        // Packed entries: the first banks, and the seam between two banks.
        {[](std::uint32_t i, std::uint32_t at) { return mem::kContactEntries + i * mem::kBankSize + at; }, 4,
         mem::kContactBankUsed},
        {[](std::uint32_t, std::uint32_t at) { return StepContactListAddr(mem::kContactEntries + 99900, at); }, 1, 200},
    };
    return areas;
}

// Inputs of the image form hold this many items of each area (the talk groups a window of them,
// the contact banks whole).
constexpr std::uint32_t kImageFormWindow = 64;

ObjectChoice ChoiceOf(Byte flags) {
    return {static_cast<Integer>(flags & 1), static_cast<Integer>((flags >> 1) & 1)};
}

// The seeds: the small and the full data set encoded, both objects chosen, in the image form.
std::vector<std::vector<std::uint8_t>> Seeds() {
    ImageFuzzWorld s;
    std::vector<std::vector<std::uint8_t>> seeds;
    for (auto* make : {&fuzz::SmallSeedData, &fuzz::FullSeedData}) {
        s.data = make();
        s.Reset();
        const Byte flags = 3;
        PrepareContactData(*s.image, *s.data, ChoiceOf(flags));
        SetCommDataByContact(*s.image, s.ctx, *s.data, ChoiceOf(flags));
        seeds.push_back(ImageFormOf(s.image->Image, Areas(), flags, 0, kImageFormWindow));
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

    // A cleared image marks every talk group used (a set bit marks a free one): start from a
    // bitmap of free ones, so that an input costs the talk groups it marks, not all 10,000.
    for (std::uint32_t at = 0; at < mem::kTalkGroupBitmapSize; ++at) image.Image.WriteByte(mem::kTalkGroupBitmap + at, 0xFF);

    ObjectChoice choice{};
    if (const ImageForm form = PlaceImageForm(bytes, size, image.Image, Areas(), kImageFormWindow); form.present) {
        choice = ChoiceOf(form.flags);
    } else {
        FuzzedDataProvider input(bytes, size);
        choice = {static_cast<Integer>(input.ConsumeIntegralInRange<int>(0, 1)),
                  static_cast<Integer>(input.ConsumeIntegralInRange<int>(0, 1))};
        PlaceInputInAreas(input, image.Image, Areas(), 64, 128);
    }

    // A count of a few thousand entries takes every path a full database takes; larger ones only
    // slow each run down (the tests read a full database).
    constexpr std::uint32_t kCountsTried = 3002;
    if (image.ReadByte(mem::kContactHeader + 3) == 0) {
        const std::uint32_t count = image.GetLong(mem::kContactHeader) % kCountsTried;
        image.Image.WriteByte(mem::kContactHeader, static_cast<Byte>(count & 0xFF));
        image.Image.WriteByte(mem::kContactHeader + 1, static_cast<Byte>(count >> 8));
        image.Image.WriteByte(mem::kContactHeader + 2, 0);
    }

    GetContactFromCommData(image, s.ctx, data, choice);

    // Whatever the decoder made of it goes back out without harm.
    image.ClearCommImage();
    PrepareContactData(image, data, choice);
    SetCommDataByContact(image, s.ctx, data, choice);
    return 0;
}
