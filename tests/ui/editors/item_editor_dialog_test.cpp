// The editors' windows over their models: the controls by name, typing through the key filters
// and byte limits, the buttons and refusals.
#include "ui/editors/item_editor_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include <memory>

#include "core/text/fixed_text.h"
#include "editors/address_book_editor.h"
#include "editors/contact_editor.h"
#include "editors/fm_channel_editor.h"
#include "editors/gps_zone_editor.h"
#include "editors/key_editors.h"
#include "editors/message_editor.h"
#include "editors/radio_id_editor.h"
#include "editors/repeater_offset_editor.h"
#include "editors/roam_channel_editor.h"
#include "support/configuration_suite.h"
#include "support/list_tables.h"
#include "image/key_code.h"
#include "lists/list_edits.h"
#include "support/recording_redraw.h"
#include "ui/editors/bulk_tool_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Puts one editor model after another behind the same kind of dialog, works it with keys, clicks
// and pastes, and compares the controls, the notices and the entries stored in cfg_->work. SetUp
// empties the tables and the current rows, then Model selects a row and builds the editor for it.
// A dialog takes its model by reference, so each test declares the model first and lets it outlive
// the dialog. Notices pile up in ui_.notifier during a test, so the expected counts are running
// totals. The bulk tools need no model and act on the configuration directly.
class EditorWindow : public ConfigurationSuite {
protected:
    void SetUp() override {
        ClearListTables(cfg_->work);
        cfg_->CurListRow = {};
    }
    // Everything handed over belongs to the fixture, which outlives the models and dialogs local
    // to a test body.
    EditorServices Services() { return {*cfg_, ui_.texts, ui_.notifier, ansi_, redraw_}; }
    template <class Editor>
    std::unique_ptr<Editor> Model(long row) {
        // The row has to be in place before the constructor runs, since the editor is given no row
        // of its own. Rows count from 1 and the tables from 0: row 1 is RadioIDList[0].
        cfg_->CurListRow[Editor::kListType] = row;
        return std::make_unique<Editor>(Services());
    }
    std::string Text(long id) { return ui_.texts.GetLangText(id, "OTHER"); }
    // The control must be a line edit, because the cast gives null for another kind of widget and
    // the result is dereferenced at once.
    static QLineEdit& Line(ItemEditorDialog& d, int c) { return *qobject_cast<QLineEdit*>(d.box(c)); }
    static QComboBox& List(ItemEditorDialog& d, int c) { return *qobject_cast<QComboBox*>(d.box(c)); }

    UiHarness ui_;
    CodePageConverter ansi_{kCodePageSimplifiedChinese};
    RecordingRedraw redraw_;
};

