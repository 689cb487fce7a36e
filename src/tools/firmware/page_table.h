// The radio's 32-byte pages of the package in work: the check that every block starts a page and
// no two blocks share one, the page table the update session walks in rising address order, and
// the flat image of the blocks with 0xFF between them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/platform/notifier.h"
#include "link/update_session.h"
#include "tools/firmware/package.h"

namespace k230r {

struct BlockPageData {
    std::uint32_t LoadAddress = 0;
    Long DataOffset = 0;
    Long Length = 0;
    Long FirstPage = 0;
    Long LastPage = 0;
    Integer LastPageBytes = 0;  // bytes of the block in its last page; 0 when it fills that page
    Long StartIndex = 0;        // its first page in the sequence of pages sent
};

inline constexpr std::string_view kPageAlignText = "The data block start address is not page-aligned, please check!";

// Valid from a successful Check_Block_Pages until the working set changes.
class FirmwarePageTable final : public UpdatePageSource {
public:
    explicit FirmwarePageTable(const FirmwarePackage& package) : package_(package) {}

    std::vector<BlockPageData> BlockPageList;  // in rising page order; the block list keeps its own
    Long UpdatePageCount = 0;

    // "no data!" without blocks or data; the page-alignment message for a block that does not
    // start a page, is empty, lies outside the data, ends past the 32-bit address space (with the
    // base address) or shares a page with another.
    bool Check_Block_Pages(Notifier& notifier);

    // UpdatePageSource
    Long PageCount() const override { return UpdatePageCount; }
    bool ReadPage(Long p, std::uint32_t& address, std::span<Byte, kUpdatePageBytes> data) const override;

    // The flat image spans the first block's first byte to the last block's last byte (after a
    // successful check); "Make_Bin_File_error" when there is nothing to span.
    bool Make_Bin_File(Notifier& notifier) const;
    // The image, streamed: 0xFF between blocks, no page padding at its end. Tells the user
    // "Write .bin File, Success" or "Write .bin File, Failed".
    bool Write_Bin_File(const std::filesystem::path& path, Notifier& notifier) const;
    // Its size in bytes.
    std::uint64_t BinImageSize() const;

private:
    const FirmwarePackage& package_;
};

}  // namespace k230r
