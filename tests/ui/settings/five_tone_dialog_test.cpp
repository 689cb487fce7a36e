/*
 * Drives the 5-tone settings window as a user would, with mouse clicks, keys and focus changes,
 * and checks what reaches the stored settings. Test data goes into the configuration first, then a
 * model is built from it, then the dialog on the model. Edits land in the model's working copy,
 * and the configuration takes them over on OK. Cell editors open on a double click and write back
 * when the focus leaves, the grid scrolls or OK is pressed.
 */
#include "ui/settings/five_tone_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/model/init_data.h"
#include "settings/fivetone/five_tone_codes.h"
#include "support/recording_redraw.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class FiveToneWindow : public ::testing::Test {
protected:
    FiveToneWindow() {
        InitFiveToneData(cfg_.work);
        cfg_.work.ChannelList[0].Valid = 1;
    }
    // Call this after the test has filled its rows: the model edits a working copy, so
    // model->work() and S() differ until OK.
    std::unique_ptr<FiveToneModel> Model(const LanguageTexts* texts = nullptr) {
        return std::make_unique<FiveToneModel>(FiveToneServices{cfg_.work, texts ? *texts : ui_.texts, redraw_});
    }
    // Looks the text up without the English fallback, so an id the language lacks gives a blank.
    QString Opt(long id) const { return Q(ui_.texts.GetLangTextNoFallBack(id, "OPTION")); }
    FiveToneSettingsData& S() { return cfg_.work.RadioSettings.FiveTone; }
    // Rows count from 1 as in the grid, while the array counts from 0: row 3 is Info[2].
    FiveToneIdData& Id(int row) { return S().Info[static_cast<std::size_t>(row - 1)]; }
    // Text, count and valid mark have to agree, so they are set together; "E612345" gives a count
    // of 7.
    void Use(int row, const char* tones) {
        Id(row).Valid = 1;
        SetFixedText(Id(row).Tones, tones);
        Id(row).ToneCount = static_cast<Byte>(std::strlen(tones));
    }
    // Row and column count from 1, so Cell(grid, 2, 4) reads index(1, 3).
    static QString Cell(SettingsGridView& grid, int row, int col) {
        return grid.model()->data(grid.model()->index(row - 1, col - 1)).toString();
    }
    // Keyboard focus needs an active window, so tests that type or move the focus call this first.
    static void Show(FiveToneDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // The cell is scrolled into view first, because a click at the centre of a cell outside the
    // viewport would miss it. Pending events are then handled, so callers can look for the editor
    // at once.
    static void DoubleClick(SettingsGridView& grid, int row, int col) {
        const QModelIndex index = grid.model()->index(row - 1, col - 1);
        grid.scrollTo(index);
        const QRect rect = grid.visualRect(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }
    // Gives null both when no editor is open and when the editor is not a line edit, so one check
    // covers both.
    static QLineEdit* Box(QWidget* editor) { return qobject_cast<QLineEdit*>(editor); }

    UiHarness ui_;
    Configuration cfg_;
    RecordingRedraw redraw_;
};

TEST_F(FiveToneWindow, OpensWithItsCaptionsListsAndGrid) {
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    EXPECT_EQ(dialog.objectName(), "Frm5Tone");
    EXPECT_EQ(dialog.windowTitle(), Opt(60052));
    EXPECT_EQ(dialog.label(k5ToneDecodeStandard).text(), Q(ui_.texts.GetLangText(3004, "OTHER")));
    EXPECT_EQ(dialog.label(k5ToneFirstDelayAfterStop).text(), Opt(60316));
    EXPECT_EQ(dialog.combo(k5ToneDecodeStandard).currentText(), "ZVEI1");
    EXPECT_EQ(dialog.combo(k5TonePretime).currentText(), "200");
    EXPECT_EQ(dialog.combo(k5TonePauseTime).currentText(), "10");
    EXPECT_FALSE(dialog.combo(k5ToneStopTime).isEnabled());
    EXPECT_EQ(dialog.combo(k5ToneDecodeTime).currentText(), "20");
    EXPECT_EQ(dialog.pttStandard(1).count(), 15);
    EXPECT_EQ(dialog.pttLength(0).currentText(), "70");
    EXPECT_EQ(dialog.sideTone().text(), Opt(60312));
    EXPECT_TRUE(dialog.infoBox().toPlainText().startsWith("ZVEI1\n"));
    EXPECT_TRUE(dialog.informationArea().isEnabled());
    EXPECT_TRUE(dialog.specialButton(0).isEnabled());
    EXPECT_EQ(dialog.specialButton(2).text(), Opt(60062));
    SettingsGridView& grid = dialog.grid();
    EXPECT_EQ(grid.model()->rowCount(), 100);
    EXPECT_EQ(grid.model()->columnCount(), 5);
    // Header sections count from 0, unlike Cell(): section 1 is the heading of column 2.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), Opt(60079));
    EXPECT_EQ(grid.model()->headerData(4, Qt::Horizontal).toString(), Opt(60305));
    // The last row was never filled by the test, yet it shows the default standard and tone
    // length.
    EXPECT_EQ(Cell(grid, 100, 3), "ZVEI1");
    EXPECT_EQ(Cell(grid, 100, 4), "70");
    SaveScreenshot(dialog, "five_tone");
}

TEST_F(FiveToneWindow, ItsTipsShowInTheQuickHelp) {
    HelpTipFocus focus(ui_.helpTips);
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(ui_.pane.text.rfind("5-Tone:", 0), 0u) << ui_.pane.text;
    const std::pair<QWidget*, const char*> controls[] = {
        {&dialog.selfIdBox(), "Self ID:"},
        {&dialog.combo(k5ToneStopCode), "Stop code:"},
        {&dialog.combo(k5ToneFirstDelayAfterStop), "First delay after stop:"},
        {&dialog.sideTone(), "Side tone:"},
        {&dialog.pttCodeBox(1), "PTT ID ending:"},
    };
    for (const auto& [control, tip] : controls) {
        control->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ui_.pane.text.rfind(tip, 0), 0u) << ui_.pane.text;
    }
}

