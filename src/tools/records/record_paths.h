// Where the radio's record drive keeps its files: four probe files named from the record text
// that came with the list, and one MP3 file per record in a folder named by its date and kind.
// Paths use "/" and are looked up without regard to case, as the drive's file system ignores it.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace k230r {

struct RecordData;

// "SRNMB/1" + characters 1 to 4 of the text + ".mp3", ... "SRNMB/4" + 13 to 16; relative to the
// drive's root. Nothing when the text is not 16 letters and digits (it names files on a drive).
std::optional<std::array<std::string, 4>> Make_Record_Probe_Paths(const std::string& probeText);

// 0 to 9 -> "0" to "9", 10 to 35 -> "A" to "Z", anything else "0".
std::string Get_Base36_Char(int value);

// The record's file relative to the drive's root: yy, month and day in base 36, the folder
// letter of its kind ("R"/"T" when none), "/", HHmmss, ".mp3".
std::string RecordFileName(const RecordData& record);

// The existing path whose components equal those of `relative` under `root` but for case;
// nothing when there is none.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& root, const std::string& relative);

}  // namespace k230r
