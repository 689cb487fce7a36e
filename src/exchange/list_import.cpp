/*
 * Reads list files into a staging data set, one kind per file, and decides for each file whether
 * its kind is taken over. ImportFromBytes decodes the bytes and passes the text to ReadLines, or
 * to ReadCgi for a .cgi path; ReadLines turns to ReadLfOnly for contact files with bare LF ends. A
 * header sets ListColumnMap, each row then fills Line, and StageValues hands its cells to the
 * kind's codec. ListHeaderOk holds the verdict on a kind, 0 meaning refused, and EndFile brings
 * the report into line with it. ResetListImport forgets the results of earlier files and separates
 * one run from the next.
 */
#include "exchange/list_import.h"

#include <algorithm>
#include <span>

#include "core/model/channel_template.h"
#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "exchange/list_reading.h"
#include "exchange/list_values.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

// A contact-database line longer than this is taken for a file whose lines end in LF alone.
constexpr std::size_t kLongContactLine = 10000;
// MapListHeader takes a digital contact line of exactly this many values, none of them a title,
// for a row of data. SetContactDefaultColumns and ReadLfOnly lay out their records by the same
// number.
constexpr int kHeaderlessContactValues = 7;

// Reads values one at a time: a value ends at a comma or a line end (CR or CR LF; a lone LF is
// part of the value); one that begins with a double quote runs to the next double quote, and
// what follows up to the next comma or line end is dropped. Blanks before a value are skipped.
class ListValueReader {
public:
    // Keeps a view and no copy, so the text must outlive the reader.
    explicit ListValueReader(std::u16string_view text) : text_(text) {}
    // Gives the next value and steps over its delimiter; false when only blanks are left, with
    // `out` untouched. For `"a,b"x,,c` the values are `a,b`, an empty one and `c`. A comma at the
    // very end of the text opens no further empty value, because nothing follows it.
    bool Next(std::u16string& out) {
        while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t')) ++at_;
        if (at_ >= text_.size()) return false;
        if (text_[at_] == u'"') {
            const std::size_t close = text_.find(u'"', at_ + 1);
            // A quote that never closes takes the rest of the text as its value, and the next call
            // then finds the end.
            if (close == std::u16string_view::npos) {
                out.assign(text_.substr(at_ + 1));
                at_ = text_.size();
                return true;
            }
            out.assign(text_.substr(at_ + 1, close - at_ - 1));
            at_ = close + 1;
            SkipToDelimiter();
        } else {
            // An unquoted value keeps its trailing blanks and any quotes inside it. A lone LF
            // stays in it too, which ReadLfOnly relies on to find where a record ends.
            const std::size_t start = at_;
            SkipToDelimiter();
            out.assign(text_.substr(start, at_ - start));
        }
        TakeDelimiter();
        return true;
    }
    // Nothing but blanks is left.
    bool AtEnd() {
        while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t')) ++at_;
        return at_ >= text_.size();
    }

private:
    void SkipToDelimiter() {
        while (at_ < text_.size() && text_[at_] != u',' && text_[at_] != u'\r') ++at_;
    }
    // Steps over one comma or line end and does nothing at the end of the text, so at_ never
    // passes the size. CR LF counts as one delimiter; otherwise its LF would become the first
    // character of the next value.
    void TakeDelimiter() {
        if (at_ >= text_.size()) return;
        if (text_[at_] == u'\r' && at_ + 1 < text_.size() && text_[at_ + 1] == u'\n') ++at_;
        ++at_;
    }
    std::u16string_view text_;
    std::size_t at_ = 0;
};

constexpr std::u16string_view kRecordEnd = u"<br/>";

// Folds A to Z alone, which is enough for the record end it is compared with; letters beyond ASCII
// have to match exactly.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The parts of a value between record ends, found in any letter case.
std::vector<std::u16string> SplitAtRecordEnds(std::u16string_view value) {
    // Starting with one part means the result is never empty, so a caller may read parts[0]
    // unchecked. `a<BR/>b` gives `a` and `b`; a bare `<br/>` gives two empty parts.
    std::vector<std::u16string> parts(1);
    std::size_t i = 0;
    while (i < value.size()) {
        if (i + kRecordEnd.size() <= value.size() && EqualsIgnoringCase(value.substr(i, kRecordEnd.size()), kRecordEnd)) {
            parts.emplace_back();
            i += kRecordEnd.size();
        } else {
            parts.back().push_back(value[i++]);
        }
    }
    return parts;
}

// While it lives, what the codecs write is their row's own entry (ListImport::Staging).
class InRow {
public:
    // The destructor sets the flag to false, not back to what it was, so two guards on one flag
    // must not overlap. The one in GiveWayToNameAsRead is gone before StageValues sets up its own.
    explicit InRow(bool& flag) : flag_(flag) { flag_ = true; }
    ~InRow() { flag_ = false; }
    InRow(const InRow&) = delete;
    InRow& operator=(const InRow&) = delete;

private:
    bool& flag_;
};

void BlankText(auto& field) { field.assign(u""); }

// A line whose values are all empty, as a spreadsheet writes an empty row: no row of the list.
bool HoldsNoValue(const ListLineSplitter& split) {
    // Looks no further than ListLineFieldCount, since the slots are reused and those behind the
    // count may still hold values of an earlier line. A count of 0 is a line without values.
    const auto begin = split.ListLineFields.begin();
    return std::all_of(begin, begin + split.ListLineFieldCount,
                       [](const std::u16string& v) { return TrimFixedViewBoth(v).empty(); });
}

void EmptyText(auto& field) { SetFixedText(field, std::u16string_view()); }

}  // namespace

// The staging set is created here, but a kind's part of it is ready for rows only after
// ClearImportStaging has run for that kind.
ListImport::ListImport(const ListImportContext& ctx)
    : Conflicts(ctx.texts, ctx.ansi, ctx.notifier),
      ctx_(ctx),
      words_(ctx.texts.Language(), ctx.ansi),
      staging_(NewDataSet()) {}

ListImport::~ListImport() = default;

// Puts each kind back to not taken and drops the names, marks and reports of the run before. The
// staged entries stay as they are until a header of their kind clears them. clears_ stays as well:
// EndFile only compares two readings of it, so its absolute value has no meaning.
void ListImport::ResetListImport() {
    ListHeaderOk.fill(0);
    for (NamesAsReadMap& read : NamesAsRead) read.clear();
    for (NamesAsReadMap& renamed : NamesRenamed) renamed.clear();
    for (auto& names : NamesOfRowsReplaced) names.clear();
    for (std::vector<bool>& placed : RowsPlaced) placed.clear();
    for (std::set<long>& entries : EntriesNotTaken) entries.clear();
    MembersPastCount.clear();
    ListsShrunk.clear();
    Conflicts.Clear();
    chosen_.clear();
    // The marks in here point into the report that Conflicts.Clear has just emptied, so the two
    // must be cleared together.
    fileReports_.clear();
    // Each kind's staging starts from its defaults when its header is recognised.
}

