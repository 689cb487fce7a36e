// The member-list editors' windows: the two lists and their buttons over the model, the check box,
// the choices that change other choices, and the notice of a load.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <memory>

#include "core/text/fixed_text.h"
#include "editors/roam_channel_editor.h"
#include "editors/rx_group_editor.h"
#include "editors/scan_list_editor.h"
#include "editors/zone_editor.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "support/recording_redraw.h"
#include "ui/editors/item_editor_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Works the editors that move entries between an available list and a member list, and the roaming
// channel editor, through one dialog class. SetUp empties the tables and provides six valid
// channels, Model picks the row and builds the editor, and the dialog is then laid over it.
// ClickRow chooses rows in the two lists, the panel's buttons move them, and OK or Next writes the
// result to cfg_->work, where the tests read it back. The last test looks at sizes instead: how a
// dialog fits content that is taller than its screen.
class MemberListDialog : public ConfigurationSuite {
protected:
    void SetUp() override {
        ClearListTables(cfg_->work);
        cfg_->CurListRow = {};
        for (long n = 1; n <= 6; ++n) {
            ChannelData& c = cfg_->work.ChannelList[static_cast<std::size_t>(n - 1)];
            // Channel n is stored at index n - 1, so "Channel 1" is index 0. The members stored
            // below are these indexes, not the channel numbers.
            c.Valid = 1;
            SetFixedText(c.Name, u"Channel " + Utf8ToUtf16(std::to_string(n)));
        }
    }
    EditorServices Services() { return {*cfg_, ui_.texts, ui_.notifier, ansi_, redraw_}; }
    template <class Editor>
    std::unique_ptr<Editor> Model(long row) {
        cfg_->CurListRow[Editor::kListType] = row;
        return std::make_unique<Editor>(Services());
    }
    std::string Text(long id) { return ui_.texts.GetLangText(id, "OTHER"); }
    static void ClickRow(QTableView& view, int row, Qt::KeyboardModifiers modifiers = {}) {
        // Column 1 merely gives a spot to click in the row. The rectangle is in viewport
        // coordinates, so the click has to go to the viewport and not to the view.
        const QRect rect = view.visualRect(view.model()->index(row, 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    UiHarness ui_;
    CodePageConverter ansi_{kCodePageWestern};
    RecordingRedraw redraw_;
};

TEST_F(MemberListDialog, ZoneDialogMovesMembersAndKeepsTheSidesApart) {
    // Stays in scope to the end of the test, over the focus changes whose help text is read from
    // ui_.pane below.
    HelpTipFocus tips(ui_.helpTips);
    auto model = Model<ZoneEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_Zone", ui_.services);
    ShowAndSettle(dialog);
    dialog.box(ZoneEditorModel::kName)->setFocus();
    EXPECT_EQ(ui_.pane.text.substr(0, 10), "Zone name:");
    MemberPairPanel* pair = dialog.memberPair();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->availableView().model()->rowCount(), 6);
    EXPECT_EQ(qobject_cast<QCheckBox*>(dialog.box(ZoneEditorModel::kHide))->text(), Q(Text(20230)));

    QTest::mouseClick(&pair->inButton(), Qt::LeftButton);  // nothing current
    // Pressing In without a chosen row moves nothing and tells the user with a notice.
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_EQ(ui_.notifier.shown()[0].text, Text(99002));

    ClickRow(pair->availableView(), 1);
    EXPECT_EQ(ui_.pane.text.substr(0, 19), "Available channels:");
    // With Shift the click extends the choice from row 1 to row 3, which takes channel indexes 1,
    // 2 and 3.
    ClickRow(pair->availableView(), 3, Qt::ShiftModifier);
    QTest::mouseClick(&pair->inButton(), Qt::LeftButton);
    EXPECT_EQ(pair->memberView().model()->rowCount(), 3);
    // Members leave the available list, so 6 - 3 = 3 remain there and no channel is on both sides.
    EXPECT_EQ(pair->availableView().model()->rowCount(), 3);
    auto* a = qobject_cast<QComboBox*>(dialog.box(ZoneEditorModel::kA));
    auto* b = qobject_cast<QComboBox*>(dialog.box(ZoneEditorModel::kB));
    EXPECT_EQ(a->count(), 3);
    // The two sides must start on different members as soon as there are members to choose from.
    EXPECT_NE(a->currentText(), b->currentText());
    // Position 2 is channel index 3 at this point. Moving that member up below changes its
    // position but not the choice, so CurWorkCH is still 3 after OK.
    a->setCurrentIndex(2);
    qobject_cast<QCheckBox*>(dialog.box(ZoneEditorModel::kHide))->setChecked(true);
    ClickRow(pair->memberView(), 2);
    QTest::mouseClick(pair->orderButton(2), Qt::LeftButton);  // Up
    // The current row moves along with the member, so pressing Up again would move the same one
    // further.
    EXPECT_EQ(pair->memberView().currentIndex().row(), 1);
    SaveScreenshot(dialog, "zone_editor");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    const ZoneData& zone = cfg_->work.ZoneList[0];
    EXPECT_EQ(zone.Valid, 1);
    EXPECT_EQ(zone.CHs, 3);
    EXPECT_EQ(zone.CH_Index[0], 1);
    // Up swapped the last two members: 1, 2, 3 became 1, 3, 2, and the zone stores them in that
    // order.
    EXPECT_EQ(zone.CH_Index[1], 3);
    EXPECT_EQ(zone.CH_Index[2], 2);
    EXPECT_EQ(zone.CurWorkCH, 3);
    EXPECT_EQ(zone.ZoneHide, 1);
}

TEST_F(MemberListDialog, ScanDialogFollowsModeAndName) {
    auto model = Model<ScanListEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_Scan", ui_.services);
    ShowAndSettle(dialog);
    auto* mode = qobject_cast<QComboBox*>(dialog.box(ScanListEditorModel::kMode));
    auto* revert = qobject_cast<QComboBox*>(dialog.box(ScanListEditorModel::kRevert));
    EXPECT_EQ(revert->count(), 4);
    EXPECT_FALSE(dialog.box(ScanListEditorModel::kPriority1)->isEnabled());
    // This mode turns the priority lists on and brings the revert choices from four to eight.
    mode->setCurrentIndex(3);
    EXPECT_EQ(revert->count(), 8);
    EXPECT_TRUE(dialog.box(ScanListEditorModel::kPriority2)->isEnabled());
    auto* name = qobject_cast<QLineEdit*>(dialog.box(ScanListEditorModel::kName));
    name->setFocus();
    name->selectAll();
    // Without a name the list cannot be edited: an empty name box locks both the In button and the
    // mode.
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_FALSE(dialog.memberPair()->inButton().isEnabled());
    EXPECT_FALSE(mode->isEnabled());
    QTest::keyClicks(name, "Mine");
    EXPECT_TRUE(dialog.memberPair()->inButton().isEnabled());
    EXPECT_EQ(mode->currentIndex(), 0);  // the settings as loaded come back
    // The return of the name has put the mode back to 0, so it must be chosen again before it can
    // be saved as 3.
    mode->setCurrentIndex(3);
    ClickRow(dialog.memberPair()->availableView(), 0);
    QTest::mouseClick(&dialog.memberPair()->inButton(), Qt::LeftButton);
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.box(ScanListEditorModel::kPriority1))->count(), 3);
    SaveScreenshot(dialog, "scan_list_editor");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(cfg_->work.ScanLists[0].Valid, 1);
    EXPECT_EQ(TrimFixedString(cfg_->work.ScanLists[0].Name), u"Mine");
    EXPECT_EQ(cfg_->work.ScanLists[0].ScanSet.Scn_PriorityCh, 3);
}

