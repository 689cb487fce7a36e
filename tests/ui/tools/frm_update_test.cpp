// The firmware update window offscreen: what it shows of a package, its lists and boxes, Write
// through the progress window to a simulated boot loader, and how it joins the Tools menu.
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/platform/profile_ini.h"
#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "files/data_changed.h"
#include "radiosim/simulated_port.h"
#include "support/firmware_package_writer.h"
#include "support/test_ports.h"
#include "ui/shell/program_fixture.h"
#include "ui/tools/frm_update.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// Runs the firmware update window against a simulated radio in boot loader mode. A test writes a
// package file, the fixed dialog hands its path to the Open button, and the loaded package lives
// in the fixture's tool, shared by the window, the deletion dialog and the checks. Write sends it
// through link session and port, and the result is read from the radio's flash. Settings must be
// stored before Open, as the window takes port and speed from them. The last test opens the window
// from the whole program's menu, where unsaved data are dealt with first.
class FixedDialogs final : public FileDialogs {
public:
    // Unset stands for a cancelled dialog; a path stays in force for later dialogs until a test
    // changes it.
    std::optional<fs::path> chosen;
    std::optional<fs::path> ShowSave(std::string_view, const fs::path&) override { return chosen; }
    std::optional<fs::path> ShowOpen(std::string_view) override { return chosen; }
};

class UpdateWindowTest : public ::testing::Test {
protected:
    // The radio takes its options at construction, so bootLoader is set before it is made. Radio,
    // port and link are then built in the order in which they refer to one another.
    UpdateWindowTest() {
        radiosim::RadioOptions options;
        options.bootLoader = true;
        radio = std::make_unique<radiosim::SimulatedRadio>(options);
        port = std::make_unique<radiosim::SimulatedRadioPort>(*radio);
        link = std::make_unique<LinkSession>(
            *port, LinkServices{h.notifier, h.pump, h.texts, log, SetupFilePath(h.paths), {}});
        ports.ports = {{"/dev/ttyUSB0", "USB serial"}, {"/dev/ttyUSB1", ""}};
    }

    // The tool and the link belong to the fixture, so a second call shows a new window over the
    // same package and session state. The earlier window is destroyed here, and references to it
    // or its widgets end with it.
    FrmUpdate& Open() {
        window = std::make_unique<FrmUpdate>(UpdateWindowParts{tool, *link, dialogs, ports}, h.services);
        return *window;
    }
    // The header texts and the flag are the ones the window is later checked for; Scrambled = 1
    // shows as a ticked encryption box. The default name gives the file Main.spi.
    fs::path Package(std::vector<TestBlock> blocks, std::string_view name = "Main") {
        TestPackage p;
        p.header.Model = TestText<8>("K230R");
        p.header.DisplayModel = TestText<16>("K230R UHF");
        p.header.DisplayVersion = TestText<8>("V1.05");
        p.header.Scrambled = 1;
        p.blocks = std::move(blocks);
        return p.Write(h.folder.path(), name);
    }
    void OpenPackage(FrmUpdate& w, const fs::path& spi) {
        dialogs.chosen = spi;
        w.openButton().click();
    }

    UiHarness h;
    TraceLog log{h.notifier, h.folder.path() / "Log_Str.txt", [] { return std::string(); }};
    std::unique_ptr<radiosim::SimulatedRadio> radio;
    std::unique_ptr<radiosim::SimulatedRadioPort> port;
    std::unique_ptr<LinkSession> link;
    ListedPorts ports;
    FixedDialogs dialogs;
    // Holds the opened package outside the window, which lets it outlast a close and reopen; being
    // declared before the window, it is also destroyed after it.
    FirmwareUpdateTool tool;
    std::unique_ptr<FrmUpdate> window;
};

