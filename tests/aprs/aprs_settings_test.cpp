/*
 * Exercises the model behind the APRS settings window without a window. A test prepares the shared
 * configuration, opens a model on it, types into boxes and chooses list entries by index, leaves
 * boxes so that their rules run, and reads back either the controls or the stored record. Most
 * edits reach the record only through Ok, but the receive filter, the packet types and the
 * altitude unit are written at once. Because the configuration is shared by the whole suite, SetUp
 * must restore it before each test, and table-driven tests call it again for each case.
 */
#include "aprs/aprs_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "core/platform/setup_keys.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

using namespace aprs_list;
using namespace aprs_box;

// The configuration and its defaults live as long as the suite, while folders, texts, notifier and
// accessory flags are new for each test. A test that changes other parts of the configuration than
// SetUp restores would affect the tests after it.
class AprsSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cfg_ = new Configuration;
        TempFolder folder;
        // The folder is deleted when this function returns, so the store serves only to build the
        // new configuration.
        ChannelTemplateStore store(AppPaths{folder.path(), folder.path(), folder.path()});
        InitNewData(*cfg_, store);
        // A copy of the untouched record, which SetUp puts back each time.
        defaults_ = new AprsSettingsData(cfg_->work.AprsSettings);
    }
    static void TearDownTestSuite() {
        delete cfg_;
        delete defaults_;
    }
    // Also called inside tests between cases. It does not clear the notifier or the setup keys on
    // disk, so within one test those build up over all cases.
    void SetUp() override {
        cfg().work.AprsSettings = *defaults_;
        cfg().AltitudeUnit = 0;
        SetBand(400.0, 480.0);
        // Only the first three channels are cleared. A test that uses a higher number would leave
        // its channel behind for the others.
        for (long i = 0; i < 3; ++i) cfg().work.ChannelList[static_cast<std::size_t>(i)].Valid = 0;
        flags_.fill(0);
        flags_[5] = 1;
        flags_[9] = 1;
    }
    static Configuration& cfg() { return *cfg_; }
    static AprsSettingsData& rec() { return cfg_->work.AprsSettings; }
    // Sets one band for receiving and sending alike and marks the other two ranges as unset, so a
    // frequency is judged against this single range.
    static void SetBand(Double low, Double high) {
        cfg().RxFreqLow = {low, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg().RxFreqHigh = {high, Configuration::kUnsetLimit, Configuration::kUnsetLimit};
        cfg().TxFreqLow = cfg().RxFreqLow;
        cfg().TxFreqHigh = cfg().RxFreqHigh;
    }
    // Takes the channel number counted from 1, as the record's DigiUpChan stores it, and turns it
    // into a list index from 0.
    static void UseChannel(int number, int type, const char* name) {
        ChannelData& c = cfg().work.ChannelList[static_cast<std::size_t>(number - 1)];
        c.Valid = 1;
        c.ID = static_cast<Integer>(number);
        c.Type = static_cast<Integer>(type);
        SetFixedText(c.Name, name);
    }
    // Each call builds a new model from the current record. Opening can already write to the
    // configuration, as with filter entries that have no call sign.
    std::unique_ptr<AprsSettingsModel> Open(const CodePageConverter* ansi = nullptr) {
        return std::make_unique<AprsSettingsModel>(
            AprsSettingsServices{cfg(), texts_, ansi ? *ansi : ansi_, flags_, notifier_, paths_});
    }
    std::string Text(long id) const { return texts_.GetLangText(id, "OTHER"); }
    static std::string U8(const std::u16string& s) { return Utf16ToUtf8(s); }

    static inline Configuration* cfg_ = nullptr;
    static inline AprsSettingsData* defaults_ = nullptr;
    TempFolder folder_;
    AppPaths paths_{folder_.path() / "share", folder_.path() / "config", folder_.path() / "state"};
    LanguageTexts texts_{ShippedTexts()};
    CodePageConverter ansi_{1252};
    ScriptedNotifier notifier_;
    std::array<Byte, 100> flags_{};
};

