// The list files of radio IDs, the analog address book, talk groups and the contact database,
// prefabricated messages, FM channels, receive group lists and the two key lists.
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/text/numbers.h"
#include "editors/address_book_editor.h"
#include "editors/key_editors.h"
#include "exchange/kinds/kind_table.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

using namespace list_columns;

// A DMR ID column: a number in 0..16777215 makes the entry used; a text that is no number leaves
// it unused with ID 0; a number the radio cannot hold is a read error.
template <typename Entry>
bool ReadDmrId(Entry& e, Long& code, std::u16string_view text) {
    const WholeValue v = ReadWholeValue(text, static_cast<long long>(kDmrId.low), static_cast<long long>(kDmrId.high));
    if (v.isNumber && !v.value) return false;
    e.Valid = v.value ? 1 : 0;
    code = v.value ? static_cast<Long>(*v.value) : 0;
    return true;
}

// ---- Radio IDs ---------------------------------------------------------------------------------

const std::vector<Column>& RadioIdColumns() {
    static const std::vector<Column> columns = {
        {0, {Text(10100)}}, {1, {Text(10101)}, Shown::Always, &kDmrId}, {2, {Text(10103)}}};
    return columns;
}

class RadioIdCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, RadioIdColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kRadioIds) return false;
        const RadioIDData& r = cfg.work.RadioIDList[static_cast<std::size_t>(entry - 1)];
        if (r.Valid <= 0) return false;
        out.AddNumber(entry);
        out.AddNumber(r.Code);
        out.Add(TrimFixedView(r.Name));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(RadioIdColumns());
        return titles;
    }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(RadioIdColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kRadioIds)) return false;
        RadioIDData& r = im.Staging().RadioIDList[i];
        if (column == 1) return ReadDmrId(r, r.Code, text);
        if (column == 2) r.Name.assign(CutToField(im, column, text, r.Name));
        return true;
    }
};

// ---- Analog address book -------------------------------------------------------------------------

const std::vector<Column>& AddressBookColumns() {
    static const std::vector<Column> columns = {{0, {Text(10400)}}, {1, {Text(10401)}}, {2, {Text(10402)}}};
    return columns;
}

class AddressBookCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, AddressBookColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kAddressBook) return false;
        const AddressBookData& a = cfg.work.AddressBookList[static_cast<std::size_t>(entry - 1)];
        if (a.Valid <= 0) return false;
        out.AddNumber(entry);
        out.Add(TrimFixedView(a.CallID));
        out.Add(TrimFixedView(a.CBName));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(AddressBookColumns());
        return titles;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kAddressBook)) return false;
        AddressBookData& a = im.Staging().AddressBookList[i];
        if (column == 1) {
            // Digits as the number box takes them, no more than the number holds: any other text is
            // not taken, and the entry keeps its number (or stays unused).
            const std::u16string number = NormalizeAddressNumber(text);
            if (!text.empty() && (number.empty() || number.size() > decltype(a.CallID)::Length)) {
                const AddressBookData& kept = im.Cfg().work.AddressBookList[i];
                a.CallID = kept.CallID;
                a.Num = kept.Num;
                a.Valid = kept.Valid;
                im.NoteValueNotTaken(column, text);
                return true;
            }
            SetFixedText(a.CallID, number);
            a.Num = static_cast<Integer>(number.size());
            a.Valid = number.empty() ? 0 : 1;
        } else if (column == 2) {
            SetFixedText(a.CBName, CutToField(im, column, text, a.CBName));
        }
        return true;
    }
};

// ---- Talk groups and the contact database ------------------------------------------------------------

// Written in column order; kind 5 leaves out an optional column whose flag byte is 0.
struct ContactColumn {
    int number;
    const char* english;  // the title written, or nullptr for the UI text
    long textId;          // the translated title, also accepted
    int flag;             // the ExtendedFlags byte of an optional column, -1 for none
    const NumberColumn* numbers = nullptr;
};
constexpr std::array<ContactColumn, 10> kContactColumns = {{
    {0, nullptr, 10500, -1},
    {1, "Radio ID", 10501, -1, &kDmrId},
    {2, "Callsign", 10506, kExtendedCallSign},
    {3, "Name", 10503, -1},
    {4, "City", 10504, kExtendedCity},
    {5, "State", 10507, kExtendedProv},
    {6, "Country", 10508, kExtendedCountry},
    {7, "Remarks", 10509, kExtendedRemarks},
    {8, nullptr, 10505, -1},
    {9, nullptr, 10502, -1},
}};