// Brings one kind's staged entries back to their defaults before rows are written, together with
// the references and names kept beside them. It also raises the kind's count in clears_, from
// which EndFile learns that this file replaced what earlier files of the kind had staged.
void ListImport::ClearImportStaging(int kind) {
    DataSet& s = *staging_;
    const Configuration& cfg = ctx_.cfg;
    ImportRefs& r = Refs;
    Conflicts.ClearKind(kind);
    r.ClearLookups(kind);
    if (kind >= 0 && kind < kListFileKinds) {
        NamesAsRead[static_cast<std::size_t>(kind)].clear();
        NamesRenamed[static_cast<std::size_t>(kind)].clear();
        NamesOfRowsReplaced[static_cast<std::size_t>(kind)].clear();
        RowsPlaced[static_cast<std::size_t>(kind)].clear();
        EntriesNotTaken[static_cast<std::size_t>(kind)].clear();
        ++clears_[static_cast<std::size_t>(kind)];
    }
    // Slots count from 0 and entry numbers from 1, so slot 0 gets the ID 1.
    const auto number = [](std::size_t i) { return static_cast<Integer>(i + 1); };
    switch (kind) {
        case list_kind::Channels:
            for (std::size_t i = 0; i < s.ChannelList.size(); ++i) {
                ChannelData& c = s.ChannelList[i];
                // A channel begins as a complete default channel, not as a blank one, so a column
                // the file lacks keeps the value the default gives.
                c = NewChannelFromDefault(cfg, ctx_.channelTemplate, static_cast<int>(i + 1), ctx_.ansi);
                c.Radio_Call_ID = -1;
                c.Spare_Int2 = -1;
                // The references are kept outside the channel under the same index. Left standing,
                // they would tie the names of an earlier file to a channel that has been reset.
                r.ImportChannelContactName[i].clear();
                r.ImportChannelRadioIdName[i].clear();
                r.ImportChannelScanListName[i].clear();
                r.ImportChannelRxGroupName[i].clear();
                r.ImportChannelRoamZoneName[i].clear();
                r.ImportChannelContactCallType[i] = -1;
                r.ImportChannelContactId[i] = -1;
            }
            break;
        case list_kind::RadioIds:
            for (std::size_t i = 0; i < s.RadioIDList.size(); ++i) {
                s.RadioIDList[i].ID = number(i);
                s.RadioIDList[i].Valid = 0;
            }
            break;
        case list_kind::Zones:
            for (std::size_t i = 0; i < s.ZoneList.size(); ++i) {
                ZoneData& z = s.ZoneList[i];
                z.ID = number(i);
                z.Valid = 0;
                z.CHs = 0;
                z.CH_Index.fill(-1);
                z.CurWorkCH = 0;
                z.CurWorkCH_Sub = 1;
                BlankText(z.ZoneName);
                // The member references share the zone's index but live outside the staging set,
                // so they are emptied in the same pass as the zone.
                ZoneMemberRefData& m = r.ImportZoneMemberRefs[i];
                for (auto& name : m.Names) name.clear();
                m.RxFre.fill(-1.0);
                m.TxFre.fill(-1.0);
                m.Cell.reset();
                m.LeftOut.clear();
            }
            break;
        case list_kind::ScanLists:
            for (std::size_t i = 0; i < s.ScanLists.size(); ++i) {
                ScanListData& l = s.ScanLists[i];
                l.ID = number(i);
                l.Valid = 0;
                l.CHs = 0;
                l.CH_Index.fill(-1);
                BlankText(l.Name);
                // As with zones, the references of slot i belong to the list in slot i and must
                // not outlive its reset.
                ScanMemberRefData& m = r.ImportScanMemberRefs[i];
                for (auto& name : m.Names) name.clear();
                m.RxFre.fill(-1.0);
                m.TxFre.fill(-1.0);
                m.Cell.reset();
                m.LeftOut.clear();
            }
            break;
        case list_kind::AddressBook:
            for (std::size_t i = 0; i < s.AddressBookList.size(); ++i) {
                AddressBookData& a = s.AddressBookList[i];
                a.ID = number(i);
                a.Valid = 0;
                BlankText(a.CallID);
                a.Num = 0;
                BlankText(a.CBName);
            }
            break;
        case list_kind::TalkGroups:
        case list_kind::DigitalContacts: {
            // Both contact kinds use the same record type, so one loop serves either table.
            const std::span<ContactData> table = kind == list_kind::TalkGroups ? std::span<ContactData>(s.TalkGroupList)
                                                        : std::span<ContactData>(s.DigitalContactList);
            // Past the entries written since the last clear the defaults are still there.
            const long staged = stagedEnd_[static_cast<std::size_t>(kind)];
            // Resets just the part that was written. With rows staged at entries 3 and 120,
            // `staged` is 120 and slots 0 to 119 are reset. kStagedUnknown, where nobody kept
            // count, makes the pass cover the whole table, and the minimum keeps the end inside
            // it.
            const std::size_t end = staged == kStagedUnknown ? table.size() : std::min(table.size(), static_cast<std::size_t>(staged));
            // From here on the table counts as untouched until StageValues raises the mark. Code
            // that writes these entries another way has to raise it too, or the next clear leaves
            // its values standing.
            stagedEnd_[static_cast<std::size_t>(kind)] = 0;
            for (std::size_t i = 0; i < end; ++i) {
                ContactData& c = table[i];
                c.ID = static_cast<Long>(i + 1);
                c.Valid = 0;
                c.Ring = 0;
                c.Call_Type = 0;
                c.Code = static_cast<Long>(i + 1);
                EmptyText(c.Name);
                EmptyText(c.City);
                EmptyText(c.CallSign);
                EmptyText(c.Prov);
                EmptyText(c.Country);
                EmptyText(c.Remarks);
            }
            break;
        }
        case list_kind::PrefabSms:
            for (std::size_t i = 0; i < s.PrefabSmsList.size(); ++i) {
                s.PrefabSmsList[i].ID = number(i);
                s.PrefabSmsList[i].Valid = 0;
                // SlotIndex counts from 0 while ID counts from 1: the third message gets ID 3 and
                // SlotIndex 2.
                s.PrefabSmsList[i].SlotIndex = static_cast<Integer>(i);
            }
            break;
        case list_kind::FmChannels:
            // The bound stops one short, so the last slot of the table is not among the entries
            // reset.
            for (std::size_t i = 0; i + 1 < s.FMChannelList.size(); ++i) {
                s.FMChannelList[i].ID = number(i);
                s.FMChannelList[i].Valid = 0;
                s.FMChannelList[i].Scan = 0;
            }
            break;
        case list_kind::RxGroupLists:
            for (std::size_t i = 0; i < s.RxGroupLists.size(); ++i) {
                RxGroupListData& g = s.RxGroupLists[i];
                g.ID = number(i);
                g.Valid = 0;
                g.G_Count = 0;
                BlankText(g.G_Name);
                g.ContactID.fill(-1);
                for (auto& name : r.ImportRxGroupMemberRefs[i].Names) name.clear();
                r.ImportRxGroupMemberRefs[i].Ids.fill(-1);
                r.ImportRxGroupMemberRefs[i].LeftOut.clear();
                r.ImportRxGroupMemberRefs[i].WholeNames = false;
                r.ImportRxGroupMemberRefs[i].Cell.reset();
            }
            break;
        case list_kind::FiveToneIds:
            for (std::size_t i = 0; i < s.RadioSettings.FiveTone.Info.size(); ++i) {
                FiveToneIdData& f = s.RadioSettings.FiveTone.Info[i];
                f.ID = number(i);
                f.Valid = 0;
                f.CodeType = 0;
                f.ToneSet = 0;
                f.ToneCount = 0;
                f.ToneLong = 70;
                BlankText(f.Tones);
                BlankText(f.ToneShow);
            }
            break;
        case list_kind::TwoToneEncodes:
            for (std::size_t i = 0; i < s.RadioSettings.TwoTone.Inf.size(); ++i) {
                TwoToneEncodeData& t = s.RadioSettings.TwoTone.Inf[i];
                t.ID = number(i);
                t.Valid = 0;
                t.FirstTone = 0.0;
                t.SecondTone = 0.0;
                BlankText(t.ToneShow);
            }
            break;
        case list_kind::DtmfCodes:
            for (DtmfCodeData& d : s.RadioSettings.Dtmf.EncInfo) {
                BlankText(d.Code);
                d.Length = 0;
            }
            break;
        case list_kind::QuickCalls:
            for (QuickCallData& q : s.RadioSettings.OneKey.Q_Call) q = QuickCallData{};
            break;
        case list_kind::StateInfos:
            for (std::size_t i = 0; i < s.RadioSettings.OneKey.S_Content.size(); ++i) {
                StateInfoData& st = s.RadioSettings.OneKey.S_Content[i];
                st.Valid = 0;
                st.ID = number(i);
                BlankText(st.Content);
            }
            break;
        case list_kind::OneTouchKeys:
            for (std::size_t i = 0; i < s.RadioSettings.OneKey.OneKeys.size(); ++i) {
                OneKeyEntryData& k = s.RadioSettings.OneKey.OneKeys[i];
                k.Kind = 1;
                // Runs through 1 to 13 and begins again: slot 0 gets 1, slot 12 gets 13, slot 13
                // gets 1.
                k.MenuType = static_cast<Integer>(i % 13 + 1);
                k.CallAttr = 1;
                k.CallList = 0;
                k.CallKind = 0;
                k.Content_ID = 0;
                k.Spare_Int1 = -1;
                k.Spare_Int2 = -1;
                r.ImportOneTouchRefName[i].clear();
                r.ImportOneTouchRefCallType[i] = -1;
                r.ImportOneTouchRefId[i] = -1;
            }
            break;
        case list_kind::RepeaterOffsets:
            s.AutoRepeaterOffsetList.fill(0.0);
            break;
        case list_kind::RoamingChannels:
            for (RoamingChannelData& c : s.RoamingChannelList) c.Valid = 0;
            break;
        case list_kind::RoamingZones:
            for (std::size_t i = 0; i < s.RoamingZoneList.size(); ++i) {
                RoamingZoneData& z = s.RoamingZoneList[i];
                z.ID = number(i);
                z.Valid = 0;
                z.RomaCH_Count = 0;
                BlankText(z.Name);
                z.RomaCH_Index.fill(-1);
                for (auto& name : r.ImportRoamZoneMemberNames[i]) name.clear();
                r.ImportRoamZoneLeftOutNames[i].clear();
                r.ImportRoamZoneMemberCells[i].reset();
            }
            break;
        // A settings record or key list starts from what the configuration holds, so a file
        // changes only what it carries.
        case list_kind::AprsSettings:
            s.AprsSettings = cfg.work.AprsSettings;
            break;
        case list_kind::GpsZones:
            s.GpsZoneList = cfg.work.GpsZoneList;
            break;
        case list_kind::AesKeys:
            s.AesKeyList = cfg.work.AesKeyList;
            // The two key kinds share KeyLines, so staging either of them anew empties it.
            KeyLines = {};
            break;
        case list_kind::Arc4Keys:
            s.Arc4KeyList = cfg.work.Arc4KeyList;
            KeyLines = {};
            break;
        default:
            break;
    }
}

