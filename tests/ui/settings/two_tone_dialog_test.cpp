/*
 * Drives the two-tone dialog with real clicks, keys and focus changes, and checks its captions,
 * its cell editors and what it stores. Each test builds a model over the fixture's configuration
 * and a dialog over that model, edits cells of the encode or decode grid, and leaves by a button,
 * the close box or Escape. A cell's text goes from its editor to the grid on Return, on a scroll,
 * a tab change, a loss of focus or OK; the configuration is compared once the dialog has been
 * left. Tests that click or move the focus first show and activate the window.
 */
#include "ui/settings/two_tone_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

#include "core/model/init_data.h"
#include "support/recording_redraw.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Rows and columns count from 1 in the helpers, as the grids number them, and are turned into
// zero-based indexes inside. A test that compares grid.currentIndex() uses the zero-based form
// directly.
class TwoToneWindow : public ::testing::Test {
protected:
    TwoToneWindow() {
        // Fills in the defaults that the opening test expects in the lists and boxes; the other
        // tests add their rows on top of them.
        InitTwoToneData(cfg_.work);
        cfg_.work.ChannelList[0].Valid = 1;
    }
    // The model works on cfg_.work by way of its services. Tests declare it before the dialog, so
    // it is destroyed after the dialog that refers to it.
    std::unique_ptr<TwoToneModel> Model() {
        return std::make_unique<TwoToneModel>(TwoToneServices{cfg_.work, ui_.texts, redraw_});
    }
    QString Opt(long id) const { return Q(ui_.texts.GetLangTextNoFallBack(id, "OPTION")); }
    TwoToneEncodeData& E(int row) { return cfg_.work.RadioSettings.TwoTone.Inf[static_cast<std::size_t>(row - 1)]; }
    TwoToneDecodeData& D(int row) { return cfg_.work.TwoToneDecodeList[static_cast<std::size_t>(row - 1)]; }
    static QString Cell(SettingsGridView& grid, int row, int col) {
        return grid.model()->data(grid.model()->index(row - 1, col - 1)).toString();
    }
    static void Show(TwoToneDialog& dialog) {
        // Focus changes and key input depend on an active window, so this waits for it. A failed
        // wait ends only this helper, not the test.
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Makes a cell of the encode grid current, as a click does.
    static void Click(SettingsGridView& grid, int row, int col) {
        // visualRect gives viewport coordinates, which is why the click goes to the viewport and
        // not to the grid. The cell must already be scrolled into view.
        const QRect rect = grid.visualRect(grid.model()->index(row - 1, col - 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }
    // Gives null both when no editor is open and when the open one is not a line edit, such as the
    // response list, so one ASSERT_NE covers both.
    static QLineEdit* Editor(QWidget* editor) { return qobject_cast<QLineEdit*>(editor); }

    UiHarness ui_;
    Configuration cfg_;
    RecordingRedraw redraw_;
};

// Checks the state before any input. Tab 1 exists but is hidden, so the decode tab keeps index 2
// although it is the second one a user sees.
TEST_F(TwoToneWindow, OpensWithItsCaptionsListsAndGrids) {
    auto model = Model();
    TwoToneDialog dialog(*model, ui_.services);
    EXPECT_EQ(dialog.objectName(), "Frm2Tone");
    EXPECT_EQ(dialog.windowTitle(), Opt(60051));
    ASSERT_EQ(dialog.tabs().count(), 3);
    EXPECT_EQ(dialog.tabs().tabText(0), Opt(60043));
    EXPECT_EQ(dialog.tabs().tabText(2), Opt(60044));
    EXPECT_FALSE(dialog.tabs().isTabVisible(1));
    EXPECT_EQ(dialog.tabs().currentIndex(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog.label(i).text(), Opt(model->form().Row(i).labelId)) << i;
    EXPECT_EQ(dialog.label(4).text(), Opt(60307));
    EXPECT_EQ(dialog.sideTone().text(), Opt(60312));
    EXPECT_EQ(dialog.combo(kTone1List).currentText(), "0.5");
    EXPECT_EQ(dialog.combo(kLongToneList).currentText(), "1.0");
    EXPECT_EQ(dialog.combo(kResetTimeList).currentText(), "10");
    EXPECT_EQ(dialog.combo(kTone1List).count(), 96);
    EXPECT_EQ(dialog.combo(kTone1List).property("helpKey").toString(), "1st Tone Duration");
    EXPECT_EQ(dialog.combo(kDecodeResponseList).objectName(), "ComboBox2_0");
    EXPECT_EQ(dialog.combo(kDecodeResponseList).itemText(2), Opt(60059));
    EXPECT_EQ(dialog.decodeToneBox(0).text(), "321.7");
    SettingsGridView& enc = dialog.encodeGrid();
    EXPECT_EQ(enc.model()->rowCount(), 24);
    EXPECT_EQ(enc.model()->columnCount(), 3);
    EXPECT_EQ(enc.model()->headerData(0, Qt::Horizontal).toString(), Opt(60054));
    EXPECT_EQ(enc.model()->headerData(2, Qt::Horizontal).toString(), Opt(60304));
    EXPECT_EQ(enc.model()->headerData(23, Qt::Vertical).toString(), "24");
    EXPECT_EQ(enc.model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 155));
    EXPECT_EQ(enc.model()->headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    // The encode column may be wider than its nominal width, because a translated header must fit
    // as well; hence the lower bounds instead of an exact width.
    EXPECT_GE(enc.columnWidth(0), TwipsToPixels(1338));
    EXPECT_GE(enc.columnWidth(0), enc.horizontalHeader()->sectionSizeHint(0));
    SettingsGridView& dec = dialog.decodeGrid();
    EXPECT_EQ(dec.model()->rowCount(), 16);
    EXPECT_EQ(dec.model()->columnCount(), 4);
    EXPECT_EQ(dec.model()->headerData(2, Qt::Horizontal).toString(), Opt(60050));
    EXPECT_EQ(dec.columnWidth(3), TwipsToPixels(3585));
    EXPECT_GE(dec.columnWidth(1), dec.horizontalHeader()->sectionSizeHint(1));
    EXPECT_EQ(dialog.okButton().text(), Q(ui_.texts.GetLangText(90000, "OTHER")));
    SaveScreenshot(dialog, "two_tone");
    dialog.tabs().setCurrentIndex(2);
    SaveScreenshot(dialog, "two_tone_decode");
}

// The focus watcher is created before the dialog so that it sees the first focus too. rfind with
// position 0 tests only whether the text starts with the given words.
TEST_F(TwoToneWindow, ItsTipsShowInTheQuickHelp) {
    HelpTipFocus focus(ui_.helpTips);
    auto model = Model();
    TwoToneDialog dialog(*model, ui_.services);
    Show(dialog);
    EXPECT_EQ(ui_.pane.text.rfind("2-Tone:", 0), 0u) << ui_.pane.text;
    dialog.combo(kLongToneList).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ui_.pane.text.rfind("Long tone duration:", 0), 0u) << ui_.pane.text;
    dialog.sideTone().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ui_.pane.text.rfind("Side tone:", 0), 0u) << ui_.pane.text;
}

// Walks one row from first tone to second tone to name and on to the next row, each Return writing
// the cell and opening the next editor. Tones out of range are pulled to the nearest limit: 3200
// becomes 3106.0 and 0.5 becomes 288.0.
TEST_F(TwoToneWindow, TypingInTheEncodeGridWalksItAndOkStores) {
    auto model = Model();
    TwoToneDialog dialog(*model, ui_.services);
    Show(dialog);
    SettingsGridView& grid = dialog.encodeGrid();
    Click(grid, 1, 3);  // a free row's name opens its first tone
    ASSERT_NE(Editor(dialog.encodeEditor()), nullptr);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
    QTest::keyClicks(dialog.encodeEditor(), "3200");
    QTest::keyClick(dialog.encodeEditor(), Qt::Key_Return);
    EXPECT_EQ(Cell(grid, 1, 1), "3106.0");
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 1));
    QTest::keyClicks(dialog.encodeEditor(), "0.5");
    SaveScreenshot(dialog, "two_tone_editing");
    QTest::keyClick(dialog.encodeEditor(), Qt::Key_Return);
    EXPECT_EQ(Cell(grid, 1, 2), "288.0");
    ASSERT_EQ(dialog.encodeEditor()->objectName(), "Text3");
    // Seven characters is the limit for typing, so the last three letters and the two signs do not
    // get in.
    QTest::keyClicks(dialog.encodeEditor(), "ABCDEFGHIJ~\\");
    EXPECT_EQ(Editor(dialog.encodeEditor())->text(), "ABCDEFG");
    QTest::keyClick(dialog.encodeEditor(), Qt::Key_Return);
    EXPECT_EQ(Cell(grid, 1, 3), "ABCDEFG");
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 0));
    // An editor left open is written back by OK.
    QTest::keyClicks(dialog.encodeEditor(), "1234.56");
    EXPECT_EQ(Editor(dialog.encodeEditor())->text(), "1234.5");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(E(1).FirstTone, 3106.0);
    EXPECT_EQ(E(1).SecondTone, 288.0);
    EXPECT_EQ(Utf16ToUtf8(TrimFixedString(E(1).ToneShow)), "ABCDEFG");
    // The second row was never finished, yet its first tone alone makes it valid.
    EXPECT_EQ(E(2).Valid, 1);
    EXPECT_EQ(E(2).FirstTone, 1234.5);
    // Storing asks for one redraw, of grid 0.
    EXPECT_EQ(redraw_.grids, std::vector<int>{0});
}

