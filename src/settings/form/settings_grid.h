// The grids of the settings windows that edit a table in place (2-tone encode and decode, 5-tone
// encode IDs): their shape, widths and colours, and what a cell shows. Row 0 holds the column
// titles and column 0 the row numbers; both are fixed, and so may be further columns.
#pragma once

#include <string>
#include <vector>

namespace k230r {

struct GridColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const GridColour&) const = default;
};

inline constexpr GridColour kGridTitleColour{0, 0, 155};
inline constexpr GridColour kGridRowNumberColour{0, 0, 255};

struct SettingsGridLayout {
    int rows = 0;            // the title row included
    int fixedColumns = 1;    // the row numbers and what else never takes an editor
    int titleRowHeight = 500;  // twips
    std::vector<int> widths;   // twips, one per column (the row numbers included)
    std::vector<long> titleIds;  // text ids of section OPTION, one per column
    bool centreTitles = true;    // else the titles keep the grid's own alignment
    bool fitCells = false;       // columns also widen to the texts their cells show when laid out
    // By column (the row numbers' included): every entry its list editor may offer, which its
    // cells show too; the column is as wide as a list showing each of them whole.
    std::vector<std::vector<std::string>> listEntries;
    GridColour titleColour = kGridTitleColour;
    GridColour rowNumberColour = kGridRowNumberColour;
    std::vector<std::string> rowTitles;  // column 0 of rows 1 to n; empty: the row numbers

    int columns() const { return static_cast<int>(widths.size()); }
    // Column 0 of row r (from 1): its number.
    static std::string RowNumber(int row) { return std::to_string(row); }
};

// What the cells of a grid show: rows from 1, columns from 1 (column 0 is the row number).
class SettingsGridSource {
public:
    virtual ~SettingsGridSource() = default;
    virtual std::string Cell(int row, int col) const = 0;
    // A cell that does not apply to its row is drawn disabled (grey on the button face).
    virtual bool CellEnabled(int row, int col) const {
        static_cast<void>(row);
        static_cast<void>(col);
        return true;
    }
};

}  // namespace k230r
