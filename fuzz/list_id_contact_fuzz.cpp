// Files of radio IDs, contacts, messages, FM channels, receive group lists and keys from any bytes, alone or
// after a talk group file (list_kinds_world.h).
#include <array>

#include "list_kinds_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array kKinds = {1, 4, 5, 6, 7, 8, 15, 21, 22};
    return k230r::RunListKindsInput(kKinds, data, size, k230r::list_kind::TalkGroups);
}
