/*
 * Checks how StandardTree numbers, links, stores and forgets nodes. Nodes are numbered from 0 in
 * the order they are added, and each add names a relation and a reference node that decide the
 * links; -1 means a refused add as well as a missing link. The tests keep the returned numbers and
 * follow them through the sibling, parent and child getters. Later tests grow a tree past three
 * million nodes and rebuild an emptied one next to a fresh one.
 */
#include "siblings/standard_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k230r {
namespace {

using namespace std::string_literals;

// Gives an empty list for a negative start. The walk ends only at a negative Next, so a loop in
// the sibling links would hang the test instead of failing it.
std::vector<Long> Chain(const StandardTree& t, Long from) {
    std::vector<Long> chain;
    for (Long n = from; n >= 0; n = t.Next(n)) chain.push_back(n);
    return chain;
}

TEST(StandardTree, NamesAreTrimmedAndEmptyOnesRefused) {
    struct Case {
        std::string name;
        Long result;
        std::string stored;
    };
    // Trailing blanks go first and the text is then cut at the first NUL, while leading blanks
    // stay. In the last case "AB \0 " loses its final blank, the cut leaves "AB ", and the blank
    // now at the end is kept.
    const Case cases[] = {
        {"", -1, ""},
        {"   ", -1, ""},
        {"\0XY"s, -1, ""},
        {"AB\0XY"s, 0, "AB"},
        {"AB  ", 0, "AB"},
        {"  AB", 0, "  AB"},
        {"AB \0 "s, 0, "AB "},
    };
    for (const auto& c : cases) {
        // A new tree for each case makes 0 the number of an accepted node.
        StandardTree t;
        EXPECT_EQ(t.Add_Standard_Node(c.name, "v", "", 0), c.result) << c.name;
        EXPECT_EQ(t.StandardNodeCount(), c.result < 0 ? 0 : 1);
        if (c.result >= 0) EXPECT_EQ(t.Name(c.result), c.stored);
    }
}

TEST(StandardTree, RelationsLinkAsTheReaderExpects) {
    StandardTree t;
    const Long p = t.Add_Standard_Node("P", "", "Child", 0);  // refused: no node 0 yet
    EXPECT_EQ(p, -1);
    const Long top = t.Add_Standard_Node("Top", "", "Last", 5);  // any relation... but ref must exist
    EXPECT_EQ(top, -1);

    // With an empty relation the reference is not checked: 0 names no node yet, and the add still
    // succeeds.
    const Long parent = t.Add_Standard_Node("P", "", "", 0);
    EXPECT_EQ(parent, 0);
    EXPECT_EQ(t.Prev(0), -1);
    EXPECT_EQ(t.Next(0), -1);
    EXPECT_EQ(t.Parent(0), -1);
    EXPECT_EQ(t.FirstChild(0), -1);
    EXPECT_EQ(t.LastChild(0), -1);

    const Long a = t.Add_Standard_Node("A", "1", "Child", parent);
    // "Last" refers to a sibling, not to the parent, so the new node takes its parent from a.
    const Long b = t.Add_Standard_Node("B", "2", "Last", a);
    const Long c = t.Add_Standard_Node("C", "3", "Child", parent);
    EXPECT_EQ(Chain(t, a), (std::vector<Long>{a, b, c}));
    EXPECT_EQ(t.FirstChild(parent), a);
    EXPECT_EQ(t.LastChild(parent), c);
    EXPECT_EQ(t.Prev(c), b);
    for (Long n : {a, b, c}) EXPECT_EQ(t.Parent(n), parent);

    // "First" before a child becomes the parent's first child.
    const Long z = t.Add_Standard_Node("Z", "", "First", c);
    EXPECT_EQ(t.FirstChild(parent), z);
    EXPECT_EQ(Chain(t, z), (std::vector<Long>{z, a, b, c}));
    EXPECT_EQ(t.Get_Standard_FirstSibling(c), z);
    EXPECT_EQ(t.Get_Standard_LastSibling(a), c);

    // Any other relation, "child" included, appends a top-level node; "First" before a top-level
    // node starts the chain, but a walk from node 0 never meets it.
    const Long second = t.Add_Standard_Node("Second", "", "child", c);
    const Long before = t.Add_Standard_Node("Before", "", "First", second);
    EXPECT_EQ(t.Parent(second), -1);
    EXPECT_EQ(Chain(t, 0), (std::vector<Long>{0, second}));
    EXPECT_EQ(Chain(t, before), (std::vector<Long>{before, 0, second}));
    EXPECT_EQ(t.Get_Standard_FirstSibling(second), before);
    // "Last" goes to the end of the chain, not next to its reference: third follows second
    // although it was added by way of before.
    const Long third = t.Add_Standard_Node("Third", "", "Last", before);
    EXPECT_EQ(Chain(t, 0), (std::vector<Long>{0, second, third}));

    // A reference that names no node adds nothing.
    for (const char* relation : {"Child", "Last", "First"}) {
        // The node count is one past the highest number, the nearest reference that names no node.
        EXPECT_EQ(t.Add_Standard_Node("X", "", relation, t.StandardNodeCount()), -1);
        EXPECT_EQ(t.Add_Standard_Node("X", "", relation, -1), -1);
    }
    EXPECT_EQ(t.Value(b), u"2");
}

TEST(StandardTree, ValuesAreKeptAsGiven) {
    StandardTree t;
    // Unlike names, values keep their outer blanks and whatever follows a NUL.
    t.Add_Standard_Node("A", u" 7 \0x"s, "", 0);
    t.Add_Standard_Node("B", "Grüße", "", 0);
    t.Add_Standard_Node("C", "", "", 0);
    EXPECT_EQ(t.Value(0), u" 7 \0x"s);
    EXPECT_EQ(t.Value(1), u"Grüße");
    EXPECT_EQ(t.Value(2), u"");
}

TEST(StandardTree, PastTheFirstThreeMillionNodesEveryLinkHolds) {
    StandardTree t;
    const Long top = t.Add_Standard_Node("Top", "", "", 0);
    Long item = -1;
    Long prevItem = -1;
    constexpr Long kNodes = 3145729 + 10;
    // Each pass adds an item and its child, so with top at 0 the items get odd numbers and the
    // children even ones. The count reaches exactly 3,145,739, and the last item is node
    // 3,145,737.
    while (t.StandardNodeCount() < kNodes) {
        prevItem = item;
        item = t.Add_Standard_Node("Item", "", "Child", top);
        t.Add_Standard_Node("F", "1", "Child", item);
    }
    EXPECT_EQ(t.LastChild(top), item);
    EXPECT_EQ(t.Prev(item), prevItem);
    EXPECT_EQ(t.Next(prevItem), item);
    // Node 3,145,728 (the 3,145,729th) and its neighbours.
    const Long n = 3145728;
    EXPECT_EQ(t.Name(n), n % 2 == 1 ? "Item" : "F");
    // 3,145,728 is even and therefore an "F", so the checks below run on its parent, item
    // 3,145,727.
    const Long itemNode = t.Name(n) == "Item" ? n : t.Parent(n);
    EXPECT_EQ(t.Parent(itemNode), top);
    EXPECT_EQ(t.FirstChild(itemNode), itemNode + 1);
    EXPECT_EQ(t.Next(t.Prev(itemNode)), itemNode);
    EXPECT_EQ(t.Value(itemNode + 1), u"1");
    // Equal names share one entry: "Top", "Item" and "F" are all there are among the millions of
    // nodes.
    EXPECT_EQ(t.NameCount(), 3);

    t.Clear_Standard_Tree();
    EXPECT_EQ(t.StandardNodeCount(), 0);
    EXPECT_EQ(t.FindName("Item"), -1);
    EXPECT_LT(t.HeldBytes(), 1024u);
    EXPECT_EQ(t.Add_Standard_Node("Again", "", "Child", 0), -1);
    EXPECT_EQ(t.Add_Standard_Node("Again", "", "", 0), 0);
    EXPECT_EQ(t.Next(0), -1);
}

// A tree emptied for the next batch builds it as a fresh tree does, whatever it held before
// (more node chunks, a long value in a chunk of its own, other names).
TEST(StandardTree, AnEmptiedTreeBuildsAsAFreshOne) {
    const auto build = [](StandardTree& t) {
        const Long list = t.Add_Standard_Node("List", "", "", 0);
        for (int i = 0; i < 70000; ++i) {
            const Long item = t.Add_Standard_Node("Item", std::to_string(i), "Child", list);
            t.Add_Standard_Node("Name", i % 7 == 0 ? "Grüße" : "Name " + std::to_string(i), "Child", item);
        }
        t.Add_Standard_Node("Long", std::u16string(300000, u'x'), "", 0);
        // This node comes before list, so node 0 is no longer the first of its chain; the sibling
        // check at the end depends on that.
        t.Add_Standard_Node("First", "", "First", list);
    };
    StandardTree fresh;
    build(fresh);
    StandardTree reused;
    // The earlier content has more nodes than build makes (200,001 against 140,003) and a longer
    // value, so remains of it would show up.
    reused.Add_Standard_Node("Other", std::u16string(400000, u'y'), "", 0);
    for (int i = 0; i < 200000; ++i) reused.Add_Standard_Node("N" + std::to_string(i % 5), "12345678", "", 0);
    // The first round follows foreign content, the second follows the very content that is built
    // again.
    for (int round = 0; round < 2; ++round) {
        reused.Empty();
        EXPECT_EQ(reused.StandardNodeCount(), 0);
        EXPECT_EQ(reused.FindName("Other"), -1);
        build(reused);
        // The loop below reads both trees by the same numbers, so unequal counts must stop the
        // test here.
        ASSERT_EQ(reused.StandardNodeCount(), fresh.StandardNodeCount());
        EXPECT_EQ(reused.NameCount(), fresh.NameCount());
        for (Long n = 0; n < fresh.StandardNodeCount(); ++n) {
            // One combined result per node keeps this to a single assertion for each of the
            // 140,003 nodes, and the first mismatch ends the test.
            const bool same = reused.Name(n) == fresh.Name(n) && reused.Value(n) == fresh.Value(n) &&
                              reused.Prev(n) == fresh.Prev(n) && reused.Next(n) == fresh.Next(n) &&
                              reused.Parent(n) == fresh.Parent(n) && reused.FirstChild(n) == fresh.FirstChild(n) &&
                              reused.LastChild(n) == fresh.LastChild(n);
            ASSERT_TRUE(same) << "node " << n;
        }
        EXPECT_EQ(reused.Get_Standard_FirstSibling(0), fresh.Get_Standard_FirstSibling(0));
    }
}

}  // namespace
}  // namespace k230r
