/*
 * Checks how a message text typed into MessageEditorModel ends up in the prefab SMS list. A test
 * seeds an entry, opens the editor on its row, types into kText and then saves or reads the
 * controls back. Save opens a new editor for each call, while the entries live in the fixture's
 * Data(), so what one save leaves behind is what the next one starts from.
 */
#include "editors/message_editor.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace k230r {
namespace {

class MessageEditor : public EditorSuite {
protected:
    SaveResult Save(long row, std::u16string_view text) {
        auto editor = Open<MessageEditorModel>(row);
        editor->setText(MessageEditorModel::kText, text);
        return editor->save(SaveMode::Ok);
    }
    // Rows count from 1 and the list from 0: row 3 is PrefabSmsList[2]. Row 0 would wrap to a huge
    // index.
    SmsData& Entry(long row) { return Data().PrefabSmsList[static_cast<std::size_t>(row - 1)]; }
};

TEST_F(MessageEditor, StoresTheTextWithItsLineBreaksAndResetsTheRest) {
    SmsData& sms = Entry(3);
    sms.ID = 3;
    sms.SmsState = 1;
    sms.SmsKind = 2;
    sms.Number = 99;
    sms.NextIndex = 17;
    sms.SlotIndex = 44;
    sms.SmsReserve1 = {1, 2};
    sms.SmsReserve2.fill(7);
    sms.Reserve.fill(9);
    // Copied before the save, so whatever is not reassigned below has to come through untouched:
    // ID 3, NextIndex 17, SlotIndex 44 and both reserve fields.
    SmsData expected = sms;
    ASSERT_EQ(Save(3, u"A\r\nB  ").outcome, SaveResult::Outcome::Stored);
    expected.Valid = 1;
    expected.SmsState = 0;
    expected.SmsKind = 0;
    expected.Number = 0;
    SetFixedText(expected.Context, u"A\r\nB");
    EXPECT_TRUE(sms == expected);
    // The stored text is four units long, so unit 4 is the terminator where the first trailing
    // blank was typed.
    EXPECT_EQ(sms.Context.units[4], u'\0');
}

TEST_F(MessageEditor, LeadingBlanksStay) {
    ASSERT_FALSE(Save(1, u"  Hi").refused());
    EXPECT_EQ(TrimFixedString(Entry(1).Context), u"  Hi");
    EXPECT_EQ(Open<MessageEditorModel>(1)->control(MessageEditorModel::kText).text, u"  Hi");
}

TEST_F(MessageEditor, OnlyBlanksAndLineBreaksUnuseTheEntry) {
    ASSERT_FALSE(Save(1, u"Keep").refused());
    for (const char16_t* text : {u"", u"   ", u"\r\n", u" \r\n \r\n  "}) {
        EXPECT_EQ(Save(1, text).outcome, SaveResult::Outcome::MadeUnused);
        EXPECT_EQ(Entry(1).Valid, 0);
        EXPECT_EQ(TrimFixedString(Entry(1).Context), u"Keep");
        // The save cleared only Valid. Without setting it again, the next pass would start from an
        // unused entry and its check for 0 would prove nothing.
        Entry(1).Valid = 1;
    }
}

TEST_F(MessageEditor, TheTextIsHeldToTwoHundredBytes) {
    auto editor = Open<MessageEditorModel>(1);
    const std::u16string full(200, u'x');
    EXPECT_EQ(editor->setText(MessageEditorModel::kText, full), full);
    EXPECT_EQ(editor->setText(MessageEditorModel::kText, full + u"y"), full);
    // A line break takes two of the bytes; double-byte text is cut at 200 bytes.
    EXPECT_EQ(editor->setText(MessageEditorModel::kText, std::u16string(199, u'x') + u"\r\n"),
              std::u16string(199, u'x') + u"\r");
    // Each of these characters counts as two bytes, so 100 of the 150 fit.
    EXPECT_EQ(editor->setText(MessageEditorModel::kText, std::u16string(150, u'\u4E2D')),
              std::u16string(100, u'\u4E2D'));
    EXPECT_FALSE(editor->control(MessageEditorModel::kText).selectAllOnFocus);
}

TEST_F(MessageEditor, ChoicesOfDamagedEntriesOpenOnTheirFirstEntry) {
    SmsData& sms = Entry(1);
    sms.Valid = 1;
    sms.SmsState = 5;
    sms.SmsKind = -1;
    sms.Number = 12;
    // With no terminator in the field, reading has to stop at its length.
    sms.Context.assign(std::u16string(200, u'z'));  // no NUL
    auto editor = Open<MessageEditorModel>(1);
    EXPECT_EQ(editor->control(MessageEditorModel::kState).index, 0);
    EXPECT_EQ(editor->control(MessageEditorModel::kKind).index, 0);
    EXPECT_EQ(editor->control(MessageEditorModel::kNumber).text, u"12");
    EXPECT_EQ(editor->control(MessageEditorModel::kText).text, std::u16string(200, u'z'));
    for (int hidden : {MessageEditorModel::kNumber, MessageEditorModel::kState, MessageEditorModel::kKind}) {
        EXPECT_FALSE(editor->control(hidden).visible);
    }
}

}  // namespace
}  // namespace k230r
