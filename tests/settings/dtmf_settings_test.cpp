/*
 * Drives the DTMF settings model without a window. A typical test plants raw values in the working
 * record, opens a model on it, reads what the form shows, edits through the model and checks what
 * Ok() writes back. The model keeps its edits to itself until Ok() succeeds, so dropping it stands
 * for Cancel. The record holds E and F where the boxes show * and #. The key filter and the string
 * helpers for composed codes need no model and are checked directly.
 */
#include "settings/dtmf/dtmf_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/dtmf/composed_codes.h"
#include "support/recording_redraw.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

using namespace dtmf;

// The models a test opens share one record and one redraw recorder, so a second model sees what
// the first one stored. Both are fixture members and so outlive the local models that write to
// them.
class Dtmf : public ::testing::Test {
public:
    std::unique_ptr<DtmfModel> Open() { return std::make_unique<DtmfModel>(cfg_.work, texts_, redraw_); }
    DtmfSettingsData& D() { return cfg_.work.RadioSettings.Dtmf; }
    // Text and length are independent here, so a test can store a length that disagrees with the
    // text, such as "12E" with 99.
    static void SetCode(DtmfCodeData& code, std::u16string_view stored, Integer length) {
        code.Code.assign(stored);
        code.Length = length;
    }
    static std::vector<std::string> Texts(const SettingsForm& form, int index) {
        std::vector<std::string> out;
        for (const ComboEntry& e : form.Combo(index).list.Entries()) out.push_back(e.text);
        return out;
    }

    LanguageTexts texts_{ShippedTexts()};
    Configuration cfg_;
    RecordingRedraw redraw_;
};

TEST_F(Dtmf, OpeningCorrectsOnlyTheWorkingCopyAndOkStoresTheCorrections) {
    // The values down to PTTID are out of range and fall back to a fixed choice. LOCKOUTTM 100
    // fits under DECTM 200, so these two survive.
    D().Speed = 7;
    D().UncodeAck = 5;
    D().EncodeDelay = 300;
    D().TM = 0;
    D().InterCode = 3;
    D().GroupCode = 0;
    D().Beep = 2;
    D().PTTID = 10;
    D().LOCKOUTTM = 100;
    D().DECTM = 200;
    // One character that is no key rejects the whole ID: the box opens empty instead of showing 4,
    // and OK stores 000.
    D().ID.assign(u"4x");
    SetCode(D().Kill, u"0123456789ABCDEF", 16);  // 16 keys in a 14-key box
    // The length is cut from 99 to 16 and the missing characters show as blanks, so the box holds
    // 12* and 13 blanks.
    SetCode(D().EncInfo[0], u"12E", 99);
    const RadioSettingsData before = cfg_.work.RadioSettings;
    {
        auto cancelled = Open();
        EXPECT_EQ(cancelled->form().Position(kSpeed), 0);
    }
    EXPECT_TRUE(cfg_.work.RadioSettings == before) << "Cancel leaves the record as it was";

    auto model = Open();
    // TM 0 is raised to 1, which the list shows as 10: the items are ten times the stored number.
    EXPECT_EQ(model->form().Text(kPretime), "10");
    EXPECT_EQ(model->form().Text(kPause), "100") << "the pause list reaches the auto reset time first";
    EXPECT_EQ(model->IntervalText(), "*");
    EXPECT_EQ(model->form().Text(kGroup), texts_.GetLangText(1755, "OTHER"));
    EXPECT_FALSE(model->PttId()) << "2 and more show clear";
    EXPECT_FALSE(model->SideTone());
    EXPECT_EQ(model->SelfId(), "");
    // The 14-key limit does not cut a code that is already stored; all 16 characters are shown and
    // kept.
    EXPECT_EQ(model->Code(kDtmfKillBox), "0123456789ABCD*#");
    EXPECT_EQ(model->Code(0), "12*             ");
    ASSERT_TRUE(model->Ok().stored);
    EXPECT_EQ(D().Speed, 0);
    EXPECT_EQ(D().UncodeAck, 0);
    EXPECT_EQ(D().EncodeDelay, 0);
    EXPECT_EQ(D().TM, 1);
    EXPECT_EQ(D().InterCode, 14);
    EXPECT_EQ(D().GroupCode, 255);
    EXPECT_EQ(D().Beep, 0);
    EXPECT_EQ(D().PTTID, 0) << "and are stored as the clear box";
    EXPECT_EQ(D().LOCKOUTTM, 100);
    EXPECT_EQ(D().DECTM, 200);
    EXPECT_EQ(TrimFixedString(D().ID), u"000");
    EXPECT_EQ(D().Kill.Length, 16);
    EXPECT_EQ(TrimFixedString(D().Kill.Code), u"0123456789ABCDEF");
    EXPECT_EQ(D().EncInfo[0].Length, 16);
    // The recorder also served the cancelled model, so a single entry shows that opening and
    // dropping a model asks for no redraw.
    EXPECT_EQ(redraw_.grids, std::vector<int>{0}) << "the channel grid is drawn again";
}

