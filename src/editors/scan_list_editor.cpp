/*
 * Edits one scan list. Loading copies the entry into copy_ and its settings into settings_, then
 * fills the member pair, the two priority combos and the controls from those. The priority mode
 * decides which revert rows are offered and which priority boxes are enabled, and a change of
 * members rebuilds the priority combos. Saving gathers the controls into the copy and writes that
 * over the entry in one assignment, so the data set sees nothing of an edit before then.
 */
#include "editors/scan_list_editor.h"

#include <algorithm>
#include <array>

#include "core/model/unique_names.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

constexpr MemberPairLayout kScanLayout{20302, 20303, 2, {10500, 10103}, true, "AvailableChannels", "ScanChannelMember"};

// The revert rows each priority mode offers, in row order.
constexpr std::array<std::array<int, 8>, 4> kRevertRowsOfMode{{
    {0, 1, 4, 5, -1, -1, -1, -1},
    {0, 1, 2, 4, 5, 6, -1, -1},
    {0, 1, 3, 4, 5, 7, -1, -1},
    {0, 1, 2, 3, 4, 5, 6, 7},
}};

// Counts in tenths: TimeItems(5, 50) gives 46 texts, from 0.5 to 5.0. Index 0 stands for `first`,
// so loading subtracts `first` from the stored value and saving adds it back.
std::vector<std::u16string> TimeItems(int first, int last) {
    std::vector<std::u16string> items;
    for (int i = first; i <= last; ++i) items.push_back(Utf8ToUtf16(FormatFixed(i * 0.1, 1)));
    return items;
}

// The list index of a stored time. With 5 to 50, a stored 20 gives index 15, while 60 or 3 is out
// of range and gives 0, the first item.
int InRange(int value, int first, int last) { return value >= first && value <= last ? value - first : 0; }

}  // namespace

ScanListEditorModel::ScanListEditorModel(EditorServices services)
    : MemberListEditorModel(services, kListType, kScanMembers, SelfSort::None, SelfSort::None, 1, kScanLayout) {
    // The controls must be added in the order of the Control enum, whose values are used as their
    // indexes.
    nameControl_ =
        addControl({.name = "Text1", .labelName = "Label2", .labelTextId = 20301, .maxLength = 16, .maxBytes = 16, .helpKey = "ScanListName"});
    const std::u16string priority = text(2403);
    const auto choice = [](const char* name, const char* label, long id, const char* helpKey,
                           std::vector<std::u16string> items = {}) {
        return EditorControl{.kind = ControlKind::Choice,
                             .name = name,
                             .labelName = label,
                             .labelTextId = id,
                             .helpKey = helpKey,
                             .items = std::move(items)};
    };
    addControl(choice("ComboBox1(1)", "Label1(1)", 2403, "PriorityChannelSelect",
                      {text(2430), priority + u"1", priority + u"2", priority + u"1 + " + priority + u"2"}));
    // The priority and revert lists start without items, since theirs depend on the members and on
    // the mode.
    addControl(choice("ComboBox1(2)", "Label1(2)", 2404, "PriorityChannel1"));
    addControl(choice("ComboBox1(3)", "Label1(3)", 2405, "PriorityChannel2"));
    addControl(choice("ComboBox1(4)", "Label1(4)", 2406, "RevertChannel"));
    addControl(choice("ComboBox1(5)", "Label1(5)", 2407, "LookBackTimeA", TimeItems(5, 50)));
    addControl(choice("ComboBox1(6)", "Label1(6)", 2408, "LookBackTimeB", TimeItems(5, 50)));
    addControl(choice("ComboBox1(7)", "Label1(7)", 2409, "DropoutDelayTime", TimeItems(1, 50)));
    addControl(choice("ComboBox1(8)", "Label1(8)", 2410, "DwellTime", TimeItems(1, 50)));
    load();
}

void ScanListEditorModel::LoadItem() {
    copy_ = data().ScanLists[static_cast<std::size_t>(entryIndex())];
    settings_ = copy_.ScanSet;
    MemberList available;
    MemberList members;
    // An unused entry gets a default name and none of its stored members, but its settings block
    // is still taken as stored.
    if (copy_.Valid <= 0) {
        FillAvailChannelList(data(), available, members);
        edit(kName).text = GetDefaultScanListName(data(), entryIndex(), s_.ansi);
    } else {
        edit(kName).text = TrimFixedString(copy_.Name);
        FillScanMemberLists(data(), available, members, copy_.CHs, copy_.CH_Index);
    }
    pair_.Show(ItemsOf(available), ItemsOf(members));
    // Reads the members from pair_, so the pair must have been filled first.
    FillPriorityChannelLists();
    EnableFrame(true);
    ShowScanSettings();
}

