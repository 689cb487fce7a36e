// What the link tests share: a link session over the simulated radio in virtual time, with the
// user's side scripted and the UI texts of a small language file, so a test reads "text 2003"
// where the program would show the translated message.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/platform/profile_ini.h"
#include "core/platform/trace_log.h"
#include "link/link_session.h"
#include "radiosim/block_session.h"
#include "radiosim/simulated_port.h"
#include "radiosim/simulated_radio.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"
#include "support/whole_sweeps.h"

namespace k230r {

inline AppPaths TestPathsIn(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "language");
    std::ofstream(root / "language" / "english.ini")
        << "[OTHER]\n2002=text 2002\n2003=text 2003\n2004=text 2004\n2005=text 2005\n2006=text 2006\n"
           "2007=text 2007\n2008=text 2008\n99005=text 99005\n99017=text 99017\n99107=text 99107\n"
           "99110=text 99110\n99111=text 99111\n99162=text 99162\n99165=text 99165\n99210=text 99210\n"
           "99211=text 99211\n12000=Channels\n12005=Talk Groups\n12017=Digital Contacts\n99362=and %1 more\n";
    return AppPaths{root, root / "config", root / "state"};
}

// A port whose reads hand out scripted chunks (an empty chunk is a read that timed out) and
// that records every frame written.
class ScriptedPort final : public SerialPort {
public:
    std::deque<std::vector<Byte>> reads;
    std::vector<std::vector<Byte>> writes;
    std::vector<std::size_t> readSizes;  // what each read asked for
    bool open = false;

    Long Open(const std::string&) override {
        open = true;
        return 3;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool SetLine(const LineSettings&) override { return open; }
    bool SetTimeouts(const CommTimeouts&) override { return open; }
    std::size_t Read(std::span<Byte> into) override {
        readSizes.push_back(into.size());
        if (reads.empty()) return 0;
        std::vector<Byte> chunk = std::move(reads.front());
        reads.pop_front();
        const std::size_t n = std::min(chunk.size(), into.size());
        std::copy_n(chunk.begin(), n, into.begin());
        return n;
    }
    std::size_t Write(std::span<const Byte> bytes) override {
        writes.emplace_back(bytes.begin(), bytes.end());
        return bytes.size();
    }
    void Purge(bool, bool) override {}
};

// The clock of the simulated ports a test makes: the rig's (radiosim::RigClock), seeded by the
// radio's seed, where "moving" meets one adapter latency for the whole test, drawn from its name,
// so that its sessions, clean and troubled alike, meet the same adapter.
inline radiosim::PortClock TestPortClock(std::uint64_t seed) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) return radiosim::RigClock(seed);
    return radiosim::RigClock(seed, std::hash<std::string>{}(std::string(test->test_suite_name()) + "." + test->name()));
}

// A sweep that CI runs whole on the still clock runs a sample on a moving one: every case there,
// and one in kEvery in turn on a moving clock (K230R_WHOLE_SWEEPS=1: every case on every clock).
class MovingClockSample {
public:
    static constexpr std::size_t kEvery = 8;
    // The next case is run.
    bool Next() { return radiosim::RigClockIsStill() || WholeSweeps() || turn_++ % kEvery == 0; }

private:
    std::size_t turn_ = 0;
};

// mirrorSetup false: the port handle is not mirrored into mysetup.ini, for tests that open the
// port thousands of times.
struct LinkWorld {
    explicit LinkWorld(radiosim::RadioOptions options = {}, SerialPort* port = nullptr, LinkTiming timing = {},
                       bool mirrorSetup = true)
        : texts(TestPathsIn(folder.path()), {}, ChangeCheck::StatEachCall),
          log(notifier, folder.path() / "Log_Str.txt", [] { return std::string("12:00:00"); }),
          radio(std::move(options)),
          simulatedPort(radio),
          link(port != nullptr ? *port : simulatedPort,
               LinkServices{notifier, events, texts, log,
                            mirrorSetup ? folder.path() / "config" / "mysetup.ini" : std::filesystem::path(), timing}) {
        link.ComPort = "/dev/ttyUSB0";
        simulatedPort.SetClock(TestPortClock(radio.Options().seed));
    }

    std::string SetupKey(std::string_view key) const {
        return GetProfileString(folder.path() / "config" / "mysetup.ini", "language", key, "<none>");
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < log.LogCount(); ++i) lines.emplace_back(log.Entry(i));
        return lines;
    }

    TempFolder folder;
    ScriptedNotifier notifier;
    NullEventPump events;
    LanguageTexts texts;
    TraceLog log;
    radiosim::SimulatedRadio radio;
    radiosim::SimulatedRadioPort simulatedPort;
    LinkSession link;
};

