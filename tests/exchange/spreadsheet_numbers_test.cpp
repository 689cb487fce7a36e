// The numbers of list files as users bring them back: the program's own export of every kind with
// its edge values, opened and saved again by LibreOffice Calc and Gnumeric under the desktops of
// fourteen languages, numbers typed into Calc as each desktop's users type them, and cells written
// by hand. Each file goes through Tools > Import (the dialogs' models) and the kind is exported
// again: every number cell lands as the file means it, or the import names it (list, line, column
// and text). Nothing lands otherwise untold.
//
// CI reads a sample; K230R_WHOLE_SWEEPS=1 reads every file and cell and prints the table (kind,
// column, case: how many cells landed as written, were told, refused with their cell named, or
// silently different), K230R_NUMBER_TABLE=FILE writes it there too, and K230R_NUMBER_EXPORTS=FOLDER
// writes the program's own exports the spreadsheets open (tools/number_saves.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "core/platform/atomic_file.h"
#include "exchange/list_dialogs.h"
#include "files/stored_entries.h"
#include "lists/cell_format.h"
#include "kind_tables.h"
#include "kinds_fixture.h"
#include "number_edges.h"
#include "support/queued_file_dialogs.h"
#include "support/whole_sweeps.h"

namespace k230r::sheet_numbers {
namespace {

const std::filesystem::path kNumbers = std::filesystem::path(K230R_SOURCE_DIR) / "tests/exchange/spreadsheet_saves/numbers";

// The kinds with number columns, by the stem of their files.
struct KindFile {
    int kind;
    const char* stem;
};
constexpr std::array<KindFile, 15> kKindFiles = {{
    {list_kind::Channels, "channels"},
    {list_kind::RadioIds, "radio_ids"},
    {list_kind::Zones, "zones"},
    {list_kind::ScanLists, "scan_lists"},
    {list_kind::TalkGroups, "talk_groups"},
    {list_kind::FmChannels, "fm"},
    {list_kind::FiveToneIds, "five_tone"},
    {list_kind::TwoToneEncodes, "two_tone"},
    {list_kind::QuickCalls, "quick_calls"},
    {list_kind::OneTouchKeys, "one_touch"},
    {list_kind::DigitalContacts, "contacts"},
    {list_kind::RepeaterOffsets, "offsets"},
    {list_kind::RoamingChannels, "roaming_channels"},
    {list_kind::AprsSettings, "aprs"},
    {list_kind::GpsZones, "gps"},
}};

const KindFile* KindOfStem(std::string_view stem) {
    for (const KindFile& k : kKindFiles) {
        if (stem == k.stem) return &k;
    }
    return nullptr;
}

// A list file's lines, header first, each split into its values.
using Lines = std::vector<std::vector<std::u16string>>;

Lines SplitFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::u16string text = Utf8ToUtf16(bytes);
    Lines lines;
    ListLineReader reader(text);
    while (!reader.AtEnd()) {
        const std::u16string_view line = reader.NextLine();
        if (line.empty()) continue;
        ListLineSplitter s;
        s.SplitListLine(line);
        lines.emplace_back(s.ListLineFields.begin(), s.ListLineFields.begin() + s.ListLineFieldCount);
    }
    return lines;
}

// The kinds without an entry-number column: their lines go by their place.
bool ByPlace(int kind) { return kind == list_kind::AprsSettings || kind == list_kind::GpsZones; }

// What names a line of a file: its entry number, or its place among the data lines.
std::string KeyOf(int kind, const std::vector<std::u16string>& line, std::size_t place) {
    if (ByPlace(kind) || line.empty()) return "#" + std::to_string(place);
    const std::optional<double> number = ParseListNumber(TrimFixedViewBoth(line[0]));
    return number ? std::to_string(static_cast<long long>(std::nearbyint(*number))) : "?" + Utf16ToUtf8(line[0]);
}

// A file's cells by line key and title.
struct Table {
    std::vector<std::u16string> titles;
    std::map<std::string, std::map<std::u16string, std::u16string>> cells;
    std::vector<std::string> keys;  // in the order of the lines
    std::map<std::string, long> lineOf;  // the file's line (the header is line 1)

    Table(int kind, const Lines& lines) {
        if (lines.empty()) return;
        for (const std::u16string& t : lines[0]) titles.emplace_back(TrimFixedViewBoth(t));
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string key = KeyOf(kind, lines[i], i);
            keys.push_back(key);
            lineOf[key] = static_cast<long>(i + 1);
            for (std::size_t p = 0; p < titles.size() && p < lines[i].size(); ++p) {
                cells[key][titles[p]] = std::u16string(TrimFixedViewBoth(lines[i][p]));
            }
        }
    }
    const std::u16string* Cell(const std::string& key, const std::u16string& title) const {
        const auto line = cells.find(key);
        if (line == cells.end()) return nullptr;
        const auto cell = line->second.find(title);
        return cell == line->second.end() ? nullptr : &cell->second;
    }
};

// The pieces of a list of values ("438.72500|430.00000"), trimmed, the empty ones left out.
std::vector<std::u16string_view> BarPieces(std::u16string_view cell) {
    std::vector<std::u16string_view> pieces;
    for (std::size_t at = 0; at <= cell.size();) {
        const std::size_t bar = std::min(cell.find(u'|', at), cell.size());
        const std::u16string_view piece = TrimFixedViewBoth(cell.substr(at, bar - at));
        if (!piece.empty()) pieces.push_back(piece);
        at = bar + 1;
    }
    return pieces;
}

// Whether a cell holds a number, with a unit or as a list of them.
bool HoldsNumber(std::u16string_view cell) {
    for (const std::u16string_view unit : {u" MHz", u" KHz"}) {
        if (cell.ends_with(unit)) cell.remove_suffix(unit.size());
    }
    if (ParseListNumber(cell)) return true;
    const std::vector<std::u16string_view> pieces = BarPieces(cell);
    return cell.find(u'|') != std::u16string_view::npos && !pieces.empty() &&
           std::all_of(pieces.begin(), pieces.end(), [](std::u16string_view p) { return ParseListNumber(p).has_value(); });
}

