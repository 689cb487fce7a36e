/*
 * Tests the model behind the two-tone settings window against a configuration held by the fixture.
 * A test fills cfg_.work, opens a model, edits its form lists or its encode and decode grids, and
 * reads the outcome from the model's cells and, after Ok, from cfg_; without Ok the configuration
 * stays as it was. A grid edit opens a cell and sets the editor's text, which is stored on leaving
 * the cell, on PressEnter or Commit, or at the latest by Ok. In both grids the first tone decides
 * whether a row is in use.
 */
#include "settings/twotone/two_tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "core/model/init_data.h"
#include "settings/form/cell_input.h"
#include "support/recording_redraw.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

class TwoTone : public ::testing::Test {
public:
    TwoTone() {
        InitTwoToneData(cfg_.work);
        for (int i = 0; i < 4; ++i) cfg_.work.ChannelList[static_cast<std::size_t>(i)].Valid = 1;
    }
    // The model works on cfg_.work itself, so Ok's results appear in S(), E() and D(), and a
    // second Open starts from what the first one stored.
    std::unique_ptr<TwoToneModel> Open() {
        return std::make_unique<TwoToneModel>(TwoToneServices{cfg_.work, texts_, redraw_});
    }
    std::string Opt(long id) const { return texts_.GetLangTextNoFallBack(id, "OPTION"); }
    TwoToneSettingsData& S() { return cfg_.work.RadioSettings.TwoTone; }
    // Rows count from 1 as in the grids, while the arrays count from 0: row 3 is Inf[2]. Row 0
    // would wrap to a huge index.
    TwoToneEncodeData& E(int row) { return S().Inf[static_cast<std::size_t>(row - 1)]; }
    TwoToneDecodeData& D(int row) { return cfg_.work.TwoToneDecodeList[static_cast<std::size_t>(row - 1)]; }
    void UseEncode(int row, double first, double second, const char* name) {
        E(row).Valid = 1;
        E(row).FirstTone = first;
        E(row).SecondTone = second;
        SetFixedText(E(row).ToneShow, Utf8ToUtf16(name));
    }
    void UseDecode(int row, double first, double second, Byte ack, const char* name) {
        D(row).Valid = 1;
        D(row).FirstTone = first;
        D(row).SecondTone = second;
        D(row).Decode_ACK = ack;
        SetFixedText(D(row).ToneShow, Utf8ToUtf16(name));
    }
    // Enters a cell of the encode grid and types a text into its editor.
    static GridCell Type(TwoToneEncodeTable& t, GridCell cell, const char* text) {
        // Enter may open another cell than the one asked for, so the cell that really opened is
        // handed back. It also stores the text of the cell being left.
        const GridCell at = t.Enter(cell);
        t.SetEditorText(Utf8ToUtf16(text));
        return at;
    }
    static GridCell Type(TwoToneDecodeTable& t, GridCell cell, const char* text) {
        const GridCell at = t.Open(cell);
        t.SetEditorText(Utf8ToUtf16(text));
        return at;
    }
    std::string Name(const TwoToneEncodeData& e) { return Utf16ToUtf8(TrimFixedString(e.ToneShow)); }
    std::string Name(const TwoToneDecodeData& e) { return Utf16ToUtf8(TrimFixedString(e.ToneShow)); }

    LanguageTexts texts_{ShippedTexts()};
    Configuration cfg_;
    RecordingRedraw redraw_;
};

// ---- Timing lists and side tone ------------------------------------------------------------------

TEST(TwoToneTexts, EveryCaptionTheSignallingWindowsReadHasItsTextInEveryLanguage) {
    // A form row or grid title whose id is missing here fails the checks at the end, so a new
    // caption has to join this list, which also gets it tested in every language.
    const long option[] = {60024, 60025, 60043, 60044, 60045, 60046, 60047, 60048, 60050, 60051, 60053, 60054,
                           60055, 60057, 60058, 60059, 60085, 60086, 60087, 60088, 60304, 60307, 60312};
    for (const LanguageInfo& language : kLanguages) {
        const LanguageTexts texts(ShippedTexts(), LanguageChoice{language.LanguageId, std::string(language.LanguageFileName)});
        for (long id : option) EXPECT_FALSE(texts.GetLangTextNoFallBack(id, "OPTION").empty()) << language.LanguageFileName << " " << id;
        EXPECT_FALSE(texts.GetLangTextNoFallBack(1755, "OTHER").empty()) << language.LanguageFileName;
    }
    for (const FormRow& row : TwoToneFormRows()) EXPECT_NE(std::find(std::begin(option), std::end(option), row.labelId), std::end(option));
    for (long id : TwoToneEncodeTable::Layout().titleIds) EXPECT_NE(std::find(std::begin(option), std::end(option), id), std::end(option));
    for (long id : TwoToneDecodeTable::Layout().titleIds) EXPECT_NE(std::find(std::begin(option), std::end(option), id), std::end(option));
}

