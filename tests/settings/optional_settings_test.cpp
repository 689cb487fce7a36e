/*
 * Drives the model behind the optional settings dialog without any window. A test writes stored
 * values into a data set, opens a model over it, and checks the positions, texts, enabled states
 * and visibility that result. The model edits a working copy: a choice shows at once in work(),
 * while cfg_.work changes only when Ok() runs. Settings, accessory flags and band therefore have
 * to be in place before Open(), and a test opens another model to see the effect of a later
 * change. The first two tests look at the static row table instead, and the last one at the order
 * in which loading shows the lists.
 */
#include "settings/optional/optional_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "lists/extended_flags.h"
#include "support/random_records.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

// GoogleTest builds a new fixture for each test, so stored values never leak from one test into
// the next. The members are public because the case tables reach them through an OptionalSettings
// reference; a test class derived from the fixture could not use protected members that way.
class OptionalSettings : public ::testing::Test {
public:
    OptionalSettings() { flags_.fill(0); }

    // Opens the dialog's model over the data set as it is now.
    std::unique_ptr<OptionalSettingsModel> Open(bool editionFlag = false) {
        return std::make_unique<OptionalSettingsModel>(
            OptionalSettingsServices{cfg_.work, texts_, flags_, band_, editionFlag});
    }
    std::string T(long id) const { return texts_.GetLangText(id, "OTHER"); }
    OptionalSettingsData& O() { return cfg_.work.RadioSettings.Optional; }
    OptionalSettingsExData& X() { return cfg_.work.OptionalSettingsEx; }
    // The records the dialog reads back to their zero state.
    void Reset() {
        // Clears only the records that the case tables write, plus the zones and FM channels.
        // Flags, band and texts keep their values, so a test that changes those cannot rely on
        // Reset() alone.
        O() = {};
        X() = {};
        cfg_.work.ZoneList.fill(ZoneData{});
        cfg_.work.FMChannelList.fill(FMChannelData{});
    }
    void UseZones(std::initializer_list<std::pair<int, const char*>> zones) {
        // The index is the zero-based slot in ZoneList. Zones marked earlier stay in use, so calls
        // add up; the priority zone test needs this when it adds slot 7 to the zones it already
        // has.
        for (auto [index, name] : zones) {
            ZoneData& z = cfg_.work.ZoneList[static_cast<std::size_t>(index)];
            z.Valid = 1;
            SetFixedText(z.ZoneName, name);
        }
    }

    LanguageTexts texts_{ShippedTexts()};
    Configuration cfg_;
    ExtendedFlagBytes flags_{};
    Integer band_ = 0;
};

// ---- The table ---------------------------------------------------------------------------------

TEST_F(OptionalSettings, TheTableHas169ListsLabelledByTheRuleOnTheirTabs) {
    const auto rows = OptionalRows();
    ASSERT_EQ(rows.size(), 169u);
    // These six lists follow none of the offset rules below, so they are looked up first. List
    // 140, for instance, would get 39160 by rule but has label 302011.
    const std::map<int, long> overrides = {{135, 302001}, {136, 302002}, {137, 302006},
                                           {138, 302009}, {139, 302010}, {140, 302011}};
    // These 13 lists have a row but a negative tab number. They count towards the 169 rows, not
    // towards the tabs, which leaves 156 lists to be found on tabs.
    const std::set<int> neverShown = {7, 33, 34, 39, 56, 57, 65, 68, 73, 74, 83, 116, 122};
    std::set<int> onTabs;
    for (int i = 0; i < 169; ++i) {
        const FormRow& r = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.index, i);
        // Label ids run in three blocks: list 24 gives 30120 + 24 = 30144, list 80 gives 39020 +
        // 80 = 39100, and list 155 gives 302345 + 155 = 302500.
        const long expected = overrides.count(i) ? overrides.at(i) : i < 80 ? 30120 + i : i < 155 ? 39020 + i : 302345 + i;
        EXPECT_EQ(r.labelId, expected) << i;
        EXPECT_EQ(r.tab < 0, neverShown.count(i) == 1) << i;
        EXPECT_FALSE(T(r.labelId).empty()) << "label of " << i;
    }
    for (int tab = 0; tab < kOptionalTabs; ++tab) {
        EXPECT_FALSE(T(39400 + tab).empty()) << "tab " << tab;
        for (int i : CombosOfTab(tab)) {
            EXPECT_EQ(rows[static_cast<std::size_t>(i)].tab, tab);
            // insert() reports false for a list already in the set, so a list placed on a second
            // tab fails here instead of vanishing in the set.
            EXPECT_TRUE(onTabs.insert(i).second) << i << " on two tabs";
        }
    }
    // The set holds no duplicates, so reaching 169 - 13 shows that no list with a tab number was
    // left out of CombosOfTab().
    EXPECT_EQ(onTabs.size(), 169u - neverShown.size());
    for (long id : {30100L, 30101L, 30102L, 30103L}) EXPECT_FALSE(T(id).empty()) << id;
}

