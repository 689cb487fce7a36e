// Every control of every window shows its whole text, in each language and with a wider font:
// the program started as a user starts it on a laptop's screen of 1366 x 768, each window opened
// from its menu entry, tree node or grid row, and each page of its tabs looked at. Widened
// controls keep the margins their window's design gives them and show whole (none past the edge
// of what holds it), buttons keep the style's margins around their captions, labels the style's
// spacing before the control beside them, and the grids, the main window's too, show their titles
// (in bold as well, as a selection shows them) and the entries of the lists that open in their
// cells whole. Each window's frame fits the screen, its OK, Cancel or Close button in reach.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/model/init_data.h"
#include "core/platform/setup_keys.h"
#include "core/platform/trace_log.h"
#include "core/text/lang_text.h"
#include "settings/fivetone/special_call.h"
#include "settings/fivetone/user_standard.h"
#include "shell/menu_table.h"
#include "support/recording_redraw.h"
#include "tools/firmware/package.h"
#include "ui/control_texts.h"
#include "ui/core/fit_texts.h"
#include "ui/core/log_viewer.h"
#include "ui/editors/contact_picker_dialog.h"
#include "ui/editors/one_key_dialog.h"
#include "ui/exchange/list_windows.h"
#include "ui/link/info_windows.h"
#include "ui/link/link_dialogs.h"
#include "ui/settings/dtmf_dialog.h"
#include "ui/settings/five_tone_dialog.h"
#include "ui/settings/five_tone_special_dialog.h"
#include "ui/settings/five_tone_user_standard_dialog.h"
#include "ui/tools/frm_update.h"
#include "ui/shell/program.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