TEST_F(TwoTone, ANewDataSetShowsItsTimingAndTheListsHoldTheirItems) {
    auto m = Open();
    const SettingsForm& f = m->form();
    EXPECT_EQ(f.Text(kTone1List), "0.5");
    EXPECT_EQ(f.Text(kTone2List), "0.5");
    EXPECT_EQ(f.Text(kLongToneList), "1.0");
    EXPECT_EQ(f.Text(kIntervalList), "0");
    EXPECT_EQ(f.Text(kResetTimeList), "10");
    EXPECT_FALSE(m->SideTone());
    EXPECT_EQ(f.Text(kDecodeResponseList), Opt(60057));
    // From 0.5 to 10.0 in steps of 0.1 makes 96 items, with 10.0 at position 95. The intervals run
    // from 0 to 2000 in hundreds, which makes 21.
    EXPECT_EQ(f.Combo(kTone1List).list.Count(), 96);
    EXPECT_EQ(f.Combo(kTone1List).list.ListText(95), "10.0");
    EXPECT_EQ(f.Combo(kIntervalList).list.Count(), 21);
    EXPECT_EQ(f.Combo(kIntervalList).list.ListText(20), "2000");
    EXPECT_EQ(f.Combo(kResetTimeList).list.Count(), 251);
    EXPECT_EQ(m->DecodeToneText(0), "321.7");
    EXPECT_EQ(m->DecodeToneText(1), "928.1");
}

TEST_F(TwoTone, StoredValuesWithoutAnItemShowTheirFallBackAndAreStoredSoOnOk) {
    struct Case {
        Byte TwoToneSettingsData::*field;
        Byte stored;
        int list;
        const char* shown;
        Byte ok;
    };
    const std::string none = Opt(60057);
    // Tones are stored in tenths, so 3 lies below the lowest item, 5, and 101 above the highest,
    // 100. A fallback need not be what a new data set shows: the interval falls back to 1000 where
    // a new set has 0, and the reset time to 0 where it has 10.
    const Case cases[] = {
        {&TwoToneSettingsData::Tone1, 3, kTone1List, "0.5", 5},
        {&TwoToneSettingsData::Tone2, 101, kTone2List, "0.5", 5},
        {&TwoToneSettingsData::LongTone, 200, kLongToneList, "1.0", 10},
        {&TwoToneSettingsData::LongTone, 4, kLongToneList, "1.0", 10},
        {&TwoToneSettingsData::LongTone, 100, kLongToneList, "10.0", 100},
        {&TwoToneSettingsData::Interval, 25, kIntervalList, "1000", 10},
        {&TwoToneSettingsData::Interval, 3, kIntervalList, "300", 3},
        {&TwoToneSettingsData::ResetTime, 251, kResetTimeList, "0", 0},
        {&TwoToneSettingsData::Decode_ACK, 7, kDecodeResponseList, none.c_str(), 0},
    };
    for (const Case& c : cases) {
        InitTwoToneData(cfg_.work);
        S().*c.field = c.stored;
        auto m = Open();
        EXPECT_EQ(m->form().Text(c.list), c.shown) << c.list << " " << int(c.stored);
        m->Ok();
        EXPECT_EQ(S().*c.field, c.ok) << c.list << " " << int(c.stored);
    }
    // A Beep of 2 shows as off, not on, and Ok rewrites it as 0 although nobody touched the box.
    S().Beep = 2;
    auto m = Open();
    EXPECT_FALSE(m->SideTone());
    m->Ok();
    EXPECT_EQ(S().Beep, 0);
    m = Open();
    m->SetSideTone(true);
    m->Choose(kTone1List, 95);
    m->Choose(kIntervalList, 20);
    m->Ok();
    EXPECT_EQ(S().Beep, 1);
    EXPECT_EQ(S().Tone1, 100);
    EXPECT_EQ(S().Interval, 20);
}

