/*
 * Drives the import, export and conflict report windows offscreen, with real files in a temporary
 * folder and simulated clicks. The tests share one heap configuration, which SetUp gives a band
 * and fresh data before every test, so an import in one test does not carry its records into the
 * next. A test writes a CSV file, gives its path to a row, clicks the action button and then reads
 * the notifier, the dialog result and the model. Where the command opens a modal report, a timer
 * set before the click inspects and closes it, because the click returns only after that window is
 * gone.
 */
#include "ui/exchange/list_windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTimer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "support/queued_file_dialogs.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class ListWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cfg_ = new Configuration; }
    static void TearDownTestSuite() { delete cfg_; }
    // The order matters: ParseBandString works on the BandText set just before it, and InitNewData
    // then fills the configuration. A failed ASSERT here keeps the test body from running on a
    // configuration without bands.
    void SetUp() override {
        cfg_->BandText = "UHF{400 - 480 MHz}";
        ScriptedNotifier quiet;
        ASSERT_TRUE(ParseBandString(*cfg_, quiet));
        InitNewData(*cfg_, store_);
    }
    ListDialogServices Services() {
        return ListDialogServices{*cfg_, store_.ChannelTemplate, ui_.texts, ansi_, ui_.notifier, dialogs_};
    }
    std::string Text(long id) const { return ui_.texts.GetLangText(id, "OTHER"); }

    UiHarness ui_;
    ChannelTemplateStore store_{ui_.paths};
    CodePageConverter ansi_{kCodePageWestern};
    testing::QueuedFileDialogs dialogs_;
    // Valid only between SetUpTestSuite and TearDownTestSuite; tests change the object behind it
    // but must not replace or delete it.
    static inline Configuration* cfg_ = nullptr;
};

TEST_F(ListWindows, TwentyThreeRowsInTwoColumnsAndTheBarOnlyOnASmallScreen) {
    for (const bool small : {false, true}) {
        ImportWindow w(Services(), ui_.services, small);
        EXPECT_EQ(w.objectName(), "Frm_Import");
        EXPECT_EQ(w.windowTitle(), Q(Text(29100)));
        // findChildren searches the whole widget tree, so a line edit added anywhere in the
        // window, not just in a row, changes this count.
        EXPECT_EQ(w.findChildren<QLineEdit*>().size(), 23);
        EXPECT_EQ(w.fileButton(20).text(), Q(Text(291100)));
        EXPECT_EQ(w.listButton().text(), Q(Text(29101)));
        EXPECT_EQ(w.closeButton().text(), Q(Text(29103)));
        // The constructor's third argument decides the bar, not the real screen, so both cases run
        // on any machine.
        EXPECT_EQ(w.scrollArea().verticalScrollBarPolicy(), small ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        // Positions are compared only after the window is shown, when the layout has placed its
        // children.
        ShowAndSettle(w);
        // Kind 15 stands under kind 5, kind 11 opens the right column.
        EXPECT_LT(w.fileButton(5).y(), w.fileButton(15).y());
        EXPECT_LT(w.fileButton(15).y(), w.fileButton(6).y());
        EXPECT_GT(w.fileButton(11).x(), w.pathBox(0).x());
        EXPECT_EQ(w.fileButton(11).y(), w.fileButton(0).y());
        SaveScreenshot(w, small ? "list_import_small_screen" : "list_import");
    }
    ExportWindow e(Services(), ui_.services, false);
    EXPECT_EQ(e.objectName(), "Frm_Export");
    EXPECT_EQ(e.actionButton().text(), Q(Text(29132)));
    SaveScreenshot(e, "list_export");
}

// Notes whether the window's buttons were off while the command told its result.
class ButtonsWhileTold final : public Notifier {
public:
    // Set after construction, because the window needs the notifier first. While it is null, Show
    // records false, which would look like a disabled button, so it must be set before the click.
    QPushButton* watched = nullptr;
    std::vector<bool> enabled;
    std::vector<std::string> texts;
    // Yes to a yes/no question lets the command go on; other button sets get Ok.
    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon) override {
        texts.emplace_back(text);
        enabled.push_back(watched && watched->isEnabled());
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

TEST_F(ListWindows, ButtonsAreOffWhileACommandRunsAndTheChosenFileIsImported) {
    const auto file = ui_.folder.path() / "ids.csv";
    // A title line of three quoted language texts, then one record: number 1, code 4242, name
    // Imported.
    ASSERT_TRUE(WriteFileAtomically(file, "\"" + Text(10100) + "\",\"" + Text(10101) + "\",\"" + Text(10103) +
                                              "\"\r\n\"1\",\"4242\",\"Imported\"\r\n"));
    ButtonsWhileTold told;
    ImportWindow w(ListDialogServices{*cfg_, store_.ChannelTemplate, ui_.texts, ansi_, told, dialogs_}, ui_.services,
                   false);
    told.watched = &w.actionButton();
    // Queued before the click on the file button, which takes this path as the user's choice and
    // puts it into box 1.
    dialogs_.answers = {file};
    QTest::mouseClick(&w.fileButton(1), Qt::LeftButton);
    EXPECT_EQ(w.pathBox(1).text(), Q(file.string()));
    QTest::mouseClick(&w.actionButton(), Qt::LeftButton);
    EXPECT_EQ(told.texts, std::vector<std::string>{"Import Complete!"});
    // One entry, so one message was shown, and the button was off at that moment; the next check
    // sees it on again.
    EXPECT_EQ(told.enabled, std::vector<bool>{false});
    EXPECT_TRUE(w.actionButton().isEnabled());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.model().ImportDone, 1);
    // Number 1 in the file lands at index 0 of the list.
    EXPECT_EQ(FixedTextUtf8(cfg_->work.RadioIDList[0].Name), "Imported");
}

TEST_F(ListWindows, ANameConflictOffersTheReportInItsOwnWindow) {
    const auto file = ui_.folder.path() / "zones.csv";
    const std::string line = "\"" + Text(10200) + "\",\"" + Text(20211) + "\",\"" + Text(20202) + "\"\r\n";
    // Records 1 and 2 carry the same name, Same, which is the conflict.
    ASSERT_TRUE(WriteFileAtomically(file, line + "\"1\",\"Same\",\"Channel 1\"\r\n\"2\",\"Same\",\"Channel 2\"\r\n"));
    ImportWindow w(Services(), ui_.services, false);
    w.pathBox(2).setText(Q(file.string()));
    std::string shown;
    // A zero timer fires once an event loop runs, here that of the modal report. If no report
    // opens, shown stays empty and the check after the click fails instead of the test hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName().toStdString();
            modal->close();
        }
    });
    QTest::mouseClick(&w.actionButton(), Qt::LeftButton);
    EXPECT_EQ(shown, "Frm_Conflict");
    EXPECT_EQ(ui_.notifier.texts().back(), Text(99011));
    // A conflict does not turn the import into a rejected dialog.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// A report of notes only (a file read as UTF-8) is offered and shown under the titles of notes.
