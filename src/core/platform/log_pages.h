// The trace log as the log viewer shows it: 1000 entries a page, each row the entry's index,
// "--" and its text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/platform/trace_log.h"

namespace k230r {

class LogPages {
public:
    static constexpr std::size_t kPageSize = 1000;

    explicit LogPages(const TraceLog& log) : log_(log) {}

    // Pages 0 .. LogCount / 1000: a log of exactly 1000 entries has an empty page 1.
    std::size_t PageCount() const { return log_.LogCount() / kPageSize + 1; }
    // The rows of a page; none for a page beyond the log.
    std::vector<std::string> Page(std::size_t page) const;

private:
    const TraceLog& log_;
};

}  // namespace k230r
