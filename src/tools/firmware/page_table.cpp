/*
 * Turns the blocks of the working set into a table of 32-byte pages in rising address order, then
 * serves that table page by page to the update session or streams it as a flat image.
 * Check_Block_Pages builds the table and has to succeed before the reading methods are of use. The
 * table holds offsets into the package's data and no bytes, so a change to the blocks or data
 * calls for a new check.
 */
#include "tools/firmware/page_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "core/platform/atomic_file.h"

namespace k230r {

namespace {

constexpr std::uint64_t kPage = kUpdatePageBytes;
constexpr std::uint64_t kAddressSpace = std::uint64_t{1} << 32;

}  // namespace

// The old table is dropped first and UpdatePageCount is set only at the very end, so a failed
// check leaves an empty list and a count of 0, and ReadPage then refuses every page.
bool FirmwarePageTable::Check_Block_Pages(Notifier& notifier) {
    const PackageHeaderData& header = package_.UpdateHeader;
    BlockPageList.clear();
    UpdatePageCount = 0;
    if (header.DataLength <= 0 || header.BlockCount <= 0) {
        notifier.Show("no data!");
        return false;
    }
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(header.BlockCount), package_.UpdateBlocks.size());
    const auto refuse = [&] {
        BlockPageList.clear();
        notifier.Show(kPageAlignText);
        return false;
    };
    // The base address moves every page the session sends; the image does not see it.
    const std::uint64_t base = static_cast<std::uint32_t>(header.BaseAddress);
    BlockPageList.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PackageBlockData& block = package_.UpdateBlocks[i];
        if (block.LoadAddress % kPage != 0) return refuse();
        // The exclusive end is computed in 64 bits, so a block reaching the top of the address
        // space does not wrap to 0. A negative Length counts as 0 here and is refused by the next
        // test.
        const std::uint64_t end = std::uint64_t{block.LoadAddress} + static_cast<std::uint64_t>(std::max<Long>(block.Length, 0));
        // DataOffset is tested for a negative value before it is cast to unsigned. An end of
        // exactly 2^32 is still accepted, since it is exclusive.
        if (block.Length <= 0 || block.DataOffset < 0 ||
            static_cast<std::uint64_t>(block.DataOffset) + static_cast<std::uint64_t>(block.Length) > package_.UpdateData.size() ||
            end + base > kAddressSpace) {
            return refuse();
        }
        BlockPageData entry;
        entry.LoadAddress = block.LoadAddress;
        entry.DataOffset = block.DataOffset;
        entry.Length = block.Length;
        entry.FirstPage = static_cast<Long>(block.LoadAddress / kPage);
        // A block at 0x100 with 70 bytes ends at 326: first page 8, last page 10, 6 bytes in the
        // last page. With 64 bytes it ends at 320, a page boundary, so the last page is 9 and
        // LastPageBytes is 0.
        entry.LastPageBytes = static_cast<Integer>(end % kPage);
        entry.LastPage = static_cast<Long>(end % kPage != 0 ? end / kPage : end / kPage - 1);
        BlockPageList.push_back(entry);
    }
    std::stable_sort(BlockPageList.begin(), BlockPageList.end(),
                     [](const BlockPageData& a, const BlockPageData& b) { return a.FirstPage < b.FirstPage; });
    // After the sort, comparing neighbours is enough to find any overlap. Equality is refused too,
    // because two blocks may not share a page.
    for (std::size_t i = 1; i < BlockPageList.size(); ++i) {
        if (BlockPageList[i - 1].LastPage >= BlockPageList[i].FirstPage) return refuse();
    }
    // Blocks in distinct pages of a 32-bit space: the sum fits.
    std::int64_t pages = 0;
    // Blocks on pages 8 to 10 and 20 to 21 get StartIndex 0 and 3, and the count becomes 5. Gaps
    // between blocks take no place in the sequence.
    for (BlockPageData& entry : BlockPageList) {
        entry.StartIndex = static_cast<Long>(pages);
        pages += std::int64_t{entry.LastPage} - entry.FirstPage + 1;
    }
    UpdatePageCount = static_cast<Long>(pages);
    return true;
}

