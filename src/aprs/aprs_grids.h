// The three grids of received APRS reports (messages, other reports, weather), built as plain
// cell tables from the display tables.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "aprs/aprs_records.h"

namespace k230r {

// One grid: row 0 the header, column 0 the row numbers.
struct AprsGrid {
    int Rows = 0;
    int Cols = 0;
    std::vector<int> ColWidths;  // twips
    std::vector<std::u16string> Cells;  // row by row

    const std::u16string& Cell(int row, int col) const { return Cells[static_cast<std::size_t>(row * Cols + col)]; }
    std::u16string& Cell(int row, int col) { return Cells[static_cast<std::size_t>(row * Cols + col)]; }
};

struct AprsGrids {
    std::array<AprsGrid, 3> Grid;
};

// The header text of a language id (section OTHER).
using AprsHeaderText = std::function<std::u16string(long id)>;

inline constexpr long kAprsReportHeaderText = 31007;   // + column, grids 0 and 1
inline constexpr long kAprsWeatherHeaderText = 31030;  // + column, grid 2

// initgrid: grid 0 the message rows, grid 1 every other row, grid 2 the weather rows, each in
// table order. A grid without rows has its header and one blank row numbered 1.
AprsGrids BuildAprsGrids(const AprsShowTables& tables, const AprsHeaderText& headerText);

// A number in the shortest decimal form of at most 15 significant digits ("1.5", "18.52", "-3").
std::u16string AprsNumberText(double value);
// The symbol name of a table character and code ("NO. Car-5"); empty without a table character
// and for codes outside 33 .. 126.
std::u16string AprsSymbolName(Byte table, Byte code);

}  // namespace k230r