class ControlsFit : public ProgramTest {
protected:
    // Starts the program in the locale, in the system's font (the font a window chose before is
    // forgotten), with the APRS accessory switched on so that its windows are there too.
    void StartIn(const char* locale) {
        std::filesystem::remove(SetupFilePath(paths_));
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

    // Every window the program registers, and the dialogs of the port and radio entries.
    std::vector<Opening> Openings() {
        MainWindow& w = Window();
        std::vector<Opening> openings = EveryWindowOpening();
        openings.push_back({"Set > COM", [&w] { w.action("MnuSetCom")->trigger(); }});
        openings.push_back({"Read", [&w] { w.action("mnuProRead")->trigger(); }});
        return openings;
    }

public:
    // What a window's design gives its controls, as the first look at it (English, the system's
    // font) found it.
    struct Design {
        DesignedRoom room;
        std::map<std::string, int> buttonWidths;
    };

    // The faults of the window on each page of its tabs, each named with `where`. The design is
    // taken from the window where it does not name a place yet.
    static void LookAt(QWidget& window, const std::string& where, std::vector<std::string>& faults, Design& design) {
        const auto collect = [&](const std::string& page) {
            QApplication::processEvents();
            if (WidenToFitTexts(window)) faults.push_back(where + page + ": still widening after it settled");
            design.room.Add(PlacedEdgeRoom(window));
            for (const auto& [path, width] : ButtonWidths(window)) design.buttonWidths.emplace(path, width);
            for (const std::string& cut : CutControlTexts(window)) faults.push_back(where + page + ": cut " + cut);
            for (const std::string& pair : OverlappingControls(window)) faults.push_back(where + page + ": overlap " + pair);
            for (const std::string& near : MarginFaults(window, design.room)) faults.push_back(where + page + ": margin " + near);
            for (const std::string& button : UnpaddedButtons(window)) faults.push_back(where + page + ": unpadded " + button);
            for (const std::string& button : NarrowWidenedButtons(window, design.buttonWidths)) {
                faults.push_back(where + page + ": narrow " + button);
            }
            for (const std::string& title : CutGridTitles(window)) faults.push_back(where + page + ": grid " + title);
            for (const std::string& part : ClippedControls(window)) faults.push_back(where + page + ": clipped " + part);
            for (const std::string& label : CrowdedLabels(window)) faults.push_back(where + page + ": crowded " + label);
        };
        collect("");
        for (const std::string& fault : OffScreenFaults(window)) faults.push_back(where + ": off screen, " + fault);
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

    // The emergency alarm's kinds and call types, each chosen as a user chooses them (what shows
    // and is enabled follows the choice); the widest of each is left chosen.
    static void ChooseEveryAlarmKind(QWidget& alarm, const std::string& where, std::vector<std::string>& faults, Design& design) {
        for (const char* name : {"ComboBox1_0", "ComboBox2_0", "ComboBox2_3"}) {
            auto* box = alarm.findChild<QComboBox*>(name);
            ASSERT_NE(box, nullptr) << name;
            int widest = 0;
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                LookAt(alarm, where + ", " + name + " " + std::to_string(i), faults, design);
                const QFontMetrics metrics(box->font());
                if (metrics.horizontalAdvance(box->itemText(i)) > metrics.horizontalAdvance(box->itemText(widest))) widest = i;
            }
            box->setCurrentIndex(widest);
        }
        QApplication::processEvents();
    }

    // The lists that open in the cells of the one-touch settings' grids, each opened where it
    // opens (keys set to a call on a quick call, to a call of a message, to a menu): each shows
    // its entries whole, and each entry fits its column as the cell's text.
    static void OpenEveryOneTouchList(OneKeyDialog& dialog, const std::string& where, std::vector<std::string>& faults) {
        const auto choose = [&](int grid, int row, int col, int position) {
            dialog.OpenCell(grid, row, col);
            if (auto* list = qobject_cast<QComboBox*>(dialog.openEditor(grid))) list->setCurrentIndex(position);
            dialog.SaveOpenEditor();
        };
        choose(0, 1, 1, 1);                         // quick call 1: DTMF
        choose(2, 1, 1, 0), choose(2, 1, 3, 1);     // key 1: a call on a quick call
        choose(2, 2, 1, 0), choose(2, 2, 3, 2);     // key 2: a call of a digital contact
        choose(2, 2, 5, 1);                         // ...of a message (no contact: 0, 4, 5, 6)
        choose(2, 3, 1, 1);                         // key 3: a menu
        const std::pair<int, std::vector<std::pair<int, int>>> lists[] = {
            {0, {{1, 1}, {1, 2}}}, {2, {{1, 1}, {3, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}}};
        int opened = 0;
        for (const auto& [grid, cells] : lists) {
            dialog.tabs().setCurrentIndex(grid);
            QApplication::processEvents();
            SettingsGridView& view = dialog.grid(grid);
            for (const auto& [row, col] : cells) {
                const std::string cell = where + ", grid " + std::to_string(grid) + " column " + std::to_string(col);
                dialog.OpenCell(grid, row, col);
                QApplication::processEvents();
                auto* list = qobject_cast<QComboBox*>(dialog.openEditor(grid));
                if (list == nullptr) {
                    faults.push_back(cell + ": no list opens in row " + std::to_string(row));
                    continue;
                }
                ++opened;
                if (const std::string cut = control_texts::CutText(*list); !cut.empty()) faults.push_back(cell + ": list " + cut);
                for (int i = 0; i < list->count(); ++i) {
                    if (!CutCell(view, view.columnWidth(col - 1), list->itemText(i)).empty()) {
                        faults.push_back(cell + ": cell \"" + list->itemText(i).toStdString() + "\" cut");
                    }
                }
                dialog.SaveOpenEditor();
            }
        }
        if (opened != 8) faults.push_back(where + ": " + std::to_string(opened) + " of the 8 lists opened");
        dialog.tabs().setCurrentIndex(0);
    }

    // Opens each window, looks at it and closes it; the names of those shown. Screenshots of the
    // windows named in `shots` are saved under <shotPrefix><window>.
    std::set<std::string> LookAtEveryWindow(const std::string& where, std::vector<std::string>& faults,
                                            const std::set<std::string>& shots = {}, const std::string& shotPrefix = {}) {
        std::set<std::string> shown;
        for (const Opening& opening : Openings()) {
            const std::string name = WithModal(opening.open, [&](QWidget& modal) {
                const std::string window = modal.objectName().toStdString();
                const std::string at = where + ", " + opening.label + " (" + window + ")";
                Design& design = designs_[opening.label];
                // The received APRS records as a user reads them: a row chosen, its columns' titles
                // in bold.
                if (window == window::kAprsRecords) {
                    for (QTableView* grid : modal.findChildren<QTableView*>()) grid->selectRow(0);
                }
                LookAt(modal, at, faults, design);
                if (window == window::kAlert) ChooseEveryAlarmKind(modal, at, faults, design);
                if (auto* oneTouch = dynamic_cast<OneKeyDialog*>(&modal)) OpenEveryOneTouchList(*oneTouch, at, faults);
                if (shots.count(window) != 0) SaveScreenshot(modal, shotPrefix + window);
                if (shots.count(window) != 0 && window == window::kOpt) {
                    ShootPageOf(modal, "ComboBox1_31", shotPrefix + window + "_digital");
                    ShootPageOf(modal, "TextBox2", shotPrefix + window + "_power_on");
                }
                if (shots.count(window) != 0 && window == window::kAprsRecords) {
                    ShootPageOf(modal, "MSHFlexGrid1_2", shotPrefix + window + "_weather");
                }
            });
            if (!name.empty()) shown.insert(name);
        }
        return shown;
    }

    // A screenshot of the page of the window's tabs that holds the control.
    static void ShootPageOf(QWidget& window, const char* control, const std::string& name) {
        const QWidget* held = window.findChild<QWidget*>(control);
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int i = 0; held != nullptr && i < tabs->count(); ++i) {
                if (!tabs->widget(i)->isAncestorOf(held)) continue;
                const int shown = tabs->currentIndex();
                tabs->setCurrentIndex(i);
                SaveScreenshot(window, name);
                tabs->setCurrentIndex(shown);
                return;
            }
        }
        ADD_FAILURE() << "no page holds " << control;
    }

