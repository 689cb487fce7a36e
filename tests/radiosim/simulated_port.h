// The link's port interface wired straight to a SimulatedRadio, in virtual time: reads wait by
// moving a clock forward rather than by sleeping, so time-outs, late replies and wire timing
// cost a test nothing and come out the same on every machine.
#pragma once

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "radiosim/simulated_radio.h"

namespace k230r::radiosim {

class SimulatedRadioPort final : public SerialPort {
public:
    explicit SimulatedRadioPort(SimulatedRadio& radio) : radio_(radio) {}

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
    std::chrono::steady_clock::time_point ClockNow() const override {
        return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(now_));
    }
    void Advance(SimTime by) { now_ += by; }
    // Bytes the radio sent that are still on their way or unread.
    std::size_t InFlight() const { return incoming_.size(); }

    const std::string& OpenedDevice() const { return device_; }
    const LineSettings& Line() const { return line_; }
    const CommTimeouts& Timeouts() const { return timeouts_; }
    int OpenCount() const { return opens_; }
    int CloseCount() const { return closes_; }
    int PurgeCount() const { return purges_; }
    std::size_t WriteCount() const { return writes_; }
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

    SimulatedRadio& radio_;
    bool open_ = false;
    std::string device_;
    LineSettings line_{};
    CommTimeouts timeouts_{};
    SimTime now_{0};
    std::deque<TimedByte> incoming_;
    // The last byte the radio sent after a pause: nothing it sends later comes before it.
    std::optional<SimTime> pausedUntil_;
    std::optional<std::mt19937_64> pieces_;  // seeded by the first read in pieces
    int opens_ = 0;
    int closes_ = 0;
    int purges_ = 0;
    std::size_t writes_ = 0;
    SimTime talkNext_{0};
    std::size_t talked_ = 0;
};

}  // namespace k230r::radiosim
