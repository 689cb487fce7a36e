// The main window's grid redraw as the list and editor tests see it: which grids and which rows
// were asked for, in order.
#pragma once

#include <utility>
#include <vector>

#include "lists/reference_upkeep.h"

namespace k230r {

class RecordingRedraw final : public ListRedraw {
public:
    void ReShow_GridData(int grid) override { grids.push_back(grid); }
    void ShowListRowByData(int listType, long row) override { rows.emplace_back(listType, row); }
    std::vector<int> grids;
    std::vector<std::pair<int, long>> rows;
};

}  // namespace k230r
