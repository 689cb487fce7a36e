// The language files shipped in the source tree, with no user copies that could hide them.
#pragma once

#include <filesystem>

#include "core/platform/app_paths.h"

namespace k230r {

inline AppPaths ShippedTexts() {
    AppPaths paths;
    paths.shareDir = K230R_SOURCE_DIR;
    paths.configDir = std::filesystem::path(K230R_SOURCE_DIR) / "no-user-folder";
    paths.stateDir = paths.configDir;
    return paths;
}

}  // namespace k230r
