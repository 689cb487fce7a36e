/*
 * Describes the drop-down lists as pieces and turns them into texts in the current language. The
 * same piece functions can feed a form row or Init5ToneLists, so a range is changed in one place
 * for both. The stop code list also has a pair of functions that map its positions to stored
 * values and back.
 */
#include "settings/fivetone/five_tone_lists.h"

#include "settings/fivetone/five_tone_standards.h"

namespace k230r {

namespace {

constexpr long kNoneText = 1755;  // section OTHER
// Runs parallel to the items of list 10: none, B, C, D, F. The position in that list is the index
// here, so the two must change together. 14 has no place, since E is the repeat tone.
constexpr int kStopCodes[] = {0, 11, 12, 13, 15};

}  // namespace

std::vector<ItemPiece> FiveToneStandardPieces() {
    std::vector<ItemPiece> pieces;
    for (const char* name : FiveToneStandardNames()) pieces.push_back(LiteralItem(name));
    return pieces;
}

std::vector<ItemPiece> FiveToneToneLengthPieces() { return {NumberItems(30, 1, 71)}; }

std::vector<ItemPiece> FiveToneInfoEntryPieces() { return {NumberItems(1, 1, 16)}; }

// NumberItems takes the first number, the step and the count: (10, 10, 255) runs from 10 to 2550,
// (5, 1, 71) from 5 to 75 and (0, 10, 201) from 0 to 2000. An index without a fixed list gives no
// pieces.
std::vector<ItemPiece> FiveToneComboBox1Pieces(int index) {
    switch (index) {
        case 1: return FiveToneStandardPieces();
        case 3: return FiveToneToneLengthPieces();
        case 4:
        case 6:
        case 8: return {NumberItems(10, 10, 255)};
        case 5: return {NumberItems(0, 1, 251)};
        case 7: return {TextItem(kNoneText), NumberItems(5, 1, 71)};
        case 9: return {NumberItems(0, 10, 256)};
        case 10: return {TextItem(kNoneText), LiteralItem("B"), LiteralItem("C"), LiteralItem("D"), LiteralItem("F")};
        case 11: return {NumberItems(0, 10, 201)};
        case 12: return {NumberItems(0, 10, 251)};
        default: return {};
    }
}

FiveToneLists Init5ToneLists(const LanguageTexts& texts) {
    FiveToneLists lists;
    const std::vector<std::string> standards = PieceTexts(FiveToneStandardPieces(), texts);
    lists.ComboBox1[1] = standards;
    lists.ComboBox2 = standards;
    lists.ComboBox4[0] = standards;
    lists.ComboBox4[1] = standards;
    lists.ComboBox6 = PieceTexts(FiveToneInfoEntryPieces(), texts);
    const std::vector<std::string> lengths = PieceTexts(FiveToneToneLengthPieces(), texts);
    lists.ComboBox3 = lengths;
    lists.ComboBox5[0] = lengths;
    lists.ComboBox5[1] = lengths;
    // Entry 1 is filled above and entry 2 stays empty; 12 is the last index of the array.
    for (int index = 3; index <= 12; ++index) {
        lists.ComboBox1[static_cast<std::size_t>(index)] = PieceTexts(FiveToneComboBox1Pieces(index), texts);
    }
    return lists;
}

SettingsGridLayout Init5ToneGrid() {
    SettingsGridLayout layout;
    layout.rows = 101;
    layout.fixedColumns = 2;
    layout.titleRowHeight = 500;
    // Widths and title texts pair up by column, so both need one value for each of the six
    // columns, in the same order.
    layout.widths = {400, 1200, 4000, 1900, 1800, 1050};
    layout.titleIds = {60053, 60062, 60079, 60061, 60080, 60305};
    layout.centreTitles = true;
    return layout;
}

// Position 4 gives 15, while -1 (nothing chosen) or a position past the end gives 0, the same
// value as the first item.
int FiveToneStopCodeValue(int position) {
    return position >= 0 && position < static_cast<int>(std::size(kStopCodes)) ? kStopCodes[position] : 0;
}

int FiveToneStopCodePosition(int value) {
    for (int i = 0; i < static_cast<int>(std::size(kStopCodes)); ++i) {
        if (kStopCodes[i] == value) return i;
    }
    return 0;
}

}  // namespace k230r
