#include "siblings/common/packed_area.h"

#include "files/contact_pack.h"

namespace k230r {

bool PackedArea::Next(ContactData& record) {
    if (cut_ || p_ + 1 >= area_.size()) return false;
    std::size_t p = p_;
    if (!GetContacts_Compression(area_, p, record)) {
        cut_ = true;
        return false;
    }
    p_ = p;
    return true;
}

}  // namespace k230r
