// The built program as a user starts it: offscreen, with folders of its own, until a signal
// closes it.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/hang_guard.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// The error code makes a missing folder give an empty set instead of an exception, so a test fails
// on the comparison with a readable difference.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
    return names;
}

// Every file below the folder with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Tree(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders count as size 0 but keep their modification time, so an entry added to or
        // removed from a folder shows up there too.
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        files[entry.path().string()] = {size, entry.last_write_time()};
    }
    return files;
}

class Program : public ::testing::Test {
protected:
    // Lies inside the test's temporary folder, so a run neither reads nor changes the settings of
    // the user running the tests.
    fs::path ConfigFolder() const { return folder_.path() / "config" / "k230r-cps"; }

    // Starts the program, waits for its first paint, closes it with SIGTERM; its stderr.
    std::string RunUntilSigterm(const fs::path& program) {
        ProgramRun run(program, OffscreenProgramEnvironment(folder_.path()));
        EXPECT_TRUE(run.started());
        // EXPECT is used rather than ASSERT because a gtest ASSERT returns without a value and
        // cannot stand in a function that returns a string.
        EXPECT_TRUE(run.WaitFor("first paint after", kHangGuard)) << run.err;
        // An exit status of 0 means the program handled the signal and left normally; being killed
        // by it would not pass.
        EXPECT_EQ(run.Stop(SIGTERM, std::chrono::seconds(30)), 0) << run.err;
        // Sanitizer reports are searched for in stderr as well, since an undefined-behaviour
        // report need not change the exit status.
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
            EXPECT_EQ(run.err.find(report), std::string::npos) << run.err;
        }
        return run.err;
    }

    TempFolder folder_;
};

TEST_F(Program, StartsPaintsAndClosesOnSigterm) {
    RunUntilSigterm(K230R_PROGRAM);
    // The set is compared whole, so an extra file fails the test just as a missing one does.
    EXPECT_EQ(Names(ConfigFolder()), (std::set<std::string>{"Setting.ini", "window.ini", "mysetup.ini"}));
    EXPECT_EQ(fs::file_size(ConfigFolder() / "Setting.ini"), 8U);
}

TEST_F(Program, InstalledItReadsItsTextsThereAndWritesNothingThere) {
    const fs::path prefix = folder_.path() / "prefix";
    const std::string install = std::string("\"") + K230R_CMAKE + "\" --install \"" + K230R_BINARY_DIR +
                                "\" --prefix \"" + prefix.string() + "\" > /dev/null";
    // The paths are quoted for the shell, so folders with spaces work; only stdout is discarded,
    // and installation errors still appear in the test's output.
    ASSERT_EQ(std::system(install.c_str()), 0);
    const fs::path share = prefix / "share" / "k230r-cps";
    ASSERT_TRUE(fs::exists(share / "language" / "english.ini"));
    ASSERT_TRUE(fs::exists(share / "CountryData.ini"));
    ASSERT_TRUE(fs::exists(prefix / "share" / "applications" / "k230r-cps.desktop"));
    // Taken after the installation and before the run, so any difference later comes from the
    // program itself.
    const auto before = Tree(prefix);

    const std::string err = RunUntilSigterm(prefix / "bin" / "k230r-cps");
    // Shows that the texts came from the installed folder and not from the build or source tree.
    EXPECT_NE(err.find("language file " + (share / "language" / "english.ini").string()), std::string::npos) << err;
    // Compares paths, sizes and times, so even a file rewritten with the same content would be
    // noticed.
    EXPECT_EQ(Tree(prefix), before);
    EXPECT_EQ(Names(ConfigFolder()), (std::set<std::string>{"Setting.ini", "window.ini", "mysetup.ini"}));
}

}  // namespace
}  // namespace k230r
