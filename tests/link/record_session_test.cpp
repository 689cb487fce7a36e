#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "link/programming_session.h"
#include "session_fixture.h"
#include "record_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;

TEST(RecordSession, ListDownloadAsksEveryRowThenEntersPlayback) {
    struct Case {
        Byte state;
        std::vector<std::string> frames;
    };
    for (const Case& c : {Case{0, {"P", "k", "X", "V0", "V1", "V2", "r"}}, Case{1, {"P", "k", "X", "h", "V0", "V1", "V2", "r"}}}) {
        RecordWorld w(3, c.state);
        ASSERT_TRUE(w.List());
        EXPECT_EQ(w.Frames(), c.frames);
        ASSERT_EQ(w.built.size(), 3u);
        EXPECT_EQ(w.built[2].Index, 2);
        EXPECT_EQ(w.built[2].Data, Row(3));
        EXPECT_EQ(w.fileMode, c.state);
        if (c.state == 1) EXPECT_EQ(w.probe, "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(w.events, (std::vector<std::string>{"caption Quit Play Mode", "grid"}));
        EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Completed."});
        EXPECT_TRUE(w.world.radio.InPlaybackMode());
        EXPECT_FALSE(w.world.simulatedPort.IsOpen());
        EXPECT_FALSE(w.world.link.RecordLinkActive);
        EXPECT_EQ(w.world.link.CommOperation, 0);
        EXPECT_EQ(w.world.link.CommStep, 0);
        EXPECT_EQ(w.world.link.Protocol(), nullptr);
    }
}

TEST(RecordSession, NoRecordingsOrNoneKeptEndWithoutPlayback) {
    RecordWorld empty(0);
    ASSERT_TRUE(empty.List());
    EXPECT_EQ(empty.Frames(), (std::vector<std::string>{"P", "k", "X"}));
    EXPECT_EQ(empty.events, std::vector<std::string>{"grid"});
    EXPECT_EQ(empty.world.notifier.texts(), std::vector<std::string>{"Read Completed."});

    RecordWorld filtered(2);
    filtered.keep = 0;
    ASSERT_TRUE(filtered.List());
    EXPECT_EQ(filtered.Frames(), (std::vector<std::string>{"P", "k", "X", "V0", "V1"}));
    EXPECT_EQ(filtered.world.notifier.texts(), std::vector<std::string>{"Read Completed."});
    EXPECT_FALSE(filtered.world.radio.InPlaybackMode());
}

// On an echoing cable the count of a radio with no recordings is its very request: after the
// count went again (the radio asked for it, or its answer was lost), the answer is still taken.
TEST(RecordSession, AnEmptyCountLikeItsRequestIsTakenAfterAResend) {
    for (const Fault fault : {Fault::Answer0A, Fault::Drop}) {
        radiosim::RadioOptions options;
        options.echo = true;
        RecordWorld w(0, 0, options);
        w.world.link.NoEchoLink = false;
        w.world.radio.AddFault({.fault = fault, .frame = FrameKind::Record, .firstAddress = 'X', .lastAddress = 'X', .occurrence = 1});
        ASSERT_TRUE(w.List());
        EXPECT_EQ(w.Frames(), (std::vector<std::string>{"P", "k", "X", "X"})) << radiosim::FaultName(fault);
        EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Completed."}) << radiosim::FaultName(fault);
    }
}

TEST(RecordSession, FailuresEndTheSessionCleanly) {
    struct Case {
        const char* name;
        radiosim::FaultRule rule;
        std::vector<std::string> texts;
        std::size_t sent;  // frames of the failing kind sent
    };
    const auto rec = [](Fault f, char letter, int nth = 0) {
        return radiosim::FaultRule{.fault = f, .frame = FrameKind::Record, .firstAddress = Byte(letter), .lastAddress = Byte(letter), .occurrence = nth};
    };
    const Case cases[] = {
        {"silence to the count", rec(Fault::Drop, 'X'), {"Read Failed."}, 3},
        {"silence to a row", rec(Fault::Drop, 'V'), {"Communication failed!"}, 3},
        {"playing", rec(Fault::Answer0B, 'X'), {"Is Playing!", "Read Failed."}, 1},
        {"again and again", rec(Fault::Answer0A, 'V'), {"Communication failed!"}, 1 + LinkSession::kMaxResends},
    };
    for (const Case& c : cases) {
        RecordWorld w(2);
        w.world.radio.AddFault(c.rule);
        ASSERT_TRUE(w.List()) << c.name;
        EXPECT_EQ(w.world.notifier.texts(), c.texts) << c.name;
        std::size_t sent = 0;
        for (const auto& e : w.world.radio.Transcript()) sent += e.kind == FrameKind::Record && e.address == c.rule.firstAddress ? 1 : 0;
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_FALSE(w.world.simulatedPort.IsOpen()) << c.name;
        EXPECT_FALSE(w.world.link.RecordLinkActive) << c.name;
        EXPECT_EQ(w.world.link.CommOperation, 0) << c.name;
        EXPECT_EQ(w.world.link.CommStep, 0) << c.name;
        EXPECT_EQ(w.world.link.Protocol(), nullptr) << c.name;
    }
}

TEST(RecordSession, AnUnbelievableCountAllocatesNothing) {
    RecordWorld w(1);
    radiosim::RecordSide side;
    side.rows = {Row(1)};
    side.count = RecordSession::kMaxRecords + 1;
    w.world.radio.SetRecords(side);
    ASSERT_TRUE(w.List());
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Failed."});
    EXPECT_TRUE(w.session.ListInfoRows.empty());
    EXPECT_EQ(w.Frames(), (std::vector<std::string>{"P", "k", "X"}));
}

// A radio with six recordings breaks its count off after the letter and sends it again: the first
// six bytes read 'X' 'X' 00 00 00 06, a count beyond what any radio holds, which could also be the
// count broken off and sent again. It is asked again, not taken for a radio that failed to answer.
TEST(RecordSession, ACountThatReadsTwoWaysIsAskedAgain) {
    for (const bool echo : {false, true}) {
        for (const int rest : {0, 1000}) {
            SCOPED_TRACE(std::string(echo ? "echo, " : "") + "the rest " + std::to_string(rest) + " ms later");
            radiosim::RadioOptions options = radiosim::LateReplyTiming(true, {});
            options.echo = echo;
            RecordWorld w(6, 0, options);
            w.world.link.NoEchoLink = !echo;
            w.world.radio.AddFault({.fault = Fault::BrokenOff, .frame = FrameKind::Record, .firstAddress = 'X',
                                    .lastAddress = 'X', .occurrence = 1, .count = 1});
            w.world.simulatedPort.pauseAfter = (echo ? 6 : 0) + 6;
            w.world.simulatedPort.pause = std::chrono::milliseconds(rest);
            w.world.simulatedPort.pauseOn = Fault::BrokenOff;
            ASSERT_TRUE(w.List());
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Completed."});
            EXPECT_TRUE(w.HoldsTheRadiosRows());
        }
    }
}

TEST(RecordSession, ARowOfAnotherIndexIsNotTaken) {
    RecordWorld w(2);
    radiosim::RecordSide side;
    side.rows = {Row(1), Row(2)};
    side.misnumberRow = 1;  // the first answer to "V0" names row 1
    w.world.radio.SetRecords(side);
    ASSERT_TRUE(w.List());
    EXPECT_EQ(w.Frames(), (std::vector<std::string>{"P", "k", "X", "V0", "V0", "V1", "r"}));
    ASSERT_EQ(w.built.size(), 2u);
    EXPECT_EQ(w.built[0].Data, Row(1));
    EXPECT_EQ(w.built[1].Data, Row(2));
}

// The radio answers one chosen request of the list download only after its time-out. Whether its
// replies come one after another or the late one overtakes, the list is built from the radio's
// own rows, byte for byte, or the download fails.
TEST(RecordSession, ALateReplyToAnyRequestNeverPassesForAnother) {
    struct Late {
        std::optional<char> letter;  // none: "PROGRAM"
        int nth;
    };
    const Late requests[] = {{std::nullopt, 1}, {'k', 1}, {'X', 1}, {'h', 1}, {'V', 1}, {'V', 3}, {'V', 5}, {'r', 1}};
    // Around the time-outs of the state, count, text, row and "PROGRAM" replies, and far beyond.
    const std::chrono::milliseconds delays[] = {std::chrono::milliseconds(450), std::chrono::milliseconds(750),
                                                std::chrono::milliseconds(1950), std::chrono::milliseconds(4050),
                                                std::chrono::milliseconds(9000)};
    int successes = 0;
    int downloads = 0;
    for (const bool oneAfterAnother : {true, false}) {
        for (const Late& late : requests) {
            for (const auto delay : delays) {
                RecordWorld w(5, 1, radiosim::LateReplyTiming(oneAfterAnother, std::chrono::milliseconds(1)));
                radiosim::FaultRule rule{.fault = Fault::Delay, .frame = FrameKind::Program, .occurrence = late.nth, .delay = delay};
                if (late.letter) {
                    rule.frame = FrameKind::Record;
                    rule.firstAddress = rule.lastAddress = Byte(*late.letter);
                }
                w.world.radio.AddFault(rule);
                ASSERT_TRUE(w.List());
                ++downloads;
                const std::string which = std::string(1, late.letter.value_or('P')) + " " + std::to_string(late.nth) +
                                          " late by " + std::to_string(delay.count()) + " ms" +
                                          (oneAfterAnother ? "" : ", overtaking");
                const auto texts = w.world.notifier.texts();
                if (std::find(texts.begin(), texts.end(), "Read Completed.") != texts.end()) {
                    ++successes;
                    EXPECT_TRUE(w.HoldsTheRadiosRows()) << which;
                    EXPECT_EQ(w.probe, "ABCDEFGHIJKLMNOP") << which;
                } else {
                    EXPECT_EQ(std::find(w.events.begin(), w.events.end(), "grid"), w.events.end()) << which;
                }
                EXPECT_FALSE(w.world.simulatedPort.IsOpen()) << which;
            }
        }
    }
    EXPECT_GT(successes, downloads * 3 / 4);
}

// On an echoing cable a row's answer is split and its rest comes past the time-out, as the row
// is asked again: the rest, whose first byte is 0x0B (a day 11, November), arrives between the
// echo of the frame sent again and its answer, and the port hands the bytes over one at a time.
// A lone 0x0B is the radio's "busy playing" only once the line is quiet after it.
TEST(RecordSession, ARowsLateRestStartingWith0x0BIsNoBusyAnswer) {
    int played = 0;
    int completed = 0;
    int sessions = 0;
    // The rest waits 19 bytes' worth of time-out (2 s) and a quiet interval; the radio thinks
    // 40 ms before each answer, the echo comes at once.
    for (int delay = 1900; delay <= 2600; delay += 5) {
        SCOPED_TRACE("late by " + std::to_string(delay) + " ms");
        radiosim::RadioOptions options;
        options.echo = true;
        RecordWorld w(3, 0, radiosim::LateReplyTiming(false, std::chrono::milliseconds(40), options));
        w.world.link.NoEchoLink = false;
        w.world.simulatedPort.pieceLimit = 1;
        radiosim::RecordSide side = w.served;
        side.rows[1][14] = 0x0B;
        w.world.radio.SetRecords(side);
        w.served = side;
        // The second row's answer: 'V', the index, then the payload from its byte 14 on late.
        w.world.radio.AddFault({.fault = Fault::Split, .frame = FrameKind::Record, .firstAddress = 'V',
                                .lastAddress = 'V', .occurrence = 2, .delay = std::chrono::milliseconds(delay),
                                .splitAt = 5 + 14});
        ASSERT_TRUE(w.List());
        ++sessions;
        const auto texts = w.world.notifier.texts();
        played += std::find(texts.begin(), texts.end(), "Is Playing!") != texts.end() ? 1 : 0;
        if (texts == std::vector<std::string>{"Read Completed."}) {
            ++completed;
            EXPECT_TRUE(w.HoldsTheRadiosRows());
        }
    }
    EXPECT_EQ(played, 0) << "of " << sessions;
    EXPECT_GT(completed, sessions / 2);
}

TEST(RecordSession, PlayQueueKeepsOneSlotFree) {
    RecordWorld w;
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(w.session.AddPlayCommand("Play")) << i;
    EXPECT_FALSE(w.session.AddPlayCommand("Play"));
    EXPECT_EQ(w.session.GetPlayCommand(), "Play");
    EXPECT_TRUE(w.session.AddPlayCommand("Stop"));
    EXPECT_FALSE(w.session.AddPlayCommand("Play"));
}

TEST(RecordSession, PlayFrameCarriesIndexActionAndSum) {
    const auto frame = RecordSession::MakePlayFrame(258, 1);
    EXPECT_EQ(std::vector<Byte>(frame.begin(), frame.end()), (std::vector<Byte>{0x5A, 0x00, 0x00, 0x01, 0x02, 0x01, 0x5E, 0x06}));
}

TEST(RecordSession, PlayCommandsGoOnePerAcknowledgement) {
    RecordWorld w(300);
    ASSERT_TRUE(w.List());
    w.world.radio.ClearRecords();
    w.events.clear();
    w.session.SelectedInfoIndex = 258;
    ASSERT_TRUE(w.session.AddPlayCommand("Play"));
    ASSERT_TRUE(w.session.RunPlay());
    w.session.SelectedInfoIndex = 7;
    ASSERT_TRUE(w.session.AddPlayCommand("Stop"));
    ASSERT_TRUE(w.session.AddPlayCommand("Play"));
    ASSERT_TRUE(w.session.RunPlay());
    EXPECT_EQ(w.Frames(), (std::vector<std::string>{"Z258 1", "Z7 0", "Z7 1"}));
    EXPECT_EQ(w.events, (std::vector<std::string>{"ack 1", "ack 0", "ack 1"}));
    EXPECT_FALSE(w.world.simulatedPort.IsOpen());
    EXPECT_EQ(w.world.radio.PlayCommands().size(), 3u);

    ASSERT_TRUE(w.session.AddPlayCommand("End"));
    ASSERT_TRUE(w.session.RunPlay());
    EXPECT_EQ(w.events.back(), "quit");
    EXPECT_EQ(w.events[w.events.size() - 2], "caption Get File List");
    EXPECT_FALSE(w.world.radio.InPlaybackMode());
    EXPECT_TRUE(w.world.notifier.texts().size() == 1);  // only the list's "Read Completed."
    EXPECT_EQ(w.world.link.CommOperation, 0);
}

TEST(RecordSession, APlayingRadioEndsThePlaySession) {
    RecordWorld w(2);
    ASSERT_TRUE(w.List());
    w.world.radio.AddFault({.fault = Fault::Answer0B, .frame = FrameKind::Record, .firstAddress = 'Z', .lastAddress = 'Z'});
    w.session.SelectedInfoIndex = 1;
    ASSERT_TRUE(w.session.AddPlayCommand("Play"));
    ASSERT_TRUE(w.session.RunPlay());
    EXPECT_EQ(w.world.notifier.texts(), (std::vector<std::string>{"Read Completed.", "Is Playing!"}));
    EXPECT_FALSE(w.world.simulatedPort.IsOpen());
    EXPECT_FALSE(w.world.link.RecordLinkActive);
}

TEST(RecordSession, TextsFollowTheSessionsLanguageOnly) {
    RecordWorld w(0);
    w.world.link.LanguageId = 1;
    w.session.LanguageId = 2;
    w.world.radio.AddFault({.fault = Fault::Drop, .frame = FrameKind::Record, .firstAddress = 'X', .lastAddress = 'X'});
    ASSERT_TRUE(w.List());
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"读取失败。"});
    EXPECT_EQ(w.world.link.LanguageId, 1);
    w.world.simulatedPort.devices = {"/dev/ttyUSB9"};
    EXPECT_FALSE(w.List());
    EXPECT_EQ(w.world.notifier.texts().back().rfind("不能打开通信端口！", 0), 0u);
    EXPECT_EQ(w.world.link.CommOperation, 0);
}

TEST(RecordSession, AProgrammingReadAfterwardsRunsNormally) {
    SessionWorld w;
    DataSet& source = SpareDataSet(0);
    source = w.cfg->work;
    AddRichData(source, 20);
    w.LoadRadioWith(source);
    w.lw.link.ToolComPort = "/dev/ttyUSB0";
    radiosim::RecordSide side;
    side.rows = {Row(1), Row(2)};
    w.lw.radio.SetRecords(side);
    RecordSessionHooks hooks;
    hooks.MakeRecordList = [](const std::vector<RecordInfoData>& rows, Integer, const std::string&) {
        return static_cast<Long>(rows.size());
    };
    RecordSession session(w.lw.link, hooks);
    ASSERT_TRUE(session.OpenList());
    session.RunList();
    ASSERT_EQ(w.Texts(), std::vector<std::string>{"Read Completed."});
    w.lw.link.CommObjectSelection = {0, 1};
    ASSERT_TRUE(w.session.Run(1)) << ::testing::PrintToString(w.Texts());
    EXPECT_EQ(w.Texts().back(), "text 2004");
    EXPECT_GT(w.FramesOf(FrameKind::Read), 0u);
}

}  // namespace
}  // namespace k230r