TEST_F(UpdateWindowTest, AnOpenedPackageShowsItsTextsFlagAndBlocks) {
    FrmUpdate& w = Open();
    EXPECT_EQ(w.windowTitle(), "Firmware_Update");
    EXPECT_EQ(w.fileNameLabel().text(), "File Name");
    EXPECT_TRUE(w.duplexBox().isChecked());
    // The box's tip says when to clear it, in the user's language.
    EXPECT_EQ(w.duplexBox().toolTip().toStdString(), h.texts.GetLangText(99090, "OTHER"));
    EXPECT_FALSE(w.duplexBox().toolTip().isEmpty());
    EXPECT_FALSE(w.tree().isVisibleTo(&w));
    EXPECT_FALSE(w.portList().isEnabled());
    const fs::path spi = Package({{"APP.bin", 0x08020000, CountingBytes(40)}});
    OpenPackage(w, spi);
    EXPECT_EQ(h.notifier.texts(), std::vector<std::string>{"File Open Succesed!"});
    EXPECT_EQ(w.fileNameLabel().text().toStdString(), spi.string());
    EXPECT_EQ(w.modelBox().text(), "K230R UHF");
    EXPECT_EQ(w.versionBox().text(), "V1.05");
    EXPECT_TRUE(w.encryptBox().isChecked());
    ASSERT_EQ(w.tree().topLevelItemCount(), 1);
    QTreeWidgetItem* root = w.tree().topLevelItem(0);
    EXPECT_EQ(root->text(0), "Main.spi--000000");
    ASSERT_EQ(root->childCount(), 1);
    // Load addresses appear as eight hex digits and lengths as six: the 40 bytes of this block are
    // 0x28, shown as 000028.
    EXPECT_EQ(root->child(0)->text(0), "APP.bin--08020000");
    EXPECT_EQ(root->child(0)->data(0, Qt::UserRole).toString(), "N00");
    EXPECT_EQ(w.loadAddressBox().text(), "08020000");
    EXPECT_EQ(w.lengthBox().text(), "000028");
    EXPECT_TRUE(w.dumpBox().toPlainText().startsWith(" 00 01 02"));
    ShowAndSettle(w);
    SaveScreenshot(w, "firmware_update");

    // The package stays in work when the window closes and opens again, under the name New.spi.
    w.exitButton().click();
    // w and root refer to the window that this call destroys, so the checks go on with the new
    // reference.
    FrmUpdate& again = Open();
    EXPECT_EQ(again.modelBox().text(), "K230R UHF");
    EXPECT_EQ(again.tree().topLevelItem(0)->text(0), "New.spi--000000");
}

TEST_F(UpdateWindowTest, RefusedPackagesSayFileOpenFailed) {
    FrmUpdate& w = Open();
    // A dialog without a path and a package with a page size of 16 end in the same message, and
    // the file name label keeps its first text.
    dialogs.chosen.reset();
    w.openButton().click();
    EXPECT_EQ(h.notifier.texts(), std::vector<std::string>{"File Open Failed!"});
    h.notifier.clear();
    TestPackage p;
    p.header.PageSize = 16;
    OpenPackage(w, p.Write(h.folder.path(), "Small"));
    EXPECT_EQ(h.notifier.texts(), std::vector<std::string>{"File Open Failed!"});
    EXPECT_EQ(w.fileNameLabel().text(), "File Name");
}

TEST_F(UpdateWindowTest, TheLoadAddressBoxTakesHexDigitsOnly) {
    FrmUpdate& w = Open();
    OpenPackage(w, Package({{"APP.bin", 0x08020000, CountingBytes(40)}}));
    w.loadAddressBox().clear();
    // The g is dropped and the a raised to upper case, so nine keys leave the eight digits
    // 802A0000. The edit goes straight into the package's block and the tree's text, with no
    // confirming step.
    QTest::keyClicks(&w.loadAddressBox(), "8g02a0000");
    EXPECT_EQ(w.loadAddressBox().text(), "802A0000");
    EXPECT_EQ(tool.package.UpdateBlocks[0].LoadAddress, 0x802A0000u);
    EXPECT_EQ(w.tree().topLevelItem(0)->child(0)->text(0), "APP.bin--802A0000");
    // The largest 32-bit value checks that the address is read as unsigned; it would not fit a
    // signed 32-bit integer.
    w.loadAddressBox().setText("FFFFFFFF");
    EXPECT_EQ(tool.package.UpdateBlocks[0].LoadAddress, 0xFFFFFFFFu);
}

