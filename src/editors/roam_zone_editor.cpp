/*
 * Edits a roaming zone as a name and a pair of lists, the available roaming channels and the
 * members. Loading also removes repeated members from the stored zone; saving reads the member
 * side back into the zone's index array. An empty name box or an empty member list makes the zone
 * unused.
 */
#include "editors/roam_zone_editor.h"

#include "core/model/member_cleanup.h"
#include "core/model/unique_names.h"
#include "core/text/fixed_text.h"
#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

constexpr MemberPairLayout kRoamZoneLayout{20601, 20602, 2, {10500, 10103}, true};

}  // namespace

RoamZoneEditorModel::RoamZoneEditorModel(EditorServices services)
    : MemberListEditorModel(services, kListType, kRoamingZoneMembers, SelfSort::ByNumber, SelfSort::None, 1,
                            kRoamZoneLayout) {
    nameControl_ = addControl(
        {.name = "TextBox1(0)", .labelName = "Label1(0)", .labelTextId = 20610, .maxLength = 16, .maxBytes = 16, .helpKey = "RoamingZoneName"});
    load();
}

void RoamZoneEditorModel::LoadItem() {
    RoamingZoneData& zone = data().RoamingZoneList[static_cast<std::size_t>(entryIndex())];
    MemberList available;
    MemberList members;
    if (zone.Valid < 1) {
        edit(kName).text = GetDefaultRoamZoneName(data(), entryIndex(), s_.ansi);
        FillRoamChannelList(data(), available);
    } else {
        // The repeats are removed in the stored zone itself, not in a copy. Comparing the counts,
        // say 5 before and 4 after, shows whether opening changed the entry, which then has to be
        // noted as an edit.
        const Integer before = zone.RomaCH_Count;
        RemoveDuplicateItems(zone.RomaCH_Count, zone.RomaCH_Index);
        if (zone.RomaCH_Count != before) NoteEntryEdited(data(), kListType, entryIndex());
        edit(kName).text = TrimFixedString(zone.Name);
        FillRoamZoneMemberLists(data(), available, members, zone.RomaCH_Count, zone.RomaCH_Index);
    }
    pair_.Show(ItemsOf(available), ItemsOf(members));
}

SaveResult RoamZoneEditorModel::SaveItem() {
    RoamingZoneData& zone = data().RoamingZoneList[static_cast<std::size_t>(entryIndex())];
    if (control(kName).text.empty() || pair_.members().Count() == 0) {
        zone.Valid = 0;
        return {SaveResult::Outcome::MadeUnused};
    }
    const std::u16string name = TrimFixedString(control(kName).text);
    if (!IsNameUnique(data(), entryIndex(), kListType, name)) return SaveResult::Refuse(99000, kName);
    SetFixedText(zone.Name, name);
    const std::vector<long> members = pair_.MemberEntries();
    zone.RomaCH_Count = static_cast<Integer>(members.size());
    // Runs over the whole array, so with 3 members slots 0 to 2 are filled and the rest get -1 in
    // place of older members.
    for (std::size_t i = 0; i < zone.RomaCH_Index.size(); ++i) {
        zone.RomaCH_Index[i] = static_cast<Integer>(i < members.size() ? members[i] : -1);
    }
    zone.Valid = 1;
    return {};
}

}  // namespace k230r
