/*
 * Runs the program's main window from a real start and drives it with clicks, keys and menu
 * entries, then compares the tree, grids, menus, title, messages and stored files with what is
 * expected. A test calls Start() before it touches program_ or Window(), and writes the files a
 * start should read before that call. Several tests start more than once, after which Window() has
 * to be fetched again. Actions that open a modal window run inside WithModal, whose result is
 * compared with that window's name, while notifier_ collects the messages and hands out queued
 * answers.
 */
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "lists/extended_flags.h"
#include "shell/factory_mode.h"
#include "shell/menu_table.h"
#include "siblings/support/k215ax_model.h"
#include "support/program_folders.h"
#include "support/record_file_writer.h"
#include "support/scripted_notifier.h"
#include "support/test_ports.h"
#include "ui/shell/program.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// Tree nodes are looked up by the key stored under Qt::UserRole in column 0, not by their caption,
// so the helpers work in whatever language the program runs. There are two ways to press a node:
// ClickNode sends the click straight to the tree, while PressAsUser and ReleaseMouseAsUser go
// through the window handle and split the click in two, for windows that open between press and
// release.
class Shell : public ProgramTest {
protected:
    // Reads from the running program in its present language, so an expectation built with it
    // follows a language change made earlier in the same test.
    std::string Text(long id) const { return program_->texts().GetLangText(id, "OTHER"); }
    // The page index can be compared with the List... constants because grid t sits at index t of
    // the stack, which the first test checks for each list type.
    int ShownGrid() { return Window().gridStack().currentIndex(); }
    void ClickNode(const QString& key) {
        QTreeWidget& tree = Window().tree();
        // The wildcard matches whatever caption a node has, and the recursive flag is needed to
        // reach the nodes below the top level.
        const QList<QTreeWidgetItem*> items = tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : items) {
            if (item->data(0, Qt::UserRole).toString() != key) continue;
            // An item in a folded folder has no visible rectangle, so all its ancestors are opened
            // before its position is asked for.
            for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) up->setExpanded(true);
            tree.scrollToItem(item);
            // Lets the unfolding and scrolling take effect first; otherwise the rectangle read
            // next could still be the old one.
            QApplication::processEvents();
            // visualItemRect answers in viewport coordinates, so the click goes to the viewport
            // and not to the tree widget around it.
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
            return;
        }
        // Reached only when no item has the key. The failure is recorded without stopping the
        // test, and no click is made.
        ADD_FAILURE() << "no node " << key.toStdString();
    }
    // Asks for the action's own visible flag, which does not depend on the window being on screen,
    // so it also works in tests that never call ShowAndSettle.
    bool Shows(const char* action) { return Window().action(action)->isVisible(); }
    // Where a user presses the node: shown (its folders opened, scrolled to) and in the main
    // window's coordinates.
    QPoint NodePoint(const QString& key) {
        // The result holds only as long as the tree is neither scrolled nor folded afterwards, so
        // take the point after the tree has been rebuilt.
        QTreeWidget& tree = Window().tree();
        for (QTreeWidgetItem* item : tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
            if (item->data(0, Qt::UserRole).toString() != key) continue;
            for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) up->setExpanded(true);
            tree.scrollToItem(item);
            QApplication::processEvents();
            // The press is sent to the top-level window's handle, so the point is translated from
            // the viewport to the main window.
            return tree.viewport()->mapTo(&Window(), tree.visualItemRect(item).center());
        }
        ADD_FAILURE() << "no node " << key.toStdString();
        return {};
    }
    // A press as the window system delivers it, so that a window the press opens blocks the main
    // window as it does for a user.
    void PressAsUser(QPoint at) {
        // Position and flag are set before the press is sent, because the press can open a modal
        // window and return only once that is closed. ReleaseMouseAsUser is called from inside
        // that window's callback and needs both values by then.
        pressedAt_ = at;
        buttonDown_ = true;
        QTest::mousePress(Window().windowHandle(), Qt::LeftButton, {}, at);
    }
    // The button comes up over the main window, which gets it only when no window blocks it.
    void ReleaseMouseAsUser() {
        // Without a press outstanding nothing is sent, so a second call after the same press does
        // no harm.
        if (!buttonDown_) return;
        // Cleared before the event goes out, so that a call made while the release is still being
        // handled does not send another one.
        buttonDown_ = false;
        QTest::mouseRelease(Window().windowHandle(), Qt::LeftButton, {}, pressedAt_);
    }

private:
    // Where the last PressAsUser went; the release is sent to the same point, so that the two form
    // a click and not a drag.
    QPoint pressedAt_;
    bool buttonDown_ = false;
};

// Grids are made on demand: a start builds the one it shows, and grid(t) builds another when it is
// first asked for. The count of 1 therefore has to be taken before the loop, which calls grid(t)
// for all types and so brings the count to kListTypes.
TEST_F(Shell, AStartMakesTheGridItShowsAndTheOthersLaidOutWhenAsked) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // Counts the table views in the window by the start of their object name, so that other tables
    // would not be included.
    const auto made = [&w] { return w.findChildren<QTableView*>(QRegularExpression("^MSHFlexGrid1_")).size(); };
    EXPECT_EQ(made(), 1);
    EXPECT_EQ(w.gridStack().currentWidget(), &w.grid(ListChannels));
    // The column widths (-1: hidden) and the item numbers' width of a grid.
    const auto widthsOf = [](const QTableView& grid) {
        std::vector<int> widths;
        for (int c = 0; c < grid.model()->columnCount(); ++c) widths.push_back(grid.isColumnHidden(c) ? -1 : grid.columnWidth(c));
        // The row header's width goes in as one more entry at the end, which gives a vector of
        // columnCount() + 1 numbers that can be compared in one go.
        widths.push_back(grid.verticalHeader()->width());
        return widths;
    };
    // Each grid made on the way, then all of them laid out again: nothing changes.
    std::vector<std::vector<int>> made1by1;
    for (int t = 0; t < kListTypes; ++t) {
        // The call to grid(t) makes the grid, and it must land at index t. ShownGrid relies on
        // this when its result is compared with a list type.
        EXPECT_EQ(w.gridStack().indexOf(&w.grid(t)), t);
        made1by1.push_back(widthsOf(w.grid(t)));
    }
    EXPECT_EQ(made(), static_cast<qsizetype>(kListTypes));
    EXPECT_EQ(w.gridStack().count(), kListTypes);
    // Making the other grids must not switch the page that is shown.
    EXPECT_EQ(ShownGrid(), ListChannels);
    w.InitGridLayout();
    for (int t = 0; t < kListTypes; ++t) EXPECT_EQ(widthsOf(w.grid(t)), made1by1[static_cast<std::size_t>(t)]) << "grid " << t;
}

