#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "support/session_fakes.h"
#include "support/whole_sweeps.h"
#include "tools/update_fixture.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;
using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::FrameKind;
using radiosim::RadioOptions;
using radiosim::SimulatedRadio;

TEST(UpdateSession, AV100PackageOpensWithProgramAndGoesStraightToThePages) {
    UpdateRig rig;
    rig.Open(OnePackage({{"APP.bin", 0x1000, CountingBytes(64)}}, kV100HeaderBytes));
    rig.Write();
    EXPECT_EQ(rig.Kinds(), (std::vector<FrameKind>{FrameKind::Program, FrameKind::Page, FrameKind::Page, FrameKind::Cancel}));
    EXPECT_EQ(rig.world.notifier.texts(), (std::vector<std::string>{"Write to Radio, Continue?", "Write Complete!"}));
    EXPECT_EQ(rig.world.radio.FlashBytes(0x1000, 64), CountingBytes(64));
    EXPECT_EQ(rig.progress.closed, 1);
    EXPECT_EQ(rig.link.CommHandle, 0);
    EXPECT_EQ(rig.link.UpdateOperation, 0);
}

TEST(UpdateSession, OtherPackagesSayUpdateAndAreIdentifiedFirst) {
    UpdateRig rig;
    rig.Open(OnePackage({{"APP.bin", 0x1000, CountingBytes(40)}}));
    rig.Write();
    EXPECT_EQ(rig.Kinds(), (std::vector<FrameKind>{FrameKind::Update, FrameKind::Identify, FrameKind::Page,
                                                   FrameKind::Page, FrameKind::Cancel}));
    const auto pages = rig.Sent(FrameKind::Page);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].address, 0x1000u);
    // The second page: its address low byte first, 8 bytes of the block and 24 zeros.
    EXPECT_EQ(std::vector<Byte>(pages[1].bytes.begin(), pages[1].bytes.begin() + 5),
              (std::vector<Byte>{0x01, 0x20, 0x10, 0x00, 0x00}));
    std::vector<Byte> data = CountingBytes(8, 32);
    data.resize(32, 0);
    EXPECT_EQ(std::vector<Byte>(pages[1].bytes.begin() + 5, pages[1].bytes.begin() + 37), data);
    EXPECT_EQ(pages[1].bytes[39], 0x06);
    EXPECT_EQ(rig.world.radio.FlashBytes(0x1000, 40), CountingBytes(40));
    EXPECT_EQ(rig.world.notifier.texts().back(), "Write Complete!");
}

TEST(UpdateSession, APageOf0xFFAtAddress0SumsTo0x1FE0AndTheBaseAddressMovesEveryPage) {
    FirmwarePackage package;
    package.UpdateHeader.BlockCount = 1;
    package.UpdateHeader.DataLength = 32;
    package.UpdateHeader.BaseAddress = 0;
    PackageBlockData block;
    block.Length = 32;
    package.UpdateBlocks = {block};
    package.UpdateData.assign(32, 0xFF);
    FirmwarePageTable table(package);
    ScriptedNotifier notifier;
    ASSERT_TRUE(table.Check_Block_Pages(notifier));
    LinkWorld world;
    RecordingProgress progress;
    UpdateSession session(world.link, progress, table, {"V200", ""});
    auto frame = session.PageFrame(0);
    EXPECT_EQ(frame[37], 0xE0);
    EXPECT_EQ(frame[38], 0x1F);
    package.UpdateHeader.BaseAddress = 0x08000000;
    frame = session.PageFrame(0);
    EXPECT_EQ(std::vector<Byte>(frame.begin() + 1, frame.begin() + 5), (std::vector<Byte>{0, 0, 0, 0x08}));
}

TEST(UpdateSession, TenPagesShow9To91PercentAndTheCanFollowsTheTenth) {
    UpdateRig rig;
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(320)}}));
    rig.Write();
    EXPECT_EQ(rig.progress.percents, (std::vector<Long>{9, 18, 27, 36, 45, 55, 64, 73, 82, 91}));
    EXPECT_EQ(rig.Kinds().back(), FrameKind::Cancel);
    EXPECT_EQ(rig.Sent(FrameKind::Page).size(), 10u);
    EXPECT_EQ(rig.world.radio.FlashBytes(0x2000, 320), CountingBytes(320));
}

