// The list files of the auto-repeater offsets, roaming channels, roaming zones and the GPS
// zone-switch entries.
#include <limits>

#include "core/text/numbers.h"
#include "exchange/kinds/kind_table.h"
#include "editors/repeater_offset_editor.h"
#include "image/key_gps_offset_codec.h"
#include "lists/cell_format.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

using namespace list_columns;

// ---- Auto-repeater offsets -------------------------------------------------------------------

// An offset in MHz, or in kHz (the program writes one below 1 MHz so), as the offset window keeps
// it, in the radio's steps of 10 Hz; one below what the window keeps is none. One beyond the
// window's highest that the radio holds (a radio read gives up to its highest) is kept, and told.
constexpr NumberUnit kOffsetUnits[] = {{u"KHz", -3}, {u"MHz", 0}};
// Low, high and step are in MHz, so 0.00001 is the 10 Hz step, and the -3 beside KHz is a power of
// ten: 600 KHz is 0.6.
constexpr NumberColumn kOffset{kLowestOffset, kHighestOffset, 0.00001, IsNoOffset, 0, kOffsetUnits, false, true};

// The first member of each column is its number, which ParseField and ColumnNumbers get as their
// argument. A column that is renumbered here needs its test in ParseField changed as well. The
// table is built on first use and returned by reference, so it outlives the call.
const std::vector<Column>& OffsetColumns() {
    static const std::vector<Column> columns = {{0, {Text(11800)}}, {1, {Text(11801)}, Shown::Always, &kOffset}};
    return columns;
}

// Rows are written from the working data (cfg.work), while a read goes to im.Staging(), so
// ParseField leaves the working offsets as they are. An offset has no flag for being used: an
// entry whose value formats to no text counts as unused.
class OffsetCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, OffsetColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kAutoRepeaterOffsets) return false;
        // The text is made before anything is added to the row, so an unused entry returns false
        // with nothing written. Entries count from 1 and the array from 0.
        const std::string text = FormatOffsetFre(cfg.work.AutoRepeaterOffsetList[static_cast<std::size_t>(entry - 1)]);
        if (text.empty()) return false;
        out.AddNumber(entry);
        out.Add(std::string_view(text));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(OffsetColumns());
        return titles;
    }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(OffsetColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        // Entry 0 gives -1, which becomes the largest size_t in the cast, so the one comparison
        // below refuses entries that are too low as well as those that are too high.
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kAutoRepeaterOffsets)) return false;
        if (column != 1) return true;
        // A value without a unit says nothing of its size.
        const std::optional<NumberAndUnit> split = SplitUnit(kOffset, text);
        if (!split) return false;
        // The two failures differ: a value whose unit cannot be split off returns false above,
        // while a number that cannot be read returns true and leaves the staged offset untouched.
        const std::optional<double> v = ParseNumberInUnit(split->number, split->unit);
        if (!v) return true;  // the entry keeps what it held (told)
        double& offset = im.Staging().AutoRepeaterOffsetList[i];
        // The value is stored before it is judged, so the two returns below leave it exactly as
        // read. Only a value that passes both of them is replaced.
        offset = *v;
        if (FitOf(kOffset, *v) != NumberFit::OutOfRange) return true;
        if (*v > kOffset.high && *v <= kRepeaterOffsetHigh) return true;  // kept, told by its column
        // Another the window would not keep is taken as the window takes it (without its sign, none
        // below the lowest, the highest above it), and told.
        offset = std::fabs(*v) < kOffset.low ? 0.0 : std::min(std::fabs(*v), kOffset.high);
        // By here an offset of -5 has become 5, if the window keeps 5, and one smaller in size
        // than the lowest has become 0. An offset of none may format to empty text, so the note
        // says "0" in its place.
        const std::string shown = FormatOffsetFre(offset);
        im.NoteNumberTakenAs(column, text, Utf8ToUtf16(shown.empty() ? "0" : shown));
        return true;
    }
};

// ---- Roaming channels ------------------------------------------------------------------------

// A colour code 0 to 15 (16, any repeater's, is a word); the byte keeps another.
constexpr NumberColumn kRoamColourCode{.low = 0, .high = 15, .step = 1, .beyondKept = true};

