#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aprs_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;

TEST(AprsDownload, ReadsBothListsInOrderAndEndsWithEnd) {
    AprsWorld w;
    ASSERT_TRUE(w.Download());
    std::vector<std::string> expected = {"k", "X0", "V0 0", "V0 1", "X1", "V1 0"};
    for (int entry = 0; entry < 2; ++entry) {
        for (int offset = 0; offset <= 224; offset += 32) {
            expected.push_back("M0 " + std::to_string(entry) + " " + std::to_string(offset));
        }
    }
    for (int offset = 0; offset <= 224; offset += 32) expected.push_back("M1 0 " + std::to_string(offset));
    expected.push_back("E");
    EXPECT_EQ(w.Frames(), expected);
    EXPECT_EQ(w.previous.AprsShowCount, 3);
    EXPECT_EQ(w.previous.AprsShowList[1].RecordType, 4);
    EXPECT_EQ(w.previous.AprsShowList[2].RecordType, 0);
    EXPECT_EQ((*w.list)[1].Data[10], DataOf(2)[10]);
    EXPECT_EQ(std::memcmp((*w.listEx)[0].Data.data(), DataOf(3).data(), 256), 0);
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Aprs Information Success!"});
    EXPECT_FALSE(w.world.simulatedPort.IsOpen());
    EXPECT_FALSE(w.world.link.AprsLinkActive);
    EXPECT_EQ(w.world.link.Protocol(), nullptr);
}

TEST(AprsDownload, EmptyListsAskNoEntriesAndWaitForNothing) {
    AprsWorld w;
    w.world.radio.SetAprsLists({});
    const auto start = w.world.simulatedPort.Now();
    ASSERT_TRUE(w.Download());
    EXPECT_EQ(w.Frames(), (std::vector<std::string>{"k", "X0", "X1", "E"}));
    EXPECT_LT(w.world.simulatedPort.Now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(w.previous.AprsShowCount, 0);
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Aprs Information Success!"});
}

TEST(AprsDownload, FailuresKeepThePreviousTables) {
    struct Case {
        const char* name;
        radiosim::FaultRule rule;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"silence after kaprs", {.fault = Fault::Drop, .frame = FrameKind::Aprs, .firstAddress = 'k', .lastAddress = 'k'},
         {"Read Failed."}},
        {"silence to a data piece", {.fault = Fault::Drop, .frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M'},
         {"Communication failed!"}},
        {"playing", {.fault = Fault::Answer0B, .frame = FrameKind::Aprs, .firstAddress = 'X', .lastAddress = 'X'},
         {"Is Playing!", "Read Failed."}},
        {"again and again", {.fault = Fault::Answer0A, .frame = FrameKind::Aprs, .firstAddress = 'V', .lastAddress = 'V'},
         {"Communication failed!"}},
    };
    for (const Case& c : cases) {
        AprsWorld w;
        w.world.radio.AddFault(c.rule);
        ASSERT_TRUE(w.Download()) << c.name;
        EXPECT_EQ(w.previous.AprsShowCount, 1) << c.name;
        EXPECT_EQ(w.world.notifier.texts(), c.texts) << c.name;
        EXPECT_FALSE(w.world.simulatedPort.IsOpen()) << c.name;
        EXPECT_FALSE(w.world.link.AprsLinkActive) << c.name;
        EXPECT_EQ(w.world.link.CommOperation, 0) << c.name;
        if (std::string(c.name) == "silence after kaprs") EXPECT_EQ(w.Count('k'), 3u);
        if (std::string(c.name) == "again and again") EXPECT_EQ(w.Count('V'), std::size_t(1 + LinkSession::kMaxResends));
    }
}

TEST(AprsDownload, APortThatWillNotOpenIsNamed) {
    AprsWorld w;
    w.world.simulatedPort.devices = {"/dev/ttyUSB9"};
    EXPECT_FALSE(w.Download());
    ASSERT_EQ(w.world.notifier.texts().size(), 1u);
    EXPECT_EQ(w.world.notifier.texts()[0].rfind("Cannot Open Communication Port.", 0), 0u);
    EXPECT_EQ(w.world.link.CommOperation, 0);
    EXPECT_EQ(w.previous.AprsShowCount, 1);
}

TEST(AprsDownload, ChineseTextsFollowTheLanguage) {
    AprsWorld w;
    w.world.link.LanguageId = 2;
    w.world.radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Aprs, .firstAddress = 'k', .lastAddress = 'k'});
    ASSERT_TRUE(w.Download());
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"读取失败。"});
}