// False means that the whole command stops; a file that is merely refused returns true, so that
// the files after it are still read. With tellMissing off, a missing file shows no message but
// takes its kind out all the same.
bool ListImport::ImportFromFile(int kind, const std::filesystem::path& path, bool tellMissing) {
    if (GetListFileCapacity(kind) >= 0) {
        const std::optional<std::string> bytes = ReadWholeFile(path);
        if (!bytes) {
            // Missing or unreadable: refused as a file whose header is not known.
            if (std::find(chosen_.begin(), chosen_.end(), kind) == chosen_.end()) chosen_.push_back(kind);
            const ImportConflicts::ReportMark reported = Conflicts.MarkReport();
            Reading r{kind, GetListFileCapacity(kind), path, nullptr};
            if (tellMissing) ReadError(r);
            ListHeaderOk[static_cast<std::size_t>(kind)] = 0;
            // Nothing was staged anew, so the clear count goes in as it stands. The verdict of 0
            // is enough to make EndFile take out what earlier files of this kind reported.
            EndFile(kind, reported, clears_[static_cast<std::size_t>(kind)]);
            return true;
        }
        return ImportFromBytes(kind, *bytes, path);
    }
    return ImportFromBytes(kind, {}, path);
}

// Works in a fixed order: the state of the file before is reset, the text decoded, the rows
// staged, the codec given its FileRead, and the report settled by EndFile. A command that stops
// returns false before EndFile, which leaves the report as it stands.
bool ListImport::ImportFromBytes(int kind, std::string_view bytes, const std::filesystem::path& path) {
    HeaderlessContactFile = 0;
    const long capacity = GetListFileCapacity(kind);
    // A negative capacity marks a kind that has no list file. It is turned away before the kind is
    // used as an index, and it never enters chosen_, so KindsNotImported does not list it.
    if (capacity < 0) {
        ctx_.notifier.Show("ImportFromFileError---" + std::to_string(kind) + "--" + path.string());
        return true;
    }
    // Several files may carry the same kind; it is entered once, so that the closing message names
    // it once.
    if (std::find(chosen_.begin(), chosen_.end(), kind) == chosen_.end()) chosen_.push_back(kind);
    Reading r{kind, capacity, path, ctx_.codecs[static_cast<std::size_t>(kind)]};
    // Coded columns are laid out by column number, so that a cell finds its word table without a
    // search: coded columns 3 and 7 give eight slots, the other six null. The slots keep
    // addresses, so the list the codec returns has to outlive the reading.
    codedColumns_.clear();
    if (r.codec) {
        for (const CodedColumn& coded : r.codec->CodedColumns()) {
            const auto column = static_cast<std::size_t>(coded.column);
            if (codedColumns_.size() <= column) codedColumns_.resize(column + 1, nullptr);
            codedColumns_[column] = &coded;
        }
    }
    // Slot 0, the column of the entry number, stays null, and a kind without a codec leaves all
    // slots null.
    numberColumns_.assign(kMaxListLineFields, nullptr);
    for (int column = 1; r.codec && column < kMaxListLineFields; ++column) {
        numberColumns_[static_cast<std::size_t>(column)] = r.codec->ColumnNumbers(column);
    }
    wordsNotKnown_.clear();
    // Indexed by the entry number itself, hence the extra slot. 0 means that no row of this file
    // has staged the entry; any other value is the line of the row that did.
    rowLines_.assign(static_cast<std::size_t>(capacity) + 1, 0);
    ListColumnMap.clear();
    twiceNamed_.clear();
    headerTitles_.clear();
    Line.ListLineFieldCount = 0;
    RxGroupListNewLayout = 0;
    // Each file decides anew whether its kind is taken: one without a header (empty, or blank
    // lines alone) is refused as a missing one is, and takes its kind's earlier files out.
    ListHeaderOk[static_cast<std::size_t>(kind)] = 0;
    const std::string name = path.string();
    // The length is tested first because size() - 4 would wrap around for a shorter name. The
    // ending is compared in lower case as written.
    const bool cgi = name.size() >= 4 && name.compare(name.size() - 4, 4, ".cgi") == 0;
    // What the report says of a file whose list is not taken over would name entries that are
    // not there: it goes with the file. A command that stops keeps it, to show why.
    const ImportConflicts::ReportMark reported = Conflicts.MarkReport();
    // Read before any row is staged. If a header is accepted, ClearImportStaging raises the count,
    // and EndFile sees the difference.
    const long clears = clears_[static_cast<std::size_t>(kind)];
    // A spreadsheet saves the file as UTF-8, with a byte-order mark or without; no list file is
    // UTF-16, which is refused as a file whose header is not known. A user who cancels the
    // question of a file that reads two ways stops the command.
    const ListFileText file =
        ReadListFileText(bytes, name, ctx_.ansi, CodePagesOf(ctx_), ctx_.texts.Language(), ctx_.notifier, OwnTitles(r.codec));
    // The verdict was set to 0 above, so a cancelled file leaves its kind among those not
    // imported.
    if (file.outcome == ListFileText::Outcome::Cancelled) return false;
    if (file.outcome == ListFileText::Outcome::Utf16) {
        NotRecognised(r);
        EndFile(kind, reported, clears);
        return true;
    }
    // Not read in the code page in force, or not decoded whole: its values go in as that one holds them.
    holdInCodePage_ = file.how.encoding != TextFileEncoding::CodePage || file.how.otherCodePage || file.how.notDecoded;
    // FindWord falls back on the raw bytes of a value whose text matches nothing. They are needed
    // only where some bytes did not decode, and they are let go once the rows are read.
    if (file.how.encoding == TextFileEncoding::CodePage && file.how.notDecoded) valueBytes_.Keep(bytes);
    // Bytes without a mark are taken for UTF-8 or for a code page on a judgement, and bytes may not
    // decode: the report says so.
    Conflicts.NoteHowRead(kind, name, file.how);
    const std::u16string& text = file.text;
    const bool goOn = cgi ? ReadCgi(r, text) : ReadLines(r, text);
    valueBytes_.Forget();
    // Stands before the test for a stop, so that a command ending in this file still reports its
    // unknown words. It must also come before EndFile, whose closing mark has to lie behind these
    // notes for them to count as this file's.
    TellWordsNotKnown(kind);
    if (!goOn) return false;
    // A verdict of -1, given to a contact file whose first line is overlong, counts as taken here
    // just as 1 does.
    if (ListHeaderOk[static_cast<std::size_t>(kind)] != 0 && r.codec) {
        // The codec writes only its kind's entries.
        const InRow inRow(inRow_);
        r.codec->FileRead(*this);
    }
    EndFile(kind, reported, clears);
    return true;
}

// Settles what remains of one file: the number of rows that ended in no used entry, and the lines
// of the report that still describe what is staged.
void ListImport::EndFile(int kind, const ImportConflicts::ReportMark& reported, long clears) {
    const bool refused = ListHeaderOk[static_cast<std::size_t>(kind)] == 0;
    // Counts entries that a row staged, not rows: two rows for one entry count once. With 40 such
    // entries and 38 in use, RowsWithoutEntry becomes 2. It is 0 for a refused file and for a kind
    // whose used entries are not counted.
    const long rows = std::count_if(rowLines_.begin(), rowLines_.end(), [](long line) { return line > 0; });
    const long used = UsedListEntries(*staging_, kind);
    RowsWithoutEntry[static_cast<std::size_t>(kind)] = refused || used < 0 ? 0 : std::max(0L, rows - used);
    if (refused) Conflicts.RollBackReport(reported);
    // Entered even for a refused file, because TakeOutReportsOfEarlierFiles takes the last element
    // for the current file and passes over it. The roll-back comes first, so the two marks of a
    // refused file enclose nothing, and the element is removed again at the end.
    fileReports_.push_back({kind, reported, Conflicts.MarkReport()});
    // A file that staged its kind anew replaced what the kind's earlier files staged, and what
    // the report said of those; a file refused leaves its kind out of the commit, and what the
    // report said of its earlier files with it.
    if (refused || clears_[static_cast<std::size_t>(kind)] != clears) TakeOutReportsOfEarlierFiles(kind);
    if (refused) fileReports_.pop_back();
}

// Walks back from the last element but one. At least one report has to be there, since size() - 1
// would wrap around on an empty list.
void ListImport::TakeOutReportsOfEarlierFiles(int kind) {
    for (std::size_t f = fileReports_.size() - 1; f-- > 0;) {
        if (fileReports_[f].kind != kind) continue;
        // A copy, because the erase below moves the elements and the marks are still needed after
        // it.
        const FileReport taken = fileReports_[f];
        Conflicts.TakeOutLines(taken.from, taken.to);
        fileReports_.erase(fileReports_.begin() + static_cast<long>(f));
        // The lines of later files moved up.
        for (std::size_t later = f; later < fileReports_.size(); ++later) {
            for (ImportConflicts::ReportMark* mark : {&fileReports_[later].from, &fileReports_[later].to}) {
                mark->lines -= taken.to.lines - taken.from.lines;
                mark->unkept -= taken.to.unkept - taken.from.unkept;
            }
        }
    }
}

void ListImport::Step() {
    if (ctx_.progress) ctx_.progress->Next_Show_Progress_Index();
}

