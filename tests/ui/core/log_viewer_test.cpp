/*
 * Fills a trace log with 999 text entries and one frame, then checks how the viewer numbers them
 * and splits them into pages.
 */
#include "ui/core/log_viewer.h"

#include <gtest/gtest.h>

#include "ui/ui_harness.h"

namespace k230r {
namespace {

TEST(LogViewer, ShowsAThousandEntriesAPage) {
    UiHarness ui;
    TraceLog log(ui.notifier, ui.paths.statePath("Log_Str.txt"), [] { return std::string("14:03:22"); });
    const Byte frame[] = {0x52, 0x00, 0xFF};
    for (int i = 0; i < 999; ++i) log.WriteLog("tempCHData.RX_Fre OK");
    log.WriteLogFrame(frame, 0);

    LogViewer viewer(log, ui.services);
    EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8("log 记录"));
    // The 1000 entries fill page 0 exactly, and the box still offers page 1. That page is empty,
    // as the switch to index 1 below shows.
    ASSERT_EQ(viewer.pageBox().count(), 2);
    EXPECT_EQ(viewer.pageBox().currentText(), "0");
    ASSERT_EQ(viewer.list().count(), 1000);
    EXPECT_EQ(viewer.list().item(0)->text(), "0--tempCHData.RX_Fre OK:14:03:22");
    EXPECT_EQ(viewer.list().item(999)->text(), "999--PC Tx:52 00 FF ");
    SaveScreenshot(viewer, "log_viewer");

    viewer.pageBox().setCurrentIndex(1);
    EXPECT_EQ(viewer.list().count(), 0);
    viewer.pageBox().setCurrentIndex(0);
    EXPECT_EQ(viewer.list().count(), 1000);
}

}  // namespace
}  // namespace k230r