const std::vector<Column>& RoamChannelColumns() {
    static const std::vector<Column> columns = {{0, {Text(11900)}},
                                                {1, {Text(11901)}, Shown::Always, &kFrequency},
                                                {2, {Text(11902)}, Shown::Always, &kFrequency},
                                                {3, {Text(11903)}, Shown::Always, &kRoamColourCode},
                                                {4, {Text(11904)}},
                                                {5, {Text(11905)}}};
    return columns;
}

// These two numbers tie the column table, the coded columns and the cases of ParseField together,
// so they must follow the numbers in RoamChannelColumns.
constexpr int kColorCodeColumn = 3;
constexpr int kSlotColumn = 4;

// The span and the pointers in it refer to statics of this function, so they stay valid after the
// return. The word tables stand before the array that takes their addresses.
std::span<const CodedColumn> RoamChannelCodedColumns() {
    // Beside the colour codes' numbers, the word for the colour code of any repeater.
    static const WordTable colorCode = TextsNaming({{11912, 16}});
    // Text 11912 stands for 16 as a colour code but for 2 as a slot, so a word can only be turned
    // into its value together with its column.
    static const WordTable slot = TextsNaming({{11910, 0}, {11911, 1}, {11912, 2}});
    // Read by their words alone (WordValue): any other text leaves the channel's value.
    static const std::array<CodedColumn, 2> columns = {{{kColorCodeColumn, &colorCode, 0}, {kSlotColumn, &slot, 0}}};
    return columns;
}

// Valid decides whether a channel is written, and on reading only a receive frequency that is
// taken sets it. The other columns fill their fields without making the channel a used one.
class RoamChannelCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, RoamChannelColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts& t, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kRoamingChannels) return false;
        const RoamingChannelData& c = cfg.work.RoamingChannelList[static_cast<std::size_t>(entry - 1)];
        if (c.Valid <= 0) return false;
        out.AddNumber(entry);
        out.Add(std::string_view(FormatFre(c.RX_Freq)));
        out.Add(std::string_view(FormatFre(c.TX_Freq)));
        // ParseField uses this same function, and the slot's below, to tell which value was kept,
        // so its notes show the value as the file would.
        out.Add(std::string_view(GetRoamColorCodeText(t.Language(), c.CC)));
        out.Add(std::string_view(GetRoamSlotText(t.Language(), c.Slot)));
        out.Add(TrimFixedView(c.WCName));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(RoamChannelColumns());
        return titles;
    }
    std::span<const CodedColumn> CodedColumns() const override { return RoamChannelCodedColumns(); }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(RoamChannelColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kRoamingChannels)) return false;
        RoamingChannelData& c = im.Staging().RoamingChannelList[i];
        const LanguageTexts& lang = im.Texts().Language();
        switch (column) {
            // A frequency that is none the radio holds changes nothing either (told).
            case 1:
                // Both the frequency and Valid hang on this test: a cell that is no number, or one
                // out of range, leaves the two as they were staged.
                if (const std::optional<double> v = ParseListNumber(text); v && FitOf(kFrequency, *v) != NumberFit::OutOfRange) {
                    c.RX_Freq = *v;
                    c.Valid = 1;
                }
                return true;
            case 2:
                // Unlike the receive frequency, this one leaves Valid alone, so a transmit
                // frequency by itself does not make a channel.
                if (const std::optional<double> v = ParseListNumber(text); v && FitOf(kFrequency, *v) != NumberFit::OutOfRange) {
                    c.TX_Freq = *v;
                }
                return true;
            // A word no language names changes nothing: the channel keeps what it holds.
            case kColorCodeColumn:
                // The words are tried first, then the number. A cell that is neither, and not
                // empty, is told before ReadWhole gets it, so that the note quotes the colour code
                // the channel still holds.
                if (const std::optional<int> word = im.WordValue(column, text)) {
                    c.CC = static_cast<Byte>(*word);
                    return true;
                }
                if (!ParseListNumber(text) && !text.empty()) {
                    im.NoteWordNotKnown(column, text, Utf8ToUtf16(GetRoamColorCodeText(lang, c.CC)));
                }
                return ReadWhole(c.CC, text, kByte);
            case kSlotColumn:
                // There is no way by number here: a cell of "1" is looked up as a word like any
                // other text, and is told if no word matches. An empty cell changes nothing and is
                // not told.
                if (const std::optional<int> word = im.WordValue(column, text)) {
                    c.Slot = static_cast<Byte>(*word);
                } else if (!text.empty()) {
                    im.NoteWordNotKnown(column, text, Utf8ToUtf16(GetRoamSlotText(lang, c.Slot)));
                }
                return true;
            case 5: c.WCName.assign(CutToField(im, column, text, c.WCName)); return true;
            default: return true;
        }
    }
};