TEST(UpdateSession, AnUnansweredCanStillEndsWithWriteComplete) {
    UpdateRig rig;
    rig.world.radio.AddFault(FaultRule{.fault = Fault::NeverAnswerEnd});
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(50)}}));
    rig.Write();
    EXPECT_EQ(rig.Sent(FrameKind::Cancel).size(), 3u);
    EXPECT_EQ(rig.world.notifier.texts().back(), "Write Complete!");
    EXPECT_EQ(rig.world.radio.FlashBytes(0x2000, 50), CountingBytes(50));
}

TEST(UpdateSession, AnEchoingCableIsReadPastItsEcho) {
    UpdateRig rig(BootLoader("K230R", true));
    rig.tool.SetDuplex(rig.services, false);
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(100)}}));
    rig.link.NoEchoLink = false;
    rig.Write();
    EXPECT_EQ(rig.world.notifier.texts().back(), "Write Complete!");
    EXPECT_EQ(rig.world.radio.FlashBytes(0x2000, 100), CountingBytes(100));
}

// With the "Duplex" box ticked, a cable that echoes hands each frame back where the boot loader's
// answer is awaited: the question says so, and asks Retry or Cancel as Read's does. A boot loader
// that does not answer at all gets the question it always got.
TEST(UpdateSession, ACableThatEchoesIsNamedWhereTheDuplexBoxIsTicked) {
    struct Case {
        const char* name;
        bool echo;
        bool silent;
        ShownMessage question;
    };
    const Case cases[] = {
        {"a cable that echoes", true, false, {"text 99210", MsgButtons::RetryCancel, MsgIcon::Question}},
        {"a cable that echoes, the boot loader silent", true, true,
         {"text 99210", MsgButtons::RetryCancel, MsgIcon::Question}},
        {"a boot loader that does not answer", false, true,
         {"Check Link.Check whether the current serial port settings are correct，Retry or cancel?", MsgButtons::OkCancel,
          MsgIcon::Question}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateRig rig(BootLoader("K230R", c.echo));
        if (c.silent) rig.world.radio.AddFault(FaultRule{.fault = Fault::Drop});
        rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(50)}}));
        rig.link.NoEchoLink = true;
        rig.world.notifier.queueAnswers({MsgAnswer::Ok, MsgAnswer::Cancel});
        rig.Write();
        const auto& shown = rig.world.notifier.shown();
        ASSERT_GE(shown.size(), 2u) << ::testing::PrintToString(rig.world.notifier.texts());
        EXPECT_EQ(shown[1], c.question) << shown[1].text;
        EXPECT_TRUE(rig.Sent(FrameKind::Page).empty());
        EXPECT_EQ(rig.link.CommHandle, 0);
    }
}

TEST(UpdateSession, AnotherModelsBootLoaderGetsNoPage) {
    UpdateRig rig(BootLoader("K999"));
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(50)}}));
    rig.Write();
    EXPECT_TRUE(rig.Sent(FrameKind::Page).empty());
    EXPECT_EQ(rig.world.notifier.texts(), (std::vector<std::string>{"Write to Radio, Continue?", "Model Error.\r\nRadio:K999"}));
    EXPECT_EQ(rig.progress.closed, 1);
    EXPECT_EQ(rig.link.CommHandle, 0);

    // A package that names no model goes to any boot loader.
    UpdateRig any(BootLoader("K999"));
    any.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(50)}}, kPackageHeaderBytes, ""));
    any.Write();
    EXPECT_EQ(any.world.notifier.texts().back(), "Write Complete!");
}

TEST(UpdateSession, SilenceMidPackageAsksAndOkSendsItAllAgain) {
    UpdateRig rig;
    for (int nth = 1; nth <= 3; ++nth) {
        rig.world.radio.AddFault(FaultRule{Fault::Drop, FrameKind::Page, 0x2040, 0x2040, nth});
    }
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(160)}}));
    rig.world.notifier.queueAnswers({MsgAnswer::Ok, MsgAnswer::Ok});
    rig.Write();
    EXPECT_EQ(rig.world.notifier.texts(),
              (std::vector<std::string>{"Write to Radio, Continue?",
                                        "Check Link.Check whether the current serial port settings are correct，Retry or cancel?",
                                        "Write Complete!"}));
    EXPECT_EQ(rig.Sent(FrameKind::Update).size(), 2u);
    EXPECT_EQ(rig.Sent(FrameKind::Page).size(), 2u + 3u + 5u);
    EXPECT_EQ(rig.progress.percents.front(), 17);
    EXPECT_EQ(rig.world.radio.FlashBytes(0x2000, 160), CountingBytes(160));
}

