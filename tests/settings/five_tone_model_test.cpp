/*
 * Drives the five-tone settings model the way its window would and checks what ends up in the
 * settings. A test fills the working configuration, opens a model on it, edits through the form,
 * the PTT ID boxes, the own ID box or the grid, and then calls Ok or drops the model. Edits gather
 * in the model's own copy, reachable as work(), and reach the settings when Ok succeeds. Opening a
 * second model afterwards shows how stored bytes are read back. Free functions for tone codes are
 * tested directly, since the grid, the own ID and Ok rest on the same rules for E as the repeat
 * tone.
 */
#include "settings/fivetone/five_tone.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "core/model/init_data.h"
#include "core/text/pub_fun.h"
#include "settings/fivetone/five_tone_codes.h"
#include "settings/fivetone/special_call.h"
#include "support/random_records.h"
#include "support/recording_redraw.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

using Editor = EncodeGridModel::Editor;

// Holds the configuration that the opened models write to on Ok, so a model must not outlive its
// fixture. Each test gets a new instance, with freshly initialised five-tone data.
class FiveTone : public ::testing::Test {
public:
    FiveTone() {
        InitFiveToneData(cfg_.work);
        // The first four channels count as in use, so that a test can let one refer to an encode
        // entry, as the reset test does with channel 0.
        for (int i = 0; i < 4; ++i) cfg_.work.ChannelList[static_cast<std::size_t>(i)].Valid = 1;
    }
    // The model takes up the settings as they are at this moment, so stored values have to be set
    // through S(), Id() or Use() before the call. Calling it again after Ok stands for reopening
    // the window.
    std::unique_ptr<FiveToneModel> Open() {
        return std::make_unique<FiveToneModel>(FiveToneServices{cfg_.work, texts_, redraw_});
    }
    // Expected labels are looked up by number instead of being written out, so the tests follow
    // the shipped texts.
    std::string Opt(long id) const { return texts_.GetLangTextNoFallBack(id, "OPTION"); }
    FiveToneSettingsData& S() { return cfg_.work.RadioSettings.FiveTone; }
    // Rows count from 1 as in the grid, while Info counts from 0: row 1 is Info[0]. Row 0 would
    // index far outside the array.
    FiveToneIdData& Id(int row) { return S().Info[static_cast<std::size_t>(row - 1)]; }
    // Without a count the text's length is stored. A given count may disagree with the text, as
    // records from files can: "12" with count 3 is shown as "12E".
    void Use(int row, const char* tones, int count = -1) {
        Id(row).Valid = 1;
        SetFixedText(Id(row).Tones, tones);
        Id(row).ToneCount = static_cast<Byte>(count < 0 ? std::strlen(tones) : count);
    }
    // Sets the stored own ID directly, without the compression and the row updates that
    // LeaveSelfId brings. An empty text gives count 0, which means no own ID.
    void SetSelfId(const char* id) {
        SetFixedText(S().UncodeTones, id);
        S().UncodeToneCount = static_cast<Byte>(std::strlen(id));
    }
    static std::string Code(const FiveToneIdData& e) { return FixedValue(e.Tones); }
    // Yes and No answer the question the grid asks before it resets a special call. The function
    // objects are static, so the returned references stay valid for as long as a test needs them.
    static const std::function<bool()>& Yes() {
        static const std::function<bool()> yes = [] { return true; };
        return yes;
    }
    static const std::function<bool()>& No() {
        static const std::function<bool()> no = [] { return false; };
        return no;
    }
    // Opens the editor of a cell, types a text and closes it, as leaving the cell does.
    static void Type(FiveToneModel& m, int row, int col, const char* text) {
        // Passing No keeps a special call from being reset by accident: its code cell would then
        // open no editor and this check would fail. A failed ASSERT leaves only this helper, and
        // the calling test goes on.
        ASSERT_NE(m.grid().Open({row, col}, No()), Editor::None);
        m.grid().SetEditorText(text);
        m.grid().Close();
    }
    // Compares raw bytes, so a change in a field that no control shows is noticed as well.
    bool Same(const FiveToneSettingsData& a, const FiveToneSettingsData& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    LanguageTexts texts_{ShippedTexts()};
    Configuration cfg_;
    // Collects the grids the model asks to have redrawn. The list holds one 0 after a successful
    // Ok and stays empty after a cancel or a refused Ok.
    RecordingRedraw redraw_;
};

// ---- General settings --------------------------------------------------------------------------

TEST_F(FiveTone, ANewDataSetShowsItsDefaultsAndOkLeavesItsBytes) {
    // A copy, not a reference, because Ok overwrites the settings it is compared with.
    const FiveToneSettingsData before = S();
    auto m = Open();
    const SettingsForm& f = m->form();
    EXPECT_EQ(f.Position(k5ToneDecodeResponse), 0);
    EXPECT_EQ(f.Text(k5ToneDecodeResponse), Opt(60057));
    EXPECT_EQ(f.Text(k5ToneDecodeStandard), "ZVEI1");
    EXPECT_EQ(f.Text(k5ToneDecodeToneTime), "70");
    EXPECT_EQ(f.Text(k5TonePretime), "200");
    EXPECT_EQ(f.Text(k5ToneResetTime), "10");
    EXPECT_EQ(f.Text(k5ToneTimeLapse), "200");
    EXPECT_EQ(f.Text(k5TonePauseTime), "10");
    EXPECT_EQ(f.Text(k5ToneFirstDelay), "200");
    EXPECT_EQ(f.Position(k5ToneStopCode), 0);
    EXPECT_EQ(f.Text(k5ToneStopTime), "200");
    // Stop code position 0 means no stop code, so the stop time keeps showing its stored value but
    // cannot be changed.
    EXPECT_FALSE(f.Combo(k5ToneStopTime).enabled);
    EXPECT_EQ(f.Text(k5ToneDecodeTime), "20");
    EXPECT_EQ(f.Text(k5ToneFirstDelayAfterStop), "0");
    EXPECT_FALSE(m->SideTone());
    EXPECT_EQ(m->InfoText().substr(0, 5), "ZVEI1");
    EXPECT_EQ(m->grid().Cell(7, 3), "ZVEI1");
    EXPECT_EQ(m->grid().Cell(7, 4), "70");
    // PttLength is a position in a list that starts at 30 ms, so 70 ms sits at position 40.
    EXPECT_EQ(m->PttLength(0) + 30, 70);
    ASSERT_TRUE(m->Ok().stored);
    // The new data set's PTT ID codes hold no tone length (0), which shows as 70 and is stored so.
    FiveToneSettingsData expected = before;
    expected.InfoStart.ToneLong = 70;
    expected.InfoEnd.ToneLong = 70;
    EXPECT_TRUE(Same(S(), expected));
    EXPECT_EQ(redraw_.grids, std::vector<int>{0});
    // A second opening stores every byte as it is.
    const FiveToneSettingsData once = S();
    // The first Ok has already brought the values into range, so a second one must change nothing.
    ASSERT_TRUE(Open()->Ok().stored);
    EXPECT_TRUE(Same(S(), once));
}

TEST_F(FiveTone, StoredValuesNothingShowsAreNormalisedOnOkOnly) {
    // One stored value and its expected result: set plants the raw value before the model opens,
    // stored judges the settings after Ok. Lambdas without captures convert to these plain
    // function pointers.
    struct Case {
        const char* what;
        void (*set)(FiveToneSettingsData&);
        bool (*stored)(const FiveToneSettingsData&);
    };
    // Many cases sit at the edge of a list. Pause 4 and 76 lie outside the items and become 0,
    // while 5 stays; tone times 29 and 101 become 70, while 30 and 100 stay. Of the flags 0xFFFF
    // the low seven bits remain, 0x007F.
    const Case cases[] = {
        {"pause 1", [](auto& s) { s.LockOutTM = 1; }, [](const auto& s) { return s.LockOutTM == 0; }},
        {"pause 4", [](auto& s) { s.LockOutTM = 4; }, [](const auto& s) { return s.LockOutTM == 0; }},
        {"pause 76", [](auto& s) { s.LockOutTM = 76; }, [](const auto& s) { return s.LockOutTM == 0; }},
        {"pause 255", [](auto& s) { s.LockOutTM = 255; }, [](const auto& s) { return s.LockOutTM == 0; }},
        {"pause 5", [](auto& s) { s.LockOutTM = 5; }, [](const auto& s) { return s.LockOutTM == 5; }},
        {"pretime 0", [](auto& s) { s.EncodeDelay = 0; }, [](const auto& s) { return s.EncodeDelay == 1; }},
        {"time-lapse 0", [](auto& s) { s.EndTM = 0; }, [](const auto& s) { return s.EndTM == 1; }},
        {"first delay 0", [](auto& s) { s.FirstDelay = 0; }, [](const auto& s) { return s.FirstDelay == 1; }},
        {"decode time 201", [](auto& s) { s.DecodeTime = 201; }, [](const auto& s) { return s.DecodeTime == 0; }},
        {"after stop 251", [](auto& s) { s.FirstDelayAfterStop = 251; }, [](const auto& s) { return s.FirstDelayAfterStop == 0; }},
        {"reset 251", [](auto& s) { s.UncodeResetTime = 251; }, [](const auto& s) { return s.UncodeResetTime == 0; }},
        {"stop code 14", [](auto& s) { s.StopTimeCode = 14; }, [](const auto& s) { return s.StopTimeCode == 0; }},
        {"stop code F", [](auto& s) { s.StopTimeCode = 15; }, [](const auto& s) { return s.StopTimeCode == 15; }},
        {"tone time 29", [](auto& s) { s.UncodeToneLong = 29; }, [](const auto& s) { return s.UncodeToneLong == 70; }},
        {"tone time 101", [](auto& s) { s.UncodeToneLong = 101; }, [](const auto& s) { return s.UncodeToneLong == 70; }},
        {"tone time 30", [](auto& s) { s.UncodeToneLong = 30; }, [](const auto& s) { return s.UncodeToneLong == 30; }},
        {"tone time 100", [](auto& s) { s.UncodeToneLong = 100; }, [](const auto& s) { return s.UncodeToneLong == 100; }},
        {"flags", [](auto& s) { s.UncodeCheckBits = static_cast<Integer>(0xFFFF); },
         [](const auto& s) { return s.UncodeCheckBits == 0x007F; }},
        {"side tone 5", [](auto& s) { s.Beep = 5; }, [](const auto& s) { return s.Beep == 1; }},
        {"encode flag 3", [](auto& s) { s.Encode_Check2 = 3; }, [](const auto& s) { return s.Encode_Check2 == 1; }},
        {"response 3", [](auto& s) { s.UncodeAck = 3; }, [](const auto& s) { return s.UncodeAck == 0; }},
        {"standard 15", [](auto& s) { s.UncodeToneSet = 15; }, [](const auto& s) { return s.UncodeToneSet == 0; }},
        {"row standard 15",
         [](auto& s) {
             s.Info[3].Valid = 1;
             SetFixedText(s.Info[3].Tones, "12");
             s.Info[3].ToneCount = 2;
             s.Info[3].ToneSet = 15;
         },
         [](const auto& s) { return s.Info[3].ToneSet == 0; }},
        {"row tone length 20",
         [](auto& s) {
             s.Info[3].Valid = 1;
             SetFixedText(s.Info[3].Tones, "12");
             s.Info[3].ToneCount = 2;
             s.Info[3].ToneLong = 20;
         },
         [](const auto& s) { return s.Info[3].ToneLong == 70; }},
        {"PTT standard 15", [](auto& s) { s.InfoEnd.ToneSet = 15; }, [](const auto& s) { return s.InfoEnd.ToneSet == 0; }},
    };
    for (const Case& c : cases) {
        // Starting from new data for each case keeps one planted value from influencing the next.
        InitFiveToneData(cfg_.work);
        c.set(S());
        const FiveToneSettingsData loaded = S();
        auto m = Open();
        // Opening must not write the corrected value back; a user who only looks and cancels keeps
        // the stored bytes.
        EXPECT_TRUE(Same(S(), loaded)) << c.what;
        ASSERT_TRUE(m->Ok().stored) << c.what;
        EXPECT_TRUE(c.stored(S())) << c.what;
    }
    InitFiveToneData(cfg_.work);
    // Code 14 is no item of the stop code list and shows as none, so the stop time is disabled.
    // Code 12 is the item "C" and enables it.
    S().StopTimeCode = 14;
    EXPECT_FALSE(Open()->form().Combo(k5ToneStopTime).enabled);
    S().StopTimeCode = 12;
    auto m = Open();
    EXPECT_TRUE(m->form().Combo(k5ToneStopTime).enabled);
    EXPECT_EQ(m->form().Text(k5ToneStopCode), "C");
}

TEST_F(FiveTone, DecodeStandardSetsItsToneTimeAndStopCodeTheStopTime) {
    S().UncodeToneLong = 45;
    S().UncodeToneSet = 14;  // EIA, with a tone time of its own stored
    auto m = Open();
    // Opening keeps the stored 45, although EIA's own tone time is 33. Only picking a standard
    // replaces it.
    EXPECT_EQ(m->form().Text(k5ToneDecodeToneTime), "45");
    m->Choose(k5ToneDecodeStandard, 6);  // CCIR1
    EXPECT_EQ(m->form().Text(k5ToneDecodeToneTime), "100");
    EXPECT_EQ(m->InfoText().substr(0, 5), "CCIR1");
    // Going back to EIA gives its 33 and not the 45 that was stored at first.
    m->Choose(k5ToneDecodeStandard, 14);
    EXPECT_EQ(m->form().Text(k5ToneDecodeToneTime), "33");
    EXPECT_EQ(m->InfoText().substr(0, 3), "EIA");
    m->Choose(k5ToneStopCode, 2);
    EXPECT_TRUE(m->form().Combo(k5ToneStopTime).enabled);
    // A stop time picked while a stop code is set survives the return to no stop code: the box is
    // disabled, but position 7 is still stored as 7.
    m->Choose(k5ToneStopTime, 7);
    m->Choose(k5ToneStopCode, 0);
    EXPECT_FALSE(m->form().Combo(k5ToneStopTime).enabled);
    // The flag number is a bit number, so flag 2 is stored as 1 << 2, which is 4.
    m->SetDecodeFlag(2, true);
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(S().UncodeToneSet, 14);
    EXPECT_EQ(S().UncodeToneLong, 33);
    EXPECT_EQ(S().StopTimeCode, 0);
    EXPECT_EQ(S().StopTime, 7);
    EXPECT_EQ(S().UncodeCheckBits, 4);
}

TEST_F(FiveTone, PttIdStandardsSetTheirToneLengthAndBoxesTakeCompressedCodes) {
    S().InfoStart.ToneSet = 3;
    S().InfoStart.ToneLong = 55;
    SetFixedText(S().InfoStart.Tones, "1234");
    // The count exceeds the four stored digits by two, and each missing place is shown as E,
    // giving "1234EE". Ok then stores the text in that longer form.
    S().InfoStart.ToneCount = 6;
    auto m = Open();
    EXPECT_EQ(m->PttCodeText(0), "1234EE");
    EXPECT_EQ(m->PttLength(0) + 30, 55);
    // Pairs of a standard's position and the tone length in ms that picking it must bring,
    // replacing the stored 55. The last pick, position 9, is EEA with 40 ms, which the information
    // text and the stored values show further down.
    const std::pair<int, int> picks[] = {{14, 33}, {7, 70}, {6, 100}, {9, 40}};
    for (const auto& [standard, length] : picks) {
        m->ChoosePttStandard(0, standard);
        EXPECT_EQ(m->Lengths()[static_cast<std::size_t>(m->PttLength(0))], std::to_string(length));
    }
    EXPECT_EQ(m->InfoText().substr(0, 3), "EEA");
    // Box 0 is InfoStart and box 1 is InfoEnd. Compression belongs to leaving the box, so the text
    // is read after LeavePttCode: in "1123" the second 1 becomes E, which gives "1E23".
    m->SetPttCodeText(1, "1123");
    m->LeavePttCode(1);
    EXPECT_EQ(m->PttCodeText(1), "1E23");
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(Code(S().InfoEnd), "1E23");
    EXPECT_EQ(S().InfoEnd.ToneCount, 4);
    EXPECT_EQ(S().InfoStart.ToneSet, 9);
    EXPECT_EQ(S().InfoStart.ToneLong, 40);
    EXPECT_EQ(Code(S().InfoStart), "1234EE");
}

TEST_F(FiveTone, CancelLeavesTheSettingsAsTheyWere) {
    Use(2, "E6SelfID");
    const FiveToneSettingsData before = S();
    {
        auto m = Open();
        m->Choose(k5TonePretime, 9);
        m->SetSelfIdText("11223");
        m->LeaveSelfId();
        Type(*m, 1, 2, "a11b");
        m->PrepareSpecialCall(1);
        m->work().InfoStart.Valid = 1;  // as the composer writes
        m->ChoosePttStandard(1, 5);
    }
    EXPECT_TRUE(Same(S(), before));
    EXPECT_TRUE(redraw_.grids.empty());
}

// ---- Codes -------------------------------------------------------------------------------------

TEST(FiveToneCodes, RepeatTonesReadAndCodesShowAsStored) {
    // Positions count from 1. From position 3 the code reads 1, E, 3, E, 5, and an E after a digit
    // reads as that digit again, giving "11335". The digit before each E is taken from the stored
    // text.
    EXPECT_EQ(Mid5ToneNoE("E11E3E5E4142", 3, 5), "11335");
    // Fewer characters than asked for are left from position 10, so the result is just shorter.
    EXPECT_EQ(Mid5ToneNoE("E11E3E5E4142", 10, 5), "142");
    // The first E repeats the 1, but the second follows another E and stays E. An E with nothing
    // before it stays E as well.
    EXPECT_EQ(Mid5ToneNoE("1EE", 1, 3), "11E");
    EXPECT_EQ(Mid5ToneNoE("E", 1, 3), "E");
    EXPECT_EQ(Mid5ToneNoE("", 3, 5), "");
    // The count rules over the text: places beyond the text are filled with E, surplus characters
    // are cut off, and count 0 shows nothing.
    EXPECT_EQ(ShownToneCode("12", 3), "12E");
    EXPECT_EQ(ShownToneCode("1234", 2), "12");
    EXPECT_EQ(ShownToneCode("12", 0), "");
    struct Store {
        const char* code;
        const char* selfId;
        const char* stored;
    };
    // SelfID is replaced by the own ID and the result is compressed: "12345SelfID" with "11223"
    // becomes "1234511223", then "123451E2E3". After E6 or E2 whatever follows gives way to the
    // own ID, or to nothing if there is none. Three equal digits alternate, "111" to "1E1", while
    // the two-digit "11" stays. Without an own ID the placeholder remains, which is what Ok looks
    // out for.
    const Store stores[] = {
        {"12345SelfID", "11223", "123451E2E3"}, {"12345A11223", "11223", "12345A1E2E3"}, {"11", "11223", "11"},
        {"E6999", "11223", "E61E2E3"},         {"E212345", "54321", "E254321"},        {"1234512345", "54321", "1234512345"},
        {"E2123", "", "E2"},                   {"E6", "", "E6"},                       {"1SelfID", "", "1SelfID"},
        {"11223", "", "1E2E3"},                {"111", "", "1E1"},
    };
    for (const Store& s : stores) EXPECT_EQ(StoreEncodeCode(s.code, s.selfId), s.stored) << s.code;
}

TEST_F(FiveTone, TheOwnIdGoesIntoTheCodesOnOkAndWhenItChanges) {
    SetSelfId("11223");
    Use(1, "12345SelfID");
    Use(2, "12345A11223");
    Use(3, "11");
    Use(4, "E6");
    ASSERT_TRUE(Open()->Ok().stored);
    EXPECT_EQ(Code(Id(1)), "123451E2E3");
    // The count follows the replaced and compressed text: eleven characters went in, ten are
    // stored.
    EXPECT_EQ(Id(1).ToneCount, 10);
    EXPECT_EQ(Code(Id(2)), "12345A1E2E3");
    EXPECT_EQ(Code(Id(3)), "11");

    InitFiveToneData(cfg_.work);
    SetSelfId("12345");
    // Row 1 carries the own ID behind E2 and must follow its change. Row 2 merely contains the
    // same digits in an ordinary code, so it must keep them.
    Use(1, "E212345");
    Use(2, "1234512345");
    SetFixedText(S().InfoStart.Tones, "11223");
    S().InfoStart.ToneCount = 5;
    auto m = Open();
    m->SetSelfIdText("54321");
    // Leaving the box applies the new ID to the rows and compresses the PTT ID codes at once,
    // before any Ok.
    m->LeaveSelfId();
    EXPECT_EQ(m->grid().Cell(1, 2), "E254321");
    EXPECT_EQ(m->grid().Cell(2, 2), "1234512345");
    EXPECT_EQ(m->PttCodeText(0), "1E2E3");
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(Code(Id(1)), "E254321");
    EXPECT_EQ(Code(S().InfoStart), "1E2E3");
    EXPECT_EQ(FixedValue(S().UncodeTones), "54321");
    EXPECT_EQ(S().UncodeToneCount, 5);
}

TEST_F(FiveTone, RowsShowTheirCodeOrTheirSpecialCall) {
    Use(1, "12", 3);
    Use(2, "1234", 2);
    // Reads as E1, the called ID 12345, the separator A, and the hex pairs 41 and 42, which are
    // the characters A and B.
    Use(3, "E112345A4142");
    Use(4, "E612345");
    Use(5, "E11234");  // too short for a data call
    Use(6, "E61");
    Use(7, "E112345AG14");  // a bad pair, and half a pair
    Use(8, "E11", 60);     // a count past 40 reads 0
    Id(9).ToneLong = 0;
    Use(10, "1");
    Id(10).ToneLong = 0;
    auto m = Open();
    const EncodeGridModel& g = m->grid();
    EXPECT_EQ(g.Cell(1, 2), "12E");
    EXPECT_EQ(g.Cell(2, 2), "12");
    EXPECT_EQ(g.Cell(3, 1), Opt(60073));
    EXPECT_EQ(g.Cell(3, 2), "12345        " + Opt(60084) + "AB");
    EXPECT_EQ(g.Cell(4, 1), "PTTID");
    EXPECT_EQ(g.Cell(4, 2), "");
    EXPECT_EQ(g.Cell(5, 1), "");
    EXPECT_EQ(g.Cell(5, 2), "E11234");
    EXPECT_EQ(g.Cell(6, 2), "E61");
    // G1 is not a hex pair and shows as a question mark; the lone 4 after it is dropped.
    EXPECT_EQ(g.Cell(7, 2), "12345        " + Opt(60084) + "?");
    EXPECT_EQ(g.Cell(8, 2), "");
    EXPECT_EQ(g.Cell(9, 4), "70");
    EXPECT_EQ(g.Cell(10, 4), "70");
    // A row without a code still shows its standard, but no type, code or name. Joining the cells
    // tests them at once, as the sum is empty only if each part is.
    EXPECT_EQ(g.Cell(11, 1) + g.Cell(11, 2) + g.Cell(11, 5), "");
    EXPECT_EQ(g.Cell(11, 3), "ZVEI1");
    // Row 0 is the title and 101 lies past the last entry; both give an empty text instead of
    // reading outside the entries.
    EXPECT_EQ(g.Cell(0, 0) + g.Cell(101, 2), "");
    EXPECT_EQ(g.Cell(100, 0), "100");
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(Id(10).ToneLong, 70);
    // Entry 9 holds no code, yet its tone length is corrected as well.
    EXPECT_EQ(Id(9).ToneLong, 70);
    // The loaded count was 3. Ok sets it to the length of the stored text "12", so the E shown on
    // screen is not kept for an encode row.
    EXPECT_EQ(Id(1).ToneCount, 2);
}

// A data call is "E1", the five digits of the called ID, a separator and the message's hex pairs.
// The composer writes the called ID as long as the own ID, so with an own ID of 6 or 7 digits the
// ID is that long: the row the composer wrote shows that ID and that message again.
TEST_F(FiveTone, DataCallsSplitAfterTheCalledId) {
    struct Case {
        const char* selfId;
        const char* stored;  // "" composes a call to `called` with the message "HI"
        const char* called;
        const char* message;
    };
    // A short own ID, or none, still leaves five digits for the called ID. From six digits on the
    // called ID has the own ID's length, so the same kind of record splits one or two places
    // later.
    const Case cases[] = {
        {"", "E112345A4142", "12345", "AB"},
        {"123", "E112345A4142", "12345", "AB"},
        {"54321", "E112345A4142", "12345", "AB"},
        {"54321", "", "12345", "HI"},
        {"654321", "", "123456", "HI"},
        {"7654321", "", "1234567", "HI"},
        {"7654321", "E11234567A4142", "1234567", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selfId) + " " + c.stored);
        InitFiveToneData(cfg_.work);
        SetSelfId(c.selfId);
        if (*c.stored != 0) Use(1, c.stored);
        {
            auto m = Open();
            if (*c.stored == 0) {
                // The model has to be prepared before the composer is built on it. The composer
                // then writes row 1 into the model's copy, and the model's own Ok carries it into
                // the settings.
                m->PrepareSpecialCall(kSpecialToEncodeId);
                SpecialCallModel composer(*m, 1, texts_);
                composer.SetIdText(0, c.called);
                composer.SetMessage("HI");
                ASSERT_TRUE(composer.Ok().done);
            }
            ASSERT_TRUE(m->Ok().stored);
        }
        auto m = Open();
        EXPECT_EQ(m->grid().Cell(1, 1), Opt(60073));
        EXPECT_EQ(m->grid().Cell(1, 2), std::string(c.called) + "        " + Opt(60084) + c.message);
    }
    // Too short to hold a 7-digit ID and its separator: an ordinary code.
    InitFiveToneData(cfg_.work);
    SetSelfId("1234567");
    // With a seven-digit own ID a data call needs at least ten characters: two for E1, seven
    // digits and the separator. This code has nine.
    Use(2, "E112345A4");
    auto m = Open();
    EXPECT_EQ(m->grid().Cell(2, 1), "");
    EXPECT_EQ(m->grid().Cell(2, 2), "E112345A4");
}

