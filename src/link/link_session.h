// The radio link of one program run: the serial port layer (open, set up, read, write, purge,
// close) and the frame exchange (send a frame, gather its reply, hand it to the session's
// checks, resend, ask the user after repeated silence).
//
// A transfer runs inside the call that sends its first frame: that call reads replies in a loop,
// letting the windows process their events between reads, and every later frame is sent from
// inside the loop by the handler of the reply before it. Closing the port ends the loop.
//
// The programming session above this layer (its frames, checks and state steps) reaches it
// through CommProtocol; the session's state that the exchange needs lives here as members, under
// the names the rest of the link uses.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/model/record.h"
#include "core/platform/trace_log.h"
#include "link/echo_watch.h"
#include "link/port_diagnosis.h"
#include "link/program_frames.h"
#include "link/reply_tracker.h"
#include "link/serial_port.h"

namespace k230r {

// The programming session's side of the exchange.
class CommProtocol {
public:
    virtual ~CommProtocol() = default;
    // True when the bytes gathered (echo included) are the radio's answer to "PROGRAM".
    virtual bool IsProgramReply(std::span<const Byte> received) = 0;
    // The session's own checks of a complete reply (identify, picture block, memory block), in
    // its order; true when one recognised the reply and its handler ran.
    virtual bool DispatchDataReply(std::span<const Byte> received) = 0;
    // A whole reply that names another request than the one waited for: the answer to an earlier
    // frame. It is dropped and the wait goes on, where any other reply not recognised has the
    // frame sent again.
    virtual bool IsAnswerToAnotherFrame(std::span<const Byte> /*received*/) { return false; }
    // One step of the session after an accepted reply; usually sends the next frame.
    virtual void NextCommStep() = 0;
    // Retry after repeated silence: the session starts over from "PROGRAM".
    virtual void RestartCommSession() = 0;
    // Ends the session: closes the port, tells the user, resets CommStep and CommOperation.
    virtual void CommEnd(bool success) = 0;
    // Receive paths of the side sessions, chosen by RecordLinkActive, AprsLinkActive and
    // UpdateLinkActive.
    virtual void RecordReceiveLoop() {}
    virtual void AprsReceiveLoop() {}
    virtual void UpdateReceive() {}
};

// How often a frame goes out again before the session gives up or asks the user.
inline constexpr Integer kFrameResends = 2;

// The side protocols' read time-outs, per frame and send (see TimedReads).
inline constexpr long kLongReadMs = 1000;
inline constexpr long kShortReadMs = 100;

// The read time-outs a side protocol's frame waits, on its first send and on its sends again: the
// short one, unless the session that sends it asks for the long one (on every send of "PROGRAM", on
// the first send of the frame that opens the report download). The session says so when it sends
// the frame; the link keeps it for the sends again, and never reads it from the frame's bytes.
struct TimedReads {
    long firstMs = kShortReadMs;
    long againMs = kShortReadMs;
};
// The read time-out of the first send (`sentAgain` false) or a send again of a frame that waits `reads`.
constexpr long TimedReadMs(const TimedReads& reads, bool sentAgain) { return sentAgain ? reads.againMs : reads.firstMs; }

// How long the reads of one send's reply wait in all, as one read of the reply's bytes waits: a
// time-out for each of its bytes (`perByte`) and one more (`constant`), and on a cable that echoes
// the read interval that ends the read of the echo when nothing follows it. A reply whose bytes
// come later is no reply to that send.
template <class Time>
constexpr Time ReadWait(Time perByte, Time constant, Time interval, long replyBytes, bool echo) {
    return perByte * replyBytes + constant + (echo ? interval : Time{});
}
// The same under read time-outs of `readMs` each.
constexpr long ReadWaitMs(long replyBytes, long readMs, bool echo = false) {
    return ReadWait(readMs, readMs, readMs, replyBytes, echo);
}

// Each session's bound on the wait for one reply sits a little above the longest wait its reads
// and resends allow for one reply: the frame goes out 1 + kFrameResends times, each send's reads
// end ReadWaitMs after it on a cable that echoes, and then one read time-out may go to the quiet
// read that judges a lone byte or an answer held, and one to the drain before the next send.
// `firstReadMs` is the read time-out of the first send, `readMs` that of the resends.
constexpr long LongestReplyWaitMs(long replyBytes, long firstReadMs, long readMs) {
    return ReadWaitMs(replyBytes + 2, firstReadMs, true) + kFrameResends * ReadWaitMs(replyBytes + 2, readMs, true);
}

// The longest wait for the reply of `replyBytes` bytes to a side protocol's frame that waits `reads`.
constexpr long LongestReplyWaitMs(long replyBytes, const TimedReads& reads) {
    return LongestReplyWaitMs(replyBytes, TimedReadMs(reads, false), TimedReadMs(reads, true));
}

// What the link needs of the rest of the program.
struct LinkServices {
    Notifier& notifier;
    EventPump& events;
    const LanguageTexts& texts;
    TraceLog& log;
    // mysetup.ini, which mirrors CommHandle; empty: not mirrored.
    std::filesystem::path setupFile;
    LinkTiming timing;
    // Names the cause when a port does not open; null: the openers say only that it failed.
    PortProbe* probe = nullptr;
};

class LinkSession {
public:
    static constexpr std::size_t kRxBufferSize = 128;
    // Programming session states the exchange itself tells apart.
    static constexpr Integer kStepEndAfterFailure = 68;
    static constexpr Integer kStepEndAfterSuccess = 69;
    // How often a frame goes out again before the user is asked.
    static constexpr Integer kMaxResends = kFrameResends;
    static constexpr long kReplyBoundMarginMs = 1000;
    // The read and write time-out the programming and the firmware update ports are set up with.
    static constexpr long kPortTimeoutMs = 300;
    // The programming session, its picture transfers included: every read waits 300 ms a byte, and
    // the longest reply is a block's 24 bytes.
    static constexpr long kProgrammingReplyBoundMs =
        LongestReplyWaitMs(24, kPortTimeoutMs, kPortTimeoutMs) + kReplyBoundMarginMs;

