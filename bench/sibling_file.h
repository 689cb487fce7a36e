// Sibling models' data files for the benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "core/model/record.h"

namespace k230r::bench {

// A data file: the tag, the body's length, the body and the tag again.
inline void WriteDataFile(const std::filesystem::path& path, std::string_view tag, const std::vector<Byte>& body) {
    std::ofstream out(path, std::ios::binary);
    const auto n = static_cast<std::uint32_t>(body.size());
    const char length[4] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                            static_cast<char>(n >> 24)};
    out.write(tag.data(), static_cast<std::streamsize>(tag.size())).write(length, 4);
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    out.write(tag.data(), static_cast<std::streamsize>(tag.size()));
}

}  // namespace k230r::bench