TEST_F(EditorWindow, RadioIdDialogTypesSavesAndMoves) {
    // A known help form is chosen before the dialog is built, so the next check can tell whether
    // building it moved the choice.
    ui_.helpTips.SelectHelpTipForm("FrmMain");
    auto model = Model<RadioIdEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_Person", ui_.services);
    EXPECT_EQ(ui_.helpTips.CurrentHelpForm, 0);  // no node of its own: the main window's stays
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.objectName(), "Frm_X_Person");
    EXPECT_EQ(dialog.windowTitle(), Q(Text(20100) + "---1"));
    EXPECT_EQ(dialog.box(RadioIdEditorModel::kId)->objectName(), "Text1(0)");
    EXPECT_EQ(dialog.label(RadioIdEditorModel::kName)->objectName(), "Label1(1)");
    EXPECT_EQ(dialog.label(RadioIdEditorModel::kName)->text(), Q(Text(20111)));
    EXPECT_FALSE(dialog.box(RadioIdEditorModel::kValue)->isVisible());
    EXPECT_EQ(dialog.okButton().text(), Q(Text(90000)));
    EXPECT_EQ(dialog.prevButton().text(), "&Previous");
    EXPECT_FALSE(dialog.prevButton().isEnabled());
    EXPECT_TRUE(dialog.nextButton().isEnabled());

    QLineEdit& id = Line(dialog, RadioIdEditorModel::kId);
    id.setFocus();
    // The filter works key by key: the letter and the point are dropped and the digits around them
    // close up to "123".
    QTest::keyClicks(&id, "12a.3");
    EXPECT_EQ(id.text(), "123");
    QTest::keyClick(&id, Qt::Key_Return);  // moves on to the name, which offers its default
    QLineEdit& name = Line(dialog, RadioIdEditorModel::kName);
    EXPECT_TRUE(name.hasFocus());
    EXPECT_EQ(name.text(), "Radio 1");
    QApplication::processEvents();
    // With the offered default selected, the first character typed would replace it instead of
    // being added to it.
    EXPECT_EQ(name.selectedText(), "Radio 1");
    SaveScreenshot(dialog, "radio_id_editor");
    // Next stores the entry before it moves on, so the first ID is in the table although OK was
    // not pressed. The boxes then show the empty second entry.
    QTest::mouseClick(&dialog.nextButton(), Qt::LeftButton);
    EXPECT_EQ(cfg_->work.RadioIDList[0].Code, 123);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.RadioIDList[0].Name), "Radio 1");
    EXPECT_EQ(dialog.windowTitle(), Q(Text(20100) + "---2"));
    EXPECT_EQ(id.text(), "");
    EXPECT_TRUE(dialog.prevButton().isEnabled());
    EXPECT_EQ(redraw_.rows.size(), 1u);

    // The same name again is refused with its message; the dialog stays on the entry.
    id.setText("5");
    // setText does not emit textEdited, so the signal is sent by hand to make the dialog take the
    // text as typed by a user.
    Line(dialog, RadioIdEditorModel::kId).textEdited("5");
    name.setText("Radio 1");
    name.textEdited("Radio 1");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_EQ(ui_.notifier.shown()[0].text, Text(99000));
    // Rejected is also what a dialog reports before it has finished, so the visibility check after
    // it is what shows that the window stayed open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cfg_->work.RadioIDList[1].Valid, 0);
    name.setText("Other");
    name.textEdited("Other");
    // Just the name was changed after the refusal. The ID 5 entered before it is still in the
    // editor and is stored with the new name.
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cfg_->work.RadioIDList[1].Code, 5);
}

// Keys as a table: what a number box keeps of what is typed, and what no other path brings in.
TEST_F(EditorWindow, NumberBoxesTakeOnlyTheirCharacters) {
    // The clipboard holds digits, which the character filter would let through, so a paste that
    // got in would show in the box.
    QApplication::clipboard()->setText("999");
    struct Case {
        bool point;  // the FM box, else the radio ID box
        const char* typed;
        const char* kept;
    };
    // The point is what sets the two boxes apart: "98.5a" keeps its point in the FM box, while
    // "4.5" becomes "45" in the radio ID box.
    for (const Case& c : {Case{false, "1-2 3x", "123"}, Case{true, "98.5a", "98.5"}, Case{false, "4.5", "45"}}) {
        SCOPED_TRACE(c.typed);
        std::unique_ptr<ItemEditorModel> model;
        if (c.point) {
            model = Model<FmChannelEditorModel>(1);
        } else {
            model = Model<RadioIdEditorModel>(1);
        }
        ItemEditorDialog dialog(*model, "editor", ui_.services);
        ShowAndSettle(dialog);
        QLineEdit& box = Line(dialog, 0);
        box.setFocus();
        QTest::keyClicks(&box, c.typed);
        // Ctrl+V and Shift+Insert are separate paste keys, so each needs its own try. The middle
        // click, the context menu and dropping are the ways in by mouse.
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::mouseClick(&box, Qt::MiddleButton);
        // The accented letter is sent as a hand-built key event that carries its text, so the
        // filter sees a letter outside plain ASCII.
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00E9"));
        QApplication::sendEvent(&box, &accented);
        EXPECT_EQ(box.text(), c.kept);
        EXPECT_EQ(box.contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_FALSE(box.acceptDrops());
        // Backspace is no number character but has to pass the filter, or a wrong digit could not
        // be taken back: "123" goes down to two characters.
        QTest::keyClick(&box, Qt::Key_Backspace);
        EXPECT_EQ(box.text().size(), static_cast<qsizetype>(std::string(c.kept).size()) - 1);
    }
    // The name box takes any character.
    auto model = Model<RadioIdEditorModel>(1);
    ItemEditorDialog dialog(*model, "editor", ui_.services);
    ShowAndSettle(dialog);
    QLineEdit& name = Line(dialog, RadioIdEditorModel::kName);
    name.setFocus();
    QApplication::processEvents();  // the default name it got with the focus is selected
    QTest::keyClicks(&name, "a-b.c");
    // The hyphen and the point, which the radio ID box drops, stay in a name, and the typing has
    // replaced the selected default.
    EXPECT_EQ(name.text(), "a-b.c");
}

// The talk group and roaming channel names are joined with "|" in the list files of the lists
// that hold them: their boxes swallow it as it is typed, and drop it from a text pasted in.
TEST_F(EditorWindow, MemberNamesSwallowTheBar) {
    // This editor takes its list type as an argument, so the Model helper does not fit and the row
    // is set by hand before the constructor runs.
    cfg_->CurListRow[ListTalkGroups] = 1;
    ContactEditorModel talkGroup(Services(), ListTalkGroups, ExtendedFlagBytes{1, 1, 1, 1, 1});
    const auto roamChannel = Model<RoamChannelEditorModel>(1);
    const std::pair<ItemEditorModel*, int> names[] = {{&talkGroup, ContactEditorModel::kName},
                                                      {roamChannel.get(), RoamChannelEditorModel::kName}};
    for (const auto& [model, control] : names) {
        ItemEditorDialog dialog(*model, "editor", ui_.services);
        ShowAndSettle(dialog);
        QLineEdit& name = Line(dialog, control);
        name.setFocus();
        name.selectAll();
        QTest::keyClicks(&name, "a|b|");
        // Both bars go, the one between the letters and the one at the end, and no blank is left
        // in their place.
        EXPECT_EQ(name.text(), "ab") << name.objectName().toStdString();
        QApplication::clipboard()->setText("|x|y|");
        // The caret is placed between "a" and "b", so the paste must insert there rather than
        // replace the text. Of "|x|y|" two characters remain, which puts the caret at 1 + 2 = 3
        // and not at 1 + 5.
        name.setCursorPosition(1);
        QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name.text(), "axyb");
        EXPECT_EQ(name.cursorPosition(), 3);  // behind what was pasted
        // The model must hold the same text as the box, so the bars have to be gone before the
        // text is passed on.
        EXPECT_EQ(model->control(control).text, u"axyb");
    }
}

