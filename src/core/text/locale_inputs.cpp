/*
 * Collects the inputs for the language choice: the locale id comes from the environment, the
 * edition word from the data file's bytes, which DetectLocaleInputs reads and hands to
 * ParseEditionWord.
 */
#include "core/text/locale_inputs.h"

#include <optional>

#include "core/text/ascii_case.h"
#include "core/platform/atomic_file.h"
#include "core/text/code_page.h"
#include "core/text/system_locale.h"

namespace k230r {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> ParseEditionWord(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    // A file holding only the mark also ends here, whereas an empty first line gives "".
    if (bytes.empty()) return std::nullopt;
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);

    std::string_view item;
    if (line.starts_with('"')) {
        line.remove_prefix(1);
        // Commas inside the quotes stay: `"A,B",C` gives `A,B`. Without a closing quote, find
        // returns npos and the rest of the line is taken.
        item = line.substr(0, line.find('"'));
    } else {
        item = TrimEnd(line.substr(0, line.find(',')));
    }
    item = TrimEnd(item);
    return std::string(item.substr(0, item.find('\0')));
}

LocaleInputs DetectLocaleInputs(const Environment& env, const AppPaths& paths) {
    LocaleInputs inputs;
    inputs.SysLcidHex = ReadSystemLocale(env).SysLcidHex;
    inputs.OsMajorVersion = 10;
    if (const auto text = ReadWholeFile(paths.readPath(kCountryDataFile))) {
        // An empty file thus gives the same "" as an unreadable one.
        inputs.EditionWord = ParseEditionWord(*text).value_or("");
    }
    return inputs;
}

}  // namespace k230r