TEST_F(OptionalSettings, NoFieldOrBitIsBoundTwiceAndEveryItemHasItsText) {
    std::map<std::pair<int, std::size_t>, int> bits;  // (record, offset) -> bits taken
    for (const FormRow& r : OptionalRows()) {
        for (const ItemPiece& p : r.items) {
            if (p.kind == ItemPiece::Kind::Text) EXPECT_FALSE(T(p.textId).empty()) << p.textId;
            // A unit id of 0 means the piece has no unit, so there is no text to look up.
            if (p.unitTextId != 0) EXPECT_FALSE(T(p.unitTextId).empty()) << p.unitTextId;
        }
        // Unbound rows claim no bits. The loop at the end makes sure that none of them sits on a
        // tab, where a choice would have nowhere to go.
        if (!r.field.bound()) continue;
        // The mask is the part of the field this row owns: 0xFFFF for a whole field, 0xF0 for a
        // nibble at bit 4, 0x08 for bit 3. Rows may share an offset as long as their masks do not
        // overlap; otherwise a choice in one list would alter what another one shows.
        const int mask = r.codec.kind == FieldCodec::Kind::Whole ? 0xFFFF
                         : r.codec.kind == FieldCodec::Kind::Nibble ? 0xF << r.codec.bit
                                                                   : 1 << r.codec.bit;
        int& taken = bits[{r.field.record, r.field.offset}];
        EXPECT_EQ(taken & mask, 0) << "list " << r.index;
        taken |= mask;
        EXPECT_FALSE(r.inert);
    }
    // Every list of a tab edits a field.
    for (int tab = 0; tab < kOptionalTabs; ++tab) {
        for (int i : CombosOfTab(tab)) EXPECT_TRUE(OptionalRows()[static_cast<std::size_t>(i)].field.bound()) << i;
    }
}

// ---- Loading, OK and Cancel --------------------------------------------------------------------

