// The guard of the side sessions' answers that no sum covers (the report download's counts, index
// rows and data pieces, the voice-record list's answers, the boot loader's identification): one
// rule for every byte on the line, each session giving only what differs (where it stands, the
// shape of its answers, where it asks again).
//
// An answer is taken only when nothing stood before its request's echo and nothing comes right
// behind it but its twin. An answer taken stands clean once the line has carried nothing in doubt
// for as long as a read waits for the rest of one, counted from the cut it may hide: the rest of an
// answer broken off can come that late. Until then, bytes no request accounts for (before an echo,
// right behind an answer, in a read that made no whole answer, read away before a frame went or
// before asking again) put in doubt the answers they could hide: the answer taken last (they may
// be its rest, where stray bytes before it made it look whole), every answer whose bytes read two
// ways (they may be the rest of one broken off and sent again) and every answer that did not name
// what it answers; the session asks again from the first of them. Asking again is bounded by time:
// what the guard costs a session in all (everything but the exchanges that took an answer further,
// and the sends whose reply did not come, which the resend rule bounds) no longer than twice the time
// those exchanges took, and a little more: a session ends within three times its time on a clean
// line, that little, and the read waits of the answers that did not come.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/record.h"
#include "link/link_session.h"
#include "link/list_frames.h"

namespace k230r {

// The list downloads (the received reports and the voice recordings) watch the line as long as
// their reads wait for the rest of the longest answer they take: a report's data piece, under the
// short read time-out.
inline constexpr long kListCleanAfterMs = ReadWaitMs(kListDataReplyLength, kShortReadMs);

// The bytes of an answer taken could also be an answer broken off after its first k bytes followed
// by the first bytes of it sent again: from some k on they repeat their own start. The rest of the
// answer sent again would then still be on its way. `naming` is what an answer to the request
// asked begins with (its letter and what names the request: an index row's index, a piece's list
// byte, entry and offset); an answer that begins so, sent again, repeats at least those bytes,
// also where it was broken off right after them. An answer that does not begin with them (or
// `naming` empty) is held to its first byte alone.
bool ReadsTwoWays(std::span<const Byte> answer, std::span<const Byte> naming);

// The bytes before the echo of a frame are accounted for: none stood there on its first send, and
// on a send again only the echo of an earlier send (`frame`) and whole answers to it of `replyBytes`
// bytes (`wholeAnswer`) did.
bool BeforeEchoAccountedFor(std::span<const Byte> before, bool sentAgain, std::span<const Byte> frame,
                            std::size_t replyBytes, const std::function<bool(std::span<const Byte>)>& wholeAnswer);

// The data of an answer whose other bytes the radio may write otherwise on each send; none where
// it writes them the same each time.
using DataOfAnswer = std::function<std::span<const Byte>(std::span<const Byte>)>;

// `answer` carries `data` under its header (`data` as `under` gives an answer's).
bool CarriesData(std::span<const Byte> answer, std::span<const Byte> data, const DataOfAnswer& under);

// `bytes` are `answer` again, whole: the same bytes, or, where the radio may write the bytes
// around its data otherwise on each send, answers of one shape that carry the same data.
bool IsTwinOf(std::span<const Byte> bytes, std::span<const Byte> answer, const DataOfAnswer& under);

// The answers taken since the line was last seen clean, each with where the session stood before
// asking it (`Place`, the session's own, ordered as the session asks), the cut it may hide (the
// moment the first byte it may hide was due), and whether its bytes read two ways.
template <class Place>
class AnswersInDoubt {
public:
    using Clock = std::chrono::steady_clock;
    struct Taken {
        Place before;
        Clock::time_point cut;
        bool readsTwoWays = false;
        bool unnamed = false;  // it did not name what it answers
        // Bytes on the line that no request accounts for had the session ask again while it was in doubt.
        bool troubled = false;
    };

