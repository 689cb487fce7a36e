/*
 * Reads the same-name mode as a number and stores it as 1 or 0, in memory first and then in the
 * setup file.
 */
#include "lists/same_name_mode.h"

#include <algorithm>
#include <limits>

#include "core/platform/profile_ini.h"
#include "core/platform/setup_keys.h"

namespace k230r {

Integer ReadSameNameMode(const AppPaths& paths) {
    const long value = GetProfileInt(paths.readPath(kSetupFileName), kSetupSection, kSameNameKey, 0);
    // Clamping before the cast keeps an oversized number at Integer's nearest limit, sign
    // included, instead of wrapping.
    return static_cast<Integer>(std::clamp<long>(value, std::numeric_limits<Integer>::min(),
                                                 std::numeric_limits<Integer>::max()));
}

bool StoreSameNameMode(Configuration& cfg, bool ticked, const AppPaths& paths, Notifier& notifier,
                       const LanguageTexts& texts) {
    cfg.SameNameMode = ticked ? 1 : 0;
    return WriteSetupKey(paths, kSameNameKey, ticked ? "1" : "0", notifier, texts);
}

}  // namespace k230r
