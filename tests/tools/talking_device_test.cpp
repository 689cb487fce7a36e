// A device that keeps talking on the port chosen (a GPS receiver, say) answers the first frame of
// a session and then streams text without end, so the line never falls quiet and no read times
// out. Every session beside the radio's and the programming session itself give up within their
// bound (LinkSession::kTalkingLimitMs of bytes that keep coming), with their own failure message,
// and leave the port closed. All in simulated time, at a talker's 9600 baud and at the line's own
// 921600.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "link/aprs_fixture.h"
#include "link/record_fixture.h"
#include "link/session_fixture.h"
#include "tools/picture_fixture.h"
#include "tools/update_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

constexpr Long kTalkRates[] = {9600, 921600};
// The bound, and the time the session may take besides it: its first answer, the resends'
// drains, the reads in flight when the bound passes.
constexpr auto kWithin = std::chrono::milliseconds(LinkSession::kTalkingLimitMs) + std::chrono::seconds(1);

void Talks(radiosim::SimulatedRadioPort& port, Long rate) {
    port.talkAfterWrites = 1;
    port.talkBaud = rate;
    // A session that never ends is ended by a pulled cable.
    port.writeLimit = 200;
}

// The session ended on its own within its bound and closed the port, telling the user `last`
// last (empty: whatever it told).
void ExpectGaveUp(const radiosim::SimulatedRadioPort& port, const std::vector<std::string>& texts,
                  const std::string& last) {
    EXPECT_FALSE(port.RanAway());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_LT(port.Now(), kWithin);
    if (last.empty()) return;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().substr(0, last.size()), last);
}

TEST(TalkingDevice, TheAprsDownloadGivesUp) {
    for (const Long rate : kTalkRates) {
        for (const bool echo : {false, true}) {
            SCOPED_TRACE(std::to_string(rate) + (echo ? " baud, echo" : " baud"));
            radiosim::RadioOptions options;
            options.echo = echo;
            AprsWorld w(options);
            Talks(w.world.simulatedPort, rate);
            ASSERT_TRUE(w.Download());
            ExpectGaveUp(w.world.simulatedPort, w.world.notifier.texts(), "Read Failed.");
            EXPECT_EQ(w.world.notifier.texts().size(), 1u);
            EXPECT_EQ(w.handedOver, 0);
        }
    }
}

TEST(TalkingDevice, TheVoiceRecordListGivesUp) {
    for (const Long rate : kTalkRates) {
        SCOPED_TRACE(std::to_string(rate) + " baud");
        RecordWorld w;
        w.world.log.LogEnabled = true;
        Talks(w.world.simulatedPort, rate);
        ASSERT_TRUE(w.List());
        // Past "PROGRAM" the list download's failure after its record state is "Communication
        // failed!". Where the device's first bytes came right behind the answer to "PROGRAM" (on a
        // port that hands bytes over in bursts, with it), that answer is in doubt and the download
        // never got past the start: "Read Failed.".
        const std::vector<std::string> lines = w.world.LogLines();
        const bool stateAsked = std::ranges::any_of(lines, [](const std::string& line) {
            return line.starts_with("PC Tx:6B 69 6E 64");  // "kind"
        });
        EXPECT_TRUE(stateAsked || !radiosim::RigClockIsStill());
        ExpectGaveUp(w.world.simulatedPort, w.world.notifier.texts(), stateAsked ? "Communication failed!" : "Read Failed.");
        EXPECT_EQ(w.world.notifier.texts().size(), 1u);
    }
}

TEST(TalkingDevice, TheFirmwareUpdateGivesUp) {
    for (const Long rate : kTalkRates) {
        SCOPED_TRACE(std::to_string(rate) + " baud");
        UpdateRig rig;
        Talks(rig.world.simulatedPort, rate);
        rig.world.notifier.setDefaultAnswer(MsgButtons::OkCancel, MsgAnswer::Cancel);
        rig.Open(OnePackage({{"APP.bin", 0x4000, std::vector<Byte>(64, 0x5A)}}));
        rig.world.notifier.queueAnswer(MsgAnswer::Ok);  // "Write to Radio, Continue?"
        rig.Write();
        // The retry question, answered Cancel.
        ExpectGaveUp(rig.world.simulatedPort, rig.world.notifier.texts(), "Check Link.");
    }
}

TEST(TalkingDevice, TheBootPictureTransferGivesUp) {
    for (const Long rate : kTalkRates) {
        for (const Integer operation : {kPictureReadOperation, kPictureWriteOperation}) {
            SCOPED_TRACE(std::to_string(rate) + " baud, operation " + std::to_string(operation));
            PictureWorld w;
            Talks(w.lw.simulatedPort, rate);
            w.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
            EXPECT_FALSE(w.Transfer(operation));
            ExpectGaveUp(w.lw.simulatedPort, w.lw.notifier.texts(), "");
        }
    }
}

