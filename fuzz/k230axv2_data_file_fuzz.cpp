// A K230AXV2 data file is outside bytes: tags V1229 to V1301 around the ones the model reads
// (sibling_fuzz.h), bodies of this program's layout with the model's own versions of some values
// and a contact database of 500000 numbers.
#include "sibling_fuzz.h"

namespace {

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("k230axv2.rdt") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFile<World>(k230r::SiblingModel::K230AXV2, 1229, 73, data, size);
    return 0;
}
