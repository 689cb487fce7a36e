// The README's "Trying Read and Write without a radio", as a new user follows it: its radiosim
// line is run as written (from a folder where "build-ci" is this build, with a temporary home),
// then the program reads the radio through its menus, writes it back and reads it again. The
// README cannot name a path the build does not make, or promise what the simulated radio does not
// hold.
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "core/platform/atomic_file.h"
#include "core/text/code_page.h"
#include "radiosim/pty.h"
#include "support/test_ports.h"
#include "support/temp_folder.h"
#include "ui/shell/modal_driver.h"
#include "ui/shell/program.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// The lines of the first shell block after the paragraph that starts with `heading`.
std::vector<std::string> ReadmeBlockAfter(std::string_view heading) {
    std::ifstream in(fs::path(K230R_SOURCE_DIR) / "README.md");
    std::vector<std::string> lines;
    std::string line;
    bool found = false;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!found) {
            found = line.rfind(heading, 0) == 0;
        } else if (!inside) {
            inside = line == "```sh";
        } else if (line == "```") {
            break;
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// A shell line run in the background as a user's terminal would, its output read line by line.
class ShellJob {
public:
    ShellJob(const std::string& line, const fs::path& folder, const fs::path& home) {
        // Everything the child needs is made before the fork: this process has threads.
        const std::string command = "exec " + line;
        std::vector<std::string> env{"HOME=" + home.string()};
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view entry = *e;
            if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_CONFIG_HOME=")) env.emplace_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        const char* argv[] = {"bash", "-c", command.c_str(), nullptr};
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::execve("/bin/bash", const_cast<char* const*>(argv), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~ShellJob() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        ::close(out_);
    }
    ShellJob(const ShellJob&) = delete;
    ShellJob& operator=(const ShellJob&) = delete;

    // Waits (at most 30 s) for a line holding `what`; all the output up to it.
    std::string WaitFor(std::string_view what) {
        for (int waited = 0; waited < 300 && seen_.find(what) == std::string::npos; ++waited) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[512];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen_.append(buffer, static_cast<std::size_t>(n));
        }
        return seen_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string seen_;
};

bool SameLists(const DataSet& a, const DataSet& b) {
    return a.ChannelList == b.ChannelList && a.RadioIDList == b.RadioIDList && a.ZoneList == b.ZoneList &&
           a.ScanLists == b.ScanLists && a.TalkGroupList == b.TalkGroupList &&
           a.DigitalContactList == b.DigitalContactList && a.RxGroupLists == b.RxGroupLists;
}

// The text of a grid row, its cells joined.
std::string GridRow(MainWindow& w, int listType, int row) {
    QAbstractItemModel& model = *w.grid(listType).model();
    std::string text;
    for (int c = 0; c < model.columnCount(); ++c) text += model.data(model.index(row, c)).toString().toStdString() + "|";
    return text;
}

class ReadmeTrial : public ::testing::Test {
protected:
    void SetUp() override {
        const auto block = ReadmeBlockAfter("Trying Read and Write without a radio");
        ASSERT_EQ(block.size(), 2u) << "the README's block of the simulated radio";
        radiosimLine = block[0];
        EXPECT_EQ(block[1], "k230r-cps");
        // "build-ci" is this build: the path the README names is the program the build made.
        const std::string program = radiosimLine.substr(0, radiosimLine.find(' '));
        ASSERT_EQ(program.rfind("build-ci/", 0), 0u) << radiosimLine;
        EXPECT_EQ(fs::weakly_canonical(fs::path(K230R_BINARY_DIR) / program.substr(9)),
                  fs::weakly_canonical(K230R_RADIOSIM));
        ASSERT_TRUE(radiosimLine.ends_with(" &")) << "started in the background";
        radiosimLine.resize(radiosimLine.size() - 2);
        fs::create_directory_symlink(K230R_BINARY_DIR, where.path() / "build-ci");
        fs::create_directories(home);
    }

    // The program as the user starts it, its settings in the temporary home.
    std::unique_ptr<Program> StartProgram() {
        const fs::path share = where.path() / "share";
        fs::create_directories(share);
        if (!fs::exists(share / "language")) {
            fs::create_directory_symlink(fs::path(K230R_SOURCE_DIR) / "language", share / "language");
            fs::create_directory_symlink(fs::path(K230R_SOURCE_DIR) / "Help", share / "Help");
            EXPECT_TRUE(WriteFileAtomically(share / kCountryDataFile, "Soft_English"));
        }
        const AppPaths paths{share, home / ".config" / "k230r-cps", home / "state"};
        auto program = std::make_unique<Program>(
            ProgramParts{paths, FixedEnvironment({{"LANG", "en_US.UTF-8"}, {"HOME", home.string()}}), ports,
                         port, notifier});
        EXPECT_TRUE(program->Start());
        ShowAndSettle(program->window());
        return program;
    }

    std::string Text(Program& p, long id) { return p.texts().GetLangText(id, "OTHER"); }
    std::string LastText() { return notifier.texts().empty() ? std::string() : notifier.texts().back(); }

    TempFolder where;
    TempFolder homeFolder;
    const fs::path home = homeFolder.path() / "home";
    std::string radiosimLine;
    ListedPorts ports;  // the system lists no serial port
    radiosim::TtyPort port;
    ScriptedNotifier notifier;
};

TEST_F(ReadmeTrial, ReadWriteAndReadAgainAsTheReadmeSays) {
    ShellJob radiosim(radiosimLine, where.path(), home);
    const std::string said = radiosim.WaitFor("names it as the serial port");
    ASSERT_NE(said.find("names it as the serial port"), std::string::npos) << said;

    auto program = StartProgram();
    MainWindow& w = program->window();
    Configuration& cfg = program->cfg();
    ASSERT_EQ(program->link().ComPort.rfind("/dev/pts/", 0), 0u) << program->link().ComPort;
    ModalDriver driver;
    driver.password = "1234";

    w.action("mnuProRead")->trigger();
    ASSERT_EQ(LastText(), Text(*program, 2004)) << ::testing::PrintToString(notifier.texts());
    // Every list of the demo configuration, in its grid.
    EXPECT_NE(GridRow(w, ListChannels, 1).find("Hut Repeater"), std::string::npos) << GridRow(w, ListChannels, 1);
    EXPECT_NE(GridRow(w, ListChannels, 7).find("DMR Regional"), std::string::npos) << GridRow(w, ListChannels, 7);
    EXPECT_NE(GridRow(w, ListRadioIds, 0).find("2620999"), std::string::npos) << GridRow(w, ListRadioIds, 0);
    EXPECT_NE(GridRow(w, ListZones, 1).find("Digital"), std::string::npos) << GridRow(w, ListZones, 1);
    EXPECT_NE(GridRow(w, ListScanLists, 0).find("Analog Scan"), std::string::npos) << GridRow(w, ListScanLists, 0);
    EXPECT_NE(GridRow(w, ListTalkGroups, 2).find("Worldwide"), std::string::npos) << GridRow(w, ListTalkGroups, 2);
    EXPECT_NE(GridRow(w, ListRxGroups, 0).find("Local Groups"), std::string::npos) << GridRow(w, ListRxGroups, 0);
    EXPECT_NE(GridRow(w, ListDigitalContacts, 4).find("KD0ED"), std::string::npos) << GridRow(w, ListDigitalContacts, 4);
    const auto read = NewDataSet(cfg.work);

    w.action("MnuProWrite")->trigger();
    EXPECT_EQ(LastText(), Text(*program, 2005)) << ::testing::PrintToString(notifier.texts());
    w.action("mnuProRead")->trigger();
    EXPECT_EQ(LastText(), Text(*program, 2004)) << ::testing::PrintToString(notifier.texts());
    EXPECT_TRUE(SameLists(cfg.work, *read));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The README's cable that echoes, with radiosim's --echo: the read fails, saying that the cable gives
// back what the program sends and that Tools > Firmware Update's "Duplex" box must be cleared, until
// it is; cleared, the radio reads. Opening Firmware Update again ticks the box again.
TEST_F(ReadmeTrial, ACableThatEchoesReadsOnceTheDuplexBoxIsCleared) {
    ShellJob radiosim(radiosimLine + " --echo", where.path(), home);
    const std::string said = radiosim.WaitFor("names it as the serial port");
    ASSERT_NE(said.find("names it as the serial port"), std::string::npos) << said;

    auto program = StartProgram();
    MainWindow& w = program->window();
    ModalDriver driver;
    driver.password = "1234";
    notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
    w.action("mnuProRead")->trigger();
    const auto texts = notifier.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), Text(*program, 99210)), texts.end()) << ::testing::PrintToString(texts);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), Text(*program, 2003)), texts.end()) << ::testing::PrintToString(texts);
    EXPECT_NE(LastText(), Text(*program, 2004));

    // Tools > Firmware Update, its "Duplex" box set as given and the window closed; whether the box
    // was ticked when it opened.
    const auto firmwareUpdate = [&](bool duplex) {
        bool ticked = false;
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->objectName(), "FrmUpdate");
            auto* box = window->findChild<QCheckBox*>("Check2");
            ASSERT_NE(box, nullptr);
            ticked = box->isChecked();
            EXPECT_FALSE(box->toolTip().isEmpty());
            box->setChecked(duplex);
            window->close();
        });
        w.action("MnuToolUpdate")->trigger();
        return ticked;
    };
    EXPECT_TRUE(firmwareUpdate(false));
    notifier.clear();
    w.action("mnuProRead")->trigger();
    EXPECT_EQ(LastText(), Text(*program, 2004)) << ::testing::PrintToString(notifier.texts());
    EXPECT_NE(GridRow(w, ListChannels, 1).find("Hut Repeater"), std::string::npos) << GridRow(w, ListChannels, 1);
    // Opening the window again ticks the box again (here left ticked): the cable that echoes fails the
    // read again.
    EXPECT_TRUE(firmwareUpdate(true));
    EXPECT_TRUE(program->link().NoEchoLink);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ReadmeTrial, AnErasedRadioFailsTheReadAndSaysWhy) {
    ShellJob radiosim(radiosimLine + " --blank", where.path(), home);
    const std::string said = radiosim.WaitFor("names it as the serial port");
    ASSERT_NE(said.find("erased memory"), std::string::npos) << said;

    auto program = StartProgram();
    ModalDriver driver;
    driver.password = "1234";
    program->window().action("mnuProRead")->trigger();
    const auto texts = notifier.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("GetPersonFromCommData_Error") != std::string::npos; }))
        << ::testing::PrintToString(texts);
    EXPECT_NE(LastText(), Text(*program, 2004));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace k230r
