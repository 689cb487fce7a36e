// The key filter of the optional settings' text boxes on a Qt box: each typed key is judged by the
// box's kind (optional_boxes.h), a printable one only while the box has room, and text reaches the
// box by no other way (no context menu, paste keys, middle-click, drops or input method).
#pragma once

#include <QLineEdit>

#include <functional>

#include "settings/optional/optional_boxes.h"

namespace k230r {

// `judge` decides each key (JudgeBoxKey of the kind, or the power-on box's own rule); `advance`
// runs for Advance and KeepAndAdvance, after the box shows its text anew.
void InstallBoxFilter(QLineEdit& box, BoxKind kind, std::function<BoxKey(char32_t)> judge,
                      std::function<void()> advance = {});

}  // namespace k230r
