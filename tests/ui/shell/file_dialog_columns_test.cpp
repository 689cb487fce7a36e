// The file dialogs as a user meets them on a laptop's screen: File > Open shows the name, size,
// type and date of every file it lists whole, in each language and in the system's font and a
// wider one, and names the program's own files by the filter that offers them.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/platform/setup_keys.h"
#include "core/text/lang_text.h"
#include "support/hang_guard.h"
#include "ui/control_texts.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// A file of `bytes` bytes, last changed on a day and at an hour whose short dates are the longest.
void WriteFile(const fs::path& file, std::size_t bytes) {
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
    QFile written(QString::fromStdString(file.string()));
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    ASSERT_TRUE(written.setFileTime(QDateTime(QDate(2025, 12, 14), QTime(21, 42)), QFileDevice::FileModificationTime));
}

// What the shown rows of the dialog's detail list cut of their texts, and of the list's titles.
std::vector<std::string> CutColumns(QFileDialog& dialog) {
    std::vector<std::string> cut;
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view == nullptr || !view->isVisibleTo(&dialog)) return {"no detail list"};
    const QAbstractItemModel& files = *view->model();
    const QHeaderView& header = *view->header();
    for (int c = 0; c < files.columnCount(view->rootIndex()); ++c) {
        if (header.isSectionHidden(c)) {
            cut.push_back("column " + std::to_string(c + 1) + " hidden");
            continue;
        }
        const QString title = files.headerData(c, Qt::Horizontal).toString();
        if (const std::string what = CutHeader(header, header.sectionSize(c), title, false); !what.empty()) {
            cut.push_back("title " + what);
        }
        for (int r = 0; r < files.rowCount(view->rootIndex()); ++r) {
            const QModelIndex cell = files.index(r, c, view->rootIndex());
            if (const std::string what = CutItemText(*view, cell); !what.empty()) cut.push_back("column " + std::to_string(c + 1) + ": " + what);
        }
    }
    // Past the view's right edge the last columns do not show at all.
    const int shown = header.sectionViewportPosition(header.logicalIndex(header.count() - 1)) +
                      header.sectionSize(header.logicalIndex(header.count() - 1));
    if (shown > view->viewport()->width()) {
        cut.push_back("columns end at " + std::to_string(shown) + " in a list of " + std::to_string(view->viewport()->width()) + " px");
    }
    return cut;
}

// The names and types the dialog's detail list shows.
std::map<QString, QString> ListedTypes(QFileDialog& dialog) {
    std::map<QString, QString> listed;
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view == nullptr) return listed;
    const QAbstractItemModel& files = *view->model();
    for (int r = 0; r < files.rowCount(view->rootIndex()); ++r) {
        listed[files.index(r, 0, view->rootIndex()).data().toString()] = files.index(r, 2, view->rootIndex()).data().toString();
    }
    return listed;
}

class FileDialogColumns : public ProgramTest {};

TEST_F(FileDialogColumns, FileOpenShowsEveryColumnWholeInEveryLanguageAndFont) {
    // The folder of the data file the user worked on last, with a list file, a file of another
    // type, an older model's file and a folder beside it.
    const fs::path jobs = folder_.path() / "Relais Nord";
    fs::create_directories(jobs / "Sicherungen");
    WriteFile(jobs / "Ortsverband Nord.rdt", 224'937);
    WriteFile(jobs / "Kanäle.CSV", 18'311);
    WriteFile(jobs / "Einsatzplan.txt", 1'517'004);
    WriteFile(jobs / "Altgerät K215.dcf", 65'536);
    const QFont systemFont = QApplication::font();

    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        std::filesystem::remove(SetupFilePath(paths_));
        Start(kLanguageLocales[l]);
        const LanguageTexts& texts = program_->texts();
        ASSERT_EQ(texts.LanguageId(), kLanguages[l].LanguageId) << kLanguageLocales[l];
        ASSERT_TRUE(WriteSetupKey(paths_, "LastFile", (jobs / "Ortsverband Nord.rdt").string(), notifier_, texts));
        const std::map<QString, QString> typeOf{{"Ortsverband Nord.rdt", Q(texts.GetLangText(99116, "OTHER"))},
                                                {"Altgerät K215.dcf", Q(texts.GetLangText(99121, "OTHER"))}};
        for (const char* font : {"", kWideFont}) {
            // The program's windows take the font chosen in Tools > Font; a file dialog draws in the
            // system's, here the wider one too.
            if (*font != '\0') {
                ChooseFont(font);
                QApplication::setFont(QFont(font, systemFont.pointSize()));
            }
            const std::string where = std::string(kLanguages[l].LanguageFileName) + (*font != '\0' ? std::string(", ") + font : "");
            std::vector<std::string> faults;
            int listsSeen = 0;
            WithModal([&] { Window().action("mnuFileOpen")->trigger(); }, [&](QWidget& modal) {
                auto* dialog = qobject_cast<QFileDialog*>(&modal);
                ASSERT_NE(dialog, nullptr) << where;
                for (int f = 0; f < 2; ++f) {
                    dialog->selectNameFilter(dialog->nameFilters().value(f));
                    const QString file = f == 0 ? "Ortsverband Nord.rdt" : "Altgerät K215.dcf";
                    // The folder is read in the background; its columns fit once it is.
                    const auto listedNames = [&] {
                        std::set<QString> names;
                        for (const auto& [name, type] : ListedTypes(*dialog)) names.insert(name);
                        return names;
                    };
                    const std::set<QString> expected{"Sicherungen", file};
                    static_cast<void>(QTest::qWaitFor([&] { return listedNames() == expected && CutColumns(*dialog).empty(); }, kHangGuardMs));
                    EXPECT_EQ(listedNames(), expected) << where;
                    const std::map<QString, QString> listed = ListedTypes(*dialog);
                    if (listed.count(file) != 0) {
                        EXPECT_EQ(listed.at(file).toStdString(), typeOf.at(file).toStdString()) << where << ": the type of " << file.toStdString();
                    }
                    for (const std::string& cut : CutColumns(*dialog)) faults.push_back(where + ", filter " + std::to_string(f + 1) + ": " + cut);
                    ++listsSeen;
                }
                if (dialog->width() > ScreenRoom(*dialog).width()) faults.push_back(where + ": wider than the screen leaves it");
                for (const std::string& fault : OffScreenFaults(*dialog)) faults.push_back(where + ": off screen, " + fault);
                if (kLanguages[l].LanguageId != 3) {
                    SaveScreenshot(*dialog, "file_open_" + std::to_string(kLanguages[l].LanguageId) + (*font != '\0' ? "_wide" : ""));
                }
            });
            EXPECT_EQ(listsSeen, 2) << where;
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
        }
        QApplication::setFont(systemFont);
    }
}

}  // namespace
}  // namespace k230r
