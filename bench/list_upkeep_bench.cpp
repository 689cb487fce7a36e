// Reference upkeep and duplicate checks over a full configuration: 4000 channels, 250 zones of 250
// members, 250 scan lists of 50, 250 receive group lists of 64, 10000 talk groups and 200000
// contacts in the contact database, every entry used.
//
// Targets (Release build, one core), about three times today's figures:
// - IsNameUnique and IsIdUnique on the contact database, look-ups in the indexes the data set
//   keeps: at most 0.04 us and 1 us (a contact editor's OK). Checking every ID of the 200000
//   contacts one by one, as a list import does: at most 100 ms. The first check after the list
//   changed as a whole (a read, an import) builds the ID index again: at most 25 ms.
// - MapRadioContactRefs for the 10000 talk groups of a radio read, in one pass: at most 2.5 ms.
//   BM_MapRadioContactRefsOneByOne shows the per-contact form it replaces (10^4 contacts times
//   about 2 x 10^4 references); no target.
// - FixSignallingRefs with every channel on a free code: at most 40 us; FixChannelRefs deleting a
//   channel that every zone and scan list holds: at most 250 us; FixContactRefs of a group call in
//   every receive group list and SwapListRefs of two channels: at most 150 us each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "lists/name_lookup.h"
#include "lists/reference_upkeep.h"

namespace {

using namespace k230r;

std::unique_ptr<DataSet> MakeFullConfiguration() {
    auto data = std::make_unique<DataSet>();
    auto& d = *data;
    for (int i = 0; i < kChannels; ++i) {
        auto& c = d.ChannelList[i];
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = 1;
        c.Type = static_cast<Integer>(i % 2);
        c.RX_Fre = 400.0 + i * 0.0125;
        c.Radio_Call_ID = i % kTalkGroups;
        c.GroupID = static_cast<Integer>(1 + i % kRxGroupLists);
        c.ScanList = static_cast<Integer>(i % kScanLists);
        SetFixedText(c.Name, "Channel " + std::to_string(i + 1));
    }
    for (int z = 0; z < kZones; ++z) {
        auto& zone = d.ZoneList[z];
        zone.Valid = 1;
        zone.CHs = kZoneMembers;
        for (int k = 0; k < kZoneMembers; ++k) zone.CH_Index[k] = static_cast<Integer>((z * 16 + k) % kMemoryChannels);
        zone.CH_Index[kZoneMembers - 1] = 0;  // every zone holds channel 1
        zone.CurWorkCH = 0;
        zone.CurWorkCH_Sub = zone.CH_Index[1];
        SetFixedText(zone.ZoneName, "Zone " + std::to_string(z + 1));
    }
    for (int s = 0; s < kScanLists; ++s) {
        auto& scan = d.ScanLists[s];
        scan.Valid = 1;
        scan.CHs = kScanMembers;
        for (int k = 0; k < kScanMembers; ++k) scan.CH_Index[k] = static_cast<Integer>((s * 7 + k) % kMemoryChannels);
        scan.CH_Index[0] = 0;
        scan.ScanSet.Scn_PriorityCH1 = 2;
        scan.ScanSet.Scn_PriorityCH2 = static_cast<Integer>(scan.CH_Index[1] + 2);
    }
    for (int i = 0; i < kTalkGroups; ++i) {
        auto& c = d.TalkGroupList[i];
        c.Valid = 1;
        c.Call_Type = 1;
        c.Code = i + 1;
        SetFixedText(c.Name, "Talk group " + std::to_string(i + 1));
    }
    for (int i = 0; i < kDigitalContacts; ++i) {
        auto& c = d.DigitalContactList[i];
        c.Valid = 1;
        c.Code = 1000000 + i;
        SetFixedText(c.Name, "Contact " + std::to_string(i + 1));
    }
    for (int g = 0; g < kRxGroupLists; ++g) {
        auto& list = d.RxGroupLists[g];
        list.Valid = 1;
        list.G_Count = kRxGroupMembers;
        for (int k = 0; k < kRxGroupMembers; ++k) list.ContactID[k] = (g * 40 + k) % kTalkGroups;
        list.ContactID[kRxGroupMembers - 1] = 0;  // every list holds talk group 1
    }
    for (int k = 0; k < 18; ++k) {
        auto& key = d.RadioSettings.OneKey.OneKeys[k];
        key.CallAttr = 2;
        key.CallList = k + 1;
        key.CallKind = 1;
    }
    d.RadioSettings.FiveTone.Info[99].Valid = 1;
    d.RadioSettings.TwoTone.Inf[23].Valid = 1;
    d.RadioSettings.Dtmf.EncInfo[15].Length = 4;
    d.TwoToneDecodeList[15].Valid = 1;
    return data;
}

DataSet& Full() {
    static const auto data = MakeFullConfiguration();
    return *data;
}

void BM_IsNameUniqueContactDatabase(benchmark::State& state) {
    const auto& d = Full();
    for (auto _ : state) benchmark::DoNotOptimize(IsNameUnique(d, 5, ListDigitalContacts, u"Contact 0"));
}
BENCHMARK(BM_IsNameUniqueContactDatabase)->Unit(benchmark::kMillisecond);

void BM_IsIdUniqueContactDatabase(benchmark::State& state) {
    const auto& d = Full();
    for (auto _ : state) benchmark::DoNotOptimize(IsIdUnique(d, 5, ListDigitalContacts, u"999", 0));
}
BENCHMARK(BM_IsIdUniqueContactDatabase)->Unit(benchmark::kMicrosecond);

void BM_IsIdUniqueEveryContact(benchmark::State& state) {
    const auto& d = Full();
    std::vector<std::u16string> texts;
    for (const auto& c : d.DigitalContactList) texts.push_back(IdToText(c.Code));
    long clashes = 0;
    for (auto _ : state) {
        clashes = 0;
        for (long i = 0; i < kDigitalContacts; ++i) {
            const auto& c = d.DigitalContactList[static_cast<std::size_t>(i)];
            if (!IsIdUnique(d, i, ListDigitalContacts, texts[static_cast<std::size_t>(i)], c.Call_Type)) ++clashes;
        }
    }
    benchmark::DoNotOptimize(clashes);
    state.SetItemsProcessed(state.iterations() * kDigitalContacts);
}
BENCHMARK(BM_IsIdUniqueEveryContact)->Unit(benchmark::kMillisecond);

void BM_IsIdUniqueAfterTheListChanged(benchmark::State& state) {
    auto& d = Full();
    for (auto _ : state) {
        NoteListEdited(d, ListDigitalContacts);
        benchmark::DoNotOptimize(IsIdUnique(d, 5, ListDigitalContacts, u"999", 0));
    }
}
BENCHMARK(BM_IsIdUniqueAfterTheListChanged)->Unit(benchmark::kMillisecond);

std::vector<RadioContactRef> DecodedTalkGroups() {
    std::vector<RadioContactRef> refs;
    for (Long i = 0; i < kTalkGroups; ++i) refs.push_back({i, i});
    return refs;
}

void RestoreRadioNumbers(DataSet& d) {
    for (int i = 0; i < kChannels; ++i) d.ChannelList[i].Radio_Call_ID = i % kTalkGroups;
}

void BM_MapRadioContactRefsOnePass(benchmark::State& state) {
    auto& d = Full();
    const auto refs = DecodedTalkGroups();
    for (auto _ : state) {
        state.PauseTiming();
        RestoreRadioNumbers(d);
        state.ResumeTiming();
        MapRadioContactRefs(d, refs);
    }
}
BENCHMARK(BM_MapRadioContactRefsOnePass)->Unit(benchmark::kMillisecond);

void BM_MapRadioContactRefsOneByOne(benchmark::State& state) {
    auto& d = Full();
    const auto refs = DecodedTalkGroups();
    for (auto _ : state) {
        state.PauseTiming();
        RestoreRadioNumbers(d);
        state.ResumeTiming();
        for (const auto& r : refs) MapRadioContactRefs(d, r.radioNumber, r.listIndex);
    }
}
BENCHMARK(BM_MapRadioContactRefsOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FixSignallingRefsAllFree(benchmark::State& state) {
    auto& d = Full();
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& c : d.ChannelList) {
            c.DTMFCode = 0;
            c.RPGRCODE_2T = 0;
            c.RPGRCODE_5T = 0;
            c.R2ToneDecGroup = 1;
        }
        state.ResumeTiming();
        FixSignallingRefs(d);
    }
}
BENCHMARK(BM_FixSignallingRefsAllFree)->Unit(benchmark::kMicrosecond);

