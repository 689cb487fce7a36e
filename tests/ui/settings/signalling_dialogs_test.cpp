/*
 * Drives the alarm, accessory, talker alias and DTMF dialogs through their own widgets and checks
 * what reaches the stored settings. A test seeds cfg_.work or a flags store, builds a model over
 * it and a dialog over the model, then clicks and types as a user would. The stored data is
 * compared after OK or Cancel, while the DTMF tests also look at the boxes and the model along the
 * way. Many expected captions are looked up by id in the harness's texts instead of being spelled
 * out.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

#include "support/recording_redraw.h"
#include "ui/settings/alarm_dialog.h"
#include "ui/settings/annex_alias_dialogs.h"
#include "ui/settings/dtmf_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class SettingsDialogs : public ::testing::Test {
protected:
    // Every control that names a quick-help key finds its tip under the window's node.
    void ExpectEveryTip(QWidget& dialog) {
        // The form has to be selected before any control is looked up, and a negative
        // CurrentHelpForm means none was found. The ASSERT leaves only this helper, so the calling
        // test still runs on.
        ui_.helpTips.SelectHelpTipForm(U8(dialog.property(kHelpTagProperty).toString()));
        ASSERT_GE(ui_.helpTips.CurrentHelpForm, 0) << dialog.objectName().toStdString();
        int controls = 0;
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            // Group boxes are passed over even when they carry a key; only the controls inside
            // them are held to having a tip.
            if (control->property(kHelpKeyProperty).toString().isEmpty() || qobject_cast<QGroupBox*>(control)) continue;
            // Emptied for each control, or the tip of the previous one would let a control without
            // a tip pass.
            ui_.pane.text.clear();
            ui_.helpTips.ShowHelpTipByControl(HelpKeysOf(*control));
            EXPECT_FALSE(ui_.pane.text.empty()) << control->objectName().toStdString();
            ++controls;
        }
        // Keeps the loop from passing on nothing: at least three controls must have been checked.
        EXPECT_GT(controls, 2);
    }

    std::string T(long id) const { return ui_.texts.GetLangText(id, "OTHER"); }
    DtmfSettingsData& D() { return cfg_.work.RadioSettings.Dtmf; }

    // GoogleTest builds a new fixture for each test, so changes to these members do not carry over
    // to the next one.
    UiHarness ui_;
    Configuration cfg_;
    RecordingRedraw redraw_;
};

// Runs the dialog twice over the same settings: first left with Cancel, which must store nothing,
// then with OK. AnaChan is a zero-based index, so 1 picks ChannelList[1], the channel named
// "Analog 2".
TEST_F(SettingsDialogs, TheAlarmDialogShowsItsFramesAndStoresOnOkOnly) {
    ChannelData& analog = cfg_.work.ChannelList[1];
    analog.ID = 2;
    analog.Valid = 1;
    analog.Type = 0;
    SetFixedText(analog.Name, u"Analog 2");
    cfg_.work.RadioSettings.Alarm.AnaChan = 1;
    {
        AlarmModel model(cfg_.work, ui_.texts);
        AlarmDialog dialog(model, ui_.services);
        SaveScreenshot(dialog, "alarm_dialog");
        ExpectEveryTip(dialog);
        ui_.helpTips.ShowHelpTipByControl(HelpKeysOf(*dialog.findChild<QComboBox*>("ComboBox2_0")));
        EXPECT_NE(ui_.pane.text.find("receiving"), std::string::npos) << "the digital frame's own tip";
        EXPECT_EQ(dialog.windowTitle(), Q(T(2600)));
        EXPECT_EQ(dialog.findChild<QGroupBox*>("Frame1_1")->title(), Q(T(30201)));
        EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox2_3")->currentText(), Q(T(20550)));
        EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox1_7")->currentText(), "Analog 2");
        EXPECT_EQ(dialog.findChild<QLabel*>("Label5")->text(), Q(T(30194)));
        EXPECT_FALSE(dialog.findChild<QComboBox*>("ComboBox2_2")->isVisibleTo(&dialog)) << "the call alert";
        EXPECT_FALSE(dialog.combo(alarm::kEniType).isEnabled()) << "alarm type 0";
        // Kind 1 opens the ENI type but still leaves the alarm times disabled, so the two lists
        // follow different conditions.
        dialog.combo(alarm::kAnalogKind).setCurrentIndex(1);
        EXPECT_TRUE(dialog.combo(alarm::kEniType).isEnabled());
        EXPECT_FALSE(dialog.combo(alarm::kAlarmTimes).isEnabled());
        dialog.dmrIdBox().clear();
        // The minus, the point and the x are dropped, leaving 15123456789, of which the first
        // eight digits stay.
        QTest::keyClicks(&dialog.dmrIdBox(), "-1.5x123456789");
        EXPECT_EQ(dialog.dmrIdBox().text(), "15123456") << "digits only, eight of them";
        dialog.manDownBox().setChecked(true);
        dialog.cancelButton().click();
    }
    // The cancelled dialog had the kind at 1 and man-down checked; both stored values must still
    // be 0.
    EXPECT_EQ(cfg_.work.RadioSettings.Alarm.AnaKind, 0);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.FailAlarm, 0);

    AlarmModel model(cfg_.work, ui_.texts);
    AlarmDialog dialog(model, ui_.services);
    dialog.combo(alarm::kAnalogKind).setCurrentIndex(2);
    dialog.dmrIdBox().setText("2620001");
    dialog.manDownBox().setChecked(true);
    dialog.receiveAlarmBox().setChecked(true);
    dialog.okButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cfg_.work.RadioSettings.Alarm.AnaKind, 2);
    EXPECT_EQ(cfg_.work.RadioSettings.Alarm.AlarmContact.Code, 2620001);
    // The two check boxes land in different places: receiving goes to the Alarm settings, man-down
    // to FailAlarm in the Optional settings.
    EXPECT_EQ(cfg_.work.RadioSettings.Alarm.DigiAlarmRevEn, 1);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.FailAlarm, 1);
}

// The flag seeded with 2 comes back as 1 after OK, since a check box only knows on and off. Box 5
// is checked although it is hidden, so its state is carried without the user seeing it.
TEST_F(SettingsDialogs, TheAccessoryDialogShowsFiveSwitchesAndSavesThemOnOk) {
    ExtendedFlagsStore store(ui_.paths);
    store.ExtendedFlags[kAccessoryZoneHideSelect] = 2;
    AnnexModel model(store, ui_.notifier, ui_.texts);
    AnnexDialog dialog(model, ui_.services);
    SaveScreenshot(dialog, "annex_dialog");
    EXPECT_EQ(dialog.windowTitle(), Q(T(29310)));
    EXPECT_EQ(dialog.box(2).text(), "500 Hours Record");
    EXPECT_FALSE(dialog.box(5).isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.box(5).isChecked());
    dialog.box(0).setChecked(true);
    dialog.okButton().click();
    EXPECT_TRUE(model.AnnexChanged);
    EXPECT_EQ(store.ExtendedFlags[kAccessoryGps], 1);
    EXPECT_EQ(store.ExtendedFlags[kAccessoryZoneHideSelect], 1);
    // A second store on the same paths shows that OK saved the flags, not just changed them in
    // memory.
    ExtendedFlagsStore reread(ui_.paths);
    reread.LoadExtendedFlags();
    EXPECT_EQ(reread.ExtendedFlags, store.ExtendedFlags);
}

// The kind and the text have controls that stay hidden, yet they are loaded and must come through
// OK unchanged while only the send list is altered.
TEST_F(SettingsDialogs, TheTalkerAliasDialogShowsThreeListsAndCarriesTheRest) {
    cfg_.work.TalkerAliasSettings.SctTxTalkAliasKind = 1;
    SetFixedText(cfg_.work.TalkerAliasSettings.ExTxTalkAliasName, u"Base");
    CodePageConverter ansi(1252);
    TalkerAliasModel model(cfg_.work, ui_.texts, ansi);
    TalkerAliasDialog dialog(model, ui_.services);
    SaveScreenshot(dialog, "talker_alias_dialog");
    ExpectEveryTip(dialog);
    EXPECT_EQ(dialog.windowTitle(), Q(T(30700)));
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1_3")->text(), Q(T(30723)));
    EXPECT_FALSE(dialog.combo(alias::kKind).isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.textBox().isVisibleTo(&dialog));
    EXPECT_EQ(dialog.textBox().text(), "Base");
    dialog.combo(alias::kSend).setCurrentIndex(1);
    dialog.okButton().click();
    EXPECT_EQ(cfg_.work.TalkerAliasSettings.SctTxTalkAliasEn, 1);
    EXPECT_EQ(cfg_.work.TalkerAliasSettings.SctTxTalkAliasKind, 1);
    EXPECT_EQ(TrimFixedString(cfg_.work.TalkerAliasSettings.ExTxTalkAliasName), u"Base");
}

// Codes are stored with E and F where the boxes show * and #, so the loaded 0123456789ABCDEF
// appears as 0123456789ABCD*#. InterCode uses the same digits: 10 is the A that later separates
// the two parts of a composed code.
TEST_F(SettingsDialogs, TheDtmfBoxesFilterKeysAndTheComposerFillsTheLastFocusedBox) {
    D().ID.assign(u"456");
    D().InterCode = 10;
    D().Kill.Code.assign(u"0123456789ABCDEF");
    D().Kill.Length = 16;
    DtmfModel model(cfg_.work, ui_.texts, redraw_);
    DtmfDialog dialog(model, ui_.services);
    SaveScreenshot(dialog, "dtmf_dialog");
    ExpectEveryTip(dialog);
    EXPECT_EQ(dialog.windowTitle(), "DTMF");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label3_18")->text(), Q(ui_.texts.GetLangTextNoFallBack(60069, "OPTION")));
    EXPECT_EQ(dialog.findChild<QLabel*>("Label3_15")->text(), "M16");
    EXPECT_EQ(dialog.combo(dtmf::kPause).currentText(), Q(T(1755)));

    // Lower case is raised, while E, e and the space are refused: 1bEe *#d leaves 1B*#D.
    QTest::keyClicks(&dialog.codeBox(2), "1bEe *#d");
    EXPECT_EQ(dialog.codeBox(2).text(), "1B*#D");
    QTest::keyClicks(&dialog.codeBox(kDtmfStunBox), "12345678901234567");
    EXPECT_EQ(dialog.codeBox(kDtmfStunBox).text(), "12345678901234") << "14 keys";
    EXPECT_EQ(dialog.codeBox(kDtmfKillBox).text(), "0123456789ABCD*#") << "a loaded longer code stays whole";

    // The composer writes into the box that last had the focus.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The window is already exposed here, and the events are processed so that the focus change
    // reaches the model before CurDTMFEditID is read.
    dialog.codeBox(kDtmfEndBox).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(model.CurDTMFEditID, kDtmfEndBox);
    // The hook gets the composer and its return value stands for the way it was left. The box
    // starts at 000, hence selectAll; of 4a2* only 42 is kept, which is completed to 420.
    dialog.drive = [](DtmfSpecialDialog& composer) {
        EXPECT_EQ(composer.kindList().currentText(), "ANI");
        EXPECT_EQ(composer.numberBox().text(), "000");
        composer.numberBox().selectAll();
        QTest::keyClicks(&composer.numberBox(), "4a2*");
        return int(QDialog::Accepted);
    };
    // The result is the number 420, the separator A and the dialog's own ID 456.
    dialog.OpenSpecialCall();
    EXPECT_EQ(dialog.codeBox(kDtmfEndBox).text(), "420A456");
    dialog.combo(dtmf::kInterval).setCurrentIndex(5);  // "#": the composed code follows
    EXPECT_EQ(dialog.codeBox(kDtmfEndBox).text(), "420#456");
    dialog.selfIdBox().setFocus();
    QApplication::processEvents();
    // Typing replaces the old ID with 7, as the x is refused. Leaving the box completes it to 700,
    // and the end code already composed is rebuilt with it.
    dialog.selfIdBox().selectAll();
    QTest::keyClicks(&dialog.selfIdBox(), "7x");
    dialog.codeBox(0).setFocus();  // leaving completes the self ID
    QApplication::processEvents();
    EXPECT_EQ(dialog.selfIdBox().text(), "700");
    EXPECT_EQ(dialog.codeBox(kDtmfEndBox).text(), "420#700");

    // Equal kill and stun codes: refused, the focus on the kill code.
    dialog.codeBox(kDtmfKillBox).setText("12345678901234");
    // Qt's setText does not emit textEdited, the signal for typing, so the model is given the code
    // as well. It equals the stun code, whose box kept 14 of the 17 keys typed above.
    model.SetCode(kDtmfKillBox, "12345678901234");
    dialog.okButton().click();
    ASSERT_EQ(ui_.notifier.texts().size(), 1u);
    EXPECT_EQ(ui_.notifier.texts()[0], T(3001));
    EXPECT_TRUE(dialog.isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(dialog.codeBox(kDtmfKillBox).hasFocus());
    // Emptying the kill code is enough to end the conflict, and the same OK button now accepts.
    model.SetCode(kDtmfKillBox, "");
    dialog.okButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // On storing, # becomes F and * becomes E: 420#700 is kept as 420F700 and 1B*#D as 1BEFD. The
    // separator # is 15 in InterCode for the same reason.
    EXPECT_EQ(TrimFixedString(D().EncEnd.Code), u"420F700");
    EXPECT_EQ(TrimFixedString(D().EncInfo[2].Code), u"1BEFD");
    EXPECT_EQ(D().InterCode, 15);
    EXPECT_EQ(redraw_.grids.size(), 1u);
}

// The composer must not open at all while the kill code is the current box. For box 3 it opens,
// and Number() fills 5 up to 500 on its own, without the box losing the focus.
TEST_F(SettingsDialogs, TheComposerCompletesItsNumberAndWritesNothingOnCancel) {
    DtmfModel model(cfg_.work, ui_.texts, redraw_);
    DtmfDialog dialog(model, ui_.services);
    model.CurDTMFEditID = kDtmfKillBox;
    bool opened = false;
    dialog.drive = [&](DtmfSpecialDialog&) {
        opened = true;
        return int(QDialog::Accepted);
    };
    dialog.OpenSpecialCall();
    EXPECT_FALSE(opened) << "not for the kill and stun codes";
    model.CurDTMFEditID = 3;
    dialog.drive = [&](DtmfSpecialDialog& composer) {
        SaveScreenshot(composer, "dtmf_special_call");
        EXPECT_EQ(composer.windowTitle(), "DTMF Special Call");
        EXPECT_EQ(composer.findChild<QLabel*>("Label2")->text(), Q(ui_.texts.GetLangTextNoFallBack(60076, "OPTION")));
        composer.numberBox().setText("5");
        EXPECT_EQ(composer.Number(), "500");
        return int(QDialog::Rejected);
    };
    dialog.OpenSpecialCall();
    // The hook returned Rejected, so the number 500 must not have reached the code box.
    EXPECT_EQ(dialog.codeBox(3).text(), "");
}

}  // namespace
}  // namespace k230r
