// The optional settings' keys, power-on, alert tone, GPS, VFO scan and repeater tabs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <set>

#include "core/text/fixed_text.h"
#include "lists/extended_flags.h"
#include "settings/optional/key_functions.h"
#include "settings/optional/optional_settings.h"
#include "support/shipped_texts.h"

namespace k230r {
namespace {

// Takes the place of the help pane and keeps the texts in the order they arrive. An empty vector
// means that no help was sent, which differs from an empty help text. Captions are dropped.
class RecordingPane final : public HelpPane {
public:
    void SetHelpCaption(std::string_view) override {}
    void SetHelpText(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// Keeps the steps of each Play() call instead of sounding them, so played[1] is what the second
// call sent.
class RecordingSink final : public ToneSink {
public:
    void Play(std::vector<ToneStep> steps) override { played.push_back(std::move(steps)); }
    void Stop() override { ++stops; }
    std::vector<std::vector<ToneStep>> played;
    int stops = 0;
};

// Adds a help pane and band limits to what the model is opened with. Limits, flags and stored
// values have to be set before Open(). The helpers find list items by value or by text, because
// positions shift when an accessory hides some of the items.
class OptionalTabs : public ::testing::Test {
public:
    OptionalTabs() {
        flags_.fill(0);
        SetBand(400, 480);
    }
    std::unique_ptr<OptionalSettingsModel> Open(Integer bandCode = 0) {
        // The pane is handed over by address, so it has to outlive the model. The models are local
        // to the test bodies and are gone before the fixture is.
        OptionalSettingsServices services{cfg_.work, *texts_, flags_, bandCode, false, &pane_, limits_};
        return std::make_unique<OptionalSettingsModel>(services);
    }
    void SetBand(Double low, Double high) {
        // Both band parts get the same limits, so the UHF and the VHF boxes are held to one range.
        // A test that calls SetBand() again has to do so before it opens the model.
        limits_.RxFreqLow = {low, low, -299};
        limits_.RxFreqHigh = {high, high, -299};
    }
    std::string T(long id) const { return texts_->GetLangText(id, "OTHER"); }
    OptionalSettingsData& O() { return cfg_.work.RadioSettings.Optional; }
    OptionalSettingsExData& X() { return cfg_.work.OptionalSettingsEx; }
    void UseZone(int zone, const char* name, std::initializer_list<int> members) {
        ZoneData& z = cfg_.work.ZoneList[static_cast<std::size_t>(zone)];
        z.Valid = 1;
        SetFixedText(z.ZoneName, name);
        // CHs counts the empty slots too: {20, -1, 22} gives 3 although only two channels are
        // used.
        z.CHs = static_cast<Integer>(members.size());
        int k = 0;
        for (int ch : members) {
            z.CH_Index[static_cast<std::size_t>(k++)] = static_cast<Integer>(ch);
            // The reference is bound before the check for a negative member, so max() keeps the
            // index valid. A member of -1 is written to CH_Index as an empty slot, and channel 0
            // stays untouched.
            ChannelData& c = cfg_.work.ChannelList[static_cast<std::size_t>(std::max(ch, 0))];
            if (ch < 0) continue;
            c.Valid = 1;
            SetFixedText(c.Name, "CH" + std::to_string(ch));
        }
    }
    // The position of the item that carries `value`; -1 when none does.
    static int ItemOf(const SettingsForm& form, int list, Long value) {
        const auto& entries = form.Combo(list).list.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].value == value) return static_cast<int>(i);
        }
        return -1;
    }
    static int ItemNamed(const SettingsForm& form, int list, const std::string& text) {
        const auto& entries = form.Combo(list).list.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].text == text) return static_cast<int>(i);
        }
        return -1;
    }

    std::unique_ptr<LanguageTexts> texts_ = std::make_unique<LanguageTexts>(ShippedTexts());
    Configuration cfg_;
    ExtendedFlagBytes flags_{};
    BandLimits limits_{};
    RecordingPane pane_;
};

// ---- Keys ----------------------------------------------------------------------------------------

TEST_F(OptionalTabs, KeyListsOfferTheirClassAndStoreTheCodeWhateverTheAccessories) {
    const std::string workAlone = T(30075);
    // Pins the wording, so the search by name below cannot come up empty merely because the text
    // id has moved.
    ASSERT_EQ(workAlone, "Work Alone");
    for (int gps : {0, 1}) {
        for (int aprs : {0, 1}) {
            flags_[kAccessoryGps] = static_cast<Byte>(gps);
            flags_[kAccessoryAprs] = static_cast<Byte>(aprs);
            // The GPS accessory accounts for three functions and APRS for two. With both off,
            // lists 14 to 16 offer 55 - 5 = 50 items, 17 and 18 offer 48, and the rest 45.
            const int hidden = 3 * (1 - gps) + 2 * (1 - aprs);
            auto model = Open();
            for (int list = 14; list <= 23; ++list) {
                SCOPED_TRACE(testing::Message() << "list " << list << " gps " << gps << " aprs " << aprs);
                const int count = model->form().Combo(list).list.Count();
                EXPECT_EQ(count, (list <= 16 ? 55 : list <= 18 ? 53 : 50) - hidden);
                // Code 9 is offered by lists 14 to 16 only, and lists 17 and 18 lack code 6 as
                // well. The smaller counts above reflect this.
                if (list >= 17) {
                    EXPECT_EQ(ItemOf(model->form(), list, 9), -1);
                    if (list <= 18) EXPECT_EQ(ItemOf(model->form(), list, 6), -1);
                }
                // The item's position changes with the hidden functions, but the stored code has
                // to stay 26. List 14 edits KeyFunction[0], list 23 edits KeyFunction[9].
                model->Choose(list, ItemNamed(model->form(), list, workAlone));
                EXPECT_EQ(model->work().Optional.KeyFunction[static_cast<std::size_t>(list - 14)], 26);
            }
        }
    }
}