    void Clear() { taken_.clear(); }
    bool empty() const { return taken_.empty(); }
    void Took(Place before, Clock::time_point cut, bool readsTwoWays, bool unnamed) {
        taken_.push_back({std::move(before), cut, readsTwoWays, unnamed});
    }
    // Lets go of the answers that stand clean at `now`: more than `clean` passed since their cut.
    void LetCleanGo(Clock::time_point now, Clock::duration clean) {
        while (!taken_.empty() && now - taken_.front().cut > clean) taken_.pop_front();
    }
    // The answers at the places `which` picks did not name what they answer; where the line showed
    // trouble while one of them was in doubt, where the session stood before the first of those.
    std::optional<Place> NameNothing(const std::function<bool(const Place&)>& which) {
        std::optional<Place> troubled;
        for (Taken& t : taken_) {
            if (!which(t.before)) continue;
            t.unnamed = true;
            if (t.troubled && !troubled) troubled = t.before;
        }
        return troubled;
    }
    // Lets go of the answers to the requests from `place` on: they are asked again.
    void DropFrom(const Place& place) {
        std::erase_if(taken_, [&](const Taken& t) { return !(t.before < place); });
    }
    // Bytes on the line that no request accounts for had the session ask again while the answers
    // were in doubt.
    void Troubled() {
        for (Taken& t : taken_) t.troubled = true;
    }
    // Where the session stood before the first answer still in doubt, and before the last.
    const Place& First() const { return taken_.front().before; }
    const Place& Last() const { return taken_.back().before; }
    Clock::time_point LastCut() const { return taken_.back().cut; }
    bool AnyReadsTwoWays() const {
        return std::ranges::any_of(taken_, [](const Taken& t) { return t.readsTwoWays; });
    }
    // Where the session stood before the first answer in doubt whose bytes read two ways, or that
    // did not name what it answers.
    std::optional<Place> FirstReadingTwoWaysOrUnnamed() const {
        const auto first = std::ranges::find_if(taken_, [](const Taken& t) { return t.readsTwoWays || t.unnamed; });
        return first == taken_.end() ? std::nullopt : std::optional<Place>(first->before);
    }

private:
    std::deque<Taken> taken_;
};

// What a session gives its guard: what differs between the sessions.
template <class Place>
struct GuardedSession {
    // The request asked now.
    std::function<Place()> here;
    // The answers of the step asked now are guarded.
    std::function<bool()> guarded;
    // The bytes, a reply's length, are a whole answer to the frame sent (one may stand before the
    // echo of the frame sent again).
    std::function<bool(std::span<const Byte>)> answersFrameSent;
    // The bytes, a reply's length, are by their shape a whole answer to one of the session's frames:
    // where they answer another frame than the one sent, they are set aside (see TakeNamed). Unset:
    // a whole answer to the frame sent, the one shape of a session whose guarded frames answer alike.
    std::function<bool(std::span<const Byte>)> answerOfItsFrames;
    // The data of an answer whose other bytes the radio may write otherwise on each send; none
    // (unset, or empty) where two answers to one request are the same bytes.
    DataOfAnswer dataUnderHeader;
    // Sends the request at the place again, and the session goes on from there (everything after it
    // is asked again too): the guard read the line away first (see AnswerGuard::AskAgain).
    std::function<void(const Place&)> sendFrom;
    // Whether the session may ask again from the place after doubt of so many bytes (unset: it may);
    // false where it gave itself up.
    std::function<bool(const Place&, std::size_t)> mayAskAgain;
    // Ends the session with its failure message.
    std::function<void()> giveUp;
};

// What a guard calls, every callable given: `answerOfItsFrames` as its comment says where unset;
// `dataUnderHeader` and `mayAskAgain` may stay unset. A session that leaves out any other is refused
// (std::invalid_argument) when its guard is made, not on the path that would call it.
template <class Place>
GuardedSession<Place> Completed(GuardedSession<Place> session) {
    if (!session.here || !session.guarded || !session.answersFrameSent || !session.sendFrom || !session.giveUp) {
        throw std::invalid_argument("a guarded session leaves out what its guard calls");
    }
    if (!session.answerOfItsFrames) session.answerOfItsFrames = session.answersFrameSent;
    return session;
}

// The part of the guard that does not depend on where a session stands: what a session's frames
// and answers cost in time, what the line showed, the answers set aside, the tests of a twin and of
// the bytes before an echo, the trace log.
class GuardedLine {
public:
    using Clock = std::chrono::steady_clock;
    // What the guard adds may cost a session twice the time of the exchanges that took it further,
    // and this much more: asking again for answers in doubt, waiting out bytes in doubt, answers to
    // other frames. The sends whose reply did not come cost what the resend rule has them cost (at
    // most three sends of a frame), not this.
    static constexpr long kTroubleSpareMs = 20000;
    // Answers to other frames one frame may meet while it waits for its own.
    static constexpr int kSetAsideLimit = 8;