// A name box keeps out of a pasted text what it keeps out as it is typed: "é" stays out of the
// roaming channel name either way (it takes the codes up to 127 only), and comes into the talk
// group name either way.
TEST_F(EditorWindow, ANameBoxKeepsOutOfAPasteWhatItKeepsOutTyped) {
    cfg_->CurListRow[ListTalkGroups] = 1;
    ContactEditorModel talkGroup(Services(), ListTalkGroups, ExtendedFlagBytes{1, 1, 1, 1, 1});
    const auto roamChannel = Model<RoamChannelEditorModel>(1);
    struct Case {
        ItemEditorModel* model;
        int control;
        QString kept;
    };
    const QString accented = QStringLiteral("a\u00E9b");
    for (const Case& c : {Case{&talkGroup, ContactEditorModel::kName, accented},
                          Case{roamChannel.get(), RoamChannelEditorModel::kName, QStringLiteral("ab")}}) {
        ItemEditorDialog dialog(*c.model, "editor", ui_.services);
        ShowAndSettle(dialog);
        QLineEdit& name = Line(dialog, c.control);
        SCOPED_TRACE(name.objectName().toStdString());
        name.setFocus();
        // Whatever name the box offered is selected, so the first key replaces it and just the
        // three keys decide the result.
        name.selectAll();
        QTest::keyClick(&name, Qt::Key_A);
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00E9"));
        QApplication::sendEvent(&name, &typed);
        QTest::keyClick(&name, Qt::Key_B);
        EXPECT_EQ(name.text(), c.kept);
        // Selecting everything makes the paste replace the typed text, so one expected string
        // serves for both ways in.
        name.selectAll();
        QApplication::clipboard()->setText(accented);
        QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name.text(), c.kept);
        EXPECT_EQ(c.model->control(c.control).text, c.kept.toStdU16String());
    }
}

