// The read time-out rules every serial port must keep, shown on the simulated radio's
// pseudo-terminal with a short interval: a silent peer, a reply already there, a partial reply.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "link/serial_port.h"
#include "radiosim/pty.h"
#include "support/hang_guard.h"

namespace k230r {

inline void CheckReadTimeoutsOnPty(SerialPort& port, radiosim::PtyPair& pty) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    ASSERT_NE(port.Open(pty.SlavePath()), 0);
    constexpr auto kInterval = 40ms;
    ASSERT_TRUE(port.SetTimeouts(CommTimeouts::Uniform(kInterval, kInterval)));
    std::vector<Byte> into(5);

    auto start = Clock::now();
    EXPECT_EQ(port.Read(into), 0u) << "silent peer";
    EXPECT_GE(Clock::now() - start, 6 * kInterval);

    // However long the read may wait in all, a reply already there is taken without waiting.
    ASSERT_TRUE(port.SetTimeouts({kInterval, 0ms, 2 * kHangGuard, kInterval, kInterval}));
    ASSERT_TRUE(pty.WriteMaster(std::vector<Byte>{1, 2, 3, 4, 5}));
    std::this_thread::sleep_for(5ms);
    start = Clock::now();
    EXPECT_EQ(port.Read(into), 5u) << "reply already there";
    EXPECT_LT(Clock::now() - start, kHangGuard);
    EXPECT_EQ(into, (std::vector<Byte>{1, 2, 3, 4, 5}));

    ASSERT_TRUE(port.SetTimeouts(CommTimeouts::Uniform(kInterval, kInterval)));

    ASSERT_TRUE(pty.WriteMaster(std::vector<Byte>{7, 8, 9}));
    start = Clock::now();
    EXPECT_EQ(port.Read(into), 3u) << "partial reply";
    EXPECT_GE(Clock::now() - start, kInterval);
    EXPECT_EQ(into[2], 9);
}

}  // namespace k230r