    // What of the session the line's part needs.
    struct Session {
        std::function<bool()> guarded;
        std::function<bool(std::span<const Byte>)> answersFrameSent;
        std::function<bool(std::span<const Byte>)> answerOfItsFrames;
        DataOfAnswer dataUnderHeader;
        std::function<void()> giveUp;
    };

    // A whole answer to another frame (`why` says which, in the trace log): the line shows doubt, and
    // it is dropped, the wait going on. False when more came than the few sends before the frame can
    // account for (the session was given up).
    bool SetAside(std::string_view why);
    // A whole answer that may be the one asked or another frame's (a copy of one taken before) is held
    // while the line is watched: it counts among those set aside, and shows doubt only once the
    // answer after it shows it was another's (HeldWasAnother). False as SetAside.
    bool Hold() { return PutBy(); }
    void HeldWasAnother();
    // Gives the session up, saying why in the trace log.
    void OutOfStep(std::string_view why);

protected:
    // `cleanAfterMs`: how long the reads wait for the rest of the session's longest answer; `name`
    // begins the lines the guard writes to the trace log.
    GuardedLine(LinkSession& link, Session session, long cleanAfterMs, std::string name)
        : link_(link), line_(std::move(session)), cleanAfterMs_(cleanAfterMs), name_(std::move(name)) {}

    // A session begins: nothing shown on the line, no time spent asking again.
    void StartLine();
    // How long after its cut an answer stands clean: as long as the reads wait for the rest of the
    // session's longest answer.
    Clock::duration Clean() const { return link_.Services().timing.Ms(cleanAfterMs_); }
    // Drops the answer gathered, the wait going on; false (the session given up) once more answers
    // came than the few sends before the frame can account for.
    bool PutBy();
    bool IsTwin(std::span<const Byte> bytes, std::span<const Byte> answer) const {
        return IsTwinOf(bytes, answer, line_.dataUnderHeader);
    }
    bool BeforeEchoClean() const;
    // The exchange that took the session further (from its last send) counts toward the time of
    // getting further.
    void GotFurther() { further_ += link_.ClockNow() - link_.SentAt(); }
    // What the guard added has cost the session more than twice the time of the exchanges that took
    // it further, and the spare: it is given up. The sends whose reply did not come are the resend
    // rule's (LinkSession::ResendTime), not the guard's.
    bool TroubleTooLong();
    void Log(std::string_view what) const;

    LinkSession& link_;
    Session line_;
    // The line has shown doubt since the session began: a read that timed out, bytes or whole
    // answers no request accounts for, the radio's "again".
    bool doubtSeen_ = false;
    int setAside_ = 0;
    std::vector<Byte> lastAnswer_;  // the answer taken last

private:
    long cleanAfterMs_;
    std::string name_;
    Clock::time_point started_{};
    Clock::duration further_{};        // of the exchanges that took the session further
    Clock::duration resentBefore_{};   // the link's resend time when the session began
};

template <class Place>
class AnswerGuard : public GuardedLine {
public:
    // Whether an answer taken stays in doubt until it stands clean, or only where its bytes read
    // two ways (an answer that names what it answers is its own otherwise, whatever follows it).
    enum class Keep { UntilClean, WhereItReadsTwoWays };

    // `cleanAfterMs`: how long the reads wait for the rest of the session's longest answer; `name`
    // begins the lines the guard writes to the trace log.
    AnswerGuard(LinkSession& link, GuardedSession<Place> session, long cleanAfterMs, std::string name)
        : AnswerGuard(link, Checked{Completed(std::move(session))}, cleanAfterMs, std::move(name)) {}

