#include "siblings/datafile_update.h"

#include <algorithm>

#include "lists/reference_upkeep.h"

namespace k230r {

namespace {

bool IsUsedChannel(const DataSet& d, long index) {
    return index >= 0 && index < kChannels && d.ChannelList[static_cast<std::size_t>(index)].Valid > 0;
}

bool IsVfo(long index) { return index == kVfoA || index == kVfoB; }

// Keeps the members that pass, in order; the freed places become -1. Returns the new count.
template <std::size_t N, class Keep>
Integer KeepMembers(Integer count, std::array<Integer, N>& members, Keep keep) {
    const int n = std::clamp<int>(count, 0, static_cast<int>(N));
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        if (keep(members[k])) members[kept++] = members[k];
    }
    std::fill(members.begin() + kept, members.begin() + n, Integer{-1});
    return static_cast<Integer>(kept);
}

void CleanZone(const DataSet& d, ZoneData& zone) {
    zone.CHs = KeepMembers(zone.CHs, zone.CH_Index, [&](Integer m) { return IsVfo(m) || IsUsedChannel(d, m); });
    if (zone.CHs < 1) {
        zone.Valid = 0;
        return;
    }
    const auto& m = zone.CH_Index;
    // A zone on a VFO keeps its A and B channels, unless B lies outside the table.
    const bool aOnVfo = IsVfo(zone.CurWorkCH);
    if (!aOnVfo && !IsUsedChannel(d, zone.CurWorkCH)) {
        zone.CurWorkCH = zone.CurWorkCH_Sub == m[0] && zone.CHs > 1 ? m[1] : m[0];
    }
    const bool bOutside = zone.CurWorkCH_Sub < 0 || zone.CurWorkCH_Sub >= kChannels;
    if (bOutside || (!aOnVfo && !IsUsedChannel(d, zone.CurWorkCH_Sub))) {
        const auto end = m.begin() + zone.CHs;
        const auto other = std::find_if(m.begin(), end, [&](Integer c) { return c != zone.CurWorkCH; });
        zone.CurWorkCH_Sub = other != end ? *other : zone.CurWorkCH;
    }
}

}  // namespace

void Check_Scan_Priority_Channels(DataSet& staging) {
    // A value below 0 names no channel, whatever the list holds.
    for (auto& scan : staging.ScanLists) {
        for (Integer* priority : {&scan.ScanSet.Scn_PriorityCH1, &scan.ScanSet.Scn_PriorityCH2}) {
            if (*priority < 0) *priority = 0;
        }
    }
    // 2 (the first channel) stays as it is, member or not: only 3 and up are checked.
    FixScanPriorityRefs(staging, 3);
}

void Update_DataFile_After_Import(DataSet& staging) {
    auto& alarm = staging.RadioSettings.Alarm;
    alarm.AnaChan = GetValidChannelByType(staging, alarm.AnaChan, 0);
    alarm.DigiChan = GetValidChannelByType(staging, alarm.DigiChan, 1);

    for (auto& zone : staging.ZoneList) {
        if (zone.Valid > 0) CleanZone(staging, zone);
    }
    for (auto& scan : staging.ScanLists) {
        if (scan.Valid <= 0) continue;
        scan.CHs = KeepMembers(scan.CHs, scan.CH_Index, [&](Integer m) { return IsUsedChannel(staging, m); });
        if (scan.CHs < 1) scan.Valid = 0;
    }
    NoteListEdited(staging, ListZones);
    NoteListEdited(staging, ListScanLists);
    Check_Scan_Priority_Channels(staging);
    FixChannelScanListRefs(staging);
}

}  // namespace k230r
