/*
 * Lays the display and weather tables out as three text grids ready to be shown or exported.
 * BuildAprsGrids limits the counts, counts the message rows to size the grids, has Prepare
 * allocate each one with header and row numbers, and then fills the rows in table order. The fill
 * functions turn stored fields into cell text, adding units and converting knots and feet to
 * metric. A value that is missing or cannot be parsed leaves its cell empty instead of failing the
 * build.
 */
#include "aprs/aprs_grids.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace k230r {

namespace {

// Symbol names by code 33 .. 126, primary table.
constexpr std::array<std::string_view, 94> kPrimarySymbols = {
    "Police Stn",
    "No Symbol",
    "Digi",
    "Phone",
    "DX Cluster",
    "HF Gateway",
    "Small Aircraft",
    "Mobile State",
    "WheelChair",
    "Snowmobile",
    "Red Cross",
    "Boy Scouts",
    "Home",
    "X",
    "Red Dot",
    "Circle (0)",
    "Circle (1)",
    "Circle (2)",
    "Circle (3)",
    "Circle (4)",
    "Circle (5)",
    "Circle (6)",
    "Circle (7)",
    "Circle (8)",
    "Circle (9)",
    "Fire",
    "Campgroud",
    "Motorcycle NT",
    "Railroad Engine",
    "Car",
    "File Server",
    "HC Future",
    "Aid Station",
    "BBS",
    "Canoe",
    "No Symbol",
    "Eyeball",
    "No Symbol",
    "Grid Square",
    "Hotel",
    "TCP/IP",
    "No Symbol",
    "School",
    "Usr Log-ON",
    "MacAPRS",
    "NTS Station",
    "Balloon",
    "Police",
    "TBD",
    "Recrea-Vehicle",
    "Space Shuttle",
    "SSTV",
    "Bus",
    "ATV",
    "WX Service",
    "Helicopter",
    "Yacht",
    "WinAPRS",
    "Jogger",
    "Triangle",
    "PBBS",
    "Large Aircraft",
    "WX Station",
    "Dish Antenna",
    "Ambulance",
    "Bicycle",
    "ICP",
    "Fire Station",
    "Horse",
    "Fire Truck",
    "Glider",
    "Hospital",
    "IOTA",
    "Jeep",
    "Truck",
    "Laptop",
    "Mic-E Repeater",
    "Node",
    "EMG Op-Center",
    "Rover",
    "Grid Square",
    "Antenna",
    "Power Boat",
    "Truck Stop",
    "Truck 18wh",
    "Van",
    "Water Station",
    "X-APRS",
    "Yagi at QTH",
    "Shelter",
    "No Symbol",
    "TNC Stream Sw",
    "No Symbol",
    "TNC Stream Sw",
};
// Alternate table and overlays.
constexpr std::array<std::string_view, 94> kAlternateSymbols = {
    "Emergency",
    "No Symbol",
    "No. Digi",
    "Bank",
    "No Symbol",
    "No. Diam'd",
    "Crash Site",
    "Cloudy",
    "MEO",
    "Snow",
    "Church",
    "Girl Scouts",
    "Home(HF)",
    "UnknownPos",
    "Destination",
    "No Circle",
    "No Symbol",
    "No Symbol",
    "No Symbol",
    "No Symbol",
    "No Symbol",
    "No Symbol",
    "No Symbol",
    "No Symbol",
    "Gas Station",
    "Hail",
    "Park",
    "Gale Fl",
    "No Symbol",
    "NO. Car",
    "Inform Kiosk",
    "Hurricane",
    "No. Box",
    "Blowing Snow",
    "Coastguard",
    "Drizzle",
    " Smoke",
    "Freezing Rain",
    "Snow Shower",
    "Haze",
    "Rain Shower",
    "Lightning",
    "Kenwood",
    "Lighthouse",
    "No Symbol",
    "Nave-Buoy",
    "Rocket",
    "Parking",
    "Earthquake",
    "Restaurant",
    "Satellite/PACsat",
    "Thunderstorm",
    "Sunny",
    "VORTAC Nav Aid",
    "No. WXS",
    "Pharmacy",
    "No Symbol",
    "No Symbol",
    "Wall Cloud",
    "No Symbol",
    "No Symbol",
    "No. Plane",
    "No. WX Stn",
    "Rain",
    "No. Diamond",
    "Blowing Dust",
    "No. Civdef",
    "Dx Spot",
    "Sleet",
    "Funnel Cloud",
    "Gale Flags",
    "Ham Store",
    "No. Blk Box",
    "Work Zone",
    "SUV",
    "Area Symbol",
    "Milepost",
    "No. Triang",
    "Small Circle",
    "Partly Cloudy",
    "No Symbol",
    "Restrooms",
    "No. Boat",
    "Tornado",
    "Truck",
    "Van",
    "Flooding",
    "No Symbol",
    "Sky Warn",
    "No. Shelter",
    "Fog",
    "TNC Stream Sw",
    "No Symbol",
    "TNC Stream Sw",
};

// The number of entries also sets the number of columns. FillReportRow writes cells 1 to 18 beside
// the row number in column 0, so a new column needs a width here, a cell there and a header text
// at the matching id.
constexpr std::array<int, 19> kReportWidths = {500, 1000, 1000, 2000, 1200, 1200, 1200, 1200, 1200, 1200,
                                               1200, 1200, 1200, 3600, 1000, 1200, 1000, 1400, 1400};
// Thirteen columns, matching cells 0 to 12 of a weather row.
constexpr std::array<int, 13> kWeatherWidths = {500, 1000, 2000, 1000, 1200, 1000, 800, 1200, 1200, 1200, 1200, 1000, 1000};

// Display names of the record types; a type without one leaves its cell empty.
std::u16string_view TypeName(Integer type) {
    // First-list reports arrive as InfoType + 2, and 0 marks rows of the second list. Number 7
    // would be InfoType 5, the weather reports, which go to their own table.
    switch (type) {
        case 0: return u"Digi Aprs";
        case 2: return u"POSITION";
        case 3: return u"TELEMTRY";
        case 4: return u"MESSAGE";
        case 5: return u"THIRD PARTY";
        case 6: return u"STATUS";
        case 8: return u"NMEA DATA";
        case 9: return u"NO DEFINE";
        default: return {};
    }
}

// Widens char by char, which is right only for characters below 0x80; the symbol names and
// formatted numbers passed here meet that.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string Decimal(long long v) { return Ascii(std::to_string(v)); }

// The numeric value of a text, blanks around it allowed; nullopt for anything else.
std::optional<double> NumberOf(std::u16string_view text) {
    std::string s;
    for (char16_t c : text) {
        // Refused before the narrowing below, which could otherwise turn a wide character into a
        // digit.
        if (c > 127) return std::nullopt;
        s.push_back(static_cast<char>(c));
    }
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = s.find_last_not_of(' ');
    std::string_view v(s.data() + first, last - first + 1);
    // from_chars accepts a minus sign but no plus sign, so a leading plus is taken off here.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::fixed);
    // The whole text must be consumed: in fixed format "1e3" stops at the e and "12N" at the N,
    // and both are refused. The isfinite test is needed because from_chars also accepts "inf" and
    // "nan".
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Rounded to the nearest whole number, halves to the even one; nullopt outside lo .. hi.
std::optional<long long> RoundedIn(double value, long long lo, long long hi) {
    // For example 12.5 gives 12 and 13.5 gives 14.
    const double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
    // The range is tested while the value is still a double, because converting one that does not
    // fit the integer type is undefined.
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
    return static_cast<long long>(r);
}

// Sets the size, column widths, headers and row numbers of a grid. It has to run before any row is
// filled, since Cell indexes the vector allocated here without a bounds check.
void Prepare(AprsGrid& g, int dataRows, const auto& widths, long headerBase, const AprsHeaderText& headerText) {
    // Three data rows give 4 rows with the header; none gives 2, the header and a blank row.
    g.Rows = dataRows > 0 ? dataRows + 1 : 2;
    g.Cols = static_cast<int>(widths.size());
    g.ColWidths.assign(widths.begin(), widths.end());
    g.Cells.assign(static_cast<std::size_t>(g.Rows * g.Cols), std::u16string());
    // An empty headerText function is allowed and leaves the header cells blank.
    for (int c = 0; c < g.Cols; ++c) g.Cell(0, c) = headerText ? headerText(headerBase + c) : std::u16string();
    for (int r = 1; r < g.Rows; ++r) g.Cell(r, 0) = Decimal(r);
}

void FillReportRow(AprsGrid& g, int row, const AprsShowData& s, bool messageGrid) {
    auto cell = [&](int c) -> std::u16string& { return g.Cell(row, c); };
    // Second-list rows carry a hexadecimal address and no SourceId, so no "-id" is appended to
    // them.
    if (!messageGrid && s.RecordType == 0) {
        cell(1) = std::u16string(s.SourceAdd.view());
    } else {
        cell(1) = TrimFixedString(s.SourceAdd) + u"-" + Decimal(s.SourceId);
    }
    cell(2) = messageGrid ? std::u16string(u"MESSAGE") : std::u16string(TypeName(s.RecordType));
    cell(3) = std::u16string(s.RecvTime.view());
    // Direction is a signed field holding unsigned bits, so a stored -1 is shown as 65535 and not
    // as a negative angle.
    cell(4) = Decimal(static_cast<std::uint16_t>(s.Direction)) + u"\u00B0";
    const std::uint32_t distance = s.Distance;
    // 999 is shown as "999m" and 1500 as "1.5Km".
    cell(5) = distance > 999 ? AprsNumberText(distance / 1000.0) + u"Km" : Decimal(distance) + u"m";
    // The unit is added only to a text that is there, so an absent value does not show a lone
    // percent sign.
    if (auto p = TrimFixedString(s.PercentText); !p.empty()) cell(6) = p + u"%";
    cell(7) = AprsSymbolName(s.SymbolTable, s.SymbolCode);
    if (auto t = TrimFixedString(s.Temperature); !t.empty()) cell(8) = t + u"\u2103";
    for (int k = 0; k < 4; ++k) cell(9 + k) = TrimFixedString(s.Path[k]);
    // For type 0 this text is the raw position sentence, whose position, speed and course already
    // have cells of their own, so it is left out.
    if (s.RecordType != 0) cell(13) = TrimFixedString(s.InfoText);
    // Text that is no number, or that rounds outside the 16-bit signed range, leaves the cell
    // blank; "12.5" is shown as 12 degrees.
    if (auto course = NumberOf(TrimFixedString(s.Course))) {
        if (auto v = RoundedIn(*course, -32768, 32767)) cell(14) = Decimal(*v) + u"\u00B0";
    }
    // Knots to kilometres per hour: "10" becomes "18.52Km/h". A speed of zero leaves the cell
    // blank.
    if (auto speed = NumberOf(TrimFixedString(s.Speed)); speed && *speed != 0) {
        cell(15) = AprsNumberText(*speed * 1.852) + u"Km/h";
    }
    if (auto altitude = NumberOf(TrimFixedString(s.Altitude))) {
        // The altitude is rounded to whole feet before it is converted to metres, so "1000"
        // becomes "304.8 m". Values of 0 and 65535 leave the cell blank.
        if (auto v = RoundedIn(*altitude, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
            v && *v != 0 && *v != 65535) {
            cell(16) = AprsNumberText(static_cast<double>(*v) * 0.3048) + u" m";
        }
    }
    cell(17) = TrimFixedString(s.Latitude);
    cell(18) = TrimFixedString(s.Longitude);
}

// Apart from the address, the texts are shown as stored, untrimmed and without units or
// conversion.
void FillWeatherRow(AprsGrid& g, int row, const AprsWeatherShowData& w) {
    auto cell = [&](int c) -> std::u16string& { return g.Cell(row, c); };
    cell(1) = TrimFixedString(w.SourceAdd) + u"-" + Decimal(w.SourceId);
    cell(2) = std::u16string(w.RecvTime.view());
    cell(3) = std::u16string(w.WxTime.view());
    cell(4) = std::u16string(w.WindDirection.view());
    cell(5) = std::u16string(w.WindSpeed.view());
    cell(6) = std::u16string(w.WindGust.view());
    cell(7) = std::u16string(w.Temperature.view());
    cell(8) = std::u16string(w.RainHour.view());
    cell(9) = std::u16string(w.Rain24Hour.view());
    cell(10) = std::u16string(w.RainMidnight.view());
    cell(11) = std::u16string(w.Humidity.view());
    cell(12) = std::u16string(w.Pressure.view());
}

}  // namespace

std::u16string AprsNumberText(double value) {
    char text[64];
    // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 gives "0.3". to_chars ignores the
    // locale, which keeps the decimal separator a point.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    if (ec != std::errc()) return {};
    return Ascii(std::string_view(text, static_cast<std::size_t>(end - text)));
}

std::u16string AprsSymbolName(Byte table, Byte code) {
    if (table == 0 || code < 33 || code > 126) return {};
    // Code 62 gives index 29, "Car" in the primary table and "NO. Car" in the alternate one.
    const std::size_t i = code - 33u;
    if (table == '/') return Ascii(kPrimarySymbols[i]);
    if (table == '\\') return Ascii(kAlternateSymbols[i]);
    // Any other table character counts as an overlay: the alternate name is used and the character
    // appended, so '5' with code 62 gives "NO. Car-5".
    return Ascii(kAlternateSymbols[i]) + u"-" + std::u16string(1, static_cast<char16_t>(table));
}

AprsGrids BuildAprsGrids(const AprsShowTables& tables, const AprsHeaderText& headerText) {
    // The stored count is held to the rows that exist, and a negative one counts as zero, so the
    // loops below cannot index past the list.
    const int n = std::clamp<int>(tables.AprsShowCount, 0, std::min<int>(kAprsShowRows, static_cast<int>(tables.AprsShowList.size())));
    const int m = std::clamp<int>(tables.AprsWeatherShowCount, 0,
                                  std::min<int>(kAprsShowRows, static_cast<int>(tables.AprsWeatherShowList.size())));
    int msg = 0;
    // Messages are counted ahead of filling because grids 0 and 1 share one source list and must
    // be sized first. With five rows of which two are messages, grid 0 gets 3 rows and grid 1 gets
    // 4, headers included.
    for (int i = 0; i < n; ++i) msg += tables.AprsShowList[i].RecordType == 4 ? 1 : 0;

    AprsGrids grids;
    Prepare(grids.Grid[0], msg, kReportWidths, kAprsReportHeaderText, headerText);
    Prepare(grids.Grid[1], n - msg, kReportWidths, kAprsReportHeaderText, headerText);
    Prepare(grids.Grid[2], m, kWeatherWidths, kAprsWeatherHeaderText, headerText);
    // Next free row of the message grid (g) and of the other reports (f); both start below the
    // header. This loop must use the same type test as the count above, or a row index would pass
    // the end of its grid.
    int g = 1;
    int f = 1;
    for (int i = 0; i < n; ++i) {
        const AprsShowData& s = tables.AprsShowList[i];
        if (s.RecordType == 4) {
            FillReportRow(grids.Grid[0], g++, s, true);
        } else {
            FillReportRow(grids.Grid[1], f++, s, false);
        }
    }
    // Grid row r shows list entry r - 1, because row 0 is the header.
    for (int r = 1; r <= m; ++r) FillWeatherRow(grids.Grid[2], r, tables.AprsWeatherShowList[r - 1]);
    return grids;
}

}  // namespace k230r
