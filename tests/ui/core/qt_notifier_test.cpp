#include "ui/core/qt_notifier.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/text/lang_text.h"
#include "support/scripted_notifier.h"
#include "ui/core/qt_file_dialogs.h"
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

// A long list goes with its message as the box's details, which show on request, scrolled and
// selectable; a message without details has none.
TEST(QtNotifier, AListsWholeGoesAsTheBoxsDetails) {
    QtNotifier notifier("K230R");
    for (const QString& details : {QString("Channels 1: \"a\"\nChannels 2: \"b\""), QString()}) {
        QString title, text, shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no message box";
                return;
            }
            text = box->text();
            shown = box->detailedText();
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(notifier.ShowWithDetails("Write Complete", details.toStdString(), MsgButtons::Ok, MsgIcon::Warning),
                  MsgAnswer::Ok);
        EXPECT_EQ(text, "Write Complete");
        EXPECT_EQ(shown, details);
    }
}

// A question of Yes, No and Cancel (which reading of a file to take) has Yes, its first choice, as
// its default button, or No where the caller makes it the default (the likelier reading is UTF-8):
// Enter answers the default, Escape and its window's close button Cancel.
TEST(QtNotifier, TheDefaultAnswersEnterAndClosingCancels) {
    QtNotifier notifier("K230R");
    const struct {
        MsgButtons buttons;
        QMessageBox::StandardButton defaultButton;
        MsgAnswer enter;
    } questions[] = {{MsgButtons::YesNoCancel, QMessageBox::Yes, MsgAnswer::Yes},
                     {MsgButtons::YesNoCancelDefaultNo, QMessageBox::No, MsgAnswer::No}};
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> act;
        std::optional<MsgAnswer> answer;  // none: the default's
    } cases[] = {{"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, std::nullopt},
                 {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, MsgAnswer::Cancel},
                 {"the close button", [](QMessageBox& box) { box.close(); }, MsgAnswer::Cancel},
                 {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, MsgAnswer::Yes},
                 {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, MsgAnswer::No}};
    for (const auto& q : questions) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(MsgButtonsName(q.buttons)) + ", " + c.what);
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) {
                    ADD_FAILURE() << "no message box";
                    return;
                }
                EXPECT_EQ(box->defaultButton(), box->button(q.defaultButton));
                EXPECT_NE(box->button(QMessageBox::Yes), nullptr);
                EXPECT_NE(box->button(QMessageBox::No), nullptr);
                EXPECT_NE(box->button(QMessageBox::Cancel), nullptr);
                c.act(*box);
            });
            EXPECT_EQ(notifier.Show("Read which way?", q.buttons, MsgIcon::Question), c.answer.value_or(q.enter));
        }
    }
}

