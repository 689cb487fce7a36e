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
