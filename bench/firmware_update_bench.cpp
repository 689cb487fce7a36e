// Firmware update speed: the page check of a package, the flat image written, and a package sent
// to the boot loader.
//
// Targets (Release build, one core):
// - BM_CheckBlockPages: the page check of 32767 blocks listed in falling address order, at most
//   50 ms.
// - BM_WriteBinImage: a 16 MiB flat image (two 4 MiB blocks, 0xFF between them) written to a
//   file, at most 200 ms.
// - BM_UpdateSession: 1 MiB sent over the simulated boot loader at 115200 baud in virtual time:
//   the time on the line plus the host's own work at most 10 % over the time the bytes take on
//   the wire (counter wire_ratio <= 1.10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "link/update_session.h"
#include "radiosim/simulated_port.h"
#include "radiosim/simulated_radio.h"
#include "tools/firmware/page_table.h"
#include "wire_session.h"

namespace k230r {
namespace {

class NoProgress final : public UpdateSessionUi {
public:
    void SetProgressValue(Long) override {}
    void CloseProgress() override {}
};

// Blocks of `length` bytes, `stride` apart from `first` on, listed from the highest address down.
FirmwarePackage Package(std::size_t blocks, Long length, std::uint32_t first, std::uint32_t stride) {
    FirmwarePackage p;
    p.UpdateHeader.PageSize = kPackagePageSize;
    p.UpdateHeader.BlockCount = static_cast<Integer>(blocks);
    p.UpdateHeader.DataLength = static_cast<Long>(blocks) * length;
    p.UpdateData.resize(static_cast<std::size_t>(p.UpdateHeader.DataLength));
    for (std::size_t i = 0; i < p.UpdateData.size(); ++i) p.UpdateData[i] = static_cast<Byte>(i * 7);
    for (std::size_t i = 0; i < blocks; ++i) {
        PackageBlockData b;
        b.LoadAddress = first + stride * static_cast<std::uint32_t>(blocks - 1 - i);
        b.Length = length;
        b.DataOffset = static_cast<Long>(i) * length;
        p.UpdateBlocks.push_back(b);
    }
    return p;
}

void BM_CheckBlockPages(benchmark::State& state) {
    const FirmwarePackage package = Package(32767, 40, 0x08000000, 64);
    FirmwarePageTable table(package);
    bench::CancellingNotifier notifier;
    for (auto _ : state) {
        if (!table.Check_Block_Pages(notifier)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(table.UpdatePageCount);
    }
}
BENCHMARK(BM_CheckBlockPages)->Unit(benchmark::kMillisecond);

void BM_WriteBinImage(benchmark::State& state) {
    constexpr Long kBlock = 4 << 20;
    const FirmwarePackage package = Package(2, kBlock, 0x08000000, 12 << 20);
    FirmwarePageTable table(package);
    bench::CancellingNotifier notifier;
    if (!table.Check_Block_Pages(notifier)) state.SkipWithError("refused");
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("k230r-bench-" + std::to_string(::getpid()) + ".bin");
    for (auto _ : state) {
        if (!table.Write_Bin_File(path, notifier)) state.SkipWithError("not written");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(table.BinImageSize()));
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_WriteBinImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpdateSession(benchmark::State& state) {
    constexpr Long kBytes = 1 << 20;
    constexpr Long kBaud = 115200;
    const FirmwarePackage package = Package(1, kBytes, 0x08020000, 0);
    FirmwarePageTable table(package);
    bench::QuietLinkServices services;
    if (!table.Check_Block_Pages(services.notifier)) state.SkipWithError("refused");
    radiosim::RadioOptions options;
    options.bootLoader = true;
    options.wireBaud = kBaud;
    radiosim::SimulatedRadio radio(options);
    radiosim::SimulatedRadioPort port(radio);
    LinkSession link(port, services.Link());
    link.ToolComPort = "/dev/sim";
    link.ToolBaudText = std::to_string(kBaud);
    link.UpdateLinkActive = true;
    NoProgress progress;
    double host = 0;
    double line = 0;
    for (auto _ : state) {
        const auto lineBefore = port.Now();
        const auto hostBefore = std::chrono::steady_clock::now();
        link.UpdateOperation = 2;
        if (!link.OpenUpdatePort()) state.SkipWithError("port");
        UpdateSession session(link, progress, table, {"V200", ""});
        if (!session.Run()) state.SkipWithError("session failed");
        host += std::chrono::duration<double>(std::chrono::steady_clock::now() - hostBefore).count();
        line += std::chrono::duration<double>(port.Now() - lineBefore).count();
    }
    // Each page: a 40-byte frame and its 1-byte answer, 10 bits a byte.
    const double pages = static_cast<double>(table.UpdatePageCount) * static_cast<double>(state.iterations());
    const double wire = pages * 41 * 10.0 / kBaud;
    state.counters["line_ratio"] = line / wire;
    state.counters["wire_ratio"] = (line + host) / wire;
    state.counters["host_us_per_page"] = host / pages * 1e6;
}
BENCHMARK(BM_UpdateSession)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace k230r
