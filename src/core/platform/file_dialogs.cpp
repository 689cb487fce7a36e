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

}  // namespace k230r
