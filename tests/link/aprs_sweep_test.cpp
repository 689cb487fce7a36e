// Every header a radio writes into its piece answers, against each fault of a radio's answers at
// every answer of a download, over a cable that echoes and one that does not, with the port
// handing the bytes over whole and in pieces. What the download does about each:
// - a quiet line always downloads whole;
// - a radio that names every piece gets over any one fault;
// - no download ever succeeds with a byte that is not the radio's, but for the one fault no
//   download can see: a request misread as another piece, answered by a radio whose header does
//   not name that piece, stores that other piece's data where it was asked (and nothing else).
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "aprs_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;

struct Tally {
    int downloads = 0;
    int successes = 0;
    int misreadsStored = 0;  // successes holding a piece misread under a header that did not name it
    std::map<std::string, int> failuresByPlan;
};

void Sweep(int first, int second, bool echo) {
    AprsDownloadRig rig;
    MovingClockSample sample;
    Tally tally;
    const radiosim::AprsLists lists = ListsOf(first, second);
    const std::vector<char> answers = AnswersOfADownload(first, second);
    std::uint64_t seed = 0;
    for (const HeaderForm& plan : kHeaderPlans) {
        for (const std::size_t pieces : {std::size_t{0}, std::size_t{12}}) {
            const std::string axes = std::string(plan.name) + (echo ? ", echo" : "") + (pieces > 0 ? ", in pieces" : "");
            const auto download = [&](const std::vector<radiosim::FaultRule>& faults, const std::string& which) {
                AprsDownloadRig::Line line;
                line.radio = WithHeader(plan, echo, radiosim::LateReplyTiming(true, {}));
                line.faults = faults;
                line.pieceLimit = pieces;
                line.pieceSeed = ++seed;
                AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                ++tally.downloads;
                EXPECT_FALSE(outcome.ranAway) << which;
                EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
                if (outcome.Succeeded()) {
                    ++tally.successes;
                } else {
                    ++tally.failuresByPlan[plan.name];
                }
                return outcome;
            };
            const AprsDownloadRig::Outcome quiet = download({}, axes + ", a quiet line");
            EXPECT_TRUE(quiet.Succeeded()) << axes;
            EXPECT_EQ(quiet.differences, std::vector<std::string>{}) << axes;
            for (const AnswerFault& fault : kAnswerFaults) {
                const bool misread = fault.fault == Fault::Misread;
                int pieceAnswers = 0;
                for (std::size_t n = 1; n <= answers.size(); ++n) {
                    pieceAnswers += answers[n - 1] == 'M' ? 1 : 0;
                    if (misread && answers[n - 1] != 'M') continue;
                    if (!sample.Next()) continue;
                    const std::string which = axes + ": " + fault.name + " at answer " + std::to_string(n);
                    const AprsDownloadRig::Outcome outcome = download(
                        {AnswerFaultRule(fault, misread ? pieceAnswers : static_cast<int>(n), answers[n - 1])}, which);
                    if (plan.names[0] && plan.names[1]) EXPECT_TRUE(outcome.Succeeded()) << which;
                    if (!outcome.Succeeded() || outcome.differences.empty()) continue;
                    EXPECT_EQ(outcome.differences, MisreadsNoHeaderShows(plan, outcome)) << which;
                    ++tally.misreadsStored;
                }
            }
        }
    }
    std::cout << "lists of " << first << " and " << second << (echo ? ", echo" : "") << ": " << tally.downloads
              << " downloads, " << tally.successes << " succeeded, " << tally.misreadsStored
              << " of them holding a piece misread under a header that did not name it\n";
    for (const auto& [plan, failures] : tally.failuresByPlan) std::cout << "  " << plan << ": " << failures << " failed\n";
}

TEST(AprsSweep, ListsOfTwoAndOne) { Sweep(2, 1, false); }
TEST(AprsSweep, ListsOfTwoAndOneEchoed) { Sweep(2, 1, true); }
TEST(AprsSweep, ListsOfThreeAndTwo) { Sweep(3, 2, false); }
TEST(AprsSweep, ListsOfThreeAndTwoEchoed) { Sweep(3, 2, true); }


