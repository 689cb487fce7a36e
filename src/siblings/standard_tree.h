// The model-neutral tree through which every other model's data file reaches this program's
// records: an importer's converter fills it with name/value nodes, one reader turns it into
// records (standard_reader.h).
//
// Nodes are only ever appended and keep their index until the next clear. Siblings form a chain
// through Prev and Next; a node's FirstChild and LastChild are the ends of its children's chain;
// the top-level chain begins at node 0, the first node added after a clear, and whoever walks the
// whole tree starts there. Links are -1 where there is none.
//
// Each node holds an interned name id and a slice of one UTF-16 arena, so a tree of millions of
// nodes costs a few dozen bytes a node. Adding a child or a last sibling costs the same whatever
// the tree's size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/record.h"

namespace k230r {

// The relations of Add_Standard_Node, compared exactly; any other text adds a top-level node.
inline constexpr std::string_view kRelationChild = "Child";
inline constexpr std::string_view kRelationLast = "Last";
inline constexpr std::string_view kRelationFirst = "First";

class StandardTree {
public:
    // Adds the items of entries from..to-1 of a list's source (only those in use) as children of
    // `list` in `into`.
    using ItemSource = std::function<void(StandardTree& into, Long list, std::size_t from, std::size_t to)>;

    // Drops every node and name, keeping no memory reserved. Whether large lists are deferred
    // stays as it was.
    void Clear_Standard_Tree();
    // Drops every node and name, keeping the memory of the nodes and values for the next ones.
    void Empty();

    // A large list (a contact database of hundreds of thousands of entries) may be kept as its
    // source instead of nodes: millions of nodes that the reader reads once. Off unless asked;
    // whoever reads the tree then reads the deferred items after the list's own children
    // (ForEachDeferredBatch).
    void DeferLargeLists(bool defer) { deferLargeLists_ = defer; }
    bool DefersLargeLists() const { return deferLargeLists_; }
    // The items of `entries` entries of a source as children of `list`: deferred when the tree
    // defers large lists, added now otherwise.
    void AddLargeList(Long list, std::size_t entries, ItemSource items);
    // Whether `list` has deferred items.
    bool HasDeferredItems(Long list) const;
    // Hands the deferred items of `list` to read(batch, batchList), a batch at a time: each batch
    // is a tree of its own (kept from batch to batch) holding one top-level node named as `list`
    // with the items as its children, in the source's order.
    void ForEachDeferredBatch(Long list, const std::function<void(const StandardTree&, Long)>& read) const;

    // Adds a node and returns its index, or -1 when nothing was added: a name that is empty after
    // TrimFixedString (trailing blanks removed, then cut at the first NUL), or a relation "Child",
    // "Last" or "First" whose ref names no node. "Child": the last child of ref. "Last": after the
    // last sibling of ref. "First": before the first sibling of ref. Anything else: after the last
    // top-level node (ref is not looked at). The value is kept as given; a UTF-8 value is turned
    // into UTF-16 first.
    Long Add_Standard_Node(std::string_view name, std::u16string_view value, std::string_view relation, Long ref);
    Long Add_Standard_Node(std::string_view name, std::string_view value, std::string_view relation, Long ref);
    Long Add_Standard_Node(std::string_view name, const char* value, std::string_view relation, Long ref) {
        return Add_Standard_Node(name, std::string_view(value), relation, ref);
    }

    // The first (last) node of the sibling chain of node i; i itself when it is the end already.
    Long Get_Standard_FirstSibling(Long i) const;
    Long Get_Standard_LastSibling(Long i) const;

    Long StandardNodeCount() const { return count_; }
    bool Contains(Long i) const { return i >= 0 && i < StandardNodeCount(); }

    // Node i, which must be below StandardNodeCount.
    std::string_view Name(Long i) const { return names_[static_cast<std::size_t>(NameId(i))]; }
    int NameId(Long i) const { return at(i).name; }
    std::u16string_view Value(Long i) const {
        const auto& n = at(i);
        if (n.valueLength == 0) return {};
        return {values_[n.valueAt >> kValueChunkBits].get() + (n.valueAt & kValueOffsetMask), n.valueLength};
    }
    Long Prev(Long i) const { return at(i).prev; }
    Long Next(Long i) const { return at(i).next; }
    Long Parent(Long i) const { return at(i).parent; }
    Long FirstChild(Long i) const { return at(i).firstChild; }
    Long LastChild(Long i) const { return at(i).lastChild; }

    // The id of a name held by some node; -1 when no node has it.
    int FindName(std::string_view name) const;
    int NameCount() const { return static_cast<int>(names_.size()); }

    // Bytes held by the store (capacity, not use), for the memory figures.
    std::size_t HeldBytes() const;

private:
    // Nodes and values live in chunks that never move, so the store grows without copying.
    static constexpr int kNodeChunkBits = 16;
    static constexpr std::size_t kNodeChunk = std::size_t{1} << kNodeChunkBits;
    static constexpr int kValueChunkBits = 20;  // units per chunk; a longer value gets a chunk of its own
    static constexpr std::size_t kValueChunk = std::size_t{1} << kValueChunkBits;
    static constexpr std::uint32_t kValueOffsetMask = kValueChunk - 1;
    static constexpr std::size_t kMaxValueChunks = std::size_t{1} << (32 - kValueChunkBits);

    struct NodeRec {
        Long prev, next, parent, firstChild, lastChild;
        std::int32_t name;
        std::uint32_t valueAt;  // chunk << kValueChunkBits | offset
        std::uint32_t valueLength;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    const NodeRec& at(Long i) const {
        const auto n = static_cast<std::size_t>(i);
        return nodes_[n >> kNodeChunkBits][n & (kNodeChunk - 1)];
    }
    NodeRec& at(Long i) {
        const auto n = static_cast<std::size_t>(i);
        return nodes_[n >> kNodeChunkBits][n & (kNodeChunk - 1)];
    }
    int InternName(std::string_view name);
    // Room for a value of that many units: where it goes, or nullptr when the store is full.
    char16_t* ValueRoom(std::size_t units, std::uint32_t& at);
    Long NewNode(int name, Long prev, Long next, Long parent, std::uint32_t valueAt, std::uint32_t valueLength);
    template <class Write>
    Long AddNode(std::string_view name, std::string_view relation, Long ref, std::size_t valueUnits, Write write);

    std::vector<std::unique_ptr<NodeRec[]>> nodes_;
    Long count_ = 0;
    std::vector<std::unique_ptr<char16_t[]>> values_;
    std::size_t valueChunkUsed_ = kValueChunk;  // units used in the last shared chunk; full at start
    std::size_t valueChunkIndex_ = 0;           // that chunk
    std::size_t valueUnitsHeld_ = 0;
    std::vector<std::string> names_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> nameIds_;
    int lastNameId_ = -1;  // the name interned last
    Long lastTop_ = -1;   // end of the top-level chain
    Long firstTop_ = -1;  // its start (node 0 unless "First" put one before it)
    std::vector<bool> ownValueChunk_;  // per value chunk: a long value's own one

    struct DeferredList {
        Long list;
        std::size_t entries;
        ItemSource items;
    };
    bool deferLargeLists_ = false;
    std::vector<DeferredList> deferred_;
};

}  // namespace k230r
