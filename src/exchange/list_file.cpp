#include "exchange/list_file.h"

#include <algorithm>
#include <optional>

#include "core/platform/atomic_file.h"
#include "core/text/ascii_case.h"
#include "core/text/file_code_page.h"
#include "core/text/fixed_text.h"
#include "core/text/reading_question.h"

namespace k230r {

void ListRowWriter::Add(std::u16string_view value) {
    if (!line_.empty()) line_.push_back(u',');
    line_.push_back(u'"');
    for (const char16_t c : value) {
        if (c == u'"') line_.push_back(u'"');
        line_.push_back(c);
    }
    line_.push_back(u'"');
}

void ListRowWriter::Add(std::string_view utf8) {
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
        Add(std::u16string_view(Utf8ToUtf16(utf8)));
        return;
    }
    if (!line_.empty()) line_.push_back(u',');
    line_.push_back(u'"');
    for (const char c : utf8) {
        if (c == '"') line_.push_back(u'"');
        line_.push_back(static_cast<char16_t>(c));
    }
    line_.push_back(u'"');
}

void ListRowWriter::AddNumber(long long value) { Add(std::string_view(std::to_string(value))); }

namespace {

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Where a walk over one line stopped.
struct LineWalk {
    std::size_t end = 0;    // the line's own text ends here
    std::size_t next = 0;   // the next line begins here
    int values = 1;         // the values of the line
    bool open = false;      // a quoted value was still open at the end of the text
    bool stopped = false;   // the value sink asked to stop
    std::size_t unclearAt = std::u16string_view::npos;  // the line break no reading could place
};

// Walks list-file text from `at` over one line the way a spreadsheet writes it, handing every
// character of a value to put(c) and every separating comma to next() (false stops the walk).
//
// A double quote opens a quoted value only where a value begins (blanks before it aside);
// anywhere else it is a character. Inside a quoted value commas and line breaks are characters,
// two quotes in a row stand for one, and a quote ends the value when only blanks stand between
// it and a comma, a line end or the end of the text; any other quote is a character. Two quotes
// with only blanks between them and the end of the text are one quote and the end of the value.
// Two quotes with only blanks between them and a line end are one quote too, but whether the line
// break is the value's own or ends the value and the line depends on the file: our exporter
// doubles a value's quotes, so a value that holds a quote before a line break comes out so, and
// the older exporter wrote a value ending in a quote unchanged, which comes out so at the end of
// its line. atQuotedBreak(values so far) tells which it is (a QuotedBreak), or that no reading
// can tell. Blanks outside the quotes are dropped. With `lineEndsLine` false a line end outside
// quotes is a character too (the text is known to be one line).
enum class QuotedBreak { Content, EndsValue, Unclear };

template <class Put, class Next, class AtQuotedBreak>
LineWalk WalkListLine(std::u16string_view text, std::size_t at, bool lineEndsLine, Put put, Next next,
                      AtQuotedBreak atQuotedBreak) {
    LineWalk walk;
    bool quoted = false;
    bool valueBegins = true;
    std::size_t i = at;
    std::size_t blanks = 0;  // blanks just before i at the start of a value, put only when no quote follows
    const auto flushBlanks = [&] {
        for (; blanks > 0; --blanks) put(text[i - blanks]);
    };
    const auto blanksThen = [&](std::size_t after) {
        while (after < text.size() && IsBlank(text[after])) ++after;
        return after;
    };
    const auto closesQuote = [&](std::size_t quote) {
        const std::size_t after = blanksThen(quote + 1);
        return after == text.size() || text[after] == u',' || IsLineEnd(text[after]);
    };
    while (i < text.size()) {
        const char16_t c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                put(u'"');
                i += 2;
                const std::size_t after = blanksThen(i);
                if (after == text.size()) {
                    // The older exporter's value ending in a quote on the file's last line.
                    quoted = false;
                    i = after;
                } else if (IsLineEnd(text[after])) {
                    switch (atQuotedBreak(walk.values)) {
                        case QuotedBreak::Content: break;
                        case QuotedBreak::EndsValue:
                            quoted = false;
                            i = after;
                            break;
                        case QuotedBreak::Unclear:
                            walk.unclearAt = after;
                            walk.end = walk.next = after;
                            return walk;
                    }
                }
                continue;
            }
            if (c == u'"' && closesQuote(i)) {
                quoted = false;
                ++i;
                while (i < text.size() && IsBlank(text[i])) ++i;
                continue;
            }
            put(c);
            ++i;
            continue;
        }
        if (c == u',') {
            flushBlanks();
            if (!next()) {
                walk.stopped = true;
                walk.end = walk.next = i;
                return walk;
            }
            ++walk.values;
            valueBegins = true;
            ++i;
            continue;
        }
        if (lineEndsLine && IsLineEnd(c)) {
            flushBlanks();
            walk.end = i;
            walk.next = i + 1;
            if (c == u'\r' && walk.next < text.size() && text[walk.next] == u'\n') ++walk.next;
            return walk;
        }
        if (valueBegins && IsBlank(c)) {
            ++blanks;
        } else if (valueBegins && c == u'"') {
            blanks = 0;
            quoted = true;
            valueBegins = false;
        } else {
            flushBlanks();
            put(c);
            valueBegins = false;
        }
        ++i;
    }
    flushBlanks();
    walk.end = walk.next = text.size();
    walk.open = quoted;
    return walk;
}

