// mysetup.ini, the user's small settings file (section "language": the serial port, the same-name
// mode, the last data file, the UI font ...). It lives in the user's configuration folder and
// holds UTF-8 values.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/platform/app_paths.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"

namespace k230r {

inline constexpr std::string_view kSetupFileName = "mysetup.ini";
inline constexpr std::string_view kSetupSection = "language";

// Where the windows write their keys.
std::filesystem::path SetupFilePath(const AppPaths& paths);

// The value of a key of section "language"; the default when the file or key is missing.
std::string ReadSetupKey(const AppPaths& paths, std::string_view key, std::string_view defaultValue = {});

// Sets a key of section "language", keeping everything else in the file. A failure is told to
// the user (what could not be saved, and where) and gives false.
bool WriteSetupKey(const AppPaths& paths, std::string_view key, std::string_view value, Notifier& notifier,
                   const LanguageTexts& texts);

}  // namespace k230r
