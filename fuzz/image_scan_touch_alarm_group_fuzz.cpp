// Scan lists, one-touch keys, the alarm and receive group lists: whatever the radio's memory holds
// there is decoded, then encoded again (image_families.h).
#include "image_families.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return k230r::fuzz::InitializeFamily(k230r::fuzz::Family::ScanTouchAlarmGroups);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    return k230r::fuzz::RunFamily(k230r::fuzz::Family::ScanTouchAlarmGroups, bytes, size);
}
