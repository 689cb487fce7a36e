/*
 * Edits one message record through a text box and three hidden controls. LoadItem copies the whole
 * record into record_ and fills the controls from it; SaveItem changes only some fields of that
 * copy and writes it back whole, so the rest of the record survives an edit.
 */
#include "editors/message_editor.h"

#include "core/text/fixed_text.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

// The message with its line breaks removed and blanks at both ends dropped is not empty.
bool HasText(std::u16string_view message) {
    // Only a full CR LF pair is skipped; a lone CR or LF counts as text. Two blanks around a CR LF
    // give false, and an empty message does too.
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == u'\r' && i + 1 < message.size() && message[i + 1] == u'\n') {
            ++i;
            continue;
        }
        if (message[i] != u' ') return true;
    }
    return false;
}

}  // namespace

MessageEditorModel::MessageEditorModel(EditorServices services) : ItemEditorModel(services, kListType) {
    // The controls are added in the order of the Control enum, whose values LoadItem and SaveItem
    // use to reach them.
    addControl({.kind = ControlKind::Lines,
                .name = "Text1(1)",
                .labelName = "Label1(1)",
                .labelTextId = 20911,
                .maxLength = 200,
                .maxBytes = 200,
                .selectAllOnFocus = false});
    addControl({.name = "Text1(0)",
                .labelName = "Label1(0)",
                .labelTextId = 20910,
                .maxLength = 8,
                .maxBytes = 8,
                .filter = KeyFilterKind::Digits,
                .visible = false,
                .selectAllOnFocus = false});
    addControl({.kind = ControlKind::Choice,
                .name = "ComboBox1(0)",
                .labelName = "Label2(0)",
                .labelTextId = 20920,
                .visible = false,
                .items = NumberItems(0, 1)});
    addControl({.kind = ControlKind::Choice,
                .name = "ComboBox1(1)",
                .labelName = "Label2(1)",
                .labelTextId = 20921,
                .visible = false,
                .items = {text(20954), text(20955), text(20956)}});
    load();
}

void MessageEditorModel::LoadItem() {
    record_ = data().PrefabSmsList[static_cast<std::size_t>(entryIndex())];
    // The copy is already taken, so an unused entry keeps its old bytes in record_ although its
    // controls are not filled.
    if (record_.Valid <= 0) return;
    edit(kNumber).text = IdToText(record_.Number);
    edit(kText).text = TrimFixedString(record_.Context);
    // A stored value outside the choices shows as the first one; record_ itself is not corrected
    // here.
    edit(kState).index = record_.SmsState >= 0 && record_.SmsState <= 1 ? record_.SmsState : 0;
    edit(kKind).index = record_.SmsKind >= 0 && record_.SmsKind <= 2 ? record_.SmsKind : 0;
}

void MessageEditorModel::CommitItem(int c) {
    if (c == kNumber) edit(kNumber).text = NormalizeIdText(control(kNumber).text, 0);
}

SaveResult MessageEditorModel::SaveItem() {
    const std::u16string message = TrimFixedString(control(kText).text);
    SaveResult result;
    if (HasText(message)) {
        record_.Number = 0;
        SetFixedText(record_.Context, message);
        record_.SmsState = 0;
        record_.SmsKind = 0;
        record_.Valid = 1;
    } else {
        // Only the used flag changes, and the old number, text and choices go back as loaded.
        record_.Valid = 0;
        result.outcome = SaveResult::Outcome::MadeUnused;
    }
    data().PrefabSmsList[static_cast<std::size_t>(entryIndex())] = record_;
    return result;
}

}  // namespace k230r