    LinkSession(SerialPort& port, LinkServices services);
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    // The session protocol the replies go to (null: replies are only gathered).
    void SetProtocol(CommProtocol* protocol) { protocol_ = protocol; }
    CommProtocol* Protocol() const { return protocol_; }

    // ---- Port layer ------------------------------------------------------------------------
    Long CommHandle = 0;         // native handle of the open port, 0 = closed
    std::string ComPort;         // device of the programming link (key "comPort")
    std::string ToolComPort;     // device chosen in a side-tool window
    std::string ToolBaudText;    // baud chosen in the firmware update window
    std::array<Integer, 2> RxExpected{};  // [0] echo length, [1] bytes to receive
    std::vector<Byte> RxChunk;   // bytes of the last port read
    bool AwaitingReply = false;  // the next send starts a receive loop
    // Failure text of OpenRecordPort and of the timed send, by LanguageId (1 English, 2 Chinese).
    std::array<std::string, 3> OpenFailTexts{"", "Cannot Open Communication Port.", "不能打开通信端口！"};
    Integer LanguageId = 1;

    // Set by the command that starts a session.
    Integer CommOperation = 0;   // 1 read, 2 write, 3 embedded information, 7/8 boot picture
    std::array<Integer, 2> CommObjectSelection{};  // [0] digital contacts, [1] other data
    Integer UpdateOperation = 0;                    // firmware update: 1 read back, 2 write
    Long UpdatePageIndex = -1;
    Integer ShownPercent = 0;

    // The port's handle, 0 when the device cannot be opened (or none is chosen).
    Long OpenComm(const std::string& device);
    // Closes the port when open; always clears CommHandle and AwaitingReply and writes "0" to
    // the "CommHandle" key.
    void CloseComm();
    // One read into RxChunk of the bytes still missing of the current reply
    // (RxExpected[1] - RxCount); the count read, 0 when the read time-out expired. The reads of one
    // send's reply end, in all, ReplyReadTime() after the send: past that a read takes only what
    // has arrived.
    std::size_t ReadComm();
    // 0 without writing for an empty frame or a closed port.
    std::size_t WriteComm(std::span<const Byte> bytes);
    bool SetCommPort(Long baud, Byte byteSize, Byte stopBitCode, Byte parityCode, Byte eofChar);
    bool SetCommPort2(Long baud, Byte byteSize, Byte stopBitCode, Byte parityCode, Byte eofChar);
    // Time-outs in protocol milliseconds (see LinkTiming).
    bool SetCommTimeout(long readMs, long writeMs);
    void PurgeCommPort(bool receive, bool transmit);

