#include "siblings/common/packed_area.h"

#include <algorithm>
#include <cstdint>

#include "files/contact_pack.h"

namespace k230r {

namespace {

bool ByNumber(const ContactData& a, const ContactData& b) { return a.ID < b.ID; }

}  // namespace

bool PackedArea::Next(ContactData& record) {
    if (cut_ || p_ + 1 >= area_.size()) return false;
    std::size_t p = p_;
    if (!GetContacts_Compression(area_, p, record)) {
        cut_ = true;
        return false;
    }
    p_ = p;
    return true;
}

void ReadPackedContacts(std::span<const Byte> area, std::span<ContactData> table, std::string_view section,
                        ImportNotes& notes) {
    const bool whole = WalkPackedArea(area, static_cast<long>(table.size()), [&](const ContactData& c) {
        table[static_cast<std::size_t>(c.ID - 1)] = c;
    });
    if (!whole) notes.NoteSkipped(section);
}

void ReadPackedDatabase(std::span<const Byte> area, long entries, std::vector<ContactData>& used,
                        std::string_view section, ImportNotes& notes) {
    // Room for as many records as the area can hold (12 bytes the shortest), at most the table:
    // one allocation, never grown.
    std::vector<ContactData> records;
    records.reserve(std::min(static_cast<std::size_t>(entries), area.size() / 12));
    const bool whole = WalkPackedArea(area, entries, [&](const ContactData& c) { records.push_back(c); });
    if (!whole) notes.NoteSkipped(section);
    // Writers store the records in slot order; any other order is put right through an index of
    // the slots, never by moving whole records about.
    const bool ordered = std::is_sorted(records.begin(), records.end(),
                                        [](const ContactData& a, const ContactData& b) { return a.ID <= b.ID; });
    if (ordered) {
        used = std::move(records);
        return;
    }
    std::vector<std::int32_t> at(static_cast<std::size_t>(entries), -1);
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto& slot = at[static_cast<std::size_t>(records[i].ID - 1)];
        distinct += slot < 0 ? 1 : 0;
        slot = static_cast<std::int32_t>(i);  // a number stored again: the later record
    }
    used.clear();
    used.reserve(distinct);
    for (const std::int32_t i : at) {
        if (i >= 0) used.push_back(records[static_cast<std::size_t>(i)]);
    }
}

void MarkFriend(std::vector<ContactData>& used, long slot) {
    ContactData key;
    key.ID = static_cast<Long>(slot + 1);
    const auto at = std::lower_bound(used.begin(), used.end(), key, ByNumber);
    if (at != used.end() && at->ID == key.ID) at->MyFriend = 1;
}

}  // namespace k230r
