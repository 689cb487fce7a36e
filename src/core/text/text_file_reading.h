// Which reading of a text file a user may have saved from another program to take: the code page
// of the program's language, or UTF-8 as a spreadsheet saves it.
//
// A byte-order mark names UTF-8 or UTF-16. Bytes that are not UTF-8 by the standard's rules, or
// hold no character of more than one byte, are the code page's. Bytes that are UTF-8 may still be
// the code page's: a Chinese name in code page 936 or 950 is often valid UTF-8 too ("太原",
// CC AB D4 AD, reads as UTF-8 as a combining mark and a Cyrillic letter), and UTF-8 text often
// decodes cleanly in those code pages. So the file is read both ways, value by value (a value
// ends at a comma, a double quote or a line end: bytes that stand for the same characters in every
// code page read here), and each reading is weighed by how likely it is as text people write
// (ReadingCost): how common each character is in text a user of the program's edition writes (the
// ideographs of GB 2312's first level and Big5's common set more than those of the second level and
// the less common set, and those more than rarer ones; the letters of each script that its languages
// write more than others; punctuation and the symbols of radio work more than other symbols), which
// scripts the edition's language writes (a Chinese edition's files hold Chinese far more often than
// Cyrillic or Greek, a Western edition's Latin letters far more often than combining marks or letters
// of other scripts, a Russian edition's Cyrillic), and what stands beside what (a change of script
// or of case inside a word, a symbol glued between letters, a combining mark with no letter before
// it). A character repeated is ordinary text (a given name of one character twice, "ММ", "•••"). The
// misreadings are what such a weighing finds unlikely: UTF-8 read in 1252 gives "Ã" or "Â" before a
// symbol; in 1251 "Р" or "С" before letters of other alphabets, case changing letter by letter; in 936
// or 950 half as many ideographs again, mostly rare ones; a Chinese code page read as UTF-8 lone
// accented, Greek or Cyrillic letters, combining marks and letters of scripts none of the program's
// languages writes; and a Western code page's capitals read as UTF-8 combining marks and letters of
// the phonetic alphabet. Every character costs what its likelihood says; no shape is forbidden, so
// dashes, quotes, capitals inside words and scripts side by side cost a little, as in real text. The
// numbers are in text_reading_weights.h.
//
// The whole file decides: the costs of its values add up. A reading the code page cannot decode
// loses. Where the two readings are near (a lone C3 A9 is "茅" or "é"), the user chooses, shown
// the first value that reads differently, the likelier reading offered as the default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/code_page.h"

namespace k230r {

// How unlikely `text` is as one value a user of the edition whose files are in the code page
// `codePage` types, in bits: the negative log2 of its likelihood, ASCII included (which adds the
// same to both readings of a file wherever they share it). Lower is likelier.
double ReadingCost(std::u16string_view text, int codePage);

struct TextFileReading {
    // How to read the file; where the readings are near, the likelier one (the default the user is
    // offered).
    TextFileEncoding encoding = TextFileEncoding::CodePage;
    // Both readings are clean, differ, and are near in likelihood: the user chooses.
    bool near = false;
    // How much likelier (in bits) the UTF-8 reading is than the code page's; below 0 the code
    // page's is the likelier. 0 where the file does not read two ways.
    double utf8Odds = 0;
    // The first value (trimmed at both ends) that the two readings read differently, as each
    // reads it; empty where the file is not valid UTF-8 or both read it alike.
    std::u16string asCodePage;
    std::u16string asUtf8;
    // The code page decodes every byte too: the bytes read two ways, UTF-8 and the code page.
    bool codePageReads = false;
};

// What the user is told of how a file was read, once the way is settled: `readAs` the reading taken
// (the likelier one, or the user's choice where the readings are `near` and the user was asked).
// The one rule the import's report words (ImportConflicts::NoteHowRead) and the tests count by.
enum class ReadingNote {
    None,              // read the only way its bytes read, after a byte-order mark, or in the code page as asked
    Utf8,              // read as UTF-8 without a mark, which the code page cannot read
    Utf8BothWays,      // read as UTF-8 without a mark though the code page reads its bytes too: its first value both ways
    CodePageBothWays,  // read in the code page, unasked, though its bytes are UTF-8 too: its first value both ways
};
ReadingNote NoteOf(const TextFileReading& reading, TextFileEncoding readAs);

// How to read the bytes of a text file (its byte-order mark included) for a program whose
// language writes in the code page of `codePage`. Its time grows with the file's length alone.
TextFileReading TextFileReadingOf(const CodePageConverter& codePage, std::string_view bytes);

// Where a file's text, as read, holds U+FFFD for bytes its reading could not decode (the code page's
// decoder and the UTF-8 decoder put one in their place): the first value that holds one, trimmed at
// both ends and cut as a note shows a value; nullopt where none does.
std::optional<std::u16string> FirstValueNotDecoded(std::u16string_view text);

}  // namespace k230r