TEST_F(EditorWindow, ANameIsHeldToItsBytesAsItIsTyped) {
    auto model = Model<AddressBookEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_CB", ui_.services);
    EXPECT_GT(ui_.helpTips.CurrentHelpForm, 0);  // its quick-help node
    EXPECT_EQ(dialog.property("helpTag").toString(), "FrmAnalogAddressBook");
    ShowAndSettle(dialog);
    QLineEdit& name = Line(dialog, AddressBookEditorModel::kName);
    name.setFocus();
    for (int i = 0; i < 9; ++i) {
        // The character has no key code of its own, so the event names an unknown key and brings
        // the character as its text.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E2D)));
        QApplication::sendEvent(&name, &key);
    }
    // The character takes two bytes in the fixture's Simplified Chinese code page. The seven that
    // stay make 14 bytes, and the eighth and ninth are turned away although the box still shows
    // few characters.
    EXPECT_EQ(name.text(), QString(7, QChar(0x4E2D)));
    SaveScreenshot(dialog, "address_book_editor");
}

TEST_F(EditorWindow, TheMessageBoxKeepsLinesAsCrLf) {
    auto model = Model<MessageEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_SMS", ui_.services);
    ShowAndSettle(dialog);
    // The message box is a multi-line edit, so the Line helper would give null here.
    auto& text = *qobject_cast<QPlainTextEdit*>(dialog.box(MessageEditorModel::kText));
    text.setFocus();
    QTest::keyClicks(&text, "A");
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_EQ(text.textCursor().block().blockNumber(), 1);
    EXPECT_EQ(text.textCursor().positionInBlock(), 0);  // the caret at the start of the new line
    QTest::keyClicks(&text, "B  ");
    // Return is one step to a new block in the box but two characters, CR and LF, in the model.
    // The blanks after "B" are kept while the text is still being edited.
    EXPECT_EQ(model->control(MessageEditorModel::kText).text, u"A\r\nB  ");
    for (int hidden : {MessageEditorModel::kNumber, MessageEditorModel::kState, MessageEditorModel::kKind}) {
        EXPECT_FALSE(dialog.box(hidden)->isVisible());
    }
    SaveScreenshot(dialog, "message_editor");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    // Read back trimmed, the stored message has no blanks after "B", and the line break inside it
    // is untouched.
    EXPECT_EQ(TrimFixedString(cfg_->work.PrefabSmsList[0].Context), u"A\r\nB");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(EditorWindow, FmNextReachesTheVfo) {
    // Entry 100 sits at index 99. It is filled so that the scan list can be seen enabled before
    // Next moves past it.
    cfg_->work.FMChannelList[99].Valid = 1;
    cfg_->work.FMChannelList[99].RxFre = 99.0;
    auto model = Model<FmChannelEditorModel>(100);
    ItemEditorDialog dialog(*model, "Frm_X_FM", ui_.services);
    ShowAndSettle(dialog);
    auto& scan = *qobject_cast<QComboBox*>(dialog.box(FmChannelEditorModel::kScan));
    EXPECT_TRUE(scan.isEnabled());
    EXPECT_EQ(scan.count(), 2);
    SaveScreenshot(dialog, "fm_channel_editor");
    QTest::mouseClick(&dialog.nextButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.windowTitle(), Q(Text(21300) + "---VFO1"));
    EXPECT_FALSE(dialog.nextButton().isEnabled());
    // The same scan control is looked at before and after Next: the dialog reloads its widgets for
    // the new entry instead of building others. On VFO1 the list is locked and shows a fixed text.
    EXPECT_FALSE(scan.isEnabled());
    EXPECT_EQ(scan.currentText(), Q(Text(21350)));
}

TEST_F(EditorWindow, AnOffsetWarnsAndStoresTheLimit) {
    auto model = Model<RepeaterOffsetEditorModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_AutoRepFreq", ui_.services);
    ShowAndSettle(dialog);
    QLineEdit& box = Line(dialog, RepeaterOffsetEditorModel::kOffset);
    // An unset offset is shown as zero with five decimals, not as an empty box.
    EXPECT_EQ(box.text(), "0.00000");
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, "95");
    SaveScreenshot(dialog, "repeater_offset_editor");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    // 95 is above the limit, so the entry is stored as 90 with one notice instead of being left
    // unstored.
    EXPECT_EQ(cfg_->work.AutoRepeaterOffsetList[0], 90);
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_EQ(ui_.notifier.shown()[0].text, Text(99024));
    // An offset the entry opened with shows whole, though longer than the box takes typed.
    cfg_->work.AutoRepeaterOffsetList[1] = 120;
    auto loaded = Model<RepeaterOffsetEditorModel>(2);
    ItemEditorDialog second(*loaded, "Frm_X_AutoRepFreq", ui_.services);
    // The stored 120 is above the 90 that a save holds to, yet opening the entry neither lowers it
    // nor cuts its nine characters.
    EXPECT_EQ(Line(second, RepeaterOffsetEditorModel::kOffset).text(), "120.00000");
}

