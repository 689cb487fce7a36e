// Looking into a model-neutral tree in tests: top-level nodes, children, values by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "siblings/standard_tree.h"

namespace k230r::testing {

// Converts the tree's UTF-16 value, so a test can compare it with a plain UTF-8 literal.
inline std::string ValueOf(const StandardTree& t, Long n) { return Utf16ToUtf8(t.Value(n)); }

// Follows the sibling links from the first child until a negative number ends them; grandchildren
// are not included.
inline std::vector<Long> Children(const StandardTree& t, Long parent) {
    std::vector<Long> children;
    for (Long c = t.FirstChild(parent); c >= 0; c = t.Next(c)) children.push_back(c);
    return children;
}

// Node 0 starts the top-level chain. The count test keeps an empty tree from being asked about a
// node 0 it does not have.
inline std::vector<Long> TopNodes(const StandardTree& t) {
    std::vector<Long> top;
    for (Long n = 0; n >= 0 && t.StandardNodeCount() > 0; n = t.Next(n)) top.push_back(n);
    return top;
}

// The first match wins when a name repeats; -1 means there is none.
inline Long Top(const StandardTree& t, std::string_view name) {
    for (Long n : TopNodes(t)) {
        if (t.Name(n) == name) return n;
    }
    return -1;
}

inline std::vector<std::string> Names(const StandardTree& t, const std::vector<Long>& nodes) {
    std::vector<std::string> names;
    for (Long n : nodes) names.emplace_back(t.Name(n));
    return names;
}

inline Long Child(const StandardTree& t, Long parent, std::string_view name) {
    for (Long c : Children(t, parent)) {
        if (t.Name(c) == name) return c;
    }
    return -1;
}

inline std::string ChildValue(const StandardTree& t, Long parent, std::string_view name) {
    const Long c = Child(t, parent, name);
    return c < 0 ? "<none>" : ValueOf(t, c);
}

// The first node in which two trees differ, walked in order: "" when they are equal.
inline std::string TreeDifference(const StandardTree& a, const StandardTree& b) {
    // Flattens a tree depth first into "path=value" lines, so a node that moved to another parent
    // shows as a difference.
    const auto walk = [](const StandardTree& t) {
        std::vector<std::string> lines;
        // A lambda cannot name itself, so it gets itself as `self` to recurse.
        const auto visit = [&](auto&& self, Long n, const std::string& path) -> void {
            for (; n >= 0; n = t.Next(n)) {
                const std::string here = path + "/" + std::string(t.Name(n));
                lines.push_back(here + "=" + ValueOf(t, n));
                self(self, t.FirstChild(n), here);
            }
        };
        if (t.StandardNodeCount() > 0) visit(visit, 0, "");
        return lines;
    };
    const auto la = walk(a), lb = walk(b);
    for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
        // The shorter walk is padded with "<end>", so surplus nodes at the end of one tree are
        // reported too.
        const std::string x = i < la.size() ? la[i] : "<end>", y = i < lb.size() ? lb[i] : "<end>";
        if (x != y) return x + " | " + y;
    }
    return "";
}

}  // namespace k230r::testing
