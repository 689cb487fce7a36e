// The simulated radio a new user tries first (radiosim without options): the demo image it builds
// at start, and a whole read of it over a pseudo-terminal with the wire's timing, as the README's
// trial runs it.
//
// Targets (Release build):
// - BM_DemoImage: the demo configuration made and encoded in at most 50 ms (counter ms);
//   BM_DemoConfiguration shows the part that is the new configuration alone.
// - BM_DemoReadOverPty: a read of everything (about 2400 frames) at 921600 baud takes at most 1.05
//   times the time its frames and replies take on the wire (counter wire_ratio <= 1.05, as the
//   session's own benchmark states for a full read).
// In the sanitizer build on a machine busy with other builds: about 0.8 s an image, ratio 1.9.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "core/platform/trace_log.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "link/link_session.h"
#include "link/master_conversion.h"
#include "link/program_frames.h"
#include "link/programming_session.h"
#include "maximal_data_set.h"
#include "radiosim/demo_radio.h"
#include "radiosim/pty.h"
#include "support/session_fakes.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

using Clock = std::chrono::steady_clock;
using radiosim::FrameKind;

void BM_DemoImage(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto image = radiosim::MakeDemoImage();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!image) state.SkipWithError("the demo image was not made");
        benchmark::DoNotOptimize(image);
    }
    state.counters["ms"] = seconds / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_DemoImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of the image's time that is the new configuration itself.
void BM_DemoConfiguration(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(radiosim::MakeDemoConfiguration());
}
BENCHMARK(BM_DemoConfiguration)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DemoReadOverPty(benchmark::State& state) {
    radiosim::RadioOptions options;
    options.wireBaud = 921600;
    radiosim::SimulatedRadio radio(options);
    if (!radiosim::LoadDemoRadio(radio)) {
        state.SkipWithError("the demo radio was not made");
        return;
    }
    radiosim::PtyRadio served(radio);
    radiosim::TtyPort port;
    bench::SilentNotifier notifier;
    NullEventPump pump;
    TempFolder folder;
    LanguageTexts texts(AppPaths{folder.path(), folder.path(), folder.path()});
    TraceLog log(notifier, folder.path() / "log.txt");
    const RadioTextCodec text(LocaleInputs{"409", 10, ""});
    LinkSession link(port, LinkServices{notifier, pump, texts, log, {}, LinkTiming{}});
    link.ComPort = served.DevicePath();
    link.CommObjectSelection = {1, 1};
    const auto cfg = radiosim::MakeDemoConfiguration();
    auto image = std::make_unique<RadioImage>();
    const ImageContext ctx{notifier, text, texts};
    MasterConversion conversion(ctx, pump);
    QuietSessionUi ui;
    ProgrammingSession session(SessionServices{link, *cfg, *image, ui, conversion, text});
    double sessionSeconds = 0;
    double wireSeconds = 0;
    for (auto _ : state) {
        radio.ClearRecords();
        const auto start = Clock::now();
        const bool ok = session.Run(1);
        sessionSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("the read failed");
            break;
        }
        for (const auto& entry : radio.Transcript()) {
            const std::size_t reply = entry.kind == FrameKind::Read       ? kBlockFrameLength
                                      : entry.kind == FrameKind::Identify ? kIdentifyReplyLength
                                      : entry.kind == FrameKind::Program  ? kProgramReplyLength
                                                                          : 1;
            wireSeconds += static_cast<double>((entry.bytes.size() + reply) * 10) / static_cast<double>(options.wireBaud);
        }
    }
    state.counters["frames"] = static_cast<double>(radio.Transcript().size());
    state.counters["wire_s"] = wireSeconds / static_cast<double>(state.iterations());
    state.counters["wire_ratio"] = sessionSeconds / wireSeconds;
}
BENCHMARK(BM_DemoReadOverPty)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace k230r
