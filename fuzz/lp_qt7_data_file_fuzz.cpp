// An LP-QT7 data file is outside bytes: tags V1229 to V1245 around the ones the model reads
// (sibling_fuzz.h).
#include "sibling_fuzz.h"
#include "siblings/lp_qt7/lp_qt7.h"

namespace {

struct World : k230r::SiblingFuzzWorld {
    World() : SiblingFuzzWorld("lpqt7.rdt") {}
    k230r::LPQT7Import import;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k230r::FuzzSiblingFileInPlace<World>(k230r::SiblingModel::LP_QT7, 1229, 17, data, size);
    return 0;
}
