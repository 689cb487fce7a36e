/*
 * Checks how the alarm dialog's model turns a stored configuration into lists, keeps edits to
 * itself and writes them back on OK. The tests fill cfg_.work, open a model on it, make choices by
 * list position and compare the stored fields afterwards. The fields have to be set before the
 * model opens, because the form's first state comes from them. Channel, DTMF and 5Tone selections
 * are stored from 0 while the helpers count from 1, so a stored 4 stands for channel 5.
 */
#include "settings/alarm/alarm_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/shipped_texts.h"

namespace k230r {
namespace {

using namespace alarm;

// The configuration belongs to the fixture and outlives the models opened on it, so a test can
// close one model, change fields and open another on the result.
class Alarm : public ::testing::Test {
public:
    std::unique_ptr<AlarmModel> Open() { return std::make_unique<AlarmModel>(cfg_.work, texts_); }
    AlarmSettingsData& A() { return cfg_.work.RadioSettings.Alarm; }
    // Numbers start at 1 and the slot is one lower: channel 5 goes to index 4. A number of 0 would
    // wrap to a huge index in the cast. Bit 0 of the type decides the list: clear is analog, set
    // is digital.
    void UseChannel(int number, Integer type, const char* name) {
        ChannelData& c = cfg_.work.ChannelList[static_cast<std::size_t>(number - 1)];
        c.ID = static_cast<Integer>(number);
        c.Valid = 1;
        c.Type = type;
        SetFixedText(c.Name, Utf8ToUtf16(name));
    }
    // Puts a code into slot number - 1. The length is stored apart from the text, so it has to be
    // changed together with the three digits.
    void UseDtmfCode(int number) {
        DtmfCodeData& code = cfg_.work.RadioSettings.Dtmf.EncInfo[static_cast<std::size_t>(number - 1)];
        code.Code.assign(u"123");
        code.Length = 3;
    }
    // Returns the item texts in list order, so a comparison with the result checks the order as
    // well as the content.
    static std::vector<std::string> Texts(const SettingsForm& form, int index) {
        std::vector<std::string> out;
        for (const ComboEntry& e : form.Combo(index).list.Entries()) out.push_back(e.text);
        return out;
    }