TEST_F(TwoTone, TheHiddenTabsTonesPassOksCheck) {
    struct Case {
        double stored;
        double ok;
    };
    // Ok limits these tones to 280 through 3106, so 100 and -3 become 280 while 285 stays. NaN
    // compares false with both bounds and would slip through a plain clamp; it has to come out as
    // 2000.
    const Case cases[] = {{285.0, 285.0}, {100, 280}, {5000, 3106}, {std::numeric_limits<double>::quiet_NaN(), 2000},
                          {-3, 280}, {1234.5, 1234.5}};
    for (const Case& c : cases) {
        S().Decode_FirstTone = c.stored;
        S().Decode_SecondTone = c.stored;
        Open()->Ok();
        EXPECT_EQ(S().Decode_FirstTone, c.ok) << c.stored;
        EXPECT_EQ(S().Decode_SecondTone, c.ok) << c.stored;
    }
    // Leaving the box is stricter than Ok's check: its lowest tone is 288, so 285.0 rises to 288
    // where the check keeps 285, and text that is no number gives 288 instead of 2000.
    EXPECT_EQ(LeaveDecodeToneText(""), "288");
    EXPECT_EQ(LeaveDecodeToneText("1.2.3"), "288");
    EXPECT_EQ(LeaveDecodeToneText("285.0"), "288");
    EXPECT_EQ(LeaveDecodeToneText("950.25"), "950.25");
    EXPECT_EQ(LeaveDecodeToneText("9999"), "3106");
    EXPECT_EQ(CheckDecodeToneText("1.2.3"), "2000");
    EXPECT_EQ(CheckDecodeToneText("285"), "285");
}

// ---- Encode grid ---------------------------------------------------------------------------------

TEST_F(TwoTone, TypedFirstTonesAreClampedStoredAsTypedAndShownWithOneDecimal) {
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    // Tones are clamped to 288 through 3106 but not rounded: 1234.56 is stored in full, and just
    // the cell text becomes 1234.6.
    const Case cases[] = {{"3200", 3106.0, "3106.0"}, {"5000", 3106.0, "3106.0"}, {"12", 288.0, "288.0"},
                          {"0", 288.0, "288.0"},      {"1234.56", 1234.56, "1234.6"}, {"950.27", 950.27, "950.3"}};
    for (const Case& c : cases) {
        // From the second case on, row 3 is already in use, because the Ok of the case before
        // wrote it to cfg_.
        auto m = Open();
        TwoToneEncodeTable& t = m->encode();
        Type(t, {3, 1}, c.typed);
        EXPECT_EQ(t.PressEnter(), (GridCell{3, 2})) << c.typed;
        EXPECT_EQ(t.Cell(3, 1), c.shown);
        EXPECT_EQ(m->work().TwoTone.Inf[2].Valid, 1);
        EXPECT_EQ(m->work().TwoTone.Inf[2].FirstTone, c.stored);
        EXPECT_EQ(t.Enter({3, 2}), (GridCell{3, 2}));
        m->Ok();
        EXPECT_EQ(E(3).FirstTone, c.stored);
        EXPECT_EQ(E(3).Valid, 1);
    }
}

TEST_F(TwoTone, EnterWalksTheEncodeGrid) {
    auto m = Open();
    TwoToneEncodeTable& t = m->encode();
    Type(t, {24, 1}, "1000");
    GridCell next = t.PressEnter();
    EXPECT_EQ(next, (GridCell{24, 2}));
    Type(t, next, "2000");
    next = t.PressEnter();
    EXPECT_EQ(next, (GridCell{24, 3}));
    Type(t, next, "CALL");
    next = t.PressEnter();
    EXPECT_EQ(next, (GridCell{1, 1}));
    t.Enter(next);
    EXPECT_EQ(t.Cell(24, 2), "2000.0");
    EXPECT_EQ(t.Cell(24, 3), "CALL");
    // An empty first tone goes down the column.
    EXPECT_EQ(t.PressEnter(), (GridCell{2, 1}));
    // A free row's second tone and name open its first tone.
    EXPECT_EQ(t.Enter({5, 3}), (GridCell{5, 1}));
    EXPECT_EQ(t.Enter({6, 2}), (GridCell{6, 1}));
    // ... unless that tone was just typed there.
    t.SetEditorText(u"700");
    // Entering {6, 3} has to store the open 700 first, which puts row 6 in use, and then test
    // whether the row is free. The other way round it would be sent back to {6, 1}.
    EXPECT_EQ(t.Enter({6, 3}), (GridCell{6, 3}));
    EXPECT_EQ(t.Cell(6, 1), "700.0");
}