// How a record reads strictly, as our exporter and spreadsheets write it: every value either
// quoted (a quote, then characters that are not quotes or two quotes standing for one, then a
// quote) or bare (no quote, comma or line break in it); values joined by single commas; the record
// ended by a line end or the end of the text. Line breaks inside a quoted value are its own.
// Blanks outside the quotes (at the line's ends and on either side of a comma) are passed over,
// as the reader passes them over: a file edited by hand often has a blank after each comma.
struct StrictRecord {
    bool valid = false;
    int values = 0;
};

StrictRecord ReadStrictRecord(std::u16string_view text, std::size_t at) {
    StrictRecord record{false, 1};
    const auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at])) ++at;
    };
    for (;;) {
        skipBlanks();
        if (at < text.size() && text[at] == u'"') {
            for (++at;; ++at) {
                if (at >= text.size()) return record;  // never closed
                if (text[at] != u'"') continue;
                if (at + 1 < text.size() && text[at + 1] == u'"') {
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            skipBlanks();
        } else {
            for (; at < text.size() && text[at] != u',' && !IsLineEnd(text[at]); ++at) {
                if (text[at] == u'"') return record;
            }
        }
        if (at >= text.size() || IsLineEnd(text[at])) {
            record.valid = true;
            return record;
        }
        if (text[at] != u',') return record;  // a quote closed before something else
        ++at;
        ++record.values;
    }
}

// Whether a line of the text ends at position `i`: an LF, or a CR not followed by one.
bool EndsLineAt(std::u16string_view text, std::size_t i) {
    return text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
}

// The line of the text (from 1) that holds the position.
long LineNumberAt(std::u16string_view text, std::size_t at) {
    long line = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) line += EndsLineAt(text, i) ? 1 : 0;
    return line;
}

}  // namespace

ListLineSplitter::ListLineSplitter() : ListLineFields(kMaxListLineFields) {}

bool ListLineSplitter::SplitListLine(std::u16string_view line) {
    ListLineFieldCount = 0;
    std::u16string* current = &ListLineFields[0];
    current->clear();
    const LineWalk walk = WalkListLine(
        line, 0, false, [&](char16_t c) { current->push_back(c); },
        [&] {
            // A comma means another value follows: past the 300th there is no room for it.
            if (++ListLineFieldCount >= kMaxListLineFields) return false;
            current = &ListLineFields[static_cast<std::size_t>(ListLineFieldCount)];
            current->clear();
            return true;
        },
        // The reader hands over a line break after two quotes only when it is the value's own.
        [](int) { return QuotedBreak::Content; });
    if (walk.stopped) return false;
    const std::u16string_view last = TrimFixedView(*current);
    current->resize(last.size());
    ++ListLineFieldCount;
    return true;
}

