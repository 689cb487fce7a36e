// The K410AX family's band texts and programmable-key names, which its successor WN600 shares.
#pragma once

#include <string_view>

#include "core/model/records.h"

namespace k230r {

// Key settings 0 to 9 are the short presses of PF1 to PF6 and PA to PD, 10 to 19 the long ones.
inline constexpr int kK410AXKeySettings = 20;

// The band text of a band code 0 to 15; "" for any other code.
std::string_view Get_K410AX_Band_Text(Integer bandCode);
// The node name of key setting 0 to 19 ("PF1_S" ... "PD_S", "PF1_L" ... "PD_L"); "" for any other.
std::string_view Get_K410AX_Key_Name(Long keyIndex);

}  // namespace k230r
