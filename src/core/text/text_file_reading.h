// Which reading of a text file a user may have saved from another program to take: the code page
// of the program's language, or UTF-8 as a spreadsheet saves it.
//
// A byte-order mark names UTF-8 or UTF-16. Bytes that are not UTF-8 by the standard's rules, or
// hold no character of more than one byte, are the code page's. Bytes that are UTF-8 may still be
// the code page's: a Chinese name in code page 936 or 950 is often valid UTF-8 too ("太原",
// CC AB D4 AD, reads as UTF-8 as a combining mark and a Cyrillic letter), and UTF-8 text often
// decodes cleanly in those code pages. So the file is
// read both ways, value by value (a value ends at a comma, a double quote or a line end: bytes
// that stand for the same characters in every code page read here), and each reading is judged
// by what its characters are and where they stand (ReadingPlausibility). A reading the code page
// cannot decode loses; of two clean readings the more plausible one is taken; where both are as
// plausible (a lone C3 A9 is "茅" or "é"), the user must choose, shown the first value that reads
// differently; where neither is (a file in another code page), the code page is read. The whole
// file is judged, not one value: the least plausible value of a reading is the reading's
// plausibility.
#pragma once

#include <string>
#include <string_view>

#include "core/text/code_page.h"

namespace k230r {

// How a reading of a text looks, least plausible first.
enum class Plausibility {
    // Text no one writes: a control, format or unassigned character, a combining mark with no
    // letter to go on, letters of two scripts in one word, a capital after a small letter, ...
    Implausible,
    // Possible, but what another reading's misreading looks like: characters none of the
    // program's character sets holds, rare ideographs, symbols alone, ...
    Doubtful,
    Plausible,
};

// Where a reading comes from: Han characters read from a Chinese code page are judged by that
// code page's common set, those read as UTF-8 by GB 2312 and Big5 together.
enum class ReadingSource { CodePage, Utf8 };

// How plausible `text` is as a reading from `source`, for a program whose language writes in the
// code page of `codePage`.
Plausibility ReadingPlausibility(std::u16string_view text, const CodePageConverter& codePage, ReadingSource source);

struct TextFileReading {
    // CodePage also where the file reads two ways (the default the user is offered).
    TextFileEncoding encoding = TextFileEncoding::CodePage;
    // Both readings are clean, differ, and are as plausible: the user chooses.
    bool twoWays = false;
    // The first value (trimmed at both ends) that the two readings read differently, as each
    // reads it; empty where the file is not valid UTF-8 or both read it alike.
    std::u16string asCodePage;
    std::u16string asUtf8;
};

// How to read the bytes of a text file (its byte-order mark included) for a program whose
// language writes in the code page of `codePage`.
TextFileReading TextFileReadingOf(const CodePageConverter& codePage, std::string_view bytes);

}  // namespace k230r
