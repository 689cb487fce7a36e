// The search for the radio's record drive: the first removable volume that holds the four probe
// files. Which volumes there are is told by a lister (the program's asks the system).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace k230r {

// A volume of the system: where it is mounted and whether it is removable.
struct RecordVolume {
    std::filesystem::path root;
    bool removable = false;
};
using VolumeLister = std::function<std::vector<RecordVolume>()>;

// The first removable volume on which all four probe files exist as files.
std::optional<std::filesystem::path> Find_Record_Drive(const VolumeLister& volumes, const std::array<std::string, 4>& probes);

}  // namespace k230r
