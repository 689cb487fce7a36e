// Reading list files into staging, one import command at a time.
//
// A ListImport belongs to one import command: it stages every file the command reads, checks the
// duplicates among what it staged, and commits the recognised kinds at the end (list_commit.cpp).
// The working data change only in the commit, and not at all when a file stopped the command.
// A file that cannot be read to its end (a read error, a line of more than 300 values, a quoted
// value still open at the end of the file, a line whose end its quotes leave unclear) shows its
// message and its kind is left out of the commit; the other kinds go on.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "core/rules/two_level_progress.h"
#include "core/text/code_page.h"
#include "exchange/list_conflicts.h"
#include "exchange/list_file.h"
#include "exchange/list_kinds.h"
#include "exchange/value_bytes.h"

namespace k230r {

// References of staged entries to other lists, held by name until the commit finds them again.
//
// A member list a file gives in one value, its names joined by "|", is kept as that value (`Cell`):
// the names may hold "|" themselves, so only the commit, which knows every entry's name, can tell
// where one member ends. It then fills the names of the slots from it, and `LeftOut` with the
// names beyond the list's room.
// The cells beside a name by which same-name mode looks a reference up (its frequencies, its
// contact's DMR ID), as the report names them where the reference is not found: the line of their
// row, and each cell's column title and text (a piece of a member list's).
struct LookupCells {
    long line = 0;
    std::vector<std::pair<std::u16string, std::u16string>> cells;
};
// The lookup cells of `slot` (made where there are none yet).
inline LookupCells& LookupCellsAt(std::vector<LookupCells>& all, std::size_t slot) {
    if (all.size() <= slot) all.resize(slot + 1);
    return all[slot];
}

struct ZoneMemberRefData {  // [0] A channel, [1] B channel, then the 250 members
    std::array<std::u16string, 2 + kZoneMembers> Names;
    std::array<Double, 2 + kZoneMembers> RxFre;
    std::array<Double, 2 + kZoneMembers> TxFre;
    std::optional<std::u16string> Cell;
    std::vector<std::u16string> LeftOut;
    std::vector<LookupCells> Lookups;  // by slot, as the names
    LookupCells MemberFrequencyCells;  // the members' frequency lists as given, for the report
};
struct ScanMemberRefData {  // [0] and [1] the priority channels, then the 50 members
    std::array<std::u16string, 2 + kScanMembers> Names;
    std::array<Double, 2 + kScanMembers> RxFre;
    std::array<Double, 2 + kScanMembers> TxFre;
    std::optional<std::u16string> Cell;
    std::vector<std::u16string> LeftOut;
    std::vector<LookupCells> Lookups;  // by slot, as the names
    LookupCells MemberFrequencyCells;  // the members' frequency lists as given, for the report
};
struct RxGroupMemberRefData {
    std::array<std::u16string, kRxGroupMembers> Names;
    std::array<Long, kRxGroupMembers> Ids;
    std::vector<std::u16string> LeftOut;  // names read beyond the list's room, for the report
    bool WholeNames = false;  // one name a column, not pieces of one value split at "|"
    std::optional<std::u16string> Cell;
};
inline constexpr int kOneTouchEntries = 18;

// The names that the files of other lists join with "|" (the members of zones and scan lists,
// receive group lists and roaming zones): the kind and column that carry them, their list, and
// the name field of an entry. An import drops "|" from them, as their name boxes do, so that they
// come back whole as members.
struct BarJoinedNames {
    int kind;
    int column;
    int listType;
    // The name field of entry `index`, and whether the entry is used.
    std::u16string_view (*name)(const DataSet&, std::size_t index);
    bool (*used)(const DataSet&, std::size_t index);
};
inline constexpr std::array<BarJoinedNames, 3> kBarJoinedNames = {{
    {list_kind::Channels, 1, ListChannels, [](const DataSet& d, std::size_t i) { return d.ChannelList[i].Name.view(); },
     [](const DataSet& d, std::size_t i) { return d.ChannelList[i].Valid > 0; }},
    {list_kind::TalkGroups, 3, ListTalkGroups,
     [](const DataSet& d, std::size_t i) { return d.TalkGroupList[i].Name.view(); },
     [](const DataSet& d, std::size_t i) { return d.TalkGroupList[i].Valid > 0; }},
    {list_kind::RoamingChannels, 5, ListRoamingChannels,
     [](const DataSet& d, std::size_t i) { return d.RoamingChannelList[i].WCName.view(); },
     [](const DataSet& d, std::size_t i) { return d.RoamingChannelList[i].Valid > 0; }},
}};
// The row of kBarJoinedNames of a kind, nullptr for a kind whose names keep their "|".
const BarJoinedNames* BarJoinedNamesOf(int kind);
// A name as the import stages it from one of those columns: without "|", trimmed at both ends;
// nullopt for a name without "|", which comes in as it is.
std::optional<std::u16string> NameWithoutJoiningBars(std::u16string_view name);

// Per entry number, the names as a file gave them (trimmed at both ends) of the entries whose name
// the import staged without its "|". References made before the import name these entries so.
using NamesAsReadMap = std::unordered_map<long, std::u16string>;

struct ImportRefs {
    std::vector<std::u16string> ImportChannelContactName = std::vector<std::u16string>(kChannels);
    std::vector<Integer> ImportChannelContactCallType = std::vector<Integer>(kChannels, -1);
    std::vector<Long> ImportChannelContactId = std::vector<Long>(kChannels, -1);
    std::vector<std::u16string> ImportChannelRadioIdName = std::vector<std::u16string>(kChannels);
    std::vector<std::u16string> ImportChannelScanListName = std::vector<std::u16string>(kChannels);
    std::vector<std::u16string> ImportChannelRxGroupName = std::vector<std::u16string>(kChannels);
    std::vector<std::u16string> ImportChannelRoamZoneName = std::vector<std::u16string>(kChannels);
    std::vector<ZoneMemberRefData> ImportZoneMemberRefs = std::vector<ZoneMemberRefData>(kZones);
    std::vector<ScanMemberRefData> ImportScanMemberRefs = std::vector<ScanMemberRefData>(kScanLists);
    std::vector<RxGroupMemberRefData> ImportRxGroupMemberRefs = std::vector<RxGroupMemberRefData>(kRxGroupLists);
    std::vector<std::array<std::u16string, kRoamingZoneMembers>> ImportRoamZoneMemberNames =
        std::vector<std::array<std::u16string, kRoamingZoneMembers>>(kRoamingZones);
    // Names read beyond a roaming zone's room, for the report.
    std::vector<std::vector<std::u16string>> ImportRoamZoneLeftOutNames =
        std::vector<std::vector<std::u16string>>(kRoamingZones);
    // The member value of each roaming zone a file gave (see ZoneMemberRefData::Cell).
    std::vector<std::optional<std::u16string>> ImportRoamZoneMemberCells =
        std::vector<std::optional<std::u16string>>(kRoamingZones);
    std::array<std::u16string, kOneTouchEntries> ImportOneTouchRefName;
    std::array<Integer, kOneTouchEntries> ImportOneTouchRefCallType{};
    std::array<Long, kOneTouchEntries> ImportOneTouchRefId{};
    // The cells of a channel's contact and a one-touch key's contact by DMR ID (same-name mode), by
    // entry; empty where the file gave none.
    std::vector<LookupCells> ImportChannelContactIdCells;
    std::vector<LookupCells> ImportOneTouchRefIdCells;
    // Forgets the lookup cells of the kind's entries (with the names their staging clears).
    void ClearLookups(int kind) {
        if (kind == list_kind::Channels) ImportChannelContactIdCells.clear();
        if (kind == list_kind::OneTouchKeys) ImportOneTouchRefIdCells.clear();
        const auto clear = [](auto& m) {
            m.Lookups.clear();
            m.MemberFrequencyCells = {};
        };
        if (kind == list_kind::Zones) for (ZoneMemberRefData& m : ImportZoneMemberRefs) clear(m);
        if (kind == list_kind::ScanLists) for (ScanMemberRefData& m : ImportScanMemberRefs) clear(m);
    }
};

struct ListImportContext {
    Configuration& cfg;
    const ChannelData& channelTemplate;  // what a staged channel starts from
    const ListTexts& texts;
    const CodePageConverter& ansi;  // the system code page of list files
    Notifier& notifier;
    TwoLevelProgress* progress = nullptr;  // one step per line read
    const ListKindCodecs& codecs = DefaultListKindCodecs();
    // The code pages of the program's files (`ansi` the one in force); none: `ansi`'s alone.
    std::optional<FileCodePageSet> codePages = std::nullopt;
};

class ListImport {
public:
    explicit ListImport(const ListImportContext& ctx);
    ~ListImport();
    ListImport(const ListImport&) = delete;
    ListImport& operator=(const ListImport&) = delete;

