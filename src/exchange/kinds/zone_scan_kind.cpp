// The zone and scan list files. Members, A and B channels and priority channels travel by channel
// name (and, in same-name mode, by both frequencies); the commit finds the channels again.
#include "core/text/numbers.h"
#include "exchange/kinds/kind_table.h"
#include "lists/cell_format.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

using namespace list_columns;

// Seconds in tenths, a byte.
constexpr NumberColumn kScanTime{0, 25.5, 0.1};
// Hidden or not; the byte keeps another.
constexpr NumberColumn kZoneHide{.low = 0, .high = 1, .step = 1, .beyondKept = true};

// Each number is the key that Row and ParseField switch on, while the order of the lines is the
// order in which Row writes the cells. That is why 5 and 6 stand right after 2: they are the
// frequencies of the same members. A new column needs a line here and a case in both methods.
const std::vector<Column>& ZoneColumns() {
    // Built at the first call and kept until the program ends, so references into the table stay
    // good. The codec asks for it again for each row.
    static const std::vector<Column> columns = {
        {0, {Text(10200)}},
        {1, {Text(20211)}},
        {2, {Text(20202)}},
        {5, {Text(20202), Word(" "), Text(99014)}, Shown::SameNameOnly, &kFrequencies},
        {6, {Text(20202), Word(" "), Text(99015)}, Shown::SameNameOnly, &kFrequencies},
        {3, {Text(20221)}},
        {7, {Text(20221), Word(" "), Text(99014)}, Shown::SameNameOnly, &kFrequency},
        {8, {Text(20221), Word(" "), Text(99015)}, Shown::SameNameOnly, &kFrequency},
        {4, {Text(20222)}},
        {9, {Text(20222), Word(" "), Text(99014)}, Shown::SameNameOnly, &kFrequency},
        {10, {Text(20222), Word(" "), Text(99015)}, Shown::SameNameOnly, &kFrequency},
        {11, {Word("Zone Hide ")}, Shown::Always, &kZoneHide},
    };
    return columns;
}

// The frequency columns 12 to 17 each stand next to the name column they belong to: 12 and 13 to
// the members in 2, 14 and 15 to the first priority channel in 5, 16 and 17 to the second in 6.
// Numbers must stay unique within the table, as they choose the case in Row and ParseField.
const std::vector<Column>& ScanColumns() {
    static const std::vector<Column> columns = {
        {0, {Text(10300)}},
        {1, {Text(20301)}},
        {2, {Text(20303)}},
        {12, {Text(20303), Word(" "), Text(99014)}, Shown::SameNameOnly, &kFrequencies},
        {13, {Text(20303), Word(" "), Text(99015)}, Shown::SameNameOnly, &kFrequencies},
        {3, {Text(2402)}},
        {4, {Text(2403)}},
        {5, {Text(2404)}},
        {14, {Text(2404), Word(" "), Text(99014)}, Shown::SameNameOnly, &kFrequency},
        {15, {Text(2404), Word(" "), Text(99015)}, Shown::SameNameOnly, &kFrequency},
        {6, {Text(2405)}},
        {16, {Text(2405), Word(" "), Text(99014)}, Shown::SameNameOnly, &kFrequency},
        {17, {Text(2405), Word(" "), Text(99015)}, Shown::SameNameOnly, &kFrequency},
        {7, {Text(2406)}},
        {8, {Text(2407)}, Shown::Always, &kScanTime},
        {9, {Text(2408)}, Shown::Always, &kScanTime},
        {10, {Text(2409)}, Shown::Always, &kScanTime},
        {11, {Text(2410)}, Shown::Always, &kScanTime},
    };
    return columns;
}

// A member value is kept whole: the commit tells where each member ends (list_import.h).
void KeepMemberCell(std::u16string_view value, std::optional<std::u16string>& cell, Integer& count) {
    // An empty value fills the optional too, so a cell that was read as empty differs from one
    // that was never read.
    cell.emplace(value);
    // With the count at 0 the staged entry has no members of its own; the text in the cell stands
    // for them until the commit.
    count = 0;
}