TEST_F(AprsSettingsTest, ANewConfigurationShowsItsDefaults) {
    const auto m = Open();
    EXPECT_EQ(m->List(kDcs).Text(), "D021");
    EXPECT_EQ(m->List(kLatDegrees).Text(), "23");
    EXPECT_EQ(m->List(kLonDegrees).Text(), "113");
    EXPECT_EQ(U8(m->Box(kLatMinutes)), "00.00");
    EXPECT_EQ(U8(m->Box(kLatitude)), "23.00000");
    EXPECT_EQ(U8(m->Box(kLongitude)), "113.00000");
    EXPECT_EQ(U8(m->Box(kBeaconFreq)), "145.00000");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(U8(m->Box(kTxFreq + k)), "0.00000");
    EXPECT_EQ(U8(m->Box(kPath)), "WIDE1-1,WIDE2-1");
    EXPECT_FALSE(m->PositionEnabled());
    EXPECT_EQ(m->Channels().ListText(0), Text(10320));
}

TEST_F(AprsSettingsTest, ShowsEachFieldInItsControl) {
    using Shown = std::function<std::string(const AprsSettingsModel&)>;
    const auto list = [](int i) -> Shown { return [i](const AprsSettingsModel& m) { return m.List(i).Text(); }; };
    const auto box = [](int i) -> Shown { return [i](const AprsSettingsModel& m) { return Utf16ToUtf8(m.Box(i)); }; };
    struct Case {
        const char* what;
        std::function<void()> set;
        Shown shown;
        std::string expected;
    };
    // Intervals count in steps of 30 seconds, so 2 shows 60 and 255 shows 7650, while 0 has a text
    // of its own. A value past the end of a list shows the first entry.
    const Case cases[] = {
        {"interval 0", [] { rec().AprsFixTime = 0; }, list(kAutoInterval), Text(29980)},
        {"interval 1", [] { rec().AprsFixTime = 1; }, list(kAutoInterval), "30"},
        {"interval 2", [] { rec().AprsFixTime = 2; }, list(kAutoInterval), "60"},
        {"interval 255", [] { rec().AprsFixTime = 255; }, list(kAutoInterval), "7650"},
        {"delay past the list", [] { rec().AprsTxDelay = 300; }, list(kTxDelay), "0"},
        {"display time 12", [] { rec().AprsDisTime = 12; }, list(kDisplayTime), "15S"},
        {"minutes",
         [] {
             rec().LatiMinInt = 30;
             rec().LatiMinMark = 50;
         },
         box(kLatMinutes), "30.50"},
        {"decimal",
         [] {
             // The degrees stay at the default 23, and 30.50 minutes are 30.5 / 60 = 0.50833
             // degrees.
             rec().LatiMinInt = 30;
             rec().LatiMinMark = 50;
         },
         box(kLatitude), "23.50833"},
        {"1000 ft in metres",
         [] {
             // Altitude is stored in feet whichever unit is shown: 1000 x 0.3048 = 304.8, rounded
             // to 305. In the next case 5 ft are 1.524 m, rounded to 2.
             rec().Altitude = 1000;
             cfg().AltitudeUnit = 1;
         },
         [](const AprsSettingsModel& m) { return Utf16ToUtf8(m.AltitudeText()); }, "305"},
        {"5 ft in metres",
         [] {
             rec().Altitude = 5;
             cfg().AltitudeUnit = 1;
         },
         [](const AprsSettingsModel& m) { return Utf16ToUtf8(m.AltitudeText()); }, "2"},
        {"analog report channel",
         [] {
             // A channel of type 0 cannot be a report channel, so the list falls back to the same
             // entry that a new configuration shows.
             UseChannel(1, 0, "ANA");
             rec().DigiUpChan[0] = 1;
         },
         [](const AprsSettingsModel& m) { return m.Channels().ListText(m.ChannelPosition(0)); }, Text(10320)},
        {"digital report channel",
         [] {
             UseChannel(2, 1, "DIG");
             rec().DigiUpChan[3] = 2;
         },
         [](const AprsSettingsModel& m) { return m.Channels().ListText(m.ChannelPosition(3)); }, "DIG"},
        {"allowed entry",
         [] {
             // Filter rows count from 1 under the header, so entry 4 is row 5. The columns are
             // allow, call sign and SSID.
             SetFixedText(rec().RxFilter[4].CallSign, "BH4AA");
             rec().RxFilter[4].RxAllow = 1;
             rec().RxFilter[4].Ssid = 9;
         },
         [](const AprsSettingsModel& m) {
             return m.FilterCell(5, 1) + "|" + m.FilterCell(5, 2) + "|" + m.FilterCell(5, 3);
         },
         "On|BH4AA|-9"},
        {"long path",
         [] {
             // GateAdd holds the first 20 bytes of the path and GateAdd2 the rest. The box shows
             // them joined.
             SetFixedText(rec().GateAdd, "WIDE1-1,WIDE2-1,WIDE");
             SetFixedText(rec().GateAdd2, "3-3");
         },
         box(kPath), "WIDE1-1,WIDE2-1,WIDE3-3"},
    };
    for (const Case& c : cases) {
        // Starts from the defaults again, so that one case's values cannot help or spoil the next.
        SetUp();
        c.set();
        const auto m = Open();
        EXPECT_EQ(c.shown(*m), c.expected) << c.what;
    }
}

