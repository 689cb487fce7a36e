// The data sets the image targets' seeds are encoded from (fuzz_image.h, the image form): the
// largest data set a user can make, and the same with the first three entries of each list left.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>

#include "core/model/configuration.h"
#include "maximal_data_set.h"

namespace k230r::fuzz {

// Every entry numbered by its place, as a data set made in the program is.
inline void NumberEntries(DataSet& d) {
    const auto number = [](auto& table) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if constexpr (requires { table[i].ID; }) {
                using Id = decltype(table[i].ID);
                if constexpr (std::is_integral_v<Id>) table[i].ID = static_cast<Id>(i + 1);
            }
        }
    };
    number(d.ChannelList);
    number(d.RadioIDList);
    number(d.ZoneList);
    number(d.ScanLists);
    number(d.AddressBookList);
    number(d.TalkGroupList);
    number(d.DigitalContactList);
    number(d.PrefabSmsList);
    number(d.FMChannelList);
    number(d.RxGroupLists);
    number(d.TwoToneDecodeList);
    number(d.RoamingChannelList);
    number(d.RoamingZoneList);
}

inline std::unique_ptr<DataSet> FullSeedData() {
    auto d = bench::MaximalDataSet();
    NumberEntries(*d);
    return d;
}

inline std::unique_ptr<DataSet> SmallSeedData() {
    auto d = FullSeedData();
    constexpr std::size_t kKept = 3;
    const auto keepFirst = [](auto& table, std::size_t end) {
        for (std::size_t i = kKept; i < end; ++i) table[i].Valid = 0;
    };
    keepFirst(d->ChannelList, kMemoryChannels);  // the VFOs stay
    keepFirst(d->RadioIDList, d->RadioIDList.size());
    keepFirst(d->ZoneList, d->ZoneList.size());
    keepFirst(d->ScanLists, d->ScanLists.size());
    keepFirst(d->AddressBookList, d->AddressBookList.size());
    keepFirst(d->TalkGroupList, d->TalkGroupList.size());
    keepFirst(d->DigitalContactList, d->DigitalContactList.size());
    keepFirst(d->PrefabSmsList, d->PrefabSmsList.size());
    keepFirst(d->FMChannelList, d->FMChannelList.size());
    keepFirst(d->RxGroupLists, d->RxGroupLists.size());
    keepFirst(d->TwoToneDecodeList, d->TwoToneDecodeList.size());
    keepFirst(d->RoamingChannelList, d->RoamingChannelList.size());
    keepFirst(d->RoamingZoneList, d->RoamingZoneList.size());
    for (auto& zone : d->ZoneList) zone.CHs = std::min(zone.CHs, static_cast<Integer>(kKept));
    for (auto& scan : d->ScanLists) scan.CHs = std::min(scan.CHs, static_cast<Integer>(kKept));
    for (auto& group : d->RxGroupLists) group.G_Count = std::min(group.G_Count, static_cast<Integer>(kKept));
    for (auto& zone : d->RoamingZoneList) zone.RomaCH_Count = std::min(zone.RomaCH_Count, static_cast<Integer>(kKept));
    return d;
}

}  // namespace k230r::fuzz