TEST_F(OptionalSettings, AValueNoItemCarriesShowsItemZeroAndTakesItsValue) {
    // The member stored is what Ok() must write. For a value without an item that is the value of
    // item 0, which differs by list: the hold times begin at 1, so a stored 0 becomes 1, while TOT
    // begins at 0, so 9 becomes 0.
    struct Case {
        const char* name;
        int list;
        std::function<void(OptionalSettings&)> set;
        std::function<Long(OptionalSettings&)> get;
        Long stored;
    };
    // The last entry is the counterpart to the others: list 136 has 256 items, so 255 is in range
    // there and has to survive.
    const std::vector<Case> cases = {
        {"STETime past the list", 151, [](auto& t) { t.X().SteTime = 101; }, [](auto& t) { return t.X().SteTime; }, 1},
        {"STETime 0", 151, [](auto& t) { t.X().SteTime = 0; }, [](auto& t) { return t.X().SteTime; }, 1},
        {"hold time 0", 30, [](auto& t) { t.O().GroupTalkHold = 0; }, [](auto& t) { return t.O().GroupTalkHold; }, 1},
        {"dial hold 33", 153, [](auto& t) { t.X().DialPrivateHold = 33; }, [](auto& t) { return t.X().DialPrivateHold; }, 1},
        {"PrewaveTime 7", 35, [](auto& t) { t.X().PrewaveTime = 7; }, [](auto& t) { return t.X().PrewaveTime; }, 0},
        {"TOT 9", 24, [](auto& t) { t.O().TOT = 9; }, [](auto& t) { return t.O().TOT; }, 0},
        {"MaxVol 9", 63, [](auto& t) { t.O().MaxVol = 9; }, [](auto& t) { return t.O().MaxVol; }, 0},
        {"MaxVol 15", 63, [](auto& t) { t.O().MaxVol = 15; }, [](auto& t) { return t.O().MaxVol; }, 0},
        {"VOX delay -1", 4, [](auto& t) { t.O().VOX_Delay = -1; }, [](auto& t) { return t.O().VOX_Delay; }, 0},
        {"hidden MonType 7", 34, [](auto& t) { t.O().MonType = 7; }, [](auto& t) { return t.O().MonType; }, 0},
        {"hidden MenuLowPower 9", 122, [](auto& t) { t.X().MenuLowPower = 9; }, [](auto& t) { return t.X().MenuLowPower; }, 0},
        {"date format 2", 164, [](auto& t) { t.X().DateDisFormat = 2; }, [](auto& t) { return t.X().DateDisFormat; }, 0},
        {"brightness 9", 36, [](auto& t) { t.O().Lightness = 9; }, [](auto& t) { return t.O().Lightness; }, 0},
        {"record delay 26", 90, [](auto& t) { t.O().RecordDelay = 26; }, [](auto& t) { return t.O().RecordDelay; }, 0},
        {"mute timing kept 255", 136, [](auto& t) { t.X().FixTimeMute = 255; }, [](auto& t) { return t.X().FixTimeMute; }, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.set(*this);
        // Taken after set(), so the copy holds the odd value itself. Opening corrects the working
        // copy only, and the master keeps the odd value until Ok().
        const DataSetPtr before = NewDataSet(cfg_.work);
        auto model = Open();
        // A stored value of 255 marks the one in-range case, where position and value are equal.
        // The other cases have to show position 0.
        EXPECT_EQ(model->form().Position(c.list), c.stored == 255 ? 255 : 0);
        EXPECT_TRUE(cfg_.work == *before) << "loading changed the data set";
        model.reset();  // Cancel, or the close box: nothing is stored
        EXPECT_TRUE(cfg_.work == *before);
        Open()->Ok();
        EXPECT_EQ(c.get(*this), c.stored);
    }
}

TEST_F(OptionalSettings, CancelKeepsTheMastersAndReopeningShowsThem) {
    O().TOT = 3;
    const DataSetPtr before = NewDataSet(cfg_.work);
    {
        // The inner block destroys the model without Ok(), which is all that Cancel amounts to
        // here. Inside it TOT is already 5 in the working copy, while the master still holds 3.
        auto model = Open();
        model->Choose(24, 5);
        EXPECT_EQ(model->work().Optional.TOT, 5);
        model->Choose(3, 2);
    }
    EXPECT_TRUE(std::memcmp(&cfg_.work.RadioSettings, &before->RadioSettings, sizeof before->RadioSettings) == 0);
    EXPECT_TRUE(std::memcmp(&cfg_.work.OptionalSettingsEx, &before->OptionalSettingsEx, sizeof before->OptionalSettingsEx) == 0);
    EXPECT_EQ(Open()->form().Position(24), 3);
}

TEST_F(OptionalSettings, OkTwiceChangesNothingTheSecondTimeAndAnInRangeSetOnlyLosesTheHighDisplayBits) {
    testing::RandomFiller fill(7);
    // The seed is fixed, so a failure repeats with the same bytes. The first Ok() turns arbitrary
    // values into ones the lists can show, after which a second round must find nothing left to
    // change.
    fill.fill(O());
    fill.fill(X());
    Open()->Ok();
    const DataSetPtr once = NewDataSet(cfg_.work);
    Open()->Ok();
    EXPECT_TRUE(cfg_.work == *once);

    // Lists 161 to 163 own bits 0 to 2 of this field. The higher bits belong to no list and are
    // dropped on storing: 0xFD & 0x07 = 0x05.
    X().ChanInfoFlags = 0xFD;
    const DataSetPtr expected = NewDataSet(cfg_.work);
    expected->OptionalSettingsEx.ChanInfoFlags = 0x05;
    Open()->Ok();
    EXPECT_TRUE(cfg_.work == *expected);
}

TEST_F(OptionalSettings, AnyStoredValueAndZonesPastTheTableOpenAndStore) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        testing::RandomFiller fill(seed);
        fill.fill(O());
        fill.fill(X());
        // Set after the random fill, so that each seed meets zone values beyond both ends of the
        // table, whatever the filler produced.
        O().PriZoneA = 251;
        O().Work_Zone1 = -5;
        O().Work_Zone2 = 30000;
        // Odd seeds run with no zone in use and even seeds with one, which covers both the empty
        // zone lists and the fallback to a used zone.
        if (seed % 2 == 0) UseZones({{3, "Z"}});
        auto model = Open();
        model->Ok();
        EXPECT_EQ(O().PriZoneA, 0);
    }
}

