// What the benchmarks of files share besides their data: a folder of their own that goes at the
// end, and the process's peak memory.
#pragma once

#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace k230r::bench {

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "k230r-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                    : std::filesystem::temp_directory_path();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::filesystem::path path;
};

// The first iteration of a benchmark in its process, which is what a user's first open or start
// meets (fresh memory, cold caches) and the later iterations hide: Start at the top of the loop's
// body, Stop at its end; Report gives the counter "first ms".
class FirstIteration {
public:
    void Start() {
        if (ms_ < 0) start_ = std::chrono::steady_clock::now();
    }
    void Stop() {
        if (ms_ < 0) ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
    template <class State>
    void Report(State& state) const {
        state.counters["first ms"] = ms_;
    }

private:
    std::chrono::steady_clock::time_point start_{};
    double ms_ = -1;
};

inline double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace k230r::bench
