// Factory mode: production lines drop a marker file beside the program, and the program then
// offers the production-frequency export in its Help menu.
#pragma once

#include <string_view>

#include "core/platform/app_paths.h"
#include "shell/startup.h"

namespace k230r {

inline constexpr std::string_view kFactoryMarker = "Q461KN_3172_Bmlqhsz_PwivJogeLkcq";
inline constexpr const char* kFactoryMarkerFile = "TestData.ini";
// Only the file's first record counts.
inline constexpr std::size_t kFactoryMarkerRecordBytes = 128;

// True when the first 128 bytes of the file, with trailing blanks removed and then cut at the
// first NUL byte, are the marker exactly (letter case counts; a line end or a leading blank is no
// part of the marker).
bool IsFactoryMarker(std::string_view fileBytes);

// Sets state.FactoryMode from TestData.ini (the user's copy first, then the shipped one): off when
// the file is missing. A file that exists but cannot be read leaves FactoryMode as it was.
void IsFactoryTestData(ShellState& state, const AppPaths& paths);

}  // namespace k230r
