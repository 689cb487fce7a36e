// What the file dialogs' lists say, as a user reads it in each language: dates with no letter Qt
// left unwritten, sizes and folders in the program's words with each language's plural forms, and
// a file's type from its own name, the same in every dialog of the program.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/platform/setup_keys.h"
#include "support/hang_guard.h"
#include "ui/core/ui_services.h"
#include "ui/shell/program_fixture.h"
#include "ui/ui_harness.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// A file of `bytes` bytes, last changed on 15 December 2026 at `time`.
void WriteFile(const fs::path& file, std::size_t bytes, QTime time) {
    std::ofstream(file, std::ios::binary) << std::string(bytes, '%');
    QFile written(QString::fromStdString(file.string()));
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    ASSERT_TRUE(written.setFileTime(QDateTime(QDate(2026, 12, 15), time), QFileDevice::FileModificationTime));
}

// A row of the dialog's detail list.
struct Row {
    QString size, type, date;
};

// The rows of the detail list by name, once `count` names are there.
std::map<QString, Row> Rows(QFileDialog& dialog, std::size_t count) {
    std::map<QString, Row> rows;
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view == nullptr) {
        ADD_FAILURE() << "the dialog has no detail list";
        return rows;
    }
    const auto read = [&] {
        rows.clear();
        const QAbstractItemModel& files = *view->model();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < files.rowCount(root); ++r) {
            const auto cell = [&](int c) { return files.index(r, c, root).data().toString(); };
            rows[cell(0)] = {cell(1), cell(2), cell(3)};
        }
        return rows.size() == count;
    };
    static_cast<void>(QTest::qWaitFor(read, kHangGuardMs));
    return rows;
}

class FileDialogWords : public ProgramTest {
public:
    using ProgramTest::Window;
    using ProgramTest::WithModal;

protected:
    // The folder File > Open starts in: the one of the data file the user worked on last.
    void OpenIn(const fs::path& folder) {
        std::filesystem::remove(SetupFilePath(paths_));
        ASSERT_TRUE(WriteSetupKey(paths_, "LastFile", (folder / "radio.rdt").string(), notifier_, program_->texts()));
    }
};

struct Dated {
    const char* name;
    std::size_t bytes;
    QTime time;
};
const Dated kDated[] = {
    {"b0.rdt", 0, QTime(0, 0)},   {"b1.rdt", 1, QTime(9, 5)},   {"b2.rdt", 2, QTime(15, 30)},
    {"b5.rdt", 5, QTime(0, 0)},   {"b21.rdt", 21, QTime(9, 5)}, {"b1500.rdt", 1500, QTime(15, 30)},
};

// The size of each file above, and a folder's type, in each language as the list must show them.
struct LanguageWords {
    int languageId;
    std::vector<std::string> sizes;  // in the order of kDated
    std::string folder;
};
const LanguageWords kWords[] = {
    {1, {"0 bytes", "1 byte", "2 bytes", "5 bytes", "21 bytes", "1.46 KiB"}, "Folder"},
    {2, {"0 字节", "1 字节", "2 字节", "5 字节", "21 字节", "1.46 KiB"}, "文件夹"},
    {3, {"0 位元組", "1 位元組", "2 位元組", "5 位元組", "21 位元組", "1.46 KiB"}, "資料夾"},
    {4, {"0 Bytes", "1 Byte", "2 Bytes", "5 Bytes", "21 Bytes", "1,46 KiB"}, "Ordner"},
    {5, {"0 байт", "1 байт", "2 байта", "5 байт", "21 байт", "1,46 КиБ"}, "Папка"},
};

