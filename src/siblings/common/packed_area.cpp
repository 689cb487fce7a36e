#include "siblings/common/packed_area.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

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

StagedDatabase::StagedDatabase(std::span<ContactData> table, std::span<const ContactData> work,
                               std::function<void()> start)
    : table_(table), work_(work), start_(std::move(start)), used_(table.size(), false) {}

void StagedDatabase::Start() {
    if (started_) return;
    started_ = true;
    start_();
}

void StagedDatabase::Store(const ContactData& record) {
    const auto slot = static_cast<std::size_t>(record.ID - 1);
    if (record.ID < 1 || slot >= table_.size()) throw FileReadError("a packed record number outside its table");
    Start();
    table_[slot] = record;
    if (used_[slot]) return;
    used_[slot] = true;
    if (!slots_.empty() && static_cast<std::size_t>(slots_.back()) > slot) ordered_ = false;
    slots_.push_back(static_cast<std::int32_t>(slot));
}

void StagedDatabase::Finish() {
    if (!ordered_) std::sort(slots_.begin(), slots_.end());
    ordered_ = true;
}

void StagedDatabase::MarkFriend(long slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < used_.size() && used_[static_cast<std::size_t>(slot)]) {
        table_[static_cast<std::size_t>(slot)].MyFriend = 1;
    }
}

ContactData StagedDatabase::Take(std::size_t k) {
    const auto slot = static_cast<std::size_t>(slots_[k]);
    ContactData record = table_[slot];
    // Every packed record is used; the tree reader may have cleared the flag in the table already.
    record.Valid = 1;
    table_[slot] = work_[slot];
    table_[slot].Valid = 0;
    return record;
}

void ReadPackedContacts(std::span<const Byte> area, std::span<ContactData> table, std::string_view section,
                        ImportNotes& notes, long records) {
    const bool whole = WalkPackedArea(
        area, static_cast<long>(table.size()),
        [&](const ContactData& c) { table[static_cast<std::size_t>(c.ID - 1)] = c; }, records);
    if (!whole) notes.NoteSkipped(section);
}

long ReadPackedDatabase(std::span<const Byte> area, long entries, std::vector<ContactData>& used,
                        std::string_view section, ImportNotes& notes, long kept, StagedDatabase* staged) {
    if (kept < 0 || kept > entries) kept = entries;
    // The later slots that received a record, made when the first one comes.
    std::vector<bool> past;
    long pastSlots = 0;
    const auto walk = [&](auto keep) {
        const bool whole = WalkPackedArea(area, entries, [&](const ContactData& c) {
            if (c.ID <= kept) return keep(c);
            if (past.empty()) past.resize(static_cast<std::size_t>(entries - kept));
            auto seen = past[static_cast<std::size_t>(c.ID - 1 - kept)];
            if (!seen) ++pastSlots;
            seen = true;
        });
        if (!whole) notes.NoteSkipped(section);
    };
    if (staged != nullptr) {
        // Straight into the staging set: nothing to put in order but the used slots' numbers.
        walk([&](const ContactData& c) { staged->Store(c); });
        staged->Finish();
        return pastSlots;
    }
    // Room for as many records as the area can hold (12 bytes the shortest), at most the slots
    // kept: one allocation, never grown.
    std::vector<ContactData> records;
    records.reserve(std::min(static_cast<std::size_t>(kept), area.size() / 12));
    walk([&](const ContactData& c) { records.push_back(c); });
    // Writers store the records in slot order; any other order is put right through an index of
    // the slots, never by moving whole records about.
    const bool ordered = std::is_sorted(records.begin(), records.end(),
                                        [](const ContactData& a, const ContactData& b) { return a.ID <= b.ID; });
    if (ordered) {
        used = std::move(records);
        return pastSlots;
    }
    used.clear();
    // A number stored again keeps its later record.
    if (records.size() * 16 < static_cast<std::size_t>(kept)) {
        // Few records beside the slots: their index sorted by number is cheaper than a table
        // of every slot.
        std::vector<std::int32_t> order(records.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::int32_t a, std::int32_t b) { return records[static_cast<std::size_t>(a)].ID < records[static_cast<std::size_t>(b)].ID; });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const bool laterSame = i + 1 < order.size() && records[static_cast<std::size_t>(order[i + 1])].ID ==
                                                               records[static_cast<std::size_t>(order[i])].ID;
            if (!laterSame) used.push_back(records[static_cast<std::size_t>(order[i])]);
        }
        return pastSlots;
    }
    std::vector<std::int32_t> at(static_cast<std::size_t>(kept), -1);
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto& slot = at[static_cast<std::size_t>(records[i].ID - 1)];
        distinct += slot < 0 ? 1 : 0;
        slot = static_cast<std::int32_t>(i);
    }
    used.reserve(distinct);
    for (const std::int32_t i : at) {
        if (i >= 0) used.push_back(records[static_cast<std::size_t>(i)]);
    }
    return pastSlots;
}

void MarkFriend(std::vector<ContactData>& used, long slot) {
    ContactData key;
    key.ID = static_cast<Long>(slot + 1);
    const auto at = std::lower_bound(used.begin(), used.end(), key, ByNumber);
    if (at != used.end() && at->ID == key.ID) at->MyFriend = 1;
}

}  // namespace k230r
