/*
 * Keeps named nodes in an append-only store: records and UTF-16 values sit in chunks that stay
 * put, and names are interned to ids. The public add calls widen the value where needed and pass
 * through AddNode, which checks the request, takes value room, interns the name and links the
 * record into its sibling chain. Large lists can instead be kept as a source function and expanded
 * later, batch by batch, in a second tree. Node indexes and name ids hold only until the tree is
 * cleared or emptied.
 */
#include "siblings/standard_tree.h"

#include <algorithm>
#include <limits>

#include "core/text/ascii_case.h"
#include "core/text/fixed_text.h"

namespace k230r {

namespace {

// TrimFixedString on a name: trailing blanks off, then cut at the first NUL.
std::string_view TrimName(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Without a NUL, find gives npos and the whole text stays. The order matters: in "AB \0" the
    // last character is the NUL, so the blank before it survives and the name becomes "AB ".
    return name.substr(0, name.find('\0'));
}

}  // namespace

void StandardTree::Clear_Standard_Tree() {
    // Swapped with empty ones, so that no memory stays reserved between imports.
    std::vector<std::unique_ptr<NodeRec[]>>().swap(nodes_);
    count_ = 0;
    std::vector<std::unique_ptr<char16_t[]>>().swap(values_);
    // Marked full although there is no chunk yet, so the first value fails the space test in
    // ValueRoom and allocates one.
    valueChunkUsed_ = kValueChunk;
    valueChunkIndex_ = 0;
    valueUnitsHeld_ = 0;
    std::vector<std::string>().swap(names_);
    decltype(nameIds_)().swap(nameIds_);
    lastTop_ = firstTop_ = -1;
    lastNameId_ = -1;
    std::vector<bool>().swap(ownValueChunk_);
    std::vector<DeferredList>().swap(deferred_);
}

void StandardTree::Empty() {
    // The node chunks stay as they are; NewNode overwrites each old record whole when its index
    // comes round again.
    count_ = 0;
    // The shared value chunks stay, in their order; a long value's own chunk goes.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Moves the shared chunks down over the gaps. While kept equals i this is a self-move,
        // which leaves a unique_ptr with its pointer.
        if (!ownValueChunk_[i]) values_[kept++] = std::move(values_[i]);
    }
    values_.resize(kept);
    ownValueChunk_.assign(kept, false);
    valueUnitsHeld_ = kept * kValueChunk;
    valueChunkIndex_ = 0;
    // After compaction chunk 0 is a shared one, so filling restarts at its beginning; with none
    // kept, the full mark forces an allocation.
    valueChunkUsed_ = kept > 0 ? 0 : kValueChunk;
    names_.clear();
    nameIds_.clear();
    lastTop_ = firstTop_ = -1;
    lastNameId_ = -1;
    deferred_.clear();
}

void StandardTree::AddLargeList(Long list, std::size_t entries, ItemSource items) {
    if (!Contains(list)) return;
    if (!deferLargeLists_) {
        items(*this, list, 0, entries);
        return;
    }
    // The source runs only when the batches are read, so whatever it refers to must live until
    // then. A list may have several sources; they are replayed in the order added.
    deferred_.push_back({list, entries, std::move(items)});
}

bool StandardTree::HasDeferredItems(Long list) const {
    return std::any_of(deferred_.begin(), deferred_.end(), [&](const DeferredList& d) { return d.list == list; });
}

void StandardTree::ForEachDeferredBatch(Long list, const std::function<void(const StandardTree&, Long)>& read) const {
    // Entries a batch: small enough that a batch's nodes stay in the cache, large enough that
    // the batches cost nothing beside them.
    constexpr std::size_t kBatchEntries = 2048;
    StandardTree batch;
    for (const auto& d : deferred_) {
        if (d.list != list) continue;
        // 5000 entries are read as 0 to 2048, 2048 to 4096 and 4096 to 5000, the upper bound
        // excluded.
        for (std::size_t from = 0; from < d.entries; from += kBatchEntries) {
            // This drops the names as well, so a name id looked up in one batch must not be
            // carried into the next.
            batch.Empty();
            const Long top = batch.Add_Standard_Node(Name(list), std::u16string_view{}, "", 0);
            d.items(batch, top, from, std::min(d.entries, from + kBatchEntries));
            // A batch whose entries added nothing is not handed over.
            if (batch.FirstChild(top) >= 0) read(batch, top);
        }
    }
}

