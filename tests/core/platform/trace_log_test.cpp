/*
 * Tests a log that keeps its entries in memory, writes them to a file when asked and reports
 * trouble through a notifier. Text lines and byte frames go into one numbered list, which the
 * tests read back entry by entry. The clock, the capacity and the file path are passed to the
 * constructor, so whole entries can be compared and a full table or a failed save can be provoked.
 */
#include "core/platform/trace_log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <vector>

#include "core/platform/atomic_file.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// Takes the place of the clock, so that a text line has one exact expected form: "x" becomes
// "x:14:03:22".
std::string FixedTime() { return "14:03:22"; }

std::vector<std::string> EntriesOf(const TraceLog& log) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < log.LogCount(); ++i) entries.emplace_back(log.Entry(i));
    return entries;
}

TEST(TraceLog, WritesLinesAndFrames) {
    struct Case {
        const char* what;
        std::vector<Byte> bytes;
        int direction;
        std::vector<MaskRange> masked;
        const char* expected;
    };
    // Each masked range is a start and a count: {1, 3} hides bytes 1 to 3 of five and leaves 50
    // and 0D readable. With {1, SIZE_MAX} start plus count would wrap to 0, so an end computed by
    // plain addition would leave the byte readable.
    const Case cases[] = {
        {"sent", {0x52, 0x00, 0xFF}, 0, {}, "PC Tx:52 00 FF "},
        {"received", {0x06, 0xA5}, 1, {}, "PC Rx:06 A5 "},
        {"other direction", {0x0A, 0xBC}, 2, {}, "0A BC "},
        {"negative direction", {0x01}, -1, {}, "01 "},
        {"empty frame", {}, 0, {}, "PC Tx:"},
        {"password masked", {0x50, 0x31, 0x32, 0x33, 0x0D}, 0, {{1, 3}}, "PC Tx:50 ** ** ** 0D "},
        {"two ranges, overlapping", {1, 2, 3, 4, 5}, 1, {{0, 2}, {1, 2}}, "PC Rx:** ** ** 04 05 "},
        {"range past the end is cut", {1, 2, 3}, 0, {{2, 10}}, "PC Tx:01 02 ** "},
        {"range beyond the frame is ignored", {1, 2}, 0, {{2, 1}, {99, 1}}, "PC Tx:01 02 "},
        {"huge count does not wrap", {1, 2}, 0, {{1, SIZE_MAX}}, "PC Tx:01 ** "},
        {"empty range", {1, 2}, 0, {{0, 0}}, "PC Tx:01 02 "},
    };
    ScriptedNotifier notifier;
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", FixedTime);
    for (const Case& c : cases) log.WriteLogFrame(c.bytes, c.direction, c.masked);
    log.WriteLog("tempCHData.RX_Fre OK");
    log.WriteLog("Kanal \xC3\xBC");

    ASSERT_EQ(log.LogCount(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(log.Entry(i), cases[i].expected) << cases[i].what;
    EXPECT_EQ(log.Entry(std::size(cases)), "tempCHData.RX_Fre OK:14:03:22");
    EXPECT_EQ(log.Entry(std::size(cases) + 1), "Kanal \xC3\xBC:14:03:22");
    EXPECT_EQ(log.Entry(log.LogCount()), "");
    EXPECT_TRUE(notifier.shown().empty());
    EXPECT_FALSE(log.LogEnabled);  // off until the user switches it on
}

TEST(TraceLog, DefaultTimeIsTheLocalTimeOfDay) {
    ScriptedNotifier notifier;
    TraceLog log(notifier, "/nonexistent/Log_Str.txt");
    log.WriteLog("x");
    const std::string_view entry = log.Entry(0);
    // Stops here on a wrong length, because the checks below read fixed positions: two characters
    // for "x:" and eight for the time.
    ASSERT_EQ(entry.size(), 10u) << entry;
    const std::string_view time = entry.substr(2);
    EXPECT_EQ(entry.substr(0, 2), "x:");
    for (std::size_t i : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(time[i]))) << entry;
    EXPECT_EQ(time[2], ':') << entry;
    EXPECT_EQ(time[5], ':') << entry;
    // Text order equals number order here, since both characters were checked to be digits.
    EXPECT_LE(time.substr(0, 2), "23") << entry;
}

TEST(TraceLog, FullTableTellsOnceUntilCleared) {
    ScriptedNotifier notifier;
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", FixedTime, 3);
    const Byte frame[] = {0x01};
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        log.WriteLog("a");
        log.WriteLogFrame(frame, 0);
        log.WriteLog("c");
        log.WriteLog("dropped");
        log.WriteLogFrame(frame, 1);
        log.WriteLog("dropped");
        EXPECT_EQ(EntriesOf(log), (std::vector<std::string>{"a:14:03:22", "PC Tx:01 ", "c:14:03:22"}));
        // The expected vector holds as many copies of the text as rounds were run: three writes
        // are dropped in each round, yet each round adds one message. ClearLog arms the message
        // again.
        EXPECT_EQ(notifier.texts(), std::vector<std::string>(round, "Out Log!"));
        log.ClearLog();
        EXPECT_EQ(log.LogCount(), 0u);
        EXPECT_EQ(log.Entry(0), "");
    }
}

TEST(TraceLog, SavesQuotedLinesEndedByCrLf) {
    TempFolder temp;
    const fs::path file = temp.path() / "state" / "k230r-cps" / "Log_Str.txt";  // folders not there yet
    ScriptedNotifier notifier;
    TraceLog log(notifier, file, FixedTime);

    ASSERT_TRUE(log.Save_Log());
    EXPECT_EQ(ReadWholeFile(file), "");

    const Byte frame[] = {0x52, 0x00, 0xFF};
    log.WriteLogFrame(frame, 0);
    log.WriteLog("say \"hi\"");
    ASSERT_TRUE(log.Save_Log());
    // Quotes inside an entry are not doubled, and the blank that ends a frame stays inside the
    // closing quote.
    EXPECT_EQ(ReadWholeFile(file), "\"PC Tx:52 00 FF \"\r\n\"say \"hi\":14:03:22\"\r\n");

    log.ClearLog();
    log.WriteLog("next");
    ASSERT_TRUE(log.Save_Log());
    EXPECT_EQ(ReadWholeFile(file), "\"next:14:03:22\"\r\n");  // replaced, not appended
    EXPECT_TRUE(notifier.shown().empty());
}

TEST(TraceLog, SaveFailureTellsAndKeepsTheLog) {
    TempFolder temp;
    ASSERT_TRUE(WriteFileAtomically(temp.path() / "plain-file", "x"));
    ScriptedNotifier notifier;
    // The parent of the log file is a regular file, so no folder can be made there and the save
    // has to fail.
    TraceLog log(notifier, temp.path() / "plain-file" / "Log_Str.txt", FixedTime);
    log.WriteLog("kept");

    EXPECT_FALSE(log.Save_Log());
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"Save_Log Error!"});
    EXPECT_EQ(EntriesOf(log), std::vector<std::string>{"kept:14:03:22"});
}

}  // namespace
}  // namespace k230r
