/*
 * Edits one zone directly in the data set, without a working copy. Loading fills the member pair
 * and the combos a_ and b_, which hold each side's channel as its index plus one; ShowSides
 * mirrors them into the controls. Moving members refills both combos, and saving turns their
 * values back into channel indexes.
 */
#include "editors/zone_editor.h"

#include "core/model/member_cleanup.h"
#include "core/model/unique_names.h"
#include "core/text/fixed_text.h"
#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

constexpr MemberPairLayout kZoneLayout{20201, 20202, 2, {10500, 10103}, true, "AvailableChannels", "ZoneChannelMember"};

// The combo entry for a stored channel: channel 4 gives its name and value 5. An index outside the
// channel list gets an empty name, so the list is not read out of bounds.
ComboEntry StoredSide(const DataSet& data, Integer channel) {
    std::string name;
    if (channel >= 0 && channel < kMemoryChannels) {
        name = Utf16ToUtf8(TrimFixedString(data.ChannelList[static_cast<std::size_t>(channel)].Name));
    }
    return {name, static_cast<Long>(channel) + 1};
}

}  // namespace

ZoneEditorModel::ZoneEditorModel(EditorServices services)
    : MemberListEditorModel(services, kListType, kZoneMembers, SelfSort::ByNumber, SelfSort::None, 1, kZoneLayout) {
    nameControl_ = addControl(
        {.name = "TextBox1(1)", .labelName = "Label1(1)", .labelTextId = 20211, .maxLength = 16, .maxBytes = 16, .helpKey = "ZoneName"});
    addControl({.kind = ControlKind::Check, .name = "Check1", .labelName = "Check1", .labelTextId = 20230, .helpKey = "Zone Hide"});
    addControl({.kind = ControlKind::Choice, .name = "ComboBox1(1)", .labelName = "Label2(1)", .labelTextId = 20221, .helpKey = "AChannel"});
    addControl({.kind = ControlKind::Choice, .name = "ComboBox1(2)", .labelName = "Label2(2)", .labelTextId = 20222, .helpKey = "BChannel"});
    load();
}

void ZoneEditorModel::LoadItem() {
    ZoneData& zone = data().ZoneList[static_cast<std::size_t>(entryIndex())];
    edit(kHide).index = zone.ZoneHide != 0 ? 1 : 0;
    // Cleared first, because the branch for an unused zone returns without refilling them and
    // would otherwise show the sides of the zone before.
    a_.Clear();
    b_.Clear();
    if (zone.Valid < 1) {
        edit(kName).text = GetDefaultZoneName(data(), entryIndex(), s_.ansi);
        MemberList all;
        FillChannelList(data(), all);
        pair_.Show(ItemsOf(all), {});
        ShowSides();
        return;
    }
    const Integer before = zone.CHs;
    // Works on the stored zone itself, so loading alone can change the data. The count tells
    // whether a duplicate was dropped, and only then is the entry noted as edited.
    RemoveDuplicateItems(zone.CHs, zone.CH_Index);
    if (zone.CHs != before) NoteEntryEdited(data(), kListType, entryIndex());
    edit(kName).text = TrimFixedString(zone.ZoneName);
    MemberList available;
    MemberList members;
    FillZoneMemberLists(data(), available, members, zone.CHs, zone.CH_Index);
    pair_.Show(ItemsOf(available), ItemsOf(members));
    // Needs the pair already shown, since the sides are filled from its members.
    FillComboFromListView(pair_.members(), a_, StoredSide(data(), zone.CurWorkCH), {});
    FillComboFromListView(pair_.members(), b_, StoredSide(data(), zone.CurWorkCH_Sub), {});
    ShowSides();
}

void ZoneEditorModel::ShowSides() {
    for (const auto& [c, combo] : {std::pair<int, const PlainCombo*>{kA, &a_}, {kB, &b_}}) {
        EditorControl& list = edit(c);
        list.items.clear();
        for (const ComboEntry& entry : combo->Entries()) list.items.push_back(Utf8ToUtf16(entry.text));
        list.index = combo->CurrentIndex();
    }
}

void ZoneEditorModel::ChoiceItem(int c) {
    if (c == kA) a_.SetCurrentIndex(control(kA).index);
    if (c == kB) b_.SetCurrentIndex(control(kB).index);
}

void ZoneEditorModel::MembersMoved() {
    // Both choices are read before either combo is refilled. B is refilled first against A's old
    // choice, then A against the choice B has after its refill, so the order matters.
    const ComboEntry a = GetComboEntry(a_);
    const ComboEntry b = GetComboEntry(b_);
    FillComboFromListView(pair_.members(), b_, b, a);
    FillComboFromListView(pair_.members(), a_, a, GetComboEntry(b_));
    ShowSides();
}

SaveResult ZoneEditorModel::SaveItem() {
    ZoneData& zone = data().ZoneList[static_cast<std::size_t>(entryIndex())];
    // Only Valid is cleared here; the rest of the stored zone stays as it was.
    if (control(kName).text.empty() || pair_.members().Count() == 0) {
        zone.Valid = 0;
        return {SaveResult::Outcome::MadeUnused};
    }
    const std::u16string name = TrimFixedString(control(kName).text);
    // Must come before the first write below, since the zone is changed in place and a refusal
    // could not take it back.
    if (!IsNameUnique(data(), entryIndex(), kListType, name)) return SaveResult::Refuse(99000, kName);
    zone.ZoneHide = static_cast<Byte>(control(kHide).index != 0 ? 1 : 0);
    SetFixedText(zone.ZoneName, name);
    const std::vector<long> members = pair_.MemberEntries();
    zone.CHs = static_cast<Integer>(members.size());
    for (std::size_t i = 0; i < zone.CH_Index.size(); ++i) {
        zone.CH_Index[i] = static_cast<Integer>(i < members.size() ? members[i] : -1);
    }
    // Undoes the plus one of StoredSide: value 5 is channel 4. A value below 1 names no channel
    // and is stored as 0.
    const auto side = [](const PlainCombo& combo) {
        const ComboEntry chosen = GetComboEntry(combo);
        return static_cast<Integer>(chosen.value >= 1 ? chosen.value - 1 : 0);
    };
    zone.CurWorkCH = side(a_);
    zone.CurWorkCH_Sub = side(b_);
    zone.Valid = 1;
    return {};
}

}  // namespace k230r
