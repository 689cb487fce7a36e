/*
 * Checks how a recording's date and kind become its path on the radio's drive, and how that drive
 * is found among the mounted volumes. The 16-character text read from the radio gives four probe
 * paths; a volume is accepted only if it is removable and holds all four, whatever the case of
 * their names.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"
#include "tools/records/record_list.h"
#include "tools/records/drive_finder.h"
#include "tools/records/record_paths.h"

namespace k230r {
namespace {

RecordData At(int year, int month, int day, int h, int m, int s, Byte kind) {
    RecordData r;
    r.Year = year;
    r.Month = static_cast<Byte>(month);
    r.Day = static_cast<Byte>(day);
    r.Hour = static_cast<Byte>(h);
    r.Minute = static_cast<Byte>(m);
    r.Second = static_cast<Byte>(s);
    r.Kind = kind;
    return r;
}

TEST(RecordPaths, NamesFilesByDateAndKind) {
    RecordData tx = At(2023, 1, 5, 8, 4, 3, 2);
    // Kind 2 takes the last letter of its folder from this field; the kinds below do without it.
    tx.TxFolderChar = "C";
    EXPECT_EQ(RecordFileName(tx), "2315C/080403.mp3");
    // Month and day are base-36 digits: 12 is C and 31 is V, so the folder is 24, C, V and the
    // kind's letter R.
    EXPECT_EQ(RecordFileName(At(2024, 12, 31, 23, 59, 58, 0)), "24CVR/235958.mp3");
    EXPECT_EQ(RecordFileName(At(2024, 12, 31, 23, 59, 58, 3)), "24CVT/235958.mp3");
    EXPECT_EQ(RecordFileName(At(2024, 1, 2, 0, 0, 0, 4)), "2412/000000.mp3");
    EXPECT_EQ(Get_Base36_Char(35), "Z");
    // 35 is the last valid digit; a value past it gives "0".
    EXPECT_EQ(Get_Base36_Char(36), "0");
    const auto probes = Make_Record_Probe_Paths("ABCDEFGHIJKLMNOP");
    ASSERT_TRUE(probes);
    EXPECT_EQ((*probes)[0], "SRNMB/1ABCD.mp3");
    EXPECT_EQ((*probes)[3], "SRNMB/4MNOP.mp3");
    // This text has the full 16 characters, so it is refused for the slash and dots, not for its
    // length.
    EXPECT_FALSE(Make_Record_Probe_Paths("AB/D..GHIJKLMNOP"));
    EXPECT_FALSE(Make_Record_Probe_Paths("short"));
}

TEST(RecordPaths, FindsTheRemovableDriveWithAllFourProbes) {
    TempFolder folder;
    const auto make = [&](const std::string& volume, int files) {
        for (int i = 0; i < files; ++i) {
            std::filesystem::create_directories(folder.path() / volume / "srnmb");
            // Lower-case names with an upper-case extension, so the probes match only if case is
            // ignored.
            std::ofstream(folder.path() / volume / "srnmb" / (std::to_string(i + 1) + "abcd.MP3")) << "x";
        }
        return folder.path() / volume;
    };
    const auto fixed = make("fixed", 4);
    const auto three = make("three", 3);
    const auto good = make("good", 4);
    const std::array<std::string, 4> probes = {"SRNMB/1ABCD.mp3", "SRNMB/2ABCD.mp3", "SRNMB/3ABCD.mp3", "SRNMB/4ABCD.mp3"};
    const VolumeLister lister = [&] {
        // Both unsuitable volumes come first: one has all four files but is not removable, the
        // other lacks the fourth. The search must pass over them and go on.
        return std::vector<RecordVolume>{{fixed, false}, {three, true}, {good, true}};
    };
    EXPECT_EQ(Find_Record_Drive(lister, probes), good);
    const VolumeLister none = [&] { return std::vector<RecordVolume>{{fixed, false}, {three, true}}; };
    EXPECT_EQ(Find_Record_Drive(none, probes), std::nullopt);
    EXPECT_EQ(FindNoCase(good, "SRNMB/../x"), std::nullopt);
}

}  // namespace
}  // namespace k230r
