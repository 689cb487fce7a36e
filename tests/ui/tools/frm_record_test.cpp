// The voice record manager offscreen: a list fetched from the simulated radio and paged, the
// filter boxes, the edition's language kept to the window, closing during a session, the Qt
// Multimedia player on an MP3 made here, and how the window joins the program.
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "core/platform/setup_keys.h"
#include "radiosim/simulated_port.h"
#include "shell/menu_table.h"
#include "support/test_ports.h"
#include "ui/control_texts.h"
#include "ui/shell/main_window.h"
#include "ui/shell/program_fixture.h"
#include "ui/tools/frm_record.h"
#include "ui/sound/sound_module.h"
#include "ui/tools/qt_record_player.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// Runs the record window against a simulated radio. The fixture joins radio, port and link
// session; a test first sets the records and stored keys it needs, then Open builds the window
// over that link, and Fetch clicks the list button and waits for the session. Results are read
// from the widgets, the notifier's messages and the state left in link, port and radio. The file
// dialogs here answer with no path, as a cancelled dialog does. The last two tests stand apart:
// one plays an MP3 through the Qt player, the other starts the whole program.
class NoDialogs final : public FileDialogs {
public:
    std::optional<fs::path> ShowSave(std::string_view, const fs::path&) override { return std::nullopt; }
    std::optional<fs::path> ShowOpen(std::string_view) override { return std::nullopt; }
};

// An event pump that runs a step on its n-th turn (a window closed while the session runs).
class StepPump final : public EventPump {
public:
    int turns = 0;
    // Turns count from 1 because ProcessEvents increments before it compares, so the default 0
    // means the step does not run.
    int at = 0;
    std::function<void()> step;
    void ProcessEvents() override {
        // Equality makes the step run once: with at = 10 it runs inside the tenth call, and calls
        // made from within the step already count as 11 and on.
        if (++turns == at && step) step();
    }
};

// Rows differ in byte 19 alone; the bytes not set here stay zero through the {} initialiser.
std::array<Byte, 32> Row(Byte minute) {
    std::array<Byte, 32> d{};
    d[12] = 20;
    d[14] = 0xE8;
    d[15] = 0x07;
    d[16] = 3;
    d[17] = 5;
    d[18] = 10;
    d[19] = minute;
    d[20] = 1;
    return d;
}

class RecordWindowTest : public ::testing::Test {
protected:
    // The link session is given the port and the port the radio, so port comes before link. Three
    // records are the list a test gets unless it calls Records again.
    RecordWindowTest() {
        port = std::make_unique<radiosim::SimulatedRadioPort>(radio);
        link = std::make_unique<LinkSession>(*port, LinkServices{h.notifier, pump, h.texts, log, SetupFilePath(h.paths), {}});
        link->ComPort = "/dev/ttyUSB0";
        ports.ports = {{"/dev/ttyUSB0", "USB serial"}};
        Records(3);
    }
    // A later call replaces the list: the 51 rows of the paging test are not added to the
    // constructor's three. The modulo keeps the minute in 0 to 59, so row index 50 gets 50 and
    // index 60 would start again at 0.
    void Records(std::size_t n) {
        radiosim::RecordSide side;
        for (std::size_t i = 0; i < n; ++i) side.rows.push_back(Row(static_cast<Byte>(i % 60)));
        radio.SetRecords(side);
    }
    // Stored keys must be written before this call to show in the window. The clock handed in is
    // fixed at 5 March 2024, 12:00, so the window's present does not vary from run to run. The
    // reference holds until the next Open, which replaces the window.
    FrmRecord& Open(bool chinese = false) {
        window = std::make_unique<FrmRecord>(RecordWindowParts{*link, dialogs, ports, chinese, nullptr, {}, [] {
                                                                   return *MomentOf({2024, 3, 5, 12, 0, 0});
                                                               }},
                                             h.services);
        return *window;
    }
    // The list button being enabled is taken as the end of the fetch; the wait keeps events
    // running for up to 3 seconds and goes on as soon as the button is ready.
    void Fetch(FrmRecord& w) {
        w.listButton().click();
        QTRY_VERIFY_WITH_TIMEOUT(w.listButton().isEnabled(), 3000);
    }

