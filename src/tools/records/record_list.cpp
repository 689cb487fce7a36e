/*
 * Turns downloaded index rows into the list on show. Each row is decoded by a table of field
 * offsets, given a moment in whole seconds, and tested against the filters; the survivors are
 * sorted by that moment and, with the duration filter on, cut down to neighbours whose gap lies in
 * range. The filter step must run before the sort and the gap test, because it is what fills
 * RecTime. The calendar functions at the top convert between dates and seconds for the filter and
 * for the stored settings.
 */
#include "tools/records/record_list.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "tools/records/record_format.h"

namespace k230r {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs m in 1 to 12, as it indexes the table without a check.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 (day 0) to the date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = y / 400;
    const int yoe = y - static_cast<int>(era * 400);
    // Day of the March-based year, from 0. For 1 January the month term is 10, so (153 * 10 + 2) /
    // 5 = 306, which the final - 306 brings to day 0 for year 1.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0000-03-01 is day 0 of the era count; 0001-01-01 is 306
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 306;
    // Division truncates toward zero, so a negative z is shifted first to get the floor; doe then
    // stays within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    // The correction terms take out the leap days before dividing by 365, so the last day of a
    // leap year does not spill into the next one.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March as 0. Day 0 gives doy 306 and mp 10, so the month is 10 - 9 = 1, the day
    // 306 - 306 + 1 = 1, and the year goes up by one to 1.
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

// Where a field stands in the 32 bytes of a row, by file mode.
enum class Field { RecNo, Duration, Year, Month, Day, Hour, Minute, Second, Kind, CallType, CallID, TxFolder, RxFolder };
struct FieldAt {
    Field field;
    int offset;
    int width;  // bytes; little-endian numbers, except the call ID (4 bytes of BCD)
};
// This layout has no seconds and no folder bytes, so those fields of a record keep their defaults:
// 0 and empty texts.
constexpr FieldAt kModeZero[] = {
    {Field::RecNo, 0, 4},  {Field::Duration, 12, 2}, {Field::Year, 14, 2}, {Field::Month, 16, 1},
    {Field::Day, 17, 1},   {Field::Hour, 18, 1},      {Field::Minute, 19, 1}, {Field::Kind, 20, 1},
    {Field::CallType, 21, 1}, {Field::CallID, 24, 4},
};
constexpr FieldAt kModeOne[] = {
    {Field::RecNo, 0, 4},  {Field::Duration, 4, 2}, {Field::Year, 6, 2},   {Field::Month, 8, 1},
    {Field::Day, 9, 1},    {Field::Hour, 10, 1},    {Field::Minute, 11, 1}, {Field::Second, 12, 1},
    {Field::Kind, 13, 1},  {Field::CallType, 14, 1}, {Field::CallID, 15, 4}, {Field::TxFolder, 28, 1},
    {Field::RxFolder, 29, 1},
};

Long LittleEndian(std::span<const Byte> bytes) {
    std::uint32_t v = 0;
    // Runs from the last byte to the first: the bytes 10 0E (hex) become 0x0E10 = 3600.
    for (std::size_t i = bytes.size(); i-- > 0;) v = v << 8 | bytes[i];
    return static_cast<Long>(v);
}

// Eight hex digits, read as a decimal number when all are digits; else 0.
Long CallIdOf(std::span<const Byte> bytes) {
    // Each byte holds two decimal digits, the high one first: 00 12 34 56 (hex) becomes 123456.
    // Four bytes reach at most 99999999.
    Long value = 0;
    for (const Byte b : bytes) {
        const int hi = b >> 4;
        const int lo = b & 0x0F;
        if (hi > 9 || lo > 9) return 0;
        value = value * 100 + hi * 10 + lo;
    }
    return value;
}

bool IsNumberText(std::string_view text, Long& value) {
    // Digits with an optional sign and blanks around them; the box lets only digits in.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t first = i;
    std::int64_t v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i++] - '0');
        // Tested after each digit, so v cannot overflow however long the text is. On any false
        // return the caller's value is untouched.
        if (v > 0x7FFFFFFF) return false;
    }
    if (i == first) return false;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return false;
    value = static_cast<Long>(negative ? -v : v);
    return true;
}

}  // namespace