TEST_F(Shell, ANewConfigurationShowsTheChannelsUnderItsCaption) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    SaveScreenshot(w, "main_window_english");
    EXPECT_EQ(w.windowTitle(), "K230R[:UHF{400 - 480 MHz}][File:new.rdt]");
    EXPECT_EQ(ShownGrid(), ListChannels);
    // Column 7 of the channel grid holds the name, and row 0 is the first channel.
    EXPECT_EQ(w.grid(0).model()->data(w.grid(0).model()->index(0, 7)).toString(), "Channel 1");
    EXPECT_TRUE(Shows("T_Up"));
    EXPECT_TRUE(w.grid(0).selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(w.tree().topLevelItem(0)->text(0), "K230R");
    EXPECT_TRUE(w.tree().topLevelItem(0)->child(0)->isExpanded());
    EXPECT_EQ(w.tree().topLevelItem(0)->child(0)->child(0)->text(0), Q(Text(12000)));
    // The file and radio commands are connected, and the tools whose windows are there.
    EXPECT_TRUE(w.action("mnuFileNew")->isEnabled());
    EXPECT_TRUE(w.action("TCommRead")->isEnabled());
    EXPECT_TRUE(w.action("MnuToolAnnex")->isEnabled());
    EXPECT_TRUE(w.action("mnuFileExit")->isEnabled());
    EXPECT_EQ(w.menu("mnuFile")->title(), Q(Text(1000)));
    EXPECT_EQ(w.action("TOpenFile")->toolTip(), "Open...");
    // Both menus exist and can be looked up, but are hidden. Their menuAction is asked because a
    // QMenu's own isVisible only says whether it is popped up at the moment.
    EXPECT_FALSE(w.menu("mnuEdit")->menuAction()->isVisible());
    EXPECT_FALSE(w.menu("MnuListEdit")->menuAction()->isVisible());
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(Shell, TreeNodesShowTheirGrids) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // Fills one contact far into the list before any click, so that the contact page opened by
    // C173 has a known first row to check.
    program_->cfg().work.DigitalContactList[60000].Valid = 1;
    program_->cfg().work.DigitalContactList[60000].Code = 2620001;

    struct Case {
        const char* key;
        int grid;  // -1: the one shown before
        bool moveButtons;
    };
    // The cases run one after another in the same window, so their order counts: ND comes right
    // after C173 and must leave the digital contacts shown.
    const Case cases[] = {
        {"N32", ListEncryptionCodes, false},
        {"N2", ListZones, true},
        {"C173", ListDigitalContacts, false},
        {"ND", -1, false},  // a folder changes nothing
        {"N19", ListRoamingChannels, true},
        {"N5", ListTalkGroups, false},
        {"N0", ListChannels, true},
    };
    // Only while the APRS accessory is on has N33 (the GPS zones) a node.
    EXPECT_EQ(w.tree().findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size(), 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Read before the click, because a case with grid -1 expects this same value afterwards.
        const int before = ShownGrid();
        ClickNode(c.key);
        EXPECT_EQ(ShownGrid(), c.grid < 0 ? before : c.grid);
        // The program keeps the current list type apart from the grid stack; the two must agree
        // after each click.
        EXPECT_EQ(program_->cfg().CurListType, ShownGrid());
        EXPECT_EQ(Shows("T_Up"), c.moveButtons);
        EXPECT_EQ(Shows("T_Down"), c.moveButtons);
        EXPECT_EQ(Shows("T_Sep"), c.moveButtons);
    }
    QAbstractItemModel& contacts = *w.grid(ListDigitalContacts).model();
    // The page chosen through C173 is still set, although the later cases went on to other lists.
    // Page 3 starts at index 60000, so its row 0 carries the number 60001 and shows the Code
    // stored above.
    EXPECT_EQ(program_->cfg().ContactPage, 3);
    EXPECT_EQ(contacts.headerData(0, Qt::Vertical).toString(), "60001");
    EXPECT_EQ(contacts.data(contacts.index(0, 0)).toString(), "2620001");

    // With the APRS accessory on, the GPS zones have their node.
    program_->extendedFlags().ExtendedFlags[kAccessoryAprs] = 1;
    // The nodes are built from the flags when the tree is loaded, so the tree is loaded again
    // after the flag is set.
    w.LoadShowTree();
    ClickNode("N33");
    EXPECT_EQ(ShownGrid(), ListGpsZones);
}

TEST_F(Shell, ANodeClickShowsTheGridsTipAndActsOnce) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    ClickNode("N2");
    EXPECT_TRUE(w.helpText().toPlainText().startsWith("Zones:")) << w.helpText().toPlainText().toStdString();
    std::vector<int> opened;
    // Takes the place of the function that opens a node's window and only notes the number. Key
    // N21 arrives as 21, and since no window opens, the keyboard focus and the tree stay as they
    // were.
    w.openNodeWindow = [&](int node) { opened.push_back(node); };
    ClickNode("N21");
    ClickNode("N21");  // a click on the node already chosen opens it again
    EXPECT_EQ(opened, (std::vector<int>{21, 21}));
    // A settings node has no grid of its own, so the zones chosen before it stay shown.
    EXPECT_EQ(ShownGrid(), ListZones);
    // The keys move through the lists; a window opens on Enter only.
    QTest::keyClick(&w.tree(), Qt::Key_Down);  // N26, the emergency alarm
    // Moving the selection with the keys must not add a call, so the two clicks remain the only
    // entries.
    EXPECT_EQ(opened.size(), 2U);
    QTest::keyClick(&w.tree(), Qt::Key_Return);
    EXPECT_EQ(opened, (std::vector<int>{21, 21, 26}));
    // N21 and N20 are passed without opening anything, and N19 is a list node, so its grid shows
    // without Enter.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&w.tree(), Qt::Key_Up);  // N21, N20, then N19
    EXPECT_EQ(ShownGrid(), ListRoamingChannels);
    EXPECT_EQ(opened, (std::vector<int>{21, 21, 26}));

    // Activation shows the main window's tip, then the chosen grid's.
    w.helpText().clear();
    ClickNode("NP");
    // Sent by hand, so that the check does not depend on the window system giving the window the
    // focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_TRUE(w.helpText().toPlainText().startsWith("Choose a list")) << w.helpText().toPlainText().toStdString();
    EXPECT_EQ(w.helpFrame().title(), "K230R");
}

