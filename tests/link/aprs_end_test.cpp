// How a download ends. On a clean line it ends with its last answer. The line is watched after
// the last list, as long as a read waits for the rest of an answer, only where a byte gives cause:
// bytes taken that could also be an answer broken off and the start of it sent again, or doubt
// on the line before. A piece taken starts the bound again, so the watch never runs into it, and
// a quiet line seen once the bound ran out confirms nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "aprs_fixture.h"
#include "radiosim/aprs_reports.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;
using std::chrono::milliseconds;

// `first` and `second` reports whose last piece holds 0x06 throughout: an answer to it broken off
// after 33 bytes or fewer and sent again looks whole where its first 44 bytes end.
radiosim::AprsLists LastPieceOfAcks(int first, int second) {
    radiosim::AprsLists l = ShortTextsThenZeros(first, second);
    auto& last = second > 0 ? l.data2.back() : l.data1.back();
    std::fill(last.end() - 32, last.end(), Byte{0x06});
    return l;
}

radiosim::FaultRule OnPiece(Fault fault, int nth) {
    return {.fault = fault, .frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M', .occurrence = nth};
}

// The answer to the `nth` request of a piece broken off after `cut` bytes and sent again, the rest
// of the answer sent again `rest` later.
void BreakAnAnswer(AprsDownloadRig::Line& line, int nth, std::size_t cut, milliseconds rest) {
    radiosim::FaultRule broken = OnPiece(Fault::BrokenOff, nth);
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
        {"the last piece broken off right after the bytes naming it, its rest 150 ms later", 3, 2, 0, false, 9, milliseconds(150), true},
        {"the last piece broken off right after the bytes naming it, its rest 4 s later", 1, 0, 0, false, 9, milliseconds(4000), true},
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
                if (c.cut > 0) BreakAnAnswer(line, pieces, c.cut, c.rest);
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
                // a few tenths (and on a moving clock the adapter's latency and the calls' cost of
                // each exchange).
                const milliseconds cost = milliseconds(c.lostPiece > 0 ? 4600 : 0) + (c.watched ? milliseconds(4500) : milliseconds(0));
                EXPECT_GE(outcome.lineTime, cost) << which;
                EXPECT_LT(outcome.lineTime, cost + milliseconds(c.cut > 0 ? 5000 : 500) + radiosim::RigClockAllowance(outcome.frames))
                    << which;
            }
        }
    }
}