// A name that was loaded with eight characters is longer than typing allows and must not be cut
// when its cell is opened and left unchanged.
TEST_F(TwoToneWindow, ALoadedEightCharacterNameSurvivesItsCellAndScrollingWritesBack) {
    E(24).Valid = 1;
    E(24).FirstTone = 1000;
    SetFixedText(E(24).ToneShow, u"ABCDEFGH");
    auto model = Model();
    TwoToneDialog dialog(*model, ui_.services);
    Show(dialog);
    SettingsGridView& grid = dialog.encodeGrid();
    // Row 24 is the last one and has to be visible before it can be clicked.
    grid.scrollToBottom();
    Click(grid, 24, 3);
    ASSERT_NE(Editor(dialog.encodeEditor()), nullptr);
    EXPECT_EQ(Editor(dialog.encodeEditor())->text(), "ABCDEFGH");
    QTest::keyClick(dialog.encodeEditor(), Qt::Key_Return);  // to row 1
    EXPECT_EQ(Cell(grid, 24, 3), "ABCDEFGH");
    // Return on the last row's name wrapped round to row 1, so these keys go into its first tone.
    QTest::keyClicks(dialog.encodeEditor(), "700");
    // Going to row 1 had brought the top into view, so the jump to the maximum is a real scroll;
    // it must close the editor and keep 700.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(dialog.encodeEditor(), nullptr);
    EXPECT_EQ(Cell(grid, 1, 1), "700.0");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(Utf16ToUtf8(TrimFixedString(E(24).ToneShow)), "ABCDEFGH");
    EXPECT_EQ(E(1).FirstTone, 700.0);
}

