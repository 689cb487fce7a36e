// The production-frequency file (.EPM) of a full image (every page of the 128 MiB written, the
// block map half marked, 4002 channel rows) written to a file in one pass, as the factory export
// does: about 610 MB of text for an image of random bytes (430 MB for one of zeros).
// Targets (Release build, on an SSD): at most 7 s (2.2 s today); at most 16 MB resident beyond the
// image (counter "extra RSS MB", the growth of the peak resident size during the write; 3 MB today).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/platform/atomic_file.h"
#include "image/auto_test_file.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakRssMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_SaveAutoTestFile_FullImage(benchmark::State& state) {
    auto image = std::make_unique<RadioImage>();
    std::mt19937 random(7);
    std::vector<Byte> page(CommImage::kPageSize);
    for (std::uint32_t p = 0; p < CommImage::kPages; ++p) {
        for (Byte& b : page) b = static_cast<Byte>(random());
        image->Image.Write(p * CommImage::kPageSize, page);
    }
    for (std::uint32_t block = 0; block < BlockMap::kBlocks; block += 2) image->BlockMarkMap.Set(block);
    image->AutoTestRowCount = 4002;
    for (int cell = 0; cell < 4002 * 10; ++cell) image->AutoTestCells[static_cast<std::size_t>(cell)] = "接收频率|435.01250";
    const CodePageConverter gbk(kCodePageSimplifiedChinese);
    const fs::path folder = fs::temp_directory_path() / ("k230r-epm-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "full.EPM";

    const double before = std::max(ResidentMegabytes(), PeakRssMegabytes());
    for (auto _ : state) {
        AtomicFileWriter writer(file);
        if (!SaveAutoTestFile(*image, writer, gbk) || !writer.Commit()) state.SkipWithError("write failed");
    }
    state.counters["file MB"] = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
    state.counters["extra RSS MB"] = PeakRssMegabytes() - before;
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveAutoTestFile_FullImage)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
