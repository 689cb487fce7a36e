// The shape of the main window's 21 list grids, one per list type: rows, columns, column widths
// and headers.
//
// Row 0 of a grid is its header row and column 0 holds the item numbers; row n (from 1) shows
// item n of the list (the contact database: item n of the page shown). The last column has no
// header and no width of its own: it is the filler that takes what is left of the grid's width.
// Widths are in twips (a screen pixel is 15 twips); a width of 0 hides a column.
#pragma once

#include <array>
#include <span>

#include "core/model/record.h"

namespace k230r {

inline constexpr int kMaxGridColumns = 13;          // the most columns of any grid, filler included
inline constexpr int kItemNumberColumnWidth = 800;  // column 0 of every grid
inline constexpr int kGridHeaderRowHeight = 500;
inline constexpr int kTwipsPerPixel = 15;

struct GridShape {
    int rows = 0;  // the header row included
    int cols = 0;  // the item numbers and the filler included
    // Columns 1 to cols - 2, in twips. In the talk-group grid the optional contact fields are
    // listed at their full width; GetGridColumnWidth applies the extended-column options.
    std::array<int, kMaxGridColumns - 2> widths{};
};

// The shape of the grid of a list type; a list type outside 0..20 has no grid (0 rows, 0 columns).
const GridShape& GetGridShape(int listType);

// The rows of the grid below its header: the items it shows.
inline int GetGridDataRows(int listType) {
    const int rows = GetGridShape(listType).rows;
    return rows > 0 ? rows - 1 : 0;
}

// The talk-group grid's optional contact fields: column -> byte of the extended options that
// shows it (City, CallSign, State, Country, Remarks). -1 for every other column.
int GetExtendedColumnFlag(int listType, int column);

// Width in twips of a column that has one: column 0 (800) and 1 to cols - 2. In the talk-group
// grid a column of an optional contact field is hidden (0) while its byte of extendedFlags is 0
// (a missing byte counts as 0); the contact database always shows them. 0 for the filler and
// for a column outside the grid.
int GetGridColumnWidth(int listType, int column, std::span<const Byte> extendedFlags);

// True for the last column of a grid.
bool IsGridFillerColumn(int listType, int column);

}  // namespace k230r
