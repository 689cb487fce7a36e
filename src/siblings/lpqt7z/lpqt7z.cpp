#include "siblings/lpqt7z/lpqt7z.h"

#include "siblings/common/node_emit.h"

namespace k230r {

namespace {

using CH = K230AXChannelData;

// Each byte under its own version; a file without one gives "0".
constexpr NodeRule<CH> kChannelTailNodes[] = {
    {"set_tdma_item_en", Put<&CH::set_tdma_item_en>},
    {"NormalEmgCode", Put<&CH::NormalEmgCode>},
    {"rec_only", Put<&CH::rec_only>},
};

}  // namespace

std::string_view Get_LPQT7Z_Band_Text(Integer bandCode) {
    // Its code 10 transmits on UHF from 430 MHz; every other code is the K230AX's.
    if (bandCode == 10) return "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}";
    return Get_K230AX_Band_Text(bandCode);
}

std::span<const NodeRule<CH>> LPQT7ZChannelTailNodes() { return kChannelTailNodes; }

bool LPQT7Z_AcceptsTag(int tagNumber) {
    return kLPQT7ZTraits.AcceptsTag(tagNumber);
}

std::unique_ptr<SiblingTables> NewLPQT7ZTables() { return std::make_unique<K230AXImport>(kLPQT7ZTraits); }

}  // namespace k230r
