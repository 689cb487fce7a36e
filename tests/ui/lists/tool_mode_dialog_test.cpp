/*
 * Drives the tool mode dialog through its check box, OK button and close box, then compares the
 * mode in memory with the value left in the settings file. Each run writes a settings file, reads
 * the mode from it and only then builds the dialog on that configuration. The last test makes the
 * file unwritable and expects a message.
 */
#include "ui/lists/tool_mode_dialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "lists/same_name_mode.h"
#include "support/configuration_suite.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class ToolMode : public ConfigurationSuite {
protected:
    // Start-up's reading of the mode from a settings file holding this value.
    void StartWith(const char* value) {
        // A failed ASSERT_TRUE returns from this helper alone, so the caller would carry on with
        // the old mode.
        ASSERT_TRUE(WriteFileAtomically(SetupFilePath(ui_.paths), std::string("[language]\nSameName=") + value + "\n"));
        cfg_->SameNameMode = ReadSameNameMode(ui_.paths);
    }

    UiHarness ui_;
};

TEST_F(ToolMode, OkStoresTheBoxAndTheCloseBoxNothing) {
    struct Case {
        const char* stored;
        bool ticked;   // as the dialog opens
        bool tick;     // what the user leaves
        bool ok;       // OK, else the window's close box
        Integer mode;  // afterwards
        const char* file;
    };
    // With -1 stored the box opens unticked; OK turns that into 0, while the close box keeps -1
    // even after a tick.
    const Case cases[] = {
        {"-1", false, true, false, -1, "-1"},  // on for the duplicate checks, yet unticked
        {"-1", false, false, true, 0, "0"},
        {"0", false, true, true, 1, "1"},
        {"1", true, false, true, 0, "0"},
        {"1", true, false, false, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.ok ? " OK" : " close"));
        StartWith(c.stored);
        ToolModeDialog dialog(*cfg_, ui_.services);
        EXPECT_EQ(dialog.windowTitle(), "Mode Select");
        EXPECT_EQ(dialog.okButton().text(), "&OK");
        EXPECT_EQ(dialog.sameNameBox().isChecked(), c.ticked);
        dialog.sameNameBox().setChecked(c.tick);
        if (c.ok) {
            QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            // QDialog turns a close into a reject only while it is visible, hence the show()
            // first.
            dialog.show();
            dialog.close();
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_EQ(cfg_->SameNameMode, c.mode);
        EXPECT_EQ(ReadSetupKey(ui_.paths, "SameName"), c.file);
    }
    EXPECT_TRUE(ui_.notifier.shown().empty());
}

TEST_F(ToolMode, ASettingsFileThatCannotBeWrittenIsTold) {
    StartWith("0");
    // A directory in the file's place makes the write fail; the file must go first, as no
    // directory can be created over it.
    std::filesystem::remove(SetupFilePath(ui_.paths));
    std::filesystem::create_directories(SetupFilePath(ui_.paths));
    ToolModeDialog dialog(*cfg_, ui_.services);
    dialog.sameNameBox().setChecked(true);
    SaveScreenshot(dialog, "tool_mode_dialog");
    QTest::mouseClick(&dialog.okButton(), Qt::LeftButton);
    // The mode in memory changes although the write failed.
    EXPECT_EQ(cfg_->SameNameMode, 1);
    ASSERT_EQ(ui_.notifier.shown().size(), 1u);
    EXPECT_NE(ui_.notifier.shown()[0].text.find(ui_.texts.GetLangText(98002, "OTHER")), std::string::npos);
}

}  // namespace
}  // namespace k230r