    UiHarness h;
    StepPump pump;
    TraceLog log{h.notifier, h.folder.path() / "Log_Str.txt", [] { return std::string("12:00:00"); }};
    radiosim::SimulatedRadio radio;
    std::unique_ptr<radiosim::SimulatedRadioPort> port;
    std::unique_ptr<LinkSession> link;
    ListedPorts ports;
    NoDialogs dialogs;
    // Declared last so that it is destroyed first, while the link, dialogs and ports it was given
    // still exist.
    std::unique_ptr<FrmRecord> window;
};

TEST_F(RecordWindowTest, AFetchedListShowsFiftyAPage) {
    // 51 is one more than a page holds: the first page shows 50 rows, the second a single row
    // still numbered 51, after which there is no next page.
    Records(51);
    FrmRecord& w = Open();
    EXPECT_EQ(w.listButton().text(), "Get File List");
    EXPECT_FALSE(w.playArea().isEnabled());
    // The window has not been shown yet, so isVisible would be false whatever the button's own
    // state; isVisibleTo asks whether it would appear along with its window.
    EXPECT_FALSE(w.logButton().isVisibleTo(&w));
    Fetch(w);
    EXPECT_EQ(h.notifier.texts(), std::vector<std::string>{"Read Completed."});
    EXPECT_EQ(w.listButton().text(), "Quit Play Mode");
    EXPECT_TRUE(w.playArea().isEnabled());
    EXPECT_EQ(w.gridModel().rowCount(), 50);
    EXPECT_EQ(w.pageList().count(), 2);
    EXPECT_TRUE(w.nextButton().isEnabled());
    w.nextButton().click();
    EXPECT_EQ(w.gridModel().rowCount(), 1);
    EXPECT_EQ(w.gridModel().index(0, 0).data().toString(), "51");
    EXPECT_FALSE(w.nextButton().isEnabled());
    EXPECT_EQ(w.gridModel().index(0, 3).data().toString().right(2), "00");
    SaveScreenshot(w, "record_manager");
    EXPECT_EQ(CutGridTitles(w), std::vector<std::string>()) << "whole, in bold too";
    // The keys are there after the fetch, and the window's language changed no shared flag.
    EXPECT_EQ(ReadSetupKey(h.paths, "RecKind"), "5");
    EXPECT_EQ(link->LanguageId, 1);
    EXPECT_FALSE(log.LogEnabled);
    // Quit play mode gives the list button back.
    w.listButton().click();
    QTRY_COMPARE_WITH_TIMEOUT(w.listButton().text(), QString("Get File List"), 3000);
    EXPECT_FALSE(radio.InPlaybackMode());
}

TEST_F(RecordWindowTest, ChineseEditionSpeaksChineseInThisWindowOnly) {
    // 4 differs from the 1 that the English test finds, so a window that wrote its own language
    // into the shared link would fail the last check. The Chinese texts are asked for by the
    // argument to Open.
    link->LanguageId = 4;
    FrmRecord& w = Open(true);
    EXPECT_EQ(w.listButton().text(), QString::fromUtf8("获取录音列表"));
    EXPECT_EQ(w.kindList().itemText(5), QString::fromUtf8("全部"));
    Fetch(w);
    EXPECT_EQ(h.notifier.texts(), std::vector<std::string>{"读取完成。"});
    SaveScreenshot(w, "record_manager_chinese");
    EXPECT_EQ(CutGridTitles(w), std::vector<std::string>()) << "whole, in bold too";
    EXPECT_EQ(link->LanguageId, 4);
}

