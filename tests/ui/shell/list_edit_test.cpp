// List editing in the main window's grids: the pop-up menu, the keys and the move buttons, as the
// user reaches them.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Drives the channel and zone grids with synthesized clicks, key presses and triggered actions,
// then compares the working data set with the text the grid model gives. A test writes records
// straight into the data set, calls ShowListByData and Show, picks a row, acts on it and reads
// both sides back. Rows are numbered from 1 in the window's calls and in these helpers, while the
// data arrays and the model count from 0, so channel 5 is ChannelList[4].
class ListEdit : public ProgramTest {
protected:
    void SetUp() override {
        Start();
        ShowAndSettle(w());
    }
    MainWindow& w() { return program_->window(); }
    DataSet& d() { return program_->cfg().work; }
    QTableView& Grid(int t) { return w().grid(t); }
    // Pending events are worked off so that the grid just switched to is laid out before a test
    // asks it for positions.
    void Show(int t) {
        w().ShowGrid(t);
        QApplication::processEvents();
    }
    // Gives a click position in viewport coordinates. logicalIndexAt(4) takes whichever column
    // lies 4 pixels from the left edge, so hidden or moved columns do not matter. The cell must be
    // scrolled into view before visualRect is read, because the rectangle depends on the scroll
    // position.
    QPoint CellCentre(int t, long row) {
        QTableView& g = Grid(t);
        const QModelIndex index = g.model()->index(static_cast<int>(row - 1), g.horizontalHeader()->logicalIndexAt(4));
        QApplication::processEvents();
        g.scrollTo(index);
        QApplication::processEvents();
        return g.visualRect(index).center();
    }
    void RightClick(int t, long row) { QTest::mouseClick(Grid(t).viewport(), Qt::RightButton, {}, CellCentre(t, row)); }
    QMenu& Popup() { return *w().menu("MnuListEdit"); }
    void Key(int t, Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(&Grid(t), key, mods); }
    // The text the model shows for a row counted from 1 and a model column counted from 0. The
    // tests read a channel's name from column 7.
    QString Cell(int t, long row, int column) {
        return Grid(t).model()->data(Grid(t).model()->index(static_cast<int>(row - 1), column)).toString();
    }
};

TEST_F(ListEdit, ThePopupActsOnTheRowClicked) {
    for (int i : {4, 5}) {
        d().ChannelList[static_cast<std::size_t>(i)].Valid = 1;
        SetFixedText(d().ChannelList[static_cast<std::size_t>(i)].Name, "CH" + std::to_string(i + 1));
    }
    ZoneData& zone = d().ZoneList[0];
    zone.Valid = 1;
    zone.CHs = 1;
    // Zone members are channel indexes from 0, so 4 means channel 5. When that channel moves down
    // a row the entry must become 5, or the zone would point at the channel that took its place.
    zone.CH_Index[0] = 4;
    w().ShowListByData();
    Show(ListChannels);

    // The header row offers nothing.
    QHeaderView& header = *Grid(0).horizontalHeader();
    QTest::mouseClick(header.viewport(), Qt::RightButton, {}, QPoint(header.sectionViewportPosition(2) + 4, 4));
    EXPECT_FALSE(Popup().isVisible());

    RightClick(ListChannels, 5);
    ASSERT_TRUE(Popup().isVisible());
    EXPECT_EQ(w().Row(ListChannels), 5);
    SaveScreenshot(w(), "list_edit_popup");
    EXPECT_TRUE(w().action("MnuLEDown")->isEnabled());
    // Nothing has been copied yet in this test, so there is nothing to paste.
    EXPECT_FALSE(w().action("MnuLEPaste")->isEnabled());
    w().action("MnuLEDown")->trigger();
    // Triggering the action directly does not go through the menu, so the menu is closed by hand
    // before the next click on the grid.
    Popup().hide();
    EXPECT_EQ(FixedTextUtf8(d().ChannelList[4].Name), "CH6");
    EXPECT_EQ(FixedTextUtf8(d().ChannelList[5].Name), "CH5");
    EXPECT_EQ(zone.CH_Index[0], 5);
    EXPECT_EQ(Cell(ListChannels, 6, 7), "CH5");
    EXPECT_EQ(w().Row(ListChannels), 5) << "the selection stays on the row";

    // The VFO rows: copy, up and down only.
    RightClick(ListChannels, 4001);
    const std::map<const char*, bool> vfo = {{"MnuLECopy", true},   {"MnuLECut", false},  {"MnuLEPaste", false},
                                             {"MnuLEInsert", false}, {"MnuLEDelete", false}, {"MnuLEup", true},
                                             {"MnuLEDown", true}};
    for (const auto& [name, on] : vfo) EXPECT_EQ(w().action(name)->isEnabled(), on) << name;
    Popup().hide();

    // Delete on a zone (the zone grid of node N2).
    Show(ListZones);
    RightClick(ListZones, 1);
    ASSERT_TRUE(Popup().isVisible());
    EXPECT_EQ(w().Row(ListZones), 1);
    EXPECT_EQ(program_->cfg().CurListType, ListZones);
    EXPECT_TRUE(w().action("MnuLEDelete")->isEnabled());
    w().action("MnuLEDelete")->trigger();
    Popup().hide();
    EXPECT_EQ(d().ZoneList[0].Valid, 0);
}