TEST_F(FileDialogWords, DatesSizesAndFoldersReadAsEachLanguageWritesThem) {
    const fs::path jobs = folder_.path() / "Relais Nord";
    fs::create_directories(jobs / "Sicherungen");
    for (const Dated& d : kDated) WriteFile(jobs / d.name, d.bytes, d.time);
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));

    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        Start(kLanguageLocales[l]);
        const int language = program_->texts().LanguageId();
        ASSERT_EQ(language, kLanguages[l].LanguageId);
        const LanguageWords& words = kWords[l];
        ASSERT_EQ(words.languageId, language);
        OpenIn(jobs);
        std::map<QString, Row> rows;
        WithModal([&] { Window().action("mnuFileOpen")->trigger(); },
                  [&](QWidget& modal) {
                      auto* dialog = qobject_cast<QFileDialog*>(&modal);
                      ASSERT_NE(dialog, nullptr);
                      rows = Rows(*dialog, std::size(kDated) + 1);
                      SaveScreenshot(*dialog, "file_words_" + std::to_string(language));
                  });
        SCOPED_TRACE(kLanguages[l].LanguageFileName);
        ASSERT_EQ(rows.size(), std::size(kDated) + 1);
        EXPECT_EQ(rows["Sicherungen"].type.toStdString(), words.folder);
        EXPECT_EQ(rows["Sicherungen"].size.toStdString(), "");

        // The day period in the locale's words, or a 24-hour clock.
        const QLocale shown;
        for (std::size_t f = 0; f < std::size(kDated); ++f) {
            const Dated& d = kDated[f];
            const Row& row = rows[d.name];
            std::cout << kLanguages[l].LanguageFileName << "  " << d.name << "  " << row.size.toStdString() << "  "
                      << row.type.toStdString() << "  " << row.date.toStdString() << "\n";
            EXPECT_EQ(row.size.toStdString(), words.sizes[f]) << d.name;
            ASSERT_TRUE(row.date.contains(QStringLiteral("15")) && row.date.contains(QStringLiteral("26"))) << row.date.toStdString();
            if (language == 2 || language == 3) EXPECT_FALSE(row.date.contains(latin)) << row.date.toStdString();
            QString rest = row.date;
            rest.remove(shown.amText(), Qt::CaseInsensitive).remove(shown.pmText(), Qt::CaseInsensitive);
            EXPECT_FALSE(rest.contains(latin)) << "a letter of the pattern: " << row.date.toStdString();
            const int hour = d.time.hour();
            const QString minutes = QStringLiteral(":%1").arg(d.time.minute(), 2, 10, QLatin1Char('0'));
            const bool dayClock = row.date.contains(QString::number(hour) + minutes);
            const QString period = hour < 12 ? shown.amText() : shown.pmText();
            const bool periodInWords = !period.isEmpty() && row.date.contains(period) &&
                                       row.date.contains(QString::number(hour % 12 == 0 ? 12 : hour % 12) + minutes);
            EXPECT_TRUE(dayClock || periodInWords) << row.date.toStdString();
        }
        if (shown.name() == QStringLiteral("zh_TW")) {
            EXPECT_EQ(rows["b0.rdt"].date.toStdString(), "2026/12/15 上午12:00");
            EXPECT_EQ(rows["b1.rdt"].date.toStdString(), "2026/12/15 上午9:05");
            EXPECT_EQ(rows["b2.rdt"].date.toStdString(), "2026/12/15 下午3:30");
        }
    }
}

// Every file dialog of the program, opened as a user opens it, with `act` on the file dialog.
struct DialogOpening {
    std::string label;
    std::function<void(FileDialogWords&, const std::function<void(QFileDialog&)>&)> open;
};

// Clicks `button` of the window `window` opens from the menu entry `entry` (or, when the edition
// leaves the entry off, as the entry would), and hands the file dialog it shows to `act`.
DialogOpening FromWindow(std::string label, const char* entry, const char* window, const char* button) {
    return {std::move(label), [entry, window, button](FileDialogWords& t, const std::function<void(QFileDialog&)>& act) {
                QAction* action = t.Window().action(entry);
                const std::string opened = t.WithModal(
                    [&] {
                        if (action != nullptr && action->isEnabled()) {
                            action->trigger();
                        } else {
                            t.Window().OpenWindow(window);
                        }
                    },
                    [&](QWidget& w) {
                        auto* b = w.findChild<QPushButton*>(button);
                        ASSERT_NE(b, nullptr) << button;
                        t.WithModal([b] { b->click(); }, [&](QWidget& modal) {
                            auto* dialog = qobject_cast<QFileDialog*>(&modal);
                            ASSERT_NE(dialog, nullptr) << "no file dialog from " << button;
                            act(*dialog);
                        });
                    });
                EXPECT_EQ(opened, window);
            }};
}

std::vector<DialogOpening> ProgramFileDialogs() {
    const auto fromMenu = [](std::string label, const char* entry) {
        return DialogOpening{std::move(label), [entry](FileDialogWords& t, const std::function<void(QFileDialog&)>& act) {
                                 t.WithModal([&] { t.Window().action(entry)->trigger(); }, [&](QWidget& modal) {
                                     auto* dialog = qobject_cast<QFileDialog*>(&modal);
                                     ASSERT_NE(dialog, nullptr) << entry;
                                     act(*dialog);
                                 });
                             }};
    };
    return {
        fromMenu("File > Open", "mnuFileOpen"),
        fromMenu("File > Save As", "mnuFileSaveAs"),
        FromWindow("Import > Zones", "MnuToolIn", window::kImport, "CommandButton1_2"),
        FromWindow("Import > Talk Groups", "MnuToolIn", window::kImport, "CommandButton1_5"),
        FromWindow("Import > All Lists", "MnuToolIn", window::kImport, "Command_List"),
        FromWindow("Export > Channels", "MnuToolOut", window::kExport, "Command1_0"),
        FromWindow("Export > All Lists", "MnuToolOut", window::kExport, "Command_List"),
        FromWindow("Boot Picture > Open Picture", "MnuToolBootImage", window::kPicture, "Command_OpenPic"),
        FromWindow("Boot Picture > Open .bin", "MnuToolBootImage", window::kPicture, "Command_OpenBin"),
        FromWindow("Boot Picture > Save .bin", "MnuToolBootImage", window::kPicture, "Command_SaveBin"),
        FromWindow("Firmware Update > Open", "MnuToolUpdate", window::kUpdate, "CommandOpenSave"),
    };
}

