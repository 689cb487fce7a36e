/*
 * Drives the optional settings window: its lists, text boxes, tab order, help tips and tone
 * playback. The tests fill the configuration and the accessory flags first, then build a model
 * from them and the dialog on that model. A choice goes into the model's working copy at once, and
 * other controls react to it at once, but the configuration changes only on OK. Controls are
 * reached by number, which is an index into the dialog's lists or boxes and not a position on a
 * tab.
 */
#include "ui/settings/optional_settings_dialog.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "core/text/fixed_text.h"
#include "lists/extended_flags.h"
#include "ui/core/prepare_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class OptionalDialog : public ::testing::Test {
protected:
    // Flags and settings must be in place before this call. The limits of 400 to 480 matter to the
    // range test, where a stored 136 comes back as 400.
    std::unique_ptr<OptionalSettingsModel> Model() {
        BandLimits limits{};
        limits.RxFreqLow = {400, 400, -299};
        limits.RxFreqHigh = {480, 480, -299};
        return std::make_unique<OptionalSettingsModel>(
            OptionalSettingsServices{cfg_.work, ui_.texts, flags_, Integer{0}, false, nullptr, limits});
    }
    std::string T(long id) const { return ui_.texts.GetLangText(id, "OTHER"); }
    // Shows the dialog on tab 1 as the active window, the focus in list 55.
    static void OnTabOneAt55(OptionalSettingsDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        // A failure here leaves only this helper, and the test that called it runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The page has to be in front before the focus is set, since a widget on a hidden page
        // cannot take it.
        dialog.tabs().setCurrentIndex(1);
        dialog.combo(55).setFocus();
    }

    UiHarness ui_;
    Configuration cfg_;
    ExtendedFlagBytes flags_{};
};

TEST_F(OptionalDialog, OpensOnTheOtherSettingsTabWithEveryCaption) {
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    EXPECT_EQ(dialog.objectName(), "Frm_Opt");
    EXPECT_EQ(dialog.windowTitle(), Q(T(30100)));
    ASSERT_EQ(dialog.tabs().count(), 17);
    EXPECT_EQ(dialog.tabs().currentIndex(), 6);
    // The captions have consecutive text ids, from 39400 for tab 0 to 39416 for tab 16.
    for (int tab = 0; tab < 17; ++tab) EXPECT_EQ(dialog.tabs().tabText(tab), Q(T(39400 + tab))) << tab;
    EXPECT_EQ(dialog.label(24).text(), Q(T(30144)));
    EXPECT_EQ(dialog.label(137).text(), Q(T(302006)));
    EXPECT_EQ(dialog.okButton().text(), Q(T(90000)));
    EXPECT_EQ(dialog.combo(24).property("helpKey").toString(), "TOT");
    EXPECT_EQ(dialog.combo(136).count(), 256);
    EXPECT_EQ(dialog.combo(24).currentText(), Q(T(39006)));
    // The pattern is anchored at both ends, so only the numbered lists are counted and not other
    // combo boxes.
    EXPECT_EQ(dialog.findChildren<QComboBox*>(QRegularExpression("^ComboBox1_\\d+$")).size(), 169);
}

TEST_F(OptionalDialog, OkStoresTheChoicesAndCancelDropsThem) {
    {
        // Every block has its own model, so a dropped choice cannot linger in the working copy
        // that the next block uses.
        auto model = Model();
        OptionalSettingsDialog dialog(*model, ui_.services);
        dialog.combo(24).setCurrentIndex(3);  // as the user picks it
        EXPECT_EQ(model->work().Optional.TOT, 3);
        QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.TOT, 0);
    {
        auto model = Model();
        OptionalSettingsDialog dialog(*model, ui_.services);
        dialog.show();
        dialog.combo(24).setCurrentIndex(4);
        dialog.close();  // the close box
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.TOT, 0);
    {
        auto model = Model();
        OptionalSettingsDialog dialog(*model, ui_.services);
        dialog.combo(24).setCurrentIndex(3);
        // List 0 goes first, because list 1 is disabled while list 0 stands at its first entry.
        dialog.combo(0).setCurrentIndex(1);
        dialog.combo(1).setCurrentIndex(1);
        QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.TOT, 3);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.RMV1, 1);
    // A new model reads the configuration again: the stored 3 appears as the entry for 90.
    auto model = Model();
    OptionalSettingsDialog again(*model, ui_.services);
    EXPECT_EQ(again.combo(24).currentText(), Q("90" + T(39005)));
}

