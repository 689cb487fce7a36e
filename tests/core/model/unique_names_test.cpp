/*
 * Checks how a wanted name is made unique within one list of a data set by writing a counter over
 * its tail. The same question is asked along two paths, directly on the data set and through a
 * NameIndex that the caller keeps up to date, and both are held against a slow reference that
 * scans the list for each candidate. A table written directly must be reported with
 * NoteEntryEdited or NoteListEdited before names are asked for again, and a caller's own index
 * must be told of each change through Add or Remove. Default names go through the same rule,
 * starting from a base name for each list. The random tests mix edits and queries to show that the
 * shortcuts give the names of the plain scan.
 */
#include "core/model/unique_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/text/fixed_text.h"

namespace k230r {
namespace {

// A data set is tens of megabytes: always on the heap.
DataSetPtr EmptyDataSet() {
    return NewDataSet();
}

// Stores a name the way the writers do and sets the used flag, in any named list.
void SetEntry(DataSet& data, int listType, long index, std::u16string_view name, bool used = true) {
    // WithNamedTable picks the table for the list type and hands over a pointer to its name
    // member, so one lambda serves lists with different record types. It returns false for a list
    // without names. The assertion then leaves this helper, but the calling test goes on.
    const bool named = WithNamedTable(data, listType, [&](auto& table, auto field) {
        auto& entry = table.at(static_cast<std::size_t>(index));
        SetFixedText(entry.*field, name);
        entry.Valid = used ? 1 : 0;
    });
    ASSERT_TRUE(named) << "list type " << listType << " has no names";
    // The note comes after both the name and the flag are written, because it tells the data set
    // to take in the entry as it now stands.
    NoteEntryEdited(data, listType, index);
}

// Clears the used flag and leaves the name in place, unlike SetEntry with an empty name. Lookups
// therefore have to go by the flag: a stale name in an unused entry must not count as taken.
void Unuse(DataSet& data, int listType, long index) {
    auto unuse = [&](auto& table) { table.at(static_cast<std::size_t>(index)).Valid = 0; };
    switch (listType) {
        case ListZones: unuse(data.ZoneList); break;
        case ListRoamingZones: unuse(data.RoamingZoneList); break;
        default: FAIL() << "list type " << listType << " not used by this helper";
    }
    NoteEntryEdited(data, listType, index);
}

// Names are compared as UTF-8 so that a failed expectation prints readable text.
std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// The uniqueness test as plainly as it reads: one scan of the list.
bool ScanIsUnique(const DataSet& data, int listType, std::u16string_view name, long ownIndex) {
    const std::u16string_view wanted = TrimFixedView(name);
    bool unique = true;
    WithNamedTable(data, listType, [&](const auto& table, auto field) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // An entry blocks the name when it is used, is not the entry being named and has the
            // same trimmed text. An ownIndex outside the table matches no entry, so nothing is
            // skipped; -1 is used that way in the tests.
            if (static_cast<long>(i) != ownIndex && table[i].Valid > 0 && TrimFixedView(table[i].*field) == wanted) {
                unique = false;
            }
        }
    });
    return unique;
}

