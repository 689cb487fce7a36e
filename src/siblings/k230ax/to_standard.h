// The K230AX tables as the model-neutral tree: "Model", "Band", "Version", the signalling
// sections ("5Tone", "DTMF", "2Tone") with every entry of their fixed lists, "Option", then the
// channels, radio IDs, zones, scan lists and address book, and the lists from "Contacts" to
// "Tone2_Decodes" (database_sections.h).
#pragma once

#include "siblings/k230ax/k230ax.h"
#include "siblings/k230ax/tables.h"
#include "siblings/standard_tree.h"

namespace k230r {

// Clears the tree and adds every node of the tables. Numbers are written the same in every
// locale. A repeater limit that is still unset (no band parsed yet) gets no node.
void K230AX_Data_TO_Standard(const K230AXTables& t, StandardTree& tree, const K230AXTraits& traits = kK230AXTraits);

}  // namespace k230r
