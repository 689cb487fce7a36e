// The list files of the signalling entries: 5-tone encode IDs, 2-tone encode entries, DTMF codes,
// analog quick calls, state-information texts and the one-touch keys.
#include <climits>

#include "core/text/numbers.h"
#include "exchange/kinds/kind_table.h"
#include "lists/name_lookup.h"
#include "settings/dtmf/dtmf_settings.h"
#include "settings/fivetone/five_tone_codes.h"
#include "settings/fivetone/five_tone_standards.h"
#include "settings/form/cell_input.h"
#include "settings/twotone/two_tone_tables.h"

namespace k230r {

namespace {

using namespace list_columns;

// The fixed standards are numbered from 0, so their count is the first number free for the
// user-defined one. FiveToneStandardNames must not give more names than this, or a name would
// share its number.
constexpr int kUserStandard = kFiveToneStandards;  // the user-defined standard, text 3102

// ---- 5-tone encode IDs -----------------------------------------------------------------------

// A tone's length in milliseconds, as the 5-tone window lists them.
constexpr NumberColumn kToneLength{30, 100, 1};
// Taken when the length cell holds no number; it lies within kToneLength.
constexpr Byte kDefaultToneLength = 70;

const std::vector<Column>& FiveToneColumns() {
    static const std::vector<Column> columns = {{0, {OptionText(60053)}},
                                                {1, {OptionText(60079)}},
                                                {2, {OptionText(60061)}},
                                                {3, {OptionText(60080)}, Shown::Always, &kToneLength},
                                                {4, {OptionText(60305)}}};
    return columns;
}

// A 5-tone code's character as the entry stores it: what the code editor takes, "a" to "f" made
// upper case as its key filter does.
std::optional<char16_t> FiveToneStored(char16_t c) {
    // Only "a" to "f" are changed, so "c" becomes "C" while "g" goes to ToneCodeKey as it stands
    // and is judged there.
    if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - u'a' + u'A');
    if (!ToneCodeKey(c)) return std::nullopt;
    return c;
}

// The standards by name: the fixed names, then the user-defined one (text 3102).
const WordTable& FiveToneStandardWords() {
    // A standard's number is its place in the list of names, and that number is what ToneSet
    // stores. Reordering the names would therefore change the meaning of stored entries.
    static const WordTable words = [] {
        WordTable w;
        const std::span<const char* const> names = FiveToneStandardNames();
        for (std::size_t n = 0; n < names.size(); ++n) w.push_back({static_cast<int>(n), {Word(names[n])}});
        w.push_back({kUserStandard, {Text(3102)}});
        return w;
    }();
    return words;
}

// Tones, ToneCount and Valid belong together: ParseField sets them from the code cell in one go,
// or puts all three back. The standard, the length and the name are stored whether or not the
// entry is used.
class FiveToneCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, FiveToneColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        const auto& table = cfg.work.RadioSettings.FiveTone.Info;
        // The bound comes from the table's own size, so it follows a change of the data type
        // without a constant to keep in step.
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        const FiveToneIdData& f = table[static_cast<std::size_t>(entry - 1)];
        if (f.Valid <= 0) return false;
        out.AddNumber(entry);
        out.Add(TrimFixedView(f.Tones));
        // A ToneSet that is neither a fixed standard nor the user-defined one gives an empty cell.
        out.Add(std::string_view(GetFiveToneStandardName(t.Language(), f.ToneSet)));
        out.AddNumber(f.ToneLong);
        out.Add(TrimFixedView(f.ToneShow));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(FiveToneColumns());
        return titles;
    }
    std::span<const CodedColumn> CodedColumns() const override {
        static const std::array<CodedColumn, 1> columns = {{{2, &FiveToneStandardWords(), 0}}};
        return columns;
    }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(FiveToneColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        auto& table = im.Staging().RadioSettings.FiveTone.Info;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return false;
        FiveToneIdData& f = table[i];
        switch (column) {
            case 1: {
                // Each character goes through FiveToneStored, and the code may be as long as the
                // Tones field. No result means that the cell cannot be stored as a code, which is
                // different from an empty code.
                const std::optional<std::u16string> code = CodeAsStored(text, decltype(f.Tones)::Length, FiveToneStored);
                if (!code) {
                    // The entry keeps the code it has (or stays unused).
                    const FiveToneIdData& kept = im.Cfg().work.RadioSettings.FiveTone.Info[i];
                    // The old values come from the working data, not from staging, where the entry
                    // may already differ. The three fields are restored together, since a count or
                    // flag from elsewhere would not fit the code.
                    f.Tones = kept.Tones;
                    f.ToneCount = kept.ToneCount;
                    f.Valid = kept.Valid;
                    im.NoteValueNotTaken(column, text);
                    return true;
                }
                f.Tones.assign(*code);
                f.ToneCount = static_cast<Byte>(code->size());
                // An empty cell is a valid code of no tones and frees the entry: the count is 0
                // and Row skips it. A cell of "12345" gives a count of 5 and a used entry.
                f.Valid = code->empty() ? 0 : 1;
                return true;
            }
            // CodedValue gives a number for whatever the cell holds, where WordValue may give
            // none, so this column overwrites the standard in each case.
            case 2: f.ToneSet = static_cast<Byte>(im.CodedValue(column, text)); return true;
            case 3: {
                // A length beyond the window's is taken as the nearest it lists, and told.
                const std::optional<double> v = ParseListNumber(text);
                // A cell without a number takes the default length, and no note is made of it.
                if (!v) {
                    f.ToneLong = kDefaultToneLength;
                    return true;
                }
                // The value goes to the nearest step first and into the range second, so the
                // result lies within 30 to 100 and fits the byte: 250 gives 100, and 10 gives 30.
                const double length = std::clamp(NearestStep(kToneLength, *v), kToneLength.low, kToneLength.high);
                f.ToneLong = static_cast<Byte>(length);
                // The number as read is tested, not the length, which is already within the range
                // and would never be told.
                if (FitOf(kToneLength, *v) == NumberFit::OutOfRange) {
                    im.NoteNumberTakenAs(column, text, Utf8ToUtf16(FormatShortDouble(length)));
                }
                return true;
            }
            case 4: f.ToneShow.assign(CutToField(im, column, text, f.ToneShow)); return true;
            default: return true;
        }
    }
};

