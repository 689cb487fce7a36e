// How core code asks the user for a file, without knowing which toolkit shows the dialog. Tests
// answer with a fake.
#pragma once

#include <array>
#include <cstdint>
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
// The name a save dialog writes: a name that none of the filter's patterns takes, in any letter
// case, gets the filter's extension, whatever dots it holds ("Stand 17.12.2026" ->
// "Stand 17.12.2026.rdt", "Radio v1.2 final" -> "Radio v1.2 final.rdt"); a name that ends in one
// of the filter's extensions keeps it ("all.lst" under "*.LST"). So the file is one that the
// dialogs which open its kind list (they take any letter case). Blanks at the name's end are
// dropped ("radio.rdt " -> "radio.rdt"), and a name that ends in a dot takes the extension after
// it ("radio." -> "radio.rdt", "radio.rdt." -> "radio.rdt").
std::filesystem::path WithFilterExtension(const std::filesystem::path& file, const FileFilter& filter);

// Whether a pattern takes a file's name as a file dialog's list takes it: "*" any run of
// characters, "?" one character, everything else itself, case counting (a Linux folder holds
// "a.rdt" and "a.RDT" apart).
bool PatternTakes(std::string_view pattern, std::string_view fileName);
// What a file dialog names a file's type by: the caption of the first filter that has one and
// whose patterns take the file's name; a pattern that takes every name ("*", "*.*") names no type.
// "" when no filter names it (the system's type then stands).
std::string FilterTypeOf(const std::vector<FileFilter>& filters, std::string_view fileName);

class LanguageTexts;

// The words a file dialog's list shows in the program's language, which Qt's own translations
// lack or get wrong: the types of the program's own kinds of file, a folder's type and the units
// of sizes.
struct FileListWords {
    // Each kind as a filter: its type's name as the caption, lower-case patterns of its names.
    std::vector<FileFilter> kinds;
    std::string folder;
    // The word after a count of bytes in each of its forms (see CountWordForm).
    std::array<std::string, 3> bytes;
    // KiB, MiB, GiB, TiB.
    std::array<std::string, 4> units;
    int languageId = 1;  // whose plural forms the counts take
};

// The words of the language the texts are in.
FileListWords FileListWordsOf(const LanguageTexts& texts);

// A file's type by its own name, whatever the dialog offers it as: one of the program's kinds by
// its extension in any letter case ("Data Files" for a .rdt, the same for every CSV whichever list
// it holds); "" for any other name (the system's type then stands).
std::string FileTypeOf(const FileListWords& words, std::string_view fileName);

// Which form of a counted word a language writes after n: 0 the form of one, 1 the form of a
// few, 2 the form of many (the only plural in English and German, the only form in Chinese).
// Russian: 1, 21 and 101 take the first; 2 to 4, 22 to 24 the second; 0, 5 to 20, 25 and 111
// the third.
int CountWordForm(int languageId, std::uint64_t n);

// A size as the list shows it: below 1 KiB a whole count of bytes, else the number of the largest
// binary unit it reaches with two decimals ("1.46 KiB" for 1500 bytes).
struct SizeShown {
    double number = 0;
    int decimals = 0;
    std::string unit;
};
SizeShown FileSizeShown(const FileListWords& words, std::uint64_t bytes);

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
