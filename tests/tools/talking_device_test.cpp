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

TEST(TalkingDevice, TheAprsDownloadGivesUp) {
    for (const Long rate : kTalkRates) {
        for (const bool echo : {false, true}) {
            SCOPED_TRACE(std::to_string(rate) + (echo ? " baud, echo" : " baud"));
            radiosim::RadioOptions options;
            options.echo = echo;
            AprsWorld w(options);
            Talks(w.world.simulatedPort, rate);
            ASSERT_TRUE(w.Download());
            EXPECT_FALSE(w.world.simulatedPort.RanAway());
            EXPECT_FALSE(w.world.simulatedPort.IsOpen());
            EXPECT_FALSE(w.Succeeded());
            EXPECT_EQ(w.handedOver, 0);
            EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Failed."});
            EXPECT_LT(w.world.simulatedPort.Now(), kWithin);
        }
    }
}

TEST(TalkingDevice, TheVoiceRecordListGivesUp) {
    for (const Long rate : kTalkRates) {
        SCOPED_TRACE(std::to_string(rate) + " baud");
        RecordWorld w;
        Talks(w.world.simulatedPort, rate);
        ASSERT_TRUE(w.List());
        EXPECT_FALSE(w.world.simulatedPort.RanAway());
        EXPECT_FALSE(w.world.simulatedPort.IsOpen());
        // Past "PROGRAM" the list download's failure after its record state is this one.
        EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Communication failed!"});
        EXPECT_LT(w.world.simulatedPort.Now(), kWithin);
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
        EXPECT_FALSE(rig.world.simulatedPort.RanAway());
        EXPECT_FALSE(rig.world.simulatedPort.IsOpen());
        const auto texts = rig.world.notifier.texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().rfind("Check Link.", 0), 0u) << texts.back();
        EXPECT_LT(rig.world.simulatedPort.Now(), kWithin);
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
            EXPECT_FALSE(w.lw.simulatedPort.RanAway());
            EXPECT_FALSE(w.lw.simulatedPort.IsOpen());
            EXPECT_LT(w.lw.simulatedPort.Now(), kWithin);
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
        EXPECT_FALSE(w.lw.simulatedPort.RanAway());
        EXPECT_FALSE(w.lw.simulatedPort.IsOpen());
        const auto texts = w.Texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], "text 2003");
        EXPECT_EQ(texts.back(), "text 2006");
        EXPECT_LT(w.lw.simulatedPort.Now(), kWithin);
    }
}

}  // namespace
}  // namespace k230r