TEST_F(EditorWindow, BulkToolsSetOrClearAndTheCloseBoxChangesNothing) {
    // The flags start at 1, so that clearing them and leaving them alone give different results.
    cfg_->work.ZoneList[0].Valid = 1;
    cfg_->work.ZoneList[0].ZoneHide = 1;
    cfg_->work.ChannelList[kVfoA].Valid = 1;
    cfg_->work.ChannelList[kVfoA].SctTxTalkAliasEn = 1;
    {
        BulkToolDialog dialog(BulkToolDialog::Tool::ZoneHide, cfg_->work);
        EXPECT_EQ(dialog.windowTitle(), "Zone Hide Operation");
        // Clearing is the choice a tool opens with, so OK without another click clears the flags.
        EXPECT_TRUE(dialog.allUnchecked().isChecked());
        SaveScreenshot(dialog, "zone_hide_tool");
        dialog.show();
        // Closing the window must not count as OK, even though a choice is already marked.
        dialog.close();
        EXPECT_EQ(cfg_->work.ZoneList[0].ZoneHide, 1);
    }
    {
        BulkToolDialog dialog(BulkToolDialog::Tool::ZoneHide, cfg_->work);
        QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(cfg_->work.ZoneList[0].ZoneHide, 0);
    }
    BulkToolDialog dialog(BulkToolDialog::Tool::ChannelAlias, cfg_->work);
    EXPECT_EQ(dialog.windowTitle(), "Channel Talker Alias Operation");
    SaveScreenshot(dialog, "channel_alias_tool");
    dialog.allChecked().setChecked(true);
    // The flag is put back to 0 while the dialog is open, so the 1 found afterwards can only have
    // come from the OK click.
    cfg_->work.ChannelList[kVfoA].SctTxTalkAliasEn = 0;
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(cfg_->work.ChannelList[kVfoA].SctTxTalkAliasEn, 1);
    // This channel was not marked valid in the test, and setting all leaves its flag at 0.
    EXPECT_EQ(cfg_->work.ChannelList[0].SctTxTalkAliasEn, 0);
}

TEST_F(EditorWindow, AesKeysTypeInHexAndRefuseAHeldId) {
    // The second key already holds ID 5, which makes 5 a clash for the first key edited below.
    cfg_->work.AesKeyList[1].KeyID = 5;
    auto model = Model<AesKeyModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_EMG_Code", ui_.services);
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.windowTitle(), Q(Text(21600) + "---1"));
    QComboBox& id = List(dialog, AesKeyModel::kId);
    EXPECT_FALSE(id.isEditable());
    EXPECT_EQ(id.count(), 256);
    EXPECT_EQ(id.currentText(), Q(Text(20050)));
    // The clash is answered as soon as the ID is chosen, not at OK: the list falls back to index 0
    // and one notice is shown. The free ID 9 is then taken.
    id.setCurrentIndex(5);
    EXPECT_EQ(id.currentIndex(), 0);
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_EQ(ui_.notifier.shown()[0].text, Text(21700));
    id.setCurrentIndex(9);
    QLineEdit& key = Line(dialog, AesKeyModel::kKey);
    key.setFocus();
    QTest::keyClicks(&key, "ab-1x2");
    // The hyphen and "x" are no hex digits and are dropped. The letters that stay are raised to
    // upper case, so "ab-1x2" becomes "AB12".
    EXPECT_EQ(key.text(), "AB12");
    SaveScreenshot(dialog, "aes_key_editor");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.AesKeyList[0].Key), "AB12");
    EXPECT_EQ(cfg_->work.AesKeyList[0].KeyID, 9);
    // The length counts hex digits, not bytes: "AB12" gives 4.
    EXPECT_EQ(cfg_->work.AesKeyList[0].KeyLen, 4);
}

