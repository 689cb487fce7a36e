// Received APRS reports: the index rows the download collects, the raw records built from them,
// and the two display tables that the grids show and the .dat file stores.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/record.h"
#include "core/model/records.h"
#include "core/text/fixed_text.h"
#include "core/text/radio_text.h"

namespace k230r {

// Rows of each display table; also the most entries asked of each of the radio's two lists.
inline constexpr int kAprsShowRows = 256;

// One index entry of a list: its position and the 32 payload bytes of its information reply.
struct ListInfoRow {
    Long Index = 0;
    std::array<Byte, 32> Info{};
};

// The index entries of both lists, as the download fills them.
struct AprsListRows {
    Long ListInfoCount = 0;
    Long ListInfoCountEx = 0;
    std::vector<ListInfoRow> ListInfoRows;
    std::vector<ListInfoRow> ListInfoRowsEx;
};

// One report shown in the message or other-report grid.
struct AprsShowData {
    Integer Valid = 0;
    FixedText<8> SourceAdd;
    Byte SourceId = 0;
    Byte LeadByte = 0;
    Byte SymbolCode = 0;
    Integer Direction = 0;
    std::uint32_t Distance = 0;  // metres; the radio sends it unsigned, so it is never shown negative
    FixedText<2> PercentText;
    Byte SymbolTable = 0;
    FixedText<3> Temperature;
    FixedText<20> RecvTime;
    std::array<FixedText<9>, 4> Path{};
    FixedText<203> InfoText;
    FixedText<5> Course;
    FixedText<5> Speed;
    FixedText<6> Altitude;
    FixedText<20> Latitude;
    FixedText<20> Longitude;
    FixedText<45> Reserve;
    Integer RecordType = 0;

    bool operator==(const AprsShowData&) const = default;
};

// One weather report.
struct AprsWeatherShowData {
    Integer Valid = 0;
    FixedText<8> SourceAdd;
    Byte SourceId = 0;
    FixedText<20> RecvTime;
    FixedText<8> WxTime;
    FixedText<3> WindDirection;
    FixedText<3> WindSpeed;
    FixedText<3> WindGust;
    FixedText<3> Temperature;
    FixedText<3> RainHour;
    FixedText<3> Rain24Hour;
    FixedText<3> RainMidnight;
    FixedText<2> Humidity;
    FixedText<5> Pressure;

    bool operator==(const AprsWeatherShowData&) const = default;
};

// The two display tables and their row counts. A fresh one holds 256 empty rows each.
struct AprsShowTables {
    std::vector<AprsShowData> AprsShowList = std::vector<AprsShowData>(kAprsShowRows);
    std::vector<AprsWeatherShowData> AprsWeatherShowList = std::vector<AprsWeatherShowData>(kAprsShowRows);
    Long AprsShowCount = 0;
    Long AprsWeatherShowCount = 0;
    // Reports that found no room in the 256 rows of their table (not stored in the .dat file).
    int DroppedReports = 0;

    bool operator==(const AprsShowTables&) const = default;
};

using AprsInfoTable = Table<AprsInfoData, kAprsInfoEntries>;
using AprsInfoExTable = Table<AprsInfoExData, kAprsInfoEntries>;

// The text of buffer[start] .. buffer[start + length - 1] up to the first 0x00 or 0xFF, decoded by
// the radio text rule, trailing blanks removed, followed by one NUL. Bytes past the buffer count
// as its end.
std::u16string GetBufferText(const RadioTextCodec& codec, std::span<const Byte> buffer, int start, int length);

// The receive time as "2023-5-7 9:5:0", cut to 20 characters.
std::u16string AprsReceiveTimeText(unsigned year, Byte month, Byte day, Byte hour, Byte minute, Byte second);

// Builds records 0 .. count - 1 of each list from its index rows (header fields; Data and
// Reserve zero). At most 256 entries and never more than the rows there are.
void MakeAprsInfoRecords(const AprsListRows& rows, const RadioTextCodec& codec, AprsInfoTable& list,
                         AprsInfoExTable& listEx);

// Decodes the downloaded records into fresh display tables: first-list reports first (weather
// reports into their own table), then every second-list report. Rows past 256 are dropped and
// counted in DroppedReports.
AprsShowTables ConvertAprsInfoData(const AprsListRows& rows, const AprsInfoTable& list,
                                   const AprsInfoExTable& listEx, const RadioTextCodec& codec);

}  // namespace k230r
