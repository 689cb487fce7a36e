/*
 * Looks characters up by binary search in a table sorted by code unit, then rebuilds a text from
 * the forms found, so one character may become several.
 */
#include "core/text/plain_letters.h"

#include <algorithm>

#include "core/text/char_table.h"

namespace k230r {

std::string_view PlainFormOf(char16_t c) {
    const PlainForm* end = kPlainForms + kPlainFormCount;
    const PlainForm* form =
        std::lower_bound(kPlainForms, end, c, [](const PlainForm& f, char16_t unit) { return f.from < unit; });
    return form != end && form->from == c ? std::string_view(form->to) : std::string_view();
}

std::u16string PlainLetters(std::u16string_view text) {
    std::u16string plain;
    plain.reserve(text.size());
    for (const char16_t c : text) {
        if (c < 0x80) {
            plain.push_back(c);
        } else if (const std::string_view form = PlainFormOf(c); !form.empty()) {
            plain.append(form.begin(), form.end());
        } else if (plain.empty() || chars::Of(c).kind != chars::Kind::Mark) {
            // A mark without a plain form stays only where the output is still empty, having no
            // character to follow.
            plain.push_back(c);
        }
    }
    return plain;
}

}  // namespace k230r
