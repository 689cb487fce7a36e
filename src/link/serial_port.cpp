/*
 * Runs one timed read on a ByteArrivals source, calling TakeBy with a fresh deadline until the
 * span is full or nothing more comes.
 */
#include "link/serial_port.h"

#include <algorithm>

namespace k230r {

std::size_t ReadWithCommTimeouts(ByteArrivals& line, std::span<Byte> into, const CommTimeouts& timeouts) {
    if (into.empty()) return 0;
    using Clock = ByteArrivals::Clock;
    const Clock::time_point start = line.Now();
    const Micros total = timeouts.ReadTotal(into.size());
    const Clock::time_point never = Clock::time_point::max();
    const Clock::time_point totalDeadline = total > Micros::zero() ? start + total : never;

    std::size_t got = 0;
    Clock::time_point deadline = totalDeadline;
    while (got < into.size()) {
        const std::size_t n = line.TakeBy(into.subspan(got), deadline);
        if (n == 0) break;
        got += std::min(n, into.size() - got);
        if (timeouts.readInterval > Micros::zero()) {
            // Each batch restarts the interval, capped by the total: with 40 ms total and 10 ms
            // interval, bytes at 35 ms give 40, not 45.
            deadline = std::min(totalDeadline, line.Now() + timeouts.readInterval);
        }
    }
    return got;
}

}  // namespace k230r
