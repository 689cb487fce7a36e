// The whole program started offscreen in its own folders, as its user would start it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/program_folders.h"
#include "support/scripted_notifier.h"
#include "support/test_ports.h"
#include "ui/shell/program.h"

namespace k230r {

class ProgramTest : public ::testing::Test {
protected:
    // A program started in a locale.
    Program& Start(const std::string& lang = "en_US.UTF-8") {
        program_.reset();
        program_ = std::make_unique<Program>(
            ProgramParts{paths_, FixedEnvironment({{"LANG", lang}}), ports_, port_, notifier_});
        EXPECT_TRUE(program_->Start());
        return *program_;
    }
    MainWindow& Window() { return program_->window(); }
    // Runs `open`; the modal window it shows is answered by `answer` (then closed) and named in
    // the result ("" when none showed).
    std::string WithModal(const std::function<void()>& open, const std::function<void(QWidget&)>& answer = {}) {
        std::string name;
        // Owned here, so that it cannot fire after a call that showed nothing.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            name = modal->objectName().toStdString();
            if (answer) answer(*modal);
            if (modal->isVisible()) modal->close();
        });
        timer.start(0);
        open();
        return name;
    }

    TempFolder folder_;
    AppPaths paths_ = ProgramFolders(folder_);
    ListedPorts ports_;
    UnpluggedPort port_;
    ScriptedNotifier notifier_;
    std::unique_ptr<Program> program_;
};

}  // namespace k230r
