/*
 * Checks how the address book editor stores a number and a name, and which input it refuses or
 * turns into an unused entry. Most data goes in through an editor opened on a row, is saved with
 * OK, and is then read back from the shared configuration tables. Rows count from 1, while the
 * table behind them counts from 0.
 */
#include "editors/address_book_editor.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace k230r {
namespace {

class AddressBookEditor : public EditorSuite {
protected:
    SaveResult Save(long row, std::u16string_view number, std::u16string_view name) {
        auto editor = Open<AddressBookEditorModel>(row);
        editor->setText(AddressBookEditorModel::kNumber, number);
        editor->setText(AddressBookEditorModel::kName, name);
        return editor->save(SaveMode::Ok);
    }
    const AddressBookData& Entry(long row) { return Data().AddressBookList[static_cast<std::size_t>(row - 1)]; }
};

TEST_F(AddressBookEditor, NumbersAreTextsAndCountTheirDigits) {
    ASSERT_FALSE(Save(1, u"0123", u"Office").refused());
    ASSERT_FALSE(Save(2, u"123", u"Home").refused());
    EXPECT_EQ(FixedTextUtf8(Entry(1).CallID), "0123");
    // Num holds the digit count and the leading zero is part of it: "0123" gives 4, "123" gives 3.
    EXPECT_EQ(Entry(1).Num, 4);
    EXPECT_EQ(Entry(2).Num, 3);
    EXPECT_EQ(Open<AddressBookEditorModel>(1)->control(AddressBookEditorModel::kNumber).text, u"0123");
}

TEST_F(AddressBookEditor, TheNumberIsJudgedBeforeTheName) {
    ASSERT_FALSE(Save(1, u"555", u"Office").refused());
    struct Case {
        const char16_t* number;
        const char16_t* name;
        long textId;
        int focus;
    };
    // An accepted save reports text 0 and focus -1. The last case passes because names that differ
    // in case do not collide.
    const Case cases[] = {
        {u"555", u"Office", 99001, AddressBookEditorModel::kNumber},  // both duplicates: the number first
        {u"556", u"Office", 99000, AddressBookEditorModel::kName},
        {u"556", u"office", 0, -1},
    };
    for (const Case& c : cases) {
        const SaveResult r = Save(2, c.number, c.name);
        EXPECT_EQ(r.textId, c.textId);
        EXPECT_EQ(r.focus, c.focus);
    }
    // The two refusals store nothing, so it is the third case that makes entry 2 used.
    EXPECT_EQ(Entry(2).Valid, 1);
}

TEST_F(AddressBookEditor, TwoEmptyNamesCollide) {
    ASSERT_FALSE(Save(1, u"1", u"").refused());
    EXPECT_EQ(Save(2, u"2", u"").textId, 99000);
}

TEST_F(AddressBookEditor, AnEmptyOrPastedNonNumberUnusesTheEntry) {
    ASSERT_FALSE(Save(1, u"42", u"Pizza").refused());
    for (const char16_t* number : {u"", u"4a2", u"1.5"}) {
        auto editor = Open<AddressBookEditorModel>(1);
        editor->setText(AddressBookEditorModel::kNumber, number);
        editor->commit(AddressBookEditorModel::kNumber);
        EXPECT_EQ(editor->control(AddressBookEditorModel::kNumber).text, u"");
        EXPECT_EQ(editor->save(SaveMode::Ok).outcome, SaveResult::Outcome::MadeUnused);
        EXPECT_EQ(Entry(1).Valid, 0);
        EXPECT_EQ(FixedTextUtf8(Entry(1).CallID), "42");  // the old number stays in the record
        // The save has just cleared the flag; the next input must again start from a used entry.
        Data().AddressBookList[0].Valid = 1;
    }
}

TEST_F(AddressBookEditor, TheNameIsHeldToFifteenBytes) {
    auto editor = Open<AddressBookEditorModel>(1);
    // Each U+4E2D counts as two bytes here: seven take 14, and an eighth would need 16. ASCII
    // letters take one, so 15 of the 17 typed stay.
    EXPECT_EQ(editor->setText(AddressBookEditorModel::kName, std::u16string(15, u'\u4E2D')),
              std::u16string(7, u'\u4E2D'));
    EXPECT_EQ(editor->setText(AddressBookEditorModel::kName, u"ABCDEFGHIJKLMNOPQ"), u"ABCDEFGHIJKLMNO");
}

TEST_F(AddressBookEditor, DamagedEntriesOpen) {
    AddressBookData& entry = Data().AddressBookList[0];
    entry.Valid = 1;
    entry.CallID.assign(u"12345678901234");  // no NUL
    entry.CBName.assign(u"NNNNNNNNNNNNNNN");
    for (Integer num : {Integer{-3}, Integer{0}, Integer{5}, Integer{300}}) {
        entry.Num = num;
        auto editor = Open<AddressBookEditorModel>(1);
        const std::u16string shown = editor->control(AddressBookEditorModel::kNumber).text;
        // The stored count is clamped to the text: -3 shows nothing, 5 shows "12345", 300 shows
        // all 14 digits.
        EXPECT_EQ(shown, std::u16string(u"12345678901234").substr(0, num < 0 ? 0 : std::min<std::size_t>(num, 14)))
            << num;
        EXPECT_EQ(editor->control(AddressBookEditorModel::kName).text, u"NNNNNNNNNNNNNNN");
    }
}

}  // namespace
}  // namespace k230r
