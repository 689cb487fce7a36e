// Item numbers and column headers of the main window's grids.
//
// Row 0 of a grid holds the column headers, column 0 of every other row the item number. The
// item number text is also what editor captions and default channel names show ("Channel 12",
// "VFO A"). These rules need no grid; the main window writes their results into its grids.
#pragma once

#include <string>

#include "core/model/records.h"

namespace k230r {

class LanguageTexts;

// The item number text of the n-th (1-based) entry of a list:
// - channels (0): "VFO A" and "VFO B" for 4001 and 4002, else n;
// - FM channels (13): "VFO1" for 101, else n;
// - any other list: page x 20000 + n (callers pass page 0 except for the contact database, whose
//   grid shows one page of 20000 entries at a time).
std::string GetItemNumberText(int listType, long n, int page);

// The row header (column 0) of grid row `row` (from 1): the channel and FM rules above, row +
// contactPage x 20000 for the contact database, the plain row number for every other list.
std::string GetRowHeaderText(int listType, long row, int contactPage);

// The text id of the header of `column` (from 0): 10000 + 100 x list type + column; the contact
// database shares the talk groups' headers (10500 + column), the encryption codes use 11600 +
// column. 0 (no header) for a list type outside 0..20 or a column outside 0..99, where the id
// would reach into another list's headers.
long GetColHeaderTextId(int listType, int column);

// The header id of the GPS zones' radius column, which carries its unit.
inline constexpr long kGpsRadiusHeaderId = 10711;

// The header text of a column (section OTHER); the GPS radius header is followed by its unit in
// brackets: text 2999734 (feet) when feetUnit, else 2999735 (metres). "" when the column has no
// header id.
std::string GetColHeaderText(const LanguageTexts& texts, int listType, int column, bool feetUnit);

// The last column of every grid is a filler that keeps no header: of `columnCount` columns, 0 to
// columnCount - 2 are headed.
bool HasColHeader(int column, int columnCount);

// The unit of GPS radii: feet when the ranging display bit of the optional settings is set.
inline bool IsFeetUnit(const OptionalSettingsData& settings) {
    return (settings.LockFlags & OptionalLockBits::DisUnitSet) != 0;
}

}  // namespace k230r