TEST(AprsDownload, CountsAboveTheTablesAreCut) {
    AprsWorld w;
    radiosim::AprsLists l;
    for (int i = 0; i < 300; ++i) {
        l.info1.push_back(radiosim::AprsInfoRow("N0CAL", 2));
        l.data1.push_back(DataOf(static_cast<Byte>(i)));
    }
    for (int i = 0; i < 10; ++i) {
        l.info2.push_back({});
        l.data2.push_back(DataOf(7));
    }
    w.world.radio.SetAprsLists(l);
    ASSERT_TRUE(w.Download());
    std::size_t asked1 = 0;
    for (const auto& f : w.Frames()) asked1 += f.rfind("V0 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(asked1, 256u);
    EXPECT_EQ(w.previous.AprsShowCount, 256);
    EXPECT_EQ(w.previous.DroppedReports, 44 + 10);
}

TEST(AprsDownload, AWrongIndexIsAskedAgain) {
    AprsWorld w;
    // The first 'V' answer is lost once: the same entry goes again after the time-out.
    w.world.radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Aprs, .firstAddress = 'V', .lastAddress = 'V', .occurrence = 2});
    ASSERT_TRUE(w.Download());
    const auto f = w.Frames();
    EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + 5), (std::vector<std::string>{"k", "X0", "V0 0", "V0 1", "V0 1"}));
    EXPECT_EQ(w.previous.AprsShowCount, 3);
}

TEST(AprsDownload, LateDataRepliesDoNotSpoilTheData) {
    AprsWorld w;
    w.world.radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M',
                            .probability = 0.05, .delay = std::chrono::milliseconds(150)});
    w.world.radio.AddFault({.fault = Fault::Split, .frame = FrameKind::Aprs, .firstAddress = 'M', .lastAddress = 'M',
                            .probability = 0.1, .delay = std::chrono::milliseconds(20), .splitAt = 7});
    radiosim::AprsLists l;
    for (int i = 0; i < 40; ++i) {
        l.info1.push_back(radiosim::AprsInfoRow("N0CAL", 2));
        l.data1.push_back(DataOf(static_cast<Byte>(i)));
    }
    w.world.radio.SetAprsLists(l);
    ASSERT_TRUE(w.Download());
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Aprs Information Success!"});
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(std::memcmp((*w.list)[i].Data.data(), l.data1[i].data(), 256), 0) << i;
    }
}

// The radio answers one chosen request only after its time-out (the same frame has gone again by
// then, so two answers to it are on their way). On a radio that sends its replies one after
// another, and on one whose late reply overtakes the next ones, the download ends with the
// radio's own bytes in every row and piece, or fails; it never succeeds with other bytes.
TEST(AprsDownload, ALateReplyToAnyRequestNeverPassesForAnother) {
    struct Late {
        char letter;
        int nth;  // of the frames with this letter
    };
    // "kaprs", both counts, the first index row of each list, the first piece, the first piece of
    // the second entry, the first piece of the second list and the last piece.
    const Late requests[] = {{'k', 1}, {'X', 1}, {'X', 2}, {'V', 1}, {'V', 3}, {'M', 1}, {'M', 9}, {'M', 17}, {'M', 24}};
    // Just after the time-outs of a count reply, "kaprs", an index row and a piece (each read waits
    // 100 ms a byte and 100 ms more), around the end of the wait after a resend, and far beyond.
    const std::chrono::milliseconds delays[] = {std::chrono::milliseconds(800), std::chrono::milliseconds(4150),
                                                std::chrono::milliseconds(4650), std::chrono::milliseconds(4750),
                                                std::chrono::milliseconds(9000)};
    int successes = 0;
    int downloads = 0;
    for (const bool oneAfterAnother : {true, false}) {
        for (const Late& late : requests) {
            for (const auto delay : delays) {
                AprsWorld w(radiosim::LateReplyTiming(oneAfterAnother, std::chrono::milliseconds(1)));
                w.world.radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Aprs, .firstAddress = Byte(late.letter),
                                        .lastAddress = Byte(late.letter), .occurrence = late.nth, .delay = delay});
                ASSERT_TRUE(w.Download());
                ++downloads;
                const std::string which = std::string(1, late.letter) + " " + std::to_string(late.nth) + " late by " +
                                          std::to_string(delay.count()) + " ms" + (oneAfterAnother ? "" : ", overtaking");
                if (w.Succeeded()) {
                    ++successes;
                    EXPECT_EQ(w.DifferenceFromRadio(), "") << which;
                    EXPECT_EQ(w.handedOver, 1) << which;
                } else {
                    EXPECT_EQ(w.handedOver, 0) << which;
                    EXPECT_EQ(w.previous.AprsShowCount, 1) << which;
                }
                EXPECT_FALSE(w.world.simulatedPort.IsOpen()) << which;
            }
        }
    }
    // One late reply is a fault the download gets over, nearly always.
    EXPECT_GT(successes, downloads * 3 / 4);
}

