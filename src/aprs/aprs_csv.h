// Comma-separated export of the three APRS grids.
#pragma once

#include <filesystem>
#include <string>

#include "aprs/aprs_grids.h"
#include "core/text/code_page.h"

namespace k230r {

// Grid 0 from its header row, grid 1 without its header row, grid 2 from its header row; one
// line per row, CR LF. Every cell but the last is quoted, with quotes inside it doubled; the last
// is bare. A cell ends at its first NUL. Texts in the given (ANSI) code page.
std::string MakeAprsCsv(const AprsGrids& grids, const CodePageConverter& ansi);

// Written to a temporary and renamed over the file; false (the old file kept) on failure.
bool ExportAprsCsv(const std::filesystem::path& path, const AprsGrids& grids, const CodePageConverter& ansi,
                   std::string* error = nullptr);

}  // namespace k230r
