// A file saved under a name with dots in it (a date as German and Russian users write it, a
// version) keeps its type's extension, and the dialog that opens that kind of file lists it: the
// data file, the older model's export, each list and the whole set of lists, in every language,
// typed as a user types them in the windows.
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/platform/setup_keys.h"
#include "exchange/list_kinds.h"
#include "support/hang_guard.h"
#include "ui/core/ui_services.h"
#include "ui/shell/program_fixture.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// The names typed: a date written with dots and a version.
const char* const kTypedNames[] = {"Stand 17.12.2026", "Radio v1.2 final"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
    return files;
}

// The names the dialog's list shows under its filter `filter`, once it has read the folder: every
// file one of the filter's patterns takes in any letter case, as Qt's list takes them.
std::set<std::string> ListedUnder(QFileDialog& dialog, int filter, const fs::path& folder) {
    const QString name = dialog.nameFilters().value(filter);
    dialog.selectNameFilter(name);
    const QStringList patterns = name.mid(name.lastIndexOf('(') + 1).chopped(1).split(' ', Qt::SkipEmptyParts);
    std::set<std::string> expected;
    for (const std::string& file : FilesIn(folder)) {
        for (const QString& p : patterns) {
            if (PatternTakes(Lower(U8(p)), Lower(file))) expected.insert(file);
        }
    }
    std::set<std::string> listed;
    auto* view = dialog.findChild<QListView*>("listView");
    if (view == nullptr) {
        ADD_FAILURE() << "the dialog is not Qt's own";
        return listed;
    }
    const auto read = [&] {
        listed.clear();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r) listed.insert(U8(view->model()->index(r, 0, root).data().toString()));
        return listed == expected;
    };
    if (!QTest::qWaitFor(read, kHangGuardMs)) {
        std::string shown;
        for (const std::string& file : listed) shown += " \"" + file + "\"";
        ADD_FAILURE() << "the list under " << U8(name) << " shows" << shown << " (" << expected.size() << " expected)";
    }
    return listed;
}

// What became of one name typed in one save: the file written, and whether the open dialog of its
// kind lists it.
struct Outcome {
    std::string save;
    std::string typed;
    std::string written;  // "" when none was
    bool hasExtension = false;
    bool listed = false;
};

class SavedFileNames : public ProgramTest {
protected:
    // A program started in `locale` with a new data set, whose dialogs open in `folder`, the one
    // of the data file the user worked on last.
    void StartIn(const char* locale, const fs::path& folder) {
        fs::create_directories(folder);
        fs::remove(SetupFilePath(paths_));
        Start(locale);
        ASSERT_TRUE(WriteSetupKey(paths_, "LastFile", (folder / "radio.rdt").string(), notifier_, program_->texts()));
    }

    // Types `name` in the save dialog that `open` shows, open in `folder`, and saves. Every name is
    // new there: a question whether to replace a file is answered No, and fails the test.
    void SaveAs(const std::function<void()>& open, const fs::path& folder, const std::string& name) {
        const std::string shown = WithModal(open, [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr) << "no file dialog";
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->clear();
            EXPECT_EQ(fs::path(U8(dialog->directory().absolutePath())), folder);
            QTest::keyClicks(edit, Q(name));
            QTimer question;
            question.setSingleShot(true);
            QObject::connect(&question, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) return;
                ADD_FAILURE() << "asked: " << U8(box->text());
                box->button(QMessageBox::No)->click();
            });
            question.start(0);
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_NE(shown, "") << "no dialog for " << name;
    }

    // Runs `act` in the window of list files (window::kImport or window::kExport) as its menu
    // entry opens it (or as the entry would, in an edition that leaves it off).
    void InListWindow(const char* entry, const char* window, const std::function<void(QWidget&)>& act) {
        QAction* action = Window().action(entry);
        const std::string opened = WithModal(
            [&] {
                if (action != nullptr && action->isEnabled()) {
                    action->trigger();
                } else {
                    Window().OpenWindow(window);
                }
            },
            act);
        EXPECT_EQ(opened, window);
    }

    // Clicks `button` of `window` and hands the file dialog it shows to `act`.
    void WithFileDialog(QWidget& window, const QString& button, const std::function<void(QFileDialog&)>& act) {
        auto* b = window.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << U8(button);
        WithModal([b] { b->click(); }, [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr) << "no file dialog from " << U8(button);
            act(*dialog);
            dialog->reject();
        });
    }
};

