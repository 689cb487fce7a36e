// Where the program finds its shipped data and keeps the files it writes.
//
// The shipped data (language/, Help/, default ini files) is read-only: an installed program may
// not write beside itself. Whatever the program writes goes to the user's configuration folder,
// and a file there hides the shipped file of the same name.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace k230r {

inline constexpr std::string_view kProgramName = "k230r-cps";

// Looks up an environment variable; nullopt when unset. Injected so that tests choose the values.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment. HOME, when unset or empty, comes from the password database, as
// other desktop programs do.
Environment SystemEnvironment();

// The running program's file (/proc/self/exe); empty when it cannot be found.
std::filesystem::path CurrentExecutablePath();

struct AppPaths {
    std::filesystem::path shareDir;   // shipped, read-only data
    std::filesystem::path configDir;  // mysetup.ini, Setting.ini, Default.ini, Init.EXT, window placement
    std::filesystem::path stateDir;   // the trace log

    // The user's copy when it exists, else the shipped one.
    std::filesystem::path readPath(const std::filesystem::path& rel) const;
    // Always in the user's folder, even for a file that was read from the shipped data.
    std::filesystem::path writePath(const std::filesystem::path& rel) const;
    std::filesystem::path sharePath(const std::filesystem::path& rel) const;
    std::filesystem::path statePath(const std::filesystem::path& rel) const;

    // configDir: $XDG_CONFIG_HOME/k230r-cps, or $HOME/.config/k230r-cps when that variable is
    // unset, empty or relative. stateDir: likewise from $XDG_STATE_HOME or $HOME/.local/state.
    // shareDir: the executable's folder when it has a language folder (a build tree), else
    // <executable folder>/../share/k230r-cps (an installed program). Creates no folder.
    static AppPaths Detect(const Environment& env, const std::filesystem::path& executable);
};

}  // namespace k230r
