// List edits on a full channel list: 4000 channels, 250 zones of 250 members and 250 scan lists
// of 50, all used, and the channel choice of the alarm and APRS dialogs.
//
// Targets (Release build, one core; today's figures in brackets):
// - deleting channels 1 to 4000 as one range (Ctrl+A, Delete): at most 15 ms (5 ms), however
//   many zones and scan lists hold them;
// - inserting a channel at row 1 with 3999 channels used, the clipboard's channel pasted into it:
//   at most 1 ms (0.3 ms);
// - FillChannelComboByType over 4002 channels: at most 0.7 ms (0.22 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/rules/two_column_combo.h"
#include "lists/combo_fillers.h"
#include "lists/list_edits.h"

namespace {

using namespace k230r;

class SilentNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

void FillChannels(DataSet& d, int used) {
    for (int i = 0; i < kChannels; ++i) {
        auto& c = d.ChannelList[static_cast<std::size_t>(i)];
        c.ID = static_cast<Integer>(i + 1);
        c.Valid = i < used || i >= kMemoryChannels ? 1 : 0;
        c.Type = static_cast<Integer>(i % 4);
        c.RX_Fre = 400.0 + i * 0.0125;
        SetFixedText(c.Name, "Channel " + std::to_string(i + 1));
    }
    for (int z = 0; z < kZones; ++z) {
        auto& zone = d.ZoneList[static_cast<std::size_t>(z)];
        zone.Valid = 1;
        zone.CHs = kZoneMembers;
        for (int k = 0; k < kZoneMembers; ++k) zone.CH_Index[static_cast<std::size_t>(k)] = static_cast<Integer>((z * 16 + k) % 3999);
        zone.CurWorkCH = zone.CH_Index[0];
        zone.CurWorkCH_Sub = zone.CH_Index[1];
    }
    for (int s = 0; s < kScanLists; ++s) {
        auto& scan = d.ScanLists[static_cast<std::size_t>(s)];
        scan.Valid = 1;
        scan.CHs = kScanMembers;
        for (int k = 0; k < kScanMembers; ++k) scan.CH_Index[static_cast<std::size_t>(k)] = static_cast<Integer>((s * 7 + k) % 3999);
        scan.ScanSet.Scn_PriorityCH1 = static_cast<Integer>(scan.CH_Index[0] + 2);
    }
}

struct Bench {
    Bench() {
        texts = std::make_unique<LanguageTexts>(AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"});
        edits = std::make_unique<ListEdits>(cfg, clipboard, NoListRedraw(), ansi, notifier, *texts);
    }
    Configuration cfg;
    ListClipboard clipboard;
    CodePageConverter ansi{kCodePageWestern};
    SilentNotifier notifier;
    std::unique_ptr<LanguageTexts> texts;
    std::unique_ptr<ListEdits> edits;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void BM_DeleteAllChannelsAsARange(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        FillChannels(b.cfg.work, kMemoryChannels);
        state.ResumeTiming();
        b.edits->DeleteListRows(ListChannels, 1, kMemoryChannels);
    }
    if (b.cfg.work.ZoneList[0].Valid != 0) state.SkipWithError("zones kept their members");
}
BENCHMARK(BM_DeleteAllChannelsAsARange)->Unit(benchmark::kMillisecond);

void BM_InsertAtRowOneWith3999Used(benchmark::State& state) {
    Bench& b = Shared();
    FillChannels(b.cfg.work, 3999);
    b.edits->CopyListRow(ListChannels, 4001);
    for (auto _ : state) {
        state.PauseTiming();
        FillChannels(b.cfg.work, 3999);
        state.ResumeTiming();
        b.edits->InsertChannelRow(ListChannels, 1);
    }
    if (b.cfg.work.ChannelList[3999].Valid == 0) state.SkipWithError("channel 3999 did not move");
}
BENCHMARK(BM_InsertAtRowOneWith3999Used)->Unit(benchmark::kMillisecond);

void BM_FillChannelComboByType(benchmark::State& state) {
    Bench& b = Shared();
    FillChannels(b.cfg.work, kMemoryChannels);
    PlainCombo combo;
    for (auto _ : state) FillChannelComboByType(b.cfg.work, combo, -1, "None", 1);
    if (combo.Count() != kChannels + 1) state.SkipWithError("channels missing");
}
BENCHMARK(BM_FillChannelComboByType)->Unit(benchmark::kMillisecond);

}  // namespace