// ---- 2-tone encode entries -------------------------------------------------------------------

// The tones as the 2-tone window takes them, in the tenths of a hertz the radio holds; a second
// tone below 1 Hz is none, as the window shows it.
constexpr NumberColumn kFirstTone{kGridToneLow, kGridToneHigh, 0.1};
constexpr NumberColumn kSecondTone{kGridToneLow, kGridToneHigh, 0.1, NoSecondTone, 0};

const std::vector<Column>& TwoToneColumns() {
    static const std::vector<Column> columns = {{0, {OptionText(60053)}},
                                                {1, {OptionText(60054)}, Shown::Always, &kFirstTone},
                                                {2, {OptionText(60055)}, Shown::Always, &kSecondTone},
                                                {3, {OptionText(60304)}}};
    return columns;
}

// Whether a tone is one its cell takes as typed: digits and "." (or the decimal comma a
// spreadsheet writes for it) up to the cell's limit, and a number; an empty one frees the entry
// (or clears the second tone).
bool IsTypedTone(std::u16string_view text) {
    // The length is tested before the text is converted with the fixed buffer below, so a long
    // cell is refused without being copied. The cell's limit has to stay within that buffer's
    // size.
    if (text.size() > static_cast<std::size_t>(kToneCellRule.limit)) return false;
    char ascii[65];
    const std::optional<std::string_view> form = DecimalPointForm(text, ascii);
    // Both tests are needed: "1.2.3" has only characters the cell accepts but is no number, and
    // "-100" is a number with a character the cell does not accept.
    return form && std::all_of(form->begin(), form->end(), [](char c) { return kToneCellRule.accepts(c); }) &&
           ParseListNumber(text).has_value();
}

