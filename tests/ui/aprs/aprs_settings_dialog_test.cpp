/*
 * Drives the APRS settings window through real Qt widgets and compares what it shows with the
 * configuration record behind it. The fixture holds a fresh configuration, accessory flags and a
 * UI harness; a test adjusts these, calls Open() to build the model and then the dialog on top of
 * it, acts on the controls, and reads the result back from widgets, record, notifier or help pane.
 * Inputs that the dialog takes in while being built must therefore be set before Open(). The last
 * test starts the whole program instead and reaches the same window through the main window's
 * tree.
 */
#include "ui/aprs/aprs_settings_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "core/platform/setup_keys.h"
#include "core/text/lang_text.h"
#include "lists/extended_flags.h"
#include "ui/shell/main_window.h"
#include "ui/shell/program.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

using namespace aprs_list;
using namespace aprs_box;

class AprsSettingsWindow : public ::testing::Test {
protected:
    // Both accessory flags start switched on, so tests see the filter list and a free beacon
    // choice unless they clear the flags before Open().
    AprsSettingsWindow() {
        ChannelTemplateStore store(ui_.paths);
        InitNewData(cfg_, store);
        cfg_.RxFreqLow[0] = 400.0;
        cfg_.RxFreqHigh[0] = 480.0;
        flags_[5] = 1;
        flags_[9] = 1;
    }
    // Kept out of the constructor so that a test can first change flags, record or language. A
    // failed ASSERT here ends Open() alone, not the calling test.
    void Open() {
        model_ = std::make_unique<AprsSettingsModel>(
            AprsSettingsServices{cfg_, ui_.texts, ansi_, flags_, ui_.notifier, ui_.paths});
        dialog_ = std::make_unique<AprsSettingsDialog>(*model_, ui_.services);
        dialog_->show();
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }
    // Returns a reference to the live record, so a before-and-after comparison needs a copy.
    AprsSettingsData& rec() { return cfg_.work.AprsSettings; }
    QString Text(long id) const { return Q(ui_.texts.GetLangText(id, "OTHER")); }
    // Selecting everything first makes the keys replace the old text. With an empty string no key
    // is sent and the old text stays.
    static void Type(QLineEdit& box, const char* keys) {
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, keys);
    }

    UiHarness ui_;
    Configuration cfg_;
    CodePageConverter ansi_{1252};
    std::array<Byte, 100> flags_{};
    std::unique_ptr<AprsSettingsModel> model_;
    // Declared after the model, so at teardown it is destroyed first, while the model it refers to
    // still exists.
    std::unique_ptr<AprsSettingsDialog> dialog_;
};

TEST_F(AprsSettingsWindow, ShowsTheSettingsOfANewConfiguration) {
    Open();
    SaveScreenshot(*dialog_, "aprs_settings");
    EXPECT_EQ(dialog_->objectName(), "Frm_APRS");
    EXPECT_EQ(dialog_->windowTitle(), Text(29900));
    EXPECT_EQ(dialog_->combo(kDcs)->currentText(), "D021");
    EXPECT_EQ(dialog_->box(kLatitude)->text(), "23.00000");
    EXPECT_EQ(dialog_->box(kLongitude)->text(), "113.00000");
    EXPECT_EQ(dialog_->box(kPath)->text(), "WIDE1-1,WIDE2-1");
    EXPECT_EQ(dialog_->box(kTxFreq + 7)->text(), "0.00000");
    EXPECT_EQ(dialog_->box(kBeaconFreq), nullptr);
    EXPECT_FALSE(dialog_->positionTabs().isEnabled());
    EXPECT_TRUE(dialog_->filterGrid().isVisible());
    EXPECT_EQ(dialog_->channelCombo(7).currentText(), Text(10320));
    // Compares model pointers: the channel combos share one item list rather than each holding a
    // copy.
    EXPECT_EQ(dialog_->channelCombo(0).model(), dialog_->channelCombo(7).model());

    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand.
    emit dialog_->combo(kFixedBeacon)->activated(1);
    EXPECT_TRUE(dialog_->positionTabs().isEnabled());
}

TEST_F(AprsSettingsWindow, AccessoryFlagsHideTheFilterListAndLockTheBeaconChoice) {
    flags_[5] = 0;
    flags_[9] = 0;
    Open();
    EXPECT_FALSE(dialog_->filterGrid().isVisible());
    for (int i = 0; i < kAprsPacketTypes; ++i) EXPECT_FALSE(dialog_->packetType(i).isVisible());
    EXPECT_FALSE(dialog_->combo(kFixedBeacon)->isEnabled());
    EXPECT_EQ(dialog_->combo(kFixedBeacon)->currentText(), Text(39006));
}

