// The real serial port (QSerialPort behind the link's port interface) against the simulated
// radio's pseudo-terminal.
#include "link/qt_serial_port.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "../link/link_fixture.h"
#include "radiosim/block_session.h"
#include "radiosim/pty.h"
#include "support/pty_read_timeouts.h"

namespace k230r {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// QSerialPort wants an application object, as it has in the program.
class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        // QCoreApplication takes argc by reference and goes on using argc and argv while it
        // exists, so all three are static and outlive this call. The name is a writable array
        // because argv holds plain char pointers, and the nullptr ends the list as it does for
        // main.
        static int argc = 1;
        static char name[] = "link_qt_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QCoreApplication> app_;
};
// The initializer runs before main, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object, which must therefore not be deleted here; nothing
// reads the pointer.
[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

// One Read may give fewer bytes than asked for, so the rest is asked for again: after 200 of 256
// bytes the next call gets the last 56 places. A read of 0 ends the loop, and the result is then
// shorter than n, which fails the caller's comparison instead of looping for ever.
std::vector<Byte> ReadAll(SerialPort& port, std::size_t n) {
    std::vector<Byte> got(n);
    std::size_t have = 0;
    while (have < n) {
        const std::size_t r = port.Read(std::span<Byte>(got).subspan(have));
        if (r == 0) break;
        have += r;
    }
    got.resize(have);
    return got;
}

TEST(QtSerialPort, EveryByteValueCrossesUnchangedAfterOpening) {
    radiosim::PtyPair pty;
    // A cooked terminal translates or acts on some control bytes, such as carriage return and
    // Ctrl-C. Starting from that mode makes the raw check below prove that Open itself changes the
    // line.
    pty.MakeSlaveCooked();
    QtSerialPort port;
    std::vector<Byte> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<Byte>(i);
    for (int round = 0; round < 2; ++round) {  // and again after closing and opening
        ASSERT_NE(port.Open(pty.SlavePath()), 0) << round;
        const auto line = pty.SlaveLine();
        EXPECT_TRUE(line.raw);
        EXPECT_FALSE(line.softwareFlowControl);
        EXPECT_FALSE(line.hardwareFlowControl);
        ASSERT_TRUE(port.SetTimeouts(CommTimeouts::Uniform(200ms, 200ms)));
        EXPECT_EQ(port.Write(all), 256u);
        EXPECT_EQ(pty.ReadMaster(256, 5s), all);
        ASSERT_TRUE(pty.WriteMaster(all));
        EXPECT_EQ(ReadAll(port, 256), all);
        port.Close();
        port.Close();  // twice is harmless
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST(QtSerialPort, SetsRatesWithAndWithoutAStandardConstant) {
    radiosim::PtyPair pty;
    QtSerialPort port;
    ASSERT_NE(port.Open(pty.SlavePath()), 0);
    // Linux has termios constants for 115200 and 921600 but none for 28800, so the loop takes both
    // ways of setting a rate. The outcome is read from the terminal's own line state, not from
    // what the port reports.
    for (const Long baud : {28800, 115200, 921600}) {
        EXPECT_TRUE(port.SetLine({baud, 8, 0, 0, 26})) << baud;
        const auto line = pty.SlaveLine();
        EXPECT_EQ(line.baud, baud);
        EXPECT_EQ(line.dataBits, 8);
        EXPECT_FALSE(line.twoStopBits);
        EXPECT_FALSE(line.parity);
    }
    // (A pseudo-terminal carries 8 data bits without parity only, so the other codes are shown
    // refused here rather than applied.)
    EXPECT_FALSE(port.SetLine({9600, 9, 0, 0, 26}));
    // Besides the rate, each refused call differs from the accepted form above in a single code,
    // so the refusal can be put down to that code.
    EXPECT_FALSE(port.SetLine({9600, 8, 3, 0, 26}));
    EXPECT_FALSE(port.SetLine({9600, 8, 0, 5, 26}));
}

TEST(QtSerialPort, ReadTimeoutsWithAShortInterval) {
    radiosim::PtyPair pty;
    QtSerialPort port;
    // A fatal assertion inside a helper returns from the helper alone; this macro ends the test as
    // well. The test never opens the port itself, so the purge check below relies on the state in
    // which the helper leaves it.
    ASSERT_NO_FATAL_FAILURE(CheckReadTimeoutsOnPty(port, pty));
    std::vector<Byte> into(5);

    // Purge throws away what came and was not read.
    ASSERT_TRUE(pty.WriteMaster(std::vector<Byte>{1, 2}));
    // The two bytes need time to reach the port. Purged too early, they could still arrive
    // afterwards and be found by the read.
    std::this_thread::sleep_for(20ms);
    port.Purge(true, true);
    EXPECT_EQ(port.Read(into), 0u);
}

TEST(QtSerialPort, DeviceThatIsNotThereDoesNotOpen) {
    QtSerialPort port;
    EXPECT_EQ(port.Open("/dev/k230r-no-such-port"), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.SetLine({}));
    std::vector<Byte> into(4);
    EXPECT_EQ(port.Read(into), 0u);
    EXPECT_EQ(port.Write(into), 0u);
    QtPortEnumerator enumerator;
    // A machine without serial ports gives an empty list, and the loop then checks nothing; what
    // is required is that a listed port has a device name.
    for (const PortInfo& info : enumerator.ListPorts()) EXPECT_FALSE(info.device.empty());
}

TEST(QtSerialPort, SessionWithTheSimulatedRadio) {
    radiosim::RadioOptions options;
    options.wireBaud = 921600;
    radiosim::SimulatedRadio radio(options);
    for (const std::uint32_t address : BlockRange(0x4000, 8)) radio.SetBlock(address, PatternBlock(address));
    radiosim::PtyRadio served(radio);
    QtSerialPort port;
    // The world gets a pointer to the port, so the port is declared first and is destroyed after
    // the world and the session.
    LinkWorld w({}, &port);
    w.link.ComPort = served.DevicePath();
    radiosim::BlockSession session(w.link);
    EXPECT_TRUE(session.Run(BlockRange(0x4000, 8), {{0x5000, PatternBlock(0x5000, 9)}}));
    // Serving ends before the radio's blocks are compared, so that they no longer change under the
    // checks.
    served.Stop();
    for (const std::uint32_t address : BlockRange(0x4000, 8)) EXPECT_EQ(session.ReadData().at(address), radio.ReadBlock(address));
    EXPECT_EQ(radio.ReadBlock(0x5000), PatternBlock(0x5000, 9));
    EXPECT_TRUE(w.notifier.shown().empty());
}

}  // namespace
}  // namespace k230r
