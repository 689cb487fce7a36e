/*
 * Fills the form's choice lists with pairs of text and stored value, and turns a stored value into
 * the one whose item is to be shown. Names may repeat, so zone items of the same name carry the
 * value of the first such zone, and the Show functions map a stored value the same way; both sides
 * must agree or the stored value would match no item.
 */
#include "settings/form/list_providers.h"

#include <unordered_map>

#include "lists/cell_format.h"
#include "lists/combo_fillers.h"
#include "lists/name_lookup.h"
#include "lists/reference_upkeep.h"

namespace k230r {

namespace {

// The used zones' names as the zone filler gives them, each with the index of the first used zone
// of that name.
std::vector<ComboEntry> ZoneEntries(const DataSet& data, Long base) {
    PlainCombo names;
    FillZoneCombo(data, names);
    std::unordered_map<std::string, Long> first;
    std::vector<ComboEntry> out;
    int k = 0;
    // Walks the used zones in step with the filler's texts, which relies on the filler listing the
    // same zones in the same order. Zones 0 "A", 2 "B" and 5 "A" give the values 0, 2 and 0, or 1,
    // 3 and 1 with base 1.
    for (int z = 0; z < kZones && k < names.Count(); ++z) {
        if (data.ZoneList[static_cast<std::size_t>(z)].Valid <= 0) continue;
        std::string name = names.ListText(k++);
        // try_emplace leaves an existing name alone, so a repeated name gets the index of its
        // first zone.
        const Long index = first.try_emplace(name, z).first->second;
        out.push_back({std::move(name), base + index});
    }
    return out;
}

// The index of the first used zone named like used zone `index`; -1 when `index` is not a used zone.
Long FirstOfName(const DataSet& data, Long index) {
    if (index < 0 || index >= kZones || data.ZoneList[static_cast<std::size_t>(index)].Valid <= 0) return -1;
    const auto& name = data.ZoneList[static_cast<std::size_t>(index)].ZoneName;
    const std::string wanted = FixedTextUtf8(name);
    // Searching below the index is enough: without an earlier namesake the zone is itself the
    // first.
    for (Long z = 0; z < index; ++z) {
        const ZoneData& zone = data.ZoneList[static_cast<std::size_t>(z)];
        if (zone.Valid > 0 && FixedTextUtf8(zone.ZoneName) == wanted) return z;
    }
    return index;
}

}  // namespace

void ProvideZones(const FormContext& context, std::vector<ComboEntry>& items) { items = ZoneEntries(context.data, 0); }

Long ShowZoneIndex(const FormContext& context, Long stored) {
    const Long valid = GetValidZone(context.data, stored);
    return FirstOfName(context.data, valid);
}

void ProvidePriorityZones(const FormContext& context, std::vector<ComboEntry>& items) {
    items.clear();
    items.push_back({context.texts.GetLangText(39006, "OTHER"), 0});
    // Base 1 leaves 0 free for the leading item.
    for (ComboEntry& e : ZoneEntries(context.data, 1)) items.push_back(std::move(e));
}

// Works on zone numbers from 1: if zones 0 and 5 share a name, a stored 6 gives 1. A number out of
// range or of an unused zone gives 0, the leading item.
Long ShowZoneNumber(const FormContext& context, Long stored) {
    if (stored < 1 || stored > kZones) return 0;
    const Long first = FirstOfName(context.data, stored - 1);
    return first < 0 ? 0 : first + 1;
}

void ProvideFmChannels(const FormContext& context, std::vector<ComboEntry>& items) {
    PlainCombo numbers;
    FillFmChannelCombo(context.data, numbers);
    items.clear();
    int k = 0;
    for (int n = 0; n < kFmChannels - 1 && k < numbers.Count(); ++n) {
        // The value is the slot n, not the list position k: with slots 0 and 3 used, the second
        // text carries 3.
        if (context.data.FMChannelList[static_cast<std::size_t>(n)].Valid > 0) items.push_back({numbers.ListText(k++), n});
    }
}

void ProvideRepeaterOffsets(const FormContext& context, std::vector<ComboEntry>& items) {
    items.clear();
    items.push_back({context.texts.GetLangText(39006, "OTHER"), 0});
    for (int i = 0; i < kAutoRepeaterOffsets; ++i) {
        std::string text = FormatOffsetFre(context.data.AutoRepeaterOffsetList[static_cast<std::size_t>(i)]);
        // Offsets without a text are left out but keep their number, so values can have gaps.
        if (!text.empty()) items.push_back({std::move(text), i + 1});
    }
}

Long ShowRepeaterOffset(const FormContext& context, Long stored) {
    if (stored < 1 || stored > kAutoRepeaterOffsets) return 0;
    const auto& list = context.data.AutoRepeaterOffsetList;
    const std::string wanted = FormatOffsetFre(list[static_cast<std::size_t>(stored - 1)]);
    if (wanted.empty()) return 0;
    // Compares the formatted texts, so offsets that read alike all show as the first of them.
    for (int i = 0; i < kAutoRepeaterOffsets; ++i) {
        if (FormatOffsetFre(list[static_cast<std::size_t>(i)]) == wanted) return i + 1;
    }
    return 0;
}

void ProvideRoamingZones(const FormContext& context, std::vector<ComboEntry>& items) {
    PlainCombo names;
    FillRoamZoneCombo(context.data, names, "");
    items.clear();
    for (int k = 0; k < names.Count(); ++k) {
        const std::string name = names.ListText(k);
        // The value comes from looking the name up, so equal names share one value;
        // ShowRoamingZone uses the same lookup and therefore finds a matching item.
        items.push_back({name, static_cast<Long>(FindRoamZoneByName(context.data, Utf8ToUtf16(name), 0))});
    }
}

Long ShowRoamingZone(const FormContext& context, Long stored) {
    const std::u16string name = GetRoamZoneName(context.data, stored, u"");
    // A stored index that yields no name selects nothing.
    if (name.empty()) return -1;
    return FindRoamZoneByName(context.data, name, 0);
}

}  // namespace k230r
