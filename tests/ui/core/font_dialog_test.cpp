/*
 * Drives the font dialog as a user would, by keys, row changes and button clicks, and checks what
 * reaches the services' font name and the setup file. The dialog works on a FontChoice, which
 * holds the font list and records whether the font changed.
 */
#include "ui/core/font_dialog.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "core/platform/setup_keys.h"
#include "ui/core/prepare_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// The dialog lists these as Arial, DejaVu Sans, Noto Serif, which the row numbers in the tests
// rely on.
const std::vector<std::string> kFonts = {"Noto Serif", "DejaVu Sans", "Arial"};

TEST(FontDialog, ATypedNameSelectsItsEntryAndOkStoresTheListedSpelling) {
    UiHarness ui;
    ui.services.UiFontName = "Arial";
    FontChoice choice(kFonts, ui.services.UiFontName, ui.paths, ui.notifier, ui.texts);
    FontDialog dialog(choice, ui.services);
    EXPECT_EQ(dialog.windowTitle(), "Font Select");
    EXPECT_EQ(dialog.okButton().text(), "&OK");
    EXPECT_EQ(dialog.edit().text(), "Arial");
    EXPECT_EQ(dialog.list().currentRow(), 0);
    EXPECT_EQ(ui.pane.text, ui.helpTips.HelpTipNodes()[static_cast<std::size_t>(ui.helpTips.CurrentHelpForm)].Value);
    EXPECT_EQ(HelpKeysOf(dialog.edit()), std::vector<std::string>{"FontName"});

    // Key clicks add to the text already there, so without clearing, the line would start with
    // "Arial" and match no entry.
    dialog.edit().clear();
    QTest::keyClicks(&dialog.edit(), "DEJAVU sans");
    EXPECT_EQ(dialog.list().currentItem()->text(), "DejaVu Sans");
    SaveScreenshot(dialog, "font_dialog");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(choice.FontChanged);
    EXPECT_EQ(ui.services.UiFontName, "DejaVu Sans");
    EXPECT_EQ(ReadSetupKey(ui.paths, "Soft_Font"), "DejaVu Sans");
}

TEST(FontDialog, ClicksFillTheLineAndNoSelectionStoresNothing) {
    UiHarness ui;
    ui.services.UiFontName = "Helvetica";
    FontChoice choice(kFonts, ui.services.UiFontName, ui.paths, ui.notifier, ui.texts);
    {
        // Helvetica is not among the fonts, so no row is current and OK has nothing to store. The
        // block ends this dialog before another opens on the same choice.
        FontDialog dialog(choice, ui.services);
        EXPECT_EQ(dialog.list().currentRow(), -1);
        QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
        EXPECT_FALSE(choice.FontChanged);
        EXPECT_EQ(ui.services.UiFontName, "Helvetica");
        EXPECT_EQ(ReadSetupKey(ui.paths, "Soft_Font", "<none>"), "<none>");
    }
    FontDialog dialog(choice, ui.services);
    dialog.list().setCurrentRow(2);  // the user clicks "Noto Serif"
    EXPECT_EQ(dialog.edit().text(), "Noto Serif");
    // The line now differs from the stored name, yet Cancel leaves Helvetica in place.
    QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ui.services.UiFontName, "Helvetica");
}

}  // namespace
}  // namespace k230r
