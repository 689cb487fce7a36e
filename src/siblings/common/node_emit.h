// Writing another model's records into the model-neutral tree. Every node is appended to its
// parent; a value's text follows the type of the field it comes from:
//
//   Byte          0 to 255
//   Integer       the signed 16-bit value (a stored 0xFFFF gives -1)
//   Long          the signed 32-bit value
//   Double        at most 15 significant digits, '.' as the decimal point, no trailing zeros, no
//                 point for a whole number (438.125, 145, 0); an exponent where one is needed
//   Single        the same with at most 7 significant digits
//   FixedText<n>  the field's value (trailing blanks removed, cut at the first NUL)
//
// whatever the locale. A converter lists each record's nodes once, as a table of names and field
// paths (Put<&Record::Field>, Put<&Record::Array, 3>), in the order they are to appear.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "siblings/standard_tree.h"
#include "siblings/standard_vocab.h"

namespace k230r {

// The value texts (ByteText ... SingleText) are the vocabulary's (standard_vocab.h).

class NodeEmitter {
public:
    explicit NodeEmitter(StandardTree& tree) : tree_(tree) {}

    // A top-level node.
    Long Top(std::string_view name, std::u16string_view value = {}) {
        return tree_.Add_Standard_Node(name, value, "", 0);
    }
    // The last child of `parent`.
    Long Add(Long parent, std::string_view name, std::string_view value = {}) {
        return tree_.Add_Standard_Node(name, value, kRelationChild, parent);
    }
    Long Add(Long parent, std::string_view name, std::u16string_view value) {
        return tree_.Add_Standard_Node(name, value, kRelationChild, parent);
    }
    // A node whose value is an entry's index (an item of a list, a numbered entry).
    Long Item(Long parent, std::string_view name, long index) { return Add(parent, name, std::to_string(index)); }

    // A field's value in the text its type gives.
    Long Value(Long parent, std::string_view name, Byte v) { return Add(parent, name, ByteText(v)); }
    Long Value(Long parent, std::string_view name, Integer v) { return Add(parent, name, IntegerText(v)); }
    Long Value(Long parent, std::string_view name, Long v) { return Add(parent, name, LongText(v)); }
    Long Value(Long parent, std::string_view name, Double v) { return Add(parent, name, DoubleText(v)); }
    Long Value(Long parent, std::string_view name, Single v) { return Add(parent, name, SingleText(v)); }
    template <std::size_t N>
    Long Value(Long parent, std::string_view name, const FixedText<N>& v) {
        return Add(parent, name, TrimFixedView(v));
    }

    StandardTree& tree() { return tree_; }

private:
    StandardTree& tree_;
};

// One node of a record: its name and how its value is found (none: the vocabulary's, vocab_nodes.h).
template <class R>
struct NodeRule {
    std::string_view name;
    void (*emit)(NodeEmitter&, Long parent, std::string_view name, const R& record) = nullptr;
};

namespace emit {
template <auto... Path>
void PutField(NodeEmitter& e, Long parent, std::string_view name, const vocab::Root<Path...>& record) {
    e.Value(parent, name, vocab::Walk<Path...>(record));
}
}  // namespace emit

template <auto... Path>
inline constexpr auto Put = &emit::PutField<Path...>;

// The record's nodes, in the rules' order, as children of `parent`.
template <class R>
void EmitFields(NodeEmitter& e, Long parent, const R& record, std::span<const NodeRule<R>> rules) {
    for (const auto& rule : rules) rule.emit(e, parent, rule.name, record);
}
template <class R, std::size_t N>
void EmitFields(NodeEmitter& e, Long parent, const R& record, const NodeRule<R> (&rules)[N]) {
    EmitFields(e, parent, record, std::span<const NodeRule<R>>(rules));
}

// The same without the nodes named in `leftOut` (what a family's files hold no bytes for).
template <class R, std::size_t N>
void EmitFields(NodeEmitter& e, Long parent, const R& record, const NodeRule<R> (&rules)[N],
                std::span<const std::string_view> leftOut) {
    for (const auto& rule : rules) {
        if (std::find(leftOut.begin(), leftOut.end(), rule.name) == leftOut.end()) rule.emit(e, parent, rule.name, record);
    }
}

// A list's items: one node named `item`, valued with the entry's index, for every used entry
// (Valid above 0), whose children children(itemNode, entry) adds.
template <class R, std::size_t N, class Children>
void EmitUsedItems(NodeEmitter& e, Long list, std::string_view item, const std::array<R, N>& table, Children children) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].Valid > 0) children(e.Item(list, item, static_cast<long>(i)), table[i]);
    }
}

// A member count and, as its children, the first `count` members (never more than the array
// holds), each named `member`.
template <class T, std::size_t N>
Long EmitMembers(NodeEmitter& e, Long parent, std::string_view countName, Integer count, std::string_view member,
                 const std::array<T, N>& members) {
    const Long node = e.Value(parent, countName, count);
    for (std::size_t i = 0; i < N && static_cast<long>(i) < count; ++i) e.Value(node, member, members[i]);
    return node;
}

}  // namespace k230r
