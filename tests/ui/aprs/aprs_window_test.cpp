/*
 * Drives the APRS window against a simulated radio, with no hardware and no real file dialogs. A
 * fixture joins the radio, its port, the link and the window; a test clicks the download button
 * and then reads the grids, the buttons and the notifier's texts. One test covers a download that
 * succeeds, the other a port that does not open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstring>
#include <memory>

#include "core/platform/trace_log.h"
#include "radiosim/simulated_port.h"
#include "radiosim/simulated_radio.h"
#include "ui/aprs/aprs_window.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Answers both file prompts with no path, so a test never waits on a dialog.
class NoDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> ShowSave(std::string_view, const std::filesystem::path&) override { return {}; }
    std::optional<std::filesystem::path> ShowOpen(std::string_view) override { return {}; }
};

radiosim::AprsLists Reports() {
    radiosim::AprsLists l;
    // Builds one zero-filled 256-byte record with its text at offset 50. The copy is unchecked, so
    // a text may hold at most 206 bytes.
    const auto data = [](std::string_view text) {
        std::array<Byte, 256> d{};
        d[1] = '>';
        d[10] = '/';
        std::memcpy(&d[50], text.data(), text.size());
        return d;
    };
    // Row i of info1 goes with row i of data1: N0CAL carries the greeting, WX1 the text with c220.
    l.info1 = {radiosim::AprsInfoRow("N0CAL", 2), radiosim::AprsInfoRow("AB1CD", 0), radiosim::AprsInfoRow("WX1", 5)};
    l.data1 = {data("Hello from the field"), data("090  010  000100"), data("05201230c220s004g010t075")};
    return l;
}

// Members are built in this order and destroyed in reverse, so each must follow those it refers
// to: the port after the radio, the link after the port and log, the window last.
struct AprsWindowWorld {
    UiHarness h;
    NoDialogs dialogs;
    TraceLog log{h.notifier, h.folder.path() / "Log_Str.txt", [] { return std::string("12:00:00"); }};
    radiosim::SimulatedRadio radio;
    radiosim::SimulatedRadioPort port{radio};
    LinkSession link{port, LinkServices{h.notifier, h.pump, h.texts, log, {}, {}}};
    Configuration cfg;
    CodePageConverter ansi{1252};
    RadioTextCodec codec{[] {
        LocaleInputs in;
        in.SysLcidHex = "409";
        return in;
    }()};
    AprsWindow window{AprsWindowParts{h.services, link, cfg, codec, ansi, dialogs}};

    AprsWindowWorld() {
        link.ComPort = "/dev/ttyUSB0";
        radio.SetAprsLists(Reports());
    }
};

TEST(AprsWindow, OpensWithEmptyTabsAndFillsThemFromTheRadio) {
    AprsWindowWorld w;
    EXPECT_EQ(w.window.objectName(), "frm_x_aprs");
    EXPECT_EQ(w.window.tabs().count(), 3);
    EXPECT_EQ(w.window.grid(0).model()->rowCount(), 1);
    EXPECT_EQ(w.window.grid(1).model()->columnCount(), 18);
    EXPECT_EQ(w.window.grid(2).model()->columnCount(), 12);
    EXPECT_EQ(w.window.exportButton().text(), "Export");

    QTest::mouseClick(&w.window.downloadButton(), Qt::LeftButton);
    EXPECT_EQ(w.h.notifier.texts(), std::vector<std::string>{"Read Aprs Information Success!"});
    EXPECT_FALSE(w.window.downloading());
    EXPECT_TRUE(w.window.saveButton().isEnabled());
    // An empty grid already has one row, so the count alone does not prove a download; the cell
    // texts below do.
    EXPECT_EQ(w.window.grid(0).model()->rowCount(), 1);
    EXPECT_EQ(w.window.grid(1).model()->rowCount(), 1);
    EXPECT_EQ(w.window.grid(0).model()->index(0, 0).data().toString(), "N0CAL-0");
    EXPECT_EQ(w.window.grid(0).model()->index(0, 12).data().toString(), "Hello from the field");
    EXPECT_EQ(w.window.grid(1).model()->index(0, 1).data().toString(), "POSITION");
    EXPECT_EQ(w.window.grid(1).model()->index(0, 13).data().toString(), "90\u00B0");
    // The 220 comes from "c220" in the third record.
    EXPECT_EQ(w.window.grid(2).model()->index(0, 3).data().toString(), "220");
    EXPECT_EQ(w.window.grid(0).model()->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_FALSE(w.port.IsOpen());
    w.window.tabs().setCurrentIndex(1);
    SaveScreenshot(w.window, "aprs_records");
}

TEST(AprsWindow, APortThatWillNotOpenLeavesTheGridsAndButtons) {
    AprsWindowWorld w;
    // The link still asks for /dev/ttyUSB0, which this list lacks.
    w.port.devices = {"/dev/ttyUSB9"};
    QTest::mouseClick(&w.window.downloadButton(), Qt::LeftButton);
    ASSERT_EQ(w.h.notifier.texts().size(), 1u);
    EXPECT_TRUE(w.window.downloadButton().isEnabled());
    EXPECT_EQ(w.window.grid(0).model()->rowCount(), 1);
}

}  // namespace
}  // namespace k230r