// The titles read: the translated ones first, then the English words the export writes.
const WordTable& ContactTitles() {
    static const WordTable titles = [] {
        WordTable t;
        for (const ContactColumn& c : kContactColumns) t.push_back({c.number, {Text(c.textId)}});
        for (const ContactColumn& c : kContactColumns) {
            if (c.english) t.push_back({c.number, {Word(c.english)}});
        }
        return t;
    }();
    return titles;
}

constexpr int kCallTypeColumn = 8;
constexpr int kCallAlertColumn = 9;

std::span<const CodedColumn> ContactCodedColumns() {
    static const WordTable callType = TextsNaming({{20551, 1}, {20552, 2}, {20550, 0}});
    // "Online Tips" is a word of the call alert's in every language.
    static const WordTable callAlert = [] {
        WordTable words = TextsNaming({{20554, 1}, {20557, 2}, {20558, 2}});
        words.push_back({2, {Word("Online Tips")}});
        words.push_back({0, {Text(20553)}});
        return words;
    }();
    static const std::array<CodedColumn, 2> columns = {{{kCallTypeColumn, &callType, 0}, {kCallAlertColumn, &callAlert, 0}}};
    return columns;
}

class ContactCodec final : public ListKindCodec {
public:
    ContactCodec(int kind, const ExtendedFlagBytes* flags) : kind_(kind), flags_(flags) {}

    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        for (const ContactColumn& c : kContactColumns) {
            if (!Written(c)) continue;
            if (c.english) {
                out.Add(std::string_view(c.english));
            } else {
                out.Add(std::u16string_view(t.Get(c.textId)));
            }
        }
    }

    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        const std::span<const ContactData> table = Table(cfg.work);
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        const ContactData& c = table[static_cast<std::size_t>(entry - 1)];
        if (c.Valid <= 0) return false;
        for (const ContactColumn& col : kContactColumns) {
            if (!Written(col)) continue;
            switch (col.number) {
                case 0: out.AddNumber(entry); break;
                case 1: out.AddNumber(c.Code); break;
                case 2: out.Add(TrimFixedView(c.CallSign)); break;
                case 3: out.Add(TrimFixedView(c.Name)); break;
                case 4: out.Add(TrimFixedView(c.City)); break;
                case 5: out.Add(TrimFixedView(c.Prov)); break;
                case 6: out.Add(TrimFixedView(c.Country)); break;
                case 7: out.Add(TrimFixedView(c.Remarks)); break;
                case 8: out.Add(std::u16string_view(t.Get(c.Call_Type == 1 ? 20551 : c.Call_Type == 2 ? 20552 : 20550))); break;
                case 9: {
                    const long id = c.Ring == 1 ? 20554 : c.Ring == 2 ? (c.MyFriend ? 20558 : 20557) : 20553;
                    out.Add(std::u16string_view(t.Get(id)));
                    break;
                }
                default: break;
            }
        }
        return true;
    }

    const WordTable& Titles() const override { return ContactTitles(); }
    std::span<const CodedColumn> CodedColumns() const override { return ContactCodedColumns(); }

    const NumberColumn* ColumnNumbers(int column) const override {
        for (const ContactColumn& c : kContactColumns) {
            if (c.number == column) return c.numbers;
        }
        return nullptr;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const std::span<ContactData> table = Table(im.Staging());
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return false;
        ContactData& c = table[i];
        switch (column) {
            case 1: return ReadDmrId(c, c.Code, text);
            case 2: SetFixedText(c.CallSign, CutToField(im, column, text, c.CallSign)); return true;
            case 3: SetFixedText(c.Name, CutToField(im, column, text, c.Name)); return true;
            case 4: SetFixedText(c.City, CutToField(im, column, text, c.City)); return true;
            case 5: SetFixedText(c.Prov, CutToField(im, column, text, c.Prov)); return true;
            case 6: SetFixedText(c.Country, CutToField(im, column, text, c.Country)); return true;
            case 7: SetFixedText(c.Remarks, CutToField(im, column, text, c.Remarks)); return true;
            case kCallTypeColumn: c.Call_Type = static_cast<Integer>(im.CodedValue(column, text)); return true;
            case kCallAlertColumn: c.Ring = static_cast<Integer>(im.CodedValue(column, text)); return true;
            default: return true;
        }
    }

    // A line without a call-type value leaves the staged one.
    Integer LineCallType(const ListImport& im, long entry) const override {
        if (const std::optional<std::u16string_view> text = im.LineValueOfColumn(kCallTypeColumn)) {
            return static_cast<Integer>(im.WordValue(kCallTypeColumn, *text).value_or(0));
        }
        const std::span<const ContactData> table = Table(im.Staging());
        const auto i = static_cast<std::size_t>(entry - 1);
        return i < table.size() ? table[i].Call_Type : 0;
    }

