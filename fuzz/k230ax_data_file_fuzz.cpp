// A K230AX data file is outside bytes: tags V1229 to V1300 around the ones the model reads
// (sibling_fuzz.h). The seeds are generated bodies of five versions with a few entries in every
// list, and an empty one of the newest.
#include "k230ax_family_fuzz.h"
#include "siblings/k230ax/k230ax.h"

namespace {

struct World : k230r::K230AXFamilyWorld {
    World() : K230AXFamilyWorld("k230ax.rdt", k230r::kK230AXTraits) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFileInPlace<World>(k230r::SiblingModel::K230AX, 1229, 72, data, size);
    return 0;
}