// The naming rule written as plainly as it reads, one scan of the list per candidate: the
// reference the indexed implementation must match name for name.
std::u16string ReferenceUniqueName(const DataSet& data, int listType, long ownIndex, std::u16string_view name,
                                   int maxBytes, const CodePageConverter& ansi) {
    // The trimmed name is what gets returned when it is free, so a name over maxBytes is not
    // shortened unless it also collides.
    std::u16string s = TrimFixedString(name);
    long long i = 0;
    // k is the width of the counter in characters. It starts at 1 and grows with the counter,
    // which decides how much of the tail is overwritten.
    std::size_t k = 1;
    // Decides whether the tail counts as a number: blanks at either end, one leading sign and one
    // decimal point are accepted, and at least one digit is required. So " 5" and "-5" pass, while
    // "", "." and "1a" do not.
    auto isNumber = [](std::u16string_view t) {
        while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
        // Blanks between the sign and the digits are allowed as well. A second sign is left in the
        // text and fails in the loop below.
        if (!t.empty() && (t.front() == u'+' || t.front() == u'-')) {
            t.remove_prefix(1);
            while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
        }
        int digits = 0, points = 0;
        for (char16_t c : t) {
            if (c >= u'0' && c <= u'9') {
                ++digits;
            } else if (c == u'.') {
                ++points;
            } else {
                return false;
            }
        }
        return digits > 0 && points <= 1;
    };
    // Each pass writes the next counter over the last k characters and asks again. "Home" has no
    // numeric tail, so it becomes "Home1", and writing counter 1 over the last character leaves it
    // so. "Channel 9" with 1 to 9 taken goes on to counter 10, k becomes 2, and seven characters
    // are kept: "Channel10". After a pass the name ends in k digits, so the following passes
    // replace digits with digits.
    while (!ScanIsUnique(data, listType, s, ownIndex)) {
        const std::u16string filler = k == 1 ? u"1" : u"0";
        // An empty name gets its first character here: "" becomes "1", and the counter then writes
        // "1" over it.
        if (s.size() < k) s += filler;
        // std::min keeps the start of the substring from falling below zero when the name is
        // shorter than k.
        if (!isNumber(std::u16string_view(s).substr(s.size() - std::min(s.size(), k)))) s += filler;
        // The limit is in bytes of the code page, while the cut removes one UTF-16 unit from the
        // front, so the counter at the end survives. "ABCDEFGHIJKLMNOP" plus "1" is 17 bytes, and
        // dropping the A brings it back to 16.
        if (static_cast<long long>(ansi.Encode(s).size()) > maxBytes) s = s.substr(1);
        ++i;
        const std::string digits = std::to_string(i);
        // The width must grow before keep is computed, or "10" would replace one character and
        // make the name longer.
        if (digits.size() > k) k = digits.size();
        const long long keep = static_cast<long long>(s.size()) - static_cast<long long>(k);
        // The whole counter is written even when it is as wide as the name; keep then drops to 0
        // and nothing of the old name is left.
        s = s.substr(0, keep > 0 ? static_cast<std::size_t>(keep) : 0) + std::u16string(digits.begin(), digits.end());
    }
    return s;
}

// Entries count as used unless stated otherwise, so a row needs the third value just for an entry
// that must be ignored.
struct Entry {
    long index;
    std::u16string name;
    bool used = true;
};

// One row of the naming table: the entries present beforehand, the entry to be named, the wanted
// name with its byte limit, and the name that must come out.
struct NamingCase {
    const char* what;
    int listType;
    std::vector<Entry> entries;
    long ownIndex;
    std::u16string name;
    int maxBytes;
    std::u16string expected;
};

// Builds names with rising numbers at consecutive indexes. Numbered(u"Channel", 10, 99, 9) puts
// "Channel10" at index 9 and "Channel99" at index 98, so it can follow nine entries at 0 to 8
// without overwriting them.
std::vector<Entry> Numbered(std::u16string_view prefix, int first, int last, long firstIndex = 0) {
    std::vector<Entry> entries;
    for (int n = first; n <= last; ++n) {
        const std::string digits = std::to_string(n);
        const std::u16string name = std::u16string(prefix) + std::u16string(digits.begin(), digits.end());
        entries.push_back({firstIndex + n - first, name});
    }
    return entries;
}

