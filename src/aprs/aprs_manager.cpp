/*
 * Holds the current APRS tables and the grids built from them, and connects both to the file
 * dialogs and notices. Whatever replaces the tables, a download or a loaded file, must be followed
 * by initgrid, because Export writes the grids while Save writes the tables.
 */
#include "aprs/aprs_manager.h"

namespace k230r {

AprsManager::AprsManager(const LanguageTexts& texts, const CodePageConverter& ansi, FileDialogs& dialogs,
                         Notifier& notifier)
    : texts_(texts), ansi_(ansi), dialogs_(dialogs), notifier_(notifier), file_(ansi) {
    // Builds the empty grids, so that headers are there before the first download.
    initgrid();
}

std::string AprsManager::Text(long id) const { return texts_.GetLangText(id, "OTHER"); }

void AprsManager::initgrid() {
    grids_ = BuildAprsGrids(tables_, [this](long id) { return Utf8ToUtf16(Text(id)); });
}

void AprsManager::Downloaded(AprsShowTables&& tables) {
    tables_ = std::move(tables);
    initgrid();
}

std::string AprsManager::DroppedText() const {
    if (tables_.DroppedReports <= 0) return {};
    std::string text = Text(kAprsDroppedText);
    const std::string count = std::to_string(tables_.DroppedReports);
    // Only the first "%1" is replaced; a text without one gets the count in front, as in "3 ...".
    if (const auto at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, count);
    } else {
        text = count + " " + text;
    }
    return text;
}

void AprsManager::Save() {
    const auto path = dialogs_.ShowSave(kAprsDatFilter, {});
    if (!path || path->empty()) return;
    if (!file_.Save(*path, tables_)) {
        notifier_.Show(Text(kAprsFileFailedText));
        return;
    }
    notifier_.Show(kAprsSavedText);
}

void AprsManager::Load() {
    const auto path = dialogs_.ShowOpen(kAprsDatFilter);
    if (!path || path->empty()) return;
    auto loaded = file_.Load(*path);
    if (!loaded) {
        notifier_.Show(Text(kAprsFileFailedText));
        return;
    }
    // Reached only after a complete load, so a bad file leaves the shown tables untouched.
    tables_ = std::move(*loaded);
    initgrid();
}

void AprsManager::Export() {
    const auto path = dialogs_.ShowSave(kAprsCsvFilter, {});
    if (!path || path->empty()) return;
    if (!ExportAprsCsv(*path, grids_, ansi_)) notifier_.Show(Text(kAprsFileFailedText));
}

}  // namespace k230r
