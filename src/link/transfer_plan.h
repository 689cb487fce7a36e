// Which 16-byte blocks of the radio's memory a programming session moves, and in which pass.
//
// A configuration uses a small, scattered part of the radio's 128 MiB. The passes run in the
// order 3, 2, 1, and a later pass is planned from what an earlier one read: pass 3 reads the few
// blocks the rest depends on (the password block, the talk-group bitmap, the contact database
// header), pass 2 the fixed areas (bitmaps, index tables, settings), pass 1 only the records those
// say are used. A write plans its pass 1 by encoding: every block an encoder writes is marked in
// the image's TransferPassMap, and that map is the write's pass 1.
//
// Every count, index and address that comes from the radio is bounded here: a slot outside its
// table is skipped, and the contact database ends at the last of its banks at the latest.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/model/record.h"
#include "image/radio_image.h"

namespace k230r {

class TransferPlanner {
public:
    static constexpr std::uint32_t kBlocks = BlockMap::kBlocks;

    // The operations of a programming session (CommOperation).
    static constexpr Integer kRead = 1;
    static constexpr Integer kWrite = 2;
    static constexpr Integer kEmbeddedInfo = 3;

    // The planner reads the radio's bytes from the image, and takes a write's pass 1 from its
    // TransferPassMap.
    explicit TransferPlanner(RadioImage& image);

    // A new plan for the operation: every pass emptied (the encoders' marks too), then pass 3.
    void InitTransferMap(Integer operation, const std::array<Integer, 2>& selection);

    void MarkPass3Blocks(Integer operation, const std::array<Integer, 2>& selection);
    void MarkPass2Blocks(Integer operation, const std::array<Integer, 2>& selection);
    // From the bitmaps and tables pass 2 of a read brought in.
    void MarkPass1Blocks(const std::array<Integer, 2>& selection);
    // Every block touched by the bytes address .. address + length - 1 moves in the pass (a
    // block belongs to one pass: the last mark holds). Bytes beyond the radio's memory are not
    // marked.
    void MarkTransferBlocks(std::uint32_t address, std::uint32_t length, Byte pass);

    // The first block at or after the address that moves in the pass, as an address; -16 when
    // there is none.
    Long GetNextTransferAddr(Long address, Integer pass) const;
    // How many blocks move in the pass.
    std::size_t CountBlocks(Integer pass) const;
    // The pass a block moves in (0: not moved).
    Integer PassOf(std::uint32_t block) const;

private:
    // A write's pass 1 is what the encoders marked.
    bool EncodedPass(Integer pass) const { return operation_ == kWrite && pass == 1; }
    bool Bit(std::uint32_t base, int index) const;

    RadioImage& image_;
    std::vector<Byte> passMap_;  // one byte per block: the pass it moves in
    // Every marked block lies in [markedFirst_, markedEnd_): a new plan clears and a search
    // scans only that stretch of the 8 MB map, not all of it.
    std::uint32_t markedFirst_ = 0;
    std::uint32_t markedEnd_ = 0;
    Integer operation_ = 0;
};

}  // namespace k230r
