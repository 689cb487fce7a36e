// The windows around a radio session, offscreen: the progress window and its timer, the object
// choice, the password and the serial port's choice.
#include "ui/link/link_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "core/platform/profile_ini.h"
#include "core/text/radio_text.h"
#include "core/platform/setup_keys.h"
#include "image/comm_masters.h"
#include "support/hang_guard.h"
#include "support/test_ports.h"
#include "ui/core/qt_notifier.h"
#include "ui/link/qt_radio_windows.h"
#include "support/session_fakes.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

TEST(FrmProgress, ShowsItsPassAndClosesOnlyWhenTheSessionEnds) {
    UiHarness ui;
    const LanguageTexts& t = ui.texts;
    EXPECT_EQ(FrmProgress(2, ui.services).windowTitle(), Q(t.GetLangText(99101, "OTHER")));

    FrmProgress window(1, ui.services);
    EXPECT_EQ(window.windowTitle(), Q(t.GetLangText(99100, "OTHER")));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(window.StatusText(), Q(t.GetLangText(99104, "OTHER")));
    EXPECT_EQ(window.PercentText(), "0%");
    bool upBeforeTheFirstFrame = false;
    window.run = [&] {
        upBeforeTheFirstFrame = window.isVisible() && window.isModal();
        window.SetProgressValue(37);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.Value() == 37; }, kHangGuardMs));
        EXPECT_EQ(window.PercentText(), "37%");
        // Neither Esc nor the window system's close request ends a transfer.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        SaveScreenshot(window, "progress_read");
        window.Finish();
    };
    EXPECT_TRUE(window.timer().isActive());
    EXPECT_EQ(window.timer().interval(), 100);
    window.exec();
    EXPECT_TRUE(upBeforeTheFirstFrame);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.timer().isActive());
}

// A transfer steps the bar hundreds of times a second: a step changes no control at once, and
// the latest one shows when the transfer next lets Qt handle its events after the interval.
TEST(FrmProgress, ShowsTheLatestStepAfterItsInterval) {
    UiHarness ui;
    FrmProgress window(1, ui.services);
    window.timer().stop();
    ShowAndSettle(window);
    QtEventPump pump;
    struct Case {
        const char* name;
        std::vector<Long> steps;
        int bar;
        const char* percent;
    };
    const Case cases[] = {
        {"a run of steps shows the last", {1, 2, 3, 57, 58}, 58, "58%"},
        {"a pass that starts over", {0, 1}, 1, "1%"},
        {"past the end: the bar full, the text as given", {100, 101}, 100, "101%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int barBefore = window.Value();
        const QString percentBefore = window.PercentText();
        for (const Long step : c.steps) window.SetProgressValue(step);
        EXPECT_EQ(window.Value(), barBefore);
        EXPECT_EQ(window.PercentText(), percentBefore);
        // The transfer goes on, letting Qt in through its pump (how often it does is the pump's
        // rule, tested with it).
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < kHangGuardMs && window.PercentText() != c.percent) pump.ProcessEvents();
        EXPECT_EQ(window.Value(), c.bar);
        EXPECT_EQ(window.PercentText(), c.percent);
    }
    // A new pass shows its start at once; the window closes on the last step.
    window.ReadDataToWrite(true);
    EXPECT_EQ(window.Value(), 0);
    EXPECT_EQ(window.PercentText(), "0%");
    window.SetProgressValue(100);
    window.Finish();
    EXPECT_EQ(window.Value(), 100);
    EXPECT_EQ(window.PercentText(), "100%");
}

// Between every two calls of the session the status text as the window shows it.
class StatusSpy final : public WriteProgress {
public:
    StatusSpy(QtSessionUi& ui, FrmProgress& window) : ui_(ui), window_(window) {}
    std::vector<std::string> statuses;
    void SetProgressValue(Long percent) override { ui_.SetProgressValue(percent); }
    void ReadDataToWrite(bool over) override {
        ui_.ReadDataToWrite(over);
        Note();
    }
    void OrderDataToWrite(bool over) override {
        ui_.OrderDataToWrite(over);
        Note();
    }

private:
    void Note() {
        statuses.push_back(U8(window_.StatusText()));
        EXPECT_EQ(window_.Value(), 0);
    }
    QtSessionUi& ui_;
    FrmProgress& window_;
};

TEST(FrmProgress, ALargeContactDatabaseShowsItsPreparation) {
    UiHarness ui;
    QWidget owner;
    CountingView view;
    QtSessionUi sessionUi(ui.services, owner, view);
    auto cfg = std::make_unique<Configuration>();
    RadioTextCodec text(LocaleInputs{"409", 10, ""});
    for (const int count : {3000, 3001}) {
        SCOPED_TRACE(count);
        FrmProgress window(2, ui.services);
        window.timer().stop();
        sessionUi.Attach(&window);
        StatusSpy spy(sessionUi, window);
        ImageContext ctx{ui.notifier, text, ui.texts};
        ctx.progress = &spy;
        for (int i = 0; i < kDigitalContacts; ++i) cfg->work.DigitalContactList[static_cast<std::size_t>(i)].Valid = 0;
        for (int i = 0; i < count; ++i) {
            ContactData& c = cfg->work.DigitalContactList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.Code = 1000 + i;
            c.Call_Type = 0;
        }
        auto image = std::make_unique<RadioImage>();
        SetCommDataByAll(*image, ctx, cfg->work, {1, 0});
        const auto id = [&](long n) { return ui.texts.GetLangText(n, "OTHER"); };
        if (count > 3000) {
            EXPECT_EQ(spy.statuses, (std::vector<std::string>{id(99020), id(99104), id(99021), id(99104)}));
        } else {
            EXPECT_TRUE(spy.statuses.empty());
            EXPECT_EQ(U8(window.StatusText()), id(99104));
        }
        sessionUi.Attach(nullptr);
    }
}