    // A session begins: nothing taken, nothing in doubt, no time spent asking again.
    void Start() {
        taken_.Clear();
        lastKept_.reset();
        lastUnnamed_ = false;
        furthest_.reset();
        StartLine();
    }

    // ---- Each frame ----------------------------------------------------------------------------
    // Sends a new frame of the session (`timed`: a side protocol's, waiting those read time-outs;
    // else as the programming session sends). The answers set aside count from none. Once it went,
    // what the link read away before it (after a frame sent twice, the answer to the other send) is
    // the twin of the answer taken last, or in doubt, and the guard asks again; every byte that came
    // before the frame went is accounted for then, on either cable, and the answers taken long
    // enough ago stand clean.
    //
    // Where a session's sends re-enter: the first frame a session sends runs the receive loop until
    // the port closes, and every later one is sent from inside that loop (the link's send returns at
    // once). Asking again for bytes read away in doubt, here, sends the session's request again
    // from inside this call (AskAgain, the session's sendFrom, its Send, this one): every Send
    // returns with the newest frame sent, and what called it does nothing after it but return.
    void Send(std::span<const Byte> frame, Integer replyLength, std::optional<TimedReads> timed) {
        setAside_ = 0;
        if (timed) {
            link_.SendTimed(frame, replyLength, *timed);
        } else {
            link_.SendFrame(frame, replyLength, false);
        }
        if (link_.CommHandle == 0 || !LateBytesAccountedFor(true)) return;
        taken_.LetCleanGo(link_.ClockNow(), Clean());
    }
    // What the link read away on its own before a frame went again (at each turn of the receive
    // loop, first): in doubt while answers are, unless `twinExcused` and it is the twin of the
    // answer taken last.
    bool LateBytesAccountedFor(bool twinExcused = false) {
        const std::vector<Byte> late = link_.TakeLateBytes();
        if (late.empty() || !line_.guarded()) return true;
        doubtSeen_ = true;
        if (twinExcused && IsTwin(late, lastAnswer_)) return true;
        if (taken_.empty()) return true;
        InDoubt("bytes read away before a frame went", late.size());
        return false;
    }

