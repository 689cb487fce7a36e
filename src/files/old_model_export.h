// The data set as a record file of the older sibling model (".dcf"): its header (the settings in
// that model's forms), the count table, the used entries of every list (channels and radio IDs in
// that model's forms, talk groups and contacts packed in the edition whose files pack them), the
// lists it keeps whole, three alert tones, the GPS text, the friends, the band limits, the first
// repeater offsets again, and that model's APRS and start-up settings.
//
// Everything comes from the working data: the export changes neither the data nor the baseline of
// the data-changed test, and a file that could not be written whole leaves the old one in place.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/text/code_page.h"
#include "core/model/configuration.h"
#include "core/platform/file_dialogs.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "files/data_file.h"
#include "files/record_forms.h"

namespace k230r {

inline constexpr const char* kExportFileOkText = "Export File OK";

struct OldModelExportServices {
    const Configuration& cfg;
    Notifier& notifier;
    const LanguageTexts& texts;
    const CodePageConverter& ansi;  // the code page in force
    std::string_view editionWord;   // "Soft_English" files hold the talk groups and contacts packed
    FileWriter writeFile;           // empty: WriteFileAtomically
    // The code pages of the program's files: the records' texts go out in the system's where it
    // holds them all, else in the one ChooseWritingCodePage chooses; none: `ansi`'s alone.
    std::optional<FileCodePageSet> codePages = std::nullopt;
};

// The older model's header from the working settings: "K215AXE", band 0, "V102", the settings
// converted to that model's forms, and the five layout flags (1, 1, packed, packed, 1).
OldModelHeaderData SetOldModelHeader(const RadioSettingsData& settings, bool packedContacts);

// The older model's forms of a channel, a radio ID (its name cut to 16 characters), the APRS
// settings and the start-up settings.
OldChannelData OldChannelFrom(const ChannelData& channel);
OldRadioIDData OldRadioIDFrom(const RadioIDData& id);
OldAprsData OldAprsFrom(const AprsSettingsData& aprs);
OldOptionsExData OldOptionsExFrom(const OptionalSettingsExData& options);

// Writes the export file at `path` in place of any file there and shows "Export File OK". A
// contact the packed form cannot hold, or a file that cannot be written, shows text 99113 and
// leaves the old file as it was.
bool ExportOldModelFile(const std::filesystem::path& path, const OldModelExportServices& services);

// Tools > export in the older model's format: asks for the file (text 99121, "*.dcf") and exports
// to it; Cancel does nothing.
void MnuToolExport(FileDialogs& dialogs, const OldModelExportServices& services);

}  // namespace k230r
