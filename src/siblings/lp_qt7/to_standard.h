// The LP-QT7 tables as the model-neutral tree: 26 top-level nodes in a fixed order, the settings
// sections whole, the lists with their used entries (Valid above 0) only, the contact database
// as "RX_Contacts" and the roaming channels as "Wander_CHs".
#pragma once

#include <string_view>

#include "siblings/lp_qt7/tables.h"
#include "siblings/standard_tree.h"

namespace k230r {

// Clears the tree and adds every node of the tables.
void LP_QT7_Data_TO_Standard(const LPQT7Tables& t, StandardTree& tree);

// The node name of programmable key 0 to 9 ("PF1_S" ... "P2_L"); "" for any other index.
std::string_view Get_LP_QT7_Key_Name(Long index);
// The band text of a band code; codes outside 1 to 8 give "UHF{400 - 480 MHz} VHF{136 - 174 MHz}".
std::string_view Get_LP_QT7_Band_Text(Integer bandCode);

}  // namespace k230r