int StandardTree::FindName(std::string_view name) const {
    const auto it = nameIds_.find(name);
    return it == nameIds_.end() ? -1 : it->second;
}

int StandardTree::InternName(std::string_view name) {
    // Records repeat their names in one order: the name after the last one is tried first.
    const auto next = static_cast<std::size_t>(lastNameId_ + 1);
    // For records repeating A, B, C, only A needs the hash lookup after C; B and C are each found
    // right behind the name before them.
    if (next < names_.size() && names_[next] == name) return lastNameId_ = static_cast<int>(next);
    if (const auto it = nameIds_.find(name); it != nameIds_.end()) return lastNameId_ = it->second;
    // The id is the name's position in names_, which Name relies on.
    const int id = static_cast<int>(names_.size());
    names_.emplace_back(name);
    nameIds_.emplace(names_.back(), id);
    return lastNameId_ = id;
}

char16_t* StandardTree::ValueRoom(std::size_t units, std::uint32_t& at) {
    // Null here does not mean a full store; AddNode tells the two apart by the unit count.
    if (units == 0) {
        at = 0;
        return nullptr;
    }
    if (units > kValueChunk / 4) {
        // A long value takes a chunk of its own, so the shared chunks are never left half empty.
        if (values_.size() >= kMaxValueChunks) return nullptr;
        // The current shared chunk is left alone and goes on filling with later short values.
        values_.push_back(std::make_unique_for_overwrite<char16_t[]>(units));
        ownValueChunk_.push_back(true);
        valueUnitsHeld_ += units;
        // Only the start is encoded, at offset 0, so the value may be longer than the offset bits
        // could express.
        at = static_cast<std::uint32_t>((values_.size() - 1) << kValueChunkBits);
        return values_.back().get();
    }
    // A value is never split. With 1,048,000 units used, 1,000 more would pass 1,048,576, so the
    // remaining 576 stay unused until the tree is emptied.
    if (valueChunkUsed_ + units > kValueChunk) {
        // The next shared chunk: one kept by Empty after the current one, or a new one.
        std::size_t next = valueChunkIndex_ + 1;
        while (next < values_.size() && ownValueChunk_[next]) ++next;
        if (values_.empty() || next >= values_.size()) {
            if (values_.size() >= kMaxValueChunks) return nullptr;
            values_.push_back(std::make_unique_for_overwrite<char16_t[]>(kValueChunk));
            ownValueChunk_.push_back(false);
            valueUnitsHeld_ += kValueChunk;
            next = values_.size() - 1;
        }
        valueChunkIndex_ = next;
        valueChunkUsed_ = 0;
    }
    // Chunk 2 at offset 5 gives 2 * 1,048,576 + 5 = 2,097,157. The chunk limit keeps the chunk
    // number within the 12 bits left above the offset.
    at = static_cast<std::uint32_t>(valueChunkIndex_ << kValueChunkBits | valueChunkUsed_);
    char16_t* room = values_[valueChunkIndex_].get() + valueChunkUsed_;
    valueChunkUsed_ += units;
    return room;
}

// Fills in the new record only; the links of its neighbours and parent are AddNode's work.
Long StandardTree::NewNode(int name, Long prev, Long next, Long parent, std::uint32_t valueAt,
                            std::uint32_t valueLength) {
    const Long index = count_;
    // A chunk kept by Empty serves again.
    const auto n = static_cast<std::size_t>(index);
    // Index 65,536 needs a second chunk only if nodes_ holds just one.
    if (n % kNodeChunk == 0 && n / kNodeChunk == nodes_.size()) {
        nodes_.push_back(std::make_unique_for_overwrite<NodeRec[]>(kNodeChunk));
    }
    at(index) = NodeRec{prev, next, parent, -1, -1, name, valueAt, valueLength};
    ++count_;
    return index;
}