// Refuses the kind and tells the user. The detail goes before the line number when both are given,
// and with neither the message names just the kind and the path. Rows already staged are not
// undone; the verdict of 0 is what keeps them out.
void ListImport::ReadError(Reading& r, long line, const std::string& detail) {
    ListHeaderOk[static_cast<std::size_t>(r.kind)] = 0;
    std::string text = "ImportFromFileErrorr---" + std::to_string(r.kind) + "--" + r.path.string();
    if (!detail.empty()) {
        text += "\r\n" + detail;
    } else if (line > 0) {
        text += "\r\n" + ctx_.texts.Language().GetLangText(99025, "OTHER") + " " + std::to_string(line);
    }
    ctx_.notifier.Show(text);
}

void ListImport::NotRecognised(Reading& r) {
    ListHeaderOk[static_cast<std::size_t>(r.kind)] = 0;
    ctx_.notifier.Show("ImportFromFileError---" + std::to_string(r.kind) + "--" + r.path.string());
}

// `counter` is 0 until the header is read and then the place of the next row. With a capacity of
// 250, rows 1 to 250 are staged and the loop ends at 251. The result is true even when the file
// was refused, as false would stop the whole command.
bool ListImport::ReadLines(Reading& r, std::u16string_view text) {
    ListLineReader reader(text);
    valueBytes_.Rewind();
    long counter = 0;
    while (!reader.AtEnd() && counter <= r.capacity && !HeaderlessContactFile) {
        const std::u16string_view line = reader.NextLine();
        // Moves along with the reader and so has to come before any `continue`. Skipped for a
        // blank line, it would leave the raw bytes one line behind the text.
        valueBytes_.NextLine();
        r.line = reader.LineNumber();
        if (reader.OpenAtEnd()) {
            // The rest of the file is one unfinished value: nothing of this list can be trusted.
            ReadError(r);
            return true;
        }
        if (reader.UnclearLine() > 0) {
            // Whether a value runs on past this line is anyone's guess: neither a cut nor a merge
            // is taken on a guess.
            ReadError(r, reader.UnclearLine());
            return true;
        }
        if (line.empty()) continue;
        if (counter == 0) {
            // Lines before the header that hold nothing but empty values are passed over. A line
            // with too many values is not, even if those kept are empty: ReadListHeaderLine splits
            // it again and refuses it.
            if (SplitLine(line) && HoldsNoValue(Line)) continue;
            const bool ok = ReadListHeaderLine(r, line);
            if (!ok && Line.ListLineFieldCount >= kMaxListLineFields) return true;  // told already
            ListHeaderOk[static_cast<std::size_t>(r.kind)] = ok ? 1 : 0;
            if (!ok && !HeaderlessContactFile) {
                NotRecognised(r);
                return true;
            }
            // Comes after the header is accepted and before the first row is staged, which in a
            // file without a header is this very line.
            ClearImportStaging(r.kind);
            if (!ok) {
                // A header line that long: the file ends its lines in LF alone.
                ListHeaderOk[static_cast<std::size_t>(r.kind)] = -1;
                ++counter;
                break;
            }
            // Here the flag comes from MapListHeader: the line was a row of data, not a header,
            // and is staged as row 1. The flag has to be cleared, or the loop would end and the
            // text go to ReadLfOnly. The two increments leave counter at 2, the place of the next
            // row.
            if (HeaderlessContactFile) {
                HeaderlessContactFile = 0;
                ++counter;
                const LineResult result = ImportListLine(r, 1, line);
                if (result == LineResult::Stop) return false;
                if (result == LineResult::ReadError) return true;
                if (result != LineResult::NoValues) Step();
            }
            ++counter;
            continue;
        }
        const LineResult result = ImportListLine(r, counter, line);
        if (result == LineResult::Stop) return false;
        if (result == LineResult::ReadError) return true;
        if (result == LineResult::NoValues) continue;  // takes no room in the list
        // An overlong contact line returns Go without staging anything. Its flag shows no progress
        // step here and ends the loop, after which the text is read again from the start.
        if (!HeaderlessContactFile) Step();
        ++counter;
    }
    if (HeaderlessContactFile) {
        ListColumnMap.clear();
        SetContactDefaultColumns();
        // The second reading begins at entry 1 again. With the old line numbers left in, each
        // record already staged once would be reported as replacing a row.
        std::fill(rowLines_.begin(), rowLines_.end(), 0);  // read again from the start
        return ReadLfOnly(r, text);
    }
    if (counter > r.capacity) TellRowsNotRead(r, reader);
    return true;
}

// Goes on from where ReadLines left the reader and counts the rows that found no room, staging
// none. It uses a splitter of its own, so Line keeps the last row read. The count ends at a line
// whose end cannot be told, as nothing after it can be cut into rows reliably.
void ListImport::TellRowsNotRead(const Reading& r, ListLineReader& lines) {
    ListLineSplitter split;
    long first = 0;
    long rows = 0;
    while (!lines.AtEnd()) {
        const std::u16string_view line = lines.NextLine();
        if (lines.OpenAtEnd() || lines.UnclearLine() > 0) break;
        split.SplitListLine(line);
        if (HoldsNoValue(split)) continue;
        if (rows++ == 0) first = lines.LineNumber();
    }
    if (rows > 0) Conflicts.NoteRowsNotRead(r.kind, first, rows);
}

// False does not by itself mean refused: when HeaderlessContactFile is set with it, the caller
// changes to reading by LF.
bool ListImport::ReadListHeaderLine(Reading& r, std::u16string_view line) {
    if (r.kind == list_kind::DigitalContacts && line.size() > kLongContactLine) {
        HeaderlessContactFile = 1;
        SetContactDefaultColumns();
        return false;
    }
    if (r.codec) r.codec->NoteHeaderLine(*this, line);
    if (!SplitLine(line)) {
        // The user is told here. ReadLines recognises the case by the full count of values and
        // adds no second message.
        ListHeaderOk[static_cast<std::size_t>(r.kind)] = 0;
        ctx_.notifier.Show("Data Error," + Utf16ToUtf8(line));
        return false;
    }
    return r.codec && MapListHeader(r.kind);
}

// Gives each position of the header its column: above 0 a value, 0 the entry number, -1 a title
// that is not known. It works on what Line holds, so ReadLines and ReadCgi both use it after
// filling Line in their own ways.
bool ListImport::MapListHeader(int kind) {
    const ListKindCodec* codec = ctx_.codecs[static_cast<std::size_t>(kind)];
    const int n = std::min(Line.ListLineFieldCount, kMaxListLineFields);
    ListColumnMap.assign(static_cast<std::size_t>(n), -1);
    twiceNamed_.clear();
    bool known = false;
    bool anyTitle = false;
    // A title is looked for in the program's language, then in English (a file written while the
    // language still showed some titles in English keeps those columns), then in the other
    // languages (a file another edition wrote).
    headerTitles_.clear();
    for (int pos = 0; pos < n; ++pos) {
        const std::u16string_view title = TrimFixedViewBoth(Line.ListLineFields[static_cast<std::size_t>(pos)]);
        headerTitles_.emplace_back(title);
        const std::optional<WordLookup::Found> found = FindWord(codec->Titles(), title, pos);
        const int column = found ? found->value : -1;
        ListColumnMap[static_cast<std::size_t>(pos)] = column;
        // A list needs at least one value column; a title for the entry number alone does not make
        // a header. It does count for anyTitle, though, which keeps such a line from being taken
        // for a contact row.
        known = known || column > 0;
        anyTitle = anyTitle || column >= 0;
    }
    if (known) {
        // A column whose title no language names is not read: the report says so. An empty title
        // names nothing, as an empty value does.
        for (int pos = 0; pos < n; ++pos) {
            const std::u16string& title = headerTitles_[static_cast<std::size_t>(pos)];
            if (ListColumnMap[static_cast<std::size_t>(pos)] < 0 && !title.empty()) Conflicts.NoteTitleNotKnown(kind, title);
        }
        ReadEachColumnOnce(kind);
        return true;
    }
    // Seven values without a single title are the first contact of a file that has no header. The
    // result is true, and the flag tells the caller to stage this same line as row 1.
    if (!anyTitle && kind == list_kind::DigitalContacts && n == kHeaderlessContactValues) {
        HeaderlessContactFile = 1;
        SetContactDefaultColumns();
        return true;
    }
    return false;
}

