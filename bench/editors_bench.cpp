// The radio ID editor over 250 used radio IDs and 4000 used channels: opening it on an entry,
// Next (save, the channels' radio-ID upkeep, the grid row, the next entry's load) and OK (save and
// upkeep). The deleting OK moves every channel of the deleted radio ID to the first used one.
//
// Targets (Release build, one core), about three times today's figures and far inside the 10 ms
// a step the user waits on may take: open at most 1.5 us; Next at most 1.5 us; an OK that deletes
// the radio ID and one that brings it back, together, at most 16 us.
//
// The channel editor over 4000 used channels, 250 zones and 10000 talk groups: open, Next and
// Previous (save, upkeep, the neighbour's load) at most 30 ms each; the contact picker over 10000
// named talk groups (read, sorted, the caller's cell found) at most 50 ms.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_RadioIdEditorOpen/cold at most 0.1 ms (0.03 ms), BM_ChannelEditorOpen/cold at most 30 ms
//   (10 ms), BM_ContactPickerOpen/cold at most 35 ms (11.7 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "cold_case.h"
#include "core/model/channel_template.h"
#include "editors/channel_editor.h"
#include "editors/contact_picker.h"
#include "editors/radio_id_editor.h"
#include "first_choice_notifier.h"
#include "support/shipped_texts.h"

