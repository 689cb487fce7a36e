/*
 * Gathers what an import left out and joins it into one message: skipped sections first, then the
 * kept band, then the importer's own lines.
 */
#include "core/model/import_notes.h"

#include <algorithm>

namespace k230r {

void ImportNotes::NoteSkipped(std::string_view section) {
    if (std::find(skipped_.begin(), skipped_.end(), section) == skipped_.end()) skipped_.emplace_back(section);
}

std::string ImportNotes::Message(const LanguageTexts& texts) const {
    std::string message;
    const auto addLine = [&message](std::string_view line) {
        // The break goes in front of a line once there is text, so the message does not end in
        // one.
        if (!message.empty()) message += '\n';
        message += line;
    };
    if (!skipped_.empty()) {
        addLine(texts.GetLangText(98101, "OTHER"));
        std::string sections;
        for (const auto& s : skipped_) sections += (sections.empty() ? "" : ", ") + s;
        addLine(sections);
    }
    if (bandKept_) addLine(texts.GetLangText(98102, "OTHER"));
    for (const auto& line : lines_) addLine(line);
    return message;
}

}  // namespace k230r