TEST_F(Shell, ASettingsNodeOpensItsWindowOnEveryClick) {
    Start();
    MainWindow& w = Window();
    // N29 has a node only while the accessory is on, so flag and tree are set up before its
    // position is looked up.
    program_->extendedFlags().ExtendedFlags[kAccessoryAprs] = 1;
    w.LoadShowTree();
    ShowAndSettle(w);
    struct Node {
        const char* key;
        const char* window;
    };
    for (const Node& node : {Node{"N26", "FrmAlert"}, Node{"N21", "Frm_Opt"}, Node{"N29", "Frm_APRS"}}) {
        // Taken once and used for all three clicks, which also requires that the tree does not
        // move when a settings window opens or closes.
        const QPoint at = NodePoint(node.key);
        // The button comes up while the window is open, and the window is left with Escape.
        for (int click = 1; click <= 3; ++click) {
            // Stays false when the callback never runs, so a press that opens no window fails here
            // as well as at the name check.
            bool closed = false;
            // The window has to open at the press. The callback then releases the button over the
            // blocked main window and leaves with Escape, after which the press returns.
            const std::string shown = WithModal([&] { PressAsUser(at); },
                                                [&](QWidget& opened) {
                                                    ReleaseMouseAsUser();
                                                    PressEscape(opened);
                                                    closed = !opened.isVisible();
                                                });
            EXPECT_EQ(shown, node.window) << node.key << ", click " << click;
            EXPECT_TRUE(closed) << node.key << ", click " << click;
            // When the callback has already let the button up, this call sends nothing and only a
            // window that comes late would be noticed. When the press opened no window, the
            // release happens here.
            EXPECT_EQ(WithModal([&] { ReleaseMouseAsUser(); }), "") << "a second window at the release";
        }
    }
    // A list's node after them shows its grid at once.
    PressAsUser(NodePoint("N2"));
    // The main window can have missed the releases while the settings windows blocked it. The tree
    // must not be left waiting for one, so the first press and release on a list node has to
    // switch the grid.
    ReleaseMouseAsUser();
    EXPECT_EQ(ShownGrid(), ListZones);
}

TEST_F(Shell, WhileTheProgressWindowShowsAClickOnlyBringsItForward) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // The stages are announced between Init and Start, and the window is there once
    // StartShow_Progress has been called.
    w.progress().Init_Show_Progress();
    w.progress().Add_Show_Progress_Stage(5);
    w.progress().StartShow_Progress("Working");
    ASSERT_NE(w.progressView().window(), nullptr);
    ClickNode("N5");
    // Both the page and the program's list type must stay, since a switch of just one of them
    // would leave the two apart.
    EXPECT_EQ(ShownGrid(), ListChannels);
    EXPECT_EQ(program_->cfg().CurListType, ListChannels);
    w.progress().EndShow_Progress();
    // The same click as before now has to work, which shows that the block ends together with the
    // progress.
    ClickNode("N5");
    EXPECT_EQ(ShownGrid(), ListTalkGroups);
}

TEST_F(Shell, TheEditionDecidesTheMenus) {
    struct Case {
        const char* countryData;  // "" : none
        bool importExportMode;
        bool fontAndLanguage;
    };
    // Without the country file, and with the Chinese edition, none of these entries show. The
    // English edition adds import, export and mode, and the Russian one adds font and language to
    // those.
    const Case cases[] = {{"", false, false}, {"Soft_China", false, false}, {"Soft_English", true, false},
                          {"Soft_Russian", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countryData);
        std::error_code ec;
        // Each case starts without the file, so the empty case really runs with none. The error
        // code form keeps a failed removal from throwing.
        fs::remove(paths_.sharePath(kCountryDataFile), ec);
        if (c.countryData[0] != '\0') ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(kCountryDataFile), c.countryData));
        Start();
        EXPECT_EQ(Shows("MnuToolIn"), c.importExportMode);
        EXPECT_EQ(Shows("MnuToolOut"), c.importExportMode);
        EXPECT_EQ(Shows("MnuToolMode"), c.importExportMode);
        EXPECT_EQ(Shows("MnuToolFont"), c.fontAndLanguage);
        EXPECT_EQ(Shows("MnuSetLanguage"), c.fontAndLanguage);
        EXPECT_FALSE(Shows("MnuHelpAutoTest"));
        EXPECT_FALSE(Shows("MnuToolRec"));
    }
}

TEST_F(Shell, WithoutQuickHelpThePaneAndItsEntryAreHidden) {
    Start("de_DE.UTF-8");  // German has no tip file
    MainWindow& w = Window();
    ShowAndSettle(w);
    EXPECT_FALSE(program_->helpTips().QuickHelpOn);
    EXPECT_FALSE(w.helpFrame().isVisible());
    EXPECT_FALSE(Shows("MnuViewQuickHelp"));
    // With the help pane hidden the tree takes over its height. QRect::bottom() is top + height -
    // 1, so in a central widget 500 high a splitter that reaches the end has its bottom at 499.
    EXPECT_GE(w.treeSplitter().geometry().bottom(), w.centralWidget()->height() - 1);

    // Begins again with a new window; the reference w belongs to the one before, so from here on
    // Window() is called afresh.
    Start("en_US.UTF-8");
    ShowAndSettle(Window());
    EXPECT_TRUE(Window().helpFrame().isVisible());
    EXPECT_TRUE(Shows("MnuViewQuickHelp"));
    EXPECT_TRUE(Window().action("MnuViewQuickHelp")->isChecked());
}