TEST_F(EditorWindow, Arc4IdsAreTypedOrChosen) {
    auto model = Model<Arc4KeyModel>(1);
    ItemEditorDialog dialog(*model, "Frm_x_ARC4", ui_.services);
    ShowAndSettle(dialog);
    QComboBox& id = List(dialog, Arc4KeyModel::kId);
    ASSERT_TRUE(id.isEditable());
    id.setFocus();
    id.lineEdit()->selectAll();
    QTest::keyClicks(&id, "12");
    // Typing alone does not choose an entry, otherwise "1" would already be taken on the way to
    // "12".
    EXPECT_EQ(id.currentIndex(), 0);  // taken as the box is left
    QLineEdit& key = Line(dialog, Arc4KeyModel::kKey);
    key.setFocus();
    EXPECT_EQ(id.currentIndex(), 12);
    EXPECT_EQ(id.currentText(), "12");
    id.setFocus();
    id.lineEdit()->selectAll();
    QTest::keyClicks(&id, "300");
    // The list has no entry 300, so leaving the box brings back the last ID that was accepted, 12.
    key.setFocus();
    EXPECT_EQ(id.currentText(), "12");
    QTest::keyClicks(&key, "abc");
    SaveScreenshot(dialog, "arc4_key_editor");
    QTest::mouseClick(&dialog.nextButton(), Qt::LeftButton);
    // Next stores the short key in upper case and filled with zeros on the left to ten digits:
    // seven zeros and "ABC".
    EXPECT_EQ(FixedTextUtf8(cfg_->work.Arc4KeyList[0].Key), "0000000ABC");
    EXPECT_EQ(cfg_->work.Arc4KeyList[0].KeyID, 12);
    // The boxes now belong to the second entry, which is empty, so neither the ID nor the key of
    // the first may linger.
    EXPECT_EQ(id.currentText(), Q(Text(20050)));
    EXPECT_EQ(key.text(), "");
}

TEST_F(EditorWindow, TheEncryptionKeyShowsItsCodeOnceLeft) {
    // Code and key start with all bits set, so a later change to one of them stands out against
    // the other.
    cfg_->work.EncryptionCodeList[0] = {0xFFFF, 0xFFFF};
    auto model = Model<EncryptionCodeModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_EMG_Code1", ui_.services);
    ShowAndSettle(dialog);
    QLineEdit& code = Line(dialog, EncryptionCodeModel::kCode);
    QLineEdit& key = Line(dialog, EncryptionCodeModel::kKey);
    EXPECT_EQ(code.text(), "FFFF");
    key.setFocus();
    key.selectAll();
    QTest::keyClicks(&key, "12");
    code.setFocus();
    // The typed digits are read as hex: "12" is 0x12, which is 18, and the text for 18 replaces
    // them when the focus leaves.
    EXPECT_EQ(key.text(), Q(GetKeyCodeText(18)));
    SaveScreenshot(dialog, "encryption_code_editor");
    key.setFocus();
    EXPECT_EQ(key.text(), "");  // typing replaces the display code
    QTest::keyClicks(&key, "12345");
    // The box holds four hex digits, as many as a 16-bit value needs, so the fifth is dropped.
    EXPECT_EQ(key.text(), "1234");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(cfg_->work.EncryptionCodeList[0].Code_E, 0x1234);
    // Saving the key must leave the code beside it as it was.
    EXPECT_EQ(cfg_->work.EncryptionCodeList[0].Code_N, 0xFFFF);
}

