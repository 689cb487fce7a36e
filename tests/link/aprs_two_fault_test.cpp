// A radio that names its pieces meets two faults in one download, each on the answer to one data
// piece's request: every pair of the faults a radio's answers meet (broken off and sent again, at
// once or with its rest a second later, stray bytes before or after, sent twice, sent again after
// the next frame, late, lost, split with its rest after a pause from 1 ms to 5 s, a misread
// request, a damaged header), over the pieces of lists of three and two reports whose data hold
// every marker byte, on both cables. No download succeeds with a piece that is not the radio's. CI
// runs a seeded sample of the pairs (K230R_SWEEP_SAMPLE=N draws N); K230R_WHOLE_SWEEPS=1 runs them
// all.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "aprs_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

using radiosim::Fault;
using std::chrono::milliseconds;

constexpr int kFirst = 3;
constexpr int kSecond = 2;
constexpr int kPieces = 8 * (kFirst + kSecond);
constexpr std::size_t kSampledPairs = 600;

struct PieceFault {
    std::string name;
    radiosim::FaultRule rule;  // its occurrence set per piece
    // > 0: the line pauses this long once it carried a piece's answer and its echo (within any
    // longer answer of the download).
    milliseconds rest{0};
};

std::vector<PieceFault> PieceFaults() {
    const auto rule = [](Fault fault) {
        return radiosim::FaultRule{.fault = fault, .frame = radiosim::FrameKind::Aprs, .firstAddress = 'M',
                                   .lastAddress = 'M'};
    };
    std::vector<PieceFault> faults;
    for (const std::size_t k : {std::size_t{1}, std::size_t{9}, std::size_t{13}, std::size_t{43}}) {
        radiosim::FaultRule broken = rule(Fault::BrokenOff);
        broken.count = k;
        faults.push_back({"broken off after " + std::to_string(k), broken});
    }
    // Broken off right after the bytes that name the piece, the line pausing once it carried 44
    // bytes: those look like a whole answer naming the piece where its data byte 24 is 0x06.
    radiosim::FaultRule named = rule(Fault::BrokenOff);
    named.count = 9;
    faults.push_back({"broken off after 9, the rest 1000 ms on", named, milliseconds(1000)});
    for (const Byte fill : {Byte{'M'}, Byte{0x06}}) {
        for (const Fault fault : {Fault::StrayBefore, Fault::StrayAfter}) {
            radiosim::FaultRule stray = rule(fault);
            stray.fill = fill;
            stray.count = 2;
            faults.push_back({std::string(fault == Fault::StrayBefore ? "strays before" : "strays after") + " " +
                                  std::to_string(fill),
                              stray});
        }
    }
    faults.push_back({"sent twice", rule(Fault::Twice)});
    faults.push_back({"sent again after the next frame", rule(Fault::TwiceAfterNext)});
    radiosim::FaultRule late = rule(Fault::Delay);
    late.delay = milliseconds(4700);
    faults.push_back({"late", late});
    faults.push_back({"lost", rule(Fault::Drop)});
    for (const milliseconds pause : {milliseconds(1), milliseconds(150), milliseconds(1000), milliseconds(5000)}) {
        for (const std::size_t at : {std::size_t{13}, std::size_t{30}}) {
            radiosim::FaultRule split = rule(Fault::Split);
            split.splitAt = at;
            split.delay = pause;
            faults.push_back({"split after " + std::to_string(at) + ", the rest " + std::to_string(pause.count()) + " ms on",
                              split});
        }
    }
    faults.push_back({"misread", rule(Fault::Misread)});
    faults.push_back({"a damaged header", rule(Fault::CorruptAddress)});
    return faults;
}

struct Pair {
    std::size_t first, second;  // faults
    int at, then;               // pieces, at < then
    bool echo;
};

