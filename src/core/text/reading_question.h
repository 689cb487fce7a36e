// The question of a file whose two likeliest readings are near (text_file_reading.h): a list file
// that reads in the code page in force or as UTF-8, or any file that reads in two code pages. It
// names the file and shows its first value that reads differently as each reading would store it,
// the likelier first: what the code page in force lacks is "?", and then it says so. Yes takes the
// first reading, No the other, Cancel (or closing the question) neither; the likelier is the
// default. Between the code page in force and UTF-8 it asks in the words the import always used;
// where another code page is one of the two, it names the code pages.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/platform/notifier.h"
#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "core/text/text_file_reading.h"

namespace k230r {

// The reading taken: UTF-8 or a code page's (the encoding, and the code page where it is CodePage).
using ReadingTaken = std::pair<TextFileEncoding, int>;

// Asks, and gives the reading taken, or nullopt where the user cancelled. `ansi` is the code page
// in force; `cancelText` the id of what Cancel does ("nothing is imported", "the file is not
// opened").
std::optional<ReadingTaken> AskWhichReading(const TextFileReading& reading, const std::string& path,
                                            const CodePageConverter& ansi, const LanguageTexts& texts,
                                            Notifier& notifier, long cancelText);

// The code page a file without UTF-8 was written in, found from its texts that hold a byte beyond
// ASCII (CodePageOfTexts), the user asked where two code pages read them near alike (`path` names
// the file). nullopt where the user cancelled. No text: the code page in force.
std::optional<int> FindTextsCodePage(std::span<const std::string_view> fileTexts, const FileCodePageSet& pages,
                                     const std::string& path, const CodePageConverter& ansi,
                                     const LanguageTexts& texts, Notifier& notifier, long cancelText);

// What an open tells of a file whose texts were read in another code page than the one in force
// (`ansi`): which code page it was, and the texts (as read) the one in force lacks a character of,
// the first 20 named and the others counted. They are kept as read.
std::string ReadInCodePageNote(int codePage, std::span<const std::string_view> texts, const CodePageConverter& ansi,
                               const LanguageTexts& languageTexts);

}  // namespace k230r
