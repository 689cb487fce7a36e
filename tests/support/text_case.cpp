/*
 * Upper-cases UTF-16 text in a single ICU call, handing it back unchanged if ICU fails.
 */
#include "support/text_case.h"

#include <unicode/ustring.h>

namespace k230r {

std::u16string InCapitals(std::u16string_view text, const char* locale) {
    // One unit grows to three at most, as U+0390 does; the extra one holds the terminator.
    std::u16string out(text.size() * 3 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = u_strToUpper(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                   static_cast<int32_t>(text.size()), locale, &status);
    if (U_FAILURE(status)) return std::u16string(text);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace k230r