TEST_F(FiveTone, ASelfIdPlaceholderWithoutAnOwnIdRefusesOk) {
    Use(1, "12345SelfID");
    const FiveToneSettingsData before = S();
    auto m = Open();
    // The row still asks for the own ID and there is none to put in. Ok reports which message to
    // show and must leave the settings untouched, including the rows it could have converted.
    const FiveToneOkResult refused = m->Ok();
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.messageId, kSelfIdMissingText);
    EXPECT_FALSE(texts_.GetLangText(kSelfIdMissingText, "OTHER").empty());
    EXPECT_TRUE(Same(S(), before));
    // The same model can go on after a refusal: once an own ID is entered, the next Ok stores.
    m->SetSelfIdText("11223");
    m->LeaveSelfId();
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(Code(Id(1)), "123451E2E3");
}

TEST_F(FiveTone, TheInformationStepRunsBetweenStoringAndTheCopy) {
    auto m = Open();
    std::vector<std::string> steps;
    // The step receives the working copy, so what it writes here is what the check sees, and it
    // reaches the settings only if the check passes.
    m->infoStep.storeShown = [&](FiveToneSettingsData& w) {
        steps.push_back("store");
        w.InfoCode[2].CodeType = 3;
    };
    bool pass = false;
    m->infoStep.check = [&](const FiveToneSettingsData& w) {
        steps.push_back("check");
        EXPECT_EQ(w.InfoCode[2].CodeType, 3);
        return pass;
    };
    EXPECT_FALSE(m->Ok().stored);
    // The refused Ok has changed the working copy but not the settings, and asked for no redraw.
    EXPECT_EQ(S().InfoCode[2].CodeType, 0);
    EXPECT_TRUE(redraw_.grids.empty());
    pass = true;
    EXPECT_TRUE(m->Ok().stored);
    EXPECT_EQ(S().InfoCode[2].CodeType, 3);
    // A second Ok runs both parts again, because the user may have changed something after the
    // refusal.
    EXPECT_EQ(steps, (std::vector<std::string>{"store", "check", "store", "check"}));
}

