/*
 * Drives the extended options dialog with real mouse clicks and compares three things afterwards:
 * the boxes, the flags in the store and the bytes on disk. A test usually writes a file and loads
 * it into the store first, then builds the dialog over that store, so the boxes show what was
 * loaded. OK and Cancel are told apart by what reaches the store and the file.
 */
#include "ui/lists/extended_dialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/atomic_file.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class Extended : public ::testing::Test {
protected:
    std::filesystem::path File() const { return ui_.paths.writePath(kExtendedFlagsFile); }
    // The options as start-up finds them in a file of these bytes.
    void StartWith(std::string bytes) {
        ASSERT_TRUE(WriteFileAtomically(File(), bytes));
        store_.LoadExtendedFlags();
    }
    // The marker makes a missing file show up as a readable mismatch instead of an access to an
    // empty optional.
    std::string Written() const { return ReadWholeFile(File()).value_or("<none>"); }

    // Declared before store_, which is built from its paths; members are initialised in the order
    // of declaration.
    UiHarness ui_;
    ExtendedFlagsStore store_{ui_.paths};
};

TEST_F(Extended, OkStoresTheFiveBoxesAsOneOrZeroAndKeepsTheRest) {
    // The boxes stand for bytes 0 to 4 only; the longer file shows what happens to the bytes
    // behind them.
    std::string bytes(100, '\0');
    bytes[2] = 2;     // State, on
    bytes[5] = 1;     // an accessory switch
    bytes[99] = 'x';  // not used, kept
    StartWith(bytes);
    ExtendedDialog dialog(store_, ui_.services);
    EXPECT_EQ(dialog.windowTitle(), Q(ui_.texts.GetLangText(29300, "OTHER")));
    EXPECT_EQ(dialog.fieldBox(0).text(), Q(ui_.texts.GetLangText(10504, "OTHER")));
    EXPECT_EQ(dialog.fieldBox(4).text(), Q(ui_.texts.GetLangText(10509, "OTHER")));
    EXPECT_EQ(dialog.okButton().text(), Q(ui_.texts.GetLangText(90000, "OTHER")));
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(dialog.fieldBox(i).isChecked());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false}));

    dialog.fieldBox(0).setChecked(true);   // City
    dialog.fieldBox(2).setChecked(false);  // State
    dialog.fieldBox(4).setChecked(true);   // Remarks
    SaveScreenshot(dialog, "extended_dialog");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Byte 2 goes from 2 to 0, bytes 0 and 4 from 0 to 1. Byte 5 and the 'x' in byte 99 must come
    // through untouched.
    std::string expected = bytes;
    expected[0] = 1;
    expected[2] = 0;
    expected[4] = 1;
    EXPECT_EQ(Written(), expected);
    EXPECT_EQ(std::string(store_.ExtendedFlags.begin(), store_.ExtendedFlags.end()), expected);
    EXPECT_TRUE(ui_.notifier.shown().empty());
}

TEST_F(Extended, AStoredTwoShowsTickedAndIsWrittenOne) {
    StartWith(std::string(5, '\2'));
    ExtendedDialog dialog(store_, ui_.services);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(dialog.fieldBox(i).isChecked()) << i;
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    // The file held five bytes, yet a sixth is written as 0: saving writes more than was read,
    // with zeros for what the file lacked.
    EXPECT_EQ(Written().substr(0, 6), std::string(5, '\1') + '\0');
}

TEST_F(Extended, CancelChangesNothing) {
    StartWith(std::string(5, '\1'));
    ExtendedDialog dialog(store_, ui_.services);
    dialog.fieldBox(1).setChecked(false);
    QTest::mouseClick(&dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(store_.ExtendedFlags[1], 1);
    // The file still has just its five bytes, so Cancel did not write it at all.
    EXPECT_EQ(Written(), std::string(5, '\1'));
}

TEST_F(Extended, AFileThatCannotBeWrittenIsTold) {
    std::filesystem::create_directories(File());  // a folder where the file should be
    ExtendedDialog dialog(store_, ui_.services);
    dialog.fieldBox(3).setChecked(true);
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(store_.ExtendedFlags[3], 1) << "the option holds for the run";
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    // rfind from position 0 is a test for a prefix: the message starts with text 98002 and may go
    // on with details.
    EXPECT_EQ(ui_.notifier.shown()[0].text.rfind(ui_.texts.GetLangText(98002, "OTHER"), 0), 0u);
}

}  // namespace
}  // namespace k230r
