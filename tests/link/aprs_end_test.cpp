// How a download ends. On a clean line it ends with its last answer. The line is watched after
// the last list, as long as a read waits for the rest of an answer, only where a byte gives cause:
// bytes taken that could also be an answer broken off and the start of it sent again, or doubt
// on the line before. A piece taken starts the bound again, so the watch never runs into it, and
// a quiet line seen once the bound ran out confirms nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "aprs_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;
using std::chrono::milliseconds;

// `first` and `second` reports whose last piece holds 0x06 throughout: an answer to it broken off
// after 10 to 33 bytes and sent again looks whole where its first 44 bytes end.
radiosim::AprsLists LastPieceOfAcks(int first, int second) {
    radiosim::AprsLists l = ShortTextsThenZeros(first, second);
    auto& last = second > 0 ? l.data2.back() : l.data1.back();
    std::fill(last.end() - 32, last.end(), Byte{0x06});
    return l;
}

radiosim::FaultRule OnPiece(Fault fault, int nth) {
    return {.fault = fault, .frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M', .occurrence = nth};
}

// The last piece's answer broken off after `cut` bytes and sent again, the rest of the answer sent
// again `rest` later, on its `send`-th send.
void BreakTheLastAnswer(AprsDownloadRig::Line& line, int pieces, int send, std::size_t cut, milliseconds rest) {
    radiosim::FaultRule broken = OnPiece(Fault::BrokenOff, pieces + send - 1);
    broken.count = cut;
    line.faults.push_back(broken);
    line.pauseAfter = (line.radio.echo ? 10 : 0) + 44;
    line.pause = rest;
}

TEST(AprsEnd, TheLineIsWatchedOnlyWhereAByteGivesCause) {
    AprsDownloadRig rig;
    struct Case {
        const char* what;
        int first, second;
        int lostPiece = 0;   // a piece's first answer lost: doubt on the line
        bool damaged = false;  // the last answer's header names another piece
        std::size_t cut = 0;  // the last piece's answer broken off, its rest `rest` later
        milliseconds rest{0};
        bool watched;
    };
    const Case cases[] = {
        {"a quiet line, one report", 1, 0, 0, false, 0, {}, false},
        {"a quiet line, both lists", 3, 2, 0, false, 0, {}, false},
        {"a first answer lost", 3, 2, 1, false, 0, {}, true},
        {"the last answer lost", 3, 2, 40, false, 0, {}, true},
        {"the last answer's header damaged", 3, 2, 0, true, 0, {}, true},
        {"the last piece read two ways, its rest 1 s later", 1, 0, 0, false, 10, milliseconds(1000), true},
        {"the last piece read two ways, its rest 4 s later", 3, 2, 0, false, 33, milliseconds(4000), true},
        {"the last piece read two ways, its rest 4.4 s later", 1, 0, 0, false, 21, milliseconds(4400), true},
    };
    for (const Case& c : cases) {
        for (const bool naming : {true, false}) {
            // A radio that names no piece gives a lost answer up (nothing tells where a late one
            // goes), and has no header to damage.
            if (!naming && (c.lostPiece > 0 || c.damaged)) continue;
            for (const bool echo : {false, true}) {
                AprsDownloadRig::Line line;
                line.radio = WithHeader(kHeaderForms[naming ? 0 : 1], echo, radiosim::LateReplyTiming(true, {}));
                if (c.lostPiece > 0) line.faults.push_back(OnPiece(Fault::Drop, c.lostPiece));
                const int pieces = 8 * (c.first + c.second);
                if (c.damaged) line.faults.push_back(OnPiece(Fault::CorruptAddress, pieces));
                if (c.cut > 0) BreakTheLastAnswer(line, pieces, 1, c.cut, c.rest);
                const AprsDownloadRig::Outcome outcome = rig.Download(line, LastPieceOfAcks(c.first, c.second));
                const std::string which = std::string(c.what) + (naming ? "" : ", no piece named") + (echo ? ", echo" : "");
                EXPECT_TRUE(outcome.Succeeded()) << which << ": " << ::testing::PrintToString(outcome.texts);
                EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                const std::size_t asked = FramesOfADownload(c.first, c.second).size();
                // A lost answer costs its frame again; a rest caught, the pieces it may belong to.
                if (c.cut > 0) {
                    EXPECT_GT(outcome.frames, asked) << which;
                } else {
                    EXPECT_EQ(outcome.frames, asked + (c.lostPiece > 0 ? 1 : 0)) << which;
                }
                if (c.cut > 0) EXPECT_GT(outcome.lineTime, c.rest) << which << ": the rest came after the end";
                // A time-out costs 4.6 s; the watch the 4.5 s a read waits for the rest of an
                // answer; the rest of the line at 921600 baud and the quiet reads after each list,
                // a few tenths.
                const milliseconds cost = milliseconds(c.lostPiece > 0 ? 4600 : 0) + (c.watched ? milliseconds(4500) : milliseconds(0));
                EXPECT_GE(outcome.lineTime, cost) << which;
                EXPECT_LT(outcome.lineTime, cost + milliseconds(c.cut > 0 ? 5000 : 500)) << which;
            }
        }
    }
}

// A radio that answers 50 to 99 ms a byte loses the last piece's first two sends and breaks off
// its answer to the third after 10 to 33 bytes, sending it again with the rest 2 to 4 s later: the
// piece is taken late in the bound that ran from its first send, and the watch after it, which a
// piece taken starts again, catches the rest. On both cables, no download ends with a wrong piece.
TEST(AprsEnd, APieceTakenLateIsWatchedInABoundOfItsOwn) {
    AprsDownloadRig rig;
    const radiosim::AprsLists lists = LastPieceOfAcks(1, 0);
    int downloads = 0;
    int successes = 0;
    for (const bool echo : {false, true}) {
        for (const int ms : {50, 60, 70, 80, 90, 99}) {
            for (std::size_t cut = 10; cut <= 33; ++cut) {
                for (const int rest : {2000, 3000, 4000}) {
                    AprsDownloadRig::Line line;
                    line.radio = WithHeader(kHeaderForms[0], echo);
                    line.radio.answerByteTime = milliseconds(ms);
                    line.faults = {OnPiece(Fault::Drop, 8), OnPiece(Fault::Drop, 9)};
                    BreakTheLastAnswer(line, 8, 3, cut, milliseconds(rest));
                    const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                    const std::string which = std::string(echo ? "echo, " : "") + std::to_string(ms) + " ms a byte, broken off after " +
                                              std::to_string(cut) + ", the rest " + std::to_string(rest) + " ms later";
                    ++downloads;
                    EXPECT_FALSE(outcome.ranAway) << which;
                    if (!outcome.Succeeded()) continue;
                    ++successes;
                    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                }
            }
        }
    }
    std::cout << downloads << " downloads, " << successes << " succeeded\n";
    EXPECT_EQ(successes, downloads);
}

}  // namespace
}  // namespace k230r