    // Before the first file of a command: no kind recognised, no conflict, nothing staged.
    void ResetListImport();
    // The kind's staging entries to their defaults (kinds 19 to 22: the working values). Of the
    // talk groups and the contact database (200000 entries) only the entries the rows read
    // since the last clear wrote are cleared again: the others still hold their defaults.
    void ClearImportStaging(int kind);

    // Reads one list file of the kind into staging. False only when a conflict or the user
    // stopped the command; every other failure shows its message and returns true. A missing file
    // leaves its kind out untold where `tellMissing` is false (its caller told it).
    bool ImportFromFile(int kind, const std::filesystem::path& path, bool tellMissing = true);
    // The same for bytes already read; `path` names the file in messages and ".cgi" at its end
    // selects the downloaded-contacts form.
    bool ImportFromBytes(int kind, std::string_view bytes, const std::filesystem::path& path);

    // Takes every recognised kind over into the working data in one step (list_commit.cpp). False,
    // and nothing changed, when it failed.
    bool CommitListImport();

    // The kinds given to ImportFromFile whose file will not be committed (not recognised, empty,
    // or not read to its end), in the order first given.
    std::vector<int> KindsNotImported() const;
    // What the command tells at its end: "Import Complete!", or text 98201 followed by the names
    // of the kinds not imported; then, where a list of list files names members past its count,
    // text 99051 and those members.
    std::string CompletionText() const;