TEST(FrmCommObj, ShowsAndKeepsTheChoice) {
    UiHarness ui;
    std::array<Integer, 2> selection{0, 1};
    FrmCommObj dialog(selection, ui.services);
    EXPECT_EQ(dialog.windowTitle(), "Read or Write Objects");
    EXPECT_EQ(dialog.box(0).text(), "Digital Contact List");
    EXPECT_FALSE(dialog.box(0).isChecked());
    EXPECT_TRUE(dialog.box(1).isChecked());
    SaveScreenshot(dialog, "comm_objects");
    dialog.box(0).setChecked(true);
    QTest::keyClick(&dialog, Qt::Key_Escape);  // no way out but OK
    EXPECT_EQ(selection, (std::array<Integer, 2>{0, 1}));
    QTest::mouseClick(dialog.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    EXPECT_EQ(selection, (std::array<Integer, 2>{1, 1}));
    FrmCommObj again(selection, ui.services);
    EXPECT_TRUE(again.box(0).isChecked());
}

TEST(FrmPassWord, IsTypedMaskedAndStartsWithTheLastOneSelected) {
    UiHarness ui;
    // After a refused password the window opens with it; the four keys typed replace it.
    FrmPassWord dialog(u"1234", ui.services);
    EXPECT_EQ(dialog.windowTitle(), Q(ui.texts.GetLangText(3100, "OTHER")));
    EXPECT_EQ(dialog.text().echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.text().text(), "1234");
    ShowAndSettle(dialog);
    SaveScreenshot(dialog, "password");
    ASSERT_EQ(dialog.focusWidget(), &dialog.text()) << "the keys go to the password box";
    QTest::keyClicks(dialog.focusWidget(), "9999");
    QTest::mouseClick(dialog.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.Answer(), std::u16string(u"9999"));

    // Nothing remembered: what is typed is the password.
    FrmPassWord first(u"", ui.services);
    QTest::keyClicks(&first.text(), "ab");
    QTest::mouseClick(first.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    EXPECT_EQ(first.Answer(), std::u16string(u"ab"));

    FrmPassWord cancelled(u"12", ui.services);
    QTest::mouseClick(cancelled.findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
    EXPECT_EQ(cancelled.Answer(), std::nullopt);
}

TEST(FrmComSet, ListsThePortsAndKeepsTheOneChosen) {
    UiHarness ui;
    ListedPorts ports;
    ports.ports = {{"/dev/ttyUSB3", "CP2102"}, {"/dev/ttyUSB12", ""}};
    PortDiscovery discovery(ports);
    std::string comPort = "/dev/ttyUSB12";
    const auto key = [&] { return ReadSetupKey(ui.paths, "comPort", "<none>"); };
    {
        FrmComSet dialog(discovery, comPort, ui.services);
        EXPECT_EQ(dialog.windowTitle(), Q(ui.texts.GetLangText(1401, "OTHER")));
        ASSERT_EQ(dialog.list().count(), 2);
        EXPECT_EQ(dialog.list().item(0)->text(), "/dev/ttyUSB3  (CP2102)");
        EXPECT_EQ(dialog.list().currentRow(), 1);
        EXPECT_TRUE(dialog.timer().isActive());
        EXPECT_EQ(dialog.timer().interval(), 3000);
        SaveScreenshot(dialog, "com_port");
        // Another cable in place of the first shows at the next refresh, the choice kept.
        ports.ports[0] = {"/dev/ttyACM0", ""};
        dialog.RefreshPorts();
        EXPECT_EQ(dialog.list().item(0)->text(), "/dev/ttyACM0");
        EXPECT_EQ(dialog.list().currentRow(), 1);
        dialog.list().setCurrentRow(0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
        EXPECT_FALSE(dialog.timer().isActive());
    }
    EXPECT_EQ(comPort, "/dev/ttyACM0");
    EXPECT_EQ(key(), "/dev/ttyACM0");
    {
        // OK with nothing chosen: the window says so and stays; the port and the file stay.
        FrmComSet dialog(discovery, comPort, ui.services);
        dialog.show();
        dialog.list().clearSelection();
        dialog.list().setCurrentRow(-1);
        QTest::mouseClick(dialog.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui.notifier.texts(), std::vector<std::string>{ui.texts.GetLangText(2025, "OTHER")});
        // A path typed instead: kept, the list's choice ignored.
        QTest::keyClicks(&dialog.typedPath(), " /dev/pts/7 ");
        QTest::mouseClick(dialog.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        ui.notifier.clear();
    }
    EXPECT_EQ(comPort, "/dev/pts/7");
    EXPECT_EQ(key(), "/dev/pts/7");
    {
        comPort = "/dev/ttyUSB12";
        FrmComSet dialog(discovery, comPort, ui.services);
        dialog.list().setCurrentRow(0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
        EXPECT_FALSE(dialog.timer().isActive());
    }
    EXPECT_EQ(comPort, "/dev/ttyUSB12");
    EXPECT_TRUE(ui.notifier.shown().empty());
}

}  // namespace
}  // namespace k230r
