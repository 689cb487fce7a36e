/*
 * Builds the About box's version line and picks the log switch's new value.
 */
#include "shell/about_box.h"

namespace k230r {

ProgramVersion CurrentProgramVersion() { return {K230R_VERSION_MAJOR, K230R_VERSION_MINOR, K230R_VERSION_PATCH}; }

std::string AboutVersionText(const LanguageTexts& texts, const ProgramVersion& version) {
    // Minor version and revision are joined without padding, so 3.1.12 reads "3.112".
    return texts.GetLangText(2200, "OTHER") + " " + std::to_string(version.major) + "." +
           std::to_string(version.minor) + std::to_string(version.revision);
}

bool LogEnabledAfterAbout(AboutClose how, bool logBoxTicked, bool logEnabledBefore) {
    return how == AboutClose::Ok ? logBoxTicked : logEnabledBefore;
}

}  // namespace k230r
