// The main job end to end, through the real menus, keys and windows: two simulated radios on
// pseudo-terminals, the first with a password. Choose the port, read, edit, save, start anew,
// open, choose the other radio, write, and read it back.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/platform/atomic_file.h"
#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "files/data_changed.h"
#include "image/comm_masters.h"
#include "link/session_fixture.h"
#include "radiosim/image_loader.h"
#include "radiosim/pty.h"
#include "core/text/locale_inputs.h"
#include "support/program_folders.h"
#include "support/test_ports.h"
#include "ui/shell/program.h"
#include "ui/shell/modal_driver.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

class SaveTo final : public FileDialogs {
public:
    fs::path file;
    std::vector<std::string> shown;
    std::optional<fs::path> ShowOpen(std::string_view) override {
        shown.emplace_back("open");
        return file;
    }
    std::optional<fs::path> ShowSave(std::string_view, const fs::path&) override {
        shown.emplace_back("save");
        return file;
    }
};

// Every list table a radio and a data file both hold.
bool SameLists(const DataSet& a, const DataSet& b) {
    // Whole tables are compared, so a difference in any row makes the result false, without
    // telling which table differs.
    return a.ChannelList == b.ChannelList && a.RadioIDList == b.RadioIDList && a.ZoneList == b.ZoneList &&
           a.ScanLists == b.ScanLists && a.AddressBookList == b.AddressBookList && a.TalkGroupList == b.TalkGroupList &&
           a.DigitalContactList == b.DigitalContactList && a.FMChannelList == b.FMChannelList &&
           a.RxGroupLists == b.RxGroupLists;
}

