/*
 * Checks how a link session sends a frame, gathers the reply and decides what comes next: a step
 * of the protocol, a resend, a question to the user or the end of the session. The first tests put
 * a scripted port below the link and a recording protocol above it, so each read and each callback
 * is known exactly. The later ones run whole block sessions against a simulated radio that drops,
 * delays or spoils answers. With a protocol set, SendFrame plays the exchange out before it
 * returns, so a test prepares its reads, step and answers first and checks the results straight
 * after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/pub_fun.h"
#include "link/link_session.h"
#include "link/program_frames.h"
#include "link_fixture.h"

namespace k230r {
namespace {

using radiosim::BlockSession;
using radiosim::BlockWrite;
using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::FrameKind;
using radiosim::RadioOptions;

// A session side that records what the exchange hands it; every step it takes ends the session.
class RecordingProtocol final : public CommProtocol {
public:
    // The link keeps a plain pointer to this object, so the destructor has to clear it while the
    // link still exists.
    explicit RecordingProtocol(LinkSession& link) : link_(link) { link_.SetProtocol(this); }
    ~RecordingProtocol() override { link_.SetProtocol(nullptr); }

    std::vector<std::vector<Byte>> replies;
    std::vector<std::string> calls;
    bool acceptData = true;
    // When set, NextCommStep neither sends nor closes, which leaves the exchange with nothing to
    // wait for.
    bool stallOnNext = false;

    bool IsProgramReply(std::span<const Byte>) override { return false; }
    // The bytes are recorded before the verdict, so a refused reply shows up in replies but adds
    // no "data" to calls. Returning false makes the link treat the reply as unrecognised and send
    // the frame again.
    bool DispatchDataReply(std::span<const Byte> received) override {
        replies.emplace_back(received.begin(), received.end());
        if (!acceptData) return false;
        calls.push_back("data");
        // Closing here gives the exchange a proper end; a step that returns with the port open and
        // nothing sent is reported as a failed end.
        link_.CloseComm();
        return true;
    }
    void NextCommStep() override {
        calls.push_back("next");
        if (!stallOnNext) link_.CloseComm();
    }
    void RestartCommSession() override {
        calls.push_back("restart");
        link_.CloseComm();
    }
    void CommEnd(bool success) override {
        calls.push_back(success ? "end ok" : "end failed");
        link_.CloseComm();
    }

private:
    LinkSession& link_;
};

// Takes ints so that character literals and hex values can stand in one list without narrowing
// errors.
std::vector<Byte> Bytes(std::initializer_list<int> values) {
    std::vector<Byte> bytes;
    for (const int v : values) bytes.push_back(static_cast<Byte>(v));
    return bytes;
}

// The 24-byte answer to a read of this address. Its data is derived from the address, so replies
// for different blocks can be told apart.
std::vector<Byte> ReadReply(std::uint32_t address) {
    const auto reply = MakeBlockFrame(address, PatternBlock(address));
    return {reply.begin(), reply.end()};
}

// The member order matters: the port must exist before the world that is given its address, and
// the protocol, declared last, is destroyed first and so unregisters from a live link.
struct ScriptedWorld {
    ScriptedWorld() : world({}, &port), protocol(world.link) { world.link.CommOperation = 1; }
    void Send(std::span<const Byte> frame, Integer replyLength) {
        // A failed ASSERT leaves only this helper, not the calling test, whose later checks still
        // run.
        ASSERT_TRUE(world.link.OpenCommPort());
        world.link.SendFrame(frame, replyLength, false);
    }
    ScriptedPort port;
    LinkWorld world;
    RecordingProtocol protocol;
};

TEST(FrameExchange, EchoDecidesHowManyBytesAReadExpects) {
    const auto frame = MakeReadFrame(0x1000);
    for (const bool echo : {false, true}) {
        ScriptedWorld s;
        s.world.link.NoEchoLink = !echo;
        std::vector<Byte> reply = ReadReply(0x1000);
        // On an echoing cable the sent frame comes back ahead of the answer, here within the same
        // read.
        if (echo) reply.insert(reply.begin(), frame.begin(), frame.end());
        s.port.reads = {reply};
        s.Send(frame, 24);
        // RxExpected[0] is where the answer starts and RxExpected[1] where it ends: 6 bytes of
        // echo plus 24 of reply make 30, while without echo they are 0 and 24.
        EXPECT_EQ(s.world.link.RxExpected[0], echo ? 6 : 0);
        EXPECT_EQ(s.world.link.RxExpected[1], echo ? 30 : 24);
        ASSERT_EQ(s.protocol.replies.size(), 1u);
        // The protocol gets the gathered bytes with the echo still in front, so a handler must
        // skip RxExpected[0] bytes itself.
        EXPECT_EQ(s.protocol.replies[0], reply);
        EXPECT_EQ(s.port.readSizes.front(), echo ? 30u : 24u);
    }
}

TEST(FrameExchange, ReplyInTwoReadsIsHandledOnce) {
    ScriptedWorld s;
    const std::vector<Byte> reply = ReadReply(0x2000);
    // Splits the 24 bytes into 10 and 14; the protocol must not be called after the first piece.
    s.port.reads = {{reply.begin(), reply.begin() + 10}, {reply.begin() + 10, reply.end()}};
    s.Send(MakeReadFrame(0x2000), 24);
    EXPECT_EQ(s.protocol.replies, std::vector<std::vector<Byte>>{reply});
    EXPECT_EQ(s.protocol.calls, std::vector<std::string>{"data"});
    // The second read asks only for the bytes still missing.
    EXPECT_EQ(s.port.readSizes, (std::vector<std::size_t>{24, 14}));
    EXPECT_EQ(s.port.writes.size(), 1u);
    EXPECT_EQ(s.world.link.ResendCount, 0);
}

TEST(FrameExchange, ReplyMissingItsLastByteIsSentAgain) {
    ScriptedWorld s;
    const std::vector<Byte> reply = ReadReply(0x2000);
    // 23 bytes, silence, the quiet wait before the resend, then the whole reply.
    s.port.reads = {{reply.begin(), reply.end() - 1}, {}, {}, reply};
    s.Send(MakeReadFrame(0x2000), 24);
    ASSERT_EQ(s.port.writes.size(), 2u);
    // The resend repeats the stored frame byte for byte.
    EXPECT_EQ(s.port.writes[0], s.port.writes[1]);
    EXPECT_EQ(s.world.link.ResendCount, 1);
    EXPECT_EQ(s.protocol.replies, std::vector<std::vector<Byte>>{reply});  // gathered from 0 again
}

TEST(FrameExchange, AckGoesToTheNextStep) {
    ScriptedWorld s;
    s.world.link.NoEchoLink = false;
    // Three bytes of echo and the acknowledge 0x06, which is the whole 1-byte answer. It leads to
    // NextCommStep without passing through DispatchDataReply, hence the empty replies below.
    s.port.reads = {Bytes({'E', 'N', 'D', 0x06})};
    s.Send(kEndCommand, 1);
    EXPECT_EQ(s.protocol.calls, std::vector<std::string>{"next"});
    EXPECT_TRUE(s.protocol.replies.empty());
}

TEST(FrameExchange, SilenceAfterTwoResendsDependsOnTheSessionState) {
    struct Case {
        const char* what;
        Integer commStep;
        MsgAnswer answer;
        std::vector<std::string> shown;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"transfer, Retry", 3, MsgAnswer::Retry, {"text 2003"}, {"restart"}},
        {"transfer, Cancel", 4, MsgAnswer::Cancel, {"text 2003"}, {"end failed"}},
        {"entering programming mode", 1, MsgAnswer::Cancel, {"text 2003"}, {"end failed"}},
        {"END after success", LinkSession::kStepEndAfterSuccess, MsgAnswer::Ok, {}, {"end ok"}},
        {"END after failure", LinkSession::kStepEndAfterFailure, MsgAnswer::Ok, {"text 99017"}, {"end failed"}},
        {"no session state", 0, MsgAnswer::Ok, {"text 99017"}, {"end failed"}},
    };
    // The port has no reads scripted, so every read times out. The same read frame goes out in
    // each case, even for the END states, which shows that the outcome follows from CommStep and
    // the user's answer, not from the frame's bytes.
    for (const Case& c : cases) {
        ScriptedWorld s;
        s.world.notifier.setDefaultAnswer(MsgButtons::RetryCancel, c.answer);
        ASSERT_TRUE(s.world.link.OpenCommPort());
        s.world.link.CommStep = c.commStep;
        s.world.link.SendFrame(MakeReadFrame(0x10), 24, false);
        // The first send and two resends; only then does the link ask, report or end.
        EXPECT_EQ(s.port.writes.size(), 3u) << c.what;
        EXPECT_EQ(s.world.notifier.texts(), c.shown) << c.what;
        if (!c.shown.empty() && c.shown[0] == "text 2003") {
            EXPECT_EQ(s.world.notifier.shown()[0].buttons, MsgButtons::RetryCancel);
        }
        EXPECT_EQ(s.protocol.calls, c.calls) << c.what;
        // Whichever way the session ended, the handle is back to 0.
        EXPECT_EQ(s.world.link.CommHandle, 0) << c.what;
    }
}

TEST(FrameExchange, UnrecognisedReplyIsSentAgain) {
    ScriptedWorld s;
    s.protocol.acceptData = false;
    s.world.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
    std::vector<Byte> bad = ReadReply(0x30);
    // The recording side does not look at this byte; the refusal comes from acceptData being
    // false.
    bad[22] ^= 0xFF;
    // Each empty chunk is the quiet wait before a resend. Without it that wait would swallow the
    // next scripted reply.
    s.port.reads = {bad, {}, bad, {}, bad};
    ASSERT_TRUE(s.world.link.OpenCommPort());
    s.world.link.CommStep = 3;
    s.world.link.SendFrame(MakeReadFrame(0x30), 24, false);
    EXPECT_EQ(s.port.writes.size(), 3u);
    // All three replies reached the protocol and none was accepted, so a refused reply uses up the
    // same two resends as silence does.
    EXPECT_EQ(s.protocol.replies.size(), 3u);
    EXPECT_EQ(s.protocol.calls, std::vector<std::string>{"end failed"});
}

TEST(FrameExchange, StepThatSendsNothingEndsTheSession) {
    ScriptedWorld s;
    s.protocol.stallOnNext = true;
    s.port.reads = {Bytes({0x06})};
    s.Send(kEndCommand, 1);
    // After "next" returns with no new frame and the port still open, the link itself ends the
    // session as failed instead of waiting for a reply that was not asked for.
    EXPECT_EQ(s.protocol.calls, (std::vector<std::string>{"next", "end failed"}));
    EXPECT_EQ(s.world.link.CommHandle, 0);
}

TEST(FrameExchange, ReplyThatCannotFitTheBufferIsRefused) {
    ScriptedWorld s;
    // The length is checked before anything goes out: text 2002 is shown, no frame is written and
    // the port that Send opened is closed again.
    s.Send(MakeReadFrame(0x10), 200);
    EXPECT_EQ(s.world.notifier.texts(), std::vector<std::string>{"text 2002"});
    EXPECT_TRUE(s.port.writes.empty());
    EXPECT_EQ(s.world.link.CommHandle, 0);
}

TEST(FrameExchange, TimedSendSetsItsOwnTimeouts) {
    LinkWorld w;
    w.link.CommOperation = 1;
    w.link.ToolComPort = "/dev/ttyUSB2";
    ASSERT_TRUE(w.link.OpenRecordPort());
    // The APRS download reads its replies itself; no session side is set, so none is read here.
    w.link.AprsLinkActive = true;
    // The pair holds the read time-out of the first send and that of each resend. Both are the
    // long one here, so ReplyTimeout is still 1000 after ResendLastFrameTimed.
    w.link.SendTimed(kProgramCommand, 3, {kLongReadMs, kLongReadMs});
    EXPECT_EQ(w.link.ReplyTimeout, 1000);
    EXPECT_EQ(w.simulatedPort.Timeouts(), CommTimeouts::Uniform(std::chrono::milliseconds(1000), std::chrono::milliseconds(300)));
    EXPECT_TRUE(w.link.AwaitingReply);
    // The frame still awaits its reply, but the link has not taken on the reading, which is left
    // to the caller.
    EXPECT_FALSE(w.link.ReplyPending);
    w.link.ResendLastFrameTimed();
    EXPECT_EQ(w.link.ResendCount, 1);
    EXPECT_EQ(w.link.ReplyTimeout, 1000);
    // With no pair given the short time-out of 100 ms applies; the long one of the frame before
    // does not carry over.
    w.link.SendTimed(MakeReadFrame(0), 24);
    EXPECT_EQ(w.link.ReplyTimeout, 100);
}

// ---- Whole sessions against the simulated radio ------------------------------------------------

struct SimSession {
    explicit SimSession(RadioOptions options = {}) : world(std::move(options)), session(world.link) {
        // Fills 64 blocks of 16 bytes, 0x10000 to 0x103F0, with known data; tests that read take
        // their addresses from this range.
        for (const std::uint32_t address : BlockRange(0x10000, 64)) world.radio.SetBlock(address, PatternBlock(address));
    }
    // The salt sets written data apart from the unsalted pattern: byte 0 for address 0x20000 is
    // 0x5A instead of 0x00.
    std::vector<BlockWrite> Writes(std::uint32_t first, std::size_t count, Byte salt = 0x5A) {
        std::vector<BlockWrite> writes;
        for (const std::uint32_t address : BlockRange(first, count)) writes.push_back({address, PatternBlock(address, salt)});
        return writes;
    }
    // Counts frames in the radio's transcript. Requests whose answer was dropped are in it too, so
    // resends can be counted.
    std::size_t Count(FrameKind kind) const {
        const auto& t = world.radio.Transcript();
        return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [&](const auto& e) { return e.kind == kind; }));
    }
    void ExpectRead(const std::vector<std::uint32_t>& addresses) const {
        // The size check catches blocks that were read without being asked for, which the loop
        // over the wanted addresses would miss.
        ASSERT_EQ(session.ReadData().size(), addresses.size());
        for (const std::uint32_t address : addresses) EXPECT_EQ(session.ReadData().at(address), world.radio.ReadBlock(address));
    }
    void ExpectWritten(const std::vector<BlockWrite>& writes) const {
        std::set<std::uint32_t> expected;
        for (const BlockWrite& write : writes) {
            expected.insert(write.address);
            EXPECT_EQ(world.radio.ReadBlock(write.address), write.data) << std::hex << write.address;
        }
        // Comparing the whole set also catches a write to an address outside the plan. A block
        // written twice because of a resend still counts once.
        EXPECT_EQ(world.radio.WrittenBlocks(), expected);
    }
    LinkWorld world;
    BlockSession session;
};

TEST(FrameExchange, WholeSessionWithAndWithoutEcho) {
    for (const bool echo : {false, true}) {
        RadioOptions options;
        options.echo = echo;
        SimSession s(options);
        s.world.link.NoEchoLink = !echo;
        const auto reads = BlockRange(0x10000, 8);
        const auto writes = s.Writes(0x20000, 4);
        EXPECT_TRUE(s.session.Run(reads, writes)) << echo;
        s.ExpectRead(reads);
        s.ExpectWritten(writes);
        EXPECT_EQ(s.session.RadioModel(), "K230R");
        EXPECT_TRUE(s.world.notifier.shown().empty());
        EXPECT_EQ(s.world.link.CommHandle, 0);
        // Eight reads, four writes and three frames that do not depend on the blocks make 15. An
        // exact match means that no frame was sent twice.
        EXPECT_EQ(s.world.radio.Transcript().size(), 1 + 1 + 8 + 4 + 1u);
    }
}

TEST(FrameExchange, ThreeSilentSendsAskTheUser) {
    // Retry: the whole session starts over from "PROGRAM" and then gets through.
    {
        SimSession s;
        // Each rule drops one occurrence of the read of 0x10020, the third block. Three rules use
        // up the first send and both resends, so the fourth, sent after the restart, is answered.
        for (int nth = 1; nth <= 3; ++nth) s.world.radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Read, .firstAddress = 0x10020, .lastAddress = 0x10020, .occurrence = nth});
        EXPECT_TRUE(s.session.Run(BlockRange(0x10000, 4), {}));
        EXPECT_EQ(s.world.notifier.texts(), std::vector<std::string>{"text 2003"});
        EXPECT_EQ(s.session.Restarts(), 1);
        EXPECT_EQ(s.Count(FrameKind::Program), 2u);
        s.ExpectRead(BlockRange(0x10000, 4));
    }
    // Cancel: the session ends as failed, without "END".
    {
        SimSession s;
        s.world.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
        // With no occurrence given, the rule drops each read of this block, however often it is
        // sent.
        s.world.radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Read, .firstAddress = 0x10020, .lastAddress = 0x10020});
        EXPECT_FALSE(s.session.Run(BlockRange(0x10000, 4), {}));
        EXPECT_EQ(s.world.notifier.texts(), std::vector<std::string>{"text 2003"});
        EXPECT_EQ(s.Count(FrameKind::Read), 2 + 3u);  // two blocks, then the silent one three times
        EXPECT_EQ(s.Count(FrameKind::End), 0u);
        EXPECT_EQ(s.world.link.CommHandle, 0);
    }
}

TEST(FrameExchange, EndUnansweredAfterSuccessStillSucceeds) {
    SimSession s;
    s.world.radio.AddFault({.fault = Fault::NeverAnswerEnd, .frame = std::nullopt});
    EXPECT_TRUE(s.session.Run(BlockRange(0x10000, 2), {}));
    EXPECT_TRUE(s.world.notifier.shown().empty());
    // END goes out three times like any unanswered frame, but since the blocks are already
    // transferred the silence is neither shown nor counted as a failure.
    EXPECT_EQ(s.Count(FrameKind::End), 3u);
    EXPECT_EQ(s.session.Ends(), 1);
}

TEST(FrameExchange, EndUnansweredAfterFailureClosesThePort) {
    SimSession s;
    s.world.radio.AddFault({.fault = Fault::NeverAnswerEnd, .frame = std::nullopt});
    s.world.link.CommOperation = 2;
    ASSERT_TRUE(s.world.link.OpenCommPort());
    // Puts the link straight into the state that follows a failure, without running a session
    // first, so that only the handling of the unanswered END is tested.
    s.world.link.CommStep = LinkSession::kStepEndAfterFailure;
    s.world.link.SendFrame(kEndCommand, 1, false);
    EXPECT_EQ(s.world.notifier.texts(), std::vector<std::string>{"text 99017"});
    EXPECT_EQ(s.world.link.CommHandle, 0);
    EXPECT_FALSE(s.world.simulatedPort.IsOpen());
    // Ended as a session ends, so nothing is left waiting.
    EXPECT_EQ(s.session.Ends(), 1);
    EXPECT_FALSE(s.session.Succeeded());
    EXPECT_EQ(s.world.link.CommStep, 0);
}

// The radio acknowledges the first 'W' only after the time-out, and loses the next 'W' on its
// way. The late acknowledge must not pass for the acknowledge of that lost frame.
TEST(FrameExchange, LateAcknowledgeIsNotTakenForTheNextFrame) {
    RadioOptions options;
    options.answerDelay = std::chrono::milliseconds(100);
    SimSession s(options);
    const auto writes = s.Writes(0x30000, 3);
    // Read time-out of a 1-byte reply: (1 + 1) x 300 ms; the acknowledge comes at 660 ms.
    s.world.radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Write, .firstAddress = 0x30000,
                            .lastAddress = 0x30000, .occurrence = 1, .delay = std::chrono::milliseconds(560)});
    // Only the first send is lost, so the block can be written only if the link notices the
    // missing acknowledge and sends the frame again.
    s.world.radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Write, .firstAddress = 0x30010,
                            .lastAddress = 0x30010, .occurrence = 1});
    EXPECT_TRUE(s.session.Run({}, writes));
    // Had the late acknowledge been taken for the frame to 0x30010, the session would have moved
    // on and that block would be missing here.
    s.ExpectWritten(writes);
    EXPECT_TRUE(s.world.notifier.shown().empty());
}

TEST(FrameExchange, TraceLogShowsBothDirectionsWithoutThePassword) {
    RadioOptions options;
    options.password = "1234";
    SimSession s(options);
    s.world.log.LogEnabled = true;
    EXPECT_TRUE(s.session.Run({kPasswordBlockAddress}, {}));
    const std::vector<std::string> lines = s.world.LogLines();
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("PC Tx:50 52 4F 47 52 41 4D "));
    EXPECT_TRUE(has("PC Rx:4B 32 06 "));
    // The read request in hex: 'R', the address 02FA0020 with its high byte first, and 10 for 16
    // bytes.
    EXPECT_TRUE(has("PC Tx:52 02 FA 00 20 10 "));
    const Block16 block = s.world.radio.ReadBlock(kPasswordBlockAddress);
    const auto reply = MakeBlockFrame(kPasswordBlockAddress, block);
    std::string expected = "PC Rx:";
    // The expected line is built from the radio's real block, with only bytes 14 to 17 of the
    // reply starred out, so masking too much fails as well as masking too little.
    for (std::size_t i = 0; i < reply.size(); ++i) expected += (i >= 14 && i < 18) ? "** " : ByteToHex(reply[i]) + " ";
    EXPECT_TRUE(has(expected)) << expected;
    // The password "1234" as hex text, looked for in every line, so that it cannot slip through in
    // some other frame.
    for (const std::string& line : lines) EXPECT_EQ(line.find("31 32 33 34"), std::string::npos) << line;
    EXPECT_TRUE(has("PC Tx:45 4E 44 "));
}

// Each kind of fault on 5 % of the replies: the session still reads what the radio holds and
// leaves exactly the planned blocks written.
TEST(FrameExchange, SurvivesFaultsOnFivePercentOfReplies) {
    for (const Fault fault : radiosim::kAllFaults) {
        for (const bool echo : {false, true}) {
            RadioOptions options;
            options.echo = echo;
            // A fixed seed for each kind of fault makes a failing run repeatable. It also seeds
            // the clock of the simulated port.
            options.seed = 1000 + static_cast<int>(fault);
            options.answerDelay = std::chrono::milliseconds(2);
            SimSession s(options);
            s.world.link.NoEchoLink = !echo;
            // No frame kind is named, so the rule is not tied to one. The delay of 900 ms plus the
            // usual 2 ms outlasts the 600 ms read time-out of a 1-byte reply, so such an
            // acknowledge really comes late.
            s.world.radio.AddFault({.fault = fault, .frame = std::nullopt, .probability = 0.05, .delay = std::chrono::milliseconds(900)});
            const auto reads = BlockRange(0x10000, 64);
            const auto writes = s.Writes(0x40000, 64);
            EXPECT_TRUE(s.session.Run(reads, writes)) << radiosim::FaultName(fault) << " echo " << echo;
            s.ExpectRead(reads);
            s.ExpectWritten(writes);
            // Every frame the radio saw was well formed and one of the planned ones.
            for (const auto& entry : s.world.radio.Transcript()) {
                if (entry.kind == FrameKind::Write) {
                    EXPECT_TRUE(IsSum8OK(entry.bytes, 1));
                }
                if (entry.kind == FrameKind::Read) {
                    // The planned addresses are distinct, so a count of 1 means the request is in
                    // the plan; a misread address would give 0.
                    EXPECT_EQ(std::ranges::count(reads, entry.address), 1);
                }
            }
        }
    }
}

}  // namespace
}  // namespace k230r
