// The friends list window over its model: searching, adding, removing and OK by the controls.
#include "ui/editors/friends_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "core/text/fixed_text.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Drives the friends list window by simulated keys and clicks, then checks both what its controls
// show and which MyFriend flags end up in DigitalContactList. Each test fills contact slots
// through Use before it builds the model over cfg_->work and the dialog over the model. Adding and
// removing change the dialog's rows at once, while the flags follow at OK. Notices gather in
// ui_.notifier, so its count grows over a whole test.
class FriendsWindow : public ConfigurationSuite {
protected:
    void TearDown() override {
        for (long i : used_) cfg_->work.DigitalContactList[static_cast<std::size_t>(i)] = {};
    }
    // The index counts from 0 and is recorded in used_, from which TearDown later empties just
    // these slots.
    void Use(long index, Long code, const char* name, Byte isFriend) {
        used_.push_back(index);
        ContactData& c = cfg_->work.DigitalContactList[static_cast<std::size_t>(index)];
        c.Valid = 1;
        c.Code = code;
        SetFixedText(c.Name, name);
        SetFixedText(c.CallSign, "CALL");
        c.MyFriend = isFriend;
    }
    std::string Text(long id) { return ui_.texts.GetLangText(id, "OTHER"); }

    UiHarness ui_;
    std::vector<long> used_;
};

TEST_F(FriendsWindow, SearchAddDelAndOk) {
    Use(0, 100, "Anna", 1);
    Use(4, 200, "Bert", 0);
    FriendsModel model(cfg_->work, ui_.texts);
    FriendsDialog dialog(model, ui_.services);
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.objectName(), "Frm_Friend");
    EXPECT_EQ(dialog.windowTitle(), Q(Text(30900)));
    EXPECT_EQ(dialog.list().model()->rowCount(), 1);
    EXPECT_FALSE(dialog.addButton().isEnabled());
    EXPECT_TRUE(ui_.notifier.shown().empty());

    QTest::keyClicks(&dialog.searchBox(1), "bert");
    QTest::mouseClick(&dialog.searchButton(), Qt::LeftButton);
    // Lower-case "bert" finds "Bert", and the result gives the contact's number counted from 1:
    // slot 4 reads as 5.
    EXPECT_TRUE(dialog.found().toPlainText().contains(":5"));
    EXPECT_TRUE(dialog.addButton().isEnabled());
    SaveScreenshot(dialog, "friends_list");
    QTest::mouseClick(&dialog.addButton(), Qt::LeftButton);
    QAbstractItemModel& rows = *dialog.list().model();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.data(rows.index(1, 0)).toString(), "5");
    EXPECT_EQ(rows.data(rows.index(1, 2)).toString(), "200");
    EXPECT_EQ(rows.headerData(3, Qt::Horizontal).toString(), "ChannelCallSign");
    EXPECT_TRUE(dialog.found().toPlainText().isEmpty());
    // Adding clears the search result and locks the button, so a second click cannot add the same
    // contact again.
    EXPECT_FALSE(dialog.addButton().isEnabled());

    // Del without a row says so; with the first row selected it removes Anna.
    dialog.list().clearSelection();
    QTest::mouseClick(&dialog.delButton(), Qt::LeftButton);
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_EQ(ui_.notifier.shown()[0].text, Text(99026));
    dialog.list().selectionModel()->setCurrentIndex(rows.index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::mouseClick(&dialog.delButton(), Qt::LeftButton);
    ASSERT_EQ(rows.rowCount(), 1);
    // Bert's row has moved up to row 0 and is selected, so Del could be pressed again without a
    // new click.
    EXPECT_TRUE(dialog.list().selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(cfg_->work.DigitalContactList[0].MyFriend, 1);  // nothing stored before OK
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cfg_->work.DigitalContactList[0].MyFriend, 0);
    EXPECT_EQ(cfg_->work.DigitalContactList[4].MyFriend, 1);
}

TEST_F(FriendsWindow, MoreFriendsThanRowsAreToldOnceAndKept) {
    for (long i = 0; i < 1200; ++i) Use(i, 1000 + i, "F", 1);
    FriendsModel model(cfg_->work, ui_.texts);
    FriendsDialog dialog(model, ui_.services);
    ShowAndSettle(dialog);
    // Runs what the opening may have left queued, so the count below takes in a late notice too.
    QApplication::processEvents();
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_EQ(ui_.notifier.shown()[0].text, Text(99129));
    EXPECT_EQ(dialog.list().model()->rowCount(), 1200);
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    long friends = 0;
    // MyFriend is 1 for a friend and 0 otherwise, so the sum counts the friends that OK kept.
    for (long i = 0; i < 1200; ++i) friends += cfg_->work.DigitalContactList[static_cast<std::size_t>(i)].MyFriend;
    EXPECT_EQ(friends, 1200);
    EXPECT_EQ(ui_.notifier.shown().size(), 1u);
}

}  // namespace
}  // namespace k230r
