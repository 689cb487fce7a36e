// The whole program started offscreen in its own folders, as its user would start it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/menu_table.h"
#include "support/program_folders.h"
#include "support/scripted_notifier.h"
#include "support/test_ports.h"
#include "ui/shell/program.h"

namespace k230r {

// The locale each language file starts in, in the order of kLanguages.
inline constexpr const char* kLanguageLocales[] = {"en_US.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"};
// A font wider than the system's default one.
inline constexpr const char* kWideFont = "DejaVu Serif";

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
    // Tools > Font, as a user picks a font there.
    void ChooseFont(const char* font) {
        const std::string shown = WithModal([&] { Window().action("MnuToolFont")->trigger(); },
                                            [&](QWidget& dialog) {
                                                auto* name = dialog.findChild<QLineEdit*>("Combo1");
                                                name->clear();
                                                QTest::keyClicks(name, font);
                                                dialog.findChild<QPushButton*>("CommandOK")->click();
                                            });
        ASSERT_EQ(shown, window::kFont);
        QApplication::processEvents();
    }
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

    struct Opening {
        std::string label;  // what the failure messages name
        std::function<void()> open;
    };
    // Every window the program registers, each once, as a user opens it: from its menu entry, its
    // tree node or a grid's row. A window whose entry this edition leaves off (the factory tools,
    // and in some editions import, export, font and language) is opened as its entry would open it.
    std::vector<Opening> EveryWindowOpening() {
        MainWindow& w = Window();
        std::vector<Opening> openings;
        std::set<std::string> seen;
        for (const MenuDef& menu : MainMenus()) {
            for (const MenuEntry& entry : menu.entries) {
                if (entry.kind != MenuEntryKind::Window || !w.IsWindowRegistered(entry.target)) continue;
                QAction* action = w.action(entry.name);
                const bool on = action != nullptr && action->isEnabled();
                if (!seen.insert(entry.target).second) continue;
                if (on) {
                    openings.push_back({entry.target, [action] { action->trigger(); }});
                } else {
                    openings.push_back({entry.target, [&w, target = std::string(entry.target)] { w.OpenWindow(target); }});
                }
            }
        }
        for (int node = 20; node <= 31; ++node) {
            const char* target = NodeTarget(node);
            if (target == nullptr || NodeRunsCommand(node) || !w.IsWindowRegistered(target)) continue;
            if (!seen.insert(target).second) continue;
            openings.push_back({target, [&w, node] { w.openNodeWindow(node); }});
        }
        for (int t = 0; t < kListTypes; ++t) {
            const std::string target = ItemEditorWindow(t);
            if (target.empty() || !w.IsWindowRegistered(target)) continue;
            openings.push_back({target + " of list " + std::to_string(t), [&w, t] {
                                    w.ShowGrid(t);
                                    w.SelectGridRow(t, 1);
                                    w.OpenItem(t);
                                }});
            seen.insert(target);
        }
        return openings;
    }

    TempFolder folder_;
    AppPaths paths_ = ProgramFolders(folder_);
    ListedPorts ports_;
    UnpluggedPort port_;
    ScriptedNotifier notifier_;
    std::unique_ptr<Program> program_;
};

}  // namespace k230r