// The first tone decides whether an entry is used: ParseField sets or clears Valid with column 1
// only. The second tone may be none, and the name has no say in it.
class TwoToneCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, TwoToneColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        const auto& table = cfg.work.RadioSettings.TwoTone.Inf;
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        const TwoToneEncodeData& e = table[static_cast<std::size_t>(entry - 1)];
        if (e.Valid <= 0) return false;
        out.AddNumber(entry);
        // One decimal is written because the radio holds tenths of a hertz: 1000 becomes "1000.0".
        out.Add(std::string_view(FormatFixed(e.FirstTone, 1)));
        // None as the column writes it, whatever the entry holds below 1 Hz.
        out.Add(std::string_view(FormatFixed(kSecondTone.none(e.SecondTone) ? kSecondTone.noneWritten : e.SecondTone, 1)));
        out.Add(TrimFixedView(e.ToneShow));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(TwoToneColumns());
        return titles;
    }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(TwoToneColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        auto& table = im.Staging().RadioSettings.TwoTone.Inf;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return false;
        TwoToneEncodeData& e = table[i];
        // An empty cell is let through on purpose, since it has a meaning of its own further down:
        // it frees the entry in column 1 and clears the second tone in column 2. Column 3 is a
        // name and is not tested as a tone.
        if ((column == 1 || column == 2) && !text.empty() && !IsTypedTone(text)) {
            // The entry keeps the tone it has (or stays unused).
            const TwoToneEncodeData& kept = im.Cfg().work.RadioSettings.TwoTone.Inf[i];
            // Valid goes back together with the first tone, which it depends on. A refused second
            // tone leaves it as staged, so the first tone's cell still decides.
            if (column == 1) {
                e.FirstTone = kept.FirstTone;
                e.Valid = kept.Valid;
            } else {
                e.SecondTone = kept.SecondTone;
            }
            im.NoteValueNotTaken(column, text);
            return true;
        }
        // A tone cell with text has already passed this same parse in IsTypedTone, so having no
        // value here means that the cell is empty. For the name column the result is not used.
        const std::optional<double> v = ParseListNumber(text);
        // A tone beyond the window's is taken as the nearest it takes, as the window does, and told.
        const auto tone = [&](const NumberColumn& numbers) {
            // Reads *v without a test of its own, so it may be called only when there is a value,
            // as both cases below make sure.
            if (FitOf(numbers, *v) != NumberFit::OutOfRange) return *v;
            const double nearest = std::clamp(*v, numbers.low, numbers.high);
            im.NoteNumberTakenAs(column, text, Utf8ToUtf16(FormatFixed(nearest, 1)));
            return nearest;
        };
        switch (column) {
            case 1:
                if (v) {
                    e.FirstTone = tone(kFirstTone);
                    e.Valid = 1;
                } else {
                    // Only the flag is cleared: the old frequency stays in FirstTone, and readers
                    // have to go by Valid.
                    e.Valid = 0;
                }
                return true;
            case 2: e.SecondTone = v ? tone(kSecondTone) : 0.0; return true;
            case 3: e.ToneShow.assign(CutToField(im, column, text, e.ToneShow)); return true;
            default: return true;
        }
    }
};

// ---- DTMF codes ------------------------------------------------------------------------------

// A DTMF code's character as the entry stores it: what the code boxes take ("0" to "9", "A" to
// "D", "*" and "#"; "a" to "d" made upper case), "*" and "#" as the "E" and "F" the file carries.
std::optional<char16_t> DtmfStored(char16_t c) {
    // These two are let through before the key filter, so that a code written by Row, with "E" for
    // "*" and "F" for "#", is read back unchanged.
    if (c == u'E' || c == u'F') return c;
    // The key filter is given printable ASCII only. A control character or a full-width digit is
    // refused here.
    if (c < 32 || c >= 127) return std::nullopt;
    const FilteredKey key = FilterDtmfKey(c);
    // The character taken is the filter's key, not the one passed in, because the filter may
    // change it: "a" comes out as "A".
    if (key.action != KeyAction::Pass) return std::nullopt;
    if (key.key == U'*') return u'E';
    if (key.key == U'#') return u'F';
    return static_cast<char16_t>(key.key);
}

