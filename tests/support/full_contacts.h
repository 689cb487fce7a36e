// Contacts whose every text fills its radio field: random printable characters with two-byte
// characters of code page 936 among them, for round trips and benchmarks of the contact codec.
#pragma once

#include <random>
#include <span>
#include <string>

#include "core/model/records.h"

namespace k230r::testing {

// A text of exactly `bytes` bytes in code page 936, stored the writers' way.
template <std::size_t N>
void FullLengthText(FixedText<N>& field, std::mt19937& rng, int bytes) {
    static const std::u16string kWide = u"张王李赵刘陈杨黄周吴";
    std::u16string text;
    for (int used = 0; used < bytes;) {
        const bool wide = used + 2 <= bytes && rng() % 3 == 0;
        text.push_back(wide ? kWide[rng() % kWide.size()] : static_cast<char16_t>(u'!' + rng() % 94));
        used += wide ? 2 : 1;
    }
    SetFixedText(field, std::u16string_view(text));
}

// Used contacts with IDs up to the all-call ID, any call type, a call alert, a friend flag when
// `friends`, and every text at its field's length in the radio (ID 0, the rest value-initialised).
inline void FillFullContacts(std::span<ContactData> table, std::mt19937& rng, bool friends) {
    for (ContactData& c : table) {
        c = ContactData{};
        c.Valid = 1;
        c.Code = static_cast<Long>(1 + rng() % 16777215);
        c.Call_Type = static_cast<Integer>(rng() % 3);
        c.Ring = static_cast<Integer>(rng() % 3);
        c.MyFriend = friends ? static_cast<Byte>(rng() % 2) : 0;
        FullLengthText(c.Name, rng, 16);
        FullLengthText(c.City, rng, 15);
        FullLengthText(c.CallSign, rng, 8);
        FullLengthText(c.Prov, rng, 16);
        FullLengthText(c.Country, rng, 16);
        FullLengthText(c.Remarks, rng, 16);
    }
}

}  // namespace k230r::testing