TEST_F(AprsSettingsTest, AccessoryFlagsHideTheFilterAndLockTheBeaconList) {
    EXPECT_TRUE(Open()->FilterVisible());
    EXPECT_TRUE(Open()->FixedBeaconEnabled());
    flags_[9] = 0;
    flags_[5] = 0;
    EXPECT_FALSE(Open()->FilterVisible());
    EXPECT_FALSE(Open()->FixedBeaconEnabled());
}

TEST_F(AprsSettingsTest, ShowingTurnsEntriesWithoutCallsignOff) {
    rec().RxFilter[0].RxAllow = 1;
    rec().RxFilter[0].Ssid = 3;
    const auto m = Open();
    EXPECT_EQ(rec().RxFilter[0].RxAllow, 0);
    // 16 is the stored SSID for the entry that stands for none, where smaller numbers show as "-9"
    // and the like.
    EXPECT_EQ(rec().RxFilter[0].Ssid, 16);
    EXPECT_EQ(m->FilterCell(1, 1), "Off");
    EXPECT_EQ(m->FilterCell(1, 3), Text(2999718));
}

TEST_F(AprsSettingsTest, LeaveRules) {
    struct Case {
        int box;
        const char* typed;
        const char* expected;
    };
    // Numbers beyond a limit are held at the limit, so 95 degrees become 90 and 75 minutes become
    // 59.99. Text that is no number is replaced by a fixed value or, for a talk group, emptied.
    // "abc" as a frequency turns into 144.64, which lies within the band set below and so remains.
    const Case cases[] = {
        {kTxFreq, "abc", "144.64000"},  // not a number: 144.64, then the band check
        {kTxFreq + 1, "0", "0"},
        {kTxFreq + 1, "0.00000", "0.00000"},
        {kTxFreq + 1, "0.4", "0.4"},   // rounds to 0: not in use, left as typed
        {kTxFreq + 1, "0.3", "0.3"},
        {kTxFreq + 1, "-0.3", "0"},    // only pasting brings a minus sign
        {kTxFreq + 2, "145.0125", "145.01250"},
        {kTxFreq + 3, "430", "174.00000"},  // no frequency accepted before: the nearest band edge
        {kLatitude, "95", "90.00000"},
        {kLongitude, "200", "180.00000"},
        {kLatitude, "-3", "0.00000"},
        {kLatitude, "x", "0.00000"},
        {kTalkGroup, "99999999", "16777215"},
        {kTalkGroup + 1, "1a", ""},
        {kTalkGroup + 2, "-5", "0"},
        {kTalkGroup + 3, "99999999999", "16777215"},
        {kLatMinutes, "75", "59.99"},
        {kLatMinutes, "-5", "00.00"},
        {kLonMinutes, "5.5", "05.50"},
        {kDest, "abc", "abc"},  // no rule; the key filter keeps small letters out
    };
    for (const Case& c : cases) {
        SetUp();
        // Has to follow SetUp, which sets the band to 400-480.
        SetBand(136.0, 174.0);
        rec().AprsTxFreq = 0;  // no fallback: the nearest band edge
        const auto m = Open();
        m->SetBox(c.box, Utf8ToUtf16(c.typed));
        m->LeaveBox(c.box);
        EXPECT_EQ(U8(m->Box(c.box)), c.expected) << c.box << " " << c.typed;
    }
}

TEST_F(AprsSettingsTest, FrequencyOutsideTheBandWarnsAndTakesTheLastAcceptedOne) {
    const auto m = Open();  // UHF; the stored beacon frequency 145.0 is the fallback
    // "abc" first becomes 144.64, which is outside 400-480 and brings the warning. The fallback
    // 145.0 is taken without a band check of its own, although it is outside too.
    m->SetBox(kTxFreq, u"abc");
    m->LeaveBox(kTxFreq);
    EXPECT_EQ(U8(m->Box(kTxFreq)), "145.00000");
    EXPECT_EQ(notifier_.texts(), std::vector<std::string>{Text(2001)});
    m->SetBox(kTxFreq + 1, u"435");
    m->LeaveBox(kTxFreq + 1);
    // An accepted frequency replaces the stored beacon frequency as the fallback, which is why 900
    // turns into 435 below.
    EXPECT_DOUBLE_EQ(m->LastTxFreq(), 435.0);
    m->SetBox(kTxFreq + 2, u"900");
    m->LeaveBox(kTxFreq + 2);
    EXPECT_EQ(U8(m->Box(kTxFreq + 2)), "435.00000");
}