TEST_F(FiveToneWindow, AMissingOptionTextLeavesABlankAndAMissingOtherTextFallsBack) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "language");
    // Title 60052 exists in English only and is looked up without fallback, so it stays blank;
    // 3004, also missing in German, falls back to "Decode Standard".
    std::ofstream(folder.path() / "language" / "english.ini") << "[OTHER]\n3004=Decode Standard\n[OPTION]\n60052=5-Tone\n";
    std::ofstream(folder.path() / "language" / "German.ini") << "[OTHER]\n90000=OK\n";
    LanguageTexts german(AppPaths{folder.path(), folder.path() / "user", folder.path() / "user"},
                         LanguageChoice{4, "German.ini"}, ChangeCheck::StatEachCall);
    UiServices services{ui_.paths, german, ui_.helpTips, ui_.notifier, ui_.pump, ""};
    // Model and dialog both have to get the German texts, since Model() without an argument would
    // use the harness's own.
    auto model = Model(&german);
    FiveToneDialog dialog(*model, services);
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_EQ(dialog.label(k5ToneDecodeStandard).text(), "Decode Standard");
    EXPECT_EQ(dialog.label(k5ToneDecodeResponse).text(), "");
}

TEST_F(FiveToneWindow, TheCodeEditorTakesHexAndEnterMovesOnWithTheEditorOpen) {
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    SettingsGridView& grid = dialog.grid();
    DoubleClick(grid, 1, 2);
    ASSERT_NE(Box(dialog.cellEditor()), nullptr);
    EXPECT_EQ(dialog.cellEditor()->objectName(), "Text3");
    // Of "a11bg-" only the hex digits stay, in upper case: A11B. The accented letter and Ctrl+V
    // that follow must not change it.
    QTest::keyClicks(dialog.cellEditor(), "a11bg-");
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u00e4"));
    QApplication::sendEvent(dialog.cellEditor(), &accented);
    QTest::keyClick(dialog.cellEditor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Box(dialog.cellEditor())->text(), "A11B");
    QTest::keyClick(dialog.cellEditor(), Qt::Key_Return);
    // Return moves the current cell to row 1, column 3, but the code's line edit stays open: the
    // casts below still find one, though column 3 is edited with a combo box.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 2));
    ASSERT_NE(dialog.cellEditor(), nullptr);
    QTest::keyClicks(dialog.cellEditor(), QString(40, '1'));
    EXPECT_EQ(Box(dialog.cellEditor())->text().size(), 40);
    Box(dialog.cellEditor())->setText("A11B");
    // QLineEdit::setText sends no textEdited signal as typing does, so the model's editor text is
    // set to the same value by hand.
    model->grid().SetEditorText("A11B");
    SaveScreenshot(dialog, "five_tone_editing");
    // OK writes the open editor back first.
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A digit that repeats the one before it is stored as E, so A11B becomes A1EB.
    EXPECT_EQ(FixedValue(Id(1).Tones), "A1EB");
    EXPECT_EQ(Id(1).Valid, 1);
    EXPECT_EQ(redraw_.grids, std::vector<int>{0});
}

