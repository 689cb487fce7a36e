// Link speed: how much the program adds to each frame exchange.
//
// Targets: over the simulated radio without wire timing, at least 20000 read exchanges per
// second (at most 50 us of host work per frame); with wire timing at 921600 baud the program
// adds at most 10 % to the time the bytes take on the wire (counter wire_ratio <= 1.10).
//
// BM_ReadExchangeSimulated* run the radio in the program's own thread in virtual time, so they
// measure the program alone: its host work per exchange, and (with wire timing) the waits it
// adds on the line, such as a quiet interval after a reply that was already complete.
// BM_ReadExchangePty adds what the program cannot help: the kernel's pseudo-terminal and the
// simulator's thread waking up (a bare 6-byte/24-byte ping-pong over a pseudo-terminal takes
// 30 to 100 us here, depending on the machine's load).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/lang_text.h"
#include "core/notifier.h"
#include "core/trace_log.h"
#include "link/link_session.h"
#include "link/program_frames.h"
#include "radiosim/block_session.h"
#include "radiosim/pty.h"
#include "radiosim/simulated_port.h"
#include "radiosim/simulated_radio.h"

namespace k230r {
namespace {

constexpr std::size_t kBlocksPerSession = 2000;

class SilentNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override {
        ++shown;
        return MsgAnswer::Cancel;
    }
    int shown = 0;
};

struct Services {
    SilentNotifier notifier;
    NullEventPump events;
    LanguageTexts texts{AppPaths{"/nonexistent", "/nonexistent", "/nonexistent"}, {}, ChangeCheck::StatEachCall};
    TraceLog log{notifier, "/nonexistent/Log_Str.txt"};
    LinkServices For() { return {notifier, events, texts, log, {}, LinkTiming{}}; }
};

std::vector<std::uint32_t> Blocks() {
    std::vector<std::uint32_t> addresses;
    for (std::size_t i = 0; i < kBlocksPerSession; ++i) addresses.push_back(static_cast<std::uint32_t>(0x100000 + 16 * i));
    return addresses;
}

// One read session after another; the items are the block exchanges.
void RunSessions(benchmark::State& state, SerialPort& port, const std::string& device, Services& services) {
    LinkSession link(port, services.For());
    link.ComPort = device;
    radiosim::BlockSession session(link);
    const auto blocks = Blocks();
    for (auto _ : state) {
        if (!session.Run(blocks, {})) state.SkipWithError("session failed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBlocksPerSession));
}

void BM_ReadExchangeSimulated(benchmark::State& state) {
    Services services;
    radiosim::SimulatedRadio radio;
    radiosim::SimulatedRadioPort port(radio);
    RunSessions(state, port, "/dev/sim", services);
}
BENCHMARK(BM_ReadExchangeSimulated)->Unit(benchmark::kMillisecond);

// Request and reply of one block exchange on the wire, 10 bits a byte.
double WireSecondsPerExchange(Long baud) {
    return (kReadFrameLength + kBlockFrameLength) * 10.0 / static_cast<double>(baud);
}

void BM_ReadExchangeSimulatedWire(benchmark::State& state) {
    Services services;
    radiosim::RadioOptions options;
    options.wireBaud = 921600;
    radiosim::SimulatedRadio radio(options);
    radiosim::SimulatedRadioPort port(radio);
    const auto lineBefore = port.Now();
    const auto hostBefore = std::chrono::steady_clock::now();
    RunSessions(state, port, "/dev/sim", services);
    const double hostSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - hostBefore).count();
    const double lineSeconds = std::chrono::duration<double>(port.Now() - lineBefore).count();
    const double exchanges = static_cast<double>(kBlocksPerSession) * static_cast<double>(state.iterations());
    const double wireSeconds = WireSecondsPerExchange(options.wireBaud) * exchanges;
    // The time on the line (virtual) against the bare wire time, and with the host's own work
    // added as if none of it overlapped the line.
    state.counters["line_ratio"] = lineSeconds / wireSeconds;
    state.counters["wire_ratio"] = (lineSeconds + hostSeconds) / wireSeconds;
    state.counters["host_us"] = hostSeconds / exchanges * 1e6;
}
BENCHMARK(BM_ReadExchangeSimulatedWire)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadExchangePty(benchmark::State& state) {
    Services services;
    radiosim::RadioOptions options;
    options.wireBaud = static_cast<Long>(state.range(0));
    radiosim::SimulatedRadio radio(options);
    radiosim::PtyRadio served(radio);
    radiosim::TtyPort port;
    RunSessions(state, port, served.DevicePath(), services);
    if (options.wireBaud > 0) {
        const double wireSeconds = WireSecondsPerExchange(options.wireBaud);
        state.counters["wire_ratio"] = benchmark::Counter(
            wireSeconds * static_cast<double>(kBlocksPerSession) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_ReadExchangePty)->Arg(0)->Arg(921600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace k230r
