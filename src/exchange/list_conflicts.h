// Duplicate numbers and names among the entries one import command stages, and the report of
// every duplicate found, of every name the import changed, and of every name the commit looked for
// in vain: members it could not take into their list, lists it left unused for want of members,
// references that took their fallback.
//
// The report holds every line that names an entry left out, a reference replaced or a name changed,
// however many; the lines of duplicates, of members left out and of rows that did not land on their
// own entry fill it up to kMaxImportConflictLines, and a report cut so ends in a line that tells
// how many of them it left out. Lines taken out of it (those of a file whose list the import did
// not take) make room for those it left out after them, in their order: it keeps them until the
// commit (SealReport).
//
// The entries staged so far are kept in a hash per checked column (name, or DMR ID with its call
// type -> entries, in order), so a line costs one look-up per checked value however long the file
// and however many entries hold the value. A re-staged entry leaves its old values first; a report
// names the lowest entry that holds the value.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "core/text/code_page.h"
#include "exchange/list_file.h"
#include "exchange/list_kinds.h"

namespace k230r {

// The lines of duplicates, members left out and rows that a report holds.
inline constexpr long kMaxImportConflictLines = 10000;

// The report's reason for a value not taken that is a code the radio cannot send.
inline constexpr long kCodeNotSendable = 99042;
// A number the column does not take; the entry holds what it held, or the column's default.
inline constexpr long kNumberNotTaken = 99102;
// A list of members' frequencies with another count of places than the members have.
inline constexpr long kFrequenciesOutOfPlace = 99327;

// What CheckImportConflict finds.
enum ImportConflictCode : int { NoConflict = 0, DuplicateNumber = 1, DuplicateName = 2 };

class ImportConflicts {
public:
    ImportConflicts(const ListTexts& texts, const CodePageConverter& ansi, Notifier& notifier);

    // The state of one import command.
    Integer ImportIdConflictShown = 0;
    Integer ImportNameConflictAsked = 0;
    Integer ImportNameConflictChoice = 0;  // 0 not asked, 1 rename, 2 keep
    std::vector<std::string> ImportConflictLines;  // the last one tells the lines left out, if any
    long ImportConflictCount() const { return static_cast<long>(ImportConflictLines.size()); }
    // The lines the report left out (its last line tells how many); 0 when it holds them all.
    long ImportConflictLinesLeftOut() const { return leftOut_; }
    // The report holds lines, and every one of them is a note on how a file was read (NoteHowRead):
    // nothing in conflict, changed or left out.
    bool HoldsNotesOnly() const;

    // Where the report stands, to take it back there when what followed did not take place.
    struct ReportMark {
        std::size_t lines = 0;  // kept so far, shown or left out
        long unkept = 0;        // left out since the report was sealed
    };
    ReportMark MarkReport() const;
    void RollBackReport(const ReportMark& mark);
    // Takes out the lines added between two marks (`from` taken before `to`); later lines move up,
    // and lines left out for want of room come back as far as there is room now.
    void TakeOutLines(const ReportMark& from, const ReportMark& to);
    // No line is taken out any more (the commit has begun): the lines left out from now on are
    // counted, not kept.
    void SealReport() { sealed_ = true; }

    // Forgets everything: flags, report and staged values.
    void Clear();
    // Forgets the staged values of one kind (its staging was reset).
    void ClearKind(int kind);

