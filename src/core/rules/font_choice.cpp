/*
 * Keeps the list, edit line and selection of a font dialog in step and applies the choice. Load
 * starts a session from the current font, TypeText and Select change the choice, and Ok commits it
 * to the shared font name and the setup file.
 */
#include "core/rules/font_choice.h"

#include <algorithm>

#include "core/text/ascii_case.h"
#include "core/platform/setup_keys.h"

namespace k230r {

FontChoice::FontChoice(std::vector<std::string> screenFonts, std::string& uiFontName, const AppPaths& paths,
                       Notifier& notifier, const LanguageTexts& texts)
    : fonts_(std::move(screenFonts)), uiFontName_(uiFontName), paths_(paths), notifier_(notifier), texts_(texts) {
    // A stable sort keeps names that differ only in letter case in their given order, which
    // decides the one LastMatch finds.
    std::stable_sort(fonts_.begin(), fonts_.end(),
                     [](const std::string& a, const std::string& b) { return LessIgnoringAsciiCase(a, b); });
}

int FontChoice::LastMatch(std::string_view name) const {
    // Testing before decrementing lets the unsigned index reach 0 without wrapping and skips an
    // empty list.
    for (std::size_t i = fonts_.size(); i-- > 0;) {
        if (EqualsIgnoringAsciiCase(fonts_[i], name)) return static_cast<int>(i);
    }
    return -1;
}

void FontChoice::Load() {
    FontChanged = false;
    editText_ = uiFontName_;
    // Unlike TypeText, this drops the old selection when the font is not listed.
    selected_ = LastMatch(editText_);
}

void FontChoice::TypeText(std::string_view text) {
    editText_ = text;
    if (const int match = LastMatch(text); match >= 0) selected_ = match;
}

void FontChoice::Select(int i) {
    if (i < 0 || i >= static_cast<int>(fonts_.size())) return;
    selected_ = i;
    editText_ = fonts_[static_cast<std::size_t>(i)];
}

void FontChoice::Ok() {
    if (selected_ < 0) return;
    uiFontName_ = fonts_[static_cast<std::size_t>(selected_)];
    // The result can be ignored because WriteSetupKey reports a failure itself.
    WriteSetupKey(paths_, kFontKey, uiFontName_, notifier_, texts_);
    FontChanged = true;
}

}  // namespace k230r
