/*
 * Builds raw record rows by hand and follows them through decoding, filtering, interval selection,
 * sorting and formatting. The two row builders place the same kind of facts at different byte
 * offsets, one for each layout number passed to DecodeRecord. Make_Record_List runs the whole path
 * on a RecordListState, while DecodeRecord, Is_Record_In_Filter and SortRecordsByTime are also
 * tested alone. InfoIndex carries a row's original position, which lets the tests see what was
 * kept and in which order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/records/record_format.h"
#include "tools/records/record_list.h"

namespace k230r {
namespace {

// Layout 0. Duration and year are stored low byte first, so 2024 = 0x07E8 becomes E8 07 at 14 and
// 15. There is no byte for seconds, and the call ID takes four bytes from 24, two decimal digits
// in each.
RecordInfoData ModeZeroRow(Long index, int year, int month, int day, int hour, int minute, Byte kind = 1, Long duration = 10,
                           std::array<Byte, 4> id = {0x00, 0x00, 0x12, 0x34}) {
    RecordInfoData row;
    row.Index = index;
    row.Data[0] = static_cast<Byte>(index);
    row.Data[12] = static_cast<Byte>(duration);
    row.Data[13] = static_cast<Byte>(duration >> 8);
    row.Data[14] = static_cast<Byte>(year);
    row.Data[15] = static_cast<Byte>(year >> 8);
    row.Data[16] = static_cast<Byte>(month);
    row.Data[17] = static_cast<Byte>(day);
    row.Data[18] = static_cast<Byte>(hour);
    row.Data[19] = static_cast<Byte>(minute);
    row.Data[20] = kind;
    row.Data[21] = 1;
    std::copy(id.begin(), id.end(), row.Data.begin() + 24);
    return row;
}

// Layout 1. The fixed time is 2024-03-05 14:07:09 with seconds at byte 12, and the call ID starts
// at 15 instead of 24. The last two arguments are the folder characters at 28 and 29.
RecordInfoData ModeOneRow(Long index, Byte kind, std::array<Byte, 4> id, Byte tx = 0, Byte rx = 0) {
    RecordInfoData row;
    row.Index = index;
    row.Data[4] = 30;
    row.Data[6] = 0xE8;
    row.Data[7] = 0x07;  // 2024
    row.Data[8] = 3;
    row.Data[9] = 5;
    row.Data[10] = 14;
    row.Data[11] = 7;
    row.Data[12] = 9;
    row.Data[13] = kind;
    row.Data[14] = 0;
    std::copy(id.begin(), id.end(), row.Data.begin() + 15);
    row.Data[28] = tx;
    row.Data[29] = rx;
    return row;
}

// A range wide enough to admit every date used here, so a test that changes one setting sees the
// effect of that setting alone. Dereferencing is fine because both dates exist; MomentOf gives an
// optional.
RecordFilterSettings Everything() {
    RecordFilterSettings f;
    f.StartTime = *MomentOf({2000, 1, 1});
    f.EndTime = *MomentOf({2099, 1, 1});
    return f;
}

TEST(RecordList, DecodesBothLayouts) {
    const RecordData zero = DecodeRecord(ModeZeroRow(4, 2024, 3, 5, 14, 7), 0);
    EXPECT_EQ(zero.InfoIndex, 4);
    EXPECT_EQ(zero.Year, 2024);
    EXPECT_EQ(zero.Second, 0);
    // The bytes 00 00 12 34 are read as decimal digits, giving 1234 and not 0x1234 = 4660.
    EXPECT_EQ(zero.CallID, 1234);
    EXPECT_EQ(Format_Record_Time(zero), "2024-03-05 14:07:00");

    const RecordData one = DecodeRecord(ModeOneRow(0, 1, {0, 0, 0x56, 0x78}, 0x41, 0x37), 1);
    EXPECT_EQ(Format_Record_Time(one), "2024-03-05 14:07:09");
    EXPECT_EQ(one.Duration, 30);
    EXPECT_EQ(one.CallID, 5678);
    EXPECT_EQ(one.TxFolderChar, "A");
    EXPECT_EQ(one.RxFolderChar, "7");
    // The two folders accept different characters: 0x41 is "A" for the transmit folder but gives
    // an empty text for the receive folder. 0x4B, "K", is outside the transmit folder's range.
    const RecordData none = DecodeRecord(ModeOneRow(0, 1, {0, 0, 0, 1}, 0x4B, 0x41), 1);
    EXPECT_EQ(none.TxFolderChar, "");
    EXPECT_EQ(none.RxFolderChar, "");
    // An even kind has no call ID, whatever the bytes and the row before; hex digits give none.
    EXPECT_EQ(DecodeRecord(ModeOneRow(1, 2, {0, 0, 0x12, 0x34}), 1).CallID, 0);
    // Kind 3 is odd and would have an ID, but 0x1A contains the digit A, so the whole ID becomes 0
    // rather than a partly decoded number.
    EXPECT_EQ(DecodeRecord(ModeOneRow(1, 3, {0, 0, 0x1A, 0x34}), 1).CallID, 0);
}

TEST(RecordList, FiltersByEachSetting) {
    struct Case {
        const char* name;
        void (*set)(RecordFilterSettings&);
        bool passes;
    };
    // The record: 2024-03-05 14:07, duration 10, kind 1, group call, ID 1234.
    const Case cases[] = {
        {"no filter", [](RecordFilterSettings&) {}, true},
        {"kind -1", [](RecordFilterSettings& f) { f.RecKind = -1; }, false},
        {"call type -1", [](RecordFilterSettings& f) { f.RecAttr = -1; }, false},
        {"kind 5 all", [](RecordFilterSettings& f) { f.RecKind = 5; }, true},
        {"kind 1", [](RecordFilterSettings& f) { f.RecKind = 1; }, true},
        {"kind 0", [](RecordFilterSettings& f) { f.RecKind = 0; }, false},
        {"call type 2 both", [](RecordFilterSettings& f) { f.RecAttr = 2; }, true},
        {"call type 0", [](RecordFilterSettings& f) { f.RecAttr = 0; }, false},
        {"empty ID", [](RecordFilterSettings& f) { f.CallID = ""; }, true},
        {"letters in ID", [](RecordFilterSettings& f) { f.CallID = "12ab"; }, true},
        {"other ID", [](RecordFilterSettings& f) { f.CallID = "1235"; }, false},
        {"same ID", [](RecordFilterSettings& f) { f.CallID = "1234"; }, true},
        {"start at the record", [](RecordFilterSettings& f) { f.ByTime = 1; f.StartTime = *MomentOf({2024, 3, 5, 14, 7}); }, true},
        {"end at the record", [](RecordFilterSettings& f) { f.ByTime = 1; f.EndTime = *MomentOf({2024, 3, 5, 14, 7}); }, true},
        {"start after", [](RecordFilterSettings& f) { f.ByTime = 1; f.StartTime = *MomentOf({2024, 3, 5, 14, 7, 1}); }, false},
        {"time off", [](RecordFilterSettings& f) { f.StartTime = *MomentOf({2025, 1, 1}); }, true},
        {"duration at both ends", [](RecordFilterSettings& f) { f.ByTime2 = 1; f.StartDuration = 10; f.EndDuration = 10; }, true},
        {"duration below", [](RecordFilterSettings& f) { f.ByTime2 = 1; f.StartDuration = 11; }, false},
    };
    for (const Case& c : cases) {
        // The settings start afresh for each case, so one case's change cannot leak into the next.
        // Both ends of the time and duration ranges count as inside, and an ID that is not a
        // number filters nothing.
        RecordFilterSettings f = Everything();
        c.set(f);
        RecordData r = DecodeRecord(ModeZeroRow(0, 2024, 3, 5, 14, 7), 0);
        EXPECT_EQ(Is_Record_In_Filter(r, f), c.passes) << c.name;
    }
}

std::vector<RecordInfoData> AtTimes(const std::vector<std::array<int, 2>>& minuteSecond) {
    std::vector<RecordInfoData> rows;
    for (std::size_t i = 0; i < minuteSecond.size(); ++i) {
        RecordInfoData row = ModeOneRow(static_cast<Long>(i), 1, {0, 0, 0, 1});
        // The position is stored both in row.Index and in byte 0. Hour 10 is the same for all
        // rows, so minute and second alone decide the order and the gaps.
        row.Data[0] = static_cast<Byte>(i);
        row.Data[10] = 10;
        row.Data[11] = static_cast<Byte>(minuteSecond[i][0]);
        row.Data[12] = static_cast<Byte>(minuteSecond[i][1]);
        rows.push_back(row);
    }
    return rows;
}

TEST(RecordList, IntervalSelectionKeepsNeighboursInRange) {
    // The times are 0, 30, 300 and 320 s, so the gaps are 30, 270 and 20. With 0 to 60, the first
    // and last gaps fit and keep all four rows; with 100 to 400, only 270 fits and keeps the rows
    // on both sides of it, 1 and 2.
    const auto rows = AtTimes({{0, 0}, {0, 30}, {5, 0}, {5, 20}});
    struct Case {
        Long low, high;
        std::vector<Long> kept;
    };
    for (const Case& c : {Case{0, 60, {0, 1, 2, 3}}, Case{100, 400, {1, 2}}}) {
        RecordFilterSettings f = Everything();
        f.ByTime2 = 1;
        f.StartDuration = 0;
        f.StartInterval = c.low;
        f.EndInterval = c.high;
        RecordListState s;
        Make_Record_List(s, rows, 1, "", f);
        std::vector<Long> kept;
        for (const auto& r : s.RecordList) kept.push_back(r.InfoIndex);
        EXPECT_EQ(kept, c.kept) << c.low;
        EXPECT_EQ(s.RecordCount, static_cast<Long>(c.kept.size()));
    }
    RecordFilterSettings f = Everything();
    f.ByTime2 = 1;
    f.StartDuration = 0;
    RecordListState alone;
    Make_Record_List(alone, AtTimes({{0, 0}}), 1, "", f);
    // A single record has no neighbour and therefore no gap to fit, so interval selection drops
    // it.
    EXPECT_EQ(alone.RecordCount, 0);
}

TEST(RecordList, EqualTimesSortAsTheExchangeSortLeavesThem) {
    // P, C, Q, A at 2, 3, 2, 1.
    RecordListState s;
    // Trace: A swaps with P to give A C Q P, then C swaps with Q to give A Q C P, then C swaps
    // with P to give A Q P C. A stable sort would leave P before Q, so replacing the algorithm
    // changes the visible order.
    Make_Record_List(s, AtTimes({{0, 2}, {0, 3}, {0, 2}, {0, 1}}), 1, "TEXT", Everything());
    std::vector<Long> order;
    for (const auto& r : s.RecordList) order.push_back(r.InfoIndex);
    EXPECT_EQ(order, (std::vector<Long>{3, 2, 0, 1}));  // A, Q, P, C
    EXPECT_EQ(s.RecordListProbeText, "TEXT");

    // The shortcuts agree with the plain exchange sort on lists full of ties.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<RecordData> records(static_cast<std::size_t>(1 + random() % 60));
        const int spread = 1 + static_cast<int>(random() % 8);
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].InfoIndex = static_cast<Long>(i);
            // Every fifth round is already in ascending order without ties. The others draw from
            // at most 8 different times for up to 60 records, which forces many equal ones.
            records[i].RecTime = round % 5 == 0 ? static_cast<RecordMoment>(i) : static_cast<RecordMoment>(random() % spread);
        }
        std::vector<RecordData> plain = records;
        for (std::size_t i = 0; i + 1 < plain.size(); ++i) {
            for (std::size_t j = i + 1; j < plain.size(); ++j) {
                // The comparison is strict, so equal times are not swapped directly; their order
                // changes only when a later, smaller entry moves one of them.
                if (plain[i].RecTime > plain[j].RecTime) std::swap(plain[i], plain[j]);
            }
        }
        SortRecordsByTime(records);
        for (std::size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i].InfoIndex, plain[i].InfoIndex) << round;
    }
}

TEST(RecordList, EmptyAndImpossibleEntries) {
    RecordListState s;
    s.RecordListProbeText = "KEPT";
    // With no rows the function leaves the earlier probe text in place, so "NEW" is not taken
    // over.
    Make_Record_List(s, {}, 0, "NEW", Everything());
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_EQ(s.RecordListProbeText, "KEPT");
    // Month 13 is left out; the others stay.
    Make_Record_List(s, {ModeZeroRow(0, 2024, 13, 1, 0, 0), ModeZeroRow(1, 2024, 2, 29, 0, 0), ModeZeroRow(2, 2023, 2, 29, 0, 0),
                         ModeZeroRow(3, 2024, 4, 30, 23, 59)}, 0, "", Everything());
    // Row 2 goes as well as row 0, because 29 February exists in 2024 but not in 2023. Rows 1 and
    // 3 remain.
    ASSERT_EQ(s.RecordCount, 2);
    EXPECT_EQ(s.RecordList[0].InfoIndex, 1);
    EXPECT_EQ(s.RecordList[1].InfoIndex, 3);
}

TEST(RecordFormat, Texts) {
    EXPECT_EQ(Format_Record_Duration(3725), "1:02:05");
    EXPECT_EQ(Format_Record_Duration(0), "0:00:00");
    // The largest 16-bit duration: 18 * 3600 + 12 * 60 + 15 = 65535. Hours are not padded, minutes
    // and seconds are.
    EXPECT_EQ(Format_Record_Duration(65535), "18:12:15");
    EXPECT_EQ(Format_Record_Kind(2, 1), "ANA TX");
    EXPECT_EQ(Format_Record_Kind(9, 1), "Unknown");
    EXPECT_EQ(Format_Record_Kind(4, 2), "本机");
    EXPECT_EQ(Format_Record_CallType(1, 1), "Group");
    EXPECT_EQ(Format_Record_CallType(0, 2), "个呼");
    EXPECT_EQ(Format_Record_CallID(77, 3), "77");
    // Kind 2 is even and has no call ID, so the text is empty even though a number is passed.
    EXPECT_EQ(Format_Record_CallID(77, 2), "");
    EXPECT_EQ(MomentText(*MomentFromText("2024-02-29 23:59:58")), "2024-02-29 23:59:58");
    EXPECT_EQ(MomentFromText("2023-02-29 00:00:00"), std::nullopt);
    // A date without a time is refused, although the day itself exists.
    EXPECT_EQ(MomentFromText("2023-02-28"), std::nullopt);
}

}  // namespace
}  // namespace k230r
