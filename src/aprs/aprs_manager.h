// The rules of the received-APRS window: its display tables and grids, Save, Load and Export
// through the file dialogs, and what a finished download hands over.
#pragma once

#include <string>

#include "aprs/aprs_csv.h"
#include "aprs/aprs_dat_file.h"
#include "aprs/aprs_grids.h"
#include "core/platform/file_dialogs.h"
#include "core/platform/notifier.h"
#include "core/text/lang_text.h"

namespace k230r {

inline constexpr long kAprsFileFailedText = 99113;
inline constexpr long kAprsDroppedText = 98005;  // "%1 received reports did not fit ..."
inline constexpr const char* kAprsDatFilter = "data file|*.dat;*.DAT";
inline constexpr const char* kAprsCsvFilter = " (*.CSV)|*.CSV;*.csv";
inline constexpr const char* kAprsSavedText = "Save File OK";

class AprsManager {
public:
    AprsManager(const LanguageTexts& texts, const CodePageConverter& ansi, FileDialogs& dialogs, Notifier& notifier);

    const AprsShowTables& tables() const { return tables_; }
    const AprsGrids& grids() const { return grids_; }

    // Rebuilds the three grids from the tables.
    void initgrid();
    // A download that succeeded: its tables replace the shown ones.
    void Downloaded(AprsShowTables&& tables);
    // After a download: the message about reports that found no room, "" when all did.
    std::string DroppedText() const;

    // Each asks for a file; Cancel does nothing. A failure shows text 99113 and keeps the tables
    // and the files as they were.
    void Save();
    void Load();
    void Export();

private:
    std::string Text(long id) const;

    const LanguageTexts& texts_;
    const CodePageConverter& ansi_;
    FileDialogs& dialogs_;
    Notifier& notifier_;
    AprsDatFile file_;
    AprsShowTables tables_;
    AprsGrids grids_;
};

}  // namespace k230r