// A piece's answer has the letter, its list byte and eight header bytes before the data; the
// piece is stored where it was asked, whatever the radio writes into the header. A radio that names
// its pieces there and once names a piece asked before with other data in the answer to a piece
// has that answer stored where it was asked, as one whose header stopped naming its pieces.
TEST(AprsDownload, APieceIsStoredWhereItWasAskedWhateverItsHeaderHolds) {
    struct Case {
        const char* what;
        std::optional<Byte> header;
        bool corrupt = false;  // the index in one piece's header changed on its way
    };
    const Case cases[] = {
        {"the piece asked", std::nullopt},
        {"zeros", Byte{0x00}},
        {"one value throughout", Byte{0x5A}},
        {"a changed index", std::nullopt, true},
    };
    for (const Case& c : cases) {
        for (const bool echo : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (echo ? ", echoing cable" : ""));
            radiosim::RadioOptions options;
            options.echo = echo;
            options.aprsPieceHeader = c.header;
            AprsWorld w(options, ListsOf(3, 2));
            if (c.corrupt) {
                w.world.radio.AddFault({.fault = Fault::CorruptAddress, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                        .lastAddress = 'M', .occurrence = 10});
            }
            ASSERT_TRUE(w.Download());
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
            EXPECT_EQ(w.DifferenceFromRadio(), "");
            EXPECT_EQ(w.Frames(), FramesOfADownload(3, 2));
        }
    }
}

// The radio answers one request only after its time-out, the frame having gone again; its answers
// come one after another as the line carries them, and the cable echoes every frame or none. The
// answer taken is the one to the frame asked, the next frame is the one the download's step gives
// (so no list is skipped), and every row and piece is the radio's.
TEST(AprsDownload, ALateAnswerToAnyRequestIsTakenForItsOwnWithOrWithoutTheEcho) {
    struct Late {
        const char* request;  // as AprsWorld::Frames names it
        char letter;
        int nth;  // of the frames with this letter
        std::chrono::milliseconds delay;  // beyond its first read time-out (100 ms a byte and 100 ms; 1 s for "kaprs")
    };
    const Late requests[] = {
        {"k", 'k', 1, std::chrono::milliseconds(5200)},   {"X0", 'X', 1, std::chrono::milliseconds(900)},
        {"X1", 'X', 2, std::chrono::milliseconds(900)},   {"V0 0", 'V', 1, std::chrono::milliseconds(4100)},
        {"V1 0", 'V', 13, std::chrono::milliseconds(4100)}, {"M0 0 0", 'M', 1, std::chrono::milliseconds(4700)},
        {"M0 5 96", 'M', 44, std::chrono::milliseconds(4700)}, {"M1 0 0", 'M', 97, std::chrono::milliseconds(4700)},
    };
    for (const Late& late : requests) {
        for (const bool echo : {false, true}) {
            SCOPED_TRACE(std::string(late.request) + (echo ? ", echoing cable" : ""));
            radiosim::RadioOptions options = radiosim::LateReplyTiming(true, std::chrono::milliseconds(1));
            options.echo = echo;
            AprsWorld w(options, ListsOf(12, 3));
            w.world.radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Aprs, .firstAddress = Byte(late.letter),
                                    .lastAddress = Byte(late.letter), .occurrence = late.nth, .delay = late.delay});
            ASSERT_TRUE(w.Download());
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
            EXPECT_EQ(w.DifferenceFromRadio(), "");
            EXPECT_EQ(w.previous.AprsShowCount, 15);
            std::vector<std::string> expected = FramesOfADownload(12, 3);
            expected.insert(std::find(expected.begin(), expected.end(), late.request), late.request);  // sent again
            EXPECT_EQ(w.Frames(), expected);
        }
    }
}

