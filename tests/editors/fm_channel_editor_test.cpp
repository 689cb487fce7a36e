/*
 * Drives the FM channel editor as its window would: open a row, type into the boxes, commit or
 * save, then read back the controls and the entry in the shared data set. The cases cover the
 * frequency band, the scan choice of channels against that of the VFO row, empty boxes and the
 * setting for the current channel. Rows count from 1, while the list and that setting count from
 * 0.
 */
#include "editors/fm_channel_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor_fixture.h"

namespace k230r {
namespace {

class FmChannelEditor : public EditorSuite {
protected:
    // Row 5 is element 4 and row 101, the VFO, element 100. Row 0 would wrap to a huge index in
    // the cast.
    FMChannelData& Entry(long row) { return Data().FMChannelList[static_cast<std::size_t>(row - 1)]; }
};

TEST_F(FmChannelEditor, TheFrequencyIsHeldToTheBand) {
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        double stored;
        bool warned;
    };
    // 75 lies below the band and becomes 76.00 with a message; 98.456 is only rounded, so it stays
    // silent. The upper edge 108 itself is allowed.
    const Case cases[] = {
        {u"75", u"76.00", 76.0, true},  {u"120", u"108.00", 108.0, true},  {u"98.456", u"98.46", 98.46, false},
        {u"88", u"88.00", 88.0, false}, {u"108", u"108.00", 108.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        // The notifier lives as long as the test, so without this the messages of earlier cases
        // would be counted too.
        notifier_.clear();
        auto editor = Open<FmChannelEditorModel>(5);
        editor->setText(FmChannelEditorModel::kFrequency, c.typed);
        editor->commit(FmChannelEditorModel::kFrequency);
        EXPECT_EQ(editor->control(FmChannelEditorModel::kFrequency).text, c.shown);
        ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
        EXPECT_DOUBLE_EQ(Entry(5).RxFre, c.stored);
        EXPECT_EQ(Entry(5).Valid, 1);
        ASSERT_EQ(notifier_.shown().size(), c.warned ? 1u : 0u);  // once: the save finds the box normalised
        if (c.warned) EXPECT_EQ(notifier_.shown()[0].text, Text(2001));
    }
}

TEST_F(FmChannelEditor, NewChannelsScanTheVfoCannot) {
    auto channel = Open<FmChannelEditorModel>(10);
    EXPECT_EQ(channel->control(FmChannelEditorModel::kScan).index, 1);
    EXPECT_TRUE(channel->control(FmChannelEditorModel::kScan).enabled);
    EXPECT_EQ(channel->control(FmChannelEditorModel::kScan).items[1], Utf8ToUtf16(Text(21351)));
    auto vfo = Open<FmChannelEditorModel>(101);
    EXPECT_EQ(vfo->control(FmChannelEditorModel::kScan).index, 0);
    EXPECT_FALSE(vfo->control(FmChannelEditorModel::kScan).enabled);
    // A stored scan flag shows; one outside 0..1 shows the first entry.
    Entry(10).Valid = 1;
    Entry(10).RxFre = 99.1;
    // An unused channel defaults to 1, so reading 0 here proves that the stored flag is shown and
    // not the default.
    Entry(10).Scan = 0;
    EXPECT_EQ(Open<FmChannelEditorModel>(10)->control(FmChannelEditorModel::kScan).index, 0);
    Entry(10).Scan = 4;
    EXPECT_EQ(Open<FmChannelEditorModel>(10)->control(FmChannelEditorModel::kScan).index, 0);
    EXPECT_EQ(Open<FmChannelEditorModel>(10)->control(FmChannelEditorModel::kFrequency).text, u"99.10");
}

TEST_F(FmChannelEditor, AnEmptyVfoChangesNothing) {
    Entry(101).Valid = 1;
    Entry(101).RxFre = 100.5;
    Entry(101).Scan = 1;
    // Copied before the editor opens, so a change made by opening would show as well.
    const FMChannelData before = Entry(101);
    auto vfo = Open<FmChannelEditorModel>(101);
    vfo->setText(FmChannelEditorModel::kFrequency, u"");
    EXPECT_FALSE(vfo->save(SaveMode::Ok).refused());
    EXPECT_TRUE(Entry(101) == before);
}

TEST_F(FmChannelEditor, DeletingTheCurrentChannelMovesTheSetting) {
    for (long row : {3L, 8L}) {
        Entry(row).Valid = 1;
        Entry(row).RxFre = 90.0;
    }
    Data().RadioSettings.Optional.Work_FMCH = 2;  // channel 3
    auto editor = Open<FmChannelEditorModel>(3);
    editor->setText(FmChannelEditorModel::kFrequency, u"");
    EXPECT_EQ(editor->save(SaveMode::Ok).outcome, SaveResult::Outcome::MadeUnused);
    // Row 8 is the only valid channel left, stored as 7.
    EXPECT_EQ(Data().RadioSettings.Optional.Work_FMCH, 7);
    editor = Open<FmChannelEditorModel>(8);
    editor->setText(FmChannelEditorModel::kFrequency, u"");
    editor->save(SaveMode::Ok);
    // With no valid channel left the setting falls back to 0.
    EXPECT_EQ(Data().RadioSettings.Optional.Work_FMCH, 0);
}

TEST_F(FmChannelEditor, AFrequencyThatIsNoNumberOpensEmpty) {
    Entry(1).Valid = 1;
    // NaN compares false with both band edges, so a test for too low or too high does not catch
    // it.
    Entry(1).RxFre = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Open<FmChannelEditorModel>(1)->control(FmChannelEditorModel::kFrequency).text, u"");
}

}  // namespace
}  // namespace k230r
