// Index rows of the radio's recordings in either layout, filtered by any settings: the list is
// in time order, every record in it passes the filters, and no record is taken twice.
//
// Input: the file mode (bit 0 of byte 0), filter switches (bits 1 to 3), kind and call type
// (bytes 1 and 2, signed), duration and interval bounds (bytes 3 to 6), then 32-byte rows.
#include <cstddef>
#include <cstdint>
#include <set>

#include "tools/records/record_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace k230r;
    if (size < 7) return 0;
    const Integer mode = data[0] & 1;
    RecordFilterSettings f;
    f.ByTime = (data[0] >> 1) & 1;
    f.ByTime2 = (data[0] >> 2) & 1;
    f.CallID = (data[0] & 8) != 0 ? "1234" : "";
    f.StartTime = *MomentOf({2000, 1, 1});
    f.EndTime = *MomentOf({2030, 1, 1});
    f.RecKind = static_cast<std::int8_t>(data[1]);
    f.RecAttr = static_cast<std::int8_t>(data[2]);
    f.StartDuration = data[3] * 8;
    f.EndDuration = data[4] * 256;
    f.StartInterval = data[5];
    f.EndInterval = data[6] * 64;
    std::vector<RecordInfoData> rows;
    for (std::size_t at = 7; at + 32 <= size; at += 32) {
        RecordInfoData row;
        row.Index = static_cast<Long>(rows.size());
        std::copy_n(data + at, 32, row.Data.begin());
        rows.push_back(row);
    }
    RecordListState state;
    Make_Record_List(state, rows, mode, "0123456789ABCDEF", f);
    if (state.RecordCount != static_cast<Long>(state.RecordList.size()) || state.RecordList.size() > rows.size()) __builtin_trap();
    std::set<Long> seen;
    for (std::size_t i = 0; i < state.RecordList.size(); ++i) {
        RecordData r = state.RecordList[i];
        if (!Is_Record_In_Filter(r, f) || r.RecTime != state.RecordList[i].RecTime) __builtin_trap();
        if (i > 0 && state.RecordList[i - 1].RecTime > r.RecTime) __builtin_trap();
        if (!seen.insert(r.InfoIndex).second) __builtin_trap();
    }
    return 0;
}
