/*
 * Checks the category tree as data: LoadShowTree turns the language texts and the APRS switch into
 * a flat list of nodes, each naming its parent by key, and GetNodeAction turns a node's key into
 * what a click does. The tests cover order, folders, captions and the effect of missing or extra
 * texts. Keys tie the two halves together, so renumbering a node affects both its caption and its
 * action.
 */
#include "shell/category_tree.h"

#include <gtest/gtest.h>

#include "core/platform/atomic_file.h"
#include "shell_world.h"

namespace k230r::testing {
namespace {

// Gives direct children only, in list order, so comparing the result checks the order of the nodes
// as well as their presence.
std::vector<std::string> ChildrenOf(const std::vector<TreeNode>& nodes, std::string_view parent) {
    std::vector<std::string> keys;
    for (const TreeNode& node : nodes) {
        if (node.parent == parent) keys.push_back(node.key);
    }
    return keys;
}

// The pointer refers into the caller's vector and holds only as long as that vector is unchanged;
// an unknown key gives nullptr.
const TreeNode* Find(const std::vector<TreeNode>& nodes, std::string_view key) {
    for (const TreeNode& node : nodes) {
        if (node.key == key) return &node;
    }
    return nullptr;
}

TEST(CategoryTree, NodesInTheirOrderUnderEachFolder) {
    TempFolder folder;
    const AppPaths paths = ProgramFolders(folder);
    LanguageTexts texts(paths, {}, ChangeCheck::StatEachCall);
    for (const bool aprs : {false, true}) {
        SCOPED_TRACE(aprs ? "APRS on" : "APRS off");
        const std::vector<TreeNode> nodes = LoadShowTree(texts, aprs);
        ASSERT_GE(nodes.size(), 4U);
        EXPECT_EQ(nodes[0], (TreeNode{"NR", "", "K230R", true}));
        EXPECT_EQ(ChildrenOf(nodes, "NR"), (std::vector<std::string>{"NP", "ND", "NA"}));
        std::vector<std::string> underNp = {"N0", "N2", "N3", "N6", "N13", "N18", "N19", "N20",
                                            "N21", "N26", "N27", "N28"};
        // APRS only appends two nodes to this folder; the lists for the other folders below are
        // the same with it on or off.
        if (aprs) underNp.insert(underNp.end(), {"N29", "N33"});
        EXPECT_EQ(ChildrenOf(nodes, "NP"), underNp);
        EXPECT_EQ(ChildrenOf(nodes, "ND"), (std::vector<std::string>{"N1", "N5", "N12", "N15", "N32", "N16", "N8",
                                                                     "N17", "N30", "N31"}));
        EXPECT_EQ(ChildrenOf(nodes, "NA"), (std::vector<std::string>{"N4", "N22", "N23", "N24"}));
        EXPECT_EQ(ChildrenOf(nodes, "N17").size(), 10U);
        EXPECT_TRUE(Find(nodes, "NP")->expanded);
        EXPECT_FALSE(Find(nodes, "ND")->expanded);
        EXPECT_TRUE(Find(nodes, "N17")->expanded);
        for (const TreeNode& node : nodes) {
            SCOPED_TRACE(node.key);
            EXPECT_FALSE(node.text.empty());
        }
        // A numbered node takes its caption from text 12000 plus its number, so N32 reads text
        // 12032.
        EXPECT_EQ(Find(nodes, "N32")->text, texts.GetLangText(12032, "OTHER"));
        EXPECT_EQ(Find(nodes, "NP")->text, texts.GetLangText(13000, "OTHER"));
    }
}

TEST(CategoryTree, SettingsNodesNeedTheirText) {
    TempFolder folder;
    const AppPaths paths = ProgramFolders(folder);
    // A user's English file with one of the spare texts and without the talker alias.
    std::string english = ReadWholeFile(paths.sharePath("language/english.ini")).value();
    // The new id has the same six characters as the old, so the caption stays in the file but
    // under 12931, and N31 loses its text. Were the id absent, find would give npos and replace
    // would throw.
    english.replace(english.find("12031="), 6, "12931=");
    // Placed just before the [MSG] header, the line falls at the end of the section above it. Text
    // 12036 is enough to make N36 appear.
    english.insert(english.find("[MSG]"), "12036=Spare\n");
    ASSERT_TRUE(WriteFileAtomically(paths.writePath("language/english.ini"), english));
    LanguageTexts texts(paths, {}, ChangeCheck::StatEachCall);
    const std::vector<TreeNode> nodes = LoadShowTree(texts, false);
    EXPECT_EQ(ChildrenOf(nodes, "ND"), (std::vector<std::string>{"N1", "N5", "N12", "N15", "N32", "N16", "N8", "N17",
                                                                 "N30", "N36"}));
    EXPECT_EQ(Find(nodes, "N36")->text, "Spare");
}

TEST(CategoryTree, ContactPagesReadTheSameInEveryLanguage) {
    TempFolder folder;
    const AppPaths paths = ProgramFolders(folder);
    LanguageTexts texts(paths, {}, ChangeCheck::StatEachCall);
    for (const LanguageInfo& language : kLanguages) {
        SCOPED_TRACE(language.LanguageFileName);
        // The same texts object is switched each time, so the tree has to be loaded again to pick
        // up the new captions.
        ASSERT_TRUE(texts.SetLanguage({language.LanguageId, std::string(language.LanguageFileName)}));
        const std::vector<TreeNode> nodes = LoadShowTree(texts, true);
        // Each page spans 20000 contacts: page n runs from n * 20000 + 1 to (n + 1) * 20000, so
        // C179 covers 180001 to 200000.
        EXPECT_EQ(Find(nodes, "C170")->text, "1---20000");
        EXPECT_EQ(Find(nodes, "C171")->text, "20001---40000");
        EXPECT_EQ(Find(nodes, "C179")->text, "180001---200000");
        EXPECT_EQ(Find(nodes, "N0")->text, texts.GetLangText(12000, "OTHER"));
    }
}

TEST(CategoryTree, WhatAClickOnANodeDoes) {
    using A = NodeAction;
    // After the kind come the list, the page and the window number, with -1 where a window node
    // has no list or page. A node's number need not be its list: N33 opens list 7 and N32 list 20.
    // In C173 the last digit is the page, and exactly one digit is accepted, so C1710 does
    // nothing. Folders and unknown keys give the empty action.
    const std::pair<const char*, NodeAction> cases[] = {
        {"N0", {A::Grid, 0}},
        {"N19", {A::Grid, 19}},
        {"N33", {A::Grid, 7}},
        {"N32", {A::Grid, 20}},
        {"C173", {A::Page, 17, 3}},
        {"C170", {A::Page, 17, 0}},
        {"N21", {A::Window, -1, -1, 21}},
        {"N27", {A::Window, -1, -1, 27}},
        {"N31", {A::Window, -1, -1, 31}},
        {"NR", {}},
        {"ND", {}},
        {"NP", {}},
        {"N25", {}},
        {"N34", {}},
        {"N-1", {}},
        {"C17x", {}},
        {"C1710", {}},
        {"", {}},
    };
    for (const auto& [key, action] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(GetNodeAction(key), action);
    }
}

}  // namespace
}  // namespace k230r::testing