// The boot loader answers one chosen frame only after its time-out. Whether its replies come one
// after another or the late one overtakes, a write that says "Write Complete!" left the flash
// equal to the package, and nothing written beside it.
TEST(UpdateSession, ALateAnswerToAnyFrameNeverPassesForAnother) {
    struct Late {
        FrameKind kind;
        std::uint32_t address;
    };
    const Late frames[] = {{FrameKind::Update, 0}, {FrameKind::Identify, 0}, {FrameKind::Page, 0x1000},
                           {FrameKind::Page, 0x1020}, {FrameKind::Page, 0x10E0}, {FrameKind::Cancel, 0}};
    // Around the time-outs of an acknowledge and of the identification, and far beyond.
    const std::chrono::milliseconds delays[] = {std::chrono::milliseconds(650),  std::chrono::milliseconds(950),
                                                std::chrono::milliseconds(1250), std::chrono::milliseconds(5200),
                                                std::chrono::milliseconds(5500), std::chrono::milliseconds(6000),
                                                std::chrono::milliseconds(20000)};
    const std::vector<Byte> firmware = CountingBytes(256, 7);
    int successes = 0;
    int writes = 0;
    for (const bool oneAfterAnother : {true, false}) {
        for (const Late& late : frames) {
            for (const auto delay : delays) {
                UpdateRig rig(radiosim::LateReplyTiming(oneAfterAnother, std::chrono::milliseconds(1), BootLoader(), 115200));
                rig.world.notifier.setDefaultAnswer(MsgButtons::OkCancel, MsgAnswer::Cancel);
                rig.world.radio.AddFault(FaultRule{.fault = Fault::Delay, .frame = late.kind, .firstAddress = late.address,
                                                   .lastAddress = late.address, .occurrence = 1, .delay = delay});
                rig.Open(OnePackage({{"APP.bin", 0x1000, firmware}}));
                rig.world.notifier.queueAnswer(MsgAnswer::Ok);  // "Write to Radio, Continue?"
                rig.Write();
                ++writes;
                const std::string which = std::string(radiosim::FrameKindName(late.kind)) + " " +
                                          std::to_string(late.address) + " late by " + std::to_string(delay.count()) +
                                          " ms" + (oneAfterAnother ? "" : ", overtaking");
                if (rig.world.notifier.texts().back() == "Write Complete!") {
                    ++successes;
                    EXPECT_EQ(rig.world.radio.FlashBytes(0x1000, firmware.size()), firmware) << which;
                    EXPECT_EQ(rig.world.radio.Flash().size(), firmware.size() / 32) << which;
                }
                EXPECT_EQ(rig.link.CommHandle, 0) << which;
            }
        }
    }
    EXPECT_GT(successes, writes * 3 / 4);
}

TEST(UpdateSession, CancelAtTheQuestionSaysTheFirmwareIsIncompleteAndASecondWriteCompletesIt) {
    UpdateRig rig;
    for (int nth = 1; nth <= 3; ++nth) {
        rig.world.radio.AddFault(FaultRule{Fault::Drop, FrameKind::Page, 0x2040, 0x2040, nth});
    }
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(160)}}));
    rig.world.notifier.queueAnswers({MsgAnswer::Ok, MsgAnswer::Cancel});
    rig.Write();
    EXPECT_EQ(rig.world.notifier.texts().back(), std::string(UpdateSession::kIncompleteText));
    EXPECT_EQ(rig.progress.closed, 1);
    EXPECT_EQ(rig.link.CommHandle, 0);
    EXPECT_NE(rig.world.radio.FlashBytes(0x2000, 160), CountingBytes(160));

    rig.world.notifier.clear();
    rig.Write();
    EXPECT_EQ(rig.world.notifier.texts().back(), "Write Complete!");
    EXPECT_EQ(rig.world.radio.FlashBytes(0x2000, 160), CountingBytes(160));
    EXPECT_EQ(rig.progress.closed, 2);
}

TEST(UpdateSession, TwentyNaksOnAFrameAreGivenUp) {
    UpdateRig rig;
    FaultRule nak{Fault::Answer15, FrameKind::Page, 0x2020, 0x2020};
    rig.world.radio.AddFault(nak);
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(96)}}));
    rig.world.notifier.queueAnswers({MsgAnswer::Ok, MsgAnswer::Cancel});
    rig.Write();
    std::size_t refused = 0;
    for (const auto& e : rig.Sent(FrameKind::Page)) refused += e.address == 0x2020 ? 1 : 0;
    EXPECT_EQ(refused, static_cast<std::size_t>(UpdateSession::kMaxNaks));
    EXPECT_EQ(rig.world.notifier.texts(),
              (std::vector<std::string>{"Write to Radio, Continue?",
                                        "Check Link.Check whether the current serial port settings are correct，Retry or cancel?",
                                        std::string(UpdateSession::kIncompleteText)}));
}

