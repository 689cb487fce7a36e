// The voice record list at the size of a full radio.
//
// Targets (Release build, one core):
// - BM_RecordListRising, BM_RecordListFalling: 10000 index rows with distinct times, decoded,
//   filtered and put in time order, at most 60 ms.
// - BM_RecordListShuffledWithTies: 10000 rows of file mode 0 (seconds always 0, so many share a
//   minute) in random order, at most 300 ms.
// - BM_RecordPage: the texts of one page of 50 records, at most 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "tools/records/record_format.h"
#include "tools/records/record_list.h"

namespace k230r {
namespace {

constexpr int kRecords = 10000;

// Packs one index row by hand: the low 16 bits of index go into bytes 0 and 1, low byte first, so
// row 9999 (0x270F) stores 0x0F, 0x27. The year is split the same way: 2024 gives 0xE8, 0x07.
RecordInfoData Row(int index, RecordMoment at, Integer mode) {
    const RecordDateTime t = DateTimeOf(at);
    RecordInfoData row;
    row.Index = index;
    auto& d = row.Data;
    // Mode 1 puts the year at bytes 6 and 7 and the minute at 11; the other layout puts them at
    // 14, 15 and 19.
    const int base = mode == 1 ? 4 : 12;
    d[0] = static_cast<Byte>(index);
    d[1] = static_cast<Byte>(index >> 8);
    d[base] = 30;
    d[base + 2] = static_cast<Byte>(t.Year);
    d[base + 3] = static_cast<Byte>(t.Year >> 8);
    d[base + 4] = static_cast<Byte>(t.Month);
    d[base + 5] = static_cast<Byte>(t.Day);
    d[base + 6] = static_cast<Byte>(t.Hour);
    d[base + 7] = static_cast<Byte>(t.Minute);
    // Only mode 1 stores seconds. In the other layout byte 12 is the base byte already set to 30,
    // so writing the second there would overwrite it.
    if (mode == 1) {
        d[12] = static_cast<Byte>(t.Second);
        d[13] = static_cast<Byte>(index % 4);
    } else {
        d[20] = static_cast<Byte>(index % 4);
        d[27] = 0x12;
    }
    return row;
}

// The ten-year window must enclose every moment the benchmarks generate, or Run reports lost
// records.
RecordFilterSettings AllDurations() {
    RecordFilterSettings f;
    f.ByTime = 1;
    f.StartTime = *MomentOf({2020, 1, 1});
    f.EndTime = *MomentOf({2030, 1, 1});
    return f;
}

// Expects exactly kRecords rows, all passing the filter. A fresh list per iteration keeps earlier
// results out of the timing.
void Run(benchmark::State& state, const std::vector<RecordInfoData>& rows, Integer mode) {
    const RecordFilterSettings f = AllDurations();
    for (auto _ : state) {
        RecordListState list;
        Make_Record_List(list, rows, mode, "", f);
        if (list.RecordCount != kRecords) state.SkipWithError("records lost");
        benchmark::DoNotOptimize(list);
    }
}

void BM_RecordListRising(benchmark::State& state) {
    std::vector<RecordInfoData> rows;
    const RecordMoment start = *MomentOf({2024, 1, 1});
    // Steps of 37 seconds keep all times distinct: row 1 is at 00:00:37, row 9999 on 5 January at
    // 06:46:03.
    for (int i = 0; i < kRecords; ++i) rows.push_back(Row(i, start + 37 * i, 1));
    Run(state, rows, 1);
}
BENCHMARK(BM_RecordListRising)->Unit(benchmark::kMillisecond);

void BM_RecordListFalling(benchmark::State& state) {
    std::vector<RecordInfoData> rows;
    const RecordMoment start = *MomentOf({2024, 1, 1});
    // Counts down from start + 370000 to start + 37, so the input is in strictly reverse order.
    for (int i = 0; i < kRecords; ++i) rows.push_back(Row(i, start + 37 * (kRecords - i), 1));
    Run(state, rows, 1);
}
BENCHMARK(BM_RecordListFalling)->Unit(benchmark::kMillisecond);

void BM_RecordListShuffledWithTies(benchmark::State& state) {
    std::vector<RecordInfoData> rows;
    const RecordMoment start = *MomentOf({2024, 1, 1});
    // The fixed seed gives the same shuffle on each run, which keeps timings comparable.
    std::mt19937 random(3);
    // 10000 rows fall on 4000 possible minutes, about 2.5 per minute. Whole minutes lose nothing
    // in mode 0.
    for (int i = 0; i < kRecords; ++i) rows.push_back(Row(i, start + 60 * static_cast<RecordMoment>(random() % 4000), 0));
    Run(state, rows, 0);
}
BENCHMARK(BM_RecordListShuffledWithTies)->Unit(benchmark::kMillisecond);

void BM_RecordPage(benchmark::State& state) {
    std::vector<RecordInfoData> rows;
    const RecordMoment start = *MomentOf({2024, 1, 1});
    // Each step advances minute and second by one, so row 49 is at 00:49:49.
    for (int i = 0; i < 50; ++i) rows.push_back(Row(i, start + 61 * i, 1));
    RecordListState list;
    // Built before the timed loop, so only the text formatting is measured.
    Make_Record_List(list, rows, 1, "", AllDurations());
    for (auto _ : state) {
        std::vector<std::array<std::string, 7>> page;
        page.reserve(50);
        for (std::size_t k = 0; k < list.RecordList.size(); ++k) {
            const RecordData& d = list.RecordList[k];
            page.push_back({std::to_string(k + 1), std::to_string(d.RecNo + 1), Format_Record_Duration(d.Duration),
                            Format_Record_Time(d), Format_Record_Kind(d.Kind, 1), Format_Record_CallType(d.CallType, 1),
                            Format_Record_CallID(d.CallID, d.Kind)});
        }
        benchmark::DoNotOptimize(page);
    }
}
// Reported in microseconds, so the 5 ms target reads as 5000.
BENCHMARK(BM_RecordPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace k230r