// Consecutive blocks from `first`, `count` of them.
inline std::vector<std::uint32_t> BlockRange(std::uint32_t first, std::size_t count) {
    std::vector<std::uint32_t> addresses;
    for (std::size_t i = 0; i < count; ++i) addresses.push_back(first + static_cast<std::uint32_t>(16 * i));
    return addresses;
}

inline radiosim::Block PatternBlock(std::uint32_t address, Byte salt = 0) {
    radiosim::Block block;
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<Byte>(address * 7 + i * 13 + salt);
    return block;
}

// The program's side of many side sessions made once (language texts, trace log, notifier), for
// the tests that run thousands of them: each session runs over a radio and a port of its own.
class SideSessionRig {
public:
    // The radio, what goes wrong on its line, and how its port hands the bytes over.
    struct Line {
        radiosim::RadioOptions radio;
        std::vector<radiosim::FaultRule> faults;
        std::size_t pieceLimit = 0;
        std::uint64_t pieceSeed = 1;
        // Of the bytes that answer one frame (echo and answer), those after the first `pauseAfter`
        // come `pause` later (0: none), and everything the radio sends after them waits.
        std::size_t pauseAfter = 0;
        radiosim::SimTime pause{0};
        // Set: only the answers that met this fault pause.
        std::optional<radiosim::Fault> pauseOn;
        // > 0: a session that writes more frames than this did not end (0: the rig's own limit).
        std::size_t runawayWrites = 0;
    };

    // The requests whose answer did not come within its read (lost, or held back past it), from
    // the radio's transcript, and whether one request went out three times running with none of
    // its answers in time (where the resend rule gives up).
    struct Unanswered {
        std::vector<radiosim::TranscriptEntry> requests;
        bool thrice = false;
    };
    static Unanswered UnansweredOf(const std::vector<radiosim::TranscriptEntry>& transcript) {
        Unanswered unanswered;
        const auto missed = [](const radiosim::TranscriptEntry& e) {
            return e.fault == radiosim::Fault::Drop || e.fault == radiosim::Fault::Delay;
        };
        int running = 0;
        for (std::size_t i = 0; i < transcript.size(); ++i) {
            const radiosim::TranscriptEntry& entry = transcript[i];
            if (!missed(entry)) {
                running = 0;
                continue;
            }
            unanswered.requests.push_back(entry);
            running = running > 0 && transcript[i - 1].bytes == entry.bytes ? running + 1 : 1;
            unanswered.thrice = unanswered.thrice || running >= 3;
        }
        return unanswered;
    }

    // With K230R_OUTCOME_DUMP=FILE in the environment, each session a rig runs appends one line to
    // FILE: the test that ran it and how it ended. Two builds running the same sweep then compare
    // session by session.
    static void DumpOutcome(std::string line) {
        static const char* const path = std::getenv("K230R_OUTCOME_DUMP");
        if (path == nullptr) return;
        static std::ofstream out(path, std::ios::app);
        // One line a session: a message of two lines is written on one.
        std::replace(line.begin(), line.end(), '\n', ' ');
        if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
            line = std::string(test->test_suite_name()) + "." + test->name() + " " + line;
        }
        out << line << '\n' << std::flush;
    }

protected:
    // The faults of `line` on `radio`, its port's delivery and pause, a runaway stopped after
    // `writeLimit` writes.
    static void SetUp(const Line& line, radiosim::SimulatedRadio& radio, radiosim::SimulatedRadioPort& port,
                      std::size_t writeLimit) {
        for (const radiosim::FaultRule& rule : line.faults) radio.AddFault(rule);
        port.pieceLimit = line.pieceLimit;
        port.pieceSeed = line.pieceSeed;
        port.pauseAfter = line.pauseAfter;
        port.pause = line.pause;
        port.pauseOn = line.pauseOn;
        port.writeLimit = line.runawayWrites > 0 ? line.runawayWrites : writeLimit;
        port.SetClock(TestPortClock(radio.Options().seed));
    }
    LinkServices Services() { return LinkServices{notifier_, events_, texts_, log_, {}, {}}; }
    // The tool port chosen, the cable as the radio's, no message shown yet.
    void Ready(LinkSession& link, const Line& line) {
        link.ToolComPort = "/dev/ttyUSB0";
        link.NoEchoLink = !line.radio.echo;
        notifier_.clear();
    }

    TempFolder folder_;
    ScriptedNotifier notifier_;
    NullEventPump events_;
    LanguageTexts texts_{TestPathsIn(folder_.path()), {}, ChangeCheck::StatEachCall};
    TraceLog log_{notifier_, folder_.path() / "Log_Str.txt", [] { return std::string("12:00:00"); }};
};

}  // namespace k230r
