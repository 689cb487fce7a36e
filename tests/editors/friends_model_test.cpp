/*
 * Exercises the friends list: a search over the digital contacts yields a candidate, add puts it
 * into the model's own list, remove takes a row out, and ok writes the flags back to the contacts.
 * Until ok the contacts keep their flags, so dropping the model cancels. Search, add and remove
 * return 0 or the number of a message text. The last test carries friends over to a replaced
 * contact database.
 */
#include "editors/friends_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor_fixture.h"

namespace k230r {
namespace {

class Friends : public EditorSuite {
protected:
    // The configuration outlives the test, so the contacts it filled are emptied here by the
    // indexes that Use noted. One written without Use would leak into the next test.
    void TearDown() override {
        for (long i : used_) Data().DigitalContactList[static_cast<std::size_t>(i)] = {};
    }
    // The index counts from 0, unlike an editor's row. Call type 0 is a private contact, 1 a group
    // call.
    ContactData& Use(long index, Long code, const char* name, const char* callSign = "", int callType = 0,
                     Byte isFriend = 0) {
        used_.push_back(index);
        ContactData& c = Data().DigitalContactList[static_cast<std::size_t>(index)];
        c.Valid = 1;
        c.Code = code;
        c.Call_Type = static_cast<Integer>(callType);
        SetFixedText(c.Name, name);
        SetFixedText(c.CallSign, callSign);
        c.MyFriend = isFriend;
        return c;
    }
    std::vector<long> used_;
};

TEST_F(Friends, TheSearchMatchesWholeTextsInAnyCase) {
    struct Case {
        const char *id, *name, *call;
        bool match;
    };
    // Against the contact 42, "Anna", "DL1ABC".
    for (const Case& c : {Case{"42", "", "", true}, Case{"43", "Anna", "", false}, Case{"x", "ANNA", "", true},
                          Case{"", "ann", "", false}, Case{"", "", "dl1abc", true}, Case{"", "anna", "DL1AB", false},
                          Case{"042", "anna", "dl1abc", true}}) {
        SCOPED_TRACE(testing::Message() << c.id << "/" << c.name << "/" << c.call);
        // Filled boxes must all match, and an empty one sets no condition. The id is compared as a
        // number, so "042" finds 42, and one that is no number, "x", is ignored.
        EXPECT_EQ(FriendMatches(42, u"Anna", u"DL1ABC", Utf8ToUtf16(c.id), Utf8ToUtf16(c.name), Utf8ToUtf16(c.call)),
                  c.match);
    }
}

TEST_F(Friends, SearchFindsUnlistedPrivateContactsInListOrder) {
    Use(3, 7, "Twin", "", 1);  // a group call is never found
    Use(5, 8, "Twin");
    Use(9, 9, "twin");
    FriendsModel m(Data(), *texts_);
    // "abc" is no number and the other boxes are empty, so nothing is left to search by.
    EXPECT_EQ(m.search(u"abc", u"", u""), 99126);
    EXPECT_EQ(m.search(u"", u"Twin", u""), 0);
    EXPECT_EQ(m.candidate().Index, 5);
    // Index 5 is shown as number 6. The empty callsign still gets its label.
    EXPECT_EQ(m.description(), Utf8ToUtf16(Text(10500) + ":6\r\n" + Text(10501) + ":8\r\n" + Text(10503) + ":Twin\r\n" +
                                           Text(10506) + ":"));
    EXPECT_TRUE(m.canAdd());
    ASSERT_EQ(m.add(), 0);
    // A successful add uses up the candidate, so the same contact cannot be added twice.
    EXPECT_FALSE(m.canAdd());
    EXPECT_TRUE(m.description().empty());
    EXPECT_EQ(m.search(u"", u"TWIN", u""), 0);
    EXPECT_EQ(m.candidate().Index, 9);
    ASSERT_EQ(m.add(), 0);
    EXPECT_EQ(m.search(u"", u"twin", u""), 99127);  // every match is listed
    EXPECT_EQ(m.add(), 99128);                     // nothing found to add
    ASSERT_EQ(m.rowCount(), 2u);

    // Del: without a row a message; else the next row, or the first after the last.
    EXPECT_EQ(m.remove(-1), 99026);
    EXPECT_EQ(m.remove(1), 0);
    EXPECT_EQ(m.selectionAfterRemove(), 0);
    EXPECT_EQ(m.remove(0), 0);
    EXPECT_EQ(m.selectionAfterRemove(), -1);
}

TEST_F(Friends, OkStoresTheListAndCancelNothing) {
    Use(0, 1, "A", "", 0, 1);
    Use(1, 2, "B", "", 1, 1);  // a flag on a group call is no friend
    Use(2, 3, "C");
    {
        // Both edits live in this model alone; leaving the block destroys it without ok.
        FriendsModel cancelled(Data(), *texts_);
        EXPECT_EQ(cancelled.rowCount(), 1u);
        cancelled.remove(0);
        ASSERT_EQ(cancelled.search(u"3", u"", u""), 0);
        ASSERT_EQ(cancelled.add(), 0);
    }
    EXPECT_EQ(Data().DigitalContactList[0].MyFriend, 1);
    EXPECT_EQ(Data().DigitalContactList[2].MyFriend, 0);
    FriendsModel m(Data(), *texts_);
    ASSERT_EQ(m.search(u"3", u"", u""), 0);
    ASSERT_EQ(m.add(), 0);
    m.ok();
    EXPECT_EQ(Data().DigitalContactList[0].MyFriend, 1);
    // The save rewrites flags outside the list too: the stray one on the group call is cleared.
    EXPECT_EQ(Data().DigitalContactList[1].MyFriend, 0);
    EXPECT_EQ(Data().DigitalContactList[2].MyFriend, 1);
}

TEST_F(Friends, MoreFriendsThanRowsAreAllKept) {
    for (long i = 0; i < 1500; ++i) Use(i, 1000 + i, "F", "", 0, 1);
    Use(1600, 5, "Extra");
    FriendsModel m(Data(), *texts_);
    EXPECT_EQ(m.rowCount(), 1500u);
    EXPECT_EQ(m.takeLoadNotice(), Text(99129));
    EXPECT_EQ(m.takeLoadNotice(), "");  // once
    ASSERT_EQ(m.search(u"5", u"", u""), 0);
    // With 1500 friends the list is full, so one more is refused with the text of the load notice,
    // and the candidate is kept.
    EXPECT_EQ(m.add(), 99129);
    EXPECT_TRUE(m.canAdd());  // Add stays on
    m.ok();
    // Flags are 0 or 1, so their sum counts the friends and shows that ok dropped none.
    long friends = 0;
    for (const ContactData& c : Data().DigitalContactList) friends += c.MyFriend;
    EXPECT_EQ(friends, 1500);
}

TEST_F(Friends, AReplacedDatabaseGetsItsFriendsBackByNameIdAndCallsign) {
    Use(0, 10, "Anna", "DL1ABC", 0, 1);
    Use(1, 11, "Bert ", "K1XYZ", 0, 1);
    // Must be made before the contacts are emptied, since the flags go with them.
    const FriendList friends = MakeFriendList(Data());
    ASSERT_EQ(friends.Count(), 2u);
    Data().DigitalContactList[0] = {};
    Data().DigitalContactList[1] = {};
    // The replacement: the same contacts elsewhere, one with a callsign in other letter case, and
    // a group call that equals a friend.
    Use(7, 10, "Anna", "DL1ABC");
    Use(8, 11, "Bert", "k1xyz");
    Use(9, 10, "Anna", "DL1ABC", 1);
    Use(4, 12, "Anna", "DL1ABC");
    // Only 7 agrees in all respects: 8 differs in the callsign's case and the blank after the
    // name, 9 is a group call and 4 has another id.
    RestoreFriendFlags(Data(), friends);
    std::vector<long> flagged;
    for (long i : used_) {
        if (Data().DigitalContactList[static_cast<std::size_t>(i)].MyFriend != 0) flagged.push_back(i);
    }
    EXPECT_EQ(flagged, (std::vector<long>{7}));
}

}  // namespace
}  // namespace k230r