TEST_F(OptionalTabs, CodesAKeyNeverTakesBecomeOffAndAccessoryHiddenOnesSurviveAnUntouchedOk) {
    struct Case {
        int key;
        Integer stored;
        Integer kept;
    };
    // A code that the key's list never offers is stored as 0: key 3 is list 17, which lacks code
    // 9, and key 4 is list 18, which lacks code 6. A code that is absent merely because its
    // accessory is off has to survive, or an untouched OK would erase it.
    const std::vector<Case> cases = {
        {5, 12, 0},   // alarm on a long press
        {5, 54, 0},   {3, 9, 0},   {4, 6, 0},    {0, 55, 0},  {1, -3, 0}, {2, 32000, 0},
        {0, 17, 17},  // GPS information with the GPS accessory off
        {6, 43, 43},  // APRS set with the APRS accessory off
        {3, 37, 37},  {2, 48, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " code " << c.stored);
        // Clears the other keys, so that the previous case cannot affect this one.
        O().KeyFunction = {};
        O().KeyFunction[static_cast<std::size_t>(c.key)] = c.stored;
        Open()->Ok();
        EXPECT_EQ(O().KeyFunction[static_cast<std::size_t>(c.key)], c.kept);
    }
    // The kept function leaves the list once another is chosen.
    O().KeyFunction[0] = 17;
    auto model = Open();
    // The 50 functions offered with both accessories off, plus the stored 17, which is added so
    // that the list can show it.
    EXPECT_EQ(model->form().Combo(14).list.Count(), 51);
    EXPECT_EQ(model->form().Text(14), T(30066));
    model->Choose(14, ItemNamed(model->form(), 14, T(30059)));
    EXPECT_EQ(model->form().Combo(14).list.Count(), 50);
    EXPECT_EQ(model->form().Text(14), T(30059));
    EXPECT_EQ(model->work().Optional.KeyFunction[0], 10);
}

TEST_F(OptionalTabs, SubPttOrMonitorOnAShortPressDisablesTheLongPressWhichKeepsItsFunction) {
    O().KeyFunction[6] = 26;  // PF2 long
    O().KeyFunction[1] = 9;   // PF2 short: Sub PTT
    O().KeyFunction[3] = 18;  // P1 short: Monitor
    auto model = Open();
    // A short-press list and its long-press list are five apart: 15 governs 20, and 17 governs 22.
    // List 19 stays enabled because its short-press key, list 14, holds neither of the two
    // functions.
    EXPECT_FALSE(model->form().Combo(20).enabled);
    EXPECT_FALSE(model->form().Combo(22).enabled);
    EXPECT_TRUE(model->form().Combo(19).enabled);
    EXPECT_EQ(model->work().Optional.KeyFunction[6], 26);
    model->Choose(15, ItemOf(model->form(), 15, 10));  // Scan
    EXPECT_TRUE(model->form().Combo(20).enabled);
    model->Choose(15, ItemOf(model->form(), 15, 18));
    EXPECT_FALSE(model->form().Combo(20).enabled);
    model->Ok();
    // Disabling only locks the list. The long-press code 26 goes through OK unchanged and is there
    // again when the short press changes.
    EXPECT_EQ(O().KeyFunction[6], 26);
}

TEST_F(OptionalTabs, AChosenFunctionPutsItsHelpIntoThePaneInEnglishOnly) {
    auto model = Open();
    const auto helpOf = [&](int code) {
        // Emptied before each choice, so "(none)" means that this very choice sent no help, rather
        // than showing text left by an earlier one.
        pane_.texts.clear();
        model->Choose(14, ItemOf(model->form(), 14, code));
        return pane_.texts.empty() ? std::string("(none)") : pane_.texts.back();
    };
    for (int code = 20; code <= 25; ++code) {
        EXPECT_EQ(helpOf(code), "Selects Hot Keys 1-6 Note: Hot key setup details on next page");
    }
    EXPECT_EQ(helpOf(0), "No Function");
    EXPECT_EQ(helpOf(52),
              "Press the key to start or stop the VFO scan.\n The VFO scan start and end frequency should be set in "
              "CPS->Optional Setting->VFO Scan.");
    EXPECT_EQ(helpOf(28), "In DMR mode, press the key to turn on/off digital monitor ");
    // The function table carries its own English names, which have to agree with the shipped texts
    // its ids lead to.
    for (const KeyFunction& f : KeyFunctions()) {
        EXPECT_EQ(T(GetKeyFunctionTextId(f.code)), f.englishName) << f.code;
    }

    // The language is switched before the second model is opened. A choice on a short-press list
    // and one on a long-press list must then both leave the pane empty.
    texts_->SetLanguage({2, "German.ini"});
    auto german = Open();
    pane_.texts.clear();
    german->Choose(14, ItemOf(german->form(), 14, 10));
    german->Choose(19, ItemOf(german->form(), 19, 26));
    EXPECT_TRUE(pane_.texts.empty());
}

