// Answers the modal windows of a radio session as a user would, for the tests that drive the
// program through its menus: the port window, the choice of what to transfer, the password and
// the progress window.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ui/ui_harness.h"

namespace k230r {

// Answers the modal windows as a user would, and fails the test when one stays up too long.
class ModalDriver : public QObject {
public:
    std::string port;       // the device to choose in the port window
    std::string password;   // what to type in the password window
    std::vector<std::string> seen;  // the windows, in the order they came up
    std::vector<std::vector<int>> transfers;  // the progress values of each progress window
    static constexpr auto kLongest = std::chrono::seconds(120);

    ModalDriver() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != current_) {
            current_ = modal;
            since_ = std::chrono::steady_clock::now();
            // A window that comes back on top after the one it opened is answered once.
            if (modal != nullptr && !modal->property("answered").toBool()) {
                modal->setProperty("answered", true);
                Answer(*modal);
            }
        } else if (modal != nullptr && std::chrono::steady_clock::now() - since_ > kLongest) {
            ADD_FAILURE() << "the window " << modal->objectName().toStdString() << " stayed open";
            modal->hide();
            QApplication::exit(1);
        }
    }

    void Answer(QWidget& w) {
        const std::string name = w.objectName().toStdString();
        seen.push_back(name);
        SaveScreenshot(w, "radio_" + name + "_" + std::to_string(seen.size()));
        const auto click = [&w](const char* button) {
            QPushButton* b = w.findChild<QPushButton*>(button);
            ASSERT_NE(b, nullptr) << button;
            QTimer::singleShot(0, b, [b] { b->click(); });
        };
        if (name == "FrmComSet") {
            auto* list = w.findChild<QListWidget*>("List1");
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text().toStdString().rfind(port, 0) == 0) list->setCurrentRow(i);
            }
            click("CommandOK");
        } else if (name == "Frm_Comm_Obj") {
            for (QCheckBox* box : w.findChildren<QCheckBox*>()) box->setChecked(true);
            click("CommandOK");
        } else if (name == "FrmPassWord") {
            w.findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(password));
            click("CommandOK");
        } else if (name == "FrmProgress") {
            transfers.emplace_back();
            auto* bar = w.findChild<QProgressBar*>("ProgressBar1");
            const std::size_t n = transfers.size() - 1;
            connect(bar, &QProgressBar::valueChanged, this, [this, n](int v) { transfers[n].push_back(v); });
        }
    }

    QTimer timer_;
    // The window on top at the last tick, forgotten when it is freed: the next one may be made
    // where it was, and a bare pointer would take it for the one already answered.
    QPointer<QWidget> current_;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace k230r