// A refusal is a reply the session acts on: a boot loader that thinks 70 ms before each answer,
// over a cable that echoes, refuses one page many times and then takes it.
TEST(UpdateSession, RefusalsBelowTheLimitDoNotEndTheSession) {
    radiosim::RadioOptions options = BootLoader("K230R", true);
    options.answerDelay = std::chrono::milliseconds(70);
    UpdateRig rig(options);
    for (int nth = 1; nth < UpdateSession::kMaxNaks; ++nth) {
        rig.world.radio.AddFault(FaultRule{Fault::Answer15, FrameKind::Page, 0x2020, 0x2020, nth});
    }
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(96)}}));
    rig.Write();
    std::size_t sent = 0;
    for (const auto& e : rig.Sent(FrameKind::Page)) sent += e.address == 0x2020 ? 1 : 0;
    EXPECT_EQ(sent, static_cast<std::size_t>(UpdateSession::kMaxNaks));
    EXPECT_EQ(rig.world.notifier.texts().back(), "Write Complete!");
}

// Refusals do not start the bound again, yet a boot loader that refuses one page up to the limit,
// each refusal as late as the reads allow it (a little under two read time-outs after the send,
// three over a cable that echoes), still takes it within the bound.
TEST(UpdateSession, RefusalsAsSlowAsTheReadsAllowStillWrite) {
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo" : "no echo");
        radiosim::RadioOptions options = BootLoader("K230R", echo);
        options.answerDelay = std::chrono::milliseconds(echo ? 890 : 590);
        UpdateRig rig(options);
        for (int nth = 1; nth < UpdateSession::kMaxNaks; ++nth) {
            rig.world.radio.AddFault(FaultRule{Fault::Answer15, FrameKind::Page, 0x2020, 0x2020, nth});
        }
        rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(96)}}));
        rig.Write();
        EXPECT_EQ(rig.world.notifier.texts().back(), "Write Complete!");
        EXPECT_EQ(rig.world.radio.FlashBytes(0x2000, 96), CountingBytes(96));
    }
}

TEST(UpdateSession, ABadSumIsRefusedAndThePageSentAgain) {
    UpdateRig rig;
    // The boot loader refuses a page whose sum it reads wrong once; the page goes again at once.
    rig.world.radio.AddFault(FaultRule{Fault::Answer15, FrameKind::Page, 0, 0xFFFFFFFF, 2});
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(96)}}));
    rig.Write();
    EXPECT_EQ(rig.Sent(FrameKind::Page).size(), 4u);
    EXPECT_EQ(rig.world.notifier.texts().back(), "Write Complete!");
}

TEST(UpdateSession, AFailedSendMidPackageSaysTheFirmwareIsIncomplete) {
    // Writes: UPDATE, identify, page 0, page 1 (fails).
    UpdateRig rig(BootLoader(), 4);
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(160)}}));
    rig.Write();
    EXPECT_EQ(rig.world.notifier.texts(),
              (std::vector<std::string>{"Write to Radio, Continue?", "text 2002", std::string(UpdateSession::kIncompleteText)}));
    EXPECT_EQ(rig.progress.closed, 1);
    EXPECT_EQ(rig.link.CommHandle, 0);
}

TEST(UpdateSession, TheSimulatedBootLoaderRefusesABadSumAndStoresGoodPages) {
    SimulatedRadio radio(BootLoader());
    const std::vector<Byte> update = {'U', 'P', 'D', 'A', 'T', 'E'};
    ASSERT_EQ(radio.Receive(update, {}).size(), 1u);
    FirmwarePackage package;
    package.UpdateHeader.BlockCount = 1;
    package.UpdateHeader.DataLength = 32;
    PackageBlockData block;
    block.LoadAddress = 0x40;
    block.Length = 32;
    package.UpdateBlocks = {block};
    package.UpdateData = CountingBytes(32);
    FirmwarePageTable table(package);
    ScriptedNotifier notifier;
    ASSERT_TRUE(table.Check_Block_Pages(notifier));
    LinkWorld world;
    RecordingProgress progress;
    const UpdateSession session(world.link, progress, table, {"V200", ""});
    auto frame = session.PageFrame(0);
    frame[37] ^= 1;
    auto reply = radio.Receive(frame, {});
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].value, 0x15);
    EXPECT_TRUE(radio.Flash().empty());
    frame[37] ^= 1;
    reply = radio.Receive(frame, {});
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].value, 0x06);
    EXPECT_EQ(radio.FlashBytes(0x40, 32), CountingBytes(32));
}

