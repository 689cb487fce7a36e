#include "core/platform/file_dialogs.h"

#include <cmath>

#include "core/text/ascii_case.h"
#include "core/text/lang_text.h"

namespace k230r {

std::vector<FileFilter> SplitFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    while (!filter.empty()) {
        const auto bar = filter.find('|');
        parts.push_back(filter.substr(0, bar));
        if (bar == std::string_view::npos) break;
        filter.remove_prefix(bar + 1);
    }
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view("*");
        filters.push_back({std::string(parts[i]), std::string(patterns.empty() ? "*" : patterns)});
    }
    return filters;
}

std::string FilterCaption(const FileFilter& filter) {
    std::string_view name = filter.name;
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty() && name.back() == ')') {
        if (const auto open = name.rfind('('); open != std::string_view::npos) name = name.substr(0, open);
    }
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    return std::string(name);
}

std::vector<std::string> FilterPatterns(const FileFilter& filter) {
    std::vector<std::string> patterns;
    std::string_view rest = filter.patterns;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        std::string_view one = rest.substr(0, end);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        if (!one.empty()) patterns.emplace_back(one);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (patterns.empty()) patterns.emplace_back("*");
    return patterns;
}

std::string FilterExtension(const FileFilter& filter) {
    const std::string first = FilterPatterns(filter).front();
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return {};
    std::string extension = first.substr(2);
    // "*.*" or "*.x?" matches more than one extension: nothing to add.
    if (extension.find_first_of("*?[") != std::string::npos) return {};
    return extension;
}

std::filesystem::path WithFilterExtension(const std::filesystem::path& file, const FileFilter& filter) {
    std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") return file;
    // A pasted name often ends in blanks no one sees: the file is named without them, and a name
    // of blanks alone names no file (the folder stays).
    name.erase(name.find_last_not_of(" \t") + 1);
    std::filesystem::path named = file;
    named.replace_filename(name);
    const std::string extension = FilterExtension(filter);
    if (extension.empty() || name.empty() || name == "." || name == "..") return named;
    // The patterns decide, not the last dot: a date or a version in the name is no extension.
    const auto taken = [&](std::string_view candidate) {
        const std::string lower = AsciiLower(candidate);
        for (const std::string& pattern : FilterPatterns(filter)) {
            if (PatternTakes(AsciiLower(pattern), lower)) return true;
        }
        return false;
    };
    if (taken(name)) return named;
    // A name that ends in a dot has the extension's dot already ("radio." is "radio.rdt"), and one
    // whose dots follow its extension ("radio.rdt.") keeps that extension.
    const std::size_t dots = name.find_last_not_of('.') + 1;
    if (dots > 0 && dots < name.size()) {
        if (taken(std::string_view(name).substr(0, dots))) return named.replace_filename(name.substr(0, dots));
        named += extension;
        return named;
    }
    named += "." + extension;
    return named;
}

namespace {

// The length of the UTF-8 character that starts with `lead` (1 for a byte that starts none).
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// A pattern made of "*" alone, or "*.*", is how a filter offers every file.
bool TakesEveryName(std::string_view pattern) {
    std::string rest;
    for (const char c : pattern) {
        if (c != '*') rest += c;
    }
    return rest.empty() || rest == ".";
}

}  // namespace

bool PatternTakes(std::string_view pattern, std::string_view fileName) {
    // Matches from the left; on a mismatch the last "*" takes one more character and the match
    // goes on from there.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t starTook = 0;
    while (n < fileName.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starTook = n;
            continue;
        }
        if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += CharacterLength(static_cast<unsigned char>(fileName[n]));
            continue;
        }
        if (p < pattern.size() && pattern[p] == fileName[n]) {
            ++p;
            ++n;
            continue;
        }
        if (starAt == std::string_view::npos) return false;
        p = starAt + 1;
        starTook += CharacterLength(static_cast<unsigned char>(fileName[starTook]));
        n = starTook;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size() && n == fileName.size();
}

