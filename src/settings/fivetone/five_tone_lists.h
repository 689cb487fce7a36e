// The fixed item lists of the 5-tone window and the layout of its encode-ID grid. Nothing here
// depends on the data set; the window's show and store steps map the lists to the record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "settings/form/settings_form.h"
#include "settings/form/settings_grid.h"

namespace k230r {

// The items of the window's drop-down lists, by the window's names. ComboBox1[0] and [2] and the
// response and function lists the window fills itself stay empty here.
struct FiveToneLists {
    std::array<std::vector<std::string>, 13> ComboBox1;  // (1) decode standard ... (12) first delay after stop
    std::vector<std::string> ComboBox2;                  // in-cell: the standard of an encode ID
    std::vector<std::string> ComboBox3;                  // in-cell: the tone length of an encode ID, ms
    std::array<std::vector<std::string>, 2> ComboBox4;   // PTT ID begin and end standards
    std::array<std::vector<std::string>, 2> ComboBox5;   // PTT ID begin and end tone lengths, ms
    std::vector<std::string> ComboBox6;                  // information code entry "1" to "16"
};

// The pieces a list is made of (see settings_form.h), for a form row or for the texts below.
// `ComboBox1(index)` for index 1 and 3 to 12; the other lists by name.
std::vector<ItemPiece> FiveToneStandardPieces();
std::vector<ItemPiece> FiveToneToneLengthPieces();  // "30" to "100"
std::vector<ItemPiece> FiveToneInfoEntryPieces();   // "1" to "16"
std::vector<ItemPiece> FiveToneComboBox1Pieces(int index);

// Every list filled (texts 1755 of section OTHER with the English fall-back).
FiveToneLists Init5ToneLists(const LanguageTexts& texts);

// The encode-ID grid: 101 rows, 6 columns (two fixed), widths 400, 1200, 4000, 1900, 1800, 1050,
// title row 500 twips, every column centred, dark blue titles, blue row numbers.
SettingsGridLayout Init5ToneGrid();

// The stored value of the stop code list's position: 0 for the first item, else the digit's
// value (11, 12, 13, 15); and back (the first item for any other value).
int FiveToneStopCodeValue(int position);
int FiveToneStopCodePosition(int value);

}  // namespace k230r