private:
    bool Written(const ContactColumn& c) const {
        return kind_ != list_kind::TalkGroups || c.flag < 0 || !flags_ ||
               (*flags_)[static_cast<std::size_t>(c.flag)] != 0;
    }
    std::span<const ContactData> Table(const DataSet& d) const {
        if (kind_ == list_kind::TalkGroups) return d.TalkGroupList;
        return d.DigitalContactList;
    }
    std::span<ContactData> Table(DataSet& d) const {
        if (kind_ == list_kind::TalkGroups) return d.TalkGroupList;
        return d.DigitalContactList;
    }

    int kind_;
    const ExtendedFlagBytes* flags_;
};

// ---- Prefabricated messages ---------------------------------------------------------------------------

const std::vector<Column>& SmsColumns() {
    static const std::vector<Column> columns = {{0, {Text(11200)}}, {1, {Text(11204)}}};
    return columns;
}

class SmsCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, SmsColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kSmsEntries) return false;
        const SmsData& s = cfg.work.PrefabSmsList[static_cast<std::size_t>(entry - 1)];
        if (s.Valid <= 0) return false;
        out.AddNumber(entry);
        out.Add(TrimFixedView(s.Context));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(SmsColumns());
        return titles;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kSmsEntries)) return false;
        SmsData& s = im.Staging().PrefabSmsList[i];
        if (column == 1) {
            SetFixedText(s.Context, CutToField(im, column, text, s.Context));
            s.Valid = text.empty() ? 0 : 1;
        }
        return true;
    }
};

// ---- FM channels ------------------------------------------------------------------------------------

// The broadcast band the radio tunes, in the steps of 10 kHz it holds.
constexpr NumberColumn kFmFrequency{76.0, 108.0, 0.01};

const std::vector<Column>& FmColumns() {
    static const std::vector<Column> columns = {
        {0, {Text(11300)}}, {1, {Text(11301)}, Shown::Always, &kFmFrequency}, {2, {Text(11302)}}};
    return columns;
}

class FmCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, FmColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kFmChannels - 1) return false;
        const FMChannelData& f = cfg.work.FMChannelList[static_cast<std::size_t>(entry - 1)];
        if (f.Valid <= 0) return false;
        out.AddNumber(entry);
        out.Add(std::string_view(FormatFixed(f.RxFre, 3)));
        out.Add(std::u16string_view(t.Get(f.Scan == 0 ? 21350 : 21351)));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(FmColumns());
        return titles;
    }
    std::span<const CodedColumn> CodedColumns() const override {
        static const WordTable scan = TextsNaming({{21350, 0}, {21351, 1}});
        static const std::array<CodedColumn, 1> columns = {{{2, &scan, 1}}};
        return columns;
    }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(FmColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kFmChannels - 1)) return false;
        FMChannelData& f = im.Staging().FMChannelList[i];
        if (column == 1) {
            const std::optional<double> v = ParseListNumber(text);
            if (!v) {
                f.Valid = 0;
                return true;
            }
            // The radio tunes the broadcast band only.
            if (FitOf(kFmFrequency, *v) == NumberFit::OutOfRange) return false;
            f.RxFre = *v;
            f.Valid = 1;
        } else if (column == 2) {
            f.Scan = static_cast<Integer>(im.CodedValue(column, text));
        }
        return true;
    }
};

// ---- Receive group lists --------------------------------------------------------------------------------

