// Three faults in one download, drawn at random: each of the faults a radio's answers meet (broken
// off and sent again, its rest at once or up to 4.5 s later; stray bytes before or after; sent twice;
// sent again after the next frame; late; lost; split, its rest after a pause or past the time-out; a
// misread request; a damaged header; the radio's "again") on a random answer of a download of three
// and two reports, from a radio of every header plan, on both cables, over reports whose data hold
// every marker byte and reports shaped as real ones. No download from a radio that names its pieces
// ends well with a byte that is not the radio's (one that names none cannot show every fault: the
// README names what it may take), and every download ends. Each download is drawn from its own
// seed; CI runs the first ones (K230R_SWEEP_SAMPLE=N draws N), K230R_WHOLE_SWEEPS=1 the 60,000 of
// seeds 1 to 60,000.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "aprs_fixture.h"
#include "radiosim/aprs_reports.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

using radiosim::Fault;
using std::chrono::milliseconds;

constexpr int kFirst = 3;
constexpr int kSecond = 2;
constexpr std::size_t kWholeSweep = 60000;
constexpr std::size_t kSampled = 150;

// The rest of an answer broken off and sent again: at once, or this much later.
constexpr int kRestsMs[] = {0, 1, 150, 1000, 1400, 3000, 4000, 4400, 4500};

struct Drawn {
    AprsDownloadRig::Line line;
    const HeaderForm* plan = nullptr;
    bool realShaped = false;
    std::string what;
};

// The download of seed `seed`: its radio, its cable and its three faults.
Drawn Draw(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    Drawn d;
    d.plan = &kHeaderPlans[pick(kHeaderPlans.size())];
    const bool echo = pick(2) == 1;
    d.realShaped = pick(2) == 1;
    d.line.radio = WithHeader(*d.plan, echo, radiosim::LateReplyTiming(true, {}));
    d.line.radio.seed = seed;
    d.what = std::string(d.plan->name) + (echo ? ", echo" : "") + (d.realShaped ? ", real-shaped reports" : "");
    const std::vector<char> answers = AnswersOfADownload(kFirst, kSecond);
    const int rest = kRestsMs[pick(std::size(kRestsMs))];
    for (int i = 0; i < 3; ++i) {
        const std::size_t kind = pick(std::size(kAnswerFaults) + 3);
        const int nth = static_cast<int>(pick(answers.size())) + 1;
        const char letter = answers[static_cast<std::size_t>(nth - 1)];
        radiosim::FaultRule rule;
        std::string name;
        if (kind < std::size(kAnswerFaults)) {
            const AnswerFault& fault = kAnswerFaults[kind];
            const bool misread = fault.fault == Fault::Misread;
            const int at = misread ? static_cast<int>(pick(8 * (kFirst + kSecond))) + 1 : nth;
            rule = AnswerFaultRule(fault, at, misread ? 'M' : letter);
            rule.count = pick(3) + 1;
            if (pick(2) == 0) rule.fill = kProtocolBytes[pick(std::size(kProtocolBytes))];
            name = std::string(fault.name) + (misread ? " at piece " : " at frame ") + std::to_string(at);
        } else if (kind == std::size(kAnswerFaults)) {
            // Broken off and sent again whole (as many bytes as the answer: sent twice).
            const std::size_t length = letter == 'k' ? 3 : letter == 'X' ? 6 : letter == 'V' ? 38 : 44;
            rule = {.fault = Fault::BrokenOff, .frame = radiosim::FrameKind::Aprs, .occurrence = nth};
            rule.count = pick(length) + 1;
            if (rest > 0 && rule.count < length) {
                d.line.pauseAfter = (echo ? (letter == 'M' ? 10 : letter == 'k' ? 5 : 6) : 0) + length;
                d.line.pause = milliseconds(rest);
                d.line.pauseOn = Fault::BrokenOff;
            }
            name = "broken off after " + std::to_string(rule.count) + " at frame " + std::to_string(nth) + ", the rest " +
                   std::to_string(rest) + " ms on";
        } else if (kind == std::size(kAnswerFaults) + 1) {
            rule = {.fault = Fault::CorruptAddress, .frame = radiosim::FrameKind::Aprs, .occurrence = nth};
            name = "a damaged header at frame " + std::to_string(nth);
        } else {
            rule = {.fault = Fault::Answer0A, .frame = radiosim::FrameKind::Aprs, .occurrence = nth};
            name = "0x0A at frame " + std::to_string(nth);
        }
        d.line.faults.push_back(rule);
        d.what += ", " + name;
    }
    return d;
}

TEST(AprsThreeFaults, NoDownloadEndsWrongOrRunsOn) {
    const std::size_t downloads = WholeSweeps() ? kWholeSweep : SweepSample(kSampled);
    AprsDownloadRig rig;
    const radiosim::AprsLists markers = EveryProtocolByte(kFirst, kSecond);
    const radiosim::AprsLists realShaped = radiosim::RealShapedReports(kFirst, kSecond);
    int succeeded = 0;
    // Downloads from a radio that names no piece that took a piece other than the radio's: only a
    // piece misread, a copy of the piece before, or another piece the README names (a late answer or
    // a copy in place of the next answer, a list asked again from its start).
    int misreadsUnseen = 0;
    int copiesUnseen = 0;
    int othersUnseen = 0;
    for (std::size_t seed = 1; seed <= downloads; ++seed) {
        const Drawn d = Draw(seed);
        const AprsDownloadRig::Outcome outcome = rig.Download(d.line, d.realShaped ? realShaped : markers);
        const std::string which = "seed " + std::to_string(seed) + ": " + d.what;
        EXPECT_FALSE(outcome.ranAway) << which;
        EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
        if (!outcome.Succeeded()) continue;
        ++succeeded;
        if (outcome.differences.empty()) continue;
        if (d.plan->names[0] && d.plan->names[1]) {
            ADD_FAILURE() << which << ": " << ::testing::PrintToString(outcome.differences);
        } else if (OnlyMisreadsNoHeaderShows(*d.plan, outcome)) {
            ++misreadsUnseen;
        } else if (outcome.differences == outcome.copiesOfThePieceBefore) {
            ++copiesUnseen;
        } else {
            ++othersUnseen;
        }
    }
    std::cout << downloads << " downloads, " << succeeded << " succeeded; from a radio that names no piece, "
              << misreadsUnseen << " holding a piece misread, " << copiesUnseen << " a copy of the piece before and "
              << othersUnseen << " another piece, which no byte shows\n";
}

}  // namespace
}  // namespace k230r