TEST_F(TwoTone, EmptyingAFirstToneFreesTheEntryAndKeepsItsTones) {
    UseEncode(4, 1000, 1500, "ABC");
    auto m = Open();
    TwoToneEncodeTable& t = m->encode();
    EXPECT_EQ(t.Cell(4, 3), "ABC");
    Type(t, {4, 1}, "");
    EXPECT_EQ(t.PressEnter(), (GridCell{5, 1}));
    t.Enter({5, 1});
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(t.Cell(4, col), "");
    m->Ok();
    // Freeing clears Valid and the name but leaves both tones in the record; the cells are empty
    // because the row is no longer in use.
    EXPECT_EQ(E(4).Valid, 0);
    EXPECT_EQ(E(4).FirstTone, 1000);
    EXPECT_EQ(E(4).SecondTone, 1500);
    EXPECT_EQ(Name(E(4)), "");
}

TEST_F(TwoTone, SecondTonesBelowOneShowEmptyAndTypedOnesAreClamped) {
    UseEncode(2, 1000, 0.5, "X");
    auto m = Open();
    TwoToneEncodeTable& t = m->encode();
    EXPECT_EQ(t.Cell(2, 2), "");
    // A loaded 0.5 shows as empty, but a typed 0.5 counts as a tone and is raised to 288. Emptying
    // the cell is what removes the second tone, stored as 0.
    Type(t, {2, 2}, "0.5");
    t.Enter({2, 3});
    EXPECT_EQ(t.Cell(2, 2), "288.0");
    Type(t, {2, 2}, "");
    t.Enter({2, 1});
    EXPECT_EQ(t.Cell(2, 2), "");
    EXPECT_EQ(m->work().TwoTone.Inf[1].SecondTone, 0.0);
}

TEST_F(TwoTone, ANumberThatIsNoneLeavesEntriesAsTheyWereInBothGrids) {
    UseEncode(1, 1000, 1500, "ENC");
    UseDecode(1, 900, 1800, 1, "DEC");
    auto m = Open();
    Type(m->encode(), {1, 1}, "1.2.3");
    EXPECT_EQ(m->encode().PressEnter(), (GridCell{1, 2}));
    Type(m->encode(), {1, 2}, "..");
    m->encode().Enter({1, 3});
    Type(m->decode(), {1, 1}, "1.2.3");
    m->decode().Commit();
    Type(m->decode(), {1, 2}, "1..");
    // The decode editor is still open with "1.." in it, so Ok must turn down a bad number as
    // Commit does.
    m->Ok();
    EXPECT_EQ(E(1).Valid, 1);
    EXPECT_EQ(E(1).FirstTone, 1000);
    EXPECT_EQ(E(1).SecondTone, 1500);
    EXPECT_EQ(Name(E(1)), "ENC");
    EXPECT_EQ(D(1).Valid, 1);
    EXPECT_EQ(D(1).FirstTone, 900);
    EXPECT_EQ(D(1).SecondTone, 1800);
    EXPECT_EQ(Name(D(1)), "DEC");
}

TEST_F(TwoTone, LoadedLongNamesSurviveEnteringAndLeavingTheirCells) {
    // Eight characters are one more than kNameCellRule lets a text grow to, yet opening and
    // leaving the cell must not cut a loaded name.
    UseEncode(1, 1000, 0, "ABCDEFGH");
    UseDecode(1, 1000, 0, 0, "ABCDEFGHIJKLMNOP");
    auto m = Open();
    m->encode().Enter({1, 3});
    EXPECT_EQ(Utf16ToUtf8(m->encode().EditorText()), "ABCDEFGH");
    m->encode().Enter({2, 1});
    m->decode().Open({1, 4});
    EXPECT_EQ(Utf16ToUtf8(m->decode().EditorText()), "ABCDEFGHIJKLMNOP");
    m->decode().Commit();
    m->Ok();
    EXPECT_EQ(Name(E(1)), "ABCDEFGH");
    EXPECT_EQ(Name(D(1)), "ABCDEFGHIJKLMNOP");
}

