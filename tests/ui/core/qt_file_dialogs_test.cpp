#include "ui/core/qt_file_dialogs.h"

#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QTreeView>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "aprs/aprs_manager.h"
#include "link/auto_test.h"
#include "core/text/lang_text.h"
#include "support/hang_guard.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"
#include "ui/control_texts.h"
#include "tools/firmware/update_tool.h"
#include "tools/records/record_manager.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

TEST(QtFileDialogs, ShowsTheFiltersAndGivesTheChosenNameWithItsExtension) {
    EXPECT_EQ(QtNameFilters("Older files (*.dcf)|*.dcf"), QStringList{"Older files (*.dcf)"});
    EXPECT_EQ(QtNameFilters("Data|*.rdt;*.RDT"), QStringList{"Data (*.rdt *.RDT)"});

    TempFolder folder;
    QtFileDialogs dialogs(nullptr);
    struct Case {
        const char* typed;  // nullptr: Cancel
        const char* saved;
    };
    const Case cases[] = {
        {"chosen", "chosen.dcf"},
        {"Stand 17.12.2026", "Stand 17.12.2026.dcf"},
        {"K215 v1.2", "K215 v1.2.dcf"},
        {"old.DCF", "old.DCF"},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : "Cancel");
        QStringList filters;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            filters = dialog->nameFilters();
            if (c.typed == nullptr) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString((folder.path() / c.typed).string()));
            static_cast<QDialog*>(dialog)->accept();
        });

        const auto path = dialogs.ShowSave("Older files (*.dcf)|*.dcf", {});

        EXPECT_EQ(filters, QStringList{"Older files (*.dcf)"});
        if (c.saved != nullptr) {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, folder.path() / c.saved);
        } else {
            EXPECT_FALSE(path) << "Cancel gives no name";
        }
    }
}

namespace fs = std::filesystem;

// Every filter the program hands to the file dialogs, as its callers build them with the English
// texts, and the name filters Qt gets for it.
struct FilterCase {
    std::string filter;
    QStringList shown;
};

std::vector<FilterCase> ProgramFilters() {
    return {
        // Data files: File > Save, File > Open, the older model's export.
        {"Data Files (*.rdt)|*.rdt", {"Data Files (*.rdt)"}},
        {"Data Files (*.rdt)|*.rdt|K215AXE data file (*.dcf)|*.dcf", {"Data Files (*.rdt)", "K215AXE data file (*.dcf)"}},
        {"K215AXE data file (*.dcf)|*.dcf", {"K215AXE data file (*.dcf)"}},
        // Lists: export and import of one list, the contact lists with the downloaded database, .LST sets.
        {"Channels (*.CSV)|*.CSV;*.csv", {"Channels (*.CSV *.csv)"}},
        {"Talk Groups (*.CSV)|*.CSV;*.csv|Down Contact List (*.cgi)|*.cgi",
         {"Talk Groups (*.CSV *.csv)", "Down Contact List (*.cgi)"}},
        {"List File (*.LST)|*.LST;*.lst", {"List File (*.LST *.lst)"}},
        // The picture tool.
        {"Pictures (*.bmp;*.jpg)|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"Radio picture (*.bin)|*.bin", {"Radio picture (*.bin)"}},
        // The firmware window.
        {std::string(FirmwareUpdateTool::kPackageFilter), {"Program Update File (*.spi)"}},
        {std::string(FirmwareUpdateTool::kBlockFileFilter), {"程序文件或BMP图片 (*.bin *.bmp)"}},
        {std::string(FirmwareUpdateTool::kPackageSaveFilter), {"编程设计文件 (*.spi)"}},
        {std::string(FirmwareUpdateTool::kBinFileFilter), {"Bin文件 (*.bin)"}},
        // Received APRS records, voice records, the production-frequency export.
        {kAprsDatFilter, {"data file (*.dat *.DAT)"}},
        {kAprsCsvFilter, {"(*.CSV *.csv)"}},
        {std::string(kRecordFileFilter), {"Record File (*.mp3)"}},
        {kAutoTestFileFilter, {"电调生产频 (*.EPM)"}},
    };
}

// The file names in the folder the dialog shows, as its list shows them; waits until the folder
// has been read (Qt reads it in the background, all of a small folder at once).
std::set<QString> Listed(QFileDialog& dialog, const std::set<QString>& expected) {
    auto* view = dialog.findChild<QListView*>("listView");
    if (view == nullptr) {
        ADD_FAILURE() << "the dialog is not Qt's own";
        return {};
    }
    std::set<QString> listed;
    const auto read = [&] {
        listed.clear();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r) listed.insert(view->model()->index(r, 0, root).data().toString());
        return listed == expected;
    };
    static_cast<void>(QTest::qWaitFor(read, kHangGuardMs));
    return listed;
}

