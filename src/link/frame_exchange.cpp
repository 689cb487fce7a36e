// The frame exchange of LinkSession: one request frame, one reply of known length.
#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "link/link_session.h"
#include "link/program_frames.h"

namespace k230r {

namespace {

constexpr long kWriteTimeoutMs = 300;
// A radio that keeps talking cannot hold a drain longer than this many quiet-interval reads.
constexpr int kMaxDrainReads = 64;

// The session's timeouts for a read that ends once the line has been quiet for `quiet`.
CommTimeouts UntilQuiet(CommTimeouts timeouts, Micros quiet) {
    timeouts.readInterval = quiet;
    timeouts.readTotalMultiplier = Micros::zero();
    timeouts.readTotalConstant = quiet;
    return timeouts;
}

// How long the line must stay quiet for a read to say nothing more is coming: the session's read
// interval, or the short reply time-out where it sets none.
Micros QuietInterval(const CommTimeouts& timeouts, const LinkTiming& timing) {
    return timeouts.readInterval > Micros::zero() ? timeouts.readInterval : timing.Ms(kShortReadMs);
}

}  // namespace

void LinkSession::SendFrame(std::span<const Byte> frame, Integer replyLength, bool resend) {
    Send(frame, replyLength, resend, false, 0);
}

void LinkSession::SendTimed(std::span<const Byte> frame, Integer replyLength, const TimedReads& reads) {
    timedReads_ = reads;
    Send(frame, replyLength, false, true, TimedReadMs(reads, false));
}

void LinkSession::Send(std::span<const Byte> frame, Integer replyLength, bool resend, bool timed, long readMs) {
    try {
        if (!resend) {
            const std::size_t echo = NoEchoLink ? 0 : frame.size();
            // Echo and reply must fit the receive buffer, with room for the drop-and-restart rule.
            if (frame.empty() || replyLength < 0 || echo + static_cast<std::size_t>(replyLength) >= kRxBufferSize) {
                throw std::length_error("frame or reply too long for the receive buffer");
            }
            // A new frame follows the reply taken before it, unless it asks again for one not taken:
            // then the time since that reply, and the bytes that kept coming since, run on.
            const bool askingAgain = std::exchange(askingAgain_, false);
            if (!askingAgain) ReplyTaken();
            if (drainBeforeNextFrame_) {
                // The wait for a late answer to the frame sent twice is the resend's too.
                drainBeforeNextFrame_ = false;
                const std::chrono::steady_clock::time_point from = port_.ClockNow();
                Drain(LateQuiet(), &lateBytes_);
                resendTime_ += port_.ClockNow() - from;
            }
            ReplyLength = replyLength;
            ResendCount = 0;
            if (!askingAgain) {
                talkingSince_.reset();
                talked_ = 0;
            }
            TxFrame.assign(frame.begin(), frame.end());
            TxFrameLength = static_cast<Integer>(TxFrame.size());
            RxExpected[0] = static_cast<Integer>(echo);
        }
        RxCount = 0;
        unanswered_ = false;
        keptBeforeEcho_ = 0;
        beforeEcho_.clear();
        RxExpected[1] = static_cast<Integer>(RxExpected[0] + ReplyLength);
        readUntilQuiet_ = 0;
        lineQuiet_ = false;
        PurgeCommPort(true, true);
        if (timed) {
            ReplyTimeout = static_cast<double>(readMs);
            SetCommTimeout(static_cast<long>(ReplyTimeout), kWriteTimeoutMs);
        }
        if (services_.log.LogEnabled) services_.log.WriteLogFrame(TxFrame, 0, PasswordMaskOfSent(TxFrame).view());
        if (timed) AwaitingReply = true;
        replies_.FrameSent(TxFrame, EchoLength(), static_cast<std::size_t>(std::max<Integer>(ReplyLength, 0)));
        const Micros readTime = ReplyReadTime();
        sentAt_ = port_.ClockNow();
        replyReadEnd_ = readTime > Micros::zero() ? port_.ClockNow() + readTime
                                                  : std::chrono::steady_clock::time_point::max();
        echoes_.Sent(TxFrame, static_cast<std::size_t>(std::max<Integer>(ReplyLength, 0)), EchoLength() > 0);
        WriteComm(TxFrame);
        if (!timed) ReplyPending = true;
        CommReceiveLoop();
    } catch (const std::exception&) {
        if (CommHandle != 0) CloseComm();
        services_.notifier.Show(timed ? OpenFailText() : Text(2002));
    }
}

void LinkSession::ResendLastFrame() { Resend(false); }

void LinkSession::ResendLastFrameTimed() { Resend(true); }

void LinkSession::Resend(bool timed) {
    ++ResendCount;
    const std::chrono::steady_clock::time_point unanswered = sentAt_;
    // A reply that came after its time-out must not be taken for the reply to the frame resent;
    // and the frame now goes twice, so two answers may be on their way: the one not taken must
    // not pass for the answer to the next frame. Every session that resends goes through here.
    Drain(LateQuiet(), &lateBytes_);
    drainBeforeNextFrame_ = true;
    const std::vector<Byte> frame = TxFrame;
    Send(frame, ReplyLength, true, timed, TimedReadMs(timedReads_, true));
    // The send whose reply was not taken, until its frame went again: the resend rule's time.
    if (sentAt_ > unanswered) resendTime_ += sentAt_ - unanswered;
}

std::chrono::steady_clock::duration LinkSession::ResendTime() const {
    return unanswered_ ? resendTime_ + (port_.ClockNow() - sentAt_) : resendTime_;
}

bool LinkSession::ResendAfterAgain() {
    if (ResendCount >= kMaxResends) return false;
    ResendLastFrameTimed();
    return true;
}

void LinkSession::StartReplyBound(long boundMs) {
    replyBoundMs_ = boundMs;
    ReplyTaken();
}

void LinkSession::ReplyTaken() {
    replyClock_ = port_.ClockNow();
    talkingSince_.reset();
    talked_ = 0;
}

Micros LinkSession::ReplyTimeLeft() const {
    return services_.timing.Ms(replyBoundMs_) - std::chrono::duration_cast<Micros>(port_.ClockNow() - replyClock_);
}

bool LinkSession::PastReplyBound() const { return ReplyTimeLeft() <= Micros::zero(); }

Micros LinkSession::ReplyReadTime() const {
    // Time-outs of zero set no limit.
    if (timeouts_.readTotalMultiplier <= Micros::zero() && timeouts_.readTotalConstant <= Micros::zero()) {
        return Micros::zero();
    }
    return ReadWait(timeouts_.readTotalMultiplier, timeouts_.readTotalConstant, timeouts_.readInterval,
                    std::max<Integer>(ReplyLength, 0), RxExpected[0] > 0);
}

std::size_t LinkSession::ReadPort(std::span<Byte> into, const CommTimeouts& timeouts, std::optional<Micros> limit) {
    const Micros left = limit.value_or(ReplyTimeLeft());
    if (left <= Micros::zero() || into.empty()) return 0;
    const Micros total = timeouts.ReadTotal(into.size());
    std::size_t n = 0;
    if (total > Micros::zero() && total <= left) {
        n = std::min(port_.Read(into), into.size());
    } else {
        CommTimeouts capped = timeouts;
        capped.readTotalMultiplier = Micros::zero();
        capped.readTotalConstant = left;
        port_.SetTimeouts(capped);
        n = std::min(port_.Read(into), into.size());
        port_.SetTimeouts(timeouts);
    }
    // Every byte the link reads comes through here, whoever reads it.
    echoes_.Came(into.first(n));
    return n;
}

std::string LinkSession::NoAnswerText(std::string usual, bool question) const {
    if (!OnlyEchoCameBack()) return usual;
    return Text(question ? kEchoingCableQuestion : kEchoingCableMessage);
}

std::optional<std::vector<Byte>> LinkSession::GatherTimedReply(const std::function<void()>& giveUp,
                                                              const WholeReply& isWhole,
                                                              const std::function<Silence()>& onSilence) {
    services_.events.ProcessEvents();
    if (CommHandle == 0) return std::nullopt;
    const std::size_t untilQuiet = std::exchange(readUntilQuiet_, 0);
    const std::size_t n = untilQuiet > 0 ? ReadUntilQuiet(untilQuiet) : ReadComm();
    if (n == 0 && PastReplyBound()) {
        Log("no reply taken within the session's bound");
        giveUp();
        return std::nullopt;
    }
    lineQuiet_ = untilQuiet > 0 && n == 0;
    if (n == 0 && !lineQuiet_) {
        const Silence silence = onSilence ? onSilence() : Silence::Resend;
        if (silence == Silence::Handled) return std::nullopt;
        if (ResendCount < kMaxResends && silence == Silence::Resend) {
            ResendLastFrameTimed();
        } else {
            giveUp();
        }
        return std::nullopt;
    }
    if (n > 0 && KeptTalking(n)) {
        Log("the line never fell quiet");
        giveUp();
        return std::nullopt;
    }
    if (n > 0) {
        if (RxCount < 0 || RxCount + n > kRxBufferSize - 1) RxCount = 0;
        std::copy_n(RxChunk.begin(), n, RxBuffer.begin() + RxCount);
        RxCount = static_cast<Integer>(RxCount + n);
        if (services_.log.LogEnabled) {
            services_.log.WriteLogFrame(std::span<const Byte>(RxBuffer.data(), static_cast<std::size_t>(RxCount)), 1);
        }
    }
    if (!AlignOnEcho(isWhole)) return std::nullopt;
    const auto [echo, end] = ReplyGathered();
    return std::vector<Byte>(RxBuffer.begin() + static_cast<std::ptrdiff_t>(echo),
                             RxBuffer.begin() + static_cast<std::ptrdiff_t>(end));
}

std::pair<std::size_t, std::size_t> LinkSession::ReplyGathered() const {
    const std::size_t echo = std::min(EchoLength(), static_cast<std::size_t>(std::max<Integer>(RxCount, 0)));
    const auto reply = static_cast<std::size_t>(std::max<Integer>(ReplyLength, 0));
    return {echo, std::min(static_cast<std::size_t>(std::max<Integer>(RxCount, 0)), echo + reply)};
}

bool LinkSession::IsEchoOfFrame(std::span<const Byte> bytes) const {
    const WholeReply none;
    return bytes.size() == EchoLength() && FramesAndReplies(bytes, TxFrame, 0, none).FrameAt(0, bytes.size());
}

std::chrono::steady_clock::time_point LinkSession::NextByteDue() const {
    const std::chrono::nanoseconds line = ByteTime();
    const std::chrono::steady_clock::time_point atOnce = port_.ClockNow() + line;
    // From the send to its last read the frame went out and the reply's bytes came: at the line's
    // pace in as many byte times; a slower radio took longer, its bytes at most that time over their
    // count apart (at most a read time-out a byte: a slower byte ends the read).
    const auto bytes = std::max<Integer>(ReplyLength, 1);
    const std::chrono::nanoseconds spent = std::chrono::duration_cast<std::chrono::nanoseconds>(lastReadAt_ - sentAt_);
    if (lastReadAt_ <= sentAt_ || spent <= line * (TxFrameLength + bytes)) return atOnce;
    const std::chrono::nanoseconds pace = std::min<std::chrono::nanoseconds>(
        (spent + std::chrono::nanoseconds(bytes - 1)) / bytes, timeouts_.readTotalMultiplier);
    return std::max(atOnce, lastReadAt_ + pace);
}

bool LinkSession::MayJudge(bool loneAnswer) {
    if (RxCount >= RxExpected[1]) return true;
    if (!loneAnswer) return false;
    if (!lineQuiet_) ReadOnUntilQuiet();
    return lineQuiet_;
}

std::size_t LinkSession::TakeArrived(bool followOn) { return ReadAway(Brief(followOn)); }

std::chrono::nanoseconds LinkSession::ByteTime() const {
    if (lineBaud_ <= 0) return std::chrono::nanoseconds::zero();
    return std::chrono::nanoseconds((10'000'000'000LL + lineBaud_ - 1) / lineBaud_);
}

CommTimeouts LinkSession::Brief(bool followOn) const {
    // A read that waits a microsecond, or a little longer than one byte takes on the line (ten bits).
    CommTimeouts brief{};
    brief.readTotalConstant = Micros(1 + (followOn && lineBaud_ > 0 ? 10'000'000 / lineBaud_ : 0));
    return brief;
}

std::vector<Byte> LinkSession::TakeBytesBehind(bool followOn) {
    const auto [echo, end] = ReplyGathered();
    std::vector<Byte> behind(RxBuffer.begin() + static_cast<std::ptrdiff_t>(end),
                             RxBuffer.begin() + std::max<Integer>(RxCount, static_cast<Integer>(end)));
    ReadAway(Brief(followOn), &behind);
    if (!behind.empty()) ReadAway(UntilQuiet(timeouts_, LateQuiet()), &behind);
    return behind;
}

std::size_t LinkSession::WatchLine(Micros span) {
    if (CommHandle == 0 || span <= Micros::zero()) return 0;
    CommTimeouts watch = UntilQuiet(timeouts_, span);
    watch.readInterval = QuietInterval(timeouts_, services_.timing);
    port_.SetTimeouts(watch);
    std::array<Byte, kRxBufferSize> scratch{};
    const std::size_t n = ReadPort(scratch, watch);
    port_.SetTimeouts(timeouts_);
    if (n == 0) return 0;
    if (services_.log.LogEnabled) services_.log.WriteLogFrame(std::span<const Byte>(scratch.data(), n), 1);
    return n + DrainLateReplies();
}

bool LinkSession::KeptTalking(std::size_t n) {
    const auto now = port_.ClockNow();
    if (!talkingSince_) talkingSince_ = now;
    talked_ += n;
    return talked_ > kTalkingLimitBytes && now - *talkingSince_ > services_.timing.Ms(kTalkingLimitMs);
}

void LinkSession::ReadOnUntilQuiet() {
    readUntilQuiet_ = static_cast<std::size_t>(std::clamp<Integer>(RxExpected[1] - RxCount, 1, kRxBufferSize - 1));
}

std::size_t LinkSession::ReadUntilQuiet(std::size_t wanted) {
    RxChunk.assign(std::min(wanted, kRxBufferSize - 1), 0);
    if (CommHandle == 0) return 0;
    const CommTimeouts untilQuiet = UntilQuiet(timeouts_, QuietInterval(timeouts_, services_.timing));
    port_.SetTimeouts(untilQuiet);
    const std::size_t n = ReadPort(RxChunk, untilQuiet);
    port_.SetTimeouts(timeouts_);
    if (n == 0) {
        talkingSince_.reset();
        talked_ = 0;
    }
    return n;
}

void LinkSession::SetAsideReply() {
    // After AlignOnEcho the buffer starts with the echo, when the cable gives one; bytes after the
    // reply set aside may be the start of the one awaited.
    const auto [echo, end] = ReplyGathered();
    std::copy(RxBuffer.begin() + static_cast<std::ptrdiff_t>(end), RxBuffer.begin() + std::max<Integer>(RxCount, 0),
              RxBuffer.begin() + static_cast<std::ptrdiff_t>(echo));
    RxCount = static_cast<Integer>(static_cast<std::size_t>(std::max<Integer>(RxCount, 0)) - (end - echo));
}

bool LinkSession::AlignOnEcho(const WholeReply& isWhole) {
    const std::size_t echo = std::min(EchoLength(), TxFrame.size());
    const std::size_t count = static_cast<std::size_t>(std::max<Integer>(RxCount, 0));
    if (echo == 0 || TxFrame.size() < echo) return true;
    const std::size_t reply = static_cast<std::size_t>(std::max<Integer>(ReplyLength, 0));
    const FramesAndReplies reading(std::span<const Byte>(RxBuffer.data(), count), TxFrame, reply, isWhole);
    const auto holdsFrame = [&](std::size_t at, std::size_t n) { return reading.FrameAt(at, n); };
    const auto wholeAt = [&](std::size_t at) { return reading.ReplyAt(at); };
    // The cable hands the frame back as it goes out, before any answer to it can come; what stands
    // before the echo is an answer to an earlier send (of this frame or another), part of one, or
    // stray bytes. An answer may hold the bytes of the frame as well (an empty list's count is its
    // very request, a radio's answer may repeat its request, end with it, or carry it among its
    // data), so the echo is not found by its bytes alone. Walking from the start, a place is the
    // echo when it holds the frame sent and is followed by a whole reply the session takes, or by
    // the start of one still to come. Else a whole reply standing there (a late answer) is passed
    // over as a whole, so that no echo is ever found inside one, as long as the echo is found
    // after it; where nothing after it holds the echo, those bytes were no answer but stray bytes
    // or part of one before the echo, and the walk goes on inside them. Else the walk goes on at
    // the next byte. Bytes that may yet become a late answer, or the echo behind one, are waited
    // for before they are judged; once the line is quiet, what is there is judged as it is, but for
    // the frame's first bytes at its end, waited for while the send's reads last. Where
    // no place holds the echo, the first place that held the frame is kept, and the session sees
    // there what is no reply it takes.
    enum class Found { Echo, Wait, None };
    struct Walk {
        Found found;
        std::size_t at;      // the echo, or the first byte to keep while waiting
        std::size_t behind;  // waiting: where the echo may begin
    };
    // Each place is walked from once: the walk behind one whole reply is the walk behind another
    // that ends there.
    std::vector<std::optional<Walk>> walked(count + 1);
    const std::function<Walk(std::size_t)> walk = [&](std::size_t from) -> Walk {
        if (walked[from]) return *walked[from];
        Walk found{from >= count && !lineQuiet_ ? Found::Wait : Found::None, from, from};
        for (std::size_t at = from; at < count; ++at) {
            const std::size_t compared = std::min(echo, count - at);
            const std::size_t after = at + compared;
            const std::size_t have = std::min(count - after, reply);
            // The echo or its reply still coming: wait for them before judging this place. The
            // frame's first bytes at the end of what came (the echo cut short, or the start of an
            // answer sent again that begins as its request does) are waited for as long as the
            // send's reads last, quiet line or not, as any reply is: the rest of an answer broken
            // off may still be on its way, held back with everything behind it. Behind a whole
            // copy of the frame, once the line is quiet, only a whole reply after it makes it the
            // echo: a radio's answer that repeats its request, after the echo and stray bytes, is
            // judged without that wait.
            const bool coming = compared < echo || (!lineQuiet_ && have < reply);
            if (holdsFrame(at, compared) && (coming || (compared == echo && have == reply && wholeAt(after)))) {
                found = {Found::Echo, at, at};
                break;
            }
            if (count - at < reply) {
                // Too few bytes yet to tell whether a late answer stands here.
                if (lineQuiet_) continue;
                found = {Found::Wait, at, at};
                break;
            }
            if (reply > 0 && wholeAt(at)) {
                const Walk behind = walk(at + reply);
                if (behind.found == Found::Echo) {
                    found = behind;
                    break;
                }
                if (behind.found == Found::Wait) {
                    found = {Found::Wait, at, behind.behind};
                    break;
                }
            }
        }
        walked[from] = found;
        return found;
    };
    const Walk found = walk(0);
    // The first place that holds the frame: the echo where no place is found to hold it, and kept
    // while the walk waits, as the bytes still to come may show no other place does.
    std::size_t firstHolding = 0;
    while (firstHolding < count && !holdsFrame(firstHolding, std::min(echo, count - firstHolding))) ++firstHolding;
    std::size_t from = found.found == Found::None   ? firstHolding
                       : found.found == Found::Wait ? std::min(found.at, firstHolding)
                                                    : found.at;
    // While the walk waits, the bytes kept before the place it waits at are no part of what the
    // next read asks for.
    keptBeforeEcho_ = found.found == Found::Wait ? found.at - from : 0;
    // An earlier place held the frame, and the reply after the place found is still to come: the
    // bytes found may be an answer's that repeat the frame (a radio's header may repeat its
    // request), after the echo and stray bytes. They are all kept, and read on only while more
    // comes: once the line is quiet, the walk judges them as they are (where the place found holds
    // the frame's first bytes only, the reads go on from it as at any echo).
    const bool replyComing = found.found == Found::Echo && !lineQuiet_ && count - found.at < echo + reply;
    if (replyComing && firstHolding < found.at) {
        from = firstHolding;
        readUntilQuiet_ = echo + reply - (count - found.at);
    }
    if (from > 0) {
        beforeEcho_.insert(beforeEcho_.end(), RxBuffer.begin(), RxBuffer.begin() + static_cast<std::ptrdiff_t>(from));
        std::copy(RxBuffer.begin() + static_cast<std::ptrdiff_t>(from),
                  RxBuffer.begin() + static_cast<std::ptrdiff_t>(count), RxBuffer.begin());
        RxCount = static_cast<Integer>(count - from);
    }
    if (found.found != Found::Wait && readUntilQuiet_ == 0) return true;
    if (found.found != Found::Wait) return false;
    // Behind a whole answer the echo and its reply may never come: read on only while more comes,
    // as many bytes as an echo and reply from where the echo may begin.
    if (found.behind > found.at) {
        readUntilQuiet_ = found.behind - found.at + static_cast<std::size_t>(RxExpected[1]) - (count - found.at);
    }
    return false;
}

bool FramesAndReplies::FrameAt(std::size_t at, std::size_t n) const {
    return at + n <= bytes_.size() && n <= frame_.size() &&
           std::equal(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(at + n), frame_.begin());
}

bool FramesAndReplies::ReplyAt(std::size_t at) const {
    return replyBytes_ > 0 && at + replyBytes_ <= bytes_.size() && isWhole_ &&
           isWhole_(bytes_.subspan(at, replyBytes_));
}

bool FramesAndReplies::ReadWhole() const {
    // The places the bytes can be read up to, one after another.
    std::vector<bool> reached(bytes_.size() + 1, false);
    reached[0] = true;
    for (std::size_t at = 0; at < bytes_.size(); ++at) {
        if (!reached[at]) continue;
        if (!frame_.empty() && FrameAt(at, frame_.size())) reached[at + frame_.size()] = true;
        if (ReplyAt(at)) reached[at + replyBytes_] = true;
    }
    return reached.back();
}

void LinkSession::RunTimedReplyLoop(const std::function<void()>& dispatch) {
    if (ReplyPending) return;
    ReplyPending = true;
    while (CommHandle != 0 && AwaitingReply) dispatch();
    ReplyPending = false;
}

bool LinkSession::IsAckReply(std::span<const Byte> received) const {
    return k230r::IsAckReply(received, EchoLength());
}

void LinkSession::CommReceiveLoop() {
    if (RecordLinkActive) {
        if (protocol_ != nullptr) protocol_->RecordReceiveLoop();
        return;
    }
    if (AprsLinkActive) {
        if (protocol_ != nullptr) protocol_->AprsReceiveLoop();
        return;
    }
    if (!AwaitingReply) return;
    AwaitingReply = false;
    while (CommHandle != 0) {
        services_.events.ProcessEvents();
        if (!ReplyPending) {
            EndStalledSession();
        } else if (UpdateLinkActive) {
            if (protocol_ != nullptr) {
                protocol_->UpdateReceive();
            } else {
                EndStalledSession();
            }
        } else {
            DispatchCommReply();
        }
    }
}

void LinkSession::EndStalledSession() {
    // Every accepted reply leads to a new frame or to the end of the session; a step that does
    // neither would leave the loop spinning with the progress window up. End it as failed.
    if (protocol_ != nullptr) protocol_->CommEnd(false);
    if (CommHandle != 0) CloseComm();
}

void LinkSession::DispatchCommReply() {
    ReplyPending = false;
    services_.events.ProcessEvents();
    const std::size_t n = ReadComm();
    if (n == 0) {
        // Past the bound resending helps nothing: as after the last resend.
        if (PastReplyBound()) {
            Log("no reply taken within the session's bound");
            RxCount = 0;
            ResendCount = kMaxResends;
        }
        NoReply();
        return;
    }
    if (KeptTalking(n)) {
        // Resending to a line that never falls quiet helps nothing: as after the last resend.
        Log("the line never fell quiet");
        RxCount = 0;
        ResendCount = kMaxResends;
        NoReply();
        return;
    }
    if (RxCount < 0 || RxCount + n > kRxBufferSize - 1) RxCount = 0;
    std::copy_n(RxChunk.begin(), n, RxBuffer.begin() + RxCount);
    // Each byte keeps the verdict on where it stood in its reply, as the log shows the buffer
    // again after every read.
    replies_.Received(std::span<const Byte>(RxChunk.data(), n),
                      std::span<bool>(rxHoldsPassword_).subspan(static_cast<std::size_t>(RxCount), n));
    RxCount = static_cast<Integer>(RxCount + n);
    const std::span<const Byte> gathered(RxBuffer.data(), static_cast<std::size_t>(RxCount));
    if (services_.log.LogEnabled) {
        const auto hidden = MaskRangesOf(std::span<const bool>(rxHoldsPassword_.data(), gathered.size()));
        services_.log.WriteLogFrame(gathered, 1, hidden);
    }
    if (RxCount < RxExpected[1]) {
        ReplyPending = true;
        return;
    }

    const std::vector<Byte> reply(gathered.begin(), gathered.end());
    if (protocol_ != nullptr && protocol_->IsProgramReply(reply)) {
        ReplyTaken();
        protocol_->NextCommStep();
        return;
    }
    RxCount = 0;
    if (IsAckReply(reply)) {
        ReplyTaken();
        if (protocol_ != nullptr) protocol_->NextCommStep();
        return;
    }
    if (protocol_ != nullptr && protocol_->DispatchDataReply(reply)) return;
    if (protocol_ != nullptr && protocol_->IsAnswerToAnotherFrame(reply)) {
        // The reply asked for may be right behind it: read on, and resend only after silence.
        ReplyPending = true;
        return;
    }
    NoReply();
}

void LinkSession::NoReply() {
    if (ResendCount < kMaxResends) {
        ResendLastFrame();
        return;
    }
    if (CommStep >= 1 && CommStep <= 4) {
        const MsgAnswer answer =
            services_.notifier.Show(NoAnswerText(Text(2003), true), MsgButtons::RetryCancel, MsgIcon::Question);
        if (protocol_ == nullptr) {
            CloseComm();
        } else if (answer == MsgAnswer::Retry) {
            protocol_->RestartCommSession();
        } else {
            protocol_->CommEnd(false);
        }
        return;
    }
    if (CommStep == kStepEndAfterSuccess) {
        // A radio that never answers "END" does not spoil a finished transfer.
        if (protocol_ != nullptr) {
            protocol_->CommEnd(true);
        } else {
            CloseComm();
        }
        return;
    }
    CloseComm();
    services_.notifier.Show(Text(99017));
    // The session is over: end it fully, so its progress window closes and the state is reset.
    if (protocol_ != nullptr) protocol_->CommEnd(false);
}

std::size_t LinkSession::DrainLateReplies() { return Drain(LateQuiet()); }

Micros LinkSession::LateQuiet() const {
    return timeouts_.readInterval > Micros::zero() ? timeouts_.readInterval : services_.timing.Ms(300);
}

std::size_t LinkSession::Drain(Micros quiet, std::vector<Byte>* keep) {
    bool endedQuiet = false;
    const std::size_t drained = ReadAway(UntilQuiet(timeouts_, quiet), keep, &endedQuiet);
    // The line fell quiet: whatever came before, no device talks on and on.
    if (endedQuiet) {
        talkingSince_.reset();
        talked_ = 0;
    }
    PurgeCommPort(true, true);
    return drained;
}

std::size_t LinkSession::ReadAway(const CommTimeouts& timeouts, std::vector<Byte>* keep, bool* endedQuiet) {
    if (CommHandle == 0) return 0;
    port_.SetTimeouts(timeouts);
    std::array<Byte, kRxBufferSize> scratch{};
    std::array<bool, kRxBufferSize> holdsPassword{};
    std::size_t read = 0;
    for (int i = 0; i < kMaxDrainReads; ++i) {
        const std::size_t n = ReadPort(scratch, timeouts);
        if (n == 0) {
            if (endedQuiet != nullptr) *endedQuiet = !PastReplyBound();
            break;
        }
        read += n;
        // Late bytes continue a reply already begun, or one before it: the tracker knows where.
        const std::span<const Byte> late(scratch.data(), n);
        if (keep != nullptr) keep->insert(keep->end(), late.begin(), late.end());
        replies_.Received(late, std::span<bool>(holdsPassword).first(n));
        if (services_.log.LogEnabled) {
            services_.log.WriteLogFrame(late, 1, MaskRangesOf(std::span<const bool>(holdsPassword).first(n)));
        }
        if (KeptTalking(n)) break;
    }
    port_.SetTimeouts(timeouts_);
    return read;
}

}  // namespace k230r