    // ---- Judging what came -----------------------------------------------------------------------
    // A read timed out in a guarded step. Bytes of this send that made no whole answer (anything but
    // its echo) may be the rest of one an earlier answer was cut from, and bytes before its echo that
    // no send accounts for were left over after the answer before: in doubt (true, the guard took
    // over). Else the line fell quiet with nothing but this send's echo on it: the answers taken long
    // enough ago stand, and the frame goes again as the resend rule has it (false); the read that
    // got nothing is that rule's time, not the guard's.
    bool SilenceInDoubt() {
        doubtSeen_ = true;
        if (!link_.OnlyEchoGathered()) {
            InDoubt("bytes that made no whole answer before the line fell quiet", 0);
            return true;
        }
        if (!BeforeEchoClean()) {
            InDoubt("bytes before the echo, and no answer after it", 0);
            return true;
        }
        link_.SendWentUnanswered();
        if (TroubleTooLong()) return true;
        taken_.LetCleanGo(link_.ClockNow(), Clean());
        return false;
    }
    // An answer came to the request asked: bytes before its echo that no send accounts for put the
    // answers in doubt (nothing: the guard took over). Else where the session stands.
    std::optional<Place> AnswerComes() {
        if (!BeforeEchoClean()) {
            InDoubt("bytes before the echo", link_.BytesBeforeEcho().size());
            return std::nullopt;
        }
        return here_();
    }
    // The radio's "again" came to the request asked: the frame goes again, as one of its resends,
    // and the session gives up once they are spent. In a guarded step the line shows doubt, and
    // bytes before the echo that no send accounts for put the answers in doubt first.
    void AgainCame() {
        link_.RxCount = 0;
        if (line_.guarded()) {
            doubtSeen_ = true;
            if (!BeforeEchoClean()) {
                InDoubt("bytes before the echo of a frame the radio asked again", link_.BytesBeforeEcho().size());
                return;
            }
        }
        if (!link_.ResendAfterAgain()) line_.giveUp();
    }
    // In a guarded step, an answer that names what it answers came (a count, an index row, a record
    // answer): `asked` tells whether it is the one asked at the place the session stands. Taken (see
    // Take) where nothing but its twin follows it: `store` keeps it, and its request's first
    // `naming` bytes (at least its letter) are what names it (see ReadsTwoWays); it stands at once
    // unless its bytes read two ways. A whole answer of the length awaited to another of the
    // session's frames is set aside, the wait going on; anything else puts the answers in doubt.
    void TakeNamed(std::span<const Byte> reply, const std::function<bool(const Place&)>& asked, std::size_t naming,
                   const std::function<void(const Place&)>& store, const std::function<void()>& next) {
        const std::optional<Place> before = AnswerComes();
        if (!before) return;
        if (asked(*before)) {
            const std::span<const Byte> request(link_.TxFrame);
            Take(*before, reply, true, request.first(std::min(naming, request.size())), Keep::WhereItReadsTwoWays,
                 [&] { store(*before); }, next);
            return;
        }
        if (reply.size() == static_cast<std::size_t>(link_.ReplyLength) && line_.answerOfItsFrames(reply)) {
            SetAside("set aside an answer to another frame");
            return;
        }
        InDoubt("bytes that are no answer to the frame asked", 0);
    }
    // `answer`, just gathered, is the one asked at `before`: the one way an answer is taken. It is a
    // reply taken (the bound starts again), and bytes right behind it other than its twin put the
    // answers in doubt (false: the guard took over). Where it did not name what it answers
    // (`namesAsked` false), or the line showed doubt, the guard looks on for one byte time, as a copy
    // of an answer set right before the next one looks no different from it. Else `store` keeps it,
    // it counts as taken (see Took, with `naming` and `keep`), and `next` takes the session on.
    bool Take(const Place& before, std::span<const Byte> answer, bool namesAsked, std::span<const Byte> naming, Keep keep,
              const std::function<void()>& store, const std::function<void()>& next) {
        link_.ReplyTaken();
        if (!NothingBehind(answer, namesAsked)) return false;
        TakeAs(before, answer, naming, keep, store, next);
        return true;
    }
    // The same for an answer held while the line was watched, the bytes behind it accounted for
    // already (BehindAccountedFor): it did not name what it answers, and stays in doubt until it
    // stands clean.
    void TakeHeld(const Place& before, std::span<const Byte> answer, const std::function<void()>& next) {
        link_.ReplyTaken();
        TakeAs(before, answer, {}, Keep::UntilClean, {}, next);
    }
    // `answer`, just gathered, is the one asked: bytes right behind it other than its twin put the
    // answers in doubt (false, the guard took over); see Take.
    bool NothingBehind(std::span<const Byte> answer, bool namesAsked) {
        return BehindAccountedFor(link_.TakeBytesBehind(!namesAsked || doubtSeen_), answer, "bytes right after an answer");
    }
    // `behind`, the bytes that came right behind `answer`, are none or its twin; else the answers
    // are in doubt (false, the guard took over).
    bool BehindAccountedFor(std::span<const Byte> behind, std::span<const Byte> answer, std::string_view why) {
        if (behind.empty() || IsTwin(behind, answer)) return true;
        InDoubt(why, behind.size());
        return false;
    }
    // The session took `answer` for the request asked at `before`; `naming`: what an answer to it
    // begins with (see ReadsTwoWays): none where it did not name what it answers. Its cut falls
    // where its next byte was due on the line, at the pace its bytes came. One past the furthest it
    // took is progress, and the exchange that took it (from its last send) counts toward the time of
    // getting further.
    void Took(const Place& before, std::span<const Byte> answer, std::span<const Byte> naming, Keep keep) {
        lastAnswer_.assign(answer.begin(), answer.end());
        const bool twoWays = ReadsTwoWays(answer, naming);
        lastUnnamed_ = keep == Keep::UntilClean;
        lastKept_.reset();
        if (keep == Keep::UntilClean || twoWays) {
            taken_.Took(before, link_.NextByteDue(), twoWays, keep == Keep::UntilClean && naming.empty());
            lastKept_ = before;
        }
        if (furthest_ && !(*furthest_ < before)) return;
        furthest_ = before;
        GotFurther();
    }
    // The answers in doubt at the places `which` picks did not name what they answer after all:
    // the radio's answers there turned out to name nothing, and those that seemed to name what
    // they answer did so by chance (a request misread under such a header looks no different).
    // Trouble on the line since one of them was taken could hide it, as it hides every answer that
    // names nothing: where the session stood before the first such answer, to ask again from.
    std::optional<Place> NamedNothing(const std::function<bool(const Place&)>& which) {
        return taken_.NameNothing(which);
    }

