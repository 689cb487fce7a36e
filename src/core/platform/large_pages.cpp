/*
 * Gets zeroed blocks from calloc and hands the kernel hints about them through madvise, either for
 * large pages at allocation or to fault pages in before a write. A refused large-page hint is
 * ignored, while a refused populate request comes back as false.
 */
#include "core/platform/large_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace k230r {

namespace {

void AdviseLargePages(void* block, std::size_t size) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    // Start rounds up and end rounds down: a block from 3 to 9 MiB is advised from 4 to 8, and one
    // holding no whole large page gets no call.
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kLargePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void* NewZeroedBlock(std::size_t size) {
    void* block = std::calloc(1, size);
    if (block == nullptr) throw std::bad_alloc();
    AdviseLargePages(block, size);
    return block;
}

std::unique_ptr<unsigned char[], FreeBlock> NewByteBlock(std::size_t count) {
    return std::unique_ptr<unsigned char[], FreeBlock>(static_cast<unsigned char*>(NewZeroedBlock(count)));
}

bool ReadyForWriting(std::span<std::byte> range) {
    if (range.empty()) return true;
#ifdef MADV_POPULATE_WRITE
    // Whole pages: the ones the range begins and ends in belong to the same mapping.
    static const auto kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // madvise rejects a start that is not page-aligned; the length may be uneven.
    const auto begin = reinterpret_cast<std::uintptr_t>(range.data()) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(range.data() + range.size());
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

PagesReadiedAhead::PagesReadiedAhead(std::vector<std::span<std::byte>> ranges)
    : thread_([ranges = std::move(ranges)] {
          for (const std::span<std::byte> range : ranges) ReadyForWriting(range);
      }) {}

// Destroying a thread that is still joinable would end the program.
PagesReadiedAhead::~PagesReadiedAhead() { thread_.join(); }

}  // namespace k230r