TEST_F(OptionalDialog, RulesShowAtOnce) {
    // DSP starts switched on, else list 1 would be disabled from the outset and turning list 0 off
    // would show no change.
    cfg_.work.RadioSettings.Optional.DSP = 1;
    cfg_.work.RadioSettings.Optional.PowerSave = 1;
    cfg_.work.RadioSettings.Optional.AutoBKLightTime = 2;
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    EXPECT_TRUE(dialog.combo(1).isEnabled());
    dialog.combo(0).setCurrentIndex(0);
    EXPECT_FALSE(dialog.combo(1).isEnabled());
    EXPECT_FALSE(dialog.combo(47).isEnabled());
    // The choice cuts list 55 down to a single entry, whatever was selected there before.
    dialog.combo(3).setCurrentIndex(1);  // VOX level 1
    EXPECT_EQ(dialog.combo(55).count(), 1);
    EXPECT_EQ(dialog.combo(55).currentText(), Q(T(39034)));
    dialog.combo(50).setCurrentIndex(0);  // always on
    EXPECT_EQ(dialog.combo(11).currentIndex(), 0);
}

TEST_F(OptionalDialog, TheBluetoothFrameFollowsItsFlagAndTheGpsListsTheirs) {
    {
        auto model = Model();
        OptionalSettingsDialog dialog(*model, ui_.services);
        // isVisible() is true only when all parents are visible too, so the tab has to be in front
        // before the frame is judged.
        dialog.tabs().setCurrentIndex(1);
        ShowAndSettle(dialog);
        EXPECT_FALSE(dialog.bluetoothFrame().isVisible());
        EXPECT_TRUE(dialog.combo(90).isHidden() == false);
        // isHidden() tells whether the control itself was hidden, apart from the state of its
        // parents.
        EXPECT_TRUE(dialog.combo(37).isHidden());
        EXPECT_TRUE(dialog.label(37).isHidden());
    }
    // The flag is set between two models, so the first dialog is built without it and the second
    // with it.
    flags_[kAccessoryBluetooth] = 1;
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    dialog.tabs().setCurrentIndex(1);
    ShowAndSettle(dialog);
    EXPECT_TRUE(dialog.bluetoothFrame().isVisible());
    EXPECT_EQ(dialog.bluetoothFrame().title(), "BT");
    int shown = 0;
    // Counts the frame's lists that can really be seen; 7 are expected with only the Bluetooth
    // flag set.
    for (int i : BluetoothFrameCombos()) shown += dialog.combo(i).isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 7);
    SaveScreenshot(dialog, "optional_settings_tab1_bluetooth");
}

TEST_F(OptionalDialog, TabFromTheLastListGoesToOkAndFromTheTabStripToTheFirstList) {
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    OnTabOneAt55(dialog);
    QTest::keyClick(&dialog.combo(55), Qt::Key_Tab);
    EXPECT_TRUE(dialog.okButton().hasFocus()) << "tab 1 ends at 55 while the Bluetooth frame is hidden";

    dialog.tabs().setCurrentIndex(10);
    // Focus on the tab strip itself: Tab has to lead to the first list of the page in front, which
    // is 36 on tab 10.
    dialog.tabs().tabBar()->setFocus();
    QTest::keyClick(dialog.tabs().tabBar(), Qt::Key_Tab);
    EXPECT_TRUE(dialog.combo(36).hasFocus());
    EXPECT_FALSE(ui_.pane.text.empty());
}

TEST_F(OptionalDialog, WithTheBluetoothFrameTabOneEndsAtTheSleepTime) {
    flags_[kAccessoryBluetooth] = 1;
    flags_[kAccessoryGps] = 1;
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    OnTabOneAt55(dialog);
    QTest::keyClick(&dialog.combo(55), Qt::Key_Tab);
    // List 55 no longer ends the tab, so Tab must not jump to OK from here; that step now belongs
    // to list 149.
    EXPECT_FALSE(dialog.okButton().hasFocus());
    dialog.combo(149).setFocus();
    QTest::keyClick(&dialog.combo(149), Qt::Key_Tab);
    EXPECT_TRUE(dialog.okButton().hasFocus());
}

