// User-interface texts by numeric id. The program holds only ids; the texts live in one ini file
// per language (sections "OTHER", "MSG" and "OPTION", key = the id in decimal), each written in
// its own legacy code page, with the English file as the fall-back for a text a translation
// lacks.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/platform/app_paths.h"
#include "core/text/code_page.h"
#include "core/text/locale_inputs.h"
#include "core/platform/profile_ini.h"

namespace k230r {

// One shipped language: its id, its file in the language folder, the code page the file is
// written in, the system locale that selects it and the edition word that forces it ("" for
// none: the Chinese edition follows the locale).
struct LanguageInfo {
    int LanguageId;
    std::string_view LanguageFileName;
    int codePage;
    std::string_view sysLcidHex;
    std::string_view editionWord;
};

inline constexpr std::string_view kEnglishLanguageFile = "english.ini";

// English first: it is the choice when nothing else matches.
inline constexpr std::array<LanguageInfo, 5> kLanguages = {{
    {1, "english.ini", kCodePageWestern, "409", "Soft_English"},
    {2, "chinese.ini", kCodePageSimplifiedChinese, "804", ""},
    {3, "Tchinese.ini", kCodePageTraditionalChinese, "404", "Soft_TChina"},
    {4, "German.ini", kCodePageWestern, "407", "Soft_German"},
    {5, "Russian.ini", kCodePageCyrillic, "419", "Soft_Russian"},
}};

// The code page a language file is written in, by its name (any letter case); 1252 for a name
// that is none of the shipped files.
int LanguageFileCodePage(std::string_view fileName);

struct LanguageChoice {
    int LanguageId = 1;
    std::string LanguageFileName{kEnglishLanguageFile};
    bool operator==(const LanguageChoice&) const = default;
};

// The language start-up picks: by the system locale ("804" Simplified Chinese, "404" Traditional
// Chinese, "407" German, "419" Russian, anything else English), unless the edition word is one
// of "Soft_English", "Soft_TChina", "Soft_German" or "Soft_Russian" (compared exactly), which
// picks that language whatever the locale.
LanguageChoice ChooseLanguage(const LocaleInputs& inputs);

// The longest text a language file gives, in bytes of its code page. The program's own texts are
// kept whole (the longest is a few hundred bytes: a message of several sentences, a tooltip); a
// longer value, in a damaged or foreign file, is cut at a whole character to about a page of text.
inline constexpr std::size_t kMaxLangTextBytes = 4095;

// One language file read into memory. A text is the value as the ini reader gives it (trimmed,
// unquoted), cut to at most kMaxLangTextBytes at a whole character of the file's code page, then
// decoded to UTF-8.
class LanguageFile {
public:
    LanguageFile(std::string_view bytes, int codePage);

    // "" when the section or id is absent. The key is the id in decimal ("-" before a negative id).
    std::string Text(long id, std::string_view section) const;
    // The same under a key that is no number ("900C").
    std::string Text(std::string_view key, std::string_view section) const;

private:
    ProfileIni ini_;
    std::unique_ptr<CodePageConverter> converter_;
};

// How LanguageTexts learns that a language file changed on disk.
enum class ChangeCheck {
    // The language folders are watched (inotify); a file is looked at again only after something
    // in them changed. Falls back to StatEachCall where watching is not possible.
    FolderWatch,
    // The file's size, modification time and inode are looked up at every call.
    StatEachCall,
};

// The language concern of the program: which language is current, and its texts.
//
// A file edited, replaced, added or removed on disk shows at the next call, as when every call
// read the file anew; but each parsed file is kept while its path, size, modification time and
// inode stay the same, and with the folders watched an unchanged file costs no look at the disk.
// Not for use from several threads at once.
class LanguageTexts {
public:
    explicit LanguageTexts(AppPaths paths, LanguageChoice choice = {}, ChangeCheck check = ChangeCheck::FolderWatch);
    ~LanguageTexts();
    LanguageTexts(const LanguageTexts&) = delete;
    LanguageTexts& operator=(const LanguageTexts&) = delete;

    int LanguageId() const { return choice_.LanguageId; }
    const std::string& LanguageFileName() const { return choice_.LanguageFileName; }
    // "language/<LanguageFileName>", relative to the data folders of AppPaths.
    std::filesystem::path LanguagePath() const;

    // For the language dialog. Refuses (false, nothing changes) a file name that is empty or not
    // a plain name in the language folder.
    bool SetLanguage(LanguageChoice choice);

    // The text (UTF-8) of the id in the current language file (the user's copy first, then the
    // shipped one); when that is empty and the current file is not english.ini, the English
    // text; "" when neither has it. A missing file is no error.
    std::string GetLangText(long id, std::string_view section) const;
    // The text of the id in the current language file only: "" when it lacks it, without the
    // English fall-back (labels some dialogs read straight from their own file).
    std::string GetLangTextNoFallBack(long id, std::string_view section) const;
    // The same under a key that is no number, such as "900C" of section MSG.
    std::string GetLangTextNoFallBack(std::string_view key, std::string_view section) const;
    // The text of the id in english.ini, whatever the current language; "" when it lacks it.
    std::string GetEnglishText(long id, std::string_view section) const;
    // The text of the id as the language of file `fileName` (one in the language folder, the
    // user's copy first) shows it, whatever the current language: its own text, or the English
    // one where it lacks it; "" when neither has it. GetLangText is this for the current file.
    std::string GetLangTextOf(std::string_view fileName, long id, std::string_view section) const;

private:
    class FolderWatch;
    struct Resolved;

    // The parsed file of that name, looked at again when something may have changed; null when
    // it is missing or unreadable.
    const LanguageFile* Load(std::string_view fileName) const;
    void Resolve(std::string_view fileName, Resolved& resolved) const;
    // Marks every parsed file for a new look when the watched folders changed.
    void ForgetChangedFiles() const;
    bool WatchFoldersOfAllFiles() const;

    AppPaths paths_;
    LanguageChoice choice_;
    std::unique_ptr<FolderWatch> watch_;  // null: every call looks at the files
    mutable std::unordered_map<std::string, std::unique_ptr<Resolved>> files_;  // by file name
};

}  // namespace k230r
