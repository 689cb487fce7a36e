// What the in-cell text editors of the settings grids take as the user types: which characters,
// and how many. A limit stops typing, not loading: a longer text loaded from a file shows whole and
// may be shortened, but not lengthened.
#pragma once

#include <string_view>

namespace k230r {

struct CellTextRule {
    int limit = 0;                      // characters the user can type up to
    bool (*accepts)(char16_t) = nullptr;  // a character the user may type
};

// Digits and ".": the frequencies.
bool ToneKey(char16_t c);
// Printable ASCII but "~" and "\": the names.
bool NameKey(char16_t c);

inline constexpr CellTextRule kToneCellRule{6, ToneKey};
inline constexpr CellTextRule kNameCellRule{7, NameKey};

// Whether the box takes an edit from `before` to `after`: every character that the edit put in
// (what lies between the common start and the common end of both) is one the rule accepts, and the
// text either stays within the limit or does not grow.
bool AcceptCellEdit(std::u16string_view before, std::u16string_view after, const CellTextRule& rule);

}  // namespace k230r