TEST(CellInput, TypingStopsAtTheLimitAndRefusesWhatTheBoxTakesNot) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
        const CellTextRule* rule;
        bool accepted;
    };
    // An edit is judged against the text before it. A name past seven characters may shrink or
    // change but not grow, and deleting from A~B is accepted although the ~ remains, while adding
    // one is refused. Tone text takes digits and dots up to six characters without asking whether
    // they form a number, so "1.2." passes here and the grids have to deal with it.
    const Case cases[] = {
        {u"ABCDEF", u"ABCDEFG", &kNameCellRule, true},     {u"ABCDEFG", u"ABCDEFGH", &kNameCellRule, false},
        {u"ABCDEFGH", u"ABCDEFG", &kNameCellRule, true},   {u"ABCDEFGH", u"ABCXEFGH", &kNameCellRule, true},
        {u"AB", u"AB~", &kNameCellRule, false},            {u"AB", u"A\\B", &kNameCellRule, false},
        {u"AB", u"ABé", &kNameCellRule, false},            {u"A~B", u"A~", &kNameCellRule, true},
        {u"12345", u"123456", &kToneCellRule, true},       {u"123456", u"1234567", &kToneCellRule, false},
        {u"12", u"12a", &kToneCellRule, false},            {u"12", u"1.2.", &kToneCellRule, true},
        {u"", u"950.27", &kToneCellRule, true},            {u"1000", u"", &kToneCellRule, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptCellEdit(c.before, c.after, *c.rule), c.accepted) << Utf16ToUtf8(c.after);
    }
}

// ---- Decode grid ---------------------------------------------------------------------------------

TEST_F(TwoTone, DecodeEditorsStoreTheirColumns) {
    auto m = Open();
    TwoToneDecodeTable& t = m->decode();
    Type(t, {2, 1}, "250");
    t.Commit();
    EXPECT_EQ(t.Cell(2, 1), "288.0");
    EXPECT_EQ(t.Cell(2, 3), Opt(60057));
    EXPECT_EQ(t.Open({2, 3}), (GridCell{2, 3}));
    EXPECT_EQ(t.ResponsePosition(), 0);
    t.SetResponsePosition(2);
    t.Commit();
    EXPECT_EQ(t.Cell(2, 3), Opt(60059));
    Type(t, {2, 2}, "4000");
    t.Commit();
    EXPECT_EQ(t.Cell(2, 2), "3106.0");
    // Unlike the encode grid, which raises a typed 0.5 to 288, this one stores 0.7 as typed, and
    // the cell merely shows it as empty.
    Type(t, {2, 2}, "0.7");
    t.Commit();
    EXPECT_EQ(t.Cell(2, 2), "");
    Type(t, {2, 4}, "NAME");
    t.Commit();
    // A second commit finds the editor closed.
    t.SetEditorText(u"OTHER");
    t.Commit();
    m->Ok();
    EXPECT_EQ(D(2).Valid, 1);
    EXPECT_EQ(D(2).FirstTone, 288.0);
    EXPECT_EQ(D(2).SecondTone, 0.7);
    EXPECT_EQ(D(2).Decode_ACK, 2);
    EXPECT_EQ(Name(D(2)), "NAME");
}

TEST_F(TwoTone, DecodeEditorsOfAFreeRowOpenItsFirstToneAndEmptyingItKeepsTheRecord) {
    UseDecode(5, 1100, 1700, 2, "KEEP");
    auto m = Open();
    TwoToneDecodeTable& t = m->decode();
    EXPECT_EQ(t.Open({6, 3}), (GridCell{6, 1}));
    EXPECT_EQ(t.Open({6, 4}), (GridCell{6, 1}));
    Type(t, {5, 1}, "");
    t.Commit();
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(t.Cell(5, col), "");
    m->Ok();
    // Here a freed row keeps its name and response along with its tones, whereas the encode grid
    // clears the name.
    EXPECT_EQ(D(5).Valid, 0);
    EXPECT_EQ(D(5).FirstTone, 1100);
    EXPECT_EQ(D(5).SecondTone, 1700);
    EXPECT_EQ(D(5).Decode_ACK, 2);
    EXPECT_EQ(Name(D(5)), "KEEP");
}

TEST_F(TwoTone, AnEntryThatComesBackInUseShowsWhatItKept) {
    UseDecode(1, 1100, 1700, 1, "KEPT");
    UseEncode(1, 1100, 1700, "GONE");
    auto m = Open();
    Type(m->decode(), {1, 1}, "");
    m->decode().Commit();
    // Typing 1200 replaces the first tone alone, so the row shows its old 1700, response 1 and
    // name again. In the encode grid below, the name was cleared on freeing and stays empty.
    Type(m->decode(), {1, 1}, "1200");
    m->decode().Commit();
    EXPECT_EQ(m->decode().Cell(1, 2), "1700.0");
    EXPECT_EQ(m->decode().Cell(1, 3), Opt(60058));
    EXPECT_EQ(m->decode().Cell(1, 4), "KEPT");
    Type(m->encode(), {1, 1}, "");
    m->encode().Enter({2, 1});
    Type(m->encode(), {1, 1}, "1200");
    m->encode().Enter({2, 1});
    EXPECT_EQ(m->encode().Cell(1, 2), "1700.0");
    EXPECT_EQ(m->encode().Cell(1, 3), "");
}

