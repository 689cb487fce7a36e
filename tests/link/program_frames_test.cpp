/*
 * Checks the helpers that build, sum and recognise programming frames against bytes worked out by
 * hand. A block frame has 24 bytes: the sum at index 22 covers indexes 1 to 21, so neither the
 * leading 0x57 nor the closing 0x06 counts. The last test sends finished frames through a
 * TraceLog, which ties the password mask to the same layout.
 */
#include "link/program_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/trace_log.h"
#include "support/scripted_notifier.h"

namespace k230r {
namespace {

TEST(ProgramFrames, Sum8CoversTheGivenBytesAndStaysInside) {
    const std::vector<Byte> header = {0x57, 0x00, 0x80, 0x00, 0x00, 0x10};
    struct Case {
        const char* what;
        std::vector<Byte> bytes;
        std::size_t first, last;
        Byte sum;
    };
    // A last index of 0 stands for size - 3, leaving out a sum byte and one closing byte: five
    // bytes sum indexes 0 to 2, which is 6. In the first row 0x80 + 0x10 gives 0x90.
    const Case cases[] = {
        {"write frame header", header, 1, 5, 0x90},
        {"last 0 is the third-last index", {1, 2, 3, 4, 5}, 0, 0, 1 + 2 + 3},
        {"wraps modulo 256", {0xFF, 0xFF, 0x03}, 0, 2, 0x01},
        {"last past the end is cut", {1, 2, 3}, 1, 99, 5},
        {"first past the end sums nothing", {1, 2, 3}, 7, 9, 0},
        {"too short for the default last index", {9, 9}, 0, 0, 0},
        {"empty", {}, 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSum8(c.bytes, c.first, c.last), c.sum) << c.what;
}

TEST(ProgramFrames, Sum8CheckDefaultsToTheSecondLastByte) {
    Block16 data{};
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<Byte>(0xA0 + i);
    auto frame = MakeBlockFrame(0x2FA0020, data);
    EXPECT_TRUE(IsSum8OK(frame, 1));
    frame[22] ^= 1;
    EXPECT_FALSE(IsSum8OK(frame, 1));
    frame[22] ^= 1;
    // Index 7 is the second data byte, so damage to the content must fail as well as damage to the
    // sum.
    frame[7] ^= 1;
    EXPECT_FALSE(IsSum8OK(frame, 1));

    const std::vector<Byte> tiny = {0x05};
    EXPECT_FALSE(IsSum8OK(tiny, 0));
    const std::vector<Byte> explicitIndex = {1, 2, 3};
    EXPECT_TRUE(IsSum8OK(explicitIndex, 0, 1, 2));
    EXPECT_FALSE(IsSum8OK(explicitIndex, 0, 1, 3));  // index outside
}

TEST(ProgramFrames, BlockFrameLayout) {
    Block16 data{};
    data.fill(0x11);
    const auto frame = MakeBlockFrame(0x01020304, data);
    EXPECT_EQ(frame[0], 0x57);
    EXPECT_EQ(FrameAddress(frame), 0x01020304u);
    EXPECT_EQ(frame[5], 0x10);
    EXPECT_EQ(frame[6], 0x11);
    // 10 + 16 + 272 = 298, which the cast cuts to 42 (0x2A).
    EXPECT_EQ(frame[22], static_cast<Byte>(1 + 2 + 3 + 4 + 0x10 + 16 * 0x11));
    EXPECT_EQ(frame[23], 0x06);
    const auto read = MakeReadFrame(0x2FA0020);
    EXPECT_EQ(std::vector<Byte>(read.begin(), read.end()), (std::vector<Byte>{0x52, 0x02, 0xFA, 0x00, 0x20, 0x10}));
}

TEST(ProgramFrames, AckAfterTheEcho) {
    struct Case {
        std::vector<Byte> received;
        std::size_t echo;
        bool ack;
    };
    // An ack is exactly one 0x06 after the echoed bytes; a second 0x06 with no echo makes the
    // reply too long.
    const Case cases[] = {
        {{0x06}, 0, true},       {{0x15}, 0, false},          {{0x06, 0x06}, 0, false},
        {{'E', 'N', 'D', 0x06}, 3, true}, {{'E', 'N', 'D'}, 3, false}, {{}, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAckReply(c.received, c.echo), c.ack);
}

// A write frame of the password block goes to the log with its password bytes hidden; any
// other frame in clear.
TEST(ProgramFrames, PasswordOfASentFrameIsMasked) {
    Block16 data{};
    data.fill(0x41);
    ScriptedNotifier notifier;
    TraceLog log(notifier, "/nonexistent/log.txt", [] { return std::string(); });
    const auto logged = [&](std::span<const Byte> frame) {
        log.ClearLog();
        log.WriteLogFrame(frame, 0, PasswordMaskOfSent(frame).view());
        return std::string(log.Entry(0));
    };
    // Data starts at frame index 6, so the stars hide data bytes 8 to 11. The sum is 0x12C + 0x410
    // = 0x53C, cut to 0x3C.
    EXPECT_EQ(logged(MakeBlockFrame(kPasswordBlockAddress, data)),
              "PC Tx:57 02 FA 00 20 10 41 41 41 41 41 41 41 41 ** ** ** ** 41 41 41 41 3C 06 ");
    EXPECT_EQ(logged(MakeBlockFrame(0x1000, data)).find("**"), std::string::npos);
    EXPECT_EQ(logged(MakeReadFrame(kPasswordBlockAddress)), "PC Tx:52 02 FA 00 20 10 ");
}

}  // namespace
}  // namespace k230r