TEST_F(OptionalTabs, LockListsChangeOnlyTheirBit) {
    struct Case {
        int list;
        int bit;
    };
    // List 104 is hidden while the accessory flags are off, and a choice in it still has to reach
    // its bit.
    for (const Case& c : std::vector<Case>{{105, 3}, {106, 4}, {107, 5}, {113, 0}, {104, 2}}) {
        for (Byte start : {Byte{0x00}, Byte{0xC6}, Byte{0xFF}}) {
            O().LockFlags = start;
            auto model = Open();
            EXPECT_EQ(model->form().Position(c.list), (start >> c.bit) & 1) << c.list;
            model->Choose(c.list, 1);
            // With 0xC6 stored, list 105 owns bit 3: choosing 1 gives 0xCE and choosing 0 gives
            // 0xC6 again. The start values 0x00 and 0xFF show that no neighbouring bit is set or
            // cleared.
            EXPECT_EQ(model->work().Optional.LockFlags, start | (1 << c.bit)) << c.list;
            model->Choose(c.list, 0);
            EXPECT_EQ(model->work().Optional.LockFlags, start & ~(1 << c.bit)) << c.list;
        }
    }
}

// ---- Power-on text and password ------------------------------------------------------------------

TEST_F(OptionalTabs, PowerOnBoxesTakeOneUpperCaseCharacterAndMoveOn) {
    using A = BoxKey::Action;
    SetFixedText(O().Start_Char, "WELCOME");
    auto model = Open();
    PowerOnText& text = model->powerOn();
    EXPECT_EQ(text.Cell(6), u"E");
    // "WELCOME" fills cells 0 to 6. Cell 7 holds only padding and is shown empty, not as a space.
    EXPECT_EQ(text.Cell(7), u"");
    EXPECT_EQ(text.TypeIntoCell(3, U'a'), (BoxKey{A::Advance, U'A'}));
    EXPECT_EQ(text.Cell(3), u"A");
    // A space moves on without writing, so cell 4 keeps its "O". A dash or a dot neither writes
    // nor moves.
    EXPECT_EQ(text.TypeIntoCell(4, U' ').action, A::KeepAndAdvance);
    EXPECT_EQ(text.Cell(4), u"O");
    EXPECT_EQ(text.TypeIntoCell(5, U'-').action, A::Swallow);
    EXPECT_EQ(text.TypeIntoCell(5, U'.').action, A::Swallow);
    EXPECT_EQ(text.TypeIntoCell(5, 8).action, A::Pass);  // Backspace
    // 13 is the Enter key, which leaves the box. 22 is the control code of Ctrl+V, so text cannot
    // be pasted into a cell.
    EXPECT_EQ(text.TypeIntoCell(5, 13).action, A::NextControl);
    EXPECT_EQ(text.TypeIntoCell(5, 22).action, A::Swallow);
    EXPECT_EQ(text.TypeIntoCell(5, U'é').action, A::Swallow);
    EXPECT_EQ(text.Cell(5), u"M");
    // The cells of both lines are numbered in one run from 0 to 27, 14 to a line. Cell 13
    // therefore leads into the second line, and -1 after cell 27 means there is no next cell.
    EXPECT_EQ(PowerOnText::NextCell(3), 4);
    EXPECT_EQ(PowerOnText::NextCell(13), 14);
    EXPECT_EQ(PowerOnText::NextCell(27), -1);
    text.SetCell(0, u"");  // Backspace emptied it
    model->Ok();
    // The emptied first cell is stored as a space, so the text does not move to the left. Cell 3
    // went from "C" to "A", and the line is padded to 14 characters.
    EXPECT_EQ(std::u16string(O().Start_Char.view()), u" ELAOME       ");
    EXPECT_EQ(std::u16string(O().Start_Char2.view()), std::u16string(14, u' '));
}

TEST_F(OptionalTabs, LoadedCharactersNoOneCanTypeSurviveOk) {
    // Neither lower case nor these two other characters can be typed into a cell, but loading and
    // storing must not convert or drop them.
    O().Start_Char.assign(u"ab\u00e9\u4e2d");
    // The explicit length is needed because the literal would otherwise end at its NUL. That NUL
    // comes back from OK as a space.
    O().Start_Char2.assign(std::u16string_view(u"X\0Y", 3));
    Open()->Ok();
    EXPECT_EQ(std::u16string(O().Start_Char.view()), u"ab\u00e9\u4e2d          ");
    EXPECT_EQ(std::u16string(O().Start_Char2.view()), u"X Y           ");
}

