// The radio's tables as a read brings them in, any bytes: the plan made from them never marks a
// block outside the radio's memory, and the records it plans lie inside their own tables.
// The embedded information decodes from any bytes too.
//
// Input: one byte of flags (bits 0-1: the objects chosen), then patches: an area byte, two
// offset bytes, a length byte and that many bytes, written into the area (offset and length
// wrap within it). The last patch's bytes also fill the embedded-information block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/text/code_page.h"
#include "core/model/configuration.h"
#include "image/memory_map.h"
#include "link/embedded_info.h"
#include "link/transfer_plan.h"

namespace k230r {
namespace {

struct Area {
    std::uint32_t address;
    std::uint32_t size;
};

// What pass 1 of a read is planned from.
constexpr Area kAreas[] = {
    {mem::kTalkGroupBitmap, mem::kTalkGroupBitmapSize},
    {mem::kTalkGroupOrder, kTalkGroups * mem::kTalkGroupOrderSize},
    {mem::kContactHeader, mem::kContactHeaderSize},
    {mem::kBookOrder, mem::kBookControlSize},
    {mem::kBookUsed, mem::kBookControlSize},
    {mem::kSmsIndex, kSmsEntries * mem::kSmsIndexSize},
    {mem::kSmsUsed, kSmsEntries},
    {mem::kFmUsedBitmap, mem::kFmBitmapSize},
    {mem::kFiveToneIdBitmap, 16},
    {mem::kTwoToneBitmap, 16},
    {mem::kTwoToneDecodeBitmap, 16},
    {mem::kZoneBitmap, 32},
    {mem::kRadioIdBitmap, 32},
    {mem::kScanListBitmap, 32},
    {mem::kChannelBitmap, 512},
    {mem::kRxGroupBitmap, 32},
    {mem::kRoamingChannelBitmap, 32},
    {mem::kRoamingZoneBitmap, 8},
};

void Allow(BlockMap& map, std::uint32_t address, std::uint32_t length) {
    for (std::uint32_t b = address / 16; b <= (address + length - 1) / 16; ++b) map.Set(b);
}

// Every block a read's pass 1 may move: each list's own slots, and nothing else.
const BlockMap& AllowedBlocks() {
    static const std::unique_ptr<BlockMap> allowed = [] {
        auto map = std::make_unique<BlockMap>();
        // The lists behind bitmaps: every bit set, no talk group, book entry or message used.
        auto image = std::make_unique<RadioImage>();
        for (const Area& area : kAreas) image->Image.Write(area.address, std::vector<Byte>(area.size, 0xFF));
        TransferPlanner planner(*image);
        planner.InitTransferMap(TransferPlanner::kRead, {0, 1});
        planner.MarkPass1Blocks({0, 1});
        for (Long a = planner.GetNextTransferAddr(0, 1); a >= 0; a = planner.GetNextTransferAddr(a + 16, 1)) {
            map->Set(static_cast<std::uint32_t>(a) / 16);
        }
        // The lists behind indexes that come from the radio.
        for (std::uint32_t bank = 0; bank < mem::kContactBanks; ++bank) {
            Allow(*map, mem::kContactEntries + bank * mem::kBankSize, mem::kContactBankUsed + 1);
        }
        Allow(*map, mem::kBookSlots, kAddressBook * mem::kBookSlotSize);
        for (std::uint32_t bank = 0; bank < kTalkGroups / mem::kTalkGroupsPerBank; ++bank) {
            Allow(*map, mem::kTalkGroupSlots + bank * mem::kBankSize, mem::kTalkGroupsPerBank * mem::kTalkGroupSlotSize);
        }
        for (std::uint32_t i = 0; i < kSmsEntries; ++i) Allow(*map, mem::SmsTextSlot(i), mem::kSmsTextSlotSize);
        return map;
    }();
    return *allowed;
}

}  // namespace
}  // namespace k230r

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size == 0) return 0;
    static const BlockMap& allowed = AllowedBlocks();
    static const auto image = std::make_unique<RadioImage>();
    static const auto planner = std::make_unique<TransferPlanner>(*image);
    static const CodePageConverter codePage(kCodePageSimplifiedChinese);
    image->ClearCommImage();

    const std::array<Integer, 2> selection{static_cast<Integer>(data[0] & 1), static_cast<Integer>((data[0] >> 1) & 1)};
    std::vector<Byte> last;
    for (std::size_t i = 1; i + 4 <= size;) {
        const Area& area = kAreas[data[i] % std::size(kAreas)];
        const std::uint32_t offset = (std::uint32_t{data[i + 1]} << 8 | data[i + 2]) % area.size;
        const std::size_t length = std::min<std::size_t>({data[i + 3], size - i - 4, area.size - offset});
        last.assign(data + i + 4, data + i + 4 + length);
        image->Image.Write(area.address + offset, last);
        i += 4 + length;
    }

    planner->InitTransferMap(TransferPlanner::kRead, selection);
    planner->MarkPass2Blocks(TransferPlanner::kRead, selection);
    planner->MarkPass1Blocks(selection);
    Long previous = -16;
    for (Long a = planner->GetNextTransferAddr(0, 1); a >= 0; a = planner->GetNextTransferAddr(a + 16, 1)) {
        // Rising, inside the radio's memory, and inside a list's own slots.
        if (a <= previous || a >= static_cast<Long>(CommImage::kSize)) __builtin_trap();
        if (!allowed.Test(static_cast<std::uint32_t>(a) / 16)) __builtin_trap();
        previous = a;
    }

    last.resize(256, 0xFF);
    image->Image.Write(mem::kEmbeddedInfo, last);
    EmbeddedInfoData info{};
    GetEMGFromCommData(image->Image, codePage, info);
    return 0;
}
