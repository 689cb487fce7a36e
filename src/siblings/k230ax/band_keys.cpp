/*
 * Looks up band and key texts by number and sets single table entries to their starting values.
 * The lookups answer a number outside their table with an empty view. The initialisers take an
 * entry and its slot, the form that the body's list reader expects of its reset callback.
 */
#include "siblings/k230ax/k230ax.h"

namespace k230r {

namespace {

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
    "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
    "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
    "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
};

// The order is that of KeyFunctions in the body: short presses at 0 to 4, long ones at 5 to 9.
constexpr std::string_view kKeyNames[kK230AXKeySettings] = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                                            "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};

}  // namespace

std::string_view Get_K230AX_Band_Text(Integer bandCode) {
    // Codes 0 to 15 have a text; -1 and 16 give the empty view.
    return bandCode >= 0 && bandCode < static_cast<Integer>(std::size(kBandTexts)) ? kBandTexts[bandCode]
                                                                                 : std::string_view();
}

std::string_view Get_K230AX_Key_Name(Long keyIndex) {
    return keyIndex >= 0 && keyIndex < kK230AXKeySettings ? kKeyNames[keyIndex] : std::string_view();
}

void Init5ToneIdList_K230AX(FiveToneInfoCodeData& entry, int) { entry = FiveToneInfoCodeData{}; }

void InitOneKeyEntries_K230AX(OneKeyEntryData& entry, int slot) {
    entry = OneKeyEntryData{};
    entry.Kind = 1;
    // Runs from 1 to 13 and starts over: slot 0 gives 1, slot 12 gives 13, slot 13 gives 1 again.
    entry.MenuType = static_cast<decltype(entry.MenuType)>(slot % 13 + 1);
    entry.CallAttr = 1;
}

void InitEMG_Code1List_K230AX(EncryptionCodeData& entry, int) { entry.Code_N = entry.Code_E = 65535; }

void InitAutoRepFreqList_K230AX(Double& entry, int) { entry = 0; }

}  // namespace k230r
