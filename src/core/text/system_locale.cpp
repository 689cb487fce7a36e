/*
 * Reduces a locale name to a language id and a code page. ReadSystemLocale picks the name from the
 * environment with the help of NamesLanguage, and SystemLocaleOf splits and maps it. No name is
 * refused: one that matches no rule keeps the defaults.
 */
#include "core/text/system_locale.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/text/ascii_case.h"
#include "core/text/code_page.h"

namespace k230r {

namespace {

// Compares ASCII ranges, so unlike std::isalpha it depends on neither the C locale nor the sign of
// char.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The languages written in Cyrillic by default, as their locales name them.
constexpr std::array<std::string_view, 18> kCyrillicLanguages = {
    "ru", "uk", "be", "bg", "sr", "mk", "kk", "ky", "tg", "mn", "tt", "ba", "sah", "cv", "ce", "os", "ab", "mhr",
};

}  // namespace

bool NamesLanguage(std::string_view localeName) {
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
    // Only the form is tested: "C" is too short and "POSIX" too long, but an unknown two-letter
    // name passes and gets the defaults.
    return (language.size() == 2 || language.size() == 3) && std::all_of(language.begin(), language.end(), IsLetter);
}

SystemLocale SystemLocaleOf(std::string_view localeName) {
    const std::size_t at = localeName.find('@');
    const std::string modifier = at == std::string_view::npos ? std::string() : AsciiLower(localeName.substr(at + 1));
    const std::string name = AsciiLower(localeName.substr(0, localeName.find_first_of(".@")));
    const std::size_t underscore = name.find('_');
    // This view and the next point into name, which must outlive them.
    const std::string_view language = std::string_view(name).substr(0, underscore);
    // Without the npos test, npos + 1 would wrap to 0 and "de" would become its own territory.
    const std::string_view territory =
        underscore == std::string::npos ? std::string_view() : std::string_view(name).substr(underscore + 1);

    SystemLocale locale{std::string(localeName), "409", kCodePageWestern};
    if (language == "zh") {
        const bool traditional = territory == "tw" || territory == "hk" || territory == "mo";
        locale.SysLcidHex = traditional ? "404" : "804";
        locale.codePage = traditional ? kCodePageTraditionalChinese : kCodePageSimplifiedChinese;
        return locale;
    }
    if (language == "de") locale.SysLcidHex = "407";
    if (language == "ru") locale.SysLcidHex = "419";
    const bool cyrillic =
        std::find(kCyrillicLanguages.begin(), kCyrillicLanguages.end(), language) != kCyrillicLanguages.end();
    // The modifier outranks the list: "uz_UZ@cyrillic" gives 1251 though "uz" is not listed. The
    // language id is left alone, so "ru_RU@latin" keeps "419" with 1252.
    if (modifier == "cyrillic" || (cyrillic && modifier != "latin" && modifier != "iqtelif")) {
        locale.codePage = kCodePageCyrillic;
    }
    return locale;
}

SystemLocale ReadSystemLocale(const Environment& env) {
    std::optional<std::string> first;
    for (const std::string_view variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        // An empty function counts as every variable being unset.
        std::optional<std::string> value = env ? env(variable) : std::nullopt;
        if (!value || value->empty()) continue;
        if (NamesLanguage(*value)) return SystemLocaleOf(*value);
        if (!first) first = std::move(value);
    }
    return SystemLocaleOf(first.value_or(""));
}

}  // namespace k230r
