#include "ui/settings/optional_settings_dialog.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "lists/extended_flags.h"
#include "ui/core/prepare_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class OptionalDialog : public ::testing::Test {
protected:
    std::unique_ptr<OptionalSettingsModel> Model() {
        return std::make_unique<OptionalSettingsModel>(
            OptionalSettingsServices{cfg_.work, ui_.texts, flags_, Integer{0}, false});
    }
    std::string T(long id) const { return ui_.texts.GetLangText(id, "OTHER"); }
    // Shows the dialog on tab 1 as the active window, the focus in list 55.
    static void OnTabOneAt55(OptionalSettingsDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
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
    for (int tab = 0; tab < 17; ++tab) EXPECT_EQ(dialog.tabs().tabText(tab), Q(T(39400 + tab))) << tab;
    EXPECT_EQ(dialog.label(24).text(), Q(T(30144)));
    EXPECT_EQ(dialog.label(137).text(), Q(T(302006)));
    EXPECT_EQ(dialog.okButton().text(), Q(T(90000)));
    EXPECT_EQ(dialog.combo(24).property("helpKey").toString(), "TOT");
    EXPECT_EQ(dialog.combo(136).count(), 256);
    EXPECT_EQ(dialog.combo(24).currentText(), Q(T(39006)));
    EXPECT_EQ(dialog.findChildren<QComboBox*>(QRegularExpression("^ComboBox1_\\d+$")).size(), 169);
}

TEST_F(OptionalDialog, OkStoresTheChoicesAndCancelDropsThem) {
    {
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
        dialog.combo(0).setCurrentIndex(1);
        dialog.combo(1).setCurrentIndex(1);
        QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.TOT, 3);
    EXPECT_EQ(cfg_.work.RadioSettings.Optional.RMV1, 1);
    auto model = Model();
    OptionalSettingsDialog again(*model, ui_.services);
    EXPECT_EQ(again.combo(24).currentText(), Q("90" + T(39005)));
}

TEST_F(OptionalDialog, RulesShowAtOnce) {
    cfg_.work.RadioSettings.Optional.DSP = 1;
    cfg_.work.RadioSettings.Optional.PowerSave = 1;
    cfg_.work.RadioSettings.Optional.AutoBKLightTime = 2;
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    EXPECT_TRUE(dialog.combo(1).isEnabled());
    dialog.combo(0).setCurrentIndex(0);
    EXPECT_FALSE(dialog.combo(1).isEnabled());
    EXPECT_FALSE(dialog.combo(47).isEnabled());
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
        dialog.tabs().setCurrentIndex(1);
        ShowAndSettle(dialog);
        EXPECT_FALSE(dialog.bluetoothFrame().isVisible());
        EXPECT_TRUE(dialog.combo(90).isHidden() == false);
        EXPECT_TRUE(dialog.combo(37).isHidden());
        EXPECT_TRUE(dialog.label(37).isHidden());
    }
    flags_[kAccessoryBluetooth] = 1;
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    dialog.tabs().setCurrentIndex(1);
    ShowAndSettle(dialog);
    EXPECT_TRUE(dialog.bluetoothFrame().isVisible());
    EXPECT_EQ(dialog.bluetoothFrame().title(), "BT");
    int shown = 0;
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
    EXPECT_FALSE(dialog.okButton().hasFocus());
    dialog.combo(149).setFocus();
    QTest::keyClick(&dialog.combo(149), Qt::Key_Tab);
    EXPECT_TRUE(dialog.okButton().hasFocus());
}

TEST_F(OptionalDialog, ChoosingATabOrAListShowsItsTip) {
    HelpTipFocus focus(ui_.helpTips);
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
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

TEST_F(OptionalDialog, EveryTabLooksRight) {
    flags_[kAccessoryBluetooth] = 1;
    flags_[kAccessoryGps] = 1;
    ZoneData& zone = cfg_.work.ZoneList[0];
    zone.Valid = 1;
    SetFixedText(zone.ZoneName, "Zone 1");
    auto model = Model();
    OptionalSettingsDialog dialog(*model, ui_.services);
    for (int tab : {0, 1, 2, 3, 4, 6, 7, 10, 14, 15}) {
        dialog.tabs().setCurrentIndex(tab);
        SaveScreenshot(dialog, "optional_settings_tab" + std::to_string(tab));
    }
}

}  // namespace
}  // namespace k230r
