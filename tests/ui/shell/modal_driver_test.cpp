// The tests' driver of modal windows answers every window that comes up, also one the allocator
// makes where the window before it was freed, as the next window of a radio session may be.
#include "ui/shell/modal_driver.h"

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace k230r {
namespace {

// A password window, which the driver answers with its OK; OK calls `ok` once the click is over.
QDialog* MakePasswordWindow(void* where, QObject& context, std::function<void()> ok) {
    auto* w = new (where) QDialog;
    w->setObjectName("FrmPassWord");
    w->setWindowModality(Qt::ApplicationModal);
    (new QLineEdit(w))->setObjectName("Text1");
    auto* button = new QPushButton("OK", w);
    button->setObjectName("CommandOK");
    QObject::connect(button, &QPushButton::clicked, &context, std::move(ok), Qt::QueuedConnection);
    return w;
}

TEST(ModalDriver, AnswersAWindowMadeWhereTheLastWasFreed) {
    ModalDriver driver;
    driver.password = "1234";
    alignas(QDialog) unsigned char place[sizeof(QDialog)];
    QEventLoop loop;
    QDialog* second = nullptr;
    QDialog* first = MakePasswordWindow(place, loop, [&] {
        // The first window goes and the next comes up where it was, in one turn of the event loop.
        first->~QDialog();
        second = MakePasswordWindow(place, loop, [&] { loop.quit(); });
        second->show();
    });
    first->show();
    loop.exec();  // ends when the second window is answered, or the driver gives up on it
    EXPECT_EQ(driver.seen, (std::vector<std::string>{"FrmPassWord", "FrmPassWord"}));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->findChild<QLineEdit*>("Text1")->text(), "1234");
    second->~QDialog();
}

}  // namespace
}  // namespace k230r
