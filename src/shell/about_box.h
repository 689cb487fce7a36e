// The About box's rules: its version line and the hidden switch of the trace log.
#pragma once

#include <string>

#include "core/text/lang_text.h"

namespace k230r {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// This program's version.
ProgramVersion CurrentProgramVersion();

// Text 2200, a blank, the major version, "." and then the minor version and the revision side by
// side: 3.0.3 gives "Version 3.03".
std::string AboutVersionText(const LanguageTexts& texts, const ProgramVersion& version);

// How the box was left: OK (Enter and Esc press it) sets the log switch from the hidden box; the
// window's close box leaves it alone.
enum class AboutClose { Ok, CloseBox };

// The trace log's switch after the box closed.
bool LogEnabledAfterAbout(AboutClose how, bool logBoxTicked, bool logEnabledBefore);

}  // namespace k230r
