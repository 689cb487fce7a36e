// How core code asks the user for a file, without knowing which toolkit shows the dialog. Tests
// answer with a fake.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k230r {

// A filter is pairs of a name and its patterns, all joined by "|":
// "Data file (*.rdt)|*.rdt|Other (*.dcf)|*.dcf".
struct FileFilter {
    std::string name;      // "Data file (*.rdt)"
    std::string patterns;  // "*.rdt", several joined by ";"
    bool operator==(const FileFilter&) const = default;
};
// The pairs of a filter; a name without patterns gets "*".
std::vector<FileFilter> SplitFileFilter(std::string_view filter);

// The name without the patterns it may show at its end: "Pictures (*.bmp;*.jpg)" -> "Pictures".
std::string FilterCaption(const FileFilter& filter);
// The patterns one by one: "*.bmp;*.jpg" -> {"*.bmp", "*.jpg"}.
std::vector<std::string> FilterPatterns(const FileFilter& filter);
// The extension a saved file takes from the filter: its first pattern's ("*.dat;*.DAT" -> "dat"),
// "" for a pattern that matches any extension ("*.*", "*").
std::string FilterExtension(const FileFilter& filter);
// A name typed without an extension gets the filter's; a name with one is kept.
std::filesystem::path WithFilterExtension(const std::filesystem::path& file, const FileFilter& filter);

// Whether a pattern takes a file's name as a file dialog's list takes it: "*" any run of
// characters, "?" one character, everything else itself, case counting (a Linux folder holds
// "a.rdt" and "a.RDT" apart).
bool PatternTakes(std::string_view pattern, std::string_view fileName);
// What a file dialog names a file's type by: the caption of the first filter that has one and
// whose patterns take the file's name; a pattern that takes every name ("*", "*.*") names no type.
// "" when no filter names it (the system's type then stands).
std::string FilterTypeOf(const std::vector<FileFilter>& filters, std::string_view fileName);

// Where a file dialog opens: the folder of the open data file (its path, "" while untitled), else
// of the file last opened or saved (the settings' LastFile), else the user's home; each only when
// it is a folder that exists. "" when none is: the dialog's own choice.
std::filesystem::path DialogStartFolder(const std::filesystem::path& currentFile,
                                        const std::filesystem::path& lastFile, const std::filesystem::path& home);

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Asks for the name of a file to write, offering `preset` (nothing: no name); nullopt when the
    // user cancels.
    virtual std::optional<std::filesystem::path> ShowSave(std::string_view filter,
                                                          const std::filesystem::path& preset) = 0;
    // Asks for a file to read; nullopt when the user cancels.
    virtual std::optional<std::filesystem::path> ShowOpen(std::string_view filter) = 0;
    // Asks for a folder to write into; nullopt when the user cancels (or nothing can ask).
    virtual std::optional<std::filesystem::path> ShowFolder(std::string_view title) {
        static_cast<void>(title);
        return std::nullopt;
    }
};

}  // namespace k230r
