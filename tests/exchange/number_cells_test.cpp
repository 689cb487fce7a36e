// Every number a list file gives lands as written or is told: the cells users type and desktops'
// spreadsheets save into the number columns of each kind, each with the value it means, imported
// and exported again. K230R_PRINT_NUMBER_CELLS=1 prints the table of what became of each cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "core/text/numbers.h"
#include "kinds_fixture.h"

namespace k230r {
namespace {

// What became of a cell: the export writes what it meant, the import told it or refused the file
// naming it, or neither, and the export writes something else.
enum class Landing { AsWritten, Told, Refused, SilentlyDifferent };

const char* LandingName(Landing l) {
    switch (l) {
        case Landing::AsWritten: return "lands as written";
        case Landing::Told: return "told";
        case Landing::Refused: return "refused, the cell named";
        case Landing::SilentlyDifferent: return "silently different";
    }
    return "";
}

struct NumberCell {
    int kind;
    int column;
    const char* text;   // as the file holds it
    const char* meant;  // what the export writes of the value meant; nullptr: none the column takes
    Landing landing;    // what must become of it
    const char* from;   // who writes such a cell
    std::vector<std::pair<int, std::string>> beside = {};  // other cells of the row (column, value)
};

using L = Landing;

// The desktops whose spreadsheets group thousands with "." (LibreOffice reads "145.825" there as
// 145825 and saves that), and those whose spreadsheets write a decimal comma (Gnumeric saves a
// number it read as "145,825" there).
constexpr const char* kPointGroups = "LibreOffice de_DE es_ES it_IT nl_NL pt_BR";
constexpr const char* kCommaDesktops = "Gnumeric on every desktop with a decimal comma";

std::vector<NumberCell> Cells() {
    constexpr int ch = list_kind::Channels;
    constexpr int two = list_kind::TwoToneEncodes;
    constexpr int off = list_kind::RepeaterOffsets;
    constexpr int aprs = list_kind::AprsSettings;
    const std::vector<std::pair<int, std::string>> firstTone = {{1, "1000.0"}};
    const std::vector<std::pair<int, std::string>> code = {{1, "12345"}};
    return {
        // 2-tone: the program's "none" and the cells the issue met.
        {two, 2, "0.0", "0.0", L::AsWritten, "own export, no second tone", firstTone},
        {two, 2, "0", "0.0", L::AsWritten, "a spreadsheet's save of 0.0", firstTone},
        {two, 2, "0,6", "0.0", L::Told, "typed, a comma desktop (below 1 Hz: none)", firstTone},
        {two, 2, "1.000", "1000.0", L::Told, "typed with German grouping", firstTone},
        {two, 2, "88,5", nullptr, L::Told, "typed", firstTone},
        {two, 2, "250", nullptr, L::Told, "typed", firstTone},
        {two, 2, "3200", nullptr, L::Told, "typed", firstTone},
        {two, 2, "3106.0", "3106.0", L::AsWritten, "own export, highest", firstTone},
        {two, 2, "1500,5", "1500.5", L::AsWritten, kCommaDesktops, firstTone},
        {two, 1, "288.0", "288.0", L::AsWritten, "own export, lowest"},
        {two, 1, "0", nullptr, L::Told, "typed"},
        {two, 1, "0,6", nullptr, L::Told, "typed"},
        {two, 1, "1.000", "1000.0", L::Told, "typed with German grouping"},
        {two, 1, "250", nullptr, L::Told, "typed"},
        {two, 1, "3200", nullptr, L::Told, "typed"},
        {two, 1, "1000", "1000.0", L::AsWritten, kCommaDesktops},
        {two, 1, "950.27", nullptr, L::Told, "typed, a hundredth the radio does not hold"},
        // Repeater offsets: three decimals after a comma, as a comma desktop types them.
        {off, 1, "7,600 MHz", "7.60000 MHz", L::AsWritten, "typed, a comma desktop"},
        {off, 1, "0,600 MHz", "600.00 KHz", L::AsWritten, "typed, a comma desktop"},
        {off, 1, "1,250 MHz", "1.25000 MHz", L::AsWritten, "typed, a comma desktop"},
        {off, 1, "600,000 KHz", "600.00 KHz", L::AsWritten, "typed, a comma desktop"},
        {off, 1, "600.00 KHz", "600.00 KHz", L::AsWritten, "own export"},
        {off, 1, "1.00 KHz", "1.00 KHz", L::AsWritten, "own export, lowest"},
        {off, 1, "90.00000 MHz", "90.00000 MHz", L::AsWritten, "own export, highest"},
        {off, 1, "300 MHz", nullptr, L::Told, "typed"},
        {off, 1, "150.00000 MHz", "150.00000 MHz", L::Told, "a radio's, beyond the offset window's 90 MHz (kept)"},
        {off, 1, "7.123456 MHz", nullptr, L::Told, "typed, below the radio's 10 Hz"},
        {off, 1, "abc MHz", nullptr, L::Told, "typed"},
        {off, 1, "600", nullptr, L::Refused, "typed without its unit"},
        // APRS transmit frequencies and the beacon's.
        {aprs, 169, "145.825", "145.825", L::AsWritten, "own export"},
        {aprs, 169, "0", "0", L::AsWritten, "own export, not in use"},
        {aprs, 169, "145825", "145.825", L::Refused, kPointGroups},
        {aprs, 169, "145,825", "145.825", L::AsWritten, kCommaDesktops},
        {aprs, 169, "1e3", nullptr, L::Refused, "typed"},
        {aprs, 169, "99999", nullptr, L::Refused, "typed"},
        {aprs, 169, "1234567", nullptr, L::Refused, "typed"},
        {aprs, 169, "1.000", nullptr, L::Refused, "typed with German grouping"},
        {aprs, 57, "144,64", "144.64", L::AsWritten, kCommaDesktops},
        {aprs, 58, "50", nullptr, L::Told, "typed, the delay in steps of 20 ms"},
        {aprs, 5, "52,5", nullptr, L::Told, "typed, a fraction of a degree"},
        {aprs, 13, "4.000", "4", L::Told, "typed: 4, or 4000 grouped on a German desktop"},
        // Whole numbers.
        {list_kind::RadioIds, 1, "12.345", "12345", L::Told, "typed with German grouping", {{2, "R"}}},
        {list_kind::RadioIds, 1, "1234,5", nullptr, L::Told, "typed", {{2, "R"}}},
        {list_kind::RadioIds, 1, "0,6", nullptr, L::Told, "typed", {{2, "R"}}},
        {list_kind::RadioIds, 1, "16777215", "16777215", L::AsWritten, "own export, highest", {{2, "R"}}},
        {list_kind::TalkGroups, 1, "12.345", "12345", L::Told, "typed with German grouping", {{3, "T"}}},
        {list_kind::DigitalContacts, 1, "12.345", "12345", L::Told, "typed with German grouping", {{3, "C"}}},
        {list_kind::GpsZones, 3, "52,5", nullptr, L::Told, "typed, a fraction of a degree"},
        {list_kind::GpsZones, 7, "31,25", nullptr, L::Told, "typed, hundredths in the minutes"},
        {list_kind::GpsZones, 7, "05.00", "05.00", L::AsWritten, "own export"},
        {list_kind::GpsZones, 11, "100.000", "100", L::Told, "typed: 100, or 100000 grouped on a German desktop"},
        {list_kind::GpsZones, 7, "5", "05.00", L::AsWritten, kCommaDesktops},
        {list_kind::FiveToneIds, 3, "55,4", nullptr, L::Told, "typed", code},
        {list_kind::FiveToneIds, 3, "25", nullptr, L::Told, "typed", code},
        {list_kind::ScanLists, 8, "0,25", nullptr, L::Told, "typed, hundredths of a second", {{1, "S"}, {2, "A"}}},
        {list_kind::ScanLists, 8, "0,5", "0.5", L::AsWritten, "typed, a comma desktop", {{1, "S"}, {2, "A"}}},
        // Channels: frequencies, tones and the correction; two cells of one tone.
        {ch, 2, "438,725", "438.72500", L::AsWritten, kCommaDesktops, {{1, "A"}}},
        {ch, 2, "438.123456", nullptr, L::Told, "typed, below the radio's 10 Hz", {{1, "A"}}},
        {ch, 42, "-12,5", nullptr, L::Told, "typed, between the radio's 10 Hz", {{1, "A"}}},
        {ch, 42, "-1280", "-1280", L::AsWritten, "own export, lowest", {{1, "A"}}},
        {ch, 42, "1300", nullptr, L::Refused, "typed", {{1, "A"}}},
        {ch, 7, "123,4", "123.4", L::Told, "typed over the export's own tone 251.1", {{1, "A"}, {31, "251.1"}}},
        {ch, 7, "123,4", "123.4", L::AsWritten, "typed in both cells", {{1, "A"}, {31, "123,4"}}},
        {ch, 7, "123,4", "123.4", L::Told, "typed, its own CTCSS cell emptied", {{1, "A"}, {31, ""}}},
        {ch, 7, "88.55", nullptr, L::Told, "typed, a hundredth the field does not hold", {{1, "A"}}},
        {ch, 41, "2,5", nullptr, L::Told, "typed", {{1, "A"}}},
        {ch, 31, "300.0", "300.0", L::Told, "typed, beyond the channel window's 260 Hz (kept)", {{1, "A"}}},
        {ch, 18, "20", "20", L::Told, "typed, beyond the colour codes (kept)", {{1, "A"}}},
        // FM: three decimals.
        {list_kind::FmChannels, 1, "88.500", "88.500", L::AsWritten, "own export"},
        {list_kind::FmChannels, 1, "88500", "88.500", L::Refused, kPointGroups},
        {list_kind::FmChannels, 1, "88,5", "88.500", L::AsWritten, kCommaDesktops},
        {list_kind::FmChannels, 1, "88.505", nullptr, L::Told, "typed, below the radio's 10 kHz"},
    };
}

class NumberCells : public KindFiles {
protected:
    static std::u16string TitleOf(int kind, int column) {
        for (const NamedValue& named : DefaultListKindCodecs()[static_cast<std::size_t>(kind)]->Titles()) {
            if (named.value == column) return std::u16string(TrimFixedViewBoth(JoinPieces(*texts_, named.word)));
        }
        return {};
    }
    // The kinds whose lines begin with their entry's number.
    static bool Numbered(int kind) { return kind != list_kind::AprsSettings && kind != list_kind::GpsZones; }

