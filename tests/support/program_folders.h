// A program's folders in a temporary folder: the shipped texts and quick help linked into its
// share folder, no edition file (CountryData.ini) unless a test writes one, empty user folders.
#pragma once

#include <filesystem>

#include "core/platform/app_paths.h"
#include "support/temp_folder.h"

namespace k230r {

inline AppPaths ProgramFolders(const TempFolder& folder) {
    namespace fs = std::filesystem;
    const fs::path share = folder.path() / "share";
    fs::create_directories(share);
    fs::create_directory_symlink(fs::path(K230R_SOURCE_DIR) / "language", share / "language");
    fs::create_directory_symlink(fs::path(K230R_SOURCE_DIR) / "Help", share / "Help");
    return AppPaths{share, folder.path() / "config", folder.path() / "state"};
}

}  // namespace k230r
