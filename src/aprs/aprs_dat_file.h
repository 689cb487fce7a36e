// The APRS record file (.dat): two 32-bit counts, then 256 display rows of 387 bytes and 256
// weather rows of 67 bytes, 116232 bytes in all, numbers little-endian, texts in the system's
// ANSI code page.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "aprs/aprs_records.h"
#include "core/text/code_page.h"

namespace k230r {

inline constexpr std::size_t kAprsShowRecordSize = 387;
inline constexpr std::size_t kAprsWeatherRecordSize = 67;
inline constexpr std::size_t kAprsDatFileSize = 8 + 256 * kAprsShowRecordSize + 256 * kAprsWeatherRecordSize;

class AprsDatFile {
public:
    explicit AprsDatFile(const CodePageConverter& ansi) : ansi_(ansi) {}

    // The file's bytes: both counts and all 256 rows of each table, filled or not.
    std::string Encode(const AprsShowTables& tables) const;
    // The tables of a file's bytes; nullopt unless the file is exactly 116232 bytes long and both
    // counts lie in 0 .. 256.
    std::optional<AprsShowTables> Decode(std::string_view bytes) const;

    // Written to a temporary and renamed over the old file; false (the old file kept) on failure.
    bool Save(const std::filesystem::path& path, const AprsShowTables& tables, std::string* error = nullptr) const;
    // nullopt when the file cannot be read or is not an APRS record file.
    std::optional<AprsShowTables> Load(const std::filesystem::path& path) const;

private:
    const CodePageConverter& ansi_;
};

}  // namespace k230r
