// An LP-QT7 data file is outside bytes. The fuzzer's first byte picks the version tag (V1229 to
// V1245, around the tags the model reads), the rest is the body, put into a data file with its
// length and both tags. The model's importer checks the tag and loads the file as an open does,
// into one staging set kept from run to run (a fresh one each run would spend the run copying):
// it ends with the data or with exactly one message, and the working data are never touched.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "siblings/common/sibling_order.h"

namespace {

using namespace k230r;

struct World : FilesFuzzWorld {
    World() : FilesFuzzWorld("lpqt7.rdt"), staging(std::make_unique<DataSet>(cfg.file)) {
        RegisterSiblingImporters(loaders, services);
    }
    SiblingServices services{notifier, texts, ansi, store};
    std::unique_ptr<DataSet> staging;
    long runs = 0;
};

World* TheWorld = nullptr;

void Put32(std::FILE* out, std::uint32_t v) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    if (std::fwrite(bytes, 1, 4, out) != 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (TheWorld == nullptr) {
        TheWorld = new World();
        RemoveFuzzFolderAtExit(TheWorld->folder);
    }
    if (size == 0) return 0;
    World& w = *TheWorld;
    const std::string tag = "V" + std::to_string(1229 + data[0] % 17);
    const std::size_t body = size - 1;
    std::FILE* out = std::fopen(w.path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (std::fwrite(tag.data(), 1, tag.size(), out) != tag.size()) std::abort();
    Put32(out, static_cast<std::uint32_t>(body));
    if (body > 0 && std::fwrite(data + 1, 1, body, out) != body) std::abort();
    if (std::fwrite(tag.data(), 1, tag.size(), out) != tag.size()) std::abort();
    std::fclose(out);

    SiblingImporter& importer = *w.loaders.Sibling(SiblingModel::LP_QT7);
    w.notifier.shown = 0;
    ImportNotes notes;
    if (importer.IsFileData_Ver(tag) == 0 && importer.Load(w.path, w.cfg, *w.staging, notes)) {
        if (w.notifier.shown != 0) std::abort();
    } else if (w.notifier.shown != 1) {
        std::abort();
    }
    // Comparing two whole data sets is slow beside a run; every 64th run is enough to see it.
    if (++w.runs % 64 == 0 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
    return 0;
}
