// Which reading of a file's texts to take: the code page it was written in, of the four the program
// writes (another edition, an earlier version or the Windows program on another system wrote it),
// or UTF-8 as a spreadsheet saves a list file.
//
// A byte-order mark names UTF-8 or UTF-16. Bytes that are not UTF-8 by the standard's rules, or
// hold no character of more than one byte, are a code page's. Bytes that are UTF-8 may still be
// a code page's: a Chinese name in code page 936 or 950 is often valid UTF-8 too ("太原",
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
// The readings weighed are those the file's kind allows and its bytes decode: each of the program's
// code pages (1252, 1251, 936, 950), and UTF-8 for a list file. All are weighed as text a user of the
// edition whose code page is in force writes, in one pass over the values that hold a byte beyond
// ASCII (a file or value of ASCII alone reads alike every way and costs nothing more). The code page
// in force and the system's (file_code_page.h) start ahead by kFavouredHeadStartBits: a file written
// where the program runs is far likelier than one from another system; UTF-8 starts as far ahead
// again as the edition's weights say. Where the reading of the code page in force or the system's
// is likely text on its own (reading_weights::kLikelyBitsPerByte, kLikelyBitsOverOwnLetter), the
// file is taken for one of this system's: the other code pages' readings in the same script drop
// out however likelier they are (ten given names of rarer characters beside one surname may read
// likelier in the other Chinese code page), and only those two, readings in other scripts, and
// UTF-8, are weighed. The whole file decides: the costs of its values add up, and a reading its
// bytes do not decode drops out. Where the likeliest reading and the next are near (a lone C3 A9
// is "茅" or "é"), the user chooses, shown the first value that reads differently, the likelier
// reading offered as the default.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/code_page.h"
#include "core/text/file_code_page.h"

namespace k230r {

// How unlikely `text` is as one value a user of the edition whose files are in the code page
// `codePage` types, in bits: the negative log2 of its likelihood, ASCII included (which adds the
// same to both readings of a file wherever they share it). Lower is likelier.
double ReadingCost(std::u16string_view text, int codePage);

struct TextFileReading {
    // How to read the file; where the readings are near, the likelier one (the default the user is
    // offered).
    TextFileEncoding encoding = TextFileEncoding::CodePage;
    // The likeliest of the code pages' readings: the one the file is read in where `encoding` is
    // CodePage. The code page in force where none reads it, or none was weighed (a mark, ASCII alone,
    // bytes only the code page in force decodes).
    int codePage = 0;
    // The likelier reading and the next are clean, differ, and are near in likelihood: the user
    // chooses. The next is UTF-8 where `otherCodePage` is 0, else that code page.
    bool near = false;
    int otherCodePage = 0;
    // How much likelier (in bits) the UTF-8 reading is than `codePage`'s; below 0 the code page's is
    // the likelier. 0 where the file does not read both ways.
    double utf8Odds = 0;
    // The first value (trimmed at both ends) that `codePage` and UTF-8 read differently, as each
    // reads it; empty where the file is not valid UTF-8 or both read it alike.
    std::u16string asCodePage;
    std::u16string asUtf8;
    // `codePage` decodes every byte too: the bytes read two ways, UTF-8 and the code page.
    bool codePageReads = false;
    // Where the two likeliest readings are code pages and near: the first value they read
    // differently, as `codePage` and as `otherCodePage` read it.
    std::u16string asOtherFirst;
    std::u16string asOther;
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

// How to read the bytes of a text file (its byte-order mark included) that may be UTF-8, for a
// program whose files have the code pages `pages`. Its time grows with the file's length alone.
TextFileReading TextFileReadingOf(const FileCodePageSet& pages, std::string_view bytes);
// The same for the edition whose code page is `codePage`, on a system of that code page.
TextFileReading TextFileReadingOf(const CodePageConverter& codePage, std::string_view bytes);

// Which of the program's code pages the texts of a file that holds no UTF-8 were written in (a data
// file, the older model's export, the channel template): each text one value, weighed together as a
// list file's values are. `texts` hands every text that holds a byte beyond ASCII to its visitor, in
// the file's order, and stops where the visitor returns false. `encoding` is CodePage, or nothing
// where no code page decodes every text (`codePage` is then the code page in force).
using TextVisitor = std::function<bool(std::string_view text)>;
TextFileReading CodePageOfTexts(const FileCodePageSet& pages, const std::function<void(const TextVisitor&)>& texts);

// The same for one short text alone (the channel template's name): where another code page reads it
// as likely text in the same script as the likeliest reading, the two are `near`, however far the
// head start of the code page in force and the system's puts one ahead.
TextFileReading CodePageOfText(const FileCodePageSet& pages, std::string_view text);

// Where a file's text, as read, holds U+FFFD for bytes its reading could not decode (the code page's
// decoder and the UTF-8 decoder put one in their place): the first value that holds one, trimmed at
// both ends and cut as a note shows a value; nullopt where none does.
std::optional<std::u16string> FirstValueNotDecoded(std::u16string_view text);

}  // namespace k230r
