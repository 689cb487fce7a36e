/*
 * Hands out a file's bytes in order through one buffer that slides forward. Bytes begin_ to end_
 * are read but not yet taken, and fileOffset_ is the place in the file just after them; each
 * method must keep these in step with position_. Once a call fails, ok_ stays false and later
 * calls fail too.
 */
#include "files/record_source.h"

#include <algorithm>
#include <cstring>

namespace k230r {

bool RecordFileSource::Fill(std::size_t n) {
    if (end_ - begin_ >= n) return true;
    // Moving the unread bytes to the front is what ends the life of spans handed out earlier.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Blocks of kBlock bytes, no larger than what the file holds.
    const std::uint64_t left = file_.size() > fileOffset_ ? file_.size() - fileOffset_ : 0;
    // With 10 unread bytes and 1,000 left in the file, want is 1,010 rather than a whole block.
    const std::size_t want = std::max(n, static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, end_ + left)));
    if (buffer_.size() < want) buffer_.resize(want);
    while (end_ < n) {
        const std::size_t got = file_.ReadSomeAt(fileOffset_, std::span(buffer_).subspan(end_));
        if (got == 0) return false;
        end_ += got;
        fileOffset_ += got;
    }
    return true;
}

std::span<const Byte> RecordFileSource::Take(std::size_t n) {
    if (!ok_ || !Fill(n)) {
        ok_ = false;
        return {};
    }
    const std::span<const Byte> bytes(buffer_.data() + begin_, n);
    begin_ += n;
    position_ += n;
    return bytes;
}

bool RecordFileSource::ReadInto(std::span<Byte> out) {
    if (!ok_) return false;
    // What the buffer holds first, the rest straight from the file.
    const std::size_t buffered = std::min(out.size(), end_ - begin_);
    if (buffered > 0) std::memcpy(out.data(), buffer_.data() + begin_, buffered);
    begin_ += buffered;
    const std::size_t rest = out.size() - buffered;
    // The buffer is used up here, so fileOffset_ is exactly the next byte wanted.
    if (rest > 0 && !file_.ReadAt(fileOffset_, out.subspan(buffered))) {
        ok_ = false;
        return false;
    }
    fileOffset_ += rest;
    position_ += out.size();
    return true;
}

std::span<const Byte> RecordFileSource::Peek(std::size_t n) {
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, remaining()));
    if (!ok_ || !Fill(n)) {
        ok_ = false;
        return {};
    }
    return {buffer_.data() + begin_, n};
}

bool RecordFileSource::Skip(std::uint64_t n) {
    if (!ok_) return false;
    if (n > remaining()) {
        ok_ = false;
        return false;
    }
    // What the buffer holds first; the rest is never read.
    const std::size_t buffered = static_cast<std::size_t>(std::min<std::uint64_t>(n, end_ - begin_));
    begin_ += buffered;
    if (begin_ == end_) begin_ = end_ = 0;
    // Skipping 100 bytes with 30 buffered moves the file offset by 70.
    fileOffset_ += n - buffered;
    position_ += n;
    return true;
}

bool RecordFileSource::Read(Legacy52TextData& value) {
    const auto head = Take(4);
    if (head.empty()) return false;
    Integer count = 0;
    std::uint16_t length = 0;
    // Both values are copied out before the next Take, which may move the buffer under head.
    std::memcpy(&count, head.data(), 2);
    std::memcpy(&length, head.data() + 2, 2);
    const auto bytes = Take(length);
    // A length of 0 gives an empty span without failing, so ok_ is tested, not the span.
    if (!ok_) return false;
    value.Count = count;
    value.Data.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace k230r