// The file a save of the name `typed` wrote in `folder` (where `before` were), and whether it is
// `expected`.
Outcome Written(std::string save, std::string typed, const std::set<std::string>& before, const fs::path& folder,
                const std::string& expected) {
    Outcome o;
    o.save = std::move(save);
    o.typed = std::move(typed);
    for (const std::string& file : FilesIn(folder)) {
        if (before.count(file) == 0 && file.rfind(o.typed, 0) == 0) o.written = file;
    }
    o.hasExtension = o.written == expected;
    return o;
}

TEST_F(SavedFileNames, ANameWithDotsKeepsItsTypesExtensionAndItsOpenDialogListsIt) {
    std::size_t outcomes = 0;
    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        const std::string language(kLanguages[l].LanguageFileName);
        SCOPED_TRACE(language);
        const fs::path folder = folder_.path() / ("saved " + language);
        StartIn(kLanguageLocales[l], folder);
        std::vector<Outcome> table;
        for (const std::string typed : kTypedNames) {
            SCOPED_TRACE(typed);
            // Each save under a name of its own, so that no save meets another's file.
            const std::string older = "K215 " + typed;
            const std::string all = "All " + typed;
            const auto listName = [&](int kind) { return std::to_string(kind) + " " + typed; };

            // File > Save As, and the older model's export: File > Open's two filters.
            auto before = FilesIn(folder);
            SaveAs([&] { Window().action("mnuFileSaveAs")->trigger(); }, folder, typed);
            Outcome dataFile = Written("File > Save As", typed, before, folder, typed + ".rdt");
            before = FilesIn(folder);
            SaveAs([&] { program_->ToolExportOldModel(); }, folder, older);
            Outcome olderFile = Written("Tools > older model's export", older, before, folder, older + ".dcf");
            WithModal([&] { Window().action("mnuFileOpen")->trigger(); }, [&](QWidget& modal) {
                auto* dialog = qobject_cast<QFileDialog*>(&modal);
                ASSERT_NE(dialog, nullptr);
                dataFile.listed = ListedUnder(*dialog, 0, folder).count(dataFile.written) == 1;
                olderFile.listed = ListedUnder(*dialog, 1, folder).count(olderFile.written) == 1;
                dialog->reject();
            });
            table.push_back(dataFile);
            table.push_back(olderFile);

            // Tools > Export: each list under its own name, then the whole set.
            before = FilesIn(folder);
            InListWindow("MnuToolOut", window::kExport, [&](QWidget& w) {
                for (int kind = 0; kind < kListFileKinds; ++kind) {
                    SaveAs([&] { w.findChild<QPushButton*>(QString("Command1_%1").arg(kind))->click(); }, folder, listName(kind));
                }
                w.findChild<QPushButton*>("Command_Export")->click();
            });
            std::vector<Outcome> lists;
            for (int kind = 0; kind < kListFileKinds; ++kind) {
                lists.push_back(Written("Tools > Export > list " + std::to_string(kind), listName(kind), before, folder,
                                        listName(kind) + ".CSV"));
            }
            before = FilesIn(folder);
            InListWindow("MnuToolOut", window::kExport, [&](QWidget& w) {
                SaveAs([&] { w.findChild<QPushButton*>("Command_List")->click(); }, folder, all);
            });
            Outcome set = Written("Tools > Export > all lists", all, before, folder, all + ".LST");

            // Tools > Import: each list's button, and the whole set's.
            InListWindow("MnuToolIn", window::kImport, [&](QWidget& w) {
                for (int kind = 0; kind < kListFileKinds; ++kind) {
                    WithFileDialog(w, QString("CommandButton1_%1").arg(kind), [&](QFileDialog& dialog) {
                        Outcome& o = lists[static_cast<std::size_t>(kind)];
                        o.listed = ListedUnder(dialog, 0, folder).count(o.written) == 1;
                    });
                }
                WithFileDialog(w, "Command_List", [&](QFileDialog& dialog) {
                    set.listed = ListedUnder(dialog, 0, folder).count(set.written) == 1;
                });
            });
            table.insert(table.end(), lists.begin(), lists.end());
            table.push_back(set);
        }
        for (const Outcome& o : table) {
            std::cout << language << " | " << o.save << " | \"" << o.typed << "\" -> \"" << o.written << "\" | "
                      << (o.hasExtension ? "extension" : "NO EXTENSION") << " | " << (o.listed ? "listed" : "NOT LISTED") << "\n";
            EXPECT_TRUE(o.hasExtension) << o.save << ": \"" << o.typed << "\" saved as \"" << o.written << "\"";
            EXPECT_TRUE(o.listed) << o.save << ": \"" << o.written << "\" is not listed by its open dialog";
        }
        outcomes += table.size();
    }
    EXPECT_EQ(outcomes, kLanguages.size() * std::size(kTypedNames) * (3 + kListFileKinds));
}

}  // namespace
}  // namespace k230r