    // Open ComPort (programming session), ToolComPort at 921600 (side tools) or ToolBaudText
    // (firmware update), 8 data bits, no parity, one stop bit. Each tells the user why it failed.
    // A side tool's window may speak its own language (1 English, 2 Chinese) in the opener's and
    // the timed send's failure texts; 0 takes LanguageId.
    bool OpenCommPort();
    bool OpenRecordPort(Integer languageId = 0);
    bool OpenUpdatePort();

    // ---- Frame exchange ----------------------------------------------------------------------
    std::vector<Byte> TxFrame;   // last frame sent as a new frame
    Integer TxFrameLength = 0;
    Integer ReplyLength = 0;     // expected reply, echo not counted
    Integer RxCount = 0;
    std::array<Byte, kRxBufferSize> RxBuffer{};
    double ReplyTimeout = 0;     // read time-out of the timed send, protocol milliseconds
    Integer ResendCount = 0;
    bool NoEchoLink = true;      // the cable does not echo what is sent
    bool ReplyPending = false;   // a frame went out and its reply is still to be read
    bool RecordLinkActive = false;
    bool AprsLinkActive = false;
    bool UpdateLinkActive = false;
    Integer CommStep = 0;        // state of the programming session

    // Sends a frame whose reply is replyLength bytes after the echo; the first send after an
    // opener reads replies until the port is closed. A frame and echoed reply that would not
    // fit RxBuffer are refused like a failed send (port closed, text 2002).
    void SendFrame(std::span<const Byte> frame, Integer replyLength, bool resend);
    // A side protocol's new frame, whose sends wait the read time-outs `reads` (kept for its sends
    // again).
    void SendTimed(std::span<const Byte> frame, Integer replyLength, const TimedReads& reads = {});
    // The last frame again, as SendFrame or SendTimed sent it. Both first wait out a late reply (see
    // DrainLateReplies), and so does the next new frame: the answer to the frame resent that was not
    // taken is gone before another frame goes.
    void ResendLastFrame();
    void ResendLastFrameTimed();
    // A side protocol's "again" answer: the last frame goes again, timed, as one of its resends;
    // false when they are used up (the session gives up).
    bool ResendAfterAgain();
    // How long the sends whose reply was not taken waited in all, each until its frame went again (a
    // read that got nothing, or the radio's "again", and the drain before the frame went again), the
    // drain before the next new frame after a frame sent twice, and the send now going unanswered
    // (see SendWentUnanswered) so far: the time the resend rule costs, since the port opened. The
    // one account of that time: whoever weighs what else a session spent takes it from here.
    std::chrono::steady_clock::duration ResendTime() const;
    // The reads of the frame's last send got nothing and nothing else is in doubt: from that send on
    // its time is the resend rule's (until the frame goes again, or another frame does).
    void SendWentUnanswered() { unanswered_ = true; }
    // Waits until the line has been quiet for one read interval, then empties both directions, so
    // that a reply that comes after its time-out is not taken for the reply to a later frame. Returns
    // how many bytes came meanwhile.
    std::size_t DrainLateReplies();
    // The bytes the link read away on its own since the session last took them: what came late
    // before a frame went again, and, after a frame went twice, before the next new frame (the
    // answer to the send not taken, or the rest of one). They wait here until taken, whatever
    // frames go meanwhile, and go only with the port: a side session accounts for every one.
    std::vector<Byte> TakeLateBytes() { return std::exchange(lateBytes_, {}); }
    // Whether the bytes after an echo are a whole reply the side protocol takes (its checks of
    // shape and of the entry asked, acting on nothing).
    using WholeReply = std::function<bool(std::span<const Byte> reply)>;
    // What a side protocol makes of a read that timed out: the frame goes again (while resends
    // are left), the session gives up, or the protocol has already sent a frame of its own.
    enum class Silence { Resend, GiveUp, Handled };
    // One read of a side protocol's reply into the receive buffer, logged, after events had their
    // turn. Nothing read: `onSilence` (when given) decides; the last frame goes again while
    // resends are left, else `giveUp` runs. `giveUp` runs too once bytes have kept coming past
    // kTalkingLimitMs without a reply taken. Empty then, when the port was closed meanwhile, and
    // while the bytes gathered do not yet tell where the echo stands; otherwise what came after
    // the echo of the frame sent, at most a reply's length (the buffer holds the whole from the
    // echo on, RxCount long). On an echoing link bytes that came before the echo (a late answer to
    // an earlier frame or to an earlier send of this one, stray bytes, part of an answer) are not
    // this send's and are dropped (BytesBeforeEcho counts them). Where the echo stands is told by
    // `isWhole` (see AlignOnEcho).
    std::optional<std::vector<Byte>> GatherTimedReply(const std::function<void()>& giveUp, const WholeReply& isWhole,
                                                      const std::function<Silence()>& onSilence = {});
    // Whether the reply gathered may be judged now: a complete one may; a lone byte that is an
    // answer of its own (the radio's "again" or "busy", `loneAnswer`) only once the line stayed
    // quiet after it, since the same byte may open a longer answer still arriving (the next read
    // then waits for that quiet); anything shorter waits for the rest.
    bool MayJudge(bool loneAnswer);
    // Bytes that came before the echo of the frame sent, since it was sent (an echoing link), in
    // their order.
    std::span<const Byte> BytesBeforeEcho() const { return beforeEcho_; }
    // How many bytes of the frame sent come back first: its length on a cable that echoes, else 0.
    std::size_t EchoLength() const { return static_cast<std::size_t>(std::max<Integer>(RxExpected[0], 0)); }
    // `bytes`, come first after the frame sent, are its echo: on a cable that echoes the frame's own
    // bytes, all of them (the start of it alone may be the start of an answer that begins as its
    // request does), and on one that does not, none. Bytes after a frame are its echo only where they
    // are its bytes.
    bool IsEchoOfFrame(std::span<const Byte> bytes) const;
    // Nothing, or this send's echo and nothing more, was gathered for the send.
    bool OnlyEchoGathered() const {
        return RxCount <= 0 ||
               IsEchoOfFrame(std::span<const Byte>(RxBuffer.data(), static_cast<std::size_t>(RxCount)));
    }
    // When the byte after the reply just taken was due, had the reply gone on: as far after its last
    // byte as its bytes came apart (a slow radio's pace, as the time its reads took tells), and no
    // sooner than one byte time of the line after now.
    std::chrono::steady_clock::time_point NextByteDue() const;
    // How long one byte takes on the line set up last (ten bit times, rounded up); zero before a
    // line was set up.
    std::chrono::nanoseconds ByteTime() const;
    // Takes what has arrived and is not read yet, and with `followOn` what arrives within one byte
    // time of the line as well; the count. After a whole reply these are bytes right behind it
    // that were no part of it.
    std::size_t TakeArrived(bool followOn = false);
    // The bytes right behind the whole reply gathered: those read with it past its length, what
    // has arrived since (with `followOn`, within one byte time as well) and, where any came, what
    // follows them until the line is quiet for one read interval. Empty on a quiet line, at no
    // cost of time.
    std::vector<Byte> TakeBytesBehind(bool followOn);
    // Watches the line for `span`: the bytes that came within it (and until the line was quiet
    // after them), read away; 0 when it stayed quiet.
    std::size_t WatchLine(Micros span);
    // How long bytes may keep coming for one frame without a reply taken, in protocol
    // milliseconds, and how many bytes at least, before a session gives up: a device that talks on
    // and on (another device on the port chosen) never lets the line fall quiet, and no time-out
    // would end the wait. No frame's echo and reply, sent three times, come near that many bytes.
    static constexpr long kTalkingLimitMs = 2000;
    static constexpr std::size_t kTalkingLimitBytes = 2 * kRxBufferSize;
    // Called after each read that brought `n` bytes: since the frame went out, or since a read
    // last found the line quiet, bytes have kept coming for longer than kTalkingLimitMs and more
    // than kTalkingLimitBytes of them. A quick way out for a device that talks fast; the bound
    // below holds whatever the device does.
    bool KeptTalking(std::size_t n);

