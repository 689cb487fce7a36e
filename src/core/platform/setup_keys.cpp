/*
 * Reads and writes single keys in one section of a small ini file through the profile functions.
 * Reads take their path from readPath, writes from writePath. A failed write ends in an error box
 * as well as a false result.
 */
#include "core/platform/setup_keys.h"

#include "core/platform/profile_ini.h"

namespace k230r {

std::filesystem::path SetupFilePath(const AppPaths& paths) { return paths.writePath(kSetupFileName); }

std::string ReadSetupKey(const AppPaths& paths, std::string_view key, std::string_view defaultValue) {
    // No length limit of its own: a long folder name in LastFile must come back whole.
    return GetProfileString(paths.readPath(kSetupFileName), kSetupSection, key, defaultValue, std::string::npos);
}

bool WriteSetupKey(const AppPaths& paths, std::string_view key, std::string_view value, Notifier& notifier,
                   const LanguageTexts& texts) {
    const std::filesystem::path file = SetupFilePath(paths);
    std::string error;
    if (WriteProfileString(file, kSetupSection, key, value, &error)) return true;
    // The box shows the translated text, the path on a line of its own and, when the writer gave
    // one, the reason on a third line.
    std::string message = texts.GetLangText(98002, "OTHER");
    message += "\n";
    message += file.string();
    if (!error.empty()) message += "\n" + error;
    notifier.Show(message, MsgButtons::Ok, MsgIcon::Error);
    return false;
}

}  // namespace k230r