// ---- Rules -------------------------------------------------------------------------------------

TEST_F(OptionalSettings, DisplayModeZeroLocksBothSidesToZero) {
    // The rule already applies on loading: display mode 0 forces both sides to 0 in the working
    // copy although the stored values are 1.
    O().DSP = 0;
    O().RMV1 = 1;
    O().RMV2 = 1;
    auto model = Open();
    EXPECT_EQ(model->work().Optional.RMV1, 0);
    EXPECT_EQ(model->work().Optional.RMV2, 0);
    EXPECT_FALSE(model->form().Combo(opt::kVfoMemA).enabled);
    EXPECT_FALSE(model->form().Combo(opt::kVfoMemB).enabled);

    model->Choose(opt::kDisplayMode, 1);
    EXPECT_TRUE(model->form().Combo(opt::kVfoMemA).enabled);
    EXPECT_TRUE(model->form().Combo(opt::kVfoMemB).enabled);
    model->Choose(opt::kVfoMemA, 1);
    // Choosing mode 1 again runs the rule while the A side holds 1. Only mode 0 writes to the two
    // sides; any write on enabling would lose the user's choice here.
    model->Choose(opt::kDisplayMode, 1);
    EXPECT_EQ(model->work().Optional.RMV1, 1) << "enabling leaves them as they are";
    model->Choose(opt::kDisplayMode, 0);
    EXPECT_EQ(model->work().Optional.RMV1, 0);
}

TEST_F(OptionalSettings, VoxLevelOneOffersTheHeadsetAloneStoredAsItsFullListPosition) {
    // At VOX level 1 the detection list shrinks to one item. That item sits at position 0 but
    // carries 1, its place in the full list of three, so the stored 0, no longer on offer, becomes
    // 1.
    O().VOX = 1;
    O().VoxHeadset = 0;
    auto model = Open();
    const FormCombo& detection = model->form().Combo(opt::kVoxDetection);
    ASSERT_EQ(detection.list.Count(), 1);
    EXPECT_EQ(detection.list.ListText(0), T(39034));
    EXPECT_EQ(model->work().Optional.VoxHeadset, 1);

    // The reference taken above follows the form's own list, so it sees the rebuilt content. The
    // value 1 is now found at position 1 of three.
    model->Choose(opt::kVoxLevel, 2);
    EXPECT_EQ(detection.list.Count(), 3);
    EXPECT_EQ(detection.list.CurrentIndex(), 1);
    EXPECT_EQ(model->work().Optional.VoxHeadset, 1);

    // With the full list, a value past its end becomes 2 and not the value of item 0, unlike the
    // lists in the out-of-range test.
    O().VOX = 2;
    O().VoxHeadset = 5;
    EXPECT_EQ(Open()->work().Optional.VoxHeadset, 2);
}