TEST(EndToEnd, ReadEditSaveOpenWriteAndReadBack) {
    // The first radio holds a rich data set and a password; the second is new.
    radiosim::SimulatedRadio rich(radiosim::RadioOptions{.password = "1234"});
    radiosim::SimulatedRadio blank;
    {
        auto source = std::make_unique<Configuration>();
        TempFolder templates;
        ChannelTemplateStore store(AppPaths{templates.path(), templates.path(), templates.path()});
        // Messages from preparing the radio go to a notifier of their own, so they can't be
        // mistaken for the program's last message later.
        ScriptedNotifier quiet;
        source->ModelName = kModelText;
        // Band code and band text both come from 0, and they are filled in before the
        // configuration is parsed. A failed parse ends the test before any data is built on it.
        source->BandCode = 0;
        source->BandText = GetBandText(0);
        ASSERT_TRUE(ParseBandString(*source, quiet));
        InitNewData(*source, store);
        AddRichData(source->work, 60);
        // Runs after the rich data is added, so these values are the ones that stay. For example,
        // i = 0 gives code 3100000 and "Contact 1", and i = 39 gives 3100039 and "Contact 40".
        for (int i = 0; i < 40; ++i) {
            ContactData& c = source->work.DigitalContactList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.Code = 3100000 + i;
            SetFixedText(c.Name, "Contact " + std::to_string(i + 1));
        }
        LanguageTexts none(AppPaths{templates.path(), templates.path(), templates.path()});
        RadioTextCodec text(LocaleInputs{"409", 10, ""});
        auto image = std::make_unique<RadioImage>();
        SetCommDataByAll(*image, ImageContext{quiet, text, none}, source->work, {1, 1});
        // An image that failed to encode must not reach the radio, so the test stops here and
        // prints the messages gathered.
        ASSERT_NE(image->SetCommDataOK, 0) << ::testing::PrintToString(quiet.texts());
        radiosim::LoadMarkedBlocks(*image, rich);
    }
    radiosim::PtyRadio first(rich);
    radiosim::PtyRadio second(blank);

    TempFolder folder;
    AppPaths paths = ProgramFolders(folder);
    // An edition that offers the choice of what to transfer.
    ASSERT_TRUE(WriteFileAtomically(paths.sharePath(kCountryDataFile), "Soft_English"));
    ListedPorts ports;
    ports.ports = {{first.DevicePath(), "first radio"}, {second.DevicePath(), "second radio"}};
    radiosim::TtyPort port;
    ScriptedNotifier notifier;
    Program program(ProgramParts{paths, FixedEnvironment({{"LANG", "en_US.UTF-8"}}), ports, port, notifier});
    ASSERT_TRUE(program.Start());
    SaveTo dialogs;
    // Both dialogs answer with this one path, so Open gets the very file that Save wrote.
    dialogs.file = folder.path() / "job.rdt";
    program.SetFileDialogs(dialogs);
    MainWindow& w = program.window();
    ShowAndSettle(w);
    Configuration& cfg = program.cfg();
    ModalDriver driver;
    driver.password = "1234";
    const auto texts = [&] { return notifier.texts(); };
    // Calling back() on an empty list is undefined, so no message at all reads as an empty string
    // and simply fails the comparison.
    const auto lastText = [&] { return texts().empty() ? std::string() : texts().back(); };
    // Expected messages are looked up by number in the running program's texts, so the checks
    // don't repeat their wording.
    const auto text = [&](long id) { return program.texts().GetLangText(id, "OTHER"); };

    // Set > Serial port: the first radio.
    driver.port = first.DevicePath();
    w.action("MnuSetCom")->trigger();
    EXPECT_EQ(program.link().ComPort, first.DevicePath());

    // Read both objects; the password is typed.
    w.action("mnuProRead")->trigger();
    EXPECT_EQ(lastText(), text(2004));
    // The list also holds the port window from the step before. The password window comes last,
    // after the progress window has already appeared.
    EXPECT_EQ(driver.seen, (std::vector<std::string>{"FrmComSet", "Frm_Comm_Obj", "FrmProgress", "FrmPassWord"}));
    EXPECT_EQ(FixedTextUtf8(cfg.work.ChannelList[0].Name), "CH 1");
    EXPECT_EQ(w.grid(ListChannels).model()->data(w.grid(ListChannels).model()->index(0, 7)).toString(), "CH 1");
    EXPECT_FALSE(IsCurDataChanged(cfg));

    // Edits: copy channel 1 to the free row 70, delete zone 2 from the pop-up, move channel 3 down.
    QTableView& channels = w.grid(ListChannels);
    channels.setFocus();
    w.SelectGridRow(ListChannels, 1);
    QTest::keyClick(&channels, Qt::Key_C, Qt::ControlModifier);
    w.SelectGridRow(ListChannels, 70);
    QTest::keyClick(&channels, Qt::Key_V, Qt::ControlModifier);
    // Grid rows chosen here count from 1 and the tables from 0, so row 70 is index 69.
    EXPECT_EQ(cfg.work.ChannelList[69].Valid, 1);
    w.NodeClick("N2");
    ASSERT_EQ(cfg.CurListType, ListZones);
    w.SelectGridRow(ListZones, 2);
    w.PopupListEdit(ListZones, 2, w.mapToGlobal(QPoint(200, 200)));
    w.action("MnuLEDelete")->trigger();
    // Triggering an action from code doesn't close the pop-up that holds it, so the menu is hidden
    // by hand before the next steps.
    w.menu("MnuListEdit")->hide();
    EXPECT_EQ(cfg.work.ZoneList[1].Valid, 0);
    w.NodeClick("N0");
    w.SelectGridRow(ListChannels, 3);
    w.action("T_Down")->trigger();
    // Channel 3 started at index 2, and one step down puts it at index 3.
    EXPECT_EQ(FixedTextUtf8(cfg.work.ChannelList[3].Name), "CH 3");
    EXPECT_TRUE(IsCurDataChanged(cfg));

    // Save: untitled, so Save As.
    w.action("mnuFileSave")->trigger();
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"save"}));
    EXPECT_TRUE(fs::exists(dialogs.file));
    EXPECT_FALSE(IsCurDataChanged(cfg));

    // New, then Open.
    w.action("mnuFileNew")->trigger();
    // New replaces the edited data first, so what Open shows next can't be left over from before.
    EXPECT_EQ(cfg.CurFileName, "new.rdt");
    w.action("mnuFileOpen")->trigger();
    EXPECT_EQ(cfg.CurFileName, dialogs.file.string());
    EXPECT_FALSE(IsCurDataChanged(cfg));
    // Kept apart from the working data, which the read from the second radio will replace.
    const auto opened = NewDataSet(cfg.work);

    // The second radio: write, then read it back.
    driver.port = second.DevicePath();
    w.action("MnuSetCom")->trigger();
    EXPECT_EQ(program.link().ComPort, second.DevicePath());
    w.action("MnuProWrite")->trigger();
    EXPECT_EQ(lastText(), text(2005));
    w.action("mnuProRead")->trigger();
    EXPECT_EQ(lastText(), text(2004));
    EXPECT_FALSE(IsCurDataChanged(cfg));
    EXPECT_TRUE(SameLists(cfg.work, *opened));

    // One transfer each for the first read, the write and the read back.
    ASSERT_EQ(driver.transfers.size(), 3U);
    for (const std::vector<int>& values : driver.transfers) {
        // Stops before back() is called on an empty list; each transfer's progress must then end
        // at 100.
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), 100);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace k230r