constexpr int kPerMemberColumns = 14;
// The members' DMR IDs, one a member, joined by "|".
constexpr NumberColumn kMemberIds{kLong.low, kLong.high, 1, nullptr, 0, {}, true};

const std::vector<Column>& RxGroupColumns() {
    static const std::vector<Column> columns = [] {
        std::vector<Column> c = {
            {0, {Text(11500)}},
            {1, {Text(11501)}},
            {2, {Text(11503)}},
            {3, {Text(11503), Word(" "), Text(20510)}, Shown::SameNameOnly, &kMemberIds},
        };
        // The per-member layout, read only: member n's name and its DMR ID.
        for (int n = 1; n <= kPerMemberColumns; ++n) {
            const std::string k = std::to_string(n);
            c.push_back({n + 1, {Text(11516), Word(k)}, Shown::Never});
            c.push_back({n + 1, {Text(11516), Word(" " + k)}, Shown::Never});
            c.push_back({n + 15, {Text(11516), Word(k + " "), Text(20510)}, Shown::Never, &kLong});
            c.push_back({n + 15, {Text(11516), Word(" " + k + " "), Text(20510)}, Shown::Never, &kLong});
        }
        return c;
    }();
    return columns;
}

// What the header of the per-member layout holds, in any language.
const WordTable& PerMemberLayoutMarks() {
    static const WordTable marks = TextsNaming({{11515, 1}});
    return marks;
}

class RxGroupCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration& cfg) const override {
        WriteTitles(out, t, RxGroupColumns(), cfg.SameNameMode > 0);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kRxGroupLists) return false;
        const DataSet& d = cfg.work;
        const RxGroupListData& g = d.RxGroupLists[static_cast<std::size_t>(entry - 1)];
        if (g.Valid <= 0) return false;
        const long count = std::clamp<long>(g.G_Count, 0, kRxGroupMembers);
        const auto member = [&](long k) { return static_cast<long>(g.ContactID[static_cast<std::size_t>(k)]); };
        out.AddNumber(entry);
        out.Add(TrimFixedView(g.G_Name));
        out.Add(std::u16string_view(JoinBars(count, [&](long k) { return GetContactName(d, member(k)); })));
        if (cfg.SameNameMode > 0) {
            out.Add(std::u16string_view(
                JoinBars(count, [&](long k) { return Utf8ToUtf16(std::to_string(GetContactId(d, member(k)))); })));
        }
        return true;
    }
    void NoteHeaderLine(ListImport& im, std::u16string_view line) const override {
        // The program's own mark anywhere in the header, as it always was; another language's only
        // as a whole title, and never as a form that lost its letters: "???" is what any Chinese
        // title of three characters becomes where the code page lacks them.
        const std::u16string own = WordOf(im.Words().TextsOf(0), PerMemberLayoutMarks().front().word);
        bool perMember = !own.empty() && line.find(own) != std::u16string_view::npos;
        ListLineSplitter titles;
        titles.SplitListLine(line);
        const WordLookup& marks = im.Words().Lookup(PerMemberLayoutMarks());
        for (int pos = 0; !perMember && pos < titles.ListLineFieldCount; ++pos) {
            perMember = marks.FindWhole(titles.ListLineFields[static_cast<std::size_t>(pos)]).has_value();
        }
        im.RxGroupListNewLayout = perMember ? 1 : 0;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(RxGroupColumns());
        return titles;
    }
    // The members, in one value or one to a column.
    bool NamesOtherEntries(int column) const override { return column >= 2 && column <= kPerMemberColumns + 1; }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(RxGroupColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kRxGroupLists)) return false;
        RxGroupListData& g = im.Staging().RxGroupLists[i];
        RxGroupMemberRefData& m = im.Refs.ImportRxGroupMemberRefs[i];
        const bool sameName = im.Cfg().SameNameMode > 0;
        if (column == 1) {
            g.G_Name.assign(CutToField(im, column, text, g.G_Name));
            return true;
        }
        if (im.RxGroupListNewLayout) {
            if (column >= 2 && column <= kPerMemberColumns + 1) {
                if (text.empty()) return true;
                g.Valid = 1;
                m.Names[static_cast<std::size_t>(column - 2)].assign(text);
                m.WholeNames = true;
                if (!sameName) g.G_Count = static_cast<Integer>(std::min(g.G_Count + 1, kRxGroupMembers));
                return true;
            }
            if (column >= 16 && column <= kPerMemberColumns + 15 && sameName) {
                const WholeValue v = ReadWholeValue(text, static_cast<long long>(kLong.low), static_cast<long long>(kLong.high));
                if (v.isNumber && !v.value) return false;
                if (!v.value) return true;
                g.Valid = 1;
                m.Ids[static_cast<std::size_t>(column - 16)] = static_cast<Long>(*v.value);
            }
            return true;
        }
        if (column == 2) {
            if (text.empty()) return true;
            g.Valid = 1;
            // Kept whole: the commit tells where each member ends, and counts them (list_import.h).
            m.Cell.emplace(text);
            return true;
        }
        if (column == 3 && sameName) {
            // The IDs of names beyond the list's room go with them.
            std::size_t n = 0;
            const bool ok = ForEachBarPiece(text, [&](std::u16string_view piece) {
                const WholeValue v = ReadWholeValue(piece, static_cast<long long>(kMemberIds.low),
                                                    static_cast<long long>(kMemberIds.high));
                if (!v.value) return false;
                if (FitOf(kMemberIds, *ParseListNumber(piece)) == NumberFit::OffStep) {
                    im.NoteNumberTakenAs(column, piece, Utf8ToUtf16(std::to_string(*v.value)));
                }
                if (n < kRxGroupMembers) m.Ids[n] = static_cast<Long>(*v.value);
                ++n;
                return true;
            });
            if (!ok) return false;
            if (n > 0) g.Valid = 1;
        }
        return true;
    }
};