TEST_F(OptionalSettings, PowerSaveAndTheAlwaysOnBacklightExcludeEachOtherAfterLoading) {
    // This is the very pair the rule forbids. It may be loaded, because the rule runs on a choice
    // and not while loading.
    O().PowerSave = 2;
    O().AutoBKLightTime = 0;
    auto model = Open();
    EXPECT_EQ(model->work().Optional.PowerSave, 2) << "a loaded pair stays";
    EXPECT_EQ(model->work().Optional.AutoBKLightTime, 0);

    model->Choose(opt::kBacklight, 3);
    EXPECT_EQ(model->work().Optional.PowerSave, 2) << "another duration leaves power save";
    // The rule works in both directions and the latest choice wins: backlight 0 turns power save
    // to 0, and choosing power save then moves the backlight from 0 to 1.
    model->Choose(opt::kBacklight, 0);
    EXPECT_EQ(model->work().Optional.PowerSave, 0);
    EXPECT_EQ(model->form().Position(opt::kPowerSave), 0);
    model->Choose(opt::kPowerSave, 1);
    EXPECT_EQ(model->work().Optional.AutoBKLightTime, 1);
    EXPECT_EQ(model->form().Position(opt::kBacklight), 1);
}

TEST_F(OptionalSettings, CurrentZonesShowTheirZoneOrTheFirstUsedOne) {
    // Slots 1 and 6 share a name on purpose, since the shown zone is found again by its name.
    UseZones({{1, "One"}, {4, "Four"}, {6, "One"}});
    struct Case {
        Integer stored;
        std::string shown;
        Integer kept;
    };
    // Slot 4 is in use and stays. Slot 0 is unused, and 300 and -1 lie outside the table, so they
    // end at slot 1, the first used one. Slot 6 is in use but becomes 1, because slot 1 is the
    // first with that name.
    for (const Case& c : std::vector<Case>{{4, "Four", 4}, {0, "One", 1}, {6, "One", 1}, {300, "One", 1}, {-1, "One", 1}}) {
        O().Work_Zone1 = c.stored;
        auto model = Open();
        EXPECT_EQ(model->form().Text(opt::kZoneA), c.shown) << c.stored;
        EXPECT_EQ(model->work().Optional.Work_Zone1, c.kept) << c.stored;
    }
    // Without a used zone the list has no item to take a value from, so the position is -1 and the
    // stored 7 is left alone.
    cfg_.work.ZoneList.fill(ZoneData{});
    O().Work_Zone2 = 7;
    auto model = Open();
    EXPECT_EQ(model->form().Position(opt::kZoneB), -1);
    EXPECT_EQ(model->work().Optional.Work_Zone2, 7) << "no used zone: kept";
}

