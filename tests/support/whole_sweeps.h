// Sweeps too large for CI's time run a seeded sample there; with K230R_WHOLE_SWEEPS=1 in the
// environment they run whole, and K230R_SWEEP_SAMPLE=N sets the size of the sample of those that
// draw one (see CONTRIBUTING.md).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace k230r {

inline bool WholeSweeps() {
    const char* value = std::getenv("K230R_WHOLE_SWEEPS");
    return value != nullptr && std::string_view(value) == "1";
}

// The size of a sweep's seeded sample: K230R_SWEEP_SAMPLE when it is a number above 0, else
// `ciSample`.
inline std::size_t SweepSample(std::size_t ciSample) {
    const char* value = std::getenv("K230R_SWEEP_SAMPLE");
    if (value == nullptr) return ciSample;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(value, &end, 10);
    return end != value && *end == '\0' && n > 0 ? static_cast<std::size_t>(n) : ciSample;
}

// K230R_SWEEP_EXPECT_KEPT=1: the sweeps of files read in other editions and on other systems hold
// every file to being read as written, or its values told, those another program wrote in a code
// page the reader does not take as well.
inline bool SweepsExpectKept() {
    const char* value = std::getenv("K230R_SWEEP_EXPECT_KEPT");
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace k230r
