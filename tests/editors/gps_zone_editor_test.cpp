/*
 * Checks GPS zone editing from the text conversions up to the radio image built from the saved
 * entries. The conversion tests call the functions for minutes, decimal degrees and radius on
 * their own. The model tests open a row, work on its two position tabs, one in degrees and minutes
 * and one in decimal degrees, and save. Leaving a tab first holds its boxes to their ranges and
 * then converts them for the other tab.
 */
#include "editors/gps_zone_editor.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/item_numbers.h"
#include "core/text/radio_text.h"
#include "editor_fixture.h"
#include "image/key_gps_offset_codec.h"
#include "image/radio_image.h"
#include "lists/list_edits.h"

namespace k230r {
namespace {

class GpsZoneEditor : public EditorSuite {
protected:
    // The base clears the tables and so has to run first. The reset then gives each zone the
    // values of a new entry, among them target 255 for Off, where a plain zero would be a zone
    // number.
    void SetUp() override {
        EditorSuite::SetUp();
        for (GpsZoneData& g : Data().GpsZoneList) ResetGpsZone(g);
    }
    GpsZoneData& Entry(long row) { return Data().GpsZoneList[static_cast<std::size_t>(row - 1)]; }
    // Changes the unit bit alone, as the other flags in this byte belong to other settings. The
    // bit operations yield an int, hence the cast back.
    void Feet(bool on) {
        Byte& flags = Data().RadioSettings.Optional.LockFlags;
        flags = static_cast<Byte>(on ? flags | OptionalLockBits::DisUnitSet : flags & ~OptionalLockBits::DisUnitSet);
    }
    using M = GpsZoneModel;
};

TEST(GpsConversions, BoxesAreHeldAsTheyAreLeft) {
    struct Minutes {
        const char16_t* typed;
        // True when the degrees already stand at their maximum, 90 or 180. Further minutes would
        // pass the pole or the date line, so 30 becomes 00.00.
        bool topDegree;
        const char16_t* shown;
    };
    // 59.996 would round to 60.00, which is no minute value, so it is held at 59.99. Negative
    // input and text that is no number give 00.00.
    for (const Minutes& c : {Minutes{u"75", false, u"59.99"}, Minutes{u"59.996", false, u"59.99"},
                             Minutes{u"59.994", false, u"59.99"}, Minutes{u"7.05", false, u"07.05"},
                             Minutes{u"-3", false, u"00.00"}, Minutes{u"x", false, u"00.00"},
                             Minutes{u"", false, u"00.00"}, Minutes{u"30", true, u"00.00"}}) {
        EXPECT_EQ(NormalizeGpsMinutes(c.typed, c.topDegree), c.shown) << Utf16ToUtf8(c.typed);
    }
    struct Decimal {
        const char16_t* typed;
        // 90 for a latitude, 180 for a longitude.
        double limit;
        const char16_t* shown;
    };
    for (const Decimal& c : {Decimal{u"95.5", 90, u"90.00000"}, Decimal{u"190", 180, u"180.00000"},
                             Decimal{u"12.5", 90, u"12.50000"}, Decimal{u"no", 90, u"0.00000"},
                             Decimal{u"-4", 180, u"0.00000"}}) {
        EXPECT_EQ(NormalizeGpsDecimal(c.typed, c.limit), c.shown) << Utf16ToUtf8(c.typed);
    }
    struct Split {
        const char16_t* decimal;
        int degrees;
        const char16_t* minutes;
    };
    // 0.99999 of a degree is 59.9994 minutes, which rounds to 60.00 and must carry: 45.99999
    // becomes 46 degrees 00.00. Without the carry the box would show 60 minutes. 0.1175 of a
    // degree is 7.05 minutes.
    for (const Split& c : {Split{u"45.99999", 46, u"00.00"}, Split{u"12.5", 12, u"30.00"}, Split{u"0", 0, u"00.00"},
                           Split{u"12.11750", 12, u"07.05"}}) {
        const GpsDegreesMinutes dm = GpsDegreesMinutesOf(c.decimal);
        EXPECT_EQ(dm.degrees, c.degrees) << Utf16ToUtf8(c.decimal);
        EXPECT_EQ(dm.minutes, c.minutes) << Utf16ToUtf8(c.decimal);
    }
    EXPECT_EQ(GpsDecimalText(12, u"30.00"), u"12.50000");
    // Minutes that are no number count as zero and leave the degrees intact.
    EXPECT_EQ(GpsDecimalText(3, u"junk"), u"3.00000");
}

TEST(GpsConversions, TheRadiusIsHeldInEitherUnit) {
    struct Case {
        bool feet;
        const char16_t* typed;
        const char16_t* shown;
        Long stored;
    };
    // The limits apply to the rounded metres. 26 ft is 7.92 m, rounds to 8 and is raised to 33 ft,
    // stored as 10; 30 ft is 9.14 m and stays, stored as 9. 328085 ft is 100000.3 m and still
    // fits, while 328086 ft is 100000.6 m, rounds past the maximum and falls to 328084.
    const Case cases[] = {
        {false, u"8", u"10", 10},          {false, u"9", u"9", 9},           {false, u"100001", u"100000", 100000},
        {false, u"0", u"10", 10},          {true, u"26", u"33", 10},         {true, u"30", u"30", 9},
        {true, u"328086", u"328084", 100000}, {true, u"328085", u"328085", 100000}, {false, u"", u"", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        const std::u16string shown = LimitGpsRadiusText(c.typed, c.feet);
        EXPECT_EQ(shown, c.shown);
        // 77 stands for the radius the entry already has, which is what an empty box returns.
        EXPECT_EQ(GpsRadiusOf(shown, c.feet, 77), c.stored);
    }
    // 10 m is 32.8 ft, shown as 33; 33 ft is 10.06 m and rounds back to 10, so showing a radius in
    // feet does not alter it.
    EXPECT_EQ(GpsRadiusText(10, true), u"33");
    EXPECT_EQ(GpsRadiusText(10, false), u"10");
}

TEST_F(GpsZoneEditor, ANewEntrySavesAsItWas) {
    auto editor = Open<M>(1);
    EXPECT_EQ(editor->caption(), Text(22030) + "---1");
    EXPECT_EQ(editor->control(M::kRadius).text, u"0");
    EXPECT_EQ(editor->control(M::kTarget).items.back(), u"Off");
    EXPECT_EQ(editor->control(M::kLatMinutes).text, u"00.00");
    EXPECT_EQ(editor->control(M::kLatDecimal).text, u"0.00000");
    const GpsZoneData before = Entry(1);
    editor->save(SaveMode::Ok);
    // LimitGpsRadiusText turns a 0 into 10, yet the radius 0 of an untouched new entry has to
    // survive the save.
    EXPECT_TRUE(Entry(1) == before);
    EXPECT_EQ(Entry(1).Radius, 0);
    EXPECT_EQ(Entry(1).TargetZone, 255);
}

// The unit is the radio's ranging display setting as the data set holds it, the settings
// window never opened; a radius read in metres shows in feet and goes back unchanged.
TEST_F(GpsZoneEditor, TheRadiusUnitFollowsTheSettings) {
    Entry(2).Radius = 10;
    // Set before the editor opens; after the change below a new editor is opened, so nothing here
    // tells whether an open one would follow.
    Feet(true);
    auto editor = Open<M>(2);
    EXPECT_TRUE(editor->feetUnit());
    EXPECT_EQ(editor->control(M::kRadius).label, Utf8ToUtf16(Text(22010) + "(" + Text(2999734) + ")"));
    EXPECT_EQ(editor->control(M::kRadius).text, u"33");
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Entry(2).Radius, 10);
    Feet(false);
    editor = Open<M>(2);
    EXPECT_EQ(editor->control(M::kRadius).label, Utf8ToUtf16(Text(22010) + "(" + Text(2999735) + ")"));
    EXPECT_EQ(editor->control(M::kRadius).text, u"10");
    editor->setText(M::kRadius, u"");
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Entry(2).Radius, 10);  // an empty box keeps it
}

TEST_F(GpsZoneEditor, ChangingTabsConvertsAfterHoldingTheBoxes) {
    auto editor = Open<M>(3);
    editor->setChoice(M::kLatDegree, 12);
    editor->setText(M::kLatMinutes, u"75");
    editor->setChoice(M::kLonDegree, 180);
    editor->setText(M::kLonMinutes, u"20");
    // The order shows in the numbers: 75 minutes are held to 59.99 first, and 12 + 59.99 / 60
    // gives 12.99983. Converting first would give 13.25. Longitude 180 allows no minutes, so its
    // 20 are dropped.
    editor->setPage(1);
    EXPECT_EQ(editor->control(M::kLatMinutes).text, u"59.99");
    EXPECT_EQ(editor->control(M::kLatDecimal).text, u"12.99983");
    EXPECT_EQ(editor->control(M::kLonMinutes).text, u"00.00");
    EXPECT_EQ(editor->control(M::kLonDecimal).text, u"180.00000");
    editor->setText(M::kLatDecimal, u"95.5");
    editor->setText(M::kLonDecimal, u"45.99999");
    // The way back obeys the same order: 95.5 is held to 90 before it is split, and 45.99999
    // carries to 46 degrees.
    editor->setPage(0);
    EXPECT_EQ(editor->control(M::kLatDecimal).text, u"90.00000");
    EXPECT_EQ(editor->control(M::kLatDegree).index, 90);
    EXPECT_EQ(editor->control(M::kLatMinutes).text, u"00.00");
    EXPECT_EQ(editor->control(M::kLonDegree).index, 46);
    EXPECT_EQ(editor->control(M::kLonMinutes).text, u"00.00");
    // The hemisphere lists of the two tabs are one choice.
    editor->setChoice(M::kLatKind, 1);
    EXPECT_EQ(editor->control(M::kLatKind1).index, 1);
    editor->setChoice(M::kLonKind1, 1);
    EXPECT_EQ(editor->control(M::kLonKind).index, 1);
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Entry(3).LatiDegree, 90);
    EXPECT_EQ(Entry(3).LatiKind, 1);
    EXPECT_EQ(Entry(3).LongtiDegree, 46);
    EXPECT_EQ(Entry(3).LongtiKind, 1);
}

