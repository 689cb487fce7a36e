// Every settings window opened on a new data set and closed with OK, nothing touched: the data set
// is the one a data file would hold before, byte for byte, but for the values a window's rules
// bring into their range. (The accessory functions window writes Init.EXT, not the data set.)
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "aprs/aprs_settings.h"
#include "core/model/bands.h"
#include "core/model/channel_template.h"
#include "core/model/new_data.h"
#include "editors/one_key_settings.h"
#include "files/body_compare.h"
#include "files/body_writer.h"
#include "settings/alarm/alarm_settings.h"
#include "settings/alias/talker_alias.h"
#include "settings/dtmf/dtmf_settings.h"
#include "settings/fivetone/five_tone.h"
#include "settings/optional/optional_settings.h"
#include "settings/twotone/two_tone.h"
#include "support/recording_redraw.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// The names of the fields in which two records differ.
template <class R>
std::string DifferingFields(const R& a, const R& b) {
    std::string names;
    a.visit([&](const char* name, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        const auto offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&a);
        const Field& other = *reinterpret_cast<const Field*>(reinterpret_cast<const char*>(&b) + offset);
        if (!(field == other)) names += std::string(" ") + name;
    });
    return names;
}

class UntouchedWindows : public ::testing::Test {
protected:
    UntouchedWindows() {
        // As start-up makes it: the model's band, then the new data set.
        cfg_.BandText = "UHF{400 - 480 MHz}";
        cfg_.BandCode = 0;
        EXPECT_TRUE(ParseBandString(cfg_, notifier_));
        ChannelTemplateStore store(paths_);
        InitNewData(cfg_, store);
    }

    // The optional settings as their window opens them: tab 6 current.
    void OptionalOk() {
        BandLimits limits{};
        limits.RxFreqLow = cfg_.RxFreqLow;
        limits.RxFreqHigh = cfg_.RxFreqHigh;
        OptionalSettingsModel model(
            OptionalSettingsServices{cfg_.work, texts_, flags_, cfg_.BandCode, false, nullptr, limits});
        model.EnableCurrentTabControls(6);
        model.Ok();
    }

    std::vector<Byte> Body(const DataSet& data) const {
        const BodyWriteResult written = Set_FileData_Ver(data, BodyWriteContext{ansi_, "Soft_English"});
        EXPECT_TRUE(written.ok());
        return written.body;
    }

    TempFolder folder_;
    AppPaths paths_{folder_.path() / "share", folder_.path() / "config", folder_.path() / "state"};
    Configuration cfg_;
    LanguageTexts texts_{ShippedTexts()};
    CodePageConverter ansi_{1252};
    ScriptedNotifier notifier_;
    RecordingRedraw redraw_;
    std::array<Byte, 100> flags_{};
};

TEST_F(UntouchedWindows, OkOfEverySettingsWindowLeavesANewDataSetAsItWas) {
    const DataSetPtr before = NewDataSet(cfg_.work);

    OptionalOk();
    AlarmModel(cfg_.work, texts_).Ok();
    TalkerAliasModel(cfg_.work, texts_, ansi_).Ok();
    ASSERT_TRUE(DtmfModel(cfg_.work, texts_, redraw_).Ok().stored);
    TwoToneModel(TwoToneServices{cfg_.work, texts_, redraw_}).Ok();
    ASSERT_TRUE(FiveToneModel(FiveToneServices{cfg_.work, texts_, redraw_}).Ok().stored);
    ASSERT_TRUE(AprsSettingsModel(AprsSettingsServices{cfg_, texts_, ansi_, flags_, notifier_, paths_}).Ok().stored);
    OneKeyModel(cfg_.work, texts_, ansi_).Ok();
    EXPECT_TRUE(notifier_.shown().empty());

    // What the windows' rules change on purpose:
    DataSet& expected = *before;
    // Optional settings. P2's long press holds "Sub PTT" (code 9), which no long press offers: it
    // shows the list's first function and stores its code 0.
    expected.RadioSettings.Optional.KeyFunction[9] = 0;
    // The power-on lines are stored box by box, an empty box as a blank: "WELCOME" and seven
    // blanks where the new data set ends the text with a NUL.
    SetFixedText(expected.RadioSettings.Optional.Start_Char, std::u16string(u"WELCOME       "));
    SetFixedText(expected.RadioSettings.Optional.Start_Char2, std::u16string(u"ORVANTE       "));
    // The dialled-call hold times hold 0, which their lists (1 to 32) lack: they show and store 1.
    expected.OptionalSettingsEx.DialGroupHold = 1;
    expected.OptionalSettingsEx.DialPrivateHold = 1;
    // DTMF. The new data set's PTT ID switch holds 10: it shows clear, and OK stores the clear box.
    expected.RadioSettings.Dtmf.PTTID = 0;
    // The code boxes are stored blank-filled where the new data set's codes are NUL-filled.
    for (DtmfCodeData& code : expected.RadioSettings.Dtmf.EncInfo) code.Code.assign(u"");
    for (DtmfCodeData* code : {&expected.RadioSettings.Dtmf.EncStart, &expected.RadioSettings.Dtmf.EncEnd,
                               &expected.RadioSettings.Dtmf.Kill, &expected.RadioSettings.Dtmf.Stun}) {
        code->Code.assign(u"");
    }
    // 5-tone. The PTT ID codes hold no tone length (0): they show 70 and store it.
    expected.RadioSettings.FiveTone.InfoStart.ToneLong = 70;
    expected.RadioSettings.FiveTone.InfoEnd.ToneLong = 70;

    const DataSet& after = cfg_.work;
    EXPECT_EQ(DifferingFields(after.RadioSettings.Optional, expected.RadioSettings.Optional), "");
    EXPECT_EQ(DifferingFields(after.OptionalSettingsEx, expected.OptionalSettingsEx), "");
    EXPECT_TRUE(after.AlertToneList == expected.AlertToneList);
    EXPECT_TRUE(after.GpsTemplateText == expected.GpsTemplateText);
    EXPECT_EQ(DifferingFields(after.RadioSettings.Alarm, expected.RadioSettings.Alarm), "");
    EXPECT_EQ(DifferingFields(after.TalkerAliasSettings, expected.TalkerAliasSettings), "");
    EXPECT_EQ(DifferingFields(after.RadioSettings.Dtmf, expected.RadioSettings.Dtmf), "");
    EXPECT_EQ(DifferingFields(after.RadioSettings.TwoTone, expected.RadioSettings.TwoTone), "");
    EXPECT_TRUE(after.TwoToneDecodeList == expected.TwoToneDecodeList);
    EXPECT_EQ(DifferingFields(after.RadioSettings.FiveTone, expected.RadioSettings.FiveTone), "");
    EXPECT_EQ(DifferingFields(after.AprsSettings, expected.AprsSettings), "");
    EXPECT_EQ(DifferingFields(after.RadioSettings.OneKey, expected.RadioSettings.OneKey), "");
    EXPECT_TRUE(after == expected);
    const auto place = FirstStoredDifference(after, expected);
    EXPECT_FALSE(place.has_value()) << (place ? DescribeBodyPlace(*place) : std::string());
    EXPECT_EQ(Body(after), Body(expected));
}

}  // namespace
}  // namespace k230r
