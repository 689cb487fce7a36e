// The real serial port and port list, through Qt. QSerialPort opens the device raw and locked
// for this program, and sets rates that have no standard constant (28800).
#pragma once

#include <memory>

#include "link/port_discovery.h"
#include "link/serial_port.h"

namespace k230r {

class QtSerialPort final : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    Long Open(const std::string& device) override;
    void Close() override;
    bool IsOpen() const override;
    bool SetLine(const LineSettings& settings) override;
    bool SetTimeouts(const CommTimeouts& timeouts) override;
    std::size_t Read(std::span<Byte> into) override;
    std::size_t Write(std::span<const Byte> bytes) override;
    void Purge(bool receive, bool transmit) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

class QtPortEnumerator final : public PortEnumerator {
public:
    std::vector<PortInfo> ListPorts() override;
};

}  // namespace k230r
