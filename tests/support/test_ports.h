// A serial port that is never plugged in and a port list a test sets, for code that needs a link
// but never talks to a radio.
#pragma once

#include <string>
#include <vector>

#include "link/port_discovery.h"
#include "link/serial_port.h"

namespace k230r {

class UnpluggedPort final : public SerialPort {
public:
    Long Open(const std::string&) override { return 0; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    bool SetLine(const LineSettings&) override { return false; }
    bool SetTimeouts(const CommTimeouts&) override { return false; }
    std::size_t Read(std::span<Byte>) override { return 0; }
    std::size_t Write(std::span<const Byte>) override { return 0; }
    void Purge(bool, bool) override {}
};

class ListedPorts final : public PortEnumerator {
public:
    std::vector<PortInfo> ports;
    std::vector<PortInfo> ListPorts() override { return ports; }
};

}  // namespace k230r
