// The rules of the font dialog: the user picks the font of every window from the fonts the screen
// offers, by clicking or by typing its name; OK keeps the choice for this run and in mysetup.ini
// (key "Soft_Font").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/platform/app_paths.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"

namespace k230r {

inline constexpr std::string_view kFontKey = "Soft_Font";

class FontChoice {
public:
    // uiFontName: the program's UiFontName, changed by Ok().
    FontChoice(std::vector<std::string> screenFonts, std::string& uiFontName, const AppPaths& paths, Notifier& notifier,
               const LanguageTexts& texts);

    // Sorted by name, letter case ignored.
    const std::vector<std::string>& Fonts() const { return fonts_; }
    // The edit line above the list.
    const std::string& EditText() const { return editText_; }
    // The selected entry; -1 = none.
    int Selected() const { return selected_; }
    // Set when Ok() stored a font.
    bool FontChanged = false;

    // The current font in the edit line, its entry selected when the list has it.
    void Load();
    // Typing: selects the entry that equals the typed name in any letter case (the last such
    // entry); the selection stays when none does.
    void TypeText(std::string_view text);
    // A click on entry i, which also fills the edit line.
    void Select(int i);
    // With an entry selected, its name becomes the font, as the list writes it, and is saved
    // (a failure to save is told; the font applies for this run all the same). Without a
    // selection nothing changes.
    void Ok();

private:
    int LastMatch(std::string_view name) const;

    std::vector<std::string> fonts_;
    std::string& uiFontName_;
    const AppPaths& paths_;
    Notifier& notifier_;
    const LanguageTexts& texts_;
    std::string editText_;
    int selected_ = -1;
};

}  // namespace k230r
