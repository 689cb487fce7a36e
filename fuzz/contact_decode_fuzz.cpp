// A radio's memory is outside bytes: whatever the image holds in the talk-group slots, order
// list and bitmap, and in the contact database's header and packed entries, the contact decoder
// must end with its tables or its failure message, never a crash; and what it made of them must
// go back out through the preparation and the encoder without harm.
//
// One data set serves the whole run, and the run keeps track of where its contact database's used
// records end, so that an input costs the records it holds rather than all 200000. That the
// decoder and the preparation then leave nothing stale is checked on every 256th input (and the
// first): the same input through a world made fresh, with the walks over the whole table, must
// give the same image and the same used records (after a decode that went through).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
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


// Only the talk groups of the input's window may be used: the others are marked free, so that an
// input costs at most kImageFormWindow talk-group decodes and encodes. (A full image's seed marks
// all 10000 used; the input holds the slots and order entries of its window only.)
void FreeTalkGroupsOutside(CommImage& image, std::uint32_t start) {
    static const std::vector<Byte> allFree(mem::kTalkGroupBitmapSize, 0xFF);
    std::array<bool, kImageFormWindow> used{};
    const auto itemAt = [&](std::uint32_t k) { return (start % kTalkGroups + k) % kTalkGroups; };
    for (std::uint32_t k = 0; k < kImageFormWindow; ++k) {
        const std::uint32_t item = itemAt(k);
        used[k] = (image.ReadByte(mem::kTalkGroupBitmap + item / 8) >> (item % 8) & 1) == 0;
    }
    image.Write(mem::kTalkGroupBitmap, allFree);
    for (std::uint32_t k = 0; k < kImageFormWindow; ++k) {
        if (!used[k]) continue;
        const std::uint32_t item = itemAt(k);
        const std::uint32_t at = mem::kTalkGroupBitmap + item / 8;
        image.WriteByte(at, static_cast<Byte>(image.ReadByte(at) & ~(1u << (item % 8))));
    }
}

// One input: the bytes laid out in the image, the decode, and the way back out. `unusedFrom`
// holds where the world's used database records are known to end (kDigitalContacts: unknown),
// and is kept up to date. The parts chosen.
ObjectChoice RunInput(ImageFuzzWorld& s, const std::uint8_t* bytes, std::size_t size, Long& unusedFrom) {
    s.Reset();
    RadioImage& image = *s.image;
    DataSet& data = *s.data;

    ObjectChoice choice{};
    std::uint32_t start = 0;
    if (const ImageForm form = PlaceImageForm(bytes, size, image.Image, Areas(), kImageFormWindow); form.present) {
        choice = ChoiceOf(form.flags);
        start = bytes[5] | std::uint32_t{bytes[6]} << 8;
    } else {
        FuzzedDataProvider input(bytes, size);
        choice = {static_cast<Integer>(input.ConsumeIntegralInRange<int>(0, 1)),
                  static_cast<Integer>(input.ConsumeIntegralInRange<int>(0, 1))};
        start = input.ConsumeIntegral<std::uint16_t>();
        fuzz_detail::PlaceChunks(input, image.Image, Areas(), start, kImageFormWindow, 64, 128);
    }
    FreeTalkGroupsOutside(image.Image, start);

    // A count of a few thousand entries takes every path a full database takes (the packed
    // entries cross into the next bank after about a thousand long ones); larger ones only slow
    // each run down (the tests read a full database). Such counts cost most of a run, so they
    // are kept to the inputs whose count's third byte is a multiple of 8; the others count up to
    // a couple of hundred.
    constexpr std::uint32_t kCountsTried = 3002;
    constexpr std::uint32_t kCountsMostly = 192;
    Long count = 0;
    if (image.ReadByte(mem::kContactHeader + 3) == 0) {
        const std::uint32_t raw = image.GetLong(mem::kContactHeader);
        count = static_cast<Long>((raw & 0xFFFF) % ((raw >> 16) % 8 == 0 ? kCountsTried : kCountsMostly));
        image.Image.WriteByte(mem::kContactHeader, static_cast<Byte>(count & 0xFF));
        image.Image.WriteByte(mem::kContactHeader + 1, static_cast<Byte>(count >> 8));
        image.Image.WriteByte(mem::kContactHeader + 2, 0);
    }

    GetContactFromCommData(image, s.ctx, data, choice, unusedFrom);
    // The decoder wrote records below the header's count at most.
    if (choice[0] > 0) unusedFrom = std::max(unusedFrom, count);

    // Whatever the decoder made of it goes back out without harm.
    image.ClearCommImage();
    PrepareContactData(image, data, choice, unusedFrom);
    SetCommDataByContact(image, s.ctx, data, choice);
    // The preparation moved the used records to the front.
    if (choice[0] > 0) {
        Long used = 0;
        while (used < unusedFrom && data.DigitalContactList[static_cast<std::size_t>(used)].Valid > 0) ++used;
        unusedFrom = used;
    }
    return choice;
}

