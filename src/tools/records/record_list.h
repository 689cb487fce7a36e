// The radio's list of voice recordings as the record manager shows it: each downloaded index row
// decoded by the layout of the radio's record state, kept when it passes the user's filters,
// sorted by date and time, and, with the duration filter on, narrowed to the records that lie
// close in time to a neighbour.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/model/record.h"
#include "link/record_session.h"

namespace k230r {

// A moment as whole seconds counted from 0001-01-01 00:00:00 (proleptic Gregorian).
using RecordMoment = std::int64_t;

struct RecordDateTime {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};
// The moment of a date and time; nothing when they name no real one (month 13, 31 April, hour
// 24 ..., or a year outside 100 to 9999).
std::optional<RecordMoment> MomentOf(const RecordDateTime& t);
RecordDateTime DateTimeOf(RecordMoment moment);
// "yyyy-MM-dd HH:mm:ss", and back (nothing for any other text or no real moment).
std::string MomentText(RecordMoment moment);
std::optional<RecordMoment> MomentFromText(std::string_view text);

struct RecordData {
    Long InfoIndex = 0;
    Long RecNo = 0;
    Long Duration = 0;
    Long Year = 0;
    Byte Month = 0;
    Byte Day = 0;
    Byte Hour = 0;
    Byte Minute = 0;
    Byte Second = 0;
    Byte Kind = 0;
    Byte CallType = 0;
    Long CallID = 0;
    std::string TxFolderChar;
    std::string RxFolderChar;
    RecordMoment RecTime = 0;
};

struct RecordFilterSettings {
    Integer ByTime = 0;
    RecordMoment StartTime = 0;
    RecordMoment EndTime = 0;
    Integer ByTime2 = 0;
    Long StartDuration = 1;
    Long EndDuration = 999999;
    Long StartInterval = 1;
    Long EndInterval = 999999;
    Integer RecKind = 5;  // 5 "All"
    Integer RecAttr = 2;  // 2 "Both"
    std::string CallID;
};

// The filtered, sorted list and the record text that came with it.
struct RecordListState {
    std::vector<RecordData> RecordList;
    Long RecordCount = 0;
    std::string RecordListProbeText;
};

// One row by the layout of file mode 0 or 1.
RecordData DecodeRecord(const RecordInfoData& row, Integer fileMode);
// b as a one-letter text when it is "A" to "J" (mode 0) or "0" to "9" (mode 1); else empty.
std::string Get_Record_Name_Char(Byte b, int mode);

// Fills RecTime; false when a filter rejects the record or its date names no real moment.
bool Is_Record_In_Filter(RecordData& record, const RecordFilterSettings& filter);
bool Is_Record_Interval_In_Range(const RecordData& a, const RecordData& b, const RecordFilterSettings& filter);
int Add_Record_Pair(std::vector<Long>& selection, Long j, Long i);

// Puts the records in time order as the manager always has: an exchange sort that leaves records
// of equal time in the order it leaves them (not the download order). Keys and an index move;
// the records are placed once at the end.
void SortRecordsByTime(std::vector<RecordData>& records);

// Builds the list from the rows. A list of no rows leaves the state's record text as it was.
void Make_Record_List(RecordListState& state, const std::vector<RecordInfoData>& rows, Integer fileMode,
                      const std::string& probeText, const RecordFilterSettings& filter);

}  // namespace k230r
