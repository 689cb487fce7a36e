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

// SysLcidHex is the system locale's (ReadSystemLocale, system_locale.h). OsMajorVersion is 10:
// this counts as a current system. EditionWord is the first item of CountryData.ini (the user's
// copy first; ParseEditionWord).
LocaleInputs DetectLocaleInputs(const Environment& env, const AppPaths& paths);

// The edition word of CountryData.ini's bytes: its first item, the text of the first line up to
// the first comma or the line's end, read as a quoted or a plain item (blanks before it skipped,
// a quoted item taken up to its closing quote, a plain one ending at the comma with its trailing
// blanks removed), then trailing blanks removed and cut before a NUL. A leading UTF-8 byte order
// mark and a CR before the line end are no part of it. nullopt for a file without any byte.
std::optional<std::string> ParseEditionWord(std::string_view bytes);

}  // namespace k230r
