// The link's rules of time, each on its own: when the byte after a reply was due (NextByteDue),
// what the resend rule costs (ResendTime), when a send gathered its echo and nothing else
// (OnlyEchoGathered), and which read time-out a side protocol's send waits (TimedReadMs). On the
// still clock, where each can be told to the nanosecond.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <vector>

#include "link/link_session.h"
#include "link/list_frames.h"
#include "link_fixture.h"

namespace k230r {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using radiosim::RadioOptions;

// A link over the simulated radio whose side protocol reads its replies itself (no loop runs), on
// the tool port, on the clock given (the still one unless said).
struct TimedLink {
    explicit TimedLink(RadioOptions options = {}, radiosim::PortClock clock = {}) : world(std::move(options)) {
        world.simulatedPort.SetClock(clock);
        world.link.CommOperation = 1;
        world.link.ToolComPort = "/dev/ttyUSB0";
        world.link.NoEchoLink = !world.radio.Options().echo;
        EXPECT_TRUE(world.link.OpenRecordPort());
        world.link.AprsLinkActive = true;
    }
    // Reads until `bytes` came or a read got nothing; the bytes read.
    std::size_t ReadReply(std::size_t bytes) {
        std::size_t got = 0;
        while (got < bytes) {
            const std::size_t n = world.link.ReadComm();
            if (n == 0) break;
            got += n;
            world.link.RxCount = static_cast<Integer>(world.link.RxCount + n);
        }
        return got;
    }
    Clock::time_point Now() const {
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(world.simulatedPort.Now()));
    }
    LinkWorld world;
};

constexpr TimedReads kLongEverySend{kLongReadMs, kLongReadMs};
constexpr TimedReads kLongFirstSend{kLongReadMs, kShortReadMs};

TEST(LinkTimes, TheByteAfterAReplyIsDueAtThePaceItsBytesCame) {
    // At the line's pace: one byte time of the line after now.
    {
        RadioOptions options;
        options.wireBaud = 921600;
        TimedLink t(options);
        t.world.link.SendTimed(kProgramCommand, kProgramReplyLength, kLongEverySend);
        ASSERT_EQ(t.ReadReply(kProgramReplyLength), kProgramReplyLength);
        EXPECT_EQ(t.world.link.ByteTime(), std::chrono::nanoseconds(10851));
        EXPECT_EQ(t.world.link.NextByteDue(), t.Now() + t.world.link.ByteTime());
    }
    // From a radio slower than the line: as far after the last byte as the reply's bytes came apart
    // on average since the send (the frame's own wire time among them); a byte time at least.
    for (const int ms : {20, 90}) {
        RadioOptions options;
        options.wireBaud = 921600;
        options.answerByteTime = milliseconds(ms);
        TimedLink t(options);
        t.world.link.SendTimed(kProgramCommand, kProgramReplyLength, kLongEverySend);
        ASSERT_EQ(t.ReadReply(kProgramReplyLength), kProgramReplyLength);
        const Clock::duration spent = t.Now() - t.world.link.SentAt();
        EXPECT_GT(spent, milliseconds(3 * ms));
        const Clock::duration pace = (spent + Clock::duration(kProgramReplyLength - 1)) / kProgramReplyLength;
        EXPECT_EQ(t.world.link.NextByteDue(), t.Now() + pace) << ms << " ms a byte";
        // Later the due time stays where the reply's pace put it, until it is a byte time away.
        t.world.simulatedPort.Advance(pace / 2);
        EXPECT_EQ(t.world.link.NextByteDue(), t.Now() - pace / 2 + pace);
        t.world.simulatedPort.Advance(pace);
        EXPECT_EQ(t.world.link.NextByteDue(), t.Now() + t.world.link.ByteTime());
    }
    // No slower than a read time-out a byte (a slower byte would have ended the read): a reply that
    // came whole 380 ms after its frame, under reads of 100 ms a byte.
    {
        RadioOptions options;
        options.wireBaud = 921600;
        options.answerDelay = milliseconds(380);
        TimedLink t(options);
        t.world.link.SendTimed(kProgramCommand, kProgramReplyLength);
        ASSERT_EQ(t.ReadReply(kProgramReplyLength), kProgramReplyLength);
        EXPECT_EQ(t.world.link.NextByteDue(), t.Now() + milliseconds(kShortReadMs));
    }
    // Before a read brought anything for the send: one byte time after now.
    {
        TimedLink t;
        t.world.radio.AddFault({.fault = radiosim::Fault::Drop, .frame = radiosim::FrameKind::Program});
        t.world.link.SendTimed(kProgramCommand, kProgramReplyLength);
        EXPECT_EQ(t.ReadReply(kProgramReplyLength), 0u);
        EXPECT_EQ(t.world.link.NextByteDue(), t.Now() + t.world.link.ByteTime());
    }
}

