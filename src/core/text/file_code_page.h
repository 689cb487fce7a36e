// The code pages of the program's own files: data files, list files, the list of list files, the
// older model's export and the channel template, and every other text the program writes "in the
// system's code page".
//
// A Windows system has one ANSI code page; this system has a locale whose character set is nearly
// always UTF-8. What stands for the ANSI code page here is the system's code page of the locale
// (system_locale.h): 1252, 1251, 936 or 950. Three code pages matter to a file:
//   - the system's: what earlier versions of this program and the Windows program wrote there;
//   - the language's: the code page of the language start-up chooses (the edition's letters);
//   - the one in force: the system's where it holds the language's letters, else the language's.
//     The program's texts are held in it (the byte limits of the name boxes, a list import's
//     values); the Russian or Traditional Chinese edition on a Western system keeps its letters so.
//
// Writing (ChooseWritingCodePage): a file goes out in the system's code page where that holds every
// text of it, byte for byte as earlier versions wrote it there; else in the first of the language's
// and the other code pages of the program (1252, 1251, 936, 950, in that order) that holds every
// text; else, for a list file, as UTF-8 after a byte-order mark, and for the other files in the code
// page that lacks a character of the fewest texts (the save names each such text first).
//
// Reading (text_file_reading.h) finds the code page each file was written in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/app_paths.h"
#include "core/text/code_page.h"
#include "core/text/system_locale.h"

namespace k230r {

// The program's code pages, in the order a writer tries them after the system's and the language's.
inline constexpr std::array<int, 4> kProgramCodePages = {kCodePageWestern, kCodePageCyrillic, kCodePageSimplifiedChinese,
                                                         kCodePageTraditionalChinese};

// The converter of one of the program's code pages, shared by the whole program (another code page
// gives the Western one's).
const CodePageConverter& ProgramCodePage(int codePage);

struct FileCodePageSet {
    int system = kCodePageWestern;
    int language = kCodePageWestern;
    int inForce = kCodePageWestern;
    // Every one of them this code page: a program that knows no other (tests, tools).
    static FileCodePageSet Only(int codePage) { return {codePage, codePage, codePage}; }
    bool operator==(const FileCodePageSet&) const = default;
};

// The code pages of the program's files that services give: their own (`codePages`), or those of
// their `ansi` alone.
template <class Services>
FileCodePageSet CodePagesOf(const Services& s) {
    return s.codePages ? *s.codePages : FileCodePageSet::Only(s.ansi.codePage());
}

// Whether the code page holds every letter of the language (LanguageId 1 to 5); English's are held
// by all.
bool CodePageHoldsLanguage(int codePage, int languageId);

// The code pages of the program's files on a system, for the language start-up chooses.
FileCodePageSet FileCodePagesFor(const SystemLocale& locale, int languageId);

// The same for the program's environment and edition word, as start-up finds them.
FileCodePageSet SystemFileCodePages(const Environment& env, std::string_view editionWord);
// Of those, the one in force; and the system's code page of a locale name (SystemLocaleOf).
int SystemFileCodePage(const Environment& env, std::string_view editionWord);
int LocaleFileCodePage(std::string_view localeName);

// Which of the program's code pages lack a character of how many of a file's texts, counted as the
// texts go out. A text of ASCII alone costs a look at its characters.
class FileTextCensus {
public:
    void Add(std::u16string_view text);
    // The texts added that the code page lacks a character of (0 for ASCII alone).
    long Lacking(int codePage) const;
    bool Holds(int codePage) const { return Lacking(codePage) == 0; }

private:
    std::array<long, kProgramCodePages.size()> lacking_{};
};

// The code page a file of the census's texts is written in: the system's where it holds them all,
// else the first of the language's and the others that does. nullopt where none does; then
// FewestLacking gives the one that lacks a character of the fewest texts (the system's first, then
// in that order, where several lack as few).
std::optional<int> ChooseWritingCodePage(const FileTextCensus& census, const FileCodePageSet& pages);
int FewestLacking(const FileTextCensus& census, const FileCodePageSet& pages);

// The name a user knows a code page by in messages ("1252 (Western European)"), for the language
// file's texts (99300 and on).
std::string CodePageName(int codePage, const class LanguageTexts& texts);

}  // namespace k230r
