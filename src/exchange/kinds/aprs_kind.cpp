// The APRS settings list file: one header line and one line of 176 values, without an entry
// number. Every number column must hold a number its field can take.
#include <climits>
#include <functional>
#include <variant>

#include "core/text/numbers.h"
#include "exchange/kinds/kind_table.h"

namespace k230r {

namespace {

using namespace list_columns;

constexpr int kAprsColumns = 176;
constexpr int kReportChannels = 8;
constexpr int kFilterEntries = 32;
constexpr long long kMaxTalkGroup = 16777215;

const std::vector<Column>& AprsColumns() {
    static const std::vector<Column> columns = [] {
        std::vector<Column> c = {
            {1, {Text(29935)}},        {2, {Text(29936)}},       {3, {Text(29953)}},
            {4, {Text(29938)}},        {5, {Word("LatiDegree")}}, {6, {Word("LatiMinInt")}},
            {7, {Word("LatiMinMark")}}, {8, {Text(29947)}},       {9, {Word("LongtiDegree")}},
            {10, {Word("LongtiMinInt")}}, {11, {Word("LongtiMinMark")}}, {12, {Text(29948)}},
        };
        for (int k = 1; k <= kReportChannels; ++k) {
            const int first = 13 + 4 * (k - 1);
            const std::string n = std::to_string(k);
            c.push_back({first, {Word("channel" + n)}});
            c.push_back({first + 1, {Word("slot" + n)}});
            c.push_back({first + 2, {Word("Aprs Tg" + n)}});
            c.push_back({first + 3, {Word("Call Type" + n)}});
        }
        constexpr std::array<long, 19> kMiddle = {29916, 29952, 29954, 29937, 29906, 29943, 29907,
                                                  29944, 29909, 29910, 29908, 29911, 29905, 29931,
                                                  29932, 29933, 29934, 29946, 29945};
        for (std::size_t j = 0; j < kMiddle.size(); ++j) c.push_back({45 + static_cast<int>(j), {Text(kMiddle[j])}});
        for (int k = 1; k <= kFilterEntries; ++k) {
            const int first = 64 + 3 * (k - 1);
            const std::string n = std::to_string(k);
            c.push_back({first, {Text(2999715), Word(n)}});
            c.push_back({first + 1, {Text(2999716), Word(n)}});
            c.push_back({first + 2, {Text(2999717), Word(n)}});
        }
        for (int j = 0; j < 8; ++j) c.push_back({160 + j, {Text(2999722 + j)}});
        c.push_back({168, {Text(2999730)}});
        for (int j = 0; j < 8; ++j) c.push_back({169 + j, {Text(29917), Word(std::to_string(j))}});
        return c;
    }();
    return columns;
}

// The field a column carries, with the range a number must fit.
struct WholeField {
    std::variant<Integer*, Byte*, Long*> field;
    long long low, high;
    int divisor = 1;  // the file shows the field times this
};
struct TextField {
    std::u16string_view current;
    std::size_t length;
    std::function<void(std::u16string_view)> assign;
};
using AprsField = std::variant<std::monostate, WholeField, Double*, TextField>;

template <std::size_t N>
TextField TextOf(FixedText<N>& f) {
    return {TrimFixedView(f), N, [&f](std::u16string_view v) { f.assign(v); }};
}
WholeField Short(Integer& f) { return {&f, SHRT_MIN, SHRT_MAX}; }
WholeField Octet(Byte& f) { return {&f, 0, 255}; }

AprsField FieldOf(AprsSettingsData& a, int column) {
    if (column >= 13 && column <= 44) {
        const auto k = static_cast<std::size_t>((column - 13) / 4);
        switch ((column - 13) % 4) {
            case 0: return Short(a.DigiUpChan[k]);
            case 1: return Octet(a.DigiAprsSlot[k]);
            case 2: return WholeField{&a.DigiUpTalkGroup[k], 0, kMaxTalkGroup};
            default: return Octet(a.DigiUpCallType[k]);
        }
    }
    if (column >= 64 && column <= 159) {
        AprsFilterData& f = a.RxFilter[static_cast<std::size_t>((column - 64) / 3)];
        switch ((column - 64) % 3) {
            case 0: return Short(f.RxAllow);
            case 1: return TextOf(f.CallSign);
            default: return Short(f.Ssid);
        }
    }
    if (column >= 160 && column <= 168) {
        Byte* const switches[] = {&a.RxPosition, &a.RxMicE,       &a.RxObject,         &a.RxItem,  &a.RxMessage,
                                  &a.RxWxReport, &a.RxNmeaReport, &a.RxStatusReport, &a.RxOther};
        return Octet(*switches[column - 160]);
    }
    if (column >= 169 && column <= 176) return &a.AnaTxFreq[static_cast<std::size_t>(column - 169)];
    switch (column) {
        case 1: return Short(a.AprsTxSpace);
        case 2: return Short(a.AprsFixTime);
        case 3: return Octet(a.AprsRoamSet);
        case 4: return Short(a.FixPoinsion);
        case 5: return Short(a.LatiDegree);
        case 6: return Short(a.LatiMinInt);
        case 7: return Short(a.LatiMinMark);
        case 8: return Short(a.LatiKind);
        case 9: return Short(a.LongtiDegree);
        case 10: return Short(a.LongtiMinInt);
        case 11: return Short(a.LongtiMinMark);
        case 12: return Short(a.LongtiKind);
        case 45: return WholeField{&a.DigiUpId, INT32_MIN, INT32_MAX};
        case 46: return Octet(a.DigiUpAttr);
        case 47: return Octet(a.DigiRepActivation);
        case 48: return Short(a.AprsBeep);
        case 49: return TextOf(a.DestAdd);
        case 50: return Short(a.DestId);
        case 51: return TextOf(a.SourceAdd);
        case 52: return Short(a.SourceId);
        case 53: return TextOf(a.GpsTable);
        case 54: return TextOf(a.GpsIcon);
        case 55: return TextOf(a.GateAdd);
        case 56: return TextOf(a.AprsTxText);
        case 57: return &a.AprsTxFreq;
        case 58: return WholeField{&a.AprsTxDelay, SHRT_MIN, SHRT_MAX, 20};
        case 59: return Short(a.AprsTxCdt);
        case 60: return Short(a.AprsCtc);
        case 61: return Short(a.AprsDcs);
        case 62: return WholeField{&a.AprsPrewave, 0, 255, 10};
        case 63: return Octet(a.AprsTxPower);
        default: return std::monostate{};
    }
}

long long ValueOf(const WholeField& w) {
    return std::visit([](auto* p) { return static_cast<long long>(*p); }, w.field);
}

class AprsCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, AprsColumns(), false);
    }

    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry != 1) return false;
        // Read through the same table as the import writes; nothing is changed.
        AprsSettingsData a = cfg.work.AprsSettings;
        for (int column = 1; column <= kAprsColumns; ++column) {
            const AprsField f = FieldOf(a, column);
            if (const auto* w = std::get_if<WholeField>(&f)) {
                out.AddNumber(ValueOf(*w) * w->divisor);
            } else if (const auto* d = std::get_if<Double*>(&f)) {
                out.Add(std::string_view(FormatShortDouble(**d)));
            } else if (const auto* s = std::get_if<TextField>(&f)) {
                out.Add(s->current);
            } else {
                out.Add(std::u16string_view());
            }
        }
        return true;
    }

    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(AprsColumns());
        return titles;
    }

    std::optional<NumberRange> NumbersTaken(int column) const override {
        AprsSettingsData any{};
        const AprsField f = FieldOf(any, column);
        if (const auto* w = std::get_if<WholeField>(&f)) {
            return NumberRange{static_cast<double>(w->low * w->divisor), static_cast<double>(w->high * w->divisor)};
        }
        return std::nullopt;
    }

    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        if (entry != 1) return false;
        const AprsField f = FieldOf(im.Staging().AprsSettings, column);
        if (const auto* w = std::get_if<WholeField>(&f)) {
            const std::optional<double> v = ParseListNumber(text);
            if (!v) return false;
            std::optional<long long> whole = WholeInRange(*v, w->divisor == 1 ? w->low : SHRT_MIN,
                                                          w->divisor == 1 ? w->high : SHRT_MAX);
            if (whole && w->divisor != 1) whole = WholeInRange(static_cast<double>(*whole) / w->divisor, w->low, w->high);
            if (!whole) return false;
            std::visit([&](auto* p) { *p = static_cast<std::remove_reference_t<decltype(*p)>>(*whole); }, w->field);
        } else if (const auto* d = std::get_if<Double*>(&f)) {
            const std::optional<double> v = ParseListNumber(text);
            if (!v) return false;
            **d = *v;
        } else if (const auto* s = std::get_if<TextField>(&f)) {
            s->assign(CutToField(im, column, TrimFixedView(text), s->length));
        }
        return true;
    }
};

}  // namespace

const ListKindCodec& AprsSettingsListCodec() {
    static const AprsCodec codec;
    return codec;
}

}  // namespace k230r