TEST_F(MemberListDialog, ReceiveGroupDialogSaysOnceWhatItFound) {
    for (long n = 1; n <= 2; ++n) {
        ContactData& c = cfg_->work.TalkGroupList[static_cast<std::size_t>(n - 1)];
        c.Valid = 1;
        c.Call_Type = 1;
        // Both groups get the same call type and the same code, which is the clash that opening
        // the editor reports.
        c.Code = 777;
        SetFixedText(c.Name, n == 1 ? u"Beta" : u"alpha");
    }
    auto model = Model<RxGroupEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_GCall", ui_.services);
    ShowAndSettle(dialog);
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_EQ(ui_.notifier.shown()[0].text.substr(0, 27), "Show Contact List Error:777");
    QTableView& available = dialog.memberPair()->availableView();
    // Sorting ignores case: "alpha" comes before "Beta", although a capital B has the lower
    // character code.
    EXPECT_EQ(available.model()->index(0, 0).data().toString(), "alpha");
    // This editor has no buttons to reorder members, so callers must expect null here.
    EXPECT_EQ(dialog.memberPair()->orderButton(0), nullptr);
    ClickRow(available, 0);
    QTest::mouseClick(&dialog.memberPair()->inButton(), Qt::LeftButton);
    SaveScreenshot(dialog, "rx_group_editor");
    QTest::mouseClick(&dialog.nextButton(), Qt::LeftButton);
    EXPECT_EQ(ui_.notifier.shown().size(), 1u);  // once per opening
    // The stored ID is the group's index in the table and not its row in the sorted list: "alpha"
    // was clicked in row 0 but sits at index 1.
    EXPECT_EQ(cfg_->work.RxGroupLists[0].ContactID[0], 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(MemberListDialog, RoamChannelBoxesFilterTheirKeys) {
    auto model = Model<RoamChannelEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_WanderCH", ui_.services);
    ShowAndSettle(dialog);
    auto* rx = qobject_cast<QLineEdit*>(dialog.box(RoamChannelEditorModel::kRx));
    rx->setFocus();
    QTest::keyClicks(rx, "43x5.5");
    // The letter is dropped and the point stays, since a frequency needs it.
    EXPECT_EQ(rx->text(), "435.5");
    QTest::keyClick(rx, Qt::Key_Return);
    EXPECT_TRUE(dialog.box(RoamChannelEditorModel::kTx)->hasFocus());
    SaveScreenshot(dialog, "roam_channel_editor");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    ASSERT_FALSE(ui_.notifier.shown().empty());
    EXPECT_EQ(ui_.notifier.shown().back().text, Text(99123));
    // The click went to OK, yet the focus is in the transmit box afterwards, where the user can go
    // on typing.
    EXPECT_TRUE(dialog.box(RoamChannelEditorModel::kTx)->hasFocus());
}

// An editor fits its screen: on the test screen every member-list editor keeps its fixed size;
// content taller than the room left on a screen scrolls inside a dialog as high as that room.
TEST_F(MemberListDialog, EditorsTallerThanTheScreenScrollInsideIt) {
    auto zone = Model<ZoneEditorModel>(1);
    auto scan = Model<ScanListEditorModel>(1);
    for (auto [model, name] : {std::pair<ItemEditorModel*, const char*>{zone.get(), "Frm_X_Zone"}, {scan.get(), "Frm_X_Scan"}}) {
        SCOPED_TRACE(name);
        ItemEditorDialog dialog(*model, name, ui_.services);
        ShowAndSettle(dialog);
        const QWidget* frame = dialog.findChild<QWidget*>("Frame23");
        ASSERT_NE(frame, nullptr);
        // The scroll area must exist exactly when the frame wants more height than the screen
        // leaves, so the check holds on a test screen of another size too.
        EXPECT_EQ(dialog.findChild<QScrollArea*>("VScroll1") != nullptr, frame->sizeHint().height() > DialogRoom(dialog));
    }
    // One room is smaller than the content's 900 and one is larger, so both outcomes are covered
    // whatever the real screen is.
    for (const int room : {300, 2000}) {
        SCOPED_TRACE(room);
        QDialog dialog;
        auto* content = new QWidget(&dialog);
        // The minimum size keeps the layout from squeezing the content into the small room, which
        // would make scrolling needless.
        content->setMinimumSize(400, 900);
        auto* ok = new QPushButton("OK", content);
        ok->setObjectName("CommandOK");
        FitContentToRoom(dialog, *content, room);
        ShowAndSettle(dialog);
        const auto* scroll = dialog.findChild<QScrollArea*>("VScroll1");
        EXPECT_EQ(scroll != nullptr, room < 900);
        if (scroll != nullptr) {
            // With a room of 300 the dialog is exactly that high, and the 900 of content scroll
            // inside it.
            EXPECT_EQ(dialog.height(), room);
            EXPECT_EQ(scroll->widget(), content);
        } else {
            EXPECT_EQ(dialog.height(), 900);
        }
        // Wrapping the content must leave it in the dialog's object tree, so its buttons can still
        // be found by name.
        EXPECT_NE(dialog.findChild<QPushButton*>("CommandOK"), nullptr);
    }
}

}  // namespace
}  // namespace k230r
