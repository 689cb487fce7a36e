/*
 * Edits a receive group list: a name and the talk groups picked from the used group calls.
 * LoadItem builds both lists from copy_ and the talk group table and reports repeated DMR IDs;
 * SaveItem filters the members again, fills copy_ and assigns it to the entry whole. A list left
 * with no member is stored as unused.
 */
#include "editors/rx_group_editor.h"

#include <algorithm>
#include <unordered_set>

#include "core/model/unique_names.h"
#include "core/text/fixed_text.h"
#include "core/text/numbers.h"
#include "lists/name_lookup.h"

namespace k230r {

namespace {

constexpr MemberPairLayout kRxGroupLayout{21501, 21502, 2, {10103, 10101}, false};
constexpr const char* kListError = "Show Contact List Error";

bool IsGroupCall(const ContactData& c) { return c.Valid > 0 && c.Call_Type == 1; }

// What makes two talk groups the same to the radio: call type and DMR ID.
long long CallKey(const ContactData& c) { return (static_cast<long long>(c.Call_Type) << 32) ^ (c.Code & 0xFFFFFFFFLL); }

// The key counts from 1, so talk group 0 gets N1; the sub-item holds the DMR ID and the same ID
// behind a C.
ListViewItem ContactItem(const DataSet& data, long index) {
    const ContactData& c = data.TalkGroupList[static_cast<std::size_t>(index)];
    const std::string id = FormatInteger(c.Code);
    ListViewItem item;
    item.Key = "N" + FormatInteger(index + 1);
    item.Text = Utf16ToUtf8(TrimFixedString(c.Name));
    item.SubItems[0] = {id, "C" + id};
    return item;
}

}  // namespace

long FindDuplicateContact(const DataSet& data, long index) {
    if (index < 0 || index >= kTalkGroups) return -1;
    const ContactData& own = data.TalkGroupList[static_cast<std::size_t>(index)];
    for (long i = 0; i < kTalkGroups; ++i) {
        const ContactData& c = data.TalkGroupList[static_cast<std::size_t>(i)];
        if (i != index && c.Call_Type == own.Call_Type && c.Code == own.Code) return i;
    }
    return -1;
}

RxGroupEditorModel::RxGroupEditorModel(EditorServices services)
    : MemberListEditorModel(services, kListType, kRxGroupMembers, SelfSort::ByName, SelfSort::ByName, 0,
                            kRxGroupLayout) {
    nameControl_ = addControl({.name = "Text1", .labelName = "Label1", .labelTextId = 21503, .maxLength = 16, .maxBytes = 16});
    load();
}

void RxGroupEditorModel::Report(std::string text) {
    // The first report is kept and later ones are dropped; reported_ is not reset, so loading
    // again adds none.
    if (reported_) return;
    reported_ = true;
    loadNotice_ = std::move(text);
}

void RxGroupEditorModel::LoadItem() {
    copy_ = data().RxGroupLists[static_cast<std::size_t>(entryIndex())];
    const std::string no = Utf16ToUtf8(text(10500));
    const std::string talkGroups = Utf16ToUtf8(text(12005));
    std::vector<ListViewItem> members;
    // Two separate tests: isMember goes by talk group index, shownIds by call type and DMR ID, so
    // the latter also catches two different talk groups with the same ID.
    std::vector<bool> isMember(kTalkGroups, false);
    std::unordered_set<long long> shownIds;
    // A stored count of -3 reads no member, and one that is too large stops at kRxGroupMembers.
    const int count = std::clamp<int>(copy_.G_Count, 0, kRxGroupMembers);
    for (int p = 0; p < count; ++p) {
        const Long c = copy_.ContactID[static_cast<std::size_t>(p)];
        if (GetContactName(data(), c).empty()) continue;
        const ContactData& contact = data().TalkGroupList[static_cast<std::size_t>(c)];
        const Long id = contact.Code;
        if (isMember[static_cast<std::size_t>(c)] || !shownIds.insert(CallKey(contact)).second) {
            // A member stored twice, or two members with one DMR ID.
            const long d = FindDuplicateContact(data(), c);
            std::string report = kListError;
            // d is -1 when one talk group is stored twice and has no twin; then the heading stands
            // alone. Otherwise the numbers count from 1: indexes 3 and 8 are reported as 4 and 9.
            if (d >= 0) {
                report += ":" + FormatInteger(id) + "\r\n" + talkGroups + " " + no + FormatInteger(d + 1) + "," + no +
                          FormatInteger(c + 1);
            }
            Report(std::move(report));
            // A second mention of one index is skipped, but a different talk group with the same
            // ID is still listed.
            if (isMember[static_cast<std::size_t>(c)]) continue;
        }
        isMember[static_cast<std::size_t>(c)] = true;
        members.push_back(ContactItem(data(), c));
    }
    std::vector<ListViewItem> available;
    for (long i = 0; i < kTalkGroups; ++i) {
        const ContactData& contact = data().TalkGroupList[static_cast<std::size_t>(i)];
        if (!IsGroupCall(contact) || isMember[static_cast<std::size_t>(i)]) continue;
        // shownIds already holds the members, so this finds an available talk group that matches a
        // member as well as one that matches another available one. Either way it stays on offer.
        if (!shownIds.insert(CallKey(contact)).second) {
            const long d = FindDuplicateContact(data(), i);
            Report(d < 0 ? std::string(kListError)
                         : std::string(kListError) + ":" + FormatInteger(contact.Code) + "\r\n" + talkGroups + " " + no +
                               "--" + FormatInteger(d + 1) + "  " + no + "--" + FormatInteger(i + 1));
        }
        available.push_back(ContactItem(data(), i));
    }
    pair_.Show(std::move(available), std::move(members));
    edit(kName).text = copy_.Valid <= 0 ? GetDefaultRxGroupListName(data(), entryIndex(), s_.ansi)
                                        : TrimFixedString(copy_.G_Name);
}

SaveResult RxGroupEditorModel::SaveItem() {
    RxGroupListData& entry = data().RxGroupLists[static_cast<std::size_t>(entryIndex())];
    std::vector<long> kept;
    for (long c : pair_.MemberEntries()) {
        // Only a used group call can stay a member.
        if (c >= 0 && c < kTalkGroups && IsGroupCall(data().TalkGroupList[static_cast<std::size_t>(c)])) kept.push_back(c);
    }
    if (pair_.members().Count() > 0) {
        std::u16string name = TrimFixedString(control(kName).text);
        if (name.empty()) name = GetDefaultRxGroupListName(data(), entryIndex(), s_.ansi);
        if (!IsNameUnique(data(), entryIndex(), kListType, name)) return SaveResult::Refuse(99000, kName);
        // LoadItem does not check the call type of members, so members can be shown while none is
        // kept; such a list ends up unused below.
        if (!kept.empty()) {
            copy_.G_Name.assign(name);
            for (std::size_t k = 0; k < copy_.ContactID.size(); ++k) copy_.ContactID[k] = k < kept.size() ? kept[k] : -1;
            copy_.G_Count = static_cast<Integer>(kept.size());
            copy_.Valid = 1;
            entry = copy_;
            return {};
        }
    }
    // No member left: the list is unused, as an emptied one.
    copy_.G_Name.assign(u"");
    copy_.Valid = 0;
    // ContactID keeps its old entries; the count of 0 stops LoadItem from reading them.
    copy_.G_Count = 0;
    entry = copy_;
    return {SaveResult::Outcome::MadeUnused};
}

}  // namespace k230r
