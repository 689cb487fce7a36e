/*
 * Builds a readable label from window name, item number and column title, leaving out each part
 * the place marks as absent.
 */
#include "core/model/shown_place.h"

#include "core/model/item_numbers.h"

namespace k230r {

std::string DescribeShownPlace(const ShownPlace& shown, const LanguageTexts& texts, bool feetUnit) {
    if (shown.nodeTextId == 0) return {};
    std::string text = texts.GetLangText(shown.nodeTextId, "OTHER");
    // The stored entry is 0-based, so entry 19 is passed as 20.
    if (shown.listType >= 0 && shown.entry >= 0) text += " " + GetItemNumberText(shown.listType, shown.entry + 1, 0);
    if (shown.column >= 0) text += ": " + GetColHeaderText(texts, shown.listType, shown.column, feetUnit);
    return text;
}

}  // namespace k230r
