// A radio read through the progress window, against the same read with no windows at all: the
// session lets Qt handle its events while it waits for the radio, and that must cost the transfer
// next to nothing. Over the simulated radio in virtual time, so only the host's work counts (the
// harshest case: on a real line the radio's time dwarfs it).
//
// Target (Release build, offscreen): the read through the progress window takes at most 1.05
// times the read with the null event pump (counter ratio <= 1.05; today 1.05 to 1.10, median of
// five 1.09, on an otherwise quiet machine, about 0.14 s a read; 1.33 to 1.53 while the bar
// repainted itself on every step).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   the whole iteration, both reads, at most 11 s (3.6 s); the ratio is the target that counts.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>

#include "cold_case.h"
#include "core/model/bands.h"
#include "core/text/radio_text.h"
#include "core/platform/trace_log.h"
#include "image/comm_masters.h"
#include "link/master_conversion.h"
#include "maximal_data_set.h"
#include "radiosim/image_loader.h"
#include "radiosim/simulated_port.h"
#include "support/session_fakes.h"
#include "support/temp_folder.h"
#include "ui/core/qt_notifier.h"
#include "ui/link/qt_radio_windows.h"

namespace k230r {
namespace {

using Clock = std::chrono::steady_clock;

struct World {
    World() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        cfg = bench::MaximalConfiguration(notifier);
        // A radio holding the largest data set but a small contact database: the contacts' own
        // read is measured elsewhere.
        auto source = bench::MaximalConfiguration(notifier);
        for (std::size_t i = 2000; i < source->work.DigitalContactList.size(); ++i) source->work.DigitalContactList[i].Valid = 0;
        auto image = std::make_unique<RadioImage>();
        SetCommDataByAll(*image, ImageContext{notifier, text, texts}, source->work, {1, 1});
        radiosim::LoadMarkedBlocks(*image, radio);
    }

    // Host seconds of one read of everything but the contact database.
    double Read(bool throughWindow) {
        NullEventPump none;
        QtEventPump qt;
        EventPump& pump = throughWindow ? static_cast<EventPump&>(qt) : none;
        radiosim::SimulatedRadioPort port(radio);
        LinkSession link(port, LinkServices{notifier, pump, texts, log, {}, LinkTiming{}});
        link.ComPort = "/dev/sim";
        link.CommObjectSelection = {0, 1};
        auto image = std::make_unique<RadioImage>();
        ImageContext ctx{notifier, text, texts};
        MasterConversion conversion(ctx, pump);
        HelpTips tips;
        UiServices services{paths, texts, tips, notifier, pump, {}};
        QWidget owner;
        CountingView view;
        QuietSessionUi quiet;
        QtSessionUi windows(services, owner, view);
        SessionUi& ui = throughWindow ? static_cast<SessionUi&>(windows) : quiet;
        ProgrammingSession session(SessionServices{link, *cfg, *image, ui, conversion, text});
        double seconds = 0;
        const auto run = [&] {
            const auto start = Clock::now();
            session.RunSession();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        };
        if (!session.OpenSession(1)) throw std::runtime_error("the port did not open");
        if (throughWindow) {
            FrmProgress window(1, services, &owner);
            window.run = run;
            windows.Attach(&window);
            window.exec();
            windows.Attach(nullptr);
        } else {
            run();
        }
        if (!session.LastSessionSucceeded()) throw std::runtime_error("the read failed");
        return seconds;
    }

    static inline int argc = 1;
    static inline char name[] = "radio_window_bench";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    bench::SilentNotifier notifier;
    TempFolder folder;
    AppPaths paths{folder.path(), folder.path(), folder.path()};
    LanguageTexts texts{paths};
    TraceLog log{notifier, folder.path() / "log.txt"};
    RadioTextCodec text{LocaleInputs{"409", 10, ""}};
    radiosim::SimulatedRadio radio;
    std::unique_ptr<Configuration> cfg;
};

void BM_ReadThroughProgressWindow(benchmark::State& state) {
    World world;
    // The fastest of a few reads of each kind, taken in turns and each kind first as often as
    // second (the second read of a pair runs slower): the machine's other work only ever adds
    // time.
    double windowed = 1e9;
    double bare = 1e9;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            const bool windowFirst = i % 2 == 1;
            for (const bool throughWindow : {windowFirst, !windowFirst}) {
                double& best = throughWindow ? windowed : bare;
                best = std::min(best, world.Read(throughWindow));
            }
        }
    }
    state.counters["bare_s"] = bare;
    state.counters["window_s"] = windowed;
    state.counters["ratio"] = windowed / bare;
}
BENCHMARK(BM_ReadThroughProgressWindow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_ReadThroughProgressWindow/iterations:1/real_time"});

}  // namespace
}  // namespace k230r
