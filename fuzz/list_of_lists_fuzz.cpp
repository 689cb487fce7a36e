// Lists of list files (.LST) from any bytes, naming members of an exported set (list_kinds_world.h).
#include <array>

#include "list_kinds_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array kKinds = {-1};
    return k230r::RunListKindsInput(kKinds, data, size);
}
