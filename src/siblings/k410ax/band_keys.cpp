/*
 * Looks up the band text of a band code and the node name of a key setting in two constant tables,
 * where the position in the table is the number asked for. The views returned point at string
 * literals, so they stay valid while the program runs.
 */
#include "siblings/k410ax/band_keys.h"

#include <iterator>

namespace k230r {

namespace {

// Inserting a line would shift the codes after it; a new text belongs at the end.
constexpr std::string_view kBandTexts[] = {
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 480 MHz} VHF{144 - 146 MHz}",
    "UHF{430 - 440 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 440 MHz} VHF{144 - 146 MHz}",
    "UHF{440 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{440 - 480 MHz} VHF{144 - 146 MHz}",
    "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
    "UHF{446 - 447 MHz} VHF{144 - 146 MHz}",
    "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
    "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}",
};

// The second row is the first plus 10: key 13 is "PF4_L", as key 3 is "PF4_S".
constexpr std::string_view kKeyNames[kK410AXKeySettings] = {
    "PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S", "PB_S", "PC_S", "PD_S",
    "PF1_L", "PF2_L", "PF3_L", "PF4_L", "PF5_L", "PF6_L", "PA_L", "PB_L", "PC_L", "PD_L",
};

}  // namespace

// The upper bound follows the table's size, now 16 texts.
std::string_view Get_K410AX_Band_Text(Integer bandCode) {
    return bandCode >= 0 && bandCode < static_cast<Integer>(std::size(kBandTexts)) ? kBandTexts[bandCode]
                                                                                 : std::string_view();
}

std::string_view Get_K410AX_Key_Name(Long keyIndex) {
    return keyIndex >= 0 && keyIndex < kK410AXKeySettings ? kKeyNames[keyIndex] : std::string_view();
}

}  // namespace k230r