// ---- Grid editing ------------------------------------------------------------------------------

TEST_F(FiveTone, TheCodeEditorStoresCompressedCodesAndFreesEmptiedOnes) {
    auto m = Open();
    EncodeGridModel& g = m->grid();
    // Typing a code into a free row also takes the entry into use: Valid becomes 1 and the count
    // is that of the compressed text.
    Type(*m, 3, 2, "A11B");
    EXPECT_EQ(g.Cell(3, 2), "A1EB");
    EXPECT_EQ(Code(m->work().Info[2]), "A1EB");
    EXPECT_EQ(m->work().Info[2].ToneCount, 4);
    EXPECT_EQ(m->work().Info[2].Valid, 1);
    // Another cell first, so that the code cell opens again.
    EXPECT_EQ(g.Open({3, 5}, No()), Editor::Name);
    g.SetEditorText("Base  ");
    g.Close();
    // Trailing blanks of a name are not kept.
    EXPECT_EQ(FixedValue(m->work().Info[2].ToneShow), "Base");
    // Emptying the code frees the entry, since an entry is in use only through its code.
    Type(*m, 3, 2, "");
    EXPECT_EQ(m->work().Info[2].Valid, 0);
    EXPECT_EQ(m->work().Info[2].ToneCount, 0);
    EXPECT_EQ(g.Cell(3, 5), "Base");  // until shown again
}