std::optional<RecordMoment> MomentOf(const RecordDateTime& t) {
    // The month is tested before DaysInMonth is called, which relies on it. The year bound also
    // keeps the later sums far from overflow.
    if (t.Year < 100 || t.Year > 9999 || t.Month < 1 || t.Month > 12 || t.Day < 1 || t.Day > DaysInMonth(t.Year, t.Month) ||
        t.Hour < 0 || t.Hour > 23 || t.Minute < 0 || t.Minute > 59 || t.Second < 0 || t.Second > 59) {
        return std::nullopt;
    }
    return DaysFromCivil(t.Year, t.Month, t.Day) * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

RecordDateTime DateTimeOf(RecordMoment moment) {
    RecordDateTime t;
    std::int64_t days = moment / 86400;
    std::int64_t secs = moment % 86400;
    // Before the epoch the remainder is negative; borrowing a day makes it a time of day. Moment
    // -1 becomes day -1 and second 86399, which is 23:59:59.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    CivilFromDays(days, t.Year, t.Month, t.Day);
    t.Hour = static_cast<int>(secs / 3600);
    t.Minute = static_cast<int>(secs / 60 % 60);
    t.Second = static_cast<int>(secs % 60);
    return t;
}

std::string MomentText(RecordMoment moment) {
    const RecordDateTime t = DateTimeOf(moment);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
    return text;
}

std::optional<RecordMoment> MomentFromText(std::string_view text) {
    RecordDateTime t;
    char tail = 0;
    const std::string copy(text);
    // The trailing %c catches text after the seconds: exactly six conversions means that nothing
    // followed them.
    if (copy.size() != 19 || std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.Year, &t.Month, &t.Day, &t.Hour,
                                         &t.Minute, &t.Second, &tail) != 6) {
        return std::nullopt;
    }
    // sscanf skips blanks before numbers and accepts fewer digits than the width, so the
    // separators are checked at their fixed places as well.
    if (copy[4] != '-' || copy[7] != '-' || copy[10] != ' ' || copy[13] != ':' || copy[16] != ':') return std::nullopt;
    return MomentOf(t);
}

std::string Get_Record_Name_Char(Byte b, int mode) {
    if (mode == 0 && b >= 'A' && b <= 'J') return std::string(1, static_cast<char>(b));
    if (mode == 1 && b >= '0' && b <= '9') return std::string(1, static_cast<char>(b));
    return {};
}

// Walks the layout table and copies each field into the record. RecTime is not set here;
// Is_Record_In_Filter does that. Any file mode other than 1 uses the mode 0 table.
RecordData DecodeRecord(const RecordInfoData& row, Integer fileMode) {
    RecordData r;
    r.InfoIndex = row.Index;
    const std::span<const Byte> data(row.Data);
    const std::span<const FieldAt> layout = fileMode == 1 ? std::span<const FieldAt>(kModeOne) : std::span<const FieldAt>(kModeZero);
    for (const FieldAt& f : layout) {
        const auto bytes = data.subspan(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width));
        // Both readings are prepared for each field: n joins all its bytes, b is the first alone,
        // for fields one byte wide.
        const Long n = LittleEndian(bytes);
        const Byte b = bytes[0];
        switch (f.field) {
            case Field::RecNo: r.RecNo = n; break;
            case Field::Duration: r.Duration = n; break;
            case Field::Year: r.Year = n; break;
            case Field::Month: r.Month = b; break;
            case Field::Day: r.Day = b; break;
            case Field::Hour: r.Hour = b; break;
            case Field::Minute: r.Minute = b; break;
            case Field::Second: r.Second = b; break;
            case Field::Kind: r.Kind = b; break;
            case Field::CallType: r.CallType = b; break;
            case Field::CallID: break;  // after the kind, below
            case Field::TxFolder: r.TxFolderChar = Get_Record_Name_Char(b, 0); break;
            case Field::RxFolder: r.RxFolderChar = Get_Record_Name_Char(b, 1); break;
        }
    }
    const std::size_t idAt = fileMode == 1 ? 15 : 24;
    // Read after the loop because in mode 1 the ID counts only for an odd kind, which must be
    // known first. In the other mode it is decoded for each kind. A skipped ID stays 0.
    if (fileMode != 1 || r.Kind % 2 == 1) r.CallID = CallIdOf(data.subspan(idAt, 4));
    return r;
}

bool Is_Record_In_Filter(RecordData& record, const RecordFilterSettings& filter) {
    // The time the grid shows (hours, minutes and seconds taken modulo 100) is the record's time.
    const auto moment = MomentOf({static_cast<int>(record.Year), record.Month, record.Day, record.Hour % 100,
                                  record.Minute % 100, record.Second % 100});
    if (!moment) return false;
    // Stored before the filters run, since the time filter below reads it, as do the sort and the
    // interval test later.
    record.RecTime = *moment;
    // Both ends are included: a record at exactly EndTime stays.
    if (filter.ByTime > 0 && (record.RecTime < filter.StartTime || record.RecTime > filter.EndTime)) return false;
    if (filter.ByTime2 > 0 && (record.Duration < filter.StartDuration || record.Duration > filter.EndDuration)) return false;
    // A value of 5 or more accepts each kind, and 2 or more in RecAttr accepts each call type.
    if (filter.RecKind < 5 && record.Kind != filter.RecKind) return false;
    if (filter.RecAttr < 2 && record.CallType != filter.RecAttr) return false;
    // A text that does not read as a number, the empty one included, leaves the call ID out of the
    // test.
    if (Long id = 0; IsNumberText(filter.CallID, id) && record.CallID != id) return false;
    return true;
}

