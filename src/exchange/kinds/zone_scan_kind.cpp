// The zone and scan list files. Members, A and B channels and priority channels travel by channel
// name (and, in same-name mode, by both frequencies); the commit finds the channels again.
#include "core/text/numbers.h"
#include "exchange/kinds/kind_table.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

using namespace list_columns;

const std::vector<Column>& ZoneColumns() {
    static const std::vector<Column> columns = {
        {0, {Text(10200)}},
        {1, {Text(20211)}},
        {2, {Text(20202)}},
        {5, {Text(20202), Word(" "), Text(99014)}, Shown::SameNameOnly},
        {6, {Text(20202), Word(" "), Text(99015)}, Shown::SameNameOnly},
        {3, {Text(20221)}},
        {7, {Text(20221), Word(" "), Text(99014)}, Shown::SameNameOnly},
        {8, {Text(20221), Word(" "), Text(99015)}, Shown::SameNameOnly},
        {4, {Text(20222)}},
        {9, {Text(20222), Word(" "), Text(99014)}, Shown::SameNameOnly},
        {10, {Text(20222), Word(" "), Text(99015)}, Shown::SameNameOnly},
        {11, {Word("Zone Hide ")}},
    };
    return columns;
}

const std::vector<Column>& ScanColumns() {
    static const std::vector<Column> columns = {
        {0, {Text(10300)}},
        {1, {Text(20301)}},
        {2, {Text(20303)}},
        {12, {Text(20303), Word(" "), Text(99014)}, Shown::SameNameOnly},
        {13, {Text(20303), Word(" "), Text(99015)}, Shown::SameNameOnly},
        {3, {Text(2402)}},
        {4, {Text(2403)}},
        {5, {Text(2404)}},
        {14, {Text(2404), Word(" "), Text(99014)}, Shown::SameNameOnly},
        {15, {Text(2404), Word(" "), Text(99015)}, Shown::SameNameOnly},
        {6, {Text(2405)}},
        {16, {Text(2405), Word(" "), Text(99014)}, Shown::SameNameOnly},
        {17, {Text(2405), Word(" "), Text(99015)}, Shown::SameNameOnly},
        {7, {Text(2406)}},
        {8, {Text(2407)}},
        {9, {Text(2408)}},
        {10, {Text(2409)}},
        {11, {Text(2410)}},
    };
    return columns;
}

// A member value is kept whole: the commit tells where each member ends (list_import.h).
void KeepMemberCell(std::u16string_view value, std::optional<std::u16string>& cell, Integer& count) {
    cell.emplace(value);
    count = 0;
}

// The numbers among the pieces, in order; false when more than `slots`.
bool ReadMemberFrequencies(std::u16string_view value, double* frequencies, std::size_t slots) {
    std::size_t n = 0;
    return ForEachBarPiece(value, [&](std::u16string_view piece) {
        const std::optional<double> v = ParseListNumber(piece);
        if (!v) return true;
        if (n >= slots) return false;
        frequencies[n++] = *v;
        return true;
    });
}

void ReadFrequency(double& field, std::u16string_view text) {
    if (const std::optional<double> v = ParseListNumber(text)) field = *v;
}

class ZoneCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration& cfg) const override {
        WriteTitles(out, t, ZoneColumns(), cfg.SameNameMode > 0);
    }

    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kZones) return false;
        const DataSet& d = cfg.work;
        const ZoneData& z = d.ZoneList[static_cast<std::size_t>(entry - 1)];
        if (z.Valid <= 0) return false;
        const long count = std::clamp<long>(z.CHs, 0, kZoneMembers);
        const auto member = [&](long i) { return static_cast<long>(z.CH_Index[static_cast<std::size_t>(i)]); };
        for (const Column& c : ZoneColumns()) {
            if (!IsWritten(c, cfg.SameNameMode > 0)) continue;
            switch (c.number) {
                case 0: out.AddNumber(entry); break;
                case 1: out.Add(TrimFixedView(z.ZoneName)); break;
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
                default: out.Add(std::u16string_view()); break;
            }
        }
        return true;
    }

    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(ZoneColumns());
        return titles;
    }

    std::optional<NumberRange> NumbersTaken(int column) const override {
        if (column >= 7 && column <= 10) return NumberRange{0, 999.99999, false};
        if (column == 11) return NumberRange{0, 255};
        return std::nullopt;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kZones)) return false;
        ZoneData& z = im.Staging().ZoneList[i];
        ZoneMemberRefData& m = im.Refs.ImportZoneMemberRefs[i];
        switch (column) {
            case 1:
                z.ZoneName.assign(CutToField(im, column, text, z.ZoneName));
                z.Valid = text.empty() ? 0 : 1;
                return true;
            case 2: KeepMemberCell(text, m.Cell, z.CHs); return true;
            case 5: return ReadMemberFrequencies(text, &m.RxFre[2], kZoneMembers);
            case 6: return ReadMemberFrequencies(text, &m.TxFre[2], kZoneMembers);
            case 3: m.Names[0].assign(text); return true;
            case 4: m.Names[1].assign(text); return true;
            case 7: ReadFrequency(m.RxFre[0], text); return true;
            case 8: ReadFrequency(m.TxFre[0], text); return true;
            case 9: ReadFrequency(m.RxFre[1], text); return true;
            case 10: ReadFrequency(m.TxFre[1], text); return true;
            case 11: return ReadWhole(z.ZoneHide, text, 0, 255);
            default: return true;
        }
    }
};