    // Whether the column of the kind is checked (same-name mode turns the channel and talk group
    // names off).
    bool IsChecked(int kind, int column, bool sameNameMode) const;
    // The duplicate check of one value of a line before the line is parsed; records a report line
    // when it finds one. The entry being staged is not its own duplicate. A number (the talk
    // groups' DMR ID) is a duplicate only within its call type: `callType` is the one the line
    // will give its entry.
    ImportConflictCode CheckImportConflict(int kind, long entry, int column, std::u16string_view value,
                                           Integer callType);
    // Where a duplicate was met: the line of the file, and the staged entry that holds the value.
    struct DuplicateMet {
        long line = 0;
        long holder = -1;
    };
    // Handles the code the way the user decides: false when the import must stop. A name to be
    // renamed is replaced in `value`.
    bool ResolveConflict(ImportConflictCode code, int kind, std::u16string& value, const DuplicateMet& met);
    // What is done with a duplicate name: asked the first time in an import command, then the
    // same answer for the rest of it. The question names the list, the line, the name as the file
    // gives it and as its field keeps it, and the entry that bears it already.
    enum class NameChoice { Stop, Rename, Keep };
    NameChoice DecideNameConflict(int kind, std::u16string_view value, const DuplicateMet& met);
    // The staged entries other than `entry` that hold the value in the column, lowest first.
    std::vector<long> Holders(int kind, long entry, int column, std::u16string_view value, Integer callType) const;
    // Of those: the lowest (-1 when none), how many, and how many of them lost their "|" on the
    // way in (NoteStaged).
    struct HolderCount {
        long first = -1;
        long count = 0;
        long lostBar = 0;
    };
    HolderCount CountHolders(int kind, long entry, int column, std::u16string_view value, Integer callType) const;
    // CheckImportConflict with the lowest holder already found (-1: none).
    ImportConflictCode NoteConflict(int kind, long entry, int column, std::u16string_view value, long firstHolder);

    // After a line: the entry's values as staged now (nothing when it is unused); `lostBar`: its
    // name lost its "|" on the way in.
    void NoteStaged(const DataSet& staging, int kind, long entry, bool lostBar = false);

    // A name no staged entry of the kind bears, made from `name` with a numeric suffix, fitting
    // the kind's name field in bytes of the system code page.
    std::u16string GetUniqueImportName(int kind, std::u16string_view name);
    bool IsImportNameFree(int kind, std::u16string_view name) const;
    // Bytes of the kind's name field: 26 for radio IDs, 16 for the other checked kinds, 0 else.
    static int GetImportNameWidth(int kind);

