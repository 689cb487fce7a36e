#include <gtest/gtest.h>

#include "aprs/aprs_csv.h"
#include "aprs/aprs_grids.h"

namespace k230r {
namespace {

std::string Utf8(const std::u16string& s) { return Utf16ToUtf8(s); }

// Returns the text id itself as the header, so a test can see which id a column asked for without
// loading a language file.
std::u16string Header(long id) { return Utf8ToUtf16("H" + std::to_string(id)); }

// Gives a valid report with only type, call and suffix set; tests add the one field they are
// about.
AprsShowData Report(Integer type, std::string_view call = "N0CAL", Byte ssid = 0) {
    AprsShowData r;
    r.Valid = 1;
    r.RecordType = type;
    SetFixedText(r.SourceAdd, call);
    r.SourceId = ssid;
    return r;
}

TEST(AprsGrids, EmptyTablesShowHeadersAndOneBlankRow) {
    const AprsGrids g = BuildAprsGrids(AprsShowTables{}, Header);
    for (int i = 0; i < 3; ++i) {
        // The header and one blank row, which still carries the number 1 in its first column.
        EXPECT_EQ(g.Grid[i].Rows, 2);
        EXPECT_EQ(Utf8(g.Grid[i].Cell(1, 0)), "1");
        EXPECT_EQ(Utf8(g.Grid[i].Cell(1, 1)), "");
    }
    EXPECT_EQ(g.Grid[0].Cols, 19);
    EXPECT_EQ(g.Grid[2].Cols, 13);
    // Columns count from 0, so 18 is the last of 19 here and 12 the last of 13 in the weather
    // grid.
    EXPECT_EQ(Utf8(g.Grid[1].Cell(0, 18)), "H31025");
    EXPECT_EQ(Utf8(g.Grid[2].Cell(0, 12)), "H31042");
    EXPECT_EQ(g.Grid[0].ColWidths[13], 3600);
    EXPECT_EQ(g.Grid[2].ColWidths[6], 800);
}

TEST(AprsGrids, RowsGoToTheirGridInTableOrder) {
    // The types are mixed on purpose: two of type 4 and three others must give 1 + 2 and 1 + 3
    // rows, each grid keeping the table's order.
    AprsShowTables t;
    t.AprsShowList[0] = Report(4, "MSG1", 3);
    t.AprsShowList[1] = Report(1, "TEL");
    t.AprsShowList[2] = Report(4, "MSG2");
    t.AprsShowList[3] = Report(0, "12567");
    t.AprsShowList[4] = Report(6, "ST");
    SetFixedText(t.AprsShowList[3].InfoText, "$GPRMC");
    SetFixedText(t.AprsShowList[4].InfoText, "status text");
    t.AprsShowCount = 5;
    const AprsGrids g = BuildAprsGrids(t, Header);
    ASSERT_EQ(g.Grid[0].Rows, 3);
    ASSERT_EQ(g.Grid[1].Rows, 4);
    EXPECT_EQ(Utf8(g.Grid[0].Cell(1, 1)), "MSG1-3");
    // A suffix of 0 is still shown, as "-0".
    EXPECT_EQ(Utf8(g.Grid[0].Cell(2, 1)), "MSG2-0");
    EXPECT_EQ(Utf8(g.Grid[0].Cell(2, 2)), "MESSAGE");
    EXPECT_EQ(Utf8(g.Grid[1].Cell(1, 1)), "TEL-0");
    EXPECT_EQ(Utf8(g.Grid[1].Cell(1, 2)), "");  // type 1 has no name
    // A digital report shows its ID as stored, no suffix and no text.
    EXPECT_EQ(g.Grid[1].Cell(2, 1), std::u16string(u"12567\0  ", 8));
    EXPECT_EQ(Utf8(g.Grid[1].Cell(2, 2)), "Digi Aprs");
    EXPECT_EQ(Utf8(g.Grid[1].Cell(2, 13)), "");
    EXPECT_EQ(Utf8(g.Grid[1].Cell(3, 13)), "status text");
    // Numbers count within the grid: the fifth report in the table is the third row here.
    EXPECT_EQ(Utf8(g.Grid[1].Cell(3, 0)), "3");
    EXPECT_EQ(Utf8(g.Grid[2].Cell(1, 0)), "1");

    // A second build with fewer rows keeps nothing of the first.
    t.AprsShowCount = 1;
    const AprsGrids h = BuildAprsGrids(t, Header);
    EXPECT_EQ(h.Grid[0].Rows, 2);
    EXPECT_EQ(h.Grid[1].Rows, 2);
    EXPECT_EQ(Utf8(h.Grid[1].Cell(1, 1)), "");
}

TEST(AprsGrids, ValueCells) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*set)(AprsShowData&);
        int col;
        const char* shown;
    };
    // Each case sets one field and names the column it shows in. Distances from 1000 change to
    // kilometres without trailing zeros; speed is multiplied by 1.852 (10 gives 18.52) and
    // altitude by 0.3048 (35000 gives 10668). Speed or altitude that is zero or no number stays
    // blank, as does altitude 65535, while course drops its fraction and is blank at 99999. Symbol
    // names exist for codes 33 to 126, so 32 and 127 test just outside both ends.
    const Case cases[] = {
        {"distance 0", [](AprsShowData& r) { r.Distance = 0; }, 5, "0m"},
        {"distance 999", [](AprsShowData& r) { r.Distance = 999; }, 5, "999m"},
        {"distance 1000", [](AprsShowData& r) { r.Distance = 1000; }, 5, "1Km"},
        {"distance 1234", [](AprsShowData& r) { r.Distance = 1234; }, 5, "1.234Km"},
        {"distance 1500", [](AprsShowData& r) { r.Distance = 1500; }, 5, "1.5Km"},
        {"direction", [](AprsShowData& r) { r.Direction = 0; }, 4, "0\u00B0"},
        {"speed 10", [](AprsShowData& r) { SetFixedText(r.Speed, "10"); }, 15, "18.52Km/h"},
        {"speed 000", [](AprsShowData& r) { SetFixedText(r.Speed, "000"); }, 15, ""},
        {"speed text", [](AprsShowData& r) { SetFixedText(r.Speed, "fast"); }, 15, ""},
        {"altitude 100", [](AprsShowData& r) { SetFixedText(r.Altitude, "100"); }, 16, "30.48 m"},
        {"altitude 0", [](AprsShowData& r) { SetFixedText(r.Altitude, "0"); }, 16, ""},
        {"altitude 65535", [](AprsShowData& r) { SetFixedText(r.Altitude, "65535"); }, 16, ""},
        {"altitude 35000", [](AprsShowData& r) { SetFixedText(r.Altitude, "35000"); }, 16, "10668 m"},
        {"altitude text", [](AprsShowData& r) { SetFixedText(r.Altitude, "high"); }, 16, ""},
        {"course 090", [](AprsShowData& r) { SetFixedText(r.Course, "090"); }, 14, "90\u00B0"},
        {"course 2.5", [](AprsShowData& r) { SetFixedText(r.Course, "2.5"); }, 14, "2\u00B0"},
        {"course text", [](AprsShowData& r) { SetFixedText(r.Course, "abc"); }, 14, ""},
        {"course too big", [](AprsShowData& r) { SetFixedText(r.Course, "99999"); }, 14, ""},
        {"percent", [](AprsShowData& r) { SetFixedText(r.PercentText, "50"); }, 6, "50%"},
        {"temperature", [](AprsShowData& r) { SetFixedText(r.Temperature, "21"); }, 8, "21\u2103"},
        {"primary 33", [](AprsShowData& r) { r.SymbolTable = '/'; r.SymbolCode = 33; }, 7, "Police Stn"},
        {"alternate 33", [](AprsShowData& r) { r.SymbolTable = '\\'; r.SymbolCode = 33; }, 7, "Emergency"},
        {"primary 126", [](AprsShowData& r) { r.SymbolTable = '/'; r.SymbolCode = 126; }, 7, "TNC Stream Sw"},
        {"alternate 126", [](AprsShowData& r) { r.SymbolTable = '\\'; r.SymbolCode = 126; }, 7, "TNC Stream Sw"},
        {"primary 62", [](AprsShowData& r) { r.SymbolTable = '/'; r.SymbolCode = 62; }, 7, "Car"},
        {"overlay 5", [](AprsShowData& r) { r.SymbolTable = '5'; r.SymbolCode = 62; }, 7, "NO. Car-5"},
        {"overlay D", [](AprsShowData& r) { r.SymbolTable = 'D'; r.SymbolCode = 35; }, 7, "No. Digi-D"},
        {"alternate 69", [](AprsShowData& r) { r.SymbolTable = '\\'; r.SymbolCode = 69; }, 7, " Smoke"},
        {"no table", [](AprsShowData& r) { r.SymbolTable = 0; r.SymbolCode = 33; }, 7, ""},
        {"code 32", [](AprsShowData& r) { r.SymbolTable = '/'; r.SymbolCode = 32; }, 7, ""},
        {"code 127", [](AprsShowData& r) { r.SymbolTable = '/'; r.SymbolCode = 127; }, 7, ""},
    };
    for (const Case& c : cases) {
        AprsShowTables t;
        // Type 2 is not a message, so the row lands in grid 1 as row 1, where the check below
        // reads it.
        t.AprsShowList[0] = Report(2);
        c.set(t.AprsShowList[0]);
        t.AprsShowCount = 1;
        const AprsGrids g = BuildAprsGrids(t, Header);
        EXPECT_EQ(Utf8(g.Grid[1].Cell(1, c.col)), c.shown) << c.name;
    }
}

