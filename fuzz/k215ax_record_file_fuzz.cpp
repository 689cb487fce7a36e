// A K215AX record file is outside bytes. The first input byte picks what the rest is: 0 the whole
// file; 1 the body after a valid newer header whose five layout bytes are the second byte's low
// five bits; 2 the body after a valid older header, the file grown to the one length that header
// goes with for one such input in sixteen (the first byte divided by 3 a multiple of 16). The
// model's record-file loader reads it into one staging set kept from run to run, which it puts back
// to the working data itself (KeptStaging): it ends with the data or with exactly one message, the
// working data are never touched, and every 256th successful load ends as an open's load of the
// same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/record_forms.h"
#include "fuzz_files.h"
#include "siblings/common/sibling_order.h"
#include "siblings/k215ax/record_file.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

template <class Header>
std::string HeaderBytes(const CodePageConverter& ansi) {
    auto header = std::make_unique<Header>();
    header->Model.assign(u"K215AXE");
    header->Version.assign(u"V102");
    const CodePageFileTextCodec codec(ansi);
    std::vector<Byte> out;
    FileFormWriter w(out, codec);
    w.write(*header);
    return std::string(out.begin(), out.end());
}

struct World : FilesFuzzWorld {
    World() : FilesFuzzWorld("k215ax.dat"), staging(std::make_unique<DataSet>(cfg.file)) {
        RegisterSiblingImporters(loaders, services);
    }
    SiblingServices services{notifier, texts, ansi, store};
    std::unique_ptr<DataSet> staging;
    std::string newerHeader = HeaderBytes<K215AX_RecordFileHeader>(ansi);
    std::string olderHeader = HeaderBytes<K215AX_OlderHeaderData>(ansi);
    long runs = 0;
    // The loader puts the staging set back to the working data through `kept` and clears its
    // tables only where the load before wrote; every 256th successful load is held to a load of
    // the same file by a loader made for it, with fresh tables, that copies the working data
    // whole, as an open does.
    KeptStaging kept;
    DataSetPtr fresh;
    long loads = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = TheFuzzWorld<World>();
    const int mode = size > 0 ? data[0] % 3 : 0;
    const std::uint8_t* rest = size > 0 ? data + 1 : data;
    const std::size_t restSize = size > 0 ? size - 1 : 0;
    switch (mode) {
        case 1: {
            std::string head = w.newerHeader;
            const Byte flags = restSize > 0 ? rest[0] : 0;
            static const auto at = static_cast<std::size_t>(
                FileFormOffset<K215AX_RecordFileHeader>("Optional") +
                FileFormOffset<K215AX_OptionalSettingsData>("PriorityAsStored"));
            for (std::size_t i = 0; i < 5; ++i) head[at + i] = static_cast<char>((flags >> i) & 1);
            WriteFuzzFile(w.path, head, restSize > 0 ? rest + 1 : rest, restSize > 0 ? restSize - 1 : 0, 0);
            break;
        }
        case 2: {
            // A file of the older header's length is 33 MB to read: one such input in sixteen is
            // enough to reach everything behind that header, the others stay as they are (and are
            // read with the newer header, as a file of another length is).
            const bool grown = data[0] / 3 % 16 == 0;
            WriteFuzzFile(w.path, w.olderHeader, rest, restSize, grown ? kOlderHeaderFileBytes : 0);
            break;
        }
        default: WriteFuzzFile(w.path, {}, rest, restSize, 0); break;
    }

    auto& loader = dynamic_cast<K215AXRecordFileLoader&>(*w.loaders.OldModelRecordFiles());
    loader.KeepStaging(&w.kept);
    w.notifier.shown = 0;
    ImportNotes notes;
    const bool loaded = loader.LoadRecordLayoutFile(w.path, w.cfg, *w.staging, notes);
    if (w.notifier.shown != (loaded ? 0 : 1)) std::abort();
    if (loaded && ++w.loads % 256 == 0) {
        if (!w.fresh) w.fresh = NewDataSet();
        ImportNotes freshNotes;
        K215AXRecordFileLoader openLoader(w.services);
        if (!openLoader.LoadRecordLayoutFile(w.path, w.cfg, *w.fresh, freshNotes) || w.notifier.shown != 0) {
            std::abort();
        }
        if (!(*w.fresh == *w.staging)) std::abort();
    }
    // Comparing two whole data sets is slow beside a run; every 2048th run is enough to see it.
    if (++w.runs % 2048 == 0 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
    return 0;
}
