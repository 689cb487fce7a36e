// The K230AX lists between the address book and the tone tips as tree sections: "Contacts",
// "RX_Contacts", "PreSMSs", "FMDadas", "GCall_List", "EMG_Codes", "AutoRepFreqs" and
// "Tone2_Decodes", each present also when empty. Lists with a used flag give their used entries;
// encryption codes and repeater offsets give every slot.
#pragma once

#include "siblings/common/node_emit.h"
#include "siblings/k230ax/tables.h"

namespace k230r {

void EmitK230AXDatabaseSections(NodeEmitter& e, const K230AXTables& t);

}  // namespace k230r