    // A report line: a member name of a list (kind and entry) that the commit left out, because no
    // entry of the kind's members bears it or the list had no room left.
    void NoteMemberNotImported(int kind, long entry, std::u16string_view name);
    // A report line: a list's entry (kind, entry and its name) that the commit left unused, since
    // it found none of its members.
    void NoteEntryLeftOut(int kind, long entry, std::u16string_view name);
    // A report line: a reference by name that no entry bears, so it took its fallback; its place
    // is the column of text `title` in an entry of a list (kind and entry), or with a kind below 0
    // the setting of text `title`.
    void NoteNameNotFound(int kind, long entry, long title, std::u16string_view name);
    // A report line: a reference by name in the column of text `title` (0: a member) of an entry
    // of a list (kind and entry; with a kind below 0 the setting of text `title`), whose name
    // more than one entry bears, alike or but for blanks at their ends, which a file cannot tell
    // apart: it may now be on another entry than the one it had.
    void NoteNameOfTwins(int kind, long entry, long title, std::u16string_view name);
    // A report line: an entry of a list without a duplicate check (kind and entry) that its file
    // gave under the name of entry `first` before it, but for blanks at its ends; as a duplicate
    // name's line.
    void NoteTwinGiven(int kind, long entry, long first, std::u16string_view name);
    // A report line: the name of an entry (kind and entry) that the import changed from `read`,
    // as the file gave it, to `staged`.
    // An empty `staged` name is told as such.
    void NoteNameChanged(int kind, long entry, std::u16string_view read, std::u16string_view staged);
    // A report line: the member value of a list's entry (kind, entry and its name) could be read
    // as more than one list of members, or as none whose members each name an entry, though its
    // names hold "|": it was read one member a piece.
    void NoteMembersUnclear(int kind, long entry, std::u16string_view name);
    // A report line: the row of a file of the kind on line `line`, named `name` as staged, whose
    // entry number `given` is none of the list's: it went to entry `entry`, the one of its place
    // among the rows.
    void NoteRowNotInList(int kind, long line, std::u16string_view name, std::u16string_view given, long entry);
    // A report line: the row of a file of the kind on line `line`, named `name` as staged, whose
    // number cell is empty where other rows of the file give theirs: it went to entry `entry`, the
    // one of its place among the rows.
    void NoteRowWithoutNumber(int kind, long line, std::u16string_view name, long entry);
    // A report line: the row of a file of the kind on line `line`, named `name` as staged, that a
    // later row of the same entry (`entry`), on line `later`, replaced.
    void NoteRowReplaced(int kind, long line, std::u16string_view name, long entry, long later);
    // A report line: `rows` rows of a file of the kind, the first on line `line`, were not read:
    // the list had no entry left for them.
    void NoteRowsNotRead(int kind, long line, long rows);
    // A report line: the list of the kind held `before` entries and holds `after` now, fewer, and
    // `rows` rows of its file made no entry.
    void NoteListShrunk(int kind, long before, long after, long rows);
    // A report line: the header of a file of the kind names one column twice, with the titles
    // `ignored` and `read`; only the values under `read` are taken.
    void NoteColumnNamedTwice(int kind, std::u16string_view ignored, std::u16string_view read);
    // The report lines on how the file at `path` of the kind (below 0: a list of list files) was
    // read, as its note says (NoteOf): as UTF-8 text without a byte-order mark; in the code page,
    // unasked, though its bytes are UTF-8 text too. Where the bytes read two ways, each names the
    // first value that reads differently, as read and the other way. Bytes that did not decode as the
    // file was read, with the first value that holds them.
    void NoteHowRead(int kind, const std::string& path, const HowFileRead& how);
    // A report line: a value of the row of a file of the kind on line `line`, in the column titled
    // `title`, read as `read` and stored as `stored`: characters the code page lacks became "?".
    // Of a file read in another code page than the one in force (the last NoteHowRead's), the line
    // gives the value as the code page in force reads its bytes too, where that is another text.
    void NoteCharactersNotHeld(int kind, long line, std::u16string_view title, std::u16string_view read,
                               std::u16string_view stored);
    // A report line: a text of the row of a file of the kind on line `line`, in the column titled
    // `title`, longer than its field, which keeps `kept`.
    void NoteTextCut(int kind, long line, std::u16string_view title, std::u16string_view text,
                     std::u16string_view kept);
    // A report line: a column of a file of the kind whose title no language of the program names,
    // so it was not read.
    void NoteTitleNotKnown(int kind, std::u16string_view title);
    // A report line: the value `text` of the row of a file of the kind on line `line`, in the coded
    // column titled `title`, names nothing in any language of the program; the entry holds `stored`
    // for it. `more`: the rows after it whose value in that column no language names either.
    // `takes`: what the column takes, where it is told.
    void NoteWordNotKnown(int kind, long line, std::u16string_view title, std::u16string_view text,
                          std::u16string_view stored, long more, const std::string& takes = {});
    // A report line: the value `text` of the row of a file of the kind on line `line`, in the
    // number column titled `title`, is no number the column takes (`takes` says which); the entry
    // holds its value before the row, or the column's default, instead.
    void NoteNumberNotTaken(int kind, long line, std::u16string_view title, std::u16string_view text,
                            const std::string& takes);
    // A report line: the value `text` of the row on line `line`, in the number column titled
    // `title`, is not exactly one of the column's numbers (between its steps, or beyond its range
    // where the column takes the nearest); the entry holds `stored` for it.
    void NoteNumberTakenAs(int kind, long line, std::u16string_view title, std::u16string_view text,
                           std::u16string_view stored, const std::string& takes);
    // A report line: the value `text` of the row on line `line`, in the number column titled
    // `title`, is beyond the numbers the column takes (what the radio takes), and the entry holds it
    // as given, as the list's rule keeps a number its field holds.
    void NoteNumberBeyond(int kind, long line, std::u16string_view title, std::u16string_view text,
                          const std::string& takes);
    // A report line: two cells of the row on line `line` set one value of its entry otherwise:
    // `earlier` in the column titled `earlierTitle`, `later` in `laterTitle`; the entry holds the
    // later one.
    void NoteCellsDisagree(int kind, long line, std::u16string_view earlierTitle, std::u16string_view earlier,
                           std::u16string_view laterTitle, std::u16string_view later);
    // A report line: a piece of the member list of numbers of the row on line `line`, in the column
    // titled `title`, is none of the column's numbers; the member of its place is looked for
    // without it, and the pieces after it stay with their members.
    void NotePieceNotTaken(int kind, long line, std::u16string_view title, std::u16string_view piece,
                           const std::string& takes);
    // A report line: the value of the row of a file of the kind on line `line`, in the column
    // titled `title`, was not stored, for the reason of text `why` (kCodeNotSendable: a code the
    // radio cannot send).
    void NoteValueNotTaken(int kind, long line, std::u16string_view title, std::u16string_view value,
                           long why = kCodeNotSendable);

