// A regular file opened for reading, read by position. Devices, pipes and folders are refused, so
// opening a path never blocks or reads without end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/model/record.h"

namespace k230r {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool ok() const { return ok_; }
    std::uint64_t size() const { return size_; }

    // Exactly out.size() bytes from `offset`; false when they are not all there.
    bool ReadAt(std::uint64_t offset, std::span<Byte> out) const;
    // Up to out.size() bytes from `offset` (fewer at the end of the file); the number read.
    std::size_t ReadSomeAt(std::uint64_t offset, std::span<Byte> out) const;
    // Up to `max` bytes from `offset` (fewer at the end of the file).
    std::string ReadSome(std::uint64_t offset, std::size_t max) const;

private:
    int fd_;
    bool ok_ = false;
    std::uint64_t size_ = 0;
};

}  // namespace k230r