// Gathers the positions that share a column and puts each group in the order in which a row should
// try them. In the map {0, 2, 5, 2}, positions 1 and 3 both feed column 2; the group becomes {3,
// 1}, and the report names position 1 as the one standing back.
void ListImport::ReadEachColumnOnce(int kind) {
    const auto title = [&](std::size_t pos) { return TrimFixedViewBoth(Line.ListLineFields[pos]); };
    std::vector<bool> grouped(ListColumnMap.size());
    for (std::size_t pos = 0; pos < ListColumnMap.size(); ++pos) {
        const int column = ListColumnMap[pos];
        // Unknown titles all carry -1 and must not be taken for one column named several times.
        if (column < 0 || grouped[pos]) continue;
        std::vector<int> positions;
        for (std::size_t other = pos; other < ListColumnMap.size(); ++other) {
            if (ListColumnMap[other] == column) {
                positions.push_back(static_cast<int>(other));
                grouped[other] = true;
            }
        }
        if (positions.size() < 2) continue;
        // The entry number is taken from the first position that gives it, a value from the last.
        if (column > 0) std::reverse(positions.begin(), positions.end());
        // Titles of one text are told apart by their places.
        const bool sameText = std::all_of(positions.begin(), positions.end(), [&](int p) {
            return title(static_cast<std::size_t>(p)) == title(static_cast<std::size_t>(positions.front()));
        });
        const std::u16string columnWord = Utf8ToUtf16(ctx_.texts.Language().GetLangText(99033, "OTHER"));
        // Two columns both titled Name at positions 1 and 3 would read the same in the report, so
        // each gets the word for column and its place counted from 1, here 2 and 4.
        const auto named = [&](int p) {
            std::u16string t(title(static_cast<std::size_t>(p)));
            if (sameText) t += u" (" + columnWord + u" " + Utf8ToUtf16(std::to_string(p + 1)) + u")";
            return t;
        };
        for (std::size_t k = 1; k < positions.size(); ++k) {
            Conflicts.NoteColumnNamedTwice(kind, named(positions[k]), named(positions.front()));
        }
        twiceNamed_.push_back(std::move(positions));
    }
    // ChooseTwiceNamedPositions blanks positions of ListColumnMap for each row and has to start
    // from the full map every time.
    if (!twiceNamed_.empty()) headerMap_ = ListColumnMap;
}

// Leaves at most one position of each group mapped for the row at hand. With the map {0, 2, 5, 2}
// and the row `7,Ann,x,` position 3 comes first but is empty, so position 1 is read and position 3
// is set to -1.
void ListImport::ChooseTwiceNamedPositions() {
    if (twiceNamed_.empty()) return;
    ListColumnMap = headerMap_;
    const int count = std::min(Line.ListLineFieldCount, static_cast<int>(ListColumnMap.size()));
    for (const std::vector<int>& positions : twiceNamed_) {
        // The first position in reading order that the line holds a value at; else the first it
        // reaches at all.
        int read = -1;
        for (const int p : positions) {
            // A short row may end before this position. If it ends before all of the group, `read`
            // stays -1, the whole group is unmapped and the row leaves the column alone.
            if (p >= count) continue;
            if (read < 0) read = p;
            if (!TrimFixedViewBoth(Line.ListLineFields[static_cast<std::size_t>(p)]).empty()) {
                read = p;
                break;
            }
        }
        for (const int p : positions) {
            if (p != read) ListColumnMap[static_cast<std::size_t>(p)] = -1;
        }
    }
}

// Maps by place: position 0 feeds column 1 and position 6 feeds column 7. Column 0 is not among
// them, so the rows of such a file carry no entry number and go in by their order.
void ListImport::SetContactDefaultColumns() {
    twiceNamed_.clear();
    // With no titles kept, ColumnTitle names a column by its place.
    headerTitles_.clear();
    ListColumnMap.assign(kHeaderlessContactValues, -1);
    for (int i = 0; i < kHeaderlessContactValues; ++i) ListColumnMap[static_cast<std::size_t>(i)] = i + 1;
}

// lineNumber is the row's place among the rows that hold values, not its line in the text, which
// r.line holds.
ListImport::LineResult ListImport::ImportListLine(Reading& r, long lineNumber, std::u16string_view line) {
    if (r.kind == list_kind::DigitalContacts && line.size() > kLongContactLine) {
        // Go is returned although nothing was staged; the flag is what ReadLines acts on.
        HeaderlessContactFile = 1;
        return LineResult::Go;
    }
    if (!SplitLine(line)) {
        ListHeaderOk[static_cast<std::size_t>(r.kind)] = 0;
        ctx_.notifier.Show("Data Error," + Utf16ToUtf8(line));
        return LineResult::ReadError;
    }
    if (HoldsNoValue(Line)) return LineResult::NoValues;
    return ImportListFields(r, lineNumber);
}

// Finds the entry a row belongs to and stages the row there. What the report has to say about a
// missing or foreign number waits until the row is staged, because it names the entry by its
// staged name.
ListImport::LineResult ListImport::ImportListFields(Reading& r, long lineNumber) {
    // Has to run before the map is used, since it decides for this row which of several equal
    // columns counts, that of the entry number included.
    ChooseTwiceNamedPositions();
    const int count = std::min(Line.ListLineFieldCount, static_cast<int>(ListColumnMap.size()));
    long entry = -1;
    std::u16string notInList;  // an entry number the row gives that is none of the list's
    bool unnumbered = false;   // the file has a number column, and the row's cell there is empty
    for (std::size_t pos = 0; pos < ListColumnMap.size(); ++pos) {
        if (ListColumnMap[pos] != 0) continue;
        const std::u16string_view given =
            static_cast<int>(pos) < count ? TrimFixedViewBoth(Line.ListLineFields[pos]) : std::u16string_view();
        entry = CheckListEntryNumber(r.kind, given);
        if (entry < 0) notInList = given;
        unnumbered = given.empty();
        // Missing numbers matter only in a file that numbers other rows. Until the first filled
        // number cell turns up, rows without one wait in r.unnumbered; in a file that never fills
        // the cell they are not mentioned. A cell that holds no number of the list counts as
        // filled too.
        if (!unnumbered && !r.numbered) {
            // The file numbers its rows: those before without a number are named, in their order.
            r.numbered = true;
            for (const Reading::Unnumbered& row : r.unnumbered) {
                Conflicts.NoteRowWithoutNumber(r.kind, row.line, row.name, row.entry);
            }
            r.unnumbered = {};
        }
        break;
    }
    // A row without a number of the list goes to the entry of its place among the rows.
    const bool byNumber = entry >= 0;
    // The third row with values goes to entry 3, whatever entries the rows before it named. It may
    // thus replace a numbered row, which StageValues reports.
    if (!byNumber) entry = lineNumber;
    // Digital contacts are staged without the check for duplicates.
    const LineResult result = StageValues(r, entry, r.kind != list_kind::DigitalContacts, byNumber);
    // rowLines_ holds this row's line only when the row really staged the entry. A row that gives
    // a number and no value, or that was refused, leaves it otherwise, and nothing is reported.
    if (result != LineResult::Go || entry < 1 || entry > r.capacity || rowLines_[static_cast<std::size_t>(entry)] != r.line) {
        return result;
    }
    if (!notInList.empty()) {
        Conflicts.NoteRowNotInList(r.kind, r.line, StagedName(r.kind, entry), notInList, entry);
    } else if (unnumbered && r.numbered) {
        Conflicts.NoteRowWithoutNumber(r.kind, r.line, StagedName(r.kind, entry), entry);
    } else if (unnumbered) {
        r.unnumbered.push_back({r.line, std::u16string(StagedName(r.kind, entry)), entry});
    }
    return result;
}

