// A WN600 data file is outside bytes: tags V998 to V1030 around the ones the model reads
// (sibling_fuzz.h). Its grown inputs load often: one kept load in 32 is held to a fresh one.
#include "sibling_fuzz.h"
#include "siblings/wn600/wn600.h"

namespace {

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("wn600.rdt") { keptCheckEvery = 32; }
    k230r::WN600Import import;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFileInPlace<World>(k230r::SiblingModel::WN600, 998, 33, data, size);
    return 0;
}