// ---- Roaming zones ---------------------------------------------------------------------------

const std::vector<Column>& RoamZoneColumns() {
    static const std::vector<Column> columns = {{0, {Text(10600)}}, {1, {Text(10601)}}, {2, {Text(10602)}}};
    return columns;
}

// The members are stored as channel indexes but travel as names. Row turns the indexes into names,
// while ParseField only keeps the cell's text in im.Refs, because names can be matched only once
// the channels are known.
class RoamZoneCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, RoamZoneColumns(), false);
    }
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kRoamingZones) return false;
        const DataSet& d = cfg.work;
        const RoamingZoneData& z = d.RoamingZoneList[static_cast<std::size_t>(entry - 1)];
        if (z.Valid <= 0) return false;
        // The stored count is held to the size of the index array before it is used: -1 writes an
        // empty member cell, and a count above kRoamingZoneMembers writes that many and no more.
        const long count = std::clamp<long>(z.RomaCH_Count, 0, kRoamingZoneMembers);
        out.AddNumber(entry);
        out.Add(TrimFixedView(z.Name));
        out.Add(std::u16string_view(JoinBars(
            count, [&](long k) { return GetRoamChannelName(d, z.RomaCH_Index[static_cast<std::size_t>(k)]); })));
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(RoamZoneColumns());
        return titles;
    }
    // The members.
    bool NamesOtherEntries(int column) const override { return column == 2; }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kRoamingZones)) return false;
        RoamingZoneData& z = im.Staging().RoamingZoneList[i];
        if (column == 1) {
            z.Name.assign(CutToField(im, column, text, z.Name));
        } else if (column == 2) {
            // Only a member cell with text marks the zone as used; a name alone, in column 1, does
            // not.
            if (!text.empty()) z.Valid = 1;
            // Kept whole: the commit tells where each member ends (list_import.h).
            im.Refs.ImportRoamZoneMemberCells[i].emplace(text);
            // The staged indexes no longer stand for what the file names, so the count is 0 until
            // the members have been matched to channels.
            z.RomaCH_Count = 0;
        }
        return true;
    }
};

// ---- GPS zone switching ----------------------------------------------------------------------

// What the zone-switch window takes; the bytes of the data file and the radio (the radius, a 32-bit
// number) keep another.
constexpr NumberColumn GpsTakes(double high) { return {.low = 0, .high = high, .step = 1, .beyondKept = true}; }
// Shared by three columns that take 0 or 1: the enable switch (1) and the kinds of latitude (4)
// and longitude (6).
constexpr NumberColumn kGpsSwitch = GpsTakes(1);
constexpr NumberColumn kGpsZone = GpsTakes(255);  // 255 off
constexpr NumberColumn kLatitude = GpsTakes(90);
constexpr NumberColumn kLongitude = GpsTakes(180);
constexpr NumberColumn kMinutes = GpsTakes(59);
constexpr NumberColumn kHundredths = GpsTakes(99);
// The highest value of a signed 32-bit number, in step with the kLong that ParseField reads the
// radius by.
constexpr NumberColumn kRadius = GpsTakes(2147483647.0);

const std::vector<Column>& GpsColumns() {
    // This list has no column 0, so its rows carry no entry number. Texts 22003 and 22007 each
    // head two columns, the whole minutes and the hundredths; the added "1" is what tells the
    // second title from the first.
    static const std::vector<Column> columns = {
        {1, {Text(22000)}, Shown::Always, &kGpsSwitch},
        {2, {Text(22001)}, Shown::Always, &kGpsZone},
        {3, {Text(22002)}, Shown::Always, &kLatitude},
        {4, {Text(22005)}, Shown::Always, &kGpsSwitch},
        {5, {Text(22006)}, Shown::Always, &kLongitude},
        {6, {Text(22009)}, Shown::Always, &kGpsSwitch},
        {7, {Text(22003)}, Shown::Always, &kMinutes},
        {8, {Text(22003), Word("1")}, Shown::Always, &kHundredths},
        {9, {Text(22007)}, Shown::Always, &kMinutes},
        {10, {Text(22007), Word("1")}, Shown::Always, &kHundredths},
        {11, {Text(22010), Word("("), Text(2999735), Word(")")}, Shown::Always, &kRadius},
    };
    return columns;
}

