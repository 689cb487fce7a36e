// Every control of every window shows its whole text, in each language and with a wider font:
// the program started as a user starts it, each window opened from its menu entry, tree node or
// grid row, and each page of its tabs looked at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "shell/menu_table.h"
#include "ui/control_texts.h"
#include "ui/shell/program.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

// The locale each language file starts in, in the order of kLanguages.
constexpr const char* kLocales[] = {"en_US.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"};
// A font wider than the system's default one.
constexpr const char* kWideFont = "DejaVu Serif";

class ControlsFit : public ProgramTest {
protected:
    struct Opening {
        std::string label;  // what the failure messages name
        std::function<void()> open;
    };

    // Starts the program in the locale, with the APRS accessory switched on so that its windows
    // are there too.
    void StartIn(const char* locale) {
        Start(locale);
        MainWindow& w = Window();
        ShowAndSettle(w);
        if (!program_->extendedFlags().IsOn(kAccessoryAprs)) {
            WithModal([&] { w.action("MnuToolAnnex")->trigger(); },
                      [](QWidget& dialog) {
                          dialog.findChild<QCheckBox*>("Check1_3")->setChecked(true);
                          dialog.findChild<QPushButton*>("CommandOK")->click();
                      });
        }
        notifier_.clear();
    }

    // Tools > Font, as a user picks a font there.
    void ChooseFont(const char* font) {
        MainWindow& w = Window();
        const std::string shown = WithModal([&] { w.action("MnuToolFont")->trigger(); },
                                            [&](QWidget& dialog) {
                                                auto* name = dialog.findChild<QLineEdit*>("Combo1");
                                                name->clear();
                                                QTest::keyClicks(name, font);
                                                dialog.findChild<QPushButton*>("CommandOK")->click();
                                            });
        ASSERT_EQ(shown, window::kFont);
        QApplication::processEvents();
    }

    // Every window the program registers, from its menu entry, its tree node or a grid's row,
    // each once; and the dialogs of the port and radio entries.
    std::vector<Opening> Openings() {
        MainWindow& w = Window();
        std::vector<Opening> openings;
        std::set<std::string> seen;
        for (const MenuDef& menu : MainMenus()) {
            for (const MenuEntry& entry : menu.entries) {
                if (entry.kind != MenuEntryKind::Window || !w.IsWindowRegistered(entry.target)) continue;
                if (!seen.insert(entry.target).second) continue;
                QAction* action = w.action(entry.name);
                openings.push_back({entry.target, [action] { action->trigger(); }});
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
        openings.push_back({"Set > COM", [&w] { w.action("MnuSetCom")->trigger(); }});
        openings.push_back({"Read", [&w] { w.action("mnuProRead")->trigger(); }});
        return openings;
    }

    // The faults of the window on each page of its tabs, each named with `where`.
    static void LookAt(QWidget& window, const std::string& where, std::vector<std::string>& faults) {
        const auto collect = [&](const std::string& page) {
            QApplication::processEvents();
            for (const std::string& cut : CutControlTexts(window)) faults.push_back(where + page + ": cut " + cut);
            for (const std::string& pair : OverlappingControls(window)) faults.push_back(where + page + ": overlap " + pair);
        };
        collect("");
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(&window)) continue;
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == shown || !tabs->isTabVisible(i)) continue;
                tabs->setCurrentIndex(i);
                collect(", tab " + std::to_string(i));
            }
            tabs->setCurrentIndex(shown);
        }
    }

    // Opens each window, looks at it and closes it; the names of those shown.
    std::set<std::string> LookAtEveryWindow(const std::string& where, std::vector<std::string>& faults) {
        std::set<std::string> shown;
        for (const Opening& opening : Openings()) {
            const std::string name = WithModal(opening.open, [&](QWidget& modal) {
                LookAt(modal, where + ", " + opening.label + " (" + modal.objectName().toStdString() + ")", faults);
            });
            if (!name.empty()) shown.insert(name);
        }
        return shown;
    }

    // The category tree's entries down to the lists and settings windows, as far as they show.
    static std::vector<std::string> CutTreeEntries(QTreeWidget& tree) {
        std::vector<std::string> cut;
        const QFontMetrics metrics(tree.font());
        const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
        for (QTreeWidgetItem* item : tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
            int depth = 0;
            for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) ++depth;
            if (depth > 2) continue;
            const QRect shown = tree.visualItemRect(item);
            if (shown.isEmpty()) continue;
            if (shown.left() + metrics.horizontalAdvance(item->text(0)) + 2 * margin > tree.viewport()->width()) {
                cut.push_back(item->text(0).toStdString() + " in " + std::to_string(tree.viewport()->width()) + " px");
            }
        }
        return cut;
    }
};

TEST_F(ControlsFit, EveryWindowShowsItsControlsTextsWholeInEveryLanguageAndAWiderFont) {
    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        const LanguageInfo& language = kLanguages[l];
        StartIn(kLocales[l]);
        ASSERT_EQ(program_->texts().LanguageId(), language.LanguageId) << kLocales[l];
        for (const char* font : {"", kWideFont}) {
            if (*font != '\0') ChooseFont(font);
            const std::string where = std::string(language.LanguageFileName) + (*font ? std::string(", ") + font : "");
            for (const std::string& entry : CutTreeEntries(Window().tree())) ADD_FAILURE() << where << ", tree: " << entry;
            std::vector<std::string> faults;
            const std::set<std::string> shown = LookAtEveryWindow(where, faults);
            EXPECT_GE(shown.size(), 40u) << where;
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
        }
    }
}

// The tree, as a German user meets it after switching to Russian and then to a wider font; and
// its splitter still moves it.
TEST_F(ControlsFit, TheTreeWidensForItsEntriesAfterALanguageSwitchAndAFontChange) {
    StartIn("de_DE.UTF-8");
    MainWindow& w = Window();
    EXPECT_EQ(CutTreeEntries(w.tree()), std::vector<std::string>()) << "German";
    const int german = w.treeSplitter().sizes()[0];
    const std::string shown = WithModal([&] { w.action("MnuSetLanguage")->trigger(); },
                                        [](QWidget& dialog) {
                                            dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(4);
                                            dialog.findChild<QPushButton*>("CommandOK")->click();
                                        });
    ASSERT_EQ(shown, window::kLanguage);
    ASSERT_EQ(program_->texts().LanguageId(), 5);
    QApplication::processEvents();
    EXPECT_EQ(CutTreeEntries(w.tree()), std::vector<std::string>()) << "Russian";
    EXPECT_GT(w.treeSplitter().sizes()[0], german) << "the Russian entries are longer";
    SaveScreenshot(w, "controls_fit_tree_russian");
    ChooseFont(kWideFont);
    EXPECT_EQ(CutTreeEntries(w.tree()), std::vector<std::string>()) << "Russian in " << kWideFont;
    EXPECT_LE(w.treeSplitter().sizes()[0], w.width() / 3);

    QList<int> narrower = w.treeSplitter().sizes();
    narrower[1] += narrower[0] - 120;
    narrower[0] = 120;
    w.treeSplitter().setSizes(narrower);
    w.resize(w.width() - 10, w.height());
    QApplication::processEvents();
    EXPECT_EQ(w.treeSplitter().sizes()[0], 120) << "the user's width stays";
}

}  // namespace
}  // namespace k230r
