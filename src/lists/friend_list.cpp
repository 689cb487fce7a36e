#include "lists/friend_list.h"

#include "core/text/fixed_text.h"

namespace k230r {

namespace {

std::u16string FriendKey(std::u16string_view name, Long dmrId, std::u16string_view callSign) {
    std::u16string key;
    key.reserve(name.size() + callSign.size() + 4);
    key.append(name);
    key.push_back(u'\0');
    const auto id = static_cast<std::uint32_t>(dmrId);
    key.push_back(static_cast<char16_t>(id & 0xFFFF));
    key.push_back(static_cast<char16_t>(id >> 16));
    key.append(callSign);
    return key;
}

bool IsPrivateCall(const ContactData& c) { return c.Valid > 0 && c.Call_Type == 0; }

}  // namespace

FriendList MakeFriendList(const DataSet& data) {
    FriendList list;
    for (std::size_t i = 0; i < data.DigitalContactList.size(); ++i) {
        const ContactData& c = data.DigitalContactList[i];
        if (!IsPrivateCall(c) || c.MyFriend == 0) continue;
        FriendEntry entry;
        entry.Index = static_cast<Long>(i);
        entry.Name = TrimFixedString(c.Name);
        entry.DmrId = c.Code;
        entry.CallSign = TrimFixedString(c.CallSign);
        list.Keys.insert(FriendKey(entry.Name, entry.DmrId, entry.CallSign));
        list.Entries.push_back(std::move(entry));
    }
    return list;
}

void RestoreFriendFlags(DataSet& data, const FriendList& friends) {
    for (ContactData& c : data.DigitalContactList) {
        c.MyFriend = 0;
        if (friends.Keys.empty() || !IsPrivateCall(c)) continue;
        if (friends.Keys.contains(FriendKey(TrimFixedView(c.Name), c.Code, TrimFixedView(c.CallSign)))) c.MyFriend = 1;
    }
}

}  // namespace k230r
