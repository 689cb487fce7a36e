// The scan list editor (list 3): a name, up to 50 member channels in scan order, the priority
// mode with its two priority channels, the revert channel the mode allows, and four scan times.
// The settings block is copied whole: the revert choice follows into the copy at once, the rest
// only on save, and an emptied name box (which turns the rest off) shows the copy again when a
// name comes back.
#pragma once

#include <vector>

#include "core/rules/two_column_combo.h"
#include "editors/member_list_editor.h"

namespace k230r {

class ScanListEditorModel final : public MemberListEditorModel {
public:
    static constexpr int kListType = ListScanLists;
    enum Control { kName, kMode, kPriority1, kPriority2, kRevert, kLookBackA, kLookBackB, kDropout, kDwell };

    explicit ScanListEditorModel(EditorServices services);

    // The settings copy (ScanSettings) as it stands.
    const ScanSettingsData& scanSettings() const { return settings_; }
    // The revert-table rows the revert list offers, in its order.
    const std::vector<int>& revertRows() const { return revertRows_; }
    const TwoColumnCombo& priority(int which) const { return which == 1 ? priority1_ : priority2_; }

private:
    void LoadItem() override;
    SaveResult SaveItem() override;
    void TextItem(int c) override;
    void FocusItem(int c) override;
    void ChoiceItem(int c) override;
    void MembersMoved() override;

    void ShowScanSettings();
    void InitRevertList();
    void ModeChanged();
    void FillPriorityChannelLists();
    void RefreshPriorityChannelLists();
    void ShowPriorityLists();
    void EnableFrame(bool on);

    ScanListData copy_{};
    ScanSettingsData settings_{};
    std::vector<int> revertRows_;
    PlainCombo priority1_;
    PlainCombo priority2_;
};

}  // namespace k230r