TEST_F(OptionalSettings, PriorityZonesAreZoneNumbersAndNoneShowsOff) {
    // Priority zones are stored as one-based numbers, unlike the current zones: 3 means
    // ZoneList[2], named "C", and 0 means off.
    UseZones({{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}, {4, "E"}});
    O().PriZoneA = 3;
    O().PriZoneB = 0;
    auto model = Open();
    EXPECT_EQ(model->form().Text(80), "C");
    EXPECT_EQ(model->form().Text(81), T(39006));
    EXPECT_EQ(model->work().Optional.PriZoneB, 0);
    model->Choose(80, 5);  // after the leading "Off"
    EXPECT_EQ(model->work().Optional.PriZoneA, 5);
    model->Choose(80, 0);
    EXPECT_EQ(model->work().Optional.PriZoneA, 0);

    cfg_.work.ZoneList[2].Valid = 0;  // zone 3 no longer used
    O().PriZoneA = 3;
    EXPECT_EQ(Open()->work().Optional.PriZoneA, 0);

    // Slot 7 is zone number 8. Its name also belongs to slot 0, so the lookup by name gives zone
    // number 1.
    UseZones({{7, "A"}});  // a second zone of the first one's name
    O().PriZoneB = 8;
    auto twins = Open();
    EXPECT_EQ(twins->form().Text(81), "A");
    EXPECT_EQ(twins->work().Optional.PriZoneB, 1) << "two zones of one name store the first";
}

TEST_F(OptionalSettings, TheFmChannelIsShownByItsNumber) {
    cfg_.work.FMChannelList[4].Valid = 1;
    // The stored channel is a zero-based slot, and the list shows it one higher: 4 appears as "5".
    // Once slot 4 is unused, the first used slot, 1, takes over and shows "2".
    O().Work_FMCH = 4;
    EXPECT_EQ(Open()->form().Text(9), "5");
    cfg_.work.FMChannelList[4].Valid = 0;
    cfg_.work.FMChannelList[1].Valid = 1;
    cfg_.work.FMChannelList[6].Valid = 1;
    auto model = Open();
    EXPECT_EQ(model->form().Text(9), "2");
    EXPECT_EQ(model->work().Optional.Work_FMCH, 1);
}

TEST_F(OptionalSettings, TheEditionStoresLanguageOneWhateverIsChosen) {
    O().Language = 0;
    auto model = Open(true);
    EXPECT_EQ(model->work().Optional.Language, 1);
    // The edition flag governs what gets stored, not what is shown. Position 0 stays visible in
    // the list, yet Ok() writes 1.
    model->Choose(opt::kLanguage, 0);
    EXPECT_EQ(model->form().Position(opt::kLanguage), 0) << "the list keeps the choice";
    model->Ok();
    EXPECT_EQ(O().Language, 1);
    O().Language = 0;
    EXPECT_EQ(Open(false)->work().Optional.Language, 0);
}

// ---- Hiding ------------------------------------------------------------------------------------

TEST_F(OptionalSettings, TheAccessoryFlagsAndTheBandHideTheirLists) {
    auto shown = [&](const OptionalSettingsModel& m, int i) { return m.form().Combo(i).visible; };
    {
        auto model = Open();
        for (int i : {37, 89, 96, 104, 144, 149, 95, 92, 141, 168, 116, 143}) EXPECT_FALSE(shown(*model, i)) << i;
        EXPECT_TRUE(shown(*model, 90));
        EXPECT_FALSE(model->BluetoothFrameVisible());
        EXPECT_EQ(model->BluetoothFrameCaption(), "");
        // The first and last list of a tab depend on visibility. With the flags off, tab 1 ends at
        // 55 and tab 11 begins at 67; further down, with their lists shown, they become 149 and
        // 37.
        EXPECT_EQ(model->LastComboOfTab(1), 55);
        EXPECT_EQ(model->FirstComboOfTab(11), 67);
    }
    flags_[kAccessoryBluetooth] = 1;
    {
        auto model = Open();
        int inFrame = 0;
        for (int i : BluetoothFrameCombos()) inFrame += shown(*model, i) ? 1 : 0;
        EXPECT_EQ(inFrame, 7);
        EXPECT_EQ(model->BluetoothFrameCaption(), "BT");
        EXPECT_EQ(model->LastComboOfTab(1), 149);
    }
    // The value 2 checks that the GPS lists also appear for a flag other than 1.
    flags_[kAccessoryGps] = 2;
    flags_[kAccessoryRecord500Hours] = 1;
    band_ = 64;
    auto model = Open();
    for (int i : {37, 89, 96, 104, 144, 149, 95, 168}) EXPECT_TRUE(shown(*model, i)) << i;
    // List 90 goes the other way from the rest: visible with the flags off, hidden now. List 116
    // has no tab and stays hidden whatever the flags say.
    EXPECT_FALSE(shown(*model, 90));
    EXPECT_FALSE(shown(*model, 116));
    EXPECT_EQ(model->FirstComboOfTab(11), 37);
}

