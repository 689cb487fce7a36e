// What the contact tests share: the image fixture with the contact tables, the receive groups
// and the one-touch keys cleared too, and a few builders.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "image/comm_masters.h"
#include "image/contact_codec.h"
#include "image/memory_map.h"
#include "image_fixture.h"

namespace k230r::testing {

inline constexpr ObjectChoice kDatabaseOnly{1, 0};
inline constexpr ObjectChoice kOthersOnly{0, 1};
inline constexpr ObjectChoice kBoth{1, 1};

inline void ClearContactTables(DataSet& d) {
    d.TalkGroupList.fill({});
    d.DigitalContactList.fill({});
    d.RxGroupLists.fill({});
}

inline ContactData Contact(Long code, Integer callType, std::string_view name = "") {
    ContactData c{};
    c.Valid = 1;
    c.Code = code;
    c.Call_Type = callType;
    SetFixedText(c.Name, name);
    for (const char* empty : {""}) {
        SetFixedText(c.City, empty);
        SetFixedText(c.CallSign, empty);
        SetFixedText(c.Prov, empty);
        SetFixedText(c.Country, empty);
        SetFixedText(c.Remarks, empty);
    }
    return c;
}

class ContactTest : public ImageTest {
protected:
    ContactTest() { ClearContactTables(*data); }

    DataSet* FreshContacts() {
        DataSet* d = Fresh();
        ClearContactTables(*d);
        return d;
    }
    // The preparation and the contact encoder, as a write runs them.
    void Write(const ObjectChoice& choice) {
        PrepareContactData(*image, *data, choice);
        SetCommDataByContact(*image, ctx, *data, choice);
    }
    // An index item: key and value.
    std::pair<std::uint32_t, std::uint32_t> Item(std::uint32_t address) const {
        return {image->GetLong(address), image->GetLong(address + 4)};
    }
    std::pair<std::uint32_t, std::uint32_t> GroupItem(std::uint32_t j) const {
        return Item(mem::kTalkGroupIndex + mem::kIndexItemSize * j);
    }
    std::pair<std::uint32_t, std::uint32_t> DatabaseItem(std::uint32_t k) const { return Item(mem::ContactIndexItem(k)); }
};

inline constexpr std::pair<std::uint32_t, std::uint32_t> kUnusedItem{0xFFFFFFFFu, 0xFFFFFFFFu};

}  // namespace k230r::testing
