/*
 * Compares the bytes on a line with the answers and frames they may belong to, and bounds what
 * doubt may cost a session. The free functions keep no state; GuardedLine feeds them from its link
 * and session. StartLine has to come first, since PutBy and TroubleTooLong measure against the
 * count and times it sets. Both end the session through OutOfStep, so after false from PutBy or
 * true from TroubleTooLong the caller must stop.
 */
#include "link/answer_watch.h"

#include <algorithm>

namespace k230r {

namespace {

bool BeginsWith(std::span<const Byte> bytes, std::span<const Byte> start) {
    return bytes.size() >= start.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

}  // namespace

bool ReadsTwoWays(std::span<const Byte> answer, std::span<const Byte> naming) {
    // Only bytes the answer begins with name what it answers: others count for its first byte alone.
    const std::size_t named = BeginsWith(answer, naming) ? std::max<std::size_t>(naming.size(), 1) : 1;
    for (std::size_t k = 1; k < answer.size(); ++k) {
        // A break after k bytes shows only k bytes of the answer, so no more than k, or the naming
        // bytes if longer, can be checked against the repeat; near the end, just what is left. For
        // 7 1 2 7, k = 3 leaves one byte, the last 7 matches the first, and the answer reads two
        // ways.
        const std::size_t n = std::min(std::max(k, named), answer.size() - k);
        const std::span<const Byte> again = answer.subspan(k, n);
        if (std::equal(again.begin(), again.end(), answer.begin())) return true;
    }
    return false;
}

bool BeforeEchoAccountedFor(std::span<const Byte> before, bool sentAgain, std::span<const Byte> frame,
                            std::size_t replyBytes, const std::function<bool(std::span<const Byte>)>& wholeAnswer) {
    if (before.empty()) return true;
    // An empty frame is ruled out before the bytes are split into echoes and replies.
    return sentAgain && !frame.empty() && FramesAndReplies(before, frame, replyBytes, wholeAnswer).ReadWhole();
}

bool CarriesData(std::span<const Byte> answer, std::span<const Byte> data, const DataOfAnswer& under) {
    if (!under) return false;
    const std::span<const Byte> carried = under(answer);
    // Empty data matches nothing, so two answers that both lack data are not twins on that ground.
    return !carried.empty() && std::ranges::equal(carried, data);
}

bool IsTwinOf(std::span<const Byte> bytes, std::span<const Byte> answer, const DataOfAnswer& under) {
    if (std::ranges::equal(bytes, answer)) return true;
    // `under` is tested before it is called here, as calling an empty std::function throws.
    return bytes.size() == answer.size() && under && CarriesData(bytes, under(answer), under);
}

bool GuardedLine::SetAside(std::string_view why) {
    Log(why);
    doubtSeen_ = true;
    return PutBy();
}

void GuardedLine::HeldWasAnother() {
    Log("the answer held was another frame's");
    doubtSeen_ = true;
}

void GuardedLine::OutOfStep(std::string_view why) {
    Log(why);
    line_.giveUp();
}

void GuardedLine::StartLine() {
    doubtSeen_ = false;
    setAside_ = 0;
    lastAnswer_.clear();
    started_ = link_.ClockNow();
    further_ = Clock::duration::zero();
    resentBefore_ = link_.ResendTime();
}

bool GuardedLine::PutBy() {
    // The count rises first: the eighth answer is still dropped and waited past, the ninth ends
    // the session.
    if (++setAside_ > kSetAsideLimit) {
        OutOfStep("more answers to other frames than frames were sent");
        return false;
    }
    link_.SetAsideReply();
    return true;
}

bool GuardedLine::BeforeEchoClean() const {
    // A negative reply length would turn into a huge size when cast, hence the floor of 0.
    return BeforeEchoAccountedFor(link_.BytesBeforeEcho(), link_.ResendCount > 0, link_.TxFrame,
                                  static_cast<std::size_t>(std::max<Integer>(link_.ReplyLength, 0)), line_.answersFrameSent);
}

bool GuardedLine::TroubleTooLong() {
    const Clock::duration resent = link_.ResendTime() - resentBefore_;
    const Clock::duration trouble = link_.ClockNow() - started_ - further_ - resent;
    // With 10 s of progress and a spare of 20 s the limit is 40 s: 53 s elapsed with 3 s of
    // resends leaves exactly 40 s and passes, anything longer gives up.
    if (trouble <= 2 * further_ + link_.Services().timing.Ms(kTroubleSpareMs)) return false;
    OutOfStep("the line's trouble cost more than getting further allows");
    return true;
}

void GuardedLine::Log(std::string_view what) const {
    if (link_.Services().log.LogEnabled) link_.Services().log.WriteLog(name_ + std::string(what));
}

}  // namespace k230r
