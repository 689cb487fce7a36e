// The contact editor in its window: the rows the extended columns hide, and the ID box that the
// all-call choice turns off and group call turns on again.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/text/fixed_text.h"
#include "editors/contact_editor.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "support/recording_redraw.h"
#include "ui/editors/item_editor_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Holds what the contact editor's model needs, over cleared tables. The test picks the row through
// CurListRow before it builds the model.
class ContactEditorWindow : public ConfigurationSuite {
protected:
    void SetUp() override {
        ClearListTables(cfg_->work);
        cfg_->CurListRow = {};
    }
    // Put together anew for each call from the fixture's members, which must outlive the model
    // that receives it.
    EditorServices Services() { return {*cfg_, ui_.texts, ui_.notifier, ansi_, redraw_}; }

    UiHarness ui_;
    CodePageConverter ansi_{kCodePageSimplifiedChinese};
    RecordingRedraw redraw_;
};

TEST_F(ContactEditorWindow, AllCallTurnsTheIdBoxOffAndHiddenRowsStayHidden) {
    // The zero in second place hides the call sign's row, both box and label. The city's flag is
    // on, so its row shows that the others stay.
    const ExtendedFlagBytes extended{1, 0, 1, 1, 1};
    cfg_->CurListRow[ListTalkGroups] = 1;
    ContactEditorModel model(Services(), ListTalkGroups, extended);
    ItemEditorDialog dialog(model, "Frm_X_Contact", ui_.services);
    ShowAndSettle(dialog);
    SaveScreenshot(dialog, "contact_editor");
    EXPECT_EQ(dialog.box(ContactEditorModel::kName)->objectName(), "TextBox1(1)");
    EXPECT_EQ(dialog.label(ContactEditorModel::kCallSign)->objectName(), "Label3(3)");
    EXPECT_FALSE(dialog.box(ContactEditorModel::kCallSign)->isVisible());
    EXPECT_FALSE(dialog.label(ContactEditorModel::kCallSign)->isVisible());
    EXPECT_TRUE(dialog.box(ContactEditorModel::kCity)->isVisible());
    auto& type = *qobject_cast<QComboBox*>(dialog.box(ContactEditorModel::kCallType));
    auto& id = *qobject_cast<QLineEdit*>(dialog.box(ContactEditorModel::kId));
    auto& alert = *qobject_cast<QComboBox*>(dialog.box(ContactEditorModel::kAlert));
    // An empty row opens as a group call, which offers two alert choices. A private call offers
    // three.
    EXPECT_EQ(type.currentIndex(), ContactEditorModel::kGroupCall);
    EXPECT_EQ(alert.count(), 2);
    // Changing the index is enough to run the rules here, with no activated signal sent by hand.
    type.setCurrentIndex(ContactEditorModel::kAllCall);
    // 16777215 is 0xFFFFFF, the largest 24-bit number and the DMR all-call ID, so there is nothing
    // left for the user to type.
    EXPECT_EQ(id.text(), "16777215");
    EXPECT_FALSE(id.isEnabled());
    EXPECT_FALSE(alert.isEnabled());
    type.setCurrentIndex(ContactEditorModel::kPrivateCall);
    // Leaving all call empties the box, so its number can't be saved as a private contact's ID.
    EXPECT_EQ(id.text(), "");
    EXPECT_TRUE(id.isEnabled());
    EXPECT_EQ(alert.count(), 3);
    id.setFocus();
    QTest::keyClicks(&id, "0042");
    dialog.box(ContactEditorModel::kName)->setFocus();  // leaving the box drops the zeros
    EXPECT_EQ(id.text(), "42");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Row 1 is element 0 of the table. It holds the ID without its zeros, and Call_Type 0 for the
    // private call chosen last.
    EXPECT_EQ(cfg_->work.TalkGroupList[0].Code, 42);
    EXPECT_EQ(cfg_->work.TalkGroupList[0].Call_Type, 0);
}

}  // namespace
}  // namespace k230r
