// The report download against a radio's answers that come twice, answer a piece the radio misread,
// carry stray bytes around them, come late or in pieces, and headers that name the pieces for a
// while only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aprs_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;

radiosim::FaultRule OnPiece(Fault fault, int nth) {
    return {.fault = fault, .frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M', .occurrence = nth};
}

// A radio that names every piece sends one piece's answer twice, the copy arriving as the next
// frame goes out (or at once, right behind it): the copy is never stored as another piece.
TEST(AprsAnswers, AnAnswerSentTwiceIsStoredOnce) {
    for (const Fault fault : {Fault::TwiceAfterNext, Fault::Twice}) {
        for (const bool echo : {false, true}) {
            for (const int piece : {1, 2, 3, 9, 16, 17, 18}) {
                SCOPED_TRACE(std::string(radiosim::FaultName(fault)) + (echo ? ", echo" : "") + ", piece " +
                             std::to_string(piece));
                AprsWorld w(WithHeader(kHeaderForms[0], echo, radiosim::LateReplyTiming(true, {})), ListsOf(2, 2));
                w.world.radio.AddFault(OnPiece(fault, piece));
                ASSERT_TRUE(w.Download());
                EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
                EXPECT_EQ(w.DifferenceFromRadio(), "");
            }
        }
    }
}

// A radio that names every piece misreads one request as another piece (one bit of the offset)
// and answers that piece, named as it: the answer is not stored where it was asked, and the
// piece is asked again.
TEST(AprsAnswers, AnAnswerToAMisreadRequestIsNotStoredForThePieceAsked) {
    for (const int second : {1, 2}) {
        for (const bool echo : {false, true}) {
            for (int piece = 1; piece <= 8 * (2 + second); ++piece) {
                SCOPED_TRACE("lists of 2 and " + std::to_string(second) + (echo ? ", echo" : "") + ", piece " +
                             std::to_string(piece));
                AprsWorld w(WithHeader(kHeaderForms[0], echo), ListsOf(2, second));
                w.world.radio.AddFault(OnPiece(Fault::Misread, piece));
                ASSERT_TRUE(w.Download());
                EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
                EXPECT_EQ(w.DifferenceFromRadio(), "");
            }
        }
    }
}

// A radio that repeats the request in the header of its first answers and writes zeros there
// after, as one that numbers its storage slots does, downloads whole on a quiet line. Where it
// had named pieces of two entries and at two offsets, the first answer that names none may be a
// header changed on the line, and that piece is asked again once.
TEST(AprsAnswers, AHeaderThatStopsNamingThePiecesDownloadsWholeOnAQuietLine) {
    for (const int named : {1, 2, 9, 17, 30}) {
        for (const bool echo : {false, true}) {
            SCOPED_TRACE("named for " + std::to_string(named) + " answers" + (echo ? ", echo" : ""));
            radiosim::RadioOptions options;
            options.echo = echo;
            options.aprsHeaderForm = radiosim::AprsHeaderForm::RequestThenZeros;
            options.aprsNamingAnswers = named;
            AprsWorld w(options, ListsOf(3, 2));
            ASSERT_TRUE(w.Download());
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
            EXPECT_EQ(w.DifferenceFromRadio(), "");
            EXPECT_LE(w.Frames().size(), FramesOfADownload(3, 2).size() + 1);
        }
    }
}

// On an echoing cable a stray 'M' after one answer stands before the echo of the next frame, and
// the data of the piece that frame asks hold 0x06 where a whole answer starting at the stray byte
// would end: the echo is still found, and the stray byte puts the answer before it in doubt, so
// that piece is asked again, once.
TEST(AprsAnswers, AStrayByteBeforeTheEchoNeverHidesIt) {
    for (const HeaderForm& form : {kHeaderForms[0], kHeaderForms[1]}) {
        for (const int before : {1, 2, 8, 16, 17}) {
            SCOPED_TRACE(std::string(form.name) + ", after answer " + std::to_string(before));
            radiosim::AprsLists lists = ListsOf(2, 1);
            // The piece asked after answer `before` (its index counted from 0): its data byte 22
            // ends a whole answer that would start at the stray byte.
            const auto next = static_cast<std::size_t>(before);
            auto& data = next < 16 ? lists.data1[next / 8] : lists.data2[0];
            data[next % 8 * 32 + 22] = 0x06;
            AprsWorld w(WithHeader(form, true, radiosim::LateReplyTiming(true, {})), lists);
            radiosim::FaultRule rule = OnPiece(Fault::StrayAfter, before);
            rule.fill = 'M';
            w.world.radio.AddFault(rule);
            ASSERT_TRUE(w.Download());
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
            EXPECT_EQ(w.DifferenceFromRadio(), "");
            // The piece in doubt goes again (once the stray byte shows, right behind its answer,
            // before the next frame's echo or in the quiet read that ends its list), and so do
            // the pieces taken before it since the line was last seen clean, and the next one.
            const std::vector<std::string> asked = FramesOfADownload(2, 1);
            const std::string inDoubt = *(std::find(asked.begin(), asked.end(), "M0 0 0") + (before - 1));
            const std::vector<std::string> frames = w.Frames();
            EXPECT_EQ(std::count(frames.begin(), frames.end(), inDoubt), 2);
            EXPECT_LE(frames.size(), asked.size() + static_cast<std::size_t>(before) + 1);
            std::vector<std::string> firstSent;
            for (const std::string& frame : frames) {
                if (std::find(firstSent.begin(), firstSent.end(), frame) == firstSent.end()) firstSent.push_back(frame);
            }
            EXPECT_EQ(firstSent, asked);
        }
    }
}

// On an echoing cable the answer to a piece comes past its time-out, as the piece is asked again,
// and the port hands it over a byte at a time: its first ten bytes are the frame sent, and its
// first data byte is the radio's "again" or "busy playing" answer. No part of a late answer is
// ever taken for an answer of its own.
TEST(AprsAnswers, ALateAnswerArrivingInPiecesIsNeverCutIntoAnEchoAndAShortAnswer) {
    for (const Byte first : {Byte{0x0A}, Byte{0x0B}}) {
        int played = 0;
        for (int delay = 4400; delay <= 6000; delay += 20) {
            SCOPED_TRACE("first data byte " + std::to_string(first) + ", late by " + std::to_string(delay) + " ms");
            radiosim::AprsLists lists = ListsOf(2, 0);
            lists.data1[0][32] = first;
            AprsWorld w(WithHeader(kHeaderForms[0], true, radiosim::LateReplyTiming(true, {})), lists);
            w.world.simulatedPort.pieceLimit = 1;
            radiosim::FaultRule rule = OnPiece(Fault::Delay, 2);
            rule.delay = std::chrono::milliseconds(delay);
            w.world.radio.AddFault(rule);
            ASSERT_TRUE(w.Download());
            played += w.world.notifier.texts().front() == AprsDownload::kPlayingText ? 1 : 0;
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
            EXPECT_EQ(w.DifferenceFromRadio(), "");
        }
        EXPECT_EQ(played, 0);
    }
}

// On an echoing cable the radio's line brings forty whole answers to "kaprs" and no echo after
// them, and then falls quiet: every way of reading them is tried once, and the download ends.
TEST(AprsAnswers, WholeAnswersWithNoEchoBehindThemAreJudgedOnce) {
    ScriptedPort port;
    for (int i = 0; i < 40; ++i) port.reads.push_back({0x4B, 0x32, 0x06});
    radiosim::RadioOptions options;
    options.echo = true;
    AprsWorld w(options, ListsOf(1, 0), &port);
    ASSERT_TRUE(w.Download());
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Failed."});
    EXPECT_EQ(port.writes.size(), 3u);
}


// Reports whose pieces hold the same data (an empty report, a text padded with zeros, bytes that
// repeat every 32) download whole on a quiet line whatever a radio writes in its headers, and a
// copy of a piece's answer or a lost one is never stored as another piece: where the header names
// no piece, a piece equal to the one it names answers as a copy of that one would, and the frame
// sent again tells them apart.
TEST(AprsAnswers, PiecesThatHoldTheSameDataDownloadWhole) {
    enum class Shape { Zeros, RepeatingEvery32, PaddedAfter64 };
    for (const HeaderForm& form : kHeaderPlans) {
        for (const bool echo : {false, true}) {
            for (const Shape shape : {Shape::Zeros, Shape::RepeatingEvery32, Shape::PaddedAfter64}) {
                for (const std::optional<Fault> fault : {std::optional<Fault>(), std::optional(Fault::Twice),
                                                         std::optional(Fault::TwiceAfterNext),
                                                         std::optional(Fault::Drop)}) {
                    SCOPED_TRACE(std::string(form.name) + (echo ? ", echo" : "") + ", shape " +
                                 std::to_string(static_cast<int>(shape)) + ", " +
                                 (fault ? std::string(radiosim::FaultName(*fault)) : "quiet"));
                    radiosim::AprsLists lists = ListsOf(2, 1);
                    for (auto* data : {&lists.data1, &lists.data2}) {
                        for (auto& d : *data) {
                            for (std::size_t i = 0; i < d.size(); ++i) {
                                if (shape == Shape::Zeros || (shape == Shape::PaddedAfter64 && i >= 64)) d[i] = 0;
                                if (shape == Shape::RepeatingEvery32) d[i] = static_cast<Byte>(0x30 + i % 32);
                            }
                        }
                    }
                    AprsWorld w(WithHeader(form, echo), lists);
                    if (fault) {
                        for (const int piece : {1, 2, 9}) w.world.radio.AddFault(OnPiece(*fault, piece));
                    }
                    ASSERT_TRUE(w.Download());
                    const bool success = w.world.notifier.texts() == std::vector<std::string>{AprsDownload::kSuccessText};
                    if (!fault || (form.names[0] && form.names[1])) {
                        EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
                    }
                    if (success) EXPECT_EQ(w.DifferenceFromRadio(), "");
                }
            }
        }
    }
}

}  // namespace
}  // namespace k230r
