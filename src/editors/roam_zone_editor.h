// The roaming zone editor (list 6): a name and up to 64 member roaming channels in their order.
#pragma once

#include "editors/member_list_editor.h"

namespace k230r {

class RoamZoneEditorModel final : public MemberListEditorModel {
public:
    static constexpr int kListType = ListRoamingZones;
    enum Control { kName };

    explicit RoamZoneEditorModel(EditorServices services);

private:
    void LoadItem() override;
    SaveResult SaveItem() override;
};

}  // namespace k230r