    // ---- The bound on every wait ---------------------------------------------------------------
    // A session gives up once this long has passed since it last took a reply it asked for (or
    // started), whatever the line brought meanwhile: bytes, quiet reads, the radio's lone "again"
    // or "busy" bytes, answers set aside. A new frame goes only once the reply before it was taken,
    // so sending one starts the time again (see AskAgainUntaken). No read waits past the bound:
    // when it passes, the read ends as one that timed out, and the session gives up there with its
    // own failure message.
    // Each session sets its own (see LongestReplyWaitMs).
    // Sets the session's bound and starts its time.
    void StartReplyBound(long boundMs);
    // The session took a reply it asked for (and acts on it): the time starts again, and so does
    // the count of bytes that kept coming.
    void ReplyTaken();
    // The next new frame asks again for what was not taken: the time since the last reply taken
    // runs on through it.
    void AskAgainUntaken() { askingAgain_ = true; }
    // The session's bound has passed since it last took a reply.
    bool PastReplyBound() const;
    // How long the reads of a send's reply may take in all (ReadWait under the session's
    // time-outs), however its bytes split between reads.
    Micros ReplyReadTime() const;
    // The port's clock (simulated time under test).
    std::chrono::steady_clock::time_point ClockNow() const { return port_.ClockNow(); }
    // When the last frame, or the last send of it again, went.
    std::chrono::steady_clock::time_point SentAt() const { return sentAt_; }
    long ReplyBoundMs() const { return replyBoundMs_; }
    // The next read waits only until the line has been quiet for one read interval: nothing coming
    // then is no time-out, and GatherTimedReply hands the same bytes again with LineWentQuiet().
    // For a reply that is whole only when nothing follows it.
    void ReadOnUntilQuiet();
    // The last read found the line quiet (see ReadOnUntilQuiet).
    bool LineWentQuiet() const { return lineQuiet_; }
    // The reply gathered is not the one awaited (an answer to another frame): it is dropped and
    // the reading goes on, the echo before it and any bytes after it kept, so that the next bytes
    // are read as its reply.
    void SetAsideReply();
    // A side protocol's receive loop: `dispatch` runs until the reply awaited came or the port
    // closed; a call made while the loop runs returns at once.
    void RunTimedReplyLoop(const std::function<void()>& dispatch);
    void CommReceiveLoop();
    // One read and, once the reply is complete, its checks: "PROGRAM" answer, acknowledge, the
    // protocol's own checks; an answer to another frame is dropped and the reading goes on;
    // anything else not recognised, or nothing read, sends the frame again, and after two
    // resends the session state decides (ask Retry/Cancel, end, or give up).
    void DispatchCommReply();
    // The reply after the echo is the single byte 0x06.
    bool IsAckReply(std::span<const Byte> received) const;