// One piece's answer comes late (below, at and above its time-out), and a later piece's answer is
// lost or comes late as well (each later piece's), with and without the echo, from a radio whose
// answers repeat the request they answer and from one that writes zeros there, whose answers come
// at once (a late one overtaking the next) or one after another as the line carries them. A radio
// that names its pieces gets over every such pair of faults; one that names none succeeds only
// where no piece's answer was late; no download succeeds with a piece out of place.
TEST(AprsDownload, APieceIsStoredOnlyWhereTheDownloadCanTellItBelongs) {
    // The read of a piece's answer times out 4.5 s after its frame (100 ms a byte and 100 ms).
    const int delays[] = {3000, 4500, 4600, 5500, 9000};
    // The first piece of each list (one entry each: 16 pieces).
    const int latePieces[] = {1, 9};
    int successesNamingNone = 0;
    for (const bool named : {true, false}) {
        for (const bool echo : {false, true}) {
            for (const bool overtaking : {true, false}) {
                for (const int late : latePieces) {
                    for (const int delay : delays) {
                        for (const Fault second : {Fault::Drop, Fault::Delay}) {
                            for (int other = late + 1; other <= 16; ++other) {
                                radiosim::RadioOptions options =
                                    radiosim::LateReplyTiming(!overtaking, std::chrono::milliseconds(1));
                                options.echo = echo;
                                if (!named) options.aprsPieceHeader = 0x00;
                                AprsWorld w(options, ListsOf(1, 1));
                                const auto ms = std::chrono::milliseconds(delay);
                                w.world.radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                                        .lastAddress = 'M', .occurrence = late, .delay = ms});
                                w.world.radio.AddFault({.fault = second, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                                        .lastAddress = 'M', .occurrence = other, .delay = ms});
                                ASSERT_TRUE(w.Download());
                                const std::string which = std::string(named ? "named" : "zeros") + (echo ? ", echo" : "") +
                                                          (overtaking ? ", overtaking" : "") + ": piece " +
                                                          std::to_string(late) + " late by " + std::to_string(delay) +
                                                          " ms, frame " + std::to_string(other) +
                                                          (second == Fault::Drop ? " lost" : " late");
                                EXPECT_FALSE(w.world.simulatedPort.IsOpen()) << which;
                                if (w.Succeeded()) {
                                    EXPECT_EQ(w.DifferenceFromRadio(), "") << which;
                                    EXPECT_EQ(w.handedOver, 1) << which;
                                    successesNamingNone += named ? 0 : 1;
                                    continue;
                                }
                                EXPECT_FALSE(named) << which;
                                EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Communication failed!"}) << which;
                                EXPECT_EQ(w.handedOver, 0) << which;
                                EXPECT_EQ(w.previous.AprsShowCount, 1) << which;
                            }
                        }
                    }
                }
            }
        }
    }
    // Answers late but within their time-out.
    EXPECT_GT(successesNamingNone, 0);
}

// A radio that names no piece in its answers, one of whose piece's answer comes past its time-out
// (the first piece's, before any answer showed that the radio names none, or the fourth's, after
// the second and third answers named the same other piece): the download is given up, the trace
// log says why, and nothing is handed over.
TEST(AprsDownload, ALatePieceFromARadioThatNamesNoPieceFailsTheDownload) {
    struct Case {
        int piece;
        const char* told;
    };
    const Case cases[] = {{1, "APRS: a piece's answer after a late one, and the radio's answers name no piece"},
                          {4, "APRS: a piece's answer is late and the radio's answers name no piece"}};
    for (const Case& c : cases) {
        for (const bool echo : {false, true}) {
            for (const int delay : {4700, 5300}) {
                SCOPED_TRACE(std::to_string(c.piece) + (echo ? ", echo, " : ", ") + std::to_string(delay) + " ms");
                radiosim::RadioOptions options = radiosim::LateReplyTiming(false, std::chrono::milliseconds(1));
                options.echo = echo;
                options.aprsPieceHeader = 0x00;
                AprsWorld w(options, ListsOf(4, 0));
                w.world.log.LogEnabled = true;
                w.world.radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                        .lastAddress = 'M', .occurrence = c.piece, .delay = std::chrono::milliseconds(delay)});
                ASSERT_TRUE(w.Download());
                EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Communication failed!"});
                EXPECT_EQ(w.handedOver, 0);
                const auto lines = w.world.LogLines();
                EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.told, 0) == 0; }), 1);
            }
        }
    }
}