    // ---- For the kind codecs and the commit ----
    // The staging set to write into. Outside the reading of a row, whose codec writes its own
    // entry, nothing tells what is written: the next clear of every kind is then a whole one.
    DataSet& Staging() {
        if (!inRow_) stagedEnd_.fill(kStagedUnknown);
        return *staging_;
    }
    const DataSet& Staging() const { return *staging_; }
    const Configuration& Cfg() const { return ctx_.cfg; }
    const ListTexts& Texts() const { return ctx_.texts; }
    // The words of titles and coded values in every language, read as this program reads files.
    const ListWords& Words() const { return words_; }
    const CodePageConverter& Ansi() const { return ctx_.ansi; }
    const ListImportContext& Context() const { return ctx_; }

    ImportRefs Refs;
    // Of the kinds in kBarJoinedNames: the entries whose name lost its "|", with the name read.
    std::array<NamesAsReadMap, kListFileKinds> NamesAsRead;
    // The entries whose duplicate name the import changed, with the name read (trimmed at both
    // ends); not those that lost their "|", which NamesAsRead holds.
    std::array<NamesAsReadMap, kListFileKinds> NamesRenamed;
    // Of each kind, by entry number: the names (trimmed at both ends; as read too, where they lost
    // their "|" or were renamed) of the rows a later row of the same entry replaced. A reference by
    // such a name may have meant the row lost. Not those the next row that gives the entry's number
    // gives it again, where the row replaced gave the number too and only rows that went to the
    // entry by their place came between (a copy of the row, say, a row without its number before
    // it): both were that entry's, and nothing was lost.
    struct NameOfRowReplaced {
        std::u16string name;
        bool open = false;  // its row gave the entry's number, and no row that gives it came since
    };
    std::array<std::unordered_map<long, std::vector<NameOfRowReplaced>>, kListFileKinds> NamesOfRowsReplaced;
    // Of each kind, by entry number: whether the row that staged the entry went to it by its place
    // among the rows rather than by its number (it may be another entry's row); empty while none
    // did.
    std::array<std::vector<bool>, kListFileKinds> RowsPlaced;
    // Of each kind, the entries (by number) a row gave a value a codec did not take
    // (NoteValueNotTaken): the entry kept its working value, in use or not.
    std::array<std::set<long>, kListFileKinds> EntriesNotTaken;
    // The members (kind and file name) a list of list files names past the count its first line
    // gives: not read, and named when the command ends (CompletionText).
    std::vector<std::pair<int, std::u16string>> MembersPastCount;
    // Of each kind, the entries the rows of its last file read went to that are not in use after it
    // (a column that makes the entry was not read, say): rows that made no entry.
    std::array<long, kListFileKinds> RowsWithoutEntry{};
    // The lists the commit left with fewer entries in use than they had, though their files gave
    // more rows than they hold now (rows that made no entry): named when the command ends, and in
    // the report.
    struct ListShrunk {
        int kind;
        long before, after;
    };
    std::vector<ListShrunk> ListsShrunk;
    std::array<Integer, kListFileKinds> ListHeaderOk{};
    ImportConflicts Conflicts;
    Integer HeaderlessContactFile = 0;
    Integer RxGroupListNewLayout = 0;
    std::vector<int> ListColumnMap;
    ListLineSplitter Line;

