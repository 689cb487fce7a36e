// The radio ID editor over 250 used radio IDs and 4000 used channels: opening it on an entry,
// Next (save, the channels' radio-ID upkeep, the grid row, the next entry's load) and OK (save and
// upkeep). The deleting OK moves every channel of the deleted radio ID to the first used one.
//
// Targets (Release build, one core), about three times today's figures and far inside the 10 ms
// a step the user waits on may take: open at most 1.5 us; Next at most 1.5 us; an OK that deletes
// the radio ID and one that brings it back, together, at most 16 us.
#include <benchmark/benchmark.h>

#include <string>

#include "editors/radio_id_editor.h"
#include "support/scripted_notifier.h"
#include "support/shipped_texts.h"

namespace {

using namespace k230r;

class NoRedraw final : public ListRedraw {
public:
    void ReShow_GridData(int) override {}
    void ShowListRowByData(int, long) override {}
};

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
    ScriptedNotifier notifier;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    NoRedraw redraw;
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

}  // namespace
