/*
 * Drives the about dialog and the language window through their real buttons and keys, then checks
 * what they leave in the shared trace log, texts, help tips and radio link. Each test builds its
 * own harness, so nothing carries over between tests. Within a test the order matters, because
 * later steps start from the state earlier ones left.
 */
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/test_ports.h"
#include "ui/core/log_viewer.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/language_window.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// The log is built from the harness's notifier and paths, so ui must stay declared before it.
struct AboutWorld {
    UiHarness ui;
    TraceLog log{ui.notifier, ui.paths.statePath("Log_Str.txt")};
};

TEST(AboutDialog, ShowsTitleVersionAndTextsAndOkSetsTheLogFromTheHiddenBox) {
    AboutWorld w;
    AboutDialog about(w.log, w.ui.services);
    SaveScreenshot(about, "about_dialog");
    EXPECT_EQ(about.windowTitle(), Q(w.ui.texts.GetLangText(5052, "OTHER")));
    EXPECT_EQ(about.okButton().text(), Q(w.ui.texts.GetLangText(101, "OTHER")));
    EXPECT_EQ(about.title().text(), "K230R");
    EXPECT_TRUE(about.version().text().startsWith(Q(w.ui.texts.GetLangText(2200, "OTHER")) + " "));
    EXPECT_EQ(about.disclaimer().text(), Q(w.ui.texts.GetLangText(2100, "OTHER")));
    EXPECT_EQ(about.description().text(), Q(w.ui.texts.GetLangText(2101, "OTHER")));
    EXPECT_FALSE(about.logBox().isVisibleTo(&about));
    EXPECT_FALSE(about.logBox().isChecked());
    EXPECT_FALSE(about.logButton().isVisibleTo(&about));

    // OK with the hidden box ticked switches the log on; Esc with it unticked switches it off.
    about.logBox().setChecked(true);
    QTest::mouseClick(&about.okButton(), Qt::LeftButton);
    EXPECT_TRUE(w.log.LogEnabled);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    // The log is still on from the first dialog, so finding it off after Escape proves that the
    // unticked box was written.
    AboutDialog again(w.log, w.ui.services);
    ShowAndSettle(again);
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(w.log.LogEnabled);
}

TEST(AboutDialog, TheCloseBoxKeepsTheLogAndTheHiddenButtonShowsIt) {
    AboutWorld w;
    for (const bool before : {true, false}) {
        w.log.LogEnabled = before;
        AboutDialog about(w.log, w.ui.services);
        // The box is set opposite to the log: had closing stored it, true would have become false
        // and the reverse.
        about.logBox().setChecked(!before);
        ShowAndSettle(about);
        about.close();
        EXPECT_EQ(w.log.LogEnabled, before);
    }
    AboutDialog about(w.log, w.ui.services);
    bool viewerShown = false;
    // Queued before the click, because the click may not return until the viewer closes; the
    // callback then runs in the viewer's own event loop and dismisses it.
    QTimer::singleShot(0, [&] {
        if (auto* viewer = about.findChild<LogViewer*>()) {
            viewerShown = viewer->objectName() == "Frm_ShowLog";
            viewer->reject();
        }
    });
    about.logButton().click();
    EXPECT_TRUE(viewerShown);
}

TEST(LanguageWindow, TheThirdEntryChangesToTraditionalChineseAtOnceAndCancelNothing) {
    UiHarness ui;
    UnpluggedPort port;
    TraceLog log{ui.notifier, ui.paths.statePath("Log_Str.txt")};
    LinkSession link{port, LinkServices{ui.notifier, ui.pump, ui.texts, log, {}, {}}};
    int reloads = 0;
    const auto open = [&] {
        return std::make_unique<LanguageWindow>(
            LanguageChangeServices{ui.texts, ui.helpTips, ui.paths, &link, [&] { ++reloads; }}, ui.services);
    };
    {
        auto dialog = open();
        SaveScreenshot(*dialog, "language_dialog");
        EXPECT_EQ(dialog->windowTitle(), Q(ui.texts.GetLangText(1503, "OTHER")));
        ASSERT_EQ(dialog->languageBox().count(), 5);
        EXPECT_EQ(dialog->languageBox().itemText(3), Q(ui.texts.GetLangText(1505, "OTHER")));
        EXPECT_EQ(dialog->languageBox().currentIndex(), 0);
        // Picking an entry must change nothing by itself, so the choice is made and then
        // cancelled.
        dialog->languageBox().setCurrentIndex(2);
        QTest::mouseClick(&dialog->cancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(ui.texts.LanguageId(), 1);
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(ui.helpTips.QuickHelpOn);
    {
        auto dialog = open();
        dialog->languageBox().setCurrentIndex(2);
        QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    }
    // Entry 2, counted from zero, becomes 3 in the texts but 2 in the link.
    EXPECT_EQ(ui.texts.LanguageId(), 3);
    EXPECT_EQ(ui.texts.LanguageFileName(), "Tchinese.ini");
    EXPECT_EQ(link.LanguageId, 2);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(ui.helpTips.QuickHelpOn);
    // A newly built window must preselect the language now in use.
    EXPECT_EQ(open()->languageBox().currentIndex(), 2);
}

}  // namespace
}  // namespace k230r
