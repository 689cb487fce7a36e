/*
 * Opens a path once, checks on the open descriptor that it is a regular file, and then serves
 * reads with pread at absolute offsets, so no file position is shared between calls.
 */
#include "files/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace k230r {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
    // fstat looks at what was really opened, and O_NONBLOCK keeps the open itself from waiting on
    // a pipe before that check.
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
        size_ = static_cast<std::uint64_t>(info.st_size);
        ok_ = true;
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t ReadOnlyFile::ReadSomeAt(std::uint64_t offset, std::span<Byte> out) const {
    if (!ok_) return 0;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // End of file and a real error both stop here; the caller sees only a short count.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<Byte> out) const {
    return ReadSomeAt(offset, out) == out.size();
}

std::string ReadOnlyFile::ReadSome(std::uint64_t offset, std::size_t max) const {
    std::string bytes(max, '\0');
    bytes.resize(ReadSomeAt(offset, std::span(reinterpret_cast<Byte*>(bytes.data()), max)));
    return bytes;
}

}  // namespace k230r