TEST_F(FiveToneWindow, TheStandardEditorSetsTheToneLengthAtOnceAndCancelOrEscapeDropIt) {
    Use(2, "123");
    Id(2).ToneLong = 45;
    // Each round builds a new model from the configuration, so the second one finds 45 again only
    // if the first really dropped its change.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        auto model = Model();
        FiveToneDialog dialog(*model, ui_.services);
        Show(dialog);
        SettingsGridView& grid = dialog.grid();
        DoubleClick(grid, 2, 3);
        auto* standard = qobject_cast<QComboBox*>(dialog.cellEditor());
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(standard->objectName(), "ComboBox2");
        EXPECT_EQ(Cell(grid, 2, 4), "45");
        // Entry 14 is EIA with a tone length of 33; the length cell changes while the combo box is
        // still open.
        standard->setCurrentIndex(14);
        EXPECT_EQ(Cell(grid, 2, 4), "33");
        EXPECT_EQ(model->work().Info[1].ToneLong, 33);
        EXPECT_TRUE(dialog.infoBox().toPlainText().startsWith("EIA\n"));
        // Moving the focus out of the grid closes the editor and leaves the chosen standard in its
        // cell.
        dialog.selfIdBox().setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialog.cellEditor(), nullptr);
        EXPECT_EQ(Cell(grid, 2, 3), "EIA");
        if (escape) {
            QTest::keyClick(&dialog.selfIdBox(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // The 33 lived in the working copy only, so the configuration still holds 45.
        EXPECT_EQ(Id(2).ToneLong, 45);
        EXPECT_TRUE(redraw_.grids.empty());
    }
}

TEST_F(FiveToneWindow, TheNameEditorFiltersItsKeysAndScrollingWritesItBack) {
    Use(1, "12");
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    SettingsGridView& grid = dialog.grid();
    DoubleClick(grid, 1, 5);
    ASSERT_NE(Box(dialog.cellEditor()), nullptr);
    EXPECT_EQ(dialog.cellEditor()->objectName(), "Text6");
    // The tilde, the backslash and the accented letter are refused and seven characters is the
    // limit: "Ab" plus "cdefgh" ends as "Abcdefg", without the h.
    QTest::keyClicks(dialog.cellEditor(), "Ab~\\");
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u00e9"));
    QApplication::sendEvent(dialog.cellEditor(), &accented);
    QTest::keyClicks(dialog.cellEditor(), "cdefgh");
    EXPECT_EQ(Box(dialog.cellEditor())->text(), "Abcdefg");
    // Scrolling the row away closes the editor and writes the name into the working copy.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(dialog.cellEditor(), nullptr);
    EXPECT_EQ(FixedValue(model->work().Info[0].ToneShow), "Abcdefg");
    // The same cell opens nothing again until another one was opened.
    grid.verticalScrollBar()->setValue(0);
    DoubleClick(grid, 1, 5);
    EXPECT_EQ(dialog.cellEditor(), nullptr);
}

TEST_F(FiveToneWindow, ASpecialCallsCodeAsksBeforeItIsReset) {
    Use(1, "E612345");
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    SettingsGridView& grid = dialog.grid();
    EXPECT_EQ(Cell(grid, 1, 1), "PTTID");
    // The question comes up during the double click, so its answer has to be queued beforehand.
    // Cancel opens no editor; Ok opens an empty one, clears the call's kind and marks the row
    // invalid.
    ui_.notifier.queueAnswer(MsgAnswer::Cancel);
    DoubleClick(grid, 1, 2);
    EXPECT_EQ(dialog.cellEditor(), nullptr);
    ui_.notifier.queueAnswer(MsgAnswer::Ok);
    DoubleClick(grid, 1, 2);
    ASSERT_NE(Box(dialog.cellEditor()), nullptr);
    EXPECT_EQ(Box(dialog.cellEditor())->text(), "");
    EXPECT_EQ(Cell(grid, 1, 1), "");
    EXPECT_EQ(model->work().Info[0].Valid, 0);
    EXPECT_EQ(ui_.notifier.shown().back().text, "Reset Special Call of this channel,OK or Not?");
}

TEST_F(FiveToneWindow, PttIdBoxesTakeHexInUpperCaseAndCompressOnLeaving) {
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    QLineEdit& box = dialog.pttCodeBox(0);
    box.setFocus();
    // G and the dash are dropped, which leaves A1123. The repeated 1 stays while the box has the
    // focus and turns into E on leaving: A1E23.
    QTest::keyClicks(&box, "aG-1123");
    EXPECT_EQ(box.text(), "A1123");
    dialog.pttStandard(0).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box.text(), "A1E23");
    dialog.pttStandard(0).setCurrentIndex(14);
    EXPECT_EQ(dialog.pttLength(0).currentText(), "33");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(FixedValue(S().InfoStart.Tones), "A1E23");
    EXPECT_EQ(S().InfoStart.ToneSet, 14);
    EXPECT_EQ(S().InfoStart.ToneLong, 33);
}

