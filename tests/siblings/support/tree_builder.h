// Small trees written out in a test: Node{"Channel", "", {Node{"CH", "3", {Node{"Valid", "1"}}}}}.
#pragma once

#include <string>
#include <vector>

#include "siblings/standard_tree.h"

namespace k230r::testing {

struct Node {
    std::string name;
    std::string value = {};  // UTF-8
    std::vector<Node> children = {};
};

inline void AddChildren(StandardTree& tree, Long parent, const std::vector<Node>& children) {
    for (const auto& c : children) {
        const Long n = tree.Add_Standard_Node(c.name, c.value, "Child", parent);
        AddChildren(tree, n, c.children);
    }
}

inline void BuildTree(StandardTree& tree, const std::vector<Node>& top) {
    tree.Clear_Standard_Tree();
    for (const auto& t : top) {
        const Long n = tree.Add_Standard_Node(t.name, t.value, "", 0);
        AddChildren(tree, n, t.children);
    }
}

// An item of a list: Item("CH", 9, {{"Valid", "1"}}).
inline Node Item(std::string name, long index, std::vector<Node> fields) {
    return Node{std::move(name), std::to_string(index), std::move(fields)};
}

}  // namespace k230r::testing
