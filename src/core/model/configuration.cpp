#include "core/model/configuration.h"

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "core/platform/large_pages.h"

namespace k230r {

// The tables live on the heap: a data set is some tens of megabytes.
struct Configuration::Storage {
    DataSet work;
    DataSet file;
    Table<AprsInfoData, kAprsInfoEntries> aprsInfo;
    Table<AprsInfoExData, kAprsInfoEntries> aprsInfoEx;
    Table<StdCarriedData, kLegacy52Entries> stdCarried;
};

// Every record is zero when value-initialised, and a block this large comes from the system as
// fresh zero pages, which calloc hands over without clearing them again: the tables cost memory
// only where something is written, instead of all of them being zero-filled element by element.
// The records, the tables and the data sets are aggregates, so calloc's block already holds them;
// only the members that manage memory of their own are constructed in it.
static_assert(std::is_aggregate_v<DataSet> && std::is_aggregate_v<ContactData>,
              "the tables are created by calloc's block, which needs aggregates");

namespace {

// Constructs the members of a data set lying in a zeroed block that manage memory of their own.
void ConstructOwnedMembers(DataSet& data) {
    std::construct_at(&data.Legacy52TextList);
    std::construct_at(&data.NameIndexes);
}

}  // namespace

Configuration::StoragePtr Configuration::NewStorage() {
    static_assert(std::is_aggregate_v<Storage>);
    auto* storage = static_cast<Storage*>(NewZeroedBlock(sizeof(Storage)));
    for (DataSet* data : {&storage->work, &storage->file}) ConstructOwnedMembers(*data);
    return StoragePtr(storage);
}

void Configuration::StorageDeleter::operator()(Storage* storage) const {
    std::destroy_at(storage);
    std::free(storage);
}

DataSetPtr NewDataSet() {
    auto* data = static_cast<DataSet*>(NewZeroedBlock(sizeof(DataSet)));
    ConstructOwnedMembers(*data);
    return DataSetPtr(data);
}

DataSetPtr NewDataSet(const DataSet& from) {
    DataSetPtr data = NewDataSet();
    *data = from;
    return data;
}

void DataSetDeleter::operator()(DataSet* data) const {
    std::destroy_at(data);
    std::free(data);
}

Configuration::Configuration() : Configuration(NewStorage()) {}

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