TEST_F(Shell, ALanguageChangeTranslatesMenusToolTipsTreeAndGrids) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    ASSERT_TRUE(program_->texts().SetLanguage({4, "German.ini"}));
    // Carries the language just set into the menus, tool tips, tree, grids and title that already
    // exist, without a new start.
    w.Form_ReLoad();
    EXPECT_EQ(w.menu("mnuFile")->title(), "&Datei");
    EXPECT_EQ(w.action("mnuFileNew")->text(), "&Neu");
    EXPECT_EQ(w.action("TNewFile")->toolTip(), "Neu");
    EXPECT_EQ(w.action("T_Up")->toolTip(), "Nach oben");
    EXPECT_EQ(w.tree().topLevelItem(0)->child(0)->text(0), "Allgemein");
    EXPECT_EQ(w.grid(0).model()->headerData(0, Qt::Horizontal).toString(), Q(Text(10001)));
    // The word for the file in the title comes from text 2012, which by now is read in German; the
    // file name and the band are the same in both languages.
    EXPECT_EQ(w.windowTitle(), Q("K230R[:UHF{400 - 480 MHz}][" + Text(2012) + ":new.rdt]"));
    EXPECT_EQ(ShownGrid(), ListChannels);
}

// Closing goes through two replaceable functions: dataChanged decides whether the user is asked,
// and saveCommand runs only on Yes. A Cancel, or a save that answers false, keeps the window open.
TEST_F(Shell, TheClosePath) {
    struct Case {
        const char* name;
        bool changed;
        // nullopt stands for no question at all; the loop then queues no answer and expects no
        // message.
        std::optional<MsgAnswer> answer;
        // What the replaced saveCommand answers. It matters only in the two Yes cases, since the
        // others never call it.
        bool saves;
        bool closes;
    };
    const Case cases[] = {
        {"unchanged", false, std::nullopt, true, true},
        {"cancel", true, MsgAnswer::Cancel, true, false},
        {"yes, the save fails", true, MsgAnswer::Yes, false, false},
        {"yes, saved", true, MsgAnswer::Yes, true, true},
        {"no", true, MsgAnswer::No, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        MainWindow& w = Window();
        ShowAndSettle(w);
        w.dataChanged = [&] { return c.changed; };
        int saves = 0;
        w.saveCommand = [&] {
            ++saves;
            return c.saves;
        };
        // Drops whatever the start may have reported, so that the count below covers the close
        // alone.
        notifier_.clear();
        if (c.answer) notifier_.queueAnswer(*c.answer);
        // Kept for comparison after the close: neither answer may alter the configuration held in
        // memory.
        const std::string channel = FixedTextUtf8(program_->cfg().work.ChannelList[0].Name);
        EXPECT_EQ(w.close(), c.closes);
        EXPECT_EQ(w.isVisible(), !c.closes);
        EXPECT_EQ(notifier_.shown().size(), c.answer ? 1U : 0U);
        EXPECT_EQ(saves, c.answer == MsgAnswer::Yes ? 1 : 0);
        EXPECT_EQ(FixedTextUtf8(program_->cfg().work.ChannelList[0].Name), channel);
        EXPECT_EQ(fs::exists(paths_.writePath(kViewFlagsFile)), true);
        std::error_code ec;
        // The next case starts the program again and should not find the window place stored by
        // this one.
        fs::remove(paths_.writePath(kWindowPlacementFile), ec);
    }
}

TEST_F(Shell, TheNextStartRestoresTheLastPlaceButNotAMinimisedOne) {
    Start();
    ShowAndSettle(Window());
    // The place is stored in units of 15 to the pixel: 40, 30, 700 and 500 become 600, 450, 10500
    // and 7500 in the file. The next start has to divide them back to the same pixels.
    Window().move(40, 30);
    Window().resize(700, 500);
    QApplication::processEvents();
    ASSERT_TRUE(Window().close());
    const std::optional<std::string> stored = ReadWholeFile(paths_.writePath(kWindowPlacementFile));
    EXPECT_EQ(stored, "[Settings]\nMainLeft=600\nMainTop=450\nMainWidth=10500\nMainHeight=7500\n");

    Start();
    ShowAndSettle(Window());
    EXPECT_EQ(Window().pos(), QPoint(40, 30));
    EXPECT_EQ(Window().size(), QSize(700, 500));
    Window().showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(Window().close());
    // Closing while minimised must leave the file as the first close wrote it, so that the last
    // usable place survives.
    EXPECT_EQ(ReadWholeFile(paths_.writePath(kWindowPlacementFile)), stored);

    // A place on no screen, or not a number: the whole screen.
    ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kWindowPlacementFile),
                                    "[Settings]\nMainLeft=900000\nMainTop=x\nMainWidth=10500\nMainHeight=7500\n"));
    Start();
    // A left edge of 900000 is 60000 pixels, beyond the screen, and the top is no number at all,
    // so the window goes to the corner of the area the primary screen has free.
    EXPECT_EQ(Window().pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
}

TEST_F(Shell, TheLastDataFileOpensQuietlyAndADamagedOneLeavesANewConfiguration) {
    const fs::path last = folder_.path() / "last.rdt";
    Start();
    // The new name lives only in this program's memory until the save. After the next Start it can
    // come from nowhere but the file.
    SetFixedText(program_->cfg().work.ChannelList[0].Name, "Repeater");
    ASSERT_TRUE(program_->files().SaveCurDataFile(last));
    // The path goes into the setup file, where the next start looks for the data file to open.
    ASSERT_TRUE(WriteSetupKey(paths_, "LastFile", last.string(), notifier_, program_->texts()));
    notifier_.clear();

    Start();
    EXPECT_TRUE(notifier_.shown().empty());
    EXPECT_EQ(Window().windowTitle(), Q("K230R[:UHF{400 - 480 MHz}][File:" + last.string() + "]"));
    EXPECT_EQ(FixedTextUtf8(program_->cfg().work.ChannelList[0].Name), "Repeater");
    EXPECT_EQ(Window().grid(0).model()->data(Window().grid(0).model()->index(0, 7)).toString(), "Repeater");
    // Loading the file at the start must not count as an edit, or the user would be asked to save
    // on closing.
    EXPECT_FALSE(Window().dataChanged());

    ASSERT_TRUE(WriteFileAtomically(last, "V1299\x10\0\0\0damaged"));
    Start();
    // Asserted, not just expected, because the next line reads the first message.
    ASSERT_EQ(notifier_.shown().size(), 1U);
    EXPECT_EQ(notifier_.shown()[0].text, Text(99113));
    // After the failed load the program is back on the new configuration, in its file name, its
    // title and its channel names alike, with nothing left of the last file.
    EXPECT_EQ(program_->cfg().CurFileName, "new.rdt");
    EXPECT_EQ(Window().windowTitle(), "K230R[:UHF{400 - 480 MHz}][File:new.rdt]");
    EXPECT_EQ(FixedTextUtf8(program_->cfg().work.ChannelList[0].Name), "Channel 1");
}

