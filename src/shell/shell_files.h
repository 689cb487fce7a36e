// The shell's own small files in the user's configuration folder: the view flags (Setting.ini)
// and the main window's place on the screen (window.ini).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/record.h"

namespace k230r {

inline constexpr const char* kViewFlagsFile = "Setting.ini";
inline constexpr const char* kWindowPlacementFile = "window.ini";
inline constexpr std::size_t kViewFlagsRecordBytes = 8;

// Entry 0: the 5-tone view entry is shown (non-zero), 1: the 2-tone entry, 2: the DTMF entry,
// 3: not interpreted, written back as read.
using ViewFlagWords = std::array<Integer, 4>;

// Setting.ini holds one record of four 16-bit little-endian flags at offset 0. A shorter file
// reads 0 for the bytes it lacks; bytes after the record are not looked at.
ViewFlagWords DecodeViewFlags(std::string_view bytes);
// The file's bytes with the record written over its first 8 bytes; the bytes after them stay.
std::string EncodeViewFlags(const ViewFlagWords& flags, std::string_view oldBytes);

// Opens Setting.ini for reading and writing, creating it empty (and its folder) when it is
// missing, and reads the flags. nullopt when the file cannot be opened so, or created (a folder
// that cannot be written, a read-only file, a folder of that name).
std::optional<ViewFlagWords> ReadViewFlags(const std::filesystem::path& file);
// Writes the record over the start of the file, keeping the rest, in place of the old file.
bool WriteViewFlags(const std::filesystem::path& file, const ViewFlagWords& flags);

// The main window's left and top edge, width and height, in twips (15 to a pixel).
struct WindowPlacement {
    long MainLeft = 0;
    long MainTop = 0;
    long MainWidth = 0;
    long MainHeight = 0;
    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr std::string_view kPlacementSection = "Settings";

// window.ini, section "Settings", keys MainLeft, MainTop, MainWidth and MainHeight as decimal
// text. Each value that is missing, or is not a whole number of at most nine digits (an optional
// sign, blanks around it), takes its default.
WindowPlacement ParseWindowPlacement(std::string_view bytes, const WindowPlacement& defaults);
WindowPlacement ReadWindowPlacement(const std::filesystem::path& file, const WindowPlacement& defaults);
// Sets the four keys in the file's bytes, keeping everything else.
bool EditWindowPlacement(std::string& bytes, const WindowPlacement& placement, std::string* error = nullptr);
// The same in the file, written in place of the old one.
bool WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement,
                          std::string* error = nullptr);

// A 16-bit integer kept as decimal text in a settings key: blanks around it, an optional sign,
// digits, within -32768..32767; nullopt for anything else.
std::optional<Integer> ParseSettingInteger(std::string_view text);

}  // namespace k230r
