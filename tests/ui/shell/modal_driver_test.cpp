// The tests' driver of modal windows answers every window that comes up, also one the allocator
// makes where the window before it was freed, as the next window of a radio session may be.
#include "ui/shell/modal_driver.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace k230r {
namespace {

// A password window, which the driver answers with its OK.
QDialog* MakePasswordWindow(void* where) {
    auto* w = new (where) QDialog;
    w->setObjectName("FrmPassWord");
    (new QLineEdit(w))->setObjectName("Text1");
    auto* ok = new QPushButton("OK", w);
    ok->setObjectName("CommandOK");
    QObject::connect(ok, &QPushButton::clicked, w, &QDialog::accept);
    return w;
}

TEST(ModalDriver, AnswersAWindowMadeWhereTheLastWasFreed) {
    ModalDriver driver;
    driver.password = "1234";
    alignas(QDialog) unsigned char place[sizeof(QDialog)];
    for (int i = 0; i < 2; ++i) {
        QDialog* w = MakePasswordWindow(place);
        EXPECT_EQ(w->exec(), QDialog::Accepted) << "window " << i + 1;
        EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), "1234") << "window " << i + 1;
        w->~QDialog();
    }
    EXPECT_EQ(driver.seen, (std::vector<std::string>{"FrmPassWord", "FrmPassWord"}));
}

}  // namespace
}  // namespace k230r
