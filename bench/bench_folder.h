// What the benchmarks of files share besides their data: a folder of their own that goes at the
// end, and the process's peak memory.
#pragma once

#include <stdlib.h>
#include <sys/resource.h>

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

inline double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace k230r::bench