TEST_F(Shell, ARecordFileOfThisProgramOpensWithItsProgressClosed) {
    Start();
    auto data = NewDataSet(program_->cfg().file);
    data->RadioSettings.Model.assign(u"K230R");
    data->RadioSettings.Version.assign(u"V101");
    SetFixedText(data->ChannelList[0].Name, "Old file");
    const fs::path path = folder_.path() / "old.dat";
    ASSERT_TRUE(WriteFileAtomically(path, testing::CompactRecordFile(*data)));

    // Opened with false here, the load reports its success in a message, which is checked below.
    ASSERT_TRUE(program_->files().OpenDataFile(path, false));

    EXPECT_EQ(FixedTextUtf8(program_->cfg().work.ChannelList[0].Name), "Old file");
    ASSERT_EQ(notifier_.shown().size(), 1U);
    EXPECT_EQ(notifier_.shown()[0].text, "Load File OK");
    EXPECT_EQ(Window().progressView().window(), nullptr) << "the progress window is gone";
}

TEST_F(Shell, TheOlderModelsDataFilesOpen) {
    Start();
    testing::K215AXContent content;
    SetFixedText(content.t->RadioSettings.Model, "K215AXE");
    SetFixedText(content.t->RadioSettings.Version, "V102");
    auto& channel = content.t->ChannelList[0];
    channel.Valid = 1;
    // 438.125 is a sum of powers of two and so is held exactly in binary, which allows the plain
    // equality check after loading.
    channel.RX_Fre = 438.125;
    SetFixedText(channel.Name, "Repeater");
    // Converts the text in the body to the single-byte western code page used for this file.
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = testing::K215AXBody(content, 1244, ansi);
    const auto n = static_cast<std::uint32_t>(body.size());
    std::string file = "V1244";
    // Writes the body length as four bytes, lowest first, between the version mark and the body. A
    // body of 70000 bytes (hex 11170) gives 70 11 01 00. The same version mark follows the body as
    // its end.
    for (int shift : {0, 8, 16, 24}) file.push_back(static_cast<char>(n >> shift));
    file.append(body.begin(), body.end()).append("V1244");
    const fs::path path = folder_.path() / "k215ax.rdt";
    ASSERT_TRUE(WriteFileAtomically(path, file));

    ASSERT_TRUE(program_->files().OpenDataFile(path, true));
    EXPECT_EQ(FixedTextUtf8(program_->cfg().work.ChannelList[0].Name), "Repeater");
    EXPECT_EQ(program_->cfg().work.ChannelList[0].RX_Fre, 438.125);
}

TEST_F(Shell, ChineseMainWindow) {
    // Country file and locale are separate inputs: the file sets the edition, while the language
    // file is chosen from the locale given to Start.
    ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(kCountryDataFile), "Soft_China"));
    Start("zh_CN.UTF-8");
    MainWindow& w = Window();
    ShowAndSettle(w);
    EXPECT_EQ(program_->texts().LanguageFileName(), "chinese.ini");
    EXPECT_EQ(w.tree().topLevelItem(0)->child(0)->child(0)->text(0), "信道");
    EXPECT_EQ(w.menu("mnuFile")->title(), "文件(&F)");
    EXPECT_EQ(w.action("TOpenFile")->toolTip(), "打开...");
    SaveScreenshot(w, "main_window_chinese");
}

TEST_F(Shell, EntriesOpenTheirWindowsAfterTheirTipAndUnregisteredOnesStayDisabled) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // (Entries the edition hides count as disabled.)
    for (const char* name : {"MnuHelpAbout", "TAbout", "MnuModelInfo", "MnuToolExtended", "MnuToolExport", "MnuToolUpdate",
                             "MnuToolAprs"}) {
        EXPECT_TRUE(w.action(name)->isEnabled()) << name;
    }
    for (const char* name : {"MnuToolRec", "MnuHelpContent", "MnuHelpAutoTest"}) {
        EXPECT_FALSE(w.action(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(w.action("MnuHelpContent")->isVisible());

    // The callback gets the dialog while it is open, which is the only time it can be pictured.
    // WithModal hands back the name afterwards.
    const std::string about = WithModal([&] { w.action("MnuHelpAbout")->trigger(); }, [](QWidget& dialog) {
        SaveScreenshot(dialog, "about_from_menu");
    });
    EXPECT_EQ(about, "frmAbout");
    EXPECT_TRUE(w.helpText().toPlainText().size() > 0);
    EXPECT_EQ(WithModal([&] { w.action("TAbout")->trigger(); }), "frmAbout");
    // Calls the same function a tree click ends in, with the number from the node's key, so no
    // click is needed to check which window belongs to it.
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(20); }), "Frm_Normal");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(21); },
                        [](QWidget& dialog) {
                            EXPECT_EQ(dialog.findChild<QTabWidget*>("SSTab1")->currentIndex(), 6) << "opens on tab 6";
                        }),
              "Frm_Opt");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(23); }), "Frm2Tone");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(22); }), "Frm5Tone");
    // The menu entry has to lead to the same window as node 22.
    EXPECT_EQ(WithModal([&] { w.action("MnuView5Tone")->trigger(); }), "Frm5Tone");
    EXPECT_EQ(WithModal([&] { w.action("MnuModelInfo")->trigger(); }), "FrmModel");
    EXPECT_EQ(WithModal([&] { w.action("MnuToolAnnex")->trigger(); }), "Frm_Annex");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(24); }), "FrmDTMF");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(26); }), "FrmAlert");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(31); }), "Frm_TxAlias");
    EXPECT_EQ(WithModal([&] { w.action("MnuToolAprs")->trigger(); }), "frm_x_aprs");
}

