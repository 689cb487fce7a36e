/*
 * Checks that Qt widgets and the plain list and combo state behind them stay in step. Combo
 * entries go in through an adapter or are copied from a plain combo, and the box is then read
 * back. For lists, a binding ties each table view to its list: selecting in the view marks the
 * items, and moving items between lists changes the rows of both views.
 */
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <gtest/gtest.h>

#include "ui/core/member_list_view.h"
#include "ui/core/qt_combo.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

TEST(QtCombo, CarriesNumbersBesideTheTexts) {
    QComboBox box;
    QtCombo combo(box);
    combo.AddEntry("12", 5);  // a text that looks like a number is still only a text
    combo.AddEntry("Channel 7", 7);
    SelectComboByValue(combo, 7);
    EXPECT_EQ(box.currentIndex(), 1);
    // No entry carries the number 12, only the text, so the selection goes from row 1 to row 0,
    // whose entry still carries 5.
    SelectComboByValue(combo, 12);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(GetComboEntry(combo), (ComboEntry{"12", 5}));

    PlainCombo plain;
    plain.AddEntry("Band 1", 0);
    plain.AddEntry("Band 2", 1);
    plain.SetCurrentIndex(1);
    int told = 0;
    // Connected after the selections above, so only ShowCombo can raise the count, although it
    // takes the box from row 0 to row 1.
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++told; });
    ShowCombo(box, plain);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), "Band 2");
    EXPECT_EQ(told, 0) << "showing the rules' state is not a user's choice";
}

TEST(MemberListBinding, TheViewFollowsTheRulesAndTheRulesTheUser) {
    MemberList candidates, members;
    for (int n = 1; n <= 6; ++n) {
        ListViewItem item;
        item.Text = QString("%1").arg(n, 4, 10, QChar('0')).toStdString();
        item.SubItems[0].text = "Channel " + std::to_string(n);
        candidates.Add(item);
    }
    QTableView candidateView, memberView;
    MemberListBinding candidateBinding(candidateView, candidates, {"No.", "Name"});
    MemberListBinding memberBinding(memberView, members, {"No.", "Name"});
    ASSERT_EQ(candidateView.model()->rowCount(), 6);
    EXPECT_EQ(candidateView.model()->data(candidateView.model()->index(2, 1)).toString(), "Channel 3");
    EXPECT_EQ(candidateView.model()->headerData(1, Qt::Horizontal).toString(), "Name");

    // The user selects rows 2 and 4 and makes row 4 current.
    QItemSelectionModel* selection = candidateView.selectionModel();
    // Model rows count from 0 and list items from 1, so row 1 here is Item(2) below.
    selection->select(candidateView.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->setCurrentIndex(candidateView.model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(candidates.Item(2).Selected);
    EXPECT_TRUE(candidates.Item(4).Selected);
    EXPECT_EQ(candidates.CurrentItem(), 4);

    // Items 2 and 4 leave, so 1, 3, 5 and 6 remain. Row 2 is then channel 5, the one after the
    // moved current item.
    MoveListViewItems(candidates, members, true, 250);
    EXPECT_EQ(candidateView.model()->rowCount(), 4);
    EXPECT_EQ(memberView.model()->rowCount(), 2);
    EXPECT_EQ(memberView.model()->data(memberView.model()->index(1, 1)).toString(), "Channel 4");
    EXPECT_EQ(candidateView.currentIndex().row(), 2) << "channel 5 became current";
    EXPECT_FALSE(candidateView.selectionModel()->hasSelection());
}

}  // namespace
}  // namespace k230r