// On an echoing cable, an answer that holds the bytes of its request (an empty list's count is
// its very request; an index row may end as its request does) is taken as the answer after the
// frame went again, however often.
TEST(AprsDownload, AnAnswerLikeItsRequestIsTakenAfterAResend) {
    struct Case {
        const char* what;
        int first, second;
        char letter;     // the frames whose answers are lost or replaced
        Fault fault;
        std::vector<int> nth;  // of the frames with that letter
    };
    const Case cases[] = {
        {"empty second list, again to its count", 2, 0, 'X', Fault::Answer0A, {2}},
        {"empty second list, its count lost", 2, 0, 'X', Fault::Drop, {2}},
        {"empty second list, its count lost twice", 2, 0, 'X', Fault::Drop, {2, 3}},
        {"empty first list, again to its count", 0, 2, 'X', Fault::Answer0A, {1}},
        {"empty first list, its count lost", 0, 2, 'X', Fault::Drop, {1}},
        {"both empty, each count lost", 0, 0, 'X', Fault::Drop, {1, 3}},
        {"a row ending as its request, again", 2, 1, 'V', Fault::Answer0A, {1}},
        {"a row ending as its request, lost", 2, 1, 'V', Fault::Drop, {1}},
        {"a row ending as its request, lost twice", 2, 1, 'V', Fault::Drop, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        radiosim::RadioOptions options;
        options.echo = true;
        radiosim::AprsLists lists = ListsOf(c.first, c.second);
        // The first row's payload ends 'V', 0, 0, 0, 0: its answer ends as the request for row 0.
        if (c.first > 0) std::copy_n(std::array<Byte, 5>{'V', 0, 0, 0, 0}.begin(), 5, lists.info1[0].end() - 5);
        AprsWorld w(options, lists);
        for (const int nth : c.nth) {
            w.world.radio.AddFault({.fault = c.fault, .frame = FrameKind::Aprs, .firstAddress = Byte(c.letter),
                                    .lastAddress = Byte(c.letter), .occurrence = nth});
        }
        ASSERT_TRUE(w.Download());
        EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
        EXPECT_EQ(w.DifferenceFromRadio(), "");
        EXPECT_EQ(w.previous.AprsShowCount, c.first + c.second);
    }
}

TEST(AprsDownload, EveryHeaderFormDownloadsWholeOnAQuietLine) {
    for (const HeaderForm& form : kHeaderForms) {
        for (const bool echo : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (echo ? ", echoing cable" : ""));
            AprsWorld w(WithHeader(form, echo), ListsOf(3, 2));
            ASSERT_TRUE(w.Download());
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{AprsDownload::kSuccessText});
            EXPECT_EQ(w.DifferenceFromRadio(), "");
            EXPECT_EQ(w.Frames(), FramesOfADownload(3, 2));
        }
    }
}