// A frequency that rounds to 0 marks a slot not in use: it is kept as typed, stored so, and is no
// fallback for a later frequency outside the band.
TEST_F(AprsSettingsTest, AFrequencyThatRoundsToZeroIsKept) {
    const auto m = Open();  // UHF; the stored beacon frequency 145.0 is the fallback
    m->SetBox(kTxFreq + 1, u"435");
    m->LeaveBox(kTxFreq + 1);
    m->SetBox(kTxFreq + 2, u"0.3");
    m->LeaveBox(kTxFreq + 2);
    EXPECT_EQ(U8(m->Box(kTxFreq + 2)), "0.3");
    // Had 0.3 been remembered as accepted, the 900 typed next would fall back to it.
    EXPECT_DOUBLE_EQ(m->LastTxFreq(), 435.0);
    m->SetBox(kTxFreq + 3, u"900");
    m->LeaveBox(kTxFreq + 3);
    EXPECT_EQ(U8(m->Box(kTxFreq + 3)), "435.00000");
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_DOUBLE_EQ(rec().AnaTxFreq[2], 0.3);
    EXPECT_EQ(U8(Open()->Box(kTxFreq + 2)), "0.30000") << "and opens as stored";
}

// The all-call ID typed chooses the all call; any other number leaves it for the entry of 29995;
// a larger number is held at the all-call ID and is no all call, also when OK runs the box's rule
// again (report channel 1) or the box is left once more.
TEST_F(AprsSettingsTest, TalkGroupsChooseTheCallType) {
    // Call type 2 is the all call, and its ID is 16777215, the largest 24-bit number. Typing 123
    // while type 2 is chosen moves the type to 1, but types 0 and 1 are left alone.
    struct Case {
        int channel;  // 0..7
        int callType;
        const char* typed;
        const char* shown;
        int callTypeAfter;
        Long stored;
    };
    const Case cases[] = {
        {4, 0, "16777215", "16777215", 2, 16777215},
        {0, 1, "16777215", "16777215", 2, 16777215},
        {4, 2, "123", "123", 1, 123},
        {4, 0, "123", "123", 0, 123},
        {4, 0, "99999999", "16777215", 0, 16777215},
        {4, 2, "99999999", "16777215", 1, 16777215},
        {0, 0, "20000000", "16777215", 0, 16777215},
        {0, 2, "99999999999", "16777215", 1, 16777215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " on channel " + std::to_string(c.channel + 1));
        SetUp();
        // Ok refuses an empty first talk group, so the cases on other channels need a number here.
        rec().DigiUpTalkGroup[0] = 9;
        const auto m = Open();
        m->Choose(kCallType + c.channel, c.callType);
        m->SetBox(kTalkGroup + c.channel, Utf8ToUtf16(c.typed));
        m->LeaveBox(kTalkGroup + c.channel);
        EXPECT_EQ(U8(m->Box(kTalkGroup + c.channel)), c.shown);
        EXPECT_EQ(m->Position(kCallType + c.channel), c.callTypeAfter);
        // After 99999999 the box already reads 16777215, the same text as a typed all-call ID.
        // Leaving it again must still not choose the all call, so the text alone cannot decide the
        // type.
        m->LeaveBox(kTalkGroup + c.channel);
        EXPECT_EQ(m->Position(kCallType + c.channel), c.callTypeAfter) << "left again";
        ASSERT_TRUE(m->Ok().stored);
        EXPECT_EQ(rec().DigiUpTalkGroup[static_cast<std::size_t>(c.channel)], c.stored);
        EXPECT_EQ(rec().DigiUpCallType[static_cast<std::size_t>(c.channel)], c.callTypeAfter);
    }
    // Typed again, the all-call ID is the all call.
    const auto m = Open();
    m->SetBox(kTalkGroup + 2, u"99999999");
    m->LeaveBox(kTalkGroup + 2);
    // New typing ends the effect of the earlier number that was held at the limit, even though the
    // box shows the same text as before.
    m->SetBox(kTalkGroup + 2, u"16777215");
    m->LeaveBox(kTalkGroup + 2);
    EXPECT_EQ(m->Position(kCallType + 2), 2);
}