TEST(AprsGrids, WeatherRowsShowTheirFieldsAsStored) {
    AprsShowTables t;
    t.AprsWeatherShowList[0].Valid = 1;
    SetFixedText(t.AprsWeatherShowList[0].SourceAdd, "WX1");
    SetFixedText(t.AprsWeatherShowList[0].Humidity, "65");
    SetFixedText(t.AprsWeatherShowList[0].WindDirection, "2");
    t.AprsWeatherShowCount = 1;
    const AprsGrids g = BuildAprsGrids(t, Header);
    EXPECT_EQ(Utf8(g.Grid[2].Cell(1, 1)), "WX1-0");
    EXPECT_EQ(Utf8(g.Grid[2].Cell(1, 11)), "65");
    // The three-character field comes through with its NUL and padding space; unlike the value
    // cells of a report, it gets no unit.
    EXPECT_EQ(g.Grid[2].Cell(1, 4), std::u16string(u"2\0 ", 3));
}

TEST(AprsCsv, LinesOfTheThreeGrids) {
    AprsGrids g;
    // The braces give rows, columns, widths and then the cells row by row, so this is a header of
    // four cells followed by one data row.
    g.Grid[0] = AprsGrid{2, 4, {}, {u"h0", u"h1", u"h2", u"h3", u"1", u"A", u"B", u"C"}};
    g.Grid[1] = AprsGrid{2, 2, {}, {u"x", u"y", u"1", u"say \"hi\""}};
    // The embedded NUL needs an explicit length; in the CSV the cell must end before it, leaving
    // "a".
    g.Grid[2] = AprsGrid{1, 2, {}, {std::u16string(u"a\0b", 3), u"q\"q"}};
    CodePageConverter ansi(1252);
    // The last cell of a line has no quotes and keeps its inner ones unchanged. The header of grid
    // 1, "x" and "y", is not written, so the rows of grids 0 and 1 run on under one header, while
    // grid 2 is written from its row 0.
    EXPECT_EQ(MakeAprsCsv(g, ansi),
              "\"h0\",\"h1\",\"h2\",h3\r\n"
              "\"1\",\"A\",\"B\",C\r\n"
              "\"1\",say \"hi\"\r\n"
              "\"a\",q\"q\r\n");
}

