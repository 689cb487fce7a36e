// What the program asks of the system to choose its language and code page: the system locale
// as a Windows locale id in hex, the system's major version, and the edition word of the
// shipped data.
#pragma once

#include <string>

#include "core/app_paths.h"

namespace k230r {

struct LocaleInputs {
    std::string SysLcidHex;   // "804", "404", "407", "419" or "409"
    int OsMajorVersion = 10;
    std::string EditionWord;  // first line of CountryData.ini, "" without the file
};

// The locale comes from LC_ALL when set and non-empty, else LANG. Its language and territory
// (the part before any '.' or '@', compared without regard to case) map zh_CN to "804", zh_TW and
// zh_HK to "404", de and de_* to "407", ru and ru_* to "419", and everything else, C, POSIX and
// no locale included, to "409". OsMajorVersion is 10: this counts as a current system.
// EditionWord is the first line of CountryData.ini (the user's copy first), trimmed of blanks,
// tabs, CR and a leading UTF-8 byte order mark.
LocaleInputs DetectLocaleInputs(const Environment& env, const AppPaths& paths);

// The locale id for one locale name ("de_DE.UTF-8" gives "407").
std::string LcidHexForLocale(std::string_view localeName);

}  // namespace k230r