TEST_F(UpdateWindowTest, WriteRunsInTheProgressWindowAndFlashesThePackage) {
    FrmUpdate& w = Open();
    EXPECT_EQ(link->ToolComPort, "/dev/ttyUSB0");
    // With no package opened, Write reports that and stops before it asks whether to continue.
    w.writeButton().click();
    EXPECT_EQ(h.notifier.texts(), std::vector<std::string>{"Please Open Program Update File!"});
    h.notifier.clear();
    OpenPackage(w, Package({{"APP.bin", 0x2000, CountingBytes(200)}}));
    // Drops the message from opening the package, so that the list checked below holds the write's
    // messages alone.
    h.notifier.clear();
    // The window's speed list sets the port's speed.
    w.speedList().setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to make the window store the speed.
    emit w.speedList().activated(2);
    EXPECT_EQ(ReadSetupKey(h.paths, "PortSpeed"), "115200");
    // The write has finished when the click returns, so the checks need no wait. No answer is
    // queued for the question; the notifier's own answer lets the write go on.
    w.writeButton().click();
    EXPECT_EQ(h.notifier.texts(), (std::vector<std::string>{"Write to Radio, Continue?", "Write Complete!"}));
    EXPECT_EQ(port->Line().baudRate, 115200);
    // Reading the flash at the block's load address checks both the bytes and where they landed.
    EXPECT_EQ(radio->FlashBytes(0x2000, 200), CountingBytes(200));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window closed";
    EXPECT_EQ(link->CommHandle, 0);
    // The link stays marked as active after the write; leaving the window with Exit is what clears
    // the mark.
    EXPECT_TRUE(link->UpdateLinkActive);
    w.exitButton().click();
    EXPECT_FALSE(link->UpdateLinkActive);
}

TEST_F(UpdateWindowTest, PortAndSpeedComeFromTheSettings) {
    struct Case {
        std::string stored;
        std::vector<PortInfo> present;
        std::string shown;
    };
    // Three ways to settle the port: a stored port that is present is kept; one that is absent
    // gives way to the first listed, here /dev/ttyUSB3 ahead of /dev/ttyUSB0, so list order counts
    // and not the number; with no ports the choice is empty.
    for (const Case& c : {Case{"/dev/ttyUSB1", {{"/dev/ttyUSB0", ""}, {"/dev/ttyUSB1", ""}}, "/dev/ttyUSB1"},
                          Case{"/dev/ttyUSB7", {{"/dev/ttyUSB3", ""}, {"/dev/ttyUSB0", ""}}, "/dev/ttyUSB3"},
                          Case{"/dev/ttyUSB7", {}, ""}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(WriteSetupKey(h.paths, "comPort", c.stored, h.notifier, h.texts));
        ASSERT_TRUE(WriteSetupKey(h.paths, "PortSpeed", "4800", h.notifier, h.texts));
        ports.ports = c.present;
        // Cleared so that a port left in the link by the round before cannot decide this one.
        link->ComPort.clear();
        FrmUpdate& w = Open();
        EXPECT_EQ(link->ToolComPort, c.shown);
        EXPECT_EQ(w.portList().currentData().toString().toStdString(), c.shown);
        // 4800 is stored, but the window settles on 9600, in its list and in the link alike.
        EXPECT_EQ(w.speedList().currentText(), "9600");
        EXPECT_EQ(link->ToolBaudText, "9600");
        // The fallback port is written back to the settings, while an empty choice leaves the
        // stored name untouched: the third round still reads /dev/ttyUSB7.
        EXPECT_EQ(ReadSetupKey(h.paths, "comPort"), c.shown.empty() ? c.stored : c.shown);
    }
    // No port: Write cannot open one.
    h.notifier.clear();
    // The window is still the one from the last round, which was opened with an empty port list.
    OpenPackage(*window, Package({{"APP.bin", 0x2000, CountingBytes(20)}}));
    h.notifier.clear();
    window->writeButton().click();
    EXPECT_EQ(h.notifier.texts(), std::vector<std::string>{"Open Comport Failed."});
}

TEST_F(UpdateWindowTest, AHandleLeftInTheSettingsIsForgottenNotClosed) {
    // The stored number is reset to 0 when the window opens, and the zero counts show that the
    // port was neither opened nor closed on its account.
    ASSERT_TRUE(WriteSetupKey(h.paths, "CommHandle", "1234", h.notifier, h.texts));
    Open();
    EXPECT_EQ(ReadSetupKey(h.paths, "CommHandle"), "0");
    EXPECT_EQ(port->CloseCount(), 0);
    EXPECT_EQ(port->OpenCount(), 0);
}

TEST_F(UpdateWindowTest, TheDeletionDialogGroupsBlocksByFile) {
    FrmUpdate& w = Open();
    TestPackage p;
    // A.bin comes twice with B.bin between, so grouping must go by name and not by neighbouring
    // blocks: A.bin gets 0x1000 and 0x3000 as children, B.bin gets 0x2000.
    p.blocks = {{"A.bin", 0x1000, CountingBytes(10)}, {"B.bin", 0x2000, CountingBytes(6)}, {"A.bin", 0x3000, CountingBytes(4)}};
    OpenPackage(w, p.Write(h.folder.path()));
    // The dialog edits the tool's package in place. It is a local with w as its parent; going out
    // of scope before the window takes it off the parent's list, so it is not deleted twice.
    FrmDeleteFileBlock dialog(tool.package, h.services, &w);
    ASSERT_EQ(dialog.tree().topLevelItemCount(), 2);
    EXPECT_EQ(dialog.tree().topLevelItem(0)->text(0), "A.bin");
    EXPECT_EQ(dialog.tree().topLevelItem(0)->child(1)->text(0), "00003000");
    ShowAndSettle(dialog);
    SaveScreenshot(dialog, "firmware_delete_blocks");
    dialog.deleteButton().click();  // nothing selected
    EXPECT_EQ(tool.package.UpdateHeader.BlockCount, 3);
    // Selecting a file's node deletes its blocks together: both A.bin blocks go, and the count
    // falls from 3 to 1.
    dialog.tree().setCurrentItem(dialog.tree().topLevelItem(0));
    dialog.deleteButton().click();
    EXPECT_EQ(tool.package.UpdateHeader.BlockCount, 1);
    EXPECT_EQ(dialog.tree().topLevelItemCount(), 1);
    // Refills the window's tree from the package the dialog has changed, before the tree is read.
    w.ShowBydata();
    EXPECT_EQ(w.tree().topLevelItem(0)->child(0)->text(0), "B.bin--00002000");
}

// From the Tools menu of the whole program.
class UpdateFromMenu : public ProgramTest {
protected:
    // Opens the entry and closes the window it shows; the window's name, "" when none came.
    std::string Trigger(MainWindow& w) {
        std::string name;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            name = modal->objectName().toStdString();
            modal->close();
        });
        // Started before the trigger because a modal window holds trigger until it closes; the
        // timer then fires in that window's event loop, notes the name and closes it. When no
        // window comes, name stays empty, and the timer is destroyed on return, before the string
        // its handler refers to.
        timer.start(0);
        w.action("MnuToolUpdate")->trigger();
        return name;
    }
};

