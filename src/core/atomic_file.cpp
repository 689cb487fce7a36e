#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <random>
#include <system_error>

namespace k230r {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) { return std::generic_category().message(err); }

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Closes on every early return.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Close reports the last deferred write error on some file systems, so the writer checks it.
    int release_and_close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Hidden, beside the target (rename only replaces atomically within one file system), and
// unique across threads and processes writing the same folder.
std::string TemporaryName(const std::string& targetName) {
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t tag = random() ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^
                              static_cast<std::uint64_t>(::getpid());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "." + targetName + ".tmp-";
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(tag >> shift) & 0xF];
    return name;
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut. Some file systems refuse fsync on a folder;
// the data is already safe then, so errors are ignored.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    return WriteFileAtomically(path, std::span<const std::string_view>(&bytes, 1), error);
}

bool WriteFileAtomically(const fs::path& path, std::span<const std::string_view> pieces, std::string* error) {
    if (path.empty() || !path.has_filename()) return Fail(error, "No file name given to write.");

    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = std::move(resolved);
    }

    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return Fail(error, "Cannot create folder " + folder.string() + ": " + ec.message());
    }

    mode_t keepMode = 0;
    bool hadFile = false;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return Fail(error, "Cannot write " + target.string() + ": it is a folder");
        hadFile = true;
        keepMode = old.st_mode & 07777;
    }

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / TemporaryName(target.filename().string());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return Fail(error, "Cannot write " + target.string() + ": " + ErrnoText(errno));
        }
    }
    if (fd < 0) return Fail(error, "Cannot write " + target.string() + ": no free temporary name");
    Descriptor file(fd);

    auto abandon = [&](int err) {
        if (file.valid()) file.release_and_close();
        ::unlink(temporary.c_str());
        return Fail(error, "Cannot write " + target.string() + ": " + ErrnoText(err));
    };

    // A failed chmod only costs the old permission bits, not the content.
    if (hadFile) ::fchmod(file.get(), keepMode);

    int err = 0;
    for (std::string_view bytes : pieces) {
        if (!WriteAll(file.get(), bytes, err)) return abandon(err);
    }
    if (::fsync(file.get()) != 0) return abandon(errno);
    if (file.release_and_close() != 0) return abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(errno);

    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    // O_NONBLOCK so that opening a pipe with no writer does not hang; it changes nothing for
    // regular files, the only kind read.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

    std::string content;
    if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

}  // namespace k230r
