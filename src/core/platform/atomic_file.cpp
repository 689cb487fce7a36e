/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target at the
 * end; it also reads whole files back. The constructor settles the target and opens the temporary,
 * Append collects pieces in a buffer that spills into it, and Commit must come last for anything
 * to reach the target. The descriptor in State carries the writer's condition: once it is -1,
 * Append and Commit refuse.
 */
#include "core/platform/atomic_file.h"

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

private:
    int fd_;
};

// Hidden, beside the target (rename only replaces atomically within one file system), and
// unique across threads and processes writing the same folder.
std::string TemporaryName(const std::string& targetName) {
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    // The counter separates calls within one process; the process id separates a forked child,
    // whose copied generator would repeat its parent's values.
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
        // write may take only part of the bytes, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut. Some file systems refuse fsync on a folder;
// the data is already safe then, so errors are ignored.
void SyncFolder(const fs::path& folder) {
    // A target given as a bare file name has an empty parent, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// While fd is 0 or above, the temporary exists and belongs to this object. Abandon closes and
// deletes it, and does nothing once fd is -1, so it can run again from the destructor.
struct AtomicFileWriter::State {
    static constexpr std::size_t kBufferSize = 1 << 20;

    fs::path target;
    fs::path temporary;
    int fd = -1;
    std::string buffer;
    std::string error;

    ~State() { Abandon(); }

    bool Fail(std::string message) {
        Abandon();
        // The first reason is kept; a later failure does not overwrite it.
        if (error.empty()) error = std::move(message);
        return false;
    }
    // The error number comes in as an argument because the close and unlink in Abandon may change
    // errno.
    bool FailErrno(int err) { return Fail("Cannot write " + target.string() + ": " + ErrnoText(err)); }
    void Abandon() {
        if (fd < 0) return;
        ::close(fd);
        fd = -1;
        ::unlink(temporary.c_str());
    }
    bool Flush() {
        int err = 0;
        if (!WriteAll(fd, buffer, err)) return FailErrno(err);
        buffer.clear();
        return true;
    }
};

AtomicFileWriter::AtomicFileWriter(const fs::path& path) : s_(std::make_unique<State>()) {
    State& s = *s_;
    if (path.empty() || !path.has_filename()) {
        s.error = "No file name given to write.";
        return;
    }
    s.target = path;
    std::error_code ec;
    // symlink_status looks at the link itself. Resolving it first puts the temporary beside the
    // real file, so the rename replaces that file and not the link.
    if (fs::is_symlink(fs::symlink_status(s.target, ec))) {
        fs::path resolved = fs::weakly_canonical(s.target, ec);
        if (!ec) s.target = std::move(resolved);
    }

    const fs::path folder = s.target.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        // create_directories returns false for a folder that already exists, so ec decides, not
        // the result.
        if (ec) {
            s.error = "Cannot create folder " + folder.string() + ": " + ec.message();
            return;
        }
    }

    mode_t keepMode = 0;
    bool hadFile = false;
    struct stat old {};
    if (::stat(s.target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            s.error = "Cannot write " + s.target.string() + ": it is a folder";
            return;
        }
        hadFile = true;
        // The mask drops the file type and keeps the permission, set-id and sticky bits.
        keepMode = old.st_mode & 07777;
    }

    for (int attempt = 0; attempt < 100 && s.fd < 0; ++attempt) {
        s.temporary = folder / TemporaryName(s.target.filename().string());
        // O_EXCL makes an existing name fail with EEXIST, the one error that leads to another try.
        // The mode 0666 is narrowed by the umask and stays so for a new target.
        s.fd = ::open(s.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (s.fd < 0 && errno != EEXIST) {
            s.error = "Cannot write " + s.target.string() + ": " + ErrnoText(errno);
            return;
        }
    }
    if (s.fd < 0) {
        s.error = "Cannot write " + s.target.string() + ": no free temporary name";
        return;
    }
    // A failed chmod only costs the old permission bits, not the content.
    if (hadFile) ::fchmod(s.fd, keepMode);
    s.buffer.reserve(State::kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() = default;

// Also false after a successful Commit, which gives up the descriptor; there the result of Commit
// tells.
bool AtomicFileWriter::ok() const { return s_->fd >= 0; }

const std::string& AtomicFileWriter::error() const { return s_->error; }

bool AtomicFileWriter::Append(std::string_view bytes) {
    State& s = *s_;
    if (s.fd < 0) return false;
    // The buffer holds 1048576 bytes. With 1000000 waiting, a piece of 100000 does not fit, so the
    // buffer is flushed and the piece starts the next one.
    if (s.buffer.size() + bytes.size() <= State::kBufferSize) {
        s.buffer.append(bytes);
        return true;
    }
    if (!s.Flush()) return false;
    if (bytes.size() < State::kBufferSize) {
        s.buffer.append(bytes);
        return true;
    }
    int err = 0;
    // A piece as large as the buffer or larger is written directly; the flush above keeps the
    // bytes in order.
    return WriteAll(s.fd, bytes, err) || s.FailErrno(err);
}

bool AtomicFileWriter::Commit() {
    State& s = *s_;
    if (s.fd < 0 || !s.Flush()) return false;
    // The content must be on the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file.
    if (::fsync(s.fd) != 0) return s.FailErrno(errno);
    const int fd = s.fd;
    // Cleared before close so that State does not close the number a second time. Abandon then
    // does nothing, which is why the failure paths below unlink the temporary themselves.
    s.fd = -1;
    if (::close(fd) != 0) {
        // Saved first, since unlink may change errno.
        const int err = errno;
        ::unlink(s.temporary.c_str());
        return s.FailErrno(err);
    }
    if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) {
        const int err = errno;
        ::unlink(s.temporary.c_str());
        return s.FailErrno(err);
    }
    SyncFolder(s.target.parent_path());
    return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    return WriteFileAtomically(path, std::span<const std::string_view>(&bytes, 1), error);
}

bool WriteFileAtomically(const fs::path& path, std::span<const std::string_view> pieces, std::string* error) {
    AtomicFileWriter writer(path);
    for (std::string_view bytes : pieces) {
        // No separate error path is needed: the failed Append left fd at -1, so Commit returns
        // false and error() still holds the reason. With no pieces at all, Commit produces an
        // empty file.
        if (!writer.Append(bytes)) break;
    }
    if (writer.Commit()) return true;
    return Fail(error, writer.error());
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    // O_NONBLOCK so that opening a pipe with no writer does not hang; it changes nothing for
    // regular files, the only kind read.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid()) return std::nullopt;
    struct stat info {};
    // Checked on the open descriptor rather than the path, so the answer concerns the very file
    // being read.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

    std::string content;
    // The size only saves reallocations; the loop reads until read returns 0, even if the file has
    // grown or reports size 0.
    if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Content read so far is dropped, so a caller does not mistake a part for the whole.
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

}  // namespace k230r
