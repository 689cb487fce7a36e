// Zone and scan list files from any bytes, alone or after a channel file (list_kinds_world.h).
#include <array>

#include "list_kinds_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array kKinds = {2, 3};
    return k230r::RunListKindsInput(kKinds, data, size, k230r::list_kind::Channels);
}
