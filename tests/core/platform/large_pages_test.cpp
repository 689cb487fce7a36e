/*
 * Checks that memory can be brought in ahead of a writer, and which parts of a new data set are
 * named for it. PagesReadiedAhead works in a second thread while its owner writes; once its scope
 * has ended the kernel is asked which pages are in memory. A kernel without this ability makes the
 * first test skip, not fail.
 */
#include "core/platform/large_pages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "core/model/new_data.h"

namespace k230r {
namespace {

// How many of the pages of [begin, begin + size) are in memory.
std::size_t ResidentPages(const std::byte* begin, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(begin) + size;
    // Rounded up to take in a partly covered last page: 3 MiB starting 1000 bytes into a 4096-byte
    // page touch 769 pages, not 768.
    std::vector<unsigned char> flags((end - first + page - 1) / page);
    if (::mincore(reinterpret_cast<void*>(first), end - first, flags.data()) != 0) return 0;
    return static_cast<std::size_t>(std::count_if(flags.begin(), flags.end(), [](unsigned char f) { return (f & 1) != 0; }));
}

// Readied pages are in memory and hold what they held: the thread beside a writer changes nothing.
TEST(ReadyForWriting, HandsOverThePagesWithoutChangingAByte) {
    constexpr std::size_t kSize = std::size_t{16} << 20;
    const auto block = NewByteBlock(kSize);
    auto* bytes = reinterpret_cast<std::byte*>(block.get());
    bytes[5 << 20] = std::byte{0x5A};
    // The byte set at 5 MiB lies outside both ranges; the one written later at 3 MiB + 500 lies
    // inside the first, which ends at 3 MiB + 1000.
    const std::span<std::byte> first(bytes + 1000, 3 << 20), second(bytes + (9 << 20) + 7, 2 << 20);
    const std::size_t pages = (3 << 20) / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (ResidentPages(first.data(), first.size()) >= pages) GTEST_SKIP() << "the block came with its pages in memory";
    {
        PagesReadiedAhead ahead({first, second});
        bytes[(3 << 20) + 500] = std::byte{0x33};  // written beside the thread
    }
    // Asked directly, ReadyForWriting tells a kernel that cannot do this from pages that were left
    // out by mistake.
    if (ResidentPages(first.data(), first.size()) < pages) {
        ASSERT_FALSE(ReadyForWriting(first)) << "the kernel readies pages, yet they were not readied ahead";
        GTEST_SKIP() << "this kernel cannot ready pages ahead";
    }
    // pages stands for 3 MiB; two thirds of it is the 2 MiB of second, 512 of 768 with 4096-byte
    // pages.
    EXPECT_GE(ResidentPages(second.data(), second.size()), pages * 2 / 3);
    EXPECT_EQ(bytes[5 << 20], std::byte{0x5A});
    EXPECT_EQ(bytes[(3 << 20) + 500], std::byte{0x33});
    EXPECT_EQ(std::count(bytes, bytes + kSize, std::byte{0}), static_cast<std::ptrdiff_t>(kSize - 2));
}

// A new data set's pages: the data set but its contact database, and the carried list.
TEST(NewDataSetPages, AreTheDataSetButItsContactsAndTheCarriedList) {
    Configuration cfg;
    const auto ranges = NewDataSetPages(cfg, cfg.work);
    std::size_t total = 0;
    for (const auto& range : ranges) total += range.size();
    // DigitalContactList lies inside the data set, so the rest is two ranges, one on either side
    // of it; the carried list is the third.
    EXPECT_EQ(total, sizeof(DataSet) - sizeof(DataSet::DigitalContactList) + sizeof(cfg.StdCarriedList));
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].data(), reinterpret_cast<std::byte*>(&cfg.work));
    EXPECT_EQ(ranges[1].data() + ranges[1].size(), reinterpret_cast<std::byte*>(&cfg.work + 1));
    EXPECT_EQ(ranges[0].data() + ranges[0].size(), reinterpret_cast<std::byte*>(&cfg.work.DigitalContactList));
}

}  // namespace
}  // namespace k230r
