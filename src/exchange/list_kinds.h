// The 23 kinds of list files: what each holds, how many entries, its name, and the codec that
// knows its columns. The import driver, the export driver and the commit take everything
// kind-specific from here, so a kind joins by its row and its codec.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "exchange/list_values.h"
#include "exchange/list_words.h"
#include "lists/extended_flags.h"

namespace k230r {

inline constexpr int kListFileKinds = 23;

namespace list_kind {
inline constexpr int Channels = 0;
inline constexpr int RadioIds = 1;
inline constexpr int Zones = 2;
inline constexpr int ScanLists = 3;
inline constexpr int AddressBook = 4;
inline constexpr int TalkGroups = 5;
inline constexpr int PrefabSms = 6;
inline constexpr int FmChannels = 7;
inline constexpr int RxGroupLists = 8;
inline constexpr int FiveToneIds = 9;
inline constexpr int TwoToneEncodes = 10;
inline constexpr int DtmfCodes = 11;
inline constexpr int QuickCalls = 12;
inline constexpr int StateInfos = 13;
inline constexpr int OneTouchKeys = 14;
inline constexpr int DigitalContacts = 15;
inline constexpr int RepeaterOffsets = 16;
inline constexpr int RoamingChannels = 17;
inline constexpr int RoamingZones = 18;
inline constexpr int AprsSettings = 19;
inline constexpr int GpsZones = 20;
inline constexpr int AesKeys = 21;
inline constexpr int Arc4Keys = 22;
}  // namespace list_kind

struct ListKindInfo {
    long Capacity;   // entries an export visits and an import reads at most
    long NameId;     // UI text (section OTHER) of the kind's name
};

// The row of a kind; nullptr outside 0..22.
const ListKindInfo* GetListKindInfo(int kind);
// The capacity, -1 for any number that is no kind.
long GetListFileCapacity(int kind);
// Text 29110 + kind for kinds 0..19, 291100..291102 for 20..22; 0 for no kind.
long ListKindNameId(int kind);
// The entries of the kind's list in `d` that are in use (used flag above 0); -1 for a kind whose
// entries have no such flag (the quick calls, one-touch keys, DTMF codes, offsets, APRS, GPS zones, keys).
long UsedListEntries(const DataSet& d, int kind);

class ListImport;
class ListRowWriter;

// A column whose values are words (the texts of coded values): its number, the words each naming
// its value, and the value any other text gives.
struct CodedColumn {
    int column;
    const WordTable* words;
    int otherwise;
};

// One kind's columns. Column number 0 is the entry-number column of every kind.
class ListKindCodec {
public:
    virtual ~ListKindCodec() = default;
    // The header's titles.
    virtual void Header(ListRowWriter& out, const ListTexts& texts, const Configuration& cfg) const = 0;
    // The entry's values (entry counted from 1); false, writing nothing, for an unused entry.
    virtual bool Row(ListRowWriter& out, const ListTexts& texts, const Configuration& cfg, long entry) const = 0;
    // Sees the header line before its titles are mapped (a kind whose header has two layouts
    // notes which one the file has).
    virtual void NoteHeaderLine(ListImport&, std::u16string_view /*line*/) const {}
    // The titles the kind reads, each naming its column: every title it knows, whatever mode the
    // file was written in. The import reads them in every language (ListWords).
    virtual const WordTable& Titles() const = 0;
    // The column a title names among the titles of one language, -1 for none.
    int ColumnByTitle(const ListTexts& texts, std::u16string_view title) const;
    // The columns whose values are words. ParseField reads them through ListImport::CodedValue
    // (or WordValue), in every language; a file's characters the code page lacks stay in them.
    virtual std::span<const CodedColumn> CodedColumns() const { return {}; }
    // The words a column of names of other entries takes beside them (the word for none, the
    // selected channel), which the commit reads; nullptr for a column of another form. Read in
    // every language as the file gives them, they are stored as the program's own.
    virtual const WordTable* WordsBesideNames(int /*column*/) const { return nullptr; }
    // Whether a column names other entries (a member, a list, a contact) rather than holding a
    // text of its own: the commit finds them by the name as the file gives it.
    virtual bool NamesOtherEntries(int /*column*/) const { return false; }
    // What a column of numbers takes (NumberColumn: its range, steps, none and units), beside the
    // words of a coded one: the statement in the kind's column table that ParseField reads the
    // column by. nullptr for a column of another form. A value that is none of its numbers is named
    // where the import tells it.
    virtual const NumberColumn* ColumnNumbers(int /*column*/) const { return nullptr; }
    // Stores one trimmed value into the staged entry; false for a read error (a value the kind
    // cannot take).
    virtual bool ParseField(ListImport& import, long entry, int column, std::u16string_view text) const = 0;
    // After ParseField of every value of one line: a kind whose values decide together reads its
    // line here, whatever order the file's columns stand in (a key line is taken whole or not at
    // all); false for a read error.
    virtual bool ParseLine(ListImport&, long /*entry*/) const { return true; }
    // After the values of one line: false when the staged entry holds a value the radio image or
    // the data file could not take (a read error).
    virtual bool EntryFits(const ListImport&, long /*entry*/) const { return true; }
    // After the last line of a file whose kind is taken: what the lines of a file decide together
    // (an AES key's ID is one key's, whichever line gives it) is settled here.
    virtual void FileRead(ListImport&) const {}
    // The call type the line being read will give its entry, for the duplicate check of a kind
    // whose numbers are unique within their call type (the talk groups' DMR ID); the check runs
    // before the line is parsed. 0 for every other kind.
    virtual Integer LineCallType(const ListImport&, long /*entry*/) const { return 0; }
};

// The codecs of all kinds, by kind.
using ListKindCodecs = std::array<const ListKindCodec*, kListFileKinds>;
const ListKindCodecs& DefaultListKindCodecs();

// The kinds' own codecs.
const ListKindCodec& ChannelListCodec();
const ListKindCodec& RadioIdListCodec();
const ListKindCodec& ZoneListCodec();
const ListKindCodec& ScanListCodec();
const ListKindCodec& AddressBookListCodec();
// Talk groups with every optional column; MakeTalkGroupListCodec writes the optional columns the
// contact-column settings switch on (the flags must outlive the codec).
const ListKindCodec& TalkGroupListCodec();
std::unique_ptr<ListKindCodec> MakeTalkGroupListCodec(const ExtendedFlagBytes& flags);
const ListKindCodec& PrefabSmsListCodec();
const ListKindCodec& FmChannelListCodec();
const ListKindCodec& RxGroupListCodec();
const ListKindCodec& FiveToneIdListCodec();
const ListKindCodec& TwoToneEncodeListCodec();
const ListKindCodec& DtmfCodeListCodec();
const ListKindCodec& QuickCallListCodec();
const ListKindCodec& StateInfoListCodec();
const ListKindCodec& OneTouchListCodec();
const ListKindCodec& DigitalContactListCodec();
const ListKindCodec& RepeaterOffsetListCodec();
const ListKindCodec& RoamingChannelListCodec();
const ListKindCodec& RoamingZoneListCodec();
const ListKindCodec& AprsSettingsListCodec();
const ListKindCodec& GpsZoneListCodec();
const ListKindCodec& AesKeyListCodec();
const ListKindCodec& Arc4KeyListCodec();

// The 5-tone standards by number: 0..14 the fixed ones, 15 the user-defined one (text 3102); ""
// for any other number.
std::string GetFiveToneStandardName(const LanguageTexts& texts, int standard);
// The number of the standard the text (trailing blanks removed, cut at a NUL) names, in the texts'
// language, in English or in another language of the program (ListWords); 0 for none.
int GetFiveToneStandardFromText(const LanguageTexts& texts, std::u16string_view text);
// The names of the 18 one-touch keys (GetHotKeyName), each naming its key's number.
const WordTable& HotKeyNames();

// The words that columns of names hold for no entry, or for a value of their own, beside the
// names: each naming its value.
// Text 20050: a channel's roaming zone or privacy key none.
const WordTable& OffWords();
// Text 20089: a channel's scan list or receive group list none.
const WordTable& NoListWords();
// Text 30350: a one-touch key's or quick call's call none.
const WordTable& NoCallWords();
// A scan list's priority channel: text 2430 none (0), text 10320 the selected channel (1).
const WordTable& PriorityChannelWords();

}  // namespace k230r
