// A K215AX data file is outside bytes: tags V1229 to V1246 around the ones the model reads
// (sibling_fuzz.h).
#include "sibling_fuzz.h"
#include "siblings/k215ax/k215ax.h"

namespace {

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("k215ax.rdt") {}
    k230r::K215AXImport import;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFileInPlace<World>(k230r::SiblingModel::K215AX, 1229, 18, data, size);
    return 0;
}
