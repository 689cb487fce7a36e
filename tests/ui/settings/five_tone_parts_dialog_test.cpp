// The 5-tone window's decode information area, its special-call composer and the user-defined
// standard's editor, built offscreen.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

#include "core/model/init_data.h"
#include "settings/fivetone/five_tone_codes.h"
#include "support/recording_redraw.h"
#include "ui/settings/five_tone_dialog.h"
#include "ui/settings/five_tone_special_dialog.h"
#include "ui/settings/five_tone_user_standard_dialog.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Fixture for the window's parts: the configuration holds the 5-tone defaults and the own ID
// 12345, which the composer's first ID box shows and whose length limits what can be typed there.
class FiveTonePartsWindow : public ::testing::Test {
protected:
    FiveTonePartsWindow() {
        InitFiveToneData(cfg_.work);
        SetFixedText(S().UncodeTones, "12345");
        // The count has to match the five digits of the text above.
        S().UncodeToneCount = 5;
        // Starts the message list empty, so a test can expect exactly one message.
        ui_.notifier.clear();
    }
    std::unique_ptr<FiveToneModel> Model() {
        return std::make_unique<FiveToneModel>(FiveToneServices{cfg_.work, ui_.texts, redraw_});
    }
    QString Opt(long id) const { return Q(ui_.texts.GetLangTextNoFallBack(id, "OPTION")); }
    FiveToneSettingsData& S() { return cfg_.work.RadioSettings.FiveTone; }
    // Compares all bytes of both blocks, so a change in any field counts without the fields being
    // named.
    static bool Same(const FiveToneSettingsData& a, const FiveToneSettingsData& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // Takes any widget, as the tests also show the composer and the standard's editor with it;
    // focus checks need the window to be active.
    static void Show(QWidget& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Focuses the box (which selects its text) and types.
    static void Type(QLineEdit& box, const char* keys) {
        box.setFocus();
        // Lets the focus change take effect before the first key, so that the keys replace the old
        // text.
        QApplication::processEvents();
        QTest::keyClicks(&box, keys);
    }

    UiHarness ui_;
    Configuration cfg_;
    RecordingRedraw redraw_;
};

TEST_F(FiveTonePartsWindow, TheInformationAreaShowsEntriesAndFollowsTheFunction) {
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    FiveToneInfoArea& area = dialog.informationArea();
    EXPECT_EQ(area.entryFrame().title(), Q(ui_.texts.GetLangText(3005, "OTHER")) + "1");
    EXPECT_EQ(area.functionList().currentText(), Opt(60098));
    EXPECT_EQ(area.responseList().currentText(), Opt(60057));
    EXPECT_FALSE(area.nameBox().isEnabled());
    // The function decides about the other controls: a group call leaves two responses, a kill
    // fixes the response and locks its list, but opens the name box.
    area.functionList().setCurrentIndex(kInfoGroupCall);
    EXPECT_EQ(area.responseList().count(), 2);
    area.functionList().setCurrentIndex(kInfoKill);
    EXPECT_EQ(area.responseList().currentText(), Opt(60059));
    EXPECT_FALSE(area.responseList().isEnabled());
    EXPECT_TRUE(area.nameBox().isEnabled());

    // The code box: hex in upper case, 12 at most, no paste.
    Type(area.codeBox(), "a1fG-");
    EXPECT_EQ(area.codeBox().text(), "A1F");
    // Thirteen hex digits replace the old text, and the last one is dropped.
    Type(area.codeBox(), "123456789ABCD");
    EXPECT_EQ(area.codeBox().text().size(), kInfoCodeKeys);
    QApplication::clipboard()->setText("77");
    QTest::keyClick(&area.codeBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area.codeBox().text().size(), kInfoCodeKeys);
    area.codeBox().clear();
    Type(area.codeBox(), "11");
    // The name box takes a paste, but nothing above 127 and no eighth character.
    area.nameBox().setFocus();
    QApplication::clipboard()->setText("Gate");
    QTest::keyClick(&area.nameBox(), Qt::Key_V, Qt::ControlModifier);
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u00e9"));
    QApplication::sendEvent(&area.nameBox(), &accented);
    // "Gate" takes four of the seven places, so of "12345" only 123 gets in.
    QTest::keyClicks(&area.nameBox(), "12345");
    EXPECT_EQ(area.nameBox().text(), "Gate123");

    // Entries count from 0 and titles from 1, so index 6 is titled 7. After the change the boxes
    // show the empty entry 7, and what was typed for entry 1 is in the working copy.
    area.entryList().setCurrentIndex(6);
    EXPECT_EQ(area.entryFrame().title(), Q(ui_.texts.GetLangText(3005, "OTHER")) + "7");
    EXPECT_EQ(area.codeBox().text(), "");
    const FiveToneInfoCodeData& first = model->work().InfoCode[0];
    EXPECT_EQ(first.CodeType, kInfoKill);
    EXPECT_EQ(FixedValue(first.Tones), "11");
    EXPECT_EQ(FixedValue(first.ToneShow), "Gate123");

    // OK refuses a kill without a wake, says why and stays open.
    const FiveToneSettingsData before = S();
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui_.notifier.texts().size(), 1u);
    EXPECT_EQ(ui_.notifier.texts()[0], U8(Opt(60300)));
    EXPECT_TRUE(Same(S(), before));
    // The boxes still show entry 7, so the wake goes there; together with the kill in entry 1 it
    // lets OK pass.
    area.functionList().setCurrentIndex(kInfoWake);
    Type(area.codeBox(), "888");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(S().InfoCode[6].CodeType, kInfoWake);
}

TEST_F(FiveTonePartsWindow, TheComposerWritesIntoTheGridRowAndTheCodeBoxes) {
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    Show(dialog);
    // The composer starts on the grid's current row: index 6 is its entry 7.
    dialog.grid().setCurrentIndex(dialog.grid().model()->index(6, 0));
    int opened = 0;
    // The hook gets the composer in place of a user and returns its result. It runs inside the
    // button click below, so the counter proves that the checks in it were reached.
    dialog.drive = [&](QDialog& window) {
        // A cast to a reference throws when another kind of window is handed over, so the test
        // fails rather than going on with the wrong one.
        auto& composer = dynamic_cast<FiveToneSpecialDialog&>(window);
        Show(composer);
        ++opened;
        EXPECT_EQ(composer.objectName(), "FrmSpecial");
        EXPECT_EQ(composer.entryList().currentText(), "7");
        EXPECT_EQ(composer.kindList().currentText(), Opt(60073));
        EXPECT_FALSE(composer.dataFrame().isHidden());
        EXPECT_TRUE(composer.aniFrame().isHidden());
        EXPECT_EQ(composer.idBox(0).text(), "12345");
        SaveScreenshot(composer, "five_tone_special");
        // The space and the exclamation mark are dropped and the letters are raised, leaving HI.
        Type(composer.messageBox(), "h i!");
        EXPECT_EQ(composer.messageBox().text(), "HI");
        QTest::mouseClick(&composer.okButton(), Qt::LeftButton);
        return composer.result();
    };
    QTest::mouseClick(&dialog.specialButton(0), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(FixedValue(model->work().Info[6].Tones), "E1E2345E4849");
    EXPECT_EQ(dialog.grid().model()->data(dialog.grid().model()->index(6, 0)).toString(), Opt(60073));

    // ANI for the PTT ID begin code: a 4-digit ID is refused with the focus on its box.
    dialog.drive = [&](QDialog& window) {
        auto& composer = dynamic_cast<FiveToneSpecialDialog&>(window);
        Show(composer);
        EXPECT_TRUE(composer.entryList().isHidden());
        EXPECT_EQ(composer.entryLabel().text(), Opt(60302));
        composer.kindList().setCurrentIndex(kSpecialAni);
        EXPECT_FALSE(composer.aniFrame().isHidden());
        EXPECT_EQ(composer.aniFrame().title(), "ANI");
        EXPECT_EQ(composer.separatorList().currentText(), "D");
        Type(composer.idBox(1), "a123");
        QTest::mouseClick(&composer.okButton(), Qt::LeftButton);
        EXPECT_TRUE(composer.idBox(1).hasFocus());
        EXPECT_EQ(ui_.notifier.texts().back(), kSideIdLengthText);
        // 0 is also QDialog::Rejected, so this shows only that OK did not accept.
        EXPECT_EQ(composer.result(), 0);
        QApplication::processEvents();
        // Puts the cursor at the end and drops the selection; otherwise the new digits would
        // replace "A123". Of "45" only the 4 still fits.
        composer.idBox(1).end(false);
        QTest::keyClicks(&composer.idBox(1), "45");
        EXPECT_EQ(composer.idBox(1).text(), "A1234");
        composer.separatorList().setCurrentIndex(0);
        QTest::mouseClick(&composer.okButton(), Qt::LeftButton);
        return composer.result();
    };
    QTest::mouseClick(&dialog.specialButton(1), Qt::LeftButton);
    // With the first separator chosen nothing stands between the IDs: A1234 is followed directly
    // by the own ID 12345.
    EXPECT_EQ(dialog.pttCodeBox(0).text(), "A123412345");
    EXPECT_EQ(model->work().ANI_InterChar, 0);

    // Cancel of the 5-tone window drops all of it.
    const FiveToneSettingsData before = S();
    QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(Same(S(), before));
}

TEST_F(FiveTonePartsWindow, AShortIdWarnsWhenItsBoxIsLeft) {
    auto model = Model();
    // The composer runs without the 5-tone window here, so the test itself names the target of the
    // call before it builds the composer's model.
    model->PrepareSpecialCall(kSpecialToEncodeId);
    SpecialCallModel composer(*model, 0, ui_.texts);
    FiveToneSpecialDialog dialog(composer, ui_.services);
    Show(dialog);
    QLineEdit& id = dialog.idBox(0);
    id.setFocus();
    QApplication::processEvents();
    // Without this the text would still be selected and the first Backspace would clear it all;
    // now three of them turn 12345 into 12.
    id.end(false);
    for (int i = 0; i < 3; ++i) QTest::keyClick(&id, Qt::Key_Backspace);
    dialog.messageBox().setFocus();
    QApplication::processEvents();
    ASSERT_EQ(ui_.notifier.texts().size(), 1u);
    EXPECT_EQ(ui_.notifier.texts()[0], ui_.texts.GetLangTextNoFallBack("900C", "MSG"));
    // Keys: as long as the own ID at most.
    id.setFocus();
    QApplication::processEvents();
    id.end(false);
    // Three of the four nines fit behind "12", as the own ID has five digits.
    QTest::keyClicks(&id, "9999");
    EXPECT_EQ(id.text(), "12999");
    QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(model->work().ANI_InterChar, S().ANI_InterChar);
}

TEST_F(FiveTonePartsWindow, TheUserStandardsEditorChecksItsBoxesAndStoresOnOk) {
    auto model = Model();
    FiveToneDialog dialog(*model, ui_.services);
    // The hook holds the whole visit to the editor; OpenUserStandard() below runs it, and the
    // stored values are checked after it returns.
    dialog.drive = [&](QDialog& window) {
        auto& editor = dynamic_cast<FiveToneUserStandardDialog&>(window);
        Show(editor);
        EXPECT_EQ(editor.objectName(), "Frm5ToneDefTS");
        SaveScreenshot(editor, "five_tone_user_standard");
        EXPECT_EQ(editor.windowTitle(), Q(ui_.texts.GetLangText(3103, "OTHER")));
        EXPECT_EQ(editor.box(0).text(), "2400.0");
        EXPECT_EQ(editor.box(13).text(), "885.0");
        // The x is refused, and on leaving the box 288.4 is corrected to 288.5.
        Type(editor.box(1), "288.4x");
        editor.box(2).setFocus();
        QApplication::processEvents();
        EXPECT_EQ(editor.box(1).text(), "288.5");
        // The box already has the focus, so focusing it again would select nothing; its text is
        // selected by hand to be replaced.
        editor.box(2).selectAll();
        QTest::keyClicks(&editor.box(2), "5000");
        QTest::mouseClick(&editor.okButton(), Qt::LeftButton);
        return editor.result();
    };
    dialog.OpenUserStandard();
    // The working copy keeps tenths: 288.5 is stored as 2885, and the 5000 typed into the next box
    // is brought down to 3106.0, stored as 31060.
    EXPECT_EQ(model->work().DefineTS[1], 2885);
    EXPECT_EQ(model->work().DefineTS[2], 31060);
    EXPECT_TRUE(dialog.infoBox().toPlainText().startsWith("ZVEI1\n"));

    // Cancel and the close box store nothing.
    const FiveToneSettingsData work = model->work();
    for (bool closeBox : {false, true}) {
        dialog.drive = [&](QDialog& window) {
            auto& editor = dynamic_cast<FiveToneUserStandardDialog&>(window);
            Show(editor);
            Type(editor.box(3), "1000");
            // Leaving the box makes the editor check the new value, so even an entry that was
            // already checked must not be stored.
            editor.box(4).setFocus();
            if (closeBox) {
                editor.close();
            } else {
                QTest::mouseClick(&editor.cancelButton(), Qt::LeftButton);
            }
            return editor.result();
        };
        dialog.OpenUserStandard();
        EXPECT_TRUE(Same(model->work(), work));
    }
    SaveScreenshot(dialog, "five_tone_full");
}

}  // namespace
}  // namespace k230r
