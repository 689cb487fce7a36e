#include "lists/reference_upkeep.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "lists/signalling_checks.h"

namespace k230r {

namespace {

class NoRedraw final : public ListRedraw {
public:
    void ReShow_GridData(int) override {}
};

// The members of a list are the first `count` entries of its array; a count read from a file or
// the radio may be anything, so it is held to the array.
template <class T, std::size_t N>
int MemberCount(Integer count, const std::array<T, N>&) {
    return std::clamp<int>(count, 0, static_cast<int>(N));
}

// The first position among the members that holds the value, else -1.
template <class T, std::size_t N>
int FindMember(Integer count, const std::array<T, N>& members, long value) {
    const int n = MemberCount(count, members);
    for (int k = 0; k < n; ++k) {
        if (members[k] == value) return k;
    }
    return -1;
}

// Removes the member at `position` (members after it move down, the freed slot keeps its value);
// false when the position is not a member. The count that comes out is within the array.
template <class T, std::size_t N>
bool RemoveMemberAt(Integer& count, std::array<T, N>& members, long position) {
    const int n = MemberCount(count, members);
    if (position < 0 || position >= n) return false;
    std::copy(members.begin() + position + 1, members.begin() + n, members.begin() + position);
    count = static_cast<Integer>(n - 1);
    return true;
}

// 0-based index of the first entry satisfying the predicate among the first `limit` entries, else
// -1.
template <class Table, class Pred>
long FirstWhere(const Table& table, long limit, Pred pred) {
    limit = std::min<long>(limit, static_cast<long>(table.size()));
    for (long i = 0; i < limit; ++i) {
        if (pred(table[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

constexpr auto kUsed = [](const auto& r) { return r.Valid > 0; };
constexpr auto kDtmfInUse = [](const DtmfCodeData& c) { return c.Length > 0; };

// A reference that names a usable entry: the index itself when it lies within `limit` entries and
// the entry passes, else the first entry that passes (0 when none does). `first` is that first
// entry, worked out once by callers that validate many references.
template <class Table, class Pred>
Integer ValidOrFirst(const Table& table, long limit, long index, long first, Pred pred) {
    if (index >= 0 && index < limit && index < static_cast<long>(table.size()) &&
        pred(table[static_cast<std::size_t>(index)])) {
        return static_cast<Integer>(index);
    }
    return static_cast<Integer>(first >= 0 ? first : 0);
}

template <class Table, class Pred>
Integer ValidOrFirst(const Table& table, long limit, long index, Pred pred) {
    if (index >= 0 && index < limit && index < static_cast<long>(table.size()) &&
        pred(table[static_cast<std::size_t>(index)])) {
        return static_cast<Integer>(index);
    }
    const long first = FirstWhere(table, limit, pred);
    return static_cast<Integer>(first >= 0 ? first : 0);
}

int ChannelKind(const ChannelData& channel) { return channel.Type & 1; }

// Removes every occurrence: a member naming an item that no longer exists would leave the list
// pointing at nothing.
void RemoveEveryZoneMember(DataSet& data, long zoneIndex, long channelIndex) {
    auto& zone = data.ZoneList[static_cast<std::size_t>(zoneIndex)];
    for (int k; zone.Valid > 0 && (k = FindMember(zone.CHs, zone.CH_Index, channelIndex)) >= 0;) {
        RemoveZoneMember(data, zoneIndex, k);
    }
}

void RemoveEveryScanMember(DataSet& data, long scanIndex, long channelIndex) {
    auto& scan = data.ScanLists[static_cast<std::size_t>(scanIndex)];
    for (int k; scan.Valid > 0 && (k = FindMember(scan.CHs, scan.CH_Index, channelIndex)) >= 0;) {
        RemoveScanMember(data, scanIndex, k);
    }
}

// A used zone loses every occurrence of a channel that became unused: a zone whose A channel it
// was takes its first remaining member; whose B channel it was, its first remaining member other
// than the A channel, else the A channel.
void ZoneLosesChannel(DataSet& data, long zoneIndex, long index) {
    auto& zone = data.ZoneList[static_cast<std::size_t>(zoneIndex)];
    if (zone.Valid <= 0) return;
    RemoveEveryZoneMember(data, zoneIndex, index);
    const int count = MemberCount(zone.CHs, zone.CH_Index);
    if (zone.CurWorkCH == index && count > 0) zone.CurWorkCH = zone.CH_Index[0];
    if (zone.CurWorkCH_Sub == index) {
        const auto other = std::find_if(zone.CH_Index.begin(), zone.CH_Index.begin() + count,
                                         [&](Integer m) { return m != zone.CurWorkCH; });
        zone.CurWorkCH_Sub = other != zone.CH_Index.begin() + count ? *other : zone.CurWorkCH;
    }
}

void ScanListLosesChannel(DataSet& data, long scanIndex, long index) {
    if (data.ScanLists[static_cast<std::size_t>(scanIndex)].Valid > 0) RemoveEveryScanMember(data, scanIndex, index);
}

Integer SwapInteger(Integer value, long a, long b) { return static_cast<Integer>(SwapRefValue(value, a, b)); }

// A priority channel value: 0 none, 1 the selected channel, v >= 2 channel v - 2.
Integer SwapPriority(Integer value, long a, long b) {
    if (value < 2) return value;
    return static_cast<Integer>(SwapRefValue(value - 2, a, b) + 2);
}

}  // namespace

ListRedraw& NoListRedraw() {
    static NoRedraw none;
    return none;
}

// ---- Small routines --------------------------------------------------------------------------------

int ConvertCallTypeIndex(int callType) {
    if (callType == 1) return 0;
    if (callType == 2) return 2;
    return 1;
}

long SwapRefValue(long value, long a, long b) {
    if (a == b) return value;
    if (value == a) return b;
    if (value == b) return a;
    return value;
}

// ---- Validators --------------------------------------------------------------------------------------

Integer GetValidChannelByType(const DataSet& data, long index, int kind) {
    const auto fits = [kind](const ChannelData& c) { return c.Valid > 0 && (kind < 0 || ChannelKind(c) == kind); };
    return ValidOrFirst(data.ChannelList, kMemoryChannels, index, fits);
}

Integer GetValidZone(const DataSet& data, long index) { return ValidOrFirst(data.ZoneList, kZones, index, kUsed); }

Integer GetValidFmChannel(const DataSet& data, long index) {
    return ValidOrFirst(data.FMChannelList, kFmChannels - 1, index, kUsed);
}

Integer GetValidDtmfIdx(const DataSet& data, long index) {
    return ValidOrFirst(data.RadioSettings.Dtmf.EncInfo, kDtmfCodes, index, kDtmfInUse);
}

Integer GetValid2ToneIdx(const DataSet& data, long index) {
    return ValidOrFirst(data.RadioSettings.TwoTone.Inf, kTwoToneEncodes, index, kUsed);
}

Integer GetValid5ToneIdx(const DataSet& data, long index) {
    return ValidOrFirst(data.RadioSettings.FiveTone.Info, kFiveToneEncodes, index, kUsed);
}

Integer GetValidScanList(const DataSet& data, long index) {
    if (index >= 0 && index < kScanLists && data.ScanLists[static_cast<std::size_t>(index)].Valid > 0) {
        return static_cast<Integer>(index);
    }
    return 255;
}

Integer GetValidRxGroupListNo(const DataSet& data, long number) {
    if (number >= 1 && number <= kRxGroupLists && data.RxGroupLists[static_cast<std::size_t>(number - 1)].Valid > 0) {
        return static_cast<Integer>(number);
    }
    return 0;
}

Integer GetFirst2ToneDecodeNo(const DataSet& data) {
    return static_cast<Integer>(FirstWhere(data.TwoToneDecodeList, kTwoToneDecodes, kUsed) + 1);
}

long GetFirstRadioId(const DataSet& data) { return FirstWhere(data.RadioIDList, kRadioIds, kUsed); }

long GetFirstContact(const DataSet& data) { return FirstWhere(data.TalkGroupList, kTalkGroups, kUsed); }

long CountRadioIds(const DataSet& data) {
    return static_cast<long>(std::count_if(data.RadioIDList.begin(), data.RadioIDList.end(), kUsed));
}

long CountContacts(const DataSet& data) {
    return static_cast<long>(std::count_if(data.TalkGroupList.begin(), data.TalkGroupList.end(), kUsed));
}

// ---- Member removal ----------------------------------------------------------------------------------

void RemoveZoneMember(DataSet& data, long zoneIndex, long position) {
    if (zoneIndex < 0 || zoneIndex >= kZones) return;
    auto& zone = data.ZoneList[static_cast<std::size_t>(zoneIndex)];
    if (zone.Valid <= 0) return;
    if (RemoveMemberAt(zone.CHs, zone.CH_Index, position) && zone.CHs < 1) {
        zone.Valid = 0;
        NoteEntryEdited(data, ListZones, zoneIndex);
    }
}

void RemoveScanMember(DataSet& data, long scanIndex, long position) {
    if (scanIndex < 0 || scanIndex >= kScanLists) return;
    auto& scan = data.ScanLists[static_cast<std::size_t>(scanIndex)];
    if (scan.Valid <= 0) return;
    if (RemoveMemberAt(scan.CHs, scan.CH_Index, position) && scan.CHs < 1) {
        scan.Valid = 0;
        NoteEntryEdited(data, ListScanLists, scanIndex);
    }
}

void RemoveRxGroupMember(DataSet& data, long contactIndex, long listIndex) {
    if (listIndex < 0 || listIndex >= kRxGroupLists) return;
    auto& list = data.RxGroupLists[static_cast<std::size_t>(listIndex)];
    if (list.Valid <= 0) return;
    const int k = FindMember(list.G_Count, list.ContactID, contactIndex);
    if (RemoveMemberAt(list.G_Count, list.ContactID, k) && list.G_Count < 1) {
        list.Valid = 0;
        NoteEntryEdited(data, ListRxGroups, listIndex);
    }
}

void RemoveContactFromRxGroups(DataSet& data, long contactIndex) {
    for (long i = 0; i < kRxGroupLists; ++i) {
        auto& list = data.RxGroupLists[static_cast<std::size_t>(i)];
        while (list.Valid > 0 && FindMember(list.G_Count, list.ContactID, contactIndex) >= 0) {
            RemoveRxGroupMember(data, contactIndex, i);
        }
    }
}

void RemoveRoamZoneMember(long position, RoamingZoneData& zone) {
    if (RemoveMemberAt(zone.RomaCH_Count, zone.RomaCH_Index, position) && zone.RomaCH_Count < 1) zone.Valid = 0;
}

// ---- Repairs after one item changed -------------------------------------------------------------------

void FixChannelRefs(DataSet& data, long n, int oldValid, ListRedraw& redraw) {
    // The alarm channels are checked on every call, so that confirming any channel also mends an
    // alarm channel that names an unused channel or one of the wrong kind.
    auto& alarm = data.RadioSettings.Alarm;
    alarm.AnaChan = GetValidChannelByType(data, alarm.AnaChan, 0);
    alarm.DigiChan = GetValidChannelByType(data, alarm.DigiChan, 1);

    const long index = n - 1;
    if (index < 0 || index >= kChannels) return;
    const bool used = data.ChannelList[static_cast<std::size_t>(index)].Valid > 0;
    if (used == (oldValid > 0)) return;

    // The VFOs are never members.
    if (!used && index < kMemoryChannels) {
        for (long z = 0; z < kZones; ++z) ZoneLosesChannel(data, z, index);
        for (long s = 0; s < kScanLists; ++s) ScanListLosesChannel(data, s, index);
    }
    FixScanPriorityRefs(data);
    redraw.ReShow_GridData(ListZones);
}

void FixDeletedChannelRefs(DataSet& data, std::span<const long> deleted, ListRedraw& redraw) {
    auto& alarm = data.RadioSettings.Alarm;
    alarm.AnaChan = GetValidChannelByType(data, alarm.AnaChan, 0);
    alarm.DigiChan = GetValidChannelByType(data, alarm.DigiChan, 1);

    std::vector<bool> gone(kMemoryChannels, false);
    bool any = false;
    for (const long index : deleted) {
        if (index < 0 || index >= kMemoryChannels) continue;
        gone[static_cast<std::size_t>(index)] = true;
        any = true;
    }
    if (!any) return;

    // A list changes only at the deleted channels it holds (as a member, or as a zone's A or B
    // channel, which only ever take a member's value or each other's). Replaying just those, in
    // ascending order, gives each list what the deletes one after another give it.
    std::vector<long> events;
    const auto replay = [&](auto& list, Integer count, const auto& members, std::initializer_list<long> more,
                            auto step) {
        events.clear();
        const int n = MemberCount(count, members);
        for (int k = 0; k < n; ++k) {
            const long m = members[static_cast<std::size_t>(k)];
            if (m >= 0 && m < kMemoryChannels && gone[static_cast<std::size_t>(m)]) events.push_back(m);
        }
        for (const long m : more) {
            if (m >= 0 && m < kMemoryChannels && gone[static_cast<std::size_t>(m)]) events.push_back(m);
        }
        std::sort(events.begin(), events.end());
        events.erase(std::unique(events.begin(), events.end()), events.end());
        for (const long index : events) {
            if (list.Valid <= 0) break;
            step(index);
        }
    };
    for (long z = 0; z < kZones; ++z) {
        auto& zone = data.ZoneList[static_cast<std::size_t>(z)];
        if (zone.Valid <= 0) continue;
        replay(zone, zone.CHs, zone.CH_Index, {zone.CurWorkCH, zone.CurWorkCH_Sub},
               [&](long index) { ZoneLosesChannel(data, z, index); });
    }
    for (long s = 0; s < kScanLists; ++s) {
        auto& scan = data.ScanLists[static_cast<std::size_t>(s)];
        if (scan.Valid <= 0) continue;
        replay(scan, scan.CHs, scan.CH_Index, {}, [&](long index) { ScanListLosesChannel(data, s, index); });
    }
    FixScanPriorityRefs(data);
    redraw.ReShow_GridData(ListZones);
}

void FixChannelRadioIdRefs(DataSet& data, long n, int oldValid, ListRedraw& redraw) {
    const long index = n - 1;
    if (index < 0 || index >= kRadioIds) return;
    const bool used = data.RadioIDList[static_cast<std::size_t>(index)].Valid > 0;
    if (used == (oldValid > 0)) return;
    if (!used) {
        const long first = GetFirstRadioId(data);
        if (first < 0) return;  // channels keep their radio ID: there is none to move them to
        for (auto& channel : data.ChannelList) {
            if (channel.Valid > 0 && channel.Own_ID == index) channel.Own_ID = static_cast<Integer>(first);
        }
    } else {
        if (CountRadioIds(data) > 1) return;
        for (auto& channel : data.ChannelList) {
            if (channel.Valid > 0) channel.Own_ID = static_cast<Integer>(index);
        }
    }
    redraw.ReShow_GridData(ListChannels);
}

void FixContactRefs(DataSet& data, long n, int oldValid, int oldCallType, ListRedraw& redraw) {
    const long index = n - 1;
    if (index < 0 || index >= kTalkGroups) return;
    const auto& contact = data.TalkGroupList[static_cast<std::size_t>(index)];
    const bool wasUsed = oldValid > 0;
    const bool used = contact.Valid > 0;

    // Receive group lists hold group calls only.
    if (wasUsed && oldCallType == 1 && (!used || contact.Call_Type != 1)) {
        RemoveContactFromRxGroups(data, index);
        FixChannelRxGroupRefs(data, -1, redraw);
        redraw.ReShow_GridData(ListRxGroups);
    }

    if (wasUsed) {
        for (auto& key : data.RadioSettings.OneKey.OneKeys) {
            if (key.CallAttr != 2 || key.CallList != n) continue;
            if (!used) {
                key.CallList = 0;
            } else if (contact.Call_Type != oldCallType && key.CallKind >= 1 && key.CallKind <= 3) {
                key.CallKind = static_cast<Integer>(ConvertCallTypeIndex(contact.Call_Type) + 1);
            }
        }
    }

    if (used == wasUsed) return;
    if (used) {
        if (CountContacts(data) > 1) return;
        for (auto& channel : data.ChannelList) {
            if (channel.Valid > 0) channel.Call_ID_Index = static_cast<Long>(index);
        }
    } else {
        const long first = GetFirstContact(data);
        if (first < 0) return;  // channels keep their contact: there is none to move them to
        for (auto& channel : data.ChannelList) {
            if (channel.Valid > 0 && channel.Call_ID_Index == index) channel.Call_ID_Index = static_cast<Long>(first);
        }
    }
    redraw.ReShow_GridData(ListChannels);
}

void RemoveRoamChannelRefs(DataSet& data, long index) {
    for (long z = 0; z < kRoamingZones; ++z) {
        auto& zone = data.RoamingZoneList[static_cast<std::size_t>(z)];
        const bool wasUsed = zone.Valid > 0;
        for (int k; zone.Valid > 0 && (k = FindMember(zone.RomaCH_Count, zone.RomaCH_Index, index)) >= 0;) {
            RemoveRoamZoneMember(k, zone);
        }
        if (wasUsed && zone.Valid <= 0) NoteEntryEdited(data, ListRoamingZones, z);
    }
}

// ---- Whole-table clean-ups ---------------------------------------------------------------------------

void FixChannelScanListRefs(DataSet& data) {
    for (auto& channel : data.ChannelList) {
        if (channel.Valid > 0) channel.ScanList = GetValidScanList(data, channel.ScanList);
    }
}

void FixChannelRxGroupRefs(DataSet& data, int redrawFlag, ListRedraw& redraw) {
    for (auto& channel : data.ChannelList) {
        if (channel.Valid > 0) channel.GroupID = GetValidRxGroupListNo(data, channel.GroupID);
    }
    if (redrawFlag != 0) redraw.ReShow_GridData(ListChannels);
}

void FixZoneRefs(DataSet& data) {
    auto& options = data.RadioSettings.Optional;
    options.Work_Zone1 = GetValidZone(data, options.Work_Zone1);
    options.Work_Zone2 = GetValidZone(data, options.Work_Zone2);
    for (Byte* priority : {&options.PriZoneA, &options.PriZoneB}) {
        if (*priority != 0 && (*priority > kZones || data.ZoneList[*priority - 1].Valid <= 0)) *priority = 0;
    }
}

void FixFmCurChannel(DataSet& data) {
    auto& options = data.RadioSettings.Optional;
    options.Work_FMCH = GetValidFmChannel(data, options.Work_FMCH);
}

void FixAutoRepOffsetRefs(DataSet& data) {
    auto& options = data.RadioSettings.Optional;
    for (Byte* offset : {&options.UhfAutoRep, &options.VhfAutoRep}) {
        if (*offset == 0) continue;
        // Below 1 kHz (or not a number at all) the offset is not set.
        if (*offset > kAutoRepeaterOffsets || !(data.AutoRepeaterOffsetList[*offset - 1] >= 0.001)) *offset = 0;
    }
}

void FixSignallingRefs(DataSet& data, ListRedraw& redraw) {
    const auto& dtmf = data.RadioSettings.Dtmf.EncInfo;
    const auto& twoTone = data.RadioSettings.TwoTone.Inf;
    const auto& fiveTone = data.RadioSettings.FiveTone.Info;
    const auto& decodes = data.TwoToneDecodeList;
    // The first entries in use, once for all channels.
    const long firstDtmf = FirstWhere(dtmf, kDtmfCodes, kDtmfInUse);
    const long firstTwoTone = FirstWhere(twoTone, kTwoToneEncodes, kUsed);
    const long firstFiveTone = FirstWhere(fiveTone, kFiveToneEncodes, kUsed);
    const Integer firstDecodeNo = GetFirst2ToneDecodeNo(data);

    for (auto& channel : data.ChannelList) {
        if (channel.Valid <= 0) continue;
        channel.DTMFCode = ValidOrFirst(dtmf, kDtmfCodes, channel.DTMFCode, firstDtmf, kDtmfInUse);
        channel.RPGRCODE_2T = ValidOrFirst(twoTone, kTwoToneEncodes, channel.RPGRCODE_2T, firstTwoTone, kUsed);
        channel.RPGRCODE_5T = ValidOrFirst(fiveTone, kFiveToneEncodes, channel.RPGRCODE_5T, firstFiveTone, kUsed);
        // 0 is none; any other value must name a used decode entry 1..16.
        const long decode = channel.R2ToneDecGroup;
        if (decode != 0 && !(decode >= 1 && decode <= kTwoToneDecodes && decodes[decode - 1].Valid > 0)) {
            channel.R2ToneDecGroup = firstDecodeNo;
        }
    }

    auto& alarm = data.RadioSettings.Alarm;
    if (alarm.ToneType == 1) {
        alarm.Tone_ID = ValidOrFirst(dtmf, kDtmfCodes, alarm.Tone_ID, firstDtmf, kDtmfInUse);
    } else if (alarm.ToneType == 2) {
        alarm.Tone_ID = ValidOrFirst(fiveTone, kFiveToneEncodes, alarm.Tone_ID, firstFiveTone, kUsed);
    }

    for (auto& call : data.RadioSettings.OneKey.Q_Call) {
        switch (call.Kind) {
            case 1: call.Call_ID = Check_DTMFID(data, call.Call_ID); break;
            case 2: call.Call_ID = Check_2ToneID(data, call.Call_ID); break;
            case 3: call.Call_ID = Check_5ToneID(data, call.Call_ID); break;
            default: break;
        }
    }
    redraw.ReShow_GridData(ListChannels);
}

void FixScanPriorityRefs(DataSet& data, int firstChecked) {
    for (auto& scan : data.ScanLists) {
        auto& settings = scan.ScanSet;
        if (scan.Valid <= 0) {
            settings.Scn_PriorityCH1 = 0;
            settings.Scn_PriorityCH2 = 0;
            continue;
        }
        for (Integer* priority : {&settings.Scn_PriorityCH1, &settings.Scn_PriorityCH2}) {
            if (*priority >= firstChecked && FindMember(scan.CHs, scan.CH_Index, *priority - 2) < 0) *priority = 0;
        }
    }
}

// ---- Row exchange and contact decoding ----------------------------------------------------------------

void SwapListRefs(DataSet& data, long a, long b, int listType) {
    switch (listType) {
        case ListChannels: {
            if (a < 0 || b < 0 || a >= kMemoryChannels || b >= kMemoryChannels) return;
            auto& alarm = data.RadioSettings.Alarm;
            alarm.AnaChan = SwapInteger(alarm.AnaChan, a, b);
            alarm.DigiChan = SwapInteger(alarm.DigiChan, a, b);
            for (auto& zone : data.ZoneList) {
                if (zone.Valid <= 0) continue;
                zone.CurWorkCH = SwapInteger(zone.CurWorkCH, a, b);
                zone.CurWorkCH_Sub = SwapInteger(zone.CurWorkCH_Sub, a, b);
                const int count = MemberCount(zone.CHs, zone.CH_Index);
                for (int k = 0; k < count; ++k) zone.CH_Index[k] = SwapInteger(zone.CH_Index[k], a, b);
            }
            for (auto& scan : data.ScanLists) {
                if (scan.Valid <= 0) continue;
                const int count = MemberCount(scan.CHs, scan.CH_Index);
                for (int k = 0; k < count; ++k) scan.CH_Index[k] = SwapInteger(scan.CH_Index[k], a, b);
                scan.ScanSet.Scn_PriorityCH1 = SwapPriority(scan.ScanSet.Scn_PriorityCH1, a, b);
                scan.ScanSet.Scn_PriorityCH2 = SwapPriority(scan.ScanSet.Scn_PriorityCH2, a, b);
            }
            return;
        }
        case ListZones: {
            if (a < 0 || b < 0 || a >= kZones || b >= kZones) return;
            auto& options = data.RadioSettings.Optional;
            options.Work_Zone1 = SwapInteger(options.Work_Zone1, a, b);
            options.Work_Zone2 = SwapInteger(options.Work_Zone2, a, b);
            return;
        }
        case ListRoamingChannels: {
            if (a < 0 || b < 0 || a >= kRoamingChannels || b >= kRoamingChannels) return;
            for (auto& zone : data.RoamingZoneList) {
                if (zone.Valid <= 0) continue;
                const int count = MemberCount(zone.RomaCH_Count, zone.RomaCH_Index);
                for (int k = 0; k < count; ++k) zone.RomaCH_Index[k] = SwapInteger(zone.RomaCH_Index[k], a, b);
            }
            return;
        }
        default: return;
    }
}

void MapRadioContactRefs(DataSet& data, std::span<const RadioContactRef> contacts) {
    const auto inTable = [](Long value) { return value >= 0 && value < kTalkGroups; };

    // Channels: the first mapping of a channel's radio number wins, because mapping it sets the
    // channel's Radio_Call_ID to -1, which no later mapping names.
    std::unordered_map<Long, Long> firstMapping;
    firstMapping.reserve(contacts.size());
    for (const auto& c : contacts) {
        if (inTable(c.radioNumber) && inTable(c.listIndex)) firstMapping.try_emplace(c.radioNumber, c.listIndex);
    }
    if (firstMapping.empty()) return;

    // One-touch entries and receive group members keep being compared with later mappings, so a
    // value mapped by one may be mapped again by a later one. Composing the mappings from the last
    // to the first gives, for every value, where the whole sequence takes it.
    std::unordered_map<Long, Long> finalValue;
    finalValue.reserve(contacts.size());
    for (auto it = contacts.rbegin(); it != contacts.rend(); ++it) {
        if (!inTable(it->radioNumber) || !inTable(it->listIndex)) continue;
        const auto next = finalValue.find(it->listIndex);
        finalValue[it->radioNumber] = next != finalValue.end() ? next->second : it->listIndex;
    }
    const auto mapped = [&](Long value, Long& out) {
        const auto found = finalValue.find(value);
        if (found == finalValue.end()) return false;
        out = found->second;
        return true;
    };

    for (auto& channel : data.ChannelList) {
        if (channel.Valid <= 0) continue;
        const auto found = firstMapping.find(channel.Radio_Call_ID);
        if (found == firstMapping.end()) continue;
        channel.Call_ID_Index = found->second;
        channel.Radio_Call_ID = -1;
    }
    for (auto& key : data.RadioSettings.OneKey.OneKeys) {
        // CallList is 1-based; only values naming a talk group can match a mapping.
        Long target = 0;
        if (key.CallAttr == 2 && key.CallList >= 1 && mapped(key.CallList - 1, target)) key.CallList = target + 1;
    }
    for (auto& list : data.RxGroupLists) {
        if (list.Valid <= 0) continue;
        const int count = MemberCount(list.G_Count, list.ContactID);
        for (int k = 0; k < count; ++k) {
            Long target = 0;
            if (mapped(list.ContactID[k], target)) list.ContactID[k] = target;
        }
    }
}

void MapRadioContactRefs(DataSet& data, Long radioNumber, Long listIndex) {
    const RadioContactRef one{radioNumber, listIndex};
    MapRadioContactRefs(data, std::span<const RadioContactRef>(&one, 1));
}

}  // namespace k230r