// Runs `show` (which opens one file dialog) with `act` on the dialog once it is up.
template <class Show>
auto WithDialog(Show show, const std::function<void(QFileDialog&)>& act) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open: " << dialog->selectedFiles().join(", ").toStdString();
            dialog->reject();
        }
    });
    return show();
}

TEST(QtFileDialogs, EveryFilterOfTheProgramShowsItsFilesAndNoOthers) {
    for (const FilterCase& c : ProgramFilters()) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtNameFilters(c.filter), c.shown);

        // One file of each pattern, and one that no filter takes.
        TempFolder folder;
        const std::vector<FileFilter> filters = SplitFileFilter(c.filter);
        std::vector<std::set<QString>> expected;
        for (const FileFilter& f : filters) {
            expected.emplace_back();
            for (const std::string& pattern : FilterPatterns(f)) {
                const std::string name = "file" + pattern.substr(1);
                std::ofstream(folder.path() / name) << "x";
                expected.back().insert(QString::fromStdString(name));
            }
        }
        std::ofstream(folder.path() / "other.txt") << "x";

        QtFileDialogs dialogs(nullptr);
        dialogs.startFolder = [&] { return folder.path(); };
        std::vector<std::set<QString>> listed;
        WithDialog([&] { return dialogs.ShowOpen(c.filter); },
                   [&](QFileDialog& dialog) {
                       for (std::size_t i = 0; i < filters.size(); ++i) {
                           dialog.selectNameFilter(dialog.nameFilters().value(static_cast<qsizetype>(i)));
                           listed.push_back(Listed(dialog, expected[i]));
                           if (c.filter.rfind("Pictures", 0) == 0) SaveScreenshot(dialog, "open_pictures");
                       }
                       dialog.reject();
                   });
        EXPECT_EQ(listed, expected);
    }
}

// A name typed in each Save without its filter's extension gets it, and the file is then listed
// and taken by the Open that reads it (none for the files the program only writes).
TEST(QtFileDialogs, EverySaveNamesItsFileSoThatItsOpenFindsIt) {
    struct SaveCase {
        std::string save, open, extension;
    };
    const std::vector<FilterCase> all = ProgramFilters();
    const auto filter = [&](std::size_t i) { return all.at(i).filter; };
    const SaveCase cases[] = {
        {filter(0), filter(1), ".rdt"},   // data file
        {filter(2), filter(1), ".dcf"},   // older model's export, opened by File > Open
        {filter(3), filter(3), ".CSV"},   // one list
        {"Talk Groups (*.CSV)|*.CSV;*.csv", filter(4), ".CSV"},
        {filter(5), filter(5), ".LST"},   // list of list files
        {filter(7), filter(7), ".bin"},   // picture
        {filter(10), filter(8), ".spi"},  // firmware package
        {filter(11), filter(9), ".bin"},  // firmware binary
        {filter(12), filter(12), ".dat"}, // APRS records
        {filter(13), "", ".CSV"},         // APRS export
        {filter(14), "", ".mp3"},         // a voice record
        {filter(15), "", ".EPM"},         // production frequencies
        {"Everything (*.*)|*.*", "", ""},
    };
    // Dots in a name are the name's own: a date as German and Russian users write it, a version.
    const std::string typedNames[] = {"saved", "Stand 17.12.2026", "Radio v1.2 final"};
    for (const SaveCase& c : cases) {
        for (const std::string& typed : typedNames) {
            SCOPED_TRACE(c.save + ": " + typed);
            TempFolder folder;
            QtFileDialogs dialogs(nullptr);
            dialogs.startFolder = [&] { return folder.path(); };
            const auto saved = WithDialog([&] { return dialogs.ShowSave(c.save, {}); },
                                          [&](QFileDialog& dialog) {
                                              auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
                                              ASSERT_NE(name, nullptr);
                                              QTest::keyClicks(name, Q(typed));
                                              static_cast<QDialog&>(dialog).accept();
                                          });
            ASSERT_TRUE(saved);
            EXPECT_EQ(*saved, folder.path() / (typed + c.extension));
            if (c.open.empty()) continue;

            std::ofstream(*saved) << "x";
            const auto opened = WithDialog([&] { return dialogs.ShowOpen(c.open); },
                                           [&](QFileDialog& dialog) {
                                               const QString file = QString::fromStdString(saved->filename().string());
                                               for (const QString& f : dialog.nameFilters()) {
                                                   if (f.contains(Q("*" + c.extension))) dialog.selectNameFilter(f);
                                               }
                                               EXPECT_EQ(Listed(dialog, {file}), std::set<QString>{file});
                                               QTest::keyClicks(dialog.findChild<QLineEdit*>("fileNameEdit"), file);
                                               static_cast<QDialog&>(dialog).accept();
                                           });
            EXPECT_EQ(opened, *saved);
        }
    }
}

