// The auto-repeater offset editor (list 18): one offset in MHz, 0 marking an unused entry. Values
// below 0.001 MHz become 0, values above 90 MHz become 90, with a warning where the Part's range
// rule gives one; the optional settings drop references to entries that became unused.
#pragma once

#include "editors/item_editor_model.h"

namespace k230r {

class RepeaterOffsetEditorModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListAutoRepeaterOffsets;
    enum Control { kOffset };

    explicit RepeaterOffsetEditorModel(EditorServices services);

private:
    void LoadItem() override;
    SaveResult SaveItem() override;
};

// The offsets the window keeps, in MHz: from kLowestOffset to kHighestOffset; one below
// kNoOffsetBelow is none (the entry unused), as the offsets' list file reads it too.
inline constexpr Double kNoOffsetBelow = 0.00001;
inline constexpr Double kLowestOffset = 0.001;
inline constexpr Double kHighestOffset = 90;
inline constexpr bool IsNoOffset(Double mhz) { return mhz < kNoOffsetBelow && mhz > -kNoOffsetBelow; }

// The offset a typed text stores, and the warning it gives on its way (0 for none): not a number
// 0; below 0.00001 MHz 0; below 0.001 MHz 0 with text 99023; above 90 MHz 90 with text 99024;
// else the value. The sign is dropped.
struct OffsetValue {
    Double value;
    long warning;
};
OffsetValue CheckOffsetText(std::u16string_view text);

}  // namespace k230r
