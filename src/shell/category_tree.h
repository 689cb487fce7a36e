// The category tree at the left of the main window: one node per list (a click shows its grid)
// and per settings window, under three folders below a root that carries the model word, and the
// ten pages of the digital contact database below its node.
//
// Keys: "NR" the root, "NP", "ND" and "NA" the folders, "N" and a number the list and settings
// nodes (a list node's number is its list type, except N32, the encryption codes, and N33, the GPS
// zones), "C17" and a digit the contact pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/lang_text.h"

namespace k230r {

struct TreeNode {
    std::string key;
    std::string parent;  // "" for the root
    std::string text;    // UTF-8
    bool expanded = false;
    bool operator==(const TreeNode&) const = default;
};

// The whole tree, parents before their children, each parent's children in their order.
// Settings nodes whose text (12000 + number) is empty in the current and the English language
// file are left out; N29 (APRS) and N33 (GPS zones) only while the APRS accessory is on (byte 8 of
// the extended options).
std::vector<TreeNode> LoadShowTree(const LanguageTexts& texts, bool aprsAccessoryOn);

// The text of contact page p (0 to 9): "1---20000" for page 0, the same in every language.
std::string ContactPageText(int page);

// What a click on a node does.
struct NodeAction {
    enum Kind {
        None,    // folders, unknown keys, numbers without an action
        Grid,    // show the grid of listType and draw it again
        Page,    // contact page `page`, then as Grid
        Window,  // open the settings window of node number `node` (20 to 31)
    };
    Kind kind = None;
    int listType = -1;
    int page = -1;
    int node = -1;
    bool operator==(const NodeAction&) const = default;
};

NodeAction GetNodeAction(std::string_view key);

}  // namespace k230r