TEST_F(ListWindows, AReportOfNotesOnlyIsShownAsNotes) {
    const auto file = ui_.folder.path() / "ids.csv";
    // The bytes C3 BC are one letter, ü, in UTF-8 but two characters in the Western code page of
    // ansi_. The plain ASCII file of the earlier import test raises no such note.
    ASSERT_TRUE(WriteFileAtomically(file, "\"" + Text(10100) + "\",\"" + Text(10101) + "\",\"" + Text(10103) +
                                              "\"\r\n\"1\",\"4242\",\"K\xC3\xBCste\"\r\n"));
    ImportWindow w(Services(), ui_.services, false);
    w.pathBox(1).setText(Q(file.string()));
    QString title;
    QString column;
    QTimer::singleShot(0, [&] {
        // Title and column header are copied out before close, since the report may no longer
        // exist when the click returns.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            if (auto* grid = modal->findChild<QTableWidget*>()) column = grid->horizontalHeaderItem(0)->text();
            modal->close();
        }
    });
    QTest::mouseClick(&w.actionButton(), Qt::LeftButton);
    EXPECT_EQ(ui_.notifier.texts().back(), Text(99064));
    EXPECT_EQ(title, Q(Text(99065)));
    EXPECT_EQ(column, Q(Text(99066)));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Each line can be read whole: a line longer than its cell (a note on how a file was read names the
// file and its first value both ways) has the whole of it in its tooltip, wrapped.
TEST_F(ListWindows, TheConflictReportShowsItsLinesInOneCentredColumn) {
    // The angle brackets and the ampersand would be taken for markup if the tooltip did not escape
    // them. The two quoted values are the same bytes read both ways: CE BB is λ in UTF-8, and Î»
    // when each byte is read as a Western character.
    const std::string longLine = Text(99074) + ",Talk Groups:/home/user/Funkgruppen <Nord & Süd>/talkgroups.csv " +
                                 Text(99068) + " \"\xCE\xBB/2 Dipol\", " + Text(99075) + " \"\xC3\x8E\xC2\xBB/2 Dipol\"";
    ConflictWindow w({"line one", "line two", longLine}, ui_.services);
    EXPECT_EQ(w.objectName(), "Frm_Conflict");
    EXPECT_EQ(w.windowTitle(), Q(Text(29210)));
    auto* grid = w.findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 1);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), Q(Text(29211)));
    EXPECT_EQ(grid->item(1, 0)->text(), "line two");
    EXPECT_EQ(grid->item(1, 0)->textAlignment(), static_cast<int>(Qt::AlignCenter));
    const QString tip = grid->item(2, 0)->toolTip();
    // Qt wraps a tooltip only when it takes the text for rich text, so plain text would stay on
    // one long line.
    EXPECT_TRUE(Qt::mightBeRichText(tip)) << tip.toStdString();
    QTextDocument shown;
    shown.setHtml(tip);
    // Rendering the HTML back to plain text must give the line unchanged; an unescaped <Nord would
    // be swallowed as a tag.
    EXPECT_EQ(shown.toPlainText(), Q(longLine));
    // Guards the test's own premise: if the column grew wider than the line, the tooltip would no
    // longer be needed to read it.
    EXPECT_GT(QFontMetrics(grid->font()).horizontalAdvance(Q(longLine)), grid->columnWidth(0))
        << "the line is longer than its cell";
    EXPECT_EQ(w.findChild<QPushButton*>("CommandClose")->text(), Q(Text(90002)));
    SaveScreenshot(w, "list_conflicts");
}

}  // namespace
}  // namespace k230r