// A pasted name's trailing blanks are not kept, and a name that ends in a dot takes the
// extension after that dot: the dialog gives the file the save writes.
TEST(QtFileDialogs, ATypedNameLosesTheBlanksAtItsEndAndTakesTheExtensionAfterItsDot) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"radio.rdt ", "radio.rdt"}, {"radio.", "radio.rdt"}, {"Stand 17.12. ", "Stand 17.12.rdt"}};
    TempFolder folder;
    QtFileDialogs dialogs(nullptr);
    dialogs.startFolder = [&] { return folder.path(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto saved = WithDialog([&] { return dialogs.ShowSave("Data Files (*.rdt)|*.rdt", {}); },
                                      [&](QFileDialog& dialog) {
                                          auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
                                          ASSERT_NE(name, nullptr);
                                          QTest::keyClicks(name, c.typed);
                                          static_cast<QDialog&>(dialog).accept();
                                      });
        EXPECT_EQ(saved, folder.path() / c.saved);
    }
}

// Qt asks whether to replace a file of the name it is given: the name with the extension the save
// adds, so that a file named as typed is no cause to ask, and one of the name the save writes is.
// No leaves the dialog open with that name.
TEST(QtFileDialogs, AsksWhetherToReplaceTheFileTheSaveWrites) {
    const std::string typed = "Stand 17.12.2026";
    const std::string written = typed + ".rdt";
    struct Case {
        std::string existing;
        QMessageBox::StandardButton answer;  // NoButton: no question is expected
        bool saved;
    };
    const Case cases[] = {
        {typed, QMessageBox::NoButton, true},
        {"Stand 17.12.2026.RDT", QMessageBox::NoButton, true},  // another file on Linux
        {written, QMessageBox::Yes, true},
        {written, QMessageBox::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing + " " + std::to_string(static_cast<int>(c.answer)));
        TempFolder folder;
        std::ofstream(folder.path() / c.existing) << "older";
        QtFileDialogs dialogs(nullptr);
        dialogs.startFolder = [&] { return folder.path(); };
        QString asked;
        QString left;
        const auto saved = WithDialog([&] { return dialogs.ShowSave("Data Files (*.rdt)|*.rdt", {}); },
                                      [&](QFileDialog& dialog) {
                                          auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
                                          ASSERT_NE(name, nullptr);
                                          QTest::keyClicks(name, Q(typed));
                                          QTimer answer;
                                          answer.setSingleShot(true);
                                          QObject::connect(&answer, &QTimer::timeout, [&] {
                                              auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                                              if (box == nullptr) return;
                                              asked = box->text();
                                              QAbstractButton* button = box->button(c.answer);
                                              if (button == nullptr) button = box->button(QMessageBox::No);
                                              ASSERT_NE(button, nullptr);
                                              button->click();
                                          });
                                          answer.start(0);
                                          static_cast<QDialog&>(dialog).accept();
                                          if (dialog.isVisible()) {
                                              left = name->text();
                                              dialog.reject();
                                          }
                                      });
        if (c.answer == QMessageBox::NoButton) {
            EXPECT_EQ(U8(asked), "") << "asked to replace a file the save does not write";
        } else {
            EXPECT_TRUE(asked.contains(Q(written))) << U8(asked);
        }
        EXPECT_EQ(saved.has_value(), c.saved);
        if (saved) EXPECT_EQ(*saved, folder.path() / written);
        if (!c.saved) EXPECT_EQ(U8(left), written);
    }
}

// The detail list of the dialog: its rows' names and types, once the folder is read.
std::map<std::string, std::string> ListedTypes(QFileDialog& dialog, std::size_t count) {
    std::map<std::string, std::string> listed;
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view == nullptr) {
        ADD_FAILURE() << "the dialog has no detail list";
        return listed;
    }
    const auto read = [&] {
        listed.clear();
        const QAbstractItemModel& files = *view->model();
        for (int r = 0; r < files.rowCount(view->rootIndex()); ++r) {
            listed[files.index(r, 0, view->rootIndex()).data().toString().toStdString()] =
                files.index(r, 2, view->rootIndex()).data().toString().toStdString();
        }
        return listed.size() == count;
    };
    static_cast<void>(QTest::qWaitFor(read, kHangGuardMs));
    return listed;
}