const std::vector<Column>& DtmfColumns() {
    static const std::vector<Column> columns = {{0, {Text(20030)}}, {1, {Text(1602)}}};
    return columns;
}

// A code has no Valid flag: its Length does that work, with 0 for an unused entry. Code and Length
// must therefore be changed together, as ParseField does in both of its ways out.
class DtmfCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, DtmfColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        const auto& table = cfg.work.RadioSettings.Dtmf.EncInfo;
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        const DtmfCodeData& d = table[static_cast<std::size_t>(entry - 1)];
        if (d.Length <= 0) return false;
        out.AddNumber(entry);
        // The stored length is held to the size of the field, and only that much of the code is
        // written: with a Length of 3, a field still holding "123456" gives "123".
        const auto length = std::min<std::size_t>(static_cast<std::size_t>(d.Length), decltype(d.Code)::Length);
        out.Add(TrimFixedView(d.Code).substr(0, length));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(DtmfColumns());
        return titles;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        auto& table = im.Staging().RadioSettings.Dtmf.EncInfo;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return false;
        DtmfCodeData& d = table[i];
        if (column != 1) return true;
        const std::optional<std::u16string> code = CodeAsStored(text, decltype(d.Code)::Length, DtmfStored);
        if (!code) {
            // The whole entry is copied back from the working data, so that the code and its
            // length still agree.
            d = im.Cfg().work.RadioSettings.Dtmf.EncInfo[i];  // keeps the code it has (or stays unused)
            im.NoteValueNotTaken(column, text);
            return true;
        }
        d.Code.assign(*code);
        // An empty cell gives 0, which is how an entry is freed.
        d.Length = static_cast<Integer>(code->size());
        return true;
    }
};

// ---- Analog quick calls ----------------------------------------------------------------------

// The number of the DTMF code, 2-tone entry or 5-tone ID a quick call calls (0 none), as the
// kind's list numbers them: one that names none takes none in the commit. The field is 16-bit.
constexpr long kDtmfCodeEntries = std::tuple_size_v<decltype(DtmfSettingsData::EncInfo)>;
// These counts are taken from the data types, so the checks on quick calls follow when a table is
// resized.
constexpr long kTwoToneEntries = std::tuple_size_v<decltype(TwoToneSettingsData::Inf)>;
constexpr long kFiveToneEntries = std::tuple_size_v<decltype(FiveToneSettingsData::Info)>;
// One range for the whole column, whose rule does not know the kind of call on the line. ParseLine
// makes the narrower check against the list of that kind.
constexpr NumberColumn kCallId{0, kFiveToneEntries, 1};
// Indexed by a quick call's Kind: 1 DTMF, 2 2-tone, 3 5-tone. The leading 0 stands for Kind 0,
// which calls nothing, and keeps the others in their places.
constexpr std::array<long, 4> kCallListEntries = {0, kDtmfCodeEntries, kTwoToneEntries, kFiveToneEntries};

const std::vector<Column>& QuickCallColumns() {
    static const std::vector<Column> columns = {
        {0, {Text(30310)}}, {1, {Text(30311)}}, {2, {Text(30312)}, Shown::Always, &kCallId}};
    return columns;
}

// Kinds 1 to 3 give texts 30351 to 30353; 0 or an unknown kind such as 4 gives 30350, the word for
// none.
long QuickCallKindText(Integer kind) { return kind >= 1 && kind <= 3 ? 30350 + kind : 30350; }

