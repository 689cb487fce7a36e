// A radio read through the progress window, against the same read with no windows at all: the
// session lets Qt handle its events while it waits for the radio, and that must cost the transfer
// next to nothing. Over the simulated radio in virtual time, so only the host's work counts (the
// harshest case: on a real line the radio's time dwarfs it). Both reads send the same frames over
// the same simulated line (checked: they end at the same virtual time, with no frame resent) and
// start alike, 100 ms after they are asked for; only the session's windows and event pump differ.
//
// Target (Release build, offscreen): the read through the progress window takes at most 1.05
// times the read with the null event pump (counter ratio: median of five reads through the window
// over median of five bare reads, taken in turns in the same run; today 1.00 to 1.04 as the
// median of ten runs on a machine busy with other builds, single runs 0.85 to 1.2 there, about
// 0.14 s a read, of which the window's own work is about 1.5 ms; 1.07 with about 8 ms of it while
// the pump read the precise clock on each call and every step set the bar and its text. Measured
// with the bare read started at once, as before: 1.09 then, 1.33 to 1.53 while the bar repainted
// itself on every step).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   the whole iteration, twelve reads, at most 11 s (3.5 s); the ratio is the target that counts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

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

    struct Reading {
        double seconds = 0;
        radiosim::SimTime line{0};  // the virtual time the read took on the line
    };

    // One read of everything but the contact database.
    Reading Read(bool throughWindow) {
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
            // Started as the window starts it, after the same wait in an event loop: a read that
            // starts on a core left idle that long runs its first frames slower (about 2.5 ms
            // here), and that is not the window's doing.
            QEventLoop loop;
            QTimer::singleShot(FrmProgress::kStartDelayMs, &loop, [&] {
                run();
                loop.quit();
            });
            loop.exec();
        }
        if (!session.LastSessionSucceeded()) throw std::runtime_error("the read failed");
        if (link.ResendCount != 0) throw std::runtime_error("a frame was resent");
        return {seconds, port.Now()};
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

double Median(std::vector<double> v) {
    std::ranges::sort(v);
    return v[v.size() / 2];
}

void BM_ReadThroughProgressWindow(benchmark::State& state) {
    World world;
    // Five reads of each kind, taken in turns, each kind first as often as the other, so the
    // machine's other work weighs on both alike; one read of each before them, not counted (the
    // first time in a process is the cold case's).
    constexpr int kReads = 5;
    std::vector<double> windowed;
    std::vector<double> bare;
    for (auto _ : state) {
        windowed.clear();
        bare.clear();
        std::optional<radiosim::SimTime> line;
        for (int i = -1; i < kReads; ++i) {
            const bool windowFirst = i % 2 != 0;
            for (const bool throughWindow : {windowFirst, !windowFirst}) {
                const World::Reading read = world.Read(throughWindow);
                if (line && *line != read.line) {
                    state.SkipWithError("the two reads did not send the same frames");
                    return;
                }
                line = read.line;
                if (i >= 0) (throughWindow ? windowed : bare).push_back(read.seconds);
            }
        }
    }
    state.counters["bare_s"] = Median(bare);
    state.counters["window_s"] = Median(windowed);
    state.counters["ratio"] = Median(windowed) / Median(bare);
}
BENCHMARK(BM_ReadThroughProgressWindow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_ReadThroughProgressWindow/iterations:1/real_time"});

}  // namespace
}  // namespace k230r