TEST_F(FiveTone, WhichCellsOpenAnEditor) {
    Use(1, "E612345");
    Use(2, "123");
    auto m = Open();
    EncodeGridModel& g = m->grid();
    EXPECT_EQ(g.Open({3, 3}, No()), Editor::None);  // a row without a code
    EXPECT_EQ(g.Open({3, 5}, No()), Editor::None);
    EXPECT_EQ(g.Open({1, 4}, No()), Editor::Length);  // a PTT ID call row
    EXPECT_EQ(g.Open({2, 0}, No()), Editor::None);
    EXPECT_EQ(g.Open({2, 3}, No()), Editor::Standard);
    g.Close();
    EXPECT_EQ(g.Open({2, 3}, No()), Editor::None);  // the same cell again after it closed
    EXPECT_EQ(g.Open({2, 2}, No()), Editor::Code);
    EXPECT_EQ(g.EditorText(), "123");
    // This also closes the open code editor, and since the cell is forgotten, the same cell opens
    // again on the next try.
    m->PrepareSpecialCall(0);  // the Special button forgets the code cell
    EXPECT_EQ(g.OpenEditor(), Editor::None);
    EXPECT_EQ(g.Open({2, 2}, No()), Editor::Code);
    EXPECT_EQ(g.Open({0, 2}, No()), Editor::None);
    EXPECT_EQ(g.Open({101, 2}, No()), Editor::None);
}