// Under each filter of the program a file is typed by its own name: the program's own kinds by
// their extension whichever filter offers them (a CSV is a list file under Channels as under
// Talk Groups), any other file as the system names it. Only the name counts: a file whose bytes
// say otherwise is named alike.
TEST(QtFileDialogs, AFileIsTypedByItsOwnNameWhicheverFilterOffersIt) {
    const QMimeDatabase mimes;
    const LanguageTexts english(ShippedTexts(), {1, "english.ini"});
    for (const FilterCase& c : ProgramFilters()) {
        SCOPED_TRACE(c.filter);
        const std::vector<FileFilter> filters = SplitFileFilter(c.filter);
        TempFolder folder;
        std::map<std::string, std::string> expected;
        const FileListWords words = FileListWordsOf(english);
        for (const std::string& pattern : FilterPatterns(filters.front())) {
            const std::string name = "file" + pattern.substr(1);
            std::ofstream(folder.path() / name) << "%PDF-1.4\n";
            const std::string own = FileTypeOf(words, name);
            expected[name] = own.empty() ? mimes.mimeTypeForFile(Q(name), QMimeDatabase::MatchExtension).comment().toStdString() : own;
        }
        QtFileDialogs dialogs(nullptr);
        dialogs.startFolder = [&] { return folder.path(); };
        dialogs.words = [&] { return FileListWordsOf(english); };
        std::map<std::string, std::string> listed;
        WithDialog([&] { return dialogs.ShowOpen(c.filter); },
                   [&](QFileDialog& dialog) {
                       listed = ListedTypes(dialog, expected.size());
                       dialog.reject();
                   });
        EXPECT_EQ(listed, expected);
    }
}

// A user's resizing stays while the program runs: the next dialog opens as large as the last one
// closed, and the column the user dragged keeps its width while the others fit what they show.
// The program started anew fits them all again.
TEST(QtFileDialogs, AUsersSizeAndColumnStayForTheNextDialogWhileTheProgramRuns) {
    TempFolder folder;
    std::ofstream(folder.path() / "Ortsverband Nord.rdt") << "data";
    constexpr int kType = 2;
    struct Seen {
        QSize size;
        std::vector<int> columns;
    };
    // Opens File > Open's kind of dialog, notes what it shows, then lets `act` change it.
    const auto open = [&](QtFileDialogs& dialogs, const std::function<void(QFileDialog&, QTreeView&)>& act) {
        Seen seen;
        WithDialog([&] { return dialogs.ShowOpen("Data Files (*.rdt)|*.rdt"); },
                   [&](QFileDialog& dialog) {
                       auto* view = dialog.findChild<QTreeView*>("treeView");
                       ASSERT_NE(view, nullptr);
                       ListedTypes(dialog, 1);
                       QApplication::processEvents();
                       seen.size = dialog.size();
                       for (int c = 0; c < view->header()->count(); ++c) seen.columns.push_back(view->header()->sectionSize(c));
                       if (act) act(dialog, *view);
                       dialog.reject();
                   });
        return seen;
    };
    // The type column's right edge dragged 60 px to the right, and the window made larger.
    const auto resize = [](QFileDialog& dialog, QTreeView& view) {
        QHeaderView& header = *view.header();
        QWidget& handles = *header.viewport();
        const QPoint edge(header.sectionViewportPosition(kType) + header.sectionSize(kType) - 1, header.height() / 2);
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, handles.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(&handles, &event);
        };
        send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
        send(QEvent::MouseMove, edge + QPoint(30, 0), Qt::LeftButton);
        send(QEvent::MouseMove, edge + QPoint(60, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, edge + QPoint(60, 0), Qt::NoButton);
        dialog.resize(dialog.size() + QSize(80, 50));
        QApplication::processEvents();
    };

    QtFileDialogs running(nullptr);
    running.startFolder = [&] { return folder.path(); };
    const Seen first = open(running, resize);
    const Seen next = open(running, {});
    QtFileDialogs restarted(nullptr);
    restarted.startFolder = [&] { return folder.path(); };
    const Seen anew = open(restarted, {});

    const auto wh = [](QSize s) { return std::pair(s.width(), s.height()); };
    ASSERT_EQ(first.columns.size(), 4u);
    EXPECT_EQ(wh(next.size), wh(first.size + QSize(80, 50)));
    std::vector<int> dragged = first.columns;
    dragged[kType] += 60;
    EXPECT_EQ(next.columns, dragged);
    EXPECT_EQ(anew.columns, first.columns);
    EXPECT_EQ(wh(anew.size), wh(first.size));
}

