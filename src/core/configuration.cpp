#include "core/configuration.h"

namespace k230r {

// The tables live on the heap: a data set is some tens of megabytes.
struct Configuration::Storage {
    DataSet work;
    DataSet file;
    Table<AprsInfoData, kAprsInfoEntries> aprsInfo;
    Table<AprsInfoExData, kAprsInfoEntries> aprsInfoEx;
    Table<StdCarriedData, kLegacy52Entries> stdCarried;
};

Configuration::Configuration()
    : Configuration(std::make_unique<Storage>()) {}

Configuration::Configuration(std::unique_ptr<Storage> storage)
    : work(storage->work),
      file(storage->file),
      AprsInfoList(storage->aprsInfo),
      AprsInfoExList(storage->aprsInfoEx),
      StdCarriedList(storage->stdCarried),
      storage_(std::move(storage)) {}

Configuration::~Configuration() = default;

// Channel DMR mode: the editor shows one choice, the radio stores simplex and TDMA.
DmrModePair DmrModeToPair(int dmrMode) {
    switch (dmrMode) {
        case 0: return {1, 0};
        case 2: return {1, 1};
        case 3: return {1, 2};
        default: return {0, 0};
    }
}

Byte DmrModeFromPair(Byte simplex, Integer tdma) {
    if (tdma == 1) return 2;
    if (tdma == 2) return 3;
    return simplex == 1 ? 0 : 1;
}

void SetChannelDmrMode(ChannelData& channel, int dmrMode) {
    const auto pair = DmrModeToPair(dmrMode);
    channel.simplex = pair.simplex;
    channel.TDMA = pair.TDMA;
    channel.DmrMode = DmrModeFromPair(pair.simplex, pair.TDMA);
}

}  // namespace k230r
