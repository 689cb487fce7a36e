// A packed area of another model's file: packed contact records (contact_pack.h) one after the
// other in the area's P bytes, followed by a closing 0 byte. Writers give P as the bytes of the
// records plus one.
//
// Only the area's own bytes are read. Every record that lies wholly inside the area is taken, also
// one that ends on the closing byte; the walk ends when no more than the closing byte is left. A
// record that would run past the area is not taken and marks the area as cut.
#pragma once

#include <cstddef>
#include <span>

#include "core/configuration.h"

namespace k230r {

// The most bytes an area may have: the packed stream of a full contact database and its closing
// byte. A larger area is a damaged file.
inline constexpr std::size_t kMaxPackedAreaBytes = 17800001;

class PackedArea {
public:
    explicit PackedArea(std::span<const Byte> area) : area_(area) {}

    // The next record (used flag 1, friend flag 0); false when the area is used up or the next
    // record runs past its end.
    bool Next(ContactData& record);
    // A record ran past the end of the area.
    bool cut() const { return cut_; }

private:
    std::span<const Byte> area_;
    std::size_t p_ = 0;
    bool cut_ = false;
};

}  // namespace k230r
