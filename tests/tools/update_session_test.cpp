#include <gtest/gtest.h>

#include <stdexcept>

#include "link/link_fixture.h"
#include "support/firmware_package_writer.h"
#include "tools/firmware/update_tool.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;
using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::FrameKind;
using radiosim::RadioOptions;
using radiosim::SimulatedRadio;

class FixedDialogs final : public FileDialogs {
public:
    std::optional<fs::path> open;
    std::optional<fs::path> ShowSave(std::string_view, const fs::path&) override { return open; }
    std::optional<fs::path> ShowOpen(std::string_view) override { return open; }
};

// The progress window: runs the session at once and records what it was shown.
class RecordingProgress final : public UpdateProgressHost, public UpdateSessionUi {
public:
    std::vector<Long> percents;
    int shown = 0;
    int closed = 0;
    void ShowUpdateProgress(const std::function<void(UpdateSessionUi&)>& run) override {
        ++shown;
        run(*this);
    }
    void SetProgressValue(Long percent) override { percents.push_back(percent); }
    void CloseProgress() override { ++closed; }
};

// A port whose n-th write fails, as a cable pulled mid-transfer does.
class FailingWritePort final : public SerialPort {
public:
    FailingWritePort(SerialPort& inner, int failAt) : inner_(inner), failAt_(failAt) {}
    Long Open(const std::string& d) override { return inner_.Open(d); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool SetLine(const LineSettings& s) override { return inner_.SetLine(s); }
    bool SetTimeouts(const CommTimeouts& t) override { return inner_.SetTimeouts(t); }
    std::size_t Read(std::span<Byte> into) override { return inner_.Read(into); }
    std::size_t Write(std::span<const Byte> bytes) override {
        if (++writes_ == failAt_) throw std::runtime_error("cable gone");
        return inner_.Write(bytes);
    }
    void Purge(bool r, bool t) override { inner_.Purge(r, t); }

private:
    SerialPort& inner_;
    int failAt_;
    int writes_ = 0;
};

RadioOptions BootLoader(std::string model = "K230R", bool echo = false) {
    RadioOptions o;
    o.bootLoader = true;
    o.model = std::move(model);
    o.version = "B001";
    o.echo = echo;
    return o;
}

struct UpdateRig {
    explicit UpdateRig(RadioOptions options = BootLoader(), int failWriteAt = 0)
        : world(options), failing(world.simulatedPort, failWriteAt),
          link(failWriteAt > 0 ? linkWorldWithPort() : world.link) {
        paths = AppPaths{world.folder.path(), world.folder.path() / "config", world.folder.path() / "state"};
        link.ToolComPort = "/dev/ttyUSB0";
        link.ToolBaudText = "115200";
        link.NoEchoLink = !options.echo;
    }
    LinkSession& linkWorldWithPort() {
        other = std::make_unique<LinkSession>(
            failing, LinkServices{world.notifier, world.events, world.texts, world.log, {}, {}});
        return *other;
    }

    // The package: the blocks in a package of this form and model, opened through the window.
    void Open(TestPackage p, std::string_view name = "Main") {
        dialogs.open = p.Write(world.folder.path(), name);
        ASSERT_TRUE(tool.OpenUpdateFile(services));
        world.notifier.clear();
    }
    void Write() { tool.Write(services, tool.ShowBlockInfo(0) ? tool.ShowBlockInfo(0)->loadAddress : ""); }
    std::vector<radiosim::TranscriptEntry> Sent(FrameKind kind) const {
        std::vector<radiosim::TranscriptEntry> sent;
        for (const auto& e : world.radio.Transcript()) {
            if (e.kind == kind) sent.push_back(e);
        }
        return sent;
    }
    std::vector<FrameKind> Kinds() const {
        std::vector<FrameKind> kinds;
        for (const auto& e : world.radio.Transcript()) kinds.push_back(e.kind);
        return kinds;
    }

    LinkWorld world;
    FailingWritePort failing;
    std::unique_ptr<LinkSession> other;
    LinkSession& link;
    AppPaths paths;
    FixedDialogs dialogs;
    RecordingProgress progress;
    FirmwareUpdateTool tool;
    UpdateToolServices services{link, world.notifier, paths, world.texts, dialogs, progress};
};

TestPackage OnePackage(std::vector<TestBlock> blocks, std::size_t headerBytes = kPackageHeaderBytes,
                       std::string_view model = "K230R") {
    TestPackage p;
    p.headerBytes = headerBytes;
    p.header.Model = TestText<8>(model);
    p.blocks = std::move(blocks);
    return p;
}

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

class OtherProtocol final : public CommProtocol {
public:
    bool IsProgramReply(std::span<const Byte>) override { return false; }
    bool DispatchDataReply(std::span<const Byte>) override { return false; }
    void NextCommStep() override {}
    void RestartCommSession() override {}
    void CommEnd(bool) override {}
};

TEST(UpdateSession, TheProgrammingSessionIsPutBackAndTheLinkLeftClean) {
    UpdateRig rig;
    OtherProtocol programming;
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
