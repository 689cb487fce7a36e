// The APRS settings list file: one header line and one line of 176 values, without an entry
// number. Every number column must hold a number its field can take.
#include <climits>
#include <functional>
#include <variant>

#include "core/model/bands.h"
#include "core/model/freq_codec.h"
#include "core/text/numbers.h"
#include "exchange/kinds/kind_table.h"

namespace k230r {

namespace {

using namespace list_columns;

// The columns fall into runs: 12 position settings, 8 report channels of 4, 19 single settings, 32
// filter entries of 3, 9 switches and 8 frequencies, 176 in all. AprsColumns and FieldOf both
// spell out these runs, so a change to one must be made in the other.
constexpr int kAprsColumns = 176;
constexpr int kReportChannels = 8;
constexpr int kFilterEntries = 32;
// 2^24 - 1, the largest number 24 bits hold.
constexpr long long kMaxTalkGroup = 16777215;

const std::vector<Column>& AprsColumns() {
    static const std::vector<Column> columns = [] {
        std::vector<Column> c = {
            {1, {Text(29935)}},        {2, {Text(29936)}},       {3, {Text(29953)}},
            {4, {Text(29938)}},        {5, {Word("LatiDegree")}}, {6, {Word("LatiMinInt")}},
            {7, {Word("LatiMinMark")}}, {8, {Text(29947)}},       {9, {Word("LongtiDegree")}},
            {10, {Word("LongtiMinInt")}}, {11, {Word("LongtiMinMark")}}, {12, {Text(29948)}},
        };
        // Report channel k takes four columns from 13 + 4 * (k - 1): 13 to 16 for the first, 41 to
        // 44 for the eighth. FieldOf undoes this sum to find the array element.
        for (int k = 1; k <= kReportChannels; ++k) {
            const int first = 13 + 4 * (k - 1);
            const std::string n = std::to_string(k);
            c.push_back({first, {Word("channel" + n)}});
            c.push_back({first + 1, {Word("slot" + n)}});
            c.push_back({first + 2, {Word("Aprs Tg" + n)}});
            c.push_back({first + 3, {Word("Call Type" + n)}});
        }
        // In column order from 45 on, so a title's place here ties it to a case in FieldOf: the
        // fourteenth, 29931, heads column 58. Moving one puts a title over another field's values.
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
        // These titles count from 0, unlike those of the report channels and filter entries, which
        // count from 1: column 171 is headed with 2 and carries AnaTxFreq[2].
        for (int j = 0; j < 8; ++j) c.push_back({169 + j, {Text(29917), Word(std::to_string(j))}});
        return c;
    }();
    return columns;
}

// The field a column carries, with the range a number must fit.
struct WholeField {
    // Points into the settings FieldOf was given, so the field can be read or written only while
    // those settings live.
    std::variant<Integer*, Byte*, Long*> field;
    // The hard limits: ParseField refuses a number outside them, while one outside only takesLow
    // and takesHigh is stored.
    long long low, high;
    int divisor = 1;  // the file shows the field times this
    // What the APRS settings and the radio take, where narrower than the field: a number beyond
    // them (within the field) is kept, and told.
    long long takesLow = LLONG_MIN, takesHigh = LLONG_MAX;
};
struct TextField {
    std::u16string_view current;
    std::size_t length;
    std::function<void(std::u16string_view)> assign;
};
using AprsField = std::variant<std::monostate, WholeField, Double*, TextField>;

// Both the view and the assigner refer to `f` itself and not to a copy, so the result must not
// outlive the settings that hold it. N, the capacity of the text, becomes the length ParseField
// cuts to.
template <std::size_t N>
TextField TextOf(FixedText<N>& f) {
    return {TrimFixedView(f), N, [&f](std::u16string_view v) { f.assign(v); }};
}
WholeField Short(Integer& f) { return {&f, SHRT_MIN, SHRT_MAX}; }
WholeField Octet(Byte& f) { return {&f, 0, 255}; }
// Narrows only what the settings take and leaves low and high alone. Column 1 takes 0 to 255, yet
// 300 fits its 16-bit field and is therefore stored.
WholeField Takes(WholeField w, long long low, long long high) {
    w.takesLow = low;
    w.takesHigh = high;
    return w;
}
constexpr long long kLastChannel = kMemoryChannels;  // 0 the channel in use, then channels 1..4000
constexpr long long kLastSsid = 15;
constexpr long long kNoSsid = 16;  // of the receive filter

// The one map from column to field, used for writing, parsing and the number ranges alike, so that
// the three cannot disagree. It reads no setting except to make the view of a text; the caller
// decides whether to read or write through the result.
AprsField FieldOf(AprsSettingsData& a, int column) {
    if (column >= 13 && column <= 44) {
        // Column 22, for instance, gives k = 2 and remainder 1, the slot of the third channel,
        // whose title is "slot3".
        const auto k = static_cast<std::size_t>((column - 13) / 4);
        switch ((column - 13) % 4) {
            case 0: return Takes(Short(a.DigiUpChan[k]), 0, kLastChannel);
            case 1: return Takes(Octet(a.DigiAprsSlot[k]), 0, 2);
            // Here the talk group limit is the field's own range, so a larger number is refused.
            // Column 45 has the same limit through Takes, and there a larger number is kept.
            case 2: return WholeField{&a.DigiUpTalkGroup[k], 0, kMaxTalkGroup};
            default: return Takes(Octet(a.DigiUpCallType[k]), 0, 2);
        }
    }
    if (column >= 64 && column <= 159) {
        // Column 100 gives entry 12 and remainder 0: RxAllow of the filter entry whose titles
        // carry the number 13.
        AprsFilterData& f = a.RxFilter[static_cast<std::size_t>((column - 64) / 3)];
        switch ((column - 64) % 3) {
            case 0: return Takes(Short(f.RxAllow), 0, 1);
            case 1: return TextOf(f.CallSign);
            default: return Takes(Short(f.Ssid), 0, kNoSsid);
        }
    }
    if (column >= 160 && column <= 168) {
        // The order is that of columns 160 to 168, since the column number indexes this array
        // directly.
        Byte* const switches[] = {&a.RxPosition, &a.RxMicE,       &a.RxObject,         &a.RxItem,  &a.RxMessage,
                                  &a.RxWxReport, &a.RxNmeaReport, &a.RxStatusReport, &a.RxOther};
        return Takes(Octet(*switches[column - 160]), 0, 1);
    }
    if (column >= 169 && column <= 176) return &a.AnaTxFreq[static_cast<std::size_t>(column - 169)];
    switch (column) {
        case 1: return Takes(Short(a.AprsTxSpace), 0, 255);
        case 2: return Takes(Short(a.AprsFixTime), 0, 255);
        case 3: return Takes(Octet(a.AprsRoamSet), 0, 1);
        case 4: return Takes(Short(a.FixPoinsion), 0, 1);
        case 5: return Takes(Short(a.LatiDegree), 0, 90);
        case 6: return Takes(Short(a.LatiMinInt), 0, 59);
        case 7: return Takes(Short(a.LatiMinMark), 0, 99);
        case 8: return Takes(Short(a.LatiKind), 0, 1);
        case 9: return Takes(Short(a.LongtiDegree), 0, 180);
        case 10: return Takes(Short(a.LongtiMinInt), 0, 59);
        case 11: return Takes(Short(a.LongtiMinMark), 0, 99);
        case 12: return Takes(Short(a.LongtiKind), 0, 1);
        case 45: return Takes(WholeField{&a.DigiUpId, INT32_MIN, INT32_MAX}, 0, kMaxTalkGroup);
        case 46: return Octet(a.DigiUpAttr);
        case 47: return Octet(a.DigiRepActivation);
        case 48: return Takes(Short(a.AprsBeep), 0, 1);
        case 49: return TextOf(a.DestAdd);
        case 50: return Takes(Short(a.DestId), 0, kLastSsid);
        case 51: return TextOf(a.SourceAdd);
        case 52: return Takes(Short(a.SourceId), 0, kLastSsid);
        case 53: return TextOf(a.GpsTable);
        case 54: return TextOf(a.GpsIcon);
        case 55: return TextOf(a.GateAdd);
        case 56: return TextOf(a.AprsTxText);
        case 57: return &a.AprsTxFreq;
        // The field counts in twentieths of the file's number: a field of 255 is written as 5100,
        // and 5100 is read back as 255.
        case 58: return Takes(WholeField{&a.AprsTxDelay, SHRT_MIN, SHRT_MAX, 20}, 0, 255);
        case 59: return Takes(Short(a.AprsTxCdt), 0, 2);
        case 60: return Takes(Short(a.AprsCtc), 0, 50);
        case 61: return Takes(Short(a.AprsDcs), 0, 511);
        case 62: return WholeField{&a.AprsPrewave, 0, 255, 10};
        case 63: return Takes(Octet(a.AprsTxPower), 0, 3);
        // Each column from 1 to 176 is handled above, so only a number outside that range ends
        // here.
        default: return std::monostate{};
    }
}

// A transmit frequency: one any band of the radio holds, in its steps of 10 Hz; 0 (a number that
// rounds to it) not in use, as the APRS settings keep it.
const NumberColumn& AprsFrequency() {
    static const NumberColumn frequency = [] {
        const FrequencySpan bands = AllBandsSpan();
        return NumberColumn{bands.low, bands.high, list_columns::kFrequency.step, IsUnusedTxFrequency, 0};
    }();
    return frequency;
}

// What each column takes, from the field it carries: what the settings take within the field's
// range, in the file's numbers (a field the file shows times 20 takes multiples of 20); a number
// beyond them that the field holds is kept.
const std::array<std::optional<NumberColumn>, kAprsColumns + 1>& AprsNumbers() {
    static const auto numbers = [] {
        // Indexed by the column number itself, which leaves element 0 empty. Text columns stay
        // empty too, and ColumnNumbers answers nullptr for them.
        std::array<std::optional<NumberColumn>, kAprsColumns + 1> n;
        // Only gives FieldOf something to point at. The ranges do not depend on its values, and no
        // pointer into it is kept.
        AprsSettingsData any{};
        for (int column = 1; column <= kAprsColumns; ++column) {
            const AprsField f = FieldOf(any, column);
            if (const auto* w = std::get_if<WholeField>(&f)) {
                // The file's value is a 16-bit number first where it is the field times something: the
                // multiples of that within both.
                const double d = w->divisor;
                // The narrower of both ranges, in the field's own units: column 1 gets 0 to 255
                // out of a 16-bit field. Where Takes was not applied, the extreme defaults leave
                // the field's range as it is.
                const double fieldLow = static_cast<double>(std::max(w->low, w->takesLow));
                const double fieldHigh = static_cast<double>(std::min(w->high, w->takesHigh));
                // Scaled limits are rounded inwards, low up and high down, so that both are
                // multiples of the divisor. Column 58 gets 0 to 5100 in steps of 20, column 62
                // gets 0 to 2550 in steps of 10.
                const double low = w->divisor == 1 ? fieldLow : std::ceil(std::max<double>(SHRT_MIN, fieldLow * d) / d) * d;
                const double high = w->divisor == 1 ? fieldHigh : std::floor(std::min<double>(SHRT_MAX, fieldHigh * d) / d) * d;
                n[static_cast<std::size_t>(column)] =
                    NumberColumn{.low = low, .high = high, .step = d, .beyondKept = true};
            } else if (std::holds_alternative<Double*>(f)) {
                n[static_cast<std::size_t>(column)] = AprsFrequency();
            }
        }
        return n;
    }();
    return numbers;
}

// Widens to long long whichever type the field has, so that Row's multiplication by the divisor
// cannot overflow: a Byte of 255 times 10 gives 2550.
long long ValueOf(const WholeField& w) {
    return std::visit([](auto* p) { return static_cast<long long>(*p); }, w.field);
}

// The settings exist once, so entry 1 is the only one Row and ParseField accept.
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
                // A frequency not in use as the column writes none.
                const NumberColumn& frequency = AprsFrequency();
                out.Add(std::string_view(FormatShortDouble(frequency.none(**d) ? frequency.noneWritten : **d)));
            } else if (const auto* s = std::get_if<TextField>(&f)) {
                out.Add(s->current);
            } else {
                out.Add(std::u16string_view());
            }
        }
        return true;
    }

    // Built from the same columns Header writes, so the titles looked up are those a written file
    // carries.
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(AprsColumns());
        return titles;
    }

    const NumberColumn* ColumnNumbers(int column) const override {
        if (column < 1 || column > kAprsColumns) return nullptr;
        const std::optional<NumberColumn>& numbers = AprsNumbers()[static_cast<std::size_t>(column)];
        return numbers ? &*numbers : nullptr;
    }

    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        if (entry != 1) return false;
        // Unlike in Row, this is the staging data itself, so what is assigned through the field
        // lands in the import.
        const AprsField f = FieldOf(im.Staging().AprsSettings, column);
        if (const auto* w = std::get_if<WholeField>(&f)) {
            const std::optional<double> v = ParseListNumber(text);
            if (!v) return false;
            // With a divisor the file's number is held to 16 bits first, and only the quotient to
            // the field's range. The check uses low and high, not what the settings take, so that
            // numbers beyond the latter are kept.
            std::optional<long long> whole = WholeInRange(*v, w->divisor == 1 ? w->low : SHRT_MIN,
                                                          w->divisor == 1 ? w->high : SHRT_MAX);
            if (whole && w->divisor != 1) whole = WholeInRange(static_cast<double>(*whole) / w->divisor, w->low, w->high);
            if (!whole) return false;
            // The cast to the field's type loses nothing, because the value has already been held
            // to low and high.
            std::visit([&](auto* p) { *p = static_cast<std::remove_reference_t<decltype(*p)>>(*whole); }, w->field);
        } else if (const auto* d = std::get_if<Double*>(&f)) {
            // A frequency no band of the radio holds is a number that does not fit.
            const std::optional<double> v = ParseListNumber(text);
            if (!v || FitOf(AprsFrequency(), *v) == NumberFit::OutOfRange) return false;
            **d = *v;
        } else if (const auto* s = std::get_if<TextField>(&f)) {
            // A text is never refused: it loses its padding first, then is cut to the field's
            // capacity.
            s->assign(CutToField(im, column, TrimFixedView(text), s->length));
        }
        return true;
    }
};

}  // namespace

// The codec holds no state, so one instance serves all callers, and the reference stays valid
// until the program ends.
const ListKindCodec& AprsSettingsListCodec() {
    static const AprsCodec codec;
    return codec;
}

}  // namespace k230r