// The first list is taken by value, so the append works on the function's own copy.
std::vector<Entry> Joined(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(MakeUniqueName, WritesACounterOverTheTail) {
    const CodePageConverter western(kCodePageWestern);
    // The rows pin details that are easy to break. With "Ch 05" taken, only the last character is
    // overwritten, as the counter is one digit wide, which gives "Ch 01" and not "Ch 06". "Channel
    // 1" turns into "Channe100" once all one-digit and two-digit forms are taken, since three
    // digits eat the blank and two letters. Entries at the far ends of the lists show that the
    // whole table is searched.
    const NamingCase cases[] = {
        {"nine channels taken", ListChannels, Numbered(u"Channel ", 1, 9), 100, u"Channel 1", 16, u"Channel10"},
        {"one channel taken", ListChannels, {{0, u"Channel 1"}}, 5, u"Channel 1", 16, u"Channel 2"},
        {"no numeric tail", ListChannels, {{0, u"Home"}}, 1, u"Home", 16, u"Home1"},
        {"full length name", ListChannels, {{0, u"ABCDEFGHIJKLMNOP"}}, 1, u"ABCDEFGHIJKLMNOP", 16,
         u"BCDEFGHIJKLMNOP1"},
        {"own index skipped", ListChannels, {{3, u"Channel 1"}}, 3, u"Channel 1", 16, u"Channel 1"},
        {"unused entry does not count", ListChannels, {{0, u"Channel 1", false}}, 5, u"Channel 1", 16,
         u"Channel 1"},
        {"free name comes back trimmed, however long", ListChannels, {{0, u"Other"}}, 1,
         u"A very long channel name   ", 16, u"A very long channel name"},
        {"the name ends at a NUL", ListChannels, {{0, u"Other"}}, 1, std::u16string(u"Name\0 junk", 10), 16,
         u"Name"},
        {"the wanted name compares trimmed", ListChannels, {{0, u"Home"}}, 1, u"Home   ", 16, u"Home1"},
        {"case matters", ListChannels, {{0, u"home"}}, 1, u"Home", 16, u"Home"},
        {"the VFOs count", ListChannels, {{kVfoB, u"VFO B"}}, 0, u"VFO B", 16, u"VFO B1"},
        {"a numeric tail is counted over", ListChannels, {{0, u"Ch 05"}}, 1, u"Ch 05", 16, u"Ch 01"},
        {"empty name", ListChannels, {{0, u""}}, 1, u"", 16, u"1"},
        {"counter reaches three digits", ListChannels,
         Joined(Numbered(u"Channel ", 1, 9), Numbered(u"Channel", 10, 99, 9)), 200, u"Channel 1", 16,
         u"Channe100"},
        {"radio IDs allow 26 bytes", ListRadioIds, {{0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}}, 1,
         u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, u"BCDEFGHIJKLMNOPQRSTUVWXYZ1"},
        {"zones", ListZones, {{0, u"Zone 1"}}, 1, u"Zone 1", 16, u"Zone 2"},
        {"scan lists", ListScanLists, {{0, u"Scan List 1"}}, 1, u"Scan List 1", 16, u"Scan List 2"},
        {"talk groups", ListTalkGroups, {{9999, u"Contact 1"}}, 1, u"Contact 1", 16, u"Contact 2"},
        {"roaming zones", ListRoamingZones, {{63, u"Roam Zone 1"}}, 1, u"Roam Zone 1", 16, u"Roam Zone 2"},
        {"receive group lists", ListRxGroups, {{0, u"Group List 1"}}, 1, u"Group List 1", 16, u"Group List 2"},
        {"contact database", ListDigitalContacts, {{199999, u"Contact 1"}}, 1, u"Contact 1", 16, u"Contact 2"},
        {"roaming channels", ListRoamingChannels, {{249, u"Roam Channel 1"}}, 1, u"Roam Channel 1", 16,
         u"Roam Channel 2"},
        {"own index outside the list skips nothing", ListZones, {{0, u"Zone 1"}}, 250, u"Zone 1", 16, u"Zone 2"},
    };
    auto data = EmptyDataSet();
    // All rows share one data set, because it is large. Each row therefore stores its entries,
    // runs its checks and removes the entries again.
    for (const NamingCase& c : cases) {
        for (const Entry& e : c.entries) SetEntry(*data, c.listType, e.index, e.name, e.used);
        EXPECT_EQ(Utf8(MakeUniqueName(*data, c.listType, c.ownIndex, c.name, c.maxBytes, western)), Utf8(c.expected))
            << c.what;
        EXPECT_EQ(Utf8(ReferenceUniqueName(*data, c.listType, c.ownIndex, c.name, c.maxBytes, western)),
                  Utf8(c.expected))
            << c.what << " (reference)";
        std::u16string inOut = c.name;
        // SetUniqueName rewrites the given string in place and must agree with the returning form.
        SetUniqueName(*data, c.listType, inOut, c.ownIndex, c.maxBytes, western);
        EXPECT_EQ(Utf8(inOut), Utf8(c.expected)) << c.what << " (SetUniqueName)";
        // Clearing is part of the test's correctness: a "Channel 1" left from one row would change
        // the result of the later channel rows.
        for (const Entry& e : c.entries) SetEntry(*data, c.listType, e.index, u"", false);
    }
}

TEST(MakeUniqueName, ListsWithoutNamesTakeAnyName) {
    const CodePageConverter western(kCodePageWestern);
    auto data = EmptyDataSet();
    // These are the list types without a name table, along with -1 and 21, which must be handled
    // the same way. With nothing to collide with, the name is free and just loses its trailing
    // blanks.
    for (int listType : {4, 7, 8, 9, 12, 13, 14, 16, 18, 20, -1, 21}) {
        EXPECT_TRUE(IsBatchNameUnique(*data, listType, u"Anything", 0)) << listType;
        EXPECT_EQ(Utf8(MakeUniqueName(*data, listType, 0, u"Name  ", 16, western)), "Name") << listType;
    }
}

TEST(MakeUniqueName, TalkGroupsAndContactDatabaseAreSeparateLists) {
    const CodePageConverter western(kCodePageWestern);
    auto data = EmptyDataSet();
    // The same text is taken in one list and free in the other, so the list type must choose the
    // table even though both hold contacts.
    SetEntry(*data, ListTalkGroups, 0, u"Contact 1");
    EXPECT_EQ(Utf8(MakeUniqueName(*data, ListDigitalContacts, 1, u"Contact 1", 16, western)), "Contact 1");
    EXPECT_EQ(Utf8(MakeUniqueName(*data, ListTalkGroups, 1, u"Contact 1", 16, western)), "Contact 2");
}

TEST(MakeUniqueName, CountsBytesInTheAnsiCodePage) {
    const CodePageConverter chinese(kCodePageSimplifiedChinese);
    const CodePageConverter western(kCodePageWestern);
    if (!chinese.available()) GTEST_SKIP() << "code page 936 is not available here";
    // Eight Chinese characters: 16 bytes in code page 936, where a counter digit no longer fits.
    const std::u16string name = u"\u4E2D\u6587\u9891\u9053\u540D\u79F0\u4E00\u4E8C";
    auto data = EmptyDataSet();
    SetEntry(*data, ListChannels, 0, name);
    // Adding the digit makes 17 bytes. Dropping the first character frees two, so the result has
    // 15 bytes and keeps seven characters and the digit.
    EXPECT_EQ(Utf8(MakeUniqueName(*data, ListChannels, 1, name, 16, chinese)),
              Utf8(u"\u6587\u9891\u9053\u540D\u79F0\u4E00\u4E8C1"));
    // The system code page of a western desktop has no Chinese characters: one "?" byte each.
    EXPECT_EQ(Utf8(MakeUniqueName(*data, ListChannels, 1, name, 16, western)), Utf8(name + u"1"));
    EXPECT_EQ(Utf8(ReferenceUniqueName(*data, ListChannels, 1, name, 16, chinese)),
              Utf8(MakeUniqueName(*data, ListChannels, 1, name, 16, chinese)));
}

TEST(IsBatchNameUnique, ComparesTrimmedUsedNamesOtherThanTheOwnEntry) {
    auto data = EmptyDataSet();
    SetEntry(*data, ListZones, 4, u"Base");
    SetEntry(*data, ListZones, 5, u"Old", false);
    struct Case {
        std::u16string name;
        long own;
        bool unique;
    };
    // Trailing blanks and anything after a NUL are ignored, whereas a leading blank and letter
    // case make a different name. The unused "Old" is free, entry 4 may keep its own "Base", and
    // own indexes of -1 and 100000 lie outside the list and exempt no entry.
    const Case cases[] = {
        {u"Base", 0, false},     {u"Base   ", 0, false}, {std::u16string(u"Base\0x", 6), 0, false},
        {u"Base", 4, true},      {u"base", 0, true},     {u" Base", 0, true},
        {u"Old", 0, true},       {u"Base", -1, false},   {u"Base", 100000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBatchNameUnique(*data, ListZones, c.name, c.own), c.unique) << Utf8(c.name) << " own " << c.own;
        // An index built from the list as it stands must answer like the direct call.
        const NameIndex index(*data, ListZones);
        EXPECT_EQ(index.IsUnique(c.name, c.own), c.unique) << Utf8(c.name) << " own " << c.own << " (index)";
    }
}

// From here on the table stays as it is and the index alone is changed, so the answers show that
// Add and Remove are enough to keep it current. Its size is the length of the list, not the number
// of names in use.
TEST(NameIndex, FollowsAddAndRemove) {
    auto data = EmptyDataSet();
    SetEntry(*data, ListRoamingZones, 0, u"North");
    NameIndex index(*data, ListRoamingZones);
    EXPECT_TRUE(index.hasNames());
    EXPECT_EQ(index.size(), kRoamingZones);
    EXPECT_FALSE(index.IsUnique(u"North", 1));
    EXPECT_TRUE(index.IsUnique(u"North", 0));

    // The trailing blanks are trimmed on the way in. North now has two owners, so leaving out
    // either one still finds the other.
    index.Add(1, u"North  ");
    EXPECT_FALSE(index.IsUnique(u"North", 0));
    EXPECT_FALSE(index.IsUnique(u"North", 1));
    // Add on an entry that already has a name replaces it; no Remove is needed first.
    index.Add(0, u"South");  // renamed: entry 1 alone carries North now
    EXPECT_TRUE(index.IsUnique(u"North", 1));
    EXPECT_FALSE(index.IsUnique(u"South", 1));
    index.Remove(0);
    EXPECT_TRUE(index.IsUnique(u"South", 1));
    index.Remove(0);  // twice is harmless

    // Indexes outside the list change nothing.
    index.Add(-1, u"East");
    index.Add(kRoamingZones, u"East");
    index.Remove(-5);
    index.Remove(1000000);
    // Had either call with an outside index stored East, this would find it taken.
    EXPECT_TRUE(index.IsUnique(u"East", 2));

    // A list without names still gives a usable index, in which any name is unique.
    const NameIndex none(*data, ListAddressBook);
    EXPECT_FALSE(none.hasNames());
    EXPECT_TRUE(none.IsUnique(u"North", 0));
}

// Many renames and removals, so that the index grows, reuses its free places and repacks its
// texts; its answers are checked against a plain list of names after every change.
TEST(NameIndex, StaysRightThroughLongChurn) {
    auto data = EmptyDataSet();
    NameIndex index(*data, ListChannels);
    // The model keeps a name and a used flag for each entry. Removal clears just the flag, so the
    // flag decides and the old text may stay behind.
    std::vector<std::u16string> names(kChannels);  // "" = unused in this model
    std::vector<bool> used(kChannels, false);
    std::mt19937 rng(7);
    auto randomName = [&] {
        const std::string text = "Name " + std::to_string(std::uniform_int_distribution<int>(0, 2999)(rng));
        return std::u16string(text.begin(), text.end());
    };
    auto modelUnique = [&](const std::u16string& name, long own) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (static_cast<long>(i) != own && used[i] && names[i] == name) return false;
        }
        return true;
    };
    for (int step = 0; step < 30000; ++step) {
        const long entry = std::uniform_int_distribution<long>(0, kChannels - 1)(rng);
        // One step in four on average removes an entry, possibly one that is already unused; the
        // others give an entry a new name, often over an old one.
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
            index.Remove(entry);
            used[static_cast<std::size_t>(entry)] = false;
        } else {
            names[static_cast<std::size_t>(entry)] = randomName();
            used[static_cast<std::size_t>(entry)] = true;
            index.Add(entry, names[static_cast<std::size_t>(entry)]);
        }
        // The model's answer costs a scan of all channels, so the comparison runs at every tenth
        // step, 3000 times in all.
        if (step % 10 == 0) {
            const std::u16string probe = randomName();
            // The range takes in -1 and kChannels, the nearest indexes outside the list on either
            // side.
            const long own = std::uniform_int_distribution<long>(-1, kChannels)(rng);
            ASSERT_EQ(index.IsUnique(probe, own), modelUnique(probe, own)) << "step " << step;
            // The entry just renamed is asked about under its own index, which is unique unless
            // another entry drew the same name.
            if (used[static_cast<std::size_t>(entry)]) {
                ASSERT_TRUE(index.IsUnique(names[static_cast<std::size_t>(entry)], entry) ==
                            modelUnique(names[static_cast<std::size_t>(entry)], entry))
                    << "step " << step;
            }
        }
    }
}

