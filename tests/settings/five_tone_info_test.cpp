// The 5-tone window's decode information entries, its special-call composer and its user-defined
// standard, driven through their models.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <random>

#include "core/model/init_data.h"
#include "core/text/pub_fun.h"
#include "settings/fivetone/five_tone.h"
#include "settings/fivetone/five_tone_codes.h"
#include "settings/fivetone/info_codes.h"
#include "settings/fivetone/special_call.h"
#include "settings/fivetone/user_standard.h"
#include "support/recording_redraw.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

// Holds the stored settings, the texts and the recorders that the models work with. S() is the
// stored record; an open model edits its own copy, m->work(), and Ok() copies that back once its
// checks pass. Tests therefore plant values through S() before Open() and compare the two records
// afterwards.
class FiveToneParts : public ::testing::Test {
public:
    FiveToneParts() { InitFiveToneData(cfg_.work); }
    // The message callback appends to shown_ instead of opening a box, so refusals can be compared
    // by text and order. It captures the fixture, so the model must not outlive the test.
    std::unique_ptr<FiveToneModel> Open() {
        auto m = std::make_unique<FiveToneModel>(FiveToneServices{cfg_.work, texts_, redraw_});
        m->info().showMessage = [this](const std::string& text) { shown_.push_back(text); };
        return m;
    }
    std::string Opt(long id) const { return texts_.GetLangTextNoFallBack(id, "OPTION"); }
    FiveToneSettingsData& S() { return cfg_.work.RadioSettings.FiveTone; }
    // n counts from 1 as the window's captions do, while ChooseEntry() and InfoCode count from 0:
    // Info(2) is the entry that ChooseEntry(1) shows.
    FiveToneInfoCodeData& Info(int n) { return S().InfoCode[static_cast<std::size_t>(n - 1)]; }
    // Writes type, tones and a matching tone count, with n counting from 1; the response and the
    // name keep what they held before.
    void SetInfo(FiveToneSettingsData& s, int n, int type, const char* code) {
        FiveToneInfoCodeData& e = s.InfoCode[static_cast<std::size_t>(n - 1)];
        e.CodeType = static_cast<Byte>(type);
        SetFixedText(e.Tones, code);
        e.ToneCount = static_cast<Byte>(std::strlen(code));
    }
    // Changes the stored record, so it must run before Open(); a model already open takes a new
    // own ID through SetSelfIdText().
    void SetSelfId(const char* id) {
        SetFixedText(S().UncodeTones, id);
        S().UncodeToneCount = static_cast<Byte>(std::strlen(id));
    }
    // Compares every byte, so a change in a reserved field fails the test just as one in a visible
    // setting does.
    static bool Same(const FiveToneSettingsData& a, const FiveToneSettingsData& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    std::vector<std::string> Texts(std::initializer_list<long> ids) const {
        std::vector<std::string> out;
        for (long id : ids) out.push_back(Opt(id));
        return out;
    }

    LanguageTexts texts_{ShippedTexts()};
    Configuration cfg_;
    RecordingRedraw redraw_;
    std::vector<std::string> shown_;
};

// ---- Information entries -----------------------------------------------------------------------

TEST_F(FiveToneParts, EachFunctionRulesTheResponseListAndTheNameBox) {
    struct Case {
        int from;  // the function shown before, with response 1 chosen and a name typed
        int option;
        int responses;
        int response;
        bool responseEnabled;
        bool nameEnabled;
        const char* name;
    };
    // Kill, stun and wake lock the response at 2, send status and emergency lock it at 0, and
    // selective call ends on 1 but leaves it open. The group call has two responses and goes back
    // to 0, although 1 would fit. Emergency and selective call empty the name and close its box.
    // The function shown before differs from the one chosen, so the choice is a real change.
    const Case cases[] = {
        {kInfoSendStatus, kInfoGroupCall, 2, 0, true, true, "AB"},  {kInfoSendStatus, kInfoKill, 3, 2, false, true, "AB"},
        {kInfoSendStatus, kInfoStun, 3, 2, false, true, "AB"},      {kInfoSendStatus, kInfoWake, 3, 2, false, true, "AB"},
        {kInfoGroupCall, kInfoSendStatus, 3, 0, false, true, "AB"}, {kInfoSendStatus, kInfoEmergency, 3, 0, false, false, ""},
        {kInfoGroupCall, kInfoSelectiveCall, 3, 1, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        InitFiveToneData(cfg_.work);
        auto m = Open();
        InfoCodesModel& info = m->info();
        info.ChooseFunction(c.from);
        info.ChooseResponse(1);
        info.SetNameText("AB");
        info.ChooseFunction(c.option);
        EXPECT_EQ(static_cast<int>(info.Responses().size()), c.responses);
        EXPECT_EQ(info.Response(), c.response);
        EXPECT_EQ(info.ResponseEnabled(), c.responseEnabled);
        EXPECT_EQ(info.NameEnabled(), c.nameEnabled);
        EXPECT_EQ(info.NameText(), c.name);
    }
    // Emptied by "none", the name stays empty but open for typing under another function.
    auto m = Open();
    m->info().ChooseFunction(kInfoSendStatus);
    EXPECT_TRUE(m->info().NameEnabled());
    EXPECT_EQ(m->info().NameText(), "");
    EXPECT_EQ(m->info().Responses(), Texts({60057, 60058, 60059}));
}

TEST_F(FiveToneParts, AnEntryShowsWhatItStoresAndSwitchingStoresTheOneShown) {
    Info(2).CodeType = kInfoKill;
    Info(2).UncodeAck = 0;  // not what the function would choose: shown as stored
    auto m = Open();
    InfoCodesModel& info = m->info();
    // CurInfoCodeID counts from 1 like the caption, although ChooseEntry() counts from 0; choosing
    // 6 below gives caption 7.
    EXPECT_EQ(info.CurInfoCodeID, 1);
    EXPECT_EQ(info.Caption(), texts_.GetLangText(3005, "OTHER") + "1");
    // The order matters: the position in this list is the number stored in CodeType.
    EXPECT_EQ(info.Functions(), Texts({60098, 60075, 60074, 60069, 60093, 60082, 60099}));
    EXPECT_EQ(info.Function(), 0);
    EXPECT_EQ(info.Responses()[static_cast<std::size_t>(info.Response())], Opt(60057));
    EXPECT_EQ(info.CodeText(), "");
    EXPECT_FALSE(info.NameEnabled());
    // Loading fills the boxes from the record without applying the rule of the function: kill
    // shows the stored response 0 here, where choosing kill by hand would set 2. Whether the
    // response box is open still follows the function.
    info.ChooseEntry(1);
    EXPECT_EQ(info.Function(), kInfoKill);
    EXPECT_EQ(info.Response(), 0);
    EXPECT_FALSE(info.ResponseEnabled());

    // A copy, not a reference, because the edits below change work().
    const FiveToneSettingsData before = m->work();
    info.ChooseEntry(2);
    info.ChooseFunction(kInfoSendStatus);
    info.SetCodeText("11");
    info.SetNameText("Gate ");
    // Leaving entry 2 has to write its boxes into the working copy first, or the edits would be
    // lost when entry 6 is loaded.
    info.ChooseEntry(6);
    EXPECT_EQ(info.Caption(), texts_.GetLangText(3005, "OTHER") + "7");
    const FiveToneInfoCodeData& third = m->work().InfoCode[2];
    EXPECT_EQ(third.CodeType, kInfoSendStatus);
    EXPECT_EQ(third.ToneCount, 2);
    EXPECT_EQ(FixedValue(third.Tones), "11");  // as typed, not compressed
    EXPECT_EQ(FixedValue(third.ToneShow), "Gate");
    // Storing an entry may change its type, response, code and name, but not the reserved bytes.
    EXPECT_EQ(std::memcmp(third.Reserve.data(), before.InfoCode[2].Reserve.data(), third.Reserve.size()), 0);
    info.ChooseEntry(2);
    EXPECT_EQ(info.CodeText(), "11");
    EXPECT_EQ(info.NameText(), "Gate");
    // Choosing the entry shown keeps its unsaved edits.
    info.SetCodeText("12");
    // The working copy still holds 11, so reloading the entry here would throw the typed 12 away.
    info.ChooseEntry(2);
    EXPECT_EQ(info.CodeText(), "12");
}

TEST_F(FiveToneParts, OkChecksKillStunAndWakeCodes) {
    struct Entry {
        int n;
        int type;
        const char* code;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<long> messages;
    };
    // 60300 reports a kill without a wake, 60301 a code shared with an entry of another function
    // and 60350 a code equal to the own ID. Which of the sharing entries comes first does not
    // matter, and two kills may share a code. The stun case gives 60350 alone, although entry 4
    // holds the same code.
    const Case cases[] = {
        {"kill without wake", {{1, kInfoKill, "777"}}, {60300}},
        {"stun code equals the own ID", {{3, kInfoStun, "12345"}, {4, kInfoSendStatus, "12345"}}, {60350}},
        {"kill at 1 shares with option 2 at 9", {{1, kInfoKill, "777"}, {9, kInfoSendStatus, "777"}, {5, kInfoWake, "888"}}, {60301}},
        {"the same exchanged", {{9, kInfoKill, "777"}, {1, kInfoSendStatus, "777"}, {5, kInfoWake, "888"}}, {60301}},
        {"two equal kills and a wake", {{1, kInfoKill, "777"}, {2, kInfoKill, "777"}, {3, kInfoWake, "888"}}, {}},
        {"kill without wake shares", {{1, kInfoKill, "777"}, {2, kInfoGroupCall, "777"}}, {60300, 60301}},
        {"wake alone", {{16, kInfoWake, "1"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitFiveToneData(cfg_.work);
        SetSelfId("12345");
        for (const Entry& e : c.entries) SetInfo(S(), e.n, e.type, e.code);
        // The check is called on the stored record first and then reached through Ok(), which must
        // show the same messages in the same order.
        EXPECT_EQ(IsInfoKillStunWakenOK(S()), c.messages);
        // Through OK: refused with the messages shown, nothing stored, the window stays.
        const FiveToneSettingsData before = S();
        // shown_ collects over the whole test, so the messages of the previous case must go first.
        shown_.clear();
        auto m = Open();
        EXPECT_EQ(m->Ok().stored, c.messages.empty());
        std::vector<std::string> expected;
        for (long id : c.messages) expected.push_back(Opt(id));
        EXPECT_EQ(shown_, expected);
        if (!c.messages.empty()) EXPECT_TRUE(Same(S(), before));
    }
    // An empty kill code with an empty own ID is the own ID.
    InitFiveToneData(cfg_.work);
    SetInfo(S(), 2, kInfoKill, "");
    // With a wake present, a missing wake cannot be the reason, which leaves the empty code that
    // equals the empty own ID.
    SetInfo(S(), 3, kInfoWake, "1");
    EXPECT_EQ(IsInfoKillStunWakenOK(S()), std::vector<long>{60350});
}

TEST_F(FiveToneParts, OkStoresTheEntryShownBeforeItChecks) {
    SetSelfId("12345");
    auto m = Open();
    InfoCodesModel& info = m->info();
    info.ChooseEntry(4);
    info.ChooseFunction(kInfoKill);
    info.SetCodeText("1212");
    // Position 4 was never left, so its kill is still in the boxes. Ok() stores the shown entry
    // into the working copy first and then finds a kill without a wake.
    EXPECT_FALSE(m->Ok().stored);
    EXPECT_EQ(shown_, std::vector<std::string>{Opt(60300)});
    EXPECT_EQ(m->work().InfoCode[4].CodeType, kInfoKill);
    // The refusal keeps the edit in the working copy, so work can go on from there, while the
    // stored record still has function 0.
    EXPECT_EQ(S().InfoCode[4].CodeType, 0);
    info.ChooseEntry(5);
    info.ChooseFunction(kInfoWake);
    info.SetCodeText("3");
    // The wake at position 5 removes the reason, and this Ok() copies both entries to the stored
    // record.
    EXPECT_TRUE(m->Ok().stored);
    EXPECT_EQ(S().InfoCode[4].CodeType, kInfoKill);
    EXPECT_EQ(FixedValue(S().InfoCode[5].Tones), "3");
}

TEST_F(FiveToneParts, OddEntriesFromFilesShowTheirFirstItemsAndStoreWhatIsShown) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(52);
    for (int round = 0; round < 20; ++round) {
        InitFiveToneData(cfg_.work);
        for (FiveToneInfoCodeData& e : S().InfoCode) {
            // The cast keeps the low byte, so type, response and count can be anything from 0 to
            // 255, mostly beyond the lists.
            e.CodeType = static_cast<Byte>(random());
            e.UncodeAck = static_cast<Byte>(random());
            e.ToneCount = static_cast<Byte>(random());
            for (char16_t& u : e.Tones.units) u = static_cast<char16_t>(random() % 0x80);
        }
        SetFixedText(S().UncodeTones, std::u16string_view(u"\x01\x7F"));
        auto m = Open();
        for (int n = 0; n < kInfoCodeEntries; ++n) {
            m->info().ChooseEntry(n);
            // An out-of-range byte must end as a valid list position, since Responses() is indexed
            // with Response().
            EXPECT_LT(m->info().Function(), kInfoFunctions);
            EXPECT_LT(m->info().Response(), static_cast<int>(m->info().Responses().size()));
            EXPECT_LE(m->info().CodeText().size(), static_cast<std::size_t>(kInfoCodeKeys));
        }
        // Switching has stored the entries before the last one; the last is still in its boxes and
        // needs this call before the whole array can be checked.
        m->info().StoreShown();
        for (int n = 0; n < kInfoCodeEntries; ++n) {
            const FiveToneInfoCodeData& e = m->work().InfoCode[static_cast<std::size_t>(n)];
            EXPECT_LT(e.CodeType, kInfoFunctions);
            EXPECT_LE(e.UncodeAck, e.CodeType == kInfoGroupCall ? 1 : 2);
            EXPECT_LE(e.ToneCount, kInfoCodeKeys);
        }
        // The result is not checked: random kill codes may or may not be refused, and the call
        // only has to come back.
        m->Ok();
    }
    // The group call offers two responses: a stored third shows the first.
    InitFiveToneData(cfg_.work);
    Info(1).CodeType = kInfoGroupCall;
    Info(1).UncodeAck = 2;
    auto m = Open();
    EXPECT_EQ(m->info().Response(), 0);
}

TEST(FiveToneInfoKeys, TheCodeBoxTakesHexAndTheNameBoxAllBelow128) {
    EXPECT_EQ(FilterKey(KeyFilterKind::Hex, U'a'), (FilteredKey{KeyAction::Pass, U'A'}));
    EXPECT_EQ(FilterKey(KeyFilterKind::Hex, U'G').action, KeyAction::Swallow);
    EXPECT_EQ(FilterKey(KeyFilterKind::Hex, U'-').action, KeyAction::Swallow);
    EXPECT_EQ(FilterKey(KeyFilterKind::Hex, 22).action, KeyAction::Swallow);
    // The name box goes by the character code alone: 3, 22 and 127 pass although they are control
    // characters, while é, at 233, lies above the limit.
    for (char32_t key : {U'~', U'\\', char32_t{22}, char32_t{3}, char32_t{127}}) EXPECT_EQ(InfoNameKey(key).action, KeyAction::Pass);
    EXPECT_EQ(InfoNameKey(U'é').action, KeyAction::Swallow);
}

// ---- Special-call composer ---------------------------------------------------------------------

TEST(FiveToneSpecialKeys, IdAndMessageBoxesTakeTheirCharacters) {
    struct Case {
        char32_t key;
        FilteredKey id;
        FilteredKey message;
    };
    // The ID box takes 7 and A but no other letter tried here; the message box takes letters and
    // digits, raised to upper case. FilteredKey is compared whole, so a swallowed key has to come
    // back as typed: in the ID box b stays b and is not raised first.
    const Case cases[] = {
        {U'7', {KeyAction::Pass, U'7'}, {KeyAction::Pass, U'7'}},   {U'a', {KeyAction::Pass, U'A'}, {KeyAction::Pass, U'A'}},
        {U'A', {KeyAction::Pass, U'A'}, {KeyAction::Pass, U'A'}},   {U'b', {KeyAction::Swallow, U'b'}, {KeyAction::Pass, U'B'}},
        {U'Z', {KeyAction::Swallow, U'Z'}, {KeyAction::Pass, U'Z'}}, {U' ', {KeyAction::Swallow, U' '}, {KeyAction::Swallow, U' '}},
        {13, {KeyAction::FocusNext, 13}, {KeyAction::FocusNext, 13}}, {22, {KeyAction::Swallow, 22}, {KeyAction::Swallow, 22}},
        {8, {KeyAction::Pass, 8}, {KeyAction::Pass, 8}},             {U'ä', {KeyAction::Swallow, U'ä'}, {KeyAction::Swallow, U'ä'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpecialIdKey(c.key), c.id) << static_cast<unsigned>(c.key);
        EXPECT_EQ(SpecialMessageKey(c.key), c.message) << static_cast<unsigned>(c.key);
    }
}

TEST_F(FiveToneParts, ComposedCallsGoIntoTheEncodeIdAndItsRow) {
    SetSelfId("12345");
    // Separators are stored as tone numbers but chosen by position: 0 is none and 1 to 6 are A to
    // F, so 13 shows as position 4.
    S().ANI_InterChar = 13;
    auto m = Open();
    // The target has to be set before the composer is built; it decides whether the code goes to
    // an encode row or to a PTT ID box.
    m->PrepareSpecialCall(kSpecialToEncodeId);
    {
        // The second argument is the grid row counted from 1, so 7 opens on position 6. Later
        // tests pass 0, which opens on position 0.
        SpecialCallModel c(*m, 7, texts_);
        EXPECT_EQ(c.EntryPosition(), 6);
        EXPECT_EQ(c.Kinds(), (std::vector<std::string>{Opt(60073), "ANI", "PTTID"}));
        EXPECT_TRUE(c.DataFrameShown());
        EXPECT_EQ(c.IdText(0), "12345");
        EXPECT_EQ(c.Separator(), 4);  // D
        c.SetMessage("HI");
        EXPECT_TRUE(c.Ok().done);
    }
    const FiveToneIdData& seventh = m->work().Info[6];
    EXPECT_EQ(FixedValue(seventh.Tones), "E1E2345E4849");
    EXPECT_EQ(seventh.ToneCount, 12);
    EXPECT_EQ(seventh.Valid, 1);
    EXPECT_EQ(m->grid().Cell(7, 1), Opt(60073));
    EXPECT_EQ(m->grid().Cell(7, 2), "12345 " + Opt(60084) + "HI");

    {
        SpecialCallModel c(*m, 3, texts_);
        c.ChooseKind(kSpecialAni);
        EXPECT_TRUE(c.AniFrameShown());
        EXPECT_TRUE(c.Ok().done);
    }
    // In an encode row the word SelfID holds the place of the own ID until Ok(). The count of 12
    // includes its six letters.
    EXPECT_EQ(FixedValue(m->work().Info[2].Tones), "12345DSelfID");
    EXPECT_EQ(m->work().Info[2].ToneCount, 12);
    EXPECT_EQ(m->grid().Cell(3, 1), "ANI");
    EXPECT_EQ(m->grid().Cell(3, 2), "12345D");
    {
        SpecialCallModel c(*m, 4, texts_);
        c.ChooseKind(kSpecialAni);
        c.ChooseSeparator(0);
        EXPECT_TRUE(c.Ok().done);
    }
    EXPECT_EQ(FixedValue(m->work().Info[3].Tones), "12345SelfID");
    EXPECT_EQ(m->work().Info[3].ToneCount, 11);
    // The composer also writes its separator into the working copy, where the next composer finds
    // it.
    EXPECT_EQ(m->work().ANI_InterChar, 0);
    {
        SpecialCallModel c(*m, 5, texts_);
        c.ChooseKind(kSpecialPttId);
        c.SetIdText(0, "");
        EXPECT_TRUE(c.Ok().done);
    }
    EXPECT_EQ(FixedValue(m->work().Info[4].Tones), "E6SelfID");
    EXPECT_EQ(m->grid().Cell(5, 1), "PTTID");
    EXPECT_EQ(m->grid().Cell(5, 2), "");
    ASSERT_TRUE(m->Ok().stored);
    // Ok() puts the own ID in for SelfID. Row 3 keeps its D although the separator was later set
    // to none, since the character is part of its code.
    EXPECT_EQ(FixedValue(S().Info[2].Tones), "12345D12345");
    EXPECT_EQ(FixedValue(S().Info[4].Tones), "E612345");
}

TEST_F(FiveToneParts, PttIdCodesTakeTheOwnIdAndTheGridStays) {
    SetSelfId("12345");
    auto m = Open();
    const std::string cell = m->grid().Cell(1, 2);
    m->PrepareSpecialCall(kSpecialToPttBegin);
    {
        SpecialCallModel c(*m, 1, texts_);
        // A PTT target has no row to choose; the label tells the target instead, 60302 for the
        // begin code and 60303 for the end code.
        EXPECT_FALSE(c.EntryListShown());
        EXPECT_EQ(c.EntryLabelId(), 60302);
        c.ChooseKind(kSpecialAni);
        c.ChooseSeparator(1);
        EXPECT_TRUE(c.Ok().done);
    }
    // A PTT box gets the own ID itself, not the word SelfID.
    EXPECT_EQ(m->PttCodeText(0), "12345A12345");
    EXPECT_EQ(m->work().ANI_InterChar, 10);
    // Row 1 was passed in, but the target is a PTT box, so neither the grid row nor the entry
    // behind it may change.
    EXPECT_EQ(m->grid().Cell(1, 2), cell);
    EXPECT_EQ(m->work().Info[0].Valid, 0);

    m->SetSelfIdText("11223");
    m->PrepareSpecialCall(kSpecialToPttEnd);
    SpecialCallModel c(*m, 0, texts_);
    EXPECT_EQ(c.EntryLabelId(), 60303);
    c.ChooseKind(kSpecialPttId);
    EXPECT_TRUE(c.Ok().done);
    // E6 and 11223 make E611223; the second 1 and the second 2 become E. The ID is the one just
    // typed, not the stored 12345.
    EXPECT_EQ(m->PttCodeText(1), "E61E2E3");
}

TEST_F(FiveToneParts, IdsOfTheWrongLengthWriteNothingButTheSeparator) {
    SetSelfId("12345");
    S().ANI_InterChar = 7;  // no tone: shown as none, written back as 0
    auto m = Open();
    m->PrepareSpecialCall(kSpecialToEncodeId);
    SpecialCallModel c(*m, 0, texts_);
    EXPECT_EQ(c.EntryPosition(), 0);
    EXPECT_EQ(c.Separator(), 0);
    c.SetIdText(0, "1234");
    const FiveToneSettingsData before = m->work();
    // The ID has four tones and the own ID five. This refusal writes nothing at all: even
    // ANI_InterChar keeps its 7, although the composer shows none.
    SpecialCallModel::OkResult r = c.Ok();
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.message, kSideIdLengthText);
    EXPECT_EQ(r.focusId, 0);
    EXPECT_TRUE(Same(m->work(), before));
    EXPECT_EQ(c.LeaveId(0), texts_.GetLangTextNoFallBack("900C", "MSG"));
    EXPECT_FALSE(c.LeaveId(0).empty());
    EXPECT_EQ(c.LeaveId(1), "");

    // Every change of kind shows the stored separator again.
    c.ChooseKind(kSpecialAni);
    // Not confirmed with Ok(), so position 3 is lost when a kind is chosen again, even the same
    // one.
    c.ChooseSeparator(3);
    c.ChooseKind(kSpecialAni);
    EXPECT_EQ(c.Separator(), 0);

    m->SetSelfIdText("1234");
    SpecialCallModel four(*m, 0, texts_);
    four.SetIdText(0, "1234");
    four.ChooseSeparator(2);
    // Now the lengths agree, but four tones are still refused, with another text. This time the
    // separator has been written, hence 11 (B) in the expected copy.
    r = four.Ok();
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.message, texts_.GetLangTextNoFallBack("900C", "MSG"));
    FiveToneSettingsData expected = before;
    expected.ANI_InterChar = 11;
    EXPECT_TRUE(Same(m->work(), expected));
    // Without an own ID the boxes have no limit.
    m->SetSelfIdText("");
    EXPECT_EQ(SpecialCallModel(*m, 0, texts_).IdKeys(), 0);
}

TEST_F(FiveToneParts, TheMessageStopsWhereTheFortyTonesEnd) {
    struct Case {
        const char* self;
        int keys;
    };
    // E1 takes 2 tones, the closing E takes 1 and a message character takes 2. With an ID of five
    // that is 8 + 2 * 16 = 40; with six it is 9 + 2 * 15 = 39, where the tone left over cannot
    // hold a character; with seven it is 10 + 2 * 15 = 40.
    for (const Case& k : {Case{"12345", 16}, Case{"123456", 15}, Case{"1234567", 15}}) {
        SCOPED_TRACE(k.self);
        InitFiveToneData(cfg_.work);
        SetSelfId(k.self);
        auto m = Open();
        m->PrepareSpecialCall(kSpecialToEncodeId);
        {
            SpecialCallModel c(*m, 9, texts_);
            EXPECT_EQ(c.MessageKeys(), k.keys);
            c.SetIdText(0, k.self);
            // 19 characters are offered, and the message is already cut to the limit before Ok()
            // is called.
            c.SetMessage("ABCDEFGHIJKLMNOPQRS");
            EXPECT_EQ(c.Message().size(), static_cast<std::size_t>(k.keys));
            ASSERT_TRUE(c.Ok().done);
        }
        const FiveToneIdData& e = m->work().Info[8];
        EXPECT_LE(e.ToneCount, 40);
        EXPECT_EQ(static_cast<std::size_t>(e.ToneCount), FixedValue(e.Tones).size());
        const std::string shown = m->grid().Cell(9, 2);
        ASSERT_TRUE(m->Ok().stored);
        // A new model has nothing but the stored record, so the kind and the message must be read
        // back out of the tones.
        auto again = Open();
        EXPECT_EQ(again->grid().Cell(9, 1), Opt(60073));
        EXPECT_NE(again->grid().Cell(9, 2).find(std::string("ABCDEFGHIJKLMNOP").substr(0, static_cast<std::size_t>(k.keys))),
                  std::string::npos);
    }
    // 40 tones reach a PTT ID box whole.
    InitFiveToneData(cfg_.work);
    SetSelfId("12345");
    auto m = Open();
    m->PrepareSpecialCall(kSpecialToPttEnd);
    SpecialCallModel c(*m, 0, texts_);
    c.SetMessage("ABCDEFGHIJKLMNOP");
    ASSERT_TRUE(c.Ok().done);
    EXPECT_EQ(m->PttCodeText(1).size(), 40u);
}

TEST(FiveToneSpecialCompose, CodesByKindAndTarget) {
    struct Case {
        int target;
        int kind;
        const char* id;
        const char* message;
        int separator;
        const char* code;
        const char* tones;
    };
    // Target 0 puts in the word SelfID, target 2 the own ID 54321. In the tones a repeat becomes
    // E: 1234554321 gives 12345E4321 and 11223F gives 1E2E3F. The hex codes of the message are
    // left alone, so DD stays 4444.
    const Case cases[] = {
        {0, kSpecialDataCall, "12345", "DD", 0, "E112345E4444", "E1E2345E4444"},
        {1, kSpecialDataCall, "12345", "HI", 0, "E112345E4849", "E1E2345E4849"},
        {0, kSpecialAni, "11223", "", 6, "11223FSelfID", "1E2E3FSelfID"},
        {2, kSpecialAni, "12345", "", 0, "1234554321", "12345E4321"},
        {0, kSpecialPttId, "", "", 0, "E6SelfID", "E6SelfID"},
        {2, kSpecialPttId, "", "", 0, "E654321", "E654321"},
    };
    for (const Case& c : cases) {
        SpecialCallInput in{c.target, c.kind, c.id, c.message, c.separator, "54321"};
        const SpecialCallCode out = ComposeSpecialCall(in, ":");
        EXPECT_EQ(out.code, c.code);
        EXPECT_EQ(out.tones, c.tones);
        // Replacing a repeat swaps one tone for another, so the count is the same for both forms.
        EXPECT_EQ(out.toneCount, static_cast<int>(std::strlen(c.code)));
    }
}

// ---- User-defined standard ---------------------------------------------------------------------

TEST_F(FiveToneParts, UserStandardBoxesKeepToTheirRangeAndStoreTenths) {
    FiveToneSettingsData& work = S();
    UserStandardModel u(work);
    EXPECT_EQ(u.Text(0), "2400.0");
    EXPECT_EQ(u.Text(13), "885.0");
    // The range is 288.5 to 3106.0. Text that is no number becomes 288.5, like a value that is too
    // low. A value inside the range keeps its text as typed: 3106 gains no decimals and 1060.25
    // loses none.
    const std::pair<const char*, const char*> left[] = {{"288.4", "288.5"}, {"3106", "3106"},   {"3106.1", "3106.0"},
                                                         {"1.2.3", "288.5"}, {"", "288.5"},      {"1060.25", "1060.25"},
                                                         {"5000", "3106.0"}, {"288.5", "288.5"}};
    for (const auto& [typed, kept] : left) {
        u.SetText(1, typed);
        u.Leave(1);
        EXPECT_EQ(u.Text(1), kept) << typed;
    }
    // Values are stored in tenths, and these halves go to the even neighbour: 1060.25 is 10602.5
    // and gives 10602, 1060.75 is 10607.5 and gives 10608.
    const std::pair<const char*, Integer> stored[] = {{"1060.25", 10602}, {"1060.75", 10608}, {"3106", 31060}, {"288.5", 2885}};
    for (const auto& [text, value] : stored) EXPECT_EQ(UserToneValue(text), value) << text;
    EXPECT_EQ(UserToneValue("1.2.3"), std::nullopt);
    // 999990 tenths do not fit; the result stops at 32767.
    EXPECT_EQ(UserToneValue("99999"), 32767);

    // OK checks the box with the focus first; a box whose text is no number keeps its entry.
    const FiveToneSettingsData before = work;
    u.SetText(2, "5000");
    u.SetText(3, "x");
    u.SetText(4, "1060.75");
    // Box 2 has the focus, so 5000 is pulled down to 3106.0 before it is stored. Box 3 is not
    // left, so its x is not turned into 288.5 and the old entry stays.
    u.Ok(2);
    EXPECT_EQ(work.DefineTS[2], 31060);
    EXPECT_EQ(work.DefineTS[3], before.DefineTS[3]);
    EXPECT_EQ(work.DefineTS[4], 10608);
    FiveToneSettingsData expected = before;
    expected.DefineTS = work.DefineTS;
    EXPECT_TRUE(Same(work, expected));
}

TEST_F(FiveToneParts, UserStandardKeepsOddStoredValuesUntilTheirBoxIsLeft) {
    S().DefineTS[5] = 0;
    S().DefineTS[6] = -5;
    const FiveToneSettingsData before = S();
    UserStandardModel u(S());
    EXPECT_EQ(u.Text(5), ".0");
    EXPECT_EQ(u.Text(6), "-.5");
    // With -1 no box counts as having the focus, so nothing is pulled into the range. The texts .0
    // and -.5 must read back as 0 and -5.
    u.Ok(-1);
    EXPECT_TRUE(Same(S(), before));
}

TEST_F(FiveToneParts, UserStandardUnderAGermanLocaleKeepsItsPoint) {
    // Copied at once, because a later setlocale() call may overwrite the string behind the
    // returned pointer.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    UserStandardModel u(S());
    const std::string shown = u.Text(1);
    // The decimal sign of this locale is a comma; a reader that followed the locale would stop at
    // the point and give 10600.
    u.SetText(2, "1060.75");
    u.Ok(-1);
    // Restored before the checks, so that neither they nor later tests run under the German
    // locale.
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(shown, "1060.0");
    EXPECT_EQ(S().DefineTS[2], 10608);
}

// ---- All three and Cancel ----------------------------------------------------------------------

TEST_F(FiveToneParts, CancelAfterUsingAllThreeLeavesTheSettingsAsTheyWere) {
    SetSelfId("12345");
    const FiveToneSettingsData before = S();
    {
        auto m = Open();
        m->info().ChooseFunction(kInfoKill);
        m->info().SetCodeText("ABC");
        // The switch moves the kill entry from the boxes into the working copy, so Cancel has
        // something to drop.
        m->info().ChooseEntry(3);
        m->PrepareSpecialCall(kSpecialToEncodeId);
        SpecialCallModel c(*m, 2, texts_);
        c.ChooseSeparator(2);
        ASSERT_TRUE(c.Ok().done);
        // Works on the model's copy, not on S(), so its Ok() does not reach the stored record.
        UserStandardModel u(m->work());
        u.SetText(0, "1000");
        u.Ok(0);
        // Shows that an edit did reach the working copy; without this the comparison at the end
        // could pass for want of changes.
        EXPECT_NE(m->work().DefineTS[0], before.DefineTS[0]);
    }
    EXPECT_TRUE(Same(S(), before));
}

TEST(FiveToneTexts, EveryTextOfTheThreePartsIsInEveryLanguage) {
    const long option[] = {60063, 60064, 60073, 60076, 60077, 60084, 60300, 60301, 60313, 60318, 60350,
                           60057, 60058, 60059, 60069, 60074, 60075, 60082, 60093, 60098, 60099};
    for (const LanguageInfo& language : kLanguages) {
        const LanguageTexts texts(ShippedTexts(), LanguageChoice{language.LanguageId, std::string(language.LanguageFileName)});
        for (long id : option) EXPECT_FALSE(texts.GetLangTextNoFallBack(id, "OPTION").empty()) << language.LanguageFileName << " " << id;
        for (long id : {3005L, 3103L}) EXPECT_FALSE(texts.GetLangTextNoFallBack(id, "OTHER").empty()) << language.LanguageFileName << " " << id;
        EXPECT_FALSE(texts.GetLangTextNoFallBack("900C", "MSG").empty()) << language.LanguageFileName;
    }
}

}  // namespace
}  // namespace k230r