// ---- Keys -----------------------------------------------------------------------------------------------

// The key files hold the header alone when written; a line read sets the entry of its line number.
// A line is taken whole, as the key editor would store its values, or not at all: the report names
// each value the editor would refuse, and the entry keeps what it held. The values of a line decide
// together, so the columns may stand in any order.

// Report texts of a key line's value not taken (besides a key the radio cannot send, 99042).
constexpr long kNotAKeyId = 99070;
constexpr long kIdOfAnotherAesKey = 99071;
constexpr long kNotTheKeysCount = 99072;
constexpr long kLineNumberOfAnotherAesKey = 99073;

constexpr int kKeyIdColumn = 1;
constexpr int kKeyCountColumn = 2;  // of the AES keys

// Whether the key kind is the AES keys' (else the ARC4 keys'), whose IDs are each one key's.
template <typename Key>
constexpr bool kAes = std::is_same_v<Key, AesKeyData>;
template <typename Key>
constexpr const KeyForm& FormOf() {
    return kAes<Key> ? kAesKeyForm : kArc4KeyForm;
}
template <typename Key>
constexpr int kKeyColumn = kAes<Key> ? 3 : 2;

// A key ID, as a key ID list holds them (and an AES key's digits are counted). A key line is told
// whole by its codec, so its columns have no statement of their own in the table.
constexpr NumberColumn kKeyId = kByte;

// A whole number from 0 to 255 exactly; nullopt for any other text.
std::optional<int> WholeByteOf(std::u16string_view text) {
    const std::optional<double> number = ParseListNumber(text);
    if (!number || FitOf(kKeyId, *number) != NumberFit::Taken) return std::nullopt;
    return static_cast<int>(std::nearbyint(*number));
}

