// The roaming channel editor (list 19): a repeater's receive and transmit frequency, colour code,
// slot and name. The receive frequency is held to the receive ranges, the transmit frequency to
// the transmit ranges; a roaming channel that a save deletes leaves the roaming zones.
#pragma once

#include "editors/item_editor_model.h"

namespace k230r {

class RoamChannelEditorModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListRoamingChannels;
    enum Control { kRx, kTx, kName, kColourCode, kSlot };

    explicit RoamChannelEditorModel(EditorServices services);

private:
    void LoadItem() override;
    SaveResult SaveItem() override;

    RoamingChannelData copy_{};
};

}  // namespace k230r