TEST(LinkTimes, TheResendRuleCostsItsSendsAndDrainsAndNothingElse) {
    TimedLink t;
    t.world.radio.AddFault({.fault = radiosim::Fault::Drop, .frame = radiosim::FrameKind::Program, .occurrence = 1});
    EXPECT_EQ(t.world.link.ResendTime(), Clock::duration::zero());
    t.world.link.SendTimed(kProgramCommand, kProgramReplyLength, kLongEverySend);
    const Clock::time_point first = t.world.link.SentAt();
    EXPECT_EQ(t.ReadReply(kProgramReplyLength), 0u);
    // A send whose reads got nothing is the resend rule's only once the session says so; from then
    // on its time so far counts.
    EXPECT_EQ(t.world.link.ResendTime(), Clock::duration::zero());
    t.world.link.SendWentUnanswered();
    EXPECT_EQ(t.world.link.ResendTime(), t.Now() - first);
    t.world.simulatedPort.Advance(milliseconds(7));
    EXPECT_EQ(t.world.link.ResendTime(), t.Now() - first);
    // The frame goes again after a drain of a quiet read interval: from the first send to the second.
    t.world.link.ResendLastFrameTimed();
    const Clock::time_point second = t.world.link.SentAt();
    EXPECT_GE(second - first, milliseconds(4 * kLongReadMs + kLongReadMs));
    EXPECT_EQ(t.world.link.ResendTime(), second - first);
    ASSERT_EQ(t.ReadReply(kProgramReplyLength), kProgramReplyLength);
    t.world.simulatedPort.Advance(milliseconds(3));
    EXPECT_EQ(t.world.link.ResendTime(), second - first);
    // The next new frame after a frame sent twice first drains the line: that wait counts too, and
    // the answered exchanges do not.
    const Clock::time_point beforeNext = t.Now();
    t.world.link.SendTimed(kAprsModeCommand, kProgramReplyLength);
    const Clock::duration drain = t.world.link.SentAt() - beforeNext;
    EXPECT_EQ(drain, milliseconds(kLongReadMs));  // a quiet read interval of the frame sent twice
    EXPECT_EQ(t.world.link.ResendTime(), second - first + drain);
    t.world.link.SendWentUnanswered();
    t.world.simulatedPort.Advance(milliseconds(50));
    EXPECT_EQ(t.world.link.ResendTime(), second - first + drain + (t.Now() - t.world.link.SentAt()));
    // A new frame ends the send gone unanswered: its time no longer counts.
    t.world.link.SendTimed(MakeListCountReq(), kListCountReplyLength);
    t.world.simulatedPort.Advance(milliseconds(50));
    EXPECT_EQ(t.world.link.ResendTime(), second - first + drain);
}