// Two pages of counting bytes from 0x1000.
class TwoCountingPages final : public UpdatePageSource {
public:
    Long PageCount() const override { return 2; }
    bool ReadPage(Long p, std::uint32_t& address, std::span<Byte, kUpdatePageBytes> data) const override {
        address = static_cast<std::uint32_t>(0x1000 + 32 * p);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<Byte>(32 * p + static_cast<Long>(i));
        return true;
    }
};

// A write of two pages whose boot loader breaks its identification off after `cut` bytes and
// sends it again whole, the rest of it `rest` ms later, the byte that ends its first 16 bytes on the
// line 0x06 wherever the model, the byte after it or the version can put it there. Whether the
// package was written, and whether with the boot loader's own identification.
struct IdentifyCut {
    int writes = 0;
    int completed = 0;
    int wrong = 0;
    void Write(std::size_t cut, int rest, bool echo) {
        RadioOptions options = radiosim::LateReplyTiming(true, {}, BootLoader("K230RXY", echo), 115200);
        const std::size_t ends = kIdentifyReplyLength - 1 - cut;  // the byte ending the first 16 on the line
        if (ends >= 1 && ends <= 7) options.model[ends - 1] = '\x06';
        if (ends == 8) options.bandCode = 0x06;
        if (ends >= 9 && ends <= 12) options.version[ends - 9] = '\x06';
        LinkWorld world(options);
        world.radio.AddFault({.fault = Fault::BrokenOff, .frame = FrameKind::Identify, .occurrence = 1, .count = cut});
        if (rest > 0) {
            world.simulatedPort.pauseAfter = (echo ? 1 : 0) + kIdentifyReplyLength;
            world.simulatedPort.pause = std::chrono::milliseconds(rest);
            world.simulatedPort.pauseOn = Fault::BrokenOff;
        }
        world.link.ToolComPort = "/dev/ttyUSB0";
        world.link.ToolBaudText = "115200";
        world.link.NoEchoLink = !echo;
        world.link.UpdateOperation = 2;
        world.link.UpdateLinkActive = true;
        world.notifier.setDefaultAnswer(MsgButtons::OkCancel, MsgAnswer::Cancel);
        ASSERT_TRUE(world.link.OpenUpdatePort());
        RecordingProgress progress;
        const TwoCountingPages pages;
        UpdateSession session(world.link, progress, pages, {"V200", ""});
        const bool written = session.Run();
        const std::string which = std::string(echo ? "echo, " : "") + "broken off after " + std::to_string(cut) +
                                  ", the rest " + std::to_string(rest) + " ms later";
        ++writes;
        EXPECT_EQ(world.link.CommHandle, 0) << which;
        const bool right = written && session.ModelName == options.model &&
                           session.RadioVersionText == options.version &&
                           world.radio.FlashBytes(0x1000, 64) == CountingBytes(64);
        SideSessionRig::DumpOutcome(
            std::string("update ") + (!written ? "failed" : right ? "right" : "wrong") + " frames " +
            std::to_string(world.radio.Transcript().size()) + " us " +
            std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(world.simulatedPort.Now()).count()));
        if (!written) return;
        ++completed;
        wrong += right ? 0 : 1;
        EXPECT_TRUE(right) << which << ": " << session.ModelName << " " << session.RadioVersionText;
    }
};

// The identification ('I', the model, a byte, the version, two bytes, 0x06) broken off after each
// of its bytes and sent again whole, the rest of it at once or up to 5 s later (as long as the
// reads of it wait): the identification taken is the boot loader's, or it is asked again; the
// pages go only after it, on both cables.
TEST(UpdateSession, AnIdentificationBrokenOffAndSentAgainIsNeverTaken) {
    IdentifyCut tally;
    for (const bool echo : {false, true}) {
        for (std::size_t cut = 1; cut < kIdentifyReplyLength; ++cut) {
            for (const int rest : {0, 1, 150, 1000, 5000}) tally.Write(cut, rest, echo);
        }
    }
    std::cout << tally.writes << " writes, " << tally.completed << " completed, " << tally.wrong << " of them wrong\n";
    EXPECT_EQ(tally.completed, tally.writes);
}