TEST_F(UpdateFromMenu, ChangedDataAreOfferedForSavingFirstThenANewConfigurationStarts) {
    Start();
    MainWindow& w = Window();
    FixedDialogs saveAs;
    saveAs.chosen = folder_.path() / "kept.rdt";
    program_->SetFileDialogs(saveAs);
    // The same reference is read again after the new configuration has started, which relies on
    // the data set being reset in place and not replaced.
    DataSet& d = program_->cfg().work;
    d.ChannelList[4].Valid = 1;
    ASSERT_TRUE(IsCurDataChanged(program_->cfg()));

    notifier_.clear();
    // Cancel drops the whole request: the update window does not open and the edited channel
    // stays.
    notifier_.queueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(Trigger(w), "");
    ASSERT_FALSE(notifier_.shown().empty());
    EXPECT_EQ(notifier_.shown().front().buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(d.ChannelList[4].Valid, 1);

    notifier_.clear();
    // Yes saves to the path the dialog gives, resets the working data and opens the window; the
    // channel marked above is then gone from memory.
    notifier_.queueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(Trigger(w), "FrmUpdate");
    EXPECT_TRUE(fs::exists(folder_.path() / "kept.rdt"));
    EXPECT_EQ(d.ChannelList[4].Valid, 0);
    EXPECT_FALSE(IsCurDataChanged(program_->cfg()));

    // Unchanged data: no question.
    notifier_.clear();
    EXPECT_EQ(Trigger(w), "FrmUpdate");
    EXPECT_TRUE(notifier_.shown().empty());
}

}  // namespace
}  // namespace k230r
