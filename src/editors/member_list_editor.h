// An item editor with a member-list pair: the editors of zones, scan lists, roaming zones and
// receive group lists. The view shows the pair below the editor's boxes and hands each button to
// the model; each step answers with the message to show (0 for none).
#pragma once

#include <string>
#include <utility>

#include "editors/item_editor_model.h"
#include "editors/member_list_pair.h"

namespace k230r {

// What the view of the pair shows.
struct MemberPairLayout {
    long availableTitle;        // text id of the candidates' title
    long membersTitle;          // text id of the members' title
    int columns;                // shown columns: 2 (number and name, or name and DMR ID)
    long headerTextIds[2];      // the columns' titles
    bool orderButtons;          // "&ID", "&Name", "&Up", "&Down"
    const char* availableHelpKey = "";  // the lists' quick-help nodes
    const char* membersHelpKey = "";
};

class MemberListEditorModel : public ItemEditorModel {
public:
    MemberListEditorModel(EditorServices services, int listType, int capacity, SelfSort available,
                          SelfSort members, int nameColumn, MemberPairLayout layout);

    MemberListPair& pair() { return pair_; }
    const MemberListPair& pair() const { return pair_; }
    const MemberPairLayout& layout() const { return layout_; }
    // Whether the lists and their buttons take input (the scan list editor turns them off while
    // its name box is empty).
    bool pairEnabled() const { return pairEnabled_; }

    long In();
    long Out();
    long Up();
    long Down();
    void SortAvailable(int column) { pair_.SortAvailable(column); }
    void SortMembers(int column) { pair_.SortMembers(column); }

    // A message the last load left for the user ("" for none), given once.
    std::string takeLoadNotice() { return std::exchange(loadNotice_, {}); }

protected:
    // After In or Out that went past its early stops.
    virtual void MembersMoved() {}

    MemberListPair pair_;
    bool pairEnabled_ = true;
    std::string loadNotice_;

private:
    MemberPairLayout layout_;
};

}  // namespace k230r