// Stages one row, in an order that matters. Values are first turned into what the code page holds,
// joining bars are dropped, and duplicates are settled on the names as they will be stored; then
// the codec takes the cells. Only a row taken whole is entered in rowLines_ and made known to
// Conflicts. byNumber says whether the row named its entry itself.
ListImport::LineResult ListImport::StageValues(Reading& r, long entry, bool checkConflicts, bool byNumber) {
    if (holdInCodePage_) HoldInCodePage(r.kind, r.line, r.codec);
    const int count = std::min(Line.ListLineFieldCount, static_cast<int>(ListColumnMap.size()));
    const bool sameName = ctx_.cfg.SameNameMode > 0;
    const bool inList = entry >= 1 && entry <= r.capacity;
    // The name given and the name staged of the entry where the row before this one renamed it (a
    // duplicate, or one that gave way to a name as read): a row given again (a copy) keeps that
    // name rather than take the next one.
    std::optional<std::pair<std::u16string, std::u16string>> renamedBefore;
    const auto kind = static_cast<std::size_t>(r.kind);
    // The names the entry bears: as staged, and as read where it lost its "|" or was renamed.
    const auto namesOfEntry = [&] {
        std::vector<std::u16string> names{std::u16string(StagedName(r.kind, entry))};
        for (const NamesAsReadMap* given : {&NamesAsRead[kind], &NamesRenamed[kind]}) {
            if (const auto asRead = given->find(entry); asRead != given->end()) names.push_back(asRead->second);
        }
        return names;
    };
    // A row that stages an entry an earlier row of the file staged replaces that row: the names of
    // that row, and whether it gave the entry's number.
    std::vector<std::u16string> namesReplaced;
    bool replacedNumbered = false;
    // A row that reaches no value column replaces nothing, even if it gives the number of an entry
    // already staged.
    if (inList && rowLines_[static_cast<std::size_t>(entry)] > 0 &&
        std::any_of(ListColumnMap.begin(), ListColumnMap.begin() + count, [](int column) { return column > 0; })) {
        // A view into the staged entry. All that is taken from the old row here has to be taken
        // before ParseField overwrites it.
        const std::u16string_view name = StagedName(r.kind, entry);
        Conflicts.NoteRowReplaced(r.kind, rowLines_[static_cast<std::size_t>(entry)], name, entry, r.line);
        const std::vector<bool>& placed = RowsPlaced[kind];
        // RowsPlaced gets its size when a row first goes in by its place, so an empty one means
        // that each row so far gave its number.
        replacedNumbered = placed.empty() || !placed[static_cast<std::size_t>(entry)];
        namesReplaced = namesOfEntry();
        std::optional<std::u16string> given;
        if (const auto renamed = NamesRenamed[kind].find(entry); renamed != NamesRenamed[kind].end()) {
            given = renamed->second;
        } else if (const auto asRead = NamesAsRead[kind].find(entry); asRead != NamesAsRead[kind].end()) {
            given = NameWithoutJoiningBars(asRead->second);
        }
        // If the file gave Ann and the entry was staged under a changed name, the pair holds both.
        // When the same row comes again, the check below can give it that changed name once more.
        if (given && *given != name) renamedBefore.emplace(std::move(*given), name);
    }
    // The names of the rows of the entry replaced that a reference may have meant them by. A row
    // that gives the entry's number settles those still open: the ones it gives the entry again
    // were not lost (rows between that went there by their place make no difference: the entry
    // bears the name of its numbered row again), the others were.
    const auto keepNamesReplaced = [&](const std::vector<std::u16string>& now) {
        auto& lost = NamesOfRowsReplaced[kind];
        std::vector<NameOfRowReplaced>& names = lost[entry];
        // The second member opens the name for settling. It is true for a replaced row that gave
        // the entry's number and false for one that went there by its place.
        for (std::u16string& name : namesReplaced) names.push_back({std::move(name), replacedNumbered});
        if (byNumber) {
            // Suppose a numbered row for entry 5 named Ann is replaced. If the new numbered row is
            // Ann again, the name was not lost and is dropped from the list; if it is Bob, Ann
            // stays and is closed, so that later rows cannot take it out.
            std::erase_if(names, [&](const NameOfRowReplaced& replaced) {
                return replaced.open && std::any_of(now.begin(), now.end(), [&](const std::u16string& n) {
                           return NameKeyView(n) == NameKeyView(replaced.name);
                       });
            });
            for (NameOfRowReplaced& replaced : names) replaced.open = false;
        }
        // The lookup above creates the element when it is missing, so an empty one is removed
        // again.
        if (names.empty()) lost.erase(entry);
    };
    // Before the duplicate check, which sees the name as it will be staged.
    const bool barDropped = DropJoiningBars(r.kind, entry);
    if (checkConflicts) {
        const Integer callType = r.codec->LineCallType(*this, entry);
        const BarJoinedNames* barNames = BarJoinedNamesOf(r.kind);
        NamesAsReadMap& renamed = NamesRenamed[static_cast<std::size_t>(r.kind)];
        // Whether the entry is renamed is decided afresh by this row. renamedBefore holds copies,
        // so the earlier answer is not lost by this.
        renamed.erase(entry);
        for (int pos = 0; pos < count; ++pos) {
            const int column = ListColumnMap[static_cast<std::size_t>(pos)];
            if (column < 0 || !Conflicts.IsChecked(r.kind, column, sameName)) continue;
            // Held by reference: what the conflict rules make of the name is what ParseField gets
            // further down.
            std::u16string& value = Line.ListLineFields[static_cast<std::size_t>(pos)];
            const ImportConflicts::HolderCount holders = Conflicts.CountHolders(r.kind, entry, column, value, callType);
            const ImportConflictCode code = Conflicts.NoteConflict(r.kind, entry, column, value, holders.first);
            if (code == NoConflict) continue;
            // Where only names that lost their "|" hold a name as read, one of them is the duplicate.
            const NamesAsReadMap& read = NamesAsRead[static_cast<std::size_t>(r.kind)];
            // Then the holders are renamed and this row keeps its name. If even one holder bears
            // the name just as its file gave it, or this row lost a bar itself, the row is the
            // duplicate and goes the common way below.
            if (barNames && column == barNames->column && !barDropped && holders.lostBar == holders.count) {
                if (!GiveWayToNameAsRead(r, column, entry, value, callType)) return LineResult::Stop;
                continue;
            }
            const std::u16string given(TrimFixedViewBoth(value));
            // The copy of a row gets the name its first staging was given, without another turn
            // through ResolveConflict, provided no other entry has come to hold that name since.
            if (code == DuplicateName && renamedBefore && renamedBefore->first == given &&
                Conflicts.ImportNameConflictChoice == 1 &&
                Conflicts.Holders(r.kind, entry, column, renamedBefore->second, callType).empty()) {
                value = renamedBefore->second;
            } else if (!Conflicts.ResolveConflict(code, r.kind, value, {r.line, holders.first})) {
                return LineResult::Stop;
            }
            // References made before the import name the entry as the file did.
            if (value != given && !read.contains(entry) && entry >= 1 && entry <= r.capacity) renamed[entry] = given;
        }
    }
    // Placed after the duplicate check, which erases the entry's renamed name at its start and may
    // note one of its own. The name from before letters were lost to the code page is thus the one
    // that stays.
    KeepNamesHeld(r.kind, entry, r.capacity);
    bool parsed = false;
    // The codecs write the row's entry of the kind's staging.
    long& staged = stagedEnd_[static_cast<std::size_t>(r.kind)];
    // Raised before the cells are parsed, so that an entry left half written by a refused row is
    // still reset by the next clear.
    if (staged != kStagedUnknown && entry >= 1 && entry <= r.capacity) staged = std::max(staged, entry);
    const InRow inRow(inRow_);
    // The codecs tell a value they do not take of this row.
    struct RowRead {
        // Sets rowRead_ back to null on each way out, the early returns included. While it is
        // null, the notes that take their line from the current row do nothing.
        const Reading*& row;
        ~RowRead() { row = nullptr; }
    } rowRead{rowRead_ = &r};
    BeginRowValues(r.kind, r.line, entry);
    for (int pos = 0; pos < count; ++pos) {
        const int column = ListColumnMap[static_cast<std::size_t>(pos)];
        if (column <= 0) continue;
        // Tells WordValue which position's raw bytes FindWord may fall back on while the codec
        // reads this cell.
        parsePos_ = pos;
        valueTold_ = false;
        // Most columns of a large list take no number: they skip the number rules.
        const bool numbers = NumbersOf(column) != nullptr;
        if (numbers) ReadCommaByColumn(r.kind, column, Line.ListLineFields[static_cast<std::size_t>(pos)]);
        // The range is tested first, so the codec is never asked about an entry outside the list.
        // A row numbered 0 fails here.
        const bool taken = entry >= 1 && entry <= r.capacity &&
                           r.codec->ParseField(*this, entry, column,
                                               TrimFixedViewBoth(Line.ListLineFields[static_cast<std::size_t>(pos)]));
        parsePos_ = -1;
        const std::u16string_view value = TrimFixedViewBoth(Line.ListLineFields[static_cast<std::size_t>(pos)]);
        if (!taken) {
            // One refused cell refuses the whole file, however many rows were staged before it.
            ReadError(r, 0, CellRefused(r.kind, r.line, column, value));
            return LineResult::ReadError;
        }
        if (numbers) TellNumberNotTaken(r.kind, r.line, column, value);
        parsed = true;
    }
    if (!parsed) {
        // Such a row has no names to add, but if it gives the entry's number, it still closes the
        // names that earlier rows left open.
        keepNamesReplaced({});
        return LineResult::Go;
    }
    if (!r.codec->ParseLine(*this, entry) || !r.codec->EntryFits(*this, entry)) {
        ReadError(r, 0, RowRefused(r.kind, r.line));
        return LineResult::ReadError;
    }
    // The entry is within the list here, because `parsed` is set only after the range test has
    // passed for a cell.
    rowLines_[static_cast<std::size_t>(entry)] = r.line;
    std::vector<bool>& placed = RowsPlaced[kind];
    if (!byNumber && placed.empty()) placed.assign(static_cast<std::size_t>(r.capacity) + 1, false);
    // A numbered row that takes over an entry clears the mark of the placed row before it, so the
    // next replacement is judged by this row.
    if (!placed.empty()) placed[static_cast<std::size_t>(entry)] = !byNumber;
    // Reads the entry from the staging set and so follows the parse; rows after this one are
    // checked against it. The last argument says whether the name has lost its bar.
    Conflicts.NoteStaged(*staging_, r.kind, entry, NamesAsRead[kind].contains(entry));
    if (!namesReplaced.empty()) keepNamesReplaced(namesOfEntry());
    return LineResult::Go;
}

// Takes the title kept from the header, since Line holds a row by the time it is needed. Without
// titles the column is named by its place, counted from 1, and a column that is not in the map
// gives an empty text.
std::u16string ListImport::ColumnTitle(int column) const {
    for (std::size_t pos = 0; pos < ListColumnMap.size(); ++pos) {
        if (ListColumnMap[pos] != column) continue;
        if (pos < headerTitles_.size()) return headerTitles_[pos];
        return Utf8ToUtf16(ctx_.texts.Language().GetLangText(99033, "OTHER") + " " + std::to_string(pos + 1));
    }
    return {};
}

