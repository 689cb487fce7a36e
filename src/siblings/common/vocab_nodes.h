// The nodes of this program's own records, named and filled from the tree's vocabulary: a
// converter lists the node names in the order they are to appear, and each name the vocabulary
// knows takes its field and value text from there, so the reader and the converter share one
// description. A name the vocabulary does not know (or a node written its own way) comes with its
// own emit function.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "siblings/common/node_emit.h"
#include "siblings/standard_vocab.h"

namespace k230r {

template <class R>
class VocabNodes {
public:
    // `nodes` in tree order; an entry without an emit function is the vocabulary's.
    VocabNodes(std::span<const FieldRule<R>> vocab, std::span<const NodeRule<R>> nodes) {
        nodes_.reserve(nodes.size());
        for (const auto& node : nodes) {
            const FieldRule<R>* rule = nullptr;
            if (node.emit == nullptr) {
                for (const auto& r : vocab) {
                    if (r.name == node.name) rule = &r;
                }
                if (rule == nullptr) throw std::logic_error("no vocabulary for node " + std::string(node.name));
            }
            nodes_.push_back({node, rule});
        }
    }
    template <std::size_t N>
    VocabNodes(std::span<const FieldRule<R>> vocab, const NodeRule<R> (&nodes)[N])
        : VocabNodes(vocab, std::span<const NodeRule<R>>(nodes)) {}

    std::size_t size() const { return nodes_.size(); }

    // The record's nodes as children of `parent`.
    void Emit(NodeEmitter& e, Long parent, const R& record) const {
        for (const auto& n : nodes_) {
            if (n.rule != nullptr) {
                e.Add(parent, n.node.name, n.rule->text(record));
            } else {
                n.node.emit(e, parent, n.node.name, record);
            }
        }
    }

private:
    struct Node {
        NodeRule<R> node;
        const FieldRule<R>* rule;
    };
    std::vector<Node> nodes_;
};

}  // namespace k230r
