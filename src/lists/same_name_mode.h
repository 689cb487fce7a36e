// The same-name mode: whether channel names (and talk-group names) need not be unique. It lives in
// Configuration::SameNameMode for the run and in the key "SameName" of mysetup.ini between runs.
#pragma once

#include <string_view>

#include "core/platform/app_paths.h"
#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"

namespace k230r {

inline constexpr std::string_view kSameNameKey = "SameName";

// The mode start-up reads: the key's leading number, 0 when the key is missing or holds none.
Integer ReadSameNameMode(const AppPaths& paths);

// The mode dialog's box is ticked for a mode above 0. Any other non-zero mode (a "-1" in the
// file) shows unticked while the duplicate checks treat it as on.
inline bool IsSameNameBoxTicked(Integer mode) { return mode > 0; }

// The mode dialog's OK: the mode becomes 1 or 0 and is written as "1" or "0". False when the
// file could not be written; the user has been told, and the mode holds for this run.
bool StoreSameNameMode(Configuration& cfg, bool ticked, const AppPaths& paths, Notifier& notifier,
                       const LanguageTexts& texts);

}  // namespace k230r
