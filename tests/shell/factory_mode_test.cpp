/*
 * Checks how IsFactoryTestData sets the factory mode from a marker file. It looks for the user's
 * copy before the shared one, compares the content with the marker and writes the result into the
 * shell state. A missing file switches the mode off, whereas one that cannot be read leaves it
 * alone.
 */
#include "shell/factory_mode.h"

#include <gtest/gtest.h>

#include "core/platform/atomic_file.h"
#include "support/program_folders.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

namespace fs = std::filesystem;

TEST(FactoryMode, OnlyTheExactMarkerSwitchesItOn) {
    const std::string marker(kFactoryMarker);
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nullopt: no file
        bool on;
    };
    // NULs or blanks after the marker are ignored, and so is what follows 96 NULs, but CR LF
    // counts as content. The binary case passes its length because its first byte is a NUL, which
    // would otherwise end the string at once.
    const Case cases[] = {
        {"the marker", marker, true},
        {"followed by NUL bytes", marker + std::string(96, '\0'), true},
        {"followed by blanks", marker + "    ", true},
        {"a record of NULs after it, then more bytes", marker + std::string(96, '\0') + "tail", true},
        {"followed by CR LF", marker + "\r\n", false},
        {"in other letter case", "q461kn_3172_bmlqhsz_pwivjogelkcq", false},
        {"after a blank", " " + marker, false},
        {"short", marker.substr(0, 31), false},
        {"binary", std::string("\x00\xff\x13Q461", 7), false},
        {"empty", "", false},
        {"missing", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder per case keeps an earlier case's file from being found by the "missing"
        // one.
        TempFolder folder;
        const AppPaths paths = ProgramFolders(folder);
        if (c.file) {
            ASSERT_TRUE(WriteFileAtomically(paths.sharePath(kFactoryMarkerFile), *c.file));
        }
        ShellState state;
        // Starting from the opposite value shows that the call really sets the mode, even when no
        // file exists.
        state.FactoryMode = !c.on;
        IsFactoryTestData(state, paths);
        EXPECT_EQ(state.FactoryMode, c.on);
    }
}

TEST(FactoryMode, TheUsersCopyComesFirstAndAnUnreadableFileChangesNothing) {
    TempFolder folder;
    const AppPaths paths = ProgramFolders(folder);
    ASSERT_TRUE(WriteFileAtomically(paths.sharePath(kFactoryMarkerFile), kFactoryMarker));
    ASSERT_TRUE(WriteFileAtomically(paths.writePath(kFactoryMarkerFile), "no"));
    ShellState state;
    state.FactoryMode = true;
    IsFactoryTestData(state, paths);
    EXPECT_FALSE(state.FactoryMode);

    // A folder in the file's place cannot be read: the mode stays as it was.
    fs::remove(paths.writePath(kFactoryMarkerFile));
    // Both files must go: the user's to free the name for the folder, the shared one so that it
    // cannot be read instead.
    fs::remove(paths.sharePath(kFactoryMarkerFile));
    fs::create_directories(paths.writePath(kFactoryMarkerFile));
    for (const bool before : {false, true}) {
        state.FactoryMode = before;
        IsFactoryTestData(state, paths);
        EXPECT_EQ(state.FactoryMode, before);
    }
}

}  // namespace
}  // namespace k230r