TEST(AprsCsv, ExportOfLoadedRowsHasOneLinePerRowAndNoNul) {
    AprsShowTables t;
    for (int i = 0; i < 3; ++i) t.AprsShowList[i] = Report(4);
    for (int i = 3; i < 5; ++i) t.AprsShowList[i] = Report(2);
    // The info text is in column 13, not the last, so it is quoted and its inner quotes must be
    // doubled.
    SetFixedText(t.AprsShowList[0].InfoText, "he said \"73\"");
    SetFixedText(t.AprsShowList[0].RecvTime, "2023-5-7 9:5:0");
    t.AprsShowCount = 5;
    SetFixedText(t.AprsWeatherShowList[0].WxTime, "0520");
    t.AprsWeatherShowCount = 1;
    CodePageConverter ansi(1252);
    const std::string csv = MakeAprsCsv(BuildAprsGrids(t, Header), ansi);
    std::size_t lines = 0;
    // Moves on by 2 to step over the CR LF just found.
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++lines;
    // Grid 0 gives its header and 3 messages, grid 1 only its 2 rows, and grid 2 its header and 1
    // weather row: 4 + 2 + 2 = 8 lines.
    EXPECT_EQ(lines, 4u + 2u + 2u);
    // Short fixed fields carry a NUL in their grid cells, so this shows that the export cuts them
    // there.
    EXPECT_EQ(csv.find('\0'), std::string::npos);
    EXPECT_NE(csv.find("\"he said \"\"73\"\"\""), std::string::npos);
    EXPECT_NE(csv.find("\"2023-5-7 9:5:0\""), std::string::npos);
}

}  // namespace
}  // namespace k230r
