// The main window's list editing without its window: which entries of the list-edit menu are on
// for a row, what a key on a grid does, the exchange of two rows by the toolbar's move buttons,
// and where the grid scrolls to bring a moved row back into view.
#pragma once

#include "core/model/configuration.h"

namespace k230r {

// The seven entries of the list-edit menu, in menu order.
struct ListEditMenuState {
    bool copy = true;
    bool cut = true;
    bool paste = true;
    bool insert = true;
    bool del = true;
    bool up = true;
    bool down = true;
    bool operator==(const ListEditMenuState&) const = default;
};

// The entries for grid row `row` (from 1) of list type `listType`: Up, Down and Insert on the
// channel list only, Paste when its clipboard holds a record, then the rules of the list's rows
// (unused records, the VFO rows, the last group call ...). The GPS zones and ARC4 keys offer
// Delete while the row holds something Delete would clear.
ListEditMenuState SetListEditMenu(const Configuration& cfg, int listType, long row);

// What a key pressed on a grid asks for.
enum class GridKey { None, Copy, Paste, Cut, Insert, SelectAll, Up, Down, Delete, DeleteAll };

struct KeyChord {
    int key = 0;  // an ASCII capital letter, or kDeleteKey
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
inline constexpr int kDeleteKey = 46;

// row: the grid's current row, rowSel the far end of its selection. Ctrl alone with C, V, X, I,
// A, U or D; Insert and Ctrl+A on the memory channels only. Delete with any other modifiers;
// on the channel grid with rows 1 to 4000 selected it clears every memory channel.
GridKey GridKeyCommand(int listType, long row, long rowSel, const KeyChord& chord);

// Exchanges records a and b (from 0) of the channel, zone or roaming channel list, each channel
// or zone slot keeping its number, and carries every reference over to the new places. False
// (nothing done) for other lists and indexes outside the list.
bool SwapListRows(DataSet& data, long a, long b, int listType);

// The toolbar's move buttons on row `row` (from 1) of a grid of rowCount rows (header row not
// counted): the row it moves to, or 0 when nothing moved. Up refuses row 1 and VFO A (channel 4000
// would become a VFO under its zones); Down refuses the last row, and on the channel list
// channel 4000 and the VFOs.
long MoveRowUp(DataSet& data, int listType, long row);
long MoveRowDown(DataSet& data, int listType, long row, long rowCount);

// The first row to show so that `row` sits near the middle of visibleRows rows of a grid of
// rowCount rows (rows from 1).
long CenterCurrentRow(long row, long visibleRows, long rowCount);

}  // namespace k230r