bool SameImage(const CommImage& a, const CommImage& b) {
    const auto samePage = [&](std::uint32_t page) {
        const std::span<const Byte> x = a.ReadSpan(page * CommImage::kPageSize, CommImage::kPageSize);
        const std::span<const Byte> y = b.ReadSpan(page * CommImage::kPageSize, CommImage::kPageSize);
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    };
    return std::all_of(a.UsedPages().begin(), a.UsedPages().end(), samePage) &&
           std::all_of(b.UsedPages().begin(), b.UsedPages().end(), samePage);
}

template <class Table>
bool SameUsed(const Table& a, const Table& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i].Valid > 0) != (b[i].Valid > 0)) return false;
    }
    return true;
}

// A world made fresh for the check: the last check's image and data set are made again in their
// own memory (value-initialised, as new ones are) instead of in 62 MB of new pages; the rest of
// the world is new.
std::unique_ptr<ImageFuzzWorld> FreshWorld(std::unique_ptr<ImageFuzzWorld> last) {
    if (last == nullptr) return std::make_unique<ImageFuzzWorld>();
    std::unique_ptr<RadioImage> image = std::move(last->image);
    std::unique_ptr<DataSet> data = std::move(last->data);
    last.reset();
    std::destroy_at(image.get());
    std::construct_at(image.get());
    std::destroy_at(data.get());
    std::construct_at(data.get());
    return std::make_unique<ImageFuzzWorld>(std::move(image), std::move(data));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsWhenAsked(Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static ImageFuzzWorld s;
    static Long unusedFrom = kDigitalContacts;  // a new data set's records are unused: not relied on
    static long runs = 0;
    const ObjectChoice choice = RunInput(s, bytes, size, unusedFrom);
    if (runs++ % 256 != 0) return 0;

    // Checked against a world made fresh, whose tables the decoder and the preparation walk whole.
    static std::unique_ptr<ImageFuzzWorld> fresh;
    fresh = FreshWorld(std::move(fresh));
    Long unknown = kDigitalContacts;
    RunInput(*fresh, bytes, size, unknown);
    if (fresh->image->GetCommDataOK != s.image->GetCommDataOK) std::abort();
    // A failed decode leaves what the tables held before in the records after the failure, so
    // only a decode that went through is comparable; and only the tables of the parts chosen.
    if (s.image->GetCommDataOK == 0) return 0;
    if (fresh->image->SetCommDataOK != s.image->SetCommDataOK || !SameImage(fresh->image->Image, s.image->Image) ||
        (choice[1] > 0 && !SameUsed(fresh->data->TalkGroupList, s.data->TalkGroupList)) ||
        (choice[0] > 0 && !SameUsed(fresh->data->DigitalContactList, s.data->DigitalContactList))) {
        std::abort();
    }
    return 0;
}