// The same header plans, cables and deliveries, over reports whose data place every protocol byte
// at every position of a piece, against the faults that cut bytes of two answers into one: an
// answer broken off after any of its 43 first bytes and sent again whole, stray protocol bytes
// (one to three) before or after an answer, and a copy of an answer coming after the next one.
// A radio that names every piece always ends with the radio's bytes; no download ends with other
// bytes; a quiet line, with these data and with reports shaped as real ones, takes exactly the
// frames the download asks.
namespace everybyte {

constexpr int kFirst = 3;
constexpr int kSecond = 2;
constexpr int kPieces = 8 * (kFirst + kSecond);

struct Faulted {
    std::string name;
    radiosim::FaultRule rule;
};

// Each configuration (plan, cable, delivery) has its number; the faults it meets at each piece.
using FaultsAt = std::vector<Faulted> (*)(int configuration, int piece);

radiosim::FaultRule OnPiece(Fault fault, int piece) {
    return {.fault = fault, .frame = radiosim::FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M',
            .occurrence = piece};
}

std::vector<Faulted> BrokenOff(int configuration, int piece) {
    // Every configuration meets every k at some piece, and every piece meets many k.
    const int k = 1 + (piece * 11 + configuration * 7) % 43;
    radiosim::FaultRule rule = OnPiece(Fault::BrokenOff, piece);
    rule.count = static_cast<std::size_t>(k);
    return {{"broken off after " + std::to_string(k) + " bytes", rule}};
}

std::vector<Faulted> StraysAndCopies(int configuration, int piece) {
    std::vector<Faulted> faults = {{"a copy after the next answer", OnPiece(Fault::TwiceAfterNext, piece)}};
    // 9 bytes x 3 counts x before and after: 54 kinds of strays, all of them at some piece.
    for (int kind = (piece + configuration) % 25; kind < 54; kind += 25) {
        const Byte byte = kProtocolBytes[kind % 9];
        const std::size_t count = static_cast<std::size_t>(1 + kind / 9 % 3);
        const bool before = kind / 27 == 0;
        radiosim::FaultRule rule = OnPiece(before ? Fault::StrayBefore : Fault::StrayAfter, piece);
        rule.fill = byte;
        rule.count = count;
        char name[64];
        std::snprintf(name, sizeof name, "%zu stray 0x%02X %s", count, byte, before ? "before" : "after");
        faults.push_back({name, rule});
    }
    return faults;
}

void Sweep(FaultsAt faultsAt, const std::vector<bool>& echoes) {
    AprsDownloadRig rig;
    MovingClockSample sample;
    const radiosim::AprsLists lists = EveryProtocolByte(kFirst, kSecond);
    int downloads = 0;
    int successes = 0;
    int configuration = 0;
    std::uint64_t seed = 0;
    for (const HeaderForm& plan : kHeaderPlans) {
        for (const bool echo : echoes) {
            for (const std::size_t pieces : {std::size_t{0}, std::size_t{12}}) {
                ++configuration;
                const std::string axes = std::string(plan.name) + (echo ? ", echo" : "") + (pieces > 0 ? ", in pieces" : "");
                const bool named = plan.names[0] && plan.names[1];
                for (int piece = 1; piece <= kPieces; ++piece) {
                    for (const Faulted& fault : faultsAt(configuration, piece)) {
                        AprsDownloadRig::Line line;
                        line.radio = WithHeader(plan, echo, radiosim::LateReplyTiming(true, {}));
                        line.faults = {fault.rule};
                        line.pieceLimit = pieces;
                        line.pieceSeed = ++seed;
                        if (!sample.Next()) continue;
                        const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                        const std::string which = axes + ": " + fault.name + " at piece " + std::to_string(piece);
                        ++downloads;
                        successes += outcome.Succeeded() ? 1 : 0;
                        EXPECT_FALSE(outcome.ranAway) << which;
                        EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
                        if (named) EXPECT_TRUE(outcome.Succeeded()) << which;
                        if (outcome.Succeeded()) EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                    }
                }
            }
        }
    }
    std::cout << downloads << " downloads, " << successes << " succeeded\n";
}

}  // namespace everybyte

TEST(AprsSweep, EveryByteAnAnswerBrokenOffAndSentAgain) { everybyte::Sweep(everybyte::BrokenOff, {false}); }
TEST(AprsSweep, EveryByteAnAnswerBrokenOffAndSentAgainEchoed) { everybyte::Sweep(everybyte::BrokenOff, {true}); }
TEST(AprsSweep, EveryByteStrayBytesAndCopies) { everybyte::Sweep(everybyte::StraysAndCopies, {false, true}); }

// A radio that names every piece, k = 1 to 43 at every piece, on both cables.
TEST(AprsSweep, EveryByteANamingRadioGetsOverAnyBreak) {
    AprsDownloadRig rig;
    MovingClockSample sample;
    const radiosim::AprsLists lists = EveryProtocolByte(everybyte::kFirst, everybyte::kSecond);
    for (const bool echo : {false, true}) {
        for (int piece = 1; piece <= everybyte::kPieces; ++piece) {
            for (std::size_t k = 1; k <= 43; ++k) {
                if (!sample.Next()) continue;
                AprsDownloadRig::Line line;
                line.radio = WithHeader(kHeaderPlans[0], echo, radiosim::LateReplyTiming(true, {}));
                radiosim::FaultRule rule = everybyte::OnPiece(Fault::BrokenOff, piece);
                rule.count = k;
                line.faults = {rule};
                const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                const std::string which =
                    std::string(echo ? "echo, " : "") + "piece " + std::to_string(piece) + ", k " + std::to_string(k);
                EXPECT_TRUE(outcome.Succeeded()) << which;
                EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
            }
        }
    }
}

// On a quiet line every header plan takes the frames the download asks, no more, whatever the data.
TEST(AprsSweep, EveryPlanTakesTheFramesAskedOnAQuietLine) {
    AprsDownloadRig rig;
    const radiosim::AprsLists data[] = {EveryProtocolByte(everybyte::kFirst, everybyte::kSecond),
                                        ShortTextsThenZeros(everybyte::kFirst, everybyte::kSecond),
                                        ShortTextsThenZeros(50, 50)};
    for (const HeaderForm& plan : kHeaderPlans) {
        for (const bool echo : {false, true}) {
            for (const std::size_t pieces : {std::size_t{0}, std::size_t{12}}) {
                for (const radiosim::AprsLists& lists : data) {
                    AprsDownloadRig::Line line;
                    line.radio = WithHeader(plan, echo, radiosim::LateReplyTiming(true, {}));
                    line.pieceLimit = pieces;
                    const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                    const std::string which = std::string(plan.name) + (echo ? ", echo" : "") +
                                              (pieces > 0 ? ", in pieces" : "") + ", " +
                                              std::to_string(lists.data1.size()) + " reports";
                    EXPECT_TRUE(outcome.Succeeded()) << which;
                    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                    const auto asked = FramesOfADownload(static_cast<int>(lists.data1.size()),
                                                         static_cast<int>(lists.data2.size()));
                    EXPECT_EQ(outcome.frames, asked.size()) << which;
                }
            }
        }
    }
}

}  // namespace
}  // namespace k230r