// Unlike the encode grid, this one does not open an editor when a cell becomes current, only on
// Return, and Return in the editor closes it without moving on to another cell.
TEST_F(TwoToneWindow, TheDecodeGridOpensOnEnterAndATabChangeWritesBack) {
    D(3).Valid = 1;
    D(3).FirstTone = 1000;
    SetFixedText(D(3).ToneShow, u"ABCDEFGHIJKLMNOP");
    auto model = Model();
    TwoToneDialog dialog(*model, ui_.services);
    Show(dialog);
    dialog.tabs().setCurrentIndex(2);
    SettingsGridView& grid = dialog.decodeGrid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 2));  // a free row's response
    EXPECT_EQ(dialog.decodeEditor(), nullptr);
    // The row is free, so asking for its response opens a line edit for the first tone. The 250
    // typed there is raised to 288.0, and the response gets its default text.
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_NE(Editor(dialog.decodeEditor()), nullptr);
    EXPECT_EQ(dialog.decodeEditor()->objectName(), "Text2_2");
    QTest::keyClicks(dialog.decodeEditor(), "250");
    QTest::keyClick(dialog.decodeEditor(), Qt::Key_Return);
    EXPECT_EQ(dialog.decodeEditor(), nullptr);
    EXPECT_EQ(Cell(grid, 1, 1), "288.0");
    EXPECT_EQ(Cell(grid, 1, 3), Opt(60057));
    grid.setCurrentIndex(grid.model()->index(0, 2));
    QTest::keyClick(&grid, Qt::Key_Return);
    // Now that the row has a tone, the same cell opens its list. Entry 2 is the one later found in
    // Decode_ACK.
    auto* response = qobject_cast<QComboBox*>(dialog.decodeEditor());
    ASSERT_NE(response, nullptr);
    response->setCurrentIndex(2);
    QTest::keyClick(response, Qt::Key_Return);
    EXPECT_EQ(Cell(grid, 1, 3), Opt(60059));
    // The long name opens whole and stays so.
    grid.setCurrentIndex(grid.model()->index(2, 3));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(Editor(dialog.decodeEditor())->text(), "ABCDEFGHIJKLMNOP");
    QTest::keyClick(dialog.decodeEditor(), Qt::Key_Return);
    // A tab change writes an open editor back.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClicks(dialog.decodeEditor(), "900");
    // No Return was pressed after 900, so only the tab change can have written it to the grid.
    dialog.tabs().setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(Cell(grid, 2, 1), "900.0");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(D(1).FirstTone, 288.0);
    EXPECT_EQ(D(1).Decode_ACK, 2);
    EXPECT_EQ(D(2).FirstTone, 900.0);
    EXPECT_EQ(Utf16ToUtf8(TrimFixedString(D(3).ToneShow)), "ABCDEFGHIJKLMNOP");
}