// The line of entry `entry` into `key`, which holds what the entry held (`kept`). The key cell
// empty or missing keeps the entry's key, as an emptied key box does. An ID cell empty is no ID
// (0), unless the line gives a key: its entry then keeps its ID, or takes its line number where
// it has none, so that the key is in use (an AES key's number may yet go to another, FileRead).
// An AES line's count ("num") is the count of the key's digits, which the key gives: one that
// differs is named and the key stored with its own.
template <typename Key>
void ReadKeyLine(ListImport& im, Key& key, const Key& kept, long entry) {
    ListImport::KeyLinesRead& lines = im.KeyLines;
    const auto notTaken = [&](int column, std::u16string_view value, long why) {
        lines.notTaken.push_back({entry, column, std::u16string(value), why});
    };
    const auto given = [&](int column) {
        const std::optional<std::u16string_view> text = im.LineValueOfColumn(column);
        return text && !text->empty() ? text : std::nullopt;
    };
    const std::optional<std::u16string_view> idCell = im.LineValueOfColumn(kKeyIdColumn);
    const std::optional<std::u16string_view> idText = given(kKeyIdColumn);
    const std::optional<std::u16string_view> keyText = given(kKeyColumn<Key>);
    const std::optional<int> id = idText ? WholeByteOf(*idText) : std::nullopt;
    const std::optional<std::u16string> stored = keyText ? KeyAsStored(FormOf<Key>(), *keyText) : std::nullopt;
    if (idText && !id) notTaken(kKeyIdColumn, *idText, kNotAKeyId);
    if (keyText && !stored) notTaken(kKeyColumn<Key>, *keyText, kCodeNotSendable);
    key = kept;
    if ((idText && !id) || (keyText && !stored)) return;
    if (stored) {
        key.Key.assign(*stored);
        if constexpr (kAes<Key>) key.KeyLen = static_cast<Byte>(stored->size());
        key.KeyKnown = 1;
    }
    if (id) {
        key.KeyID = static_cast<Byte>(*id);
    } else if (!stored) {
        if (idCell) key.KeyID = 0;
    } else if (key.KeyID == 0) {
        key.KeyID = static_cast<Byte>(entry);
        lines.numberedByLine.insert(entry);
    }
    if constexpr (kAes<Key>) {
        if (const std::optional<std::u16string_view> count = given(kKeyCountColumn)) {
            const std::optional<int> n = WholeByteOf(*count);
            if (!n || static_cast<std::size_t>(*n) != static_cast<std::size_t>(key.KeyLen)) {
                notTaken(kKeyCountColumn, *count, kNotTheKeysCount);
            }
        }
    }
}

// After the lines of an AES key file: each ID the file gives anew goes to one key. A key that held
// its ID before keeps it; of the lines that give one ID, the first that gives it keeps it, and a
// line that gives none yields the number it took to them; a line whose ID another key keeps is not
// taken, and its entry keeps what it held, which may take the ID from a line before it in turn. A
// line that gave no ID and whose number another key keeps is stored without an ID (0). Then the
// report tells the values not taken, in the order of the lines.
void SettleAesIds(ListImport& im) {
    const auto& before = im.Cfg().work.AesKeyList;
    auto& keys = im.Staging().AesKeyList;
    ListImport::KeyLinesRead& lines = im.KeyLines;
    struct Given {
        long entry;
        int id;
        bool ownNumber;  // the line's number, none given
    };
    std::vector<Given> given;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].KeyID == 0 || keys[i].KeyID == before[i].KeyID) continue;
        const long entry = static_cast<long>(i + 1);
        given.push_back({entry, keys[i].KeyID, lines.numberedByLine.contains(entry)});
    }
    std::stable_partition(given.begin(), given.end(), [](const Given& g) { return !g.ownNumber; });
    const DataSet& staged = std::as_const(im).Staging();
    std::vector<Given> refused;
    std::vector<Given> withoutId;
    for (bool settled = false; !settled;) {
        for (const Given& g : given) keys[static_cast<std::size_t>(g.entry - 1)].KeyID = 0;
        withoutId.clear();
        settled = true;
        for (auto g = given.begin(); g != given.end(); ++g) {
            AesKeyData& key = keys[static_cast<std::size_t>(g->entry - 1)];
            if (!AesIdHeldByAnother(staged, g->entry - 1, g->id)) {
                key.KeyID = static_cast<Byte>(g->id);
            } else if (g->ownNumber) {
                withoutId.push_back(*g);
            } else {
                // What the entry held comes back with its ID: the lines are settled again.
                key = before[static_cast<std::size_t>(g->entry - 1)];
                refused.push_back(*g);
                given.erase(g);
                settled = false;
                break;
            }
        }
    }
    // A line not taken stores no key, with its count or another.
    std::erase_if(lines.notTaken, [&](const ListImport::KeyLinesRead::NotTaken& n) {
        return std::any_of(refused.begin(), refused.end(), [&](const Given& g) { return g.entry == n.entry; });
    });
    for (const Given& g : refused) {
        lines.notTaken.push_back({g.entry, kKeyIdColumn, Utf8ToUtf16(std::to_string(g.id)), kIdOfAnotherAesKey});
    }
    for (const Given& g : withoutId) {
        lines.notTaken.push_back({g.entry, kKeyIdColumn, Utf8ToUtf16(std::to_string(g.id)), kLineNumberOfAnotherAesKey});
    }
}