    // The entry number an entry-number value gives, -1 when it gives none. A one-touch key is
    // given by its number (1 to 18) or by its name.
    long CheckListEntryNumber(int kind, std::u16string_view text) const;
    // The value of the line being read for the column, trimmed as the codec gets it (the last one
    // when the header names the column twice); nullopt when the file has no such column.
    std::optional<std::u16string_view> LineValueOfColumn(int column) const;
    // For a kind codec: the value of the column in the row being read is one its editor would
    // refuse, so it was not stored; the report names the row and the column, with text `why`: by
    // default a code the radio cannot send (a character its editor refuses, or longer than its
    // field).
    void NoteValueNotTaken(int column, std::u16string_view value, long why = kCodeNotSendable);
    // The same after the lines of the file being read (ListKindCodec::FileRead), of the row that
    // staged `entry` of the kind.
    void NoteValueNotTaken(int kind, long entry, int column, std::u16string_view value, long why);
    // For a kind codec: the text of the column in the row being read is longer than its field,
    // which keeps `kept`; the report names the row, the column, the text and what is kept.
    void NoteTextCut(int column, std::u16string_view text, std::u16string_view kept);

    // For a kind codec: the value of the column in the row being read is not exactly one of the
    // column's numbers (ColumnNumbers), and the entry holds `stored` (as the file writes it) for
    // it: the report names the row, the column and both.
    void NoteNumberTakenAs(int column, std::u16string_view value, std::u16string_view stored);
    // For a kind codec: the cell of the column in the row being read sets the codec's `field` of
    // the entry to `value`, which another cell of the row may set too (a channel's own CTCSS tone,
    // given by its decode and encode tones and its own column). Where an earlier cell of the row
    // set it otherwise, the report names both cells; the entry holds this, the later, one.
    void SetsSharedField(int field, int column, std::u16string_view text, double value);
    // For a kind codec: a piece of the column's list of numbers in the row being read (a member's
    // frequency) is none of the column's numbers: the report names it. The member of its place is
    // looked for without it; the pieces after it keep their places.
    void NotePieceNotTaken(int column, std::u16string_view piece);

    // For a kind codec: the cell of the column in the row being read is one same-name mode looks a
    // reference up by; `at` keeps its line, title and text (or piece) for the report.
    void NoteLookupCell(LookupCells& at, int column, std::u16string_view text) const;

    // What a column of the file's kind takes, as the report and a refusal tell it: the numbers of
    // a number column ("takes a number from ... to ..."), the words of a coded one in the
    // program's language, or both; empty for a column of names.
    std::string WhatColumnTakes(int kind, int column) const;

    // ---- Coded columns (ListKindCodec::CodedColumns) of the file being read ----
    // The value the word names in a coded column: in the program's language first, then English,
    // then the other languages (ListWords); nullopt for a text no language names, or an empty one.
    std::optional<int> WordValue(int column, std::u16string_view text) const;
    // The value of a coded column's text: the value its word names. A text no language names takes
    // the value the column gives any other text, and the report tells it; an empty value (a cell a
    // user emptied) takes that value untold, as the program writes some such cells empty itself.
    int CodedValue(int column, std::u16string_view text);
    // For a kind codec whose column holds words beside numbers: the text of the row being read in
    // the column names nothing in any language, and the entry holds `stored` (the value as the
    // program's language writes it). The report tells the first such row of each column of a file,
    // with the count of the others.
    void NoteWordNotKnown(int column, std::u16string_view text, std::u16string_view stored);