// The same with the rest 3 s to 5.1 s later, in 50 ms steps: the bound the README states holds at
// its edge. CI: every cut on both cables, a rest of 5.1 s and one other in turn; K230R_WHOLE_SWEEPS=1
// runs every rest.
TEST(UpdateSession, AnIdentificationsRestUpTo5100MsIsCaught) {
    std::vector<int> rests;
    for (int ms = 3000; ms <= UpdateSession::kCleanAfterMs; ms += 50) rests.push_back(ms);
    IdentifyCut tally;
    std::size_t turn = 0;
    for (const bool echo : {false, true}) {
        for (std::size_t cut = 1; cut < kIdentifyReplyLength; ++cut) {
            if (WholeSweeps()) {
                for (const int rest : rests) tally.Write(cut, rest, echo);
                continue;
            }
            for (const int rest : {rests[turn++ % (rests.size() - 1)], rests.back()}) tally.Write(cut, rest, echo);
        }
    }
    std::cout << tally.writes << " writes, " << tally.completed << " completed, " << tally.wrong << " of them wrong\n";
    EXPECT_EQ(tally.completed, tally.writes);
}

TEST(UpdateSession, TheProgrammingSessionIsPutBackAndTheLinkLeftClean) {
    UpdateRig rig;
    IdleProtocol programming;
    rig.link.SetProtocol(&programming);
    rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(40)}}));
    rig.Write();
    EXPECT_EQ(rig.link.Protocol(), &programming);
    EXPECT_FALSE(rig.link.AwaitingReply);
    EXPECT_EQ(rig.link.UpdateOperation, 0);
    EXPECT_EQ(rig.link.CommHandle, 0);
}

TEST(UpdateTool, WriteStopsBeforeTheRadioWithoutAPackageAPortOrTheUsersConsent) {
    {
        UpdateRig rig;
        rig.Write();
        EXPECT_EQ(rig.world.notifier.texts(), std::vector<std::string>{"Please Open Program Update File!"});
        EXPECT_TRUE(rig.link.UpdateLinkActive);
        EXPECT_EQ(rig.world.simulatedPort.OpenCount(), 0);
    }
    {
        UpdateRig rig;
        rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(40)}}));
        rig.world.notifier.queueAnswer(MsgAnswer::Cancel);
        rig.Write();
        EXPECT_EQ(rig.world.simulatedPort.OpenCount(), 1);
        EXPECT_EQ(rig.world.simulatedPort.CloseCount(), 1);
        EXPECT_EQ(rig.progress.shown, 0);
        EXPECT_EQ(rig.link.UpdateOperation, 0);
        // Write again: the port opens again and the question returns.
        rig.world.notifier.queueAnswer(MsgAnswer::Cancel);
        rig.Write();
        EXPECT_EQ(rig.world.simulatedPort.OpenCount(), 2);
    }
    {
        UpdateRig rig;
        rig.Open(OnePackage({{"APP.bin", 0x2010, CountingBytes(40)}}));
        rig.Write();
        EXPECT_EQ(rig.world.notifier.texts(), std::vector<std::string>{std::string(kPageAlignText)});
        EXPECT_EQ(rig.world.simulatedPort.OpenCount(), 0);
    }
    {
        UpdateRig rig;
        rig.link.ToolBaudText = "fast";
        rig.Open(OnePackage({{"APP.bin", 0x2000, CountingBytes(40)}}));
        rig.Write();
        EXPECT_EQ(rig.world.notifier.texts(), std::vector<std::string>{"Open Comport Failed."});
        EXPECT_EQ(rig.link.UpdateOperation, 0);
    }
}

TEST(UpdateTool, TheLoadAddressTakesHexDigitsInUpperCaseAndControlKeys) {
    const std::pair<char, std::optional<char>> cases[] = {
        {'0', '0'}, {'9', '9'}, {'A', 'A'}, {'F', 'F'}, {'a', 'A'}, {'f', 'F'}, {'G', std::nullopt},
        {'x', std::nullopt}, {' ', std::nullopt}, {'.', std::nullopt}, {'\b', '\b'}, {'\x03', '\x03'},
        {'\x7F', '\x7F'}, {'\xC3', std::nullopt},
    };
    for (const auto& [key, kept] : cases) EXPECT_EQ(FirmwareUpdateTool::FilterAddressKey(key), kept) << int(key);
}

}  // namespace
}  // namespace k230r