TEST(TalkingDevice, TheProgrammingSessionGivesUp) {
    for (const Long rate : kTalkRates) {
        SCOPED_TRACE(std::to_string(rate) + " baud");
        SessionWorld w;
        Talks(w.lw.simulatedPort, rate);
        w.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
        EXPECT_FALSE(w.session.Run(1));
        // The retry question, answered Cancel, then the read's failure.
        ExpectGaveUp(w.lw.simulatedPort, w.Texts(), "text 2006");
        EXPECT_EQ(w.Texts(), std::vector<std::string>({"text 2003", "text 2006"}));
    }
}

// A device that talks slowly, a byte or a line now and then, never lets a read time out for long
// and never answers: every session gives up within the bound on the wait for a reply it took last,
// whatever the device sends meanwhile, with its own failure message, the port closed. The device
// talks from the port's opening, or answers the first frame or the first three (the radio's
// answers) and then talks.
struct SlowTalker {
    std::chrono::milliseconds period;
    std::size_t burst;  // bytes a turn, at 9600 baud
};

constexpr SlowTalker kSlowTalkers[] = {
    {std::chrono::milliseconds(10), 1},   {std::chrono::milliseconds(99), 1},   {std::chrono::milliseconds(150), 1},
    {std::chrono::milliseconds(250), 1},  {std::chrono::milliseconds(299), 1},  {std::chrono::milliseconds(700), 1},
    {std::chrono::milliseconds(1500), 1}, {std::chrono::milliseconds(2000), 1}, {std::chrono::milliseconds(10), 20},
    {std::chrono::milliseconds(250), 20}, {std::chrono::milliseconds(1000), 40}, {std::chrono::milliseconds(2000), 70},
};
constexpr std::size_t kAnswersBeforeTalking[] = {0, 1, 3};

void TalksSlowly(radiosim::SimulatedRadioPort& port, const SlowTalker& talker, std::size_t answers) {
    port.talkFromOpen = answers == 0;
    port.talkAfterWrites = answers;
    port.talkBaud = 9600;
    port.talkPeriod = talker.period;
    port.talkBurst = talker.burst;
    port.writeLimit = 2000;
}

// One session against the slow talker: its port, what it told the user, its bound.
struct TalkedSession {
    const char* name;
    long boundMs;
    // The sessions of the programming link share one receive path and take long to set up: in CI
    // each meets every talker once, after none, one or three answers in turn (all of them with
    // K230R_WHOLE_SWEEPS=1).
    bool sampled;
    std::vector<std::string> failures;  // the texts it may end with
    std::function<void(const SlowTalker&, std::size_t, const std::function<void(const radiosim::SimulatedRadioPort&,
                                                                                 const std::vector<std::string>&)>&)>
        run;
};

std::vector<TalkedSession> TalkedSessions() {
    using Check = std::function<void(const radiosim::SimulatedRadioPort&, const std::vector<std::string>&)>;
    std::vector<TalkedSession> sessions;
    sessions.push_back({"APRS download", AprsDownload::kReplyBoundMs, false, {"Read Failed.", "Communication failed!"},
                        [](const SlowTalker& t, std::size_t answers, const Check& check) {
                            AprsWorld w;
                            TalksSlowly(w.world.simulatedPort, t, answers);
                            ASSERT_TRUE(w.Download());
                            EXPECT_EQ(w.handedOver, 0);
                            check(w.world.simulatedPort, w.world.notifier.texts());
                        }});
    sessions.push_back({"voice-record list", RecordSession::kReplyBoundMs, false, {"Read Failed.", "Communication failed!"},
                        [](const SlowTalker& t, std::size_t answers, const Check& check) {
                            RecordWorld w;
                            TalksSlowly(w.world.simulatedPort, t, answers);
                            ASSERT_TRUE(w.List());
                            check(w.world.simulatedPort, w.world.notifier.texts());
                        }});
    sessions.push_back({"firmware update", UpdateSession::kReplyBoundMs, false,
                        {"Check Link.", std::string(UpdateSession::kIncompleteText)},
                        [](const SlowTalker& t, std::size_t answers, const Check& check) {
                            UpdateRig rig;
                            TalksSlowly(rig.world.simulatedPort, t, answers);
                            rig.world.notifier.setDefaultAnswer(MsgButtons::OkCancel, MsgAnswer::Cancel);
                            rig.Open(OnePackage({{"APP.bin", 0x4000, std::vector<Byte>(64, 0x5A)}}));
                            rig.world.notifier.queueAnswer(MsgAnswer::Ok);  // "Write to Radio, Continue?"
                            rig.Write();
                            check(rig.world.simulatedPort, rig.world.notifier.texts());
                        }});
    for (const Integer operation : {kPictureReadOperation, kPictureWriteOperation}) {
        sessions.push_back({operation == kPictureReadOperation ? "boot picture read" : "boot picture write",
                            LinkSession::kProgrammingReplyBoundMs, true, {},
                            [operation](const SlowTalker& t, std::size_t answers, const Check& check) {
                                PictureWorld w;
                                TalksSlowly(w.lw.simulatedPort, t, answers);
                                w.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
                                EXPECT_FALSE(w.Transfer(operation));
                                check(w.lw.simulatedPort, w.lw.notifier.texts());
                            }});
    }
    for (const Integer operation : {1, 2}) {
        sessions.push_back({operation == 1 ? "programming read" : "programming write",
                            LinkSession::kProgrammingReplyBoundMs, true, {operation == 1 ? "text 2006" : "text 2007"},
                            [operation](const SlowTalker& t, std::size_t answers, const Check& check) {
                                SessionWorld w;
                                TalksSlowly(w.lw.simulatedPort, t, answers);
                                w.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
                                EXPECT_FALSE(w.session.Run(operation));
                                check(w.lw.simulatedPort, w.Texts());
                            }});
    }
    return sessions;
}