TEST_F(GpsZoneEditor, OkOnTheDecimalTabStoresItsPlace) {
    auto editor = Open<M>(4);
    editor->setPage(1);
    editor->setText(M::kLatDecimal, u"12.5");
    editor->setText(M::kLonDecimal, u"7.1175");
    // Saved without changing tabs, so the decimal boxes must be converted by the save itself.
    // 7.1175 is 7 degrees 7.05 minutes, stored as 7 whole minutes and 5 hundredths; a mark of 5
    // means .05, not .5.
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Entry(4).LatiDegree, 12);
    EXPECT_EQ(Entry(4).LatiMinInt, 30);
    EXPECT_EQ(Entry(4).LatiMinMark, 0);
    EXPECT_EQ(Entry(4).LongtiDegree, 7);
    EXPECT_EQ(Entry(4).LongtiMinInt, 7);
    EXPECT_EQ(Entry(4).LongtiMinMark, 5);
}

TEST_F(GpsZoneEditor, TargetsAreTheNamedZones) {
    for (int z : {2, 5, 9}) SetFixedText(Data().ZoneList[static_cast<std::size_t>(z)].ZoneName, "Z" + std::to_string(z));
    auto editor = Open<M>(5);
    EXPECT_EQ(editor->control(M::kTarget).items, (std::vector<std::u16string>{u"Z2", u"Z5", u"Z9", u"Off"}));
    EXPECT_EQ(editor->control(M::kTarget).index, 3);  // Off
    // A choice is a position in the list, not a zone number: position 2 is Z9, so 9 is stored.
    // Unnamed zones are left out, which is why the two differ.
    editor->setChoice(M::kTarget, 2);
    editor->setChoice(M::kOnOff, 1);
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Entry(5).TargetZone, 9);
    EXPECT_EQ(Entry(5).GpsEnable, 1);
    editor = Open<M>(5);
    EXPECT_EQ(editor->control(M::kTarget).index, 2);
    // Typed texts choose an entry when they name one, else the choice stays.
    editor->setText(M::kTarget, u"off");
    editor->setText(M::kOnOff, u"maybe");
    editor->save(SaveMode::Ok);
    EXPECT_EQ(Entry(5).TargetZone, 255);
    EXPECT_EQ(Entry(5).GpsEnable, 1);
    // A target without a name shows no entry and is kept; one past the zones becomes Off.
    Entry(6).TargetZone = 3;
    // This entry and the one before it both show -1, so the save cannot go by the box alone. It
    // has to tell a zone number inside the table, 3, from one past it, 252.
    Entry(7).TargetZone = 252;
    for (long row : {6L, 7L}) {
        editor = Open<M>(row);
        EXPECT_EQ(editor->control(M::kTarget).index, -1);
        editor->save(SaveMode::Ok);
    }
    EXPECT_EQ(Entry(6).TargetZone, 3);
    EXPECT_EQ(Entry(7).TargetZone, 255);
}