void BM_FixChannelRefsDeleteEverywhere(benchmark::State& state) {
    auto& d = Full();
    const auto zones = std::make_unique<Table<ZoneData, kZones>>(d.ZoneList);
    const auto scans = std::make_unique<Table<ScanListData, kScanLists>>(d.ScanLists);
    for (auto _ : state) {
        state.PauseTiming();
        d.ZoneList = *zones;
        d.ScanLists = *scans;
        d.ChannelList[0].Valid = 0;
        state.ResumeTiming();
        FixChannelRefs(d, 1, 1);
    }
    d.ChannelList[0].Valid = 1;
    d.ZoneList = *zones;
    d.ScanLists = *scans;
}
BENCHMARK(BM_FixChannelRefsDeleteEverywhere)->Unit(benchmark::kMicrosecond);

void BM_FixContactRefsGroupToPrivate(benchmark::State& state) {
    auto& d = Full();
    const auto lists = std::make_unique<Table<RxGroupListData, kRxGroupLists>>(d.RxGroupLists);
    std::vector<Integer> groups;
    for (const auto& c : d.ChannelList) groups.push_back(c.GroupID);
    for (auto _ : state) {
        state.PauseTiming();
        d.RxGroupLists = *lists;
        for (int i = 0; i < kChannels; ++i) d.ChannelList[i].GroupID = groups[i];
        d.TalkGroupList[0].Call_Type = 0;
        state.ResumeTiming();
        FixContactRefs(d, 1, 1, 1);
    }
    d.TalkGroupList[0].Call_Type = 1;
    d.RxGroupLists = *lists;
}
BENCHMARK(BM_FixContactRefsGroupToPrivate)->Unit(benchmark::kMicrosecond);

void BM_SwapListRefsChannels(benchmark::State& state) {
    auto& d = Full();
    for (auto _ : state) SwapListRefs(d, 0, 17, ListChannels);
}
BENCHMARK(BM_SwapListRefsChannels)->Unit(benchmark::kMicrosecond);

}  // namespace
