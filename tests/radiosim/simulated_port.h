// The link's port interface wired straight to a SimulatedRadio, in virtual time: reads wait by
// moving a clock forward rather than by sleeping, so time-outs, late replies and wire timing
// cost a test nothing and come out the same on every machine.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "radiosim/simulated_radio.h"

namespace k230r::radiosim {

// How the port's clock moves. The still clock (everything zero): time moves only while a read
// waits, and a byte is there the moment the radio's line carries it. A moving clock moves as a
// real port's does: every call on the port costs time (reading the clock a little, the others
// more, each drawn from its range), and the bytes that come in (the radio's and the cable's echo)
// are handed over in bursts, as a USB serial adapter passes on what it holds each time its latency
// timer runs out (every `latency`, from a phase of its own).
struct PortClock {
    SimTime latency{0};
    SimTime callCostMin{0};
    SimTime callCostMax{0};
    // Reading the clock costs the same each time, and draws nothing: a program that reads it once
    // more or less meets the same costs in its other calls.
    SimTime readingCost{0};
    std::uint64_t seed = 1;

    // Calls that cost 2 to 40 us, readings of the clock 50 ns, bursts every `latency` (0: each byte
    // as it comes, the calls' cost alone moving the clock).
    static PortClock Moving(SimTime latency, std::uint64_t seed);
    bool Still() const { return latency == SimTime::zero() && callCostMax == SimTime::zero() && readingCost == SimTime::zero(); }
    // "still", or "moving, bursts every 4 ms".
    std::string Name() const;
};

// The latencies of the USB serial adapters the moving clock tries.
inline constexpr int kAdapterLatenciesMs[] = {1, 4, 16};

// The clock the ports of the tests run on, as K230R_PORT_CLOCK says: unset or "still" the still
// clock; "moving:N" bursts every N ms (0: calls cost time, bytes come as the line carries them);
// "moving" one of the adapter latencies above, the `turn`-th (unset: in turn, port after port);
// "readings" the still clock but for a nanosecond each reading costs, so that no two readings are
// equal and nothing else changes (what a program that compared readings does on a real port).
// `seed` seeds a moving clock.
PortClock RigClock(std::uint64_t seed, std::optional<std::size_t> turn = std::nullopt);
// The rig runs on the still clock.
bool RigClockIsStill();
// The longest the rig's clock holds a byte back in the adapter (0 on the still clock).
SimTime RigLatencyAtMost();
// What the rig's clock may add to the line time of `exchanges` frames and their answers: the
// adapter's latency and a millisecond of calls for each (nothing on the still clock).
SimTime RigClockAllowance(std::size_t exchanges);

class SimulatedRadioPort final : public SerialPort {
public:
    // The port runs on the rig's clock (RigClock), seeded by the radio's seed.
    explicit SimulatedRadioPort(SimulatedRadio& radio);

    // The devices that open; empty: every device opens.
    std::vector<std::string> devices;
    // The device refuses every line setting.
    bool refuseLineSettings = false;
    // > 0: every write after this many fails as a pulled cable does, so that a session that would
    // never end is ended and a test can tell (RanAway).
    std::size_t writeLimit = 0;
    // How a read hands over the bytes that came: all that is there (0), or, as a real port's
    // driver passes them on as they arrive, a piece at a time: one byte (1), or pieces of random
    // sizes from 1 to this many (seeded by `pieceSeed`). A read ends with its piece, under the
    // time-outs of the whole read it was asked for.
    std::size_t pieceLimit = 0;
    std::uint64_t pieceSeed = 1;
    // > 0: of the bytes that answer one write (the echo and the reply), those after the first
    // `pauseAfter` come `pause` later: a pause inside a reply. The radio's line carries its bytes
    // in order, so everything it sends after a pause (the answers to later writes too) waits for
    // the bytes held back.
    std::size_t pauseAfter = 0;
    SimTime pause{0};
    // Set: only the answers to frames whose answer met this fault pause (the rest of an answer
    // broken off, say); unset: every answer longer than `pauseAfter`.
    std::optional<Fault> pauseOn;
    // > 0: once this many writes went out, the port's device talks without end and answers
    // nothing more (a GPS receiver on the port chosen, say, that took the first frame for the
    // radio's): lines of text, byte after byte at `talkBaud`.
    std::size_t talkAfterWrites = 0;
    Long talkBaud = 9600;
    // The device talks from the moment the port opens and answers nothing at all.
    bool talkFromOpen = false;
    // > 0: the device talks in turns, one every `talkPeriod`: `talkBurst` bytes at `talkBaud`
    // (a slow receiver's byte now and then, or its lines of text), quiet between.
    SimTime talkPeriod{0};
    std::size_t talkBurst = 1;
    // What the device says, over and over: a GPS receiver's lines of text unless set.
    std::string talkText = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

    Long Open(const std::string& device) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool SetLine(const LineSettings& settings) override;
    bool SetTimeouts(const CommTimeouts& timeouts) override;
    std::size_t Read(std::span<Byte> into) override;
    std::size_t Write(std::span<const Byte> bytes) override;
    void Purge(bool receive, bool transmit) override;

    SimTime Now() const { return now_; }
    // On a moving clock each reading costs a little time.
    std::chrono::steady_clock::time_point ClockNow() const override;
    void Advance(SimTime by) { now_ += by; }
    // The clock the port runs on (before it opens).
    void SetClock(const PortClock& clock);
    const PortClock& Clock() const { return clock_; }
    // Bytes the radio sent that are still on their way or unread.
    std::size_t InFlight() const { return incoming_.size(); }

    const std::string& OpenedDevice() const { return device_; }
    const LineSettings& Line() const { return line_; }
    const CommTimeouts& Timeouts() const { return timeouts_; }
    int OpenCount() const { return opens_; }
    int CloseCount() const { return closes_; }
    int PurgeCount() const { return purges_; }
    std::size_t WriteCount() const { return writes_; }
    // When the last two writes went (0 before there were two).
    SimTime LastWriteAt() const { return lastWriteAt_; }
    SimTime WriteBeforeLastAt() const { return writeBeforeLastAt_; }
    bool RanAway() const { return writeLimit > 0 && writes_ > writeLimit; }

private:
    class Arrivals;
    // Puts a byte among those on their way, in time order.
    void Queue(const TimedByte& b);
    // The talking device's bytes up to as many as a read of `wanted` bytes may take, and over as
    // long as it may wait.
    void Talk(std::size_t wanted);
    bool Talking() const;
    // How far apart the radio sends its bytes (0: at once).
    SimTime ByteTime() const;
    // A call on the port costs its time (on a moving clock).
    void CallCosts() const;
    // When a byte that reached the adapter at `at` is handed over.
    SimTime HandedOver(SimTime at) const;

    SimulatedRadio& radio_;
    PortClock clock_;
    SimTime phase_{0};  // of the adapter's latency timer
    mutable std::mt19937_64 costs_;
    bool open_ = false;
    std::string device_;
    LineSettings line_{};
    CommTimeouts timeouts_{};
    mutable SimTime now_{0};
    std::deque<TimedByte> incoming_;
    // The last byte the radio sent after a pause: nothing it sends later comes before it.
    std::optional<SimTime> pausedUntil_;
    std::optional<std::mt19937_64> pieces_;  // seeded by the first read in pieces
    int opens_ = 0;
    int closes_ = 0;
    int purges_ = 0;
    std::size_t writes_ = 0;
    SimTime lastWriteAt_{0};
    SimTime writeBeforeLastAt_{0};
    SimTime talkNext_{0};
    std::size_t talked_ = 0;
};

}  // namespace k230r::radiosim
