// Reads a record file from the start to the end in large blocks: records in their file form, and
// byte runs of any length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/model/record_io.h"
#include "files/read_only_file.h"

namespace k230r {

class RecordFileSource {
public:
    RecordFileSource(const ReadOnlyFile& file, const FileTextCodec& codec) : file_(file), codec_(codec) {}

    // The next n bytes, valid until the next call; an empty span once the file ends before them
    // (and every later call fails too).
    std::span<const Byte> Take(std::size_t n);
    // The next out.size() bytes; false when the file ends before them.
    bool ReadInto(std::span<Byte> out);
    // Up to the next n bytes without taking them, fewer only where the file ends (empty once it
    // has failed), valid until the next call.
    std::span<const Byte> Peek(std::size_t n);
    // Passes over the next n bytes without reading them; false (as Take) when the file ends
    // before them.
    bool Skip(std::uint64_t n);

    // The next record (or field) in its file form.
    template <class T>
    bool Read(T& value) {
        const auto bytes = Take(FileFormSize<T>);
        if (bytes.size() != FileFormSize<T>) return false;
        FileFormReader reader(bytes, codec_);
        reader.read(value);
        return reader.ok();
    }
    // A carried text: Count, a 16-bit length, the bytes.
    bool Read(Legacy52TextData& value);

    bool ok() const { return ok_; }
    // Bytes taken so far, and the bytes of the file after them.
    std::uint64_t position() const { return position_; }
    std::uint64_t remaining() const { return file_.size() > position_ ? file_.size() - position_ : 0; }
    const FileTextCodec& codec() const { return codec_; }

private:
    // 64 KB: small enough to come from memory already in use rather than fresh pages (most of a
    // record file is passed over or read straight into its table, ReadInto).
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    // At least n bytes in the buffer from begin_, reading blocks as needed.
    bool Fill(std::size_t n);

    const ReadOnlyFile& file_;
    const FileTextCodec& codec_;
    std::vector<Byte> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t fileOffset_ = 0;  // of buffer_[end_]
    std::uint64_t position_ = 0;
    bool ok_ = true;
};

}  // namespace k230r
