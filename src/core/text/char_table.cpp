/*
 * Binary searches over sorted tables: by range for characters beyond 16 bits, by packed pair for
 * compositions.
 */
#include "core/text/char_table.h"

#include <algorithm>
#include <iterator>

namespace k230r::chars {

CharInfo OfSupplementary(char32_t c) {
    if (c > 0x10FFFF) return {Kind::NoText, Script::None, CharClass::NoText};
    const CharRange* end = kSupplementary + kSupplementaryRanges;
    // Finds the first range starting past c; the one before it, if any, covers c.
    const CharRange* at = std::upper_bound(kSupplementary, end, c, [](char32_t x, const CharRange& r) { return x < r.first; });
    return at == kSupplementary ? CharInfo{Kind::NoText, Script::None, CharClass::NoText} : (at - 1)->info;
}

bool MakesHeldLetter(char32_t base, char32_t mark) {
    // A wider base would lose its high bits in the shift: U+10065 would pass for U+0065.
    if (base >= 0x10000 || mark >= 0x10000) return false;
    const std::uint32_t pair = static_cast<std::uint32_t>(base) << 16 | static_cast<std::uint32_t>(mark);
    return std::binary_search(kHeldCompositions, kHeldCompositions + kHeldCompositionCount, pair);
}

}  // namespace k230r::chars
