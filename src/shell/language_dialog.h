// The language dialog's rules: the five languages it lists and what OK changes. Nothing is
// written to a settings file: the next start chooses the language from the system and the
// edition again.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/app_paths.h"
#include "core/rules/help_tips.h"
#include "core/text/lang_text.h"
#include "link/link_session.h"

namespace k230r {

// Entry i of the list stands for LanguageId i + 1.
inline constexpr std::array<long, 5> kLanguageEntryTextIds = {1501, 1502, 1504, 1505, 1506};

// The entries' texts in the current language.
std::vector<std::string> LanguageEntries(const LanguageTexts& texts);
// The entry selected when the dialog opens: LanguageId - 1 (the first for an id outside 1..5).
int LanguageEntryOf(int languageId);
// The language file of a LanguageId: "chinese.ini" for 2, "Tchinese.ini" for 3, "German.ini" for
// 4, "Russian.ini" for 5, "english.ini" for any other.
LanguageChoice LanguageChoiceOf(int languageId);

struct LanguageChangeServices {
    LanguageTexts& texts;
    HelpTips& helpTips;
    const AppPaths& paths;
    LinkSession* link;                   // its message language follows; may be null
    std::function<void()> Form_ReLoad;  // the main window applies the new texts
};

// OK with `entry` selected: the language, the link's message language, the quick help of the new
// language, then the main window anew.
void ApplyLanguageEntry(int entry, LanguageChangeServices s);

}  // namespace k230r
