// The K410AX family's importer: the K230AX's body and tree under the K410AX's own version
// numbers ("V1000" to "V1053", gate column 1 of the shared field rows), its band and key names
// and the blocks whose layout is its own.
#pragma once

#include <span>

#include "siblings/k230ax/k230ax.h"
#include "siblings/k410ax/band_keys.h"

namespace k230r {

// The K410AX's block readers in file order.
std::span<const K230AXBlockReader> K410AXBlocks();

inline constexpr K230AXTraits kK410AXTraits{SiblingModel::K410AX, 1000,         1053, "V1053",
                                            &Get_K410AX_Band_Text, &Get_K410AX_Key_Name,
                                            &K410AXBlocks,         1};

}  // namespace k230r
