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

TEST(FileFilter, ASavedNameTakesTheExtensionOfItsFilterUnlessItHasOne) {
    struct Case {
        FileFilter filter;
        std::string caption;
        std::vector<std::string> patterns;
        std::string extension;
        std::filesystem::path typed, saved;
    };
    const Case cases[] = {
        {{"Pictures (*.bmp;*.jpg)", "*.bmp;*.jpg"}, "Pictures", {"*.bmp", "*.jpg"}, "bmp", "boot", "boot.bmp"},
        {{"Pictures (*.bmp;*.jpg)", "*.bmp;*.jpg"}, "Pictures", {"*.bmp", "*.jpg"}, "bmp", "/tmp/boot.jpg", "/tmp/boot.jpg"},
        {{"data file", "*.dat;*.DAT"}, "data file", {"*.dat", "*.DAT"}, "dat", "/home/u/aprsrec", "/home/u/aprsrec.dat"},
        {{" (*.CSV)", "*.CSV;*.csv"}, "", {"*.CSV", "*.csv"}, "CSV", "/home/u/aprs", "/home/u/aprs.CSV"},
        {{"List File (*.LST)", "*.LST; *.lst"}, "List File", {"*.LST", "*.lst"}, "LST", "/home/u/all.lst", "/home/u/all.lst"},
        {{"Old (*.dcf)", "*.dcf"}, "Old", {"*.dcf"}, "dcf", "/home/u/v1.2/old", "/home/u/v1.2/old.dcf"},
        {{"All files (*.*)", "*.*"}, "All files", {"*.*"}, "", "/home/u/notes", "/home/u/notes"},
        {{"All", "*"}, "All", {"*"}, "", "/home/u/notes", "/home/u/notes"},
        {{"Data (*.rdt) files", "*.rdt"}, "Data (*.rdt) files", {"*.rdt"}, "rdt", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.name);
        EXPECT_EQ(FilterCaption(c.filter), c.caption);
        EXPECT_EQ(FilterPatterns(c.filter), c.patterns);
        EXPECT_EQ(FilterExtension(c.filter), c.extension);
        EXPECT_EQ(WithFilterExtension(c.typed, c.filter), c.saved);
    }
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
