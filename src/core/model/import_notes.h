// What an import of another model's file could not take, told to the user once when the import
// is done, in place of "Load File OK".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/lang_text.h"

namespace k230r {

// Section OTHER: some values were skipped; the sections follow on the next line.
inline constexpr long kNotAllTakenTextId = 98101;
// Section OTHER: the file's band is not one this radio knows; the working band was kept.
inline constexpr long kBandKeptTextId = 98102;

class ImportNotes {
public:
    // A value of this section (a top-level name of the import) could not be taken. Each section
    // is named once, in the order first noted.
    void NoteSkipped(std::string_view section);
    // The file's band is unknown and the working band was kept.
    void NoteBandKept() { bandKept_ = true; }
    // A line of the importer's own (already in the user's language).
    void AddLine(std::string line) { lines_.push_back(std::move(line)); }

    bool empty() const { return skipped_.empty() && !bandKept_ && lines_.empty(); }
    const std::vector<std::string>& SkippedSections() const { return skipped_; }
    bool BandKept() const { return bandKept_; }
    const std::vector<std::string>& Lines() const { return lines_; }

    // The message shown when the import is done; "" when there is nothing to tell.
    std::string Message(const LanguageTexts& texts) const;

private:
    std::vector<std::string> skipped_;
    bool bandKept_ = false;
    std::vector<std::string> lines_;
};

}  // namespace k230r
