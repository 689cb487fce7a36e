// Programming session speed: a full read and a full write of a radio with every list full and
// 200000 contacts, against the plain block exchange of the link doing the same frames.
//
// Targets (Release, one core), about three times today's figures:
// - over the simulated radio in the program's thread, in virtual time, the session's host time
//   per frame is at most the plain block exchange's of the same run + 1.5 us (counter
//   extra_us <= 1.5; today about 0.5 on a read, 0.1 to 0.54 on a write, the higher figure on a
//   machine busy with five other builds);
// - with wire timing at 921600 baud, the time on the line plus the host's work is at most 2 %
//   over what the bytes take on the wire (counter wire_ratio <= 1.02; today about 1.005).
// The conversion of the data set is not measured here (the image codecs have their own
// benchmark). Over a pseudo-terminal the per-frame time is reported beside a bare 6/24-byte
// ping-pong over the same kind of line; the kernel and the simulator's thread dominate both,
// so there is no target.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/model/bands.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/text/radio_text.h"
#include "core/platform/trace_log.h"
#include "image/memory_map.h"
#include "link/link_session.h"
#include "link/program_frames.h"
#include "link/programming_session.h"
#include "radiosim/block_session.h"
#include "radiosim/pty.h"
#include "radiosim/simulated_port.h"
#include "radiosim/simulated_radio.h"
#include "support/session_fakes.h"
#include "wire_session.h"

namespace k230r {
namespace {

using Clock = std::chrono::steady_clock;
using radiosim::FrameKind;

// Marks what the encoders of a full data set mark; decodes nothing.
class MarkingConversion final : public ImageConversion {
public:
    std::vector<std::uint32_t> blocks;
    bool EncodeAll(Configuration&, RadioImage& image, const std::array<Integer, 2>&, SessionUi&) override {
        for (const std::uint32_t b : blocks) image.TransferPassMap.Set(b);
        return true;
    }
    bool DecodeAll(Configuration&, const RadioIdentification&, RadioImage&, const std::array<Integer, 2>&, DataSet&) override {
        return true;
    }
};

void Fill(radiosim::SimulatedRadio& radio, RadioImage& image, std::uint32_t address, std::uint32_t count, Byte value) {
    for (std::uint32_t i = 0; i < count; ++i) {
        auto block = radio.ReadBlock(address + i);
        block[(address + i) % 16] = value;
        radio.SetBlock(address + i, block);
        image.Image.WriteByte(address + i, value);
    }
}

void SetLong(radiosim::SimulatedRadio& radio, RadioImage& image, std::uint32_t address, std::uint32_t value) {
    for (std::uint32_t i = 0; i < 4; ++i) Fill(radio, image, address + i, 1, static_cast<Byte>(value >> (8 * i)));
}

// Every list full; the contact database `contactBytes` long. The image gets the same tables,
// for planning the write.
void FullRadio(radiosim::SimulatedRadio& radio, RadioImage& image, std::uint32_t contactBytes) {
    Fill(radio, image, mem::kTalkGroupBitmap, mem::kTalkGroupBitmapSize, 0x00);
    for (std::uint32_t i = 0; i < kTalkGroups; ++i) SetLong(radio, image, mem::kTalkGroupOrder + 4 * i, i);
    const std::uint32_t banks = contactBytes / mem::kContactBankUsed;
    const std::uint32_t end = mem::kContactEntries + banks * mem::kBankSize + contactBytes % mem::kContactBankUsed - 1;
    SetLong(radio, image, mem::kContactEnd, contactBytes % mem::kContactBankUsed == 0 ? end - mem::kBankSize + mem::kContactBankUsed : end);
    Fill(radio, image, mem::kBookUsed, kAddressBook, 0x00);
    for (std::uint32_t i = 0; i < kAddressBook; ++i) Fill(radio, image, mem::kBookOrder + i, 1, static_cast<Byte>(i));
    Fill(radio, image, mem::kSmsUsed, kSmsEntries, 0x00);
    for (std::uint32_t j = 0; j < kSmsEntries; ++j) Fill(radio, image, mem::kSmsIndex + 16 * j + 3, 1, static_cast<Byte>(j));
    for (const auto& [bitmap, bytes] : {std::pair{mem::kFmUsedBitmap, 16u}, {mem::kFiveToneIdBitmap, 16u}, {mem::kTwoToneBitmap, 3u},
                                        {mem::kTwoToneDecodeBitmap, 2u}, {mem::kZoneBitmap, 32u}, {mem::kRadioIdBitmap, 32u},
                                        {mem::kScanListBitmap, 32u}, {mem::kChannelBitmap, 500u}, {mem::kRxGroupBitmap, 32u},
                                        {mem::kRoamingChannelBitmap, 32u}, {mem::kRoamingZoneBitmap, 8u}}) {
        Fill(radio, image, bitmap, bytes, 0xFF);
    }
}

struct Bench {
    explicit Bench(radiosim::RadioOptions options, std::uint32_t contactBytes, SerialPort* port = nullptr)
        : radio(std::move(options)), simulated(radio), link(port != nullptr ? *port : simulated, quiet.Link()),
          session(SessionServices{link, Cfg(), *image, ui, conversion, quiet.text}) {
        link.ComPort = "/dev/sim";
        link.CommObjectSelection = {1, 1};
        // The write sends what a full data set's encoders mark: everything a full read moves.
        auto tables = std::make_unique<RadioImage>();
        FullRadio(radio, *tables, contactBytes);
        TransferPlanner plan(*tables);
        plan.InitTransferMap(TransferPlanner::kRead, link.CommObjectSelection);
        plan.MarkPass2Blocks(TransferPlanner::kRead, link.CommObjectSelection);
        plan.MarkPass1Blocks(link.CommObjectSelection);
        for (const Integer pass : {2, 1}) {
            for (Long a = plan.GetNextTransferAddr(0, pass); a >= 0; a = plan.GetNextTransferAddr(a + 16, pass)) {
                conversion.blocks.push_back(static_cast<std::uint32_t>(a) / 16);
            }
        }
    }
    static Configuration& Cfg() {
        static const auto cfg = [] {
            auto c = std::make_unique<Configuration>();
            c->BandText = GetBandText(0);
            return c;
        }();
        return *cfg;
    }

