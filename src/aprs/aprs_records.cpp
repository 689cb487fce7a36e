/*
 * Decodes the raw APRS entries read from the radio and sorts them into the display and weather
 * tables. MakeAprsInfoRecords first turns the list entries into typed records; ConvertAprsInfoData
 * then takes those records together with their Data bytes and fills one row per report. Both limit
 * the counts through EntriesOf, so they cover the same entries. Reports that find no free row are
 * counted in DroppedReports.
 */
#include "aprs/aprs_records.h"

#include <algorithm>
#include <cstdio>

namespace k230r {

namespace {

// The radio sends 16- and 32-bit values low byte first; a high byte of 0x80 or more is read as
// the unsigned value would be, keeping its bits in the signed field.
Integer Word(Byte low, Byte high) {
    // For example the bytes 0xE8, 0x07 give 0x07E8, the year 2024.
    return static_cast<Integer>(static_cast<std::uint16_t>(low | (high << 8)));
}

// The radio sends the distance unsigned, in metres; 0 when all four bytes are 0xFF (no distance
// known).
std::uint32_t DistanceOf(const Byte* d) {
    if (d[0] == 0xFF && d[1] == 0xFF && d[2] == 0xFF && d[3] == 0xFF) return 0;
    // Each byte is widened before the shift, because moving a high byte of 0x80 or more up by 24
    // would run into the sign bit of an int.
    return static_cast<std::uint32_t>(d[0]) | static_cast<std::uint32_t>(d[1]) << 8 |
           static_cast<std::uint32_t>(d[2]) << 16 | static_cast<std::uint32_t>(d[3]) << 24;
}

// Values below 16 give a single digit: 0x05 becomes "5" and 0x1A becomes "1A".
std::u16string HexByte(Byte b) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::u16string s;
    if (b >= 16) s.push_back(static_cast<char16_t>(digits[b >> 4]));
    s.push_back(static_cast<char16_t>(digits[b & 15]));
    return s;
}

// Text a..b of a record's data.
template <std::size_t N>
void SetDataText(const RadioTextCodec& codec, const std::array<Byte, 257>& data, int a, int b, FixedText<N>& out) {
    // Both ends are inclusive, hence the + 1: bytes 8 to 9 are a text of two.
    out.assign(GetBufferText(codec, data, a, b - a + 1));
}

// The comma-separated pieces of a fixed text, taken whole (NUL and blanks included).
std::vector<std::u16string_view> SplitAtCommas(std::u16string_view text) {
    // A text with n commas gives n + 1 pieces, empty ones included, so there is at least one. The
    // pieces point into the caller's text, which must stay unchanged while they are used.
    std::vector<std::u16string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto comma = text.find(u',', from);
        if (comma == std::u16string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
}

void FillFirstListRow(const AprsInfoData& r, const RadioTextCodec& codec, AprsShowData& row) {
    const auto& d = r.Data;
    row.Valid = 1;
    row.SourceAdd.assign(r.SourceAdd.view());
    row.SourceId = r.SourceId;
    // The shift by 2 keeps 0 free for rows of the second list: InfoType 0 becomes 2 (POSITION) and
    // InfoType 2 becomes 4 (MESSAGE).
    row.RecordType = static_cast<Integer>(r.InfoType + 2);
    row.RecvTime.assign(AprsReceiveTimeText(static_cast<std::uint16_t>(r.Year), r.Month, r.Day, r.Hour,
                                            r.Minute, r.Second));
    row.LeadByte = d[0];
    row.SymbolCode = d[1];
    row.Direction = Word(d[2], d[3]);
    row.Distance = DistanceOf(&d[4]);
    SetDataText(codec, d, 8, 9, row.PercentText);
    row.SymbolTable = d[10];
    SetDataText(codec, d, 11, 13, row.Temperature);
    // Four paths of nine bytes, 14 to 22 up to 41 to 49, ending just before the type-dependent
    // part at 50.
    for (int k = 0; k < 4; ++k) SetDataText(codec, d, 14 + 9 * k, 22 + 9 * k, row.Path[k]);
    // Only InfoType 0 has position fields in bytes 50 to 82, with its free text after them; for
    // the other types everything from byte 50 on is text.
    if (r.InfoType == 0) {
        SetDataText(codec, d, 50, 54, row.Course);
        SetDataText(codec, d, 55, 59, row.Speed);
        SetDataText(codec, d, 60, 65, row.Altitude);
        SetDataText(codec, d, 66, 73, row.Latitude);
        SetDataText(codec, d, 74, 82, row.Longitude);
        SetDataText(codec, d, 83, 127, row.InfoText);
    } else {
        SetDataText(codec, d, 50, 252, row.InfoText);
    }
}

void FillWeatherRow(const AprsInfoData& r, const RadioTextCodec& codec, AprsWeatherShowData& row) {
    const auto& d = r.Data;
    row.Valid = 1;
    row.SourceAdd.assign(r.SourceAdd.view());
    row.SourceId = r.SourceId;
    row.RecvTime.assign(AprsReceiveTimeText(static_cast<std::uint16_t>(r.Year), r.Month, r.Day, r.Hour,
                                            r.Minute, r.Second));
    SetDataText(codec, d, 0, 7, row.WxTime);
    // Each key letter's value follows it; a key found again later overwrites its field.
    for (int b = 0; b < static_cast<int>(d.size()); ++b) {
        switch (d[b]) {
            case 'c': SetDataText(codec, d, b + 1, b + 3, row.WindDirection); break;
            case 's': SetDataText(codec, d, b + 1, b + 3, row.WindSpeed); break;
            case 'g': SetDataText(codec, d, b + 1, b + 3, row.WindGust); break;
            case 't': SetDataText(codec, d, b + 1, b + 3, row.Temperature); break;
            case 'r': SetDataText(codec, d, b + 1, b + 3, row.RainHour); break;
            // Case matters: 'p' and 'P' are different keys with different fields.
            case 'p': SetDataText(codec, d, b + 1, b + 3, row.Rain24Hour); break;
            case 'P': SetDataText(codec, d, b + 1, b + 3, row.RainMidnight); break;
            case 'h': SetDataText(codec, d, b + 1, b + 2, row.Humidity); break;
            case 'b': SetDataText(codec, d, b + 1, b + 5, row.Pressure); break;
            default: break;
        }
    }
}

void FillSecondListRow(const AprsInfoExData& e, const RadioTextCodec& codec, AprsShowData& row) {
    row.Valid = 1;
    row.RecordType = 0;
    row.SourceAdd.assign(e.SourceAdd.view());
    row.RecvTime.assign(AprsReceiveTimeText(static_cast<std::uint16_t>(e.Year), e.Month, e.Day, e.Hour,
                                            e.Minute, e.Second));
    // Casting back restores distances of 0x80000000 and above, which are negative in the signed
    // record field.
    row.Distance = static_cast<std::uint32_t>(e.Distance);  // the raw record keeps the bits
    row.Direction = e.Direction;
    // Must come before the split below, which works on the stored InfoText and not on the raw
    // bytes.
    SetDataText(codec, e.Data, 5, 254, row.InfoText);
    // The radio's position sentence: latitude, its hemisphere, longitude, its hemisphere, speed in
    // knots, course. A sentence too short for a field leaves that field empty.
    const auto parts = SplitAtCommas(row.InfoText.view());
    const auto has = [&](std::size_t n) { return parts.size() > n; };
    // Piece 4 exists only with at least five pieces. Pieces 3 and 4, say "3112.50" and "N", are
    // joined to "3112.50N".
    if (has(4)) row.Latitude.assign(std::u16string(parts[3]) + std::u16string(parts[4]));
    if (has(6)) row.Longitude.assign(std::u16string(parts[5]) + std::u16string(parts[6]));
    if (has(7)) row.Speed.assign(parts[7]);
    if (has(8)) row.Course.assign(parts[8]);
}

// How many entries may be used: the smallest of the radio's count, the rows actually held and the
// table size, and never below zero. A count of 300 with 256 rows gives 256, and a negative count
// gives 0.
int EntriesOf(Long count, std::size_t rows) {
    return static_cast<int>(std::clamp<long long>(std::min<long long>(count, static_cast<long long>(rows)), 0,
                                                  kAprsShowRows));
}

}  // namespace

std::u16string GetBufferText(const RadioTextCodec& codec, std::span<const Byte> buffer, int start, int length) {
    // A range that is empty or starts outside the buffer gives a text of one NUL instead of an
    // error, so callers can assign the result without a check.
    if (start < 0 || length <= 0 || static_cast<std::size_t>(start) >= buffer.size()) return std::u16string(1, u'\0');
    // A range running past the end is cut at the end.
    const std::size_t n = std::min(static_cast<std::size_t>(length), buffer.size() - static_cast<std::size_t>(start));
    return codec.GetCommText(buffer.subspan(static_cast<std::size_t>(start), n));
}

std::u16string AprsReceiveTimeText(unsigned year, Byte month, Byte day, Byte hour, Byte minute, Byte second) {
    char text[64];
    // Numbers are not zero-padded, so a time reads like "2024-3-5 7:4:9".
    const int n = std::snprintf(text, sizeof text, "%u-%u-%u %u:%u:%u", year, static_cast<unsigned>(month),
                                static_cast<unsigned>(day), static_cast<unsigned>(hour),
                                static_cast<unsigned>(minute), static_cast<unsigned>(second));
    // An ordinary time has at most 19 characters, but unchecked bytes from the radio can give
    // more, such as a month of 255; the text is then cut at 20.
    std::u16string out(text, text + std::min(n, 20));
    return out;
}

// Fills the record heads only. Data is not set here, although ConvertAprsInfoData reads it, so it
// has to be filled in between the two calls. Table entries past the count are left as they were.
void MakeAprsInfoRecords(const AprsListRows& rows, const RadioTextCodec& codec, AprsInfoTable& list,
                         AprsInfoExTable& listEx) {
    const int count = EntriesOf(rows.ListInfoCount, rows.ListInfoRows.size());
    for (int i = 0; i < count; ++i) {
        const auto& d = rows.ListInfoRows[i].Info;
        AprsInfoData r{};
        r.Index = static_cast<Integer>(rows.ListInfoRows[i].Index);
        r.HeadWord = Word(d[0], d[1]);
        r.SourceAdd.assign(GetBufferText(codec, d, 2, 6));
        r.SourceId = d[8];
        r.Year = Word(d[12], d[13]);
        r.Month = d[14];
        r.Day = d[15];
        r.Hour = d[16];
        r.Minute = d[17];
        r.Second = d[18];
        r.InfoType = d[19];
        list[i] = r;
    }
    const int countEx = EntriesOf(rows.ListInfoCountEx, rows.ListInfoRowsEx.size());
    for (int i = 0; i < countEx; ++i) {
        const auto& d = rows.ListInfoRowsEx[i].Info;
        AprsInfoExData e{};
        e.Index = static_cast<Integer>(rows.ListInfoRowsEx[i].Index);
        e.HeadWord = Word(d[0], d[1]);
        // This list sends its address as four bytes, kept as hexadecimal text.
        e.SourceAdd.assign(HexByte(d[2]) + HexByte(d[3]) + HexByte(d[4]) + HexByte(d[5]));
        e.Year = Word(d[6], d[7]);
        e.Month = d[8];
        e.Day = d[9];
        e.Hour = d[10];
        e.Minute = d[11];
        e.Second = d[12];
        // The unsigned distance is stored in a signed field with its bits unchanged;
        // FillSecondListRow casts it back.
        e.Distance = static_cast<Long>(DistanceOf(&d[16]));
        e.Direction = Word(d[20], d[21]);
        listEx[i] = e;
    }
}

AprsShowTables ConvertAprsInfoData(const AprsListRows& rows, const AprsInfoTable& list,
                                   const AprsInfoExTable& listEx, const RadioTextCodec& codec) {
    AprsShowTables t;
    int r = 0;
    int w = 0;
    const int count = EntriesOf(rows.ListInfoCount, rows.ListInfoRows.size());
    for (int i = 0; i < count; ++i) {
        const AprsInfoData& R = list[i];
        // Weather reports have a table and a limit of their own, so a full display table does not
        // displace them.
        if (R.InfoType == 5) {
            if (w < kAprsShowRows) {
                FillWeatherRow(R, codec, t.AprsWeatherShowList[w++]);
            } else {
                ++t.DroppedReports;
            }
        } else if (R.InfoType <= 7) {
            if (r < kAprsShowRows) {
                FillFirstListRow(R, codec, t.AprsShowList[r++]);
            } else {
                ++t.DroppedReports;
            }
        }
    }
    // The second list continues at the same r, so its rows follow those of the first list and get
    // only the room left: after 200 display rows, 100 more entries fill 56 and drop 44.
    const int countEx = EntriesOf(rows.ListInfoCountEx, rows.ListInfoRowsEx.size());
    for (int i = 0; i < countEx; ++i) {
        if (r < kAprsShowRows) {
            FillSecondListRow(listEx[i], codec, t.AprsShowList[r++]);
        } else {
            ++t.DroppedReports;
        }
    }
    // Entries the radio counted beyond what was asked of it.
    t.DroppedReports += static_cast<int>(std::max<long long>(0, static_cast<long long>(rows.ListInfoCount) - count));
    // With a count of 300 of which 256 were used, 44 are added. The floor of 0 keeps a negative
    // count from lowering the total.
    t.DroppedReports += static_cast<int>(std::max<long long>(0, static_cast<long long>(rows.ListInfoCountEx) - countEx));
    t.AprsShowCount = r;
    t.AprsWeatherShowCount = w;
    return t;
}

}  // namespace k230r
