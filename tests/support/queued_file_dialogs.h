// File dialogs that answer from a queue, in order (nullopt in the queue, or an empty queue: the
// user cancelled). The filter each dialog was opened with is kept.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/file_dialogs.h"

namespace k230r::testing {

class QueuedFileDialogs final : public FileDialogs {
public:
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<std::string> filters;
    std::optional<std::filesystem::path> ShowSave(std::string_view filter, const std::filesystem::path&) override {
        return Next(filter);
    }
    std::optional<std::filesystem::path> ShowOpen(std::string_view filter) override { return Next(filter); }

private:
    std::optional<std::filesystem::path> Next(std::string_view filter) {
        filters.emplace_back(filter);
        if (answers.empty()) return std::nullopt;
        auto path = answers.front();
        answers.pop_front();
        return path;
    }
};

}  // namespace k230r::testing
