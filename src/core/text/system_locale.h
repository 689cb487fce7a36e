// What the program takes from the system's locale, read once and in one place: the language
// start-up chooses where the edition follows the system (SysLcidHex), the radio's text code page
// (which follows SysLcidHex) and the system's code page for the program's files.
//
// The locale is LC_ALL's, else LC_CTYPE's, else LANG's, the first that is set, not empty and names
// a language ("ru_RU.UTF-8", "de", "sah_RU"). A value that names none ("C", "POSIX", "C.UTF-8",
// "UTF-8", which an ssh client of another system sends in LC_CTYPE) gives way to the next that
// does; where none does, the first set stands, and it names the English system.
//
// One table gives the rest, by the locale's language, territory and modifier:
//   zh_TW, zh_HK, zh_MO: "404", code page 950;  any other zh: "804", code page 936;
//   de: "407", code page 1252;  ru: "419", code page 1251;
//   the other languages written in Cyrillic (uk, be, bg, sr, mk, kk, ...): "409", code page 1251;
//   every other locale, and none: "409", code page 1252.
// A modifier "@cyrillic" gives code page 1251, "@latin" and "@iqtelif" 1252 (not for Chinese).
//
// The system's code page is what a Windows system of that locale has as its ANSI code page, where
// it is one the program holds: what earlier versions of this program and the Windows program wrote
// the files in there.
#pragma once

#include <string>
#include <string_view>

#include "core/platform/app_paths.h"

namespace k230r {

struct SystemLocale {
    std::string name;        // the locale read, "" where none is set
    std::string SysLcidHex;  // "804", "404", "407", "419" or "409"
    int codePage = 1252;     // the system's code page for files: 1252, 1251, 936 or 950
};

// The locale of the environment, by the rule above.
SystemLocale ReadSystemLocale(const Environment& env);

// The table's row for one locale name ("uk_UA.UTF-8", "sr_RS@latin", "C.UTF-8").
SystemLocale SystemLocaleOf(std::string_view localeName);

// Whether a locale name names a language: two or three letters before any "_", "." or "@".
bool NamesLanguage(std::string_view localeName);

}  // namespace k230r