// ---- OK and Cancel -------------------------------------------------------------------------------

TEST_F(TwoTone, CancelLeavesTheBytesAndOkRepairsReferencesOnce) {
    UseEncode(1, 1000, 0, "A");
    UseEncode(2, 1000, 0, "B");
    UseDecode(1, 1000, 0, 0, "D");
    // Ok would replace both values, Beep 2 by 0 and Tone1 3 by 5. If opening the window already
    // repaired them in place, the byte comparison below would fail.
    S().Beep = 2;
    S().Tone1 = 3;
    // The reference counts from 0, so 1 means the entry in row 2, the one freed below; Ok then
    // resets it to 0.
    cfg_.work.ChannelList[0].RPGRCODE_2T = 1;
    const TwoToneSettingsData settings = S();
    const auto decode = cfg_.work.TwoToneDecodeList;
    {
        // This model goes out of scope without Ok, which is all that cancelling takes.
        auto m = Open();
        Type(m->encode(), {2, 1}, "");
        m->encode().PressEnter();
        m->encode().Enter({3, 1});
        m->SetSideTone(true);
        m->Choose(kResetTimeList, 3);
        Type(m->decode(), {1, 4}, "X");
        m->decode().Commit();
    }
    EXPECT_EQ(std::memcmp(&S(), &settings, sizeof settings), 0);
    EXPECT_EQ(std::memcmp(&cfg_.work.TwoToneDecodeList, &decode, sizeof decode), 0);
    EXPECT_TRUE(redraw_.grids.empty());
    EXPECT_EQ(cfg_.work.ChannelList[0].RPGRCODE_2T, 1);

    auto m = Open();
    Type(m->encode(), {2, 1}, "");
    m->encode().PressEnter();
    // OK writes back an editor still open.
    Type(m->encode(), {3, 1}, "800");
    Type(m->decode(), {2, 1}, "900");
    m->Ok();
    EXPECT_EQ(redraw_.grids, std::vector<int>{0});
    EXPECT_EQ(E(2).Valid, 0);
    EXPECT_EQ(E(3).Valid, 1);
    EXPECT_EQ(D(2).Valid, 1);
    EXPECT_EQ(cfg_.work.ChannelList[0].RPGRCODE_2T, 0);
}

TEST_F(TwoTone, HostileLoadedValuesShowAndStoreWithoutACrash) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    UseEncode(1, nan, nan, "");
    UseEncode(2, -5, -1e300, "");
    // With one decimal, 1e308 is 311 characters long, far more than a buffer sized for ordinary
    // tones would hold.
    UseEncode(3, 1e308, std::numeric_limits<double>::infinity(), "");
    // Fills the name to its last unit, so there is no terminating zero and reading has to stop at
    // the array's length.
    for (char16_t& c : E(4).ToneShow.units) c = u'Z';
    E(4).Valid = -3;
    E(5).Valid = 0x7fff;
    UseDecode(1, nan, -nan, 255, "");
    // 0xD800 is the first half of a surrogate pair; without the second half it has no valid UTF-8
    // form, so the conversion meets malformed text.
    for (char16_t& c : D(2).ToneShow.units) c = 0xD800;
    D(2).Valid = 1;
    D(3).Valid = 1;
    D(3).Decode_ACK = 200;
    auto m = Open();
    for (int row = 1; row <= 24; ++row) {
        for (int col = 0; col <= 3; ++col) (void)m->encode().Cell(row, col);
        m->encode().Enter({row, 3});
    }
    for (int row = 1; row <= 16; ++row) {
        for (int col = 0; col <= 4; ++col) (void)m->decode().Cell(row, col);
        m->decode().Open({row, 3});
        m->decode().Commit();
    }
    EXPECT_EQ(m->decode().Cell(3, 3), Opt(60057));
    // Row 4 holds a full name, but a Valid of -3 does not count as in use, so its cell is empty.
    EXPECT_EQ(m->encode().Cell(4, 3), "");
    m->Ok();
    EXPECT_EQ(Name(E(5)), "");
}

}  // namespace
}  // namespace k230r