TEST_F(AprsSettingsTest, PositionPages) {
    const auto m = Open();
    // 0.99999 x 60 = 59.9994 minutes, which rounds to 60.00 and must carry into the degrees: 24
    // and 00.00, not 23 and 60.00.
    m->SetBox(kLatitude, u"23.99999");
    m->SetBox(kLongitude, u"12.5");
    // Page 1 fills degrees and minutes from the decimal boxes, and page 0 goes the other way.
    m->ConvertPositionPage(1);
    EXPECT_EQ(m->List(kLatDegrees).Text(), "24");
    EXPECT_EQ(U8(m->Box(kLatMinutes)), "00.00");
    EXPECT_EQ(m->List(kLonDegrees).Text(), "12");
    EXPECT_EQ(U8(m->Box(kLonMinutes)), "30.00");
    m->Choose(kLatDegrees, 90);
    EXPECT_EQ(U8(m->Box(kLatMinutes)), "00.00");
    m->SetBox(kLatMinutes, u"12.00");
    m->LeaveBox(kLatMinutes);
    EXPECT_EQ(U8(m->Box(kLatMinutes)), "00.00");  // degrees "90" hold no minutes
    m->Choose(kLatDegrees, 10);
    m->SetBox(kLatMinutes, u"12.34");
    m->ConvertPositionPage(0);
    // 12.34 / 60 = 0.205667, added to 10 degrees and rounded to five decimals.
    EXPECT_EQ(U8(m->Box(kLatitude)), "10.20567");
}

TEST_F(AprsSettingsTest, Reactions) {
    const auto m = Open();
    m->Choose(kFixedBeacon, 1);
    EXPECT_TRUE(m->PositionEnabled());
    m->Choose(kLatKindDecimal, 1);
    m->Choose(kLonKindDecimal, 1);
    EXPECT_EQ(m->Position(kLatKind), 1);
    EXPECT_EQ(m->Position(kLonKind), 1);

    m->SetAltitudeText(u"65535");
    m->Choose(kAltitudeUnit, 1);
    // 65535 x 0.3048 = 19975.07, rounded to whole metres.
    EXPECT_EQ(U8(m->AltitudeText()), "19975");
    EXPECT_EQ(cfg().AltitudeUnit, 1);  // at once
    m->Choose(kAltitudeUnit, 0);
    EXPECT_EQ(U8(m->AltitudeText()), "65535");

    m->SetAltitudeText(u"1000");
    m->Choose(kAltitudeUnit, 1);
    EXPECT_EQ(U8(m->AltitudeText()), "305");
    m->Choose(kAltitudeUnit, 0);
    // 305 / 0.3048 is about 1000.66 and would round to 1001. Getting 1000 back means that
    // switching units to and fro must not simply convert the rounded number again.
    EXPECT_EQ(U8(m->AltitudeText()), "1000");

    m->SetAltitudeText(u"70000");
    m->LeaveAltitude();
    EXPECT_EQ(U8(m->AltitudeText()), "65535");
}

TEST_F(AprsSettingsTest, KeyFilters) {
    // The destination swallows small letters, while the path box lets them through as capitals. A
    // change to one filter should not be carried over to the other.
    EXPECT_EQ(FilterAprsBoxKey(kDest, U'a').action, KeyAction::Swallow);
    EXPECT_EQ(FilterAprsBoxKey(kSource, U'Q').action, KeyAction::Pass);
    EXPECT_EQ(FilterAprsBoxKey(kPath, U'w'), (FilteredKey{KeyAction::Pass, U'W'}));
    EXPECT_EQ(FilterAprsBoxKey(kTxFreq, U'.').action, KeyAction::Pass);
    EXPECT_EQ(FilterAprsBoxKey(kTalkGroup, U'.').action, KeyAction::Swallow);
    EXPECT_EQ(FilterAprsBoxKey(kTalkGroup + 1, U'a').action, KeyAction::Pass);
    EXPECT_EQ(FilterAprsBoxKey(kText, 0x4E2D).action, KeyAction::Swallow);
    // Control characters such as 22 pass, or pasting would stop working. Pasted text therefore
    // skips the key filter, and the leave rules have to deal with it.
    EXPECT_EQ(FilterAprsBoxKey(kLatitude, 22).action, KeyAction::Pass);  // Ctrl+V
    EXPECT_EQ(FilterAprsBoxKey(kText, 13).action, KeyAction::FocusNext);
    EXPECT_EQ(FilterAltitudeKey(U'-').action, KeyAction::Swallow);
}