TEST_F(Shell, ThePictureEntriesOpenThePictureToolForTheirSlots) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // All three entries open the same window, Frm_Pic, so its name alone cannot tell them apart.
    // The title, taken from the text id given here, shows which slot was asked for.
    const std::pair<const char*, long> entries[] = {{"MnuToolBootImage", 30500}, {"MnuToolCHPic", 30506}, {"MnuToolCHPic1", 30507}};
    for (const auto& entry : entries) {
        const char* name = entry.first;
        const long caption = entry.second;
        ASSERT_TRUE(w.action(name)->isEnabled()) << name;
        std::string title;
        // The title is copied inside the callback, while the dialog is still there to be asked.
        EXPECT_EQ(WithModal([&] { w.action(name)->trigger(); }, [&](QWidget& dialog) { title = U8(dialog.windowTitle()); }),
                  "Frm_Pic");
        EXPECT_EQ(title, Text(caption)) << name;
    }
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(Shell, TheRussianEditionsFontAndLanguageEntriesOpenTheirWindows) {
    ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(kCountryDataFile), "Soft_Russian"));
    Start();
    MainWindow& w = Window();
    for (const char* name : {"MnuToolMode", "MnuToolFont", "MnuSetLanguage"}) EXPECT_TRUE(w.action(name)->isEnabled()) << name;
    EXPECT_EQ(WithModal([&] { w.action("MnuToolFont")->trigger(); }), "Frm_Font");
    EXPECT_EQ(WithModal([&] { w.action("MnuSetLanguage")->trigger(); }, [&](QWidget& dialog) {
                  // The first entry of the list has index 0 and stands for the language with id 1,
                  // as the check after OK shows.
                  dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
                  dialog.findChild<QPushButton*>("CommandOK")->click();
              }),
              "FrmLanguage");
    EXPECT_EQ(program_->texts().LanguageId(), 1);
    // The menu is translated by the dialog's OK alone; the test makes no call to Form_ReLoad.
    EXPECT_EQ(w.menu("mnuFile")->title(), "&File");
}

TEST_F(Shell, TheAccessoryDialogsOkRebuildsTheTreeAndItsCancelNot) {
    Start();
    MainWindow& w = Window();
    bool ok = false;
    // Replaces the real dialog with a function that switches the flag each time but reports OK
    // only when ok is set. That separates the two things: the tree must follow the reported
    // answer, not the changed flag. ok is captured by reference, so the second trigger sees its
    // new value.
    w.RegisterWindow("Frm_Annex", [&] {
        program_->extendedFlags().ExtendedFlags[kAccessoryAprs] = 1;
        program_->shellFlags().AnnexOK = ok;
    });
    // Works out again which entries are enabled, now that a window has been registered.
    program_->menus().UpdateEnabled();
    ASSERT_TRUE(w.action("MnuToolAnnex")->isEnabled());
    const auto nodes = [&] { return w.tree().findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size(); };
    const auto before = nodes();
    w.action("MnuToolAnnex")->trigger();  // Cancel: the flag changed, the tree did not follow
    EXPECT_EQ(nodes(), before);
    ok = true;
    w.action("MnuToolAnnex")->trigger();
    EXPECT_EQ(nodes(), before + 2) << "the APRS and GPS-zone nodes";
}

TEST_F(Shell, TheGpsZonesHeaderFollowsTheDistanceUnitAfterTheOptionalSettingsOk) {
    Start();
    MainWindow& w = Window();
    // Looks through all column headers for the word for feet, so the check does not depend on
    // where the radius column stands.
    const auto radiusHeaderIsFeet = [&] {
        ListGridModel& grid = w.models().model(ListGpsZones);
        const std::string feet = Text(2999734);
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().contains(Q(feet))) return true;
        }
        return false;
    };
    ASSERT_FALSE(radiusHeaderIsFeet());
    // Opens the optional settings, picks the second unit and leaves with the button asked for.
    // Both calls make the same choice, so a difference in the header can only come from OK or
    // Cancel.
    const auto setUnit = [&](bool ok) {
        return WithModal([&] { w.openNodeWindow(21); }, [&](QWidget& dialog) {
            dialog.findChild<QComboBox*>("ComboBox1_104")->setCurrentIndex(1);
            dialog.findChild<QPushButton*>(ok ? "CommandOK" : "CommandCancel")->click();
        });
    };
    EXPECT_EQ(setUnit(false), "Frm_Opt");
    EXPECT_FALSE(radiusHeaderIsFeet());
    EXPECT_EQ(setUnit(true), "Frm_Opt");
    // The unit is kept as one bit of LockFlags, so it is masked out before the comparison.
    EXPECT_NE(program_->cfg().work.RadioSettings.Optional.LockFlags & OptionalLockBits::DisUnitSet, 0);
    EXPECT_TRUE(radiusHeaderIsFeet());
}

