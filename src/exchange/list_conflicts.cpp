/*
 * Indexes the checked values of the entries staged by a list import, finds duplicates among them,
 * settles them by a question or a new name, and gathers the report of the import. NoteStaged feeds
 * the index; Holders, CountHolders and IsImportNameFree only read it, so a look-up sees the
 * entries noted up to then. KeyOf and StagedValue must bring a given and a staged value to the
 * same key. Report lines pass through AddLine into kept_, the record, and ImportConflictLines, the
 * shown lines, where capped ones may be left out. RollBackReport and TakeOutLines cut the record
 * by marks, and ShowLines then builds the shown lines anew.
 */
#include "exchange/list_conflicts.h"

#include <algorithm>
#include <array>

#include "core/rules/listed_message.h"
#include "core/text/file_code_page.h"
#include "core/text/fixed_text.h"
#include "core/model/item_numbers.h"
#include "lists/name_lookup.h"
#include "settings/dtmf/dtmf_settings.h"

namespace k230r {

struct ImportConflicts::Column {
    int kind;
    int column;
    ImportConflictCode code;
    bool offInSameName;  // names that same-name mode allows twice
    std::size_t units;   // the name field's characters; 0 for a number
};

namespace {

// A row's place here is also the place of its index in indexes_ (IndexOf). Talk groups have two
// rows, so NoteStaged files each of them twice, by number and by name, and the two can clash
// independently.
constexpr std::array<ImportConflicts::Column, 6> kColumns = {{
    {list_kind::Channels, 1, DuplicateName, true, 16},
    {list_kind::RadioIds, 2, DuplicateName, false, 26},
    {list_kind::Zones, 1, DuplicateName, false, 16},
    {list_kind::ScanLists, 1, DuplicateName, false, 16},
    {list_kind::TalkGroups, 1, DuplicateNumber, false, 0},
    {list_kind::TalkGroups, 3, DuplicateName, true, 16},
}};

// A DMR ID with its call type: the same ID under another call type is another number.
std::u16string NumberKey(Long value, Integer callType) {
    // The slash keeps pairs apart that would otherwise run together: value 1 with type 12 gives
    // "1/12" and value 11 with type 2 gives "11/2", where both would be "112" without it.
    return Utf8ToUtf16(std::to_string(value) + "/" + std::to_string(callType));
}

// The value of a checked column as the staged entry holds it; false when the entry is unused.
bool StagedValue(const DataSet& d, const ImportConflicts::Column& c, long index, std::u16string& out) {
    // Leaves `out` as it was when the entry is unused, so a caller must not read it after false.
    // The name is trimmed by the same function that ends KeyOf, which lets both serve as one key.
    const auto take = [&](Integer valid, std::u16string_view name) {
        if (valid <= 0) return false;
        out.assign(TrimFixedView(name));
        return true;
    };
    // A negative index, as from entry number 0, turns into a huge unsigned value and fails the
    // size checks below instead of reading before the table.
    const auto i = static_cast<std::size_t>(index);
    switch (c.kind) {
        case list_kind::Channels:
            return i < d.ChannelList.size() && take(d.ChannelList[i].Valid, d.ChannelList[i].Name.view());
        case list_kind::RadioIds:
            return i < d.RadioIDList.size() && take(d.RadioIDList[i].Valid, d.RadioIDList[i].Name.view());
        case list_kind::Zones:
            return i < d.ZoneList.size() && take(d.ZoneList[i].Valid, d.ZoneList[i].ZoneName.view());
        case list_kind::ScanLists:
            return i < d.ScanLists.size() && take(d.ScanLists[i].Valid, d.ScanLists[i].Name.view());
        case list_kind::TalkGroups:
            if (i >= d.TalkGroupList.size() || d.TalkGroupList[i].Valid <= 0) return false;
            if (c.code == DuplicateNumber) {
                out = NumberKey(d.TalkGroupList[i].Code, d.TalkGroupList[i].Call_Type);
                return true;
            }
            // The used flag was tested above for both talk group columns, so a constant 1 passes
            // the test in `take`.
            return take(1, d.TalkGroupList[i].Name.view());
        default:
            return false;
    }
}

// Empty text counts as no number, and only the ASCII digits pass: GetUniqueImportName may
// overwrite what this accepts.
bool AllDigits(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool IsSurrogatePair(char16_t high, char16_t low) {
    return high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF;
}

// Units of the first character (a surrogate pair is one character).
std::size_t FirstCharacterUnits(std::u16string_view text) {
    if (text.size() >= 2 && IsSurrogatePair(text[0], text[1])) return 2;
    return text.empty() ? 0 : 1;
}

// The last `count` characters of the text, whole (a surrogate pair is one character).
std::u16string_view LastCharacters(std::u16string_view text, std::size_t count) {
    // Walks back from the end. A pair takes two units in one step, so asking for 2 characters of a
    // letter, another letter and a pair gives three units. A lone surrogate counts as one
    // character, and a count above the length gives the whole text.
    std::size_t from = text.size();
    for (; count > 0 && from > 0; --count) {
        from -= from >= 2 && IsSurrogatePair(text[from - 2], text[from - 1]) ? 2 : 1;
    }
    return text.substr(from);
}

}  // namespace

ImportConflicts::ImportConflicts(const ListTexts& texts, const CodePageConverter& ansi, Notifier& notifier)
    : texts_(texts), ansi_(ansi), notifier_(notifier), indexes_(kColumns.size()) {}

// Forgets the user's answers along with the index and the report, so the next duplicate name is
// asked about again. The texts cached by TextUtf8 stay.
void ImportConflicts::Clear() {
    ImportIdConflictShown = 0;
    ImportNameConflictAsked = 0;
    ImportNameConflictChoice = 0;
    ImportConflictLines.clear();
    kept_.clear();
    sealed_ = false;
    unkept_ = 0;
    capped_ = 0;
    leftOut_ = 0;
    for (Index& index : indexes_) index = Index{};
    renames_.clear();
}

// Empties the indexes of one list but leaves the answers and the report. The rename states must go
// with the index: its names are free again, and a kept state would go on counting past them. The
// first character of their keys is the kind, as GetUniqueImportName writes it.
void ImportConflicts::ClearKind(int kind) {
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        if (kColumns[i].kind == kind) indexes_[i] = Index{};
    }
    std::erase_if(renames_, [kind](const auto& item) { return item.first[0] == static_cast<char16_t>(kind); });
}

const ImportConflicts::Column* ImportConflicts::FindColumn(int kind, int column) const {
    for (const Column& c : kColumns) {
        if (c.kind == kind && c.column == column) return &c;
    }
    return nullptr;
}

const ImportConflicts::Column* ImportConflicts::NameColumn(int kind) const {
    for (const Column& c : kColumns) {
        if (c.kind == kind && c.code == DuplicateName) return &c;
    }
    return nullptr;
}

// The slot is the distance of the row from the start of kColumns, so `column` must be a reference
// into that array, as FindColumn and NameColumn return it. A copied Column would give a
// meaningless offset.
ImportConflicts::Index& ImportConflicts::IndexOf(const Column& column) {
    return indexes_[static_cast<std::size_t>(&column - kColumns.data())];
}
const ImportConflicts::Index& ImportConflicts::IndexOf(const Column& column) const {
    return indexes_[static_cast<std::size_t>(&column - kColumns.data())];
}

// Trims before the cut, so that leading blanks do not use up the field's characters, and again
// after it, since the cut gives the text a new end.
std::u16string ImportConflicts::KeyOf(const Column& column, std::u16string_view value, Integer callType) const {
    value = TrimFixedViewBoth(value);
    // A number that cannot be read gives an empty key, which Holders and CountHolders take as no
    // duplicate. A readable one is compared by value together with the call type, not by its
    // spelling.
    if (column.code == DuplicateNumber) {
        const std::optional<Long> number = ReadNumberText(value);
        return number ? NumberKey(*number, callType) : std::u16string();
    }
    // Compared as the name field will hold it.
    return std::u16string(TrimFixedView(value.substr(0, column.units)));
}

// False for a column without a row in kColumns. In same-name mode channel and talk group names
// drop out, while the talk group number and the other names stay checked.
bool ImportConflicts::IsChecked(int kind, int column, bool sameNameMode) const {
    const Column* c = FindColumn(kind, column);
    return c && !(c->offInSameName && sameNameMode);
}

std::vector<long> ImportConflicts::Holders(int kind, long entry, int column, std::u16string_view value,
                                           Integer callType) const {
    std::vector<long> holders;
    const Column* c = FindColumn(kind, column);
    if (!c) return holders;
    const std::u16string key = KeyOf(*c, value, callType);
    // Only for numbers does an empty key end the search. An empty name is looked up like another
    // name, so two used entries without a name are duplicates of each other.
    if (c->code == DuplicateNumber && key.empty()) return holders;
    const Index& index = IndexOf(*c);
    if (const auto it = index.entries.find(key); it != index.entries.end()) {
        for (const long staged : it->second.entries) {
            if (staged != entry) holders.push_back(staged);
        }
    }
    return holders;
}

// Gives the count, the number of holders whose name lost a "|", and one holder, without building
// the list that Holders returns. All stay at their defaults when the column is not checked or
// nobody holds the value.
ImportConflicts::HolderCount ImportConflicts::CountHolders(int kind, long entry, int column, std::u16string_view value,
                                                           Integer callType) const {
    HolderCount held;
    const Column* c = FindColumn(kind, column);
    if (!c) return held;
    const std::u16string key = KeyOf(*c, value, callType);
    if (c->code == DuplicateNumber && key.empty()) return held;
    const Index& index = IndexOf(*c);
    const auto it = index.entries.find(key);
    if (it == index.entries.end()) return held;
    const Holding& h = it->second;
    held.count = static_cast<long>(h.entries.size());
    held.lostBar = h.lostBar;
    // The entry itself, where it holds the value already, is not its own duplicate.
    if (const auto own = index.valueOf.find(entry); own != index.valueOf.end() && own->second.first == key) {
        // Entries 3 and 7 holding the value, asked for entry 3, give 2 - 1 = 1 holder, and the
        // loop below then takes 7 as the first. The flag stored with the entry tells whether it
        // was counted in lostBar as well.
        --held.count;
        held.lostBar -= own->second.second ? 1 : 0;
    }
    // At most one element, the entry itself, is passed over, so the loop ends by the second
    // element however many hold the value.
    for (auto e = h.entries.begin(); e != h.entries.end() && held.first < 0; ++e) {
        if (*e != entry) held.first = *e;
    }
    return held;
}

// Not a plain query: a duplicate found here also puts a line in the report, so checking the same
// value twice reports it twice.
ImportConflictCode ImportConflicts::CheckImportConflict(int kind, long entry, int column, std::u16string_view value,
                                                        Integer callType) {
    return NoteConflict(kind, entry, column, value, CountHolders(kind, entry, column, value, callType).first);
}

// For a caller that has the holder from CountHolders already and need not search again. A holder
// of 0 or more must belong to a checked column, since the column is used below without a test; a
// negative one means no conflict and writes nothing.
ImportConflictCode ImportConflicts::NoteConflict(int kind, long entry, int column, std::u16string_view value,
                                                 long firstHolder) {
    if (firstHolder < 0) return NoConflict;
    const Column* c = FindColumn(kind, column);
    AddLine(FormatImportConflictLine(c->code, kind, entry, firstHolder, value));
    return c->code;
}

// Asks on the first duplicate name only; the answer then holds for the later ones, of whatever
// list, until Clear. A caller must act on Stop at once: the choice stays 0 in that case, and a
// further call would return Keep without asking.
ImportConflicts::NameChoice ImportConflicts::DecideNameConflict(int kind, std::u16string_view value,
                                                                const DuplicateMet& met) {
    if (!ImportNameConflictAsked) {
        ImportNameConflictAsked = 1;
        // "Channels, Line 7: "Чернігів-Річка 15" → "Чернігів-Річка 1", already the name of No.3"
        const std::u16string_view given = TrimFixedViewBoth(value);
        std::string where = TextUtf8(ListKindNameId(kind)) + ", " + LineOf(met.line) + ": \"" + Utf16ToUtf8(given) + "\"";
        // The arrow and the cut name appear only when the given name is longer than the field,
        // because then the user sees a duplicate that the file does not show: two long names may
        // differ only past the cut.
        if (const Column* name = NameColumn(kind); name && given.size() > name->units) {
            where += " \xE2\x86\x92 \"" + Utf16ToUtf8(KeyOf(*name, given, 0)) + "\"";
        }
        if (met.holder >= 0) where += ", " + WithValue(TextUtf8(99361), EntryShown(kind, met.holder));
        const std::string question = TextUtf8(99008) + "\r\n" + where + "\r\n" + TextUtf8(99010);
        if (notifier_.Show(question, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
            return NameChoice::Stop;
        }
        const bool rename =
            notifier_.Show(GetImportConflictText(3), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
        // 1 renames and 2 keeps the name as it is; 0 means that no choice was made.
        ImportNameConflictChoice = rename ? 1 : 2;
    }
    return ImportNameConflictChoice == 1 ? NameChoice::Rename : NameChoice::Keep;
}

// True lets the value be staged, and on Rename `value` has by then been replaced by a free name.
// False comes for a number already held, which has no rename, and for Stop. NoConflict passes
// straight through.
bool ImportConflicts::ResolveConflict(ImportConflictCode code, int kind, std::u16string& value,
                                      const DuplicateMet& met) {
    if (code == DuplicateNumber) {
        notifier_.Show(GetImportConflictText(1));
        ImportIdConflictShown = 1;
        return false;
    }
    if (code != DuplicateName) return true;
    const NameChoice choice = DecideNameConflict(kind, value, met);
    if (choice == NameChoice::Rename) value = GetUniqueImportName(kind, TrimFixedViewBoth(value));
    return choice != NameChoice::Stop;
}

// Brings the index in line with the entry as staged now: first its old values are taken out, then
// the present ones put in. It must run after each change to a staged entry, also when the entry
// became unused, or the look-ups go on finding the old value.
void ImportConflicts::NoteStaged(const DataSet& staging, int kind, long entry, bool lostBar) {
    std::u16string value;
    for (const Column& c : kColumns) {
        if (c.kind != kind) continue;
        Index& index = IndexOf(c);
        // The staging tables already hold the new value, so only valueOf still knows under which
        // key the entry was filed.
        if (const auto old = index.valueOf.find(entry); old != index.valueOf.end()) {
            const auto held = index.entries.find(old->second.first);
            if (held != index.entries.end()) {
                held->second.entries.erase(entry);
                held->second.lostBar -= old->second.second ? 1 : 0;
                // An emptied holding must go, since IsImportNameFree tests only whether the key
                // exists and would call the name taken for good.
                if (held->second.entries.empty()) index.entries.erase(held);
            }
            index.valueOf.erase(old);
        }
        // Entries are numbered from 1 and tables from 0. An unused entry stops here, with its old
        // value already removed.
        if (!StagedValue(staging, c, entry - 1, value)) continue;
        // Only a name loses its "|".
        const bool barLost = lostBar && c.code == DuplicateName;
        Holding& held = index.entries[value];
        held.entries.insert(entry);
        // The count and the flag kept in valueOf change together, so that a later removal
        // subtracts exactly what was added here.
        held.lostBar += barLost ? 1 : 0;
        index.valueOf.emplace(entry, std::pair(value, barLost));
    }
}

// GetUniqueImportName takes these as bytes in the ANSI code page, while the units in kColumns are
// characters; the numbers agree for the lists in both. Digital contacts have a width but no row
// there, so nothing checks their names for duplicates.
int ImportConflicts::GetImportNameWidth(int kind) {
    switch (kind) {
        case list_kind::RadioIds:
            return 26;
        case list_kind::Channels:
        case list_kind::Zones:
        case list_kind::ScanLists:
        case list_kind::TalkGroups:
        case list_kind::DigitalContacts:
            return 16;
        default:
            return 0;
    }
}

// Compares through KeyOf, thus as the field will hold the name. A list without a checked name
// column finds every name free.
bool ImportConflicts::IsImportNameFree(int kind, std::u16string_view name) const {
    const Column* c = NameColumn(kind);
    if (!c) return true;
    return !IndexOf(*c).entries.contains(KeyOf(*c, name, 0));
}

// Puts a counting number at the end of the name until no staged entry bears the result. The name
// is not reserved: the index learns of it only from NoteStaged.
std::u16string ImportConflicts::GetUniqueImportName(int kind, std::u16string_view name) {
    // A list without a width gives 0, which is raised to 1 so that the fitting below works against
    // a real limit.
    const auto width = static_cast<std::size_t>(std::max(GetImportNameWidth(kind), 1));
    // The kind goes first in the key, so the same name in two lists counts separately and
    // ClearKind can drop the states of one list.
    std::u16string cacheKey(1, static_cast<char16_t>(kind));
    cacheKey.append(TrimFixedView(name));
    RenameState state;
    if (const auto it = renames_.find(cacheKey); it != renames_.end()) {
        state = it->second;  // where the last rename of this name stopped
    } else {
        // Every character takes a byte at least: of a name however long, only the last ones that
        // fit the field with the number after them can stay, and the search starts from those.
        state.text.assign(LastCharacters(TrimFixedView(name), width + 2));
    }
    for (;;) {
        // Each pass makes room for `suffix` digits and overwrites them with the number. With
        // suffix 1, "Car" is padded to "Car1", while the 7 of "Car7" is itself overwritten. When
        // "Car9" is taken, the suffix grows to 2; the last two characters "r9" are not all digits,
        // so the text becomes "Car90", the prefix "Car" and the candidate "Car10".
        std::u16string text(TrimFixedView(state.text));
        const auto suffix = static_cast<std::size_t>(state.suffix);
        const char16_t pad = suffix == 1 ? u'1' : u'0';
        if (text.size() < suffix) text.push_back(pad);
        if (!AllDigits(std::u16string_view(text).substr(text.size() - std::min(suffix, text.size())))) {
            text.push_back(pad);
        }
        // The smaller of the two lengths is taken because text shorter than the suffix would make
        // the subtraction wrap around.
        std::u16string prefix = text.substr(0, text.size() - std::min(suffix, text.size()));
        const std::u16string digits = Utf8ToUtf16(std::to_string(state.number));
        // Whole characters leave the front until name and number fit the field's bytes.
        while (!prefix.empty() && ansi_.EncodedLength(prefix + digits) > width) {
            // The front is given up, not the number: "ABCDEFGHIJKLMNOP" with 1 needs 17 bytes in a
            // field of 16, so "A" leaves and "BCDEFGHIJKLMNOP1" remains. The length is measured
            // anew after each character, since one may take more than a byte.
            prefix.erase(0, FirstCharacterUnits(prefix));
        }
        std::u16string candidate = prefix + digits;
        const long next = state.number + 1;
        state.text = candidate;
        // Going from 9 to 10 needs a second digit, so the next pass must set aside two places.
        if (std::to_string(next).size() > suffix) ++state.suffix;
        state.number = next;
        if (IsImportNameFree(kind, candidate)) {
            // The state already points to the next number, so another rename of the same name does
            // not try the taken ones again.
            renames_[cacheKey] = state;
            return candidate;
        }
    }
}

// Fetches a text once and serves it from utf8Texts_ afterwards. The cache is filled although the
// method is const.
const std::string& ImportConflicts::TextUtf8(long id) const {
    auto it = utf8Texts_.find(id);
    if (it == utf8Texts_.end()) it = utf8Texts_.emplace(id, texts_.Language().GetLangText(id, "OTHER")).first;
    return it->second;
}

// Code 2 gives the first question without its place; DecideNameConflict joins the same two texts
// itself to put the place between them.
std::string ImportConflicts::GetImportConflictText(int code) const {
    switch (code) {
        case 1:
            return TextUtf8(99007);
        case 2:
            return TextUtf8(99008) + "\r\n" + TextUtf8(99010);
        case 3:
            return TextUtf8(99008) + "\r\n" + TextUtf8(99009);
        default:
            return {};
    }
}

std::string ImportConflicts::FormatImportConflictLine(int code, int kind, long entry, long stagedEntry,
                                                      std::u16string_view value) const {
    // The text number is derived from the code: 1 gives 99007. New conflict codes therefore need
    // their texts at the matching numbers.
    return TextUtf8(99006 + code) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(TrimFixedViewBoth(value)) +
           "(" + EntryShown(kind, entry) + "," + EntryShown(kind, stagedEntry) + ")";
}

std::string ImportConflicts::EntryShown(int kind, long entry) const {
    // Only numbers within the list get a label of their own; others fall through to the plain
    // numbered form, so a number out of range is still shown and never used to look up a label.
    const bool inList = entry >= 1 && entry <= GetListFileCapacity(kind);
    if (kind == list_kind::OneTouchKeys && inList) return Utf16ToUtf8(GetHotKeyName(texts_.Language(), static_cast<int>(entry)));
    // The DTMF window labels its codes "M1" to "M16"; the channels' grid numbers VFO A and B so.
    if (kind == list_kind::DtmfCodes && inList) return DtmfCodeLabel(static_cast<int>(entry) - 1);
    if (kind == list_kind::Channels && inList && entry > kMemoryChannels) return GetItemNumberText(ListChannels, entry, 0);
    return TextUtf8(99012) + std::to_string(entry);
}

void ImportConflicts::AddNameLine(long what, const std::string& place, std::u16string_view name, int entryKind,
                                  long entry, LineKind kind) {
    // The shortcut holds only for a sealed report, where a left-out line is merely counted. Before
    // that its text must be made and kept, as ShowLines may find room for it later.
    if (kind == LineKind::Capped && ReportFull() && sealed_) {
        LeaveOutLine();  // not put together for nothing
        return;
    }
    std::string line = TextUtf8(what) + "," + place + ":" + Utf16ToUtf8(TrimFixedViewBoth(name));
    if (entry > 0) line += "(" + EntryShown(entryKind, entry) + ")";
    AddLine(std::move(line), kind);
}

void ImportConflicts::NoteMemberNotImported(int kind, long entry, std::u16string_view name) {
    // Capped: once the report is full, further members add only to the count in the last line,
    // whereas the two notes below are shown however many there are.
    AddNameLine(99016, TextUtf8(ListKindNameId(kind)), name, kind, entry, LineKind::Capped);
}

void ImportConflicts::NoteEntryLeftOut(int kind, long entry, std::u16string_view name) {
    AddNameLine(99018, TextUtf8(ListKindNameId(kind)), name, kind, entry, LineKind::Whole);
}

void ImportConflicts::NoteMembersUnclear(int kind, long entry, std::u16string_view name) {
    AddNameLine(99032, TextUtf8(ListKindNameId(kind)), name, kind, entry, LineKind::Whole);
}

void ImportConflicts::NoteNameNotFound(int kind, long entry, long title, std::u16string_view name) {
    // A negative kind means that the name stands in no list: the title alone tells the place, and
    // entry 0 keeps the number in parentheses away.
    if (kind < 0) {
        AddNameLine(99019, TextUtf8(title), name, kind, 0, LineKind::Whole);
        return;
    }
    AddNameLine(99019, TextUtf8(ListKindNameId(kind)) + " - " + TextUtf8(title), name, kind, entry, LineKind::Whole);
}

void ImportConflicts::NoteNameOfTwins(int kind, long entry, long title, std::u16string_view name) {
    if (kind < 0) {
        AddNameLine(99034, TextUtf8(title), name, kind, 0, LineKind::Whole);
        return;
    }
    std::string place = TextUtf8(ListKindNameId(kind));
    // With title 0 the name belongs to the entry as a whole, and the place is the list alone.
    if (title != 0) place += " - " + TextUtf8(title);
    AddNameLine(99034, place, name, kind, entry, LineKind::Whole);
}

void ImportConflicts::NoteTwinGiven(int kind, long entry, long first, std::u16string_view name) {
    AddLine(FormatImportConflictLine(DuplicateName, kind, entry, first, name));
}

void ImportConflicts::NoteNameChanged(int kind, long entry, std::u16string_view read, std::u16string_view staged) {
    std::u16string change(read);
    change += u" -> ";
    // An emptied name is told by a text of its own, as nothing would follow the arrow otherwise.
    change += staged.empty() ? Utf8ToUtf16(TextUtf8(99029)) : std::u16string(staged);
    AddNameLine(99027, TextUtf8(ListKindNameId(kind)), change, kind, entry, LineKind::Whole);
}

std::string ImportConflicts::LineOf(long line) const { return TextUtf8(99037) + " " + std::to_string(line); }

void ImportConflicts::AddRowLine(long what, int kind, std::u16string_view name, const std::string& where) {
    AddLine(TextUtf8(what) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(TrimFixedViewBoth(name)) + "(" +
            where + ")");
}

void ImportConflicts::NoteRowNotInList(int kind, long line, std::u16string_view name, std::u16string_view given,
                                       long entry) {
    AddRowLine(99035, kind, name,
               LineOf(line) + "," + Utf16ToUtf8(TrimFixedViewBoth(given)) + " -> " + EntryShown(kind, entry));
}

void ImportConflicts::NoteRowWithoutNumber(int kind, long line, std::u16string_view name, long entry) {
    AddRowLine(99050, kind, name, LineOf(line) + " -> " + EntryShown(kind, entry));
}

void ImportConflicts::NoteRowReplaced(int kind, long line, std::u16string_view name, long entry, long later) {
    AddRowLine(99036, kind, name, LineOf(line) + "," + EntryShown(kind, entry) + " -> " + LineOf(later));
}

void ImportConflicts::NoteRowsNotRead(int kind, long line, long rows) {
    AddLine(TextUtf8(99038) + "," + TextUtf8(ListKindNameId(kind)) + ":" + LineOf(line) + " (" + std::to_string(rows) +
                " " + TextUtf8(99039) + ")",
            LineKind::Whole);
}

void ImportConflicts::NoteListShrunk(int kind, long before, long after, long rows) {
    AddLine(TextUtf8(99171) + "," + TextUtf8(ListKindNameId(kind)) + ":" + std::to_string(before) + " -> " +
                std::to_string(after) + " (" + std::to_string(rows) + " " + TextUtf8(99039) + ")",
            LineKind::Whole);
}

void ImportConflicts::NoteColumnNamedTwice(int kind, std::u16string_view ignored, std::u16string_view read) {
    std::u16string titles(read);
    titles += u" (" + Utf8ToUtf16(TextUtf8(99031)) + u" ";
    titles += ignored;
    titles += u")";
    AddNameLine(99030, TextUtf8(ListKindNameId(kind)), titles, kind, 0, LineKind::Whole);
}

// Must run before the rows of the file are reported, since it also sets the code pages that
// NoteCharactersNotHeld works with. One file can give up to three lines: how it was read, another
// code page, and a piece that could not be decoded.
void ImportConflicts::NoteHowRead(int kind, const std::string& path, const HowFileRead& how) {
    const std::string file = TextUtf8(kind < 0 ? 29104 : ListKindNameId(kind)) + ":" + path;
    // The first value that reads differently, as read and the other way (text `otherWay`).
    const auto bothWays = [&](std::u16string_view asRead, long otherWay, std::u16string_view other) {
        return " " + TextUtf8(99068) + " \"" + Utf16ToUtf8(asRead) + "\", " + TextUtf8(otherWay) + " \"" +
               Utf16ToUtf8(other) + "\"";
    };
    switch (how.note) {
        case ReadingNote::None: break;
        case ReadingNote::Utf8: AddLine(TextUtf8(99040) + "," + file, LineKind::Note); break;
        case ReadingNote::Utf8BothWays:
            AddLine(TextUtf8(99074) + "," + file + bothWays(how.asUtf8, 99075, how.asCodePage), LineKind::Note);
            break;
        case ReadingNote::CodePageBothWays:
            AddLine(TextUtf8(99067) + "," + file + bothWays(how.asCodePage, 99069, how.asUtf8), LineKind::Note);
            break;
    }
    // 0 stands for a file that was not read in another code page, and then NoteCharactersNotHeld
    // has no second reading to offer.
    readIn_ = how.otherCodePage ? how.codePage : 0;
    inForce_ = how.inForceCodePage;
    if (how.otherCodePage) {
        AddLine(TextUtf8(99309) + " " + CodePageName(how.codePage, texts_.Language()) + "," + file, LineKind::Note);
    }
    if (how.notDecoded) AddLine(TextUtf8(99076) + "," + file + " \"" + Utf16ToUtf8(*how.notDecoded) + "\"", LineKind::Note);
}

void ImportConflicts::NoteTextKeptAs(long textId, int kind, long line, std::u16string_view title,
                                     std::u16string_view given, std::u16string_view kept) {
    std::u16string change(given);
    change += u" -> ";
    change += kept;
    AddRowLine(textId, kind, change, LineOf(line) + "," + Utf16ToUtf8(title));
}

void ImportConflicts::NoteCharactersNotHeld(int kind, long line, std::u16string_view title, std::u16string_view read,
                                            std::u16string_view stored) {
    std::u16string kept(stored);
    if (readIn_ != 0) {
        // Turns the text back into the bytes of the file's code page and reads them in the one in
        // force, which shows what the file would have given without the other code page.
        const std::u16string inForce = ProgramCodePage(inForce_).Decode(ProgramCodePage(readIn_).Encode(read));
        // Added only when it tells something new: a reading equal to the text as read or to the
        // stored one is already in the line.
        if (inForce != read && inForce != stored) kept += u" (" + Utf8ToUtf16(TextUtf8(99075)) + u" " + inForce + u")";
    }
    NoteTextKeptAs(99041, kind, line, title, read, kept);
}

void ImportConflicts::NoteTextCut(int kind, long line, std::u16string_view title, std::u16string_view text,
                                  std::u16string_view kept) {
    NoteTextKeptAs(99360, kind, line, title, text, kept);
}

void ImportConflicts::NoteTitleNotKnown(int kind, std::u16string_view title) {
    AddNameLine(99077, TextUtf8(ListKindNameId(kind)), title, kind, 0, LineKind::Whole);
}

void ImportConflicts::NoteWordNotKnown(int kind, long line, std::u16string_view title, std::u16string_view text,
                                       std::u16string_view stored, long more, const std::string& takes) {
    std::string told = TextUtf8(99078) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(text) + " -> " +
                       Utf16ToUtf8(stored) + "(" + LineOf(line) + "," + Utf16ToUtf8(title) + ")";
    if (!takes.empty()) told += " - " + takes;
    if (more > 0) told += ", " + TextUtf8(99079) + ": " + std::to_string(more);
    AddLine(std::move(told), LineKind::Whole);
}

void ImportConflicts::NoteNumberNotTaken(int kind, long line, std::u16string_view title, std::u16string_view text,
                                         const std::string& takes) {
    std::string told = TextUtf8(99102) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(text) + "(" +
                       LineOf(line) + "," + Utf16ToUtf8(title) + ")";
    if (!takes.empty()) told += " - " + takes;
    AddLine(std::move(told));
}

void ImportConflicts::NoteNumberTakenAs(int kind, long line, std::u16string_view title, std::u16string_view text,
                                        std::u16string_view stored, const std::string& takes) {
    std::string told = TextUtf8(99320) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(text) + " -> " +
                       Utf16ToUtf8(stored) + "(" + LineOf(line) + "," + Utf16ToUtf8(title) + ")";
    if (!takes.empty()) told += " - " + takes;
    AddLine(std::move(told));
}

void ImportConflicts::NoteNumberBeyond(int kind, long line, std::u16string_view title, std::u16string_view text,
                                       const std::string& takes) {
    std::string told = TextUtf8(99326) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(text) + "(" +
                       LineOf(line) + "," + Utf16ToUtf8(title) + ")";
    if (!takes.empty()) told += " - " + takes;
    AddLine(std::move(told));
}

void ImportConflicts::NoteCellsDisagree(int kind, long line, std::u16string_view earlierTitle,
                                        std::u16string_view earlier, std::u16string_view laterTitle,
                                        std::u16string_view later) {
    // Both cells stand in one row, so its line number is given once, with the earlier title.
    AddLine(TextUtf8(99321) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(earlier) + "(" + LineOf(line) +
            "," + Utf16ToUtf8(earlierTitle) + ") -> " + Utf16ToUtf8(later) + "(" + Utf16ToUtf8(laterTitle) + ")");
}

void ImportConflicts::NotePieceNotTaken(int kind, long line, std::u16string_view title, std::u16string_view piece,
                                        const std::string& takes) {
    std::string told = TextUtf8(99322) + "," + TextUtf8(ListKindNameId(kind)) + ":" + Utf16ToUtf8(piece) + "(" +
                       LineOf(line) + "," + Utf16ToUtf8(title) + ")";
    if (!takes.empty()) told += " - " + takes;
    AddLine(std::move(told));
}

void ImportConflicts::NoteValueNotTaken(int kind, long line, std::u16string_view title, std::u16string_view value,
                                        long why) {
    AddRowLine(why, kind, value, LineOf(line) + "," + Utf16ToUtf8(title));
}

// Only capped lines count towards the limit; notes and whole lines are added even when the report
// is full.
void ImportConflicts::AddLine(std::string line, LineKind kind) {
    if (kind == LineKind::Capped) {
        if (ReportFull()) {
            LeaveOutLine(std::move(line));
            return;
        }
        ++capped_;
    }
    // Before the line that tells the lines left out, which stays the last.
    const auto at = leftOut_ > 0 ? ImportConflictLines.end() - 1 : ImportConflictLines.end();
    // The shown lines take a copy first, because the next statement moves the text into the
    // record.
    ImportConflictLines.insert(at, line);
    kept_.push_back({std::move(line), kind});
}

// An empty report is not one of notes only. Lines counted in unkept_ have no text to look at, but
// they were capped ones, so a single one makes this false.
bool ImportConflicts::HoldsNotesOnly() const {
    return !kept_.empty() && unkept_ == 0 &&
           std::all_of(kept_.begin(), kept_.end(), [](const Line& line) { return line.kind == LineKind::Note; });
}

std::string ImportConflicts::LeftOutLine() const { return TextUtf8(99028) + " " + std::to_string(leftOut_); }

void ImportConflicts::LeaveOutLine(std::string line) {
    // While the report is not sealed the text goes into the record, so the line can still appear
    // if earlier ones are taken out. Once sealed only its number is kept, which bounds the memory.
    if (sealed_) {
        ++unkept_;
    } else {
        kept_.push_back({std::move(line), LineKind::Capped});
    }
    // The first line left out opens a last slot, and the later ones overwrite it with the new
    // count. AddLine relies on that slot being the last.
    if (leftOut_++ == 0) ImportConflictLines.emplace_back();
    ImportConflictLines.back() = LeftOutLine();
}

void ImportConflicts::ShowLines() {
    ImportConflictLines.clear();
    capped_ = 0;
    // Lines without text cannot come back, so the count starts with them: 2 of those and 3 kept
    // ones over the limit are told as 5.
    leftOut_ = unkept_;
    for (const Line& line : kept_) {
        if (line.kind == LineKind::Capped) {
            if (ReportFull()) {
                ++leftOut_;
                continue;
            }
            ++capped_;
        }
        ImportConflictLines.push_back(line.text);
    }
    if (leftOut_ > 0) ImportConflictLines.push_back(LeftOutLine());
}

// A mark is a pair of counts, not a copy, so it fits only while the record before it is unchanged.
// Cutting the record at an earlier place makes the later marks useless.
ImportConflicts::ReportMark ImportConflicts::MarkReport() const { return {kept_.size(), unkept_}; }

void ImportConflicts::RollBackReport(const ReportMark& mark) {
    // The mark must not lie beyond the present end, where resize would add empty lines instead of
    // cutting. Lines left out earlier may be shown again, as the limit is counted afresh in
    // ShowLines.
    kept_.resize(mark.lines);
    unkept_ = mark.unkept;
    ShowLines();
}

// Takes out what was reported between two marks and keeps what came later; `from` must be the
// earlier one. With marks of 4 lines and 1 unkept and of 9 lines and 3 unkept, the lines at 4 to 8
// go and unkept_ falls by 2.
void ImportConflicts::TakeOutLines(const ReportMark& from, const ReportMark& to) {
    kept_.erase(kept_.begin() + static_cast<long>(from.lines), kept_.begin() + static_cast<long>(to.lines));
    unkept_ -= to.unkept - from.unkept;
    ShowLines();
}

}  // namespace k230r
