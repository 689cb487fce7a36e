#include "ui/core/qt_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/ui_harness.h"

namespace k230r {
namespace {

// Answers the message box that is about to open by pressing one of its buttons.
void PressWhenShown(QMessageBox::StandardButton button, QString& title, QString& text) {
    QTimer::singleShot(0, [=, &title, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        title = box->windowTitle();
        text = box->text();
        box->button(button)->click();
    });
}

TEST(QtNotifier, ShowsTheTextUnderItsTitleAndReturnsTheButton) {
    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButton pressed;
        MsgAnswer answer;
        const char* title;
    };
    const Case cases[] = {
        {MsgButtons::OkCancel, QMessageBox::Cancel, MsgAnswer::Cancel, "Change Band"},
        {MsgButtons::YesNoCancel, QMessageBox::No, MsgAnswer::No, ""},
        {MsgButtons::RetryCancel, QMessageBox::Retry, MsgAnswer::Retry, ""},
    };
    QtNotifier notifier("K230R");
    for (const Case& c : cases) {
        QString title, text;
        PressWhenShown(c.pressed, title, text);
        EXPECT_EQ(notifier.ShowTitled(c.title, "Unsaved changes are lost.", c.buttons, MsgIcon::Warning), c.answer);
        EXPECT_EQ(title, *c.title ? QString(c.title) : QString("K230R"));
        EXPECT_EQ(text, "Unsaved changes are lost.");
    }
}

// A transfer calls the pump between every two reads; Qt handles its events on the first call and
// then once the interval has passed, never in between.
TEST(QtEventPump, LetsQtInAtMostOncePerInterval) {
    UiHarness ui;
    QtEventPump pump;
    int handled = 0;
    const auto post = [&] { QMetaObject::invokeMethod(qApp, [&] { ++handled; }, Qt::QueuedConnection); };
    post();
    pump.ProcessEvents();
    EXPECT_EQ(handled, 1);
    post();
    QElapsedTimer since;
    since.start();
    for (int i = 0; i < 1000; ++i) pump.ProcessEvents();
    // A machine that stalled the test for most of the interval proves nothing either way.
    if (since.elapsed() < QtEventPump::kIntervalMs / 2) EXPECT_EQ(handled, 1);
    QTest::qSleep(QtEventPump::kIntervalMs + 10);
    pump.ProcessEvents();
    EXPECT_EQ(handled, 2);
}

}  // namespace
}  // namespace k230r