TEST_F(AprsSettingsTest, OkStoresTheControls) {
    const auto m = Open();
    m->SetBox(kPath, u"WIDE1-1,WIDE2-1,WIDE3-3AB");
    m->SetBox(kDest, u"");
    m->SetBox(kTalkGroup, u"9");
    m->SetBox(kLatMinutes, u"12.34");
    // The unit is chosen before the number is typed, so 100 counts as metres and is stored as 328
    // feet (100 / 0.3048 = 328.08).
    m->Choose(kAltitudeUnit, 1);
    m->SetAltitudeText(u"100");
    m->Choose(kFixedBeacon, 1);
    // The decimal latitude decides what is stored, 12 degrees and 30.00 minutes, and the 12.34
    // typed into the minutes box above is lost.
    m->SetBox(kLatitude, u"12.5");
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(FixedTextUtf8(rec().GateAdd), "WIDE1-1,WIDE2-1,WIDE");
    EXPECT_EQ(FixedTextUtf8(rec().GateAdd2), "3-3AB");
    // An empty destination is replaced by this default on Ok.
    EXPECT_EQ(FixedTextUtf8(rec().DestAdd), "APZQ40");
    EXPECT_EQ(rec().Altitude, 328);
    EXPECT_EQ(rec().AltitudeUnitSel, 1);
    EXPECT_EQ(rec().DigiUpTalkGroup[0], 9);
    EXPECT_EQ(rec().FixPoinsion, 1);
    EXPECT_EQ(rec().LatiDegree, 12);
    EXPECT_EQ(rec().LatiMinInt, 30);
    EXPECT_EQ(rec().LatiMinMark, 0);
    EXPECT_EQ(ReadSetupKey(paths_, "highunit"), "1");
}

TEST_F(AprsSettingsTest, OkRefusesAnEmptyFirstTalkGroup) {
    const auto m = Open();
    m->SetBox(kTalkGroup, u"");
    m->SetBox(kText, u"CHANGED");
    const AprsSettingsData before = rec();
    const auto result = m->Ok();
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(result.textId, 99130);
    EXPECT_EQ(result.box, kTalkGroup);
    // A refusal comes before any storing: the changed text does not reach the record, and the
    // setup key is not written.
    EXPECT_EQ(rec(), before);
    EXPECT_EQ(ReadSetupKey(paths_, "highunit", "none"), "none");
}

TEST_F(AprsSettingsTest, OpenAndOkWithoutEditsChangesNoByte) {
    UseChannel(2, 1, "DIG");
    // A fixed seed gives the same 40 records on every run, so a failing round can be repeated.
    std::mt19937 rng(50);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40; ++round) {
        SetUp();
        // SetUp has just cleared the channel, and without a valid digital channel 2 the stored
        // report channel would not survive Ok.
        UseChannel(2, 1, "DIG");
        AprsSettingsData& a = rec();
        a.AprsTxDelay = static_cast<Integer>(pick(256));
        a.AprsDcs = static_cast<Integer>(pick(512));
        a.AprsFixTime = static_cast<Integer>(pick(256));
        a.FixPoinsion = static_cast<Integer>(pick(2));
        // Degrees stay below 90 here, and below 180 for the longitude, since the top value holds
        // no minutes and Ok would change the record.
        a.LatiDegree = static_cast<Integer>(pick(90));
        a.LatiMinInt = static_cast<Integer>(pick(60));
        a.LatiMinMark = static_cast<Integer>(pick(100));
        a.LatiKind = static_cast<Integer>(pick(2));
        a.LongtiDegree = static_cast<Integer>(pick(180));
        a.LongtiMinInt = static_cast<Integer>(pick(60));
        a.LongtiMinMark = static_cast<Integer>(pick(100));
        a.LongtiKind = static_cast<Integer>(pick(2));
        a.DestId = static_cast<Integer>(pick(16));
        a.AprsTxPower = static_cast<Byte>(pick(4));
        a.AprsDisTime = static_cast<Integer>(pick(14));
        a.Altitude = pick(65536);
        a.AnaTxFreq[static_cast<std::size_t>(pick(8))] = 430.0 + pick(1000) * 0.0125;
        // Steps of 0.00005 are the finest that the box's five decimals can show, so nothing is
        // lost on the way through the text. Both ranges lie inside 400-480, which keeps the band
        // check quiet.
        a.AnaTxFreq[static_cast<std::size_t>(pick(8))] = 400.0 + pick(1000000) * 0.00005;
        a.DigiUpChan[static_cast<std::size_t>(pick(8))] = 2;
        // Gives at most 16777214. The all-call ID is left out because it would force call type 2,
        // while the line below draws only 0 or 1.
        a.DigiUpTalkGroup[0] = pick(16777215);
        a.DigiUpCallType[0] = static_cast<Byte>(pick(2));
        a.AprsTxFreq = pick(2) ? 145.0 : 0.0;  // kept, even outside the band
        a.DigiUpId = pick(1000);
        a.Reserve[3] = static_cast<Byte>(pick(256));
        cfg().AltitudeUnit = static_cast<Integer>(pick(2));
        // Ok writes the chosen unit into this field, so it must agree with the configuration
        // beforehand or the record would differ.
        a.AltitudeUnitSel = static_cast<Byte>(cfg().AltitudeUnit);
        const AprsSettingsData before = a;
        ASSERT_TRUE(Open()->Ok().stored);
        EXPECT_EQ(rec(), before) << "round " << round;
        EXPECT_TRUE(notifier_.shown().empty());
    }
}

