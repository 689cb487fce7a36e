#include "core/platform/file_dialogs.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace k230r {
namespace {

TEST(FileFilter, SplitsNamesAndPatterns) {
    EXPECT_EQ(SplitFileFilter("Data (*.rdt)|*.rdt|Old (*.dcf)|*.dcf"),
              (std::vector<FileFilter>{{"Data (*.rdt)", "*.rdt"}, {"Old (*.dcf)", "*.dcf"}}));
    EXPECT_EQ(SplitFileFilter("All"), (std::vector<FileFilter>{{"All", "*"}}));
    EXPECT_TRUE(SplitFileFilter("").empty());
}

TEST(FileDialogs, OpenInTheFolderOfTheDataFileElseTheLastFileElseHome) {
    TempFolder folder;
    namespace fs = std::filesystem;
    const fs::path jobs = folder.path() / "jobs";
    const fs::path last = folder.path() / "last";
    const fs::path home = folder.path() / "home";
    for (const fs::path& f : {jobs, last, home}) fs::create_directories(f);
    struct Case {
        const char* name;
        fs::path current, lastFile, home, expected;
    };
    const Case cases[] = {
        {"the open data file's folder", jobs / "club.rdt", last / "old.rdt", home, jobs},
        {"untitled: the last file's", "", last / "old.rdt", home, last},
        {"a last file whose folder is gone", "", folder.path() / "gone" / "old.rdt", home, home},
        {"a current file's folder gone", folder.path() / "gone" / "a.rdt", last / "old.rdt", home, last},
        {"a bare name is no place", "new.rdt", "", home, home},
        {"nothing known", "", "", "", ""},
        {"a home that is not there", "", "", folder.path() / "nohome", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogStartFolder(c.current, c.lastFile, c.home), c.expected);
    }
}

}  // namespace
}  // namespace k230r