TEST(TalkingDevice, EverySessionEndsWithinItsBoundHoweverSlowlyTheDeviceTalks) {
    for (const TalkedSession& session : TalkedSessions()) {
        for (std::size_t turn = 0; turn < std::size(kSlowTalkers); ++turn) {
            const SlowTalker& talker = kSlowTalkers[turn];
            for (const std::size_t answers : kAnswersBeforeTalking) {
                if (session.sampled && !WholeSweeps() &&
                    answers != kAnswersBeforeTalking[turn % std::size(kAnswersBeforeTalking)]) {
                    continue;
                }
                SCOPED_TRACE(std::string(session.name) + ", a turn every " + std::to_string(talker.period.count()) +
                             " ms of " + std::to_string(talker.burst) + " bytes, after " + std::to_string(answers) +
                             " answers");
                session.run(talker, answers, [&](const radiosim::SimulatedRadioPort& port,
                                                 const std::vector<std::string>& texts) {
                    SideSessionRig::DumpOutcome(
                        std::string("talking ") + (port.RanAway() ? "did-not-end" : "failed:" + (texts.empty() ? std::string() : texts.back())) +
                        " frames 0 us " + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(port.Now()).count()));
                    EXPECT_FALSE(port.RanAway());
                    EXPECT_FALSE(port.IsOpen());
                    // The answers before the device talked take no time worth counting.
                    EXPECT_LE(port.Now(), std::chrono::milliseconds(session.boundMs) + std::chrono::milliseconds(50));
                    if (session.failures.empty()) return;
                    ASSERT_FALSE(texts.empty());
                    const bool known = std::ranges::any_of(session.failures, [&](const std::string& failure) {
                        return texts.back().starts_with(failure);
                    });
                    EXPECT_TRUE(known) << texts.back();
                });
            }
        }
    }
}

// A device that sends 0x15 now and then, from the boot loader's answer to "UPDATE" on or from its
// answer to the first page, is no boot loader refusing a page: its refusals do not start the bound
// again, and whatever its pace the firmware update ends within the bound, with the retry question
// answered Cancel, the port closed.
TEST(TalkingDevice, RefusalsCannotHoldTheFirmwareUpdatePastItsBound) {
    for (const long ms : {10L, 50L, 100L, 300L, 450L, 600L, 1000L, 2000L}) {
        for (const bool echo : {false, true}) {
            for (const std::size_t answers : {std::size_t{1}, std::size_t{3}}) {
                SCOPED_TRACE("0x15 every " + std::to_string(ms) + " ms after " + std::to_string(answers) + " answers" +
                             (echo ? ", echo" : ""));
                UpdateRig rig(BootLoader("K230R", echo));
                radiosim::SimulatedRadioPort& port = rig.world.simulatedPort;
                TalksSlowly(port, {std::chrono::milliseconds(ms), 1}, answers);
                port.talkText = "\x15";
                rig.world.notifier.setDefaultAnswer(MsgButtons::OkCancel, MsgAnswer::Cancel);
                rig.Open(OnePackage({{"APP.bin", 0x4000, std::vector<Byte>(64, 0x5A)}}));
                rig.world.notifier.queueAnswer(MsgAnswer::Ok);  // "Write to Radio, Continue?"
                rig.Write();
                EXPECT_FALSE(port.RanAway());
                EXPECT_FALSE(port.IsOpen());
                EXPECT_LE(port.Now(), std::chrono::milliseconds(UpdateSession::kReplyBoundMs) + std::chrono::milliseconds(50));
                const std::vector<std::string> texts = rig.world.notifier.texts();
                ASSERT_FALSE(texts.empty());
                EXPECT_TRUE(texts.back().starts_with("Check Link.") ||
                            texts.back() == std::string(UpdateSession::kIncompleteText))
                    << texts.back();
            }
        }
    }
}

}  // namespace
}  // namespace k230r
