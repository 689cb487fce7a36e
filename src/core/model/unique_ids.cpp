#include "core/model/unique_ids.h"

#include <cstdint>
#include <type_traits>

namespace k230r {

namespace {

std::size_t TableSizeFor(std::size_t keys) {
    std::size_t size = 16;
    while (size < keys * 2) size *= 2;
    return size;
}

// The call type of an entry; radio IDs have none.
template <class Entry>
int CallTypeOf(const Entry& entry) {
    if constexpr (std::is_same_v<Entry, ContactData>) {
        return entry.Call_Type;
    } else {
        return 0;
    }
}

}  // namespace

IdIndex::IdIndex(const DataSet& data, int listType) : listType_(listType) { Fill(data); }

std::uint64_t IdIndex::KeyOf(Long id, int callType) const {
    // 48 bits: kNoKey is out of reach. Callers keep the call type within the 16 bits of the field.
    const auto type = static_cast<std::uint16_t>(listType_ == ListRadioIds ? 0 : callType);
    return std::uint64_t{type} << 32 | static_cast<std::uint32_t>(id);
}

std::size_t IdIndex::Home(std::uint64_t key) const {
    std::uint64_t h = key * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (table_.size() - 1);
}

std::size_t IdIndex::Find(std::uint64_t key) const {
    const std::size_t mask = table_.size() - 1;
    std::size_t at = Home(key);
    while (table_[at].count != 0 && table_[at].key != key) at = (at + 1) & mask;
    return at;
}

void IdIndex::Fill(const DataSet& data) {
    WithNumberedTable(data, listType_, [this](const auto& table) {
        keys_.assign(table.size(), kNoKey);
        std::size_t used = 0;
        for (const auto& entry : table) used += entry.Valid > 0 ? 1 : 0;
        // Room for one more at least: the first add after a build never grows the table.
        table_.assign(TableSizeFor(used + 1), Slot{});
        liveKeys_ = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].Valid > 0) Add(static_cast<long>(i), KeyOf(table[i].Code, CallTypeOf(table[i])));
        }
    });
}

void IdIndex::Rebuild(const DataSet& data) {
    keys_.clear();
    table_.clear();
    liveKeys_ = 0;
    Fill(data);
}

bool IdIndex::IsUnique(Long id, int callType, long ownIndex) const {
    if (keys_.empty()) return true;
    // No entry holds a call type outside its 16-bit field.
    if (listType_ != ListRadioIds && (callType < INT16_MIN || callType > INT16_MAX)) return true;
    const std::uint64_t key = KeyOf(id, callType);
    long others = table_[Find(key)].count;
    if (ownIndex >= 0 && ownIndex < size() && keys_[static_cast<std::size_t>(ownIndex)] == key) --others;
    return others <= 0;
}

void IdIndex::Update(const DataSet& data, long index) {
    if (index < 0 || index >= size()) return;
    WithNumberedTable(data, listType_, [&](const auto& table) {
        const auto& entry = table[static_cast<std::size_t>(index)];
        const std::uint64_t key = entry.Valid > 0 ? KeyOf(entry.Code, CallTypeOf(entry)) : kNoKey;
        if (keys_[static_cast<std::size_t>(index)] == key) return;
        Release(index);
        if (key != kNoKey) Add(index, key);
    });
}

void IdIndex::Add(long index, std::uint64_t key) {
    if ((liveKeys_ + 1) * 2 > table_.size()) Grow();
    Slot& slot = table_[Find(key)];
    if (slot.count == 0) {
        slot.key = key;
        ++liveKeys_;
    }
    ++slot.count;
    keys_[static_cast<std::size_t>(index)] = key;
}

void IdIndex::Release(long index) {
    std::uint64_t& held = keys_[static_cast<std::size_t>(index)];
    if (held == kNoKey) return;
    std::size_t hole = Find(held);
    held = kNoKey;
    if (--table_[hole].count > 0) return;
    --liveKeys_;
    // Backward shift: pull later keys of the probe run into the hole when their home does not lie
    // between the hole and where they sit, so that no search stops short of them.
    const std::size_t mask = table_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; table_[next].count != 0; next = (next + 1) & mask) {
        const std::size_t home = Home(table_[next].key);
        const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (stays) continue;
        table_[hole] = table_[next];
        hole = next;
    }
    table_[hole] = Slot{};
}

void IdIndex::Grow() {
    std::vector<Slot> old(TableSizeFor(liveKeys_ + 1));
    old.swap(table_);
    for (const Slot& slot : old) {
        if (slot.count != 0) table_[Find(slot.key)] = slot;
    }
}

}  // namespace k230r