enum class Landing { AsWritten, Told, Refused, RefusedElsewhere, Silent };
constexpr std::array<const char*, 5> kLandingNames = {"as written", "told", "refused, cell named",
                                                      "refused, another cell named", "silently different"};

// A file brought back, the case the table names it by, and the cells it changed on purpose (by
// line key and title) with what each means: the export's texts that keep it (none: no reading is
// sure, so only a told value is right). With `everyCell` each number cell of the file counts as a
// case, meaning what the program's own export holds there unless it is among `cells`.
struct Sheet {
    std::string family;
    std::string name;  // the file, or the kind, column and text written by hand
    int kind;
    std::string bytes;
    std::map<std::pair<std::string, std::u16string>, std::vector<std::u16string>> cells;
    bool everyCell = false;
};

// One cell's outcome.
struct CellOutcome {
    int kind;
    std::u16string title;
    std::string family;
    Landing landing;
    bool own;  // a cell the case changed or, for a whole file, any number cell; else another
               // cell of a line the case changed, listed only where it did not land as written
    long line;
    std::u16string text, landed;
    std::vector<std::u16string> meant;
};

// ---- The cases --------------------------------------------------------------------------------

std::string ReadFixture(const std::string& name) {
    const std::optional<std::string> bytes = ReadWholeFile(kNumbers / name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// The cells typed into Calc (typed.txt): by file stem, the entry's key and title, what the program
// exports for the typed value.
struct TypedCell {
    std::string key;
    std::u16string title;
    std::u16string meant;
};
std::map<std::string, std::vector<TypedCell>> TypedCells() {
    std::map<std::string, std::vector<TypedCell>> cells;
    std::istringstream in(ReadFixture("typed.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string v; std::getline(fields, v, '\t');) f.push_back(v);
        if (f.size() != 5) continue;
        cells[f[0]].push_back({f[1], Utf8ToUtf16(f[2]), Utf8ToUtf16(f[4])});
    }
    return cells;
}

// Which cases to read: a case by its name, or (`some` true) any case whose name starts so.
using Chosen = std::function<bool(const std::string& name, bool some)>;

// The spreadsheets' saves (saves.txt): each distinct file, with the desktops whose program wrote
// the same bytes; every number cell is a case.
std::vector<Sheet> SavedSheets(const Chosen& chosen) {
    const std::map<std::string, std::vector<TypedCell>> typed = TypedCells();
    std::vector<Sheet> sheets;
    std::istringstream in(ReadFixture("saves.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string file, desktop, desktops;
        words >> file;
        while (words >> desktop) desktops += " " + desktop;
        const std::size_t slash = file.find('/');
        const std::string program = file.substr(0, slash);
        const std::string name = file.substr(slash + 1, file.size() - slash - 5);
        const std::string stem = name.substr(0, name.size() - 6);  // "_de_DE"
        const KindFile* kind = KindOfStem(stem);
        if (!kind || !chosen(file, false)) continue;
        Sheet sheet{(program == "gnumeric" ? "Gnumeric" : program == "libreoffice" ? "Calc" : "typed in Calc") + desktops,
                    file, kind->kind, ReadFixture(file), {}, true};
        if (program == "libreoffice_typed" && typed.contains(stem)) {
            for (const TypedCell& c : typed.at(stem)) sheet.cells[{c.key, c.title}] = {c.meant};
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// How the program writes a column's numbers.
enum class Form {
    Frequency,  // MHz, five decimals
    Reference,  // a channel's frequency, MHz with five decimals: only its own value names it
    Broadcast,  // MHz, three decimals
    Short,      // as few digits as the value needs
    Tone,       // Hz, one decimal
    Whole,
    Minutes,    // whole minutes, "#00.00"
    Members,    // frequencies of five decimals joined by "|"
    Offset,     // with its unit, MHz or KHz
};

// A number column as a user writes into it by hand, at one entry of the edge values: what the
// radio takes, what an empty cell means where the column says (nullptr: no case; "": it must be
// told) and cases of its own (text, what it means, readings as good as another joined by " or ";
// "": it must be told). A second tone below 1 Hz is none, as the 2-tone window shows it.
struct HandColumn {
    const char* stem;
    const char* entry;
    const char* title;
    Form form;
    double low, high;
    const char* blank = nullptr;
    std::vector<std::pair<const char*, const char*>> more = {};
};

constexpr const char* kNoEntry = "(no entry)";

// A contact's DMR ID beside its name: -1, as the program writes one without a contact, looks the
// contact up by its name alone; -2 is out of range.
const std::vector<std::pair<const char*, const char*>> kAnyContactId = {{"-1", "16777215"}, {"-2", ""}};

const std::vector<HandColumn>& HandColumns() {
    constexpr double kField = 999.99999;  // eight digits of 10 Hz
    static const std::vector<HandColumn> columns = {
        {"channels", "3", "Rx Frequency", Form::Frequency, 0, kField},
        {"channels", "3", "Tx Frequency", Form::Frequency, 0, kField},
        {"channels", "4", "CTCSS/DCS Decode", Form::Tone, 50, 260, "Off"},
        {"channels", "2", "CTCSS/DCS Encode", Form::Tone, 50, 260, "Off"},
        {"channels", "2", "Contact TG/DMR ID", Form::Whole, 0, 16777215, "16777215", kAnyContactId},
        {"channels", "2", "DTMF ID", Form::Whole, 1, 16, "1"},
        {"channels", "2", "2Tone ID", Form::Whole, 1, 24, "1"},
        {"channels", "2", "5Tone ID", Form::Whole, 1, 100, "1"},
        {"channels", "2", "Color Code", Form::Whole, 0, 15, "0"},
        {"channels", "2", "Reserved", Form::Whole, 0, 255, "Off"},
        {"channels", "1", "Custom CTCSS", Form::Tone, 50, 260, "251.1"},
        {"channels", "2", "2Tone Decode", Form::Whole, 0, 16, ""},
        {"channels", "3", "Digital APRS Report Channel", Form::Whole, 1, 8, "1"},
        {"channels", "2", "Correction Frequency (Hz)", Form::Whole, -1280, 1270, "0"},
        {"channels", "2", "TDMA Item", Form::Whole, 0, 255, ""},
        {"channels", "4", "DMR Mode", Form::Whole, 0, 3, ""},
        {"channels", "2", "RX Only", Form::Whole, 0, 1, ""},
        {"channels", "2", "5Tone ID at TX Start", Form::Whole, 0, 255, ""},
        {"channels", "1", "5Tone ID at TX End", Form::Whole, 0, 255, ""},
        {"channels", "2", "Auto Scan", Form::Whole, 0, 1, ""},
        {"channels", "2", "Analog APRS Mute", Form::Whole, 0, 1, ""},
        {"channels", "2", "Send Talker Alias", Form::Whole, 0, 1, "0"},
        {"channels", "2", "AnaAprsTxPath", Form::Whole, 0, 255, "0"},
        {"channels", "2", "ARC4", Form::Whole, 0, 255, "0"},
        {"channels", "2", "ex_emg_kind", Form::Whole, 0, 1, "0"},
        {"radio_ids", "2", "DMR ID", Form::Whole, 0, 16777215, kNoEntry, {{"12.345", ""}, {"1234,5", ""}, {"0,6", ""}}},
        {"talk_groups", "2", "Radio ID", Form::Whole, 0, 16777215, kNoEntry, {{"12.345", ""}}},
        {"contacts", "2", "Radio ID", Form::Whole, 0, 16777215, kNoEntry, {{"12.345", ""}}},
        {"zones", "1", "Zone Members RX Frequency", Form::Members, 0, kField},
        {"zones", "1", "Zone Members TX Frequency", Form::Members, 0, kField},
        {"zones", "1", "Channel A RX Frequency", Form::Reference, 0, kField},
        {"zones", "1", "Channel A TX Frequency", Form::Reference, 0, kField},
        {"zones", "1", "Channel B RX Frequency", Form::Reference, 0, kField},
        {"zones", "1", "Channel B TX Frequency", Form::Reference, 0, kField},
        {"zones", "2", "Zone Hide", Form::Whole, 0, 1},
        {"scan_lists", "1", "Scan List Members RX Frequency", Form::Members, 0, kField},
        {"scan_lists", "1", "Scan List Members TX Frequency", Form::Members, 0, kField},
        {"scan_lists", "1", "Priority Channel 1 RX Frequency", Form::Reference, 0, kField},
        {"scan_lists", "1", "Priority Channel 1 TX Frequency", Form::Reference, 0, kField},
        {"scan_lists", "2", "Priority Channel 2 RX Frequency", Form::Reference, 0, kField},
        {"scan_lists", "2", "Priority Channel 2 TX Frequency", Form::Reference, 0, kField},
        {"scan_lists", "2", "Look Back Time A [s]", Form::Tone, 0, 25.5},
        {"scan_lists", "1", "Look Back Time B [s]", Form::Tone, 0, 25.5},
        {"scan_lists", "1", "Dropout Delay Time [s]", Form::Tone, 0, 25.5},
        {"scan_lists", "1", "Dwell Time [s]", Form::Tone, 0, 25.5},
        {"fm", "4", "Frequency (MHz)", Form::Broadcast, 76, 108, kNoEntry, {{"88,5", "88.500"}, {"88.500", "88.500"}}},
        {"five_tone", "3", "Tone Length (ms)", Form::Whole, 30, 100, "70", {{"55,4", ""}, {"29", ""}, {"101", ""}}},
        {"two_tone", "3", "1st Tone (Hz)", Form::Tone, 288, 3106, kNoEntry,
         {{"0", ""}, {"0,6", ""}, {"1.000", ""}, {"88,5", ""}, {"250", ""}, {"3200", ""}}},
        {"two_tone", "3", "2nd Tone (Hz)", Form::Tone, 288, 3106, "0.0",
         {{"0", "0.0"}, {"0.0", "0.0"}, {"0,0", "0.0"}, {"0,6", "0.6 or 0.0"}, {"1.000", ""}, {"88,5", ""}, {"250", ""}, {"3200", ""}}},
        {"quick_calls", "3", "Code", Form::Whole, 0, 24, "None"},
        {"one_touch", "4", "Content", Form::Whole, 0, 32767, "0"},
        {"one_touch", "2", "Call TG/DMR ID", Form::Whole, 0, 16777215, "16777215", kAnyContactId},
        {"offsets", "6", "Offset Frequency", Form::Offset, 0.001, 90, "",
         {{"7,600 MHz", "7.60000 MHz"}, {"7.6 MHz", "7.60000 MHz"}, {"7,6 MHz", "7.60000 MHz"}, {"7.600 MHz", "7.60000 MHz"},
          {"7600 KHz", "7.60000 MHz"}, {"7.600,0 KHz", ""}, {"0,600 MHz", "600.00 KHz"}, {"1,250 MHz", "1.25000 MHz"},
          {"600,000 KHz", "600.00 KHz"}, {"600 KHz", "600.00 KHz"}, {"0,6 MHz", "600.00 KHz"}, {"1e3 KHz", "1.00000 MHz"},
          {"+7.6 MHz", "7.60000 MHz"}, {"-7.6 MHz", ""}, {"91 MHz", ""}, {"0.0005 MHz", ""}, {"7.6", ""}, {"7600", ""}}},
        {"roaming_channels", "3", "Rx Frequency", Form::Frequency, 0, kField, kNoEntry},
        {"roaming_channels", "3", "Tx Frequency", Form::Frequency, 0, kField},
        {"roaming_channels", "2", "Color Code", Form::Whole, 0, 15},
        // The APRS frequencies take what any band of the radio holds (66 to 520 MHz): the band of
        // one edition is the APRS window's check on a frequency typed, not the data's.
        {"aprs", "#1", "TX Freq0", Form::Short, 66, 520, "",
         {{"0", "0"}, {"1e3", ""}, {"99999", ""}, {"1234567", ""}, {"1.000", ""}, {"145825", ""}}},
        {"aprs", "#1", "TX Freq2", Form::Short, 0, 0, "", {{"0,0", "0"}, {"0.000", "0"}, {"0,000", "0"}}},
        {"aprs", "#1", "TX Freq5", Form::Short, 66, 520, ""},
        {"aprs", "#1", "TX Frequency[MHz]", Form::Short, 66, 520, ""},
        {"aprs", "#1", "Manual TX Interval[s]", Form::Whole, 0, 255, ""},
        {"aprs", "#1", "LatiDegree", Form::Whole, 0, 90, ""},
        {"aprs", "#1", "LatiMinInt", Form::Whole, 0, 59, ""},
        {"aprs", "#1", "LatiMinMark", Form::Whole, 0, 99, ""},
        {"aprs", "#1", "LongtiDegree", Form::Whole, 0, 180, ""},
        {"aprs", "#1", "channel1", Form::Whole, 0, 4000, ""},
        {"aprs", "#1", "Aprs Tg1", Form::Whole, 0, 16777215, ""},
        {"aprs", "#1", "Talk Group", Form::Whole, 0, 16777215, ""},
        {"aprs", "#1", "Transmit Delay[ms]", Form::Whole, 0, 5100, ""},
        {"aprs", "#1", "Prewave Time[ms]", Form::Whole, 0, 2550, ""},
        {"aprs", "#1", "DCS", Form::Whole, 0, 511, ""},
        {"aprs", "#1", "Filter SSID1", Form::Whole, 0, 16, ""},
        {"gps", "#1", "On/Off", Form::Whole, 0, 1, "0"},
        {"gps", "#2", "Target Zone", Form::Whole, 0, 255, "255"},
        {"gps", "#2", "Latitude (degrees)", Form::Whole, 0, 90, "0", {{"52,5", ""}}},
        {"gps", "#2", "North/South", Form::Whole, 0, 1, ""},
        {"gps", "#2", "Longitude (degrees)", Form::Whole, 0, 180, ""},
        {"gps", "#2", "East/West", Form::Whole, 0, 1, ""},
        {"gps", "#1", "Latitude (minutes)", Form::Minutes, 0, 59, "", {{"31,25", ""}, {"31.25", ""}, {"31", "31.00"}}},
        {"gps", "#1", "Latitude (minutes)1", Form::Minutes, 0, 99, ""},
        {"gps", "#1", "Longitude (minutes)", Form::Minutes, 0, 59, ""},
        {"gps", "#1", "Longitude (minutes)1", Form::Minutes, 0, 99, ""},
        {"gps", "#2", "Radius(m)", Form::Whole, 0, 2147483647, ""},
    };
    return columns;
}

// A value with the fewest digits it needs ("438.725", "1200.5", "100").
std::string ShortText(double value) {
    std::string text = FormatFixed(value, 9);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}
std::string WithComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}
// A whole number with its thousands grouped by `mark` ("16.777.215").
std::string Grouped(long long value, char mark) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), 1, mark);
    return (value < 0 ? "-" : "") + digits;
}

// A hand-written cell: its text, what it means (the export's text of the value; "": no reading is
// sure, it must be told) and what kind of writing it is.
struct Written {
    std::string text, meant, what;
};

// The variants a user writes of a column's own value `own`, each with what it means: the export's
// text of the value where one reading of it is in the column's range, else "".
std::vector<Written> Variants(const HandColumn& c, const std::string& own) {
    std::vector<Written> out;
    const bool whole = c.form == Form::Whole || c.form == Form::Minutes;
    const auto format = [&](double x) -> std::string {
        switch (c.form) {
            case Form::Frequency:
            case Form::Reference:
            case Form::Members: return FormatFixed(x, 5);
            case Form::Broadcast: return FormatFixed(x, 3);
            case Form::Short: return ShortText(x);
            case Form::Tone: return FormatFixed(x, 1);
            case Form::Minutes: {
                const std::string t = FormatFixed(x, 2);
                return t.size() < 5 ? "0" + t : t;
            }
            case Form::Offset: return FormatOffsetFre(x);
            default: return FormatInteger(static_cast<long long>(x));
        }
    };
    const std::optional<double> ownValue = ParseListNumber(Utf8ToUtf16(own));
    const auto inRange = [&](double x) {
        if (c.form == Form::Reference) return ownValue && format(x) == format(*ownValue);
        return x >= c.low && x <= c.high && (!whole || x == std::trunc(x));
    };
    const auto meaning = [&](double x) { return inRange(x) ? format(x) : std::string(); };
    // One reading in range gives it; both or none, nothing is sure.
    const auto eitherOf = [&](double a, double b) {
        return inRange(a) == inRange(b) ? std::string() : meaning(inRange(a) ? a : b);
    };
    std::string what;
    const auto add = [&](const std::string& text, const std::string& meant) {
        if (text == own) return;
        for (const Written& w : out) {
            if (w.text == text) return;
        }
        out.push_back({text, meant, what});
    };
    if (c.form == Form::Members) {
        std::vector<std::string> pieces;
        const std::u16string cell = Utf8ToUtf16(own);
        for (const std::u16string_view p : BarPieces(cell)) pieces.push_back(Utf16ToUtf8(p));
        const auto join = [&](auto each) {
            std::string all;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                all += (i ? "|" : "") + each(i, ParseListNumber(Utf8ToUtf16(pieces[i])).value_or(0));
            }
            return all;
        };
        what = "members: decimal commas";
        add(WithComma(own), own);
        add(join([](std::size_t, double v) { return WithComma(ShortText(v)); }), own);
        what = "members: decimal points, short";
        add(join([](std::size_t, double v) { return ShortText(v); }), own);
        what = "members: thousands of a grouping desktop";
        add(join([](std::size_t i, double v) {
                return i + 1 == 3 ? std::to_string(std::llround(v * 1000)) : FormatFixed(v, 5);
            }),
            "");
        what = "members: a piece no number";
        add(join([](std::size_t i, double v) { return i == 1 ? std::string("x") : FormatFixed(v, 5); }), "");
        add(join([](std::size_t i, double v) { return i == 1 ? std::string() : FormatFixed(v, 5); }), "");
        what = "members: scientific notation";
        char e[32];
        add(join([&](std::size_t, double v) { return std::snprintf(e, sizeof e, "%.7E", v), std::string(e); }), own);
        return out;
    }
    if (c.form == Form::Offset) return out;  // its own cases
    const std::optional<double> number = ParseListNumber(Utf8ToUtf16(own));
    EXPECT_TRUE(number) << c.stem << " " << c.title << ": " << own;
    const double v = number.value_or(0);
    if (!whole) {
        what = "decimal comma";
        add(WithComma(own), own);
        add(WithComma(ShortText(v)), own);  // as a comma desktop's spreadsheet writes it
        what = "decimal point, short";
        add(ShortText(v), own);  // as a point desktop's spreadsheet writes it
        what = "three digits after a comma or point";
        const double v3 = ParseListNumber(Utf8ToUtf16(FormatFixed(v, 3))).value_or(0);
        add(WithComma(FormatFixed(v, 3)), eitherOf(v3, v3 * 1000));
        add(FormatFixed(v, 3), eitherOf(v3, v3 * 1000));
        if (v != std::trunc(v) && std::fabs(v * 1000 - std::nearbyint(v * 1000)) < 1e-6) {
            what = "thousands of a grouping desktop";
            add(std::to_string(std::llround(v * 1000)), "");
        }
    } else {
        const std::string w = FormatInteger(static_cast<long long>(v));
        what = "zeros after the decimal mark";
        add(w, meaning(v));
        add(w + ".0", meaning(v));
        add(w + ",0", meaning(v));
        add(w + ",00", meaning(v));
        what = "a fraction in a whole-number column";
        add(FormatFixed(v + 0.4, 1), "");
        add(WithComma(FormatFixed(v + 0.4, 1)), "");
        what = "thousands grouped";
        if (std::fabs(v) >= 1000) {
            add(Grouped(static_cast<long long>(v), '.'), "");
            add(Grouped(static_cast<long long>(v), ','), "");
            add(Grouped(static_cast<long long>(v), ' '), "");
        }
        what = "three digits after a comma or point";
        add("1,000", eitherOf(1, 1000));
    }
    what = "scientific notation";
    char e[32];
    std::snprintf(e, sizeof e, "%.5E", v);
    add(e, meaning(ParseListNumber(Utf8ToUtf16(e)).value_or(0)));
    add("1e3", meaning(1000));
    what = "a sign";
    add("+" + own, meaning(v));
    if (v != 0) add("-" + own, meaning(-v));
    what = "0,6";
    add("0,6", meaning(0.6));
    what = "out of range";
    const double step = whole                                                    ? 1
                        : c.form == Form::Frequency || c.form == Form::Reference ? 0.00001
                        : c.form == Form::Broadcast                              ? 0.001
                                                                                 : 0.1;
    add(format(c.high + step), "");
    if (c.low > 0) add(format(c.low - step), "");
    if (c.low <= 0) add(format(c.low - std::max(step, 1.0)), "");
    what = "a unit";
    if (c.form == Form::Frequency || c.form == Form::Reference || c.form == Form::Broadcast || c.form == Form::Short) {
        add(own + " MHz", own);
    }
    return out;
}

// ---- The table ---------------------------------------------------------------------------------

// The outcomes by kind and case (and the columns of the silent ones), by kind and column, of the
// hand-written cells by what was written, and every cell that landed silently different.
std::string TableOf(const std::vector<CellOutcome>& outcomes) {
    struct Count {
        std::array<long, 5> n{};
        std::set<std::string> columns;  // where silently different
        void add(const CellOutcome& o) {
            ++n[static_cast<std::size_t>(o.landing)];
            if (o.landing == Landing::Silent) columns.insert(Utf16ToUtf8(o.title));
        }
        std::string text() const {
            std::string t;
            for (std::size_t i = 0; i < n.size(); ++i) {
                if (n[i] > 0) t += (t.empty() ? "" : ", ") + std::to_string(n[i]) + " " + kLandingNames[i];
            }
            if (!columns.empty()) {
                t += "  [";
                std::size_t k = 0;
                for (const std::string& c : columns) t += (k++ ? "; " : "") + c;
                t += "]";
            }
            return t;
        }
    };
    const auto stemOf = [](int kind) {
        for (const KindFile& k : kKindFiles) {
            if (k.kind == kind) return std::string(k.stem);
        }
        return std::string("?");
    };
    std::ostringstream out;
    Count total, others;
    std::map<int, std::vector<std::pair<std::string, Count>>> byKind;
    std::vector<std::pair<std::string, Count>> byWriting;
    const auto slot = [](std::vector<std::pair<std::string, Count>>& v, const std::string& name) -> Count& {
        for (auto& [n, c] : v) {
            if (n == name) return c;
        }
        return v.emplace_back(name, Count{}).second;
    };
    for (const CellOutcome& o : outcomes) {
        const bool hand = o.family.starts_with("hand-written: ");
        const std::string family = hand ? "hand-written" : o.family;
        (o.own ? total : others).add(o);
        slot(byKind[o.kind], o.own ? family : family + " (other cells of its lines)").add(o);
        if (hand && o.own) slot(byWriting, o.family.substr(14)).add(o);
    }
    out << "Number cells of list files brought back: " << total.text() << "\n";
    out << "Other cells of the lines they changed, not as written: " << others.text() << "\n\n";
    for (const KindFile& k : kKindFiles) {
        out << k.stem << "\n";
        for (const auto& [family, count] : byKind[k.kind]) out << "  " << family << ": " << count.text() << "\n";
    }
    // Kind and column, where a cell was told or silently different: the counts and the cases of
    // the silent ones (the hand-written ones by what was written).
    std::map<std::pair<int, std::u16string>, std::pair<Count, std::set<std::string>>> byColumn;
    for (const CellOutcome& o : outcomes) {
        auto& [count, silentIn] = byColumn[{o.kind, o.title}];
        count.add(o);
        if (o.landing == Landing::Silent) silentIn.insert(o.family + (o.own ? "" : " (other cells)"));
    }
    out << "\nBy kind and column, where a cell was told or silently different (silent in: its cases)\n";
    for (const KindFile& k : kKindFiles) {
        for (const auto& [at, counted] : byColumn) {
            const auto& [count, silentIn] = counted;
            if (at.first != k.kind || count.n[1] + count.n[4] == 0) continue;
            Count plain = count;
            plain.columns.clear();
            out << "  " << k.stem << " | " << Utf16ToUtf8(at.second) << " | " << plain.text();
            std::size_t i = 0;
            for (const std::string& c : silentIn) out << (i++ ? "; " : " | silent in: ") << c;
            out << "\n";
        }
    }
    out << "\nHand-written cells by what was written\n";
    for (const auto& [what, count] : byWriting) out << "  " << what << ": " << count.text() << "\n";
    out << "\nSilently different (kind | column | case | line: text -> landed, meant)\n";
    for (const CellOutcome& o : outcomes) {
        if (o.landing != Landing::Silent) continue;
        std::string meant;
        for (const std::u16string& m : o.meant) meant += (meant.empty() ? "\"" : " or \"") + Utf16ToUtf8(m) + "\"";
        out << "  " << stemOf(o.kind) << " | " << Utf16ToUtf8(o.title) << " | " << o.family << (o.own ? "" : " (other cell)")
            << " | " << o.line << ": \"" << Utf16ToUtf8(o.text) << "\" -> \"" << Utf16ToUtf8(o.landed) << "\", meant "
            << (meant.empty() ? "(to be told)" : meant) << "\n";
    }
    return out.str();
}

// Every number of a record (its used flag and entry number aside), and of the records and arrays
// it holds, one more than it was.
template <class T>
void Shift(T& value) {
    if constexpr (Record<T>) {
        value.visit([](const char* name, auto& field) {
            if (std::string_view(name) != "Valid" && std::string_view(name) != "ID") Shift(field);
        });
    } else if constexpr (IsStdArray<T>::value && !IsFixedText<T>::value) {
        for (auto& element : value) Shift(element);
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = static_cast<T>(value + 1);
    }
}

class SpreadsheetNumbers : public KindFiles {
protected:
    void SetUp() override {
        KindFiles::SetUp();
        cfg_->SameNameMode = 1;
        number_edges::Fill(cfg_->work, store_->ChannelTemplate);
        edges_ = NewDataSet(cfg_->work);
    }

    // Makes the working data the edge values with every number of the kind's entries shifted: what
    // a file that lands replaces, so that one which does not shows. The contact database, nine
    // tenths of a data set, only a contact file changes.
    void Before(int kind) {
        DataSet& w = Edges();
        contactsChanged_ = kind == list_kind::DigitalContacts;
        WithKindTables(kind, w, w, [](auto entries, auto) {
            for (auto& e : entries) Shift(e);
        });
    }
    // Makes the working data the edge values.
    DataSet& Edges() {
        DataSet& w = cfg_->work;
        if (contactsChanged_) w.DigitalContactList = edges_->DigitalContactList;
        contactsChanged_ = false;
        CopyDataSetBelowBlank(w, *edges_, 0);
        return w;
    }

    ListDialogServices Services() {
        return ListDialogServices{*cfg_, store_->ChannelTemplate, *lang_, *ansi_, notifier, dialogs_};
    }

    // The kind's file as Tools > Export writes it.
    std::string Exported(int kind) {
        ExportDialogModel m(Services());
        const std::filesystem::path path = Path("exported.csv");
        m.TextBox1[static_cast<std::size_t>(kind)] = path.string();
        EXPECT_TRUE(m.Command_Export());
        return ReadWholeFile(path).value_or("");
    }
    // What an export of the kind writes, as text: the rows the export driver writes (without the
    // file it writes them to).
    std::u16string Rows(int kind) const {
        std::u16string text = GetListFileHeader(Codecs(), *texts_, *cfg_, kind) + u"\r\n";
        for (long entry = 1; entry <= GetListFileCapacity(kind); ++entry) {
            const std::u16string row = GetListFileRow(Codecs(), *texts_, *cfg_, kind, entry);
            if (!row.empty()) text += row + u"\r\n";
        }
        return text;
    }
    // The program's own export of the edge values, made once.
    const Table& Own(int kind) {
        auto [at, fresh] = own_.try_emplace(kind, kind, Lines{});
        if (fresh) {
            Edges();
            ownBytes_[kind] = Exported(kind);
            // The file holds the rows the export driver writes, and nothing else.
            EXPECT_EQ(ownBytes_[kind], Utf16ToUtf8(Rows(kind))) << kind;
            at->second = Table(kind, SplitFile(ownBytes_[kind]));
            for (const std::u16string& title : at->second.titles) {
                for (const std::string& key : at->second.keys) {
                    const std::u16string* cell = at->second.Cell(key, title);
                    if (cell && HoldsNumber(*cell)) numberColumns_[kind].insert(title);
                }
            }
            if (!ByPlace(kind) && !at->second.titles.empty()) numberColumns_[kind].erase(at->second.titles[0]);
        }
        return at->second;
    }

    struct Landed {
        bool refused = false;                 // the command took nothing of the file
        std::vector<std::string> told;        // the report's lines and the messages
        Table exported{0, {}};
    };
    // The file imported over the edge values (the kind's own shifted) through the import dialog,
    // and the kind exported again.
    Landed Land(int kind, const std::string& bytes) {
        Before(kind);
        notifier.clear();
        const std::filesystem::path path = Path("brought_back.csv");
        std::ofstream(path, std::ios::binary) << bytes;
        ImportDialogModel m(Services());
        m.TextBox1[static_cast<std::size_t>(kind)] = path.string();
        Landed landed;
        landed.refused = !m.Command_Import();
        landed.told = m.ConflictLines();
        for (const std::string& text : notifier.texts()) {
            landed.told.push_back(text);
            // A read error takes nothing of the file.
            landed.refused = landed.refused || text.starts_with("ImportFromFileErrorr---");
        }
        landed.exported = Table(kind, SplitFile(Utf16ToUtf8(Rows(kind))));
        return landed;
    }

    // Whether a report line or message names the cell: its line, its column's title and its text
    // (or, of a list of numbers, one of its pieces).
    static bool NamesCell(const std::vector<std::string>& told, long line, const std::u16string& title,
                          const std::u16string& text) {
        const std::string where = Text(99037) + " " + std::to_string(line);
        const std::string column = Utf16ToUtf8(title);
        std::vector<std::string> texts = {Utf16ToUtf8(text)};
        for (const std::u16string_view piece : BarPieces(text)) texts.push_back(Utf16ToUtf8(piece));
        for (const std::string& t : told) {
            bool atLine = false;
            for (std::size_t at = t.find(where); at != std::string::npos && !atLine; at = t.find(where, at + 1)) {
                const std::size_t after = at + where.size();
                atLine = after == t.size() || !std::isdigit(static_cast<unsigned char>(t[after]));
            }
            if (!atLine || t.find(column) == std::string::npos) continue;
            for (const std::string& piece : texts) {
                if (t.find(piece.empty() ? "\"\"" : piece) != std::string::npos) return true;
            }
        }
        return false;
    }

    // Lands the sheet and tells each of its cells' outcome.
    std::vector<CellOutcome> Outcomes(const Sheet& sheet) {
        const Table& own = Own(sheet.kind);
        const std::set<std::u16string>& numbers = numberColumns_[sheet.kind];
        const Table file(sheet.kind, SplitFile(sheet.bytes));
        const Landed landed = Land(sheet.kind, sheet.bytes);
        std::vector<CellOutcome> outcomes;
        for (const std::string& key : file.keys) {
            const long line = file.lineOf.at(key);
            for (const std::u16string& title : file.titles) {
                if (!numbers.contains(title)) continue;
                const std::u16string* text = file.Cell(key, title);
                if (!text) continue;
                const auto changed = sheet.cells.find({key, title});
                std::vector<std::u16string> meant;
                if (changed != sheet.cells.end()) {
                    meant = changed->second;
                } else if (const std::u16string* ownCell = own.Cell(key, title)) {
                    meant = {*ownCell};
                }
                const std::u16string* after = landed.exported.Cell(key, title);
                const std::u16string landedText = after ? *after : Utf8ToUtf16(kNoEntry);
                const bool named = NamesCell(landed.told, line, title, *text);
                Landing how = Landing::Silent;
                if (landed.refused) {
                    how = named ? Landing::Refused : Landing::RefusedElsewhere;
                } else if (std::find(meant.begin(), meant.end(), landedText) != meant.end()) {
                    how = Landing::AsWritten;
                } else if (named) {
                    how = Landing::Told;
                }
                const bool own = sheet.everyCell || changed != sheet.cells.end();
                // Of a file not taken only its own cells count; of one taken, the other cells of
                // the lines the case wrote that did not land as written.
                const bool lineWritten = std::any_of(sheet.cells.begin(), sheet.cells.end(),
                                                     [&](const auto& c) { return c.first.first == key; });
                if (!own && (how == Landing::AsWritten || landed.refused || !lineWritten)) continue;
                outcomes.push_back({sheet.kind, title, sheet.family, how, own, line, *text, landedText, meant});
            }
        }
        // Another cell that changed with the cells a hand-written case wrote follows from them
        // where they were told; so does every cell of an entry left out for a cell of its line
        // that was told. A cell whose entry a written cell emptied on purpose went with it.
        const std::u16string noEntry = Utf8ToUtf16(kNoEntry);
        const auto told = [](const CellOutcome& o) { return o.landing == Landing::Told || o.landing == Landing::Refused; };
        const bool caseTold = std::all_of(outcomes.begin(), outcomes.end(), [&](const CellOutcome& o) { return !o.own || told(o); });
        std::set<long> linesTold, linesEmptied;
        for (const CellOutcome& o : outcomes) {
            if (told(o)) linesTold.insert(o.line);
            if (o.own && o.landing == Landing::AsWritten && o.landed == noEntry) linesEmptied.insert(o.line);
        }
        std::erase_if(outcomes, [&](const CellOutcome& o) { return !o.own && o.landed == noEntry && linesEmptied.contains(o.line); });
        for (CellOutcome& o : outcomes) {
            if (o.landing != Landing::Silent) continue;
            const bool follows = sheet.everyCell ? linesTold.contains(o.line) && o.landed == noEntry : !o.own && caseTold;
            if (follows) o.landing = Landing::Told;
        }
        return outcomes;
    }

    // The kind's own export with cells replaced (by line key and title), in the program's own form:
    // every value quoted, CR LF.
    std::string WithCells(int kind, const std::map<std::pair<std::string, std::u16string>, std::u16string>& cells) {
        Own(kind);
        const Lines lines = SplitFile(ownBytes_[kind]);
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string key = i == 0 ? "" : KeyOf(kind, lines[i], i);
            for (std::size_t p = 0; p < lines[i].size(); ++p) {
                std::u16string value = lines[i][p];
                if (i > 0 && p < lines[0].size()) {
                    const auto cell = cells.find({key, std::u16string(TrimFixedViewBoth(lines[0][p]))});
                    if (cell != cells.end()) value = cell->second;
                }
                out += (p ? ",\"" : "\"") + Utf16ToUtf8(value) + "\"";
            }
            out += "\r\n";
        }
        return out;
    }

    // The cells written by hand: every variant of every column of HandColumns, each in a file of
    // its own, and the two cells of one channel that say two things of its custom tone.
    std::vector<Sheet> HandSheets(const Chosen& chosen) {
        std::vector<Sheet> sheets;
        const auto sheet = [&](const KindFile& kind, const std::string& what,
                               std::initializer_list<std::tuple<std::string, std::u16string, Written>> cells) {
            Sheet s{"hand-written: " + what, kind.stem, kind.kind, {}, {}, false};
            for (const auto& [key, title, w] : cells) s.name += " | " + Utf16ToUtf8(title) + " | " + w.text;
            if (!chosen(s.name, false)) return;
            std::map<std::pair<std::string, std::u16string>, std::u16string> texts;
            for (const auto& [key, title, w] : cells) {
                texts[{key, title}] = Utf8ToUtf16(w.text);
                std::vector<std::u16string>& meant = s.cells[{key, title}];
                for (std::size_t at = 0; at < w.meant.size();) {
                    const std::size_t end = std::min(w.meant.find(" or ", at), w.meant.size());
                    meant.push_back(Utf8ToUtf16(w.meant.substr(at, end - at)));
                    at = end + 4;
                }
            }
            s.bytes = WithCells(kind.kind, texts);
            sheets.push_back(std::move(s));
        };
        for (const HandColumn& c : HandColumns()) {
            const KindFile* kind = KindOfStem(c.stem);
            if (!chosen(std::string(c.stem) + " | " + c.title + " | ", true)) continue;
            const std::u16string title = Utf8ToUtf16(c.title);
            const std::u16string* own = Own(kind->kind).Cell(c.entry, title);
            EXPECT_TRUE(own) << c.stem << " " << c.entry << " " << c.title;
            if (!own) continue;
            std::vector<Written> all = Variants(c, Utf16ToUtf8(*own));
            if (c.blank) all.push_back({"", c.blank, "blank"});
            for (const auto& [text, meant] : c.more) {
                const std::string issue = text;
                std::erase_if(all, [&](const Written& w) { return w.text == issue; });
                all.push_back({issue, meant, "the issue's cases"});
            }
            for (const Written& w : all) sheet(*kind, w.what, {{c.entry, title, w}});
        }
        // A custom tone typed into Decode or Encode while Custom CTCSS keeps another; and the same
        // tone typed into both.
        const std::u16string decode = u"CTCSS/DCS Decode", encode = u"CTCSS/DCS Encode", custom = u"Custom CTCSS";
        const KindFile& channels = *KindOfStem("channels");
        sheet(channels, "two cells that disagree",
              {{"4", decode, {"123,4", "123.4", ""}}, {"4", custom, {"251.1", "251.1", ""}}});
        sheet(channels, "two cells that disagree",
              {{"2", encode, {"100,1", "100.1", ""}}, {"2", custom, {"251.1", "251.1", ""}}});
        sheet(channels, "two cells that disagree",
              {{"1", decode, {"123.4", "123.4", ""}}, {"1", custom, {"251,1", "251.1", ""}}});
        sheet(channels, "two cells that agree",
              {{"3", decode, {"123,4", "123.4", ""}}, {"3", custom, {"123,4", "123.4", ""}}});
        return sheets;
    }

    // The program's own export of every kind, as it is; and where the file the spreadsheets opened
    // differs from it, that file too.
    std::vector<Sheet> OwnSheets(const Chosen& chosen) {
        std::vector<Sheet> sheets;
        for (const KindFile& k : kKindFiles) {
            const std::string file = "exported/" + std::string(k.stem) + ".csv";
            if (!chosen(file, false)) continue;
            Own(k.kind);
            sheets.push_back({"own export", file, k.kind, ownBytes_[k.kind], {}, true});
            const std::string opened = ReadFixture(file);
            if (opened != ownBytes_[k.kind]) {
                sheets.push_back({"the file the spreadsheets opened", file, k.kind, opened, {}, true});
            }
        }
        return sheets;
    }

    testing::QueuedFileDialogs dialogs_;
    DataSetPtr edges_;
    bool contactsChanged_ = false;
    std::map<int, Table> own_;
    std::map<int, std::string> ownBytes_;
    std::map<int, std::set<std::u16string>> numberColumns_;
};

// Every number cell of every kind lands as the file means it or is named where the import tells it
// or refuses the file: the program's own export, the spreadsheets' saves under every desktop, the
// numbers typed into Calc, the cells written by hand.
TEST_F(SpreadsheetNumbers, EveryNumberLandsAsWrittenOrIsTold) {
    // The exports the spreadsheets open, for tools/number_saves.sh: written, and nothing more.
    if (const char* folder = std::getenv("K230R_NUMBER_EXPORTS")) {
        for (const KindFile& k : kKindFiles) {
            Own(k.kind);
            const std::filesystem::path path = std::filesystem::path(folder) / (std::string(k.stem) + ".csv");
            ASSERT_TRUE(WriteFileAtomically(path, ownBytes_[k.kind]));
        }
        return;
    }
    // CI reads a file of each way a value went wrong untold (an import command through the dialog
    // costs two data sets of its own, slow under the sanitizers).
    static const std::set<std::string> kInCi = {
        "exported/two_tone.csv",                                        // no second tone, "0.0"
        "two_tone | 2nd Tone (Hz) | 0,6",
        "libreoffice_typed/offsets_de_DE.csv",                          // "7,600 MHz"
        "libreoffice/aprs_de_DE.csv",                                   // 145.825 read as 145825
        "gnumeric/aprs_de_DE.csv",                                      // "145,825"
        "radio_ids | DMR ID | 12.345",                                  // grouping
        "gps | Latitude (minutes) | 31,25",                             // a fraction
        "channels | CTCSS/DCS Decode | 123,4 | Custom CTCSS | 251.1",   // two cells that disagree
        "gnumeric/zones_de_DE.csv",                                     // a member's frequency
        "zones | Zone Members RX Frequency | 400.00000|x|438.72500",     // a piece no number
        "libreoffice/fm_de_DE.csv",                                     // 76.000 read as 76000
        "gnumeric/scan_lists_de_DE.csv",                                // 430.00000 read as 43000000
    };
    const bool whole = WholeSweeps() || std::getenv("K230R_NUMBER_TABLE") != nullptr;
    const Chosen chosen = [&](const std::string& name, bool some) {
        return whole || kInCi.contains(name) ||
               (some && std::any_of(kInCi.begin(), kInCi.end(), [&](const std::string& c) { return c.starts_with(name); }));
    };
    std::vector<Sheet> sheets;
    for (std::vector<Sheet> some : {OwnSheets(chosen), SavedSheets(chosen), HandSheets(chosen)}) {
        for (Sheet& s : some) sheets.push_back(std::move(s));
    }
    std::set<std::string> read;
    for (const Sheet& s : sheets) read.insert(s.name);
    for (const std::string& name : kInCi) EXPECT_TRUE(whole || read.contains(name)) << name;
    std::vector<CellOutcome> outcomes;
    for (const Sheet& s : sheets) {
        std::vector<CellOutcome> of = Outcomes(s);
        outcomes.insert(outcomes.end(), of.begin(), of.end());
    }
    const std::string table = TableOf(outcomes);
    if (whole) std::cout << table;
    if (const char* file = std::getenv("K230R_NUMBER_TABLE")) std::ofstream(file) << table;
    long silent = 0;
    for (const CellOutcome& o : outcomes) silent += o.landing == Landing::Silent;
    EXPECT_EQ(silent, 0) << table.substr(table.find("\nSilently different"));
}

}  // namespace
}  // namespace k230r::sheet_numbers
