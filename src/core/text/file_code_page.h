// The code page of the program's own files: data files, list files, the channel template and
// every other text the program writes "in the system's code page".
//
// A Windows system has one ANSI code page; this system has a locale whose character set is
// nearly always UTF-8. What stands for the ANSI code page here is the Windows code page of the
// locale's language and script, where it is one the program holds (1252, 1251, 936, 950):
//   - every Cyrillic-script language (ru, uk, be, bg, sr, mk, kk, ky, tg, mn, tt, ...): 1251;
//   - zh_CN, zh_SG and Chinese of no other territory: 936; zh_TW, zh_HK, zh_MO: 950;
//   - anything else, C, POSIX and no locale included: 1252.
// Where that code page lacks the letters of the language start-up chooses (the Russian or
// Traditional Chinese edition on a Western system), the language's own code page serves: its
// users' names are the ones the files must keep.
//
// The locale is the one of character handling, as every POSIX program takes it: LC_ALL, else
// LC_CTYPE, else LANG. This rule decides files only: the language shown and the radio's text
// code page keep following SysLcidHex.
#pragma once

#include <string>
#include <string_view>

#include "core/platform/app_paths.h"

namespace k230r {

// The locale name of character handling: LC_ALL, LC_CTYPE or LANG, the first set and non-empty;
// "" when none is.
std::string CharacterLocaleName(const Environment& env);

// The Windows code page that stands for a locale's ("uk_UA.UTF-8", "sr_RS@latin", "C.UTF-8").
int LocaleFileCodePage(std::string_view localeName);

// Whether the code page holds every letter of the language (LanguageId 1 to 5); English's are
// held by all.
bool CodePageHoldsLanguage(int codePage, int languageId);

// The code page of the program's files for a locale and the language start-up chooses.
int FileCodePageFor(std::string_view localeName, int languageId);

// The same for the program's environment and edition word, as start-up finds them.
int SystemFileCodePage(const Environment& env, std::string_view editionWord);

}  // namespace k230r
