#include "link/echo_watch.h"

#include <algorithm>

namespace k230r {

void EchoWatch::Opened() { *this = EchoWatch{}; }

void EchoWatch::Sent(std::span<const Byte> frame, std::size_t replyBytes, bool echoAwaited) {
    if (sends_ > 0) earlierEchoed_ = earlierEchoed_ && LastEchoed();
    ++sends_;
    frame_.assign(frame.begin(), frame.end());
    reply_ = replyBytes;
    echoAwaited_ = echoAwaited;
    came_.clear();
}

void EchoWatch::Came(std::span<const Byte> bytes) {
    if (sends_ == 0) return;
    // One byte past the frame or the answer, whichever is longer, is all the verdict looks at.
    const std::size_t tells = std::max(frame_.size(), reply_) + 1;
    const std::size_t take = std::min(bytes.size(), tells - std::min(tells, came_.size()));
    came_.insert(came_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
}

bool EchoWatch::LastEchoed() const {
    if (echoAwaited_ || came_.empty() || frame_.empty()) return false;
    const std::size_t frame = frame_.size();
    const std::size_t same = std::min(came_.size(), frame);
    if (!std::equal(came_.begin(), came_.begin() + static_cast<std::ptrdiff_t>(same), frame_.begin())) return false;
    // The answer awaited was filled by the frame's bytes, or the whole frame came back and the reads
    // ended there; the start of the frame alone, then silence, is a line that lost bytes.
    if (came_.size() < std::min(frame, reply_)) return false;
    // Bytes behind the whole frame that fall within the answer awaited are an answer of their own.
    return came_.size() <= frame || reply_ <= frame;
}

}  // namespace k230r
