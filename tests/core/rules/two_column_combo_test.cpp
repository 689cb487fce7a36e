/*
 * Checks the functions that look up, select and copy entries of a combo, each entry pairing a text
 * with a number. Two tables run one lambda per row on a freshly built PlainCombo, so no row sees
 * another's changes; the first compares the returned text, the second the index left behind. The
 * last test reads the current entry and copies a list.
 */
#include "core/rules/two_column_combo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace k230r {
namespace {

// Adds the entries before setting the index, since an index refers to entries already there. The
// default -1 means no current entry.
PlainCombo ComboOf(const std::vector<ComboEntry>& entries, int current = -1) {
    PlainCombo combo;
    for (const ComboEntry& e : entries) combo.AddEntry(e.text, e.value);
    combo.SetCurrentIndex(current);
    return combo;
}

// Each value is one above its index, so mixing up the two shows: value 3 sits at index 2.
const std::vector<ComboEntry> kThree = {{"Channel 1", 1}, {"Channel 2", 2}, {"Channel 3", 3}};
const std::vector<ComboEntry> kNone;

TEST(TwoColumnCombo, LookupsAndTheirFallBacks) {
    struct Case {
        const char* what;
        std::vector<ComboEntry> entries;
        std::function<std::string(const PlainCombo&)> lookup;
        std::string expected;
    };
    // Fall-backs differ by function. GetComboListText goes to the first entry, GetComboListTextOr
    // to the index in its last argument, and to empty text if that is missing as well.
    // FindComboText gives its default for a missing text, but on an empty combo even "Off" gives
    // way to empty text. FindComboIndex returns its last argument for an empty text or an empty
    // combo, yet 0 for a text that is merely missing.
    const Case cases[] = {
        {"list text in range", kThree, [](auto& c) { return GetComboListText(c, 1); }, "Channel 2"},
        {"list text of 7 on three entries", kThree, [](auto& c) { return GetComboListText(c, 7); }, "Channel 1"},
        {"list text of -1", kThree, [](auto& c) { return GetComboListText(c, -1); }, "Channel 1"},
        {"list text of 7 on none", kNone, [](auto& c) { return GetComboListText(c, 7); }, ""},
        {"list text or, in range", kThree, [](auto& c) { return GetComboListTextOr(2, c, 0); }, "Channel 3"},
        {"list text or, fall-back", kThree, [](auto& c) { return GetComboListTextOr(9, c, 1); }, "Channel 2"},
        {"list text or, fall-back missing", kThree, [](auto& c) { return GetComboListTextOr(9, c, 5); }, ""},
        {"find exact", kThree, [](auto& c) { return FindComboText(c, "Channel 3", ""); }, "Channel 3"},
        {"find is case-sensitive", kThree, [](auto& c) { return FindComboText(c, "channel 3", ""); }, "Channel 1"},
        {"find missing, default", kThree, [](auto& c) { return FindComboText(c, "Channel 9", "Off"); }, "Off"},
        {"find missing, no default", kThree, [](auto& c) { return FindComboText(c, "Channel 9", ""); }, "Channel 1"},
        {"find avoided", kThree, [](auto& c) { return FindComboText(c, "Channel 1", "", "Channel 1"); }, "Channel 2"},
        {"avoided only when it is the text", kThree, [](auto& c) { return FindComboText(c, "Channel 1", "", "Channel 2"); },
         "Channel 1"},
        {"find on none", kNone, [](auto& c) { return FindComboText(c, "Channel 1", "Off"); }, ""},
        {"index of text", kThree, [](auto& c) { return std::to_string(FindComboIndex(c, "Channel 3", 9)); }, "2"},
        {"index of missing text", kThree, [](auto& c) { return std::to_string(FindComboIndex(c, "x", 9)); }, "0"},
        {"index of empty text", kThree, [](auto& c) { return std::to_string(FindComboIndex(c, "", 9)); }, "9"},
        {"index on none", kNone, [](auto& c) { return std::to_string(FindComboIndex(c, "x", 9)); }, "9"},
        {"value of none current", kThree, [](auto& c) { return std::to_string(GetComboItemValue(c, 77)); }, "77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.lookup(ComboOf(c.entries)), c.expected);
    }
}

TEST(TwoColumnCombo, SelectionRules) {
    const ComboEntry none;
    // "A" occurs twice, so only the value tells index 0 from index 2.
    const std::vector<ComboEntry> twins = {{"A", 1}, {"B", 2}, {"A", 3}};
    struct Case {
        const char* what;
        std::vector<ComboEntry> entries;
        int current;
        std::function<void(PlainCombo&)> select;
        int expected;
    };
    // A value without a match selects the first entry, moving 1 to 0, whereas a missing text whose
    // default is missing too clears the selection to -1. SelectComboEntry takes the wanted entry,
    // then the one to avoid: with Channel 1 as both it moves on to index 1, and with a single
    // entry it has to accept index 0. If nothing differs from the avoided entry, the current index
    // 1 stays.
    const Case cases[] = {
        {"by value", kThree, -1, [](auto& c) { SelectComboByValue(c, 3); }, 2},
        {"by value, no match", kThree, 1, [](auto& c) { SelectComboByValue(c, 9); }, 0},
        {"by value, empty", kNone, -1, [](auto& c) { SelectComboByValue(c, 1); }, -1},
        {"by text and value", twins, -1, [](auto& c) { SelectComboByTextValue(c, "A", 3); }, 2},
        {"by text and value, no match", twins, 1, [](auto& c) { SelectComboByTextValue(c, "B", 3); }, 0},
        {"by text", kThree, -1, [](auto& c) { SelectComboText(c, "Channel 2", ""); }, 1},
        {"by text, missing default", kThree, 1, [](auto& c) { SelectComboText(c, "x", "Off"); }, -1},
        {"by text, empty", kNone, -1, [](auto& c) { SelectComboText(c, "x", ""); }, -1},
        {"entry wanted", kThree, -1, [&](auto& c) { SelectComboEntry(c, {"Channel 2", 2}, none); }, 1},
        {"entry: A and B apart", kThree, -1,
         [&](auto& c) { SelectComboEntry(c, {"Channel 1", 1}, {"Channel 1", 1}); }, 1},
        {"entry: avoided differs from wanted", kThree, -1,
         [&](auto& c) { SelectComboEntry(c, {"Channel 3", 3}, {"Channel 1", 1}); }, 2},
        {"entry: apart impossible with one entry", {{"Channel 1", 1}}, -1,
         [&](auto& c) { SelectComboEntry(c, {"Channel 1", 1}, {"Channel 1", 1}); }, 0},
        {"entry: missing, lone entry", {{"Channel 5", 5}}, -1, [&](auto& c) { SelectComboEntry(c, {"x", 9}, none); }, 0},
        {"entry: missing, first unlike the avoided", kThree, -1,
         [&](auto& c) { SelectComboEntry(c, {"x", 9}, {"Channel 1", 1}); }, 1},
        {"entry: missing, nothing unlike, keeps", {{"A", 1}, {"A", 1}}, 1,
         [&](auto& c) { SelectComboEntry(c, {"x", 9}, {"A", 1}); }, 1},
        {"entry: empty combo", kNone, -1, [&](auto& c) { SelectComboEntry(c, {"x", 9}, none); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainCombo combo = ComboOf(c.entries, c.current);
        c.select(combo);
        EXPECT_EQ(combo.CurrentIndex(), c.expected);
    }
}

TEST(TwoColumnCombo, EntriesValuesAndCopies) {
    // 70000 does not fit in 16 bits and -5 does, so one entry yields the default and the other its
    // own value.
    PlainCombo combo = ComboOf({{"Big", 70000}, {"Small", -5}}, 1);
    EXPECT_EQ(GetComboEntry(combo), (ComboEntry{"Small", -5}));
    EXPECT_EQ(GetComboItemValue(combo, 9), -5);
    combo.SetCurrentIndex(0);
    EXPECT_EQ(GetComboItemValue(combo, 9), 9) << "a number beyond 16 bits gives the default";
    combo.SetCurrentIndex(-1);
    EXPECT_EQ(GetComboEntry(combo), ComboEntry{});

    PlainCombo copy = ComboOf(kThree, 2);
    // The first argument is the source. The target loses its three entries and its index 2; the
    // source stands at -1 here too.
    CopyComboList(combo, copy);
    EXPECT_EQ(copy.Entries(), combo.Entries());
    EXPECT_EQ(copy.CurrentIndex(), -1);
}

}  // namespace
}  // namespace k230r