// A batch names entry after entry with one index; the one-call path, asked after each change of
// the tables, must give the same names. The pool of wanted names is small so that the same
// counter walk is resumed, interleaved with others, and broken by deletions and renames.
TEST(NameIndex, BatchGivesTheNamesOfTheOneCallPath) {
    const CodePageConverter western(kCodePageWestern);
    // "Zone 1" stands in the pool three times and is drawn in about three of ten steps. "Zone 9",
    // when taken, counts from 1 again and so meets the names made from "Zone 1", while "Zone10"
    // sits where that walk gets its second digit.
    const std::u16string pool[] = {u"Zone 1", u"Zone 1", u"Zone 1", u"Zone 9", u"Home", u"Home1", u"ABCDEFGHIJKLMNOP",
                                   u"Zone10", u"", u"Base 5"};
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        auto data = EmptyDataSet();
        NameIndex index(*data, ListRoamingZones);
        for (int step = 0; step < 1500; ++step) {
            const long entry = std::uniform_int_distribution<long>(0, kRoamingZones - 1)(rng);
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, std::size(pool) - 1)(rng);
            const std::u16string& wanted = pool[pick];
            // Of the ten values, 0 deletes, 1 renames and 2 to 5 paste before naming; 6 to 9 name
            // an entry while it still holds its previous state. In each branch the table and the
            // index change together, or the two paths would be answering different questions.
            const int action = std::uniform_int_distribution<int>(0, 9)(rng);
            if (action == 0) {  // delete
                Unuse(*data, ListRoamingZones, entry);
                index.Remove(entry);
                continue;
            }
            if (action == 1) {  // rename without making unique, as an import might
                SetEntry(*data, ListRoamingZones, entry, wanted);
                index.Add(entry, wanted);
                continue;
            }
            if (action <= 5) {  // paste: the record lands with its name before that is made unique
                // The wanted name now stands in the entry itself, but its own index is left out of
                // the search, so it does not collide with itself.
                SetEntry(*data, ListRoamingZones, entry, wanted);
                index.Add(entry, wanted);
            }
            // All three names are worked out before anything is stored, so they see the same list.
            // The result is then written to the table and the index for the next step.
            const std::u16string expected = MakeUniqueName(*data, ListRoamingZones, entry, wanted, 16, western);
            const std::u16string batch = MakeUniqueName(index, entry, wanted, 16, western);
            ASSERT_EQ(Utf8(batch), Utf8(expected)) << "seed " << seed << " step " << step;
            ASSERT_EQ(Utf8(ReferenceUniqueName(*data, ListRoamingZones, entry, wanted, 16, western)), Utf8(expected))
                << "seed " << seed << " step " << step;
            SetEntry(*data, ListRoamingZones, entry, batch);
            index.Add(entry, batch);
        }
    }
}