std::u16string_view ListLineReader::NextLine() {
    const std::size_t start = at_;
    for (; counted_ < start; ++counted_) startLine_ += EndsLineAt(text_, counted_) ? 1 : 0;
    std::optional<StrictRecord> strict;  // read once per line, at its first unclear line break
    const auto atQuotedBreak = [&](int values) {
        // The header keeps the older reading: there is no count yet to weigh a reading by.
        if (headerValues_ < 0) return QuotedBreak::EndsValue;
        if (!strict) strict = ReadStrictRecord(text_, start);
        if (strict->valid && strict->values == headerValues_) return QuotedBreak::Content;
        if (values == headerValues_) return QuotedBreak::EndsValue;
        return QuotedBreak::Unclear;
    };
    bool holdsValue = false;
    const LineWalk walk = WalkListLine(
        text_, at_, true, [&](char16_t c) { holdsValue = holdsValue || !IsBlank(c); }, [] { return true; },
        atQuotedBreak);
    const std::u16string_view line = text_.substr(at_, walk.end - at_);
    at_ = walk.next;
    openAtEnd_ = walk.open;
    unclearLine_ = walk.unclearAt == std::u16string_view::npos ? 0 : LineNumberAt(text_, walk.unclearAt);
    // The header is the first line that holds a value: a spreadsheet's empty rows are no lines.
    if (headerValues_ < 0 && holdsValue) headerValues_ = walk.values;
    return line;
}

std::u16string GetListFileHeader(const ListKindCodecs& codecs, const ListTexts& texts, const Configuration& cfg,
                                 int kind) {
    if (GetListFileCapacity(kind) < 0 || !codecs[static_cast<std::size_t>(kind)]) return {};
    ListRowWriter out;
    codecs[static_cast<std::size_t>(kind)]->Header(out, texts, cfg);
    return out.Line();
}

std::u16string GetListFileRow(const ListKindCodecs& codecs, const ListTexts& texts, const Configuration& cfg, int kind,
                              long entry) {
    if (GetListFileCapacity(kind) < 0 || !codecs[static_cast<std::size_t>(kind)]) return {};
    ListRowWriter out;
    if (!codecs[static_cast<std::size_t>(kind)]->Row(out, texts, cfg, entry)) return {};
    return out.Line();
}

namespace {

// The lines of a list file on their way to the disk, in a code page or as UTF-8, each ended by
// CR LF: whether the code page lacked a character of one. Without a file the lines are only
// counted into the census.
class ListTextOut {
public:
    ListTextOut(ByteSink* file, const CodePageConverter& codePage, ListFileForm form, FileTextCensus* census)
        : file_(file), codePage_(codePage), form_(form), census_(census) {}
    bool Put(std::u16string_view line) {
        if (census_) census_->Add(line);
        if (!file_) return true;
        bytes_.clear();
        if (form_ == ListFileForm::Utf8WithMark) {
            bytes_ = Utf16ToUtf8(line);
        } else if (codePage_.AppendEncoded(line, bytes_) > 0) {
            // The rest of the file only counts.
            lacked_ = true;
            file_ = nullptr;
            return true;
        }
        bytes_ += "\r\n";
        return file_->Append(bytes_);
    }
    bool Lacked() const { return lacked_; }

private:
    ByteSink* file_;
    const CodePageConverter& codePage_;
    ListFileForm form_;
    FileTextCensus* census_;
    std::string bytes_;
    bool lacked_ = false;
};

}  // namespace

bool ExportToFile(const ListExportContext& ctx, int kind, const std::filesystem::path& path) {
    const auto fail = [&] {
        ctx.notifier.Show("ExportToFileError---" + std::to_string(kind) + "--" + path.string());
        return false;
    };
    const long capacity = GetListFileCapacity(kind);
    if (capacity < 0) return fail();
    const ListKindCodec* codec = ctx.codecs[static_cast<std::size_t>(kind)];
    if (!codec) return fail();

    // The system's code page first, as the file always went out there; the first character it lacks
    // stops the writing, and the lines then only count which code page holds them all. The file is
    // written again in that one, or as UTF-8 where none does. A file the system's holds is written
    // once.
    const FileCodePageSet pages = CodePagesOf(ctx);
    enum class Outcome { Written, Lacked, Failed };
    const auto write = [&](ListFileForm form, const CodePageConverter& codePage, FileTextCensus* census) {
        AtomicFileWriter file(path);
        if (!file.ok()) return Outcome::Failed;
        ListTextOut text(&file, codePage, form, census);
        ListRowWriter out;
        codec->Header(out, ctx.texts, ctx.cfg);
        bool ok = (form == ListFileForm::CodePage || file.Append(kUtf8Mark)) && text.Put(out.Line());
        // The key lists never leave the program in a file: their files hold the header alone.
        const bool rows = kind != list_kind::AesKeys && kind != list_kind::Arc4Keys;
        for (long entry = 1; ok && rows && entry <= capacity; ++entry) {
            out.Clear();
            if (codec->Row(out, ctx.texts, ctx.cfg, entry)) ok = text.Put(out.Line());
        }
        if (ok && text.Lacked()) return Outcome::Lacked;  // the writer goes, and its temporary with it
        return ok && file.Commit() ? Outcome::Written : Outcome::Failed;
    };
    const CodePageConverter& system = pages.system == ctx.ansi.codePage() ? ctx.ansi : ProgramCodePage(pages.system);
    FileTextCensus census;
    Outcome written = write(ListFileForm::CodePage, system, &census);
    if (written == Outcome::Lacked) {
        const std::optional<int> chosen = ChooseWritingCodePage(census, pages);
        written = chosen ? write(ListFileForm::CodePage, ProgramCodePage(*chosen), nullptr)
                         : write(ListFileForm::Utf8WithMark, system, nullptr);
    }
    return written == Outcome::Written || fail();
}