// The side tone and PTT ID switches show ticked for 1 only and OK stores what they show.
TEST_F(Dtmf, SwitchesShowTickedForOneOnlyAndOkStoresWhatTheyShow) {
    struct Case {
        Integer stored;
        bool ticked;
        Integer afterOk;
    };
    // A plain non-zero test would tick -1, 2 and 10 as well.
    for (const Case& c : {Case{-1, false, 0}, Case{0, false, 0}, Case{1, true, 1}, Case{2, false, 0}, Case{10, false, 0}}) {
        D().Beep = c.stored;
        D().PTTID = c.stored;
        auto model = Open();
        EXPECT_EQ(model->SideTone(), c.ticked) << c.stored;
        EXPECT_EQ(model->PttId(), c.ticked) << c.stored;
        ASSERT_TRUE(model->Ok().stored);
        EXPECT_EQ(D().Beep, c.afterOk) << c.stored;
        EXPECT_EQ(D().PTTID, c.afterOk) << c.stored;
    }
}

TEST_F(Dtmf, DamagedCodesOpenAndStoreWithoutHarm) {
    // The view is made from a pointer and ends at the \0, so three characters are stored with a
    // length of 4.
    SetCode(D().EncInfo[0], u"\u4E2DZ?\0", 4);  // characters outside the DTMF set
    SetCode(D().EncInfo[1], u"123", -7);
    SetCode(D().EncInfo[2], u"", 32767);
    SetCode(D().Stun, u"EEEEEEEEEEEEEEEE", 16);
    D().ID.assign(u"\u4E2D12");
    auto model = Open();
    EXPECT_EQ(model->Code(1), "");
    EXPECT_EQ(model->Code(2).size(), 16u);
    EXPECT_EQ(model->SelfId(), "");
    ASSERT_TRUE(model->Ok().stored);
    EXPECT_EQ(D().EncInfo[1].Length, 0);
    EXPECT_EQ(D().EncInfo[0].Length, 4);
    EXPECT_EQ(D().Stun.Length, 16);
    EXPECT_EQ(TrimFixedString(D().ID), u"000");
}

