/*
 * Edits one entry of either contact table through the copy work_, which goes back to the table
 * only in SaveItem. LoadItem fills the controls from the copy; after that CallTypeChanged and
 * CommitItem keep call type, ID and call alert in step. The all-call ID and the all call type
 * belong together: choosing the type sets and locks the ID, and entering the ID selects the type,
 * provided no other entry holds it. SaveItem commits the ID first, then runs its checks, and fills
 * the copy only when they have passed.
 */
#include "editors/contact_editor.h"

#include <algorithm>
#include <array>

#include "core/text/fixed_text.h"
#include "lists/extended_columns.h"
#include "lists/list_edits.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

// Indexed by the stored alert value, not by the position in the list, which can skip value 1.
constexpr std::array<long, 3> kAlertTexts{20553, 20554, 20557};
constexpr long kFriendAlertText = 20558;
// Must stay the decimal form of kAllCallId, because the ID box is compared with it as text.
const std::u16string kAllCallText = u"16777215";

}  // namespace

// The controls are added in the order of enum Control, whose values are used to address them
// later; a control inserted in between needs its enum value at the same place.
ContactEditorModel::ContactEditorModel(EditorServices services, int listType, const ExtendedFlagBytes& extended)
    : ItemEditorModel(services, listType) {
    // A talk group's name is joined with "|" to its neighbours in the receive group list files; the
    // contact database's names are joined nowhere.
    nameControl_ = addControl({.name = "TextBox1(1)",
                               .labelName = "Label3(1)",
                               .labelTextId = 20511,
                               .maxLength = 16,
                               .maxBytes = 16,
                               .filter = listType == ListTalkGroups ? KeyFilterKind::NoBar : KeyFilterKind::Any});
    // The order of the items is that of enum CallType, so the selected index is used directly as
    // the call type.
    addControl({.kind = ControlKind::Choice,
                .name = "ComboBox1(1)",
                .labelName = "Label2(1)",
                .labelTextId = 20521,
                .items = {text(20550), text(20551), text(20552)}});
    addControl({.name = "TextBox1(0)",
                .labelName = "Label3(0)",
                .labelTextId = 20510,
                .maxLength = 8,
                .maxBytes = 8,
                .filter = KeyFilterKind::Digits});
    // Starts without items, since they depend on the call type; BuildAlertList supplies them.
    addControl({.kind = ControlKind::Choice, .name = "ComboBox1(0)", .labelName = "Label2(0)", .labelTextId = 20520});
    // The extra texts of the talk groups show as the accessory flags say; hidden ones are still
    // loaded and saved, so they keep what they hold.
    const ExtendedColumnBoxes shown = ReadExtendedColumnBoxes(extended);
    constexpr std::array<int, 5> kLengths{15, 8, 16, 16, 16};
    // Box i is control kCity + i: i = 0 is TextBox1(2) with label 20512, i = 4 is TextBox1(6) with
    // label 20516. The flags hide boxes for talk groups only; the contact database shows all five.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 2);
        const int length = kLengths[static_cast<std::size_t>(i)];
        addControl({.name = "TextBox1(" + n + ")",
                    .labelName = "Label3(" + n + ")",
                    .labelTextId = 20512 + i,
                    .maxLength = length,
                    .maxBytes = length,
                    .visible = listType != ListTalkGroups || shown[static_cast<std::size_t>(i)]});
    }
    // Comes last because loading needs the controls above and this class's own members and
    // overrides, which are not in place while the base constructor runs.
    load();
}

// Returns a reference into the table itself, so assigning to it stores the entry at once. The
// index is not checked here.
ContactData& ContactEditorModel::Entry() {
    if (listType() == ListTalkGroups) return data().TalkGroupList[static_cast<std::size_t>(entryIndex())];
    return data().DigitalContactList[static_cast<std::size_t>(entryIndex())];
}

bool ContactEditorModel::IsAllCallFree() const {
    // One all call per table: the ID index answers for each call type an entry can hold.
    for (int type : {kPrivateCall, kGroupCall, kAllCall}) {
        if (!IsIdUnique(data(), entryIndex(), listType(), kAllCallText, type)) return false;
    }
    return true;
}

// Rebuilds alertValues_ and the visible items together; they must stay parallel, because SaveItem
// turns the selected position back into a value through alertValues_. The selection comes from
// work_.Ring, so an alert chosen since loading is dropped when the call type changes. A Ring of 2
// is position 2 for a private call but position 1 for a group call; a value not on offer selects
// position 0.
void ContactEditorModel::BuildAlertList(int type, bool friendLabel) {
    alertValues_ = type == kPrivateCall ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 2};
    EditorControl& alert = edit(kAlert);
    alert.items.clear();
    for (int value : alertValues_) {
        const bool isFriend = friendLabel && value == 2;
        alert.items.push_back(text(isFriend ? kFriendAlertText : kAlertTexts[static_cast<std::size_t>(value)]));
    }
    alert.enabled = type != kAllCall;
    const auto at = std::ranges::find(alertValues_, static_cast<int>(work_.Ring));
    alert.index = at == alertValues_.end() ? 0 : static_cast<int>(at - alertValues_.begin());
}

// Does nothing when the type is already selected. Callers that need a fresh alert list in that
// case must call BuildAlertList themselves, as LoadItem does.
void ContactEditorModel::SetCallType(int type) {
    if (control(kCallType).index == type) return;
    edit(kCallType).index = type;
    CallTypeChanged();
}

// An alert choice needs no action here: SaveItem reads it from the control.
void ContactEditorModel::ChoiceItem(int c) {
    if (c == kCallType) CallTypeChanged();
}

