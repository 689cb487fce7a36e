#include "core/text/file_code_page.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "core/text/locale_inputs.h"

namespace k230r {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The languages written in Cyrillic by default, as their locales name them.
constexpr std::array<std::string_view, 18> kCyrillicLanguages = {
    "ru", "uk", "be", "bg", "sr", "mk", "kk", "ky", "tg", "mn", "tt", "ba", "sah", "cv", "ce", "os", "ab", "mhr",
};

// The code pages that hold every letter of each shipped language, by LanguageId - 1. GBK has the
// Russian alphabet and the traditional characters too; no other of them has the German letters.
struct HeldLetters {
    int languageId;
    std::array<int, 4> codePages;  // 0 for none
};
constexpr std::array<HeldLetters, 5> kHeldLetters = {{
    {1, {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese, kCodePageTraditionalChinese}},
    {2, {kCodePageSimplifiedChinese, 0, 0, 0}},
    {3, {kCodePageTraditionalChinese, kCodePageSimplifiedChinese, 0, 0}},
    {4, {kCodePageWestern, 0, 0, 0}},
    {5, {kCodePageCyrillic, kCodePageSimplifiedChinese, 0, 0}},
}};

}  // namespace

std::string CharacterLocaleName(const Environment& env) {
    for (const std::string_view name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        std::optional<std::string> value = env ? env(name) : std::nullopt;
        if (value && !value->empty()) return *value;
    }
    return {};
}

int LocaleFileCodePage(std::string_view localeName) {
    const std::size_t at = localeName.find('@');
    const std::string modifier = at == std::string_view::npos ? std::string() : Lower(localeName.substr(at + 1));
    const std::string name = Lower(localeName.substr(0, localeName.find_first_of(".@")));
    const std::size_t underscore = name.find('_');
    const std::string_view language = std::string_view(name).substr(0, underscore);
    const std::string_view territory =
        underscore == std::string::npos ? std::string_view() : std::string_view(name).substr(underscore + 1);

    if (language == "zh") {
        if (territory == "tw" || territory == "hk" || territory == "mo") return kCodePageTraditionalChinese;
        return kCodePageSimplifiedChinese;
    }
    if (modifier == "cyrillic") return kCodePageCyrillic;
    if (modifier == "latin" || modifier == "iqtelif") return kCodePageWestern;
    if (std::find(kCyrillicLanguages.begin(), kCyrillicLanguages.end(), language) != kCyrillicLanguages.end()) {
        return kCodePageCyrillic;
    }
    return kCodePageWestern;
}

bool CodePageHoldsLanguage(int codePage, int languageId) {
    for (const HeldLetters& held : kHeldLetters) {
        if (held.languageId != languageId) continue;
        return std::find(held.codePages.begin(), held.codePages.end(), codePage) != held.codePages.end();
    }
    return true;
}

int FileCodePageFor(std::string_view localeName, int languageId) {
    const int locale = LocaleFileCodePage(localeName);
    if (CodePageHoldsLanguage(locale, languageId)) return locale;
    for (const LanguageInfo& language : kLanguages) {
        if (language.LanguageId == languageId) return language.codePage;
    }
    return locale;
}

int SystemFileCodePage(const Environment& env, std::string_view editionWord) {
    const LanguageChoice language = ChooseLanguage(LocaleInputs{SystemLcidHex(env), 10, std::string(editionWord)});
    return FileCodePageFor(CharacterLocaleName(env), language.LanguageId);
}

}  // namespace k230r
