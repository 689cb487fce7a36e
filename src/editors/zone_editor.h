// The zone editor (list 2): a name, the hide flag, up to 250 member channels in their order and
// the A and B channels, chosen among the members and kept apart after every In and Out.
#pragma once

#include "core/rules/two_column_combo.h"
#include "editors/member_list_editor.h"

namespace k230r {

class ZoneEditorModel final : public MemberListEditorModel {
public:
    static constexpr int kListType = ListZones;
    enum Control { kName, kHide, kA, kB };

    explicit ZoneEditorModel(EditorServices services);

    const TwoColumnCombo& sideA() const { return a_; }
    const TwoColumnCombo& sideB() const { return b_; }

private:
    void LoadItem() override;
    SaveResult SaveItem() override;
    void ChoiceItem(int c) override;
    void MembersMoved() override;
    // The combos into their controls.
    void ShowSides();

    PlainCombo a_;
    PlainCombo b_;
};

}  // namespace k230r