TEST_F(Dtmf, ValuesInRangeSurviveOpenAndOk) {
    D().Speed = 4;
    D().InterCode = 10;
    D().GroupCode = 15;
    D().UncodeAck = 2;
    D().EncodeDelay = 250;
    D().TM = 250;
    D().DECTM = 0;
    D().LOCKOUTTM = 0;
    D().ENDTM = 1;
    D().D_Code = 16;
    D().Beep = 1;
    D().PTTID = 0;
    D().ID.assign(u"7");
    auto model = Open();
    EXPECT_EQ(model->SelfId(), "700");
    EXPECT_EQ(model->form().Text(kGroup), "#");
    EXPECT_EQ(model->form().Text(kDCode), "16" + texts_.GetLangText(1781, "OTHER"));
    model->SetPttId(true);
    ASSERT_TRUE(model->Ok().stored);
    EXPECT_EQ(D().Speed, 4);
    EXPECT_EQ(D().InterCode, 10);
    EXPECT_EQ(D().GroupCode, 15);
    EXPECT_EQ(D().UncodeAck, 2);
    EXPECT_EQ(D().EncodeDelay, 250);
    EXPECT_EQ(D().TM, 250);
    EXPECT_EQ(D().ENDTM, 1);
    EXPECT_EQ(D().D_Code, 16);
    EXPECT_EQ(D().Beep, 1);
    EXPECT_EQ(D().PTTID, 1);
    EXPECT_EQ(TrimFixedString(D().ID), u"700");
}

TEST_F(Dtmf, ThePauseNeverExceedsTheAutoResetTime) {
    D().DECTM = 3;
    D().LOCKOUTTM = 3;
    auto model = Open();
    // The shortest pause is 5, so under a reset time of 3 the list holds nothing but the "none"
    // text and the stored 3 cannot be shown.
    EXPECT_EQ(Texts(model->form(), kPause), std::vector<std::string>{texts_.GetLangText(1755, "OTHER")});
    model->Choose(kAutoReset, 20);
    EXPECT_EQ(Texts(model->form(), kPause).size(), 17u);  // none, 5 .. 20
    // Position 0 is none and position 1 is 5, so position 6 is 10.
    model->Choose(kPause, 6);  // 10
    EXPECT_EQ(model->form().Text(kPause), "10");
    model->Choose(kAutoReset, 12);
    EXPECT_EQ(model->form().Text(kPause), "10");
    // 10 no longer fits under 8. The choice falls back to none, not to the longest pause still
    // allowed, and OK stores 0.
    model->Choose(kAutoReset, 8);
    EXPECT_EQ(model->form().Position(kPause), 0);
    ASSERT_TRUE(model->Ok().stored);
    EXPECT_EQ(D().LOCKOUTTM, 0);
    EXPECT_EQ(D().DECTM, 8);
}

TEST_F(Dtmf, TheKeyFiltersTakeTheDtmfKeysOnly) {
    struct Case {
        char32_t key;
        KeyAction action;
        char32_t passed;
    };
    // Lower-case b and d are raised to upper case. E is refused although the record uses it for *.
    // Of the control characters, 8 (backspace) passes, 13 moves the focus on and 22 (Ctrl+V) is
    // swallowed.
    const Case cases[] = {
        {U'b', KeyAction::Pass, U'B'}, {U'B', KeyAction::Pass, U'B'}, {U'd', KeyAction::Pass, U'D'},
        {U'7', KeyAction::Pass, U'7'}, {U'*', KeyAction::Pass, U'*'}, {U'#', KeyAction::Pass, U'#'},
        {U'e', KeyAction::Swallow, 0}, {U'E', KeyAction::Swallow, 0}, {U' ', KeyAction::Swallow, 0},
        {22, KeyAction::Swallow, 0},   {13, KeyAction::FocusNext, 0}, {8, KeyAction::Pass, 8},
        {0x4E2D, KeyAction::Swallow, 0},
    };
    for (const Case& c : cases) {
        const FilteredKey f = FilterDtmfKey(c.key);
        EXPECT_EQ(f.action, c.action) << static_cast<int>(c.key);
        if (c.action == KeyAction::Pass) EXPECT_EQ(f.key, c.passed) << static_cast<int>(c.key);
    }
    EXPECT_EQ(DtmfBoxKeys(0), 16);
    EXPECT_EQ(DtmfBoxKeys(kDtmfEndBox), 16);
    EXPECT_EQ(DtmfBoxKeys(kDtmfKillBox), 14);
    EXPECT_EQ(DtmfBoxKeys(kDtmfStunBox), 14);
}