TEST_F(EditorWindow, GpsZonesConvertBetweenTheirTabs) {
    for (GpsZoneData& g : cfg_->work.GpsZoneList) ResetGpsZone(g);
    SetFixedText(cfg_->work.ZoneList[3].ZoneName, "Harbour");
    auto model = Model<GpsZoneModel>(1);
    ItemEditorDialog dialog(*model, "Frm_X_ZONE_BARS", ui_.services);
    ShowAndSettle(dialog);
    ASSERT_NE(dialog.tabs(), nullptr);
    EXPECT_EQ(dialog.tabs()->count(), 2);
    EXPECT_EQ(dialog.tabs()->tabText(0), "ddd.mm.mm");
    EXPECT_EQ(dialog.label(GpsZoneModel::kRadius)->text(), Q(Text(22010) + "(" + Text(2999735) + ")"));
    EXPECT_EQ(dialog.box(GpsZoneModel::kLatMinutes)->property("helpKey").toString(), "LatiMinlnt");
    EXPECT_EQ(List(dialog, GpsZoneModel::kTarget).currentText(), "Off");
    List(dialog, GpsZoneModel::kLatDegree).setCurrentIndex(12);
    QLineEdit& minutes = Line(dialog, GpsZoneModel::kLatMinutes);
    minutes.setFocus();
    minutes.selectAll();
    // 75 minutes are more than a degree holds. The box takes them while typing, and the value is
    // brought into range later, once the tab changes.
    QTest::keyClicks(&minutes, "75");
    List(dialog, GpsZoneModel::kLatKind).setCurrentIndex(1);
    // The hemisphere list on the other tab follows at once, without waiting for the tab to change.
    EXPECT_EQ(List(dialog, GpsZoneModel::kLatKind1).currentIndex(), 1);
    SaveScreenshot(dialog, "gps_zone_editor");
    dialog.tabs()->setCurrentIndex(1);
    // Out of range, 75 is held to 59.99. The decimal tab then shows 12 + 59.99 / 60 = 12.99983.
    EXPECT_EQ(minutes.text(), "59.99");
    EXPECT_EQ(Line(dialog, GpsZoneModel::kLatDecimal).text(), "12.99983");
    SaveScreenshot(dialog, "gps_zone_editor_decimal");
    QComboBox& target = List(dialog, GpsZoneModel::kTarget);
    target.setFocus();
    target.lineEdit()->selectAll();
    // The target zone can be typed by name in any case: "harbour" is matched to the zone at index
    // 3.
    QTest::keyClicks(&target, "harbour");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const GpsZoneData& g = cfg_->work.GpsZoneList[0];
    EXPECT_EQ(g.TargetZone, 3);
    EXPECT_EQ(g.LatiDegree, 12);
    // The minutes are stored in two parts, so 59.99 becomes 59 and 99.
    EXPECT_EQ(g.LatiMinInt, 59);
    EXPECT_EQ(g.LatiMinMark, 99);
    EXPECT_EQ(g.LatiKind, 1);
}

// An entry picked from a list with the mouse, as a user picks it: the list opened, the pointer
// moved onto the entry, a click.
void PickWithMouse(QComboBox& list, int entry) {
    QTest::mouseClick(&list, Qt::LeftButton);
    QAbstractItemView* popup = list.view();
    // A failed assertion ends just this helper, not the test that called it, so the calling case
    // would carry on with its own checks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    const QModelIndex item = popup->model()->index(entry, 0);
    // An entry far down a long list may lie outside the view. It is scrolled in first, so that its
    // rectangle gives a point that can be clicked.
    popup->scrollTo(item);
    const QPoint at = popup->visualRect(item).center();
    QTest::mouseMove(popup->viewport(), at);
    // A list takes no click in the moment after it opened (that would be the opening click's
    // release).
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(popup->isVisible()) << "the click closes the list";
}

void ClickTab(QTabWidget& tabs, int tab) {
    // The click goes to the tab bar itself. Setting the index would switch the page without the
    // mouse press that a user's focus change comes from.
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(tab).center());
}