TEST_F(FiveTone, ResettingASpecialCallAsksAndFreesTheEntry) {
    Use(1, "E612345");
    Use(2, "E612345");
    // The channel refers to entries from 0, so 1 means grid row 2.
    cfg_.work.ChannelList[0].RPGRCODE_5T = 1;  // entry 2
    auto m = Open();
    EncodeGridModel& g = m->grid();
    int asked = 0;
    // A refusal must leave the call in place, and the question must come exactly once.
    EXPECT_EQ(g.Open({1, 2}, [&] { ++asked; return false; }), Editor::None);
    EXPECT_EQ(g.Cell(1, 1), "PTTID");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g.Open({1, 2}, Yes()), Editor::Code);
    EXPECT_EQ(g.Cell(1, 1) + g.Cell(1, 2) + g.EditorText(), "");
    EXPECT_EQ(m->work().Info[0].Valid, 0);
    g.Close();
    // The cell opened last: the reset frees the entry although no editor opens.
    EXPECT_EQ(g.Open({2, 2}, No()), Editor::None);
    EXPECT_EQ(g.Open({2, 4}, No()), Editor::Length);
    g.Close();
    m->PrepareSpecialCall(0);
    // A refused reset does not become the cell opened last. That is still {2, 4}, which is why the
    // next line cannot open it although it opened before.
    EXPECT_EQ(g.Open({2, 2}, No()), Editor::None);
    EXPECT_EQ(g.Open({2, 4}, No()), Editor::None);  // not forgotten: no code editor was open
    // Opening the name cell takes over the place of the cell opened last, so that the others in
    // this row can open again.
    EXPECT_EQ(g.Open({2, 5}, No()), Editor::Name);
    g.Close();
    EXPECT_EQ(g.Open({2, 2}, Yes()), Editor::Code);
    g.Close();
    // The reset has freed the entry, and a row without a code has no tone length to edit.
    EXPECT_EQ(g.Open({2, 4}, Yes()), Editor::None);
    EXPECT_EQ(m->work().Info[1].Valid, 0);
    ASSERT_TRUE(m->Ok().stored);
    // After Ok the channel no longer points to the freed entry; its reference is back at 0.
    EXPECT_EQ(cfg_.work.ChannelList[0].RPGRCODE_5T, 0);
}

