// The radio ID editor (list 1): a DMR ID, a name and a hidden value 0..15 carried through. The
// DMR ID is the key field; an empty name is stored as a unique default name, and channels follow
// a radio ID that is deleted or becomes the only one.
#pragma once

#include "editors/item_editor_model.h"

namespace k230r {

class RadioIdEditorModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListRadioIds;
    enum Control { kId, kName, kValue };

    explicit RadioIdEditorModel(EditorServices services);

private:
    void LoadItem() override;
    void CommitItem(int c) override;
    SaveResult SaveItem() override;
};

// The DMR ID box on leaving it: "" when not numeric, else the number clamped to 1..16777215.
std::u16string NormalizeRadioIdText(std::u16string_view text);

}  // namespace k230r
