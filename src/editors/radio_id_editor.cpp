/*
 * Moves one radio ID record between the list and its three controls. The constructor adds the
 * controls and loads the entry; saving normalizes the ID text first, checks the name next and
 * writes the record last. An ID that ends up empty marks the entry unused instead of storing it.
 */
#include "editors/radio_id_editor.h"

#include <algorithm>

#include "core/model/unique_names.h"
#include "core/text/fixed_text.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

constexpr Long kLowestId = 1;
constexpr Long kHighestId = 16777215;

}  // namespace

// Text that yields no number becomes empty, which SaveItem takes as a request to make the entry
// unused. A number out of range moves to the nearer end: one read as 99999999 becomes 16777215.
std::u16string NormalizeRadioIdText(std::u16string_view text) {
    const std::u16string normal = NormalizeIdText(text, 0);
    if (normal.empty()) return normal;
    const auto value = ReadNumberText(normal);
    if (!value) return {};
    return IdToText(std::clamp<Long>(*value, kLowestId, kHighestId));
}

RadioIdEditorModel::RadioIdEditorModel(EditorServices services) : ItemEditorModel(services, kListType) {
    addControl({.name = "Text1(0)",
                .labelName = "Label1(0)",
                .labelTextId = 20110,
                .maxLength = 8,
                .maxBytes = 8,
                .filter = KeyFilterKind::Digits});
    nameControl_ = addControl(
        {.name = "Text1(1)", .labelName = "Label1(1)", .labelTextId = 20111, .maxLength = 26, .maxBytes = 26});
    addControl({.kind = ControlKind::Choice,
                .name = "Combo1",
                .labelName = "Label2",
                .labelTextId = 20101,
                .visible = false,
                .items = NumberItems(0, 15)});
    load();
}

void RadioIdEditorModel::LoadItem() {
    const RadioIDData& id = data().RadioIDList[static_cast<std::size_t>(entryIndex())];
    if (id.Valid < 1) return;
    edit(kId).text = IdToText(id.Code);
    // A stored value outside 0 to 15 selects position 0, and a later save writes that 0 back.
    edit(kValue).index = id.CC >= 0 && id.CC <= 15 ? id.CC : 0;
    edit(kName).text = TrimFixedString(id.Name);
}

void RadioIdEditorModel::CommitItem(int c) {
    if (c == kId) edit(kId).text = NormalizeRadioIdText(control(kId).text);
}

SaveResult RadioIdEditorModel::SaveItem() {
    // The box may still hold text that was not committed, so it is normalized here again.
    CommitItem(kId);
    RadioIDData& id = data().RadioIDList[static_cast<std::size_t>(entryIndex())];
    const std::u16string idText = TrimFixedString(control(kId).text);
    if (idText.empty()) {
        id.Valid = 0;
        return {SaveResult::Outcome::MadeUnused};
    }
    std::u16string name = TrimFixedString(control(kName).text);
    // Nothing in the record changes before this check has passed, so a refusal leaves the entry as
    // it was.
    if (!IsNameUnique(data(), entryIndex(), ListRadioIds, name)) return SaveResult::Refuse(99000, kName);
    if (name.empty()) name = GetDefaultRadioIdName(data(), entryIndex(), s_.ansi);
    id.Code = ReadNumberText(idText).value_or(kLowestId);
    id.CC = static_cast<Integer>(control(kValue).index);
    SetFixedText(id.Name, name);
    id.Valid = 1;
    return {};
}

}  // namespace k230r
