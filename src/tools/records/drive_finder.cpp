/*
 * Asks the lister for the volumes and tests the removable ones in turn, leaving each at its first
 * missing probe file.
 */
#include "tools/records/drive_finder.h"

#include <system_error>

#include "tools/records/record_paths.h"

namespace k230r {

std::optional<std::filesystem::path> Find_Record_Drive(const VolumeLister& volumes, const std::array<std::string, 4>& probes) {
    if (!volumes) return std::nullopt;
    for (const RecordVolume& v : volumes()) {
        if (!v.removable) continue;
        bool all = true;
        for (const std::string& probe : probes) {
            std::error_code ec;
            const auto file = FindNoCase(v.root, probe);
            // The error_code overload turns an unreadable path into a miss instead of an
            // exception.
            if (!file || !std::filesystem::is_regular_file(*file, ec)) {
                all = false;
                break;
            }
        }
        if (all) return v.root;
    }
    return std::nullopt;
}

}  // namespace k230r
