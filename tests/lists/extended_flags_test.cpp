/*
 * Checks how the extended flags are read from and written to disk, with real files in a temporary
 * folder. The fixture gives the user's copy and the shipped copy separate folders, so a test
 * decides which of them exists before a store loads. Loads and saves are compared as whole tables
 * or whole files, so one stray byte fails them.
 */
#include "lists/extended_flags.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/platform/atomic_file.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

class ExtendedFlagsFile : public ::testing::Test {
protected:
    void SetUp() override {
        paths_.shareDir = folder_.path() / "share";
        paths_.configDir = folder_.path() / "config";
    }
    void WriteUserFile(const std::string& bytes) {
        ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kExtendedFlagsFile), bytes));
    }

    TempFolder folder_;
    AppPaths paths_;
};

TEST_F(ExtendedFlagsFile, MissingOrShortFilesReadZerosPastTheirEnd) {
    struct Case {
        const char* name;
        std::optional<std::string> user;
        std::optional<std::string> shipped;
        ExtendedFlagBytes expected;
    };
    ExtendedFlagBytes twoOn{};
    twoOn[0] = 1;
    twoOn[1] = 2;
    ExtendedFlagBytes full{};
    // Byte i holds i + 1, so neighbouring bytes differ and a shifted or shortened read shows.
    for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<Byte>(i + 1);
    std::string fullFile(full.begin(), full.end());
    const std::vector<Case> cases = {
        {"no file", std::nullopt, std::nullopt, {}},
        {"empty file", std::string(), std::nullopt, {}},
        {"two bytes", std::string("\x01\x02", 2), std::nullopt, twoOn},
        {"a longer file", fullFile + "tail", std::nullopt, full},
        {"the shipped file", std::nullopt, fullFile, full},
        {"the user's file first", std::string("\x01\x02", 2), fullFile, twoOn},
    };
    for (const Case& c : cases) {
        // The previous case's files must go, or a case without a user file would read the old one.
        std::filesystem::remove_all(paths_.configDir);
        std::filesystem::remove_all(paths_.shareDir);
        // With both files present the shipped one fills no gaps: byte 2 must read 0, not the 3 it
        // has there.
        if (c.user) WriteUserFile(*c.user);
        if (c.shipped) ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(kExtendedFlagsFile), *c.shipped));
        ExtendedFlagsStore store(paths_);
        // Loading has to set the bytes past the file's end too: after a two-byte file, byte 2 must
        // turn from 9 to 0.
        store.ExtendedFlags.fill(9);
        store.LoadExtendedFlags();
        EXPECT_EQ(store.ExtendedFlags, c.expected) << c.name;
    }
}

TEST_F(ExtendedFlagsFile, SaveRewritesTheFirstHundredBytesOnly) {
    ExtendedFlagsStore store(paths_);
    store.ExtendedFlags[0] = 1;
    store.ExtendedFlags[kAccessoryGps] = 1;
    ASSERT_TRUE(store.SaveExtendedFlags());
    std::string expected(kExtendedFlagCount, '\0');
    expected[0] = 1;
    expected[kAccessoryGps] = 1;
    EXPECT_EQ(ReadWholeFile(paths_.writePath(kExtendedFlagsFile)), expected);

    // Every flag byte on disk is 7 now, so a save that touched just the flags that are on would
    // leave sevens behind.
    WriteUserFile(std::string(kExtendedFlagCount, '\x07') + "kept");
    store.ExtendedFlags[4] = 1;
    ASSERT_TRUE(store.SaveExtendedFlags());
    expected[4] = 1;
    EXPECT_EQ(ReadWholeFile(paths_.writePath(kExtendedFlagsFile)), expected + "kept");

    ExtendedFlagsStore again(paths_);
    again.LoadExtendedFlags();
    EXPECT_TRUE(again.IsOn(kAccessoryGps));
    EXPECT_FALSE(again.IsOn(kAccessoryAprs));
    // The first index past the table reads as off.
    EXPECT_FALSE(again.IsOn(kExtendedFlagCount));
}

TEST_F(ExtendedFlagsFile, AFailedSaveIsReported) {
    // The configuration folder's place is taken by a file: nothing can be written there.
    ASSERT_TRUE(WriteFileAtomically(paths_.configDir, "not a folder"));
    ExtendedFlagsStore store(paths_);
    std::string error;
    EXPECT_FALSE(store.SaveExtendedFlags(&error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace k230r
