/*
 * Carries bytes between the link and a real serial device through QSerialPort, whose buffered,
 * event-style calls are turned into blocking ones with deadlines. Open must succeed first: until
 * then line settings and timeouts are refused, and reads and writes move 0 bytes. Reads go through
 * ReadWithCommTimeouts, which gets its clock and its bytes from Impl, while writes keep their own
 * deadline. Both use the timeouts stored in Impl. The enumerator works apart from the port and
 * lists the devices Qt finds.
 */
#include "link/qt_serial_port.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <chrono>
#include <climits>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace k230r {

namespace {

// USB serial adapters hold received bytes up to 16 ms before they pass them on; a transfer of
// a hundred thousand short replies would spend most of its time there. Drivers that know the
// low-latency flag turn that off; the others (and pseudo-terminals) refuse, which is fine.
void AskForLowLatency([[maybe_unused]] int fd) {
#ifdef __linux__
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
    // The flag is added to the settings just read, so the driver's other serial settings go back
    // unchanged.
    serial.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &serial);
#endif
}

// Turns a deadline into Qt's wait argument, where -1 waits without limit. A part of a millisecond
// is rounded up: 300 µs left gives 1, since 0 would end the wait before the deadline.
int WaitMs(ByteArrivals::Clock::time_point deadline) {
    if (deadline == ByteArrivals::Clock::time_point::max()) return -1;
    const auto left = deadline - ByteArrivals::Clock::now();
    if (left <= decltype(left)::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

}  // namespace

class QtSerialPort::Impl final : public ByteArrivals {
public:
    QSerialPort port;
    CommTimeouts timeouts;

    Clock::time_point Now() override { return Clock::now(); }

    std::size_t TakeBy(std::span<Byte> into, Clock::time_point deadline) override {
        // Bytes already buffered are handed over at once, even past the deadline. A wait that
        // times out or fails gives 0.
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(WaitMs(deadline))) return 0;
        const qint64 n = port.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
};

QtSerialPort::QtSerialPort() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can destroy Impl only where its type is complete.
QtSerialPort::~QtSerialPort() = default;

Long QtSerialPort::Open(const std::string& device) {
    Close();
    QSerialPort& port = impl_->port;
    port.setPortName(QString::fromStdString(device));
    // Applied by open: raw mode at the programming rate with no flow control of any kind.
    port.setBaudRate(921600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) return 0;
    const int fd = static_cast<int>(port.handle());
    AskForLowLatency(fd);
    // 0 means failure to the caller, so an open port whose descriptor is not positive is reported
    // as 1.
    return fd > 0 ? fd : 1;
}

void QtSerialPort::Close() {
    if (impl_->port.isOpen()) impl_->port.close();
}

bool QtSerialPort::IsOpen() const { return impl_->port.isOpen(); }

// Every code is checked before the port is touched, so an unsupported value changes nothing. Stop
// bit code 1 means one and a half bits; two is code 2.
bool QtSerialPort::SetLine(const LineSettings& settings) {
    QSerialPort& port = impl_->port;
    if (!port.isOpen() || settings.baudRate <= 0) return false;
    if (settings.byteSize < 5 || settings.byteSize > 8) return false;
    QSerialPort::StopBits stopBits;
    switch (settings.stopBitCode) {
        case 0: stopBits = QSerialPort::OneStop; break;
        case 1: stopBits = QSerialPort::OneAndHalfStop; break;
        case 2: stopBits = QSerialPort::TwoStop; break;
        default: return false;
    }
    QSerialPort::Parity parity;
    switch (settings.parityCode) {
        case 0: parity = QSerialPort::NoParity; break;
        case 1: parity = QSerialPort::OddParity; break;
        case 2: parity = QSerialPort::EvenParity; break;
        case 3: parity = QSerialPort::MarkParity; break;
        case 4: parity = QSerialPort::SpaceParity; break;
        default: return false;
    }
    // Stops at the first setting refused; those before it stay applied.
    return port.setBaudRate(settings.baudRate) &&
           port.setDataBits(static_cast<QSerialPort::DataBits>(settings.byteSize)) && port.setStopBits(stopBits) &&
           port.setParity(parity);
}

bool QtSerialPort::SetTimeouts(const CommTimeouts& timeouts) {
    if (!impl_->port.isOpen()) return false;
    // Kept in Impl, so they outlast Close and a later Open.
    impl_->timeouts = timeouts;
    return true;
}

std::size_t QtSerialPort::Read(std::span<Byte> into) {
    if (!impl_->port.isOpen()) return 0;
    return ReadWithCommTimeouts(*impl_, into, impl_->timeouts);
}

std::size_t QtSerialPort::Write(std::span<const Byte> bytes) {
    QSerialPort& port = impl_->port;
    if (!port.isOpen() || bytes.empty()) return 0;
    const qint64 queued = port.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (queued <= 0) return 0;
    // With 20 µs per byte and a constant of 1000 µs, 100 bytes get 3000 µs. A sum of zero means no
    // deadline.
    const Micros limit = impl_->timeouts.writeTotalMultiplier * static_cast<long>(bytes.size()) +
                         impl_->timeouts.writeTotalConstant;
    const auto deadline = limit > Micros::zero() ? ByteArrivals::Clock::now() + limit : ByteArrivals::Clock::time_point::max();
    // write only fills Qt's buffer, and one wait may send just part of it, so this repeats until
    // the buffer is empty or a wait fails.
    while (port.bytesToWrite() > 0 && port.waitForBytesWritten(WaitMs(deadline))) {
    }
    // Bytes still waiting in the buffer are not counted as written.
    return static_cast<std::size_t>(std::max<qint64>(queued - port.bytesToWrite(), 0));
}

void QtSerialPort::Purge(bool receive, bool transmit) {
    QSerialPort& port = impl_->port;
    if (!port.isOpen() || (!receive && !transmit)) return;
    port.clear(receive && transmit ? QSerialPort::AllDirections
                                   : receive ? QSerialPort::Input : QSerialPort::Output);
}

std::vector<PortInfo> QtPortEnumerator::ListPorts() {
    std::vector<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // systemLocation is the device path, such as /dev/ttyUSB0, which Open accepts as its
        // device.
        ports.push_back({info.systemLocation().toStdString(), info.description().toStdString()});
    }
    return ports;
}

}  // namespace k230r
