// Large blocks of fresh memory with large-page advice. On the machines this program meets, every
// 4 KiB page first written costs a fault, and tens of megabytes of them (a data set, a data
// file's body) made up most of a start-up that reopens a large file; 2 MiB pages cost some tens of
// faults instead. The advice is only advice: without it the pages are 4 KiB.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace k230r {

// `size` bytes, all zero, from fresh pages that calloc hands over without clearing them again; the
// 2 MiB pages wholly inside the block are advised to be large. Freed with std::free. Throws
// std::bad_alloc when there is no memory.
void* NewZeroedBlock(std::size_t size);

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

// A block of `count` bytes (NewZeroedBlock) owned by its pointer.
std::unique_ptr<unsigned char[], FreeBlock> NewByteBlock(std::size_t count);

// Has the kernel hand over the pages of `range` (mapped memory) now, as a first write would,
// without writing a byte of it: a later first write costs no page fault. Safe beside threads that
// use the memory. Does nothing where the kernel cannot (before Linux 5.14); false then.
bool ReadyForWriting(std::span<std::byte> range);

// Readies ranges for writing (ReadyForWriting) on a thread of its own, from construction on, so
// that the page faults of a coming first write are paid beside other work. The memory must
// outlive the object, which waits for the thread.
class PagesReadiedAhead {
public:
    explicit PagesReadiedAhead(std::vector<std::span<std::byte>> ranges);
    ~PagesReadiedAhead();
    PagesReadiedAhead(const PagesReadiedAhead&) = delete;
    PagesReadiedAhead& operator=(const PagesReadiedAhead&) = delete;

private:
    std::thread thread_;
};

}  // namespace k230r
