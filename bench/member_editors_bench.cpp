// The member-list editors over a full data set: 4000 used channels, 10000 used group-call talk
// groups, 250 zones of 250 channels, 250 scan lists of 50, 250 receive group lists of 64. Opening
// the zone, scan list and receive group editors, Next on each (save, upkeep, the next entry's
// load), and In with 240 candidates selected.
//
// Targets (Release build, one core): open and Next of the zone and scan list editors at most
// 30 ms, of the receive group editor at most 50 ms; moving 240 selected channels In at most 10 ms.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_ZoneEditorOpen/cold at most 25 ms (8.2 ms), BM_ScanListEditorOpen/cold at most 40 ms
//   (13.9 ms), BM_RxGroupEditorOpen/cold at most 100 ms (32.6 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "cold_case.h"
#include "editors/rx_group_editor.h"
#include "editors/scan_list_editor.h"
#include "editors/zone_editor.h"
#include "first_choice_notifier.h"
#include "support/shipped_texts.h"

namespace {

using namespace k230r;

struct World {
    World() {
        DataSet& d = cfg.work;
        for (int c = 0; c < kMemoryChannels; ++c) {
            ChannelData& ch = d.ChannelList[static_cast<std::size_t>(c)];
            ch.Valid = 1;
            SetFixedText(ch.Name, "Channel " + std::to_string(c + 1));
        }
        for (int t = 0; t < kTalkGroups; ++t) {
            ContactData& g = d.TalkGroupList[static_cast<std::size_t>(t)];
            g.Valid = 1;
            g.Call_Type = 1;
            g.Code = 100000 + t;
            SetFixedText(g.Name, "Group " + std::to_string((t * 7919) % kTalkGroups));
        }
        for (int z = 0; z < kZones; ++z) {
            ZoneData& zone = d.ZoneList[static_cast<std::size_t>(z)];
            zone.Valid = 1;
            SetFixedText(zone.ZoneName, "Zone " + std::to_string(z + 1));
            zone.CHs = kZoneMembers;
            for (int m = 0; m < kZoneMembers; ++m) zone.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((z * 13 + m) % kMemoryChannels);
        }
        for (int s = 0; s < kScanLists; ++s) {
            ScanListData& scan = d.ScanLists[static_cast<std::size_t>(s)];
            scan.Valid = 1;
            SetFixedText(scan.Name, "Scan " + std::to_string(s + 1));
            scan.CHs = 50;
            for (int m = 0; m < 50; ++m) scan.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((s * 16 + m) % kMemoryChannels);
            scan.ScanSet = {0, 3, 2, 3, 7, 20, 30, 31, 31};
        }
        for (int r = 0; r < kRxGroupLists; ++r) {
            RxGroupListData& g = d.RxGroupLists[static_cast<std::size_t>(r)];
            g.Valid = 1;
            g.G_Name.assign(u"List " + Utf8ToUtf16(std::to_string(r + 1)));
            g.G_Count = kRxGroupMembers;
            for (int m = 0; m < kRxGroupMembers; ++m) g.ContactID[static_cast<std::size_t>(m)] = (r * 40 + m) % kTalkGroups;
        }
        NoteAllListsEdited(d);
    }
    EditorServices services() { return {cfg, texts, notifier, ansi, redraw}; }

    Configuration cfg;
    LanguageTexts texts{ShippedTexts()};
    bench::FirstChoiceNotifier notifier;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    ListRedraw& redraw = NoListRedraw();
};

World& TheWorld() {
    static World world;
    return world;
}

template <class Editor>
void Open(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.CurListRow[Editor::kListType] = 125;
    for (auto _ : state) {
        Editor editor(w.services());
        benchmark::DoNotOptimize(editor.pair().members().Count());
    }
}

template <class Editor>
void Next(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.CurListRow[Editor::kListType] = 1;
    Editor editor(w.services());
    for (auto _ : state) {
        if (!editor.canNext()) {
            state.PauseTiming();
            w.cfg.CurListRow[Editor::kListType] = 1;
            editor.load();
            state.ResumeTiming();
        }
        if (editor.save(SaveMode::Next).refused()) state.SkipWithError("refused");
    }
}

void BM_ZoneEditorOpen(benchmark::State& state) { Open<ZoneEditorModel>(state); }
void BM_ZoneEditorNext(benchmark::State& state) { Next<ZoneEditorModel>(state); }
void BM_ScanListEditorOpen(benchmark::State& state) { Open<ScanListEditorModel>(state); }
void BM_ScanListEditorNext(benchmark::State& state) { Next<ScanListEditorModel>(state); }
void BM_RxGroupEditorOpen(benchmark::State& state) { Open<RxGroupEditorModel>(state); }
void BM_RxGroupEditorNext(benchmark::State& state) { Next<RxGroupEditorModel>(state); }
BENCHMARK(BM_ZoneEditorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneEditorNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanListEditorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanListEditorNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RxGroupEditorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RxGroupEditorNext)->Unit(benchmark::kMillisecond);

// An empty zone and 240 of the 4000 candidates selected, spread over the list: In moves them.
void BM_ZoneEditorIn240(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.work.ZoneList[0].CHs = 0;
    w.cfg.CurListRow[ListZones] = 1;
    ZoneEditorModel editor(w.services());
    for (auto _ : state) {
        state.PauseTiming();
        editor.load();
        MemberList& available = editor.pair().available();
        for (int n = 1; n <= 240; ++n) available.SetSelected(n * 16, true);
        available.SetCurrentItem(16);
        state.ResumeTiming();
        editor.In();
    }
    w.cfg.work.ZoneList[0].CHs = kZoneMembers;
}
BENCHMARK(BM_ZoneEditorIn240)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_ZoneEditorOpen", "BM_ScanListEditorOpen", "BM_RxGroupEditorOpen"});

}  // namespace