template <class Write>
Long StandardTree::AddNode(std::string_view rawName, std::string_view relation, Long ref, std::size_t valueUnits,
                           Write write) {
    const std::string_view name = TrimName(rawName);
    // All refusals come before the name is interned and the node made, so a refused call leaves no
    // name and no half-linked node behind.
    if (name.empty()) return -1;
    const bool child = relation == kRelationChild;
    const bool last = relation == kRelationLast;
    const bool first = relation == kRelationFirst;
    if ((child || last || first) && !Contains(ref)) return -1;
    if (count_ == std::numeric_limits<Long>::max() || valueUnits > std::numeric_limits<std::uint32_t>::max()) return -1;
    std::uint32_t valueAt = 0;
    char16_t* room = ValueRoom(valueUnits, valueAt);
    if (room == nullptr && valueUnits > 0) return -1;
    if (valueUnits > 0) write(room);

    const int nameId = InternName(name);
    const auto length = static_cast<std::uint32_t>(valueUnits);
    // Nodes never move (chunks), so a node looked up once stays valid while others are added.
    Long index;
    if (child) {
        NodeRec& parent = at(ref);
        const Long before = parent.lastChild;
        index = NewNode(nameId, before, -1, ref, valueAt, length);
        if (before >= 0) at(before).next = index;
        if (parent.firstChild < 0) parent.firstChild = index;
        parent.lastChild = index;
    } else if (last) {
        const Long parent = at(ref).parent;
        // The chain holds at least ref itself, so its end is never -1 and can be linked without a
        // test. The same goes for the start under "First".
        const Long end = parent >= 0 ? at(parent).lastChild : lastTop_;
        index = NewNode(nameId, end, -1, parent, valueAt, length);
        at(end).next = index;
        if (parent >= 0) at(parent).lastChild = index; else lastTop_ = index;
    } else if (first) {
        const Long parent = at(ref).parent;
        const Long start = parent >= 0 ? at(parent).firstChild : firstTop_;
        index = NewNode(nameId, -1, start, parent, valueAt, length);
        at(start).prev = index;
        if (parent >= 0) at(parent).firstChild = index; else firstTop_ = index;
    } else if (count_ == 0) {
        index = NewNode(nameId, -1, -1, -1, valueAt, length);
        firstTop_ = lastTop_ = index;
    } else {
        index = NewNode(nameId, lastTop_, -1, -1, valueAt, length);
        at(lastTop_).next = index;
        lastTop_ = index;
    }
    return index;
}

Long StandardTree::Add_Standard_Node(std::string_view name, std::u16string_view value, std::string_view relation,
                                     Long ref) {
    return AddNode(name, relation, ref, value.size(), [&](char16_t* room) { std::copy(value.begin(), value.end(), room); });
}

Long StandardTree::Add_Standard_Node(std::string_view name, std::string_view value, std::string_view relation,
                                     Long ref) {
    // Numbers and names are ASCII: widened in place, without a converted copy.
    if (IsAsciiText(value)) {
        // ASCII gives one unit per byte, so the byte count is the room needed.
        return AddNode(name, relation, ref, value.size(), [&](char16_t* room) {
            for (char c : value) *room++ = static_cast<char16_t>(c);
        });
    }
    const std::u16string wide = Utf8ToUtf16(value);
    return Add_Standard_Node(name, std::u16string_view(wide), relation, ref);
}

// Reads the chain's end from the parent, or from the top-level ends, without walking the siblings.
Long StandardTree::Get_Standard_FirstSibling(Long i) const {
    if (!Contains(i)) return -1;
    const Long parent = at(i).parent;
    return parent >= 0 ? at(parent).firstChild : firstTop_;
}

Long StandardTree::Get_Standard_LastSibling(Long i) const {
    if (!Contains(i)) return -1;
    const Long parent = at(i).parent;
    return parent >= 0 ? at(parent).lastChild : lastTop_;
}

std::size_t StandardTree::HeldBytes() const {
    std::size_t bytes = nodes_.size() * kNodeChunk * sizeof(NodeRec) + nodes_.capacity() * sizeof(void*);
    // Chunks of long values differ in size, so their units come from a running total instead of
    // the chunk count.
    bytes += valueUnitsHeld_ * sizeof(char16_t) + values_.capacity() * sizeof(void*);
    for (const auto& n : names_) bytes += n.capacity() + sizeof n;
    // The name map's share is an estimate.
    return bytes + nameIds_.bucket_count() * sizeof(void*) + nameIds_.size() * (sizeof(std::string) + 32);
}

}  // namespace k230r
