// A device that keeps talking on the port chosen (a GPS receiver, say) answers the first frame of
// a session and then streams text without end, so the line never falls quiet and no read times
// out. Every session beside the radio's and the programming session itself give up within their
// bound (LinkSession::kTalkingLimitMs of bytes that keep coming), with their own failure message,
// and leave the port closed. All in simulated time, at a talker's 9600 baud and at the line's own
// 921600.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "link/aprs_fixture.h"
#include "link/record_fixture.h"
#include "link/session_fixture.h"
#include "tools/picture_fixture.h"
#include "tools/update_fixture.h"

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
        Talks(w.world.simulatedPort, rate);
        ASSERT_TRUE(w.List());
        // Past "PROGRAM" the list download's failure after its record state is this one.
        ExpectGaveUp(w.world.simulatedPort, w.world.notifier.texts(), "Communication failed!");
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

}  // namespace
}  // namespace k230r
