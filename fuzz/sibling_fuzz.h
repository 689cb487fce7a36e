// What the fuzz targets of the sibling models' data files share. The fuzzer's first byte picks the
// version tag (one of `tags` from `firstTag` on, around the tags the model reads), the rest is the
// body, put into a data file with its length and both tags. The model's importer checks the tag
// and loads the file as an open does, into one staging set kept from run to run (a fresh one each
// run would spend the run copying): it ends with the data or with exactly one message (none for a
// tag refused silently), and the working data are never touched.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_files.h"
#include "siblings/common/sibling_loader.h"
#include "siblings/common/sibling_order.h"

namespace k230r {

struct SiblingFuzzWorld : FilesFuzzWorld {
    explicit SiblingFuzzWorld(const std::string& fileName)
        : FilesFuzzWorld(fileName), staging(std::make_unique<DataSet>(cfg.file)) {
        RegisterSiblingImporters(loaders, services);
    }
    SiblingServices services{notifier, texts, ansi, store};
    std::unique_ptr<DataSet> staging;
    long runs = 0;
    // A target that loads through `kept` (the working data never change here) has every
    // `keptCheckEvery`th successful load (8: about one input in 300) held to an open's load of the
    // same file into `fresh`.
    KeptStaging kept;
    bool loadsKept = false;
    long keptLoads = 0;
    long keptCheckEvery = 8;
    DataSetPtr fresh;
};

// One run over the model's data file, in the target's World (a SiblingFuzzWorld). `load` reads the
// file into the staging set as the importer's Load does (a target may keep the model's tables from
// run to run and make them fresh in place, which spares the run a large allocation).
template <class World, class Load>
void FuzzSiblingFile(SiblingModel model, int firstTag, int tags, const std::uint8_t* data, std::size_t size,
                     Load load) {
    SiblingFuzzWorld& w = TheFuzzWorld<World>();
    if (size == 0) return;
    const std::string tag = "V" + std::to_string(firstTag + data[0] % tags);
    const std::size_t body = size - 1;
    const auto n = static_cast<std::uint32_t>(body);
    const unsigned char length[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                     static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    std::FILE* out = std::fopen(w.path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (std::fwrite(tag.data(), 1, tag.size(), out) != tag.size() || std::fwrite(length, 1, 4, out) != 4) std::abort();
    if (body > 0 && std::fwrite(data + 1, 1, body, out) != body) std::abort();
    if (std::fwrite(tag.data(), 1, tag.size(), out) != tag.size()) std::abort();
    std::fclose(out);

    SiblingImporter& importer = *w.loaders.Sibling(model);
    w.notifier.shown = 0;
    ImportNotes notes;
    // A tag that is not "V" and four digits (the three-digit ones below V1000) is refused
    // silently; any other refusal or failure says so once.
    const int check = importer.IsFileData_Ver(tag);
    const bool loaded = check == 0 && load(importer, static_cast<World&>(w), notes);
    if (loaded) {
        if (w.notifier.shown != 0) std::abort();
    } else if (w.notifier.shown != (check == 1 ? 0 : 1)) {
        std::abort();
    }
    if (loaded && w.loadsKept && ++w.keptLoads % w.keptCheckEvery == 0) {
        if (!w.fresh) w.fresh = NewDataSet();
        ImportNotes freshNotes;
        if (!importer.Load(w.path, w.cfg, *w.fresh, freshNotes) || w.notifier.shown != 0) std::abort();
        if (!(*w.fresh == *w.staging)) std::abort();
    }
    // Comparing two whole data sets is slow beside a run; every 512th run is enough to see it.
    if (++w.runs % 512 == 0 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
}

// The run through the world's own import (member `import`), whose tables are made fresh in place
// before each load, as a new import's are, instead of being allocated and cleared anew, into the
// staging set kept by `kept`. A world with `FreshTables()` makes them fresh itself (where the body
// reader writes alone).
template <class World>
void FuzzSiblingFileInPlace(SiblingModel model, int firstTag, int tags, const std::uint8_t* data, std::size_t size) {
    FuzzSiblingFile<World>(model, firstTag, tags, data, size, [](SiblingImporter&, World& w, ImportNotes& notes) {
        if constexpr (requires { w.FreshTables(); }) {
            w.FreshTables();
        } else {
            auto& tables = w.import.tables();
            std::destroy_at(&tables);
            std::construct_at(&tables);
        }
        w.loadsKept = true;
        return LoadSiblingDataFile(w.path, w.import, w.cfg, *w.staging, notes, w.services, &w.kept);
    });
}

template <class World>
void FuzzSiblingFile(SiblingModel model, int firstTag, int tags, const std::uint8_t* data, std::size_t size) {
    FuzzSiblingFile<World>(model, firstTag, tags, data, size, [](SiblingImporter& importer, World& w, ImportNotes& notes) {
        return importer.Load(w.path, w.cfg, *w.staging, notes);
    });
}

}  // namespace k230r
