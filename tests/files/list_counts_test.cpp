// The count table of record files and the move of dense lists back into their own slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "body_fixture.h"
#include "files/list_counts.h"

namespace k230r {
namespace {

using testing::NewDataSet;

// A channel list in dense form: entry i carries own number ids[i] and, as a tag, name "E<i>".
DataSetPtr DenseChannels(const std::vector<int>& ids) {
    // The using-declaration above hides the outer NewDataSet in this scope, so the one that copies
    // a given data set has to be named with its namespace.
    auto d = k230r::NewDataSet(NewDataSet());
    // 7 is above 0 and so counts as used: a slot the restore forgets to clear shows up as a tag
    // where "-" is expected.
    for (auto& channel : d->ChannelList) channel.Valid = 7;  // whatever the slots held before
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ChannelData& c = d->ChannelList[i];
        c.ID = static_cast<Integer>(ids[i]);
        c.Valid = 1;
        // The tag tells the place in the dense list, so the entry can still be recognised after it
        // has moved and ID has been renumbered.
        SetFixedText(c.Name, "E" + std::to_string(i));
    }
    return d;
}

std::string Tag(const ChannelData& c) { return c.Valid > 0 ? FixedTextUtf8(c.Name) : "-"; }

// An entry with own number n belongs in slot n - 1, so 4002 goes to slot 4001. Entries may have to
// move down as well as up: with {3, 1}, E1 must reach slot 0 without E0, which starts there, being
// lost. With {5, 5} E0 takes slot 4 and E1 is dropped.
TEST(RestoreListSlots, PutsDenseEntriesIntoTheirOwnSlots) {
    struct Case {
        const char* what;
        std::vector<int> ids;  // the dense entries' own numbers
        // Goes into counts[0]. Entries from this place on are not taken over, which is why count 0
        // empties a list that still holds 3 and 7.
        int count;
        std::map<int, std::string> used;  // slot -> tag; every other slot unused
        bool fits = true;
    };
    std::map<int, std::string> wholeList;
    for (int i = 0; i < kChannels; ++i) wholeList[i] = "E" + std::to_string(i);
    // Own number i + 1 in slot i means each entry already stands where it belongs.
    std::vector<int> inPlace(kChannels);
    for (int i = 0; i < kChannels; ++i) inPlace[static_cast<std::size_t>(i)] = i + 1;
    const std::vector<Case> cases = {
        {"own numbers 3, 7, 4002", {3, 7, 4002}, 3, {{2, "E0"}, {6, "E1"}, {4001, "E2"}}},
        {"count 0 empties the list", {3, 7}, 0, {}},
        {"a full list in place is only renumbered", inPlace, kChannels, wholeList},
        {"two with one own number: the one nearer the start stays", {5, 5}, 2, {{4, "E0"}}},
        {"an entry nearer the start with a higher own number", {9, 2}, 2, {{8, "E0"}, {1, "E1"}}},
        {"an entry whose own slot lies below its place: none is lost", {3, 1}, 2, {{2, "E0"}, {0, "E1"}}},
        {"own number 0 stays where it is", {0, 4}, 2, {{0, "E0"}, {3, "E1"}}},
        {"own number past the capacity", {3, 4003}, 2, {}, false},
        {"count past the capacity", {}, kChannels + 1, {}, false},
        {"count below 0", {}, -1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = DenseChannels(c.ids);
        // Copied before the call, as the restore works in place and a refused one must leave the
        // data set equal to this.
        const auto before = k230r::NewDataSet(*d);
        ListCountTable counts{};
        counts[0] = c.count;

        ASSERT_EQ(RestoreListSlots(*d, counts), c.fits);

        if (!c.fits) {
            EXPECT_TRUE(*d == *before) << "nothing moves when a list does not fit";
            continue;
        }
        for (int slot = 0; slot < kChannels; ++slot) {
            const auto it = c.used.find(slot);
            ASSERT_EQ(Tag(d->ChannelList[static_cast<std::size_t>(slot)]), it == c.used.end() ? "-" : it->second)
                << "slot " << slot;
            // Unused slots are numbered too, so ID equals slot + 1 over the whole list, also where
            // the dense entry came with own number 0.
            ASSERT_EQ(d->ChannelList[static_cast<std::size_t>(slot)].ID, slot + 1);
        }
    }
}

// Dense databases put back one after another into one data set, told where the records that are
// not unused and numbered end, come out as when every record is put back, and the end follows.
TEST(RestoreListSlots, ToldWhereTheDatabasesUsedRecordsEndPutsBackWhatTheWholeWalkPutsBack) {
    struct Case {
        const char* what;
        std::vector<int> ids;  // the dense records' own numbers
        bool fits;
        Long end;              // where the kept end stands after
    };
    // The order of the rows matters, since they share one data set and one kept end. The refused
    // row expects 9 because that is what the row before it left. {0, 0, 7} keeps two entries in
    // slots 0 and 1 and puts the third into slot 6, so the end is 7.
    const std::vector<Case> cases = {
        {"far own numbers", {5, 199990, 200000}, true, 200000},
        {"one in place", {1}, true, 1},
        {"one moved up", {150000}, true, 150000},
        {"own number 0 stays", {0, 0, 7}, true, 7},
        {"out of order", {9, 2}, true, 9},
        {"does not fit: nothing moves", {3, 200001}, false, 9},
        {"none", {}, true, 0},
    };
    auto d = k230r::NewDataSet(NewDataSet());
    // Starts at the full length: nothing is known yet about where the used or unnumbered records
    // stop.
    Long numberedFrom = kDigitalContacts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dense records over the first slots, as a compact file's load leaves them.
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            ContactData& r = d->DigitalContactList[i];
            r.ID = c.ids[i];
            r.Valid = 1;
            // Tells the records apart, so the list comparison below also notices two that were
            // swapped.
            r.Code = static_cast<Long>(1000 + i);
        }
        ListCountTable counts{};
        counts[6] = static_cast<Long>(c.ids.size());
        // Must be copied before the restore of d, so that both walks start from the same records.
        const auto whole = k230r::NewDataSet(*d);
        ASSERT_EQ(RestoreListSlots(*whole, counts), c.fits);
        // The pointer is read and written: it gives the end left by the last restore and receives
        // the new one. Without it the call above goes through the whole list.
        ASSERT_EQ(RestoreListSlots(*d, counts, &numberedFrom), c.fits);
        EXPECT_TRUE(whole->DigitalContactList == d->DigitalContactList);
        EXPECT_EQ(numberedFrom, c.end);
    }
}

