/*
 * Turns a cell's grid-relative position into a frame in the dialog, with controls positioned
 * relative to that frame.
 */
#include "lists/cell_editor.h"

namespace k230r {

CellEditorPlacement PlaceCellEditor(const TwipRect& grid, const TwipRect& cell, std::span<const CellControlKind> controls) {
    CellEditorPlacement placement;
    placement.frame = {grid.left + cell.left, grid.top + cell.top, cell.width, cell.height};
    placement.controls.reserve(controls.size());
    for (const CellControlKind kind : controls) {
        if (kind == CellControlKind::Button) {
            placement.controls.push_back({0, 0, cell.width, kCellButtonHeight});
            // One button anywhere in the list resizes the whole frame: a 300-twip cell gets a
            // 400-twip frame, while other controls stay 300.
            placement.frame.height = kCellButtonHeight;
        } else {
            placement.controls.push_back({0, 0, cell.width, cell.height});
        }
    }
    return placement;
}

}  // namespace k230r
