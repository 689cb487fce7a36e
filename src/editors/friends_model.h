// The friends list: private contacts of the contact database whose friend flag is set. The dialog
// finds contacts by DMR ID, name or callsign, adds them to its list or removes them, and stores the
// list into the flags on OK only.
//
// Every friend stored shows when the dialog opens, however many there are (the user is told once
// when they are more than the list takes by hand); OK keeps every flag of a row. Only Add stops at
// the list's size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "lists/friend_list.h"

namespace k230r {

inline constexpr std::size_t kFriendRowsMax = 1000;

// The search test: a numeric ID text must equal the ID; a name text, when given, the whole name,
// and a callsign text, when given, the whole callsign, both in any letter case. A non-numeric ID
// text is ignored.
bool FriendMatches(Long id, std::u16string_view name, std::u16string_view callSign, std::u16string_view idText,
                   std::u16string_view nameText, std::u16string_view callSignText);

// The first used private-call contact, in list order, that matches and is not listed; its entry, or
// an entry with Valid 0 when there is none. `listed` holds one flag per contact.
FriendEntry FindFriendCandidate(const DataSet& data, std::u16string_view idText, std::u16string_view nameText,
                                std::u16string_view callSignText, const std::vector<bool>& listed);

class FriendsModel {
public:
    FriendsModel(DataSet& data, const LanguageTexts& texts);

    // The message the opening owes the user (text 99129 when the friends stored exceed the rows
    // Add may reach), once; "" when none.
    std::string takeLoadNotice();

    std::size_t rowCount() const { return rows_.size(); }
    const FriendEntry& row(std::size_t r) const { return rows_.at(r); }
    // Whether the contact at that index is in the list.
    bool IsFriendListed(long index) const;

    // Searches with the three texts as typed (trailing blanks dropped). 0 when a contact was found:
    // it becomes the candidate and description() tells of it; else the message (99126, 99127).
    long search(std::u16string_view idText, std::u16string_view nameText, std::u16string_view callSignText);
    // The contact the last search found; Valid 0 when none.
    const FriendEntry& candidate() const { return candidate_; }
    // Four lines of the candidate: number, ID, name, callsign, separated by CR LF.
    const std::u16string& description() const { return description_; }
    bool canAdd() const { return canAdd_; }

    // Adds the candidate. 0 when added (the description empties, Add is off); else the message:
    // 99129 the list is full, 99128 the contact is listed already.
    long add();
    // Removes row r; 99026 when r names no row. The row to select after it, -1 for none.
    long remove(long r);
    long selectionAfterRemove() const { return selection_; }

    // OK: every friend flag of the contact database is cleared, then set for each row.
    void ok();

private:
    DataSet& data_;
    const LanguageTexts& texts_;
    std::vector<FriendEntry> rows_;
    std::vector<bool> listed_;
    FriendEntry candidate_{.Valid = 0};
    std::u16string description_;
    bool canAdd_ = false;
    long selection_ = -1;
    bool overfull_ = false;
};

}  // namespace k230r
