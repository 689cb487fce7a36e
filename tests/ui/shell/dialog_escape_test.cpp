// Escape leaves every window of the program as its Cancel or Close does: each window the program
// registers, opened from its menu entry, its tree node or a grid's row as a user opens it, closes
// on Escape pressed at its focused control, and nothing is stored.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/data_changed.h"
#include "lists/extended_flags.h"
#include "shell/menu_table.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class DialogEscape : public ProgramTest {
protected:
    struct Outcome {
        std::string window;  // the object name of the window that came up; "" for none
        bool dialog = false;
        bool closedByEscape = false;
    };

    // Opens the window and presses Escape in it as soon as it is up. A window Escape left open is
    // closed after, so that the next one can come.
    Outcome EscapeFrom(const std::function<void()>& open) {
        Outcome out;
        const auto press = [&out](QWidget& window) {
            if (!out.window.empty()) return;
            out.window = window.objectName().toStdString();
            out.dialog = qobject_cast<QDialog*>(&window) != nullptr;
            QApplication::processEvents();
            PressEscape(window);
            out.closedByEscape = !window.isVisible();
            if (window.isVisible()) window.close();
        };
        QTimer timer;  // modal windows: from inside their own loop
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) press(*modal);
        });
        timer.start();
        open();
        timer.stop();
        // A window shown without waiting (the list import) is up beside the main window.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &Window() && top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) press(*top);
        }
        return out;
    }

    // What a window could store beside the data set: the options it keeps on its own.
    struct Kept {
        ExtendedFlagBytes extended;
        Integer sameName;
        int language;
        bool operator==(const Kept&) const = default;
    };
    Kept KeptNow() {
        return {program_->extendedFlags().ExtendedFlags, program_->cfg().SameNameMode, program_->texts().LanguageId()};
    }
};

TEST_F(DialogEscape, ClosesEveryDialogAsItsCancelDoesAndStoresNothing) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // The APRS accessory on, so that its windows are there too; then the data as a user starts.
    program_->extendedFlags().ExtendedFlags[kAccessoryAprs] = 1;
    program_->menus().UpdateEnabled();
    w.LoadShowTree();
    const Kept kept = KeptNow();
    ASSERT_FALSE(IsCurDataChanged(program_->cfg()));

    int dialogs = 0;
    for (const Opening& opening : EveryWindowOpening()) {
        SCOPED_TRACE(opening.label);
        notifier_.clear();
        const Outcome out = EscapeFrom(opening.open);
        ASSERT_FALSE(out.window.empty()) << "nothing opened";
        if (!out.dialog) continue;
        ++dialogs;
        EXPECT_TRUE(out.closedByEscape) << out.window << " stayed open on Escape";
        EXPECT_FALSE(IsCurDataChanged(program_->cfg())) << out.window << " stored its edits";
        EXPECT_EQ(KeptNow(), kept) << out.window << " stored its options";
        EXPECT_TRUE(notifier_.shown().empty()) << out.window << " said something on the way out";
    }
    EXPECT_GE(dialogs, 30) << "the program's windows were not all reached";
}

}  // namespace
}  // namespace k230r