// Every label stands clear of the controls beside it, in every language.
TEST_F(AprsSettingsWindow, LabelsFitInEveryLanguage) {
    for (const LanguageInfo& language : kLanguages) {
        SCOPED_TRACE(language.LanguageFileName);
        // Must precede Open(), which builds the dialog with the texts of the language then in
        // force.
        ASSERT_TRUE(ui_.texts.SetLanguage({language.LanguageId, std::string(language.LanguageFileName)}));
        Open();
        SaveScreenshot(*dialog_, std::string("aprs_settings_") + std::string(language.LanguageFileName));
        for (QLabel* label : dialog_->findChildren<QLabel*>()) {
            // The labels placed left of their control.
            if (!label->isVisible() || label->buddy() == nullptr) continue;
            const QRect at = label->geometry();
            // The space the full text needs, measured leftwards from the label's right edge.
            // QRect::right() is left + width - 1, hence the + 1: with right() 109 and a hint of 60
            // it spans 50 to 109; with a hint of 120 it would start at -10 and fail the check
            // below.
            const QRect needs(QPoint(at.right() - label->sizeHint().width() + 1, at.top()), at.bottomRight());
            EXPECT_GE(needs.left(), 0) << label->text().toStdString();
            // Siblings share the parent's coordinates, so their geometries compare directly.
            // children() also returns layouts and other non-widgets, which the cast turns into
            // null.
            for (QObject* other : label->parent()->children()) {
                auto* w = qobject_cast<QWidget*>(other);
                if (w == nullptr || w == label || !w->isVisible()) continue;
                if (w->geometry().intersects(needs)) {
                    ADD_FAILURE() << label->text().toStdString() << " runs into " << w->objectName().toStdString();
                }
            }
        }
    }
    ui_.texts.SetLanguage({});
}

TEST_F(AprsSettingsWindow, ItsTipsShowInTheQuickHelp) {
    HelpTipFocus focus(ui_.helpTips);
    Open();
    dialog_->box(kPath)->setFocus();
    QApplication::processEvents();
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(ui_.pane.text.rfind("Signal path:", 0), 0u) << ui_.pane.text;
    // Choice 1 enables the position tabs; a disabled Qt widget cannot take focus.
    emit dialog_->combo(kFixedBeacon)->activated(1);
    dialog_->box(kLatitude)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ui_.pane.text.rfind("Latitude in decimal", 0), 0u) << ui_.pane.text;
}

TEST_F(AprsSettingsWindow, BoxesFilterKeysAndPastedTextMeetsTheLeaveRules) {
    Open();
    // This box drops lower-case letters, while the path box below turns them into capitals.
    Type(*dialog_->box(kDest), "ab12CD");
    EXPECT_EQ(dialog_->box(kDest)->text(), "12CD");
    Type(*dialog_->box(kPath), "wide1-1");
    EXPECT_EQ(dialog_->box(kPath)->text(), "WIDE1-1");
    // Pasting gets "-5" past the key filter; the value is corrected to "0" only when focus moves
    // on to another box.
    QApplication::clipboard()->setText("-5");
    QLineEdit& group = *dialog_->box(kTalkGroup + 1);
    group.setFocus();
    group.selectAll();
    QTest::keySequence(&group, QKeySequence::Paste);
    if (group.text() != "-5") GTEST_SKIP() << "no clipboard on this platform";
    dialog_->box(kText)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(group.text(), "0");
}

TEST_F(AprsSettingsWindow, FilterCellsOpenTheirEditorsAndWriteAtOnce) {
    Open();
    // ClickFilterCell counts rows and columns from 1, while the record and grid.item() count from
    // 0: row 3 here is RxFilter[2] below. Columns 1, 2 and 3 are allow, callsign and SSID.
    dialog_->ClickFilterCell(1, 1);
    EXPECT_EQ(dialog_->filterEditor(), nullptr) << "no callsign, no allow editor";
    dialog_->ClickFilterCell(1, 2);
    auto* call = qobject_cast<QLineEdit*>(dialog_->filterEditor());
    ASSERT_NE(call, nullptr);
    QTest::keyClicks(call, "BH4AA");
    dialog_->ClickFilterCell(1, 3);
    auto* ssid = qobject_cast<QComboBox*>(dialog_->filterEditor());
    ASSERT_NE(ssid, nullptr);
    ssid->setCurrentIndex(9);
    dialog_->ClickFilterCell(1, 1);
    auto* allow = qobject_cast<QComboBox*>(dialog_->filterEditor());
    ASSERT_NE(allow, nullptr);
    allow->setCurrentIndex(1);
    dialog_->packetType(4).click();
    dialog_->ClickFilterCell(3, 2);
    ASSERT_NE(qobject_cast<QLineEdit*>(dialog_->filterEditor()), nullptr);
    QTest::keyClicks(dialog_->filterEditor(), "BG2");
    dialog_->close();  // the close box keeps what the open editor holds
    EXPECT_EQ(FixedTextUtf8(rec().RxFilter[2].CallSign), "BG2");
    EXPECT_EQ(FixedTextUtf8(rec().RxFilter[0].CallSign), "BH4AA");
    EXPECT_EQ(rec().RxFilter[0].Ssid, 9);
    EXPECT_EQ(rec().RxFilter[0].RxAllow, 1);
    EXPECT_EQ(rec().RxMessage, 1);
    EXPECT_EQ(dialog_->filterGrid().item(0, 2)->text(), "-9");
}