// The members' frequencies of a column's value, one a piece in the members' order; false when
// more than `slots`. A piece that is no frequency is told and keeps its place (-1, not given): the
// member of that place is looked for without it, and the frequencies after it stay with theirs.
bool ReadMemberFrequencies(ListImport& im, int column, std::u16string_view value, double* frequencies,
                           std::size_t slots, std::vector<LookupCells>& lookups, LookupCells& cell) {
    // The cell as a whole is noted once, and further down each piece is noted again under its own
    // member.
    im.NoteLookupCell(cell, column, value);
    // Counted across the calls of the lambda; n is both the place of the piece and the index it is
    // stored at.
    std::size_t n = 0;
    return ForEachBarPiece(value, [&](std::u16string_view piece) {
        // Checked before anything is stored, because `frequencies` is a bare pointer that knows no
        // length. Pieces stored before the one too many stay stored.
        if (n >= slots) return false;
        // Lookup places 0 and 1 belong to the two single channels (see ReadFrequency), so members
        // begin at 2. The callers pass &RxFre[2] or &TxFre[2] to match: the third piece has n = 2
        // and goes to lookup place 4 and to RxFre[4].
        im.NoteLookupCell(LookupCellsAt(lookups, 2 + n), column, piece);
        const std::optional<double> v = ParseListNumber(piece);
        // Text that gives no number is treated just like a number outside the range, so v is read
        // further down only when it holds a value.
        const NumberFit fit = v ? FitOf(kFrequencies, *v) : NumberFit::OutOfRange;
        if (fit == NumberFit::OutOfRange) {
            im.NotePieceNotTaken(column, piece);
            frequencies[n++] = -1.0;
            return true;
        }
        if (fit == NumberFit::OffStep) {
            im.NoteNumberTakenAs(column, piece, Utf8ToUtf16(FormatFre(NearestStep(kFrequencies, *v))));
        }
        frequencies[n++] = *v;
        return true;
    });
}

// A frequency of the A or B (priority) channel (`slot` 0 or 1); one that is none leaves it not
// given (told).
void ReadFrequency(ListImport& im, int column, std::u16string_view text, double& field, std::vector<LookupCells>& lookups,
                   std::size_t slot) {
    // An empty cell is not noted, so it leaves no lookup cell for this channel.
    if (!text.empty()) im.NoteLookupCell(LookupCellsAt(lookups, slot), column, text);
    const std::optional<double> v = ParseListNumber(text);
    // Without a usable number the field keeps what it held. A number that is in range but off the
    // step is stored as it was read.
    if (v && FitOf(kFrequency, *v) != NumberFit::OutOfRange) field = *v;
}