TEST_F(Dtmf, TypedStarsAndHashesAreStoredAsEAndF) {
    auto model = Open();
    model->SetCode(3, "*#");
    model->SetCode(kDtmfStunBox, "");
    ASSERT_TRUE(model->Ok().stored);
    EXPECT_EQ(TrimFixedString(D().EncInfo[3].Code), u"EF");
    EXPECT_EQ(D().EncInfo[3].Length, 2);
    EXPECT_EQ(D().Stun.Length, 0);
}

TEST_F(Dtmf, EqualKillAndStunCodesAreRefused) {
    SetCode(D().EncInfo[0], u"1", 1);
    const RadioSettingsData before = cfg_.work.RadioSettings;
    auto model = Open();
    // An ordinary edit beside the equal codes, so that the comparison after the refusal would also
    // catch a partial store.
    model->SetCode(0, "2");
    model->SetCode(kDtmfKillBox, "123*");
    model->SetCode(kDtmfStunBox, "123*");
    const DtmfModel::OkResult refused = model->Ok();
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.textId, 3001);
    EXPECT_EQ(refused.focusBox, kDtmfKillBox);
    EXPECT_TRUE(cfg_.work.RadioSettings == before) << "nothing stored";
    EXPECT_FALSE(texts_.GetLangText(3001, "OTHER").empty());

    model->SetCode(kDtmfKillBox, "");
    EXPECT_TRUE(model->Ok().stored) << "an empty kill code with any stun code";
    // Two empty codes are equal too, yet they pass: equality is refused only for codes that hold
    // something.
    model->SetCode(kDtmfStunBox, "");
    EXPECT_TRUE(model->Ok().stored) << "both empty";
}

TEST_F(Dtmf, ComposedCodesFollowTheIntervalCharacterAndTheSelfId) {
    D().ID.assign(u"456");
    D().InterCode = 10;  // "A"
    // Two shapes count as composed: three digits, a non-digit and the self ID (210A456), or a
    // non-digit and the self ID (A456). 2101456 has a digit in fourth place, 210A999 ends in
    // another ID and 21A456 is one digit short, so these three stay as they are.
    const std::u16string codes[] = {u"210A456", u"A456", u"2101456", u"210A999", u"B456", u"21A456"};
    for (std::size_t i = 0; i < std::size(codes); ++i) SetCode(D().EncInfo[i], codes[i], static_cast<Integer>(codes[i].size()));
    SetCode(D().EncStart, u"A456", 4);
    // Kill and stun hold the same two shapes, to show that the rewriting leaves these boxes out.
    SetCode(D().Kill, u"210A456", 7);
    SetCode(D().Stun, u"A456", 4);
    auto model = Open();
    model->Choose(kInterval, 5);  // "#"
    const auto shown = [&] {
        std::vector<std::string> out;
        for (int box : {0, 1, 2, 3, 4, 5, kDtmfStartBox, kDtmfKillBox, kDtmfStunBox}) out.push_back(model->Code(box));
        return out;
    };
    // The old character is not compared: "B456" ends in the self ID, so it follows too.
    EXPECT_EQ(shown(), (std::vector<std::string>{"210#456", "#456", "2101456", "210A999", "#456", "21A456", "#456",
                                                 "210A456", "A456"}));
    model->SetSelfId("789");
    model->LeaveSelfId();
    EXPECT_EQ(shown(), (std::vector<std::string>{"210#789", "#789", "2101456", "210A999", "#789", "21A456", "#789",
                                                 "210A456", "A456"}));
    // The ID is completed first and the codes take the completed form, 300 and not 3.
    model->SetSelfId("3");
    model->LeaveSelfId();
    EXPECT_EQ(model->SelfId(), "300");
    EXPECT_EQ(model->Code(0), "210#300");
}