TEST_F(FiveToneWindow, ASelfIdPlaceholderWithoutAnOwnIdKeepsTheWindowOpen) {
    Use(3, "12345SelfID");
    const FiveToneSettingsData before = S();
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(ui_.notifier.shown().empty());
    EXPECT_EQ(ui_.notifier.shown().back().text, ui_.texts.GetLangText(98004, "OTHER"));
    // Compares the whole block byte by byte, so even a partial write before the refusal would be
    // noticed.
    EXPECT_EQ(std::memcmp(&S(), &before, sizeof before), 0);
    dialog.selfIdBox().setFocus();
    QTest::keyClicks(&dialog.selfIdBox(), "11223x");
    EXPECT_EQ(dialog.selfIdBox().text(), "11223");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The placeholder gives way to the own ID, making 1234511223; the second 1 and the second 2 of
    // that ID repeat their neighbours and become E, hence 123451E2E3.
    EXPECT_EQ(FixedValue(Id(3).Tones), "123451E2E3");
}

TEST_F(FiveToneWindow, OnASmallScreenTheContentScrolls) {
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    ShowAndSettle(dialog);
    const QSize screen = dialog.screen()->availableGeometry().size();
    EXPECT_LE(dialog.width(), screen.width());
    EXPECT_LE(dialog.height(), screen.height());
    QScrollArea& area = dialog.scrollArea();
    // Compares the size the content asks for with the room in the viewport, so the test holds on
    // screens of any size.
    const bool fits = area.widget()->sizeHint().width() <= area.viewport()->width() &&
                      area.widget()->sizeHint().height() <= area.viewport()->height();
    // Only a screen of at most 800 by width or 600 by height must be too small for the content.
    if (screen.width() <= 800 || screen.height() <= 600) EXPECT_FALSE(fits);
    // A scroll bar's maximum is 0 when there is nothing to scroll, so a positive sum means that at
    // least one direction scrolls.
    if (!fits) EXPECT_GT(area.verticalScrollBar()->maximum() + area.horizontalScrollBar()->maximum(), 0);
    SaveScreenshot(dialog, "five_tone_small_screen");
}

}  // namespace
}  // namespace k230r
