// What the fuzz targets of the radio image share: the codecs' context over a quiet user, an image
// and a data set, and the fuzzer's bytes placed in the areas the decoders read.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "image/radio_image.h"

namespace k230r {

class QuietNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

// An area a decoder reads: the address of byte `at` of item `item`. In a used bitmap each item
// is one bit, bit item % 8 of the byte at address(item, 0), and a byte written to it sets or
// clears that bit. The bytes of an item follow one another (address(item, 0) + at), or, in the
// banked contact database, jump between banks: then its last byte does not lie size - 1 after its
// first, which is how PlaceImageForm tells them apart.
struct ImageArea {
    std::function<std::uint32_t(std::uint32_t item, std::uint32_t at)> address;
    std::uint32_t items;
    std::uint32_t size;
    bool usedBit = false;
};

namespace fuzz_detail {

inline void WriteAreaByte(CommImage& image, const ImageArea& area, std::uint32_t item, std::uint32_t at, Byte value) {
    const std::uint32_t address = area.address(item, at);
    if (!area.usedBit) {
        image.WriteByte(address, value);
        return;
    }
    const auto mask = static_cast<Byte>(1u << (item % 8));
    const Byte old = image.ReadByte(address);
    image.WriteByte(address, static_cast<Byte>((value & 1) != 0 ? old | mask : old & ~mask));
}

// Where an item's bytes start when they follow one another in the image, so that they can be
// written in one piece; 0xFFFFFFFF for a bitmap's item or one that jumps between banks.
inline constexpr std::uint32_t kNotInOnePiece = 0xFFFFFFFFu;
inline std::uint32_t InOnePiece(const ImageArea& area, std::uint32_t item) {
    if (area.usedBit) return kNotInOnePiece;
    const std::uint32_t first = area.address(item, 0);
    return area.address(item, area.size - 1) == first + (area.size - 1) ? first : kNotInOnePiece;
}

// The chunks of PlaceInputInAreas, each within `window` items of an area from `start` on. An item
// in one piece is written in one piece (a run over the contact database's banks is 400 KB); the
// image ends the same as written byte by byte, its pages made in the same order.
inline void PlaceChunks(FuzzedDataProvider& input, CommImage& image, const std::vector<ImageArea>& areas,
                        std::uint32_t start, std::uint32_t window, std::uint32_t longestRun, std::size_t longestChunk) {
    while (input.remaining_bytes() > 0) {
        const ImageArea& area = areas[input.ConsumeIntegralInRange<std::size_t>(0, areas.size() - 1)];
        const std::uint32_t reach = std::min(area.items, window);
        const auto itemAt = [&](std::uint32_t k) { return (start % area.items + k) % area.items; };
        if (input.ConsumeBool()) {
            const Byte value = input.ConsumeIntegral<Byte>();
            const std::uint32_t first = input.ConsumeIntegralInRange<std::uint32_t>(0, reach - 1);
            const std::uint32_t count = input.ConsumeIntegralInRange<std::uint32_t>(1, std::min(reach - first, longestRun));
            std::vector<Byte> run;
            for (std::uint32_t k = first; k < first + count; ++k) {
                const std::uint32_t item = itemAt(k);
                if (const std::uint32_t address = InOnePiece(area, item); address != kNotInOnePiece) {
                    run.resize(area.size, value);
                    image.Write(address, run);
                    continue;
                }
                for (std::uint32_t at = 0; at < area.size; ++at) WriteAreaByte(image, area, item, at, value);
            }
        } else {
            const std::uint32_t item = itemAt(input.ConsumeIntegralInRange<std::uint32_t>(0, reach - 1));
            std::uint32_t at = input.ConsumeIntegralInRange<std::uint32_t>(0, area.size - 1);
            const std::vector<Byte> chunk = input.ConsumeBytes<Byte>(input.ConsumeIntegralInRange<std::size_t>(1, longestChunk));
            if (const std::uint32_t address = InOnePiece(area, item); address != kNotInOnePiece) {
                // (Writing nothing would still make a page.)
                if (!chunk.empty()) image.Write(address + at, std::span(chunk).first(std::min<std::size_t>(chunk.size(), area.size - at)));
                continue;
            }
            for (const Byte b : chunk) {
                if (at >= area.size) break;
                WriteAreaByte(image, area, item, at++, b);
            }
        }
    }
}

}  // namespace fuzz_detail

// Chunks of input land in the areas until it is used up: an area, an item, a place in it and up
// to `longestChunk` bytes; or a run of up to `longestRun` items filled with one value (every bit
// of a bitmap set, say).
inline void PlaceInputInAreas(FuzzedDataProvider& input, CommImage& image, const std::vector<ImageArea>& areas,
                              std::uint32_t longestRun, std::size_t longestChunk) {
    fuzz_detail::PlaceChunks(input, image, areas, 0, 0xFFFFFFFFu, longestRun, longestChunk);
}

// The same within a window of `window` items of each area, from a start the input chooses: each
// item that a decoder finds used costs a decode and an encode, so an input stays cheap however
// long its lists are, and over many inputs every item is reached.
inline void PlaceInputInWindow(FuzzedDataProvider& input, CommImage& image, const std::vector<ImageArea>& areas,
                               std::uint32_t window, std::size_t longestChunk) {
    const std::uint32_t start = input.ConsumeIntegral<std::uint16_t>();
    fuzz_detail::PlaceChunks(input, image, areas, start, window, 0xFFFFFFFFu, longestChunk);
}

// ---- Inputs that hold an image as it is ----------------------------------------------------
// An input that starts with kImageFormTag holds the areas' bytes as an image has them: a flags
// byte, the first item as 16 bits (low byte first), then area after area, item after item from
// that one on (at most `window` items each), byte after byte; one byte per item of a used bitmap,
// whose low bit is the item's bit. It ends where the input ends. Seeds of this form are images
// our own encoders made of a small and a full data set, so that the fuzzer starts from what a
// radio really holds and mutates it, instead of finding the shape of every record byte by byte.
inline constexpr std::uint8_t kImageFormTag[4] = {'I', 'M', 'G', '1'};
inline constexpr std::size_t kImageFormHead = sizeof kImageFormTag + 3;

struct ImageForm {
    bool present = false;
    Byte flags = 0;
};

// Lays out an input of the image form; present is false (and nothing written) for any other input.
inline ImageForm PlaceImageForm(const std::uint8_t* bytes, std::size_t size, CommImage& image,
                                const std::vector<ImageArea>& areas, std::uint32_t window) {
    if (size < kImageFormHead || std::memcmp(bytes, kImageFormTag, sizeof kImageFormTag) != 0) return {};
    const Byte flags = bytes[4];
    const std::uint32_t start = bytes[5] | std::uint32_t{bytes[6]} << 8;
    std::size_t next = kImageFormHead;
    for (const ImageArea& area : areas) {
        const std::uint32_t reach = std::min(area.items, window);
        for (std::uint32_t k = 0; k < reach; ++k) {
            const std::uint32_t item = (start % area.items + k) % area.items;
            const std::uint32_t first = area.address(item, 0);
            if (!area.usedBit && area.address(item, area.size - 1) == first + (area.size - 1)) {
                // In one piece: a seed holds whole banks of the contact database, 400 KB.
                const std::size_t n = std::min<std::size_t>(area.size, size - next);
                image.Write(first, std::span<const Byte>(bytes + next, n));
                next += n;
                if (next == size) return {true, flags};
                continue;
            }
            for (std::uint32_t at = 0; at < area.size; ++at) {
                if (next == size) return {true, flags};
                fuzz_detail::WriteAreaByte(image, area, item, at, bytes[next++]);
            }
        }
    }
    return {true, flags};
}

// The image form of what the image holds in the areas, without the zeros at its end.
inline std::vector<std::uint8_t> ImageFormOf(const CommImage& image, const std::vector<ImageArea>& areas, Byte flags,
                                             std::uint16_t start, std::uint32_t window) {
    std::vector<std::uint8_t> out(kImageFormTag, kImageFormTag + sizeof kImageFormTag);
    out.push_back(flags);
    out.push_back(static_cast<std::uint8_t>(start & 0xFF));
    out.push_back(static_cast<std::uint8_t>(start >> 8));
    for (const ImageArea& area : areas) {
        const std::uint32_t reach = std::min(area.items, window);
        for (std::uint32_t k = 0; k < reach; ++k) {
            const std::uint32_t item = (start % area.items + k) % area.items;
            for (std::uint32_t at = 0; at < area.size; ++at) {
                const Byte b = image.ReadByte(area.address(item, at));
                out.push_back(area.usedBit ? static_cast<std::uint8_t>((b >> (item % 8)) & 1) : b);
            }
        }
    }
    // The image starts cleared, so zeros at the end say nothing.
    while (out.size() > kImageFormHead && out.back() == 0) out.pop_back();
    return out;
}

// When the build asks for seeds (K230R_WRITE_SEEDS names a folder), writes the inputs `make`
// gives into it and ends the process; otherwise does nothing. For LLVMFuzzerInitialize.
inline void WriteSeedsWhenAsked(const std::function<std::vector<std::vector<std::uint8_t>>()>& make) {
    const char* folder = std::getenv("K230R_WRITE_SEEDS");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    const std::vector<std::vector<std::uint8_t>> seeds = make();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream file(std::filesystem::path(folder) / ("seed-" + std::to_string(i)), std::ios::binary);
        file.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
        if (!file) std::exit(1);
    }
    std::exit(0);
}

// The codecs' context, kept for the whole fuzzing run: data sets are too large to make per input.
struct ImageFuzzWorld {
    ImageFuzzWorld() = default;
    // A world over an image and a data set the caller made (fresh ones made again in the memory of
    // the last, say).
    ImageFuzzWorld(std::unique_ptr<RadioImage> image, std::unique_ptr<DataSet> data)
        : image(std::move(image)), data(std::move(data)) {}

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