// Row writes a zone from the working data and ParseField reads one cell at a time into the staging
// data. What needs a channel lookup goes into the zone's ZoneMemberRefData instead, where place 0
// is the A channel, place 1 the B channel and the members follow from 2.
class ZoneCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration& cfg) const override {
        // Row asks the same SameNameMode > 0 for its cells; the two tests must agree or titles and
        // cells no longer line up.
        WriteTitles(out, t, ZoneColumns(), cfg.SameNameMode > 0);
    }

    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        // Entries count from 1, so entry 1 is ZoneList[0].
        if (entry < 1 || entry > kZones) return false;
        const DataSet& d = cfg.work;
        const ZoneData& z = d.ZoneList[static_cast<std::size_t>(entry - 1)];
        // No row is written for a zone that is not valid; ParseField makes one such by reading an
        // empty name.
        if (z.Valid <= 0) return false;
        // The stored count is not relied on: a negative one gives no members and one too large
        // stops at kZoneMembers, so `member` stays inside CH_Index.
        const long count = std::clamp<long>(z.CHs, 0, kZoneMembers);
        const auto member = [&](long i) { return static_cast<long>(z.CH_Index[static_cast<std::size_t>(i)]); };
        for (const Column& c : ZoneColumns()) {
            if (!IsWritten(c, cfg.SameNameMode > 0)) continue;
            switch (c.number) {
                case 0: out.AddNumber(entry); break;
                case 1: out.Add(TrimFixedView(z.ZoneName)); break;
                // Columns 2, 5 and 6 go through the same count in the same order, so piece i of
                // each belongs to the same member. Reading pairs them again by place alone.
                case 2: out.Add(std::u16string_view(JoinBars(count, [&](long i) { return GetChannelName(d, member(i), u""); }))); break;
                case 5:
                    out.Add(std::u16string_view(
                        JoinBars(count, [&](long i) { return Utf8ToUtf16(GetChannelRxFreText(d, member(i))); })));
                    break;
                case 6:
                    out.Add(std::u16string_view(
                        JoinBars(count, [&](long i) { return Utf8ToUtf16(GetChannelTxFreText(d, member(i))); })));
                    break;
                case 3: out.Add(std::u16string_view(GetChannelName(d, z.CurWorkCH, u""))); break;
                case 7: out.Add(std::string_view(GetChannelRxFreText(d, z.CurWorkCH))); break;
                case 8: out.Add(std::string_view(GetChannelTxFreText(d, z.CurWorkCH))); break;
                case 4: out.Add(std::u16string_view(GetChannelName(d, z.CurWorkCH_Sub, u""))); break;
                case 9: out.Add(std::string_view(GetChannelRxFreText(d, z.CurWorkCH_Sub))); break;
                case 10: out.Add(std::string_view(GetChannelTxFreText(d, z.CurWorkCH_Sub))); break;
                case 11: out.AddNumber(z.ZoneHide); break;
                // A column without a case still gets an empty cell, which keeps the cells after it
                // under their titles.
                default: out.Add(std::u16string_view()); break;
            }
        }
        return true;
    }

    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(ZoneColumns());
        return titles;
    }

    // The members, the A and the B channel.
    bool NamesOtherEntries(int column) const override { return column >= 2 && column <= 4; }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(ZoneColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        // One test covers both ends: entry 0 gives -1, which becomes a huge unsigned value and
        // fails like an entry above kZones.
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kZones)) return false;
        ZoneData& z = im.Staging().ZoneList[i];
        ZoneMemberRefData& m = im.Refs.ImportZoneMemberRefs[i];
        switch (column) {
            case 1:
                z.ZoneName.assign(CutToField(im, column, text, z.ZoneName));
                // The name decides whether the zone exists: an empty one clears Valid, whatever
                // the other columns of the row bring.
                z.Valid = text.empty() ? 0 : 1;
                return true;
            case 2: KeepMemberCell(text, m.Cell, z.CHs); return true;
            // More than kZoneMembers pieces give false, which is passed on as the result for this
            // cell.
            case 5: return ReadMemberFrequencies(im, column, text, &m.RxFre[2], kZoneMembers, m.Lookups, m.MemberFrequencyCells);
            case 6: return ReadMemberFrequencies(im, column, text, &m.TxFre[2], kZoneMembers, m.Lookups, m.MemberFrequencyCells);
            // Only the text is kept; no channel is looked up here, so CurWorkCH and CurWorkCH_Sub
            // are not touched by this method.
            case 3: m.Names[0].assign(text); return true;
            case 4: m.Names[1].assign(text); return true;
            // Receive and transmit frequency share lookup place 0, since both serve to find the
            // same channel.
            case 7: ReadFrequency(im, column, text, m.RxFre[0], m.Lookups, 0); return true;
            case 8: ReadFrequency(im, column, text, m.TxFre[0], m.Lookups, 0); return true;
            case 9: ReadFrequency(im, column, text, m.RxFre[1], m.Lookups, 1); return true;
            case 10: ReadFrequency(im, column, text, m.TxFre[1], m.Lookups, 1); return true;
            // Checked against kByte and not against the 0 to 1 of kZoneHide, in keeping with that
            // column's beyondKept.
            case 11: return ReadWhole(z.ZoneHide, text, kByte);
            // Column 0, the entry number, ends here: it is accepted and changes nothing, as the
            // entry is already given by the caller.
            default: return true;
        }
    }
};

// ---- Scan lists ------------------------------------------------------------------------------

// The words of the scan-list value table, each with its value; the last one of each column is
// the one any other value writes and any other text reads.
const WordTable& PriorityWords() {
    // The 0 line must stay last, since WrittenWord falls back on the last line. A stored 9, for
    // example, is written with the word of 0.
    static const WordTable words = {
        {1, {Text(2403), Word("1")}},
        {2, {Text(2403), Word("2")}},
        {3, {Text(2403), Word("1 + "), Text(2403), Word("2")}},
        {0, {Text(2430)}},
    };
    return words;
}
const WordTable& RevertWords() {
    // Here too 0 stands last on purpose, so a stored 8 or more is written as Text(2432). Sorting
    // the lines by value would make 7 the fallback.
    static const WordTable words = {
        {1, {Text(2432), Word(" + "), Text(2433)}},
        {2, {Text(2403), Word("1")}},
        {3, {Text(2403), Word("2")}},
        {4, {Text(2434)}},
        {5, {Text(2435)}},
        {6, {Text(2403), Word("1 + "), Text(2433)}},
        {7, {Text(2403), Word("2 + "), Text(2433)}},
        {0, {Text(2432)}},
    };
    return words;
}
const WordTable& ScanModeWords() {
    static const WordTable words = TextsNaming({{2431, 1}, {2430, 0}});
    return words;
}

