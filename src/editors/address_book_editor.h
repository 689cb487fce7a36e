// The address book editor (list 4): a telephone-style number and a name. The number is the key
// field; numbers and names are both unique within the book, and the name may stay empty.
#pragma once

#include "editors/item_editor_model.h"

namespace k230r {

class AddressBookEditorModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListAddressBook;
    enum Control { kNumber, kName };

    explicit AddressBookEditorModel(EditorServices services);

private:
    void LoadItem() override;
    void CommitItem(int c) override;
    SaveResult SaveItem() override;
};

// The number box on leaving it: the digits as typed (leading zeros stay, blanks around them go);
// "" for anything else.
std::u16string NormalizeAddressNumber(std::u16string_view text);

}  // namespace k230r