TEST_F(OptionalTabs, ThePasswordTakesEightDigitsAndIsStoredWithItsNul) {
    using A = BoxKey::Action;
    for (char32_t k : {U'1', U'0', U'9'}) EXPECT_EQ(JudgeBoxKey(BoxKind::Password, k).action, A::Pass);
    for (char32_t k : {U'a', U'B', U' ', U'.', U'-'}) EXPECT_EQ(JudgeBoxKey(BoxKind::Password, k).action, A::Swallow);
    // The arguments are the length of the text and of the selection. A full box of eight still
    // takes a digit when all eight are selected, because typing replaces them.
    EXPECT_TRUE(BoxTakesMore(BoxKind::Password, 7, 0));
    EXPECT_FALSE(BoxTakesMore(BoxKind::Password, 8, 0));
    EXPECT_TRUE(BoxTakesMore(BoxKind::Password, 8, 8));
    auto model = Open();
    model->powerOn().SetPassword(u"1234");
    model->Ok();
    // Four digits, the NUL, then three spaces make up the eight characters. The length argument
    // keeps the literal from ending at the NUL.
    EXPECT_EQ(std::u16string(O().Password_Char.view()), std::u16string(u"1234\0   ", 8));
    SetFixedText(O().Password_Char, "12345678");
    auto full = Open();
    // Eight digits fill the field and leave no room for a NUL, so loading must not depend on
    // finding one.
    EXPECT_EQ(full->powerOn().Password(), u"12345678");
    full->Ok();
    EXPECT_EQ(std::u16string(O().Password_Char.view()), u"12345678");
}

// ---- Start-up pairs --------------------------------------------------------------------------------

TEST_F(OptionalTabs, AZoneChangeKeepsTheMemberPositionWhenTheNewZoneUsesIt) {
    UseZone(2, "Two", {10, 11, 12});
    // The second slot is empty, so members 1 and 3 are in use and member 2 is not.
    UseZone(5, "Five", {20, -1, 22});
    UseZone(7, "Seven", {30});
    // A start-up channel is a one-based member number within its zone, and 0 stands for the VFO.
    // Zone 9 is unused, so the pair moves to zone 2, where member 3 is channel 12.
    X().StartChUse = 1;
    X().StartZone1 = 9;  // not in use: the first used zone
    X().StartCurChan1 = 3;
    auto model = Open();
    EXPECT_EQ(model->work().Ex.StartZone1, 2);
    EXPECT_EQ(model->form().Text(119), "CH12");
    EXPECT_EQ(model->work().Ex.StartCurChan1, 3);
    // The member number is kept, not the channel: 3 now means channel 22. Had it been 2, the empty
    // slot, it could not have stayed.
    model->Choose(118, ItemOf(model->form(), 118, 5));
    EXPECT_EQ(model->work().Ex.StartZone1, 5);
    EXPECT_EQ(model->work().Ex.StartCurChan1, 3) << "member 3 of Five is used";
    EXPECT_EQ(model->form().Combo(119).list.Count(), 3) << "VFO and two used members";
    // Zone 7 has a single member, so number 3 has nothing to refer to and the channel returns to
    // 0, the VFO.
    model->Choose(118, ItemOf(model->form(), 118, 7));
    EXPECT_EQ(model->work().Ex.StartCurChan1, 0) << "Seven has no member 3: VFO";
    EXPECT_EQ(model->form().Text(119), "VFO");
}

TEST_F(OptionalTabs, TheStartupPairsFollowTheirSwitch) {
    UseZone(0, "Zero", {1});
    X().StartChUse = 0;
    auto model = Open();
    // Applies the stored switch to the tab's lists. Later changes of list 117 take effect by
    // themselves, without another call.
    model->EnableCurrentTabControls(8);
    for (int i = 118; i <= 121; ++i) EXPECT_FALSE(model->form().Combo(i).enabled) << i;
    model->Choose(117, 1);
    for (int i = 118; i <= 121; ++i) EXPECT_TRUE(model->form().Combo(i).enabled) << i;
    model->Choose(117, 0);
    EXPECT_FALSE(model->form().Combo(120).enabled);
}

// ---- Alert tones -------------------------------------------------------------------------------------

TEST_F(OptionalTabs, ToneBoxesNormaliseWhenLeft) {
    // Each text goes through both functions, so a row gives the expected frequency and the
    // expected duration side by side.
    struct Case {
        const char* text;
        Long frequency;
        Long duration;
    };
    // A frequency below 300 becomes 0 and one above 3000 becomes 3000. A duration is cut down to a
    // multiple of 10 and held at 200: "205" gives 200, "15" gives 10 and "5" gives 0. Text that is
    // no number counts as 0, and a number too long for the type ends at the upper limit.
    for (const Case& c : std::vector<Case>{{"299", 0, 200},
                                           {"300", 300, 200},
                                           {"3001", 3000, 200},
                                           {"", 0, 0},
                                           {"205", 0, 200},
                                           {"15", 0, 10},
                                           {"5", 0, 0},
                                           {"99999999999999999999", 3000, 200},
                                           {"1.5.", 0, 0}}) {
        EXPECT_EQ(NormaliseToneFrequency(c.text), c.frequency) << c.text;
        EXPECT_EQ(NormaliseToneDuration(c.text), c.duration) << c.text;
    }
    for (char32_t k : {U'a', U'.', U'-'}) EXPECT_EQ(JudgeBoxKey(BoxKind::ToneFrequency, k).action, BoxKey::Action::Swallow);
    EXPECT_FALSE(BoxTakesMore(BoxKind::ToneFrequency, 4, 0));
    EXPECT_FALSE(BoxTakesMore(BoxKind::ToneDuration, 3, 0));
}