// Needs RecTime filled in both records. The gap is absolute, so their order does not matter, and
// both limits are included.
bool Is_Record_Interval_In_Range(const RecordData& a, const RecordData& b, const RecordFilterSettings& filter) {
    const std::int64_t gap = a.RecTime > b.RecTime ? a.RecTime - b.RecTime : b.RecTime - a.RecTime;
    return gap >= filter.StartInterval && gap <= filter.EndInterval;
}

// Appends the neighbours i and i + 1 at position j and returns how many entries were added. When i
// is already the last entry, as the second half of the pair before, only i + 1 goes in: the pairs
// (0,1) and (1,2) give 0, 1, 2. Pairs must arrive in rising i for this to keep out duplicates.
int Add_Record_Pair(std::vector<Long>& selection, Long j, Long i) {
    if (j > 0 && selection[static_cast<std::size_t>(j - 1)] == i) {
        selection[static_cast<std::size_t>(j)] = i + 1;
        return 1;
    }
    selection[static_cast<std::size_t>(j)] = i;
    selection[static_cast<std::size_t>(j + 1)] = i + 1;
    return 2;
}

void SortRecordsByTime(std::vector<RecordData>& records) {
    const std::size_t n = records.size();
    std::vector<RecordMoment> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = records[i].RecTime;
    if (std::is_sorted(keys.begin(), keys.end())) return;  // the exchange sort would move nothing
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<RecordMoment> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
        // No two records share a time: every sort gives the exchange sort's order.
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    } else {
        // The swaps are repeated step by step because they decide the order of equal times. Keys
        // 2a, 2b, 1 end as 1, 2b, 2a: 2a is thrown to the end when it trades places with 1, which
        // a stable sort would not do.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            RecordMoment held = keys[i];
            std::uint32_t heldIndex = order[i];
            for (std::size_t j = i + 1; j < n; ++j) {
                if (held > keys[j]) {
                    std::swap(held, keys[j]);
                    std::swap(heldIndex, order[j]);
                }
            }
            keys[i] = held;
            order[i] = heldIndex;
        }
    }
    std::vector<RecordData> placed;
    placed.reserve(n);
    // order names each index once, so each record is moved from exactly once.
    for (const std::uint32_t k : order) placed.push_back(std::move(records[k]));
    records = std::move(placed);
}

void Make_Record_List(RecordListState& state, const std::vector<RecordInfoData>& rows, Integer fileMode,
                      const std::string& probeText, const RecordFilterSettings& filter) {
    state.RecordList.clear();
    state.RecordCount = static_cast<Long>(rows.size());
    if (state.RecordCount < 1) {
        state.RecordCount = 0;
        return;
    }
    // Set after the test for no rows, so an empty download keeps the previous text.
    state.RecordListProbeText = probeText;
    std::vector<RecordData> list;
    list.reserve(rows.size());
    for (const RecordInfoData& row : rows) {
        RecordData record = DecodeRecord(row, fileMode);
        // A row whose date names no real moment is left out.
        if (Is_Record_In_Filter(record, filter)) list.push_back(std::move(record));
    }
    SortRecordsByTime(list);
    if (filter.ByTime2 > 0) {
        const Long n = static_cast<Long>(list.size());
        // One spare slot beyond the list. A record enters the selection once at most, so j never
        // passes list.size().
        std::vector<Long> selection(list.size() + 1, -1);
        Long j = 0;
        for (Long i = 0; i + 1 < n; ++i) {
            if (Is_Record_Interval_In_Range(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i + 1)], filter)) {
                j += Add_Record_Pair(selection, j, i);
            }
        }
        std::vector<RecordData> kept;
        kept.reserve(static_cast<std::size_t>(j));
        // Copied by index in rising order, so the kept records remain sorted by time.
        for (Long k = 0; k < j; ++k) kept.push_back(list[static_cast<std::size_t>(selection[static_cast<std::size_t>(k)])]);
        list = std::move(kept);
    }
    state.RecordCount = static_cast<Long>(list.size());
    state.RecordList = std::move(list);
}

}  // namespace k230r