// What a user picks or types on either tab of a GPS zone, with the mouse and the keys, shows on
// the other tab and is stored by OK, Previous and Next. (A list picked with the mouse keeps the
// focus; the tab's click moves it onto the other page before the tabs say that they changed.)
TEST_F(EditorWindow, GpsZoneKeepsWhatIsPickedOrTypedOnEitherTabThroughTabSwitchesAndSaves) {
    using G = GpsZoneModel;
    // A case runs in three steps: act edits and ends on the opposite tab, shown reads that tab
    // before the save, and stored reads the table after it.
    struct Case {
        const char* what;
        std::function<void(ItemEditorDialog&)> act;    // what the user does before the save
        std::function<void(ItemEditorDialog&)> shown;  // what the other tab shows then
        std::function<void(const GpsZoneData&)> stored;
    };
    const auto decimal = [](ItemEditorDialog& d, int c) { return Line(d, c).text().toStdString(); };
    const std::vector<Case> cases{
        {"latitude degrees picked with the mouse, tab clicked, OK",
         [](ItemEditorDialog& d) {
             PickWithMouse(List(d, G::kLatDegree), 5);
             ClickTab(*d.tabs(), 1);
         },
         [&](ItemEditorDialog& d) { EXPECT_EQ(decimal(d, G::kLatDecimal), "5.00000"); },
         [](const GpsZoneData& g) { EXPECT_EQ(g.LatiDegree, 5); }},
        {"longitude degrees typed into the list, Tab to the next box, tab clicked, OK",
         [](ItemEditorDialog& d) {
             QComboBox& list = List(d, G::kLonDegree);
             list.setFocus(Qt::TabFocusReason);
             QTest::keyClicks(&list, "120");
             // Here the focus leaves the list before the tab is clicked, unlike in the mouse
             // cases, where the list still has it at that moment.
             QTest::keyClick(&list, Qt::Key_Tab);
             ClickTab(*d.tabs(), 1);
         },
         [&](ItemEditorDialog& d) { EXPECT_EQ(decimal(d, G::kLonDecimal), "120.00000"); },
         [](const GpsZoneData& g) { EXPECT_EQ(g.LongtiDegree, 120); }},
        {"hemisphere picked with the mouse, tab clicked, OK",
         [](ItemEditorDialog& d) {
             PickWithMouse(List(d, G::kLatKind), 1);
             ClickTab(*d.tabs(), 1);
         },
         [](ItemEditorDialog& d) { EXPECT_EQ(List(d, G::kLatKind1).currentIndex(), 1); },
         [](const GpsZoneData& g) { EXPECT_EQ(g.LatiKind, 1); }},
        {"decimal latitude typed on the second tab, first tab clicked, Previous",
         [](ItemEditorDialog& d) {
             ClickTab(*d.tabs(), 1);
             QLineEdit& box = Line(d, G::kLatDecimal);
             QTest::mouseClick(&box, Qt::LeftButton);
             box.selectAll();
             // 12.5 has to split into 12 whole degrees and 0.5 * 60 = 30 minutes on the first tab.
             QTest::keyClicks(&box, "12.5");
             ClickTab(*d.tabs(), 0);
         },
         [](ItemEditorDialog& d) {
             EXPECT_EQ(List(d, G::kLatDegree).currentIndex(), 12);
             EXPECT_EQ(Line(d, G::kLatMinutes).text().toStdString(), "30.00");
         },
         [](const GpsZoneData& g) {
             EXPECT_EQ(g.LatiDegree, 12);
             EXPECT_EQ(g.LatiMinInt, 30);
         }},
        {"latitude degrees picked on the first tab after a look at the second, Next",
         [](ItemEditorDialog& d) {
             // The second tab is visited first, so the later pick of 7 must win over a decimal
             // value that is already there.
             ClickTab(*d.tabs(), 1);
             ClickTab(*d.tabs(), 0);
             PickWithMouse(List(d, G::kLatDegree), 7);
             ClickTab(*d.tabs(), 1);
         },
         [&](ItemEditorDialog& d) { EXPECT_EQ(decimal(d, G::kLatDecimal), "7.00000"); },
         [](const GpsZoneData& g) { EXPECT_EQ(g.LatiDegree, 7); }},
    };
    // The first cases end with OK on the first entry, the last two with Previous and Next on the
    // second.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The cases save into the same two entries, so each starts from reset zones and cannot
        // pass on what an earlier one stored.
        for (GpsZoneData& g : cfg_->work.GpsZoneList) ResetGpsZone(g);
        // The button depends on the position in the table: of five cases, index 3 uses Previous
        // and index 4 uses Next. A new case that ends with OK therefore belongs before these two.
        const bool previous = i + 2 == cases.size();
        const bool next = i + 1 == cases.size();
        // The second entry has a neighbour on both sides, so Previous and Next can both be used
        // from it.
        const long row = previous || next ? 2 : 1;
        auto model = Model<GpsZoneModel>(row);
        ItemEditorDialog dialog(*model, "Frm_X_ZONE_BARS", ui_.services);
        ShowAndSettle(dialog);
        // A user's clicks go to the window in front.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        c.act(dialog);
        c.shown(dialog);
        QPushButton& save = previous ? dialog.prevButton() : next ? dialog.nextButton() : dialog.okButton();
        QTest::mouseClick(&save, Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), previous || next) << "Previous and Next stay in the dialog";
        // After Previous or Next the dialog shows another entry, so the saved one is looked up by
        // the row it was opened with.
        c.stored(cfg_->work.GpsZoneList[static_cast<std::size_t>(row - 1)]);
    }
}

}  // namespace
}  // namespace k230r