    struct Result {
        Landing landing;
        std::string exported;
        std::string shown;
    };
    Result Land(const NumberCell& c) {
        BackToNew();  // with channel "A" for a scan list's member
        ChannelData& a = cfg_->work.ChannelList[0];
        a = store_->ChannelTemplate;
        a.ID = 1;
        a.Valid = 1;
        SetFixedText(a.Name, u"A");
        // In the order of the columns' numbers, as the program writes most of them.
        std::vector<std::pair<int, std::string>> cells = c.beside;
        cells.emplace_back(c.column, c.text);
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string header = Numbered(c.kind) ? "\"" + Utf16ToUtf8(TitleOf(c.kind, 0)) + "\"" : "";
        std::string row = Numbered(c.kind) ? "\"1\"" : "";
        for (const auto& [column, value] : cells) {
            header += (header.empty() ? "\"" : ",\"") + Utf16ToUtf8(TitleOf(c.kind, column)) + "\"";
            row += (row.empty() ? "\"" : ",\"") + value + "\"";
        }
        ListImport& im = SharedImport();
        Result r{Landing::SilentlyDifferent, {}, {}};
        const bool goOn = im.ImportFromBytes(c.kind, header + "\r\n" + row + "\r\n", Path("cells.csv"));
        if (goOn) im.CommitListImport();
        for (const std::string& t : notifier.texts()) r.shown += "[message] " + t + " ";
        for (const std::string& line : im.Conflicts.ImportConflictLines) r.shown += "[report] " + line + " ";
        // The value the export writes in the column, of the row's entry.
        const std::vector<std::u16string> titles = Split(GetListFileHeader(Codecs(), *texts_, *cfg_, c.kind));
        const std::vector<std::u16string> values = Split(GetListFileRow(Codecs(), *texts_, *cfg_, c.kind, 1));
        const ListKindCodec& codec = *Codecs()[static_cast<std::size_t>(c.kind)];
        for (std::size_t i = 0; i < titles.size() && i < values.size(); ++i) {
            if (codec.ColumnByTitle(*texts_, titles[i]) == c.column) r.exported = Utf16ToUtf8(values[i]);
        }
        const bool refused = r.shown.find("[message] ImportFromFileErrorr") != std::string::npos &&
                             r.shown.find("\"" + std::string(c.text) + "\"") != std::string::npos;
        const bool told = r.shown.find(":" + std::string(c.text)) != std::string::npos ||
                          r.shown.find("(" + Text(99037) + " 2,") != std::string::npos;
        if (refused) {
            r.landing = Landing::Refused;
        } else if (c.meant && r.exported == c.meant && !told) {
            r.landing = Landing::AsWritten;
        } else if (told) {
            r.landing = Landing::Told;
        }
        return r;
    }
};

TEST_F(NumberCells, EveryCellLandsAsWrittenOrIsTold) {
    TakeNew();
    const bool print = std::getenv("K230R_PRINT_NUMBER_CELLS") != nullptr;
    int silent = 0;
    for (const NumberCell& c : Cells()) {
        const Result r = Land(c);
        const std::string title = Utf16ToUtf8(TitleOf(c.kind, c.column));
        silent += r.landing == Landing::SilentlyDifferent;
        if (print) {
            std::cout << "| " << Text(ListKindNameId(c.kind)) << " | " << title << " | `" << c.text << "` | "
                      << (c.meant ? c.meant : "-") << " | " << c.from << " | " << LandingName(r.landing) << " | `"
                      << r.exported << "` |\n";
            continue;
        }
        SCOPED_TRACE(Text(ListKindNameId(c.kind)) + ", " + title + ": " + c.text + " (" + c.from + ")");
        EXPECT_EQ(LandingName(r.landing), std::string(LandingName(c.landing))) << r.shown << " exported " << r.exported;
    }
    if (print) std::cout << "silently different: " << silent << "\n";
}

// Same-name mode: a zone's members are found by name and frequencies, and their frequencies read
// as every other frequency (a comma desktop's "438,725"); a piece that is no frequency is told and
// keeps its place, so the next member keeps its own; a member not found is named with the
// frequencies it was looked for by.
TEST_F(NumberCells, SameNameMembersReadTheirFrequenciesAsEveryOtherFrequency) {
    cfg_->SameNameMode = 1;
    const struct {
        const char16_t* name;
        double rx, tx;
    } channels[] = {{u"A", 438.725, 431.125}, {u"B", 145.5, 145.5}, {u"C", 431.0, 431.0}};
    for (std::size_t i = 0; i < std::size(channels); ++i) {
        ChannelData& c = cfg_->work.ChannelList[i];
        c = store_->ChannelTemplate;
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        SetFixedText(c.Name, std::u16string_view(channels[i].name));
        c.RX_Fre = channels[i].rx;
        c.Dup = channels[i].tx < channels[i].rx ? 2 : 0;
        c.Offset_Fre = channels[i].rx - channels[i].tx;
    }
    const std::string rxTitle = Text(20202) + " " + Text(99014);
    const std::string file = Line({Text(10200), Text(20211), Text(20202), rxTitle, Text(20202) + " " + Text(99015)}) +
                             Line({"1", "Z1", "A", "438,725", "431,125"}) +
                             Line({"2", "Z2", "A|B|C", "438.72500|x|431.00000", "431.12500|145.50000|431.00000"});
    const std::vector<std::string> report = ImportForReport(list_kind::Zones, file);
    const auto members = [&](std::size_t zone) {
        const ZoneData& z = cfg_->work.ZoneList[zone];
        return std::vector<Integer>(z.CH_Index.begin(), z.CH_Index.begin() + z.CHs);
    };
    EXPECT_EQ(members(0), (std::vector<Integer>{0}));
    EXPECT_EQ(members(1), (std::vector<Integer>{0, 2}));
    const std::string zones = Text(ListKindNameId(list_kind::Zones));
    EXPECT_EQ(report, (std::vector<std::string>{
                          Text(99322) + "," + zones + ":x(" + Text(99037) + " 3," + rxTitle + ") - " +
                              TakesNumbers("0", "999.99999") + " " + [] {
                                  std::string steps = lang_->GetLangText(99323, "OTHER");
                                  return steps.replace(steps.find("%1"), 2, "0.00001");
                              }(),
                          Text(99016) + "," + zones + ":B (" + Text(99037) + " 3, " + rxTitle + ": x, " + Text(20202) +
                              " " + Text(99015) + ": 145.50000)(" + Text(99012) + "2)"}));
}

}  // namespace
}  // namespace k230r