TEST_F(FiveTone, StandardsSetTheToneLengthWhenPickedOnly) {
    Use(1, "123");
    Id(1).ToneSet = 14;
    Id(1).ToneLong = 45;
    auto m = Open();
    EncodeGridModel& g = m->grid();
    EXPECT_EQ(g.Open({1, 3}, No()), Editor::Standard);
    EXPECT_EQ(g.EditorPosition(), 14);
    // Closing the list without a choice must not bring the standard's length, so 45 stays.
    g.Close();
    EXPECT_EQ(g.Cell(1, 4), "45");
    EXPECT_EQ(g.Open({1, 4}, No()), Editor::Length);
    EXPECT_EQ(g.Lengths()[static_cast<std::size_t>(g.EditorPosition())], "45");
    g.Close();
    EXPECT_EQ(g.Open({1, 3}, No()), Editor::Standard);
    // Picking the standard that is already set counts as a pick and replaces 45 by EIA's 33.
    g.ChooseStandard(14);
    EXPECT_EQ(g.Cell(1, 4), "33");
    EXPECT_EQ(m->work().Info[0].ToneLong, 33);
    EXPECT_EQ(m->InfoText().substr(0, 3), "EIA");
    g.ChooseStandard(6);
    EXPECT_EQ(g.Cell(1, 4), "100");
    g.Close();
    EXPECT_EQ(g.Cell(1, 3), "CCIR1");
    EXPECT_EQ(m->work().Info[0].ToneSet, 6);
    EXPECT_EQ(g.Open({1, 4}, No()), Editor::Length);
    // Position 5 in the list starting at 30 is 35 ms. The editor is left open on purpose, so the
    // value has to arrive through Ok.
    g.ChooseLength(5);
    // OK writes the open editor back first.
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(Id(1).ToneLong, 35);
    EXPECT_EQ(Id(1).ToneSet, 6);
}

