/*
 * Turns the environment and the location of the running program into three base folders, then
 * answers path questions by joining a relative name to one of them. Detect does the first part and
 * keeps the result in an AppPaths, so the joins do not consult the environment again. Of the joins
 * only readPath probes the disk, at each call, so a file the user saves later hides the shipped
 * one from the next read.
 */
#include "core/platform/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace k230r {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> HomeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fixed fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives result 0 with found left null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    // pw_dir points into buffer, which ends with this function, so the text is copied out.
    return std::string(found->pw_dir);
}

// A base folder from a variable, or nullopt when it is unset, empty or relative (a relative
// value is ignored, as desktop programs do, rather than resolved against a changing folder).
std::optional<fs::path> AbsoluteFolder(const Environment& env, std::string_view name) {
    const std::optional<std::string> value = env ? env(name) : std::nullopt;
    if (!value || value->empty()) return std::nullopt;
    fs::path folder(*value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

Environment SystemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const std::string key(name);
        const char* value = std::getenv(key.c_str());
        if (value != nullptr && value[0] != '\0') return std::string(value);
        if (key == "HOME") return HomeFromPasswordDatabase();
        // Set but empty stays distinct from unset; HOME has already been handled above.
        if (value != nullptr) return std::string();
        return std::nullopt;
    };
}

fs::path CurrentExecutablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

fs::path AppPaths::readPath(const fs::path& rel) const {
    fs::path user = configDir / rel;
    std::error_code ec;
    // An error while probing counts as absent, so the shipped path is returned.
    if (fs::exists(user, ec)) return user;
    return shareDir / rel;
}

fs::path AppPaths::writePath(const fs::path& rel) const { return configDir / rel; }

fs::path AppPaths::sharePath(const fs::path& rel) const { return shareDir / rel; }

fs::path AppPaths::statePath(const fs::path& rel) const { return stateDir / rel; }

AppPaths AppPaths::Detect(const Environment& env, const fs::path& executable) {
    // Without a usable HOME the files still need a place; the temporary folder is the one every
    // user can write.
    const fs::path home = AbsoluteFolder(env, "HOME").value_or(fs::temp_directory_path());

    AppPaths paths;
    paths.configDir = AbsoluteFolder(env, "XDG_CONFIG_HOME").value_or(home / ".config") / kProgramName;
    paths.stateDir = AbsoluteFolder(env, "XDG_STATE_HOME").value_or(home / ".local" / "state") / kProgramName;

    std::error_code ec;
    fs::path exeFolder = fs::absolute(executable, ec).parent_path();
    if (ec) exeFolder = executable.parent_path();
    if (fs::is_directory(exeFolder / "language", ec)) {
        paths.shareDir = exeFolder;
    } else {
        // The ".." is removed in the text alone, without touching the disk: /usr/bin gives
        // /usr/share/k230r-cps.
        paths.shareDir = (exeFolder / ".." / "share" / kProgramName).lexically_normal();
    }
    return paths;
}

}  // namespace k230r