// The files of the table below, and the texts of their types where they are the program's own
// (0: the system's type).
struct TypedFile {
    const char* name;
    long textId;
    const char* english;
};
constexpr TypedFile kTypedFiles[] = {
    {"radio.rdt", 99116, "Data Files"},
    {"Lists.LST", 29104, "List File"},
    {"Zones.CSV", 99150, "CSV list"},
    {"contacts.csv", 99150, "CSV list"},
    {"Altgerät K215.dcf", 99121, "K215AXE data file"},
    {"logo.bin", 30511, "Radio picture"},
    {"K230R_V101.spi", 99151, "Firmware update package"},
    {"aprs.dat", 31000, "Received APRS Records"},
    {"user.cgi", 99152, "Downloaded contact list"},
    {"notes.txt", 0, nullptr},
    {"Einsatzplan", 0, nullptr},
    {"Sicherungen", 99153, "Folder"},  // a folder
};

// A file's type follows its own name in every dialog, in every language: under the dialog's own
// filters, and with every file of the folder shown.
TEST_F(FileDialogWords, AFileIsTypedByItsOwnNameInEveryDialog) {
    const fs::path jobs = folder_.path() / "Relais Nord";
    fs::create_directories(jobs / "Sicherungen");
    // Bytes that say something else: only the name counts.
    for (const TypedFile& f : kTypedFiles) {
        if (std::string_view(f.name) != "Sicherungen") std::ofstream(jobs / f.name) << "%PDF-1.4\n";
    }

    for (std::size_t l = 0; l < kLanguages.size(); ++l) {
        Start(kLanguageLocales[l]);
        const LanguageTexts& texts = program_->texts();
        ASSERT_EQ(texts.LanguageId(), kLanguages[l].LanguageId);
        SCOPED_TRACE(kLanguages[l].LanguageFileName);
        const QMimeDatabase mimes;
        std::map<std::string, std::string> typeOf;
        for (const TypedFile& f : kTypedFiles) {
            typeOf[f.name] = f.textId != 0
                                 ? texts.GetLangText(f.textId, "OTHER")
                                 : mimes.mimeTypeForFile(QString::fromUtf8(f.name), QMimeDatabase::MatchExtension).comment().toStdString();
            if (texts.LanguageId() == 1 && f.english != nullptr) EXPECT_EQ(typeOf[f.name], f.english);
            EXPECT_FALSE(typeOf[f.name].empty()) << f.name;
        }
        OpenIn(jobs);

        std::map<std::string, std::map<std::string, std::string>> table;  // by dialog, by name: the type shown
        for (const DialogOpening& opening : ProgramFileDialogs()) {
            SCOPED_TRACE(opening.label);
            std::map<std::string, std::string>& shown = table[opening.label];
            opening.open(*this, [&](QFileDialog& dialog) {
                // The dialog's own filters, each showing its files and the folder.
                for (const QString& filter : dialog.nameFilters()) {
                    dialog.selectNameFilter(filter);
                    const QStringList patterns = filter.mid(filter.lastIndexOf('(') + 1).chopped(1).split(' ', Qt::SkipEmptyParts);
                    std::size_t taken = 1;  // the folder
                    for (const TypedFile& f : kTypedFiles) {
                        const bool takes = std::any_of(patterns.begin(), patterns.end(),
                                                       [&](const QString& p) { return PatternTakes(U8(p), f.name); });
                        if (takes && std::string_view(f.name) != "Sicherungen") ++taken;
                    }
                    for (const auto& [name, row] : Rows(dialog, taken)) {
                        EXPECT_EQ(row.type.toStdString(), typeOf.at(U8(name))) << U8(filter) << ": " << U8(name);
                        shown[U8(name)] = row.type.toStdString();
                    }
                }
                // Every file: the list as it is under a filter that takes every name.
                dialog.setNameFilters(dialog.nameFilters() << QStringLiteral("(*)"));
                dialog.selectNameFilter(QStringLiteral("(*)"));
                for (const auto& [file, row] : Rows(dialog, typeOf.size())) {
                    EXPECT_EQ(row.type.toStdString(), typeOf.at(U8(file))) << "every file shown: " << U8(file);
                    if (shown.count(U8(file)) == 0) shown[U8(file)] = "(" + row.type.toStdString() + ")";
                }
                std::string shot = "file_types_" + std::to_string(texts.LanguageId()) + "_" + opening.label;
                std::replace_if(shot.begin(), shot.end(), [](char c) { return c == ' ' || c == '>' || c == '.'; }, '_');
                SaveScreenshot(dialog, shot);
                dialog.reject();
            });
            EXPECT_EQ(table[opening.label].size(), typeOf.size()) << "names listed";
        }

        // The table, for whoever reads the test's output: the type each dialog shows, in brackets
        // where none of its own filters lists the file.
        for (const auto& [label, types] : table) {
            std::cout << kLanguages[l].LanguageFileName << "  " << label << ":";
            for (const auto& [file, type] : types) std::cout << "  " << file << " = " << type << ";";
            std::cout << "\n";
        }
    }
}

}  // namespace
}  // namespace k230r
