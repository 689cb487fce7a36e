// Link speed: how much the program adds to each frame exchange.
//
// Targets (Release build, one core):
// - BM_ReadExchangeSimulated, the radio in the program's own thread without wire timing: host
//   work at most 3 us per exchange (counter host_us).
// - BM_ReadExchangeSimulatedWire, the same at 921600 baud in virtual time: host work at most
//   3 us per exchange, and the time on the line plus the host's work at most 2 % over the time
//   the bytes take on the wire (counter wire_ratio <= 1.02).
// - BM_ReadExchangePty, the simulator serving a pseudo-terminal from a thread of its own: the
//   session's time per exchange at most 5 % over a bare ping-pong of the same frame sizes over a
//   pseudo-terminal, measured in the same run without any of the program's code (counter
//   pty_ratio <= 1.05; bare_us is the bare exchange). With wire timing the bare server spaces its
//   reply bytes as the simulator does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/platform/trace_log.h"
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

// One read session; the items are the block exchanges.
struct Sessions {
    Sessions(SerialPort& port, const std::string& device, Services& services) : link(port, services.For()) {
        link.ComPort = device;
    }
    bool RunOne() { return session.Run(blocks, {}); }
    LinkSession link;
    radiosim::BlockSession session{link};
    std::vector<std::uint32_t> blocks = Blocks();
};

void RunSessions(benchmark::State& state, SerialPort& port, const std::string& device, Services& services) {
    Sessions sessions(port, device, services);
    for (auto _ : state) {
        if (!sessions.RunOne()) state.SkipWithError("session failed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBlocksPerSession));
}

double Exchanges(const benchmark::State& state) {
    return static_cast<double>(kBlocksPerSession) * static_cast<double>(state.iterations());
}

void BM_ReadExchangeSimulated(benchmark::State& state) {
    Services services;
    radiosim::SimulatedRadio radio;
    radiosim::SimulatedRadioPort port(radio);
    const auto hostBefore = std::chrono::steady_clock::now();
    RunSessions(state, port, "/dev/sim", services);
    const double hostSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - hostBefore).count();
    state.counters["host_us"] = hostSeconds / Exchanges(state) * 1e6;
}
BENCHMARK(BM_ReadExchangeSimulated)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    const double wireSeconds = WireSecondsPerExchange(options.wireBaud) * Exchanges(state);
    // The time on the line (virtual) against the bare wire time, and with the host's own work
    // added as if none of it overlapped the line.
    state.counters["line_ratio"] = lineSeconds / wireSeconds;
    state.counters["wire_ratio"] = (lineSeconds + hostSeconds) / wireSeconds;
    state.counters["host_us"] = hostSeconds / Exchanges(state) * 1e6;
}
BENCHMARK(BM_ReadExchangeSimulatedWire)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same exchanges with nothing of this program: a thread on a pseudo-terminal's master end
// answers each 6-byte request with 24 bytes, the caller opens the slave end raw, writes requests
// and reads replies. With a baud rate the request takes its wire time to arrive and the reply's
// bytes go out as each one's wire time is up, as the simulator sends them.
class BarePingPong {
public:
    explicit BarePingPong(long baud) : byteTime_(baud > 0 ? std::chrono::nanoseconds(10LL * 1000000000LL / baud) : std::chrono::nanoseconds(0)) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128];
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        slavePath_ = name;
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        // Held open, so that the master never sees a hang-up between sessions.
        keeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        Raw(keeper_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~BarePingPong() {
        stop_ = true;
        thread_.join();
        ::close(keeper_);
        ::close(master_);
    }

    // Opens the slave end, runs n exchanges, closes it; false when a reply did not come.
    bool Run(std::size_t n) {
        const int fd = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        Raw(fd);
        const unsigned char request[kReadFrameLength] = {'R', 0, 0, 0x10, 0, 0};
        bool ok = true;
        for (std::size_t i = 0; i < n && ok; ++i) {
            ok = ::write(fd, request, sizeof request) == static_cast<ssize_t>(sizeof request);
            std::size_t got = 0;
            while (ok && got < kBlockFrameLength) {
                unsigned char reply[64];
                const ssize_t r = ::read(fd, reply, sizeof reply);
                if (r > 0) {
                    got += static_cast<std::size_t>(r);
                    continue;
                }
                pollfd p{fd, POLLIN, 0};
                ok = ::poll(&p, 1, 1000) > 0;
            }
        }
        ::close(fd);
        return ok;
    }
    const std::string& SlavePath() const { return slavePath_; }

private:
    using Clock = std::chrono::steady_clock;
    static void Raw(int fd) {
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    void Serve() {
        std::size_t pending = 0;
        std::vector<Clock::time_point> due;  // of the reply bytes not yet sent
        while (!stop_) {
            if (due.empty()) {
                pollfd p{master_, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
            }
            unsigned char in[512];
            const ssize_t r = ::read(master_, in, sizeof in);
            if (r > 0) pending += static_cast<std::size_t>(r);
            for (; pending >= kReadFrameLength; pending -= kReadFrameLength) {
                Clock::time_point at = std::max(Clock::now(), due.empty() ? Clock::time_point{} : due.back());
                at += byteTime_ * static_cast<int>(kReadFrameLength);
                for (std::size_t k = 0; k < kBlockFrameLength; ++k) due.push_back(at += byteTime_);
            }
            std::size_t count = 0;
            const auto now = Clock::now();
            while (count < due.size() && due[count] <= now) ++count;
            if (count > 0) {
                unsigned char out[512] = {};
                for (std::size_t done = 0; done < count;) {
                    const std::size_t chunk = std::min(count - done, sizeof out);
                    const ssize_t w = ::write(master_, out, chunk);
                    if (w > 0) done += static_cast<std::size_t>(w);
                }
                due.erase(due.begin(), due.begin() + static_cast<std::ptrdiff_t>(count));
            } else if (!due.empty()) {
                std::this_thread::yield();
            }
        }
    }

    std::chrono::nanoseconds byteTime_;
    int master_ = -1;
    int keeper_ = -1;
    std::string slavePath_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_ReadExchangePty(benchmark::State& state) {
    Services services;
    radiosim::RadioOptions options;
    options.wireBaud = static_cast<Long>(state.range(0));
    radiosim::SimulatedRadio radio(options);
    radiosim::PtyRadio served(radio);
    radiosim::TtyPort port;
    BarePingPong bare(options.wireBaud);
    Sessions sessions(port, served.DevicePath(), services);
    double bareSeconds = 0;
    for (auto _ : state) {
        // The bare exchanges run between the sessions, so that both see the same load.
        state.PauseTiming();
        const auto bareBefore = std::chrono::steady_clock::now();
        const bool bareOk = bare.Run(kBlocksPerSession);
        bareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - bareBefore).count();
        state.ResumeTiming();
        if (!sessions.RunOne() || !bareOk) {
            state.SkipWithError(bareOk ? "session failed" : "bare ping-pong failed");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(Exchanges(state)));
    state.counters["bare_us"] = bareSeconds / Exchanges(state) * 1e6;
    state.counters["pty_ratio"] = benchmark::Counter(bareSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadExchangePty)->Arg(0)->Arg(921600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace k230r
