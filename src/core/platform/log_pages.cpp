/*
 * Cuts one page of numbered rows out of the trace log by entry index.
 */
#include "core/platform/log_pages.h"

#include <algorithm>

namespace k230r {

std::vector<std::string> LogPages::Page(std::size_t page) const {
    std::vector<std::string> rows;
    const std::size_t count = log_.LogCount();
    if (page >= PageCount()) return rows;
    const std::size_t first = page * kPageSize;
    // The last page may be short: with 2500 entries, page 2 runs from 2000 up to 2500.
    const std::size_t end = std::min(count, first + kPageSize);
    rows.reserve(end > first ? end - first : 0);
    for (std::size_t i = first; i < end; ++i) {
        std::string row = std::to_string(i);
        row += "--";
        row += log_.Entry(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace k230r
