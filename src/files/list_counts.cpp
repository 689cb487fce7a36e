#include "files/list_counts.h"

#include <algorithm>
#include <type_traits>

namespace k230r {

void CountUsedEntries(const DataSet& data, ListCountTable& counts) {
    counts.fill(0);
    const auto used = [](const auto& table) {
        return static_cast<Long>(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.Valid > 0; }));
    };
    ForEachDenseList([&](int index, const auto& table) { counts[static_cast<std::size_t>(index)] = used(table); }, data);
    counts[kTwoToneDecodeCount] = used(data.TwoToneDecodeList);
}

bool RestoreListSlots(DataSet& data, const ListCountTable& counts, Long* databaseNumberedFrom) {
    bool fits = true;
    ForEachDenseList([&](int index, auto& table) {
        using Entry = typename std::remove_cvref_t<decltype(table)>::value_type;
        fits = fits && CanRestoreSlots(std::span<const Entry>(table), counts[static_cast<std::size_t>(index)]);
    }, data);
    if (!fits) return false;
    // Where the database's records that are not unused and numbered end once they are back: past
    // the dense ones and past every slot one of them goes to.
    Long numberedFrom = kDigitalContacts;
    if (databaseNumberedFrom != nullptr) {
        const Long count = counts[6];
        numberedFrom = count;
        for (Long i = 0; i < count; ++i) {
            const Long id = data.DigitalContactList[static_cast<std::size_t>(i)].ID;
            numberedFrom = std::max(numberedFrom, id > 0 ? id : i + 1);
        }
    }
    ForEachDenseList([&](int index, auto& table) {
        using Entry = typename std::remove_cvref_t<decltype(table)>::value_type;
        const auto count = static_cast<std::size_t>(counts[static_cast<std::size_t>(index)]);
        if constexpr (std::is_same_v<Entry, Legacy52Data>) {
            // The texts move with their entries; without entries nothing moves (nor is the texts'
            // table made).
            RestoreSlots(std::span<Entry>(table), count,
                         count > 0 ? std::span<Legacy52TextData>(data.Legacy52TextList) : std::span<Legacy52TextData>());
        } else if (index == 6 && databaseNumberedFrom != nullptr) {
            RestoreSlots(std::span<Entry>(table), count, {},
                         static_cast<std::size_t>(std::clamp<Long>(*databaseNumberedFrom, 0, kDigitalContacts)));
        } else {
            RestoreSlots(std::span<Entry>(table), count);
        }
    }, data);
    if (databaseNumberedFrom != nullptr) *databaseNumberedFrom = numberedFrom;
    return true;
}

}  // namespace k230r