// ParseField takes the kind and the number each by itself. Whether the number exists in the list
// for that kind needs both of them, so that check is made in ParseLine.
class QuickCallCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, QuickCallColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        const auto& table = cfg.work.RadioSettings.OneKey.Q_Call;
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        const QuickCallData& q = table[static_cast<std::size_t>(entry - 1)];
        // Each slot of the table gives a row, with the word for none where nothing is set, as
        // there is no flag for an unused quick call.
        out.AddNumber(entry);
        out.Add(std::u16string_view(t.Get(QuickCallKindText(q.Kind))));
        // 0 calls nothing and is written as a word. ParseField accepts the word for none in this
        // column as well as a number.
        if (q.Call_ID == 0) {
            out.Add(std::u16string_view(t.Get(30350)));
        } else {
            out.AddNumber(q.Call_ID);
        }
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(QuickCallColumns());
        return titles;
    }
    std::span<const CodedColumn> CodedColumns() const override {
        // The same pairs of text and number as in QuickCallKindText, so a kind that was written is
        // read back as itself. The two have to be changed together.
        static const WordTable kinds = TextsNaming({{30351, 1}, {30352, 2}, {30353, 3}, {30350, 0}});
        static const std::array<CodedColumn, 2> columns = {{{1, &kinds, 0}, {2, &NoCallWords(), 0}}};
        return columns;
    }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(QuickCallColumns(), column); }
    // A number that none of the list of its call's kind holds is told: it calls none.
    bool ParseLine(ListImport& im, long entry) const override {
        // Works on the staged Kind and Call_ID, so both cells of the line must have been parsed
        // before. That way the order of the columns in the file does not matter.
        const auto& table = im.Staging().RadioSettings.OneKey.Q_Call;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return true;
        const QuickCallData& q = table[i];
        const std::optional<std::u16string_view> code = im.LineValueOfColumn(2);
        // Nothing is told when the line has no number column, when the kind calls nothing, or when
        // the number is none that the column's own range takes.
        if (!code || q.Kind < 1 || q.Kind > 3 || FitOf(kCallId, q.Call_ID) != NumberFit::Taken) return true;
        // Entries count from 1, so a number equal to the size of the list still names its last
        // entry. The number stays staged as it is; only the note is made.
        if (q.Call_ID > kCallListEntries[static_cast<std::size_t>(q.Kind)]) im.NoteValueNotTaken(2, *code, kNumberNotTaken);
        return true;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        auto& table = im.Staging().RadioSettings.OneKey.Q_Call;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return false;
        QuickCallData& q = table[i];
        switch (column) {
            case 1: q.Kind = static_cast<Integer>(im.CodedValue(column, text)); return true;
            case 2:
                // A number, or the word for none.
                if (!ParseListNumber(text) && !text.empty() && !im.WordValue(column, text)) {
                    // A word that is neither a number nor the word for none is told, with the word
                    // for 0 as what is taken in its place.
                    im.NoteWordNotKnown(column, text, im.Words().OwnWord(NoCallWords(), 0));
                }
                // The word for none takes this way too, and the 0 passed last is the number that
                // stands for it.
                return ReadWhole(q.Call_ID, text, kShort, 0);
            default: return true;
        }
    }
};

// ---- State information -----------------------------------------------------------------------

const std::vector<Column>& StateInfoColumns() {
    static const std::vector<Column> columns = {{0, {Text(30320)}}, {1, {Text(30321)}}};
    return columns;
}

// A state text is used when its cell has text: the one cell sets both the content and the flag
// that Row goes by.
class StateInfoCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, StateInfoColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        const auto& table = cfg.work.RadioSettings.OneKey.S_Content;
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        const StateInfoData& s = table[static_cast<std::size_t>(entry - 1)];
        if (s.Valid < 1) return false;
        out.AddNumber(entry);
        out.Add(TrimFixedView(s.Content));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(StateInfoColumns());
        return titles;
    }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        auto& table = im.Staging().RadioSettings.OneKey.S_Content;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return false;
        if (column == 1) {
            table[i].Content.assign(CutToField(im, column, text, table[i].Content));
            // The cell as read decides, not the text after cutting. An empty cell clears the
            // content and frees the entry.
            table[i].Valid = text.empty() ? 0 : 1;
        }
        return true;
    }
};

