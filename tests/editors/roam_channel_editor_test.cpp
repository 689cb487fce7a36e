/*
 * Types text into the roaming channel editor, saves, and checks the save result, the messages
 * shown and the entry left in the data set. The fixture sets the frequency ranges before each
 * test, and the tests arrange stored entries directly, then open an editor on a row. Saving either
 * stores the entry, stores it with an adjusted frequency and a warning, refuses with a text and a
 * box to focus, or deletes it. The key filters are checked apart from the fixture, by a table of
 * single key presses.
 */
#include "editors/roam_channel_editor.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace k230r {
namespace {

class RoamChannelEditor : public EditorSuite {
protected:
    void SetUp() override {
        // The base set-up runs first, so nothing it does to cfg_ can overwrite the limits set
        // below.
        EditorSuite::SetUp();
        // Receive 400..480, transmit only 430..440.
        cfg_->RxFreqLow = {400.0, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg_->RxFreqHigh = {480.0, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg_->TxFreqLow = {430.0, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg_->TxFreqHigh = {440.0, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
    }
    // Rows count from 1 and the list from 0, so row 3 is element 2; a row below 1 is not caught
    // here.
    RoamingChannelData& Entry(long row) { return Data().RoamingChannelList[static_cast<std::size_t>(row - 1)]; }
    using E = RoamChannelEditorModel;
    // Only fills the boxes; the caller saves. Whatever the stored entry should hold must be set
    // before this opens the row.
    std::unique_ptr<E> Typed(long row, const char16_t* rx, const char16_t* tx, const char16_t* name = u"R") {
        auto editor = Open<E>(row);
        editor->setText(E::kRx, rx);
        editor->setText(E::kTx, tx);
        editor->setText(E::kName, name);
        return editor;
    }
};

TEST_F(RoamChannelEditor, FrequenciesSnapToTheGridAndTheirOwnRanges) {
    struct Case {
        const char16_t* rx;
        const char16_t* tx;
        double storedRx, storedTx;
        std::size_t warnings;
    };
    // In the first case 435.00002 goes down to 435.00000 and 435.00004 up to 435.00005, the
    // nearest steps of 0.00005.
    const Case cases[] = {
        {u"435.00002", u"435.00004", 435.0, 435.00005, 0},
        {u"470", u"436", 470.0, 436.0, 0},
        {u"470", u"470.5", 470.0, 440.0, 1},  // receivable, not transmittable: the nearest transmit edge
        {u"390", u"431", 400.0, 431.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.tx));
        notifier_.clear();
        // Without this reset, the transmit frequency stored by the case before would serve as
        // fall-back: the third case would keep 436.0 instead of taking the edge 440.0.
        Entry(1) = {};
        auto editor = Typed(1, c.rx, c.tx);
        ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
        EXPECT_DOUBLE_EQ(Entry(1).RX_Freq, c.storedRx);
        EXPECT_DOUBLE_EQ(Entry(1).TX_Freq, c.storedTx);
        // Stops the test on a wrong count, so the first message is read only when there is one.
        ASSERT_EQ(notifier_.shown().size(), c.warnings);
        if (c.warnings) EXPECT_EQ(notifier_.shown()[0].text, Text(2001));
    }
    // A stored transmit frequency is the fall-back of one outside the ranges.
    Entry(1).TX_Freq = 433.0;
    // The nearest edge to 450 is 440.0, so getting 433.0 back shows that the stored value goes
    // before the edge.
    auto editor = Typed(1, u"470", u"450");
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_DOUBLE_EQ(Entry(1).TX_Freq, 433.0);
}

TEST_F(RoamChannelEditor, ChecksRefuseWithTheirMessageAndBox) {
    struct Case {
        const char16_t* rx;
        const char16_t* tx;
        const char16_t* name;
        long textId;
        int focus;
    };
    Entry(2).Valid = 1;
    Entry(2).WCName.assign(u"Taken");
    // The last pair differs as typed, but both values snap to 435.00000, and the save is refused
    // at the transmit box.
    const Case cases[] = {
        {u"", u"435", u"R", 99122, E::kRx},
        {u"abc", u"435", u"R", 99122, E::kRx},
        {u"435", u"4.3.5", u"R", 99123, E::kTx},
        {u"435", u"436", u"Taken", 99000, E::kName},
        {u"435.00002", u"435.00001", u"R", 99124, E::kTx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textId);
        auto editor = Typed(1, c.rx, c.tx, c.name);
        const SaveResult r = editor->save(SaveMode::Next);
        EXPECT_EQ(r.textId, c.textId);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(Entry(1).Valid, 0);
        // A refused save with Next stays on its row. Each case also relies on the earlier refusals
        // having left entry 1 unused.
        EXPECT_EQ(editor->row(), 1);
    }
    // OK on an untouched unused row: the default name makes it non-empty.
    EXPECT_EQ(Open<E>(1)->save(SaveMode::Ok).textId, 99122);
}

TEST_F(RoamChannelEditor, NewEntriesStoreColourCodeAndSlotOff) {
    auto editor = Open<E>(3);
    // The default name ends in 1 although the row is 3, so its number is not the row's.
    EXPECT_EQ(editor->control(E::kName).text, u"Roam Channel 1");
    // Indexes run from 0 to 16, so the 16 stored below is the last item.
    EXPECT_EQ(editor->control(E::kColourCode).items.size(), 17u);
    editor->setText(E::kRx, u"435");
    editor->setText(E::kTx, u"436");
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(Entry(3).CC, 16);
    EXPECT_EQ(Entry(3).Slot, 2);
    EXPECT_EQ(Entry(3).Valid, 1);
    // The 14 characters of the name are padded with two blanks to 16.
    EXPECT_EQ(Entry(3).WCName.view(), std::u16string_view(u"Roam Channel 1  "));
    // Values beyond the lists show and save as the first entry.
    Entry(3).CC = 40;
    Entry(3).Slot = 9;
    editor = Open<E>(3);
    EXPECT_EQ(editor->control(E::kRx).text, u"435.00000");
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(Entry(3).CC, 0);
    EXPECT_EQ(Entry(3).Slot, 0);
}

TEST_F(RoamChannelEditor, DeletingLeavesTheRoamingZones) {
    Entry(1).Valid = 1;
    Entry(1).WCName.assign(u"A");
    Entry(2).Valid = 1;
    RoamingZoneData& both = Data().RoamingZoneList[0];
    RoamingZoneData& only = Data().RoamingZoneList[1];
    both = {};
    only = {};
    both.Valid = only.Valid = 1;
    // Free places hold -1, because 0 is a real member: the index of entry 1.
    both.RomaCH_Index.fill(-1);
    only.RomaCH_Index.fill(-1);
    both.RomaCH_Count = 2;
    both.RomaCH_Index[0] = 0;
    both.RomaCH_Index[1] = 1;
    only.RomaCH_Count = 1;
    only.RomaCH_Index[0] = 0;
    // With all three boxes empty the save deletes the entry, whereas an empty receive box beside a
    // name is refused.
    auto editor = Typed(1, u"", u"", u"");
    ASSERT_FALSE(editor->save(SaveMode::Ok).refused());
    EXPECT_EQ(Entry(1).Valid, 0);
    EXPECT_EQ(both.RomaCH_Count, 1);
    // The remaining member moves up to the first place and keeps its index 1, as entries are not
    // renumbered.
    EXPECT_EQ(both.RomaCH_Index[0], 1);
    // A zone that loses its last member becomes unused itself.
    EXPECT_EQ(only.Valid, 0);
}

TEST(RoamChannelKeys, FrequencyAndNameFiltersDifferFromTheDigitFilter) {
    struct Case {
        KeyFilterKind kind;
        char32_t key;
        KeyAction action;
    };
    // Control codes 3, 8 and 22 pass, while 13 moves the focus on. The text filter swallows U'|'
    // but passes its neighbour U'}'.
    const Case cases[] = {
        {KeyFilterKind::RoamFrequency, U'7', KeyAction::Pass},   {KeyFilterKind::RoamFrequency, U'.', KeyAction::Pass},
        {KeyFilterKind::RoamFrequency, U'a', KeyAction::Swallow}, {KeyFilterKind::RoamFrequency, 22, KeyAction::Pass},
        {KeyFilterKind::RoamFrequency, 8, KeyAction::Pass},      {KeyFilterKind::RoamFrequency, 13, KeyAction::FocusNext},
        {KeyFilterKind::RoamFrequency, 0xE9, KeyAction::Swallow}, {KeyFilterKind::RoamText, U'a', KeyAction::Pass},
        {KeyFilterKind::RoamText, U' ', KeyAction::Pass},         {KeyFilterKind::RoamText, 0x4E2D, KeyAction::Swallow},
        {KeyFilterKind::RoamText, 13, KeyAction::FocusNext},      {KeyFilterKind::RoamText, 3, KeyAction::Pass},
        {KeyFilterKind::RoamText, U'|', KeyAction::Swallow},      {KeyFilterKind::RoamText, U'}', KeyAction::Pass},
        {KeyFilterKind::RoamFrequency, U'|', KeyAction::Swallow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterKey(c.kind, c.key).action, c.action) << static_cast<int>(c.kind) << " " << static_cast<int>(c.key);
    }
}

}  // namespace
}  // namespace k230r