// One download of the lists with the pair's two faults, over the pair's cable.
AprsDownloadRig::Outcome DownloadWith(AprsDownloadRig& rig, const std::vector<PieceFault>& faults, const Pair& pair,
                                      const radiosim::AprsLists& lists) {
    AprsDownloadRig::Line line;
    line.radio = WithHeader(kHeaderForms[0], pair.echo, radiosim::LateReplyTiming(true, {}));
    radiosim::FaultRule first = faults[pair.first].rule;
    first.occurrence = pair.at;
    radiosim::FaultRule second = faults[pair.second].rule;
    second.occurrence = pair.then;
    line.faults = {first, second};
    line.pause = std::max(faults[pair.first].rest, faults[pair.second].rest);
    if (line.pause > milliseconds(0)) line.pauseAfter = (pair.echo ? 10 : 0) + 44;
    return rig.Download(line, lists);
}

std::string Describe(const std::vector<PieceFault>& faults, const Pair& pair) {
    return std::string(pair.echo ? "echo, " : "") + faults[pair.first].name + " at piece " + std::to_string(pair.at) +
           ", " + faults[pair.second].name + " at piece " + std::to_string(pair.then);
}

TEST(AprsTwoFaults, ARadioThatNamesItsPiecesNeverEndsWithAWrongPiece) {
    const std::vector<PieceFault> faults = PieceFaults();
    std::vector<Pair> pairs;
    for (const bool echo : {false, true}) {
        for (std::size_t f = 0; f < faults.size(); ++f) {
            for (std::size_t g = 0; g < faults.size(); ++g) {
                for (int at = 1; at <= kPieces; ++at) {
                    for (int then = at + 1; then <= kPieces; ++then) pairs.push_back({f, g, at, then, echo});
                }
            }
        }
    }
    if (!WholeSweeps()) {
        std::mt19937_64 rng(96);
        std::shuffle(pairs.begin(), pairs.end(), rng);
        pairs.resize(std::min(pairs.size(), SweepSample(kSampledPairs)));
    }
    AprsDownloadRig rig;
    const radiosim::AprsLists lists = EveryProtocolByte(kFirst, kSecond);
    int successes = 0;
    for (const Pair& pair : pairs) {
        const AprsDownloadRig::Outcome outcome = DownloadWith(rig, faults, pair, lists);
        const std::string which = Describe(faults, pair);
        EXPECT_FALSE(outcome.ranAway) << which;
        EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
        if (!outcome.Succeeded()) continue;
        ++successes;
        EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
    }
    std::cout << pairs.size() << " downloads, " << successes << " succeeded\n";
    EXPECT_GT(successes, static_cast<int>(pairs.size()) / 2);
}

// Pairs the whole sweep once found wrong: a request misread the same way twice (its first send
// and the send again), a late answer and the next answer broken off on a cable that echoes, a
// piece misread right after another one, an answer broken off right after the bytes that name its
// piece with its rest a second later and nothing else in doubt on the line (the copy of an answer
// sent twice comes after that pause too).
TEST(AprsTwoFaults, PairsOnceTakenWrongEndRight) {
    const std::vector<PieceFault> faults = PieceFaults();
    const auto named = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find_if(faults.begin(), faults.end(), [&](const PieceFault& f) {
                                            return f.name == name;
                                        }) - faults.begin());
    };
    const Pair pairs[] = {
        {named("misread"), named("misread"), 1, 2, false},
        {named("misread"), named("misread"), 30, 31, false},
        {named("misread"), named("misread"), 7, 9, true},
        {named("misread"), named("misread"), 33, 34, false},
        {named("misread"), named("misread"), 24, 25, false},
        {named("late"), named("broken off after 13"), 19, 20, true},
        {named("broken off after 9, the rest 1000 ms on"), named("sent twice"), 8, 30, true},
        {named("split after 13, the rest 1 ms on"), named("broken off after 9, the rest 1000 ms on"), 15, 19, false},
    };
    AprsDownloadRig rig;
    const radiosim::AprsLists lists = EveryProtocolByte(kFirst, kSecond);
    for (const Pair& pair : pairs) {
        const AprsDownloadRig::Outcome outcome = DownloadWith(rig, faults, pair, lists);
        const std::string which = Describe(faults, pair);
        EXPECT_TRUE(outcome.Succeeded()) << which;
        EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
    }
}

}  // namespace
}  // namespace k230r
