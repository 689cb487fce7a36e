/*
 * Passes the four button steps on to the pair and hands back the text id each one answers with; In
 * and Out also call the MembersMoved hook when the step went past its early stops, while Up and
 * Down never do.
 */
#include "editors/member_list_editor.h"

namespace k230r {

MemberListEditorModel::MemberListEditorModel(EditorServices services, int listType, int capacity,
                                             SelfSort available, SelfSort members, int nameColumn,
                                             MemberPairLayout layout)
    : ItemEditorModel(services, listType), pair_(capacity, available, members, nameColumn), layout_(layout) {}

long MemberListEditorModel::In() {
    const PairStep step = pair_.In();
    if (step.ran) MembersMoved();
    return step.textId;
}

long MemberListEditorModel::Out() {
    const PairStep step = pair_.Out();
    if (step.ran) MembersMoved();
    return step.textId;
}

long MemberListEditorModel::Up() { return pair_.Up().textId; }

long MemberListEditorModel::Down() { return pair_.Down().textId; }

}  // namespace k230r