TEST_F(OptionalTabs, PlaySendsTheStoredStepsAndLeavingDurationFourteenOnTabNineFocusesOk) {
    // The list holds five tones of five steps each, so step j of tone k is entry 5 * k + j. Here
    // the even steps sound at 1000 and the odd ones have frequency 0.
    for (int k = 0; k < 5; ++k) {
        for (int j = 0; j < 5; ++j) {
            cfg_.work.AlertToneList[static_cast<std::size_t>(5 * k + j)] = {j % 2 == 0 ? 1000 : 0, 100};
        }
    }
    auto model = Open();
    RecordingSink sink;
    model->EnableCurrentTabControls(9);
    EXPECT_TRUE(model->PlayAlertTone(0, sink));
    ASSERT_EQ(sink.played.size(), 1u);
    EXPECT_EQ(sink.played[0], (std::vector<ToneStep>{{1000, 100}, {0, 100}, {1000, 100}, {0, 100}, {1000, 100}}));

    // Tone 3 covers entries 15 to 19. The duration "57" becomes 50, the frequency "49" becomes 0,
    // and entry 17 with duration 0 is left out, so four steps remain of five.
    model->alertTones().SetFrequency(15, "440");
    model->alertTones().SetDuration(15, "57");
    model->alertTones().SetFrequency(16, "49");
    model->alertTones().SetDuration(17, "0");
    model->EnableCurrentTabControls(16);
    // The result does not tell whether anything was played: it is false here, and the steps still
    // reach the sink.
    EXPECT_FALSE(model->PlayAlertTone(3, sink));
    EXPECT_EQ(sink.played[1], (std::vector<ToneStep>{{440, 50}, {0, 100}, {0, 100}, {1000, 100}}));
    EXPECT_EQ(model->work().AlertTones[15].Time, 50) << "Play stores the working copy";
    EXPECT_EQ(model->alertTones().Duration(15), "50");
    EXPECT_TRUE(cfg_.work.AlertToneList[15].Time == 100) << "but not the master";

    EXPECT_FALSE(model->LeaveToneDuration(19));
    // Box 14 sends the focus to OK only while tab 9 is current. The same call is false on tab 16
    // and true once tab 9 is back.
    EXPECT_FALSE(model->LeaveToneDuration(14));
    model->EnableCurrentTabControls(9);
    EXPECT_TRUE(model->LeaveToneDuration(14));
    // An entry without duration is dropped. A frequency of 49 becomes 0 and keeps its time, while
    // 50 passes unchanged.
    EXPECT_EQ(AlertToneSchedule(std::vector<AlertToneData>{{0, 0}, {49, 30}, {50, 10}}),
              (std::vector<ToneStep>{{0, 30}, {50, 10}}));
}

TEST_F(OptionalTabs, TheKeyToneLevelIsTheHighNibble) {
    // The high nibble of 0x35 is the level, 3. The low nibble, 5, belongs to other settings and
    // has to stay: level 1 gives 0x15.
    O().DisplayFlags = 0x35;
    auto model = Open();
    EXPECT_EQ(model->form().Text(102), "3");
    model->Choose(102, 1);
    EXPECT_EQ(model->work().Optional.DisplayFlags, 0x15);
    EXPECT_EQ(model->form().Combo(102).list.Count(), 16);
}

// ---- GPS ---------------------------------------------------------------------------------------------

TEST_F(OptionalTabs, TheTemplateIsStoredWithItsNulUnlessItFillsTheField) {
    struct Case {
        std::u16string stored;
        std::u16string shown;
        std::u16string kept;
    };
    // The field has 32 characters, so a text of that length leaves no room for the NUL.
    const std::u16string full(32, u'T');
    // Trailing spaces are padding and are not shown, a leading space is part of the text, and a
    // NUL ends it, so "CD" behind it is lost on OK. What is stored is the text, one NUL, then
    // spaces up to 32 characters.
    const std::vector<Case> cases = {
        {u"ABC" + std::u16string(29, u' '), u"ABC", std::u16string(u"ABC\0", 4) + std::u16string(28, u' ')},
        {full, full, full},
        {std::u16string(u"AB\0CD", 5), u"AB", std::u16string(u"AB\0", 3) + std::u16string(29, u' ')},
        {u" A ", u" A", std::u16string(u" A\0", 3) + std::u16string(29, u' ')},
    };
    for (const Case& c : cases) {
        cfg_.work.GpsTemplateText.assign(c.stored);
        auto model = Open();
        EXPECT_EQ(model->GpsTemplate(), c.shown);
        model->Ok();
        EXPECT_EQ(std::u16string(cfg_.work.GpsTemplateText.view()), c.kept);
    }
    cfg_.work.GpsTemplateText.assign(u"MASTER");
    auto model = Open();
    // Changes only the model's copy. Destroying the model without Ok() has to leave the master
    // text alone.
    model->SetGpsTemplate(u"OTHER");
    model.reset();
    EXPECT_EQ(FixedTextUtf8(cfg_.work.GpsTemplateText), "MASTER") << "Cancel";
    EXPECT_EQ(JudgeBoxKey(BoxKind::Template, U'~').action, BoxKey::Action::Pass);
    EXPECT_EQ(JudgeBoxKey(BoxKind::Template, 200).action, BoxKey::Action::Swallow);
}

