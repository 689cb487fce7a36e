// The one-touch settings window over its model: cells open on a double-click, an open editor is
// stored when the tabs change, disabled key cells are grey, OK stores, and Cancel and Escape drop.
#include "ui/editors/one_key_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "core/text/fixed_text.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

struct ScriptedPicker : ContactPicker {
    ContactSelection answer;
    int asked = 0;
    void PickContact(ContactSelection& s) override {
        ++asked;
        s = answer;
    }
};

class OneKeyWindow : public ConfigurationSuite {
protected:
    void SetUp() override { ClearListTables(cfg_->work); }
    std::string Text(long id) { return ui_.texts.GetLangText(id, "OTHER"); }
    static void DoubleClick(SettingsGridView& grid, int row, int col) {
        const QModelIndex at = grid.gridModel().At(row, col);
        grid.scrollTo(at);
        const QPoint centre = grid.visualRect(at).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre);
        QApplication::processEvents();
    }

    UiHarness ui_;
    CodePageConverter ansi_{kCodePageSimplifiedChinese};
    ScriptedPicker picker_;
};

TEST_F(OneKeyWindow, EditsCellsAndStoresOnOkOnly) {
    OneKeySettingsData& settings = cfg_->work.RadioSettings.OneKey;
    settings.OneKeys[0] = {1, 2, 0, 0, 0, 0, 0, 0};  // a menu key
    ContactData& tg = cfg_->work.TalkGroupList[0];
    tg.Valid = 1;
    tg.Call_Type = 1;
    tg.Code = 9;
    SetFixedText(tg.Name, "Ops");
    NoteEntryEdited(cfg_->work, ListTalkGroups, 0);
    const RadioSettingsData before = cfg_->work.RadioSettings;

    OneKeyModel model(cfg_->work, ui_.texts, ansi_);
    OneKeyDialog dialog(model, picker_, ui_.services);
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.objectName(), "Frm_OneKey");
    EXPECT_EQ(dialog.windowTitle(), Q(Text(30300)));
    EXPECT_EQ(dialog.tabs().tabText(2), Q(Text(30303)));
    EXPECT_EQ(dialog.tabs().currentIndex(), 0);
    QAbstractItemModel& quick = *dialog.grid(0).model();
    EXPECT_EQ(quick.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), Q(Text(30312)));
    EXPECT_EQ(quick.data(quick.index(0, 1)).toString(), Q(Text(30350)));
    SaveScreenshot(dialog, "one_key_quick_calls");

    // The kind of quick call 1 becomes DTMF; leaving the tab stores it into the copy.
    DoubleClick(dialog.grid(0), 1, 1);
    auto* kind = qobject_cast<QComboBox*>(dialog.openEditor(0));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->objectName(), "ComboBox1(0)");
    kind->setCurrentIndex(1);
    dialog.tabs().setCurrentIndex(1);
    EXPECT_EQ(dialog.openEditor(0), nullptr);
    EXPECT_EQ(model.copy().Q_Call[0].Kind, 1);
    EXPECT_EQ(cfg_->work.RadioSettings.OneKey.Q_Call[0].Kind, 0);
    // A state text typed in its cell.
    DoubleClick(dialog.grid(1), 3, 1);
    auto* state = qobject_cast<QLineEdit*>(dialog.openEditor(1));
    ASSERT_NE(state, nullptr);
    QTest::keyClicks(state, "On duty");
    SaveScreenshot(dialog, "one_key_state_texts");
    dialog.tabs().setCurrentIndex(2);
    EXPECT_EQ(model.copy().S_Content[2].Valid, 1);
    EXPECT_EQ(TrimFixedString(model.copy().S_Content[2].Content), u"On duty");

    // The key table: row titles are the key names; the call cells of a menu key are grey and open
    // nothing.
    QAbstractItemModel& keys = *dialog.grid(2).model();
    EXPECT_EQ(keys.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), Q(Text(30069)));
    EXPECT_TRUE(keys.data(keys.index(0, 2), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(keys.data(keys.index(0, 1), Qt::BackgroundRole).isValid());
    DoubleClick(dialog.grid(2), 1, 3);
    EXPECT_EQ(dialog.openEditor(2), nullptr);
    SaveScreenshot(dialog, "one_key_keys");
    // Key 2 calls talk group 1 through the contact button.
    dialog.OpenCell(2, 2, 3);
    auto* attr = qobject_cast<QComboBox*>(dialog.openEditor(2));
    ASSERT_NE(attr, nullptr);
    attr->setCurrentIndex(2);
    dialog.SaveOpenEditor();
    dialog.OpenCell(2, 2, 4);
    auto* button = qobject_cast<QPushButton*>(dialog.openEditor(2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), "Command_Contact");
    picker_.answer = {true, u"Ops", 9, Utf8ToUtf16(Text(20551)), true};
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(picker_.asked, 1);
    EXPECT_EQ(button->text(), "Ops");
    EXPECT_EQ(dialog.openEditor(2), button);  // stays open until the focus comes back
    dialog.grid(2).setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(model.copy().OneKeys[1].CallList, 1);
    EXPECT_EQ(keys.data(keys.index(1, 3)).toString(), "Ops");
    EXPECT_TRUE(cfg_->work.RadioSettings == before);

    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cfg_->work.RadioSettings.OneKey.Q_Call[0].Kind, 1);
    EXPECT_EQ(cfg_->work.RadioSettings.OneKey.OneKeys[1].CallList, 1);
}

TEST_F(OneKeyWindow, CancelAndEscapeDropEveryEdit) {
    const RadioSettingsData before = cfg_->work.RadioSettings;
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        OneKeyModel model(cfg_->work, ui_.texts, ansi_);
        OneKeyDialog dialog(model, picker_, ui_.services);
        ShowAndSettle(dialog);
        dialog.OpenCell(0, 2, 1);
        qobject_cast<QComboBox*>(dialog.openEditor(0))->setCurrentIndex(3);
        dialog.OpenCell(0, 0, 1);  // a title opens nothing, and the editor before it is saved
        EXPECT_EQ(model.copy().Q_Call[1].Kind, 3);
        if (escape) {
            PressEscape(dialog);
        } else {
            QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(cfg_->work.RadioSettings == before);
    }
}

}  // namespace
}  // namespace k230r