    // ---- A cable that echoes, taken for one that does not ----------------------------------
    // The texts that say so: a question of Retry or Cancel, and a message.
    static constexpr long kEchoingCableQuestion = 99210;
    static constexpr long kEchoingCableMessage = 99211;
    // Every frame sent since the port opened got back its own bytes, and nothing else, where its
    // answer was awaited (see EchoWatch).
    bool OnlyEchoCameBack() const { return echoes_.OnlyEchoes(); }
    // The text a session whose answers did not come fails with: `usual`, or, where only echoes came
    // back, the text that says the cable gives back what the program sends and that the "Duplex" box
    // must be cleared for it (`question`: the one that asks Retry or Cancel). Every session takes its
    // failure text through here, so that one rule tells the echoing cable.
    std::string NoAnswerText(std::string usual, bool question = false) const;

    const LinkServices& Services() const { return services_; }

private:
    bool SetUpLine(Long baud, Byte byteSize, Byte stopBitCode, Byte parityCode, Byte eofChar);
    void WriteHandleKey();
    void Log(std::string_view text);
    std::string Text(long id) const;
    const std::string& OpenFailText() const;
    // The opener's failure text, with the cause of a port that did not open and its fix.
    std::string WithPortCause(const std::string& text, const std::string& device) const;
    // Both sends; `timed` picks the side-protocol variant, with the read time-out `readMs`.
    void Send(std::span<const Byte> frame, Integer replyLength, bool resend, bool timed, long readMs);
    void Resend(bool timed);
    void NoReply();
    void EndStalledSession();
    // Reads until the line has been quiet for `quiet`, then empties both directions; the bytes read
    // (kept in `keep` when given).
    std::size_t Drain(Micros quiet, std::vector<Byte>* keep = nullptr);
    // Reads what comes under these time-outs (at most a radio that keeps talking allows), keeping
    // it in `keep` when given; the bytes read. `endedQuiet`: the last read found nothing.
    std::size_t ReadAway(const CommTimeouts& timeouts, std::vector<Byte>* keep = nullptr, bool* endedQuiet = nullptr);
    // Drops the bytes at the start of the receive buffer that come before the echo of the frame
    // sent; false while the bytes gathered do not yet tell where it stands.
    bool AlignOnEcho(const WholeReply& isWhole);
    // One read of the port under `timeouts` (already set on it), waiting no longer than `limit`
    // (the time left to the bound when not given); nothing when that has passed.
    std::size_t ReadPort(std::span<Byte> into, const CommTimeouts& timeouts, std::optional<Micros> limit = {});
    Micros ReplyTimeLeft() const;
    // How long the line must stay quiet for a drain to end: one read interval.
    Micros LateQuiet() const;
    // Time-outs of a read that takes what has arrived (see TakeArrived).
    CommTimeouts Brief(bool followOn) const;
    // A read of at most `wanted` bytes that waits no longer than the line stays quiet for one read
    // interval.
    std::size_t ReadUntilQuiet(std::size_t wanted);
    // Where the echo and the reply after it end in the receive buffer (the reply at most its length).
    std::pair<std::size_t, std::size_t> ReplyGathered() const;

