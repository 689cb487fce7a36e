// The one door to a serial device. The link session sees only this interface: the program
// passes the real port (QSerialPort behind it), the tests a simulated radio or a scripted fake.
//
// Reads follow the time-out rules the radio protocol was written for (those of the Windows
// serial driver), so that every port behaves the same to the frame exchange:
// - a read of n bytes returns as soon as n bytes are there;
// - once a byte arrived, it returns when the line stays quiet for the interval;
// - it returns nothing when no byte comes within totalMultiplier * n + totalConstant.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>

#include "core/model/record.h"

namespace k230r {

using Micros = std::chrono::microseconds;

// How long the program waits for the radio. Every time-out of the link is a number of
// milliseconds in the radio protocol's terms, made real through the one value here, so that
// tests and simulations scale all of them at once.
struct LinkTiming {
    Micros millisecond{1000};  // what one protocol millisecond lasts

    Micros Ms(long count) const { return millisecond * count; }
};

// A USB serial adapter passes the bytes it received on in bursts, each time its latency timer runs
// out: a byte may reach the program this long after it reached the adapter (16 ms, the longest the
// usual adapters wait unless told otherwise).
inline constexpr long kAdapterLatencyMs = 16;

// Line parameters, with the stop-bit and parity codes of the radio's serial settings: stop bits
// 0 one, 1 one and a half, 2 two; parity 0 none, 1 odd, 2 even, 3 mark, 4 space.
struct LineSettings {
    Long baudRate = 921600;
    Byte byteSize = 8;
    Byte stopBitCode = 0;
    Byte parityCode = 0;
    Byte eofChar = 26;  // meaningful to Windows drivers only; kept for the callers that pass it
    bool operator==(const LineSettings&) const = default;
};

// Read and write time-outs. Zero totals mean "no limit" (as the serial drivers read them).
struct CommTimeouts {
    Micros readInterval{0};
    Micros readTotalMultiplier{0};
    Micros readTotalConstant{0};
    Micros writeTotalMultiplier{0};
    Micros writeTotalConstant{0};
    bool operator==(const CommTimeouts&) const = default;

    // All read values `read`, both write values `write`: the way the link sets them.
    static CommTimeouts Uniform(Micros read, Micros write) { return {read, read, read, write, write}; }
    // The longest a read of `bytes` bytes waits in all under these time-outs (zero: no limit).
    Micros ReadTotal(std::size_t bytes) const {
        return readTotalMultiplier * static_cast<long>(bytes) + readTotalConstant;
    }
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the device (a path such as /dev/ttyUSB0) for reading and writing, raw (no line
    // editing, no character mapping, no software flow control), for this program alone. The
    // handle is the port's native handle, never 0; 0 when the device cannot be opened. An open
    // port is closed first.
    virtual Long Open(const std::string& device) = 0;
    // Nothing happens when it is not open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Sets baud rate, data bits, stop bits and parity (the EOF character has no meaning here);
    // every other setting stays as it is. False when not open or the device refuses.
    virtual bool SetLine(const LineSettings& settings) = 0;
    virtual bool SetTimeouts(const CommTimeouts& timeouts) = 0;

    // Reads up to into.size() bytes under the time-outs above; the count read, 0 on time-out.
    virtual std::size_t Read(std::span<Byte> into) = 0;
    // Writes all bytes, waiting at most the write time-out; the count written.
    virtual std::size_t Write(std::span<const Byte> bytes) = 0;
    // Throws away what was received and not yet read, and what was written and not yet sent.
    virtual void Purge(bool receive, bool transmit) = 0;
    // The clock the port's reads wait by.
    virtual std::chrono::steady_clock::time_point ClockNow() const { return std::chrono::steady_clock::now(); }
};

// What a port's read sees of the line: a clock and the bytes arriving on it.
class ByteArrivals {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~ByteArrivals() = default;
    virtual Clock::time_point Now() = 0;
    // Waits until at least one byte is there or the deadline passed, then takes what is there
    // (at most into.size() bytes); 0 when nothing came by the deadline.
    virtual std::size_t TakeBy(std::span<Byte> into, Clock::time_point deadline) = 0;
};

// The read rules at the top of this file, on any source of bytes. Each TakeBy is given the
// deadline the rules allow, so the read returns the moment its last byte arrives.
std::size_t ReadWithCommTimeouts(ByteArrivals& line, std::span<Byte> into, const CommTimeouts& timeouts);

}  // namespace k230r