// Here the real dialog is used, and its check box decides. Ticking it and leaving with Cancel
// changes neither flag nor tree, OK adds two nodes, and clearing it with OK takes both away again.
TEST_F(Shell, TheAccessoryFunctionsSwitchTheAprsNodesOnOkOnly) {
    Start();
    MainWindow& w = Window();
    const auto nodes = [&] { return w.tree().findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size(); };
    const auto before = nodes();
    const auto answer = [](const char* button) {
        // The inner function holds its own copy of the pointer, because it runs after answer has
        // returned.
        return [button](QWidget& dialog) {
            dialog.findChild<QCheckBox*>("Check1_3")->setChecked(true);
            dialog.findChild<QPushButton*>(button)->click();
        };
    };
    EXPECT_EQ(WithModal([&] { w.action("MnuToolAnnex")->trigger(); }, answer("CommandCancel")), "Frm_Annex");
    EXPECT_EQ(nodes(), before);
    EXPECT_FALSE(program_->extendedFlags().IsOn(kAccessoryAprs));
    EXPECT_EQ(WithModal([&] { w.action("MnuToolAnnex")->trigger(); }, answer("CommandOK")), "Frm_Annex");
    EXPECT_EQ(nodes(), before + 2) << "the APRS and GPS-zone nodes";
    EXPECT_TRUE(program_->extendedFlags().IsOn(kAccessoryAprs));
    EXPECT_EQ(WithModal([&] { w.action("MnuToolAnnex")->trigger(); },
                        [](QWidget& dialog) {
                            dialog.findChild<QCheckBox*>("Check1_3")->setChecked(false);
                            dialog.findChild<QPushButton*>("CommandOK")->click();
                        }),
              "Frm_Annex");
    EXPECT_EQ(nodes(), before);
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(Shell, TheEmbeddedInformationFromTheTreeOpensThePortAtOnce) {
    Start();
    MainWindow& w = Window();
    // No modal window is expected, so the call is made directly: it tries the port and leaves one
    // message.
    w.openNodeWindow(27);
    EXPECT_EQ(notifier_.texts().size(), 1u) << "the port's cause";
    // The attempt that failed must not leave an operation marked as running.
    EXPECT_EQ(program_->link().CommOperation, 0);
    // Without this the message from the tree would be counted again for the menu entry.
    notifier_.clear();
    w.action("MnuEMg")->trigger();
    EXPECT_EQ(notifier_.texts().size(), 1u);
}

TEST_F(Shell, ASavedPortThatIsMissingIsKeptAndReadSaysSo) {
    // The cable is unplugged; the system lists only the built-in UART.
    const std::string gone = "/dev/ttyUSB-k230r-unplugged";
    const std::string setup = "[language]\ncomPort=" + gone + "\n";
    ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths_), setup));
    // The list of ports is set before the start, so the program never sees the saved one in it.
    ports_.ports = {{"/dev/ttyS0", ""}};
    Start();
    // The start must not switch to the one port that is listed: the user's choice stays, in memory
    // and in the file.
    EXPECT_EQ(program_->link().ComPort, gone);
    EXPECT_EQ(ReadWholeFile(SetupFilePath(paths_)), setup) << "mysetup.ini is left as it was";
    notifier_.clear();
    Window().action("mnuProRead")->trigger();
    ASSERT_FALSE(notifier_.texts().empty());
    // The last message is the one that counts; it has to name the missing port and tell the user
    // what to do.
    const std::string said = notifier_.texts().back();
    EXPECT_NE(said.find("The port " + gone + " is not there"), std::string::npos) << said;
    EXPECT_NE(said.find("Plug it in"), std::string::npos) << said;
}

TEST_F(Shell, ViewTogglesHideAndShowTheirParts) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    struct Case {
        const char* entry;
        QWidget* part;
    };
    const Case cases[] = {{"MnuViewToolBar", &w.toolBar()}, {"MnuViewStatusBar", w.statusBar()},
                          {"MnuViewQuickHelp", &w.helpFrame()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QAction& entry = *w.action(c.entry);
        EXPECT_TRUE(entry.isChecked());
        EXPECT_TRUE(c.part->isVisible());
        entry.trigger();
        EXPECT_FALSE(entry.isChecked());
        EXPECT_FALSE(c.part->isVisible());
        entry.trigger();
        // The second trigger brings the part back, so the next case starts with everything shown.
        EXPECT_TRUE(c.part->isVisible());
    }
}

TEST_F(Shell, ToolsImportOpensModallyAndTheGridsShowTheImportedLists) {
    // The import and export entries are hidden without an edition that has them, so this has to be
    // written before the start.
    ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(kCountryDataFile), "Soft_English"));
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    ASSERT_TRUE(w.action("MnuToolIn")->isVisible());
    ASSERT_TRUE(w.action("MnuToolIn")->isEnabled());
    const fs::path file = folder_.path() / "ids.csv";
    // The header row is built from the program's own texts, so its titles match the language in
    // use. One data row follows, number 1 with the id 4242 and a name, and both lines end in CR
    // LF.
    ASSERT_TRUE(WriteFileAtomically(file, "\"" + Text(10100) + "\",\"" + Text(10101) + "\",\"" + Text(10103) +
                                              "\"\r\n\"1\",\"4242\",\"FromAFile\"\r\n"));
    const std::string opened = WithModal([&] { w.action("MnuToolIn")->trigger(); }, [&](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("TextBox1_1")->setText(QString::fromStdString(file.string()));
        dialog.findChild<QPushButton*>("Command_Import")->click();
    });
    EXPECT_EQ(opened, window::kImport);
    // Comparing the whole list also shows that nothing else was reported on the way.
    EXPECT_EQ(notifier_.texts(), std::vector<std::string>{"Import Complete!"});
    QAbstractItemModel& ids = *w.grid(ListRadioIds).model();
    bool shown = false;
    // Searches the first row without relying on the column the name stands in.
    for (int c = 0; c < ids.columnCount(); ++c) shown = shown || ids.data(ids.index(0, c)).toString() == "FromAFile";
    EXPECT_TRUE(shown);
    EXPECT_EQ(WithModal([&] { w.action("MnuToolOut")->trigger(); }), window::kExport);
}

TEST_F(Shell, ExtendedColumnsApplyAtOnce) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    QTableView& talkGroups = w.grid(ListTalkGroups);
    // The test works whichever way the column starts out. If it is hidden, the box is ticked and
    // the column must appear; if it is shown, the box is cleared and the column must go. The flag
    // ends up equal to the box in both cases.
    const bool before = talkGroups.isColumnHidden(3);
    WithModal([&] { w.action("MnuToolExtended")->trigger(); }, [&](QWidget& dialog) {
        auto* box = dialog.findChild<QCheckBox*>("Check1_0");
        // Leaves only the callback when the box is missing, not the whole test.
        ASSERT_NE(box, nullptr);
        box->setChecked(before);
        dialog.findChild<QPushButton*>("CommandOK")->click();
    });
    EXPECT_EQ(talkGroups.isColumnHidden(3), !before);
    EXPECT_EQ(program_->extendedFlags().ExtendedFlags[0] != 0, before);
}

TEST_F(Shell, TheFactoryExportShowsOnlyInFactoryMode) {
    Start();
    EXPECT_FALSE(Window().action("MnuHelpAutoTest")->isVisible());
    // Written between two starts, since the mode is checked on the program that starts with the
    // marker in place.
    ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kFactoryMarkerFile), kFactoryMarker));
    Start();
    EXPECT_TRUE(program_->state().FactoryMode);
    EXPECT_TRUE(Window().action("MnuHelpAutoTest")->isVisible());
}

