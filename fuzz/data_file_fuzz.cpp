// A whole data file is outside bytes. Whatever the file holds, opening it ends with the data or
// with exactly one message; a failed open leaves the working data, the baseline, the file name and
// the window as they were.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "files/data_file.h"
#include "files/stored_entries.h"
#include "fuzz_files.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

struct World : FilesFuzzWorld {
    World() : FilesFuzzWorld("fuzz.rdt"), blankFrom(DatabaseBlankFrom(*reference)) {}
    // Where the new data set's unused contact records begin: the baseline holds the new data set
    // before every input, so each open may copy and reset only the records before it.
    const Long blankFrom;
    long failures = 0;
    long inputs = 0;

    // Back to the new data set after a file was taken, copying only the records the file used.
    void ResetTaken() {
        const Long from = std::max(blankFrom, file.TakenDatabaseBlankFrom());
        CopyDataSetBelowBlank(cfg.work, *reference, from);
        CopyDataSetBelowBlank(cfg.file, *reference, from);
        cfg.CurFileName = "new.rdt";
        cfg.IsUntitled = -1;
        view.refreshes = 0;
    }
};

// Opens with every record copied and reset, as an open that is told nothing does.
struct WholeWorld : FilesFuzzWorld {
    WholeWorld() : FilesFuzzWorld("fuzz.rdt") {}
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
    w.file.NoteBaselineDatabaseBlankFrom(w.blankFrom);
    const bool opened = w.file.OpenDataFile(w.path, quiet);
    // Every 512th input is opened the whole way too, in a world of its own: the two must agree,
    // so that a record the short way left out of the copy or the reset shows.
    if (++w.inputs % 512 == 0) {
        WholeWorld& whole = TheFuzzWorld<WholeWorld>();
        whole.notifier.shown = 0;
        if (whole.file.OpenDataFile(w.path, quiet) != opened || whole.notifier.shown != w.notifier.shown ||
            !(whole.cfg.work == w.cfg.work) || !(whole.cfg.file == w.cfg.file) ||
            whole.cfg.CurFileName != w.cfg.CurFileName || whole.cfg.IsUntitled != w.cfg.IsUntitled) {
            std::abort();
        }
        if (opened) whole.Reset();
    }
    if (opened) {
        w.ResetTaken();
        return 0;
    }
    if (w.notifier.shown != 1) std::abort();
    if (w.cfg.CurFileName != "new.rdt" || w.cfg.IsUntitled != -1 || w.view.refreshes != 0) std::abort();
    // Comparing two whole data sets is slow beside a run; every 256th failure is enough to see it.
    if (++w.failures % 256 == 0 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
    return 0;
}
