// What the program asks of the system to choose its language and code page: the system locale
// as a Windows locale id in hex, the system's major version, and the edition word of the
// shipped data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/platform/app_paths.h"

namespace k230r {

struct LocaleInputs {
    std::string SysLcidHex;   // "804", "404", "407", "419" or "409"
    int OsMajorVersion = 10;
    std::string EditionWord;  // first item of CountryData.ini, "" without the file
};

inline constexpr const char* kCountryDataFile = "CountryData.ini";

// The locale comes from LC_ALL when set and non-empty, else LANG. Its language and territory
// (the part before any '.' or '@', compared without regard to case) map zh_CN to "804", zh_TW and
// zh_HK to "404", de and de_* to "407", ru and ru_* to "419", and everything else, C, POSIX and
// no locale included, to "409". OsMajorVersion is 10: this counts as a current system.
// EditionWord is the first item of CountryData.ini (the user's copy first; ParseEditionWord).
LocaleInputs DetectLocaleInputs(const Environment& env, const AppPaths& paths);

// The locale id of the environment's locale (LC_ALL when set and non-empty, else LANG).
std::string SystemLcidHex(const Environment& env);

// The locale id for one locale name ("de_DE.UTF-8" gives "407").
std::string LcidHexForLocale(std::string_view localeName);

// The edition word of CountryData.ini's bytes: its first item, the text of the first line up to
// the first comma or the line's end, read as a quoted or a plain item (blanks before it skipped,
// a quoted item taken up to its closing quote, a plain one ending at the comma with its trailing
// blanks removed), then trailing blanks removed and cut before a NUL. A leading UTF-8 byte order
// mark and a CR before the line end are no part of it. nullopt for a file without any byte.
std::optional<std::string> ParseEditionWord(std::string_view bytes);

}  // namespace k230r