TEST_F(OptionalTabs, GpsListsShowAndStore) {
    // Time zone 32 is past the list and takes item 0. A measuring period of 0 has no item either,
    // and since that list begins at 5, it becomes 5.
    O().TmZone = 32;
    O().MeasurePeriod = 0;
    auto model = Open();
    EXPECT_EQ(model->form().Text(52), "UTC-12:00");
    EXPECT_EQ(model->work().Optional.TmZone, 0);
    EXPECT_EQ(model->form().Text(96), "5");
    EXPECT_EQ(model->work().Optional.MeasurePeriod, 5);
    // Found by name, because the stored period is the number shown, 120, and not the item's
    // position.
    model->Choose(96, ItemNamed(model->form(), 96, "120"));
    EXPECT_EQ(model->work().Optional.MeasurePeriod, 120);
    O().TmZone = 22;
    O().MeasurePeriod = 255;
    auto again = Open();
    EXPECT_EQ(again->form().Text(52), "UTC+05:45");
    EXPECT_EQ(again->form().Text(96), "255");
}

TEST_F(OptionalTabs, ThePowerControlSwitchFollowsGpsAlsoWithTheAccessoryOff) {
    // The switch has to follow GPS in both runs. With the accessory off, list 37 is hidden but
    // still holds its value and still drives list 167.
    for (int accessory : {0, 1}) {
        flags_[kAccessoryGps] = static_cast<Byte>(accessory);
        O().Gps = 1;
        auto model = Open();
        EXPECT_EQ(model->form().Combo(37).visible, accessory == 1);
        EXPECT_TRUE(model->form().Combo(167).enabled);
        model->Choose(37, 0);
        EXPECT_FALSE(model->form().Combo(167).enabled);
        model->Choose(37, 1);
        EXPECT_TRUE(model->form().Combo(167).enabled);
        model->Ok();
        EXPECT_EQ(O().Gps, 1);
        // 2 is not a value of the list, so it loads as 0. List 167 must follow this corrected
        // value and be disabled.
        O().Gps = 2;
        auto off = Open();
        EXPECT_FALSE(off->form().Combo(167).enabled);
        EXPECT_EQ(off->work().Optional.Gps, 0);
    }
}

// ---- Ranges ------------------------------------------------------------------------------------------

TEST_F(OptionalTabs, ATypedFrequencyIsHeldInTheBandAndSnappedTo50Hz) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Values outside the band move to its nearer edge. An empty or unreadable text gives the
    // fallback, 445.5. 50 Hz is 0.00005 MHz, so 435.00012 goes to 435.00010, the nearer multiple.
    for (const Case& c : std::vector<Case>{{"390", "400.00000"},
                                           {"500", "480.00000"},
                                           {"435.125", "435.12500"},
                                           {"", "445.50000"},
                                           {"4..5", "445.50000"},
                                           {"435.00012", "435.00010"}}) {
        EXPECT_EQ(CheckUFreData2(c.text, limits_, 0, 445.5F), c.shown) << c.text;
    }
    SetBand(66, 88);
    // The neighbouring steps are 66.00000 and 66.00005, and the second is nearer, so snapping can
    // go up as well as down.
    EXPECT_EQ(CheckUFreData2("66.00003", limits_, 1, 70.0F), "66.00005");
    EXPECT_EQ(CheckUFreData2("77.77777", limits_, 1, 70.0F), "77.77775");
}

TEST_F(OptionalTabs, VfoScanEndsAreOrderedAndTwoPointsBringTheStoredValueBack) {
    O().VfoScanFreq = {400.0F, 450.0F, 136.0F, 174.0F};
    auto model = Open();
    EXPECT_EQ(model->ranges().Text(1), "450.00000");
    model->EnableCurrentTabControls(12);
    // 470 lies above the stored end of 450, so the two values change places and box 0 shows 450.
    model->ranges().SetText(0, "470");
    EXPECT_FALSE(model->LeaveRange(0));
    EXPECT_EQ(model->ranges().Text(0), "450.00000");
    EXPECT_EQ(model->ranges().Text(1), "470.00000");
    // With two points the text is no number. The box gets its last stored value back, which is 470
    // since the exchange above.
    model->ranges().SetText(1, "4.7.");
    EXPECT_FALSE(model->LeaveRange(1));
    EXPECT_EQ(model->ranges().Text(1), "470.00000");
    // LeaveRange() is not called for this text, so Ok() itself has to run the check that holds 500
    // at the band's upper edge, 480.
    model->ranges().SetText(1, "500");
    model->Ok();
    EXPECT_EQ(O().VfoScanFreq[0], 450.0F);
    EXPECT_EQ(O().VfoScanFreq[1], 480.0F) << "OK checks the box being edited";
    EXPECT_EQ(O().VfoScanFreq[2], 400.0F) << "OK checks the hidden VHF pair against its band part too";
    EXPECT_EQ(O().VfoScanFreq[3], 400.0F);
    auto again = Open();
    again->EnableCurrentTabControls(12);
    // Box 3 is the last of tab 12 even though its pair is hidden at this band code.
    EXPECT_TRUE(again->LeaveRange(3)) << "the tab's last box sends the focus to OK";
}