// Covers two things: a row is given up by clearing its first tone, and an open editor is written
// back when the focus goes elsewhere in the dialog.
TEST_F(TwoToneWindow, EmptyingAFirstToneFreesItsRowAndFocusLossWritesBack) {
    E(2).Valid = 1;
    E(2).FirstTone = 1000;
    E(2).SecondTone = 1500;
    SetFixedText(E(2).ToneShow, u"GONE");
    auto model = Model();
    TwoToneDialog dialog(*model, ui_.services);
    Show(dialog);
    SettingsGridView& grid = dialog.encodeGrid();
    Click(grid, 2, 1);
    ASSERT_NE(Editor(dialog.encodeEditor()), nullptr);
    EXPECT_TRUE(Editor(dialog.encodeEditor())->hasSelectedText());
    // The whole text is selected when the editor opens, so a single Delete empties it.
    QTest::keyClick(dialog.encodeEditor(), Qt::Key_Delete);
    QTest::keyClick(dialog.encodeEditor(), Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 0));
    // All three cells go blank at once, although only the first tone was cleared.
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(Cell(grid, 2, col), "") << col;
    QTest::keyClicks(dialog.encodeEditor(), "880");
    dialog.combo(kTone1List).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.encodeEditor(), nullptr);
    EXPECT_EQ(Cell(grid, 3, 1), "880.0");
    Click(grid, 3, 1);
    // The 9 replaces the selected 880.0 and is raised to 288.0. OK is clicked straight after the
    // focus moves, with no events processed by hand in between.
    QTest::keyClicks(dialog.encodeEditor(), "9");
    dialog.combo(kTone1List).setFocus();
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    // A freed row is marked by Valid alone: its name is cleared, but the old tones 1000 and 1500
    // stay in the stored data.
    EXPECT_EQ(E(2).Valid, 0);
    EXPECT_EQ(E(2).FirstTone, 1000);
    EXPECT_EQ(E(2).SecondTone, 1500);
    EXPECT_EQ(Utf16ToUtf8(TrimFixedString(E(2).ToneShow)), "");
    EXPECT_EQ(E(3).FirstTone, 288.0);
}

// Makes the same changes three times, to a list, the side tone box and a grid row, and leaves in a
// different way each time. The settings are shared by the three rounds, so a change that slipped
// through in one would show in the final comparison.
TEST_F(TwoToneWindow, CancelTheCloseBoxAndEscapeDropEveryChange) {
    E(1).Valid = 1;
    E(1).FirstTone = 1000;
    const TwoToneSettingsData before = cfg_.work.RadioSettings.TwoTone;
    const auto decode = cfg_.work.TwoToneDecodeList;
    enum class Leave { Cancel, CloseBox, Escape };
    for (Leave leave : {Leave::Cancel, Leave::CloseBox, Leave::Escape}) {
        auto model = Model();
        TwoToneDialog dialog(*model, ui_.services);
        Show(dialog);
        dialog.combo(kTone1List).setCurrentIndex(10);
        dialog.sideTone().setChecked(true);
        Click(dialog.encodeGrid(), 1, 1);
        // Backspace clears the selected tone, and Return frees row 1 and opens an editor on the
        // next row. All three exits therefore happen with a cell editor still open, and Escape
        // pressed there must close the whole dialog.
        QTest::keyClick(dialog.encodeEditor(), Qt::Key_Backspace);
        QTest::keyClick(dialog.encodeEditor(), Qt::Key_Return);
        switch (leave) {
            case Leave::Cancel: QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton); break;
            case Leave::CloseBox: dialog.close(); break;
            case Leave::Escape: PressEscape(dialog); break;  // in the cell editor Enter opened
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Comparing the raw bytes covers both structures whole, so a change to a field not named in
    // this test is caught too.
    EXPECT_EQ(std::memcmp(&cfg_.work.RadioSettings.TwoTone, &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&cfg_.work.TwoToneDecodeList, &decode, sizeof decode), 0);
    // Nothing was stored, so no redraw may have been asked for.
    EXPECT_TRUE(redraw_.grids.empty());
}

}  // namespace
}  // namespace k230r