TEST_F(OptionalSettings, HiddenListsStillLoadAndStore) {
    // Two values are out of range and one is valid. Hidden lists take the same path as visible
    // ones, so the first two are corrected to 0 and the third is kept.
    X().TxPowAgc3 = 5;  // band 0 hides its list
    X().BtHoldTime = 40;
    O().RecordDelay = 3;
    flags_[kAccessoryRecord500Hours] = 1;
    Open()->Ok();
    EXPECT_EQ(X().TxPowAgc3, 0);
    EXPECT_EQ(X().BtHoldTime, 0);
    EXPECT_EQ(O().RecordDelay, 3);
}

// ---- What the lists show -----------------------------------------------------------------------

TEST_F(OptionalSettings, StoredValuesShowTheirItems) {
    struct Case {
        int list;
        std::function<void(OptionalSettings&)> set;
        std::string shown;
    };
    // The pairs pin how an item's text follows from its value. TOT 3 shows 3 x 30 = 90, preamble 2
    // shows 2 x 60 = 120, VOX delay 25 shows 0.5 + 25 x 0.1 = 3.0 and record delay 25 shows 25 x
    // 0.2 = 5.0. Date format 2 has no item of its own and therefore shows the text of item 0.
    const std::vector<Case> cases = {
        {24, [](auto& t) { t.O().TOT = 3; }, "90" + T(39005)},
        {136, [](auto& t) { t.X().FixTimeMute = 255; }, "256" + T(302005)},
        {136, [](auto& t) { t.X().FixTimeMute = 0; }, "1" + T(302005)},
        {30, [](auto& t) { t.O().GroupTalkHold = 31; }, "30min"},
        {30, [](auto& t) { t.O().GroupTalkHold = 32; }, T(302012)},
        {30, [](auto& t) { t.O().GroupTalkHold = 1; }, "1" + T(39005)},
        {31, [](auto& t) { t.O().Preamble = 40; }, "2400" + T(39022)},
        {31, [](auto& t) { t.O().Preamble = 2; }, "120" + T(39022)},
        {90, [](auto& t) { t.O().RecordDelay = 25; }, "5.0" + T(39005)},
        {90, [](auto& t) { t.O().RecordDelay = 0; }, "0.0" + T(39005)},
        {4, [](auto& t) { t.O().VOX_Delay = 0; }, "0.5" + T(39005)},
        {4, [](auto& t) { t.O().VOX_Delay = 25; }, "3.0" + T(39005)},
        {142, [](auto& t) { t.X().BtRxDelay = 0; }, "30ms"},
        {142, [](auto& t) { t.X().BtRxDelay = 10; }, "5.5s"},
        {141, [](auto& t) { t.X().BtHoldTime = 31; }, "60s"},
        {141, [](auto& t) { t.X().BtHoldTime = 33; }, T(302012)},
        {151, [](auto& t) { t.X().SteTime = 25; }, "250MS"},
        {164, [](auto& t) { t.X().DateDisFormat = 2; }, "yyyy/m/d"},
        {164, [](auto& t) { t.X().DateDisFormat = 1; }, "d/m/yyyy"},
        {35, [](auto& t) { t.X().PrewaveTime = 0; }, "2"},
        {50, [](auto& t) { t.O().AutoBKLightTime = 15; }, "60" + T(39054)},
        {91, [](auto& t) { t.O().CallModeDisKind = 0; }, T(390601)},
        {109, [](auto& t) { t.X().StandbyBackPic = 2; }, T(390069)},
        {63, [](auto& t) { t.O().MaxVol = 0; }, T(39057)},
        {29, [](auto& t) { t.O().MicLevel = 4; }, "5"},
        {26, [](auto& t) { t.O().Step = 3; }, "8.33K"},
        {75, [](auto& t) { t.O().AnaHoldTime = 30; }, "30"},
        {149, [](auto& t) { t.X().BtSleepTime = 4; }, "4min"},
    };
    for (const Case& c : cases) {
        Reset();
        c.set(*this);
        EXPECT_EQ(Open()->form().Text(c.list), c.shown) << "list " << c.list;
    }
    auto model = Open();
    // The counts close the ranges used above: VOX delay runs from 0 to 25, which makes 26 items,
    // and STETime from 1 to 100, which makes 100.
    EXPECT_EQ(model->form().Combo(4).list.Count(), 26);
    EXPECT_EQ(model->form().Combo(151).list.Count(), 100);
    EXPECT_EQ(model->form().Combo(136).list.Count(), 256);
    EXPECT_EQ(model->form().Combo(141).list.Count(), 34);
    EXPECT_EQ(model->form().Combo(142).list.Count(), 11);
    EXPECT_EQ(model->form().Combo(50).list.Count(), 16);
    EXPECT_EQ(model->form().Combo(31).list.Count(), 41);
}

