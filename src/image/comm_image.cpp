/*
 * Stores a sparse byte image in pages made on first write. pages_ has one slot per page of the
 * address space, and a null slot stands for a page of zeros. Page() fills a slot and lists its
 * index in used_; Clear() follows that list to move the pages into spare_, where Page() looks for
 * memory before it allocates.
 */
#include "image/comm_image.h"

#include <algorithm>

namespace k230r {

CommImage::CommImage() : pages_(kSize / kPageSize) {}

CommImage::~CommImage() = default;

CommImage::PageBytes& CommImage::Page(std::uint32_t index) {
    auto& page = pages_[index];
    if (!page) {
        if (spare_.empty()) {
            page = std::make_unique<PageBytes>();
        } else {
            page = std::move(spare_.back());
            spare_.pop_back();
        }
        // A spare page still holds its bytes from before the last Clear, so it must be zeroed
        // before reuse.
        page->fill(0);
        used_.push_back(index);
    }
    return *page;
}

const CommImage::PageBytes& CommImage::ZeroPage() {
    static const PageBytes zeros{};
    return zeros;
}

void CommImage::Read(std::uint32_t address, std::span<Byte> out) const {
    // A range that crosses a page comes back as an empty span and goes to the loop below: 4 bytes
    // at 0xFFE become 2 at 0xFFE and 2 at 0x1000.
    if (const auto inPage = ReadSpan(address, static_cast<std::uint32_t>(out.size())); inPage.size() == out.size()) {
        std::copy(inPage.begin(), inPage.end(), out.begin());
        return;
    }
    Check(address, static_cast<std::uint32_t>(out.size()));
    std::size_t done = 0;
    while (done < out.size()) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(done);
        const std::size_t offset = at % kPageSize;
        const std::size_t chunk = std::min(out.size() - done, kPageSize - offset);
        const auto& page = pages_[at / kPageSize];
        if (page) {
            std::copy_n(page->begin() + offset, chunk, out.begin() + done);
        } else {
            std::fill_n(out.begin() + done, chunk, Byte{0});
        }
        done += chunk;
    }
}

void CommImage::Write(std::uint32_t address, std::span<const Byte> bytes) {
    if (const auto inPage = WriteSpan(address, static_cast<std::uint32_t>(bytes.size())); inPage.size() == bytes.size()) {
        std::copy(bytes.begin(), bytes.end(), inPage.begin());
        return;
    }
    Check(address, static_cast<std::uint32_t>(bytes.size()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(done);
        const std::size_t offset = at % kPageSize;
        const std::size_t chunk = std::min(bytes.size() - done, kPageSize - offset);
        std::copy_n(bytes.begin() + done, chunk, Page(at / kPageSize).begin() + offset);
        done += chunk;
    }
}

void CommImage::Clear() {
    // Moving the pointer out leaves the slot null, so the page reads as zeros again.
    for (const auto index : used_) spare_.push_back(std::move(pages_[index]));
    used_.clear();
}

}  // namespace k230r