TEST_F(FiveTone, EnterMovesTheCurrentCellAndKeepsTheEditor) {
    Use(100, "12");
    auto m = Open();
    EncodeGridModel& g = m->grid();
    ASSERT_EQ(g.Open({100, 2}, No()), Editor::Code);
    // Enter goes on to the standard when the code has text. With an empty code there is nothing
    // more to fill in, so it goes to the code cell of the next row, and row 100 wraps to row 1.
    EXPECT_EQ(g.PressEnter({100, 2}), (EncodeCell{100, 3}));
    g.SetEditorText("");
    EXPECT_EQ(g.PressEnter({100, 2}), (EncodeCell{1, 2}));
    EXPECT_EQ(g.OpenEditor(), Editor::Code);
    // The code is put back because the row's other cells open only while it has one.
    g.SetEditorText("12");
    g.Close();
    ASSERT_EQ(g.Open({100, 4}, No()), Editor::Length);
    EXPECT_EQ(g.PressEnter({100, 4}), (EncodeCell{1, 2}));
    g.Close();
    ASSERT_EQ(g.Open({100, 5}, No()), Editor::Name);
    EXPECT_EQ(g.PressEnter({100, 5}), (EncodeCell{1, 1}));
    g.Close();
    ASSERT_EQ(g.Open({100, 3}, No()), Editor::Standard);
    EXPECT_EQ(g.PressEnter({100, 3}), (EncodeCell{100, 4}));
}

