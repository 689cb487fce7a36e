// A radio's memory is outside bytes: whatever the image holds in the talk-group slots, order
// list and bitmap, and in the contact database's header and packed entries, the contact decoder
// must end with its tables or its failure message, never a crash; and what it made of them must
// go back out through the preparation and the encoder without harm.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/configuration.h"
#include "core/lang_text.h"
#include "core/radio_text.h"
#include "image/comm_masters.h"
#include "image/contact_codec.h"
#include "image/memory_map.h"

namespace {

using namespace k230r;

class QuietNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

// The areas the decoder reads: the address of byte `at` of item `item`.
struct Area {
    std::function<std::uint32_t(std::uint32_t item, std::uint32_t at)> address;
    std::uint32_t items;
    std::uint32_t size;
};

const std::vector<Area>& Areas() {
    static const std::vector<Area> areas = {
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

struct Session {
    QuietNotifier notifier;
    RadioTextCodec text{LocaleInputs{"804", 10, ""}};
    LanguageTexts ui{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, LanguageChoice{}, ChangeCheck::StatEachCall};
    ImageContext ctx{notifier, text, ui};
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Session s;
    RadioImage& image = *s.image;
    DataSet& data = *s.data;
    image.ClearCommImage();
    image.TransferPassMap.Clear();
    image.GetCommDataOK = -1;
    image.SetCommDataOK = -1;

    FuzzedDataProvider input(bytes, size);
    const ObjectChoice choice{static_cast<Integer>(input.ConsumeIntegralInRange<int>(0, 1)),
                              static_cast<Integer>(input.ConsumeIntegralInRange<int>(0, 1))};
    // Chunks of input land in the decoder's areas: an area, an item, a place in it and bytes, or
    // a run of items filled with one value (an erased bitmap, say).
    const auto& areas = Areas();
    while (input.remaining_bytes() > 0) {
        const Area& area = areas[input.ConsumeIntegralInRange<std::size_t>(0, areas.size() - 1)];
        if (input.ConsumeBool()) {
            const Byte value = input.ConsumeIntegral<Byte>();
            const std::uint32_t first = input.ConsumeIntegralInRange<std::uint32_t>(0, area.items - 1);
            const std::uint32_t count = input.ConsumeIntegralInRange<std::uint32_t>(1, std::min(area.items - first, 64u));
            for (std::uint32_t i = first; i < first + count; ++i) {
                for (std::uint32_t at = 0; at < area.size; ++at) image.Image.WriteByte(area.address(i, at), value);
            }
        } else {
            const std::uint32_t item = input.ConsumeIntegralInRange<std::uint32_t>(0, area.items - 1);
            std::uint32_t at = input.ConsumeIntegralInRange<std::uint32_t>(0, area.size - 1);
            const std::vector<Byte> chunk = input.ConsumeBytes<Byte>(input.ConsumeIntegralInRange<std::size_t>(1, 128));
            for (const Byte b : chunk) {
                if (at >= area.size) break;
                image.Image.WriteByte(area.address(item, at++), b);
            }
        }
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
