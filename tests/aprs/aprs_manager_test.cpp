/*
 * Drives an AprsManager through download, save, load and export with scripted file dialogs and a
 * recording notifier. Tables enter through Downloaded, the test sets the path that the next dialog
 * returns, and the outcome is read from the grids, the files written and the texts notified. Each
 * test builds its own ManagerWorld, so neither files nor messages carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "aprs/aprs_manager.h"
#include "core/platform/atomic_file.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// One answer serves both dialogs until a test changes it, and the initial empty optional acts as a
// cancelled dialog. Filters pile up in call order across both kinds of dialog.
class PickedFile final : public FileDialogs {
public:
    std::optional<fs::path> answer;
    std::vector<std::string> filters;
    std::optional<fs::path> ShowSave(std::string_view filter, const fs::path&) override {
        filters.emplace_back(filter);
        return answer;
    }
    std::optional<fs::path> ShowOpen(std::string_view filter) override {
        filters.emplace_back(filter);
        return answer;
    }
};

struct ManagerWorld {
    TempFolder folder;
    LanguageTexts texts{ShippedTexts(), {}, ChangeCheck::StatEachCall};
    CodePageConverter ansi{1252};
    PickedFile dialogs;
    ScriptedNotifier notifier;
    // Built from the members above it, so it has to stay declared after them: members are
    // initialised in declaration order.
    AprsManager manager{texts, ansi, dialogs, notifier};

    AprsShowTables Three() {
        AprsShowTables t;
        for (int i = 0; i < 3; ++i) {
            t.AprsShowList[i].Valid = 1;
            t.AprsShowList[i].RecordType = static_cast<Integer>(i == 0 ? 4 : 2);
            SetFixedText(t.AprsShowList[i].SourceAdd, "N0CAL");
        }
        t.AprsShowCount = 3;
        return t;
    }
};

TEST(AprsManager, OpensEmptyWithHeadersFromTheLanguageFile) {
    ManagerWorld w;
    EXPECT_EQ(w.manager.grids().Grid[0].Rows, 2);
    EXPECT_FALSE(w.manager.grids().Grid[0].Cell(0, 1).empty());
    EXPECT_FALSE(w.manager.grids().Grid[2].Cell(0, 12).empty());
    EXPECT_EQ(w.manager.DroppedText(), "");
}

TEST(AprsManager, SaveLoadAndExportThroughTheDialogs) {
    ManagerWorld w;
    w.manager.Downloaded(w.Three());
    const fs::path dat = w.folder.path() / "r.dat";
    w.dialogs.answer = dat;
    w.manager.Save();
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Save File OK"});
    EXPECT_EQ(fs::file_size(dat), 116232u);

    // Empties the tables first, so that the rows checked next can only have come from the file.
    w.manager.Downloaded(AprsShowTables{});
    w.manager.Load();
    // The header plus the two records of type 2.
    EXPECT_EQ(w.manager.grids().Grid[1].Rows, 3);
    EXPECT_EQ(Utf16ToUtf8(w.manager.grids().Grid[0].Cell(1, 1)), "N0CAL-0");

    const fs::path csv = w.folder.path() / "r.csv";
    w.dialogs.answer = csv;
    w.notifier.clear();
    w.manager.Export();
    EXPECT_TRUE(w.notifier.texts().empty());
    const auto text = ReadWholeFile(csv);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"N0CAL-0\""), std::string::npos);
    EXPECT_EQ(w.dialogs.filters[0], "data file|*.dat;*.DAT");
    // Index 2 because Save and Load each asked for a file before Export.
    EXPECT_EQ(w.dialogs.filters[2], " (*.CSV)|*.CSV;*.csv");
}

TEST(AprsManager, FailuresSayTheFileFailedAndKeepTheTables) {
    ManagerWorld w;
    w.manager.Downloaded(w.Three());
    const std::string failed = w.texts.GetLangText(99113, "OTHER");
    // Cancel: nothing at all.
    w.manager.Save();
    w.manager.Load();
    w.manager.Export();
    EXPECT_TRUE(w.notifier.texts().empty());

    const fs::path bad = w.folder.path() / "short.dat";
    // One byte less than the 116232 that Save writes, which is enough for Load to refuse the file.
    ASSERT_TRUE(WriteFileAtomically(bad, std::string(116231, '\0')));
    w.dialogs.answer = bad;
    w.manager.Load();
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{failed});
    EXPECT_EQ(w.manager.tables().AprsShowCount, 3);

    w.notifier.clear();
    const fs::path folderAsFile = w.folder.path() / "sub";
    fs::create_directories(folderAsFile);
    // A folder at the target path makes both writes fail, and it must still be a folder
    // afterwards.
    w.dialogs.answer = folderAsFile;
    w.manager.Save();
    w.manager.Export();
    EXPECT_EQ(w.notifier.texts(), (std::vector<std::string>{failed, failed}));
    EXPECT_TRUE(fs::is_directory(folderAsFile));
}

TEST(AprsManager, NamesTheReportsThatFoundNoRoom) {
    ManagerWorld w;
    AprsShowTables t = w.Three();
    t.DroppedReports = 54;
    w.manager.Downloaded(std::move(t));
    EXPECT_NE(w.manager.DroppedText().find("54"), std::string::npos);
}

}  // namespace
}  // namespace k230r
