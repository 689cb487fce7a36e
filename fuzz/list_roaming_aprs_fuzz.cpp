// Files of offsets, roaming channels and zones, APRS settings and GPS zones from any bytes, alone or after a
// roaming channel file (list_kinds_world.h).
#include <array>

#include "list_kinds_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array kKinds = {16, 17, 18, 19, 20};
    return k230r::RunListKindsInput(kKinds, data, size, k230r::list_kind::RoamingChannels);
}
