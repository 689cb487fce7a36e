// A radio is taken to name no piece only on evidence that repeats, and a quiet line takes the
// frames the download asks whatever the reports hold: blank reports (all 0x00, 0xFF or 0x20) and
// reports equal to one another, under every header plan a radio writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aprs_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;

// `first` and `second` reports where every other one is blank with `blank`, and the others equal
// to one another.
radiosim::AprsLists BlankAndEqual(int first, int second, Byte blank) {
    radiosim::AprsLists l = ListsOf(first, second);
    int report = 0;
    for (auto* data : {&l.data1, &l.data2}) {
        for (auto& entry : *data) {
            if (report++ % 2 == 0) {
                entry.fill(blank);
            } else {
                entry = DataOf(7);
            }
        }
    }
    return l;
}

TEST(AprsEvidence, BlankAndEqualReportsTakeTheFramesAskedOnAQuietLine) {
    AprsDownloadRig rig;
    std::vector<radiosim::AprsLists> data;
    for (const Byte blank : {Byte{0x00}, Byte{0xFF}, Byte{0x20}}) {
        data.push_back(BlankAndEqual(3, 2, blank));
        data.push_back(BlankAndEqual(1, 3, blank));
        radiosim::AprsLists all = ListsOf(4, 2);
        for (auto* list : {&all.data1, &all.data2}) {
            for (auto& entry : *list) entry.fill(blank);
        }
        data.push_back(all);
    }
    for (const HeaderForm& plan : kHeaderPlans) {
        for (const bool echo : {false, true}) {
            for (std::size_t set = 0; set < data.size(); ++set) {
                const radiosim::AprsLists& lists = data[set];
                AprsDownloadRig::Line line;
                line.radio = WithHeader(plan, echo, radiosim::LateReplyTiming(true, {}));
                const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                const std::string which = std::string(plan.name) + (echo ? ", echo" : "") + ", data set " +
                                          std::to_string(set);
                EXPECT_TRUE(outcome.Succeeded()) << which;
                EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                const auto asked = FramesOfADownload(static_cast<int>(lists.data1.size()),
                                                     static_cast<int>(lists.data2.size()));
                EXPECT_EQ(outcome.frames, asked.size()) << which;
            }
        }
    }
}

// A radio that names its pieces: one answer's header damaged so that it names an earlier piece,
// and a later request of the same list misread as another piece. No download succeeds with a
// piece that is not the radio's.
TEST(AprsEvidence, ADamagedHeaderIsNoProofThatTheRadioNamesNoPiece) {
    AprsDownloadRig rig;
    const radiosim::AprsLists lists = EveryProtocolByte(3, 2);
    int successes = 0;
    for (const bool echo : {false, true}) {
        for (int damaged = 1; damaged <= 40; ++damaged) {
            // In CI the misread comes within four requests of the damaged answer, flipping one bit
            // of two (K230R_WHOLE_SWEEPS=1: within nine, three bits).
            const int within = WholeSweeps() ? 9 : 4;
            for (int misread = damaged + 1; misread <= std::min(40, damaged + within); ++misread) {
                for (const Byte mask : {Byte{0x40}, Byte{0x80}, Byte{0x20}}) {
                    if (mask == 0x20 && !WholeSweeps()) continue;
                    AprsDownloadRig::Line line;
                    line.radio = WithHeader(kHeaderForms[0], echo, radiosim::LateReplyTiming(true, {}));
                    line.faults.push_back({.fault = Fault::CorruptAddress, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                           .lastAddress = 'M', .occurrence = damaged});
                    line.faults.push_back({.fault = Fault::Misread, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                           .lastAddress = 'M', .occurrence = misread, .misreadMask = mask});
                    const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                    const std::string which = std::string(echo ? "echo, " : "") + "answer " + std::to_string(damaged) +
                                              " damaged, request " + std::to_string(misread) + " misread by " +
                                              std::to_string(mask);
                    EXPECT_FALSE(outcome.ranAway) << which;
                    if (!outcome.Succeeded()) continue;
                    ++successes;
                    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                }
            }
        }
    }
    EXPECT_GT(successes, 0);
}

// An answer broken off after its first bytes and sent again whole, the resend pausing where the
// first 44 bytes end: those look like one whole answer where the data hold 0x06 at the cut. The
// rest, after the pause, shows that the piece taken was no answer of its own, wherever it comes:
// right behind, mixed into the next frame's echo, after the list's closing quiet read (in the next
// list), or while the download's end waits for the line to stand clean.
TEST(AprsEvidence, TheRestOfABrokenAnswerReopensThePieceItCameAfter) {
    AprsDownloadRig rig;
    radiosim::AprsLists lists = ListsOf(3, 2);
    for (auto* list : {&lists.data1, &lists.data2}) {
        for (auto& entry : *list) entry.fill(0x06);
    }
    constexpr int kPieces = 8 * (3 + 2);
    int successes = 0;
    for (const bool echo : {false, true}) {
        for (const auto pause : {std::chrono::milliseconds(1), std::chrono::milliseconds(150), std::chrono::milliseconds(1000)}) {
            for (int piece = 1; piece <= kPieces; ++piece) {
                for (const std::size_t cut : {std::size_t{10}, std::size_t{20}, std::size_t{33}}) {
                    AprsDownloadRig::Line line;
                    line.radio = WithHeader(kHeaderForms[0], echo, radiosim::LateReplyTiming(true, {}));
                    radiosim::FaultRule rule{.fault = Fault::BrokenOff, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                             .lastAddress = 'M', .occurrence = piece};
                    rule.count = cut;
                    line.faults = {rule};
                    line.pauseAfter = (echo ? 10 : 0) + 44;
                    line.pause = pause;
                    const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                    const std::string which = std::string(echo ? "echo, " : "") + "piece " + std::to_string(piece) +
                                              " broken off after " + std::to_string(cut) + ", a pause of " +
                                              std::to_string(pause.count()) + " ms";
                    EXPECT_FALSE(outcome.ranAway) << which;
                    if (!outcome.Succeeded()) continue;
                    ++successes;
                    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                }
            }
        }
    }
    EXPECT_GT(successes, 0);
}

// A radio that names its pieces splits one answer after its first 13 bytes and sends the rest
// past every time-out of the read waiting for it: the download gets over it and takes every piece
// as the radio holds it. A radio that holds its answers back behind that rest past the download's
// bound (16 s) is given up, and nothing wrong is handed over.
TEST(AprsEvidence, ARestPastTheTimeOutEndsRight) {
    AprsDownloadRig rig;
    const radiosim::AprsLists lists = EveryProtocolByte(3, 2);
    for (const bool echo : {false, true}) {
        for (const int ms : {4700, 8250, 9000, 12000, 16000}) {
            for (const int piece : {1, 8, 9, 24, 25, 40}) {
                AprsDownloadRig::Line line;
                line.radio = WithHeader(kHeaderForms[0], echo, radiosim::LateReplyTiming(true, {}));
                line.faults = {{.fault = Fault::Split, .frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M',
                                .occurrence = piece, .delay = std::chrono::milliseconds(ms), .splitAt = 13}};
                const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                const std::string which = std::string(echo ? "echo, " : "") + "piece " + std::to_string(piece) +
                                          ", the rest " + std::to_string(ms) + " ms on";
                EXPECT_FALSE(outcome.ranAway) << which;
                if (ms < AprsDownload::kReplyBoundMs) {
                    EXPECT_TRUE(outcome.Succeeded()) << which << ": " << ::testing::PrintToString(outcome.texts);
                }
                if (outcome.Succeeded()) EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
            }
        }
    }
}

}  // namespace
}  // namespace k230r
