/*
 * Turns the lists of a DataSet into what the editors offer: numbered items for the member lists,
 * and text with a value for the combo boxes. Member lists are built in vectors and handed over in
 * one Assign, while combos are filled entry by entry. Scan lists decide what is still available by
 * the number and name shown, zones and roaming zones by record index. Stored member counts and
 * indexes pass through shared bounds checks before a table is read, so a bad one leaves out an
 * entry instead of reading outside the array.
 */
#include "lists/combo_fillers.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "core/text/numbers.h"
#include "lists/signalling_checks.h"

namespace k230r {

namespace {

constexpr Long kNoValue = -1;

// Trims the UTF-16 field first and converts to UTF-8 afterwards. Name comparisons in this code
// work on this result, so a text to be matched against it must be UTF-8 too.
template <std::size_t N>
std::string Trimmed(const FixedText<N>& field) {
    return Utf16ToUtf8(TrimFixedView(field));
}

// Pads with zeros on the left: 7 becomes "0007", while a number above 9999 is printed in full. The
// buffer holds even a 64-bit long with its sign and the ending NUL.
std::string FourDigits(long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%04ld", n);
    return text;
}

// The members among the first `count` entries, each as an index of a table of `size` entries.
std::span<const Integer> Members(Integer count, std::span<const Integer> channels) {
    // The count is stored data, and first() must not be asked for more than the span holds. A
    // negative count therefore gives an empty span, and a count of 300 over 250 places gives all
    // 250.
    return channels.first(static_cast<std::size_t>(std::clamp<long>(count, 0, static_cast<long>(channels.size()))));
}

// The range is tested before the entry is read, so a stored index of -1 or one past the table
// answers false without touching the table.
template <class Table>
bool IsUsedAt(const Table& table, long index, long size) {
    return index >= 0 && index < size && table[static_cast<std::size_t>(index)].Valid > 0;
}

// The used entries 1 to size of a named table, in table order.
template <class Table, class NameOf>
std::vector<ListViewItem> UsedItems(const Table& table, long size, NameOf nameOf) {
    std::vector<ListViewItem> items;
    for (long i = 0; i < size; ++i) {
        const auto& record = table[static_cast<std::size_t>(i)];
        // The table is read by the 0-based index, while the item shows the 1-based number: the
        // record at index 0 becomes item 1.
        if (record.Valid > 0) items.push_back(MakeNumberedItem(i + 1, nameOf(record)));
    }
    return items;
}

// The two record types keep their names in different fields, so the shared templates take the name
// reader as an argument.
const auto kChannelName = [](const ChannelData& c) { return Trimmed(c.Name); };
const auto kRoamChannelName = [](const RoamingChannelData& r) { return Trimmed(r.WCName); };

// What IsListItemAbsent compares: number text and name.
using ItemKey = std::pair<std::string, std::string>;
ItemKey KeyOf(const ListViewItem& item) { return {item.Text, item.SubItems[0].text}; }

// A zone or roaming zone: its used members in member order, and every other used entry.
template <class Table, class NameOf>
void FillMemberLists(const Table& table, long size, NameOf nameOf, MemberList& available, MemberList& members,
                     Integer count, std::span<const Integer> channels) {
    // Membership is marked by index, and marking twice changes nothing, while the item list grows
    // with each used occurrence. Members 4, 4 and 9 with record 9 unused give the items 5 and 5,
    // and number 5 is missing from the available list.
    std::vector<bool> isMember(static_cast<std::size_t>(size), false);
    std::vector<ListViewItem> memberItems;
    for (const Integer m : Members(count, channels)) {
        // This range test stands on its own because the flag is written before IsUsedAt has judged
        // the index, and the vector does not check its subscript.
        if (m >= 0 && m < size) isMember[static_cast<std::size_t>(m)] = true;
        if (IsUsedAt(table, m, size)) memberItems.push_back(MakeNumberedItem(m + 1, nameOf(table[static_cast<std::size_t>(m)])));
    }
    std::vector<ListViewItem> availableItems;
    for (long i = 0; i < size; ++i) {
        if (!isMember[static_cast<std::size_t>(i)] && table[static_cast<std::size_t>(i)].Valid > 0) {
            availableItems.push_back(MakeNumberedItem(i + 1, nameOf(table[static_cast<std::size_t>(i)])));
        }
    }
    members.Assign(std::move(memberItems));
    available.Assign(std::move(availableItems));
}

// Both the shown text and the argument of inUse are the 1-based number. Skipped numbers leave no
// gap in the combo, so with 1 and 3 in use the second entry reads "3": go by the text, not by the
// position.
void AddNumbers(TwoColumnCombo& combo, long count, auto inUse) {
    for (long n = 1; n <= count; ++n) {
        if (inUse(n)) combo.AddEntry(FormatInteger(n), kNoValue);
    }
}

}  // namespace

// ---- Member lists ------------------------------------------------------------------------------

ListViewItem MakeNumberedItem(long n, std::string name) {
    // Number 12 with the name "Alpha" gives key "N12", text "12", sub-item "Alpha" under "C12" and
    // sub-item "0012" under "S12".
    const std::string number = FormatInteger(n);
    ListViewItem item;
    item.Key = "N" + number;
    item.Text = number;
    item.SubItems[0] = {std::move(name), "C" + number};
    item.SubItems[1] = {FourDigits(n), "S" + number};
    return item;
}

bool IsListItemAbsent(const MemberList& list, std::string_view name, std::string_view numberText) {
    // Items are counted from 1, so the loop includes Count(). Number and name must both match: the
    // same number under another name still counts as absent.
    for (int n = 1; n <= list.Count(); ++n) {
        const ListViewItem& item = list.Item(n);
        if (item.Text == numberText && item.SubItems[0].text == name) return false;
    }
    return true;
}

void FillChannelList(const DataSet& data, MemberList& list) {
    list.Assign(UsedItems(data.ChannelList, kMemoryChannels, kChannelName));
}

void FillRoamChannelList(const DataSet& data, MemberList& list) {
    list.Assign(UsedItems(data.RoamingChannelList, kRoamingChannels, kRoamChannelName));
}

void FillAvailChannelList(const DataSet& data, MemberList& available, const MemberList& members) {
    // The members' items once, rather than a walk of the member list per channel.
    std::set<ItemKey> shown;
    for (int n = 1; n <= members.Count(); ++n) shown.insert(KeyOf(members.Item(n)));
    std::vector<ListViewItem> items = UsedItems(data.ChannelList, kMemoryChannels, kChannelName);
    // The comparison uses what the member items show, not record indexes. A channel renamed after
    // its member item was made has a different key and is offered again.
    std::erase_if(items, [&](const ListViewItem& item) { return shown.contains(KeyOf(item)); });
    available.Assign(std::move(items));
}

void FillScanMemberLists(const DataSet& data, MemberList& available, MemberList& members, Integer count,
                         std::span<const Integer> channels) {
    std::set<ItemKey> shown;
    std::vector<ListViewItem> items;
    for (const Integer m : Members(count, channels)) {
        if (!IsUsedAt(data.ChannelList, m, kMemoryChannels)) continue;
        ListViewItem item = MakeNumberedItem(m + 1, kChannelName(data.ChannelList[static_cast<std::size_t>(m)]));
        // The insertion fails for a repeated member, so the first occurrence keeps its place:
        // members 7, 3, 7 give the items 8 and 4. The key is taken before the item is moved from.
        if (shown.insert(KeyOf(item)).second) items.push_back(std::move(item));
    }
    members.Assign(std::move(items));
    // Must follow the Assign above, because the available list is worked out from the items the
    // member list now holds.
    FillAvailChannelList(data, available, members);
}

void FillZoneMemberLists(const DataSet& data, MemberList& available, MemberList& members, Integer count,
                         std::span<const Integer> channels) {
    FillMemberLists(data.ChannelList, kMemoryChannels, kChannelName, available, members, count, channels);
}

void FillRoamZoneMemberLists(const DataSet& data, MemberList& available, MemberList& members, Integer count,
                             std::span<const Integer> channels) {
    FillMemberLists(data.RoamingChannelList, kRoamingChannels, kRoamChannelName, available, members, count, channels);
}

// ---- Combo boxes -------------------------------------------------------------------------------

void FillRadioIdCombo(const DataSet& data, TwoColumnCombo& combo) {
    combo.Clear();
    for (const auto& r : data.RadioIDList) {
        // Unused records leave no gap, so a position in the combo is not a table index: with
        // records 0 and 2 used, the second entry is record 2.
        if (r.Valid > 0) combo.AddEntry(Trimmed(r.Name), kNoValue);
    }
}

void FillZoneCombo(const DataSet& data, TwoColumnCombo& combo) {
    combo.Clear();
    for (const auto& z : data.ZoneList) {
        if (z.Valid > 0) combo.AddEntry(Trimmed(z.ZoneName), kNoValue);
    }
}

void FillScanListCombo(const DataSet& data, const LanguageTexts& texts, TwoColumnCombo& combo) {
    combo.Clear();
    // Added before the loop, so the combo has this entry even when no scan list is used, and the
    // used lists start one place further down.
    combo.AddEntry(texts.GetLangText(20089, "OTHER"), kNoValue);
    for (const auto& s : data.ScanLists) {
        if (s.Valid > 0) combo.AddEntry(Trimmed(s.Name), kNoValue);
    }
}

void FillRxGroupListCombo(const DataSet& data, const LanguageTexts& texts, TwoColumnCombo& combo) {
    combo.Clear();
    combo.AddEntry(texts.GetLangText(20089, "OTHER"), kNoValue);
    for (const auto& g : data.RxGroupLists) {
        if (g.Valid > 0 && g.G_Count > 0) combo.AddEntry(Trimmed(g.G_Name), kNoValue);
    }
}

void FillRoamZoneCombo(const DataSet& data, TwoColumnCombo& combo, std::string_view firstText) {
    combo.Clear();
    // Without a first text the zones start at the top of the combo, so the position of a zone
    // depends on this argument.
    if (!firstText.empty()) combo.AddEntry(firstText, kNoValue);
    for (const auto& z : data.RoamingZoneList) {
        if (z.Valid > 0) combo.AddEntry(Trimmed(z.Name), kNoValue);
    }
}

void FillFmChannelCombo(const DataSet& data, TwoColumnCombo& combo) {
    combo.Clear();
    // The count stops one short of the table, which leaves out its last record. Numbers run from
    // 1, so number n is read at index n - 1.
    AddNumbers(combo, kFmChannels - 1, [&](long n) { return data.FMChannelList[static_cast<std::size_t>(n - 1)].Valid > 0; });
}

void AddDtmfIdItems(const DataSet& data, TwoColumnCombo& combo) {
    // The check takes the 1-based number itself, so no 1 is taken off here as for the FM channels.
    AddNumbers(combo, kDtmfCodes, [&](long n) { return Check_DTMFID(data, n) != 0; });
}

void Add2ToneIdItems(const DataSet& data, TwoColumnCombo& combo) {
    AddNumbers(combo, kTwoToneEncodes, [&](long n) { return Check_2ToneID(data, n) != 0; });
}

void Add5ToneIdItems(const DataSet& data, TwoColumnCombo& combo) {
    AddNumbers(combo, kFiveToneEncodes, [&](long n) { return Check_5ToneID(data, n) != 0; });
}

void FillDtmfIdCombo(const DataSet& data, TwoColumnCombo& combo) {
    combo.Clear();
    AddDtmfIdItems(data, combo);
}

void Fill2ToneIdCombo(const DataSet& data, TwoColumnCombo& combo) {
    combo.Clear();
    Add2ToneIdItems(data, combo);
}

void Fill5ToneIdCombo(const DataSet& data, TwoColumnCombo& combo) {
    combo.Clear();
    Add5ToneIdItems(data, combo);
}

void FillZoneChannelCombo(const DataSet& data, TwoColumnCombo& combo, std::string_view zoneName) {
    combo.Clear();
    combo.AddEntry("VFO", 0);
    // The search ends at the first match, so of two used zones with the same name the later one
    // cannot be reached through this combo.
    const auto zone = std::find_if(data.ZoneList.begin(), data.ZoneList.end(), [&](const ZoneData& z) {
        return z.Valid > 0 && Trimmed(z.ZoneName) == zoneName;
    });
    if (zone == data.ZoneList.end()) return;
    const auto members = Members(zone->CHs, zone->CH_Index);
    for (std::size_t p = 0; p < members.size(); ++p) {
        const Integer m = members[p];
        if (IsUsedAt(data.ChannelList, m, kMemoryChannels)) {
            // The value counts skipped members too. If the second of three members is on an unused
            // channel, the entries carry 1 and 3, so the value still leads back to the right place
            // in CH_Index.
            combo.AddEntry(kChannelName(data.ChannelList[static_cast<std::size_t>(m)]), static_cast<Long>(p + 1));
        }
    }
}

void FillChannelComboByType(const DataSet& data, TwoColumnCombo& combo, int kind, std::string_view firstText,
                            int withVfos) {
    combo.Clear();
    if (!firstText.empty()) combo.AddEntry(firstText, 0);
    // The VFO records lie behind the memory channels in the same table, so a longer loop is all it
    // takes to include them.
    const long last = withVfos > 0 ? kChannels : kMemoryChannels;
    std::vector<ComboEntry> entries;
    entries.reserve(static_cast<std::size_t>(last));
    for (long i = 0; i < last; ++i) {
        const auto& c = data.ChannelList[static_cast<std::size_t>(i)];
        // Only the lowest bit of Type is compared: a Type of 3 belongs to kind 1. A kind above 1
        // matches nothing.
        if (c.Valid <= 0 || (kind >= 0 && (c.Type & 1) != kind)) continue;
        entries.push_back({kChannelName(c), c.ID});
    }
    // Distinct record numbers have one ascending order, which any sort finds. Repeated ones keep
    // the order of the combo's exchange sort, which is not stable.
    std::vector<Long> numbers;
    // A sorted copy of the numbers serves only to find out whether one repeats, which then shows
    // as two equal neighbours. The entries themselves are still in table order at this point.
    numbers.reserve(entries.size());
    for (const ComboEntry& e : entries) numbers.push_back(e.value);
    std::sort(numbers.begin(), numbers.end());
    if (std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end()) {
        std::sort(entries.begin(), entries.end(), [](const ComboEntry& a, const ComboEntry& b) { return a.value < b.value; });
    } else {
        // Do not replace this with a stable sort. Entries 2a, 2b, 1 become 1, 2b, 2a here, because
        // the 1 changes places with 2a; a stable sort would give 1, 2a, 2b.
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                if (entries[i].value > entries[j].value) std::swap(entries[i], entries[j]);
            }
        }
    }
    for (const ComboEntry& e : entries) combo.AddEntry(e.text, e.value);
}

}  // namespace k230r
