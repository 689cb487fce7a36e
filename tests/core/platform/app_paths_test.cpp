/*
 * Checks how the program's folders are worked out from an environment and the path of the program
 * file, and how a file name then becomes a path to read or to write. Detect gets its variables
 * through a lookup function, so the tests hand it a fixed map and leave the process environment
 * alone. A user's copy in configDir hides the shipped one in shareDir; stateDir is a separate
 * third place.
 */
#include "core/platform/app_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "core/platform/atomic_file.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

// An empty or relative variable counts as unset: with XDG_CONFIG_HOME as "cfg" the result is
// /home/u/.config/k230r-cps, not a folder below the working directory.
TEST(AppPaths, FollowsTheXdgVariables) {
    struct Case {
        const char* what;
        std::map<std::string, std::string, std::less<>> env;
        const char* configDir;
        const char* stateDir;
    };
    const Case cases[] = {
        {"both set", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/x/cfg"}, {"XDG_STATE_HOME", "/x/st"}},
         "/x/cfg/k230r-cps", "/x/st/k230r-cps"},
        {"unset", {{"HOME", "/home/u"}}, "/home/u/.config/k230r-cps", "/home/u/.local/state/k230r-cps"},
        {"empty", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", ""}},
         "/home/u/.config/k230r-cps", "/home/u/.local/state/k230r-cps"},
        {"relative", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_STATE_HOME", "./st"}},
         "/home/u/.config/k230r-cps", "/home/u/.local/state/k230r-cps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AppPaths paths = AppPaths::Detect(FixedEnvironment(c.env), "/opt/k230r/bin/k230r-cps");
        EXPECT_EQ(paths.configDir, fs::path(c.configDir));
        EXPECT_EQ(paths.stateDir, fs::path(c.stateDir));
    }
}

TEST(AppPaths, WithoutHomeStillGivesAbsoluteFolders) {
    // With no variable at all the folders come from a fallback; what must hold is that they are
    // absolute and distinct, not where they lie.
    const AppPaths paths = AppPaths::Detect(FixedEnvironment({}), "/opt/k230r/bin/k230r-cps");
    EXPECT_TRUE(paths.configDir.is_absolute());
    EXPECT_TRUE(paths.stateDir.is_absolute());
    EXPECT_NE(paths.configDir, paths.stateDir);
}

TEST(AppPaths, FindsTheShippedDataInBuildAndInstallLayouts) {
    TempFolder temp;
    fs::create_directories(temp.path() / "build" / "language");
    fs::create_directories(temp.path() / "usr" / "bin");
    const Environment env = FixedEnvironment({{"HOME", (temp.path() / "home").string()}});

    // A language folder beside the program means its own folder holds the data; usr/bin has none,
    // so the answer is the sibling share/k230r-cps, although nothing has created it.
    EXPECT_EQ(AppPaths::Detect(env, temp.path() / "build" / "k230r-cps").shareDir, temp.path() / "build");
    EXPECT_EQ(AppPaths::Detect(env, temp.path() / "usr" / "bin" / "k230r-cps").shareDir,
              temp.path() / "usr" / "share" / "k230r-cps");
    EXPECT_FALSE(fs::exists(temp.path() / "home")) << "Detect must not create folders";
}

TEST(AppPaths, ReadsTheUserCopyFirstAndWritesOnlyThere) {
    TempFolder temp;
    const AppPaths paths{temp.path() / "share", temp.path() / "config", temp.path() / "state"};
    ASSERT_TRUE(WriteFileAtomically(paths.sharePath("Setting.ini"), "shipped"));

    EXPECT_EQ(paths.readPath("Setting.ini"), temp.path() / "share" / "Setting.ini");
    EXPECT_EQ(paths.writePath("Setting.ini"), temp.path() / "config" / "Setting.ini");

    ASSERT_TRUE(WriteFileAtomically(paths.writePath("Setting.ini"), "mine"));
    EXPECT_EQ(paths.readPath("Setting.ini"), temp.path() / "config" / "Setting.ini");
    // With no copy in either folder the answer is still the shipped path, so a caller must be
    // ready for a file that is not there.
    EXPECT_EQ(paths.readPath("language/English.ini"), temp.path() / "share" / "language" / "English.ini");
    EXPECT_EQ(paths.statePath("trace.log"), temp.path() / "state" / "trace.log");
}

TEST(AppPaths, SystemEnvironmentAlwaysHasAHome) {
    const auto home = SystemEnvironment()("HOME");
    ASSERT_TRUE(home.has_value());
    EXPECT_FALSE(home->empty());
}

}  // namespace
}  // namespace k230r
