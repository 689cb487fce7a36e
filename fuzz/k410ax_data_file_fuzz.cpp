// A K410AX data file is outside bytes: tags V999 to V1054 around the ones the model reads
// (sibling_fuzz.h), V1007 among them. The seeds are generated bodies of V1000, V1028, V1041 and
// V1053 with seeded settings and a few entries in every list, and an empty V1053 body.
#include "k230ax_family_fuzz.h"
#include "siblings/k410ax/k410ax.h"

namespace {

struct World : k230r::K230AXFamilyWorld {
    World() : K230AXFamilyWorld("k410ax.rdt", k230r::kK410AXTraits) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFileInPlace<World>(k230r::SiblingModel::K410AX, 999, 56, data, size);
    return 0;
}