// The loop starts at kMode, so the name box stays enabled and a name can be typed to turn the rest
// on again. It enables both priority boxes, which InitRevertList then narrows to those the mode
// uses.
void ScanListEditorModel::EnableFrame(bool on) {
    pairEnabled_ = on;
    for (int c = kMode; c < controlCount(); ++c) edit(c).enabled = on;
    if (on) InitRevertList();
}

void ScanListEditorModel::ShowScanSettings() {
    // A stored mode above 3 has no row in the revert table and is shown as mode 0. The index must
    // be set before ModeChanged, which reads the mode from the control.
    edit(kMode).index = settings_.Scn_PriorityCh <= 3 ? settings_.Scn_PriorityCh : 0;
    ModeChanged();
    const auto showPriority = [&](PlainCombo& combo, Integer value) {
        SelectComboByTextValue(combo, Utf16ToUtf8(GetScanChannelText(data(), s_.texts, value, text(2430))), value);
    };
    showPriority(priority1_, settings_.Scn_PriorityCH1);
    showPriority(priority2_, settings_.Scn_PriorityCH2);
    ShowPriorityLists();
    edit(kLookBackA).index = InRange(settings_.Scn_LookBackTimeA, 5, 50);
    edit(kLookBackB).index = InRange(settings_.Scn_LookBackTimeB, 5, 50);
    edit(kDropout).index = InRange(settings_.Scn_DropoutDelay, 1, 50);
    edit(kDwell).index = InRange(settings_.Scn_DwellTime, 1, 50);
}

void ScanListEditorModel::InitRevertList() {
    // The clamp keeps the table lookup in bounds, also when nothing is chosen and the index is -1.
    const int mode = std::clamp(control(kMode).index, 0, 3);
    revertRows_.clear();
    EditorControl& revert = edit(kRevert);
    revert.items.clear();
    const std::u16string priority = text(2403);
    // The position of each text is the row number used in kRevertRowsOfMode and stored in
    // Scn_RevertCh, so the order here must not change.
    const std::array<std::u16string, 8> rows{
        text(2432),           text(2432) + u" + " + text(2433), priority + u"1", priority + u"2", text(2434),
        text(2435),           priority + u"1 + " + text(2433),  priority + u"2 + " + text(2433),
    };
    // Each mode offers rows 0 and 1 at least, so revertRows_ is never empty afterwards and
    // ModeChanged can fall back to index 0.
    for (int row : kRevertRowsOfMode[static_cast<std::size_t>(mode)]) {
        if (row < 0) break;
        revertRows_.push_back(row);
        revert.items.push_back(rows[static_cast<std::size_t>(row)]);
    }
    // While an empty name has turned the frame off, the priority boxes must stay off whatever the
    // mode. Otherwise mode 1 opens the first, mode 2 the second, mode 3 both and mode 0 neither.
    if (pairEnabled_) {
        edit(kPriority1).enabled = mode == 1 || mode == 3;
        edit(kPriority2).enabled = mode == 2 || mode == 3;
    }
}

// The revert list shows the copy's revert row when the mode offers it, else row 0, and the copy
// follows what it shows.
void ScanListEditorModel::ModeChanged() {
    InitRevertList();
    // The stored value is a row number, not a list position: in mode 1 the rows are 0, 1, 2, 4, 5,
    // 6, so row 5 is found at index 4. Row 3 is not offered there, so index 0 is shown and the
    // copy's 3 is replaced by 0; going back to mode 3 does not bring it back.
    const auto at = std::find(revertRows_.begin(), revertRows_.end(), static_cast<int>(settings_.Scn_RevertCh));
    edit(kRevert).index = at == revertRows_.end() ? 0 : static_cast<int>(at - revertRows_.begin());
    settings_.Scn_RevertCh = static_cast<Byte>(revertRows_[static_cast<std::size_t>(control(kRevert).index)]);
}

void ScanListEditorModel::ChoiceItem(int c) {
    if (c == kMode) ModeChanged();
    if (c == kRevert) settings_.Scn_RevertCh = static_cast<Byte>(revertRows_.at(static_cast<std::size_t>(control(kRevert).index)));
    if (c == kPriority1) priority1_.SetCurrentIndex(control(kPriority1).index);
    if (c == kPriority2) priority2_.SetCurrentIndex(control(kPriority2).index);
}

// Acts only when the name turns from filled to empty or back. Without the pairEnabled_ test each
// keystroke would run ShowScanSettings and undo mode and time choices not yet saved.
void ScanListEditorModel::TextItem(int c) {
    if (c != kName) return;
    const bool empty = TrimFixedString(control(kName).text).empty();
    if (empty && pairEnabled_) {
        EnableFrame(false);
    } else if (!empty && !pairEnabled_) {
        EnableFrame(true);
        ShowScanSettings();
    }
}

