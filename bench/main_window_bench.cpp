// The main window's refill over the largest configuration: every grid's texts forgotten and the
// caption set (ShowListByData), then the grid on screen painted again.
//
// Targets (Release build, offscreen, one core):
// - the channel grid shown: at most 10 ms (today about 3 ms);
// - a full page of 20000 contacts shown: at most 10 ms (today about 3 ms).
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

}  // namespace