// The word a value writes: its own, or that of the value any other gives (the table's last).
std::u16string WrittenWord(const ListTexts& t, const WordTable& words, int value) {
    for (const NamedValue& named : words) {
        if (named.value == value) return WordOf(t, named.word);
    }
    // back() needs a table with at least one line, which the three tables above have.
    return WordOf(t, words.back().word);
}

// 35 gives "3.5"; the single decimal also hides the small error of multiplying by 0.1. ReadTime is
// the way back.
std::string TimeText(Byte tenths) { return FormatFixed(tenths * 0.1, 1); }

// Time rule: tenths of a second, rounded (halves to even); outside a byte a read error.
bool ReadTime(Byte& field, std::u16string_view text) {
    const std::optional<double> v = ParseListNumber(text);
    // Text that is no number is not an error: the field keeps its value and the cell counts as
    // read.
    if (!v) return true;
    // This must come before the cast: only 0 to 25.5 gets through, which is 0 to 255 tenths and
    // fits the byte. A 30 is refused.
    if (FitOf(kScanTime, *v) == NumberFit::OutOfRange) return false;
    // 3.5 becomes 35. A half goes to the even neighbour under the default rounding mode: 1.25 is
    // 12.5 steps and is stored as 12.
    field = static_cast<Byte>(std::nearbyint(InSteps(kScanTime, *v)));
    return true;
}

