/*
 * Turns the three APRS grids into one CSV text and writes it to a file. Rows are gathered as
 * UTF-16, grid after grid, and encoded to the ANSI code page in one go before the file is written.
 */
#include "aprs/aprs_csv.h"

#include "core/platform/atomic_file.h"

namespace k230r {

namespace {

// Returns a view into the caller's cell, valid only as long as that text.
std::u16string_view UpToNul(std::u16string_view cell) {
    const auto nul = cell.find(u'\0');
    return nul == std::u16string_view::npos ? cell : cell.substr(0, nul);
}

void AppendRow(std::u16string& out, const AprsGrid& g, int row) {
    for (int c = 0; c < g.Cols; ++c) {
        const std::u16string_view cell = UpToNul(g.Cell(row, c));
        if (c + 1 < g.Cols) {
            out.push_back(u'"');
            for (char16_t ch : cell) {
                // Quotes are doubled: a"b is written as "a""b" and a comma.
                if (ch == u'"') out.push_back(u'"');
                out.push_back(ch);
            }
            out += u"\",";
        } else {
            out += cell;
        }
    }
    out += u"\r\n";
}

}  // namespace

std::string MakeAprsCsv(const AprsGrids& grids, const CodePageConverter& ansi) {
    std::u16string text;
    for (int r = 0; r < grids.Grid[0].Rows; ++r) AppendRow(text, grids.Grid[0], r);
    // Starts at row 1, so the second grid's row 0 is left out.
    for (int r = 1; r < grids.Grid[1].Rows; ++r) AppendRow(text, grids.Grid[1], r);
    for (int r = 0; r < grids.Grid[2].Rows; ++r) AppendRow(text, grids.Grid[2], r);
    return ansi.Encode(text);
}

bool ExportAprsCsv(const std::filesystem::path& path, const AprsGrids& grids, const CodePageConverter& ansi,
                   std::string* error) {
    return WriteFileAtomically(path, MakeAprsCsv(grids, ansi), error);
}

}  // namespace k230r