TEST_F(OptionalDialog, ChoosingATabOrAListShowsItsTip) {
    HelpTipFocus focus(ui_.helpTips);
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    // Emptied so that the text checked next can only come from the tab change, which shows its tip
    // even before the dialog is shown.
    ui_.pane.text.clear();
    dialog.tabs().setCurrentIndex(3);
    EXPECT_EQ(ui_.pane.text.rfind("FM radio:", 0), 0u) << ui_.pane.text;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.tabs().setCurrentIndex(6);
    dialog.combo(24).setFocus();
    EXPECT_EQ(ui_.pane.text.rfind("Transmit time-out:", 0), 0u) << ui_.pane.text;
}

TEST_F(OptionalDialog, EveryControlWithAHelpKeyHasItsTip) {
    HelpTipFocus focus(ui_.helpTips);
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    // The key lookups below need the index of the dialog's help form; a negative one would mean
    // that no form was found, so the test stops there.
    const Long form = ui_.helpTips.CurrentHelpForm;
    ASSERT_GE(form, 0);
    int keys = 0;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const QString key = w->property(kHelpKeyProperty).toString();
        // A widget without the property gives an empty string and is skipped.
        if (key.isEmpty()) continue;
        ++keys;
        EXPECT_GE(ui_.helpTips.FindHelpTipChild(form, key.toStdString()), 0) << key.toStdString();
    }
    // Without this count the test would also pass if no widget had a key.
    EXPECT_GT(keys, 200);
}

TEST_F(OptionalDialog, EveryTabLooksRight) {
    flags_[kAccessoryBluetooth] = 1;
    flags_[kAccessoryGps] = 1;
    ZoneData& zone = cfg_.work.ZoneList[0];
    zone.Valid = 1;
    SetFixedText(zone.ZoneName, "Zone 1");
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    // Saves one picture per tab, named by its index from 0 to 16. Both accessory flags are on, so
    // tab 1 is pictured with its Bluetooth frame.
    for (int tab = 0; tab < 17; ++tab) {
        dialog.tabs().setCurrentIndex(tab);
        SaveScreenshot(dialog, "optional_settings_tab" + std::to_string(tab));
    }
}

// Notes the tones instead of sounding them. The stop counter lives outside the object, because the
// dialog takes over the sink and the count is needed when that dialog closes.
class RecordingSink final : public ToneSink {
public:
    explicit RecordingSink(int& stops) : stops_(stops) {}
    void Play(std::vector<ToneStep> steps) override { played.push_back(std::move(steps)); }
    void Stop() override { ++stops_; }
    std::vector<std::vector<ToneStep>> played;

private:
    int& stops_;
};

TEST_F(OptionalDialog, PowerOnBoxesTakeUpperCaseAndMoveOnAndOkStoresTheTexts) {
    SetFixedText(cfg_.work.RadioSettings.Optional.Start_Char, "WELCOME");
    {
        auto model = Model();
        OptionalSettingsDialog dialog(*model, ui_.services);
        dialog.tabs().setCurrentIndex(8);
        ShowAndSettle(dialog);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(dialog.charBox(6).text(), "E");
        dialog.charBox(13).setFocus();
        // Box 13 is the last of the first line's 14 boxes, so the focus moves on to box 14, the
        // first of the second line.
        QTest::keyClicks(&dialog.charBox(13), "a");
        EXPECT_EQ(dialog.charBox(13).text(), "A");
        // Retries for a while, since the focus may move only after the key has been handled.
        QTRY_VERIFY(dialog.charBox(14).hasFocus());
        // A refused character leaves the box empty and must not move the focus on.
        QTest::keyClicks(&dialog.charBox(14), "-");
        EXPECT_TRUE(dialog.charBox(14).hasFocus());
        EXPECT_EQ(dialog.charBox(14).text(), "");
        dialog.charBox(27).setFocus();
        QTest::keyClicks(&dialog.charBox(27), "z");
        QTRY_VERIFY(dialog.combo(45).hasFocus());
        dialog.charBox(0).setFocus();
        QTest::keyClick(&dialog.charBox(0), Qt::Key_End);
        // Emptying a box leaves a blank in its place, so the letters behind it do not move up.
        QTest::keyClick(&dialog.charBox(0), Qt::Key_Backspace);
        EXPECT_EQ(dialog.charBox(0).text(), "");
        dialog.passwordBox().setFocus();
        // Letters are dropped and eight digits are the limit: 12ab345678901 becomes 12345678.
        QTest::keyClicks(&dialog.passwordBox(), "12ab345678901");
        EXPECT_EQ(dialog.passwordBox().text(), "12345678");
        QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    }
    const OptionalSettingsData& o = cfg_.work.RadioSettings.Optional;
    // Each box keeps its place: a blank for the emptied box 0, ELCOME from boxes 1 to 6, six
    // blanks, then A from box 13.
    EXPECT_EQ(FixedTextUtf8(o.Start_Char), " ELCOME      A");
    // Box 27 is the 14th of the second line, so 13 blanks come before the Z.
    EXPECT_EQ(std::u16string(o.Start_Char2.view()), std::u16string(u"             Z"));
    EXPECT_EQ(std::u16string(o.Password_Char.view()), u"12345678");
}

