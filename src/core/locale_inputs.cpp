/*
 * Gathers the locale, system version and edition word from the environment and one data file.
 * DetectLocaleInputs picks the locale name, has LcidHexForLocale reduce it to an id, and reads the
 * edition word last; a missing variable or file leads to a default, not an error.
 */
#include "core/locale_inputs.h"

#include <optional>

#include "core/atomic_file.h"

namespace k230r {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the C locale in force.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string FirstLineTrimmed(std::string_view text) {
    // The mark has to go first: it is not among the trimmed characters and would shield blanks
    // behind it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    text = text.substr(0, text.find('\n'));
    auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::string LcidHexForLocale(std::string_view localeName) {
    // "de_DE.UTF-8" is cut to "de_DE", then split into "de" and "DE"; without an underscore the
    // territory stays empty.
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    const std::string_view language = name.substr(0, underscore);
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);

    // Chinese alone needs a known territory: plain "zh" or "zh_SG" gives "409".
    if (EqualsIgnoreCase(language, "zh")) {
        if (EqualsIgnoreCase(territory, "CN")) return "804";
        if (EqualsIgnoreCase(territory, "TW") || EqualsIgnoreCase(territory, "HK")) return "404";
        return "409";
    }
    if (EqualsIgnoreCase(language, "de")) return "407";
    if (EqualsIgnoreCase(language, "ru")) return "419";
    return "409";
}

LocaleInputs DetectLocaleInputs(const Environment& env, const AppPaths& paths) {
    // An empty variable counts as unset, so LC_ALL="" still lets LANG decide.
    auto lookup = [&](std::string_view name) -> std::optional<std::string> {
        auto value = env ? env(name) : std::nullopt;
        if (value && value->empty()) return std::nullopt;
        return value;
    };
    std::optional<std::string> locale = lookup("LC_ALL");
    if (!locale) locale = lookup("LANG");

    LocaleInputs inputs;
    inputs.SysLcidHex = LcidHexForLocale(locale.value_or(""));
    inputs.OsMajorVersion = 10;
    if (const auto text = ReadWholeFile(paths.readPath("CountryData.ini"))) inputs.EditionWord = FirstLineTrimmed(*text);
    return inputs;
}

}  // namespace k230r