// For a cell of the row being parsed, whose line it takes from rowRead_. Outside a row it does
// nothing; the form with an entry number serves there.
void ListImport::NoteValueNotTaken(int column, std::u16string_view value, long why) {
    if (!rowRead_) return;
    valueTold_ = true;
    Conflicts.NoteValueNotTaken(rowRead_->kind, rowRead_->line, ColumnTitle(column), value, why);
    EntriesNotTaken[static_cast<std::size_t>(rowRead_->kind)].insert(rowEntry_);
}

// Looks the line up by the entry, so it works after the row is done, as in a codec's FileRead. The
// line is 0 when the entry is outside the list or no row of this file staged it.
void ListImport::NoteValueNotTaken(int kind, long entry, int column, std::u16string_view value, long why) {
    const long line = entry >= 1 && static_cast<std::size_t>(entry) < rowLines_.size()
                          ? rowLines_[static_cast<std::size_t>(entry)] : 0;
    Conflicts.NoteValueNotTaken(kind, line, ColumnTitle(column), value, why);
    EntriesNotTaken[static_cast<std::size_t>(kind)].insert(entry);
}

// Splits into Line and tells valueBytes_ of the same split, so that a position means the same
// value in both. A split of Line that bypassed it would leave the raw bytes on the values of
// another line.
bool ListImport::SplitLine(std::u16string_view line) {
    const bool split = Line.SplitListLine(line);
    valueBytes_.Split(Line);
    return split;
}

// The decoded text is tried first. A word with bytes that did not decode holds U+FFFD there and
// matches nothing, so its raw bytes are looked up next, where they are at hand.
std::optional<WordLookup::Found> ListImport::FindWord(const WordTable& words, std::u16string_view text, int pos) const {
    if (const std::optional<WordLookup::Found> found = words_.Find(words, text)) return found;
    const std::optional<std::string> bytes = valueBytes_.ValueAt(pos);
    return bytes ? words_.FindInBytes(words, *bytes) : std::nullopt;
}

// Empty both for a column that is not coded and for a word that is not known, and it reports
// neither. CodedValue is the one that reports.
std::optional<int> ListImport::WordValue(int column, std::u16string_view text) const {
    const CodedColumn* coded = CodedColumnOf(column);
    if (!coded) return std::nullopt;
    const std::optional<WordLookup::Found> found = FindWord(*coded->words, text, parsePos_);
    if (!found) return std::nullopt;
    return found->value;
}

// Never fails: an unknown word gives the column's `otherwise` value and a note, an empty cell
// gives the same value without a note, and a column that is not coded gives 0.
int ListImport::CodedValue(int column, std::u16string_view text) {
    const CodedColumn* coded = CodedColumnOf(column);
    if (!coded) return 0;
    if (const std::optional<int> value = WordValue(column, text)) return *value;
    if (!TrimFixedViewBoth(text).empty()) {
        // The note says what was stored instead, in the program's own word for that value; where
        // there is no such word, a general text takes its place.
        std::u16string stored = words_.OwnWord(*coded->words, coded->otherwise);
        if (stored.empty()) stored = Utf8ToUtf16(ctx_.texts.Language().GetLangText(99080, "OTHER"));
        NoteWordNotKnown(column, text, stored);
    }
    return coded->otherwise;
}

void ListImport::NoteWordNotKnown(int column, std::u16string_view text, std::u16string_view stored) {
    if (!rowRead_) return;
    valueTold_ = true;
    for (WordsNotKnown& told : wordsNotKnown_) {
        if (told.column == column) {
            ++told.more;
            return;
        }
    }
    wordsNotKnown_.push_back({column, rowRead_->line, ColumnTitle(column), std::u16string(TrimFixedViewBoth(text)),
                              std::u16string(stored), 0, WhatColumnTakes(rowRead_->kind, column)});
}

void ListImport::TellWordsNotKnown(int kind) {
    for (const WordsNotKnown& told : wordsNotKnown_) {
        Conflicts.NoteWordNotKnown(kind, told.line, told.title, told.text, told.stored, told.more, told.takes);
    }
    wordsNotKnown_.clear();
}

// Gives a view into the staged entry, which holds until that entry is written again. The entry
// counts from 1 and is not checked, so the caller has to keep it within the list. Kinds without a
// name of their own are known by their text or code; the rest give an empty view.
std::u16string_view ListImport::StagedName(int kind, long entry) const {
    const DataSet& s = *staging_;
    const auto i = static_cast<std::size_t>(entry - 1);
    const RadioSettingsData& rs = s.RadioSettings;
    switch (kind) {
        case list_kind::Channels: return TrimFixedView(s.ChannelList[i].Name);
        case list_kind::RadioIds: return TrimFixedView(s.RadioIDList[i].Name);
        case list_kind::Zones: return TrimFixedView(s.ZoneList[i].ZoneName);
        case list_kind::ScanLists: return TrimFixedView(s.ScanLists[i].Name);
        case list_kind::AddressBook: return TrimFixedView(s.AddressBookList[i].CBName);
        case list_kind::TalkGroups: return TrimFixedView(s.TalkGroupList[i].Name);
        case list_kind::DigitalContacts: return TrimFixedView(s.DigitalContactList[i].Name);
        case list_kind::PrefabSms: return TrimFixedView(s.PrefabSmsList[i].Context);
        case list_kind::RxGroupLists: return TrimFixedView(s.RxGroupLists[i].G_Name);
        case list_kind::FiveToneIds: return TrimFixedView(rs.FiveTone.Info[i].ToneShow);
        case list_kind::TwoToneEncodes: return TrimFixedView(rs.TwoTone.Inf[i].ToneShow);
        case list_kind::DtmfCodes: return TrimFixedView(rs.Dtmf.EncInfo[i].Code);
        case list_kind::StateInfos: return TrimFixedView(rs.OneKey.S_Content[i].Content);
        case list_kind::RoamingChannels: return TrimFixedView(s.RoamingChannelList[i].WCName);
        case list_kind::RoamingZones: return TrimFixedView(s.RoamingZoneList[i].Name);
        default: return {};
    }
}

// Null for a kind whose names keep their "|"; DropJoiningBars and the duplicate check then leave
// the names alone.
const BarJoinedNames* BarJoinedNamesOf(int kind) {
    for (const BarJoinedNames& names : kBarJoinedNames) {
        if (names.kind == kind) return &names;
    }
    return nullptr;
}

// `North|South` becomes `NorthSouth`, and blanks that a dropped bar leaves at either end go too.
// No value at all means that there was no bar, which callers use as the test for one.
std::optional<std::u16string> NameWithoutJoiningBars(std::u16string_view name) {
    if (name.find(u'|') == std::u16string_view::npos) return std::nullopt;
    std::u16string bare(name);
    std::erase(bare, u'|');
    return std::u16string(TrimFixedViewBoth(bare));
}

// Takes the bars out of this row's name in Line and keeps the name as read under its entry. The
// result tells whether this row lost one, which decides in the duplicate check who has to give
// way.
bool ListImport::DropJoiningBars(int kind, long entry) {
    const BarJoinedNames* names = BarJoinedNamesOf(kind);
    if (!names) return false;
    const int count = std::min(Line.ListLineFieldCount, static_cast<int>(ListColumnMap.size()));
    NamesAsReadMap& read = NamesAsRead[static_cast<std::size_t>(kind)];
    bool dropped = false;
    for (int pos = 0; pos < count; ++pos) {
        if (ListColumnMap[static_cast<std::size_t>(pos)] != names->column) continue;
        std::u16string& value = Line.ListLineFields[static_cast<std::size_t>(pos)];
        if (!NameWithoutJoiningBars(value)) {
            // An earlier row may have staged the entry under a name with a bar; that reading no
            // longer belongs to it.
            read.erase(entry);
            continue;
        }
        // The report tells what the entry holds once the commit took it.
        if (entry >= 1 && entry <= GetListFileCapacity(kind)) read[entry] = std::u16string(TrimFixedViewBoth(value));
        std::erase(value, u'|');
        dropped = true;
    }
    return dropped;
}

// Settles a clash in favour of the row being read. To rename, it changes the entries that hold the
// name and leaves the row's value alone; to keep, it changes nothing. Both return true, and false
// stops the command. The kind must have an entry in kBarJoinedNames, which the caller has tested.
bool ListImport::GiveWayToNameAsRead(Reading& r, int column, long entry, std::u16string_view value, Integer callType) {
    // The list is taken beforehand, because each NoteStaged in the loop changes who holds the
    // value.
    const std::vector<long> holders = Conflicts.Holders(r.kind, entry, column, value, callType);
    const ImportConflicts::NameChoice choice =
        Conflicts.DecideNameConflict(r.kind, value, {r.line, holders.empty() ? -1 : holders.front()});
    if (choice != ImportConflicts::NameChoice::Rename) return choice == ImportConflicts::NameChoice::Keep;
    const BarJoinedNames& names = *BarJoinedNamesOf(r.kind);
    const InRow inRow(inRow_);
    // Each holder renamed holds the value no more: over a file, each is renamed once.
    for (const long holder : holders) {
        const std::u16string renamed = Conflicts.GetUniqueImportName(
            r.kind, TrimFixedView(names.name(*staging_, static_cast<std::size_t>(holder - 1))));
        // A holder whose new name the codec does not take is left as it was and is not noted
        // again.
        if (!r.codec->ParseField(*this, holder, column, renamed)) continue;
        Conflicts.NoteStaged(*staging_, r.kind, holder, true);
    }
    return true;
}

