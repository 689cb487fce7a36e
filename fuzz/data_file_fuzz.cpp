// A whole data file is outside bytes. Whatever the file holds, opening it ends with the data or
// with exactly one message; a failed open leaves the working data, the baseline, the file name and
// the window as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "files/data_file.h"
#include "fuzz_files.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

struct World : FilesFuzzWorld {
    World() : FilesFuzzWorld("fuzz.rdt") {}
    long failures = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = TheFuzzWorld<World>();
    std::FILE* out = std::fopen(w.path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);

    w.notifier.shown = 0;
    const bool quiet = size % 2 == 1;
    if (w.file.OpenDataFile(w.path, quiet)) {
        w.Reset();
        return 0;
    }
    if (w.notifier.shown != 1) std::abort();
    if (w.cfg.CurFileName != "new.rdt" || w.cfg.IsUntitled != -1 || w.view.refreshes != 0) std::abort();
    // Comparing two whole data sets is slow beside a run; every 256th failure is enough to see it.
    if (++w.failures % 256 == 0 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
    return 0;
}