// Built like ZoneCodec, with the two priority channels in places 0 and 1 of the ScanMemberRefData.
// In addition it has columns whose values are written as words, and times in tenths of a second.
class ScanCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration& cfg) const override {
        WriteTitles(out, t, ScanColumns(), cfg.SameNameMode > 0);
    }

    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kScanLists) return false;
        const DataSet& d = cfg.work;
        const ScanListData& l = d.ScanLists[static_cast<std::size_t>(entry - 1)];
        if (l.Valid <= 0) return false;
        const ScanSettingsData& s = l.ScanSet;
        // Keeps `member` inside CH_Index whatever count is stored.
        const long count = std::clamp<long>(l.CHs, 0, kScanMembers);
        const auto member = [&](long i) { return static_cast<long>(l.CH_Index[static_cast<std::size_t>(i)]); };
        // A priority value below 2 names no channel by index, so its frequency cell is empty. From
        // 2 on the channel index is the value less 2: a stored 5 means index 3.
        const auto priorityRx = [&](Integer v) { return v >= 2 ? GetChannelRxFreText(d, v - 2) : std::string(); };
        const auto priorityTx = [&](Integer v) { return v >= 2 ? GetChannelTxFreText(d, v - 2) : std::string(); };
        for (const Column& c : ScanColumns()) {
            if (!IsWritten(c, cfg.SameNameMode > 0)) continue;
            switch (c.number) {
                case 0: out.AddNumber(entry); break;
                case 1: out.Add(TrimFixedView(l.Name)); break;
                case 2: out.Add(std::u16string_view(JoinBars(count, [&](long i) { return GetChannelName(d, member(i), u""); }))); break;
                case 12:
                    out.Add(std::u16string_view(
                        JoinBars(count, [&](long i) { return Utf8ToUtf16(GetChannelRxFreText(d, member(i))); })));
                    break;
                case 13:
                    out.Add(std::u16string_view(
                        JoinBars(count, [&](long i) { return Utf8ToUtf16(GetChannelTxFreText(d, member(i))); })));
                    break;
                case 3: out.Add(std::u16string_view(WrittenWord(t, ScanModeWords(), s.Scn_Mode))); break;
                case 4: out.Add(std::u16string_view(WrittenWord(t, PriorityWords(), s.Scn_PriorityCh))); break;
                // The stored value is passed as it is, without taking off 2, because the values
                // below 2 have a text as well. That text depends on the language, unlike a channel
                // name.
                case 5: out.Add(std::u16string_view(GetScanChannelText(d, t.Language(), s.Scn_PriorityCH1, u""))); break;
                case 14: out.Add(std::string_view(priorityRx(s.Scn_PriorityCH1))); break;
                case 15: out.Add(std::string_view(priorityTx(s.Scn_PriorityCH1))); break;
                case 6: out.Add(std::u16string_view(GetScanChannelText(d, t.Language(), s.Scn_PriorityCH2, u""))); break;
                case 16: out.Add(std::string_view(priorityRx(s.Scn_PriorityCH2))); break;
                case 17: out.Add(std::string_view(priorityTx(s.Scn_PriorityCH2))); break;
                case 7: out.Add(std::u16string_view(WrittenWord(t, RevertWords(), s.Scn_RevertCh))); break;
                case 8: out.Add(std::string_view(TimeText(s.Scn_LookBackTimeA))); break;
                case 9: out.Add(std::string_view(TimeText(s.Scn_LookBackTimeB))); break;
                case 10: out.Add(std::string_view(TimeText(s.Scn_DropoutDelay))); break;
                case 11: out.Add(std::string_view(TimeText(s.Scn_DwellTime))); break;
                default: out.Add(std::u16string_view()); break;
            }
        }
        return true;
    }

    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(ScanColumns());
        return titles;
    }
    std::span<const CodedColumn> CodedColumns() const override {
        // These are the columns ParseField reads with CodedValue, and the tables are those Row
        // writes with, so both directions use the same words. The array is static because the span
        // returned does not own it.
        static const std::array<CodedColumn, 3> columns = {
            {{3, &ScanModeWords(), 0}, {4, &PriorityWords(), 0}, {7, &RevertWords(), 0}}};
        return columns;
    }
    // The priority channels: a channel's name, none or the selected channel.
    const WordTable* WordsBesideNames(int column) const override {
        // Columns 5 and 6 can hold either a channel name or one of these words; the other columns
        // get no table.
        return column == 5 || column == 6 ? &PriorityChannelWords() : nullptr;
    }
    // The members and the priority channels.
    bool NamesOtherEntries(int column) const override { return column == 2 || column == 5 || column == 6; }

    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(ScanColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        // Entry 0 wraps to a huge value and is refused together with those above kScanLists.
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kScanLists)) return false;
        ScanListData& l = im.Staging().ScanLists[i];
        ScanSettingsData& s = l.ScanSet;
        ScanMemberRefData& m = im.Refs.ImportScanMemberRefs[i];
        switch (column) {
            case 1:
                l.Name.assign(CutToField(im, column, text, l.Name));
                // As with zones, an empty name makes the list invalid, and Row then leaves it out.
                l.Valid = text.empty() ? 0 : 1;
                return true;
            case 2: KeepMemberCell(text, m.Cell, l.CHs); return true;
            // As in the zone codec, members start at place 2, behind the two priority channels.
            case 12: return ReadMemberFrequencies(im, column, text, &m.RxFre[2], kScanMembers, m.Lookups, m.MemberFrequencyCells);
            case 13: return ReadMemberFrequencies(im, column, text, &m.TxFre[2], kScanMembers, m.Lookups, m.MemberFrequencyCells);
            // The column number picks the word table, so it must be listed in CodedColumns. These
            // cells do not fail here, whatever the text.
            case 3: s.Scn_Mode = static_cast<Byte>(im.CodedValue(column, text)); return true;
            case 4: s.Scn_PriorityCh = static_cast<Byte>(im.CodedValue(column, text)); return true;
            // Kept as text even when it is one of the words beside the names; Scn_PriorityCH1 is
            // not set here.
            case 5: m.Names[0].assign(text); return true;
            case 14: ReadFrequency(im, column, text, m.RxFre[0], m.Lookups, 0); return true;
            case 15: ReadFrequency(im, column, text, m.TxFre[0], m.Lookups, 0); return true;
            case 6: m.Names[1].assign(text); return true;
            case 16: ReadFrequency(im, column, text, m.RxFre[1], m.Lookups, 1); return true;
            case 17: ReadFrequency(im, column, text, m.TxFre[1], m.Lookups, 1); return true;
            case 7: s.Scn_RevertCh = static_cast<Byte>(im.CodedValue(column, text)); return true;
            // For the four times a number out of range makes the cell fail, while text that is no
            // number leaves the old time standing.
            case 8: return ReadTime(s.Scn_LookBackTimeA, text);
            case 9: return ReadTime(s.Scn_LookBackTimeB, text);
            case 10: return ReadTime(s.Scn_DropoutDelay, text);
            case 11: return ReadTime(s.Scn_DwellTime, text);
            default: return true;
        }
    }
};

}  // namespace

// One shared object, made at the first call. The codec has no fields of its own, so every caller
// can use the same one, and the reference stays good until the program ends.
const ListKindCodec& ZoneListCodec() {
    static const ZoneCodec codec;
    return codec;
}

const ListKindCodec& ScanListCodec() {
    static const ScanCodec codec;
    return codec;
}

}  // namespace k230r
