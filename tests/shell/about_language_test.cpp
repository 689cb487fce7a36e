/*
 * Checks the rules behind the About box and the language dialog through plain function calls.
 * Texts come from language files in a temporary folder, and expected captions are read through
 * GetLangText, so rewording one breaks nothing here. The language tests share a fixture in which
 * one ApplyLanguageEntry call changes texts, quick help and link session together.
 */
#include <gtest/gtest.h>

#include "shell/about_box.h"
#include "shell/language_dialog.h"
#include "support/program_folders.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

TEST(AboutBox, TheVersionJoinsMinorVersionAndRevision) {
    TempFolder folder;
    const LanguageTexts texts(ProgramFolders(folder), {}, ChangeCheck::StatEachCall);
    // The last two numbers are joined with neither separator nor padding: 0 and 3 give "03", 12
    // and 0 give "120".
    EXPECT_EQ(AboutVersionText(texts, {3, 0, 3}), texts.GetLangText(2200, "OTHER") + " 3.03");
    EXPECT_EQ(AboutVersionText(texts, {1, 12, 0}), texts.GetLangText(2200, "OTHER") + " 1.120");
}

TEST(AboutBox, OkSetsTheLogFromTheBoxTheCloseBoxKeepsIt) {
    for (const bool before : {false, true}) {
        for (const bool ticked : {false, true}) {
            EXPECT_EQ(LogEnabledAfterAbout(AboutClose::Ok, ticked, before), ticked);
            EXPECT_EQ(LogEnabledAfterAbout(AboutClose::CloseBox, ticked, before), before);
        }
    }
}

// Members are built in the order declared, so the folder must precede the paths, and the link
// session must follow the port and services it is given.
class LanguageDialogRules : public ::testing::Test {
protected:
    std::vector<std::string> ConfigFiles() const {
        std::vector<std::string> files;
        // The iterator would throw on a folder that does not exist, which here simply means no
        // files.
        if (fs::exists(paths.configDir)) {
            for (const auto& e : fs::recursive_directory_iterator(paths.configDir)) files.push_back(e.path().string());
        }
        return files;
    }

    TempFolder folder;
    AppPaths paths = ProgramFolders(folder);
    LanguageTexts texts{paths, {}, ChangeCheck::StatEachCall};
    HelpTips tips;
    ScriptedNotifier notifier;
    NullEventPump pump;
    TraceLog log{notifier, paths.statePath("Log_Str.txt")};
    UnpluggedPort port;
    LinkSession link{port, LinkServices{notifier, pump, texts, log, {}, {}}};
};

TEST_F(LanguageDialogRules, EntriesStandForLanguageIdsFromOne) {
    const std::vector<std::string> entries = LanguageEntries(texts);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], texts.GetLangText(1501, "OTHER"));
    EXPECT_EQ(entries[2], texts.GetLangText(1504, "OTHER"));
    EXPECT_EQ(entries[4], texts.GetLangText(1506, "OTHER"));
    // Entries count from 0 and language ids from 1; an id outside the list, such as 9 below, gets
    // the English file.
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(LanguageEntryOf(id), id - 1);
    EXPECT_EQ(LanguageChoiceOf(3).LanguageFileName, "Tchinese.ini");
    EXPECT_EQ(LanguageChoiceOf(9).LanguageFileName, "english.ini");
}

TEST_F(LanguageDialogRules, OkChangesLanguageLinkAndQuickHelpAndWritesNothing) {
    const std::vector<std::string> before = ConfigFiles();
    int reloads = 0;
    std::string captionAtReload;
    ApplyLanguageEntry(2, {texts, tips, paths, &link, [&] {
                               ++reloads;
                               captionAtReload = texts.GetLangText(1000, "OTHER");
                           }});
    EXPECT_EQ(texts.LanguageId(), 3);
    EXPECT_EQ(texts.LanguageFileName(), "Tchinese.ini");
    // The link keeps its own numbering: language id 3 gives 2 here, while id 1 gives 1 further
    // down.
    EXPECT_EQ(link.LanguageId, 2);
    EXPECT_EQ(reloads, 1);
    // The caption was taken inside the callback, so this proves the new language is in force
    // before the reload runs.
    EXPECT_NE(captionAtReload, LanguageTexts(paths).GetLangText(1000, "OTHER"));
    // Quick help follows: the shipped tips exist for English only.
    EXPECT_FALSE(tips.QuickHelpOn);
    ApplyLanguageEntry(0, {texts, tips, paths, &link, {}});
    EXPECT_EQ(texts.LanguageId(), 1);
    EXPECT_EQ(link.LanguageId, 1);
    EXPECT_TRUE(tips.QuickHelpOn);
    EXPECT_EQ(ConfigFiles(), before);
}

}  // namespace
}  // namespace k230r