TEST_F(AprsSettingsTest, FilterListIsWrittenAtOnceAndCancelKeepsIt) {
    SetFixedText(rec().RxFilter[1].CallSign, "BG1AA");
    rec().RxFilter[1].RxAllow = 1;
    rec().RxFilter[1].Ssid = 2;
    {
        const auto m = Open();
        // A row without a call sign opens an editor only in the call sign column, so the call sign
        // is committed first below.
        EXPECT_FALSE(m->OpensEditor(1, 1));
        EXPECT_FALSE(m->OpensEditor(1, 3));
        EXPECT_TRUE(m->OpensEditor(1, 2));
        EXPECT_TRUE(m->OpensEditor(2, 3));
        EXPECT_EQ(m->EditorPosition(2, 3), 2);
        m->CommitCallSign(1, u"BA1ZZ");
        m->CommitSsid(1, 7);
        m->CommitAllow(1, 1);
        m->SetPacketType(4, true);
        m->Choose(kAltitudeUnit, 1);
        // Emptying a call sign switches the entry off and sets its SSID back to 16, just as
        // opening does for entries without one.
        m->CommitCallSign(2, u"");
        EXPECT_EQ(m->FilterCell(2, 1), "Off");
        EXPECT_EQ(m->FilterCell(2, 3), "Off");
        EXPECT_EQ(m->FilterCell(1, 3), "-7");
        // Cancel: the model goes without OK.
    }
    EXPECT_EQ(FixedTextUtf8(rec().RxFilter[0].CallSign), "BA1ZZ");
    EXPECT_EQ(rec().RxFilter[0].Ssid, 7);
    EXPECT_EQ(rec().RxFilter[0].RxAllow, 1);
    EXPECT_EQ(rec().RxFilter[1].RxAllow, 0);
    EXPECT_EQ(rec().RxFilter[1].Ssid, 16);
    EXPECT_EQ(rec().RxMessage, 1);
    EXPECT_EQ(cfg().AltitudeUnit, 1);
    // The unit in the configuration changes at once, but the setup key on disk is written only by
    // Ok.
    EXPECT_EQ(ReadSetupKey(paths_, "highunit", "none"), "none");
}