// The values not taken of the key file's lines, in the order of the lines.
void TellKeyValuesNotTaken(ListImport& im, int kind) {
    std::vector<ListImport::KeyLinesRead::NotTaken>& notTaken = im.KeyLines.notTaken;
    std::stable_sort(notTaken.begin(), notTaken.end(), [](const auto& a, const auto& b) { return a.entry < b.entry; });
    for (const auto& n : notTaken) im.NoteValueNotTaken(kind, n.entry, n.column, n.value, n.why);
    im.KeyLines = {};
}

const std::vector<Column>& AesColumns() {
    static const std::vector<Column> columns = {
        {kKeyIdColumn, {Word("id")}}, {kKeyCountColumn, {Word("num")}}, {kKeyColumn<AesKeyData>, {Word("aeskey")}}};
    return columns;
}
const std::vector<Column>& Arc4Columns() {
    static const std::vector<Column> columns = {{kKeyIdColumn, {Word("id")}},
                                                {kKeyColumn<Arc4KeyData>, {Word("aeskey")}}};
    return columns;
}

class AesKeyCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, AesColumns(), false);
    }
    bool Row(ListRowWriter&, const ListTexts&, const Configuration&, long) const override { return false; }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(AesColumns());
        return titles;
    }
    bool ParseField(ListImport&, long entry, int, std::u16string_view) const override {
        return entry >= 1 && entry <= kAesKeys;
    }
    bool ParseLine(ListImport& im, long entry) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kAesKeys)) return false;
        ReadKeyLine(im, im.Staging().AesKeyList[i], im.Cfg().work.AesKeyList[i], entry);
        return true;
    }
    void FileRead(ListImport& im) const override {
        SettleAesIds(im);
        TellKeyValuesNotTaken(im, list_kind::AesKeys);
    }
};

class Arc4KeyCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, Arc4Columns(), false);
    }
    bool Row(ListRowWriter&, const ListTexts&, const Configuration&, long) const override { return false; }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(Arc4Columns());
        return titles;
    }
    bool ParseField(ListImport&, long entry, int, std::u16string_view) const override {
        return entry >= 1 && entry <= kArc4Keys;
    }
    bool ParseLine(ListImport& im, long entry) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kArc4Keys)) return false;
        ReadKeyLine(im, im.Staging().Arc4KeyList[i], im.Cfg().work.Arc4KeyList[i], entry);
        return true;
    }
    void FileRead(ListImport& im) const override { TellKeyValuesNotTaken(im, list_kind::Arc4Keys); }
};

}  // namespace

const ListKindCodec& RadioIdListCodec() {
    static const RadioIdCodec codec;
    return codec;
}
const ListKindCodec& AddressBookListCodec() {
    static const AddressBookCodec codec;
    return codec;
}
const ListKindCodec& TalkGroupListCodec() {
    static const ContactCodec codec(list_kind::TalkGroups, nullptr);
    return codec;
}
std::unique_ptr<ListKindCodec> MakeTalkGroupListCodec(const ExtendedFlagBytes& flags) {
    return std::make_unique<ContactCodec>(list_kind::TalkGroups, &flags);
}
const ListKindCodec& DigitalContactListCodec() {
    static const ContactCodec codec(list_kind::DigitalContacts, nullptr);
    return codec;
}
const ListKindCodec& PrefabSmsListCodec() {
    static const SmsCodec codec;
    return codec;
}
const ListKindCodec& FmChannelListCodec() {
    static const FmCodec codec;
    return codec;
}
const ListKindCodec& RxGroupListCodec() {
    static const RxGroupCodec codec;
    return codec;
}
const ListKindCodec& AesKeyListCodec() {
    static const AesKeyCodec codec;
    return codec;
}
const ListKindCodec& Arc4KeyListCodec() {
    static const Arc4KeyCodec codec;
    return codec;
}

}  // namespace k230r