TEST(LinkTimes, OnlyTheEchoGatheredIsAQuietLine) {
    for (const bool echo : {false, true}) {
        LinkWorld w;
        w.link.NoEchoLink = !echo;
        const std::array<Byte, 6> count = MakeListCountReq();
        w.link.TxFrame.assign(count.begin(), count.end());
        w.link.TxFrameLength = 6;
        w.link.RxExpected[0] = static_cast<Integer>(echo ? 6 : 0);
        w.link.RxExpected[1] = static_cast<Integer>(w.link.RxExpected[0] + kListCountReplyLength);
        const auto gathered = [&](std::vector<Byte> bytes) {
            std::copy(bytes.begin(), bytes.end(), w.link.RxBuffer.begin());
            w.link.RxCount = static_cast<Integer>(bytes.size());
            return w.link.OnlyEchoGathered();
        };
        const std::vector<Byte> frame(w.link.TxFrame.begin(), w.link.TxFrame.end());
        EXPECT_TRUE(gathered({})) << echo;
        // The frame's bytes are its echo only on a cable that echoes, and only all of them.
        EXPECT_EQ(gathered(frame), echo);
        EXPECT_FALSE(gathered(std::vector<Byte>(frame.begin(), frame.begin() + 3))) << echo;
        std::vector<Byte> more = frame;
        more.push_back(0x06);
        EXPECT_FALSE(gathered(more)) << echo;
        // Bytes of the frame's length that are not its bytes: another frame's echo, a stray count.
        const std::array<Byte, 6> secondCount = MakeListCountReq(true);
        EXPECT_FALSE(gathered(std::vector<Byte>(secondCount.begin(), secondCount.end()))) << echo;
        EXPECT_FALSE(gathered({'X', 0, 0, 0, 3, 0x06})) << echo;
        EXPECT_FALSE(gathered({0x0A})) << echo;
    }
}

TEST(LinkTimes, EachSendWaitsTheReadTimeOutItsSessionAsked) {
    EXPECT_EQ(TimedReadMs(TimedReads{}, false), kShortReadMs);
    EXPECT_EQ(TimedReadMs(TimedReads{}, true), kShortReadMs);
    EXPECT_EQ(TimedReadMs(kLongFirstSend, false), kLongReadMs);
    EXPECT_EQ(TimedReadMs(kLongFirstSend, true), kShortReadMs);
    EXPECT_EQ(TimedReadMs(kLongEverySend, true), kLongReadMs);
    // Through the link: the port's read time-outs on the first send and on each send again (after a
    // read that got nothing, and after the radio's "again"), for the frame's own rule whatever its
    // bytes: "PROGRAM" waiting the short one where its session asked so.
    struct Case {
        TimedReads reads;
        long first, again;
    };
    for (const Case& c : {Case{kLongEverySend, 1000, 1000}, Case{kLongFirstSend, 1000, 100}, Case{TimedReads{}, 100, 100}}) {
        TimedLink t;
        t.world.radio.AddFault({.fault = radiosim::Fault::Drop, .frame = radiosim::FrameKind::Program});
        const auto readMs = [&] {
            return std::chrono::duration_cast<milliseconds>(t.world.simulatedPort.Timeouts().readTotalMultiplier).count();
        };
        t.world.link.SendTimed(kProgramCommand, kProgramReplyLength, c.reads);
        EXPECT_EQ(readMs(), c.first);
        EXPECT_EQ(t.world.link.ReplyTimeout, c.first);
        t.world.link.ResendLastFrameTimed();
        EXPECT_EQ(readMs(), c.again);
        EXPECT_TRUE(t.world.link.ResendAfterAgain());
        EXPECT_EQ(readMs(), c.again);
        EXPECT_EQ(t.world.link.ResendCount, 2);
        EXPECT_FALSE(t.world.link.ResendAfterAgain());
        // The next frame waits its own.
        t.world.link.SendTimed(kProgramCommand, kProgramReplyLength);
        EXPECT_EQ(readMs(), kShortReadMs);
    }
}

}  // namespace
}  // namespace k230r