TEST_F(GpsZoneEditor, PreviousAndNextKeepTheLists) {
    auto editor = Open<M>(16);
    // Alternates between rows 16 and 17. Lists filled again on each move without being emptied
    // would grow, which the sizes below would reveal.
    for (int i = 0; i < 50; ++i) editor->save(i % 2 == 0 ? SaveMode::Next : SaveMode::Previous);
    // Degrees run from 0 to 90 and from 0 to 180, both ends included. No zone has a name here, so
    // Off is the only target.
    EXPECT_EQ(editor->control(M::kLatDegree).items.size(), 91u);
    EXPECT_EQ(editor->control(M::kLonDegree).items.size(), 181u);
    EXPECT_EQ(editor->control(M::kTarget).items.size(), 1u);
    EXPECT_FALSE(Open<M>(1)->canPrev());
    EXPECT_FALSE(Open<M>(32)->canNext());
}

// Whatever a file or radio held is stored in range, by Previous and Next too.
TEST_F(GpsZoneEditor, DamagedEntriesAreSavedInRange) {
    for (SaveMode mode : {SaveMode::Ok, SaveMode::Previous, SaveMode::Next}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // A reference into the data set, so after the save it reads what was stored. The damage is
        // written anew for each mode, as the previous pass has repaired it.
        GpsZoneData& g = Entry(10);
        g.GpsEnable = 9;
        g.TargetZone = 254;
        g.LatiDegree = 200;
        g.LatiMinInt = 255;
        g.LatiMinMark = 255;
        g.LatiKind = 7;
        g.LongtiDegree = -4;
        g.LongtiMinInt = -3;
        g.LongtiMinMark = 255;
        g.LongtiKind = -1;
        Open<M>(10)->save(mode);
        EXPECT_EQ(g.GpsEnable, 0);
        EXPECT_EQ(g.TargetZone, 255);
        // Degrees out of range fall to 0 and not to the nearest limit, while minutes are held like
        // typed ones: too large gives 59.99, negative gives 00.00 and takes the mark with it.
        EXPECT_EQ(g.LatiDegree, 0);
        EXPECT_EQ(g.LatiMinInt, 59);
        EXPECT_EQ(g.LatiMinMark, 99);
        EXPECT_EQ(g.LatiKind, 0);
        EXPECT_EQ(g.LongtiDegree, 0);
        EXPECT_EQ(g.LongtiMinInt, 0);
        EXPECT_EQ(g.LongtiMinMark, 0);
        EXPECT_EQ(g.LongtiKind, 0);
    }
    auto image = std::make_unique<RadioImage>();
    const RadioTextCodec codec{LocaleInputs{"409", 10, ""}};
    const ImageContext ctx{notifier_, codec, *texts_};
    // The repaired zones must also pass the builder of the radio image, not just the range checks
    // above.
    SetCommDataByZoneBars(*image, ctx, Data());
    EXPECT_EQ(image->SetCommDataOK, -1);
}

}  // namespace
}  // namespace k230r