TEST_F(AprsSettingsTest, DoubleByteTextsAreCutByBytesOnCharacterBoundaries) {
    const CodePageConverter cp936(936);
    if (!cp936.available()) GTEST_SKIP() << "no code page 936 here";
    const auto m = Open(&cp936);
    // Each of these characters takes two bytes in code page 936. Three of them fill the six bytes
    // of a call sign, and the A would be the seventh.
    EXPECT_EQ(m->LimitCallSign(u"中文字A"), u"中文字");
    // The first double-byte character would take bytes 20 and 21 and straddle the end of GateAdd,
    // so it moves whole into GateAdd2 and byte 20 stays unused.
    m->SetBox(kPath, u"ABCDEFGHIJKLMNOPQRS中文");  // 19 single bytes, then two double-byte characters
    m->SetBox(kTalkGroup, u"1");
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(TrimFixedString(rec().GateAdd), u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(TrimFixedString(rec().GateAdd2), u"中文");
    // 31 characters are 62 bytes, and the box keeps 30 of them, which are 60 bytes. SetBox cuts at
    // once, without waiting for the box to be left.
    m->SetBox(kText, std::u16string(31, u'中'));
    EXPECT_EQ(m->Box(kText), std::u16string(30, u'中'));
}

TEST_F(AprsSettingsTest, TheHiddenBeaconFrequencyKeepsItsValue) {
    const auto m = Open();  // UHF, stored 145.0
    m->SetBox(kTxFreq, u"435");
    m->LeaveBox(kTxFreq);
    ASSERT_TRUE(m->Ok().stored);
    // The accepted 435 serves as fallback while the window is open, but it must not replace the
    // stored beacon frequency, even one outside the band.
    EXPECT_DOUBLE_EQ(rec().AprsTxFreq, 145.0);
    EXPECT_TRUE(notifier_.shown().empty());
}

TEST_F(AprsSettingsTest, DamagedRecordsOpenAndAreNormalisedOnOk) {
    // A reference into the shared record, so the checks after Ok read what was stored.
    AprsSettingsData& a = rec();
    a.DigiUpChan = {-5, 9999, 4002, 32767, 0, 1, 2, 3};
    a.RxFilter[0].Ssid = 99;
    SetFixedText(a.RxFilter[0].CallSign, "AB");
    a.RxFilter[1].RxAllow = -7;
    SetFixedText(a.RxFilter[1].CallSign, "CD");
    a.LatiDegree = 300;
    a.LatiMinInt = 700;
    a.LongtiMinMark = -40;
    a.AprsTxDelay = -3;
    a.Altitude = -20;
    a.DigiUpTalkGroup[1] = -1;
    a.DigiAprsSlot[0] = 200;
    SetFixedText(a.DestAdd, "AB");
    cfg().AltitudeUnit = 7;
    const auto m = Open();
    // An SSID outside the list shows as an empty cell, whereas any allow value other than 0, such
    // as -7, shows as on.
    EXPECT_EQ(m->FilterCell(1, 3), "");
    EXPECT_EQ(m->FilterCell(2, 1), "On");
    ASSERT_TRUE(m->Ok().stored);
    EXPECT_EQ(a.DigiUpChan[0], 0);
    // Degrees are held at 90, where no minutes are possible, so the 700 minutes end up as 0.
    EXPECT_EQ(a.LatiDegree, 90);
    EXPECT_EQ(a.LatiMinInt, 0);
    EXPECT_EQ(a.AprsTxDelay, 0);
    EXPECT_EQ(a.Altitude, 0);
    EXPECT_EQ(a.DigiUpTalkGroup[1], 0);
    EXPECT_EQ(a.DigiAprsSlot[0], 0);
    EXPECT_EQ(cfg().AltitudeUnit, 0);
    EXPECT_EQ(FixedTextUtf8(a.DestAdd), "AB");
}

TEST(AprsSettingsTexts, EveryTextTheWindowShowsIsThereInEveryLanguage) {
    std::vector<long> ids = {29900, 29901, 29902, 29916, 29917, 29961, 10320, 10505, 99130, 2001};
    for (long id = 29905; id <= 29915; ++id) ids.push_back(id);
    for (long id = 29925; id <= 29927; ++id) ids.push_back(id);
    for (long id = 29930; id <= 29954; ++id) ids.push_back(id);
    for (long id : {29980, 29983, 29984, 29985, 29988, 29989, 29990, 29991, 39006, 39007}) ids.push_back(id);
    for (long id = 29994; id <= 29999; ++id) ids.push_back(id);
    for (long id = 2999714; id <= 2999735; ++id) ids.push_back(id);
    for (long id = 20057; id <= 20060; ++id) ids.push_back(id);
    for (const LanguageInfo& language : kLanguages) {
        // Each language is loaded by itself and asked without fallback, so a text missing from one
        // file is not hidden by another language's text.
        const LanguageTexts texts(ShippedTexts(),
                                  LanguageChoice{language.LanguageId, std::string(language.LanguageFileName)});
        for (const long id : ids) {
            EXPECT_FALSE(texts.GetLangTextNoFallBack(id, "OTHER").empty()) << language.LanguageFileName << " " << id;
        }
    }
}

}  // namespace
}  // namespace k230r