TEST(NameIndex, NamesAFullListOfPastedChannels) {
    const CodePageConverter western(kCodePageWestern);
    auto batchData = EmptyDataSet();
    auto plainData = EmptyDataSet();
    NameIndex index(*batchData, ListChannels);
    for (long i = 0; i < 120; ++i) {
        // The batch tells its index twice for each channel: once when the copied name lands and
        // once when the unique name replaces it. Without the second call the next channel would be
        // checked against the copied name.
        SetEntry(*batchData, ListChannels, i, u"Channel 1");
        index.Add(i, u"Channel 1");
        std::u16string name = u"Channel 1";
        SetUniqueName(index, name, i, 16, western);
        SetEntry(*batchData, ListChannels, i, name);
        index.Add(i, name);

        SetEntry(*plainData, ListChannels, i, u"Channel 1");
        // Here the record's own fixed-length field is rewritten in place, bypassing SetEntry, so
        // the edit is noted separately afterwards.
        SetUniqueName(*plainData, ListChannels, plainData->ChannelList[static_cast<std::size_t>(i)].Name, i, 16,
                      western);
        NoteEntryEdited(*plainData, ListChannels, i);
        ASSERT_EQ(FixedTextUtf8(plainData->ChannelList[static_cast<std::size_t>(i)].Name), Utf8(name)) << i;
    }
    // Entry i ends up with number i + 1. The counter takes the blank at 10 and a letter more at
    // 100.
    EXPECT_EQ(FixedTextUtf8(batchData->ChannelList[0].Name), "Channel 1");
    EXPECT_EQ(FixedTextUtf8(batchData->ChannelList[8].Name), "Channel 9");
    EXPECT_EQ(FixedTextUtf8(batchData->ChannelList[9].Name), "Channel10");
    EXPECT_EQ(FixedTextUtf8(batchData->ChannelList[99].Name), "Channe100");
}