// On a clean line the download ends with its last answer, whatever the radio writes in its headers
// and whatever the reports hold, but where the radio's own headers make an answer read two ways:
// one that names no piece and writes the entry between zeros (entry 77's answers begin 'M' 00 00
// 00 'M' 00 00 00 in the first list, and in the second where the offset comes least significant
// byte first: 'M' 80 00 00 'M' 80 00 00 at offset 128). Every header plan, both cables, reports
// shaped as a radio keeps them, short texts, random bytes and blank ones (0x00, 0xFF, blanks). CI
// downloads up to 80 + 80 reports; K230R_WHOLE_SWEEPS=1 up to 256 + 256.
TEST(AprsEnd, ACleanLineIsWatchedOnlyWhereTheRadiosHeadersReadTwoWays) {
    struct Size {
        int first, second;
    };
    std::vector<Size> sizes = {{1, 0}, {5, 3}, {80, 80}};
    if (WholeSweeps()) sizes.insert(sizes.end(), {{49, 0}, {0, 78}, {256, 0}, {256, 256}});
    const auto random = [](int first, int second) {
        radiosim::AprsLists l = ListsOf(first, second);
        std::mt19937 rng(static_cast<unsigned>(first * 1000 + second));
        for (auto* data : {&l.data1, &l.data2}) {
            for (auto& entry : *data) {
                for (Byte& b : entry) b = static_cast<Byte>(rng());
            }
        }
        return l;
    };
    const auto blank = [](int first, int second, Byte fill) {
        radiosim::AprsLists l = ListsOf(first, second);
        for (auto* data : {&l.data1, &l.data2}) {
            for (auto& entry : *data) entry.fill(fill);
        }
        return l;
    };
    AprsDownloadRig rig;
    MovingClockSample sample;
    int downloads = 0;
    std::map<std::string, int> watchedByPlan;
    for (const Size& size : sizes) {
        const std::pair<const char*, radiosim::AprsLists> data[] = {
            {"real-shaped", radiosim::RealShapedReports(size.first, size.second)},
            {"short texts", ShortTextsThenZeros(size.first, size.second)},
            {"random", random(size.first, size.second)},
            {"0x00", blank(size.first, size.second, 0x00)},
            {"0xFF", blank(size.first, size.second, 0xFF)},
            {"blanks", blank(size.first, size.second, 0x20)},
        };
        for (std::size_t plan = 0; plan < kHeaderPlans.size(); ++plan) {
            using radiosim::AprsHeaderForm;
            const AprsHeaderForm form = kHeaderPlans[plan].form;
            const bool entryBetweenZeros = form == AprsHeaderForm::EntryZeroOffset ||
                                           form == AprsHeaderForm::OffsetLsbFirst || form == AprsHeaderForm::OffsetAsPiece;
            const bool readsTwoWays = (entryBetweenZeros && size.first > 77) ||
                                      (form == AprsHeaderForm::OffsetLsbFirst && size.second > 77);
            for (const bool echo : {false, true}) {
                for (const auto& [what, lists] : data) {
                    if (!sample.Next()) continue;
                    AprsDownloadRig::Line line;
                    line.radio = WithHeader(kHeaderPlans[plan], echo, radiosim::LateReplyTiming(true, {}));
                    const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                    const std::string which = std::string(kHeaderPlans[plan].name) + (echo ? ", echo, " : ", ") + what +
                                              ", " + std::to_string(size.first) + " + " + std::to_string(size.second);
                    ++downloads;
                    EXPECT_TRUE(outcome.Succeeded()) << which;
                    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                    // The last answer takes a few milliseconds (a tenth of a second where it looks
                    // like a copy of one before), the watch 4.5 s, between the last frame and "END".
                    const bool watched = outcome.endWait > std::chrono::seconds(2);
                    watchedByPlan[kHeaderPlans[plan].name] += watched ? 1 : 0;
                    // On a moving clock the answers of entry 77 may stand clean before the end: the
                    // line is then not watched, but never without that cause.
                    if (radiosim::RigClockIsStill()) {
                        EXPECT_EQ(watched, readsTwoWays) << which;
                    } else {
                        EXPECT_TRUE(!watched || readsTwoWays) << which;
                    }
                }
            }
        }
    }
    std::cout << downloads << " downloads\n";
    for (const auto& [plan, watched] : watchedByPlan) std::cout << "  " << plan << ": " << watched << " watched\n";
}

// On a clean line a download asks each frame of the protocol once, in its order, whatever its size:
// no frame is asked again and none added, on both cables, from a radio that names its pieces and one
// that names none. CI downloads 100 reports and more only from a radio that names its pieces over a
// cable that does not echo; K230R_WHOLE_SWEEPS=1 every size every way.
TEST(AprsEnd, ACleanLineAsksEachFrameOnce) {
    struct Size {
        int first, second;
    };
    for (const Size size : {Size{0, 0}, Size{1, 0}, Size{49, 0}, Size{100, 0}, Size{256, 0}, Size{256, 256}}) {
        const bool everyWay = WholeSweeps() || size.first + size.second < 100;
        for (const bool naming : {true, false}) {
            for (const bool echo : {false, true}) {
                if (!everyWay && (!naming || echo)) continue;
                SCOPED_TRACE(std::to_string(size.first) + " + " + std::to_string(size.second) + (naming ? "" : ", no piece named") +
                             (echo ? ", echo" : ""));
                AprsWorld w(WithHeader(kHeaderForms[naming ? 0 : 1], echo, radiosim::LateReplyTiming(true, {})),
                            radiosim::RealShapedReports(size.first, size.second));
                ASSERT_TRUE(w.Download());
                EXPECT_TRUE(w.Succeeded());
                EXPECT_EQ(w.DifferenceFromRadio(), "");
                EXPECT_EQ(w.Frames(), FramesOfADownload(size.first, size.second));
            }
        }
    }
}