TEST_F(Shell, EnterOnARadioIdRowOpensItsEditorAndTheBulkToolsAreThere) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    EXPECT_TRUE(w.action("MnuToolZoneHide")->isEnabled());
    EXPECT_TRUE(w.action("MnuToolChannelAlias")->isEnabled());
    w.ShowGrid(ListRadioIds);
    // Rows are counted from 1 here, while the list and the model count from 0: row 2 is
    // RadioIDList[1] and model row 1.
    w.SelectGridRow(ListRadioIds, 2);
    const auto enter = [&] { QTest::keyClick(&w.grid(ListRadioIds), Qt::Key_Return); };
    const std::string opened = WithModal(enter, [](QWidget& editor) {
        auto* id = editor.findChild<QLineEdit*>("Text1(0)");
        ASSERT_NE(id, nullptr);
        id->setFocus();
        QTest::keyClicks(id, "4711");
        QTest::mouseClick(editor.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    });
    EXPECT_EQ(opened, window::kRadioId);
    EXPECT_EQ(program_->cfg().work.RadioIDList[1].Code, 4711);
    QAbstractItemModel& grid = *w.grid(ListRadioIds).model();
    EXPECT_EQ(grid.data(grid.index(1, 0)).toString(), "4711");  // the row shows the entry stored
    // These list types are only checked for a registered editor window; none is opened.
    for (int t : {ListAddressBook, ListPrefabSms, ListFmChannels, ListAutoRepeaterOffsets}) {
        EXPECT_TRUE(w.IsWindowRegistered(ItemEditorWindow(t))) << t;
    }
    EXPECT_EQ(WithModal([&] { w.action("MnuToolZoneHide")->trigger(); }), window::kZoneHide);
    EXPECT_EQ(WithModal([&] { w.action("MnuToolChannelAlias")->trigger(); }), window::kChannelAlias);
}

// The privacy keys and, with the APRS accessory on, the GPS zones open their editors on Enter.
TEST_F(Shell, EnterOnAKeyOrGpsRowOpensItsEditor) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    program_->extendedFlags().ExtendedFlags[kAccessoryAprs] = 1;
    // N33 is clicked first in the loop and has a node only after the tree is loaded again with the
    // accessory on.
    w.LoadShowTree();
    struct Case {
        const char* node;
        int listType;
        const char* window;
    };
    for (const Case& c : {Case{"N33", ListGpsZones, window::kGpsZone}, Case{"N8", ListArc4Keys, window::kArc4Key},
                          Case{"N16", ListAesKeys, window::kAesKey},
                          Case{"N32", ListEncryptionCodes, window::kEncryptionCode}}) {
        SCOPED_TRACE(c.node);
        ClickNode(c.node);
        ASSERT_EQ(ShownGrid(), c.listType);
        w.SelectGridRow(c.listType, 1);
        const auto enter = [&] { QTest::keyClick(&w.grid(c.listType), Qt::Key_Return); };
        const std::string opened = WithModal(enter, [&](QWidget& editor) {
            // For the other lists the name of the window is enough, so their editors are left
            // untouched.
            if (c.listType != ListAesKeys) return;
            auto* key = editor.findChild<QLineEdit*>("txtText1(0)");
            ASSERT_NE(key, nullptr);
            key->setFocus();
            QTest::keyClicks(key, "c0de");
            QTest::mouseClick(editor.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
        });
        EXPECT_EQ(opened, c.window);
    }
    // The key was typed in small letters and is stored in capitals. Grid row 1 is AesKeyList[0],
    // and storing a key also marks it as known.
    EXPECT_EQ(FixedTextUtf8(program_->cfg().work.AesKeyList[0].Key), "C0DE");
    EXPECT_EQ(program_->cfg().work.AesKeyList[0].KeyKnown, 1);
}

}  // namespace
}  // namespace k230r

namespace k230r {
namespace {

// The contact editor serves both contact lists; on a page of the contact database it edits the
// entry of that page.
TEST_F(Shell, EnterOnAContactRowEditsItsEntryOfThePage) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    ClickNode("C173");
    ASSERT_EQ(ShownGrid(), ListDigitalContacts);
    ASSERT_EQ(program_->cfg().ContactPage, 3);
    // Row 4 on page 3 is entry 60000 + 4 - 1 = 60003 of the list. The editor's title shows the
    // number counted from 1, which is 60004.
    w.SelectGridRow(ListDigitalContacts, 4);
    const auto enter = [&] { QTest::keyClick(&w.grid(ListDigitalContacts), Qt::Key_Return); };
    std::string title;
    const std::string opened = WithModal(enter, [&](QWidget& editor) {
        title = editor.windowTitle().toStdString();
        auto* id = editor.findChild<QLineEdit*>("TextBox1(0)");
        ASSERT_NE(id, nullptr);
        id->setFocus();
        QTest::keyClicks(id, "2620004");
        QTest::mouseClick(editor.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    });
    EXPECT_EQ(opened, window::kContact);
    EXPECT_EQ(title, Text(20599) + "---60004");
    // Looks at the whole list, not the page: an editor that ignored the page would have written to
    // index 3 instead.
    const ContactData& c = program_->cfg().work.DigitalContactList[60003];
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(c.Code, 2620004);
    EXPECT_EQ(c.Call_Type, 0);
    // Only the id was typed, so the name stored on OK comes from the editor itself.
    EXPECT_EQ(FixedTextUtf8(c.Name), "Contact 1");

    ClickNode("N5");
    // The talk groups use the same editor window, but with another caption and the plain row
    // number: row 2 gives 2.
    w.SelectGridRow(ListTalkGroups, 2);
    const std::string talkGroup = WithModal([&] { QTest::keyClick(&w.grid(ListTalkGroups), Qt::Key_Return); },
                                            [&](QWidget& editor) { title = editor.windowTitle().toStdString(); });
    EXPECT_EQ(talkGroup, window::kContact);
    EXPECT_EQ(title, Text(20500) + "---2");
}

TEST_F(Shell, TheOneTouchAndFriendsNodesOpenTheirWindows) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // Both sides are C strings, so their characters are compared, not their addresses. The lookup
    // is checked first, then the windows that really open for the same two numbers.
    EXPECT_STREQ(NodeTarget(28), window::kOneKey);
    EXPECT_STREQ(NodeTarget(30), window::kFriend);
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(28); }), window::kOneKey);
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(30); }), window::kFriend);
}

}  // namespace
}  // namespace k230r
