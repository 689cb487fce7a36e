/*
 * Checks how the tables of the data set become combo entries and member lists, where the editor of
 * a grid cell is placed, and how the same-name mode is read from and stored in the settings file.
 * The filler tests share one data set and one set of texts, made once for the suite, and the
 * tables are cleared before each test. A test enters the few records it needs, calls a filler and
 * compares the contents in order, so missing, extra and misplaced entries all fail. Combos and
 * lists are reused between calls, which also shows that a filler replaces what was there.
 */
#include "lists/combo_fillers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "lists/cell_editor.h"
#include "lists/same_name_mode.h"
#include "support/list_tables.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

class Fillers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = new DataSet;
        texts_ = new LanguageTexts(ShippedTexts());
    }
    // The pointers are reset because the suite can be set up again in the same process, as when
    // the tests are repeated.
    static void TearDownTestSuite() {
        delete data_;
        delete texts_;
        data_ = nullptr;
        texts_ = nullptr;
    }
    // Records entered by one test would otherwise turn up in the lists of the next, as the data
    // set is shared.
    void SetUp() override { ClearListTables(*data_); }

    // Enters a used channel whose number is its index plus one, so index 3999 becomes number 4000.
    // The record is returned by reference so that a test can change it further, for instance give
    // it a number out of order.
    static ChannelData& Channel(int index, const char* name, Integer type = 0) {
        auto& c = data_->ChannelList[static_cast<std::size_t>(index)];
        c.ID = static_cast<Integer>(index + 1);
        c.Valid = 1;
        c.Type = type;
        SetFixedText(c.Name, name);
        return c;
    }

    static DataSet* data_;
    static LanguageTexts* texts_;
};
DataSet* Fillers::data_ = nullptr;
LanguageTexts* Fillers::texts_ = nullptr;

std::vector<ComboEntry> Entries(const PlainCombo& combo) { return combo.Entries(); }

TEST_F(Fillers, ZoneChannelsCarryTheirPositionInTheZone) {
    Channel(0, "One");
    Channel(2, "Three");
    auto& zone = data_->ZoneList[4];
    zone.Valid = 1;
    zone.CHs = 4;
    // An entry's number is the member's place in the zone, counted from 1, with 0 for the VFO. The
    // unused second member is left out but keeps its place, so "Three" carries 3 and not 2; the -1
    // is an empty place.
    zone.CH_Index = {0, 1, 2, -1};  // the second member's channel is unused
    SetFixedText(zone.ZoneName, "Town");
    PlainCombo combo;
    // This entry must be gone after the fill.
    combo.AddEntry("stale", 9);
    FillZoneChannelCombo(*data_, combo, "Town");
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"VFO", 0}, {"One", 1}, {"Three", 3}}));
    FillZoneChannelCombo(*data_, combo, "Nowhere");
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"VFO", 0}}));
    FillZoneChannelCombo(*data_, combo, "Town ");  // the combo's text is taken as it is
    EXPECT_EQ(combo.Count(), 1);
}

TEST_F(Fillers, ChannelsByKindInTheOrderOfTheirNumbers) {
    Channel(0, "A0", 0);
    Channel(1, "D1", 1).ID = 30;  // numbers out of index order
    Channel(2, "M2", 2).ID = 2;
    Channel(3, "D3", 3).ID = 4;
    Channel(kVfoA, "VFO A", 1);
    PlainCombo combo;
    // Kind 1 takes the channel types 1 and 3, kind 0 the types 0 and 2, and -1 takes them all. A
    // text that is not empty becomes a leading entry with number 0. The last argument, when 1,
    // appends the VFO, whose number 4001 is again its index plus one.
    FillChannelComboByType(*data_, combo, 1, "None", 0);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"None", 0}, {"D3", 4}, {"D1", 30}}));
    FillChannelComboByType(*data_, combo, 1, "", 1);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"D3", 4}, {"D1", 30}, {"VFO A", 4001}}));
    FillChannelComboByType(*data_, combo, 0, "", 0);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"A0", 1}, {"M2", 2}}));
    FillChannelComboByType(*data_, combo, -1, "", 0);
    EXPECT_EQ(combo.Count(), 4);

    // Repeated numbers (a damaged file) come in the order of the exchange sort.
    data_->ChannelList[0].ID = 4;
    data_->ChannelList[1].ID = 3;
    data_->ChannelList[2].ID = 4;
    data_->ChannelList[3].ID = 3;
    // The numbers are now 4, 3, 4, 3 for A0, D1, M2, D3. The first pass swaps A0 with D1, the
    // second swaps A0 with D3, and A0 ends behind M2. A stable sort would put A0 before M2, so
    // replacing the sort changes the order that users see.
    FillChannelComboByType(*data_, combo, -1, "", 0);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"D1", 3}, {"D3", 3}, {"M2", 4}, {"A0", 4}}));
}