// OK runs the check of every range box enabled at that moment: the shown boxes of the current tab
// and the VFO scan pair the band hides, which the per-tab enabling never disables. Band 400-480 in
// both band parts.
TEST_F(OptionalTabs, AnUntouchedOkChecksEveryEnabledRangeBox) {
    struct Case {
        const char* what;
        Integer bandCode;
        int tab;
        std::array<Single, 4> scan;       // UHF start, end, VHF start, end
        std::array<Double, 4> first;      // VHF min, max, UHF min, max
        std::array<Double, 4> second;
    };
    // The stored values mostly lie outside 400-480. A box that was not checked keeps its value, so
    // the result shows which boxes OK went through.
    const std::array<Single, 4> scanKept{390, 500, 100, 600};
    const std::array<Double, 4> firstKept{390, 500, 395, 490};
    const std::array<Double, 4> secondKept{395, 470, 410, 490};
    // On tab 6 with band code 0 the UHF pair keeps 390 and 500, while the hidden VHF pair goes
    // from 100 and 600 to 400 and 480. On the repeater tab 395 is first held at 400, the start of
    // the first range, and then moved 10 away to 410; 490 goes to 480 and then to 470.
    const Case cases[] = {
        {"scan tab, UHF band", 0, 12, {400, 480, 400, 480}, firstKept, secondKept},
        {"another tab: the hidden pair only", 0, 6, {390, 500, 400, 480}, firstKept, secondKept},
        {"VHF band: the UHF pair is the hidden one", 32, 6, {400, 480, 100, 600}, firstKept, secondKept},
        {"VHF band, scan tab", 32, 12, {400, 480, 400, 480}, firstKept, secondKept},
        // The second ranges keep 10 MHz apart from the first ones, inside the band.
        {"repeater tab", 0, 13, {390, 500, 400, 480}, {400, 480, 400, 480}, {410, 470, 410, 470}},
    };
    for (const Case& c : cases) {
        O().VfoScanFreq = scanKept;
        X().AutoRepFreq = firstKept;
        X().AutoRepFreqB = secondKept;
        auto model = Open(c.bandCode);
        model->EnableCurrentTabControls(c.tab);
        model->Ok();
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(O().VfoScanFreq[i], c.scan[i]) << c.what << ", scan end " << i;
            EXPECT_EQ(X().AutoRepFreq[i], c.first[i]) << c.what << ", first range end " << i;
            EXPECT_EQ(X().AutoRepFreqB[i], c.second[i]) << c.what << ", second range end " << i;
        }
    }
    EXPECT_TRUE(FrequencyRanges::Enabled(2, 6, true)) << "the hidden VHF pair";
    // Box 0 is in the pair this band shows, so it is enabled through its own tab, 12, and not on
    // tab 6. Box 4 belongs to the repeater tab and is off on tab 12.
    EXPECT_FALSE(FrequencyRanges::Enabled(0, 6, true));
    EXPECT_FALSE(FrequencyRanges::Enabled(4, 12, true));
}

TEST_F(OptionalTabs, FirstRangesExchangeExactlyAndSecondRangesKeepApartInsideTheBand) {
    SetBand(136, 174);
    // Boxes 4 to 7 edit the first ranges and boxes 8 to 11 the second ones. 145.12345 is not a
    // multiple of 50 Hz steps away from trouble in binary, so the exact comparison below shows
    // that an exchange moves the number itself and not a value read back from text.
    X().AutoRepFreq = {145.12345, 150.0, 400.0, 480.0};
    X().AutoRepFreqB = {136.0, 174.0, 400.0, 480.0};
    auto model = Open();
    model->ranges().SetText(5, "140");
    model->LeaveRange(5);
    EXPECT_EQ(model->work().Ex.AutoRepFreq[1], 145.12345);
    EXPECT_EQ(model->work().Ex.AutoRepFreq[0], 140.0);
    EXPECT_EQ(model->ranges().Text(5), "145.12345");

    // The first range now begins at 140, so 140 is too close. 10 lower would be 130, outside
    // 136-174, so the value goes up to 150.
    model->ranges().SetText(8, "140");
    model->LeaveRange(8);
    EXPECT_EQ(model->ranges().Text(8), "150.00000") << "140 - 10 leaves the band";
    EXPECT_EQ(model->work().Ex.AutoRepFreqB[0], 150.0);
    model->ranges().SetText(9, "170");
    model->LeaveRange(9);
    // 171 lies above the end of 170. First ranges would exchange the two here, but second ranges
    // leave them as typed.
    model->ranges().SetText(8, "171");
    model->LeaveRange(8);
    EXPECT_GT(model->work().Ex.AutoRepFreqB[0], model->work().Ex.AutoRepFreqB[1]) << "second ranges are not ordered";
    model->EnableCurrentTabControls(13);
    EXPECT_TRUE(model->LeaveRange(11));

    struct Case {
        Double low, high, first;
        const char* typed;
        const char* kept;
    };
    // At 174 adding 10 leaves the band, so 164 is taken; at 136 subtracting 10 does, so 146 is.
    // The band 136-140 is too narrow for either, and the value is held at its upper edge, 140,
    // closer than 10 to the first range.
    for (const Case& c : std::vector<Case>{{136, 174, 174, "174", "164.00000"},
                                           {136, 174, 136, "136", "146.00000"},
                                           {136, 140, 136, "136", "140.00000"}}) {
        SetBand(c.low, c.high);
        X().AutoRepFreq = {c.first, c.high, 400, 480};
        auto m = Open();
        m->ranges().SetText(8, c.typed);
        m->LeaveRange(8);
        EXPECT_EQ(m->ranges().Text(8), c.kept) << c.low << " " << c.high << " " << c.typed;
    }
}

