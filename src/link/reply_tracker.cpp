#include "link/reply_tracker.h"

#include <algorithm>
#include <functional>

#include "link/program_frames.h"

namespace k230r {

namespace {

// The fixed head of the radio's reply to a frame of the programming mode; empty for frames
// whose reply starts with nothing fixed (those of the side tools).
struct ReplyHead {
    std::array<Byte, 6> bytes{};
    std::size_t size = 0;
};
ReplyHead ReplyHeadOf(std::span<const Byte> frame) {
    if (std::ranges::equal(frame, kProgramCommand)) return {{kProgramAnswerTag[0], kProgramAnswerTag[1], kAck}, 3};
    if (frame.size() == kReadFrameLength && frame[0] == kReadCommand) {
        return {{kWriteCommand, frame[1], frame[2], frame[3], frame[4], frame[5]}, 6};
    }
    if ((frame.size() == kBlockFrameLength && frame[0] == kWriteCommand) || std::ranges::equal(frame, kEndCommand)) {
        return {{kAck}, 1};
    }
    if (frame.size() == 1 && frame[0] == kIdentifyCommand) return {{kIdentifyReplyTag}, 1};
    return {};
}

// The fixed last byte of that reply, when it has one.
std::optional<Byte> ReplyEndOf(std::span<const Byte> frame, std::size_t replyLength) {
    const bool read = frame.size() == kReadFrameLength && frame[0] == kReadCommand && replyLength == kBlockFrameLength;
    const bool identify = frame.size() == 1 && frame[0] == kIdentifyCommand && replyLength == kIdentifyReplyLength;
    if (read || identify) return kAck;
    return std::nullopt;
}

}  // namespace

ReplyTracker::Fit ReplyTracker::Answer::FitOf(std::span<const Byte> next, std::uint32_t read) const {
    const Expected& e = *expected;
    // The echo and the reply are judged apart: something else may come between them.
    const std::size_t end = seen < e.echo ? e.echo : Length();
    Fit fit{true, 0, 0};
    for (std::size_t p = seen; p < end && p - seen < next.size(); ++p) {
        if (e.bytes[p] < 0) continue;
        if (e.bytes[p] != next[p - seen]) {
            if (p == seen) fit.agreed = -1;
            fit.fits = false;
            return fit;
        }
        ++fit.agreed;
        // What this very read taught proves nothing about where its bytes belong.
        if (e.learnedIn[p] != read) ++fit.evidence;
    }
    return fit;
}

bool ReplyTracker::Answer::Contradicts(Byte b) const {
    return !Complete() && expected->bytes[seen] >= 0 && expected->bytes[seen] != b;
}

bool ReplyTracker::Answer::IsPasswordAt(std::size_t at) const {
    return std::ranges::any_of(password, [&](std::size_t first) {
        return first != kNone && at >= first && at - first < kPasswordBytes;
    });
}

bool ReplyTracker::Answer::PasswordAhead() const {
    // A reply whose head is still to come may yet name the password block.
    if (seen < expected->echo + replyHead.size() && Length() >= expected->echo + kBlockFrameLength) return true;
    return std::ranges::any_of(password, [&](std::size_t first) {
        return first != kNone && seen < first + kPasswordBytes;
    });
}

ReplyTracker::Taken ReplyTracker::Answer::Take(Byte b, std::uint32_t read) {
    const std::size_t at = seen++;
    Expected& e = *expected;
    Taken taken;
    taken.fixed = e.fixed[at] && e.bytes[at] == b;
    if (e.bytes[at] < 0) {
        e.bytes[at] = b;
        e.learnedIn[at] = read;
    }
    // A reply that names the password block carries it, whichever block was asked for.
    if (at >= e.echo && at - e.echo < replyHead.size()) {
        replyHead[at - e.echo] = b;
        if (at - e.echo + 1 == replyHead.size() && NamesPasswordBlock(replyHead, kWriteCommand)) {
            password[1] = e.echo + kPasswordFrameOffset;
        }
    }
    taken.password = IsPasswordAt(at);
    return taken;
}

void ReplyTracker::FrameSent(std::span<const Byte> frame, std::size_t echoLength, std::size_t replyLength) {
    // The new frame's echo comes first; a late answer cut short by the send may go on later.
    lateRun_ = false;
    const bool currentShort = current_ && !current_->Complete();
    Answer answer;
    const auto sameFrame = [&](const Answer& a) {
        return a.expected->echo == echoLength && a.Length() == echoLength + replyLength &&
               std::ranges::equal(a.expected->frame, frame);
    };
    if (current_ && sameFrame(*current_)) {
        answer.expected = current_->expected;
    } else if (const auto it = std::ranges::find_if(late_, sameFrame); it != late_.end()) {
        answer.expected = it->expected;
    } else {
        // The last frame's expectations are reused when no earlier answer holds them.
        const bool reuse = current_ && !currentShort && current_->expected.use_count() == 1;
        auto e = reuse ? std::move(current_->expected) : std::make_shared<Expected>();
        e->frame.assign(frame.begin(), frame.end());
        e->echo = echoLength;
        e->bytes.assign(echoLength + replyLength, -1);
        e->fixed.assign(echoLength + replyLength, false);
        e->learnedIn.assign(echoLength + replyLength, 0);
        const auto fix = [&](std::size_t at, Byte b) {
            if (at >= e->bytes.size()) return;
            e->bytes[at] = b;
            e->fixed[at] = true;
        };
        for (std::size_t i = 0; i < echoLength && i < frame.size(); ++i) fix(i, frame[i]);
        const ReplyHead head = ReplyHeadOf(frame);
        for (std::size_t i = 0; i < head.size && i < replyLength; ++i) fix(echoLength + i, head.bytes[i]);
        if (const auto end = ReplyEndOf(frame, replyLength)) fix(echoLength + replyLength - 1, *end);
        answer.expected = std::move(e);
    }
    // The echo of a write frame carries the password where the frame did; so does the reply to a
    // read of the password block.
    if (echoLength >= frame.size() && NamesPasswordBlock(frame, kWriteCommand)) {
        answer.password[0] = kPasswordFrameOffset;
    }
    if (NamesPasswordBlock(frame, kReadCommand)) answer.password[1] = echoLength + kPasswordFrameOffset;

    if (currentShort) {
        if (late_.size() == kMaxLateAnswers) late_.pop_front();
        late_.push_back(std::move(*current_));
    }
    current_ = std::move(answer);
}

void ReplyTracker::RunLate(std::deque<Answer>::iterator late) {
    std::rotate(late_.begin(), late, late + 1);
    lateRun_ = true;
}

void ReplyTracker::LoseAlongside(std::span<const std::pair<Answer*, Fit>> fits, const Answer* running,
                                 const std::function<bool(const Fit&)>& asWell) {
    for (const auto& [a, f] : fits) {
        const bool elsewhere = a->expected != running->expected || a->seen != running->seen;
        if (a != running && elsewhere && asWell(f) && a->PasswordAhead()) {
            a->lost = true;
        }
    }
}

ReplyTracker::Answer* ReplyTracker::Choose(std::span<const Byte> next, bool readStart) {
    const bool open = current_ && !current_->Complete();
    Answer* running = lateRun_ ? &late_.front() : open ? &*current_ : nullptr;
    const bool contradicted = running != nullptr && running->Contradicts(next[0]);
    const std::size_t others = late_.size() - (lateRun_ ? 1 : 0) + (lateRun_ && open ? 1 : 0);
    // With no other answer to take it, or inside an echo (which the cable hands back as the
    // frame goes out), a byte runs on in its answer unless it contradicts it.
    if (running != nullptr && !contradicted && (others == 0 || running->seen < running->expected->echo)) return running;

    // Every answer weighed by how the rest of the read fits it; of equals, the first in this
    // order: the one running, the latest frame's, then the earlier ones, oldest first.
    std::vector<std::pair<Answer*, Fit>> fits;
    if (running != nullptr) fits.emplace_back(running, running->FitOf(next, read_));
    if (open && running != &*current_) fits.emplace_back(&*current_, current_->FitOf(next, read_));
    for (Answer& a : late_) {
        if (&a != running) fits.emplace_back(&a, a.FitOf(next, read_));
    }
    if (fits.empty()) return nullptr;
    const auto best = std::ranges::max_element(fits, {}, &std::pair<Answer*, Fit>::second);
    Answer* const choice = best->first;
    const Fit fit = best->second;

    if (running != nullptr && !contradicted) {
        // The byte stays with the answer running while the rest of the read fits it; when it
        // does not, unless another answer fits it and what that one knew before this read shows
        // that the bytes are its own.
        if (fits.front().second.fits) {
            // Where a read starts, after the line may have gone quiet, the bytes may as well be
            // those of another answer that fits them as well from another place: that one cannot
            // tell where its password is.
            const int evidence = fits.front().second.evidence;
            if (readStart) LoseAlongside(fits, running, [&](const Fit& f) { return f.fits && f.evidence >= evidence; });
            return running;
        }
        if (!fit.fits || fit.evidence == 0) {
            // An answer that fits them on no such evidence may own them as well: it cannot tell
            // where its password is.
            LoseAlongside(fits, running, [](const Fit& f) { return f.fits; });
            return running;
        }
    }
    // A byte no answer can take is a damaged one of the answer running.
    if (fit.agreed < 0 || choice == running) return running;
    if (open && choice == &*current_) {
        lateRun_ = false;
        return choice;
    }
    RunLate(std::ranges::find_if(late_, [&](const Answer& a) { return &a == choice; }));
    return &late_.front();
}

bool ReplyTracker::AnyLost() const {
    return (current_ && current_->lost) || std::ranges::any_of(late_, [](const Answer& a) { return a.lost; });
}

void ReplyTracker::Received(std::span<const Byte> bytes, std::span<bool> holdsPassword) {
    const std::size_t count = std::min(bytes.size(), holdsPassword.size());
    ++read_;
    for (std::size_t i = 0; i < count; ++i) {
        Answer* answer = Choose(bytes.subspan(i), i == 0);
        const Taken taken = answer != nullptr ? answer->Take(bytes[i], read_) : Taken{};
        // While an answer has lost track of its password, any byte that is not one the protocol
        // fixes may be one of it.
        holdsPassword[i] = taken.password || (!taken.fixed && AnyLost());
        if (lateRun_ && late_.front().Complete()) {
            late_.pop_front();
            lateRun_ = false;
        }
    }
}

void ReplyTracker::Clear() {
    current_.reset();
    late_.clear();
    lateRun_ = false;
}

std::vector<MaskRange> MaskRangesOf(std::span<const bool> holdsPassword) {
    std::vector<MaskRange> ranges;
    for (std::size_t i = 0; i < holdsPassword.size(); ++i) {
        if (!holdsPassword[i]) continue;
        if (!ranges.empty() && ranges.back().first + ranges.back().count == i) {
            ++ranges.back().count;
        } else {
            ranges.push_back({i, 1});
        }
    }
    return ranges;
}

}  // namespace k230r