// On a clean line, at every size and under every header plan, on both cables, a download takes the
// frames the protocol asks and no more, and the radio's reports; the line time of each is printed
// (and written to K230R_OUTCOME_DUMP), so that two builds compare to the microsecond. CI: up to 5
// reports; K230R_WHOLE_SWEEPS=1 every size.
TEST(AprsEnd, ACleanLineTakesTheFramesAskedAtEverySize) {
    struct Size {
        int first, second;
    };
    AprsDownloadRig rig;
    for (const Size size : {Size{0, 0}, Size{1, 0}, Size{5, 0}, Size{49, 0}, Size{100, 0}, Size{256, 0}, Size{256, 256}}) {
        if (!WholeSweeps() && size.first > 5) continue;
        const radiosim::AprsLists lists = radiosim::RealShapedReports(size.first, size.second);
        for (const HeaderForm& plan : kHeaderPlans) {
            for (const bool echo : {false, true}) {
                AprsDownloadRig::Line line;
                line.radio = WithHeader(plan, echo, radiosim::LateReplyTiming(true, {}));
                const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                const std::string which = std::to_string(size.first) + " + " + std::to_string(size.second) + " reports, " +
                                          plan.name + (echo ? ", echo" : "");
                EXPECT_TRUE(outcome.Succeeded()) << which;
                EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                EXPECT_EQ(outcome.frames, FramesOfADownload(size.first, size.second).size()) << which;
                std::cout << which << ": " << outcome.frames << " frames, "
                          << std::chrono::duration_cast<std::chrono::microseconds>(outcome.lineTime).count() << " us\n";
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
                    BreakAnAnswer(line, 8 + 2, cut, milliseconds(rest));  // the last piece's third send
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

// A radio breaks one piece's answer off after any of its first 43 bytes and sends it again whole,
// the rest of the answer sent again 0.1 to 4.4 s after its first 44 bytes, and the byte that ends
// those 44 bytes is 0x06: they look like one whole answer wherever that byte is the piece's data
// (a cut after 2 to 33 bytes) or a header that holds 0x06. The piece is the last of the first
// list (the download's last, or with the second list after it), the last of the second list, or
// one inside the first list; the radio names its pieces (its headers repeat the request, whole or
// with its last byte zero) or names none (zeros, or 0x06 throughout); both cables. No download
// succeeds with a piece that is not the radio's, and a radio that names its pieces gets over every
// cut. CI runs every cut with one of the pauses in turn, every pause after a cut after 9 bytes
// (the bytes that name the piece); K230R_WHOLE_SWEEPS=1 runs every cut with every pause.
TEST(AprsEnd, EveryCutThatLooksLikeAWholeAnswerIsCaught) {
    struct Target {
        const char* what;
        int first, second;
        int piece;  // counting the pieces of both lists in turn, from 1
    };
    const Target targets[] = {
        {"the last piece of the first list, the download's last", 2, 0, 16},
        {"a piece inside the first list", 3, 2, 10},
        {"the last piece of the first list", 3, 2, 24},
        {"the last piece of the second list", 3, 2, 40},
    };
    const HeaderForm radios[] = {
        kHeaderForms[0],
        kHeaderForms[6],
        kHeaderForms[1],
        {"0x06 throughout", radiosim::AprsHeaderForm::Request, Byte{0x06}, {false, false}},
    };
    constexpr int kRestsMs[] = {100, 150, 300, 1000, 2500, 4000, 4400};
    constexpr std::size_t kNamingBytes = 9;  // 'M', the list byte, entry and offset
    AprsDownloadRig rig;
    int downloads = 0;
    int successes = 0;
    int wrong = 0;
    int configuration = 0;
    for (const Target& target : targets) {
        for (std::size_t cut = 1; cut <= 43; ++cut) {
            radiosim::AprsLists lists = ListsOf(target.first, target.second);
            const std::size_t piece = static_cast<std::size_t>(target.piece - 1);
            const std::size_t firstPieces = 8 * lists.data1.size();
            auto& entry = piece < firstPieces ? lists.data1[piece / 8] : lists.data2[(piece - firstPieces) / 8];
            // The answer's byte 43 - cut ends the first 44 bytes on the line; bytes 10 to 41 are data.
            if (cut >= 2 && cut <= 33) entry[piece % 8 * 32 + (33 - cut)] = 0x06;
            for (const HeaderForm& radio : radios) {
                const bool naming = radio.names[0] && radio.names[1];
                for (const bool echo : {false, true}) {
                    const int inTurn = configuration++ % static_cast<int>(std::size(kRestsMs));
                    for (const int rest : kRestsMs) {
                        if (!WholeSweeps() && cut != kNamingBytes && rest != kRestsMs[inTurn]) continue;
                        AprsDownloadRig::Line line;
                        line.radio = WithHeader(radio, echo, radiosim::LateReplyTiming(true, {}));
                        BreakAnAnswer(line, target.piece, cut, milliseconds(rest));
                        const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                        const std::string which = std::string(target.what) + ", " + radio.name + (echo ? ", echo" : "") +
                                                  ", broken off after " + std::to_string(cut) + ", the rest " +
                                                  std::to_string(rest) + " ms later";
                        ++downloads;
                        EXPECT_FALSE(outcome.ranAway) << which;
                        EXPECT_EQ(outcome.handedOver, outcome.Succeeded() ? 1 : 0) << which;
                        if (naming) EXPECT_TRUE(outcome.Succeeded()) << which << ": " << ::testing::PrintToString(outcome.texts);
                        if (!outcome.Succeeded()) continue;
                        ++successes;
                        wrong += outcome.differences.empty() ? 0 : 1;
                        EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                    }
                }
            }
        }
    }
    std::cout << downloads << " downloads, " << successes << " succeeded, " << wrong << " of them wrong\n";
}

// A radio that answers a byte every 50 ms (a piece's answer takes 2.2 s) meets one stray byte
// before or after one piece's answer, on both cables: the download asks again at most for the
// pieces whose answers it took within the clean time before (the one answer the stray came with,
// and those a rest of an answer could still come after), not from the list's first piece, and
// takes the radio's reports.
TEST(AprsEnd, AStrayByteOnASlowLineCostsOnlyTheAnswersOfTheCleanTime) {
    AprsDownloadRig rig;
    const radiosim::AprsLists lists = radiosim::RealShapedReports(16, 0);
    const milliseconds byteTime(50);
    for (const bool echo : {false, true}) {
        AprsDownloadRig::Line line;
        line.radio = WithHeader(kHeaderForms[0], echo);
        line.radio.answerByteTime = byteTime;
        const AprsDownloadRig::Outcome clean = rig.Download(line, lists);
        ASSERT_TRUE(clean.Succeeded());
        // The pieces a clean download takes within the clean time: a piece's exchange is its answer's
        // 44 bytes at the radio's pace, and the request before it.
        const std::size_t ofTheCleanTime =
            static_cast<std::size_t>(milliseconds(kListCleanAfterMs) / (44 * byteTime)) + 1;
        for (const Fault fault : {Fault::StrayBefore, Fault::StrayAfter}) {
            for (const std::optional<Byte> fill : {std::optional<Byte>(), std::optional<Byte>(Byte{'M'}), std::optional<Byte>(Byte{0x06})}) {
                for (const int piece : {2, 60, 100, 128}) {
                    radiosim::FaultRule stray = OnPiece(fault, piece);
                    stray.fill = fill;
                    line.faults = {stray};
                    const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
                    const std::string which = std::string(echo ? "echo, " : "") +
                                              (fault == Fault::StrayBefore ? "a stray byte before piece " : "a stray byte after piece ") +
                                              std::to_string(piece) + (fill ? ", byte " + std::to_string(*fill) : ", a random byte");
                    EXPECT_TRUE(outcome.Succeeded()) << which;
                    EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
                    EXPECT_LE(outcome.frames, clean.frames + ofTheCleanTime) << which;
                }
            }
        }
    }
}

// A radio that sends a byte every 20, 50 or 90 ms breaks a piece's answer off after any of its
// first 43 bytes and sends it again whole, the rest of the answer sent again at once or up to 4.5 s
// after its first 44 bytes, the byte that ends those 0x06 where the piece's data put it: on a cable
// that echoes, the bytes that come after the next frame went (the rest, held back with the echo
// behind it) are that frame's echo only where they are its bytes. The pieces at the start, the end
// and inside each list of 2 + 1 reports, from a radio that names its pieces and one that names
// none, on both cables: no download ends with a piece that is not the radio's. CI runs three
// downloads once taken wrong and one cut of each piece in turn; K230R_WHOLE_SWEEPS=1 runs every cut
// with every rest.
TEST(AprsEnd, ASlowRadiosCutAnswerIsNeverTakenForAnEcho) {
    struct Case {
        int piece;  // counting the pieces of both lists in turn, from 1
        std::size_t cut;
        int byteMs;
        int rest;
        std::size_t radio;
        bool echo;
    };
    const HeaderForm radios[] = {kHeaderForms[0], kHeaderForms[1]};
    std::vector<int> rests = {0, 500, 1000, 2000, 3000};
    for (int ms = 3500; ms <= 4500; ms += 50) rests.push_back(ms);
    std::vector<Case> cases;
    if (WholeSweeps()) {
        for (const int piece : {1, 8, 9, 16, 20, 24}) {
            for (std::size_t cut = 1; cut <= 43; ++cut) {
                for (const int byteMs : {20, 50, 90}) {
                    for (const int rest : rests) {
                        for (std::size_t radio = 0; radio < std::size(radios); ++radio) {
                            for (const bool echo : {false, true}) cases.push_back({piece, cut, byteMs, rest, radio, echo});
                        }
                    }
                }
            }
        }
    } else {
        cases = {{20, 13, 50, 4060, 0, true}, {20, 13, 20, 4400, 0, true}, {20, 13, 90, 3800, 0, true}};
        int turn = 0;
        for (const int piece : {1, 8, 9, 16, 20, 24}) {
            cases.push_back({piece, static_cast<std::size_t>(1 + turn * 7 % 43), 20 + 35 * (turn % 3),
                             rests[static_cast<std::size_t>(turn) * 5 % rests.size()], static_cast<std::size_t>(turn % 2), true});
            ++turn;
        }
    }
    AprsDownloadRig rig;
    int successes = 0;
    int wrong = 0;
    for (const Case& c : cases) {
        // The byte that ends the first 44 bytes on the line is 0x06 where the piece's data put it:
        // they look like one whole answer.
        radiosim::AprsLists lists = ListsOf(2, 1);
        const std::size_t piece = static_cast<std::size_t>(c.piece - 1);
        auto& entry = piece < 16 ? lists.data1[piece / 8] : lists.data2[(piece - 16) / 8];
        if (c.cut >= 2 && c.cut <= 33) entry[piece % 8 * 32 + (33 - c.cut)] = 0x06;
        AprsDownloadRig::Line line;
        line.radio = WithHeader(radios[c.radio], c.echo);
        line.radio.answerByteTime = milliseconds(c.byteMs);
        BreakAnAnswer(line, c.piece, c.cut, milliseconds(c.rest));
        const AprsDownloadRig::Outcome outcome = rig.Download(line, lists);
        const std::string which = std::string(radios[c.radio].name) + (c.echo ? ", echo" : "") + ", a byte every " +
                                  std::to_string(c.byteMs) + " ms, piece " + std::to_string(c.piece) +
                                  " broken off after " + std::to_string(c.cut) + ", the rest " + std::to_string(c.rest) +
                                  " ms later";
        EXPECT_FALSE(outcome.ranAway) << which;
        if (!outcome.Succeeded()) continue;
        ++successes;
        wrong += outcome.differences.empty() ? 0 : 1;
        EXPECT_EQ(outcome.differences, std::vector<std::string>{}) << which;
    }
    std::cout << cases.size() << " downloads, " << successes << " succeeded, " << wrong << " of them wrong\n";
}

}  // namespace
}  // namespace k230r