// ---- Offsets and roaming zone ---------------------------------------------------------------------

TEST_F(OptionalTabs, OffsetListsCarryTheOffsetNumbers) {
    // An offset of 0 marks an empty entry. Only entries 0 and 2 are filled, so the lists offer
    // "Off" and two offsets.
    cfg_.work.AutoRepeaterOffsetList.fill(0);
    cfg_.work.AutoRepeaterOffsetList[0] = 5.0;
    cfg_.work.AutoRepeaterOffsetList[2] = 0.6;
    // Offset numbers are one-based: 3 means entry 2, the 0.6 MHz one, shown as 600.00 KHz. Number
    // 2 points to an empty entry, and 251 and 255 match no item, so those three load as 0.
    O().UhfAutoRep = 3;
    O().VhfAutoRep = 2;      // emptied entry
    X().VhfAutoRep1 = 251;   // past the list
    X().UhfAutoRep1 = 255;
    auto model = Open();
    for (int list : {77, 78, 145, 146}) {
        const auto& e = model->form().Combo(list).list.Entries();
        ASSERT_EQ(e.size(), 3u);
        EXPECT_EQ(e[0], (ComboEntry{T(39006), 0}));
        EXPECT_EQ(e[1], (ComboEntry{"5.00000 MHz", 1}));
        EXPECT_EQ(e[2], (ComboEntry{"600.00 KHz", 3}));
    }
    EXPECT_EQ(model->form().Text(77), "600.00 KHz");
    EXPECT_EQ(model->work().Optional.UhfAutoRep, 3);
    EXPECT_EQ(model->work().Optional.VhfAutoRep, 0);
    EXPECT_EQ(model->work().Ex.VhfAutoRep1, 0);
    EXPECT_EQ(model->work().Ex.UhfAutoRep1, 0);
    // Position 2 carries number 3, because the empty entry 1 has no item. Storing the position
    // would select the wrong offset.
    model->Choose(146, 2);
    EXPECT_EQ(model->work().Ex.UhfAutoRep1, 3);
}

TEST_F(OptionalTabs, TheRoamingZoneIsAZoneInUse) {
    // The roaming zone is a zero-based slot. While no zone is in use, the 5 stays; once slots 2
    // and 4 are, an unused 5 moves to the first of them, 2.
    X().CurRoamZone = 5;
    EXPECT_EQ(Open()->work().Ex.CurRoamZone, 5) << "none in use: kept";
    auto& zones = cfg_.work.RoamingZoneList;
    zones[2].Valid = 1;
    SetFixedText(zones[2].Name, "R2");
    zones[4].Valid = 1;
    SetFixedText(zones[4].Name, "R4");
    auto model = Open();
    EXPECT_EQ(model->form().Text(134), "R2");
    EXPECT_EQ(model->work().Ex.CurRoamZone, 2);
    X().CurRoamZone = 4;
    EXPECT_EQ(Open()->form().Text(134), "R4");
}

TEST_F(OptionalTabs, AnyStoredValuesOpenAndOkTwiceChangesNothingMore) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        // The generator's sequence is fixed for a given seed, so the seed printed on failure is
        // enough to repeat the case.
        std::mt19937 random(seed);
        // Writing through unsigned char is how C++ allows an object's bytes to be set directly. It
        // reaches every field, whatever its type or range.
        auto* bytes = reinterpret_cast<unsigned char*>(&O());
        for (std::size_t i = 0; i < sizeof(OptionalSettingsData); ++i) bytes[i] = static_cast<unsigned char>(random());
        auto* ex = reinterpret_cast<unsigned char*>(&X());
        for (std::size_t i = 0; i < sizeof(OptionalSettingsExData); ++i) ex[i] = static_cast<unsigned char>(random());
        // Random bytes can form a NaN or another odd floating-point number. The frequencies
        // therefore get plain ascending values inside the band, and the random part is left to the
        // other fields.
        O().VfoScanFreq = {410, 420, 430, 440};
        X().AutoRepFreq = {410, 420, 430, 440};
        X().AutoRepFreqB = {410, 420, 430, 440};
        // The first OK may change a great deal, as it replaces values the lists cannot show. The
        // second one has to leave the data set exactly as it found it.
        Open()->Ok();
        const DataSetPtr once = NewDataSet(cfg_.work);
        Open()->Ok();
        EXPECT_TRUE(cfg_.work == *once) << seed;
    }
}

}  // namespace
}  // namespace k230r
