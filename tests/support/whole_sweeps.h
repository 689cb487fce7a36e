// Sweeps too large for CI's time run a seeded sample there; with K230R_WHOLE_SWEEPS=1 in the
// environment they run whole (see CONTRIBUTING.md).
#pragma once

#include <cstdlib>
#include <string_view>

namespace k230r {

inline bool WholeSweeps() {
    const char* value = std::getenv("K230R_WHOLE_SWEEPS");
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace k230r