    // ---- Doubt and asking again ------------------------------------------------------------------
    bool NothingInDoubt() const { return taken_.empty(); }
    const Place& FirstInDoubt() const { return taken_.First(); }
    // `bytes` (0: not counted) on the line that no request accounts for: the answers they could
    // hide are in doubt (see FirstHidden), and the session asks again from the first of them.
    void InDoubt(std::string_view why, std::size_t bytes) {
        Log(why);
        doubtSeen_ = true;
        AskAgain(FirstHidden(bytes), bytes, true);
    }
    // A whole answer that may be one an answer in doubt was taken for: every answer in doubt is,
    // and the session asks again from the first of them.
    void AllInDoubt(std::string_view why, std::size_t bytes) {
        Log(why);
        doubtSeen_ = true;
        AskAgain(taken_.empty() ? here_() : taken_.First(), bytes, true);
    }
    // What the answers showed has the session ask again from `from` on; those before it stand as
    // they stood. False when the session was given up.
    bool AskAgainFrom(const Place& from, std::string_view why) {
        Log(why);
        return AskAgain(from, 0, false);
    }

    // ---- The end of a stretch of answers ---------------------------------------------------------
    // The line must be watched until the answers taken stand clean: some are in doubt and the line
    // showed doubt, or one reads two ways, or the session has a `cause` of its own.
    bool WatchNeeded(bool cause) const {
        return !taken_.empty() && (doubtSeen_ || cause || taken_.AnyReadsTwoWays());
    }
    // Watches the line until every answer taken stands clean: up to and including the moment the
    // clean time after the last cut ends, and as long again as a USB adapter may hold the rest that
    // left the radio then before it passes it on (nothing the session takes after the last answer
    // shows that rest sooner). The bytes that came.
    std::size_t WatchUntilClean() {
        const Clock::time_point until = taken_.LastCut() + Clean() + link_.Services().timing.Ms(kAdapterLatencyMs);
        const Clock::time_point now = link_.ClockNow();
        if (until < now) return 0;
        return link_.WatchLine(std::chrono::ceil<Micros>(until - now));
    }
    // After the last answer of a stretch (a list, or the session's last guarded answer). Where that
    // answer may not name what it answers (kept until it stands clean), an answer more than the
    // requests is no different from one asked: the line is read until quiet, as one shows there.
    // After the session's `last` answer the line is watched, where needed, until every answer
    // taken stands clean (up to and including the moment the clean time after the last cut ends).
    // True when the line stayed quiet; false when bytes came (the guard asked again) or the session
    // was given up.
    bool EndsQuiet(bool last, bool cause) {
        const bool watch = last && WatchNeeded(cause);
        if (!lastUnnamed_ && !watch) return true;
        std::size_t after = lastUnnamed_ ? link_.TakeArrived() + link_.DrainLateReplies() : 0;
        if (after == 0 && watch) after = WatchUntilClean();
        // A quiet line seen once the bound ran out proves nothing: the reads were cut short.
        if (link_.PastReplyBound()) {
            OutOfStep("no reply taken within the session's bound");
            return false;
        }
        if (after == 0) return true;
        InDoubt("bytes after the last answer", after);
        return false;
    }
    // The line stayed quiet after a stretch: after the session's `last` answer every answer taken
    // stands clean; else those taken long enough ago.
    void Stands(bool last) {
        if (last) {
            taken_.Clear();
        } else {
            taken_.LetCleanGo(link_.ClockNow(), Clean());
        }
    }
    // After the session's last guarded answer: EndsQuiet, then every answer stands.
    bool EndsClean(bool cause) {
        if (!EndsQuiet(true, cause)) return false;
        Stands(true);
        return true;
    }

private:
    // `store` keeps the answer taken, which counts as taken (Took); the session goes on (`next`).
    void TakeAs(const Place& before, std::span<const Byte> answer, std::span<const Byte> naming, Keep keep,
                const std::function<void()>& store, const std::function<void()>& next) {
        if (store) store();
        Took(before, answer, naming, keep);
        link_.RxCount = 0;
        next();
    }
    // The first answer that `bytes` no request accounts for, seen now, could hide. As many as an
    // answer to the frame sent may be an answer one in doubt was taken for (a late one, a copy):
    // every answer in doubt. Fewer: the one asked now, the answer taken last where it is kept in
    // doubt (they may be its rest: stray bytes before it made it look whole), every answer in doubt
    // whose bytes read two ways (they may be the rest of one broken off and sent again), and every
    // answer in doubt that did not name what it answers (nothing tells it from another's, so trouble
    // on the line leaves none of them standing). An answer in doubt that names what it answers and
    // does not read two ways, taken before the last, hides no stray byte: its own rest would have
    // come before the next answer.
    Place FirstHidden(std::size_t bytes) const {
        if (bytes >= static_cast<std::size_t>(std::max<Integer>(link_.ReplyLength, 1)) && !taken_.empty()) {
            return taken_.First();
        }
        Place from = here_();
        const bool lastInDoubt =
            lastKept_ && !taken_.empty() && !(taken_.Last() < *lastKept_) && !(*lastKept_ < taken_.Last());
        if (lastInDoubt && *lastKept_ < from) from = *lastKept_;
        if (const std::optional<Place> open = taken_.FirstReadingTwoWaysOrUnnamed(); open && *open < from) from = *open;
        return from;
    }
    // Asks again from `from`, once what is left on the line is read away: bytes there may be the
    // rest of an answer taken before `from`, which is then asked again as well; the session then
    // sends the request at that place (sendFrom). `lineTrouble`: bytes on the line no request
    // accounts for have the session ask again (not what the answers showed). What bounds asking
    // again is the time it costs (TroubleTooLong), not a count: each time is a drain and an
    // exchange at least.
    bool AskAgain(Place from, std::size_t bytes, bool lineTrouble) {
        if (mayAskAgain_ && !mayAskAgain_(from, bytes)) return false;
        if (TroubleTooLong()) return false;
        link_.RxCount = 0;
        if (const std::size_t drained = link_.DrainLateReplies(); drained > 0) {
            doubtSeen_ = true;
            lineTrouble = true;
            if (const Place hidden = FirstHidden(drained); hidden < from) {
                Log("bytes read away before asking again");
                from = hidden;
            }
        }
        taken_.DropFrom(from);
        if (lineTrouble) taken_.Troubled();
        if (lastKept_ && !(*lastKept_ < from)) lastKept_.reset();
        link_.AskAgainUntaken();
        sendFrom_(from);
        return true;
    }

    // A session completed (see Completed), every callable the guard calls given.
    struct Checked {
        GuardedSession<Place> session;
    };
    AnswerGuard(LinkSession& link, Checked checked, long cleanAfterMs, std::string name)
        : GuardedLine(link,
                      {checked.session.guarded, checked.session.answersFrameSent, checked.session.answerOfItsFrames,
                       checked.session.dataUnderHeader, checked.session.giveUp},
                      cleanAfterMs, std::move(name)),
          here_(std::move(checked.session.here)),
          sendFrom_(std::move(checked.session.sendFrom)),
          mayAskAgain_(std::move(checked.session.mayAskAgain)) {}

    std::function<Place()> here_;
    std::function<void(const Place&)> sendFrom_;
    std::function<bool(const Place&, std::size_t)> mayAskAgain_;
    AnswersInDoubt<Place> taken_;
    std::optional<Place> lastKept_;   // the answer taken last, where it is kept in doubt
    bool lastUnnamed_ = false;        // and until it stands clean: it may not name what it answers
    std::optional<Place> furthest_;   // the furthest answer the session took
};

}  // namespace k230r