TEST_F(Fillers, NamedListsOfferTheirUsedEntries) {
    data_->ScanLists[3].Valid = 1;
    SetFixedText(data_->ScanLists[3].Name, "Scan");
    auto& groups = data_->RxGroupLists;
    groups[0].Valid = 1;  // used, but without members
    SetFixedText(groups[0].G_Name, "Empty");
    // The assignment replaces the whole record, name included, so the name has to be set after it.
    groups[1] = {.Valid = 1, .G_Count = 2};
    SetFixedText(groups[1].G_Name, "Full");
    data_->RoamingZoneList[2].Valid = 1;
    SetFixedText(data_->RoamingZoneList[2].Name, "Roam");
    data_->FMChannelList[4].Valid = 1;
    data_->FMChannelList[100].Valid = 1;  // the FM VFO
    // A DTMF entry counts as used by its length; the tables below it go by their Valid flag.
    data_->RadioSettings.Dtmf.EncInfo[2].Length = 3;
    data_->RadioSettings.TwoTone.Inf[23].Valid = 1;
    data_->RadioSettings.FiveTone.Info[99].Valid = 1;

    const std::string none = texts_->GetLangText(20089, "OTHER");
    PlainCombo combo;
    FillScanListCombo(*data_, *texts_, combo);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{none, -1}, {"Scan", -1}}));
    FillRxGroupListCombo(*data_, *texts_, combo);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{none, -1}, {"Full", -1}}));
    FillRoamZoneCombo(*data_, combo, "");
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"Roam", -1}}));
    FillRoamZoneCombo(*data_, combo, "Off");
    EXPECT_EQ(combo.ListText(0), "Off");
    FillFmChannelCombo(*data_, combo);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"5", -1}}));
    FillDtmfIdCombo(*data_, combo);
    // These two calls append, while the DTMF filler before them replaces the old contents. The
    // texts are index plus one: 2, 23 and 99 give "3", "24" and "100".
    Add2ToneIdItems(*data_, combo);
    Add5ToneIdItems(*data_, combo);
    EXPECT_EQ(Entries(combo), (std::vector<ComboEntry>{{"3", -1}, {"24", -1}, {"100", -1}}));
    FillRadioIdCombo(*data_, combo);
    FillZoneCombo(*data_, combo);
    EXPECT_EQ(combo.Count(), 0);
}

std::vector<std::string> Column(const MemberList& list, int column) {
    std::vector<std::string> texts;
    // List items are counted from 1, so the loop includes Count itself.
    for (int n = 1; n <= list.Count(); ++n) texts.push_back(list.ColumnText(n, column));
    return texts;
}

TEST_F(Fillers, MemberListsOfZonesAndScanLists) {
    Channel(0, "One");
    Channel(1, "Two");
    Channel(2, "Three");
    Channel(3999, "Last");
    MemberList available;
    MemberList members;
    // The members hold a repeated channel (2), an unused one (5), an empty place (-1) and an index
    // beyond the last channel entered here (4001). A zone shows the repeat twice and skips the
    // other three, and its candidates are the used channels that are not members.
    const std::array<Integer, 6> zone = {2, 0, 2, 5, -1, 4001};
    FillZoneMemberLists(*data_, available, members, 6, zone);
    EXPECT_EQ(Column(members, 1), (std::vector<std::string>{"Three", "One", "Three"}));
    EXPECT_EQ(Column(available, 0), (std::vector<std::string>{"2", "4000"}));
    const ListViewItem& item = available.Item(2);
    // The row's key and its cells' keys are built from the channel number, here index 3999 plus
    // one, each with its own letter in front.
    EXPECT_EQ(item.Key, "N4000");
    EXPECT_EQ(item.SubItems[0], (ListViewCell{"Last", "C4000"}));
    EXPECT_EQ(item.SubItems[1], (ListViewCell{"4000", "S4000"}));

    // A scan list shows a repeated member once; its candidates are the channels not shown.
    FillScanMemberLists(*data_, available, members, 3, std::span<const Integer>(zone).first(3));
    EXPECT_EQ(Column(members, 1), (std::vector<std::string>{"Three", "One"}));
    EXPECT_EQ(Column(available, 1), (std::vector<std::string>{"Two", "Last"}));
    // Name and number have to match together: "One" with number 1 is in the list, with number 2 it
    // counts as absent.
    EXPECT_FALSE(IsListItemAbsent(members, "One", "1"));
    EXPECT_TRUE(IsListItemAbsent(members, "One", "2"));
    // A count past the array is held to it.
    FillZoneMemberLists(*data_, available, members, 32767, std::span<const Integer>(zone).first(2));
    EXPECT_EQ(members.Count(), 2);

    data_->RoamingChannelList[9].Valid = 1;
    SetFixedText(data_->RoamingChannelList[9].WCName, "R10");
    FillRoamChannelList(*data_, available);
    // The text is the index plus one, padded to four digits. The single row also shows that the
    // channels listed before are gone.
    EXPECT_EQ(Column(available, 2), std::vector<std::string>{"0010"});
}

