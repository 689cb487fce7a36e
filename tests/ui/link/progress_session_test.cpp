// The progress window over a real session with a simulated radio: however the session ends, the
// window closes and the user is told.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "link/session_fixture.h"
#include "support/test_ports.h"
#include "ui/link/qt_radio_windows.h"
#include "support/session_fakes.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Types `typed` into the password window and confirms it, or cancels it when typed is empty.
class PasswordAnswer : public QObject {
public:
    // The password window opens while the test is still inside ShowProgress, so a 5 ms timer
    // watches for it from whichever event loop is running there.
    explicit PasswordAnswer(std::string typed) : typed_(std::move(typed)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The mark is kept on the window itself: later ticks pass over a window already
            // answered, while a second password window would be answered and counted again.
            if (modal == nullptr || modal->objectName() != "FrmPassWord" || modal->property("answered").toBool()) return;
            modal->setProperty("answered", true);
            ++asked;
            modal->findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(typed_));
            QPushButton* b = modal->findChild<QPushButton*>(typed_.empty() ? "CommandCancel" : "CommandOK");
            // The click waits for the next turn of the event loop, so the window does not close
            // inside this timer's slot. With b as its context, the call is dropped if the button
            // is destroyed first.
            QTimer::singleShot(0, b, [b] { b->click(); });
        });
        timer_.start();
    }
    int asked = 0;

private:
    std::string typed_;
    QTimer timer_;
};

TEST(ProgressSession, EveryFailureClosesTheWindowAndIsTold) {
    struct Case {
        const char* name;
        radiosim::RadioOptions radio;
        const char* fault;   // "" : none
        Integer operation;
        std::string typed;   // the password typed ("" : Cancel)
        bool failEncode;
        std::vector<std::string> told;
    };
    // The closing text follows the operation: the failures of operation 1 end with text 2006,
    // those of operation 2 with text 2007. The more specific message comes before it, except text
    // 99005, which follows when the encoder fails.
    const Case cases[] = {
        {"a silent radio, then Cancel", {}, "drop,frame=P,p=1", 1, "", false, {"text 2003", "text 2006"}},
        {"a wrong password", {.password = "1234"}, "", 1, "9999", false, {"text 2006"}},
        {"a cancelled password", {.password = "1234"}, "", 2, "", false, {"text 2007"}},
        {"another model", {.model = "K999"}, "", 1, "", false, {"text 99107", "text 2006"}},
        {"an encoder that fails", {}, "", 2, "", true, {"SetCommDataByChannelError", "text 2007", "text 99005"}},
    };
    UiHarness ui;
    QWidget owner;
    CountingView view;
    ListedPorts ports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWorld world(c.radio);
        if (c.fault[0] != 0) {
            const auto rule = radiosim::ParseFaultRule(c.fault);
            ASSERT_TRUE(rule.has_value());
            world.lw.radio.AddFault(*rule);
        }
        // The silent radio leads to a Retry/Cancel question; answering Cancel ends that session
        // instead of trying again.
        world.lw.notifier.setDefaultAnswer(MsgButtons::RetryCancel, MsgAnswer::Cancel);
        world.conversion.failEncode = c.failEncode;
        QtSessionUi sessionUi(ui.services, owner, view);
        ProgrammingSession session(
            SessionServices{world.lw.link, *world.cfg, *world.image, sessionUi, world.conversion, world.text});
        QtRadioWindows windows(ui.services, owner, world.lw.link, session, sessionUi, ports);
        // Must exist before ShowProgress, which returns only when the session is over; by then it
        // would be too late to answer.
        PasswordAnswer answer(c.typed);
        ASSERT_TRUE(session.OpenSession(c.operation));
        windows.ShowProgress(c.operation);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(session.LastSessionSucceeded());
        EXPECT_EQ(world.lw.notifier.texts(), c.told);
        // A radio without a password never asks. One with "1234" asks exactly once, so the wrong
        // "9999" ends the session without a second prompt.
        EXPECT_EQ(answer.asked, c.radio.password.empty() ? 0 : 1);
        // A failed session must also leave the link idle, with neither an operation nor a handle
        // left over.
        EXPECT_EQ(world.lw.link.CommOperation, 0);
        EXPECT_EQ(world.lw.link.CommHandle, 0);
    }
}

}  // namespace
}  // namespace k230r
