/*
 * Covers the radio ID editor from the text boxes to the stored list, and the effect of a save on
 * the channels. Tests type into an editor opened on a row counted from 1 and then look at
 * RadioIDList, which counts from 0. Saving a valid ID marks the entry as used and an empty one
 * frees it; either can change the Own_ID of used channels, which holds a list index and not the
 * DMR ID.
 */
#include "editors/radio_id_editor.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace k230r {
namespace {

class RadioIdEditor : public EditorSuite {
protected:
    // The index counts from 0, unlike the row given to Save: UseId(0, ...) and Save(1, ...) reach
    // the same entry.
    void UseId(long index, Long code, const char* name) {
        RadioIDData& id = Data().RadioIDList[static_cast<std::size_t>(index)];
        id.Valid = 1;
        id.Code = code;
        SetFixedText(id.Name, name);
        NoteEntryEdited(Data(), ListRadioIds, index);
    }
    void UseChannel(long index, Integer radioId) {
        Data().ChannelList[static_cast<std::size_t>(index)].Valid = 1;
        Data().ChannelList[static_cast<std::size_t>(index)].Own_ID = radioId;
    }
    SaveResult Save(long row, std::u16string_view id, std::u16string_view name, SaveMode mode = SaveMode::Ok) {
        // The ID is typed but never committed here, so a clamped result in the list shows that
        // save does the clamping itself.
        auto editor = Open<RadioIdEditorModel>(row);
        editor->setText(RadioIdEditorModel::kId, id);
        editor->setText(RadioIdEditorModel::kName, name);
        return editor->save(mode);
    }
};

TEST_F(RadioIdEditor, TheIdIsClampedWhenLeftAndSaved) {
    struct Case {
        std::u16string typed, shown;
    };
    // Numbers are held to 1 up to 16777215, the largest 24-bit value, and leading zeros go. Text
    // that is no number becomes empty instead of 1.
    const Case cases[] = {
        {u"0", u"1"},   {u"99999999", u"16777215"},
        {u"007", u"7"}, {u"16777215", u"16777215"},
        {u"12x", u""},  {u"", u""},
        {u"-5", u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        auto editor = Open<RadioIdEditorModel>(1);
        editor->setText(RadioIdEditorModel::kId, c.typed);
        editor->commit(RadioIdEditorModel::kId);
        EXPECT_EQ(editor->control(RadioIdEditorModel::kId).text, c.shown);
        EXPECT_EQ(NormalizeRadioIdText(c.typed), c.shown);
    }
    // Typed and saved at once, without leaving the box.
    ASSERT_FALSE(Save(1, u"99999999", u"Top").refused());
    EXPECT_EQ(Data().RadioIDList[0].Code, 16777215);
}

TEST_F(RadioIdEditor, AnEmptyIdOnlyClearsTheUsedFlag) {
    UseId(0, 4321, "Home");
    Data().RadioIDList[0].CC = 9;
    const RadioIDData before = Data().RadioIDList[0];
    EXPECT_EQ(Save(1, u"", u"Other").outcome, SaveResult::Outcome::MadeUnused);
    // Code 4321, the name Home and CC 9 all stay, and the typed name Other is dropped.
    RadioIDData expected = before;
    expected.Valid = 0;
    EXPECT_TRUE(Data().RadioIDList[0] == expected);
}

TEST_F(RadioIdEditor, AnEmptyNameIsCheckedAsTypedThenGetsTheDefault) {
    UseId(0, 1, "Radio 1");
    ASSERT_FALSE(Save(2, u"2", u"").refused());
    EXPECT_EQ(FixedTextUtf8(Data().RadioIDList[1].Name), "Radio 2");
    // A used radio ID with an empty name (from a file) makes the empty name a duplicate.
    UseId(5, 6, "");
    // The duplicate check sees the empty name before the default is filled in. It matches entry 6,
    // so the save is refused and row 3 stays unused.
    const SaveResult r = Save(3, u"3", u"");
    EXPECT_EQ(r.textId, 99000);
    EXPECT_EQ(Data().RadioIDList[2].Valid, 0);
}

TEST_F(RadioIdEditor, TheNameBoxOffersTheDefaultOnFocus) {
    UseId(0, 1, "Radio 1");
    auto editor = Open<RadioIdEditorModel>(4);
    editor->focus(RadioIdEditorModel::kId);
    EXPECT_EQ(editor->control(RadioIdEditorModel::kId).text, u"");
    editor->focus(RadioIdEditorModel::kName);
    // The number depends on the names in use and not on the row: row 4 is offered Radio 2 because
    // Radio 1 is taken.
    EXPECT_EQ(editor->control(RadioIdEditorModel::kName).text, u"Radio 2");
    editor->setText(RadioIdEditorModel::kName, u"Mine");
    // Focusing again must not replace a name that is already there.
    editor->focus(RadioIdEditorModel::kName);
    EXPECT_EQ(editor->control(RadioIdEditorModel::kName).text, u"Mine");
}

TEST_F(RadioIdEditor, TwoIdsMayShareADmrId) {
    UseId(0, 777, "One");
    ASSERT_FALSE(Save(2, u"777", u"Two").refused());
    EXPECT_EQ(Data().RadioIDList[1].Code, 777);
}

TEST_F(RadioIdEditor, TheHiddenValueIsCarriedThrough) {
    struct Case {
        Integer stored, saved;
    };
    // The values from 0 to 15 pass through a save unchanged, while 20 and -1 are stored as 0.
    for (const Case& c : {Case{0, 0}, Case{15, 15}, Case{7, 7}, Case{20, 0}, Case{-1, 0}}) {
        UseId(0, 10, "Id");
        Data().RadioIDList[0].CC = c.stored;
        ASSERT_FALSE(Save(1, u"10", u"Id").refused());
        EXPECT_EQ(Data().RadioIDList[0].CC, c.saved) << c.stored;
    }
}

TEST_F(RadioIdEditor, ChannelsFollowTheRadioIds) {
    // The first used radio ID goes to every used channel.
    UseChannel(0, 40);
    UseChannel(9, 3);
    ASSERT_FALSE(Save(3, u"300", u"Three").refused());
    // Row 3 is index 2. It replaces both earlier values, 40 and 3, whether or not they named a
    // used entry.
    EXPECT_EQ(Data().ChannelList[0].Own_ID, 2);
    EXPECT_EQ(Data().ChannelList[9].Own_ID, 2);
    EXPECT_EQ(Data().ChannelList[1].Own_ID, 0);  // unused channels stay
    EXPECT_NE(std::find(redraw_.grids.begin(), redraw_.grids.end(), ListChannels), redraw_.grids.end());
    // A second one changes no channel; deleting the one in use moves its channels to the first used one.
    ASSERT_FALSE(Save(5, u"500", u"Five").refused());
    EXPECT_EQ(Data().ChannelList[0].Own_ID, 2);
    EXPECT_EQ(Save(3, u"", u"Three").outcome, SaveResult::Outcome::MadeUnused);
    // With row 3 freed, row 5 is the first used entry, which is index 4.
    EXPECT_EQ(Data().ChannelList[0].Own_ID, 4);
    // The last one deleted: the channels keep it.
    EXPECT_EQ(Save(5, u"", u"Five").outcome, SaveResult::Outcome::MadeUnused);
    EXPECT_EQ(Data().ChannelList[0].Own_ID, 4);
}

TEST_F(RadioIdEditor, TheNameIsHeldToItsBytes) {
    auto editor = Open<RadioIdEditorModel>(1);
    const std::u16string typed(20, u'\u4E2D');
    // The name field takes 26 bytes, which is 13 of these two-byte characters. The ID box stops at
    // 8 characters, the length of 16777215.
    EXPECT_EQ(editor->setText(RadioIdEditorModel::kName, typed), std::u16string(13, u'\u4E2D'));
    EXPECT_EQ(editor->setText(RadioIdEditorModel::kId, u"123456789"), u"12345678");
}

TEST_F(RadioIdEditor, DamagedEntriesOpen) {
    // A reference into the list, so the checks after the save read the stored entry.
    RadioIDData& id = Data().RadioIDList[0];
    id.Valid = 1;
    id.Code = -20;
    id.CC = 300;
    id.Name.assign(std::u16string(26, u'W'));  // no NUL
    auto editor = Open<RadioIdEditorModel>(1);
    // Opening shows the stored code as it is; only the save brings -20 up to 1.
    EXPECT_EQ(editor->control(RadioIdEditorModel::kId).text, u"-20");
    EXPECT_EQ(editor->control(RadioIdEditorModel::kValue).index, 0);
    EXPECT_EQ(editor->control(RadioIdEditorModel::kName).text, std::u16string(26, u'W'));
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(id.Code, 1);
    EXPECT_EQ(id.CC, 0);
}

}  // namespace
}  // namespace k230r