TEST(CellEditor, TheFrameCoversTheCellAndAButtonIsOneLineHigh) {
    const TwipRect grid{100, 200, 5000, 3000};
    const TwipRect cell{1200, 240, 900, 255};
    const CellControlKind text[] = {CellControlKind::Other};
    const CellEditorPlacement boxed = PlaceCellEditor(grid, cell, text);
    // The frame's origin is the grid's plus the cell's: 100 + 1200 = 1300 and 200 + 240 = 440. The
    // control is placed relative to the frame, hence at 0, 0.
    EXPECT_EQ(boxed.frame, (TwipRect{1300, 440, 900, 255}));
    EXPECT_EQ(boxed.controls, std::vector<TwipRect>{(TwipRect{0, 0, 900, 255})});
    const CellControlKind button[] = {CellControlKind::Button};
    const CellEditorPlacement pressed = PlaceCellEditor(grid, cell, button);
    // For a button the height grows from the cell's 255 to 400, in the frame and in the control
    // alike, so the button is not cut off by its frame.
    EXPECT_EQ(pressed.frame, (TwipRect{1300, 440, 900, 400}));
    EXPECT_EQ(pressed.controls, std::vector<TwipRect>{(TwipRect{0, 0, 900, 400})});
}

TEST(SameNameMode, ReadAndStoredInTheSettingsFile) {
    TempFolder folder;
    const AppPaths paths{folder.path() / "share", folder.path() / "config", folder.path() / "state"};
    const LanguageTexts texts(ShippedTexts());
    ScriptedNotifier notifier;
    // No settings file exists yet, and the mode then reads as 0.
    EXPECT_EQ(ReadSameNameMode(paths), 0);
    ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths), "[language]\nSameName=-1\n"));
    EXPECT_EQ(ReadSameNameMode(paths), -1);
    // A stored -1 is read back unchanged but leaves the box unticked, so the test for a tick is
    // not simply "other than 0".
    EXPECT_FALSE(IsSameNameBoxTicked(-1));
    EXPECT_TRUE(IsSameNameBoxTicked(2));

    auto cfg = std::make_unique<Configuration>();
    cfg->SameNameMode = -1;
    EXPECT_TRUE(StoreSameNameMode(*cfg, true, paths, notifier, texts));
    EXPECT_EQ(cfg->SameNameMode, 1);
    EXPECT_EQ(ReadSetupKey(paths, "SameName"), "1");
    EXPECT_TRUE(notifier.shown().empty());

    // A settings file that cannot be written is told; the mode holds for the run.
    std::filesystem::remove(SetupFilePath(paths));
    // A folder in the file's place makes the write fail whatever rights the user running the tests
    // has.
    std::filesystem::create_directories(SetupFilePath(paths));
    EXPECT_FALSE(StoreSameNameMode(*cfg, false, paths, notifier, texts));
    EXPECT_EQ(cfg->SameNameMode, 0);
    ASSERT_EQ(notifier.shown().size(), 1u);
    // Finding the text at position 0 means that the message begins with it; more may follow.
    EXPECT_EQ(notifier.shown()[0].text.rfind(texts.GetLangText(98002, "OTHER"), 0), 0u);
}

}  // namespace
}  // namespace k230r
