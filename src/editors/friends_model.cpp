/*
 * Keeps a working copy of the friends list beside the contact database and writes it back in ok().
 * The constructor fills rows_ from the stored friends, search() finds a candidate, and add() and
 * remove() change the rows. listed_ holds one flag per contact and has to change together with
 * rows_, since searches skip contacts by it. Rows refer to contacts by index, so the contact list
 * must keep its size and order while the model lives.
 */
#include "editors/friends_model.h"

#include <algorithm>

#include "core/text/fixed_text.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

// Letter case aside for the scripts the language files use: Latin (with Latin-1) and Cyrillic.
char16_t Upper(char16_t c) {
    // Small letters lie 32 above their capitals here. The Latin-1 range leaves out U+00F7, the
    // division sign, and U+00FF, whose capital lies outside Latin-1.
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 32);
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 32);
    // This Cyrillic block lies 80 above its capitals: U+0451 becomes U+0401.
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 80);
    return c;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return Upper(x) == Upper(y); });
}

FriendEntry EntryOf(const ContactData& c, long index) {
    return {1, static_cast<Long>(index), TrimFixedString(c.Name), c.Code, TrimFixedString(c.CallSign)};
}

}  // namespace

bool FriendMatches(Long id, std::u16string_view name, std::u16string_view callSign, std::u16string_view idText,
                   std::u16string_view nameText, std::u16string_view callSignText) {
    // Each of the three tests passes when its text gives nothing to compare, so three empty texts
    // match any contact; search() turns that case away beforehand.
    if (const auto wanted = ReadNumberText(idText); wanted && *wanted != id) return false;
    if (!nameText.empty() && !SameIgnoringCase(name, nameText)) return false;
    if (callSignText.empty()) return true;
    return SameIgnoringCase(callSign, callSignText);
}

FriendEntry FindFriendCandidate(const DataSet& data, std::u16string_view idText, std::u16string_view nameText,
                                std::u16string_view callSignText, const std::vector<bool>& listed) {
    const auto& contacts = data.DigitalContactList;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const ContactData& c = contacts[i];
        if (c.Valid <= 0 || c.Call_Type != 0) continue;
        // A contact beyond the end of listed counts as not listed.
        if (i < listed.size() && listed[i]) continue;
        if (FriendMatches(c.Code, TrimFixedView(c.Name), TrimFixedView(c.CallSign), idText, nameText, callSignText)) {
            return EntryOf(c, static_cast<long>(i));
        }
    }
    return {.Valid = 0};
}

FriendsModel::FriendsModel(DataSet& data, const LanguageTexts& texts)
    : data_(data), texts_(texts), listed_(data.DigitalContactList.size(), false) {
    FriendList friends = MakeFriendList(data_);
    rows_ = std::move(friends.Entries);
    // Relies on each friend's Index lying within DigitalContactList, as listed_ has one flag per
    // contact.
    for (const FriendEntry& f : rows_) listed_[static_cast<std::size_t>(f.Index)] = true;
    overfull_ = rows_.size() > kFriendRowsMax;
}

std::string FriendsModel::takeLoadNotice() {
    if (!overfull_) return {};
    overfull_ = false;
    return texts_.GetLangText(99129, "OTHER");
}

bool FriendsModel::IsFriendListed(long index) const {
    return index >= 0 && index < static_cast<long>(listed_.size()) && listed_[static_cast<std::size_t>(index)];
}

long FriendsModel::search(std::u16string_view idText, std::u16string_view nameText, std::u16string_view callSignText) {
    description_.clear();
    const std::u16string id = TrimFixedString(idText);
    const std::u16string name = TrimFixedString(nameText);
    const std::u16string callSign = TrimFixedString(callSignText);
    // An ID text that is no number does not count as a search term, so "abc" alone gives 99126,
    // while "abc" with a name searches by the name.
    if (name.empty() && !ReadNumberText(id) && callSign.empty()) return 99126;
    candidate_ = FindFriendCandidate(data_, id, name, callSign, listed_);
    if (candidate_.Valid == 0) return 99127;
    const auto line = [this](long textId, const std::u16string& value) {
        return Utf8ToUtf16(texts_.GetLangText(textId, "OTHER")) + u":" + value;
    };
    // Index counts from 0 and the number shown from 1, so the contact at index 0 reads 1.
    description_ = line(10500, IdToText(candidate_.Index + 1)) + u"\r\n" + line(10501, IdToText(candidate_.DmrId)) +
                   u"\r\n" + line(10503, candidate_.Name) + u"\r\n" + line(10506, candidate_.CallSign);
    canAdd_ = true;
    return 0;
}

long FriendsModel::add() {
    // A list loaded with more than 1000 friends takes no addition until removals bring it below
    // 1000.
    if (rows_.size() >= kFriendRowsMax) return 99129;
    if (candidate_.Valid == 0 || IsFriendListed(candidate_.Index)) return 99128;
    listed_[static_cast<std::size_t>(candidate_.Index)] = true;
    rows_.push_back(candidate_);
    description_.clear();
    canAdd_ = false;
    return 0;
}

long FriendsModel::remove(long r) {
    if (r < 0 || r >= static_cast<long>(rows_.size())) return 99026;
    // The flag is cleared before the erase, while row r still names its contact; a later search
    // can then find that contact again.
    listed_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(r)].Index)] = false;
    rows_.erase(rows_.begin() + r);
    if (rows_.empty()) {
        selection_ = -1;
    } else {
        // The row that moved up into place r is selected, or the first row when the last one was
        // removed: of three rows, removing row 1 selects 1, removing row 2 selects 0.
        selection_ = r < static_cast<long>(rows_.size()) ? r : 0;
    }
    return 0;
}

void FriendsModel::ok() {
    for (ContactData& c : data_.DigitalContactList) c.MyFriend = 0;
    for (const FriendEntry& f : rows_) data_.DigitalContactList[static_cast<std::size_t>(f.Index)].MyFriend = 1;
}

}  // namespace k230r
