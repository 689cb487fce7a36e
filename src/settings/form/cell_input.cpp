/*
 * Decides which edits a grid cell accepts by comparing the text before and after, so typing and
 * pasting follow the same rule.
 */
#include "settings/form/cell_input.h"

#include <algorithm>

namespace k230r {

bool ToneKey(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

bool NameKey(char16_t c) { return c >= 32 && c < 127 && c != u'~' && c != u'\\'; }

bool AcceptCellEdit(std::u16string_view before, std::u16string_view after, const CellTextRule& rule) {
    if (after.size() > before.size() && after.size() > static_cast<std::size_t>(rule.limit)) return false;
    std::size_t start = 0;
    const std::size_t shorter = std::min(before.size(), after.size());
    while (start < shorter && before[start] == after[start]) ++start;
    // Bounded by what the common start left over, so no character counts twice: "11" to "111"
    // yields one inserted "1". A pure deletion inserts nothing and passes.
    std::size_t end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
    const std::u16string_view inserted = after.substr(start, after.size() - start - end);
    return std::all_of(inserted.begin(), inserted.end(), [&](char16_t c) { return rule.accepts != nullptr && rule.accepts(c); });
}

}  // namespace k230r
