/*
 * Checks the contact picker, which offers the named, used talk groups in a grid and writes the
 * choice into the caller's ContactSelection. Each case fills talk groups, builds a picker on a
 * selection, then moves or picks by row and column. The selection carries data both ways: its
 * name, ID and call type text choose the current cell on opening, and its done flag tells whether
 * something was picked. ButtonOfSelection and SelectionOfButton convert between that selection and
 * the caption and tooltip of a button.
 */
#include "editors/contact_picker.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lists/name_lookup.h"

namespace k230r {
namespace {

class ContactPickerTest : public EditorSuite {
protected:
    void Group(long index, const char16_t* name, Long id, int callType = 1, int valid = 1) {
        ContactData& c = Data().TalkGroupList[static_cast<std::size_t>(index)];
        c.Valid = static_cast<Integer>(valid);
        c.Code = id;
        c.Call_Type = static_cast<Integer>(callType);
        SetFixedText(c.Name, std::u16string_view(name));
    }
    // Call type texts are consecutive, starting at 20550 for type 0.
    std::u16string CallType(int t) { return Utf8ToUtf16(Text(20550 + t)); }
    std::vector<std::u16string> Names(const ContactPickerModel& m) {
        std::vector<std::u16string> names;
        for (int k = 0; k < m.entryCount(); ++k) names.push_back(m.entry(k).name);
        return names;
    }
};

TEST_F(ContactPickerTest, SortsByCodeUnitsKeepingTableOrderOfEqualNames) {
    Group(0, u"b", 1);
    Group(1, u"Net", 20);
    Group(2, u"B", 2);
    Group(3, u"", 3);           // unnamed: not offered
    Group(4, u"a", 4);
    Group(5, u"Net", 10);
    Group(6, u"Off", 5, 1, 0);  // unused
    ContactSelection selection;
    ContactPickerModel picker(Data(), *texts_, selection);
    // Capitals have lower code units than small letters, so "B" and "Net" come before "a" and "b".
    // The two "Net" entries keep table order, ID 20 before ID 10, which shows that the ID plays no
    // part.
    EXPECT_EQ(Names(picker), (std::vector<std::u16string>{u"B", u"Net", u"Net", u"a", u"b"}));
    EXPECT_EQ(picker.entry(1).id, 20);
    EXPECT_EQ(picker.entry(2).id, 10);
    EXPECT_EQ(picker.currentRow(), -1);
}

TEST_F(ContactPickerTest, TheNoContactEntryStaysFirst) {
    // The digit 0 sorts before all letters, which would put this name near the top if sorting
    // alone set the order.
    Group(0, u"0first", 7);
    ContactSelection selection{.allowNone = true};
    ContactPickerModel picker(Data(), *texts_, selection);
    ASSERT_EQ(picker.entryCount(), 2);
    EXPECT_EQ(picker.entry(0).name, Utf8ToUtf16(Text(30350)));
    ASSERT_TRUE(picker.pick(0, 0));
    EXPECT_TRUE(selection.done);
    // The ID -1 marks that no contact was chosen, yet the pick counts as done. With no call type
    // text, the tooltip ends in the space after the number.
    EXPECT_EQ(selection.id, -1);
    EXPECT_TRUE(selection.callTypeText.empty());
    EXPECT_TRUE(picker.callTypeText(0).empty());
    EXPECT_EQ(ButtonOfSelection(selection, {}).toolTip, u"-1 ");
}

TEST_F(ContactPickerTest, GridRowsCellsAndTheLongForm) {
    // Creates G10 to G22 with IDs 100 to 112. At six cells a row, 13 entries need three rows: G14
    // is entry 4 at (0, 4), G16 starts row 1 and G22 is alone in row 2.
    for (int i = 0; i < 13; ++i) Group(i, (u"G" + IdToText(10 + i)).c_str(), 100 + i);
    ContactSelection selection{.name = u"G14", .id = 104, .callTypeText = CallType(1)};
    ContactPickerModel picker(Data(), *texts_, selection);
    EXPECT_EQ(picker.rowCount(), 3);
    EXPECT_EQ(picker.currentRow(), 0);
    EXPECT_EQ(picker.currentColumn(), 4);
    // The current cell shows name, ID and call type; the others show the bare name.
    EXPECT_EQ(picker.cellText(0, 4), u"G14(104)(" + CallType(1) + u")");
    EXPECT_EQ(picker.cellText(0, 3), u"G13");
    EXPECT_EQ(picker.cellText(2, 0), u"G22");
    EXPECT_EQ(picker.cellText(2, 1), u"");
    // A cell behind the last entry cannot be picked and leaves the selection not done.
    EXPECT_FALSE(picker.pick(2, 1));
    EXPECT_FALSE(selection.done);
    picker.moveTo(1, 0);
    EXPECT_EQ(picker.cellText(0, 4), u"G14");
    EXPECT_EQ(picker.cellText(1, 0), u"G16(106)(" + CallType(1) + u")");
    // Moving to an empty cell leaves no current cell, so the long form disappears and the row
    // reads -1.
    picker.moveTo(2, 5);
    EXPECT_EQ(picker.cellText(1, 0), u"G16");
    EXPECT_EQ(picker.currentRow(), -1);
}

TEST_F(ContactPickerTest, OnlyTheCallersOwnContactIsPreselected) {
    Group(0, u"Net", 5, 1);
    Group(1, u"Net", 5, 0);
    Group(2, u"Net", 6, 1);
    struct Case {
        Long id;
        int callType;
        int current;
    };
    // All three entries share a name, so name, ID and call type must match together. ID 7 matches
    // none and gives -1.
    for (const Case& c : {Case{5, 1, 0}, Case{5, 0, 1}, Case{6, 1, 2}, Case{7, 1, -1}}) {
        ContactSelection selection{.name = u"Net", .id = c.id, .callTypeText = CallType(c.callType)};
        ContactPickerModel picker(Data(), *texts_, selection);
        EXPECT_EQ(picker.currentColumn(), c.current);
    }
}

TEST_F(ContactPickerTest, NothingPickedLeavesTheCallerAsItWas) {
    ContactSelection selection{.name = u"Kept", .id = 3, .callTypeText = u"x", .done = true};
    ContactPickerModel picker(Data(), *texts_, selection);
    EXPECT_FALSE(selection.done);  // set when the picker opens
    // Two rows are reported even though there are no entries.
    EXPECT_EQ(picker.rowCount(), 2);
    EXPECT_FALSE(picker.pick(0, 0));
    // The tooltip holds the ID, a space and the call type text, so "3 x" reads back as ID 3 and
    // "x".
    const ContactButton before{u"Kept", u"3 x"};
    EXPECT_EQ(ButtonOfSelection(selection, before).caption, u"Kept");
    EXPECT_EQ(SelectionOfButton(before, false).id, 3);
    EXPECT_EQ(SelectionOfButton(before, false).callTypeText, u"x");
}

}  // namespace
}  // namespace k230r