// One piece's answer lost, one late (within its time-out or past it), or one late and a later
// one lost, for every header form, with and without the echo, the answers at once (a late one
// overtaking) or one after another as the line carries them. No download succeeds with a piece
// out of place; a radio whose headers name every piece of the lists hit gets over each of these,
// and every radio gets over an answer late within its time-out.
TEST(AprsDownload, NoHeaderFormLetsAPieceOutOfPlace) {
    struct Faults {
        int piece;          // of the 'M' frames the radio receives: list 1 holds 16 pieces, list 2 eight
        int delay;          // ms; 0: the answer is lost
        int lostAfter = 0;  // and the answer to the frame this many frames later is lost
    };
    std::vector<Faults> faults;
    for (const int piece : {1, 2, 10, 17}) {
        faults.push_back({piece, 0});
        for (const int delay : {3000, 4700, 9000}) faults.push_back({piece, delay});
        for (const int lostAfter : {1, 2, 3}) faults.push_back({piece, 4700, lostAfter});
    }
    int successes = 0;
    int downloads = 0;
    for (const HeaderForm& form : kHeaderForms) {
        for (const bool echo : {false, true}) {
            for (const bool overtaking : {true, false}) {
                for (const Faults& f : faults) {
                    AprsWorld w(WithHeader(form, echo, radiosim::LateReplyTiming(!overtaking, std::chrono::milliseconds(1))),
                                ListsOf(2, 1));
                    w.world.radio.AddFault({.fault = f.delay == 0 ? Fault::Drop : Fault::Delay, .frame = FrameKind::Aprs,
                                            .firstAddress = 'M', .lastAddress = 'M', .occurrence = f.piece,
                                            .delay = std::chrono::milliseconds(f.delay)});
                    if (f.lostAfter > 0) {
                        w.world.radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                                .lastAddress = 'M', .occurrence = f.piece + f.lostAfter});
                    }
                    ASSERT_TRUE(w.Download());
                    ++downloads;
                    const std::string which = std::string(form.name) + (echo ? ", echo" : "") +
                                              (overtaking ? ", overtaking" : "") + ": piece " + std::to_string(f.piece) +
                                              (f.delay == 0 ? " lost" : " late by " + std::to_string(f.delay) + " ms") +
                                              (f.lostAfter > 0 ? ", frame " + std::to_string(f.piece + f.lostAfter) + " lost" : "");
                    EXPECT_FALSE(w.world.simulatedPort.IsOpen()) << which;
                    const int lastPiece = f.piece + f.lostAfter + 1;
                    const bool named = form.names[0] && (lastPiece <= 16 || form.names[1]);
                    if (w.Succeeded()) {
                        ++successes;
                        EXPECT_EQ(w.DifferenceFromRadio(), "") << which;
                        EXPECT_EQ(w.handedOver, 1) << which;
                        continue;
                    }
                    EXPECT_FALSE(named) << which;
                    EXPECT_FALSE(f.delay == 3000 && f.lostAfter == 0) << which;
                    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Communication failed!"}) << which;
                    EXPECT_EQ(w.handedOver, 0) << which;
                    EXPECT_EQ(w.previous.AprsShowCount, 1) << which;
                }
            }
        }
    }
    std::cout << successes << " of " << downloads << " downloads succeeded\n";
}

// On an echoing cable a piece's answer comes past its time-out, so it stands on the line before
// the echo of the frame sent again, and its data hold that very frame twice and bytes shaped like
// the end of an answer: the download never reads an answer from inside another.
TEST(AprsDownload, AnEchoIsNeverFoundInsideALateAnswersData) {
    for (const HeaderForm& form : {kHeaderForms[0], kHeaderForms[1]}) {
        for (int delay = 4700; delay <= 6000; delay += 100) {
            for (const bool overtaking : {true, false}) {
                SCOPED_TRACE(std::string(form.name) + ", late by " + std::to_string(delay) + " ms" +
                             (overtaking ? ", overtaking" : ""));
                radiosim::AprsLists lists = ListsOf(2, 0);
                // Entry 0's first piece: 0x06, the request for it twice, then the start of an answer.
                const std::array<Byte, 10> request = {'M', 0, 0, 0, 0, 0, 0, 0, 0, 0x20};
                auto& data = lists.data1[0];
                data[0] = 0x06;
                std::copy(request.begin(), request.end(), data.begin() + 1);
                std::copy(request.begin(), request.end(), data.begin() + 11);
                data[21] = 'M';
                data[22] = 0x06;
                AprsWorld w(WithHeader(form, true, radiosim::LateReplyTiming(!overtaking, std::chrono::milliseconds(1))), lists);
                w.world.radio.AddFault({.fault = Fault::Delay, .frame = FrameKind::Aprs, .firstAddress = 'M',
                                        .lastAddress = 'M', .occurrence = 1, .delay = std::chrono::milliseconds(delay)});
                ASSERT_TRUE(w.Download());
                if (w.Succeeded()) {
                    EXPECT_EQ(w.DifferenceFromRadio(), "");
                } else {
                    EXPECT_EQ(w.handedOver, 0);
                }
            }
        }
    }
}

TEST(AprsDownload, AProgrammingReadRunsNormallyAfterAFailure) {
    AprsWorld w;
    w.world.radio.AddFault({.fault = Fault::Answer0B, .frame = FrameKind::Aprs, .firstAddress = 'X', .lastAddress = 'X'});
    ASSERT_TRUE(w.Download());
    EXPECT_FALSE(w.world.link.AprsLinkActive);
    EXPECT_FALSE(w.world.link.ReplyPending);
    EXPECT_EQ(w.world.link.Protocol(), nullptr);
}

}  // namespace
}  // namespace k230r