    // The main window's grids, each shown in turn as its tree node shows it (and measured, not
    // painted): their titles.
    std::vector<std::string> CutMainGridTitles() {
        MainWindow& w = Window();
        std::vector<std::string> cut;
        for (int t = 0; t < kListTypes; ++t) {
            w.ShowGrid(t);
            for (const std::string& title : CutGridTitles(w)) cut.push_back("list " + std::to_string(t) + ": " + title);
        }
        w.ShowGrid(ListChannels);
        return cut;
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

    // By window: its design, as the first look found it (English in the system's font).
    std::map<std::string, Design> designs_;
};

TEST_F(ControlsFit, EveryWindowShowsItsControlsTextsWholeInEveryLanguageAndAWiderFont) {
    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        const LanguageInfo& language = kLanguages[l];
        StartIn(kLanguageLocales[l]);
        ASSERT_EQ(program_->texts().LanguageId(), language.LanguageId) << kLanguageLocales[l];
        ASSERT_EQ(Window().tree().font().family(), QApplication::font().family());
        for (const char* font : {"", kWideFont}) {
            if (*font != '\0') ChooseFont(font);
            const std::string where = std::string(language.LanguageFileName) + (*font ? std::string(", ") + font : "");
            for (const std::string& entry : CutTreeEntries(Window().tree())) ADD_FAILURE() << where << ", tree: " << entry;
            for (const std::string& title : CutMainGridTitles()) ADD_FAILURE() << where << ", " << title;
            // The places users found cut, to be looked at.
            const std::string shotPrefix = "controls_fit_" + std::to_string(language.LanguageId) + (*font ? "_wide_" : "_");
            if (language.LanguageId != 2 && language.LanguageId != 3) SaveScreenshot(Window(), shotPrefix + "main");
            std::vector<std::string> faults;
            const std::set<std::string> shown = LookAtEveryWindow(
                where, faults,
                {window::kAlert, window::kPicture, window::kOpt, window::kAprs, window::kAprsRecords, window::kOneKey, window::kImport,
                 window::kExport, window::kFiveTone, window::kDtmf},
                shotPrefix);
            EXPECT_GE(shown.size(), 40u) << where;
            EXPECT_TRUE(shown.count(window::kImport) != 0 && shown.count(window::kExport) != 0) << where;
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

// The windows a radio session or another window opens, built as those open them, and the choice
// of what to transfer, which the shipped edition's Read and Write skip.
TEST(ControlsFitOfInnerWindows, ShowTheirControlsTextsWholeInEveryLanguageAndAWiderFont) {
    UiHarness ui;
    Configuration cfg;
    InitFiveToneData(cfg.work);
    RecordingRedraw redraw;
    TraceLog log(ui.notifier, ui.paths.statePath("Log_Str.txt"), [] { return std::string("14:03:22"); });
    log.WriteLog("tempCHData.RX_Fre OK");
    FirmwarePackage package;
    const EmbeddedInfoData info{};
    std::array<Integer, 2> objects{};  // what to read or write
    std::map<std::string, ControlsFit::Design> designs;  // as English in the system's font shows them
    for (const LanguageInfo& language : kLanguages) {
        ASSERT_TRUE(ui.texts.SetLanguage({language.LanguageId, std::string(language.LanguageFileName)}));
        for (const char* font : {"", kWideFont}) {
            ui.services.UiFontName = font;
            const std::string where = std::string(language.LanguageFileName) + (*font ? std::string(", ") + font : "");
            FiveToneModel fiveTone(FiveToneServices{cfg.work, ui.texts, redraw});
            fiveTone.PrepareSpecialCall(kSpecialToEncodeId);
            SpecialCallModel composer(fiveTone, 0, ui.texts);
            UserStandardModel standard(fiveTone.work());
            ContactSelection selection;
            std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> made;
            made.emplace_back("FrmPassWord", std::make_unique<FrmPassWord>(u"", ui.services));
            made.emplace_back("Frm_Comm_Obj", std::make_unique<FrmCommObj>(objects, ui.services));
            // A progress window with no session to run closes itself once its start timer fires,
            // which on a busy machine can come before the window is looked at: no timer here.
            for (const Integer operation : {Integer{1}, Integer{2}}) {
                auto progress = std::make_unique<FrmProgress>(operation, ui.services);
                progress->timer().stop();
                made.emplace_back(operation == 1 ? "FrmProgress read" : "FrmProgress write", std::move(progress));
            }
            made.emplace_back("FrmEMG", std::make_unique<EmgWindow>(info, "K230R", 32, language.LanguageId, ui.services));
            made.emplace_back("DTMF special call", std::make_unique<DtmfSpecialDialog>(ui.services));
            made.emplace_back("5-tone special call", std::make_unique<FiveToneSpecialDialog>(composer, ui.services));
            made.emplace_back("5-tone user standard", std::make_unique<FiveToneUserStandardDialog>(standard, ui.services));
            made.emplace_back("conflicts", std::make_unique<ConflictWindow>(std::vector<std::string>{"line one"}, ui.services));
            made.emplace_back("log", std::make_unique<LogViewer>(log, ui.services));
            made.emplace_back("contact picker", std::make_unique<ContactPickerDialog>(cfg.work, ui.services, selection));
            made.emplace_back("firmware blocks", std::make_unique<FrmDeleteFileBlock>(package, ui.services));
            std::vector<std::string> faults;
            for (auto& [name, window] : made) {
                ShowAndSettle(*window);
                ControlsFit::LookAt(*window, where + ", " + name, faults, designs[name]);
                window->close();
            }
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
        }
    }
    ui.texts.SetLanguage({});
    ui.services.UiFontName.clear();
}

}  // namespace
}  // namespace k230r
