// The receive group list editor (list 15): a name and up to 64 group-call talk groups, both lists
// in name order. Members are talk groups by their index, so two talk groups sharing a DMR ID stay
// two: the editor says so once when it opens and stays usable.
#pragma once

#include "editors/member_list_editor.h"

namespace k230r {

class RxGroupEditorModel final : public MemberListEditorModel {
public:
    static constexpr int kListType = ListRxGroups;
    enum Control { kName };

    explicit RxGroupEditorModel(EditorServices services);

private:
    void LoadItem() override;
    SaveResult SaveItem() override;
    void FocusItem(int c) override { static_cast<void>(c); }  // no default name on focus
    // The report of a repeated DMR ID, kept for the user the first time only.
    void Report(std::string text);

    RxGroupListData copy_{};
    bool reported_ = false;
};

// The first talk group other than `index` with its call type and DMR ID (used or not); -1 when
// none, or for an index outside the table.
long FindDuplicateContact(const DataSet& data, long index);

}  // namespace k230r
