// The byte image of the radio's 128 MiB address space, indexed by radio address.
//
// Only pages that were written exist; every other byte reads as 0, the value of a cleared image.
// Clearing drops the pages, so a configuration costs a few megabytes, not 128 MiB; their memory is
// kept for the pages of the next read or write, which would otherwise allocate it all again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/model/record.h"

namespace k230r {

// An access outside the radio's address space: a failure of the routine that made it.
struct ImageRangeError : std::out_of_range {
    explicit ImageRangeError(std::uint32_t address)
        : std::out_of_range("image address out of range"), address(address) {}
    std::uint32_t address;
};

class CommImage {
public:
    static constexpr std::uint32_t kSize = 0x8000000;
    static constexpr std::uint32_t kPageSize = 0x1000;

    CommImage();
    ~CommImage();
    CommImage(const CommImage&) = delete;
    CommImage& operator=(const CommImage&) = delete;

    Byte ReadByte(std::uint32_t address) const {
        if (address >= kSize) throw ImageRangeError(address);
        const PageBytes* page = pages_[address / kPageSize].get();
        return page != nullptr ? (*page)[address % kPageSize] : Byte{0};
    }
    void WriteByte(std::uint32_t address, Byte value) {
        if (address >= kSize) throw ImageRangeError(address);
        PageBytes* page = pages_[address / kPageSize].get();
        (page != nullptr ? *page : Page(address / kPageSize))[address % kPageSize] = value;
    }
    void Read(std::uint32_t address, std::span<Byte> out) const;
    void Write(std::uint32_t address, std::span<const Byte> bytes);
    // The `count` bytes from the address in place, when they lie in one page (an empty span when
    // they cross into the next one), so that a field is converted without a copy. Reading a page
    // that was never written shows zeros; writing creates it.
    std::span<const Byte> ReadSpan(std::uint32_t address, std::uint32_t count) const {
        Check(address, count);
        const std::uint32_t offset = address % kPageSize;
        if (count > kPageSize - offset) return {};
        const auto& page = pages_[address / kPageSize];
        return {(page ? page->data() : ZeroPage().data()) + offset, count};
    }
    std::span<Byte> WriteSpan(std::uint32_t address, std::uint32_t count) {
        Check(address, count);
        const std::uint32_t offset = address % kPageSize;
        if (count > kPageSize - offset) return {};
        return {Page(address / kPageSize).data() + offset, count};
    }
    // Sets every byte to 0, dropping the pages.
    void Clear();

    std::size_t pagesInUse() const { return used_.size(); }
    static constexpr std::uint32_t kPages = kSize / kPageSize;
    // Whether page `index` was written since the last Clear; a page that was not reads as 0.
    bool HasPage(std::uint32_t index) const { return index < pages_.size() && pages_[index] != nullptr; }
    // The indexes of the pages that exist, in the order they were made.
    const std::vector<std::uint32_t>& UsedPages() const { return used_; }

    static void Check(std::uint32_t address, std::uint32_t count) {
        if (address >= kSize || count > kSize - address) throw ImageRangeError(address);
    }

private:
    using PageBytes = std::array<Byte, kPageSize>;
    PageBytes& Page(std::uint32_t index);
    static const PageBytes& ZeroPage();

    std::vector<std::unique_ptr<PageBytes>> pages_;
    std::vector<std::uint32_t> used_;  // indexes of the pages that exist
    std::vector<std::unique_ptr<PageBytes>> spare_;  // memory of dropped pages
};

}  // namespace k230r