    // Of the key file being read, what its codec tells and settles once every line is read: an
    // AES key's ID is one key's, whichever line gives it, so a line may still be refused then.
    struct KeyLinesRead {
        // The entries whose key took its line's number for an ID, the line giving none.
        std::set<long> numberedByLine;
        // The values not taken, for the report (NoteValueNotTaken), told in the order of the lines.
        struct NotTaken {
            long entry;
            int column;
            std::u16string value;
            long why;
        };
        std::vector<NotTaken> notTaken;
    };
    KeyLinesRead KeyLines;

private:
    struct Reading;
    bool ReadLines(Reading& r, std::u16string_view text);
    bool ReadCgi(Reading& r, std::u16string_view text);
    bool ReadLfOnly(Reading& r, std::u16string_view text);
    bool ReadListHeaderLine(Reading& r, std::u16string_view line);
    bool MapListHeader(int kind);
    void SetContactDefaultColumns();
    enum class LineResult { Go, Stop, ReadError, NoValues };
    LineResult ImportListLine(Reading& r, long lineNumber, std::u16string_view line);
    LineResult ImportListFields(Reading& r, long lineNumber);
    // `byNumber`: the row gave the entry's number (else it goes to the entry of its place).
    LineResult StageValues(Reading& r, long entry, bool checkConflicts, bool byNumber = false);
    // The name of a staged entry of the kind, for the report; empty for a kind without names.
    std::u16string_view StagedName(int kind, long entry) const;
    // After the last row the list had room for: the rows left in the file are told.
    void TellRowsNotRead(const Reading& r, ListLineReader& lines);
    // Drops "|" from the names of the line that other lists' files join with it, keeping in
    // NamesAsRead the name each had. True when the line's name lost a "|".
    bool DropJoiningBars(int kind, long entry);
    // A name as read (`value` of the line of `entry`) that staged entries whose names lost their
    // "|" hold already: they give way to it. False when the user stopped the import.
    bool GiveWayToNameAsRead(Reading& r, int column, long entry, std::u16string_view value, Integer callType);
    // Header positions that name a column another position names too: a line's value is read
    // from the last of them that holds one (the entry number from the first), and the report
    // tells.
    void ReadEachColumnOnce(int kind);
    // For the line split last: of each column named twice, only the position read maps to it.
    void ChooseTwiceNamedPositions();
    // A file read as UTF-8 or in another code page than the one in force may hold characters that
    // one lacks, and one with bytes that did not decode holds U+FFFD: the line's values are stored as
    // the code page in force holds them, and the report names each value so changed; a word a
    // column of names takes beside them (the codec's WordsBesideNames) is first read as the
    // file gives it, and stored as the program's own word for its value.
    // A column that names other entries keeps its values as read: the commit finds them by the
    // names the file gives, else as the code page in force holds them (CommitFinders::HeldBy).
    void HoldInCodePage(int kind, long line, const ListKindCodec* codec);
    // Whether a header line, as a code page reads it, gives each of its titles beyond ASCII as a
    // language writes it (not as a code page misreads it): the program's own words, which tell a
    // list file's code page (ReadListFileText). Empty for a kind without a codec.
    std::function<bool(std::u16string_view)> OwnTitles(const ListKindCodec* codec) const;
    // After the duplicate check of the line staged into `entry`: where its name lost letters to the
    // code page in force, NamesRenamed keeps the name as read, by which references find it.
    void KeepNamesHeld(int kind, long entry, long capacity);
    // The title of the column in the file's header ("column" and its place where it has none).
    std::u16string ColumnTitle(int column) const;
    // The coded column of the file's kind, nullptr for a column of another form.
    const CodedColumn* CodedColumnOf(int column) const;
    // The word a value names (the title table or a coded column's words): as read, or, where two
    // words read alike in this code page, as the bytes of the value at position `pos` of the line
    // split last read in the other languages' code pages.
    std::optional<WordLookup::Found> FindWord(const WordTable& words, std::u16string_view text, int pos) const;
    // Splits the line (ListLineSplitter) and, where the file's bytes are kept, the same line's
    // bytes. False for a line of more than 300 values.
    bool SplitLine(std::u16string_view line);
    // The report lines of the words no language names, one per column of the file read.
    void TellWordsNotKnown(int kind);
    // The read error of the file; `line` (from 1), when given, is the line of the file it names,
    // and `detail` what the message says of it instead.
    void ReadError(Reading& r, long line = 0, const std::string& detail = {});
    // What a refusal says of a value of the row on line `line` of a file of the kind that its
    // column cannot take: the line, the column's title, the value and what the column takes.
    std::string CellRefused(int kind, long line, int column, std::u16string_view value) const;
    // The same of a row whose values its entry cannot hold together: the first value outside its
    // column's numbers, or the line alone.
    std::string RowRefused(int kind, long line) const;
    // A value of a number column whose comma may be a decimal comma or group thousands ("438,125")
    // is read with a decimal point where that reading alone is one of the column's numbers (a
    // frequency of 438125 MHz is none); else it stays a value that is no number, and is told.
    void ReadCommaByColumn(int kind, int column, std::u16string& value) const;
    // Before the values of a row go to the codec: the row's kind, line and entry, and no cell of it
    // read yet.
    void BeginRowValues(int kind, long line, long entry);
    // After a value the codec took: a value of a number column that is none of its numbers (no
    // number and no word of the column, or a number outside them) is told in the report with what
    // the column takes; the entry holds what the codec gave it instead.
    void TellNumberNotTaken(int kind, long line, int column, std::u16string_view value);
    void NotRecognised(Reading& r);
    // After a file of the kind that did not stop the command: a file refused (not read, not
    // recognised, not read to its end) takes its lines out of the report, and with a file that
    // staged its kind anew (its kind's staging cleared since `clears`), the lines of the kind's
    // earlier files go. `reported`: where the report stood before the file.
    void EndFile(int kind, const ImportConflicts::ReportMark& reported, long clears);
    // Takes the report lines of the files of the kind this command read before the last file
    // (fileReports_.back()) out of the report.
    void TakeOutReportsOfEarlierFiles(int kind);
    void Step();

