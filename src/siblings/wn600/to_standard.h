// The WN600 tables as the model-neutral tree: 27 top-level nodes in a fixed order, the settings
// sections whole, the lists with their used entries (Valid above 0) only, the contact database as
// "RX_Contacts", the roaming channels and zones as "Wander_CHs" and "RomaZones".
#pragma once

#include "siblings/standard_tree.h"
#include "siblings/wn600/tables.h"

namespace k230r {

// Clears the tree and adds every node of the tables.
void WN600_Data_TO_Standard(const WN600Tables& t, StandardTree& tree);

}  // namespace k230r
