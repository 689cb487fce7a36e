/*
 * Drives OneKeyModel through its three grids: 0 for quick calls, 1 for state texts and 2 for the
 * one-key entries. The model edits its own copy of the settings, which a test reads through
 * copy(); Ok() writes that copy back to Data(). An edit goes through Open, then Choose, SetText or
 * PickContact, then SaveCellEditor. Settings have to be seeded before Model() is called, but talk
 * groups and signalling codes are looked up in Data() while editing, so changing those later does
 * affect an open model.
 */
#include "editors/one_key_settings.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace k230r {
namespace {

using Kind = OneKeyModel::CellEditor::Kind;

class OneKey : public EditorSuite {
protected:
    OneKeySettingsData& Settings() { return Data().RadioSettings.OneKey; }
    std::unique_ptr<OneKeyModel> Model() { return std::make_unique<OneKeyModel>(Data(), *texts_, *ansi_); }
    // The index counts from 0 while names and references count from 1: index 2 gives code 102, the
    // name TG3 and the reference 3.
    void UseTalkGroup(long index, int callType) {
        ContactData& c = Data().TalkGroupList[static_cast<std::size_t>(index)];
        c.Valid = 1;
        c.Call_Type = static_cast<Integer>(callType);
        c.Code = 100 + index;
        SetFixedText(c.Name, "TG" + std::to_string(index + 1));
        NoteEntryEdited(Data(), ListTalkGroups, index);
    }
    // Opens a list cell, picks the entry with that text and saves.
    void ChooseText(OneKeyModel& m, int grid, int row, int col, const std::string& text) {
        // A failed ASSERT leaves only this helper, and the calling test runs on with the cell
        // unsaved.
        ASSERT_TRUE(m.Open(grid, row, col));
        const auto& items = m.editor().items;
        const auto at = std::ranges::find(items, text);
        ASSERT_NE(at, items.end()) << text;
        // Choose takes a position in the list, so the iterator is turned into its distance from
        // the start.
        m.Choose(static_cast<int>(at - items.begin()));
        m.SaveCellEditor();
    }
};

TEST_F(OneKey, QuickCallsKeepOnlyCodesInUse) {
    // Call_ID counts from 1, so element 2 is code 3. A DTMF code is in use here through its
    // Length, a 2-tone code through Valid.
    Data().RadioSettings.Dtmf.EncInfo[2].Length = 3;
    Data().RadioSettings.TwoTone.Inf[2].Valid = 1;
    Settings().Q_Call[0] = {1, 3};  // DTMF code 3
    Settings().Q_Call[1] = {1, 3};
    auto m = Model();
    EXPECT_EQ(m->Cell(0, 1, 1), Text(30351));
    EXPECT_EQ(m->Cell(0, 1, 2), "3");
    ChooseText(*m, 0, 1, 1, Text(30352));  // DTMF to 2-tone: entry 3 is used there too
    EXPECT_EQ(m->copy().Q_Call[0].Call_ID, 3);
    // Freed after the model was built. Row 2 now makes the same switch as row 1 did, but its 3 is
    // no longer a used 2-tone code and falls back to 0.
    Data().RadioSettings.TwoTone.Inf[2].Valid = 0;
    ChooseText(*m, 0, 2, 1, Text(30352));
    EXPECT_EQ(m->copy().Q_Call[1].Call_ID, 0);
    ChooseText(*m, 0, 1, 1, Text(30350));  // none
    EXPECT_EQ(m->copy().Q_Call[0].Call_ID, 0);
    // Nothing opens on the number of a quick call without a kind, nor on a title cell.
    EXPECT_FALSE(m->Open(0, 1, 2));
    EXPECT_FALSE(m->Open(0, 0, 1));
    EXPECT_FALSE(m->Open(0, 1, 0));
    // The number list offers the codes in use.
    ChooseText(*m, 0, 3, 1, Text(30351));
    ASSERT_TRUE(m->Open(0, 3, 2));
    EXPECT_EQ(m->editor().items, (std::vector<std::string>{Text(30350), "3"}));
    // Position 1 is the first code after the none entry. What gets stored is the code, 3, and not
    // the position.
    m->Choose(1);
    m->SaveCellEditor();
    EXPECT_EQ(m->copy().Q_Call[2].Call_ID, 3);
    EXPECT_EQ(m->Cell(0, 3, 2), "3");
}

TEST_F(OneKey, StateTextsFreeWhenBlankAndKeep32Bytes) {
    SetFixedText(Settings().S_Content[0].Content, "Old text");
    Settings().S_Content[0].Valid = 1;
    auto m = Model();
    EXPECT_EQ(m->Cell(1, 1, 1), "Old text");
    ASSERT_TRUE(m->Open(1, 1, 1));
    EXPECT_EQ(m->editor().kind, Kind::Text);
    m->SetText(u"   ");
    m->SaveCellEditor();
    // Blank text clears only the flag. The old content stays in the copy, and the cell reads empty
    // because of Valid.
    EXPECT_EQ(m->copy().S_Content[0].Valid, 0);
    EXPECT_EQ(TrimFixedString(m->copy().S_Content[0].Content), u"Old text");
    EXPECT_EQ(m->Cell(1, 1, 1), "");

    // These characters take two bytes each, so 32 bytes hold 16 of the 20. The plain letters
    // further down take one byte each and all 32 fit.
    const std::u16string wide(20, u'\u4E2D');
    ASSERT_TRUE(m->Open(1, 2, 1));
    EXPECT_EQ(m->SetText(wide), std::u16string(16, u'\u4E2D'));
    m->SaveCellEditor();
    EXPECT_EQ(TrimFixedString(m->copy().S_Content[1].Content), std::u16string(16, u'\u4E2D'));
    const std::u16string narrow(32, u'x');
    ASSERT_TRUE(m->Open(1, 3, 1));
    EXPECT_EQ(m->SetText(narrow), narrow);
    m->SaveCellEditor();
    EXPECT_EQ(m->copy().S_Content[2].Valid, 1);
    EXPECT_EQ(TrimFixedString(m->copy().S_Content[2].Content), narrow);
}

TEST_F(OneKey, CancelLeavesTheSettingsAsTheyWere) {
    UseTalkGroup(0, 1);
    // The first six values feed columns 1 to 6 of grid 2. Here that is CallAttr 2, CallList 1 and
    // CallKind 2; talk group 1 has call type 1, which allows kind 1 but not 2.
    Settings().OneKeys[0] = {0, 0, 2, 1, 2, 0, 0, 0};  // a private-call kind on a group call
    const RadioSettingsData before = Data().RadioSettings;
    {
        // This model goes out of scope without Ok(), which is what cancelling means here. The
        // adjusted kind and the quick call chosen below are dropped with its copy.
        auto m = Model();
        EXPECT_EQ(m->copy().OneKeys[0].CallKind, 1);  // adjusted in the copy
        EXPECT_EQ(m->Cell(2, 1, 5), Text(30358));
        ChooseText(*m, 0, 1, 1, Text(30351));
    }
    EXPECT_TRUE(Data().RadioSettings == before);
    auto m = Model();
    // Ok() writes the copy back even though nothing was edited, so the adjustment made on loading
    // reaches the settings.
    m->Ok();
    EXPECT_EQ(Settings().OneKeys[0].CallKind, 1);
}

TEST_F(OneKey, KeyCellStatesFollowTheRowsValues) {
    struct Case {
        Integer kind, callAttr, callKind;
        const char* states;  // columns 1 to 6: E enabled, D disabled, - unchanged
    };
    // Kind 1 leaves only column 2 open beside the kind itself. With kind 0, callAttr decides on
    // columns 4 and 5, and column 6 opens only for callAttr 2 with callKind 4 or 6. Values outside
    // the lists stop the rule early: callAttr 7 leaves columns 4 to 6 unchanged, kind 3 leaves
    // columns 2 to 6 unchanged.
    const Case cases[] = {
        {1, 0, 0, "EEDDDD"}, {1, 2, 4, "EEDDDD"}, {0, 0, 4, "EDEDDD"}, {0, 1, 0, "EDEEDD"}, {0, 2, 1, "EDEEED"},
        {0, 2, 3, "EDEEED"}, {0, 2, 4, "EDEEEE"}, {0, 2, 6, "EDEEEE"}, {0, 2, 0, "EDEEED"}, {0, 2, 5, "EDEEED"},
        {0, 2, 9, "EDEEED"}, {0, 7, 0, "EDE---"}, {3, 0, 0, "E-----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.callAttr << "/" << c.callKind);
        OneKeyEntryData key{};
        key.Kind = c.kind;
        key.CallAttr = c.callAttr;
        key.CallKind = c.callKind;
        std::string shown;
        for (KeyCellState s : KeyCellStates(key)) {
            shown += s == KeyCellState::Enabled ? 'E' : s == KeyCellState::Disabled ? 'D' : '-';
        }
        EXPECT_EQ(shown, c.states);
    }
    // In the grid: a disabled cell opens nothing; a menu key keeps its call settings.
    Settings().OneKeys[0] = {1, 3, 2, 1, 4, 1, 0, 0};
    auto m = Model();
    EXPECT_FALSE(m->CellEnabled(2, 1, 3));
    EXPECT_FALSE(m->Open(2, 1, 3));
    EXPECT_TRUE(m->Open(2, 1, 2));
    EXPECT_EQ(m->editor().position, 3);
    // Saving writes the row again, and CallAttr 2 has to survive that although its cell is
    // disabled.
    m->SaveCellEditor();
    EXPECT_EQ(m->copy().OneKeys[0].CallAttr, 2);
    // A content cell opens only for messages and state texts.
    Settings().OneKeys[1] = {0, 0, 2, 0, 5, 0, 0, 0};
    // A new model is needed because m copied the settings before key 2 was set. CallKind 5 is
    // neither a message nor a state text, so column 6 stays shut.
    auto n = Model();
    EXPECT_FALSE(n->Open(2, 2, 6));
}

TEST_F(OneKey, ContactKeysOfferTheKindsOfTheirContact) {
    UseTalkGroup(0, 1);
    UseTalkGroup(1, 0);
    UseTalkGroup(2, 2);
    struct Case {
        Long callList;
        std::vector<int> kinds;
    };
    // References 1 to 3 are the groups above with call types 1, 0 and 2, and each adds one kind of
    // its own: 1, 2 or 3. Group 9 is unused, so its list has just the four common kinds.
    for (const Case& c : {Case{1, {0, 1, 4, 5, 6}}, Case{2, {0, 2, 4, 5, 6}}, Case{3, {0, 3, 4, 5, 6}},
                          Case{9, {0, 4, 5, 6}}}) {
        SCOPED_TRACE(c.callList);
        Settings().OneKeys[0] = {0, 0, 2, c.callList, 0, 0, 0, 0};
        auto m = Model();
        ASSERT_TRUE(m->Open(2, 1, 5));
        ASSERT_EQ(m->editor().items.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(m->editor().items[i], Text(std::array<long, 7>{30350, 30358, 30359, 30383, 30360, 30361,
                                                                      30362}[static_cast<std::size_t>(c.kinds[i])]));
        }
        // The position is not the kind. The last entry is position 4 for a used contact and 3 for
        // the unused one, yet both must be stored as kind 6.
        m->Choose(static_cast<int>(c.kinds.size()) - 1);
        m->SaveCellEditor();
        EXPECT_EQ(m->copy().OneKeys[0].CallKind, 6);
    }
}

TEST_F(OneKey, CallTargetsFollowTheirType) {
    // A kind is enough for a quick call to be used as a target; its code is still 0 here.
    Settings().Q_Call[2] = {1, 0};
    Settings().OneKeys[0] = {0, 0, 1, 3, 0, 0, 0, 0};
    Settings().OneKeys[1] = {0, 0, 1, 3, 0, 0, 0, 0};
    UseTalkGroup(2, 1);
    auto m = Model();
    EXPECT_EQ(m->Cell(2, 1, 4), "QuickCall 3");
    // Quick call to contact: 3 stays while talk group 3 is used.
    ChooseText(*m, 2, 1, 3, Text(30357));
    EXPECT_EQ(m->copy().OneKeys[0].CallList, 3);
    EXPECT_EQ(m->Cell(2, 1, 4), "TG3");
    // Row 2 makes the same switch as row 1, but with talk group 3 unused its reference cannot stay
    // and becomes 0.
    Data().TalkGroupList[2].Valid = 0;
    ChooseText(*m, 2, 2, 3, Text(30357));
    EXPECT_EQ(m->copy().OneKeys[1].CallList, 0);
    Data().TalkGroupList[2].Valid = 1;
    ChooseText(*m, 2, 1, 3, Text(30357));  // row 1 written again while its contact is in use

    // The contact button: the picker's none entry empties the reference, a contact sets it.
    struct Picker : ContactPicker {
        ContactSelection answer;
        ContactSelection asked;
        // Keeps what the model passed in, then overwrites the selection with the prepared answer,
        // as if the user had picked it.
        void PickContact(ContactSelection& s) override {
            asked = s;
            s = answer;
        }
    } picker;
    EXPECT_EQ(m->Cell(2, 1, 4), "TG3");
    ASSERT_TRUE(m->Open(2, 1, 4));
    ASSERT_EQ(m->editor().kind, Kind::Contact);
    EXPECT_EQ(m->editor().button.caption, u"TG3");
    EXPECT_EQ(m->editor().button.toolTip, u"102 " + Utf8ToUtf16(Text(20551)));
    // None is answered as the none text with code -1, and has to end up as reference 0.
    picker.answer = {true, Utf8ToUtf16(Text(30350)), -1, u"", true};
    m->PickContact(picker);
    EXPECT_TRUE(picker.asked.allowNone);
    EXPECT_EQ(m->copy().OneKeys[0].CallList, 3);  // stored when saved
    m->SaveCellEditor();
    EXPECT_EQ(m->copy().OneKeys[0].CallList, 0);
    EXPECT_EQ(m->Cell(2, 1, 4), Text(30350));
    ASSERT_TRUE(m->Open(2, 1, 4));
    // The answer carries a name, a code and a type text but no list position, so the model has to
    // find the talk group with code 102 and store its reference, 3.
    picker.answer = {true, u"TG3", 102, Utf8ToUtf16(Text(20551)), true};
    m->PickContact(picker);
    m->SaveCellEditor();
    EXPECT_EQ(m->copy().OneKeys[0].CallList, 3);

    // The quick-call list offers the quick calls with a kind.
    ChooseText(*m, 2, 2, 3, Text(30356));
    ASSERT_TRUE(m->Open(2, 2, 4));
    EXPECT_EQ(m->editor().items, (std::vector<std::string>{Text(30350), "QuickCall 3"}));
    // Position 1 is quick call 3, since the first two have no kind and are left out.
    m->Choose(1);
    m->SaveCellEditor();
    EXPECT_EQ(m->copy().OneKeys[1].CallList, 3);
}

TEST_F(OneKey, ContentListsNameMessagesAndStateTexts) {
    Data().PrefabSmsList[4].Valid = 1;
    Data().PrefabSmsList[4].ID = 5;
    SetFixedText(Data().PrefabSmsList[4].Context, "Hello");
    Settings().S_Content[1] = {1, 2, {}};
    SetFixedText(Settings().S_Content[1].Content, "Busy");
    // CallKind decides where Content_ID is looked up: 4 finds message 5 in PrefabSmsList[4], and 6
    // finds state text 2 in S_Content[1].
    Settings().OneKeys[0] = {0, 0, 2, 0, 4, 5, 0, 0};
    Settings().OneKeys[1] = {0, 0, 2, 0, 6, 2, 0, 0};
    auto m = Model();
    EXPECT_EQ(m->Cell(2, 1, 6), "Hello");
    EXPECT_EQ(m->Cell(2, 2, 6), "Busy");
    ASSERT_TRUE(m->Open(2, 2, 6));
    // The list names a state text by its ID, while the grid cell shows its content.
    EXPECT_EQ(m->editor().items, (std::vector<std::string>{Text(30350), "2"}));
    EXPECT_EQ(m->editor().position, 1);
    m->SaveCellEditor();
    // Emptying the state text: the key shows none once its row is written again; its ID stays.
    ASSERT_TRUE(m->Open(1, 2, 1));
    m->SetText(u"");
    m->SaveCellEditor();
    EXPECT_EQ(m->Cell(2, 2, 6), "Busy");
    ASSERT_TRUE(m->Open(2, 2, 6));
    EXPECT_EQ(m->editor().items, (std::vector<std::string>{Text(30350)}));
    // The list has shrunk to none, so saving without a choice stores 0 and renews the cell text.
    m->SaveCellEditor();
    EXPECT_EQ(m->copy().OneKeys[1].Content_ID, 0);
    EXPECT_EQ(m->Cell(2, 2, 6), Text(30350));
}

TEST_F(OneKey, OutOfRangeValuesShowAsTheFirstEntries) {
    Settings().Q_Call[0] = {9, -4};
    Settings().OneKeys[0] = {0, 99, 1, 77, 0, 0, 0, 0};
    // Such references must not be used as indexes. Contact 200000 shows an empty cell, quick call
    // 77 above shows none, and Kind -3 shows the first kind.
    Settings().OneKeys[1] = {-3, 0, 2, 200000, 2, -1, 0, 0};
    Settings().S_Content[0].Valid = 1;  // never assigned: reads empty
    auto m = Model();
    EXPECT_EQ(m->Cell(0, 1, 1), Text(30350));
    EXPECT_EQ(m->Cell(0, 1, 2), Text(30350));
    EXPECT_EQ(m->Cell(2, 1, 2), Text(30350));
    EXPECT_EQ(m->Cell(2, 1, 4), Text(30350));
    EXPECT_EQ(m->Cell(2, 2, 1), Text(30354));
    EXPECT_EQ(m->Cell(2, 2, 4), "");
    EXPECT_EQ(m->copy().OneKeys[1].CallKind, 2);  // Kind outside the list: no adjustment
    EXPECT_EQ(m->Cell(1, 1, 1), "");
    ASSERT_TRUE(m->Open(2, 1, 1));
    EXPECT_EQ(m->editor().position, 0);
}

}  // namespace
}  // namespace k230r