    ListImportContext ctx_;
    ListWords words_;
    DataSetPtr staging_;
    DataSetPtr committed_;  // where a commit builds the new tables, made at the first
    // Per kind, the entries (1-based numbers up to it) the rows may have written since the kind's
    // staging was last cleared; kStagedUnknown before the first clear and after a write outside a
    // row. Kept for the talk groups and the contact database.
    static constexpr long kStagedUnknown = -1;
    std::array<long, kListFileKinds> stagedEnd_ = [] {
        std::array<long, kListFileKinds> unknown{};
        unknown.fill(kStagedUnknown);
        return unknown;
    }();
    bool inRow_ = false;
    // The columns the header names twice, each with its positions in the order they are read
    // from, and the header's map before a line chose among them.
    std::vector<std::vector<int>> twiceNamed_;
    std::vector<int> headerMap_;
    std::vector<int> chosen_;  // kinds given, first time each
    // The report lines of each file of this command whose kind will be committed, in file order
    // (the last one also while its end is looked at).
    struct FileReport {
        int kind;
        ImportConflicts::ReportMark from, to;
    };
    std::vector<FileReport> fileReports_;
    std::array<long, kListFileKinds> clears_{};  // ClearImportStaging per kind
    // Of the file being read, by entry number: the line of the row that staged the entry, 0 for
    // none yet.
    std::vector<long> rowLines_;
    std::array<bool, kListFileKinds> failed_{};
    // The file being read was read as UTF-8 or in another code page, or held bytes that did not
    // decode (its values go in as the code page in force holds them); its header's titles by place; the row being staged and its entry.
    bool holdInCodePage_ = false;
    // Of the line held last: each value HoldInCodePage changed, by its place, as read.
    std::vector<std::pair<int, std::u16string>> valuesHeld_;
    std::vector<std::u16string> headerTitles_;
    const Reading* rowRead_ = nullptr;
    long rowEntry_ = 0;
    // The coded columns of the file's kind, by number.
    std::vector<const CodedColumn*> codedColumns_;
    // Of the file being read, per coded column in the order met: the first row whose value no
    // language names (its line, the column's title, the value and what the entry took), and how
    // many more did.
    struct WordsNotKnown {
        int column;
        long line;
        std::u16string title, text, stored;
        long more = 0;
        std::string takes;  // what the column takes (WhatColumnTakes)
    };
    std::vector<WordsNotKnown> wordsNotKnown_;
    // The bytes of the file being read, where the code page could not read them all.
    ValueBytes valueBytes_;
    int parsePos_ = -1;  // the position of the value a codec is given
    // What each column of the file's kind takes, by number (ListKindCodec::ColumnNumbers).
    std::vector<const NumberColumn*> numberColumns_;
    const NumberColumn* NumbersOf(int column) const {
        if (column < 0 || static_cast<std::size_t>(column) >= numberColumns_.size()) return nullptr;
        return numberColumns_[static_cast<std::size_t>(column)];
    }
    // The cells of the row being read that set a field another cell of it may set too (a channel's
    // own CTCSS tone, which its decode and encode tones and its own column give): the field, the
    // column and the value it gave.
    struct SharedCell {
        int field;
        int column;
        std::u16string text;
        double value;
    };
    std::vector<SharedCell> sharedCells_;
    int rowKind_ = 0;
    long rowLine_ = 0;
    // The codec told the value it was given (NoteValueNotTaken, NoteWordNotKnown).
    bool valueTold_ = false;
};

}  // namespace k230r