// At least two whole digits and two decimals: 5 gives "05.00".
std::string MinutesText(Integer value) {
    // The place of the point, less the sign, is the count of whole digits. "5.00" has one and gets
    // a zero in front, "-5.00" gets it after the sign as "-05.00", and "12.00" stays as it is.
    std::string text = FormatFixed(value, 2);
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    if (text.find('.') - sign < 2) text.insert(sign, 1, '0');
    return text;
}

class GpsCodec final : public ListKindCodec {
public:
    void Header(ListRowWriter& out, const ListTexts& t, const Configuration&) const override {
        WriteTitles(out, t, GpsColumns(), false);
    }
    // There is no test for an unused entry: each one in range gives a row, switched on or not. The
    // calls below follow the order of GpsColumns by hand, so a column moved there has to be moved
    // here too.
    bool Row(ListRowWriter& out, const ListTexts&, const Configuration& cfg, long entry) const override {
        if (entry < 1 || entry > kGpsZones) return false;
        const GpsZoneData& g = cfg.work.GpsZoneList[static_cast<std::size_t>(entry - 1)];
        out.AddNumber(g.GpsEnable);
        out.AddNumber(g.TargetZone);
        out.AddNumber(g.LatiDegree);
        out.AddNumber(g.LatiKind);
        out.AddNumber(g.LongtiDegree);
        out.AddNumber(g.LongtiKind);
        // The hundredths go through the same form as the whole minutes, so a LatiMinMark of 7 is
        // written as "07.00" and stands for 7, not for a fraction.
        out.Add(std::string_view(MinutesText(g.LatiMinInt)));
        out.Add(std::string_view(MinutesText(g.LatiMinMark)));
        out.Add(std::string_view(MinutesText(g.LongtiMinInt)));
        out.Add(std::string_view(MinutesText(g.LongtiMinMark)));
        out.AddNumber(g.Radius);
        return true;
    }
    const WordTable& Titles() const override {
        static const WordTable titles = TitlesOf(GpsColumns());
        return titles;
    }
    const NumberColumn* ColumnNumbers(int column) const override { return NumbersIn(GpsColumns(), column); }
    bool ParseField(ListImport& im, long entry, int column, std::u16string_view text) const override {
        const auto i = static_cast<std::size_t>(entry - 1);
        if (i >= static_cast<std::size_t>(kGpsZones)) return false;
        GpsZoneData& g = im.Staging().GpsZoneList[i];
        switch (column) {
            case 1: return ReadWhole(g.GpsEnable, text, kByte, 0);
            // The last argument is 255 here because that is the zone number for off; the switch
            // and the degrees of latitude pass 0.
            case 2: return ReadWhole(g.TargetZone, text, kByte, 255);
            // A number beyond a byte would be stored as another.
            case 3: return ReadWhole(g.LatiDegree, text, kByte, 0);
            // From here on the columns are read by ReadWholeStrict, which is given no value to
            // fall back on, unlike columns 1 to 3.
            case 4: return ReadWholeStrict(g.LatiKind, text, kByte);
            case 5: return ReadWholeStrict(g.LongtiDegree, text, kByte);
            case 6: return ReadWholeStrict(g.LongtiKind, text, kByte);
            case 7: return ReadWholeStrict(g.LatiMinInt, text, kByte);
            case 8: return ReadWholeStrict(g.LatiMinMark, text, kByte);
            case 9: return ReadWholeStrict(g.LongtiMinInt, text, kByte);
            case 10: return ReadWholeStrict(g.LongtiMinMark, text, kByte);
            case 11: return ReadWholeStrict(g.Radius, text, kLong);
            default: return true;
        }
    }
};

}  // namespace

// The codecs hold no data of their own, so one constant object per kind serves all callers, and
// the reference stays valid after the call. The three functions below work the same way.
const ListKindCodec& RepeaterOffsetListCodec() {
    static const OffsetCodec codec;
    return codec;
}
const ListKindCodec& RoamingChannelListCodec() {
    static const RoamChannelCodec codec;
    return codec;
}
const ListKindCodec& RoamingZoneListCodec() {
    static const RoamZoneCodec codec;
    return codec;
}
const ListKindCodec& GpsZoneListCodec() {
    static const GpsCodec codec;
    return codec;
}

}  // namespace k230r
