// The simulated radio a new user tries first (radiosim without options): the demo image it builds
// at start, and a whole read of it over a pseudo-terminal with the wire's timing, as the README's
// trial runs it.
//
// Targets (Release build):
// - BM_DemoImage: the demo configuration made and encoded in at most 50 ms (counter ms);
//   BM_DemoConfiguration shows the part that is the new configuration alone (40 ms and 15.6 ms on a
//   quiet 8-core machine).
// - BM_DemoReadOverPty: a read of everything (about 2400 frames) at 921600 baud. wire_ratio is its
//   time over the time its frames and replies take on the wire. The pseudo-terminal and the
//   simulator's thread add a round trip to every frame that no program can avoid, so the same run
//   also replays the very frames bare over the same line (clear the line, write the frame, wait for
//   its whole reply: the system calls the link must make, and nothing else). That is the floor, and
//   floor_ratio = read time / floor time is the link's own share. Target: floor_ratio <= 1.25
//   (1.08 to 1.21 measured on an 8-core machine busy with builds; wire_ratio 1.34 to 1.58 there,
//   about 170 us a frame of round trip, which the floor shows is the kernel's and the simulator's).
//   Set NO_REPLAY=1 to time the read alone, e.g. under strace or perf.
// In the sanitizer build on a machine busy with other builds: about 0.8 s an image, ratio 1.9.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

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

std::size_t ReplyLength(FrameKind kind) {
    return kind == FrameKind::Read       ? kBlockFrameLength
           : kind == FrameKind::Identify ? kIdentifyReplyLength
           : kind == FrameKind::Program  ? kProgramReplyLength
                                         : 1;
}

// The frames of a session sent bare over the line: each written whole, then its reply waited for
// whole, with nothing of the link's own work between them. Returns seconds, or a negative figure
// when a reply did not come whole.
double ReplayBare(const std::string& device, const std::vector<radiosim::TranscriptEntry>& frames) {
    radiosim::TtyPort port;
    if (port.Open(device) == 0) return -1;
    port.SetLine(LineSettings{});
    port.SetTimeouts(CommTimeouts::Uniform(std::chrono::milliseconds(300), std::chrono::milliseconds(300)));
    std::vector<Byte> reply;
    const auto start = Clock::now();
    for (const auto& frame : frames) {
        port.Purge(true, true);  // the link clears the line before every frame, as it must
        port.Write(frame.bytes);
        reply.resize(ReplyLength(frame.kind));
        std::size_t got = 0;
        while (got < reply.size()) {
            const std::size_t n = port.Read(std::span<Byte>(reply).subspan(got));
            if (n == 0) return -1;
            got += n;
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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
    double floorSeconds = 0;
    std::size_t frameCount = 0;
    for (auto _ : state) {
        served.Inspect([](radiosim::SimulatedRadio& r) { r.ClearRecords(); });
        const auto start = Clock::now();
        const bool ok = session.Run(1);
        sessionSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("the read failed");
            break;
        }
        const auto frames = served.Inspect([](radiosim::SimulatedRadio& r) { return r.Transcript(); });
        frameCount = frames.size();
        for (const auto& entry : frames) {
            wireSeconds += static_cast<double>((entry.bytes.size() + ReplyLength(entry.kind)) * 10) /
                           static_cast<double>(options.wireBaud);
        }
        const double bare = std::getenv("NO_REPLAY") ? 1 : ReplayBare(served.DevicePath(), frames);
        if (bare < 0) {
            state.SkipWithError("the bare replay lost a reply");
            break;
        }
        floorSeconds += bare;
    }
    state.counters["frames"] = static_cast<double>(frameCount);
    state.counters["wire_s"] = wireSeconds / static_cast<double>(state.iterations());
    state.counters["wire_ratio"] = sessionSeconds / wireSeconds;
    state.counters["floor_s"] = floorSeconds / static_cast<double>(state.iterations());
    state.counters["floor_ratio"] = sessionSeconds / floorSeconds;
}
BENCHMARK(BM_DemoReadOverPty)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace k230r
