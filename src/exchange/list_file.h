// The syntax of list files and the export of one kind.
//
// A list file is text in the system code page, one record per line, every line ended by CR LF; a
// file that code page cannot hold goes out in another code page of the program that holds it, else
// as UTF-8 after a byte-order mark (ListFileForm). The import reads a file in the code page it was
// written in, and the UTF-8 a spreadsheet saves, with a byte-order mark or without
// (ReadListFileText).
// Every value is enclosed in double quotes, a double quote inside a value doubled; values are
// joined by one comma. The first line holds the column titles, each further line one used entry.
// Files are read as a spreadsheet writes them (see ListLineSplitter), so files edited by hand,
// with bare quotes inside values, read back line for line too.
#pragma once

#include <functional>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "core/text/code_page.h"
#include "core/text/text_file_reading.h"
#include "exchange/list_kinds.h"

namespace k230r {

// Values as many as a line may hold; the values after them are dropped.
inline constexpr int kMaxListLineFields = 300;

// Builds one line: each value quoted, inner quotes doubled, joined by commas.
class ListRowWriter {
public:
    void Clear() { line_.clear(); }
    void Add(std::u16string_view value);
    void Add(std::string_view utf8);
    void AddNumber(long long value);
    const std::u16string& Line() const { return line_; }

private:
    std::u16string line_;
};

// The values of one line, in reused buffers.
class ListLineSplitter {
public:
    ListLineSplitter();
    // Splits the line at its commas. A double quote opens a quoted value only where a value
    // begins; elsewhere it is a character of the value. Inside a quoted value a comma or a line
    // break is content, two quotes stand for one, a quote before a comma or the line's end closes
    // the value, two quotes before the line's end are one quote and close it, and any other quote
    // is content (so a line break after two quotes, which ListLineReader leaves inside a line only
    // where it is the value's own, is content too). The last value loses its trailing blanks and
    // is cut at a NUL. False (the first 300 values kept) when the line holds more than 300.
    bool SplitListLine(std::u16string_view line);
    int ListLineFieldCount = 0;
    std::vector<std::u16string> ListLineFields;  // kMaxListLineFields slots
};

// Cuts decoded file text into lines. A line ends at CR LF, a lone CR or a lone LF, but not
// inside a quoted value (quoted as ListLineSplitter reads it), which keeps its line breaks.
//
// Two quotes before a line break inside a quoted value are the one place where files differ: our
// exporter writes a quote before a line break inside a value so, and the older exporter wrote a
// value that ends in a quote so at the end of its line. The first line (the header, the first
// that holds a value) ends there; after it the line break is the value's own when the line, read
// strictly from its start as our exporter writes (every value quoted with its quotes doubled,
// or bare without quotes, commas and line breaks; blanks around the values aside, as the reader
// takes them), holds as many values as the header; else it ends the value and the line when the
// line then holds as many values as the header; else no reading can tell, and the reader says so
// (UnclearLine). The strict reading runs only at such a place, once per line, so the reader stays
// linear.
class ListLineReader {
public:
    explicit ListLineReader(std::u16string_view text) : text_(text) {}
    bool AtEnd() const { return at_ >= text_.size(); }
    // The next line without its end.
    std::u16string_view NextLine();
    // The line NextLine gave last ran to the end of the text inside a quoted value that never
    // closed: the file is cut short or its quotes are broken.
    bool OpenAtEnd() const { return openAtEnd_; }
    // The line of the text (from 1) where the line NextLine gave last has a line break after two
    // quotes that no reading can place; 0 when it has none. Nothing after it can be trusted.
    long UnclearLine() const { return unclearLine_; }
    // The line of the text (from 1) the line NextLine gave last begins on: a line break inside a
    // quoted value makes a line of the file that is no line of the list.
    long LineNumber() const { return startLine_; }

private:
    std::u16string_view text_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;  // line breaks are counted up to here
    long startLine_ = 1;
    bool openAtEnd_ = false;
    long unclearLine_ = 0;
    int headerValues_ = -1;  // the values of the first line that is not empty; -1 before it
};

// How the bytes of a list file, or a list of list files, were read: what the report tells of it
// (ImportConflicts::NoteHowRead).
struct HowFileRead {
    TextFileEncoding encoding = TextFileEncoding::CodePage;
    // The code page it was read in, where `encoding` is CodePage; where that is not the one in
    // force, the report names it.
    int codePage = 0;
    bool otherCodePage = false;
    int inForceCodePage = 0;  // the code page in force
    // What the user is told of the way it was read (NoteOf), and where that names the first value
    // that reads differently both ways, that value as the code page and as UTF-8 read it.
    ReadingNote note = ReadingNote::None;
    std::u16string asCodePage;
    std::u16string asUtf8;
    // Bytes that do not decode the way the file was read (each read as U+FFFD): the first value that
    // holds them, as read.
    std::optional<std::u16string> notDecoded;
};

// The text of a list file or a list of list files, as its bytes read (TextFileReadingOf): UTF-8
// after a byte-order mark, UTF-8 or one of the program's code pages as the readings of its values
// weigh. Where the two likeliest readings are near, the user chooses: the question names the file
// (`path`) and shows its first value that reads differently as each reading would store it (the
// code page's first; "?" for each character the code page in force lacks, and then it says so); Yes
// reads the code page, No the other reading, Cancel (or closing the question) neither; the likelier
// reading is the default. Between the code page in force and UTF-8 it asks as it always did; where
// another code page is one of the two, it names the code pages.
// A list file's header is the program's own words: where `ownTitles` (given the header line as a
// code page reads it) says the code page taken does not read its titles beyond ASCII as any
// language writes them, or two code pages are near, and exactly one of the program's code pages
// does, the file is read in that one, unasked.
struct ListFileText {
    enum class Outcome { Read, Utf16, Cancelled };
    Outcome outcome = Outcome::Read;
    HowFileRead how;
    std::u16string text;
};
ListFileText ReadListFileText(std::string_view bytes, const std::string& path, const CodePageConverter& ansi,
                              const FileCodePageSet& pages, const LanguageTexts& texts, Notifier& notifier,
                              const std::function<bool(std::u16string_view)>& ownTitles = {});

// The line of an entry (1-based) of a kind, "" for an unused entry or a kind without a codec.
std::u16string GetListFileRow(const ListKindCodecs& codecs, const ListTexts& texts, const Configuration& cfg,
                              int kind, long entry);
std::u16string GetListFileHeader(const ListKindCodecs& codecs, const ListTexts& texts, const Configuration& cfg,
                                 int kind);

struct ListExportContext {
    const Configuration& cfg;
    const ListTexts& texts;
    const CodePageConverter& ansi;
    Notifier& notifier;
    const ListKindCodecs& codecs = DefaultListKindCodecs();
    // The code pages of the program's files; none: `ansi`'s alone.
    std::optional<FileCodePageSet> codePages = std::nullopt;
};

// How a list file, or a list of list files, goes out: in the system's code page where that holds
// every character of it, byte for byte as the program always wrote it there; else in the first code
// page of the program that holds it (ChooseWritingCodePage); else as UTF-8 after a byte-order mark,
// which the import, LibreOffice Calc and Gnumeric read as UTF-8 (a name of another script, or the
// titles of a language whose letters no code page holds together, never become "?").
enum class ListFileForm { CodePage, Utf8WithMark };

// Writes the list file of one kind: the header, then one line per used entry (none for the key
// kinds 21 and 22), in the form its characters need (ListFileForm). The file is written beside the
// old one and renamed over it, so a failure keeps the old file; the failure shows
// "ExportToFileError---" + kind + "--" + path. True when written.
bool ExportToFile(const ListExportContext& ctx, int kind, const std::filesystem::path& path);

}  // namespace k230r