void ContactEditorModel::CallTypeChanged() {
    const int type = callType();
    BuildAlertList(type, false);
    EditorControl& id = edit(kId);
    if (type == kAllCall) {
        if (IsAllCallFree()) {
            id.text = kAllCallText;
            id.enabled = false;
        } else {
            // Runs this handler again for group call, which rebuilds the alert list and unlocks
            // the ID, so nothing is left to do here. The nesting ends there, as group call never
            // takes this branch.
            SetCallType(kGroupCall);
        }
        return;
    }
    // The number belongs to all call only, so it goes when the type does; any other ID typed so
    // far is kept.
    if (id.text == kAllCallText) id.text.clear();
    id.enabled = true;
}

void ContactEditorModel::LoadItem() {
    work_ = Entry();
    // The lists as they are filled: private call selected, its alert list built.
    edit(kCallType).index = kPrivateCall;
    // Reads work_.Ring, so the copy has to be taken first.
    BuildAlertList(kPrivateCall, false);
    if (work_.Valid < 1) {
        edit(kName).text = spec().defaultName(data(), entryIndex(), s_.ansi);
        SetCallType(listType() == ListTalkGroups ? kGroupCall : kPrivateCall);
        BuildAlertList(callType(), false);
    } else {
        // The ID must be set before SetCallType, whose handler may change it: if another entry
        // holds the all call, the fallback to group call clears 16777215 again, and setting the
        // text later would bring it back.
        edit(kId).text = IdToText(work_.Code);
        edit(kName).text = TrimFixedString(work_.Name);
        edit(kCity).text = TrimFixedString(work_.City);
        edit(kCallSign).text = TrimFixedString(work_.CallSign);
        edit(kProv).text = TrimFixedString(work_.Prov);
        edit(kCountry).text = TrimFixedString(work_.Country);
        edit(kRemarks).text = TrimFixedString(work_.Remarks);
        // A stored type outside 0 to 2 is shown as a private call.
        const int stored = work_.Call_Type >= kPrivateCall && work_.Call_Type <= kAllCall ? int{work_.Call_Type} : int{kPrivateCall};
        SetCallType(stored);
        // A stored all call that another entry holds has fallen back to group call.
        BuildAlertList(callType(), work_.Call_Type == kPrivateCall && work_.MyFriend == 1);
    }
    if (control(kId).text == kAllCallText) edit(kId).enabled = false;
}

// Only the ID needs checking on leaving. An empty ID stays empty, which SaveItem takes as a wish
// to free the entry; text that cannot be read as a number counts as 0.
void ContactEditorModel::CommitItem(int c) {
    if (c != kId) return;
    EditorControl& id = edit(kId);
    id.text = NormalizeIdText(id.text, 0);
    if (id.text.empty()) return;
    if (id.text != kAllCallText) {
        const Long value = ReadNumberText(id.text).value_or(0);
        id.text = IdToText(std::clamp<Long>(value, 0, kAllCallId));
        return;
    }
    if (IsAllCallFree()) {
        SetCallType(kAllCall);
        return;
    }
    SetCallType(kGroupCall);
    // Needed when group call was already selected: SetCallType then returns early and its handler
    // does not clear the ID.
    edit(kId).text.clear();
}

SaveResult ContactEditorModel::SaveItem() {
    CommitItem(kId);
    const std::u16string name = TrimFixedString(control(kName).text);
    const std::u16string& idText = control(kId).text;
    // Comes before the branch that frees the entry, since clearing the name or ID of the last
    // group call would remove it just as a change of type would.
    if (listType() == ListTalkGroups && IsLastGroupCallContact(data(), entryIndex()) &&
        (callType() != kGroupCall || idText.empty() || name.empty())) {
        return SaveResult::Refuse(99006, kCallType);
    }
    if (name.empty() || idText.empty()) {
        work_.Valid = 0;
        Entry() = work_;
        return {SaveResult::Outcome::MadeUnused};
    }
    // The ID is checked together with the call type, so the type selected now takes part in the
    // answer.
    if (!IsIdUnique(data(), entryIndex(), listType(), idText, callType())) return SaveResult::Refuse(99001, kId);
    if (s_.cfg.SameNameMode <= 0 && !IsNameUnique(data(), entryIndex(), listType(), name)) {
        return SaveResult::Refuse(99000, kName);
    }
    // All refusals lie above this line, so a refused save leaves both the copy and the table as
    // they were.
    work_.Code = ReadNumberText(idText).value_or(0);
    SetFixedText(work_.Name, name);
    SetFixedText(work_.City, TrimFixedString(control(kCity).text));
    SetFixedText(work_.CallSign, TrimFixedString(control(kCallSign).text));
    SetFixedText(work_.Prov, TrimFixedString(control(kProv).text));
    SetFixedText(work_.Country, TrimFixedString(control(kCountry).text));
    SetFixedText(work_.Remarks, TrimFixedString(control(kRemarks).text));
    // Position 1 stores 1 for a private call but 2 for a group call; with nothing selected, 0 is
    // stored.
    const int alert = control(kAlert).index;
    work_.Ring = static_cast<Integer>(
        alert >= 0 && alert < static_cast<int>(alertValues_.size()) ? alertValues_[static_cast<std::size_t>(alert)] : 0);
    work_.Call_Type = static_cast<Integer>(callType());
    // The friend mark goes with private calls only, so a change to another type drops it.
    if (work_.Call_Type != kPrivateCall) work_.MyFriend = 0;
    work_.Valid = 1;
    Entry() = work_;
    return {};
}

}  // namespace k230r
