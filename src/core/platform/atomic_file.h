// Every file the program writes goes through WriteFileAtomically, so a crash, a full disk or a
// killed process leaves either the old file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace k230r {

// Writes bytes to a new file beside path, flushes it to the disk and renames it over path.
// Missing parent folders are created. When path is a symbolic link, the file it points to is
// replaced and the link kept. An existing file keeps its permission bits. On failure the old
// file is untouched, no temporary is left behind, and the reason goes to *error.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);
// The same for a file made of pieces, written one after the other without joining them first.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                         std::string* error = nullptr);

// Where a long text goes, piece by piece. False once a piece could not be taken; later pieces are
// refused too.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Append(std::string_view bytes) = 0;
};

// WriteFileAtomically for a file too large to build in memory: the pieces go through a buffer to
// a temporary file beside the target, and Commit renames it over the target. Any failure, and a
// writer destroyed without Commit, removes the temporary and leaves the old file as it was.
class AtomicFileWriter final : public ByteSink {
public:
    explicit AtomicFileWriter(const std::filesystem::path& path);
    ~AtomicFileWriter() override;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the temporary could not be made or a write failed.
    bool ok() const;
    bool Append(std::string_view bytes) override;
    // Writes what is buffered, flushes it to the disk and renames the temporary over the target.
    bool Commit();
    // Why it failed.
    const std::string& error() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The whole content of a regular file; nullopt when it is missing, not a regular file (a folder,
// a device, a pipe) or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace k230r