TEST_F(Dtmf, TheComposerWritesIntoTheLastFocusedCodeBox) {
    D().ID.assign(u"789");
    D().InterCode = 15;  // "#"
    auto model = Open();
    // The called ID is filled up with zeros on the right: 42 gives 420, then come the interval
    // character and the self ID.
    model->ComposeSpecialCall("42");
    EXPECT_EQ(model->Code(0), "420#789") << "M1 when no box had the focus";
    for (int box : {kDtmfStartBox, kDtmfEndBox}) {
        // The caller sets this public field to the box that last had the focus; it decides where
        // the composer writes.
        model->CurDTMFEditID = box;
        model->ComposeSpecialCall("");
        EXPECT_EQ(model->Code(box), "000#789");
    }
    for (int box : {kDtmfKillBox, kDtmfStunBox}) {
        model->CurDTMFEditID = box;
        EXPECT_FALSE(model->CanCompose());
        model->ComposeSpecialCall("1");
        EXPECT_EQ(model->Code(box), "");
    }
    // No LeaveSelfId() follows, so the composer itself has to complete the empty ID to 000 and
    // write it back to the box.
    model->SetSelfId("");  // an emptied self ID box
    model->CurDTMFEditID = 5;
    model->ComposeSpecialCall("5");
    EXPECT_EQ(model->Code(5), "500#000");
    EXPECT_EQ(model->SelfId(), "000");
    EXPECT_EQ(ComposeSpecialCall("1", "A", ""), "100A000");
}

TEST(ComposedCodes, ShapesAndRewritesArePure) {
    EXPECT_TRUE(IsLongComposedCode("123*456"));
    EXPECT_FALSE(IsLongComposedCode("1234456"));
    EXPECT_FALSE(IsLongComposedCode("12**456"));
    EXPECT_TRUE(IsShortComposedCode("#000"));
    EXPECT_FALSE(IsShortComposedCode("0000"));
    EXPECT_FALSE(IsShortComposedCode("#00"));
    // None of these has a composed shape: they are too short, too long, or have a three-byte
    // character before 456, which makes six bytes and not four. The literal is split because 456
    // would otherwise be read as part of the hex escape.
    std::vector<std::string> codes = {"", "A", "1", "ABCDEFGHIJKLMNOPQRS", "\xE4\xB8\xAD" "456"};
    const auto before = codes;
    RewriteForInterval(codes, "#", "456");
    RewriteForSelfId(codes, "#", "456");
    EXPECT_EQ(codes, before);
    EXPECT_EQ(CompleteToThree("7"), "700");
    EXPECT_EQ(CompleteToThree("1234"), "1234");
}

TEST_F(Dtmf, ListsHaveTheirItemsAndLabels) {
    auto model = Open();
    const SettingsForm& f = model->form();
    EXPECT_EQ(Texts(f, kSpeed).front(), "50" + texts_.GetLangText(1780, "OTHER"));
    // 0 to 2500 in steps of ten gives 251 items; the pretime list has no 0 and so is one shorter.
    EXPECT_EQ(Texts(f, kFirstDigit).size(), 251u);
    EXPECT_EQ(Texts(f, kFirstDigit).back(), "2500");
    EXPECT_EQ(Texts(f, kPretime).size(), 250u);
    EXPECT_EQ(Texts(f, kAutoReset).back(), "250");
    EXPECT_EQ(Texts(f, kDCode).size(), 17u);
    for (int i : kDtmfLists) EXPECT_FALSE(texts_.GetLangText(f.Row(i).labelId, "OTHER").empty()) << i;
    for (long id : {1602L, 1603L, 1612L, 1614L, 3002L, 3003L, 1650L, 1651L, 1653L}) {
        EXPECT_FALSE(texts_.GetLangText(id, "OTHER").empty()) << id;
    }
    for (long id : {60302L, 60303L, 60069L, 60093L, 60064L, 60076L}) {
        EXPECT_FALSE(texts_.GetLangTextNoFallBack(id, "OPTION").empty()) << id;
    }
}

}  // namespace
}  // namespace k230r