// Reads the form in which records are not lines: a value that contains `<br/>` ends one record,
// and the text after it is the first value of the next. `a,b<br/>c,d<br/>` arrives as the values
// `a`, `b<br/>c` and `d<br/>` and gives the records a, b and c, d.
bool ListImport::ReadCgi(Reading& r, std::u16string_view text) {
    ListValueReader reader(text);
    std::u16string value;
    long counter = 0;
    // The values go straight into Line, and the count is Line's own, because HoldsNoValue,
    // MapListHeader and ImportListFields read it from there.
    int& count = Line.ListLineFieldCount;
    count = 0;
    const auto tooMany = [&] {
        NotRecognised(r);
        return true;
    };
    while (counter <= r.capacity && reader.Next(value)) {
        if (value.find(kRecordEnd) == std::u16string::npos) {
            Line.ListLineFields[static_cast<std::size_t>(count++)] = value;
            // Refusing at the full count leaves a slot free for the value that ends the record,
            // which is written below without a test of its own.
            if (count >= kMaxListLineFields) return tooMany();
            continue;
        }
        std::vector<std::u16string> parts = SplitAtRecordEnds(value);
        Line.ListLineFields[static_cast<std::size_t>(count++)] = parts[0];
        // There are no lines to name, so the report gets the number of the record, the header
        // being 1. Records without values are not counted.
        r.line = counter + 1;
        // A record without values takes no room in the list.
        const bool noValues = HoldsNoValue(Line);
        if (!noValues && counter == 0) {
            const bool ok = r.codec && MapListHeader(r.kind);
            ListHeaderOk[static_cast<std::size_t>(r.kind)] = ok ? 1 : 0;
            if (!ok) {
                NotRecognised(r);
                return true;
            }
            ClearImportStaging(r.kind);
            if (HeaderlessContactFile) {
                // The first record was data. It is staged as row 1, and the increment at the end
                // of the loop then brings counter to 2 for the next.
                HeaderlessContactFile = 0;
                ++counter;
                const LineResult result = ImportListFields(r, 1);
                if (result == LineResult::Stop) return false;
                if (result == LineResult::ReadError) return true;
                Step();
            }
        } else if (!noValues) {
            const LineResult result = ImportListFields(r, counter);
            if (result == LineResult::Stop) return false;
            if (result == LineResult::ReadError) return true;
            Step();
        }
        // The text after the record end opens the next record, which is why the count goes back to
        // 1 and not to 0.
        Line.ListLineFields[0] = parts.size() > 1 ? std::move(parts[1]) : std::u16string();
        count = 1;
        if (!noValues) ++counter;
    }
    if (counter > r.capacity) {
        // The records the list had no entry left for.
        long records = 0;
        while (reader.Next(value)) {
            // A value with two record ends closes two records, one fewer than its parts.
            if (value.find(kRecordEnd) != std::u16string::npos) records += static_cast<long>(SplitAtRecordEnds(value).size()) - 1;
        }
        if (records > 0) Conflicts.NoteRowsNotRead(r.kind, counter + 1, records);
    }
    return true;
}

// Reads contacts seven values at a time. ListValueReader keeps a lone LF inside a value, so the
// last value of one record and the first of the next arrive as one: `x` LF `8` is cut at the LF,
// `x` ends the record and `8` is carried over to open the next.
bool ListImport::ReadLfOnly(Reading& r, std::u16string_view text) {
    ListValueReader reader(text);
    // The text after the LF in a record's last value: the next record's first value, empty or not
    // (a record without values begins with an empty one).
    std::optional<std::u16string> carried;
    std::u16string extra;
    long record = 1;
    while (true) {
        std::size_t i = 0;
        auto& v = Line.ListLineFields;
        // After a final LF the carried text is empty and nothing follows it. That is the end of
        // the file and not another record, so the read below is left to find the end.
        if (carried && !(carried->empty() && reader.AtEnd())) {
            v[0] = std::move(*carried);
            carried.reset();
            i = 1;
        } else if (!reader.Next(v[0])) {
            break;  // the end of the file
        } else {
            i = 1;
        }
        for (; i < kHeaderlessContactValues; ++i) {
            if (!reader.Next(v[i])) {
                // A record that breaks off before its seventh value refuses the whole file.
                ReadError(r);
                return true;
            }
        }
        std::u16string& last = v[kHeaderlessContactValues - 1];
        if (const std::size_t lf = last.find(u'\n'); lf != std::u16string::npos) {
            // Taken before the resize, which cuts it off.
            carried = last.substr(lf + 1);
            last.resize(lf);
        } else {
            // The seventh value held no LF, so the record has further values. They are dropped up
            // to the one with the LF, whose tail opens the next record. A text that ends before
            // that LF is refused.
            for (;;) {
                if (!reader.Next(extra)) {
                    ReadError(r);
                    return true;
                }
                if (const std::size_t at = extra.find(u'\n'); at != std::u16string::npos) {
                    carried = extra.substr(at + 1);
                    break;
                }
            }
        }
        Line.ListLineFieldCount = kHeaderlessContactValues;
        if (HoldsNoValue(Line)) continue;  // takes no room in the list
        r.line = record;
        // Without the duplicate check there is no question that could end in Stop, so anything but
        // Go is a refusal that StageValues has already shown.
        if (StageValues(r, record, false) != LineResult::Go) return true;
        Step();
        ++record;
    }
    return true;
}

// Gives -1 for what is no number of the list, and the row then goes in by its place. With a
// capacity of 250, `7` gives 7 and `251` gives -1. `0` comes back as 0, which counts as a number
// given, and StageValues then refuses the row.
long ListImport::CheckListEntryNumber(int kind, std::u16string_view text) const {
    text = TrimFixedViewBoth(text);
    const std::optional<double> number = ParseListNumber(text);
    if (kind == list_kind::OneTouchKeys) {
        // The export writes each key's number; a key's name reads as well.
        if (const std::optional<long long> key = number ? WholeInRange(*number, 1, kOneTouchEntries) : std::nullopt) {
            return static_cast<long>(*key);
        }
        // One-touch keys count from 1, so 0 falls through to here along with text, and the cell is
        // looked up as the name of a key.
        const std::optional<int> key = words_.ValueOf(HotKeyNames(), text);
        return key ? *key : -1;
    }
    if (!number || *number > static_cast<double>(GetListFileCapacity(kind))) return -1;
    const std::optional<long long> whole = WholeInRange(*number, -1, GetListFileCapacity(kind));
    return whole ? static_cast<long>(*whole) : -1;
}

// Nothing means that the file lacks the column or the row ends before it, which is not the same as
// an empty cell. The view points into Line and holds until the next row is split.
std::optional<std::u16string_view> ListImport::LineValueOfColumn(int column) const {
    const int count = std::min(Line.ListLineFieldCount, static_cast<int>(ListColumnMap.size()));
    std::optional<std::u16string_view> value;
    for (int pos = 0; pos < count; ++pos) {
        if (ListColumnMap[static_cast<std::size_t>(pos)] == column) {
            value = TrimFixedViewBoth(Line.ListLineFields[static_cast<std::size_t>(pos)]);
        }
    }
    return value;
}

// Lists the chosen kinds in the order they were first met. A verdict of -1 is not 0, so a contact
// file read by LF counts as imported.
std::vector<int> ListImport::KindsNotImported() const {
    std::vector<int> kinds;
    for (const int kind : chosen_) {
        if (ListHeaderOk[static_cast<std::size_t>(kind)] == 0) kinds.push_back(kind);
    }
    return kinds;
}

// Builds the closing message from up to three parts: the kinds left out, the lists that ended
// shorter with their counts before and after, and the files in MembersPastCount. The plain success
// text appears when no chosen kind was refused, even if one of the other parts follows it.
std::string ListImport::CompletionText() const {
    const std::vector<int> left = KindsNotImported();
    std::string text = left.empty() ? std::string("Import Complete!") : ctx_.texts.Language().GetLangText(98201, "OTHER");
    const auto kindName = [&](int kind) {
        std::string name = ctx_.texts.Language().GetLangText(ListKindNameId(kind), "OTHER");
        std::erase(name, '&');
        return name;
    };
    for (const int kind : left) text += "\r\n" + kindName(kind);
    if (!ListsShrunk.empty()) text += "\r\n\r\n" + ctx_.texts.Language().GetLangText(99171, "OTHER");
    for (const ListShrunk& shrunk : ListsShrunk) {
        text += "\r\n" + kindName(shrunk.kind) + ": " + std::to_string(shrunk.before) + " -> " + std::to_string(shrunk.after);
    }
    if (MembersPastCount.empty()) return text;
    text += "\r\n\r\n" + ctx_.texts.Language().GetLangText(99051, "OTHER");
    for (const auto& [kind, file] : MembersPastCount) {
        text += "\r\n" + Utf16ToUtf8(file);
        // The kind kept with a file need not be one that has a list file; the file then stands
        // without a kind name.
        if (GetListFileCapacity(kind) >= 0) text += " (" + kindName(kind) + ")";
    }
    return text;
}

}  // namespace k230r