    // Host seconds of the session, and its frames.
    std::pair<double, std::size_t> RunSession(Integer operation) {
        radio.ClearRecords();
        const auto start = Clock::now();
        if (!session.Run(operation)) throw std::runtime_error("session failed");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return {seconds, radio.Transcript().size()};
    }
    // The same frames through the plain block exchange.
    std::pair<double, std::size_t> RunBlockSession(const std::vector<radiosim::TranscriptEntry>& frames) {
        std::vector<std::uint32_t> reads;
        std::vector<radiosim::BlockWrite> writes;
        for (const auto& entry : frames) {
            if (entry.kind == FrameKind::Read) reads.push_back(entry.address);
            if (entry.kind == FrameKind::Write) writes.push_back({entry.address, {}});
        }
        radio.ClearRecords();
        double seconds = 0;
        {
            radiosim::BlockSession plain(link);
            const auto start = Clock::now();
            if (!plain.Run(reads, writes)) throw std::runtime_error("block session failed");
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        link.SetProtocol(&session);
        return {seconds, radio.Transcript().size()};
    }

    bench::QuietLinkServices quiet;
    std::unique_ptr<RadioImage> image = std::make_unique<RadioImage>();
    QuietSessionUi ui;
    MarkingConversion conversion;
    radiosim::SimulatedRadio radio;
    radiosim::SimulatedRadioPort simulated;
    LinkSession link;
    ProgrammingSession session;
};

constexpr std::uint32_t kFullContacts = kDigitalContacts * mem::kContactEntryBytes;

// Session against plain exchange, host time per frame.
void FullTransfer(benchmark::State& state, Integer operation) {
    Bench bench({}, kFullContacts);
    double sessionUs = 0;
    double plainUs = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const auto [seconds, count] = bench.RunSession(operation);
        const auto transcript = bench.radio.Transcript();
        const auto [plainSeconds, plainCount] = bench.RunBlockSession(transcript);
        sessionUs = seconds / static_cast<double>(count) * 1e6;
        plainUs = plainSeconds / static_cast<double>(plainCount) * 1e6;
        frames = count;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["host_us"] = sessionUs;
    state.counters["plain_us"] = plainUs;
    state.counters["extra_us"] = sessionUs - plainUs;
}

void BM_FullReadSimulated(benchmark::State& state) { FullTransfer(state, 1); }
BENCHMARK(BM_FullReadSimulated)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_FullWriteSimulated(benchmark::State& state) { FullTransfer(state, 2); }
BENCHMARK(BM_FullWriteSimulated)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Read and write with every byte taking its time on the wire.
void BM_FullReadWriteWire(benchmark::State& state) {
    radiosim::RadioOptions options;
    options.wireBaud = 921600;
    Bench bench(options, kFullContacts);
    double wireSeconds = 0;
    double lineSeconds = 0;
    double hostSeconds = 0;
    for (auto _ : state) {
        for (const Integer operation : {1, 2}) {
            const auto lineBefore = bench.simulated.Now();
            const auto [seconds, count] = bench.RunSession(operation);
            hostSeconds += seconds;
            lineSeconds += std::chrono::duration<double>(bench.simulated.Now() - lineBefore).count();
            wireSeconds += bench::WireSeconds(bench.radio.Transcript(), options.wireBaud);
        }
    }
    state.counters["line_ratio"] = lineSeconds / wireSeconds;
    state.counters["wire_ratio"] = (lineSeconds + hostSeconds) / wireSeconds;
}
BENCHMARK(BM_FullReadWriteWire)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// 6 bytes out, 24 back, over a pseudo-terminal with a thread answering: the line's own cost.
double BarePtyPingPongUs(std::size_t exchanges) {
    radiosim::PtyPair pty;
    std::atomic<bool> stop{false};
    std::thread answer([&] {
        std::vector<Byte> got;
        const std::vector<Byte> reply(24, 0x57);
        while (!stop) {
            pollfd p{pty.MasterFd(), POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            Byte buffer[64];
            const ssize_t n = ::read(pty.MasterFd(), buffer, sizeof buffer);
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
            while (got.size() >= 6) {
                got.erase(got.begin(), got.begin() + 6);
                pty.WriteMaster(reply);
            }
        }
    });
    radiosim::TtyPort port;
    port.Open(pty.SlavePath());
    port.SetLine(LineSettings{});
    port.SetTimeouts(CommTimeouts::Uniform(std::chrono::milliseconds(300), std::chrono::milliseconds(300)));
    const std::vector<Byte> frame(6, 0x52);
    std::vector<Byte> reply(24);
    const auto start = Clock::now();
    for (std::size_t i = 0; i < exchanges; ++i) {
        port.Write(frame);
        std::size_t got = 0;
        while (got < reply.size()) {
            const std::size_t n = port.Read(std::span<Byte>(reply).subspan(got));
            if (n == 0) break;
            got += n;
        }
    }
    const double us = std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(exchanges) * 1e6;
    stop = true;
    answer.join();
    return us;
}

// A read of 2000 contacts over a pseudo-terminal.
void BM_ReadPty(benchmark::State& state) {
    radiosim::TtyPort port;
    Bench bench({}, 2000 * mem::kContactEntryBytes, &port);
    bench.link.CommObjectSelection = {1, 0};
    std::unique_ptr<radiosim::PtyRadio> served;
    try {
        served = std::make_unique<radiosim::PtyRadio>(bench.radio);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    bench.link.ComPort = served->DevicePath();
    double frameUs = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!bench.session.Run(1)) state.SkipWithError("session failed");
        frames = served->Inspect([](radiosim::SimulatedRadio& radio) {
            const std::size_t n = radio.Transcript().size();
            radio.ClearRecords();
            return n;
        });
        frameUs = std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(frames) * 1e6;
    }
    served->Stop();
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frame_us"] = frameUs;
    state.counters["bare_pty_us"] = BarePtyPingPongUs(frames);
}
BENCHMARK(BM_ReadPty)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace k230r
