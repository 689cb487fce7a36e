#include "core/platform/file_dialogs.h"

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
    const std::string extension = FilterExtension(filter);
    if (extension.empty() || file.empty() || !file.has_filename() || file.has_extension()) return file;
    std::filesystem::path named = file;
    named += "." + extension;
    return named;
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
