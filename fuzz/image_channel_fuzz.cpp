// Channel slots and the channel bitmap: whatever the radio's memory holds there is decoded, then
// encoded again.
#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    return k230r::fuzz::RunFamily(k230r::fuzz::Family::Channels, bytes, size);
}