// ---- One-touch keys --------------------------------------------------------------------------

// The number of the message or state text a key sends; the 16-bit field keeps one beyond.
constexpr NumberColumn kContentId{.low = 0, .high = 32767, .step = 1, .beyondKept = true};

// In the order titles are compared on reading.
const std::vector<Column>& OneTouchColumns() {
    // Columns 4, 7 and 8 all describe what the key calls: its name, its ID and its call type. The
    // titles of 7 and 8 start with column 4's text, 30334, and add a second one to stay distinct.
    static const std::vector<Column> columns = {
        {0, {Text(30330)}},
        {1, {Text(30331)}},
        {2, {Text(30332)}},
        {3, {Text(30333)}},
        {4, {Text(30334)}},
        {5, {Text(30335)}},
        {6, {Text(30336)}, Shown::Always, &kContentId},
        {7, {Text(30334), Word(" "), Text(20510)}, Shown::SameNameOnly, &kContactId},
        {8, {Text(30334), Word(" "), Text(20521)}},
    };
    return columns;
}
// The order columns are written in.
constexpr std::array<int, 9> kOneTouchWritten = {0, 1, 2, 3, 4, 8, 7, 5, 6};

// Indexed by CallKind - 1. The texts do not run in sequence (the third is 30383), which is why
// they stand in a table and are not computed.
constexpr std::array<long, 6> kCallKindTexts = {30358, 30359, 30383, 30360, 30361, 30362};

long MenuText(Integer menu) {
    // Text 30383 belongs to a call kind, so the menus step over it: menu 1 gives 30370, 13 gives
    // 30382 and 14 gives 30384. Below 1 is none.
    if (menu < 1) return 30350;
    return menu <= 13 ? 30369 + menu : 30370 + menu;
}

// These numbers must match OneTouchColumns; the coded columns and the cases of ParseField go by
// them.
constexpr int kOneTouchKindColumn = 1;
constexpr int kMenuColumn = 2;
constexpr int kCallAttrColumn = 3;
constexpr int kCallKindColumn = 5;
constexpr int kTargetCallTypeColumn = 8;

std::span<const CodedColumn> OneTouchCodedColumns() {
    static const WordTable kinds = TextsNaming({{30354, 0}, {30355, 1}});
    static const WordTable menus = [] {
        WordTable words;
        // The words take their texts from MenuText, as Row does, so the gap in the text numbers is
        // dealt with in one place.
        for (int menu = 1; menu <= 13; ++menu) words.push_back({menu, {Text(MenuText(static_cast<Integer>(menu)))}});
        words.push_back({14, {Text(MenuText(14))}});
        words.push_back({0, {Text(MenuText(0))}});
        return words;
    }();
    static const WordTable callAttrs = TextsNaming({{30356, 1}, {30357, 2}, {30350, 0}});
    static const WordTable callKinds = [] {
        WordTable words;
        // The stored kinds count from 1 and the array from 0, so text 30358 at place 0 is kind 1.
        // The 0 for none is added after the loop.
        for (std::size_t n = 0; n < kCallKindTexts.size(); ++n) {
            words.push_back({static_cast<int>(n + 1), {Text(kCallKindTexts[n])}});
        }
        words.push_back({0, {Text(30350)}});
        return words;
    }();
    static const WordTable callType = TextsNaming({{20550, 0}, {20551, 1}, {20552, 2}});
    // The target call type carries -1 where the others carry 0 or 1, because 0 is a real call type
    // there and -1 is none of 0 to 2.
    static const std::array<CodedColumn, 5> columns = {{
        {kOneTouchKindColumn, &kinds, 1},
        {kMenuColumn, &menus, 0},
        {kCallAttrColumn, &callAttrs, 0},
        {kCallKindColumn, &callKinds, 0},
        {kTargetCallTypeColumn, &callType, -1},
    }};
    return columns;
}

