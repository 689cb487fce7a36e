#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/aprs_download.h"
#include "link_fixture.h"

namespace k230r {
namespace {

using radiosim::Fault;
using radiosim::FrameKind;

std::array<Byte, 32> InfoRow(std::string_view call, Byte type) {
    std::array<Byte, 32> d{};
    std::memcpy(&d[2], call.data(), call.size());
    d[12] = 0xE7;
    d[13] = 0x07;
    d[14] = 5;
    d[15] = 7;
    d[19] = type;
    return d;
}

std::array<Byte, 256> DataOf(Byte salt) {
    std::array<Byte, 256> d{};
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<Byte>(0x21 + (i * 7 + salt) % 90);
    return d;
}

// Two first-list reports (a position and a message) and one digital report.
radiosim::AprsLists Fixture() {
    radiosim::AprsLists l;
    l.info1 = {InfoRow("N0CAL", 0), InfoRow("AB1CD", 2)};
    l.data1 = {DataOf(1), DataOf(2)};
    std::array<Byte, 32> ex{};
    ex[2] = 0x12;
    ex[3] = 0x05;
    l.info2 = {ex};
    l.data2 = {DataOf(3)};
    return l;
}

struct AprsWorld {
    AprsWorld() {
        world.link.ToolComPort = "/dev/ttyUSB0";
        world.radio.SetAprsLists(Fixture());
        previous.AprsShowCount = 1;  // what the window showed before
    }
    bool Download() {
        AprsDownload d(world.link, codec, *list, *listEx, [&](AprsShowTables&& t) { previous = std::move(t); });
        if (!d.Open()) return false;
        d.Run();
        rows = d.Rows;
        return true;
    }
    // The APRS frames the radio received, as "k", "X0", "X1", "V0 1", "V1 0", "M0 1 32", "E".
    std::vector<std::string> Frames() const {
        std::vector<std::string> out;
        for (const auto& e : world.radio.Transcript()) {
            const auto& b = e.bytes;
            const auto be = [&](std::size_t from, std::size_t n) {
                std::uint32_t v = 0;
                for (std::size_t i = 0; i < n; ++i) v = v << 8 | b[from + i];
                return std::to_string(v);
            };
            if (e.kind == FrameKind::End) out.push_back("E");
            if (e.kind != FrameKind::Aprs) continue;
            const bool second = b.size() > 1 && b[1] == 0x80;
            const std::string list = second ? "1" : "0";
            switch (b[0]) {
                case 'k': out.push_back("k"); break;
                case 'X': out.push_back("X" + list); break;
                case 'V': out.push_back("V" + list + " " + (second ? be(2, 3) : be(1, 4))); break;
                case 'M': out.push_back("M" + list + " " + (second ? be(2, 3) : be(1, 4)) + " " + be(5, 4)); break;
            }
        }
        return out;
    }
    std::size_t Count(char letter) const {
        std::size_t n = 0;
        for (const auto& f : Frames()) n += f[0] == letter ? 1 : 0;
        return n;
    }

    LinkWorld world;
    RadioTextCodec codec{[] {
        LocaleInputs in;
        in.SysLcidHex = "409";
        return in;
    }()};
    std::unique_ptr<AprsInfoTable> list = std::make_unique<AprsInfoTable>();
    std::unique_ptr<AprsInfoExTable> listEx = std::make_unique<AprsInfoExTable>();
    AprsShowTables previous;
    AprsListRows rows;
};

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
        if (std::string(c.name) == "again and again") EXPECT_EQ(w.Count('V'), std::size_t(AprsDownload::kRepeatLimit));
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
        l.info1.push_back(InfoRow("N0CAL", 2));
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
        l.info1.push_back(InfoRow("N0CAL", 2));
        l.data1.push_back(DataOf(static_cast<Byte>(i)));
    }
    w.world.radio.SetAprsLists(l);
    ASSERT_TRUE(w.Download());
    EXPECT_EQ(w.world.notifier.texts(), std::vector<std::string>{"Read Aprs Information Success!"});
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(std::memcmp((*w.list)[i].Data.data(), l.data1[i].data(), 256), 0) << i;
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