    std::string GetImportConflictText(int code) const;
    std::string FormatImportConflictLine(int code, int kind, long entry, long stagedEntry,
                                         std::u16string_view value) const;

    struct Column;  // one checked column of a kind

private:
    struct Holding {
        std::set<long> entries;
        long lostBar = 0;  // of them
    };
    struct Index {
        std::unordered_map<std::u16string, Holding> entries;                // value -> staged entries
        std::unordered_map<long, std::pair<std::u16string, bool>> valueOf;  // entry -> its value, lost "|"
    };
    struct RenameState {
        std::u16string text;
        int suffix = 1;
        long number = 1;
    };
    const Column* FindColumn(int kind, int column) const;
    const Column* NameColumn(int kind) const;
    Index& IndexOf(const Column& column);
    const Index& IndexOf(const Column& column) const;
    std::u16string KeyOf(const Column& column, std::u16string_view value, Integer callType) const;
    // Whether a line is held whatever the report's length (it names an entry left out, a
    // reference replaced or a name changed; or it is a note, which tells how a file was read and
    // changes nothing), or counts against kMaxImportConflictLines (a duplicate, a member left out,
    // a row: those a file of 200,000 rows can give for each).
    enum class LineKind { Whole, Capped, Note };
    void AddLine(std::string line, LineKind kind = LineKind::Capped);
    // The report's lines again from every line kept: the first kMaxImportConflictLines that count
    // against it, those that do not, and the line that counts the lines left out.
    void ShowLines();
    // A line of a name the commit looked for in vain: text `what`, the place, the name and, for an
    // entry (from 1; 0: none), its number.
    // A line of the report naming, where `entry` is above 0, entry `entry` of a list of the kind
    // `entryKind` (EntryShown).
    void AddNameLine(long what, const std::string& place, std::u16string_view name, int entryKind, long entry,
                     LineKind kind);
    // Entry `entry` of a list of the kind as the report names it, as its window shows it: its
    // number after text 99012, a one-touch key by its key's name.
    std::string EntryShown(int kind, long entry) const;
    // A line of a row of a file of the kind (text `what`, the row's name) and where it stood and
    // went (`where`); it counts against the report's limit.
    void AddRowLine(long what, int kind, std::u16string_view name, const std::string& where);
    // A text of a cell given one way and kept another: "given -> kept", by line and column.
    void NoteTextKeptAs(long textId, int kind, long line, std::u16string_view title, std::u16string_view given,
                        std::u16string_view kept);
    // "Line" and the number.
    std::string LineOf(long line) const;
    bool ReportFull() const { return capped_ >= kMaxImportConflictLines; }
    // One more line left out: the report's last line tells it. Kept for when room frees, unless
    // the report is sealed.
    void LeaveOutLine(std::string line = {});
    std::string LeftOutLine() const;
    const std::string& TextUtf8(long id) const;

    const ListTexts& texts_;
    const CodePageConverter& ansi_;
    Notifier& notifier_;
    std::vector<Index> indexes_;
    std::unordered_map<std::u16string, RenameState> renames_;  // by kind and original name
    struct Line {
        std::string text;
        LineKind kind;
    };
    std::vector<Line> kept_;  // every line but those left out once sealed, in their order
    bool sealed_ = false;
    long unkept_ = 0;   // lines left out once sealed
    long capped_ = 0;   // lines shown that count against the report's limit
    long leftOut_ = 0;  // lines left out of it
    mutable std::unordered_map<long, std::string> utf8Texts_;   // each looked up once
    // The file being read was read in this code page, not the one in force; 0 where it was not.
    int readIn_ = 0;
    int inForce_ = 0;
};

}  // namespace k230r
