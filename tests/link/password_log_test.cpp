// The password never reaches the saved trace log, however its block's reply is cut up, delayed
// or sent again, and the log hides nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform/atomic_file.h"
#include "core/text/pub_fun.h"
#include "link/program_frames.h"
#include "link_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::FrameKind;
using radiosim::RadioOptions;
using std::chrono::milliseconds;

// Bytes that occur nowhere else in these sessions, so a logged byte must be hidden exactly when
// it holds one of them.
const std::string kPassword = "\xA1\xA2\xA3\xA4";

bool IsPasswordValue(Byte b) { return kPassword.find(static_cast<char>(b)) != std::string::npos; }

// The simulated port, keeping what every read brought.
class RecordingPort final : public SerialPort {
public:
    SerialPort* inner = nullptr;
    std::vector<std::vector<Byte>> reads;

    Long Open(const std::string& device) override { return inner->Open(device); }
    void Close() override { inner->Close(); }
    bool IsOpen() const override { return inner->IsOpen(); }
    bool SetLine(const LineSettings& settings) override { return inner->SetLine(settings); }
    bool SetTimeouts(const CommTimeouts& timeouts) override { return inner->SetTimeouts(timeouts); }
    std::size_t Read(std::span<Byte> into) override {
        const std::size_t n = inner->Read(into);
        if (n > 0) reads.emplace_back(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    std::size_t Write(std::span<const Byte> bytes) override { return inner->Write(bytes); }
    void Purge(bool receive, bool transmit) override { inner->Purge(receive, transmit); }
};

// Searches logged text for the password's bytes as the log writes them.
void ExpectNoPasswordInClear(std::string_view text) {
    for (const char c : kPassword) {
        const std::string hex = ByteToHex(static_cast<Byte>(c));
        ASSERT_EQ(text.find(" " + hex + " "), std::string::npos) << text;
        ASSERT_EQ(text.find(":" + hex + " "), std::string::npos) << text;
    }
}

std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> tokens;
    std::istringstream in{std::string(line)};
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

FaultRule OnPasswordReply(Fault fault, int nth, milliseconds delay, std::size_t splitAt = 0) {
    return {.fault = fault, .frame = FrameKind::Read, .firstAddress = kPasswordBlockAddress,
            .lastAddress = kPasswordBlockAddress, .occurrence = nth, .delay = delay, .splitAt = splitAt};
}

struct Scenario {
    const char* what;
    bool splits;  // runs once for every split position
    std::vector<FaultRule> (*rules)(std::size_t splitAt, milliseconds delay);
};

// Each fault hits the answer to the password block; the first send, or the first and the resend.
const Scenario kScenarios[] = {
    {"split", true, [](std::size_t k, milliseconds d) { return std::vector{OnPasswordReply(Fault::Split, 1, d, k)}; }},
    {"late", false, [](std::size_t, milliseconds d) { return std::vector{OnPasswordReply(Fault::Delay, 1, d)}; }},
    {"split, then split alike on the resend",
     true,
     [](std::size_t k, milliseconds d) {
         return std::vector{OnPasswordReply(Fault::Split, 1, d, k), OnPasswordReply(Fault::Split, 2, d, k)};
     }},
    {"split, then late on the resend",
     true,
     [](std::size_t k, milliseconds d) {
         return std::vector{OnPasswordReply(Fault::Split, 1, d, k), OnPasswordReply(Fault::Delay, 2, d)};
     }},
    {"lost, then split on the resend",
     true,
     [](std::size_t k, milliseconds d) {
         return std::vector{OnPasswordReply(Fault::Drop, 1, d), OnPasswordReply(Fault::Split, 2, d, k)};
     }},
    {"bad checksum, then split on the resend",
     true,
     [](std::size_t k, milliseconds d) {
         return std::vector{OnPasswordReply(Fault::CorruptChecksum, 1, d), OnPasswordReply(Fault::Split, 2, d, k)};
     }},
};

// Where the tails of two replies cut at different places cannot be told apart, the link hides
// more than the password rather than risk it.
const Scenario kCutApart = {"split, then split elsewhere on the resend", true, [](std::size_t k, milliseconds d) {
    return std::vector{OnPasswordReply(Fault::Split, 1, d, k), OnPasswordReply(Fault::Split, 2, d, 24 - k)};
}};

// Tail delays from within the first read's quiet interval to beyond the wait before the next
// frame: every way the link can meet a tail.
const milliseconds kDelays[] = {milliseconds(100),  milliseconds(450),  milliseconds(1000), milliseconds(1300),
                                milliseconds(2500), milliseconds(4000), milliseconds(6500), milliseconds(7300),
                                milliseconds(7700), milliseconds(8200), milliseconds(9000), milliseconds(15000)};

struct Sweep {
    std::set<std::size_t> passwordOffsets;  // where in a read the first password byte came
    int sessions = 0;
};

// Reads the password block and three others with the scenario's faults, with and without the
// cable's echo, the radio answering at once or after 2 ms, for every split position and delay.
// The saved log must not show a password byte in clear; with `exact`, nothing else is hidden.
void RunSweep(std::span<const Scenario> scenarios, std::span<const milliseconds> delays, bool exact, Sweep& sweep) {
    for (const bool echo : {false, true}) {
        for (const milliseconds answerDelay : {milliseconds(0), milliseconds(2)}) {
            RadioOptions options;
            options.password = kPassword;
            options.echo = echo;
            options.answerDelay = answerDelay;
            RecordingPort port;
            LinkWorld world(options, &port, {}, false);
            port.inner = &world.simulatedPort;
            world.link.NoEchoLink = !echo;
            world.log.LogEnabled = true;
            radiosim::BlockSession session(world.link);
            for (const Scenario& scenario : scenarios) {
                for (std::size_t k = 1; k < (scenario.splits ? kBlockFrameLength : 2); ++k) {
                    for (const milliseconds delay : delays) {
                        SCOPED_TRACE(std::string(scenario.what) + (echo ? ", echo" : "") + ", answer after " +
                                     std::to_string(answerDelay.count()) + " ms, split at " + std::to_string(k) +
                                     ", delay " + std::to_string(delay.count()) + " ms");
                        world.radio.ClearFaults();
                        for (const FaultRule& rule : scenario.rules(k, delay)) world.radio.AddFault(rule);
                        port.reads.clear();
                        session.Run({kPasswordBlockAddress, 0x10000, 0x10010, 0x10020}, {});
                        ++sweep.sessions;
                        // What Save_Log writes, line by line; the file itself once per world below.
                        for (const std::string& line : world.LogLines()) ExpectNoPasswordInClear(line);
                        // Each read shows in one line, which ends with the bytes it brought.
                        std::vector<std::vector<std::string>> rxLines;
                        for (const std::string& line : world.LogLines()) {
                            if (line.starts_with("PC Rx:")) rxLines.push_back(Tokens(line.substr(6)));
                        }
                        const auto& reads = port.reads;
                        ASSERT_EQ(rxLines.size(), reads.size());
                        for (std::size_t r = 0; r < reads.size(); ++r) {
                            const auto& tokens = rxLines[r];
                            ASSERT_GE(tokens.size(), reads[r].size());
                            const std::size_t at = tokens.size() - reads[r].size();
                            bool first = true;
                            for (std::size_t i = 0; i < reads[r].size(); ++i) {
                                const bool hidden = tokens[at + i] == "**";
                                const bool password = IsPasswordValue(reads[r][i]);
                                if (password || exact) ASSERT_EQ(hidden, password) << "read " << r << ", byte " << i;
                                if (!hidden) ASSERT_EQ(tokens[at + i], ByteToHex(reads[r][i]));
                                if (password && first) sweep.passwordOffsets.insert(i);
                                first = first && !password;
                            }
                        }
                    }
                }
            }
            ASSERT_TRUE(world.log.Save_Log());
            const auto saved = ReadWholeFile(world.folder.path() / "Log_Str.txt");
            ASSERT_TRUE(saved && saved->find("PC Rx:") != std::string::npos);
            ExpectNoPasswordInClear(*saved);
        }
    }
}

TEST(PasswordLog, FaultsOnThePasswordReplyHideExactlyThePassword) {
    Sweep sweep;
    RunSweep(kScenarios, kDelays, true, sweep);
    EXPECT_EQ(sweep.sessions, 2 * 2 * (5 * 23 + 1) * static_cast<int>(std::size(kDelays)));
    // The sweep reached replies cut before, inside and after the password, and tails that came
    // first in a read.
    EXPECT_TRUE(sweep.passwordOffsets.contains(0));
    EXPECT_TRUE(sweep.passwordOffsets.contains(kPasswordFrameOffset));
    EXPECT_GT(sweep.passwordOffsets.size(), 10u);
}

// Every 250 ms: the moments where one reply's tail joins the other's head in a read are short.
TEST(PasswordLog, RepliesCutApartNeverShowThePassword) {
    std::vector<milliseconds> delays;
    for (int ms = 50; ms <= 16000; ms += 100) delays.emplace_back(ms);
    Sweep sweep;
    RunSweep(std::span(&kCutApart, 1), delays, false, sweep);
}

}  // namespace
}  // namespace k230r