// A default name put into the emptied box turns the rest on again, as typing one does.
void ScanListEditorModel::FocusItem(int c) {
    ItemEditorModel::FocusItem(c);
    TextItem(c);
}

// Values 0 and 1 belong to the two fixed rows, so a member's entry number is raised by 2: entry 0
// gets value 2. Both combos hold the same rows.
void ScanListEditorModel::FillPriorityChannelLists() {
    priority1_.Clear();
    priority1_.AddEntry(Utf16ToUtf8(text(2430)), 0);
    priority1_.AddEntry(Utf16ToUtf8(text(10320)), 1);
    const MemberList& members = pair_.members();
    for (int n = 1; n <= members.Count(); ++n) {
        priority1_.AddEntry(members.Item(n).SubItems[0].text, ItemEntry(members.Item(n)) + 2);
    }
    CopyComboList(priority1_, priority2_);
}

void ScanListEditorModel::RefreshPriorityChannelLists() {
    // Both choices must be read before the refill, which clears the combos, and are then looked up
    // again by text and value.
    const ComboEntry one = GetComboEntry(priority1_);
    const ComboEntry two = GetComboEntry(priority2_);
    FillPriorityChannelLists();
    SelectComboByTextValue(priority1_, one.text, one.value);
    SelectComboByTextValue(priority2_, two.text, two.value);
    ShowPriorityLists();
}

// The combos hold the values, the controls only texts and an index, so this must run after each
// refill or selection made in code.
void ScanListEditorModel::ShowPriorityLists() {
    for (const auto& [c, combo] : {std::pair<int, const PlainCombo*>{kPriority1, &priority1_}, {kPriority2, &priority2_}}) {
        EditorControl& list = edit(c);
        list.items.clear();
        for (const ComboEntry& entry : combo->Entries()) list.items.push_back(Utf8ToUtf16(entry.text));
        list.index = combo->CurrentIndex();
    }
}

void ScanListEditorModel::MembersMoved() { RefreshPriorityChannelLists(); }

SaveResult ScanListEditorModel::SaveItem() {
    const std::u16string name = TrimFixedString(control(kName).text);
    ScanListData& entry = data().ScanLists[static_cast<std::size_t>(entryIndex())];
    // Without a name or members the entry becomes unused. It is written from copy_ as last loaded
    // or saved, so the settings on screen are not carried into it.
    if (name.empty() || pair_.members().Count() == 0) {
        copy_.Valid = 0;
        entry = copy_;
        return {SaveResult::Outcome::MadeUnused};
    }
    // Checked before copy_ or settings_ is changed, so a refusal leaves both and the entry as they
    // were.
    if (!IsNameUnique(data(), entryIndex(), kListType, name)) return SaveResult::Refuse(99000, kName);
    SetFixedText(copy_.Name, name);
    settings_.Scn_PriorityCh = static_cast<Byte>(std::clamp(control(kMode).index, 0, 3));
    settings_.Scn_PriorityCH1 = GetComboItemValue(priority1_, 0);
    settings_.Scn_PriorityCH2 = GetComboItemValue(priority2_, 0);
    const int revert = control(kRevert).index;
    settings_.Scn_RevertCh =
        static_cast<Byte>(revert >= 0 && revert < static_cast<int>(revertRows_.size()) ? revertRows_[static_cast<std::size_t>(revert)] : 0);
    // The reverse of InRange: index 15 is stored as 20. With nothing chosen, -1 is raised to 0 and
    // the shortest time is stored.
    settings_.Scn_LookBackTimeA = static_cast<Byte>(std::max(control(kLookBackA).index, 0) + 5);
    settings_.Scn_LookBackTimeB = static_cast<Byte>(std::max(control(kLookBackB).index, 0) + 5);
    settings_.Scn_DropoutDelay = static_cast<Byte>(std::max(control(kDropout).index, 0) + 1);
    settings_.Scn_DwellTime = static_cast<Byte>(std::max(control(kDwell).index, 0) + 1);
    copy_.ScanSet = settings_;
    const std::vector<long> members = pair_.MemberEntries();
    copy_.CHs = static_cast<Integer>(members.size());
    // Runs over all slots, so those past the last member get -1 and keep no channel from a longer
    // list.
    for (std::size_t i = 0; i < copy_.CH_Index.size(); ++i) {
        copy_.CH_Index[i] = static_cast<Integer>(i < members.size() ? members[i] : -1);
    }
    copy_.Valid = 1;
    entry = copy_;
    return {};
}

}  // namespace k230r