TEST_F(FiveTone, OddRecordsFromFilesShowWithoutHarm) {
    // Random bytes in every entry: nothing shows past a list, and the configuration is left alone
    // until OK.
    std::mt19937 random(49);
    // The generator has a fixed seed, so a failing round comes back with the same bytes on every
    // run.
    for (int round = 0; round < 20; ++round) {
        auto* bytes = reinterpret_cast<unsigned char*>(&S());
        for (std::size_t i = 0; i < sizeof(FiveToneSettingsData); ++i) bytes[i] = static_cast<unsigned char>(random());
        // No kill, stun or wake entries, whose check would refuse OK.
        for (FiveToneInfoCodeData& e : S().InfoCode) e.CodeType = 0;
        const FiveToneSettingsData loaded = S();
        auto m = Open();
        EXPECT_TRUE(Same(S(), loaded));
        for (int row = 1; row <= EncodeGridModel::kRows; ++row) {
            for (int col = 0; col < EncodeGridModel::kColumns; ++col) static_cast<void>(m->grid().Cell(row, col));
            // The column changes with the row, which tries the different editors, and Yes lets
            // special calls among the random codes be reset.
            m->grid().Open({row, row % 6}, Yes());
        }
        m->SetSelfIdText("");
        m->LeaveSelfId();
        // The result is not looked at, but a refused Ok would leave the random bytes where the
        // limits below are checked.
        m->Ok();
        EXPECT_LE(S().UncodeToneSet, 14);
        EXPECT_LE(S().UncodeAck, 2);
        EXPECT_LE(S().InfoStart.ToneSet, 14);
        for (const FiveToneIdData& e : S().Info) EXPECT_LE(e.ToneSet, 14);
    }
}

}  // namespace
}  // namespace k230r
