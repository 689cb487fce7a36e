// What every window gets from the program: the texts, the quick help, the UI font, the way to tell
// the user something and the event pump of long work.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "core/platform/app_paths.h"
#include "core/rules/help_tips.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"

namespace k230r {

struct UiServices {
    const AppPaths& paths;
    const LanguageTexts& texts;
    HelpTips& helpTips;
    Notifier& notifier;
    EventPump& pump;
    // The font of every window; empty: the toolkit's own.
    std::string UiFontName;
    // The trace log, for what goes wrong below the windows; none in some tests.
    TraceLog* log = nullptr;
};

// UTF-8 text of the core to Qt and back.
inline QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string U8(const QString& text) { return text.toStdString(); }

}  // namespace k230r