TEST(DefaultNames, EveryListHasItsBaseNameMadeUnique) {
    const CodePageConverter western(kCodePageWestern);
    using Getter = std::u16string (*)(const DataSet&, long, const CodePageConverter&);
    struct Case {
        const char* what;
        Getter get;
        int listType;
        std::u16string base;
        std::u16string second;
    };
    const Case cases[] = {
        {"channel", GetDefaultChannelName, ListChannels, u"Channel 1", u"Channel 2"},
        {"radio ID", GetDefaultRadioIdName, ListRadioIds, u"Radio 1", u"Radio 2"},
        {"zone", GetDefaultZoneName, ListZones, u"Zone 1", u"Zone 2"},
        {"scan list", GetDefaultScanListName, ListScanLists, u"Scan List 1", u"Scan List 2"},
        {"roaming zone", GetDefaultRoamZoneName, ListRoamingZones, u"Roam Zone 1", u"Roam Zone 2"},
        {"receive group list", GetDefaultRxGroupListName, ListRxGroups, u"Group List 1", u"Group List 2"},
        {"roaming channel", GetDefaultRoamChannelName, ListRoamingChannels, u"Roam Channel 1", u"Roam Channel 2"},
    };
    for (const Case& c : cases) {
        auto data = EmptyDataSet();
        // Each getter proposes a name and stores nothing, so the list stays empty until SetEntry
        // takes the base name. The call for entry 3 then gets the second name, while entry 0,
        // which holds the base name, is offered it again.
        EXPECT_EQ(Utf8(c.get(*data, 3, western)), Utf8(c.base)) << c.what;
        SetEntry(*data, c.listType, 0, c.base);
        EXPECT_EQ(Utf8(c.get(*data, 3, western)), Utf8(c.second)) << c.what;
        EXPECT_EQ(Utf8(c.get(*data, 0, western)), Utf8(c.base)) << c.what << ": its own name";
        // The index is built after the entry is stored, because it takes its names from the list
        // at that moment.
        const NameIndex index(*data, c.listType);
        EXPECT_EQ(Utf8(GetDefaultName(index, 3, western)), Utf8(c.second)) << c.what << " (index)";
        EXPECT_EQ(Utf8(GetDefaultNameRule(c.listType).base), Utf8(c.base)) << c.what;
    }
    EXPECT_EQ(GetDefaultNameRule(ListRadioIds).maxBytes, 26);
    EXPECT_EQ(GetDefaultNameRule(ListRxGroups).maxBytes, 16);
    // A list without names has an empty base, which callers can test for.
    EXPECT_TRUE(GetDefaultNameRule(ListAddressBook).base.empty());
}