TEST_F(ListEdit, KeysCopyPasteSelectAllAndDelete) {
    d().ChannelList[0].Valid = 1;
    SetFixedText(d().ChannelList[0].Name, "Home");
    // Marks indexes 10, 510 and so on up to 3510, so that the later select-all has channels to
    // clear along the whole list.
    for (int i = 10; i < 4002; i += 500) d().ChannelList[static_cast<std::size_t>(i)].Valid = 1;
    d().ChannelList[kVfoA].Valid = d().ChannelList[kVfoB].Valid = 1;
    w().ShowListByData();
    Show(ListChannels);
    QTableView& g = Grid(ListChannels);
    g.setFocus();

    w().SelectGridRow(ListChannels, 1);
    Key(0, Qt::Key_C, Qt::ControlModifier);
    w().SelectGridRow(ListChannels, 3);
    Key(0, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d().ChannelList[2].Valid, 1);
    EXPECT_NE(Cell(0, 3, 7), "");
    // Ctrl+Shift+C and Ctrl+Delete do nothing; Shift+Delete deletes.
    w().SelectGridRow(ListChannels, 2);
    // Row 2 is empty here. Had this key copied it, the paste that follows would leave the row
    // empty instead of bringing in channel 1.
    Key(0, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    Key(0, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d().ChannelList[1].Valid, 1) << "the clipboard still holds channel 1";
    Key(0, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(d().ChannelList[1].Valid, 1);
    Key(0, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(d().ChannelList[1].Valid, 0);
    EXPECT_EQ(Cell(0, 2, 7), "");

    // Ctrl+A on channel 4000 or a VFO selects nothing.
    w().SelectGridRow(ListChannels, 4000);
    Key(0, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w().RowSel(ListChannels), 4000);
    Key(0, Qt::Key_Delete);
    EXPECT_EQ(d().ChannelList[3999].Valid, 0);
    EXPECT_EQ(d().ChannelList[1].Valid, 0);

    // Ctrl+A then Delete clears every memory channel and keeps the VFOs.
    w().SelectGridRow(ListChannels, 7);
    Key(0, Qt::Key_A, Qt::ControlModifier);
    // The selection runs from row 1 to row 4000 wherever it was started, here row 7. The VFO rows
    // begin at 4001 and so stay outside what Delete clears.
    EXPECT_EQ(w().Row(ListChannels), 1);
    EXPECT_EQ(w().RowSel(ListChannels), 4000);
    Key(0, Qt::Key_Delete);
    long used = 0;
    for (int i = 0; i < kMemoryChannels; ++i) used += d().ChannelList[static_cast<std::size_t>(i)].Valid > 0 ? 1 : 0;
    EXPECT_EQ(used, 0);
    EXPECT_EQ(d().ChannelList[kVfoA].Valid, 1);
    EXPECT_EQ(d().ChannelList[kVfoB].Valid, 1);
    EXPECT_EQ(Cell(0, 1, 7), "");
}

TEST_F(ListEdit, TheMoveButtonsExchangeRowsAndKeepThemInView) {
    // Indexes 3998 and 3999 are channels 3999 and 4000, the last two before the VFO rows.
    for (int i : {3998, 3999}) {
        d().ChannelList[static_cast<std::size_t>(i)].Valid = 1;
        SetFixedText(d().ChannelList[static_cast<std::size_t>(i)].Name, "CH" + std::to_string(i + 1));
    }
    w().ShowListByData();
    Show(ListChannels);
    QAction& down = *w().action("T_Down");
    QAction& up = *w().action("T_Up");

    w().SelectGridRow(ListChannels, 3999);
    down.trigger();
    EXPECT_EQ(FixedTextUtf8(d().ChannelList[3999].Name), "CH3999");
    EXPECT_EQ(w().Row(ListChannels), 4000);
    down.trigger();
    EXPECT_EQ(w().Row(ListChannels), 4000) << "channel 4000 goes no further";
    w().SelectGridRow(ListChannels, 4001);
    up.trigger();
    EXPECT_EQ(w().Row(ListChannels), 4001) << "VFO A never becomes channel 4000";

    // A row moved out of view comes back near the middle.
    QTableView& g = Grid(ListChannels);
    w().SelectGridRow(ListChannels, 300);
    // Row 300 stays selected while the view goes back to the top, so the move has to scroll to
    // show its result.
    g.scrollToTop();
    QApplication::processEvents();
    up.trigger();
    QApplication::processEvents();
    EXPECT_EQ(w().Row(ListChannels), 299);
    const int top = g.rowAt(0) + 1;
    // Whole rows that fit in the viewport. With 600 pixels and rows of 20, 30 fit, so row 299 in
    // the middle puts the top row near 284, give or take 2.
    const int visible = g.viewport()->height() / g.verticalHeader()->defaultSectionSize();
    EXPECT_NEAR(299 - top, visible / 2, 2) << "top row " << top;

    // Zones keep their numbers; the current zones follow.
    d().ZoneList[0].Valid = d().ZoneList[1].Valid = 1;
    SetFixedText(d().ZoneList[1].ZoneName, "Second");
    // Counted from 0, so 1 is the second zone. After that zone moves up, the setting must read 0
    // to mean the same zone.
    d().RadioSettings.Optional.Work_Zone1 = 1;
    w().ShowListByData();
    Show(ListZones);
    w().SelectGridRow(ListZones, 2);
    up.trigger();
    EXPECT_EQ(FixedTextUtf8(d().ZoneList[0].ZoneName), "Second");
    // The number belongs to the place in the list: the zone that arrives in the first place
    // carries 1.
    EXPECT_EQ(d().ZoneList[0].ID, 1);
    EXPECT_EQ(d().RadioSettings.Optional.Work_Zone1, 0);
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(ListEdit, AnEditorsRowsAreDrawnAgainWhenItCloses) {
    Show(ListChannels);
    // An editor that stores row 3, then moves on to row 4 with Next and stores it too.
    w().RegisterWindow("Frm_X_CH", [this] {
        Configuration& cfg = program_->cfg();
        for (long row : {3L, 4L}) {
            cfg.work.ChannelList[static_cast<std::size_t>(row - 1)].Valid = 1;
            SetFixedText(cfg.work.ChannelList[static_cast<std::size_t>(row - 1)].Name, "Edited");
            cfg.CurListRow[ListChannels] = row;
        }
    });
    w().SelectGridRow(ListChannels, 3);
    // Empty beforehand, so the name read after Return shows that the row was drawn again.
    EXPECT_EQ(Cell(0, 3, 7), "");
    Key(0, Qt::Key_Return);
    EXPECT_EQ(program_->cfg().CurListRow[ListChannels], 4);
    EXPECT_EQ(Cell(0, 3, 7), "Edited");
    EXPECT_EQ(Cell(0, 4, 7), "Edited");
    // The grid's selection follows the row the editor ended on, not the row it was opened from.
    EXPECT_EQ(w().Row(ListChannels), 4);
    // A list whose editor is not there opens nothing.
    Show(ListSms1);
    w().SelectGridRow(ListSms1, 1);
    EXPECT_FALSE(w().OpenItem(ListSms1));
}

}  // namespace
}  // namespace k230r
