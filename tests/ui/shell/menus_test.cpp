#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/atomic_file.h"
#include "lists/extended_flags.h"
#include "shell/factory_mode.h"
#include "shell/shell_files.h"
#include "support/program_folders.h"
#include "support/scripted_notifier.h"
#include "support/test_ports.h"
#include "ui/shell/program.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

class Menus : public ::testing::Test {
protected:
    Program& Start() {
        program_.reset();
        program_ = std::make_unique<Program>(
            ProgramParts{paths_, FixedEnvironment({{"LANG", "en_US.UTF-8"}}), ports_, port_, notifier_});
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

TEST_F(Menus, EntriesOpenTheirWindowsAfterTheirTipAndUnregisteredOnesStayDisabled) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    // (Entries the edition hides count as disabled.)
    for (const char* name : {"MnuHelpAbout", "TAbout", "MnuModelInfo", "MnuToolExtended"}) {
        EXPECT_TRUE(w.action(name)->isEnabled()) << name;
    }
    for (const char* name : {"MnuToolUpdate", "MnuToolBootImage", "MnuToolAnnex", "MnuToolIn", "MnuToolExport",
                             "MnuToolRec", "MnuHelpContent", "MnuHelpAutoTest"}) {
        EXPECT_FALSE(w.action(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(w.action("MnuHelpContent")->isVisible());

    const std::string about = WithModal([&] { w.action("MnuHelpAbout")->trigger(); }, [](QWidget& dialog) {
        SaveScreenshot(dialog, "about_from_menu");
    });
    EXPECT_EQ(about, "frmAbout");
    EXPECT_TRUE(w.helpText().toPlainText().size() > 0);
    EXPECT_EQ(WithModal([&] { w.action("TAbout")->trigger(); }), "frmAbout");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(20); }), "Frm_Normal");
    EXPECT_EQ(WithModal([&] { w.openNodeWindow(21); }), "") << "no settings window yet";
    EXPECT_EQ(WithModal([&] { w.action("MnuModelInfo")->trigger(); }), "FrmModel");
}

TEST_F(Menus, TheRussianEditionsFontAndLanguageEntriesOpenTheirWindows) {
    ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(kCountryDataFile), "Soft_Russian"));
    Start();
    MainWindow& w = Window();
    for (const char* name : {"MnuToolMode", "MnuToolFont", "MnuSetLanguage"}) EXPECT_TRUE(w.action(name)->isEnabled()) << name;
    EXPECT_EQ(WithModal([&] { w.action("MnuToolFont")->trigger(); }), "Frm_Font");
    EXPECT_EQ(WithModal([&] { w.action("MnuSetLanguage")->trigger(); }, [&](QWidget& dialog) {
                  dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
                  dialog.findChild<QPushButton*>("CommandOK")->click();
              }),
              "FrmLanguage");
    EXPECT_EQ(program_->texts().LanguageId(), 1);
    EXPECT_EQ(w.menu("mnuFile")->title(), "&File");
}

TEST_F(Menus, TheAccessoryDialogsOkRebuildsTheTreeAndItsCancelNot) {
    Start();
    MainWindow& w = Window();
    bool ok = false;
    w.RegisterWindow("Frm_Annex", [&] {
        program_->extendedFlags().ExtendedFlags[kAccessoryAprs] = 1;
        program_->shellFlags().AnnexOK = ok;
    });
    program_->menus().UpdateEnabled();
    ASSERT_TRUE(w.action("MnuToolAnnex")->isEnabled());
    const auto nodes = [&] { return w.tree().findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size(); };
    const auto before = nodes();
    w.action("MnuToolAnnex")->trigger();  // Cancel: the flag changed, the tree did not follow
    EXPECT_EQ(nodes(), before);
    ok = true;
    w.action("MnuToolAnnex")->trigger();
    EXPECT_EQ(nodes(), before + 2) << "the APRS and GPS-zone nodes";
}

TEST_F(Menus, ViewTogglesHideAndShowTheirParts) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    struct Case {
        const char* entry;
        QWidget* part;
    };
    const Case cases[] = {{"MnuViewToolBar", &w.toolBar()}, {"MnuViewStatusBar", w.statusBar()},
                          {"MnuViewQuickHelp", &w.helpFrame()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QAction& entry = *w.action(c.entry);
        EXPECT_TRUE(entry.isChecked());
        EXPECT_TRUE(c.part->isVisible());
        entry.trigger();
        EXPECT_FALSE(entry.isChecked());
        EXPECT_FALSE(c.part->isVisible());
        entry.trigger();
        EXPECT_TRUE(c.part->isVisible());
    }
}

TEST_F(Menus, ExtendedColumnsApplyAtOnce) {
    Start();
    MainWindow& w = Window();
    ShowAndSettle(w);
    QTableView& talkGroups = w.grid(ListTalkGroups);
    const bool before = talkGroups.isColumnHidden(3);
    WithModal([&] { w.action("MnuToolExtended")->trigger(); }, [&](QWidget& dialog) {
        auto* box = dialog.findChild<QCheckBox*>("Check1_0");
        ASSERT_NE(box, nullptr);
        box->setChecked(before);
        dialog.findChild<QPushButton*>("CommandOK")->click();
    });
    EXPECT_EQ(talkGroups.isColumnHidden(3), !before);
    EXPECT_EQ(program_->extendedFlags().ExtendedFlags[0] != 0, before);
}

TEST_F(Menus, TheFactoryExportShowsOnlyInFactoryMode) {
    Start();
    EXPECT_FALSE(Window().action("MnuHelpAutoTest")->isVisible());
    ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kFactoryMarkerFile), kFactoryMarker));
    Start();
    EXPECT_TRUE(program_->state().FactoryMode);
    EXPECT_TRUE(Window().action("MnuHelpAutoTest")->isVisible());
}

}  // namespace
}  // namespace k230r