// ---- Scan lists ------------------------------------------------------------------------------

// The words of the scan-list value table, each with its value; the last one of each column is
// the one any other value writes and any other text reads.
const WordTable& PriorityWords() {
    static const WordTable words = {
        {1, {Text(2403), Word("1")}},
        {2, {Text(2403), Word("2")}},
        {3, {Text(2403), Word("1 + "), Text(2403), Word("2")}},
        {0, {Text(2430)}},
    };
    return words;
}
const WordTable& RevertWords() {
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
    return WordOf(t, words.back().word);
}

std::string TimeText(Byte tenths) { return FormatFixed(tenths * 0.1, 1); }

// Time rule: tenths of a second, rounded (halves to even); outside a byte a read error.
bool ReadTime(Byte& field, std::u16string_view text) {
    const std::optional<double> v = ParseListNumber(text);
    if (!v) return true;
    const std::optional<long long> tenths = WholeInRange(*v * 10, 0, 255);
    if (!tenths) return false;
    field = static_cast<Byte>(*tenths);
    return true;
}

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
        const long count = std::clamp<long>(l.CHs, 0, kScanMembers);
        const auto member = [&](long i) { return static_cast<long>(l.CH_Index[static_cast<std::size_t>(i)]); };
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
        static const std::array<CodedColumn, 3> columns = {
            {{3, &ScanModeWords(), 0}, {4, &PriorityWords(), 0}, {7, &RevertWords(), 0}}};
        return columns;
    }

    std::optional<NumberRange> NumbersTaken(int column) const override {
        if (column >= 14 && column <= 17) return NumberRange{0, 999.99999, false};
        // Seconds in tenths, a byte.
        if (column >= 8 && column <= 11) return NumberRange{0, 25.5, false};
        return std::nullopt;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kScanLists)) return false;
        ScanListData& l = im.Staging().ScanLists[i];
        ScanSettingsData& s = l.ScanSet;
        ScanMemberRefData& m = im.Refs.ImportScanMemberRefs[i];
        switch (column) {
            case 1:
                l.Name.assign(CutToField(im, column, text, l.Name));
                l.Valid = text.empty() ? 0 : 1;
                return true;
            case 2: KeepMemberCell(text, m.Cell, l.CHs); return true;
            case 12: return ReadMemberFrequencies(text, &m.RxFre[2], kScanMembers);
            case 13: return ReadMemberFrequencies(text, &m.TxFre[2], kScanMembers);
            case 3: s.Scn_Mode = static_cast<Byte>(im.CodedValue(column, text)); return true;
            case 4: s.Scn_PriorityCh = static_cast<Byte>(im.CodedValue(column, text)); return true;
            case 5: m.Names[0].assign(text); return true;
            case 14: ReadFrequency(m.RxFre[0], text); return true;
            case 15: ReadFrequency(m.TxFre[0], text); return true;
            case 6: m.Names[1].assign(text); return true;
            case 16: ReadFrequency(m.RxFre[1], text); return true;
            case 17: ReadFrequency(m.TxFre[1], text); return true;
            case 7: s.Scn_RevertCh = static_cast<Byte>(im.CodedValue(column, text)); return true;
            case 8: return ReadTime(s.Scn_LookBackTimeA, text);
            case 9: return ReadTime(s.Scn_LookBackTimeB, text);
            case 10: return ReadTime(s.Scn_DropoutDelay, text);
            case 11: return ReadTime(s.Scn_DwellTime, text);
            default: return true;
        }
    }
};

}  // namespace

const ListKindCodec& ZoneListCodec() {
    static const ZoneCodec codec;
    return codec;
}

const ListKindCodec& ScanListCodec() {
    static const ScanCodec codec;
    return codec;
}

}  // namespace k230r