TEST_F(OptionalDialog, PlayHandsTheToneToTheSoundOutputAndClosingStopsIt) {
    int stops = 0;
    auto model = Model();
    auto sink = std::make_unique<RecordingSink>(stops);
    // Taken before the pointer is moved away; the object stays where it is, but the reference is
    // good only while the dialog lives.
    RecordingSink& sound = *sink;
    {
        OptionalSettingsDialog dialog(*model, ui_.services, nullptr, std::move(sink));
        dialog.tabs().setCurrentIndex(16);
        ShowAndSettle(dialog);
        dialog.frequencyBox(15).setText("");
        QTest::keyClicks(&dialog.frequencyBox(15), "44x0");
        dialog.durationBox(15).setText("");
        QTest::keyClicks(&dialog.durationBox(15), "9999");
        EXPECT_EQ(dialog.durationBox(15).text(), "999") << "three digits at most";
        // Plays the group that begins with box 15. Before that the entries are checked: "44x0" was
        // taken as 440, and the duration of 999 is cut to 200 in the box as well as in the tone.
        QTest::mouseClick(&dialog.playButton(3), Qt::LeftButton);
        ASSERT_EQ(sound.played.size(), 1u);
        EXPECT_EQ(sound.played[0].front(), (ToneStep{440, 200}));
        EXPECT_EQ(dialog.durationBox(15).text(), "200");
        EXPECT_EQ(model->work().AlertTones[15].Freq, 440);
        dialog.close();
        // At least one stop, as playing may stop the output too.
        EXPECT_GE(stops, 1);
    }
    EXPECT_EQ(cfg_.work.AlertToneList[15].Freq, 0) << "closed without OK";
}

TEST_F(OptionalDialog, RangeBoxesFollowTheBandAndAreCheckedWhenLeft) {
    // Two pairs of low and high: 400 to 450 is the visible one, 136 to 174 the hidden one.
    cfg_.work.RadioSettings.Optional.VfoScanFreq = {400, 450, 136, 174};
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    dialog.tabs().setCurrentIndex(12);
    ShowAndSettle(dialog);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.rangeBox(0).isVisible());
    EXPECT_TRUE(dialog.rangeBox(2).isHidden());
    dialog.rangeBox(0).setFocus();
    // Selects the old text so that the digits replace it; the letter typed after them is refused.
    QTest::keyClick(&dialog.rangeBox(0), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&dialog.rangeBox(0), "470a");
    EXPECT_EQ(dialog.rangeBox(0).text(), "470");
    dialog.rangeBox(1).setFocus();
    // Leaving the box makes the low end 470 with a high end of 450, so the two are swapped and
    // written with five decimals.
    EXPECT_EQ(dialog.rangeBox(0).text(), "450.00000");
    EXPECT_EQ(dialog.rangeBox(1).text(), "470.00000");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.VfoScanFreq[0], 450.0F);
    // 136 lies below the band's 400 and is raised to it, although the user never reached that box.
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.VfoScanFreq[2], 400.0F) << "the hidden pair is checked by OK too";
}

}  // namespace
}  // namespace k230r