namespace {

// The one program code page whose reading of the header line `ownTitles` takes for the program's
// own words, where the reading taken is not one (or is near another); 0 where none or several are.
int CodePageOfOwnTitles(std::string_view bytes, const TextFileReading& reading,
                        const std::function<bool(std::u16string_view)>& ownTitles) {
    if (!ownTitles || reading.encoding != TextFileEncoding::CodePage || (reading.near && reading.otherCodePage == 0)) return 0;
    const std::string_view header = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (IsAsciiText(header)) return 0;
    const auto reads = [&](int codePage) {
        const CodePageConverter& page = ProgramCodePage(codePage);
        return page.Decodes(header) && ownTitles(page.Decode(header));
    };
    if (!reading.near && reads(reading.codePage)) return 0;
    int found = 0;
    for (const int codePage : kProgramCodePages) {
        if (!reads(codePage)) continue;
        if (found != 0) return 0;
        found = codePage;
    }
    return found;
}

}  // namespace

ListFileText ReadListFileText(std::string_view bytes, const std::string& path, const CodePageConverter& ansi,
                              const FileCodePageSet& pages, const LanguageTexts& texts, Notifier& notifier,
                              const std::function<bool(std::u16string_view)>& ownTitles) {
    ListFileText file;
    TextFileReading reading = TextFileReadingOf(pages, bytes);
    if (const int own = CodePageOfOwnTitles(bytes, reading, ownTitles)) {
        reading.codePage = own;
        reading.near = false;
    }
    HowFileRead& how = file.how;
    how.encoding = reading.encoding;
    how.codePage = reading.codePage;
    if (reading.encoding == TextFileEncoding::Utf16WithMark) {
        file.outcome = ListFileText::Outcome::Utf16;
        return file;
    }
    if (reading.near) {
        const auto taken = AskWhichReading(reading, path, ansi, texts, notifier, 99063);
        if (!taken) {
            file.outcome = ListFileText::Outcome::Cancelled;
            return file;
        }
        how.encoding = taken->first;
        how.codePage = taken->second;
    }
    how.otherCodePage = how.encoding == TextFileEncoding::CodePage && how.codePage != ansi.codePage();
    how.inForceCodePage = ansi.codePage();
    // Read in another code page than the one in force, the report names it (NoteHowRead); the notes
    // of UTF-8 both ways speak of the one in force.
    const bool inForceWeighed = reading.codePage == ansi.codePage() && how.codePage == reading.codePage;
    how.note = inForceWeighed ? NoteOf(reading, how.encoding) : ReadingNote::None;
    if (how.note == ReadingNote::Utf8BothWays || how.note == ReadingNote::CodePageBothWays) {
        how.asCodePage = reading.asCodePage;
        how.asUtf8 = reading.asUtf8;
    }
    file.text = DecodeTextFile(how.otherCodePage ? ProgramCodePage(how.codePage) : ansi, bytes, how.encoding);
    // What the reading could not decode is U+FFFD in the text: from the code page's decoder only
    // there, from UTF-8's after a mark only where the bytes are not UTF-8.
    if (how.encoding == TextFileEncoding::CodePage ||
        (how.encoding == TextFileEncoding::Utf8WithMark && !IsUtf8(bytes.substr(kUtf8Mark.size())))) {
        how.notDecoded = FirstValueNotDecoded(file.text);
    }
    return file;
}

}  // namespace k230r
