/*
 * Decides which of the program's code pages a file's texts go out in, and which one is in force
 * for a system and language. The system's locale and the chosen language give a FileCodePageSet; a
 * FileTextCensus then counts, text by text, what each code page lacks. ChooseWritingCodePage and
 * FewestLacking weigh those counts in the same order of preference, so the census must be complete
 * before either is asked.
 */
#include "core/text/file_code_page.h"

#include <algorithm>
#include <array>

#include "core/text/ascii_case.h"
#include "core/text/lang_text.h"
#include "core/text/locale_inputs.h"

namespace k230r {

namespace {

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

// A code page outside kProgramCodePages gets index 0, so the converter, the census count and the
// name looked up for it are all the Western ones.
std::size_t IndexOf(int codePage) {
    const auto at = std::find(kProgramCodePages.begin(), kProgramCodePages.end(), codePage);
    return at == kProgramCodePages.end() ? 0 : static_cast<std::size_t>(at - kProgramCodePages.begin());
}

// The code pages in the order a writer tries them: the system's, the language's, the others.
std::array<int, kProgramCodePages.size() + 2> WritingOrder(const FileCodePageSet& pages) {
    std::array<int, kProgramCodePages.size() + 2> order{pages.system, pages.language};
    std::copy(kProgramCodePages.begin(), kProgramCodePages.end(), order.begin() + 2);
    return order;
}

}  // namespace

const CodePageConverter& ProgramCodePage(int codePage) {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. The elements must follow the order of kProgramCodePages, because IndexOf picks them.
    static const std::array<CodePageConverter, kProgramCodePages.size()> converters = {
        CodePageConverter(kProgramCodePages[0]), CodePageConverter(kProgramCodePages[1]),
        CodePageConverter(kProgramCodePages[2]), CodePageConverter(kProgramCodePages[3])};
    return converters[IndexOf(codePage)];
}

bool CodePageHoldsLanguage(int codePage, int languageId) {
    for (const HeldLetters& held : kHeldLetters) {
        if (held.languageId != languageId) continue;
        return std::find(held.codePages.begin(), held.codePages.end(), codePage) != held.codePages.end();
    }
    // A language without a row counts as held, which leaves the system's code page in force.
    return true;
}

FileCodePageSet FileCodePagesFor(const SystemLocale& locale, int languageId) {
    // The language's code page starts as the system's, so an id that kLanguages does not list
    // keeps that.
    FileCodePageSet pages{locale.codePage, locale.codePage, locale.codePage};
    for (const LanguageInfo& language : kLanguages) {
        if (language.LanguageId == languageId) pages.language = language.codePage;
    }
    pages.inForce = CodePageHoldsLanguage(locale.codePage, languageId) ? locale.codePage : pages.language;
    return pages;
}

FileCodePageSet SystemFileCodePages(const Environment& env, std::string_view editionWord) {
    const SystemLocale locale = ReadSystemLocale(env);
    const LanguageChoice language = ChooseLanguage(LocaleInputs{locale.SysLcidHex, 10, std::string(editionWord)});
    return FileCodePagesFor(locale, language.LanguageId);
}

int SystemFileCodePage(const Environment& env, std::string_view editionWord) {
    return SystemFileCodePages(env, editionWord).inForce;
}

int LocaleFileCodePage(std::string_view localeName) { return SystemLocaleOf(localeName).codePage; }

void FileTextCensus::Add(std::u16string_view text) {
    if (IsAsciiText(text)) return;
    for (std::size_t i = 0; i < kProgramCodePages.size(); ++i) {
        // Counts texts, not characters: a text with three characters that 1252 lacks adds one to
        // the count of 1252.
        if (ProgramCodePage(kProgramCodePages[i]).Lacked(text) > 0) ++lacking_[i];
    }
}

long FileTextCensus::Lacking(int codePage) const { return lacking_[IndexOf(codePage)]; }

std::optional<int> ChooseWritingCodePage(const FileTextCensus& census, const FileCodePageSet& pages) {
    // With no texts added, or only ASCII ones, every count is 0 and the system's code page is
    // returned at once.
    for (const int codePage : WritingOrder(pages)) {
        if (census.Holds(codePage)) return codePage;
    }
    return std::nullopt;
}

int FewestLacking(const FileTextCensus& census, const FileCodePageSet& pages) {
    int best = pages.system;
    for (const int codePage : WritingOrder(pages)) {
        // Strictly less, so the earlier code page wins a tie: with 3 texts lacking in the system's
        // 1252, and 1 each in the language's 936 and in 950, the result is 936.
        if (census.Lacking(codePage) < census.Lacking(best)) best = codePage;
    }
    return best;
}

std::string CodePageName(int codePage, const LanguageTexts& texts) {
    // The text numbers follow the order of kProgramCodePages: 1251 has index 1 and takes 99301.
    // Reordering that array would give the code pages each other's names.
    return texts.GetLangText(99300 + static_cast<long>(IndexOf(codePage)), "OTHER");
}

}  // namespace k230r
