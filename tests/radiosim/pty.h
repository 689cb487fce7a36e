// Pseudo-terminals for the simulated radio: the program opens the slave end as it would open a
// USB serial adapter, the simulator talks through the master end.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/model/record.h"
#include "link/serial_port.h"
#include "radiosim/simulated_radio.h"

namespace k230r::radiosim {

// A pseudo-terminal whose slave end stays open here, so that the program can close and open
// its end again without the master seeing a hang-up. The slave starts raw, so that nothing the
// simulator sends is echoed back to it while the program's end is closed.
class PtyPair {
public:
    PtyPair();  // throws std::runtime_error when the system has no pseudo-terminals to give
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }
    int SlaveFd() const { return slave_; }

    // Writes all bytes to the master (the program reads them).
    bool WriteMaster(std::span<const Byte> bytes);
    // Reads from the master until n bytes came or the time ran out; what came.
    std::vector<Byte> ReadMaster(std::size_t n, std::chrono::milliseconds within);

    // How the program's end is set up, as the tty driver holds it.
    struct LineState {
        long baud = 0;
        int dataBits = 0;
        bool twoStopBits = false;
        bool parity = false;
        bool raw = false;  // no input or output mapping, no echo, no line editing, no signals
        bool softwareFlowControl = false;
        bool hardwareFlowControl = false;
    };
    LineState SlaveLine() const;
    // Puts the slave end back to the system's defaults for a terminal (echo, CR/LF mapping,
    // XON/XOFF, line editing), to show that a port's open makes it raw again.
    void MakeSlaveCooked();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

// A SimulatedRadio served in real time on a pseudo-terminal by a thread of its own.
class PtyRadio {
public:
    explicit PtyRadio(SimulatedRadio& radio);
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    const std::string& DevicePath() const { return pty_.SlavePath(); }
    PtyPair& Pty() { return pty_; }

    // Runs f on the radio while the serving thread keeps off it.
    template <class F>
    auto Inspect(F&& f) {
        std::lock_guard lock(mutex_);
        return f(radio_);
    }

    void Stop();

private:
    void Serve();

    SimulatedRadio& radio_;
    PtyPair pty_;
    std::mutex mutex_;
    int wakeFd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The program's side of a tty without Qt: the tests and the benchmark open the simulator's
// pseudo-terminal with it. Raw mode, exclusive, any baud rate, reads under the link's rules.
class TtyPort final : public SerialPort {
public:
    ~TtyPort() override { Close(); }
    Long Open(const std::string& device) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    bool SetLine(const LineSettings& settings) override;
    bool SetTimeouts(const CommTimeouts& timeouts) override;
    std::size_t Read(std::span<Byte> into) override;
    std::size_t Write(std::span<const Byte> bytes) override;
    void Purge(bool receive, bool transmit) override;

private:
    class Arrivals;
    int fd_ = -1;
    CommTimeouts timeouts_{};
};

}  // namespace k230r::radiosim
