/*
 * Builds the relative paths of probe files and record files, and finds such a path on a real
 * drive. The builders touch no disk and write letters in one fixed case; FindNoCase then matches
 * each part against the names that exist.
 */
#include "tools/records/record_paths.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include "core/text/ascii_case.h"
#include "tools/records/record_list.h"

namespace k230r {

std::optional<std::array<std::string, 4>> Make_Record_Probe_Paths(const std::string& probeText) {
    if (probeText.size() != 16) return std::nullopt;
    // Rejecting everything but letters and digits keeps separators and dots out of the file names;
    // the cast is needed because isalnum is undefined for negative char values.
    for (const char c : probeText) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    }
    std::array<std::string, 4> paths;
    for (std::size_t i = 0; i < 4; ++i) {
        // With "ABCD1234EFGH5678", i = 1 takes characters 4 to 7 and gives "SRNMB/21234.mp3".
        paths[i] = "SRNMB/" + std::to_string(i + 1) + probeText.substr(4 * i, 4) + ".mp3";
    }
    return paths;
}

std::string Get_Base36_Char(int value) {
    if (value >= 0 && value <= 9) return std::string(1, static_cast<char>('0' + value));
    if (value >= 10 && value <= 35) return std::string(1, static_cast<char>('A' + value - 10));
    return "0";
}

// A kind 0 record with no folder letter, of 5 November 2024 at 09:07:03, becomes
// "24B5R/090703.mp3".
std::string RecordFileName(const RecordData& r) {
    char yy[8];
    std::snprintf(yy, sizeof yy, "%02ld", static_cast<long>(r.Year % 100));
    std::string name = yy + Get_Base36_Char(r.Month) + Get_Base36_Char(r.Day);
    if (r.Kind == 0 || r.Kind == 1) name += r.RxFolderChar.empty() ? "R" : r.RxFolderChar;
    if (r.Kind == 2 || r.Kind == 3) name += r.TxFolderChar.empty() ? "T" : r.TxFolderChar;
    char time[16];
    std::snprintf(time, sizeof time, "/%02d%02d%02d.mp3", r.Hour % 100, r.Minute % 100, r.Second % 100);
    return name + time;
}

std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& root, const std::string& relative) {
    std::filesystem::path at = root;
    std::size_t from = 0;
    std::error_code ec;
    // Setting `from` to size + 1 ends the loop after the last part, so an empty path or a trailing
    // slash still yields an empty part and returns nothing.
    while (from <= relative.size()) {
        const std::size_t slash = relative.find('/', from);
        const std::string part = relative.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        from = slash == std::string::npos ? relative.size() + 1 : slash + 1;
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        if (std::filesystem::exists(at / part, ec)) {
            at /= part;
            continue;
        }
        std::optional<std::filesystem::path> found;
        for (std::filesystem::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            if (EqualsIgnoringAsciiCase(it->path().filename().string(), part)) {
                found = it->path();
                break;
            }
        }
        if (!found) return std::nullopt;
        at = *found;
    }
    return at;
}

}  // namespace k230r