TEST(RestoreListSlots, MovesTheCarriedTextWithItsEntryAndRestoresEveryCountedList) {
    auto d = k230r::NewDataSet(NewDataSet());
    d->Legacy52List[0] = Legacy52Data{.ID = 40000, .Valid = 1, .CarriedBytes = {1}};
    // The text lies in a list of its own and belongs to the record at the same index, so it has to
    // follow to slot 39999.
    d->Legacy52TextList[0] = Legacy52TextData{3, {9, 8, 7}};
    d->DigitalContactList[0].ID = 200000;
    d->DigitalContactList[0].Valid = 1;
    d->RxGroupLists[0].ID = 250;
    d->RxGroupLists[0].Valid = 1;
    d->TwoToneDecodeList[3].ID = 77;  // not a dense list: left alone
    ListCountTable counts{};
    counts[6] = 1;
    counts[15] = 1;
    counts[16] = 1;
    // A count is given for this list as well, and its entry numbered 77 must still stay in slot 3.
    counts[17] = 16;

    ASSERT_TRUE(RestoreListSlots(*d, counts));

    EXPECT_EQ(d->Legacy52List[39999].Valid, 1);
    EXPECT_EQ(d->Legacy52List[39999].CarriedBytes[0], 1);
    EXPECT_EQ(d->Legacy52List[0].Valid, 0);
    EXPECT_EQ(d->Legacy52TextList[39999], (Legacy52TextData{3, {9, 8, 7}}));
    EXPECT_EQ(d->DigitalContactList[199999].Valid, 1);
    EXPECT_EQ(d->DigitalContactList[199999].ID, 200000);
    EXPECT_EQ(d->RxGroupLists[249].Valid, 1);
    EXPECT_EQ(d->TwoToneDecodeList[3].ID, 77);
}

TEST(CountUsedEntries, CountsTheUsedEntriesOfEachListAndNothingPastThem) {
    auto d = k230r::NewDataSet(NewDataSet());
    // Leaves the three channels set below as the ones that can be counted. Valid of 1 and 2 count,
    // -1 does not, which gives 2.
    ClearChannelList(*d);
    d->ChannelList[10].Valid = 1;
    d->ChannelList[4001].Valid = 2;
    d->ChannelList[20].Valid = -1;
    d->DigitalContactList[5].Valid = 1;
    d->Legacy52List[49999].Valid = 1;
    d->RxGroupLists[3].Valid = 1;
    for (auto& decode : d->TwoToneDecodeList) decode.Valid = 0;
    d->TwoToneDecodeList[0].Valid = 1;
    d->TwoToneDecodeList[15].Valid = 1;
    ListCountTable counts;
    // Old values in the table must be overwritten, also at the indexes that belong to no list.
    counts.fill(123);

    CountUsedEntries(*d, counts);

    ListCountTable expected{};
    // Counted again independently, so lists that this test does not set by hand are checked too,
    // with whatever a new data set holds.
    ForEachDenseList(
        [&](int index, const auto& table) {
            expected[static_cast<std::size_t>(index)] =
                static_cast<Long>(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.Valid > 0; }));
        },
        *d);
    // ForEachDenseList does not supply this one, so its two used entries are entered by hand.
    expected[kTwoToneDecodeCount] = 2;
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[6], 1);
    EXPECT_EQ(counts[15], 1);
    EXPECT_EQ(counts[16], 1);
    for (int i = 18; i < kListCounts; ++i) EXPECT_EQ(counts[static_cast<std::size_t>(i)], 0) << i;
}

}  // namespace
}  // namespace k230r
