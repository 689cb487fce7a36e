/*
 * Checks how a read ends under serial time-outs, by its byte count and the moment it returns. Each
 * case scripts a line in virtual time, so ReadWithCommTimeouts drives the clock through TakeBy and
 * the test never sleeps. A second test runs shared checks over a pseudo-terminal, where time is
 * real.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "link/serial_port.h"
#include "radiosim/pty.h"
#include "support/pty_read_timeouts.h"

namespace k230r {
namespace {

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

// A line in virtual time: bytes that arrive at given moments.
class ScriptedArrivals final : public ByteArrivals {
public:
    struct Arrival {
        Ms at;
        std::vector<Byte> bytes;
    };
    // Arrivals must be given in ascending time: TakeBy looks only at the next pending byte, so an
    // earlier one listed later would wait behind it.
    explicit ScriptedArrivals(std::vector<Arrival> arrivals) {
        for (const Arrival& a : arrivals) {
            for (const Byte b : a.bytes) pending_.push_back({a.at, b});
        }
    }
    Clock::time_point Now() override { return Clock::time_point(now_); }
    // Moves the clock to the next byte or, when none comes by the deadline, to the deadline
    // itself. A byte due exactly at the deadline still counts.
    std::size_t TakeBy(std::span<Byte> into, Clock::time_point deadline) override {
        const auto limit = deadline.time_since_epoch();
        if (next_ == pending_.size() || pending_[next_].at > limit) {
            // The maximum keeps time from running backwards when the deadline has already passed.
            now_ = std::max<Clock::duration>(now_, limit);
            return 0;
        }
        now_ = std::max<Clock::duration>(now_, pending_[next_].at);
        // Takes what has arrived by now, up to the buffer's size; the rest stays pending for the
        // next call.
        std::size_t n = 0;
        while (n < into.size() && next_ < pending_.size() && pending_[next_].at <= now_) into[n++] = pending_[next_++].value;
        return n;
    }
    Ms Elapsed() const { return std::chrono::duration_cast<Ms>(now_); }

private:
    struct TimedByte {
        Ms at;
        Byte value;
    };
    std::vector<TimedByte> pending_;
    std::size_t next_ = 0;
    Clock::duration now_{0};
};

TEST(ReadTimeouts, FollowTheSerialDriverRules) {
    const CommTimeouts uniform = CommTimeouts::Uniform(10ms, 10ms);
    struct Case {
        const char* what;
        std::vector<ScriptedArrivals::Arrival> line;
        std::size_t asked;
        CommTimeouts timeouts;
        std::size_t got;
        Ms returnsAt;
    };
    // With the uniform 10 ms, five bytes have 60 ms in total. After bytes at 1 ms the interval
    // ends at 11 ms, so a byte at 8 ms is read and one at 20 ms is not. In the trickle each 9 ms
    // gap is short enough, but the 30 ms total ends the read before the byte at 36 ms.
    const Case cases[] = {
        {"silent peer: (n + 1) intervals", {}, 5, uniform, 0, 60ms},
        {"reply already there", {{0ms, {1, 2, 3, 4, 5}}}, 5, uniform, 5, 0ms},
        {"more there than asked", {{0ms, {1, 2, 3, 4, 5, 6, 7}}}, 5, uniform, 5, 0ms},
        {"partial reply: one interval after the last byte", {{5ms, {1, 2, 3}}}, 5, uniform, 3, 15ms},
        {"gap shorter than the interval", {{1ms, {1, 2}}, {8ms, {3, 4, 5}}}, 5, uniform, 5, 8ms},
        {"gap longer than the interval", {{1ms, {1, 2}}, {20ms, {3, 4, 5}}}, 5, uniform, 2, 11ms},
        {"first byte after the total", {{61ms, {1}}}, 5, uniform, 0, 60ms},
        {"total caps a trickle", {{0ms, {1}}, {9ms, {2}}, {18ms, {3}}, {27ms, {4}}, {36ms, {5}}},
         5, {10ms, 0ms, 30ms, 0ms, 0ms}, 4, 30ms},
        {"interval only: waits for the first byte", {{500ms, {1, 2}}}, 2, {10ms, 0ms, 0ms, 0ms, 0ms}, 2, 500ms},
        {"nothing asked", {{0ms, {1}}}, 0, uniform, 0, 0ms},
    };
    for (const Case& c : cases) {
        ScriptedArrivals line(c.line);
        std::vector<Byte> into(c.asked);
        EXPECT_EQ(ReadWithCommTimeouts(line, into, c.timeouts), c.got) << c.what;
        // The clock starts at zero and moves only in TakeBy, so this is the moment the read
        // returned.
        EXPECT_EQ(line.Elapsed(), c.returnsAt) << c.what;
    }
}

// The same rules on a real terminal line, with a short interval: the pseudo-terminal the
// simulator serves on, read through the test port.
TEST(ReadTimeouts, OnAPseudoTerminal) {
    radiosim::PtyPair pty;
    radiosim::TtyPort port;
    ASSERT_NO_FATAL_FAILURE(CheckReadTimeoutsOnPty(port, pty));
}

}  // namespace
}  // namespace k230r
