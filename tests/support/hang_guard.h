// How long a test waits for what it awaits before it calls the wait a hang. On a loaded two-core
// machine under the sanitizers a folder's listing, a window's repaint or a started program may take
// seconds; what has not come after this will not come. A test never asks for more speed than this:
// speed is measured in bench/.
#pragma once

#include <chrono>

namespace k230r {

inline constexpr std::chrono::seconds kHangGuard{30};
// The same for Qt's waits, which count milliseconds.
inline constexpr int kHangGuardMs = static_cast<int>(std::chrono::milliseconds(kHangGuard).count());

}  // namespace k230r
