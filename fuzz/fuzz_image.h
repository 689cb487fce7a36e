// What the fuzz targets of the radio image share: the codecs' context over a quiet user, an image
// and a data set, and the fuzzer's bytes placed in the areas the decoders read.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/configuration.h"
#include "core/lang_text.h"
#include "core/radio_text.h"
#include "image/radio_image.h"

namespace k230r {

class QuietNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

// An area a decoder reads: the address of byte `at` of item `item`.
struct ImageArea {
    std::function<std::uint32_t(std::uint32_t item, std::uint32_t at)> address;
    std::uint32_t items;
    std::uint32_t size;
};

// Chunks of input land in the areas until it is used up: an area, an item, a place in it and up
// to `longestChunk` bytes; or a run of up to `longestRun` items filled with one value (every bit
// of a bitmap set, say).
inline void PlaceInputInAreas(FuzzedDataProvider& input, CommImage& image, const std::vector<ImageArea>& areas,
                              std::uint32_t longestRun, std::size_t longestChunk) {
    while (input.remaining_bytes() > 0) {
        const ImageArea& area = areas[input.ConsumeIntegralInRange<std::size_t>(0, areas.size() - 1)];
        if (input.ConsumeBool()) {
            const Byte value = input.ConsumeIntegral<Byte>();
            const std::uint32_t first = input.ConsumeIntegralInRange<std::uint32_t>(0, area.items - 1);
            const std::uint32_t count = input.ConsumeIntegralInRange<std::uint32_t>(1, std::min(area.items - first, longestRun));
            for (std::uint32_t i = first; i < first + count; ++i) {
                for (std::uint32_t at = 0; at < area.size; ++at) image.WriteByte(area.address(i, at), value);
            }
        } else {
            const std::uint32_t item = input.ConsumeIntegralInRange<std::uint32_t>(0, area.items - 1);
            std::uint32_t at = input.ConsumeIntegralInRange<std::uint32_t>(0, area.size - 1);
            const std::vector<Byte> chunk = input.ConsumeBytes<Byte>(input.ConsumeIntegralInRange<std::size_t>(1, longestChunk));
            for (const Byte b : chunk) {
                if (at >= area.size) break;
                image.WriteByte(area.address(item, at++), b);
            }
        }
    }
}

// The codecs' context, kept for the whole fuzzing run: data sets are too large to make per input.
struct ImageFuzzWorld {
    QuietNotifier notifier;
    RadioTextCodec text{LocaleInputs{"804", 10, ""}};
    LanguageTexts ui{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, LanguageChoice{}, ChangeCheck::StatEachCall};
    ExtendedFlagBytes flags{};
    ImageContext ctx{notifier, text, ui, nullptr, &flags};
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    std::unique_ptr<DataSet> data = std::make_unique<DataSet>();

    // A new input: the image cleared and unmarked, both conversion flags set.
    void Reset() {
        image->ClearCommImage();
        image->TransferPassMap.Clear();
        image->GetCommDataOK = -1;
        image->SetCommDataOK = -1;
    }
};

}  // namespace k230r
