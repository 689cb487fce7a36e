#include "core/model/member_cleanup.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace k230r {

void RemoveDuplicateItems(Integer& count, std::span<Integer> members) {
    const int n = std::clamp<int>(count, 0, static_cast<int>(members.size()));
    // One pass in order: the first of each value stays, in its order; repeats and holes go. A
    // member is 16 bits, so the values met fit one bit each.
    static_assert(sizeof(Integer) == 2);
    std::array<std::uint64_t, 32768 / 64> seen{};
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const Integer member = members[i];
        if (member < 0) continue;
        std::uint64_t& word = seen[static_cast<std::size_t>(member) / 64];
        const std::uint64_t bit = std::uint64_t{1} << (member % 64);
        if ((word & bit) != 0) continue;
        word |= bit;
        members[kept++] = member;
    }
    const bool hadHoles = kept < n;
    for (int i = kept; i < n; ++i) members[i] = -1;
    // A list without holes keeps its count, as it was (a count beyond the array is corrected).
    count = static_cast<Integer>(hadHoles ? kept : n);
}

void RemoveDuplicateMembers(DataSet& data) {
    for (auto& zone : data.ZoneList) {
        if (zone.Valid > 0) RemoveDuplicateItems(zone.CHs, zone.CH_Index);
    }
    for (auto& scan : data.ScanLists) {
        if (scan.Valid > 0) RemoveDuplicateItems(scan.CHs, scan.CH_Index);
    }
}

void TrimGCallMembers(RxGroupListData& list) {
    if (list.G_Count > 0) {
        const int n = std::min<int>(list.G_Count, static_cast<int>(list.ContactID.size()));
        int kept = 0;
        while (kept < n && list.ContactID[kept] >= 0) ++kept;
        list.G_Count = static_cast<Integer>(kept);
    }
    if (list.G_Count < 1) list.Valid = 0;
}

namespace {

template <class Table>
bool NoneUsed(const Table& table) {
    return std::none_of(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; });
}

}  // namespace

bool IsRadioIdListEmpty(const DataSet& data) {
    return NoneUsed(data.RadioIDList);
}

bool IsTalkGroupListEmpty(const DataSet& data) {
    return NoneUsed(data.TalkGroupList);
}

bool IsZoneListEmpty(const DataSet& data) {
    return NoneUsed(data.ZoneList);
}

}  // namespace k230r
