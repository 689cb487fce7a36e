// An LPQT7Z data file is outside bytes: tags V1229 to V1276 around the ones the model reads
// (sibling_fuzz.h). The seeds are generated bodies of V1231, V1268 and V1274 with a few entries in
// every list.
#include "k230ax_family_fuzz.h"
#include "siblings/lpqt7z/lpqt7z.h"

namespace {

struct World : k230r::K230AXFamilyWorld {
    World() : K230AXFamilyWorld("lpqt7z.rdt", k230r::kLPQT7ZTraits) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFileInPlace<World>(k230r::SiblingModel::LPQT7Z, 1229, 48, data, size);
    return 0;
}