TEST_F(AprsSettingsWindow, EnterInAFilterEditorMovesTheCurrentCell) {
    // Fills the last row, 32, before the grid is built, so the callsign case below has text to act
    // on.
    SetFixedText(rec().RxFilter[31].CallSign, "BA9ZZ");
    Open();
    QTableWidget& grid = dialog_->filterGrid();
    const auto enter = [&] { QTest::keyClick(dialog_->filterEditor(), Qt::Key_Return); };
    // A click on a cell, as the user makes it: on a row scrolled into view.
    const auto click = [&](int row, int column) {
        QTableWidgetItem* item = grid.item(row - 1, column - 1);
        // The click goes to viewport coordinates, so a row scrolled out of sight would be missed.
        grid.scrollToItem(item);
        QApplication::processEvents();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(item).center());
        QApplication::processEvents();
    };
    click(32, 3);
    enter();
    EXPECT_EQ(std::make_pair(grid.currentRow(), grid.currentColumn()), std::make_pair(0, 0)) << "SSID: row 32 to row 1";
    click(32, 1);
    enter();
    EXPECT_EQ(std::make_pair(grid.currentRow(), grid.currentColumn()), std::make_pair(31, 1));
    click(32, 2);
    enter();
    EXPECT_EQ(std::make_pair(grid.currentRow(), grid.currentColumn()), std::make_pair(31, 2))
        << "a callsign: next column";
    click(5, 2);
    enter();
    // Row 5 has no callsign, so Enter keeps the column and goes down to row 6, index 5.
    EXPECT_EQ(std::make_pair(grid.currentRow(), grid.currentColumn()), std::make_pair(5, 1)) << "empty: next row";
    EXPECT_NE(dialog_->filterEditor(), nullptr) << "the editor stays";
}

TEST_F(AprsSettingsWindow, OkRefusesAnEmptyFirstTalkGroupAndStoresOtherwise) {
    Open();
    Type(*dialog_->box(kTalkGroup), "");
    // Type() with no keys leaves the text in place, and clear() does not send textEdited, so both
    // steps are done by hand.
    dialog_->box(kTalkGroup)->clear();
    emit dialog_->box(kTalkGroup)->textEdited("");
    Type(*dialog_->box(kSource), "BA1XYZ");
    const AprsSettingsData before = rec();
    dialog_->okButton().click();
    EXPECT_EQ(ui_.notifier.texts(), std::vector<std::string>{U8(Text(99130))});
    EXPECT_TRUE(dialog_->isVisible());
    // The callsign typed above is still absent from the record: a refused OK stores nothing.
    EXPECT_EQ(rec(), before);
    Type(*dialog_->box(kTalkGroup), "9");
    emit dialog_->combo(kAltitudeUnit)->activated(1);
    Type(dialog_->altitudeBox(), "100");
    dialog_->okButton().click();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(FixedTextUtf8(rec().SourceAdd), "BA1XYZ");
    EXPECT_EQ(rec().DigiUpTalkGroup[0], 9);
    // With unit choice 1, the typed 100 is stored converted, as metres to feet: 100 / 0.3048 =
    // 328.08, kept as 328. The unit choice itself goes to the setup key checked next.
    EXPECT_EQ(rec().Altitude, 328);
    EXPECT_EQ(ReadSetupKey(ui_.paths, "highunit"), "1");
}

using AprsSettingsProgram = ProgramTest;

TEST_F(AprsSettingsProgram, TheAprsNodeOpensTheWindow) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    program_->extendedFlags().ExtendedFlags[kAccessoryAprs] = 1;
    // The flag changes after the program has started, so the tree is loaded again before the node
    // is looked for.
    w.LoadShowTree();
    bool node = false;
    // Wildcard plus recursive matching visits items at all depths; the node is recognised by its
    // user data, not its translated caption.
    for (QTreeWidgetItem* item : w.tree().findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
        node = node || item->data(0, Qt::UserRole).toString() == "N29";
    }
    EXPECT_TRUE(node);
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(29); }), "Frm_APRS");
}

}  // namespace
}  // namespace k230r