// Every message stands over the window it belongs to, whole on the screen, whatever closed just
// before it: "Save File OK" and "Load File OK" right after a file dialog, before the window system
// activates the main window again (no window is active then); "Import Complete!" after the
// progress window; a message while a window that was closed is not yet gone. The main window
// stands where the screen's centre is not within it, part of it off the screen.
TEST(QtNotifier, AMessageStandsOverItsWindowWhateverClosedBeforeIt) {
    UiHarness ui;
    QMainWindow main;
    main.setWindowTitle("K230R");
    main.setGeometry(-380, -220, 900, 600);
    ShowAndSettle(main);
    const QRect screen = main.screen()->availableGeometry();
    ASSERT_FALSE(main.frameGeometry().contains(screen.center())) << "the main window covers the screen's centre";
    QtNotifier notifier("K230R");
    notifier.SetMainWindow(&main);
    QtFileDialogs dialogs(&main);

    QDialog closed(&main);  // a window the user closed, alive until its owner ends
    closed.setGeometry(900, 500, 300, 200);
    QDialog open(&main);
    open.setGeometry(700, 300, 500, 300);
    QFrame progress(&main, Qt::Tool | Qt::FramelessWindowHint);  // as the progress window is
    progress.setGeometry(1000, 600, 360, 100);
    QString lines = "Save File OK";
    for (int i = 0; i < 60; ++i) lines += QString("\n\"Name %1\" -> \"Name\"").arg(i);
    const struct Case {
        const char* what;
        std::function<void()> before;
        QWidget* owner;  // null: none, the box in the screen's middle
        QString text;
    } cases[] = {
        {"a file chosen",
         [&] {
             QTimer::singleShot(0, [&] {
                 auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(dialog, nullptr);
                 dialog->selectFile(QString::fromStdString((ui.folder.path() / "new.rdt").string()));
                 static_cast<QDialog*>(dialog)->accept();
             });
             static_cast<void>(dialogs.ShowSave("Data Files (*.rdt)|*.rdt", {}));
             QApplication::setActiveWindow(nullptr);
         },
         &main, "Save File OK"},
        {"a file dialog cancelled",
         [&] {
             QTimer::singleShot(0, [&] { qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject(); });
             static_cast<void>(dialogs.ShowOpen("Data Files (*.rdt)|*.rdt"));
             QApplication::setActiveWindow(nullptr);
         },
         &main, "Load File OK"},
        {"a window closed, still the active one",
         [&] {
             ShowAndSettle(closed);
             QApplication::setActiveWindow(&closed);
             closed.hide();
         },
         &main, "Save File OK"},
        {"the progress window, active", [&] {
             ShowAndSettle(progress);
             QApplication::setActiveWindow(&progress);
         },
         &main, "Import Complete!"},
        {"the progress window closed", [&] { progress.hide(); }, &main, "Import Complete!"},
        {"a window open", [&] {
             ShowAndSettle(open);
             QApplication::setActiveWindow(&open);
         },
         &open, "Import Complete!"},
        {"a list taller than the screen", [&] { open.hide(); }, &main, lines},
        {"the main window closed", [&] { main.hide(); }, nullptr, "Save File OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        QWidget* parent = &main;
        QRect box;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            parent = shown->parentWidget();
            box = shown->frameGeometry();
            shown->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(notifier.Show(c.text.toStdString()), MsgAnswer::Ok);
        EXPECT_EQ(parent, c.owner);
        const QRect over = c.owner != nullptr ? c.owner->frameGeometry() & screen : screen;
        if (box.height() < screen.height()) {
            EXPECT_TRUE(screen.contains(box)) << "the message stands at (" << box.x() << ", " << box.y() << ")";
            EXPECT_TRUE(over.contains(box.center()))
                << "the message's centre (" << box.center().x() << ", " << box.center().y() << ") is off its window";
        } else {
            EXPECT_EQ(box.top(), screen.top()) << "the title bar is off the screen";
        }
    }
}

// The longest texts of every language show whole where they are shown: the changed texts after a
// write and the echoing cable's question in their boxes, within the screen, and the "Duplex" box's
// tip, wrapped within the screen.
TEST(QtNotifier, TheLongestTextsShowWholeInTheirBoxesAndTips) {
    UiHarness ui;
    QMainWindow main;
    main.setGeometry(200, 100, 900, 600);
    ShowAndSettle(main);
    const QRect screen = main.screen()->availableGeometry();
    QtNotifier notifier("K230R");
    notifier.SetMainWindow(&main);
    QCheckBox duplex("Duplex", &main);
    duplex.move(40, 500);
    for (const LanguageInfo& language : kLanguages) {
        SCOPED_TRACE(language.LanguageFileName);
        ASSERT_TRUE(ui.texts.SetLanguage({language.LanguageId, std::string(language.LanguageFileName)}));
        const std::string name = std::to_string(language.LanguageId);
        for (const long id : {99165L, 99210L}) {
            const QString text = Q(ui.texts.GetLangText(id, "OTHER"));
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                auto* label = box->findChild<QLabel*>("qt_msgbox_label");
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), text);
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << id << ": lines cut off";
                EXPECT_TRUE(screen.contains(box->frameGeometry())) << id;
                SaveScreenshot(*box, "long_text_" + std::to_string(id) + "_" + name);
                box->button(QMessageBox::Ok)->click();
            });
            EXPECT_EQ(notifier.Show(U8(text)), MsgAnswer::Ok);
        }
        const QString tip = Q(ui.texts.GetLangText(99090, "OTHER"));
        QToolTip::showText(duplex.mapToGlobal(QPoint(10, 10)), tip, &duplex);
        QLabel* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits("QTipLabel")) shown = qobject_cast<QLabel*>(w);
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), tip);
        EXPECT_TRUE(screen.contains(shown->geometry())) << "the tip runs past the screen";
        EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()) - 2 * shown->margin()) << "lines of the tip cut off";
        SaveScreenshot(*shown, "duplex_tip_" + name);
        QToolTip::hideText();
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