// The index counts which default names its list holds, so that the next one is found without
// the walk when they run from the first on without a gap. Whatever the list holds (default names
// with gaps, repeated, with a leading zero or another case, other names; entries naming
// themselves), the default name must be the one the plain walk gives.
TEST(DefaultNames, TheCountedDefaultNamesAreThoseTheWalkGives) {
    const CodePageConverter western(kCodePageWestern);
    struct Case {
        int listType;
        long entries;
    };
    // The zone and radio ID rows use the first 120 entries, which keeps the slow reference
    // affordable and still takes the counters to three digits.
    for (const Case c : {Case{ListRoamingZones, kRoamingZones}, Case{ListZones, 120}, Case{ListRadioIds, 120}}) {
        const DefaultNameRule rule = GetDefaultNameRule(c.listType);
        const std::u16string base(rule.base);
        // The name with counter n, the counter written over the base's tail.
        const auto counted = [&](long n) {
            // Mirrors the naming rule for a base ending in one digit: from "Zone 1", 7 gives "Zone
            // 7", 12 gives "Zone12" and 120 gives "Zon120".
            const std::string digits = std::to_string(n);
            return base.substr(0, base.size() - digits.size()) + std::u16string(digits.begin(), digits.end());
        };
        // Near misses that must not be counted as default names of the list's own series: for
        // zones these are "Zone07", "Home", "Zone 10" and "xone 1".
        const std::u16string odd[] = {counted(7).substr(0, base.size() - 2) + u"07", u"Home", base + u"0", u"x" + base.substr(1)};
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            std::mt19937 rng(seed);
            auto data = EmptyDataSet();
            const auto pickEntry = [&] { return std::uniform_int_distribution<long>(0, c.entries - 1)(rng); };
            for (int step = 0; step < 400; ++step) {
                const long entry = pickEntry();
                // Out of twenty values, fourteen give an entry its default name, so the list tends
                // towards a run without gaps. The rest clear an entry, store an odd name, store a
                // random counter or force a rebuild.
                const int action = std::uniform_int_distribution<int>(0, 19)(rng);
                if (action == 0) {
                    SetEntry(*data, c.listType, entry, u"", false);
                } else if (action == 1) {
                    SetEntry(*data, c.listType, entry, odd[std::uniform_int_distribution<std::size_t>(0, std::size(odd) - 1)(rng)]);
                } else if (action <= 4) {
                    // Counters run to twice the number of entries, which leaves gaps, repeats and
                    // names beyond the run.
                    SetEntry(*data, c.listType, entry, counted(std::uniform_int_distribution<long>(1, 2 * c.entries)(rng)));
                } else if (action == 5) {
                    NoteListEdited(*data, c.listType);  // the index is built again from the list
                } else {
                    // A new entry gets its default name, as the editors give it.
                    SetEntry(*data, c.listType, entry, MakeUniqueName(*data, c.listType, entry, base, rule.maxBytes, western));
                }
                // The asking entry may itself hold a default name. That name then counts as free,
                // which opens a gap in the run for this one question.
                const long own = std::uniform_int_distribution<long>(-1, c.entries - 1)(rng);
                ASSERT_EQ(Utf8(MakeUniqueName(*data, c.listType, own, base, rule.maxBytes, western)),
                          Utf8(ReferenceUniqueName(*data, c.listType, own, base, rule.maxBytes, western)))
                    << "list " << c.listType << " seed " << seed << " step " << step << " own " << own;
            }
        }
    }
}

