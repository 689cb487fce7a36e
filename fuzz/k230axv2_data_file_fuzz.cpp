// A K230AXV2 data file is outside bytes: tags V1229 to V1301 around the ones the model reads
// (sibling_fuzz.h), bodies of this program's layout with the model's own versions of some values
// and a contact database of 500000 numbers. The file takes the importer's road (container, body,
// tree, tree reader) into tables made fresh in place for each run (but for their contact database,
// see LoadFresh) and a kept staging set.
#include <memory>

#include "sibling_fuzz.h"
#include "siblings/k230axv2/k230axv2.h"

namespace {

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("k230axv2.rdt") {}
    k230r::K230AXV2Import import;
    k230r::DataSetPtr blank = k230r::NewDataSet();
};

bool LoadFresh(k230r::SiblingImporter&, World& w, k230r::ImportNotes& notes) {
    auto& t = w.import.tables();
    // Everything but the contact database made fresh: the body reader puts every slot of that to
    // its empty form before it reads a contact into it, and the friend flags to 0, so an earlier
    // file's contacts cannot reach a body read to its end (a stale one would show in the
    // comparison with an open's load).
    k230r::CopyAllButContactDatabase(*w.blank, *t.data);
    t.contactsPastTable = 0;
    t.pastTableSeen.assign(t.pastTableSeen.size(), false);
    w.loadsKept = true;
    return k230r::LoadSiblingDataFile(w.path, w.import, w.cfg, *w.staging, notes, w.services, &w.kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFile<World>(k230r::SiblingModel::K230AXV2, 1229, 73, data, size, &LoadFresh);
    return 0;
}