std::string FilterTypeOf(const std::vector<FileFilter>& filters, std::string_view fileName) {
    for (const FileFilter& filter : filters) {
        std::string caption = FilterCaption(filter);
        if (caption.empty()) continue;
        for (const std::string& pattern : FilterPatterns(filter)) {
            if (!TakesEveryName(pattern) && PatternTakes(pattern, fileName)) return caption;
        }
    }
    return {};
}

namespace {

// The program's own kinds of file: the text of the type's name, and the extension that names it.
struct OwnFileKind {
    long textId;
    std::string_view extension;
};
constexpr OwnFileKind kOwnFileKinds[] = {
    {99116, "rdt"},  // data file
    {99150, "csv"},  // one list, whichever
    {29104, "lst"},  // list of list files
    {99121, "dcf"},  // the older model's data file
    {30511, "bin"},  // the radio's picture
    {99151, "spi"},  // firmware update package
    {31000, "dat"},  // received APRS records
    {99152, "cgi"},  // downloaded contact list
};
constexpr long kFolderText = 99153;
constexpr long kByteTexts[] = {99154, 99155, 99156};
constexpr long kUnitTexts[] = {99157, 99158, 99159, 99160};

}  // namespace

FileListWords FileListWordsOf(const LanguageTexts& texts) {
    const auto text = [&](long id) { return texts.GetLangText(id, "OTHER"); };
    FileListWords words;
    for (const OwnFileKind& kind : kOwnFileKinds) {
        const std::string pattern = "*." + std::string(kind.extension);
        words.kinds.push_back({text(kind.textId) + " (" + pattern + ")", pattern});
    }
    words.folder = text(kFolderText);
    for (std::size_t i = 0; i < words.bytes.size(); ++i) words.bytes[i] = text(kByteTexts[i]);
    for (std::size_t i = 0; i < words.units.size(); ++i) words.units[i] = text(kUnitTexts[i]);
    words.languageId = texts.LanguageId();
    return words;
}

std::string FileTypeOf(const FileListWords& words, std::string_view fileName) {
    return FilterTypeOf(words.kinds, AsciiLower(fileName));
}

int CountWordForm(int languageId, std::uint64_t n) {
    switch (languageId) {
        case 2:
        case 3: return 2;
        case 5: {
            const std::uint64_t last = n % 10;
            const std::uint64_t lastTwo = n % 100;
            if (last == 1 && lastTwo != 11) return 0;
            if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
            return 2;
        }
        default: return n == 1 ? 0 : 2;
    }
}

SizeShown FileSizeShown(const FileListWords& words, std::uint64_t bytes) {
    constexpr std::uint64_t kUnit = 1024;
    if (bytes < kUnit) {
        return {static_cast<double>(bytes), 0, words.bytes[static_cast<std::size_t>(CountWordForm(words.languageId, bytes))]};
    }
    std::size_t power = 1;
    while (power < words.units.size() && bytes >> (10 * (power + 1)) != 0) ++power;
    return {std::ldexp(static_cast<double>(bytes), -10 * static_cast<int>(power)), 2, words.units[power - 1]};
}

std::filesystem::path DialogStartFolder(const std::filesystem::path& currentFile,
                                        const std::filesystem::path& lastFile, const std::filesystem::path& home) {
    std::error_code ec;
    const auto folderOf = [&ec](const std::filesystem::path& file) {
        if (!file.is_absolute()) return std::filesystem::path();
        const std::filesystem::path folder = file.parent_path();
        return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
    };
    for (const std::filesystem::path& file : {currentFile, lastFile}) {
        if (std::filesystem::path folder = folderOf(file); !folder.empty()) return folder;
    }
    if (home.is_absolute() && std::filesystem::is_directory(home, ec)) return home;
    return {};
}

}  // namespace k230r
