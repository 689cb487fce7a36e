/*
 * Lists the selectable languages and applies the chosen one to the texts, the link, the quick help
 * and the main window.
 */
#include "shell/language_dialog.h"

#include "shell/startup.h"

namespace k230r {

std::vector<std::string> LanguageEntries(const LanguageTexts& texts) {
    std::vector<std::string> entries;
    for (const long id : kLanguageEntryTextIds) entries.push_back(texts.GetLangText(id, "OTHER"));
    return entries;
}

int LanguageEntryOf(int languageId) {
    // Ids count from 1 and entries from 0: id 5 selects entry 4, id 9 entry 0.
    return languageId >= 1 && languageId <= static_cast<int>(kLanguageEntryTextIds.size()) ? languageId - 1 : 0;
}

LanguageChoice LanguageChoiceOf(int languageId) {
    for (const LanguageInfo& info : kLanguages) {
        if (info.LanguageId == languageId) return {languageId, std::string(info.LanguageFileName)};
    }
    return {languageId, std::string(kEnglishLanguageFile)};
}

void ApplyLanguageEntry(int entry, LanguageChangeServices s) {
    const LanguageChoice choice = LanguageChoiceOf(entry + 1);
    s.texts.SetLanguage(choice);
    if (s.link != nullptr) s.link->LanguageId = LinkLanguageId(choice.LanguageId);
    // Needs SetLanguage to have run, as it takes the new file name from the texts.
    s.helpTips.InitHelpTip(s.paths, s.texts.LanguageFileName());
    if (s.Form_ReLoad) s.Form_ReLoad();
}

}  // namespace k230r