    SerialPort& port_;
    LinkServices services_;
    CommProtocol* protocol_ = nullptr;
    CommTimeouts timeouts_{};
    // Set by a resend: the next new frame first waits out a late reply to the frame resent.
    bool drainBeforeNextFrame_ = false;
    TimedReads timedReads_;  // of the last frame sent timed
    // > 0: the next read of a timed reply waits only for a quiet line, asking this many bytes.
    std::size_t readUntilQuiet_ = 0;
    // Bytes at the start of the receive buffer kept while AlignOnEcho waits, before the place it
    // waits at (see there): the next read asks for the bytes missing after them.
    std::size_t keptBeforeEcho_ = 0;
    bool lineQuiet_ = false;
    // The last OpenComm found no device to open (or none chosen).
    bool deviceRefused_ = false;
    // The language OpenRecordPort was given for the port it opened; 0: LanguageId.
    Integer portLanguageId_ = 0;
    // Since when bytes have kept coming: the first read that brought some since the frame's send
    // or since the last read that found none.
    std::optional<std::chrono::steady_clock::time_point> talkingSince_;
    std::size_t talked_ = 0;  // bytes since then
    // The bound on every wait: its length and since when it runs.
    long replyBoundMs_ = kProgrammingReplyBoundMs;
    std::chrono::steady_clock::time_point replyClock_{};
    // When the reads of the last send's reply end (see ReplyReadTime).
    std::chrono::steady_clock::time_point replyReadEnd_ = std::chrono::steady_clock::time_point::max();
    std::chrono::steady_clock::time_point sentAt_{};  // see SentAt
    // When the last read of a reply that brought bytes ended (see NextByteDue).
    std::chrono::steady_clock::time_point lastReadAt_{};
    std::chrono::steady_clock::duration resendTime_{};  // see ResendTime
    bool unanswered_ = false;                           // see SendWentUnanswered
    bool askingAgain_ = false;
    std::vector<Byte> lateBytes_;  // see TakeLateBytes
    std::vector<Byte> beforeEcho_;  // see BytesBeforeEcho
    Long lineBaud_ = 0;  // of the line set up last
    EchoWatch echoes_;  // see OnlyEchoCameBack
    // Which bytes read hold the password: the tracker's verdict on each byte of RxBuffer.
    ReplyTracker replies_;
    std::array<bool, kRxBufferSize> rxHoldsPassword_{};
};

// Bytes read as copies of a frame (its echo, or the echo of an earlier send of it) and whole
// replies to it of `replyBytes` bytes (as `isWhole` tells them), one after another: where the echo
// stands among the bytes gathered for a send, and what may stand before it. A reply may hold the
// frame's bytes, so both readings of a place are followed.
class FramesAndReplies {
public:
    FramesAndReplies(std::span<const Byte> bytes, std::span<const Byte> frame, std::size_t replyBytes,
                     const LinkSession::WholeReply& isWhole)
        : bytes_(bytes), frame_(frame), replyBytes_(replyBytes), isWhole_(isWhole) {}
    // The frame's first `n` bytes stand at `at`.
    bool FrameAt(std::size_t at, std::size_t n) const;
    // A whole reply stands at `at`.
    bool ReplyAt(std::size_t at) const;
    // The bytes read to their end as copies of the frame and whole replies.
    bool ReadWhole() const;

private:
    std::span<const Byte> bytes_;
    std::span<const Byte> frame_;
    std::size_t replyBytes_;
    const LinkSession::WholeReply& isWhole_;
};

// The baud rate written in a settings text: decimal digits with blanks around them, 1 to
// 4000000; 0 for anything else.
Long ParseBaudText(std::string_view text);

}  // namespace k230r
