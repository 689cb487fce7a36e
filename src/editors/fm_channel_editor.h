// The FM channel editor (list 13: channels 1 to 100, then the FM VFO as row 101): a frequency
// held to the FM band with two decimals and a scan choice. An empty frequency makes a channel
// unused and leaves the VFO as it was; the radio's current FM channel follows.
#pragma once

#include "editors/item_editor_model.h"

namespace k230r {

class FmChannelEditorModel final : public ItemEditorModel {
public:
    static constexpr int kListType = ListFmChannels;
    enum Control { kFrequency, kScan };

    explicit FmChannelEditorModel(EditorServices services);

private:
    void LoadItem() override;
    void CommitItem(int c) override;
    SaveResult SaveItem() override;
};

}  // namespace k230r
