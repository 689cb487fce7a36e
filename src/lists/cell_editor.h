// Where the dialogs that edit a table in place (2-tone, 5-tone, one-touch, APRS) put their editing
// control: a frame laid over the grid's current cell, the control filling it.
#pragma once

#include <span>
#include <vector>

namespace k230r {

// A rectangle in twips.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipRect&) const = default;
};

enum class CellControlKind { Button, Other };

struct CellEditorPlacement {
    TwipRect frame;                 // in the dialog
    std::vector<TwipRect> controls;  // in the frame, one per control given
};

// A button is 400 twips high, whatever the cell.
inline constexpr int kCellButtonHeight = 400;

// The frame takes the cell's place (grid position plus the cell's position in the grid) and
// size; each control sits at the frame's origin with the cell's width and height, a button with
// the button height, which the frame then takes too.
CellEditorPlacement PlaceCellEditor(const TwipRect& grid, const TwipRect& cell, std::span<const CellControlKind> controls);

}  // namespace k230r