// In the data a key holds only a number, CallList, for what it calls. Row turns that into a name,
// a call type and an ID, and ParseField puts those three cells into im.Refs without setting
// CallList itself. The remaining fields go straight into the staged entry.
class OneTouchCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration& cfg) const override {
        const std::vector<Column>& columns = OneTouchColumns();
        // The titles are written by hand, not by WriteTitles, because this list's order differs
        // from the column numbers. Row walks the same array, which keeps the cells under their
        // titles.
        for (const int number : kOneTouchWritten) {
            const Column& c = columns[static_cast<std::size_t>(number)];
            // With SameNameMode at 0 or below, the title of the SameNameOnly column, 7, is left
            // out. Row has to leave out its cell under the same condition.
            if (IsWritten(c, cfg.SameNameMode > 0)) out.Add(std::u16string_view(TitleOf(t, c)));
        }
    }
    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        const DataSet& d = cfg.work;
        const auto& table = d.RadioSettings.OneKey.OneKeys;
        if (entry < 1 || entry > static_cast<long>(table.size())) return false;
        const OneKeyEntryData& k = table[static_cast<std::size_t>(entry - 1)];
        const auto text = [&](long id) { out.Add(std::u16string_view(t.Get(id))); };
        // CallList counts from 1, with 0 for none, while the contact functions are given a place
        // from 0: CallList 5 is contact 4.
        const long contact = k.CallList - 1;
        for (const int number : kOneTouchWritten) {
            switch (number) {
                case 0: out.AddNumber(entry); break;
                case 1: text(k.Kind == 0 ? 30354 : 30355); break;
                case 2: text(MenuText(k.MenuType)); break;
                case 3: text(k.CallAttr == 1 ? 30356 : k.CallAttr == 2 ? 30357 : 30350); break;
                case 4:
                    // CallAttr says what CallList counts: with 1 it is a quick call, so CallList 3
                    // gives "QuickCall 3", and with 2 it is a contact, written by its name.
                    // Anything else is written as none.
                    if (k.CallList > 0 && k.CallAttr == 1) {
                        out.Add(std::string_view("QuickCall " + std::to_string(k.CallList)));
                    } else if (k.CallList > 0 && k.CallAttr == 2) {
                        out.Add(std::u16string_view(GetContactName(d, contact)));
                    } else {
                        text(30350);
                    }
                    break;
                case 8:
                    // A key that calls no contact still gets an empty cell here, because leaving
                    // it out would move the cells after it under the wrong titles.
                    out.Add(std::u16string_view(k.CallList > 0 && k.CallAttr == 2
                                                    ? GetContactCallTypeText(d, t.Language(), contact)
                                                    : std::u16string()));
                    break;
                case 7:
                    // No cell at all is added here, as Header wrote no title for it. When the
                    // column is shown, a key without a contact gets an empty cell instead.
                    if (cfg.SameNameMode <= 0) break;
                    if (k.CallAttr == 2) {
                        out.AddNumber(GetContactId(d, contact));
                    } else {
                        out.Add(std::u16string_view());
                    }
                    break;
                case 5: {
                    // The range is checked before the array is indexed; an unknown kind is written
                    // as none.
                    const bool known = k.CallKind >= 1 && k.CallKind <= 6;
                    text(known ? kCallKindTexts[static_cast<std::size_t>(k.CallKind - 1)] : 30350);
                    break;
                }
                case 6: out.AddNumber(k.Content_ID); break;
                default: break;
            }
        }
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(OneTouchColumns());
        return titles;
    }
    std::span<const CodedColumn> CodedColumns() const override { return OneTouchCodedColumns(); }
    // The contact called: a contact's name, or none.
    const WordTable* WordsBesideNames(int column) const override { return column == 4 ? &NoCallWords() : nullptr; }
    bool NamesOtherEntries(int column) const override { return column == 4; }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(OneTouchColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        auto& table = im.Staging().RadioSettings.OneKey.OneKeys;
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= table.size()) return false;
        OneKeyEntryData& k = table[i];
        ImportRefs& refs = im.Refs;
        switch (column) {
            case kOneTouchKindColumn: k.Kind = static_cast<Integer>(im.CodedValue(column, text)); return true;
            case kMenuColumn: k.MenuType = static_cast<Integer>(im.CodedValue(column, text)); return true;
            case kCallAttrColumn: k.CallAttr = static_cast<Integer>(im.CodedValue(column, text)); return true;
            // Only the text is kept. A name alone may fit several contacts, so the ID and the call
            // type from columns 7 and 8 are kept beside it under the same index.
            case 4: refs.ImportOneTouchRefName[i].assign(text); return true;
            case kTargetCallTypeColumn:
                refs.ImportOneTouchRefCallType[i] = static_cast<Integer>(im.CodedValue(column, text));
                return true;
            case 7:
                // An empty ID cell is not noted, though ReadWhole below still gets it. The ID goes
                // into the references and not into the key, which has no field for it here.
                if (!text.empty()) im.NoteLookupCell(LookupCellsAt(refs.ImportOneTouchRefIdCells, i), column, text);
                return ReadWhole(refs.ImportOneTouchRefId[i], text, kLong);
            case kCallKindColumn: k.CallKind = static_cast<Integer>(im.CodedValue(column, text)); return true;
            case 6: return ReadWhole(k.Content_ID, text, kShort, 0);
            default: return true;
        }
    }
};

}  // namespace

