// The main window's refill over the largest configuration: every grid's texts forgotten and the
// caption set (ShowListByData), then the grid on screen painted again.
//
// Also the grids' edits and the tree: Ctrl+A and Delete on the 4000 channels (one delete of the
// range, one refresh of the grid), and a click on a node of the contact database's pages.
//
// Targets (Release build, offscreen, one core):
// - the channel grid shown: at most 10 ms (today about 3 ms);
// - a full page of 20000 contacts shown: at most 10 ms (today about 3 ms);
// - Ctrl+A, Delete over 4000 used channels: at most 30 ms (today 9.5 ms of CPU, 17 ms on a machine
//   busy with five other builds);
// - a contact page node clicked: at most 12 ms (today 3.7 ms of CPU, 10 ms on the busy machine).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "maximal_data_set.h"
#include "support/program_folders.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"
#include "ui/shell/program.h"

namespace {

using namespace k230r;

struct Bench {
    Bench() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        program = std::make_unique<Program>(
            ProgramParts{ProgramFolders(folder), FixedEnvironment({{"LANG", "en_US.UTF-8"}}), ports, port, notifier});
        program->Start();
        program->cfg().work = *bench::MaximalDataSet();
        GetCurAllData(program->cfg());
        program->window().resize(1400, 900);
        QApplication::processEvents();
    }
    static inline int argc = 1;
    static inline char name[] = "main_window_bench";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    TempFolder folder;
    ListedPorts ports;
    UnpluggedPort port;
    bench::SilentNotifier notifier;
    std::unique_ptr<Program> program;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void Refill(benchmark::State& state, int listType) {
    Bench& b = Shared();
    MainWindow& window = b.program->window();
    window.ShowGrid(listType);
    for (auto _ : state) {
        window.ShowListByData();
        window.grid(listType).viewport()->repaint();
    }
}

void BM_ShowListByDataChannelsShown(benchmark::State& state) { Refill(state, ListChannels); }
BENCHMARK(BM_ShowListByDataChannelsShown)->Unit(benchmark::kMillisecond);

void BM_ShowListByDataContactPageShown(benchmark::State& state) { Refill(state, ListDigitalContacts); }
BENCHMARK(BM_ShowListByDataContactPageShown)->Unit(benchmark::kMillisecond);

void BM_SelectAllDeleteChannels(benchmark::State& state) {
    Bench& b = Shared();
    MainWindow& window = b.program->window();
    window.ShowGrid(ListChannels);
    const auto full = bench::MaximalDataSet();
    for (auto _ : state) {
        state.PauseTiming();
        auto& channels = b.program->cfg().work.ChannelList;
        channels = full->ChannelList;
        b.program->cfg().work.ZoneList = full->ZoneList;
        b.program->cfg().work.ScanLists = full->ScanLists;
        window.SelectGridRow(ListChannels, 7);
        state.ResumeTiming();
        window.RunGridKey(ListChannels, GridKey::SelectAll);
        window.RunGridKey(ListChannels, GridKey::DeleteAll);
        window.grid(ListChannels).viewport()->repaint();
    }
    b.program->cfg().work = *full;
}
BENCHMARK(BM_SelectAllDeleteChannels)->Unit(benchmark::kMillisecond);

void BM_ContactPageNode(benchmark::State& state) {
    Bench& b = Shared();
    MainWindow& window = b.program->window();
    int page = 0;
    for (auto _ : state) {
        // Page nodes are "C17" and the page number; pages alternate so each click shows new rows.
        window.NodeClick(QStringLiteral("C17%1").arg(page));
        window.grid(ListDigitalContacts).viewport()->repaint();
        page = (page + 1) % kContactPages;
    }
}
BENCHMARK(BM_ContactPageNode)->Unit(benchmark::kMillisecond);

}  // namespace
