/*
 * Follows the progress window from its first showing to its end, and through the loss of its
 * owner. The view creates the window when progress starts and gives null for it once it is gone,
 * so callers have to ask the view again.
 */
#include "ui/core/progress_window.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/core/qt_notifier.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

TEST(ProgressWindow, ShowsTheBarsCentredOnItsOwnerAndGoesAtTheEnd) {
    UiHarness ui;
    QWidget owner;
    owner.setGeometry(100, 80, 800, 600);
    ShowAndSettle(owner);

    QtProgressView view(&owner, ui.services);
    QtEventPump pump;
    TwoLevelProgress progress(view, pump);
    progress.Init_Show_Progress();
    // Two stages of 4 and 2 steps. Bar 0 counts finished stages and bar 1 the steps of the current
    // one: three steps give 0 and 75, five give 50 and 50.
    progress.Add_Show_Progress_Stage(4);
    progress.Add_Show_Progress_Stage(2);
    progress.StartShow_Progress("Loading contacts");

    ProgressWindow* window = view.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool)) << "no task bar entry of its own";
    EXPECT_EQ(window->Caption(), "Loading contacts");
    EXPECT_LE((window->geometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);

    progress.Next_Show_Progress_Index();
    progress.Next_Show_Progress_Index();
    progress.Next_Show_Progress_Index();
    EXPECT_EQ(window->Bar(0), 0);
    EXPECT_EQ(window->Bar(1), 75);
    progress.Next_Show_Progress_Index();
    progress.Next_Show_Progress_Index();
    EXPECT_EQ(window->Bar(0), 50);
    EXPECT_EQ(window->Bar(1), 50);
    SaveScreenshot(*window, "progress_window");

    // The sixth step is the last of 4 + 2 and closes the window, so `window` must not be used from
    // here on.
    progress.Next_Show_Progress_Index();
    EXPECT_EQ(view.window(), nullptr);
    EXPECT_FALSE(progress.ProgressShown);
}

TEST(ProgressWindow, AnOwnerThatGoesFirstTakesTheWindowAlong) {
    UiHarness ui;
    auto owner = std::make_unique<QWidget>();
    QtProgressView view(owner.get(), ui.services);
    view.ShowProgress("Reading");
    ASSERT_NE(view.window(), nullptr);
    owner.reset();
    EXPECT_EQ(view.window(), nullptr);
    // Progress may still be reported after the owner has gone, so both calls must cope without a
    // window.
    view.SetBar(1, 40);
    view.CloseProgress();
}

}  // namespace
}  // namespace k230r
