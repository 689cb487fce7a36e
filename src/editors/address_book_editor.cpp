/*
 * Edits one address book entry through a number box and a name box. Loading fills the boxes only
 * from an entry marked valid. Saving normalizes the number first, then either frees the entry when
 * no number is left or checks number and name for uniqueness before storing both.
 */
#include "editors/address_book_editor.h"

#include <algorithm>

#include "core/text/fixed_text.h"
#include "lists/name_lookup.h"

namespace k230r {

// Strips spaces at both ends only, then takes all or nothing: " 123 " gives "123", while "12 3"
// and "12a" give an empty string.
std::u16string NormalizeAddressNumber(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    return digits ? std::u16string(text) : std::u16string();
}

AddressBookEditorModel::AddressBookEditorModel(EditorServices services) : ItemEditorModel(services, kListType) {
    addControl({.name = "Text1(0)",
                .labelName = "Label1(0)",
                .labelTextId = 20410,
                .maxLength = 14,
                .filter = KeyFilterKind::Digits});
    // The name field holds 15 bytes in the file and 16 in the radio, so double-byte names are
    // held to 15 bytes as they are typed, as every other name box is.
    nameControl_ = addControl(
        {.name = "Text1(1)", .labelName = "Label1(1)", .labelTextId = 20411, .maxLength = 15, .maxBytes = 15});
    load();
}

void AddressBookEditorModel::LoadItem() {
    const AddressBookData& entry = data().AddressBookList[static_cast<std::size_t>(entryIndex())];
    if (entry.Valid < 1) return;
    // Num, set on save to the number's length, tells how much of the fixed field counts.
    edit(kNumber).text = TrimToLength(entry.CallID.view(), entry.Num);
    edit(kName).text = TrimFixedString(entry.CBName);
}

void AddressBookEditorModel::CommitItem(int c) {
    if (c == kNumber) edit(kNumber).text = NormalizeAddressNumber(control(kNumber).text);
}

SaveResult AddressBookEditorModel::SaveItem() {
    // Must run before the number is read below: text that is not all digits becomes empty here and
    // so frees the entry.
    CommitItem(kNumber);
    AddressBookData& entry = data().AddressBookList[static_cast<std::size_t>(entryIndex())];
    const std::u16string number = TrimFixedString(control(kNumber).text);
    if (number.empty()) {
        // Only the flag changes; the old number and name stay stored, and LoadItem skips them.
        entry.Valid = 0;
        return {SaveResult::Outcome::MadeUnused};
    }
    // Both checks come before the first write, so a refused save leaves the entry as it was.
    if (!IsIdUnique(data(), entryIndex(), ListAddressBook, number, 0)) return SaveResult::Refuse(99001, kNumber);
    const std::u16string name = TrimFixedString(control(kName).text);
    if (!IsNameUnique(data(), entryIndex(), ListAddressBook, name)) return SaveResult::Refuse(99000, kName);
    entry.Num = static_cast<Integer>(number.size());
    SetFixedText(entry.CallID, number);
    SetFixedText(entry.CBName, name);
    entry.Valid = 1;
    return {};
}

}  // namespace k230r
