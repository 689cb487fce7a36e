#include "siblings/common/packed_area.h"

#include <algorithm>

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
    used.clear();
    const bool whole = WalkPackedArea(area, entries, [&](const ContactData& c) { used.push_back(c); });
    if (!whole) notes.NoteSkipped(section);
    std::stable_sort(used.begin(), used.end(), ByNumber);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (i + 1 < used.size() && used[i + 1].ID == used[i].ID) continue;
        used[kept++] = used[i];
    }
    used.resize(kept);
}

void MarkFriend(std::vector<ContactData>& used, long slot) {
    ContactData key;
    key.ID = static_cast<Long>(slot + 1);
    const auto at = std::lower_bound(used.begin(), used.end(), key, ByNumber);
    if (at != used.end() && at->ID == key.ID) at->MyFriend = 1;
}

}  // namespace k230r