    LanguageTexts texts_{ShippedTexts()};
    Configuration cfg_;
};

// An alarm record whose every value lies in its list, with texts and contact fields the dialog
// never shows.
AlarmSettingsData InRangeAlarm() {
    // The indexes here need matching entries in the configuration: AnaChan 1 is channel 2,
    // DigiChan 2 is channel 3 and Tone_ID 2 is DTMF code 3. Without them OK would store a fallback
    // and the record would change.
    AlarmSettingsData a{};
    a.AnaKind = 2;
    a.ToneType = 1;
    a.Tone_ID = 2;
    a.Time = 255;
    a.Tx_Time = 7;
    a.Rx_Time = 1;
    a.AnaChan = 1;
    a.Set = 1;
    a.Cycle = 255;
    a.DigiKind = 3;
    a.DigiChan = 2;
    a.Digi_Time = 20;
    a.Digi_Tx_Time = 31;
    a.Digi_Rx_Time = 200;
    a.Digi_Set = 0;
    a.Digi_Cycle = 0;
    a.AloneTime = 255;
    a.AloneProTime = 0;
    a.AloneAck = 1;
    a.DigiAlarmRevEn = 1;
    // The call type must leave the call alert open: with a group call (1), OK would store 0 in
    // Ring instead of keeping the 3.
    a.AlarmContact.Call_Type = 0;
    a.AlarmContact.Ring = 3;
    // The largest number of eight digits; a ninth digit would make the dialog's text count as 0.
    a.AlarmContact.Code = 99999999;
    a.AlarmContact.ID = 77;
    a.AlarmContact.Valid = 1;
    SetFixedText(a.AlarmContact.Name, u"Dispatch");
    SetFixedText(a.AlarmContact.City, u"Hamburg");
    a.AlarmContact.Name_End.assign(u"\x01\x02");
    a.AlarmContact.Reserve.fill(0x5A);
    // Gives each text its own digit, \"message 1\" first, so that texts swapped or shifted by OK
    // would show up in the comparison.
    for (std::size_t i = 0; i < a.Spare_Text250.size(); ++i) {
        SetFixedText(a.Spare_Text250[i], u"message " + std::u16string(1, static_cast<char16_t>(u'1' + i)));
    }
    return a;
}

// Comparing the whole radio settings, not just the alarm record, also catches a write to a
// neighbouring record. The man-down fields live in the optional settings, which is why they are
// set here too.
TEST_F(Alarm, AnUntouchedOkKeepsAnInRangeRecordAndCancelKeepsEverything) {
    UseChannel(2, 0, "Analog 2");
    UseChannel(3, 1, "Digital 3");
    UseDtmfCode(3);
    A() = InRangeAlarm();
    cfg_.work.RadioSettings.Optional.FailAlarm = 1;
    cfg_.work.RadioSettings.Optional.ManDownWait = 200;
    const RadioSettingsData before = cfg_.work.RadioSettings;

    {
        // The model is destroyed at the end of this scope without OK, so its edits must have
        // stayed out of the configuration until then.
        auto cancelled = Open();
        cancelled->Choose(kAnalogKind, 0);
        cancelled->Choose(kManDownDelay, 3);
        cancelled->SetManDown(false);
        cancelled->SetDmrIdText("42");
    }  // closed without OK
    EXPECT_TRUE(cfg_.work.RadioSettings == before);

    auto model = Open();
    EXPECT_EQ(model->DmrIdText(), "99999999");
    EXPECT_TRUE(model->ReceiveAlarm());
    EXPECT_TRUE(model->ManDown());
    model->Ok();
    EXPECT_TRUE(cfg_.work.RadioSettings == before);
}

// Loading alone does not repair the record; the replacement values arrive with OK. The first item
// need not stand for 0: the alarm times start at 1, so a stored 0 shows \"1\" and is saved as 1.
TEST_F(Alarm, OutOfRangeValuesShowTheFirstItemAndOkStoresIt) {
    A().Time = 0;
    A().AnaKind = 9;
    A().Digi_Cycle = 300;
    A().AloneAck = -1;
    A().AlarmContact.Call_Type = 1;
    A().AlarmContact.Ring = 2;
    cfg_.work.RadioSettings.Optional.FailAlarm = 5;
    auto model = Open();
    EXPECT_EQ(model->form().Text(kAlarmTimes), "1");
    EXPECT_EQ(model->form().Position(kCallAlert), 0) << "a group call holds the call alert";
    EXPECT_FALSE(model->form().Combo(kCallAlert).enabled);
    // A FailAlarm of 5 counts as switched on, and OK brings it to 1, unlike the lists, where a
    // value out of range falls back to the first item.
    EXPECT_TRUE(model->ManDown());
    model->Ok();
    EXPECT_EQ(A().Time, 1);
    EXPECT_EQ(A().AnaKind, 0);
    EXPECT_EQ(A().Digi_Cycle, 0);
    EXPECT_EQ(A().AloneAck, 0);
    EXPECT_EQ(A().AlarmContact.Ring, 0);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.FailAlarm, 1);
}

TEST_F(Alarm, TheChannelListsOfferTheUsedChannelsOfTheirKindInNumberOrder) {
    UseChannel(5, 2, "Mixed 5");    // bit 0 clear: analog
    UseChannel(1, 0, "Analog 1");
    UseChannel(4, 1, "Digital 4");
    UseChannel(9, 3, "Mixed 9");    // bit 0 set: digital
    // Index 6 is channel 7. It gets an analog type but is not marked valid, so its type alone must
    // not bring it into the list.
    cfg_.work.ChannelList[6].Type = 0;  // unused
    struct Case {
        const char* name;
        Integer analog, digital;
        std::string shownAnalog, shownDigital;
        Integer storedAnalog, storedDigital;
    };
    // The numbers are stored indexes: 4 finds channel 5 and 8 finds channel 9. Index 6 is unused,
    // 3 and 0 are channels of the opposite kind, and 30000 and -5 lie outside the table. Those
    // fall back to the first item, and OK stores that item's index: 0 for channel 1, 3 for channel
    // 4.
    const Case cases[] = {
        {"in the lists", 4, 8, "Mixed 5", "Mixed 9", 4, 8},
        {"unused channels", 6, 6, "Analog 1", "Digital 4", 0, 3},
        {"the other kind", 3, 0, "Analog 1", "Digital 4", 0, 3},
        {"past the table", 30000, -5, "Analog 1", "Digital 4", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A().AnaChan = c.analog;
        A().DigiChan = c.digital;
        auto model = Open();
        EXPECT_EQ(Texts(model->form(), kAnalogChannel), (std::vector<std::string>{"Analog 1", "Mixed 5"}));
        EXPECT_EQ(Texts(model->form(), kDigitalChannel), (std::vector<std::string>{"Digital 4", "Mixed 9"}));
        EXPECT_EQ(model->form().Text(kAnalogChannel), c.shownAnalog);
        EXPECT_EQ(model->form().Text(kDigitalChannel), c.shownDigital);
        model->Ok();
        EXPECT_EQ(A().AnaChan, c.storedAnalog);
        EXPECT_EQ(A().DigiChan, c.storedDigital);
    }
    // No channel of a kind: an empty list, and OK stores 0.
    for (ChannelData& ch : cfg_.work.ChannelList) ch.Valid = 0;
    // Old indexes are put back first, so the zeros at the end can only come from OK.
    A().AnaChan = 4;
    A().DigiChan = 8;
    auto empty = Open();
    EXPECT_EQ(empty->form().Combo(kAnalogChannel).list.Count(), 0);
    // An empty list has no selection, position -1, but the stored field becomes 0, the same value
    // that stands for channel 1.
    EXPECT_EQ(empty->form().Position(kDigitalChannel), -1);
    empty->Ok();
    EXPECT_EQ(A().AnaChan, 0);
    EXPECT_EQ(A().DigiChan, 0);
}

// The type picks the source of the list: 1 offers the DTMF codes with content, 2 the valid 5Tone
// entries and 0 nothing. The item text is the number from 1, while Tone_ID holds the index from 0.
TEST_F(Alarm, TheEniListFollowsItsTypeAndSelectsTheLoadedValue) {
    for (int n : {1, 3, 5}) UseDtmfCode(n);
    FiveToneSettingsData& five = cfg_.work.RadioSettings.FiveTone;
    five.Info[2].ID = 3;
    five.Info[2].Valid = 1;
    five.Info[6].ID = 7;
    five.Info[6].Valid = 1;
    A().ToneType = 1;
    A().Tone_ID = 2;
    A().AnaKind = 1;
    auto model = Open();
    EXPECT_EQ(Texts(model->form(), kEni), (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(model->form().Text(kEni), "3");
    model->Choose(kEni, 2);  // 5: the list keeps selecting what was loaded, not this
    model->Choose(kEniType, 2);
    // Loaded index 2 is number 3, which both sources have. The change of type therefore selects
    // \"3\" again although \"5\" was chosen just before, and OK stores 2.
    EXPECT_EQ(Texts(model->form(), kEni), (std::vector<std::string>{"3", "7"}));
    EXPECT_EQ(model->form().Text(kEni), "3");
    model->Ok();
    EXPECT_EQ(A().Tone_ID, 2);

    five.Info[2].Valid = 0;  // its ID stays set, but it is not in use
    A().ToneType = 2;
    auto alone = Open();
    EXPECT_EQ(Texts(alone->form(), kEni), (std::vector<std::string>{"7"}));
    EXPECT_EQ(alone->form().Text(kEni), "7");
    alone->Ok();
    // Loaded index 2 is no longer offered, so the one remaining item, number 7, is selected and
    // saved as index 6.
    EXPECT_EQ(A().Tone_ID, 6);

    A().ToneType = 0;
    A().Tone_ID = 5;
    auto none = Open();
    EXPECT_EQ(none->form().Combo(kEni).list.Count(), 0);
    none->Ok();
    EXPECT_EQ(A().Tone_ID, 0);
}

// The form is held by reference, so each check sees the state after the latest choice without
// fetching it again.
TEST_F(Alarm, TheRulesEnableWhatTheChoicesLeaveOpen) {
    auto model = Open();
    const SettingsForm& f = model->form();
    const auto enabled = [&](std::initializer_list<int> rows) {
        std::vector<bool> out;
        for (int r : rows) out.push_back(f.Combo(r).enabled);
        return out;
    };
    const std::initializer_list<int> analog = {kAlarmTimes, kEniType, kEni, kAnalogTx, kAnalogRx};
    model->Choose(kAnalogKind, 0);
    // Kind 0 leaves just the alarm times open; kind 3 turns all five lists the other way round.
    EXPECT_EQ(enabled(analog), (std::vector<bool>{true, false, false, false, false}));
    model->Choose(kAnalogKind, 3);
    EXPECT_EQ(enabled(analog), (std::vector<bool>{false, true, true, true, true}));

    model->Choose(kAnalogEniSet, 1);
    EXPECT_FALSE(f.Combo(kAnalogChannel).enabled);
    model->Choose(kAnalogEniSet, 0);
    EXPECT_TRUE(f.Combo(kAnalogChannel).enabled);
    model->Choose(kDigitalEniSet, 1);
    EXPECT_FALSE(f.Combo(kDigitalChannel).enabled);

    // The alert is set to 3 first so that its reset to 0 can be seen. Going back to call type 0
    // enables the list again but does not bring the 3 back.
    model->Choose(kCallAlert, 3);
    model->Choose(kCallType, 2);
    EXPECT_EQ(f.Position(kCallAlert), 0);
    EXPECT_FALSE(f.Combo(kCallAlert).enabled);
    model->Choose(kCallType, 0);
    EXPECT_EQ(f.Position(kCallAlert), 0);
    EXPECT_TRUE(f.Combo(kCallAlert).enabled);
    EXPECT_FALSE(f.Combo(kCallAlert).visible);
    // A disabled list keeps its choice, and OK stores it.
    model->Choose(kAnalogKind, 0);
    // Position 9 stands for 10, because this list starts at 1.
    model->Choose(kAnalogTx, 9);
    model->Ok();
    EXPECT_EQ(cfg_.work.RadioSettings.Alarm.Tx_Time, 10);
}

// Anything but one to eight digits gives 0, with no partial reading: \"12a\" is not 12, and a
// leading blank is refused too. The function and the dialog's path through OK are both checked, so
// they must agree.
TEST_F(Alarm, TheDmrIdStoresDigitsOnly) {
    const std::pair<const char*, Long> cases[] = {
        {"", 0}, {"0", 0}, {"99999999", 99999999}, {"16777216", 16777216}, {"-5", 0},
        {"1.5", 0}, {"12a", 0}, {"123456789", 0}, {" 12", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(AlarmIdFromText(text), value) << text;
        auto model = Open();
        model->SetDmrIdText(text);
        model->Ok();
        EXPECT_EQ(A().AlarmContact.Code, value) << text;
    }
}

TEST_F(Alarm, ManDownGoesStraightIntoTheOptionalSettings) {
    // Gps is 1 when the model opens. If OK wrote back a copy of the optional settings taken at
    // that moment, the 1 would return and the last check would fail.
    cfg_.work.RadioSettings.Optional.Gps = 1;
    auto model = Open();
    cfg_.work.RadioSettings.Optional.Gps = 0;  // changed elsewhere meanwhile: OK writes only its two
    model->SetManDown(true);
    model->Choose(kManDownDelay, 255);
    model->Ok();
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.FailAlarm, 1);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.ManDownWait, 255);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.Gps, 0);
}

// Looks for missing texts: an id without an entry would leave a label or an item empty.
TEST_F(Alarm, EveryListHasItsLabelAndItems) {
    auto model = Open();
    const SettingsForm& f = model->form();
    for (int i = 0; i < kLists; ++i) {
        EXPECT_FALSE(texts_.GetLangText(f.Row(i).labelId, "OTHER").empty()) << i;
        for (const std::string& text : Texts(f, i)) EXPECT_FALSE(text.empty()) << i;
    }
    // 256 items cover the values 0 to 255, so here position and stored value are the same number.
    EXPECT_EQ(Texts(f, kResponseTime).size(), 256u);
    EXPECT_EQ(Texts(f, kAnalogCycle).size(), 256u);
    EXPECT_EQ(Texts(f, kAnalogCycle)[1], "1");
    EXPECT_EQ(Texts(f, kManDownDelay).front(), "0");
    EXPECT_EQ(Texts(f, kEniType), (std::vector<std::string>{texts_.GetLangText(2436, "OTHER"), "DTMF", "5Tone"}));
    for (long id : {2600L, 30200L, 30201L, 30202L, 30250L, 30153L, 20510L, 20511L, 20512L, 30210L, 30211L, 30212L, 30213L}) {
        EXPECT_FALSE(texts_.GetLangText(id, "OTHER").empty()) << id;
    }
}

}  // namespace
}  // namespace k230r