namespace {

using namespace k230r;

struct World {
    World() {
        DataSet& d = cfg.work;
        for (int i = 0; i < kRadioIds; ++i) {
            RadioIDData& id = d.RadioIDList[static_cast<std::size_t>(i)];
            id.ID = static_cast<Integer>(i + 1);
            id.Valid = 1;
            id.Code = 1000 + i;
            SetFixedText(id.Name, "Radio " + std::to_string(i + 1));
        }
        for (int c = 0; c < kMemoryChannels; ++c) {
            d.ChannelList[static_cast<std::size_t>(c)].Valid = 1;
            d.ChannelList[static_cast<std::size_t>(c)].Own_ID = static_cast<Integer>(c % kRadioIds);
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

void BM_RadioIdEditorOpen(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.CurListRow[ListRadioIds] = 125;
    for (auto _ : state) {
        RadioIdEditorModel editor(w.services());
        benchmark::DoNotOptimize(editor.control(RadioIdEditorModel::kName).text.data());
    }
}
BENCHMARK(BM_RadioIdEditorOpen)->Unit(benchmark::kMicrosecond);

void BM_RadioIdEditorNext(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.CurListRow[ListRadioIds] = 1;
    RadioIdEditorModel editor(w.services());
    for (auto _ : state) {
        if (!editor.canNext()) {
            state.PauseTiming();
            w.cfg.CurListRow[ListRadioIds] = 1;
            editor.load();
            state.ResumeTiming();
        }
        editor.setText(RadioIdEditorModel::kName, editor.control(RadioIdEditorModel::kName).text + u"x");
        if (editor.save(SaveMode::Next).refused()) state.SkipWithError("refused");
    }
}
BENCHMARK(BM_RadioIdEditorNext)->Unit(benchmark::kMicrosecond);

// OK that deletes the radio ID and OK that brings it back: the upkeep moves its channels twice.
void BM_RadioIdEditorOkDeleteAndRestore(benchmark::State& state) {
    World& w = TheWorld();
    w.cfg.CurListRow[ListRadioIds] = 3;
    RadioIdEditorModel editor(w.services());
    for (auto _ : state) {
        editor.setText(RadioIdEditorModel::kId, u"");
        editor.save(SaveMode::Ok);
        editor.setText(RadioIdEditorModel::kId, u"1002");
        if (editor.save(SaveMode::Ok).refused()) state.SkipWithError("refused");
    }
}
BENCHMARK(BM_RadioIdEditorOkDeleteAndRestore)->Unit(benchmark::kMicrosecond);

struct ChannelWorld {
    ChannelWorld() {
        cfg.RxFreqLow[0] = cfg.TxFreqLow[0] = 400;
        cfg.RxFreqHigh[0] = cfg.TxFreqHigh[0] = 480;
        store.MakeFactoryChannel(cfg);
        DataSet& d = cfg.work;
        for (int c = 0; c < kChannels; ++c) {
            ChannelData& ch = d.ChannelList[static_cast<std::size_t>(c)];
            ch = store.ChannelTemplate;
            ch.ID = static_cast<Integer>(c + 1);
            ch.Valid = c < kMemoryChannels ? 1 : 0;
            ch.Type = static_cast<Integer>(c % 4);
            ch.Call_ID_Index = c % 10000;
            SetFixedText(ch.Name, "Channel " + std::to_string(c + 1));
        }
        for (int z = 0; z < 250; ++z) {
            ZoneData& zone = d.ZoneList[static_cast<std::size_t>(z)];
            zone.ID = static_cast<Integer>(z + 1);
            zone.Valid = 1;
            zone.CHs = 16;
            for (int m = 0; m < 16; ++m) zone.CH_Index[static_cast<std::size_t>(m)] = static_cast<Integer>((z * 16 + m) % 4000);
            SetFixedText(zone.ZoneName, "Zone " + std::to_string(z + 1));
        }
        for (int t = 0; t < 10000; ++t) {
            ContactData& c = d.TalkGroupList[static_cast<std::size_t>(t)];
            c.ID = t + 1;
            c.Valid = 1;
            c.Call_Type = 1;
            c.Code = 1000 + t;
            SetFixedText(c.Name, "TG " + std::to_string((t * 7919) % 10000));
        }
        NoteAllListsEdited(d);
        extended.fill(1);
    }
    ChannelEditorServices services() { return {{cfg, texts, notifier, ansi, redraw}, session, extended, store, false}; }

    Configuration cfg;
    LanguageTexts texts{ShippedTexts()};
    bench::FirstChoiceNotifier notifier;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    ListRedraw& redraw = NoListRedraw();
    ChannelTemplateStore store{AppPaths{}};
    ExtendedFlagBytes extended{};
    ChannelEditorSession session;
};

ChannelWorld& TheChannelWorld() {
    static ChannelWorld world;
    return world;
}

void BM_ChannelEditorOpen(benchmark::State& state) {
    ChannelWorld& w = TheChannelWorld();
    w.cfg.CurListRow[ListChannels] = 2000;
    for (auto _ : state) {
        ChannelEditorModel editor(w.services());
        benchmark::DoNotOptimize(editor.record().RX_Fre);
    }
}
BENCHMARK(BM_ChannelEditorOpen)->Unit(benchmark::kMillisecond);

void ChannelSteps(benchmark::State& state, SaveMode mode) {
    ChannelWorld& w = TheChannelWorld();
    w.cfg.CurListRow[ListChannels] = 2000;
    ChannelEditorModel editor(w.services());
    for (auto _ : state) {
        if (editor.save(mode).refused()) state.SkipWithError("refused");
        if (editor.row() <= 1 || editor.row() >= kMemoryChannels) {
            state.PauseTiming();
            w.cfg.CurListRow[ListChannels] = 2000;
            editor.load();
            state.ResumeTiming();
        }
    }
}
void BM_ChannelEditorNext(benchmark::State& state) { ChannelSteps(state, SaveMode::Next); }
void BM_ChannelEditorPrevious(benchmark::State& state) { ChannelSteps(state, SaveMode::Previous); }
BENCHMARK(BM_ChannelEditorNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelEditorPrevious)->Unit(benchmark::kMillisecond);

void BM_ContactPickerOpen(benchmark::State& state) {
    ChannelWorld& w = TheChannelWorld();
    for (auto _ : state) {
        ContactSelection selection{.name = u"TG 5000", .id = 1000, .callTypeText = u"Group Call"};
        ContactPickerModel picker(w.cfg.work, w.texts, selection);
        benchmark::DoNotOptimize(picker.currentRow());
    }
}
BENCHMARK(BM_ContactPickerOpen)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_RadioIdEditorOpen", "BM_ChannelEditorOpen", "BM_ContactPickerOpen"});

}  // namespace
