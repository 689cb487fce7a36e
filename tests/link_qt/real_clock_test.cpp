// The guard of the side sessions on the real clock: the report download and the voice-record list
// over the program's own serial port (QSerialPort) on the simulated radio's pseudo-terminal, the
// radio answering in real time, its line putting stray bytes around some answers and losing others.
// Each session ends right, and within the README's bound: three times the same session's time on a
// clean line plus half a minute, plus the wait of each answer that did not come. The clean time is
// measured in the same run, so that a loaded machine stretches both; no limit here is a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../link/aprs_fixture.h"
#include "../link/record_fixture.h"
#include "link/qt_serial_port.h"
#include "radiosim/aprs_reports.h"
#include "radiosim/pty.h"

namespace k230r {
namespace {

using Clock = std::chrono::steady_clock;
using radiosim::Fault;

// How a session on the real clock ended: right, its time, and what the README's bound allows
// besides three times the clean time and half a minute: the wait of each answer that did not come
// (its reads, the drain before its frame went again and the one before the next frame).
struct RealRun {
    bool right = false;
    Clock::duration took{};
    Clock::duration unanswered{};
};

Clock::duration UnansweredWait(const std::vector<radiosim::TranscriptEntry>& transcript, bool echo) {
    Clock::duration wait{};
    for (const radiosim::TranscriptEntry& entry : transcript) {
        if (entry.fault != Fault::Drop && entry.fault != Fault::Delay) continue;
        const bool first = entry.kind == radiosim::FrameKind::Program || (entry.bytes.size() == 5 && entry.bytes[0] == 'k');
        const long readMs = first ? kLongReadMs : kShortReadMs;
        const long reply = entry.bytes[0] == 'M' ? 44 : entry.bytes[0] == 'V' ? 38 : entry.bytes[0] == 'h' ? 18 : 6;
        wait += std::chrono::milliseconds(ReadWaitMs(reply, readMs, echo) + 2 * readMs);
    }
    return wait;
}

// Stray bytes ('M', 0x06 or random, one to three) before or behind about one answer in `every`.
std::vector<radiosim::FaultRule> Strays(int every) {
    std::vector<radiosim::FaultRule> rules;
    for (const Fault fault : {Fault::StrayBefore, Fault::StrayAfter}) {
        for (const std::optional<Byte> fill : {std::optional<Byte>{}, std::optional<Byte>{'M'}, std::optional<Byte>{0x06}}) {
            rules.push_back({.fault = fault, .probability = 1.0 / (every * 6.0), .count = 2, .fill = fill});
        }
    }
    return rules;
}

// `run` (the session, on a world whose radio meets `faults`) over the program's own serial port on the
// radio's pseudo-terminal, served in real time; `right` tells whether it ended right.
template <class World>
RealRun OnThePseudoTerminal(World& w, const std::vector<radiosim::FaultRule>& faults, const std::function<void()>& run,
                            const std::function<bool()>& right) {
    for (const radiosim::FaultRule& rule : faults) w.world.radio.AddFault(rule);
    radiosim::PtyRadio served(w.world.radio);
    w.world.link.ToolComPort = served.DevicePath();
    const Clock::time_point start = Clock::now();
    run();
    RealRun ran;
    ran.took = Clock::now() - start;
    served.Stop();
    ran.right = right();
    ran.unanswered = UnansweredWait(w.world.radio.Transcript(), !w.world.link.NoEchoLink);
    return ran;
}

RealRun Download(const radiosim::RadioOptions& options, const std::vector<radiosim::FaultRule>& faults) {
    QtSerialPort port;
    AprsWorld w(options, radiosim::RealShapedReports(5, 2), &port);
    return OnThePseudoTerminal(
        w, faults, [&] { EXPECT_TRUE(w.Download()); },
        [&] { return w.Succeeded() && w.handedOver == 1 && w.DifferenceFromRadio().empty(); });
}

RealRun VoiceRecordList(const radiosim::RadioOptions& options, const std::vector<radiosim::FaultRule>& faults) {
    QtSerialPort port;
    RecordWorld w(4, 1, options, &port);
    w.world.link.NoEchoLink = !options.echo;
    return OnThePseudoTerminal(
        w, faults, [&] { EXPECT_TRUE(w.List()); },
        [&] { return w.world.notifier.texts() == std::vector<std::string>{"Read Completed."} && w.HoldsTheRadiosRows(); });
}

// The session clean, then troubled: right both times, the troubled one within the bound.
void ExpectRightWithinTheBound(const std::function<RealRun(const std::vector<radiosim::FaultRule>&)>& session,
                               const std::vector<radiosim::FaultRule>& trouble) {
    const RealRun clean = session({});
    ASSERT_TRUE(clean.right);
    const RealRun troubled = session(trouble);
    EXPECT_TRUE(troubled.right);
    EXPECT_LE(troubled.took, 3 * clean.took + std::chrono::seconds(30) + troubled.unanswered);
    std::cout << "clean " << std::chrono::duration<double>(clean.took).count() << " s, troubled "
              << std::chrono::duration<double>(troubled.took).count() << " s\n";
}

radiosim::RadioOptions Radio(bool echo, std::uint64_t seed) {
    radiosim::RadioOptions options;
    options.echo = echo;
    options.wireBaud = 921600;
    options.seed = seed;
    return options;
}

TEST(RealClock, ANoisyDownloadEndsRightWithinTheBound) {
    ExpectRightWithinTheBound([](const std::vector<radiosim::FaultRule>& faults) { return Download(Radio(false, 3), faults); },
                              Strays(8));
}

TEST(RealClock, ALossyDownloadEndsRightWithinTheBound) {
    // A piece's answer lost amid stray bytes, on a cable that echoes. (An answer meets the first
    // rule that hits it: the loss comes first.)
    std::vector<radiosim::FaultRule> trouble = {
        {.fault = Fault::Drop, .frame = radiosim::FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M', .occurrence = 12}};
    const std::vector<radiosim::FaultRule> strays = Strays(20);
    trouble.insert(trouble.end(), strays.begin(), strays.end());
    ExpectRightWithinTheBound([](const std::vector<radiosim::FaultRule>& faults) { return Download(Radio(true, 5), faults); }, trouble);
}

TEST(RealClock, ATroubledVoiceRecordListEndsRightWithinTheBound) {
    // A row's answer late just past its reads, stray bytes around others.
    std::vector<radiosim::FaultRule> trouble = {{.fault = Fault::Delay, .frame = radiosim::FrameKind::Record, .firstAddress = 'V',
                                       .lastAddress = 'V', .occurrence = 3,
                                       .delay = std::chrono::milliseconds(ReadWaitMs(38, kShortReadMs, true) + 200)}};
    const std::vector<radiosim::FaultRule> strays = Strays(4);
    trouble.insert(trouble.end(), strays.begin(), strays.end());
    ExpectRightWithinTheBound([](const std::vector<radiosim::FaultRule>& faults) { return VoiceRecordList(Radio(true, 7), faults); },
                              trouble);
}

// A cable that echoes, the "Duplex" box ticked, over the program's own serial port: the download says
// that the cable gives back what the program sends.
TEST(RealClock, ACableThatEchoesIsNamed) {
    QtSerialPort port;
    AprsWorld w(Radio(true, 11), radiosim::RealShapedReports(1, 1), &port);
    w.world.link.NoEchoLink = true;
    OnThePseudoTerminal(w, {}, [&] { EXPECT_TRUE(w.Download()); }, [] { return true; });
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"text 99211"});
}

}  // namespace
}  // namespace k230r
