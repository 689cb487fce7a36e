// Large blocks of fresh memory with large-page advice. On the machines this program meets, every
// 4 KiB page first written costs a fault, and tens of megabytes of them (a data set, a data
// file's body) made up most of a start-up that reopens a large file; 2 MiB pages cost some tens of
// faults instead. The advice is only advice: without it the pages are 4 KiB.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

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

}  // namespace k230r