// A name too long for the screen takes what the window has left once the size, type and date
// show whole; the window takes the screen's room and no more.
TEST(QtFileDialogs, ANameTooLongForTheScreenLeavesItsSizeTypeAndDateWhole) {
    TempFolder folder;
    const std::string name = "Ortsverband Nord " + std::string(200, 'W') + ".rdt";
    std::ofstream(folder.path() / name) << std::string(224'937, 'x');
    ASSERT_TRUE(fs::exists(folder.path() / name));
    QtFileDialogs dialogs(nullptr);
    dialogs.startFolder = [&] { return folder.path(); };
    WithDialog([&] { return dialogs.ShowSave("Data Files (*.rdt)|*.rdt", "new.rdt"); },
               [&](QFileDialog& dialog) {
                   auto* view = dialog.findChild<QTreeView*>("treeView");
                   ASSERT_NE(view, nullptr);
                   ListedTypes(dialog, 1);
                   const QModelIndex file = view->model()->index(0, 0, view->rootIndex());
                   const auto cut = [&](int column) { return CutItemText(*view, file.siblingAtColumn(column)); };
                   const QHeaderView& header = *view->header();
                   const auto shown = [&] { return header.sectionViewportPosition(3) + header.sectionSize(3) <= view->viewport()->width(); };
                   static_cast<void>(QTest::qWaitFor([&] { return shown() && cut(1).empty() && cut(2).empty() && cut(3).empty(); }, kHangGuardMs));
                   EXPECT_EQ(dialog.width(), ScreenRoom(dialog).width());
                   EXPECT_NE(cut(0), "") << "the name shows whole";
                   for (int column = 1; column < 4; ++column) EXPECT_EQ(cut(column), "") << "column " << column + 1;
                   EXPECT_TRUE(shown()) << "the date's column ends past the list's edge";
                   dialog.reject();
               });
}

// Ends the test program when it is still alive after `limit`: a dialog that blocks the program's
// thread would otherwise hold the test until its time runs out.
class HangGuard {
public:
    explicit HangGuard(std::chrono::seconds limit)
        : watcher_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fputs("the file dialog hung\n", stderr);
                  std::_Exit(1);
              }
          }) {}
    ~HangGuard() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;
};

// Typing a folder into the name box lists it (the name box completes from it) without opening any
// file there: a FIFO, whose reader waits for a writer, and /proc, whose kmsg (readable by root)
// waits for the kernel's next message. A program that waited on one of them would not end: the
// guard ends the run.
TEST(QtFileDialogs, ListATypedFolderWithoutReadingItsFiles) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "radio.rdt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    std::ofstream(folder.path() / "notes") << "text";
    std::vector<std::pair<fs::path, std::string>> places{{folder.path(), "n"}};
    if (::access("/proc/kmsg", R_OK) == 0) places.emplace_back("/proc", "km");

    const HangGuard guard(kHangGuard);
    QtFileDialogs dialogs(nullptr);
    for (const auto& [folderShown, typedStart] : places) {
        const fs::path place = folderShown;
        const std::string start = typedStart;
        for (const bool save : {false, true}) {
            SCOPED_TRACE(place.string() + (save ? ", save" : ", open"));
            int completions = 0;
            WithDialog([&] { return save ? dialogs.ShowSave("All (*)|*", {}) : dialogs.ShowOpen("All (*)|*"); },
                       [&](QFileDialog& dialog) {
                           auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
                           ASSERT_NE(name, nullptr);
                           ASSERT_NE(name->completer(), nullptr);
                           name->setFocus();
                           QTest::keyClicks(name, Q(place.string() + "/"));
                           const QAbstractItemModel* listed = name->completer()->completionModel();
                           static_cast<void>(QTest::qWaitFor([&] { return listed->rowCount() > 0; }, kHangGuardMs));
                           QTest::keyClicks(name, Q(start));
                           completions = listed->rowCount();
                           dialog.reject();
                       });
            EXPECT_GE(completions, 1) << "the name box completes from the folder";
        }
    }
}

}  // namespace
}  // namespace k230r