// A contact database whose every entry carries a default name, from the first to the last.
TEST(DefaultNames, AFullContactDatabaseGivesTheNameAfterItsLast) {
    const CodePageConverter western(kCodePageWestern);
    auto data = EmptyDataSet();
    // The last entry stays unused, as it is the one that asks for a name.
    for (long i = 0; i + 1 < kDigitalContacts; ++i) {
        const std::string name = i == 0 ? "Contact 1" : std::to_string(i + 1);
        ContactData& contact = data->DigitalContactList[static_cast<std::size_t>(i)];
        contact.Valid = 1;
        // The digits replace the tail of the nine-character base: index 41 has "42", keeps seven
        // characters and becomes "Contact42".
        SetFixedText(contact.Name, i == 0 ? name : std::string("Contact 1").substr(0, 9 - name.size()) + name);
    }
    // The loop writes straight into the table, so one note for the whole list replaces a note for
    // each entry.
    NoteListEdited(*data, ListDigitalContacts);
    // The numbers up to 199999 are taken, and the six digits of 200000 leave three letters of the
    // base.
    EXPECT_EQ(Utf8(GetDefaultContactName(*data, ListDigitalContacts, kDigitalContacts - 1, western)), "Con200000");
    // An entry that alone carries its default name keeps it.
    EXPECT_EQ(Utf8(GetDefaultContactName(*data, ListDigitalContacts, 41, western)), "Contact42");
    // A gap: the walk finds it.
    data->DigitalContactList[1233].Valid = 0;
    // Index 1233 carried number 1234. Its text is still in the record, so this note of the cleared
    // flag is what makes the name available again.
    NoteEntryEdited(*data, ListDigitalContacts, 1233);
    EXPECT_EQ(Utf8(GetDefaultContactName(*data, ListDigitalContacts, kDigitalContacts - 1, western)), "Conta1234");
}

TEST(DefaultNames, ContactNamesFollowTheListShown) {
    const CodePageConverter western(kCodePageWestern);
    Configuration cfg;
    SetEntry(cfg.work, ListTalkGroups, 0, u"Contact 1");
    SetEntry(cfg.work, ListDigitalContacts, 0, u"Contact 1");
    SetEntry(cfg.work, ListDigitalContacts, 1, u"Contact 2");
    // Given the configuration, the function takes the list from CurListType and the names from the
    // work side. Entry 5 is unused in both lists, so the answer depends on what the chosen list
    // holds.
    cfg.CurListType = ListTalkGroups;
    EXPECT_EQ(Utf8(GetDefaultContactName(cfg, 5, western)), "Contact 2");
    cfg.CurListType = ListDigitalContacts;
    EXPECT_EQ(Utf8(GetDefaultContactName(cfg, 5, western)), "Contact 3");
    // The file side is named in its own tables.
    EXPECT_EQ(Utf8(GetDefaultContactName(cfg.file, ListDigitalContacts, 5, western)), "Contact 1");
    // Given a data set, the list type passed in decides, although CurListType still points to the
    // contact database.
    EXPECT_EQ(Utf8(GetDefaultContactName(cfg.work, ListTalkGroups, 5, western)), "Contact 2");
}

}  // namespace
}  // namespace k230r
