/*
 * Checks how raw list rows from the radio become report records and then the tables shown in the
 * window. MakeAprsInfoRecords fills one table per list from the rows, the tests write report
 * contents into the Data bytes of those records, and ConvertAprsInfoData parses them into
 * position, message and weather rows. That order matters, as the conversion reads both the rows
 * and the filled tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "aprs/aprs_grids.h"
#include "aprs/aprs_records.h"

namespace k230r {
namespace {

RadioTextCodec Codec() {
    LocaleInputs in;
    in.SysLcidHex = "409";
    return RadioTextCodec(in);
}

// Index rows for a first-list report of a type and a second-list report.
ListInfoRow FirstListRow(int index, Byte type, std::string_view call = "N0CAL") {
    ListInfoRow row;
    row.Index = index;
    // Copies at most six characters into bytes 2 to 7, so a longer call sign cannot run over the
    // SSID in byte 8.
    std::memcpy(&row.Info[2], call.data(), std::min<std::size_t>(call.size(), 6));
    row.Info[8] = 7;                        // SSID
    // Low byte first: E7 07 is 0x07E7, which is 2023.
    row.Info[12] = 0xE7; row.Info[13] = 0x07;  // 2023
    row.Info[14] = 5; row.Info[15] = 7; row.Info[16] = 9; row.Info[17] = 5; row.Info[18] = 0;
    row.Info[19] = type;
    return row;
}

// Holds what ConvertAprsInfoData takes together. The tables are on the heap, so returning a Lists
// moves the pointers and not the records.
struct Lists {
    AprsListRows rows;
    std::unique_ptr<AprsInfoTable> list = std::make_unique<AprsInfoTable>();
    std::unique_ptr<AprsInfoExTable> listEx = std::make_unique<AprsInfoExTable>();
};

// One report in each list, made into records: a first-list report of type 0 and `second`.
Lists OneReportEach(const RadioTextCodec& codec, const ListInfoRow& second = {}) {
    Lists l;
    l.rows.ListInfoCount = 1;
    l.rows.ListInfoRows = {FirstListRow(0, 0)};
    l.rows.ListInfoCountEx = 1;
    l.rows.ListInfoRowsEx = {second};
    MakeAprsInfoRecords(l.rows, codec, *l.list, *l.listEx);
    return l;
}

void PutData(std::array<Byte, 257>& data, int at, std::string_view text) {
    std::memcpy(&data[at], text.data(), text.size());
}

TEST(AprsRecords, GetBufferTextStopsAtZeroOrFF) {
    const auto codec = Codec();
    const std::array<Byte, 8> call = {'N', '0', 'C', 'A', 'L', 0xFF, 'X', 'Y'};
    // The result carries one closing zero character, which has to be appended by hand because a
    // literal would lose it on conversion to a string. A field that is empty from its first byte
    // still yields that one character.
    EXPECT_EQ(GetBufferText(codec, call, 0, 8), std::u16string(u"N0CAL") + u'\0');
    const std::array<Byte, 3> zero = {0, 'A', 'B'};
    const std::array<Byte, 3> ff = {0xFF, 'A', 'B'};
    EXPECT_EQ(GetBufferText(codec, zero, 0, 3), std::u16string(1, u'\0'));
    EXPECT_EQ(GetBufferText(codec, ff, 0, 3), std::u16string(1, u'\0'));
    // Past the end of the buffer counts as its end.
    EXPECT_EQ(GetBufferText(codec, call, 6, 10), std::u16string(u"XY") + u'\0');
    // A start beyond the buffer gives the same result as an empty field.
    EXPECT_EQ(GetBufferText(codec, call, 9, 2), std::u16string(1, u'\0'));
}

TEST(AprsRecords, ReceiveTimeText) {
    EXPECT_EQ(Utf16ToUtf8(AprsReceiveTimeText(2023, 5, 7, 9, 5, 0)), "2023-5-7 9:5:0");
    EXPECT_EQ(Utf16ToUtf8(AprsReceiveTimeText(2023, 12, 31, 23, 59, 59)), "2023-12-31 23:59:59");
}

TEST(AprsRecords, TypesGoToTheirRowsAndTheDigitalReportComesLast) {
    const auto codec = Codec();
    Lists l;
    l.rows.ListInfoCount = 4;
    // Type 0 becomes record type 2, type 2 becomes record type 4 and type 5 goes to the weather
    // table. Type 8 ends up in neither table and is not counted as dropped either.
    l.rows.ListInfoRows = {FirstListRow(0, 0), FirstListRow(1, 5), FirstListRow(2, 2), FirstListRow(3, 8)};
    l.rows.ListInfoCountEx = 1;
    ListInfoRow ex;
    // Each byte is written in hex without a leading zero, so 12 05 06 07 reads "12567".
    ex.Info[2] = 0x12; ex.Info[3] = 0x05; ex.Info[4] = 0x06; ex.Info[5] = 0x07;
    // Four FF bytes mean no distance and are stored as 0.
    ex.Info[16] = 0xFF; ex.Info[17] = 0xFF; ex.Info[18] = 0xFF; ex.Info[19] = 0xFF;
    // Low byte first: 10 01 is 0x0110.
    ex.Info[20] = 0x10; ex.Info[21] = 0x01;
    l.rows.ListInfoRowsEx = {ex};
    MakeAprsInfoRecords(l.rows, codec, *l.list, *l.listEx);
    EXPECT_EQ(FixedTextUtf8((*l.list)[0].SourceAdd), "N0CAL");
    EXPECT_EQ((*l.list)[0].Year, 2023);
    EXPECT_EQ(FixedTextUtf8((*l.listEx)[0].SourceAdd), "12567");
    EXPECT_EQ((*l.listEx)[0].Distance, 0);
    EXPECT_EQ((*l.listEx)[0].Direction, 0x110);

    // The first eight digits are the time. After them each value follows its letter, as in c220
    // for the wind direction and b10132 for the pressure.
    PutData((*l.list)[1].Data, 0, "05201230c220s004g010t075r000p000P000h65b10132");
    // The sentence starts at byte 5 of the record's Data. Latitude and longitude are each joined
    // with the hemisphere letter from the next comma-separated field: 5321.6802 and N give
    // "5321.6802N".
    PutData((*l.listEx)[0].Data, 5, "$GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A*43");
    const AprsShowTables t = ConvertAprsInfoData(l.rows, *l.list, *l.listEx, codec);
    ASSERT_EQ(t.AprsShowCount, 3);
    ASSERT_EQ(t.AprsWeatherShowCount, 1);
    EXPECT_EQ(t.AprsShowList[0].RecordType, 2);
    EXPECT_EQ(t.AprsShowList[1].RecordType, 4);
    EXPECT_EQ(t.AprsShowList[2].RecordType, 0);
    EXPECT_EQ(FixedTextUtf8(t.AprsShowList[0].RecvTime), "2023-5-7 9:5:0");
    // Rows past the count keep their default contents.
    EXPECT_EQ(t.AprsShowList[3], AprsShowData{});
    EXPECT_EQ(t.DroppedReports, 0);

    const AprsWeatherShowData& w = t.AprsWeatherShowList[0];
    EXPECT_EQ(FixedTextUtf8(w.WxTime), "05201230");
    EXPECT_EQ(FixedTextUtf8(w.WindDirection), "220");
    EXPECT_EQ(FixedTextUtf8(w.WindSpeed), "004");
    EXPECT_EQ(FixedTextUtf8(w.WindGust), "010");
    EXPECT_EQ(FixedTextUtf8(w.Temperature), "075");
    EXPECT_EQ(FixedTextUtf8(w.RainHour), "000");
    EXPECT_EQ(FixedTextUtf8(w.Rain24Hour), "000");
    EXPECT_EQ(FixedTextUtf8(w.RainMidnight), "000");
    EXPECT_EQ(FixedTextUtf8(w.Humidity), "65");
    EXPECT_EQ(FixedTextUtf8(w.Pressure), "10132");

    const AprsShowData& d = t.AprsShowList[2];
    EXPECT_EQ(FixedTextUtf8(d.Latitude), "5321.6802N");
    EXPECT_EQ(FixedTextUtf8(d.Longitude), "00630.3372W");
    EXPECT_EQ(FixedTextUtf8(d.Speed), "0.02");
    EXPECT_EQ(FixedTextUtf8(d.Course), "31.66");
    EXPECT_EQ(FixedTextUtf8(d.SourceAdd), "12567");
}

TEST(AprsRecords, HighBytesReadUnsignedAndShortSentencesLeaveFieldsEmpty) {
    const auto codec = Codec();
    Lists l = OneReportEach(codec);
    auto& data = (*l.list)[0].Data;
    data[2] = 0x00; data[3] = 0x90;                          // direction 0x9000
    // The last byte differs from FF, so this is a real distance. Read low byte first it is
    // 0xFEFFFFFF.
    data[4] = 0xFF; data[5] = 0xFF; data[6] = 0xFF; data[7] = 0xFE;  // not all FF
    // The sentence ends before the hemisphere letter, so the latitude stays empty instead of
    // showing the digits alone.
    PutData((*l.listEx)[0].Data, 5, "$GPRMC,1,A,5321.6802");
    const AprsShowTables t = ConvertAprsInfoData(l.rows, *l.list, *l.listEx, codec);
    EXPECT_EQ(static_cast<std::uint16_t>(t.AprsShowList[0].Direction), 0x9000);
    EXPECT_EQ(static_cast<std::uint32_t>(t.AprsShowList[0].Distance), 0xFEFFFFFFu);
    EXPECT_EQ(FixedTextUtf8(t.AprsShowList[1].Latitude), "");
    EXPECT_EQ(FixedTextUtf8(t.AprsShowList[1].Course), "");
}

// The radio sends distances unsigned: 00 00 00 80 is 2147483648 m in both lists, in the rows and
// in the grid, never a negative number.
TEST(AprsRecords, ADistanceWithItsTopBitSetShowsUnsigned) {
    const auto codec = Codec();
    ListInfoRow ex;
    ex.Info[16] = 0x00; ex.Info[17] = 0x00; ex.Info[18] = 0x00; ex.Info[19] = 0x80;
    Lists l = OneReportEach(codec, ex);
    auto& data = (*l.list)[0].Data;
    data[4] = 0x00; data[5] = 0x00; data[6] = 0x00; data[7] = 0x80;
    const AprsShowTables t = ConvertAprsInfoData(l.rows, *l.list, *l.listEx, codec);
    ASSERT_EQ(t.AprsShowCount, 2);
    // The header texts do not matter here, so the lookup returns an empty string for each of them.
    const AprsGrids g = BuildAprsGrids(t, [](long) { return std::u16string(); });
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.AprsShowList[static_cast<std::size_t>(row)].Distance, 2147483648u);
        // The grid shows metres as kilometres with three decimals, and row 0 is the header, hence
        // row + 1.
        EXPECT_EQ(Utf16ToUtf8(g.Grid[1].Cell(row + 1, 5)), "2147483.648Km");
    }
}

TEST(AprsRecords, RowsPastTheTablesAreDroppedAndCounted) {
    const auto codec = Codec();
    Lists l;
    l.rows.ListInfoCount = 300;  // the radio counted more than were asked
    // Only 256 rows arrive for a count of 300, and they already fill the table.
    for (int i = 0; i < 256; ++i) l.rows.ListInfoRows.push_back(FirstListRow(i, 2));
    l.rows.ListInfoCountEx = 10;
    l.rows.ListInfoRowsEx.resize(10);
    MakeAprsInfoRecords(l.rows, codec, *l.list, *l.listEx);
    const AprsShowTables t = ConvertAprsInfoData(l.rows, *l.list, *l.listEx, codec);
    EXPECT_EQ(t.AprsShowCount, 256);
    // 300 - 256 = 44 from the first list, plus all ten of the second, which finds the table full.
    EXPECT_EQ(t.DroppedReports, 44 + 10);
    EXPECT_EQ(t.AprsShowList[255].RecordType, 4);
}

}  // namespace
}  // namespace k230r
