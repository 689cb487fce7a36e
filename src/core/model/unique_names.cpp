#include "core/model/unique_names.h"

#include "core/model/unique_ids.h"
#include "core/text/ascii_case.h"

#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>

namespace k230r {

namespace {


bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The numeric test the counter applies to a name's tail: blanks around it, an optional sign
// (blanks may follow it), then digits with at most one decimal point, at least one digit.
// " 7", "-1", "1.5" and "12" are numbers; "", "a1", "1a", "." and "1.2.3" are not.
bool IsNumericText(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        text.remove_prefix(1);
        while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    }
    bool digit = false;
    bool point = false;
    for (const char16_t c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Bytes of the text in the ANSI code page. Every supported code page keeps ASCII at one byte.
long long AnsiByteCount(const CodePageConverter& ansi, std::u16string_view text) {
    if (IsAsciiText(text)) {
        return static_cast<long long>(text.size());
    }
    return static_cast<long long>(ansi.Encode(text).size());
}

// The decimal digits of a positive counter, written into the end of the buffer.
std::u16string_view DecimalText(long long value, std::array<char16_t, 20>& buffer) {
    std::size_t at = buffer.size();
    do {
        buffer[--at] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && at > 0);
    return {buffer.data() + at, buffer.size() - at};
}

// FNV-1a over the code units, then mixed so that the low bits the table uses depend on all of
// them.
std::uint64_t HashName(std::u16string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char16_t c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

std::size_t TableSizeFor(std::size_t names) {
    std::size_t size = 16;
    while (size < names * 2) size *= 2;
    return size;
}

// One pass of the counter: the candidate after `candidate` (counter `counter`, `digits` digits).
// The filler digit is appended when the name is shorter than the counter or its tail is no
// number, so that the counter overwrites the filler rather than the name; an overlong name loses
// its first character; then the counter's decimal text replaces the last `digits` characters.
void NextCandidate(std::u16string& candidate, long long& counter, int& digits, int maxBytes,
                   const CodePageConverter& ansi) {
    const char16_t filler = digits == 1 ? u'1' : u'0';
    const auto k = static_cast<std::size_t>(digits);
    if (candidate.size() < k) candidate.push_back(filler);
    const std::size_t tail = std::min(candidate.size(), k);
    if (!IsNumericText(std::u16string_view(candidate).substr(candidate.size() - tail))) candidate.push_back(filler);
    if (AnsiByteCount(ansi, candidate) > maxBytes) candidate.erase(0, 1);
    ++counter;
    std::array<char16_t, 20> buffer;
    const std::u16string_view number = DecimalText(counter, buffer);
    if (number.size() > k) digits = static_cast<int>(number.size());
    const std::size_t keep = candidate.size() > static_cast<std::size_t>(digits)
                                 ? candidate.size() - static_cast<std::size_t>(digits)
                                 : 0;
    candidate.resize(keep);
    candidate += number;
}

}  // namespace

// ---- NameIndex ---------------------------------------------------------------------------------

NameIndex::NameIndex(const DataSet& data, int listType) : listType_(listType) {
    SetUpDefaultCounters();
    Fill(data);
}

void NameIndex::Rebuild(const DataSet& data) {
    arena_.clear();
    deadUnits_ = 0;
    slots_.clear();
    freeSlots_.clear();
    liveNames_ = 0;
    holders_.clear();
    chain_ = ChainCache{};
    counters_.names = 0;
    counters_.highest = 0;
    Fill(data);
}

void NameIndex::SetUpDefaultCounters() {
    const DefaultNameRule rule = GetDefaultNameRule(listType_);
    // The first name with a counter, as the walk makes it. A base of plain ASCII gives names of
    // plain ASCII, which are as many bytes as characters in every code page.
    std::u16string first(rule.base);
    if (first.empty() || !IsAsciiText(first)) return;
    static const CodePageConverter ascii(kCodePageWestern);
    long long counter = 0;
    int digits = 1;
    NextCandidate(first, counter, digits, rule.maxBytes, ascii);
    // The form holds while the names fit the limit (no character is dropped from the front) and
    // the prefix holds no digit (the counter is then the name's trailing digits).
    if (counter != 1 || digits != 1 || first.size() < 2 || first.back() != u'1' ||
        static_cast<long long>(first.size()) > rule.maxBytes ||
        std::any_of(first.begin(), first.end() - 1, IsDigit)) {
        return;
    }
    counters_.on = true;
    counters_.base = std::u16string(rule.base);
    counters_.maxBytes = rule.maxBytes;
    counters_.prefix = first.substr(0, first.size() - 1);
}

long long NameIndex::DefaultCounterOf(std::u16string_view trimmed) const {
    const std::size_t length = counters_.prefix.size() + 1;
    if (!counters_.on || trimmed.size() != length || !IsDigit(trimmed.back())) return 0;
    std::size_t digits = 0;
    while (digits < length && IsDigit(trimmed[length - 1 - digits])) ++digits;
    // At least one character of the prefix stays; no leading zero; counters well within range.
    if (digits >= length || digits > 15 || trimmed[length - digits] == u'0') return 0;
    if (trimmed.substr(0, length - digits) != std::u16string_view(counters_.prefix).substr(0, length - digits)) return 0;
    long long counter = 0;
    for (std::size_t k = length - digits; k < length; ++k) counter = counter * 10 + (trimmed[k] - u'0');
    return counter;
}

std::u16string NameIndex::DefaultNameWith(long long counter) const {
    std::array<char16_t, 20> buffer;
    const std::u16string_view number = DecimalText(counter, buffer);
    std::u16string name = counters_.prefix.substr(0, counters_.prefix.size() + 1 - number.size());
    name += number;
    return name;
}

std::u16string NameIndex::NextDefaultName(std::u16string_view start, int maxBytes, long ownIndex) const {
    if (!counters_.on || start != counters_.base || maxBytes != counters_.maxBytes) return {};
    // A gap among the counters (or a highest one that went): only the walk finds the first free one.
    if (counters_.names != counters_.highest) return {};
    // Every counter up to the highest is taken. The walk stops at the first one whose only
    // holder is the entry being named, else at the one after the highest.
    if (ownIndex >= 0 && ownIndex < size()) {
        if (const std::int32_t own = holders_[static_cast<std::size_t>(ownIndex)];
            own != kNone && slots_[static_cast<std::size_t>(own)].count == 1) {
            if (const long long counter = DefaultCounterOf(Text(slots_[static_cast<std::size_t>(own)])); counter > 0) {
                return DefaultNameWith(counter);
            }
        }
    }
    const long long next = counters_.highest + 1;
    std::array<char16_t, 20> buffer;
    if (DecimalText(next, buffer).size() >= counters_.prefix.size() + 1) return {};
    return DefaultNameWith(next);
}

void NameIndex::Fill(const DataSet& data) {
    WithNamedTable(data, listType_, [this](const auto& table, auto field) {
        holders_.assign(table.size(), kNone);
        std::size_t used = 0;
        for (const auto& entry : table) used += entry.Valid > 0 ? 1 : 0;
        // Room for the names of half as many again: the adds that follow a build (a new contact
        // in a full database) then move no memory, and the arena never moves while it is filled.
        using Field = std::remove_cvref_t<decltype(table[0].*field)>;
        const std::size_t room = used + used / 2 + 16;
        slots_.reserve(room);
        arena_.reserve(room * Field::Length);
        table_.assign(TableSizeFor(used + 1), kNone);
        // In blocks: the names of a block are hashed and the places they go to asked for first,
        // so that the memory of a large table is fetched for many names at once.
        constexpr std::size_t kBlock = 16;
        struct Pending {
            long index;
            std::u16string_view name;
            std::uint64_t hash;
        };
        Pending pending[kBlock];
        const std::size_t mask = table_.size() - 1;
        for (std::size_t first = 0; first < table.size(); first += kBlock) {
            std::size_t count = 0;
            for (std::size_t i = first; i < std::min(first + kBlock, table.size()); ++i) {
                if (table[i].Valid <= 0) continue;
                const std::u16string_view name = TrimFixedView((table[i].*field).view());
                const std::uint64_t hash = HashName(name);
                __builtin_prefetch(&table_[hash & mask]);
                pending[count++] = {static_cast<long>(i), name, hash};
            }
            for (std::size_t k = 0; k < count; ++k) AddHashed(pending[k].index, pending[k].name, pending[k].hash);
        }
    });
}

std::int32_t NameIndex::Find(std::u16string_view trimmed, std::uint64_t hash) const {
    if (table_.empty()) return kNone;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::int32_t slot = table_[at];
        if (slot == kNone) return kNone;
        const NameSlot& name = slots_[static_cast<std::size_t>(slot)];
        if (name.hash == hash && Text(name) == trimmed) return slot;
    }
}

void NameIndex::Prefetch(std::uint64_t hash) const {
    if (!table_.empty()) __builtin_prefetch(&table_[hash & (table_.size() - 1)]);
}

bool NameIndex::IsFree(std::int32_t slot, long ownIndex) const {
    if (slot == kNone) return true;
    long others = slots_[static_cast<std::size_t>(slot)].count;
    if (ownIndex >= 0 && ownIndex < size() && holders_[static_cast<std::size_t>(ownIndex)] == slot) --others;
    return others <= 0;
}

std::int32_t NameIndex::Insert(std::u16string_view trimmed, std::uint64_t hash) {
    if ((liveNames_ + 1) * 2 > table_.size()) Grow();
    std::int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::int32_t>(slots_.size());
        slots_.emplace_back();
    }
    NameSlot& name = slots_[static_cast<std::size_t>(slot)];
    name = NameSlot{};
    name.offset = static_cast<std::uint32_t>(arena_.size());
    name.length = static_cast<std::uint32_t>(trimmed.size());
    name.hash = hash;
    arena_.append(trimmed);
    const std::size_t mask = table_.size() - 1;
    std::size_t at = hash & mask;
    while (table_[at] != kNone) at = (at + 1) & mask;
    table_[at] = slot;
    ++liveNames_;
    if (const long long counter = DefaultCounterOf(trimmed); counter > 0) {
        ++counters_.names;
        counters_.highest = std::max(counters_.highest, counter);
    }
    return slot;
}

void NameIndex::Erase(std::int32_t slot) {
    NameSlot& name = slots_[static_cast<std::size_t>(slot)];
    // The highest counter stays as it is: the counts then differ, and the walk runs again.
    if (DefaultCounterOf(Text(name)) > 0) --counters_.names;
    const std::size_t mask = table_.size() - 1;
    std::size_t hole = name.hash & mask;
    while (table_[hole] != slot) hole = (hole + 1) & mask;
    // Backward shift: pull later names of the probe run into the hole when their home position
    // does not lie between the hole and where they sit, so that no search stops short of them.
    for (std::size_t next = (hole + 1) & mask; table_[next] != kNone; next = (next + 1) & mask) {
        const std::size_t home = slots_[static_cast<std::size_t>(table_[next])].hash & mask;
        const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (stays) continue;
        table_[hole] = table_[next];
        hole = next;
    }
    table_[hole] = kNone;
    deadUnits_ += name.length;
    name.count = 0;
    freeSlots_.push_back(slot);
    --liveNames_;
    // Names replaced one after another in a long batch would otherwise pile up in the arena.
    if (deadUnits_ > 4096 && deadUnits_ > arena_.size() / 2) CompactArena();
}

void NameIndex::Grow() {
    std::vector<std::int32_t> old(TableSizeFor(liveNames_ + 1), kNone);
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    for (const std::int32_t slot : old) {
        if (slot == kNone) continue;
        std::size_t at = slots_[static_cast<std::size_t>(slot)].hash & mask;
        while (table_[at] != kNone) at = (at + 1) & mask;
        table_[at] = slot;
    }
}

void NameIndex::CompactArena() {
    std::u16string packed;
    packed.reserve(arena_.capacity());
    for (const std::int32_t slot : table_) {
        if (slot == kNone) continue;
        NameSlot& name = slots_[static_cast<std::size_t>(slot)];
        const std::size_t offset = packed.size();
        packed.append(Text(name));
        name.offset = static_cast<std::uint32_t>(offset);
    }
    arena_.swap(packed);
    deadUnits_ = 0;
}

bool NameIndex::IsUnique(std::u16string_view name, long ownIndex) const {
    if (holders_.empty()) return true;
    const std::u16string_view trimmed = TrimFixedView(name);
    return IsFree(Find(trimmed, HashName(trimmed)), ownIndex);
}

void NameIndex::Add(long index, std::u16string_view name) {
    if (index < 0 || index >= size()) return;
    const std::u16string_view trimmed = TrimFixedView(name);
    AddHashed(index, trimmed, HashName(trimmed));
}

void NameIndex::AddHashed(long index, std::u16string_view trimmed, std::uint64_t hash) {
    std::int32_t& holder = holders_[static_cast<std::size_t>(index)];
    if (holder != kNone) {
        const NameSlot& current = slots_[static_cast<std::size_t>(holder)];
        if (current.hash == hash && Text(current) == trimmed) return;
        Release(index);
    }
    std::int32_t slot = Find(trimmed, hash);
    if (slot == kNone) slot = Insert(trimmed, hash);
    ++slots_[static_cast<std::size_t>(slot)].count;
    holder = slot;
}

void NameIndex::Remove(long index) {
    if (index < 0 || index >= size()) return;
    Release(index);
}

void NameIndex::Release(long index) {
    std::int32_t& holder = holders_[static_cast<std::size_t>(index)];
    if (holder == kNone) return;
    NameSlot& name = slots_[static_cast<std::size_t>(holder)];
    if (--name.count <= 0) {
        // A name the last walk passed as taken is free again: that walk can no longer be resumed.
        if (chain_.valid && name.walk == chain_.walk) chain_.valid = false;
        Erase(holder);
    }
    holder = kNone;
}

// ---- Unique names ------------------------------------------------------------------------------

// ---- The indexes a data set keeps ---------------------------------------------------------------

NameIndexCache::~NameIndexCache() = default;

void NameIndexCache::Release::operator()(NameIndex* index) const noexcept { delete index; }
void NameIndexCache::Release::operator()(IdIndex* index) const noexcept { delete index; }

void NameIndexCache::Clear() noexcept {
    for (auto& index : indexes_) index.reset();
    stale_.fill(false);
    for (auto& index : idIndexes_) index.reset();
    idStale_.fill(false);
}

const NameIndex& CachedNameIndex(const DataSet& data, int listType) {
    const auto list = static_cast<std::size_t>(listType >= 0 && listType < kListTypes ? listType : ListNone);
    NameIndexCache& cache = data.NameIndexes;
    auto& kept = cache.indexes_[list];
    if (!kept) {
        kept.reset(new NameIndex(data, static_cast<int>(list)));
    } else if (cache.stale_[list]) {
        // Built again in the memory it had: a large list then costs no fresh pages.
        kept->Rebuild(data);
    }
    cache.stale_[list] = false;
    return *kept;
}

const IdIndex& CachedIdIndex(const DataSet& data, int listType) {
    const auto list = static_cast<std::size_t>(listType >= 0 && listType < kListTypes ? listType : ListNone);
    NameIndexCache& cache = data.NameIndexes;
    auto& kept = cache.idIndexes_[list];
    if (!kept) {
        kept.reset(new IdIndex(data, static_cast<int>(list)));
    } else if (cache.idStale_[list]) {
        kept->Rebuild(data);
    }
    cache.idStale_[list] = false;
    return *kept;
}

void NoteEntryEdited(DataSet& data, int listType, long index) {
    if (listType < 0 || listType >= kListTypes) return;
    NameIndexCache& cache = data.NameIndexes;
    if (auto& ids = cache.idIndexes_[static_cast<std::size_t>(listType)];
        ids && !cache.idStale_[static_cast<std::size_t>(listType)]) {
        if (index < 0 || index >= ids->size()) {
            cache.idStale_[static_cast<std::size_t>(listType)] = ids->hasIds();
        } else {
            ids->Update(data, index);
        }
    }
    auto& kept = cache.indexes_[static_cast<std::size_t>(listType)];
    if (!kept || cache.stale_[static_cast<std::size_t>(listType)]) return;
    if (index < 0 || index >= kept->size()) {
        cache.stale_[static_cast<std::size_t>(listType)] = true;
        return;
    }
    WithNamedTable(data, listType, [&](const auto& table, auto field) {
        const auto& entry = table[static_cast<std::size_t>(index)];
        if (entry.Valid > 0) {
            kept->Add(index, (entry.*field).view());
        } else {
            kept->Remove(index);
        }
    });
}

void NoteListEdited(DataSet& data, int listType) {
    if (listType < 0 || listType >= kListTypes) return;
    data.NameIndexes.stale_[static_cast<std::size_t>(listType)] = true;
    data.NameIndexes.idStale_[static_cast<std::size_t>(listType)] = true;
}

void NoteAllListsEdited(DataSet& data) {
    data.NameIndexes.stale_.fill(true);
    data.NameIndexes.idStale_.fill(true);
}

bool IsBatchNameUnique(const DataSet& data, int listType, std::u16string_view name, long ownIndex) {
    if (!WithNamedTable(data, listType, [](const auto&, auto) {})) return true;
    return CachedNameIndex(data, listType).IsUnique(name, ownIndex);
}

std::u16string MakeUniqueName(const NameIndex& index, long ownIndex, std::u16string_view name, int maxBytes,
                              const CodePageConverter& ansi) {
    const std::u16string_view start = TrimFixedView(name);
    if (index.IsUnique(start, ownIndex)) return std::u16string(start);
    if (std::u16string next = index.NextDefaultName(start, maxBytes, ownIndex); !next.empty()) return next;

    NameIndex::ChainCache& chain = index.chain_;
    const bool resume = chain.valid && chain.start == start && chain.maxBytes == maxBytes &&
                        chain.codePage == ansi.codePage() && chain.converterAvailable == ansi.available();
    if (resume) {
        // Every candidate before chain.step is still taken by some entry; only one held by the
        // entry being named alone is free for it, and then it is the first free one.
        const std::int32_t own = ownIndex >= 0 && ownIndex < index.size()
                                     ? index.holders_[static_cast<std::size_t>(ownIndex)]
                                     : NameIndex::kNone;
        if (own != NameIndex::kNone) {
            const NameIndex::NameSlot& ownName = index.slots_[static_cast<std::size_t>(own)];
            if (ownName.count == 1 && ownName.walk == chain.walk && ownName.step < chain.step) {
                return std::u16string(index.Text(ownName));
            }
        }
    } else {
        chain = NameIndex::ChainCache{};
        chain.valid = true;
        chain.walk = ++index.lastWalk_;
        chain.start = std::u16string(start);
        chain.maxBytes = maxBytes;
        chain.codePage = ansi.codePage();
        chain.converterAvailable = ansi.available();
        chain.candidate = chain.start;
    }

    std::u16string candidate = chain.candidate;
    long long counter = chain.counter;
    int digits = chain.digits;
    long long step = chain.step;
    // Once a walk turns out long, a second walk runs a few candidates ahead and asks for the
    // places in the table they will be looked up in, so that walking past thousands of taken
    // names does not wait on memory at every step.
    constexpr long long kQuietSteps = 8;
    constexpr int kLookAhead = 8;
    std::u16string ahead;
    long long aheadCounter = 0;
    int aheadDigits = 0;
    // Ends: the candidates of different counter values differ in their last digits, so at most
    // one more candidate is tested than there are used entries.
    for (long long tested = 0;; ++tested) {
        const std::int32_t slot = index.Find(candidate, HashName(candidate));
        if (index.IsFree(slot, ownIndex)) break;
        const NameIndex::NameSlot& taken = index.slots_[static_cast<std::size_t>(slot)];
        if (taken.walk != chain.walk) {
            taken.walk = chain.walk;
            taken.step = step;
        }
        NextCandidate(candidate, counter, digits, maxBytes, ansi);
        ++step;
        if (tested == kQuietSteps) {
            ahead = candidate;
            aheadCounter = counter;
            aheadDigits = digits;
            for (int k = 0; k < kLookAhead; ++k) {
                NextCandidate(ahead, aheadCounter, aheadDigits, maxBytes, ansi);
                index.Prefetch(HashName(ahead));
            }
        } else if (tested > kQuietSteps) {
            NextCandidate(ahead, aheadCounter, aheadDigits, maxBytes, ansi);
            index.Prefetch(HashName(ahead));
        }
    }
    chain.candidate = candidate;
    chain.counter = counter;
    chain.digits = digits;
    chain.step = step;
    return candidate;
}

std::u16string MakeUniqueName(const DataSet& data, int listType, long ownIndex, std::u16string_view name,
                              int maxBytes, const CodePageConverter& ansi) {
    if (!WithNamedTable(data, listType, [](const auto&, auto) {})) return std::u16string(TrimFixedView(name));
    return MakeUniqueName(CachedNameIndex(data, listType), ownIndex, name, maxBytes, ansi);
}

void SetUniqueName(const DataSet& data, int listType, std::u16string& name, long ownIndex, int maxBytes,
                   const CodePageConverter& ansi) {
    name = MakeUniqueName(data, listType, ownIndex, name, maxBytes, ansi);
}

void SetUniqueName(const NameIndex& index, std::u16string& name, long ownIndex, int maxBytes,
                   const CodePageConverter& ansi) {
    name = MakeUniqueName(index, ownIndex, name, maxBytes, ansi);
}

// ---- Default names -----------------------------------------------------------------------------

DefaultNameRule GetDefaultNameRule(int listType) {
    switch (listType) {
        case ListChannels: return {u"Channel 1", 16};
        case ListRadioIds: return {u"Radio 1", 26};
        case ListZones: return {u"Zone 1", 16};
        case ListScanLists: return {u"Scan List 1", 16};
        case ListTalkGroups:
        case ListDigitalContacts: return {u"Contact 1", 16};
        case ListRoamingZones: return {u"Roam Zone 1", 16};
        // The field holds 35 characters, but the name stays as short as the other lists' names.
        case ListRxGroups: return {u"Group List 1", 16};
        case ListRoamingChannels: return {u"Roam Channel 1", 16};
        default: return {};
    }
}

namespace {

std::u16string DefaultName(const DataSet& data, int listType, long index, const CodePageConverter& ansi) {
    const DefaultNameRule rule = GetDefaultNameRule(listType);
    return MakeUniqueName(data, listType, index, rule.base, rule.maxBytes, ansi);
}

}  // namespace

std::u16string GetDefaultChannelName(const DataSet& data, long index, const CodePageConverter& ansi) {
    return DefaultName(data, ListChannels, index, ansi);
}
std::u16string GetDefaultRadioIdName(const DataSet& data, long index, const CodePageConverter& ansi) {
    return DefaultName(data, ListRadioIds, index, ansi);
}
std::u16string GetDefaultZoneName(const DataSet& data, long index, const CodePageConverter& ansi) {
    return DefaultName(data, ListZones, index, ansi);
}
std::u16string GetDefaultScanListName(const DataSet& data, long index, const CodePageConverter& ansi) {
    return DefaultName(data, ListScanLists, index, ansi);
}
std::u16string GetDefaultContactName(const DataSet& data, int contactListType, long index,
                                     const CodePageConverter& ansi) {
    const int list = contactListType == ListDigitalContacts ? ListDigitalContacts : ListTalkGroups;
    return DefaultName(data, list, index, ansi);
}
std::u16string GetDefaultContactName(const Configuration& cfg, long index, const CodePageConverter& ansi) {
    return GetDefaultContactName(cfg.work, cfg.CurListType, index, ansi);
}
std::u16string GetDefaultRoamZoneName(const DataSet& data, long index, const CodePageConverter& ansi) {
    return DefaultName(data, ListRoamingZones, index, ansi);
}
std::u16string GetDefaultRxGroupListName(const DataSet& data, long index, const CodePageConverter& ansi) {
    return DefaultName(data, ListRxGroups, index, ansi);
}
std::u16string GetDefaultRoamChannelName(const DataSet& data, long index, const CodePageConverter& ansi) {
    return DefaultName(data, ListRoamingChannels, index, ansi);
}

std::u16string GetDefaultName(const NameIndex& index, long ownIndex, const CodePageConverter& ansi) {
    const DefaultNameRule rule = GetDefaultNameRule(index.listType());
    if (rule.base.empty()) return {};
    return MakeUniqueName(index, ownIndex, rule.base, rule.maxBytes, ansi);
}

}  // namespace k230r
