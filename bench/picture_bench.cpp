// Boot picture speed: scaling a camera's picture to 160 x 128, and moving one picture slot over
// the link.
//
// Targets (Release, one core), about three times today's figures or the line's own limit:
// - BM_ScalePicture/4000/3000: the area-weighted scaling of a 12-megapixel picture takes at most
//   60 ms (today about 21 ms);
// - BM_PictureSlotWire/read and /write: with every byte taking its time on the wire at 921600
//   baud, the time on the line plus the host's work is at most 10 % over what the bytes of the
//   2560 blocks take on the wire (counter wire_ratio <= 1.10; today about 1.007 and 1.004).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"
#include "core/text/lang_text.h"
#include "core/text/radio_text.h"
#include "image/radio_image.h"
#include "link/link_session.h"
#include "link/program_frames.h"
#include "link/programming_session.h"
#include "radiosim/simulated_port.h"
#include "radiosim/simulated_radio.h"
#include "support/session_fakes.h"
#include "tools/picture/pic_frames.h"
#include "wire_session.h"

namespace k230r {
namespace {

using Clock = std::chrono::steady_clock;

void BM_ScalePicture(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<Byte> bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::mt19937 random(3);
    for (Byte& b : bits) b = static_cast<Byte>(random());
    const PicSource source{width, height, static_cast<std::size_t>(width) * 4, bits};
    std::vector<Byte> display(kPicBitmapBytes);
    PicBytes buffer{};
    for (auto _ : state) {
        if (!ScalePicture(source, std::span<Byte, kPicBitmapBytes>(display.data(), kPicBitmapBytes), buffer)) {
            state.SkipWithError("not scaled");
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ScalePicture)->Args({4000, 3000})->Args({640, 480})->Args({160, 128})->Unit(benchmark::kMillisecond);

class NoConversion final : public ImageConversion {
public:
    bool EncodeAll(Configuration&, RadioImage&, const std::array<Integer, 2>&, SessionUi&) override { return false; }
    bool DecodeAll(Configuration&, const RadioIdentification&, RadioImage&, const std::array<Integer, 2>&, DataSet&) override {
        return false;
    }
};

struct SlotBench {
    explicit SlotBench(radiosim::RadioOptions options)
        : radio(std::move(options)), simulated(radio),
          link(simulated, quiet.Link()),
          session(SessionServices{link, Cfg(), *image, ui, conversion, quiet.text}), tool(session, link, image->Image) {
        link.ComPort = "/dev/sim";
        for (std::size_t i = 0; i < kPicBufferBytes; ++i) tool.pic.PicBuffer[i] = static_cast<Byte>(i * 5);
        tool.pic.PicLoaded = true;
    }
    static Configuration& Cfg() {
        static const auto cfg = std::make_unique<Configuration>();
        return *cfg;
    }

    bench::QuietLinkServices quiet;
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    QuietSessionUi ui;
    NoConversion conversion;
    radiosim::SimulatedRadio radio;
    radiosim::SimulatedRadioPort simulated;
    LinkSession link;
    ProgrammingSession session;
    PictureTool tool;
};

void SlotOverTheWire(benchmark::State& state, Integer operation) {
    radiosim::RadioOptions options;
    options.wireBaud = 921600;
    SlotBench bench(options);
    double wireSeconds = 0;
    double lineSeconds = 0;
    double hostSeconds = 0;
    for (auto _ : state) {
        bench.radio.ClearRecords();
        const auto lineBefore = bench.simulated.Now();
        const auto start = Clock::now();
        if (!bench.session.OpenSession(operation)) throw std::runtime_error("port refused");
        bench.tool.frames.Reset_Pic_Address();
        bench.session.RunSession();
        if (!bench.session.LastSessionSucceeded()) throw std::runtime_error("transfer failed");
        hostSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        lineSeconds += std::chrono::duration<double>(bench.simulated.Now() - lineBefore).count();
        wireSeconds += bench::WireSeconds(bench.radio.Transcript(), options.wireBaud);
    }
    state.counters["wire_s"] = wireSeconds / static_cast<double>(state.iterations());
    state.counters["line_ratio"] = lineSeconds / wireSeconds;
    state.counters["wire_ratio"] = (lineSeconds + hostSeconds) / wireSeconds;
}

void BM_PictureSlotWire_Read(benchmark::State& state) { SlotOverTheWire(state, kPictureReadOperation); }
BENCHMARK(BM_PictureSlotWire_Read)->Name("BM_PictureSlotWire/read")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PictureSlotWire_Write(benchmark::State& state) { SlotOverTheWire(state, kPictureWriteOperation); }
BENCHMARK(BM_PictureSlotWire_Write)->Name("BM_PictureSlotWire/write")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace k230r