// Fixed names are the same in each language; only the user-defined standard is looked up in the
// language texts, with "OTHER" passed along. A number outside both, such as -1, gives an empty
// string.
std::string GetFiveToneStandardName(const LanguageTexts& texts, int standard) {
    const std::span<const char* const> names = FiveToneStandardNames();
    if (standard >= 0 && standard < static_cast<int>(names.size())) return names[static_cast<std::size_t>(standard)];
    if (standard == kUserStandard) return texts.GetLangText(3102, "OTHER");
    return {};
}

int GetFiveToneStandardFromText(const LanguageTexts& texts, std::u16string_view text) {
    const CodePageConverter ansi(LanguageFileCodePage(texts.LanguageFileName()));
    // Uses the same words as the list files. Text that names no standard gives 0, which is also
    // the number of the first fixed name, so a caller cannot tell the two apart.
    return ListWords(texts, ansi).ValueOf(FiveToneStandardWords(), TrimFixedView(text)).value_or(0);
}

const WordTable& HotKeyNames() {
    // As GetHotKeyName names them.
    static const WordTable names = [] {
        WordTable words = TextsNaming({{30069, 1}, {30070, 2}, {30071, 3}, {30072, 4}, {30073, 5}, {30074, 6}});
        // Keys 7 to 16 are the digits 0 to 9, so key 7 is named with "0" and key 16 with "9". Keys
        // 17 and 18 follow as "*" and "#", while 1 to 6 have texts of their own.
        for (int key = 7; key <= 16; ++key) words.push_back({key, {Text(30304), Word(std::to_string(key - 7))}});
        words.push_back({17, {Text(30304), Word("*")}});
        words.push_back({18, {Text(30304), Word("#")}});
        return words;
    }();
    return names;
}

// As for the other kinds, a single constant codec is made on first use and shared. It must stay
// free of state, since the entry and the import are passed in with each call.
const ListKindCodec& FiveToneIdListCodec() {
    static const FiveToneCodec codec;
    return codec;
}
const ListKindCodec& TwoToneEncodeListCodec() {
    static const TwoToneCodec codec;
    return codec;
}
const ListKindCodec& DtmfCodeListCodec() {
    static const DtmfCodec codec;
    return codec;
}
const ListKindCodec& QuickCallListCodec() {
    static const QuickCallCodec codec;
    return codec;
}
const ListKindCodec& StateInfoListCodec() {
    static const StateInfoCodec codec;
    return codec;
}
const ListKindCodec& OneTouchListCodec() {
    static const OneTouchCodec codec;
    return codec;
}

}  // namespace k230r
