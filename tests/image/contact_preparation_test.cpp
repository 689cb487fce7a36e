/*
 * Checks what PrepareContactData leaves behind: used talk groups, contacts and address books moved
 * to the front, references renumbered to match, and contact keys listed on the image. The last
 * test turns to GetModel and the band of a configuration. The preparation works in place, so a
 * test fills a data set, calls it and reads the same tables again. Where the input is needed twice
 * it is copied into the set from FreshContacts, which is one shared object: another call resets
 * what an earlier pointer still refers to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "contact_fixture.h"
#include "core/model/bands.h"

namespace k230r::testing {
namespace {

using ContactPreparation = ContactTest;

// Place 1 is free, so the group at place 2 moves there and a reference of 2 must become 1. Only
// references in use follow: a valid channel, the first G_Count members of a valid list, and a
// one-touch key whose CallAttr is 2.
TEST_F(ContactPreparation, AMovedTalkGroupTakesItsReferencesAlong) {
    auto& groups = data->TalkGroupList;
    groups[0] = Contact(11, 1, "One");
    groups[1] = Contact(22, 1, "Two");
    groups[1].Valid = 0;
    groups[2] = Contact(33, 1, "Three");
    for (int i = 0; i < 3; ++i) groups[static_cast<std::size_t>(i)].ID = i + 1;
    auto& channels = data->ChannelList;
    channels[0].Valid = 1;
    channels[0].Call_ID_Index = 2;
    channels[1].Valid = 1;
    channels[1].Call_ID_Index = 0;
    channels[2].Call_ID_Index = 2;  // unused channel
    RxGroupListData& list = data->RxGroupLists[0];
    list.Valid = 1;
    list.G_Count = 2;
    list.ContactID = {};
    list.ContactID[0] = 2;
    list.ContactID[1] = 0;
    list.ContactID[2] = 2;  // past the count
    data->RxGroupLists[1].ContactID[0] = 2;  // unused list
    auto& keys = data->RadioSettings.OneKey.OneKeys;
    keys[0].CallAttr = 2;
    // CallList counts from one: 3 means the group at place 2, and it becomes 2 after the move.
    // Channels and receive groups count from zero.
    keys[0].CallList = 3;
    keys[1].CallAttr = 1;
    keys[1].CallList = 3;

    PrepareContactData(*image, *data, kOthersOnly);

    // The two entries are swapped, not overwritten: the unused "Two" ends up at place 2. The IDs
    // do not travel with the entries, each stays its place plus one.
    EXPECT_EQ(Text(groups[1].Name), "Three");
    EXPECT_EQ(groups[1].ID, 2);
    EXPECT_EQ(groups[2].Valid, 0);
    EXPECT_EQ(Text(groups[2].Name), "Two");
    EXPECT_EQ(groups[2].ID, 3);
    EXPECT_EQ(channels[0].Call_ID_Index, 1);
    EXPECT_EQ(channels[1].Call_ID_Index, 0);
    EXPECT_EQ(channels[2].Call_ID_Index, 2);
    EXPECT_EQ(list.ContactID[0], 1);
    EXPECT_EQ(list.ContactID[1], 0);
    EXPECT_EQ(list.ContactID[2], 2);
    EXPECT_EQ(data->RxGroupLists[1].ContactID[0], 2);
    EXPECT_EQ(keys[0].CallList, 2);
    EXPECT_EQ(keys[1].CallList, 3);
    // The database is not chosen here, so only the two used talk groups give keys. The value
    // beside a key is the place after the move, so code 33 has 1, not its former 2.
    EXPECT_EQ(image->ContactKeyCount, 2);
    EXPECT_EQ(image->TalkGroupKeyCount, 2);
    EXPECT_EQ(image->ContactKeyList[0], ContactKey(11, 1));
    EXPECT_EQ(image->ContactKeyList[1], ContactKey(33, 1));
    EXPECT_EQ(image->ContactKeyValue[1], 1);
}

// The preparation as the radio's programs have always done it: each free place takes the next
// used talk group, and the references are renumbered after every move.
void CompactOneMoveAtATime(DataSet& d) {
    auto& groups = d.TalkGroupList;
    for (int i = 0; i < kTalkGroups; ++i) {
        if (groups[static_cast<std::size_t>(i)].Valid > 0) continue;
        int j = i + 1;
        while (j < kTalkGroups && groups[static_cast<std::size_t>(j)].Valid <= 0) ++j;
        // No used group is left after i, so everything from i on is unused and the table is
        // compact.
        if (j == kTalkGroups) return;
        std::swap(groups[static_cast<std::size_t>(i)], groups[static_cast<std::size_t>(j)]);
        // The swap carried the old IDs along, so both places get their own number back.
        groups[static_cast<std::size_t>(i)].ID = i + 1;
        groups[static_cast<std::size_t>(j)].ID = j + 1;
        RenumberContactRefs(d, i, j);
    }
}

// Compares the preparation with the plain method above on random tables. A chain of moves is the
// risky case: a place emptied by one move can be filled by a later one, and a reference must still
// end at the right group.
TEST_F(ContactPreparation, OneRenumberingEqualsOneRenumberingPerMove) {
    std::mt19937 rng(11);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    for (int round = 0; round < 3; ++round) {
        ClearContactTables(*data);
        for (int i = 0; i < 300; ++i) {
            ContactData& c = data->TalkGroupList[static_cast<std::size_t>(i)];
            c = Contact(i, 1, std::to_string(i));
            // About one group in three is used, which leaves many gaps. The name is the starting
            // place, so a group that lands wrongly shows up in the comparison.
            c.Valid = pick(0, 2) == 0 ? 1 : 0;
        }
        for (int i = 0; i < 200; ++i) {
            ChannelData& channel = data->ChannelList[static_cast<std::size_t>(i)];
            channel.Valid = pick(0, 1);
            // The range takes in -1 and the places from 300 to 320, where no group was filled in,
            // so references to nothing are compared as well.
            channel.Call_ID_Index = pick(-1, 320);
        }
        for (auto& list : data->RxGroupLists) {
            list.Valid = pick(0, 1);
            list.G_Count = static_cast<Integer>(pick(-1, 70));
            for (auto& member : list.ContactID) member = pick(-1, 320);
        }
        for (auto& key : data->RadioSettings.OneKey.OneKeys) {
            key.CallAttr = static_cast<Integer>(pick(1, 2));
            key.CallList = pick(-1, 320);
        }
        // The copy has to be taken before the preparation runs, since that changes *data itself.
        DataSet* plain = FreshContacts();
        plain->TalkGroupList = data->TalkGroupList;
        plain->ChannelList = data->ChannelList;
        plain->RxGroupLists = data->RxGroupLists;
        plain->RadioSettings = data->RadioSettings;

        PrepareContactData(*image, *data, kOthersOnly);
        CompactOneMoveAtATime(*plain);
        ASSERT_EQ(data->TalkGroupList, plain->TalkGroupList) << round;
        ASSERT_EQ(data->ChannelList, plain->ChannelList) << round;
        ASSERT_EQ(data->RxGroupLists, plain->RxGroupLists) << round;
        ASSERT_EQ(data->RadioSettings.OneKey, plain->RadioSettings.OneKey) << round;
    }
}

TEST_F(ContactPreparation, TheDatabaseIsCompactedAndTheTalkGroupsItHoldsLoseTheirKeys) {
    data->TalkGroupList[0] = Contact(1, 1, "G1");
    data->TalkGroupList[1] = Contact(2, 1, "G2");
    data->TalkGroupList[2] = Contact(3, 1, "G3");
    auto& book = data->DigitalContactList;
    book[1] = Contact(2, 1, "D2");
    book[3] = Contact(3, 0, "D3 private");
    book[4] = Contact(2, 1, "D2 again");
    // The unused entries get IDs too, as the renumbering is checked on them below.
    for (int i = 0; i < 5; ++i) book[static_cast<std::size_t>(i)].ID = i + 1;
    struct Case {
        const char* what;
        ObjectChoice choice;
        Long groupKeys;
        std::vector<Double> keys;
        std::vector<Long> values;  // of the talk-group keys
        bool databaseCompacted;
    };
    // With both chosen, group 2 loses its key because the database holds code 2 with call type 1.
    // Group 3 keeps its key, as the database has code 3 with call type 0 only. The values left are
    // therefore places 0 and 2. Talk-group keys come first, then the database's in compacted
    // order, with the repeated contact listed twice.
    const std::vector<Case> cases = {
        {"both", kBoth, 2, {ContactKey(1, 1), ContactKey(3, 1), ContactKey(2, 1), ContactKey(3, 0), ContactKey(2, 1)}, {0, 2}, true},
        {"talk groups only", kOthersOnly, 3, {ContactKey(1, 1), ContactKey(2, 1), ContactKey(3, 1)}, {0, 1, 2}, false},
        {"database only", kDatabaseOnly, 0, {ContactKey(2, 1), ContactKey(3, 0), ContactKey(2, 1)}, {}, true},
    };
    for (const auto& c : cases) {
        // Every case starts from a new copy, otherwise the second would see a database already
        // compacted by the first.
        DataSet* d = FreshContacts();
        d->TalkGroupList = data->TalkGroupList;
        d->DigitalContactList = data->DigitalContactList;
        PrepareContactData(*image, *d, c.choice);
        EXPECT_EQ(image->TalkGroupKeyCount, c.groupKeys) << c.what;
        ASSERT_EQ(image->ContactKeyCount, static_cast<Long>(c.keys.size())) << c.what;
        EXPECT_EQ(std::vector<Double>(image->ContactKeyList.begin(), image->ContactKeyList.begin() + image->ContactKeyCount), c.keys)
            << c.what;
        // Values are compared for the talk-group keys alone, which are the first TalkGroupKeyCount
        // entries.
        EXPECT_EQ(std::vector<Long>(image->ContactKeyValue.begin(), image->ContactKeyValue.begin() + image->TalkGroupKeyCount),
                  c.values)
            << c.what;
        const auto& contacts = d->DigitalContactList;
        if (c.databaseCompacted) {
            EXPECT_EQ(Text(contacts[0].Name), "D2") << c.what;
            EXPECT_EQ(Text(contacts[1].Name), "D3 private") << c.what;
            EXPECT_EQ(Text(contacts[2].Name), "D2 again") << c.what;
            EXPECT_EQ(contacts[2].ID, 3) << c.what;
            // An unused entry swapped to the back is numbered by its place as well, so place 4 has
            // ID 5.
            EXPECT_EQ(contacts[4].ID, 5) << c.what;
            EXPECT_EQ(contacts[3].Valid + contacts[4].Valid, 0) << c.what;
        } else {
            // Without the database in the choice, its gaps stay where they were.
            EXPECT_EQ(contacts[0].Valid, 0) << c.what;
            EXPECT_EQ(Text(contacts[1].Name), "D2") << c.what;
        }
    }
}

TEST_F(ContactPreparation, TheAddressBookIsCompactedWithItsNumbers) {
    auto& book = data->AddressBookList;
    for (int i = 0; i < 4; ++i) {
        book[static_cast<std::size_t>(i)].ID = static_cast<Integer>(i + 1);
        book[static_cast<std::size_t>(i)].Valid = i % 2;
        SetFixedText(book[static_cast<std::size_t>(i)].CBName, "Book " + std::to_string(i));
    }
    PrepareContactData(*image, *data, kDatabaseOnly);
    // Books 1 and 3 are used. Place 0 swaps with 1, giving 1, 0, 2, 3; then place 1 swaps with 3,
    // giving 1, 3, 2, 0. The unused books therefore end up out of their first order, while the IDs
    // run from 1 to 4.
    const std::vector<std::pair<std::string, Integer>> expected = {{"Book 1", 1}, {"Book 3", 2}, {"Book 2", 3}, {"Book 0", 4}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Text(book[i].CBName), expected[i].first) << i;
        EXPECT_EQ(book[i].ID, expected[i].second) << i;
        EXPECT_EQ(book[i].Valid, i < 2 ? 1 : 0) << i;
    }
}

TEST_F(ContactPreparation, TheRadiosBandIsTakenOnlyWhenItIsABand) {
    auto cfg = std::make_unique<Configuration>();
    cfg->BandCode = 0;
    cfg->BandText = GetBandText(0);
    // Gives the configuration a valid band first, so that the change made by GetModel can be told
    // from the starting state.
    ASSERT_TRUE(ParseBandString(*cfg, notifier));
    const int vhf = BandList()[1].code;
    ASSERT_TRUE(GetModel(*cfg, *image, notifier, static_cast<Integer>(vhf), GetBandText(vhf)));
    EXPECT_EQ(cfg->BandCode, vhf);
    EXPECT_EQ(cfg->BandText, GetBandText(vhf));
    // Kept from the accepted band, to show below that a refused one leaves the limits alone too.
    const auto limits = std::make_pair(cfg->RxFreqLow, cfg->TxFreqHigh);
    EXPECT_EQ(image->GetCommDataOK, -1);
    EXPECT_TRUE(Messages().empty());

    // A band code the table does not know: reported, and nothing changes.
    ASSERT_EQ(GetBandText(31), "");
    EXPECT_FALSE(GetModel(*cfg, *image, notifier, 31, GetBandText(31)));
    // The flag is -1 after success and 0 after a failure.
    EXPECT_EQ(image->GetCommDataOK, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"GetModel_Error"});
    EXPECT_EQ(cfg->BandCode, vhf);
    EXPECT_EQ(cfg->BandText, GetBandText(vhf));
    EXPECT_EQ(std::make_pair(cfg->RxFreqLow, cfg->TxFreqHigh), limits);
}

}  // namespace
}  // namespace k230r::testing