// Here p is a position in the sequence of pages sent, not a page number of the radio. The buffer
// is zeroed first, so a short last page is padded with zeros.
bool FirmwarePageTable::ReadPage(Long p, std::uint32_t& address, std::span<Byte, kUpdatePageBytes> data) const {
    std::fill(data.begin(), data.end(), Byte{0});
    address = 0;
    if (p < 0 || p >= UpdatePageCount || BlockPageList.empty()) return false;
    // The last entry whose first page in the sequence is not after p.
    const auto after = std::upper_bound(BlockPageList.begin(), BlockPageList.end(), p,
                                        [](Long page, const BlockPageData& e) { return page < e.StartIndex; });
    if (after == BlockPageList.begin()) return false;
    const BlockPageData& e = *(after - 1);
    // With StartIndex 0 and 3, p = 4 falls in the second block with k = 1, its second page.
    const std::uint64_t k = static_cast<std::uint64_t>(p - e.StartIndex);
    address = static_cast<std::uint32_t>(e.LoadAddress + k * kPage + static_cast<std::uint32_t>(package_.UpdateHeader.BaseAddress));
    const std::uint64_t offset = static_cast<std::uint64_t>(e.DataOffset) + k * kPage;
    const std::uint64_t blockEnd = static_cast<std::uint64_t>(e.DataOffset) + static_cast<std::uint64_t>(e.Length);
    // In a 70-byte block the third page starts at 64 and stops at 70, so 6 bytes are copied and 26
    // stay zero.
    const std::uint64_t end = std::min({offset + kPage, blockEnd, static_cast<std::uint64_t>(package_.UpdateData.size())});
    if (offset < end) {
        std::copy(package_.UpdateData.begin() + static_cast<std::ptrdiff_t>(offset),
                  package_.UpdateData.begin() + static_cast<std::ptrdiff_t>(end), data.begin());
    }
    return true;
}

// Sorted blocks without overlap make the last entry the one that ends highest.
std::uint64_t FirmwarePageTable::BinImageSize() const {
    if (BlockPageList.empty()) return 0;
    const BlockPageData& last = BlockPageList.back();
    return std::uint64_t{last.LoadAddress} + static_cast<std::uint64_t>(last.Length) - BlockPageList.front().LoadAddress;
}

bool FirmwarePageTable::Make_Bin_File(Notifier& notifier) const {
    if (BlockPageList.empty()) {
        notifier.Show("Make_Bin_File_error");
        return false;
    }
    return true;
}

bool FirmwarePageTable::Write_Bin_File(const std::filesystem::path& path, Notifier& notifier) const {
    AtomicFileWriter out(path);
    // One 64 KiB run of 0xFF is reused for each gap, so a gap of any size needs no buffer of its
    // own.
    static const std::array<char, 1 << 16> kGap = [] {
        std::array<char, 1 << 16> gap{};
        gap.fill(static_cast<char>(0xFF));
        return gap;
    }();
    std::uint64_t at = BlockPageList.empty() ? 0 : BlockPageList.front().LoadAddress;
    for (const BlockPageData& e : BlockPageList) {
        if (!out.ok()) break;
        // The subtraction cannot go below zero: entries are sorted and disjoint, and the first one
        // starts at its own address.
        for (std::uint64_t gap = e.LoadAddress - at; gap > 0 && out.ok();) {
            const std::uint64_t piece = std::min<std::uint64_t>(gap, kGap.size());
            out.Append(std::string_view(kGap.data(), static_cast<std::size_t>(piece)));
            gap -= piece;
        }
        out.Append(std::string_view(reinterpret_cast<const char*>(package_.UpdateData.data()) + e.DataOffset,
                                    static_cast<std::size_t>(e.Length)));
        at = std::uint64_t{e.LoadAddress} + static_cast<std::uint64_t>(e.Length);
    }
    // Commit comes last and runs only when there were blocks and each append went well.
    if (BlockPageList.empty() || !out.ok() || !out.Commit()) {
        notifier.Show("Write .bin File, Failed");
        return false;
    }
    notifier.Show("Write .bin File, Success");
    return true;
}

}  // namespace k230r
