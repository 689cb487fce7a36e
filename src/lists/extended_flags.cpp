/*
 * Loads the option bytes from their file and writes them back, with the array in memory as the
 * working copy between the two.
 */
#include "lists/extended_flags.h"

#include <algorithm>

#include "core/platform/atomic_file.h"

namespace k230r {

void ExtendedFlagsStore::LoadExtendedFlags() {
    ExtendedFlags.fill(0);
    const auto bytes = ReadWholeFile(paths_.readPath(kExtendedFlagsFile));
    if (!bytes) return;
    const std::size_t n = std::min(bytes->size(), ExtendedFlags.size());
    for (std::size_t i = 0; i < n; ++i) ExtendedFlags[i] = static_cast<Byte>((*bytes)[i]);
}

bool ExtendedFlagsStore::SaveExtendedFlags(std::string* error) const {
    const auto path = paths_.writePath(kExtendedFlagsFile);
    std::string bytes(ExtendedFlags.begin(), ExtendedFlags.end());
    // A file longer than the array keeps its tail: 120 old bytes give 100 new ones followed by the
    // old last 20.
    if (const auto old = ReadWholeFile(path); old && old->size() > bytes.size()) bytes += old->substr(bytes.size());
    return WriteFileAtomically(path, bytes, error);
}

}  // namespace k230r