TEST_F(OptionalSettings, EachBitListChangesOnlyItsBits) {
    // 0x50 has bits set outside bit 0, the one list 111 owns, and they must come through both
    // choices. ChanInfoFlags then goes 0x02, 0x03, 0x07, 0x05 as bits 0 and 2 are set and bit 1 is
    // cleared.
    O().DisplayFlags = 0x50;
    X().ChanInfoFlags = 0x02;
    auto model = Open();
    model->Choose(111, 1);
    EXPECT_EQ(model->work().Optional.DisplayFlags, 0x51);
    model->Choose(111, 0);
    EXPECT_EQ(model->work().Optional.DisplayFlags, 0x50);
    model->Choose(161, 1);
    EXPECT_EQ(model->work().Ex.ChanInfoFlags, 0x03);
    model->Choose(163, 1);
    EXPECT_EQ(model->work().Ex.ChanInfoFlags, 0x07);
    model->Choose(162, 0);
    EXPECT_EQ(model->work().Ex.ChanInfoFlags, 0x05);
}

TEST_F(OptionalSettings, LoadingShowsTheListsInTheirOrder) {
    // The order mixes list numbers with two markers, kShowRuleW and kShowBoxes, for steps that are
    // not lists.
    const auto order = OptionalShowOrder();
    const std::vector<int> head(order.begin(), order.begin() + 6);
    EXPECT_EQ(head, (std::vector<int>{0, 1, 2, 47, 48, kShowRuleW}));
    // For a number that is not in the order, find() returns the end, so at() gives order.size().
    // The check of the five absent lists below depends on that.
    const auto at = [&](int i) { return std::find(order.begin(), order.end(), i) - order.begin(); };
    EXPECT_EQ(at(46), at(27) + 1);
    EXPECT_EQ(at(49), at(30) + 1);
    EXPECT_EQ(at(114), at(71) + 1);
    EXPECT_EQ(at(135), at(kShowBoxes) + 1);
    EXPECT_EQ(order.back(), 168);
    for (int inert : {33, 56, 65, 74, 116}) EXPECT_EQ(at(inert), static_cast<long>(order.size())) << inert;
    // 169 lists, less the five absent ones, plus the two markers: 166 entries.
    EXPECT_EQ(order.size(), 169u - 5u + 2u);
}

}  // namespace
}  // namespace k230r
