// A WN600 data file is outside bytes: tags V998 to V1030 around the ones the model reads
// (sibling_fuzz.h).
#include "sibling_fuzz.h"

namespace {

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("wn600.rdt") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFile<World>(k230r::SiblingModel::WN600, 998, 33, data, size);
    return 0;
}
