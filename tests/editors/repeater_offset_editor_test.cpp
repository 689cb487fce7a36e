/*
 * Checks how a typed repeater offset is turned into a stored number, which warnings the range rule
 * raises, and what emptying an entry does to the settings that refer to it. The offset list holds
 * plain doubles, where 0 means unused, so a save that results in 0 reports MadeUnused.
 */
#include "editors/repeater_offset_editor.h"

#include <gtest/gtest.h>

#include <limits>

#include "editor_fixture.h"

namespace k230r {
namespace {

class RepeaterOffsetEditor : public EditorSuite {};

TEST_F(RepeaterOffsetEditor, TheRangeRule) {
    struct Case {
        const char16_t* typed;
        double stored;
        long warning;
    };
    // Stored offsets run from 0.001 to 90. 0.0005 is too small and becomes 0 with a warning, while
    // 0.000001 counts as 0 without one. 90.5 is lowered to 90 with a warning, and -0.6 just loses
    // its sign.
    const Case cases[] = {
        {u"", 0, 0},           {u"0", 0, 0},         {u"1.2.3", 0, 0}, {u"0.000001", 0, 0},
        {u"0.0005", 0, 99023}, {u"0.001", 0.001, 0}, {u"5", 5, 0},     {u"90", 90, 0},
        {u"90.5", 90, 99024},  {u"-0.6", 0.6, 0},    {u"abc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        // The notifier is shared by all passes, so earlier warnings would spoil the count below.
        notifier_.clear();
        auto editor = Open<RepeaterOffsetEditorModel>(4);
        editor->setText(RepeaterOffsetEditorModel::kOffset, c.typed);
        const SaveResult r = editor->save(SaveMode::Ok);
        EXPECT_EQ(r.outcome, c.stored == 0 ? SaveResult::Outcome::MadeUnused : SaveResult::Outcome::Stored);
        EXPECT_DOUBLE_EQ(Data().AutoRepeaterOffsetList[3], c.stored);
        ASSERT_EQ(notifier_.shown().size(), c.warning != 0 ? 1u : 0u);
        if (c.warning != 0) EXPECT_EQ(notifier_.shown()[0].text, Text(c.warning));
    }
}

TEST_F(RepeaterOffsetEditor, ALoadedOffsetAboveTheLimitIsHeldOnOk) {
    Data().AutoRepeaterOffsetList[0] = 120;
    auto editor = Open<RepeaterOffsetEditorModel>(1);
    EXPECT_EQ(editor->control(RepeaterOffsetEditorModel::kOffset).text, u"120.00000");  // longer than the box
    // Typing never makes it longer.
    EXPECT_EQ(editor->setText(RepeaterOffsetEditorModel::kOffset, u"120.000007"), u"120.00000");
    // The box still reads 120.00000, so the save itself has to lower it to 90 and warn once.
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Data().AutoRepeaterOffsetList[0], 90);
    ASSERT_EQ(notifier_.shown().size(), 1u);
    EXPECT_EQ(notifier_.shown()[0].text, Text(99024));
    // An unused entry opens as 0; one that is no number too.
    EXPECT_EQ(Open<RepeaterOffsetEditorModel>(2)->control(RepeaterOffsetEditorModel::kOffset).text, u"0.00000");
    Data().AutoRepeaterOffsetList[2] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Open<RepeaterOffsetEditorModel>(3)->control(RepeaterOffsetEditorModel::kOffset).text, u"0.00000");
}

TEST_F(RepeaterOffsetEditor, AnEmptiedEntryLeavesTheSettings) {
    Data().AutoRepeaterOffsetList[1] = 5;
    Data().AutoRepeaterOffsetList[6] = 0.6;
    // These settings count from 1: 2 means list element 1, which is emptied below, and 7 means
    // element 6, which stays in use. Only the first may be reset to 0.
    Data().RadioSettings.Optional.UhfAutoRep = 2;
    Data().RadioSettings.Optional.VhfAutoRep = 7;
    auto editor = Open<RepeaterOffsetEditorModel>(2);
    editor->setText(RepeaterOffsetEditorModel::kOffset, u"0");
    editor->save(SaveMode::Next);
    EXPECT_EQ(Data().RadioSettings.Optional.UhfAutoRep, 0);
    EXPECT_EQ(Data().RadioSettings.Optional.VhfAutoRep, 7);
    // SaveMode::Next goes on to the following row even though the save freed the entry.
    EXPECT_EQ(editor->row(), 3);
}

}  // namespace
}  // namespace k230r