TEST_F(RecordWindowTest, SavedFiltersComeBackAndBoxesTakeDigitsInOrder) {
    // Stored before Open, since the window's first state is checked against them: 7 selects ANA
    // RX, 1 selects Group, and ByTime2 = 1 ticks the duration box.
    WriteSetupKey(h.paths, "RecKind", "7", h.notifier, h.texts);
    WriteSetupKey(h.paths, "RecAttr", "1", h.notifier, h.texts);
    WriteSetupKey(h.paths, "ByTime2", "1", h.notifier, h.texts);
    FrmRecord& w = Open();
    EXPECT_EQ(w.kindList().currentText(), "ANA RX");
    EXPECT_EQ(w.callTypeList().currentText(), "Group");
    EXPECT_TRUE(w.byDurationBox().isChecked());
    // Focus changes reach the boxes once the window is shown, and the ordering below hangs on a
    // box losing focus.
    ShowAndSettle(w);
    w.rangeBox(0).clear();
    w.rangeBox(1).clear();
    w.rangeBox(0).setFocus();
    QTest::keyClicks(&w.rangeBox(0), "3a0b0");
    QTest::keyClick(&w.rangeBox(0), Qt::Key_Return);
    EXPECT_EQ(w.rangeBox(0).text(), "300");
    // The second box now holds less than the first, 20 against 300; moving the focus away puts
    // them in order as 20 and 300.
    QTest::keyClicks(&w.rangeBox(1), "20");
    w.callIdBox().setFocus();
    EXPECT_EQ(w.rangeBox(0).text(), "20");
    EXPECT_EQ(w.rangeBox(1).text(), "300");
    // Boxes left empty are filled with the ends of the range, 0 below and 999999 above.
    w.rangeBox(2).clear();
    w.rangeBox(3).clear();
    w.rangeBox(2).setFocus();
    w.callIdBox().setFocus();
    EXPECT_EQ(w.rangeBox(2).text(), "0");
    EXPECT_EQ(w.rangeBox(3).text(), "999999");
}

TEST_F(RecordWindowTest, ClosingDuringASessionEndsItCleanly) {
    Records(40);
    FrmRecord& w = Open();
    // The step closes the window from inside the tenth pump turn, while the session's own code is
    // still on the call stack.
    pump.at = 10;
    pump.step = [&] { w.reject(); };
    w.show();
    w.listButton().click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 3000);
    EXPECT_FALSE(port->IsOpen());
    EXPECT_FALSE(link->RecordLinkActive);
    EXPECT_EQ(link->CommOperation, 0);
    EXPECT_EQ(link->Protocol(), nullptr);
    EXPECT_FALSE(link->ReplyPending);
}

TEST(RecordPlayer, PlaysAnMp3MadeByLame) {
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not installed";
    if (!HasAudioOutput()) GTEST_SKIP() << "no audio output on this machine";
    TempFolder folder;
    const fs::path raw = folder.path() / "tone.raw";
    {
        // The inner block closes the stream before lame runs, so the encoder sees the complete
        // file.
        std::ofstream out(raw, std::ios::binary);
        // 44100 samples at 22050 a second make 2 seconds of a 440 Hz tone, hence the 2000 ms
        // looked for below. The 16-bit samples go out low byte first, as the lame options state.
        for (int i = 0; i < 22050 * 2; ++i) {
            const auto s = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / 22050.0));
            out.put(static_cast<char>(s & 0xFF)).put(static_cast<char>((s >> 8) & 0xFF));
        }
    }
    const fs::path mp3 = folder.path() / "tone.mp3";
    const std::string command = "lame --quiet -r -s 22.05 --bitwidth 16 --signed --little-endian -m m '" + raw.string() + "' '" +
                                mp3.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    LazyQtRecordPlayer player;
    ASSERT_TRUE(player.HasSoundOutput());
    ASSERT_TRUE(player.Open(mp3));
    const auto length = player.LengthMs();
    ASSERT_TRUE(length);
    // MP3 stores whole frames and the encoder adds padding, so the length may differ a little from
    // the source's.
    EXPECT_NEAR(*length, 2000, 150);
    player.Play(0);
    QTest::qWait(300);
    EXPECT_FALSE(player.IsStopped());
    player.Pause();
    const long paused = player.PositionMs();
    QTest::qWait(200);
    EXPECT_EQ(player.PositionMs(), paused);
    player.Stop();
    EXPECT_TRUE(player.IsStopped());
    player.Close();
    EXPECT_FALSE(player.Open(folder.path() / "missing.mp3"));
}

class RecordInProgram : public ProgramTest {};

TEST_F(RecordInProgram, TheEntryStaysHiddenAndTheWindowOpensByName) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // The menu entry is hidden and disabled, yet the window is registered, so it can still be
    // opened by name.
    EXPECT_FALSE(w.action("MnuToolRec")->isVisible());
    EXPECT_FALSE(w.action("MnuToolRec")->isEnabled());
    EXPECT_TRUE(w.IsWindowRegistered(window::kRecord));
    EXPECT_EQ(WithModal([&] { w.OpenWindow(window::kRecord); }), "FrmRecord");
}

}  // namespace
}  // namespace k230r
