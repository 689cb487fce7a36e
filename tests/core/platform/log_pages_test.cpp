/*
 * Fills a trace log under a fixed clock and reads it back in pages of 1000 entries, whose lines
 * carry number, text and time.
 */
#include "core/platform/log_pages.h"

#include <gtest/gtest.h>

#include "support/scripted_notifier.h"

namespace k230r {
namespace {

TEST(LogPages, ThousandEntriesAPage) {
    ScriptedNotifier notifier;
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", [] { return std::string("12:00:00"); });
    LogPages pages(log);
    EXPECT_EQ(pages.PageCount(), 1u);
    EXPECT_TRUE(pages.Page(0).empty());

    for (int i = 0; i < 1000; ++i) log.WriteLog("line " + std::to_string(i));
    // A full page already opens the next, empty one: 1000 / 1000 + 1 = 2, just as an empty log has
    // one page.
    EXPECT_EQ(pages.PageCount(), 2u);
    const std::vector<std::string> first = pages.Page(0);
    ASSERT_EQ(first.size(), 1000u);
    EXPECT_EQ(first.front(), "0--line 0:12:00:00");
    EXPECT_EQ(first.back(), "999--line 999:12:00:00");
    EXPECT_TRUE(pages.Page(1).empty());
    EXPECT_TRUE(pages.Page(7).empty());

    log.WriteLog("one more");
    ASSERT_EQ(pages.Page(1).size(), 1u);
    EXPECT_EQ(pages.Page(1)[0], "1000--one more:12:00:00");
}

}  // namespace
}  // namespace k230r
