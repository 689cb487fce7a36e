#include "core/configuration.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace k230r {

// The tables live on the heap: a data set is some tens of megabytes.
struct Configuration::Storage {
    DataSet work;
    DataSet file;
    Table<AprsInfoData, kAprsInfoEntries> aprsInfo;
    Table<AprsInfoExData, kAprsInfoEntries> aprsInfoEx;
    Table<StdCarriedData, kLegacy52Entries> stdCarried;
};

// Over a hundred megabytes that are all written at once when they are made: on huge pages that
// costs some tens of page faults instead of some tens of thousands, which made up most of the
// program's start-up.
Configuration::StoragePtr Configuration::NewStorage() {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t size = (sizeof(Storage) + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, size);
    if (memory == nullptr) throw std::bad_alloc();
    ::madvise(memory, size, MADV_HUGEPAGE);  // only advice: without huge pages nothing changes
    try {
        return StoragePtr(new (memory) Storage());
    } catch (...) {
        std::free(memory);
        throw;
    }
}

void Configuration::StorageDeleter::operator()(Storage* storage) const {
    storage->~Storage();
    std::free(storage);
}

Configuration::Configuration()
    : Configuration(NewStorage()) {}

Configuration::Configuration(StoragePtr storage)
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
