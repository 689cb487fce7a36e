// The main window's grid redraw as the list tests see it: which grids were asked for, in order.
#pragma once

#include <vector>

#include "lists/reference_upkeep.h"

namespace k230r {

class RecordingRedraw final : public ListRedraw {
public:
    void ReShow_GridData(int grid) override { grids.push_back(grid); }
    std::vector<int> grids;
};

}  // namespace k230r
