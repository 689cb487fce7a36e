/*
 * Decides which 16-byte blocks of the radio's memory a transfer covers and in which of three
 * passes each one moves. InitTransferMap empties the map and marks pass 3; MarkPass2Blocks and
 * MarkPass1Blocks add the rest of a read. Those two look up bitmaps and index tables in the image,
 * so each may run only after the pass before it has filled them in. GetNextTransferAddr then walks
 * a pass by address and CountBlocks gives its size. For passes that EncodedPass picks out, both
 * use the image's TransferPassMap instead of the planner's own map.
 */
#include "link/transfer_plan.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "core/model/configuration.h"
#include "image/memory_map.h"

namespace k230r {

namespace {

// The values kept per block in passMap_, where 0 means unmarked. A read goes from 3 down to 1,
// since the later passes depend on what the earlier ones brought.
constexpr Byte kPass3 = 3;
constexpr Byte kPass2 = 2;
constexpr Byte kPass1 = 1;

// A range in bytes that need not start or end on a block: MarkTransferBlocks widens it, so a
// length of 1 still brings 16 bytes.
struct Area {
    std::uint32_t address;
    std::uint32_t length;
};

// The fixed areas a read of everything but the contact database takes in pass 2.
constexpr Area kPass2Areas[] = {
    {mem::ChannelSlot(kVfoA), mem::kChannelSlotSize},
    {mem::ChannelSlot(kVfoA) + mem::kChannelSecondHalf, mem::kChannelSlotSize},
    {mem::ChannelSlot(kVfoB), mem::kChannelSlotSize},
    {mem::ChannelSlot(kVfoB) + mem::kChannelSecondHalf, mem::kChannelSlotSize},
    {mem::kBookOrder, mem::kBookControlSize},
    {mem::kBookUsed, mem::kBookControlSize},
    // (the order entries of the used talk groups come here, from the bitmap of pass 3)
    {mem::kSmsIndex, kSmsEntries * mem::kSmsIndexSize},
    {mem::kSmsUsed, kSmsEntries},
    {mem::kSmsHead, 1},
    {mem::kFmVfo, mem::kFmSlotSize},
    {mem::kFmUsedBitmap, mem::kFmBitmapSize},
    {mem::kFmScanBitmap, mem::kFmBitmapSize},
    {mem::kFiveToneIdBitmap, 16},
    {mem::kFiveToneInfoCodes, 512},
    {mem::kFiveToneTable, 128},
    {mem::kDtmfSettings, 16},
    {mem::kDtmfSpecialCodes, 64},
    {mem::kTwoToneBitmap, 16},
    {mem::kTwoToneSettingsBlock, 16},
    {mem::kTwoToneDecodeBitmap, 16},
    {mem::kZoneBitmap, mem::kZoneBitmapSize},
    {mem::kRadioIdBitmap, mem::kRadioIdBitmapSize},
    {mem::kScanListBitmap, 32},
    {mem::kZoneHideBitmap, mem::kZoneBitmapSize},
    {mem::kAlarm, 32},
    {mem::kAlarmContact, 48},
    {mem::kChannelBitmap, mem::kChannelBitmapMarked},
    {mem::kEncryptionCodeWords, mem::kEncryptionCodesMarked},
    {mem::kEncryptionKeyEntries, mem::kEncryptionKeysMarked},
    {mem::kRepeaterOffsets, mem::kRepeaterOffsetsMarked},
    {mem::kAesKeySlots, mem::kAesKeysMarked},
    {mem::kOptionalSettings, 240},
    {mem::kPowerOnLines, 48},
    {mem::kGpsTemplate, 48},
    {mem::kExtraOptions, 512},
    {mem::kGpsZoneSlots, mem::kGpsZonesMarked},
    {mem::kAprsSettings, 256},
    {mem::kAprsText, 64},
    {mem::kAprsFilters, 256},
    {mem::kArc4KeySlots, mem::kArc4KeysMarked},
    {mem::kRoamingChannelBitmap, 32},
    {mem::kRoamingZoneBitmap, 8},
    {mem::kZoneAPositions, mem::kZonePositionsMarked},
    {mem::kZoneBPositions, mem::kZonePositionsMarked},
    {mem::kDtmfCodes, 256},
    {mem::kOneTouch, 2144},
    {mem::kStateTextBitmap, 4},
    {mem::kRxGroupBitmap, 32},
};

// Pass 1 of a read: for each j below count whose bit in the bitmap is set, length bytes of slot
// j. Slots lie `stride` apart, `perBank` to a bank (0: one run without banks).
struct BitmapSlots {
    std::uint32_t bitmap;
    int count;
    std::uint32_t base;
    std::uint32_t stride;
    std::uint32_t perBank;
    std::uint32_t length;
};

constexpr int kFiveToneEntries = std::tuple_size_v<decltype(FiveToneSettingsData::Info)>;
constexpr int kTwoToneEntries = std::tuple_size_v<decltype(TwoToneSettingsData::Inf)>;

// Every bitmap named here is also in kPass2Areas; a row whose bitmap had not been read would be
// judged by whatever the image held before. One bitmap may drive several rows, as for the two
// halves of a channel or a zone's members and name.
constexpr BitmapSlots kPass1Slots[] = {
    {mem::kFmUsedBitmap, kFmChannels - 1, mem::kFmSlots, mem::kFmSlotSize, 0, mem::kFmSlotSize},
    {mem::kFiveToneIdBitmap, kFiveToneEntries, mem::kFiveToneIds, 32, 0, 32},
    {mem::kTwoToneBitmap, kTwoToneEntries, mem::kTwoToneEntries, 16, 0, 16},
    {mem::kTwoToneDecodeBitmap, kTwoToneDecodes, mem::kTwoToneDecodeSlots, 32, 0, 32},
    {mem::kZoneBitmap, kZones, mem::kZoneMemberLists, mem::kZoneMemberListSize, 0, mem::kZoneMemberListSize},
    {mem::kZoneBitmap, kZones, mem::kZoneNames, mem::kZoneNameSize, 0, mem::kZoneNameSize},
    {mem::kRadioIdBitmap, kRadioIds, mem::kRadioIdSlots, mem::kRadioIdSlotSize, 0, mem::kRadioIdSlotSize},
    {mem::kScanListBitmap, kScanLists, mem::kScanListSlots, mem::kScanListSlotSize, mem::kScanListsPerBank,
     mem::kScanListUsed},
    {mem::kChannelBitmap, kMemoryChannels, mem::kChannelBase, mem::kChannelSlotSize, mem::kChannelsPerBank,
     mem::kChannelSlotSize},
    {mem::kChannelBitmap, kMemoryChannels, mem::kChannelBase + mem::kChannelSecondHalf, mem::kChannelSlotSize,
     mem::kChannelsPerBank, mem::kChannelSlotSize},
    {mem::kRxGroupBitmap, kRxGroupLists, mem::kRxGroupListSlots, mem::kRxGroupListSlotSize, 0, mem::kRxGroupListUsed},
    {mem::kRoamingChannelBitmap, kRoamingChannels, mem::kRoamingChannelSlots, 32, 0, 32},
    {mem::kRoamingZoneBitmap, kRoamingZones, mem::kRoamingZoneSlots, 128, 0, 128},
};

// The last address the contact database can use: 200000 entries fill the first 100000 bytes of
// each of its banks.
constexpr std::uint32_t kContactLastAddress =
    mem::kContactEntries + (mem::kContactBanks - 1) * mem::kBankSize + mem::kContactBankUsed - 1;

bool Chosen(Integer selection) { return selection > 0; }

}  // namespace

TransferPlanner::TransferPlanner(RadioImage& image) : image_(image), passMap_(kBlocks, 0) {}

bool TransferPlanner::Bit(std::uint32_t base, int index) const { return image_.GetBitmapBit(base, index); }

// Has to come before any other marking for a transfer, since it drops all earlier marks, those in
// the image's TransferPassMap included. It also stores the operation that PassOf goes by.
void TransferPlanner::InitTransferMap(Integer operation, const std::array<Integer, 2>& selection) {
    operation_ = operation;
    // Clearing the marked range is enough because MarkTransferBlocks keeps every nonzero entry
    // inside it. The bounds may be reset only after this fill.
    std::fill(passMap_.begin() + markedFirst_, passMap_.begin() + markedEnd_, Byte{0});
    markedFirst_ = markedEnd_ = 0;
    image_.TransferPassMap.Clear();
    MarkPass3Blocks(operation, selection);
}

// Marks each block the range touches, even in part: address 0x18 with length 0x10 ends at 0x27 and
// marks blocks 1 and 2. A block holds one pass, so a later call overwrites an earlier mark. Ranges
// that are empty or start past the image are ignored, and longer ones are cut at its end.
void TransferPlanner::MarkTransferBlocks(std::uint32_t address, std::uint32_t length, Byte pass) {
    if (length == 0 || address >= CommImage::kSize) return;
    // Worked out in 64 bits, as address plus length could wrap in 32 and give an end before the
    // start.
    const std::uint64_t last = std::min<std::uint64_t>(std::uint64_t{address} + length - 1, CommImage::kSize - 1);
    const auto firstBlock = address / 16;
    const auto endBlock = static_cast<std::uint32_t>(last / 16 + 1);
    std::fill(passMap_.begin() + firstBlock, passMap_.begin() + endBlock, pass);
    // Equal bounds mean nothing is marked yet. Taking the minimum with the initial 0 would stretch
    // the range down to block 0.
    if (markedFirst_ == markedEnd_) {
        markedFirst_ = firstBlock;
        markedEnd_ = endBlock;
    } else {
        markedFirst_ = std::min(markedFirst_, firstBlock);
        markedEnd_ = std::max(markedEnd_, endBlock);
    }
}

void TransferPlanner::MarkPass3Blocks(Integer operation, const std::array<Integer, 2>& selection) {
    MarkTransferBlocks(mem::kPasswordBlock, 16, kPass3);
    // Every operation gets the password block; only a read adds the tables that its later passes
    // are planned from.
    if (operation != kRead) return;
    if (Chosen(selection[1])) MarkTransferBlocks(mem::kTalkGroupBitmap, mem::kTalkGroupBitmapSize, kPass3);
    if (Chosen(selection[0])) MarkTransferBlocks(mem::kContactHeader, mem::kContactHeaderSize, kPass3);
}

void TransferPlanner::MarkPass2Blocks(Integer operation, const std::array<Integer, 2>& selection) {
    if (operation == kEmbeddedInfo) {
        // Read after the password step, so the password block comes a second time.
        MarkTransferBlocks(mem::kEmbeddedInfo, 256, kPass1);
        return;
    }
    if (operation != kRead || !Chosen(selection[1])) return;
    // The talk groups' order entries go after the address book in the radio's order; the
    // transfer walks every pass by address anyway.
    for (const Area& area : kPass2Areas) MarkTransferBlocks(area.address, area.length, kPass2);
    for (int i = 0; i < kTalkGroups; ++i) {
        // A clear bit means the talk group is in use, the reverse of the bitmaps in kPass1Slots.
        if (!Bit(mem::kTalkGroupBitmap, i)) {
            MarkTransferBlocks(mem::kTalkGroupOrder + mem::kTalkGroupOrderSize * static_cast<std::uint32_t>(i),
                               mem::kTalkGroupOrderSize, kPass2);
        }
    }
}

// Needs the results of the earlier passes in the image: the contact end address, the talk group
// bitmap and order entries, and the tables from kPass2Areas.
void TransferPlanner::MarkPass1Blocks(const std::array<Integer, 2>& selection) {
    if (Chosen(selection[0])) {
        // The last used address of the database; a top byte of 0x80 or more means none.
        std::uint32_t end = image_.Image.ReadByte(mem::kContactEnd + 3) >= 0x80 ? 0 : image_.GetLong(mem::kContactEnd);
        // Keeps a damaged end address from running the loop past the last bank.
        end = std::min(end, kContactLastAddress);
        for (std::uint32_t bank = mem::kContactEntries; bank <= end; bank += mem::kBankSize) {
            // The end address is inclusive: with end at bank + 49 the length is 50. When end lies
            // past bank + kContactBankUsed, only the used part is marked, not the gap before the
            // next bank.
            const std::uint32_t length = bank + mem::kContactBankUsed < end ? mem::kContactBankUsed : end - bank + 1;
            MarkTransferBlocks(bank, length, kPass1);
        }
    }
    if (!Chosen(selection[1])) return;

    for (std::uint32_t i = 0; i < kAddressBook; ++i) {
        // A zero byte means the entry is in use. Its slot comes from the order table, and a slot
        // number out of range is skipped so that it cannot mark memory outside the book.
        if (image_.Image.ReadByte(mem::kBookUsed + i) != 0) continue;
        const std::uint32_t slot = image_.Image.ReadByte(mem::kBookOrder + i);
        if (slot < kAddressBook) MarkTransferBlocks(mem::kBookSlots + mem::kBookSlotSize * slot, mem::kBookSlotSize, kPass1);
    }
    // Talk groups are stored without gaps: the first set bit ends them.
    for (int i = 0; i < kTalkGroups && !Bit(mem::kTalkGroupBitmap, i); ++i) {
        const std::uint32_t entry = mem::kTalkGroupOrder + mem::kTalkGroupOrderSize * static_cast<std::uint32_t>(i);
        if (image_.Image.ReadByte(entry + 3) >= 0x80) continue;
        const std::uint32_t slot = image_.GetLong(entry);
        if (slot >= static_cast<std::uint32_t>(kTalkGroups)) continue;
        // Slots fill one bank after another: if a bank held 1000 of them, slot 2500 would be in
        // bank 2 at position 500.
        MarkTransferBlocks(mem::kTalkGroupSlots + slot / mem::kTalkGroupsPerBank * mem::kBankSize +
                               slot % mem::kTalkGroupsPerBank * mem::kTalkGroupSlotSize,
                           mem::kTalkGroupSlotSize, kPass1);
    }
    for (std::uint32_t j = 0; j < kSmsEntries; ++j) {
        if (image_.Image.ReadByte(mem::kSmsUsed + j) != 0) continue;
        const std::uint32_t slot = image_.Image.ReadByte(mem::kSmsIndex + mem::kSmsIndexSize * j + mem::kSmsSlotOffset);
        if (slot < kSmsEntries) MarkTransferBlocks(mem::SmsTextSlot(slot), mem::kSmsTextSlotSize, kPass1);
    }
    for (const BitmapSlots& list : kPass1Slots) {
        for (int j = 0; j < list.count; ++j) {
            // A bitmap byte with no bit set stands for eight free slots at once.
            if (j % 8 == 0 && image_.Image.ReadByte(list.bitmap + static_cast<std::uint32_t>(j) / 8) == 0) {
                // Together with the loop's own increment this moves to the next bitmap byte: from
                // j = 16 to 23, then 24.
                j += 7;
                continue;
            }
            if (!Bit(list.bitmap, j)) continue;
            const auto u = static_cast<std::uint32_t>(j);
            // With perBank 128, for example, j = 130 gives bank 1, position 2; with perBank 0 the
            // slots simply follow each other from base.
            const std::uint32_t address = list.perBank == 0
                                              ? list.base + u * list.stride
                                              : list.base + u / list.perBank * mem::kBankSize + u % list.perBank * list.stride;
            MarkTransferBlocks(address, list.length, kPass1);
        }
    }
}

// The search includes the block of the given address, so to move on a caller passes the last
// result plus 16. An address inside a block is rounded down, 0x25 to 0x20, and a negative one
// starts at 0. The result is -16 when the pass has no further block or does not exist.
Long TransferPlanner::GetNextTransferAddr(Long address, Integer pass) const {
    if (address < 0) address = 0;
    const auto from = static_cast<std::uint64_t>(address) / 16;
    if (from >= kBlocks) return -16;
    if (EncodedPass(pass)) {
        const std::uint32_t block = image_.TransferPassMap.NextSet(static_cast<std::uint32_t>(from));
        return block < kBlocks ? static_cast<Long>(block) * 16 : -16;
    }
    if (pass < 1 || pass > 3) return -16;
    // Besides saving the scan, this keeps the length given to memchr from wrapping below zero,
    // also when nothing is marked.
    if (from >= markedEnd_) return -16;
    const auto start = std::max<std::uint64_t>(from, markedFirst_);
    const void* hit = std::memchr(passMap_.data() + start, pass, markedEnd_ - start);
    if (hit == nullptr) return -16;
    // The map has one byte per block, so the distance from its start is the block number.
    return static_cast<Long>(static_cast<const Byte*>(hit) - passMap_.data()) * 16;
}

// Counts from the same map that GetNextTransferAddr walks, so the count equals the number of
// addresses a full walk of the pass returns.
std::size_t TransferPlanner::CountBlocks(Integer pass) const {
    if (EncodedPass(pass)) return image_.TransferPassMap.Count();
    if (pass < 1 || pass > 3) return 0;
    return static_cast<std::size_t>(
        std::count(passMap_.begin() + markedFirst_, passMap_.begin() + markedEnd_, static_cast<Byte>(pass)));
}

Integer TransferPlanner::PassOf(std::uint32_t block) const {
    if (block >= kBlocks) return 0;
    // On a write the image's map takes precedence: a block set there reports pass 1 even when
    // passMap_ holds another pass for it.
    if (operation_ == kWrite && image_.TransferPassMap.Test(block)) return 1;
    return passMap_[block];
}

}  // namespace k230r
