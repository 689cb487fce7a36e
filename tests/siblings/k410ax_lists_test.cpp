// The K410AX body's lists: the channels, radio IDs, zones, scan lists and address book, the talk
// groups and the contact database of 500000 slots with the lists after it, and the roaming lists,
// each read on its own bytes at the versions that change it; the numbers they may carry; the
// channel's nodes; and the count of contacts past this radio's table that the import tells.
#include <gtest/gtest.h>

#include <algorithm>

#include "siblings/k230ax/alarm_aprs.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/k230ax/database_blocks.h"
#include "siblings/k410ax/database_blocks.h"
#include "siblings/k410ax/k410ax.h"
#include "siblings/support/k230ax_world.h"
#include "siblings/support/k410ax_lists_model.h"
#include "siblings/support/tree_walk.h"

namespace k230r {
namespace {

using testing::Children;
using testing::FirstDifference;
using testing::K410AXListsModel;
using testing::StreamBuilder;

// The order matters here: one stream is read front to back, so a reader starts at the byte where
// the one before it stopped. The model's Lists call writes these five blocks in the same order.
constexpr K230AXBlockReader kLists[] = {&ReadK230AXChannels, &ReadK230AXRadioIds, &ReadK230AXZones,
                                        &ReadK230AXScanLists, &ReadK230AXAddressBook};
constexpr K230AXBlockReader kDatabase[] = {&ReadK410AXTalkGroups,      &ReadK410AXContactDatabase,
                                           &ReadK230AXPrefabSms,       &ReadK230AXFmChannels,
                                           &ReadK230AXRxGroups,        &ReadK230AXEncryptionCodes,
                                           &ReadK230AXRepeaterOffsets, &ReadK230AXTwoToneDecode};
constexpr K230AXBlockReader kRoaming[] = {&ReadK230AXRoaming};
constexpr K230AXBlockReader kContactDatabase[] = {&ReadK410AXContactDatabase};
constexpr K230AXBlockReader kTalkGroups[] = {&ReadK410AXTalkGroups};

// The K410AX's traits with only the contact database for its body.
const K230AXTraits& DatabaseOnlyTraits() {
    // The static keeps one copy alive for the whole run, so the returned reference outlives the
    // imports made from it. The block list can be a lambda without captures because
    // kContactDatabase has static storage and the span never dangles.
    static const K230AXTraits traits = [] {
        K230AXTraits t = kK410AXTraits;
        t.blocks = [] { return std::span<const K230AXBlockReader>(kContactDatabase); };
        return t;
    }();
    return traits;
}

struct K410AXListsWorld : testing::K230AXWorld {
    // The blocks over `bytes` as a K410AX file of `version` holds them: true when they end on the
    // last byte.
    bool ReadBlocks(std::span<const K230AXBlockReader> blocks, std::span<const Byte> bytes, int version,
                    K230AXTables& t) {
        // Only a FileReadError becomes false; another exception escapes and fails the test.
        // Nothing here restores `t` after a failed read, so callers that go on to compare tables
        // use fresh ones.
        try {
            BodyStream s(bytes, testing::K230AXTag(version), ansi);
            // Set before the first block is read, because readers shared with the K230AX run here
            // on K410AX versions.
            s.SetGateColumn(kK410AXTraits.gateColumn);
            ReadK230AXBody(s, t, cfg, blocks);
            return true;
        } catch (const FileReadError&) {
            return false;
        }
    }
    // The tables' tree read into a staging set as an import does; the notes it gave.
    DataSetPtr Convert(const K230AXImport& import, ImportNotes& notes) {
        // The conversion is checked with EXPECT, not ASSERT, because a function that returns a
        // value cannot use ASSERT. The staging set is therefore returned even when the conversion
        // failed, and the test has already been marked as failed by then.
        auto staging = NewDataSet(cfg.file);
        EXPECT_TRUE(ConvertSiblingTables(import, cfg, *staging, notes, services));
        return staging;
    }
};

// The blocks from the talk groups to 2-tone decode as the model writes them with no entry but the
// database's records, numbered as given and in that order; those whose slot is in `friends` are
// friends. The talk groups are stored field by field (none).
StreamBuilder DatabaseStream(const K410AXListsWorld& w, int version, std::initializer_list<Long> numbers,
                             std::initializer_list<Long> friends = {}) {
    auto t = testing::ResetK230AX();
    t->Header.ContactsPacked = 0;
    for (Long n : numbers) {
        auto c = testing::PackedContact(n, "C");
        // `numbers` count from 1 and `friends` are slots from 0, hence the n - 1: with numbers {5,
        // 250001} and friends {4, 250000}, both records are marked.
        c.MyFriend = std::find(friends.begin(), friends.end(), n - 1) != friends.end() ? 1 : 0;
        t->DigitalContactList.push_back(c);
    }
    StreamBuilder s(w.ansi);
    K410AXListsModel(s, version).Database(*t);
    return s;
}

// The contact database block alone: its length, records and friends.
std::vector<Byte> DatabaseBlock(const StreamBuilder& s) {
    // The model's marks give offsets into the whole stream. Tests that patch this block must
    // subtract the "contact database" mark first, since the block starts at its own offset 0.
    return {s.bytes().begin() + static_cast<long>(s.At("contact database")),
            s.bytes().begin() + static_cast<long>(s.At("messages"))};
}

// Turns record numbers into slots and keeps the order of the list, so a comparison with its result
// also checks the order in which the reader left the contacts.
std::vector<Long> Slots(const std::vector<ContactData>& used) {
    std::vector<Long> slots;
    for (const auto& c : used) slots.push_back(c.ID - 1);
    return slots;
}

TEST(K410AXLists, TheBodyReadsTheseBlocksInFileOrder) {
    const auto blocks = K410AXBlocks();
    for (const auto run : {std::span<const K230AXBlockReader>(kLists), std::span<const K230AXBlockReader>(kDatabase),
                           std::span<const K230AXBlockReader>(kRoaming)}) {
        // The search finds a run only when its blocks stand side by side, so a block missing,
        // moved or slipped in between fails the check.
        EXPECT_NE(std::search(blocks.begin(), blocks.end(), run.begin(), run.end()), blocks.end());
    }
    const auto at = [&](K230AXBlockReader b) { return std::find(blocks.begin(), blocks.end(), b) - blocks.begin(); };
    // This joins the first two runs, which the search above checks only one by one. A reader
    // missing from the list gets the list's size as its position, so even two missing readers give
    // unequal numbers and fail.
    EXPECT_EQ(at(&ReadK230AXAddressBook) + 1, at(&ReadK410AXTalkGroups));
}

TEST(K410AXLists, EveryVersionReadsWhatItsModelWroteAndNothingMore) {
    K410AXListsWorld w;
    // After the oldest version these come in pairs around a change: the version before it and the
    // first one with it. For example, 1034 and 1035 lie on either side of the longer database
    // length, and 1045 and 1046 on either side of the scan lists' extra bytes.
    for (const int version : {1000, 1002, 1003, 1012, 1013, 1034, 1035, 1040, 1041, 1045, 1046, 1052, 1053}) {
        SCOPED_TRACE(version);
        auto content = testing::ResetK230AX();
        // Seeding with the version gives each version other content, yet the same content on each
        // run, so a failure can be repeated.
        testing::SeededFiller f(static_cast<std::uint32_t>(version));
        testing::FillK410AXLists(f, *content);
        // Even versions store the talk groups packed and odd ones field by field, so both forms
        // are read over the loop: V1002 is packed and V1003 is not.
        content->Header.ContactsPacked = version % 2 == 0 ? 1 : 0;
        StreamBuilder s(w.ansi);
        K410AXListsModel model(s, version);
        model.Lists(*content);
        model.Database(*content);
        model.Roaming(*content);
        // The three runs are joined in the order in which the model wrote them above; a different
        // order would read one block's bytes as another's.
        std::vector<K230AXBlockReader> blocks(std::begin(kLists), std::end(kLists));
        blocks.insert(blocks.end(), std::begin(kDatabase), std::end(kDatabase));
        blocks.insert(blocks.end(), std::begin(kRoaming), std::end(kRoaming));
        auto t = std::make_unique<K230AXTables>();
        // The header block is not among the blocks read, so the flag that tells the talk-group
        // reader which form to expect has to be set by hand.
        t->Header.ContactsPacked = content->Header.ContactsPacked;
        ASSERT_TRUE(w.ReadBlocks(blocks, s.bytes(), version, *t));
        // This has to follow the writes: it brings the content to what a file of this version
        // gives back, so that fields the version does not store are not reported as differences.
        testing::ExpectK410AXLists(*content, version);
        std::string d;
// Only the first differing member is kept, because later comparisons are skipped once `d` holds
// text. The member's name goes into the message.
#define K410AX_DIFF(member) \
    if (d.empty()) d = FirstDifference(t->member, content->member, #member);
        K410AX_DIFF(ChannelList)
        K410AX_DIFF(RadioIDList)
        K410AX_DIFF(ZoneList)
        K410AX_DIFF(ZoneExtList)
        K410AX_DIFF(ScanLists)
        K410AX_DIFF(ScanExtList)
        K410AX_DIFF(AddressBookList)
        K410AX_DIFF(TalkGroupList)
        K410AX_DIFF(DigitalContactList)
        K410AX_DIFF(PrefabSmsList)
        K410AX_DIFF(FMChannelList)
        K410AX_DIFF(RxGroupLists)
        K410AX_DIFF(EncryptionCodeList)
        K410AX_DIFF(AutoRepeaterOffsetList)
        K410AX_DIFF(TwoToneDecodeList)
        K410AX_DIFF(RoamingChannelList)
        K410AX_DIFF(RoamingZoneList)
#undef K410AX_DIFF
        EXPECT_EQ(d, "");
        EXPECT_EQ(t->ContactsPastTable, 0);
        // One byte more or less fails.
        auto longer = s.bytes();
        longer.push_back(0);
        // `t` is used again here only after the comparisons are done, so what these two reads
        // leave in it does not matter.
        EXPECT_FALSE(w.ReadBlocks(blocks, longer, version, *t));
        EXPECT_FALSE(w.ReadBlocks(blocks, std::span(s.bytes()).first(s.size() - 1), version, *t));
    }
}

TEST(K410AXLists, EntriesTakeTheBytesOfTheirVersion) {
    K410AXListsWorld w;
    auto content = testing::ResetK230AX();
    auto& c = content->ChannelList[7];
    c.Valid = 1;
    SetFixedText(c.Name, "ABC");  // 4 bytes with its end
    // Two valid zones make the zone bytes add up to 2 at one byte each. Each byte holds its zone's
    // own index, so bytes given to the wrong zone would show.
    for (const std::size_t z : {3U, 7U}) {
        content->ZoneList[z].Valid = 1;
        content->ZoneExtList[z] = static_cast<Byte>(z);
    }
    content->ScanLists[9].Valid = 1;
    content->ScanExtList[9] = {1, 2, 3};
    SetFixedText(content->RadioIDList[0].Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // 26 bytes, no end
    content->RadioIDList[0].Valid = 1;
    struct Case {
        int version;
        std::size_t channel;  // the stored number, the fields and the name's bytes
        std::size_t zoneBytes, scanBytes;
    };
    // Most rows stand at the edges of a range with one size: 1027 and 1036 both take 77 bytes, and
    // 1037 takes 78. The sizes include the 4 bytes of "ABC" with its end, so V1053's 84 are 80 and
    // the name.
    const Case cases[] = {
        {1000, 63, 0, 0}, {1002, 63, 0, 0}, {1003, 68, 0, 0}, {1004, 69, 0, 0}, {1012, 69, 0, 0},
        {1013, 70, 0, 0}, {1015, 70, 0, 0}, {1016, 73, 0, 0}, {1020, 73, 0, 0}, {1021, 74, 0, 0},
        {1024, 74, 0, 0}, {1025, 75, 0, 0}, {1026, 75, 0, 0}, {1027, 77, 0, 0}, {1036, 77, 0, 0},
        {1037, 78, 0, 0}, {1040, 78, 0, 0}, {1041, 79, 2, 0}, {1042, 80, 2, 0}, {1043, 82, 2, 0},
        {1045, 82, 2, 0}, {1046, 82, 2, 3}, {1052, 82, 2, 3}, {1053, 84, 2, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.version);
        StreamBuilder s(w.ansi);
        K410AXListsModel(s, k.version).Lists(*content);
        // The 2 is what precedes the single channel entry, so V1000 gives 2 + 63 = 65 bytes
        // between the marks.
        EXPECT_EQ(s.At("radio IDs") - s.At("channels"), 2 + k.channel);
        EXPECT_EQ(s.At("radio IDs") + 1 + 1 + 3 + 26, s.At("zones"));
        EXPECT_EQ(s.At("scan lists") - s.At("zone bytes"), k.zoneBytes);
        EXPECT_EQ(s.At("address book") - s.At("scan lists"), 1 + 1 + 1 + 11 + k.scanBytes + 1);
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(w.ReadBlocks(kLists, s.bytes(), k.version, *t));
        // Fields that the version does not store stay 0 in the fresh tables. Up to V1040 all three
        // are 0, from V1041 to V1045 the zones give 3 and 7, and from V1046 the last of the scan
        // list's {1, 2, 3} arrives as well.
        EXPECT_EQ(std::tuple(t->ZoneExtList[3], t->ZoneExtList[7], t->ScanExtList[9].Scn_Ext1046c),
                  k.zoneBytes > 0 ? std::tuple(Byte{3}, Byte{7}, static_cast<Byte>(k.scanBytes > 0 ? 3 : 0))
                                  : std::tuple(Byte{0}, Byte{0}, Byte{0}));
        EXPECT_EQ(FixedTextUtf8(t->RadioIDList[0].Name), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    // A name of 16 bytes has no end mark: 80 bytes and the name in V1053.
    SetFixedText(c.Name, "ABCDEFGHIJKLMNOP");
    StreamBuilder s(w.ansi);
    K410AXListsModel(s, 1053).Lists(*content);
    EXPECT_EQ(s.At("radio IDs") - s.At("channels"), 2U + 80 + 16);
}

TEST(K410AXLists, TheFilesResponseHoldsUntilV1012AndCh_Ext1013FromV1013) {
    K410AXListsWorld w;
    auto content = testing::ResetK230AX();
    auto& c = content->ChannelList[3];
    c.Valid = 1;
    c.RX_Fre = c.Offset_Fre = 438.5;
    SetFixedText(c.Name, "CH");
    // The two fields get different values so that the result at the end shows which of them was
    // taken.
    c.Response = 1;
    c.Ch_Ext1013 = 0;
    for (const int version : {1012, 1013}) {
        SCOPED_TRACE(version);
        StreamBuilder s(w.ansi);
        K410AXListsModel(s, version).Lists(*content);
        K230AXImport import(kK410AXTraits);
        ASSERT_TRUE(w.ReadBlocks(kLists, s.bytes(), version, import.tables()));
        StandardTree tree;
        import.ToStandard(tree);
        const Long channel = Children(tree, testing::Top(tree, "Channel"))[0];
        auto names = testing::Names(tree, Children(tree, channel));
        const std::vector<std::string> tail(names.end() - 4, names.end());
        // From V1013 the channel has two nodes named Response, which pushes DigiAprsUpNum out of
        // the last four. The staging set then ends with Ch_Ext1013's 0 and not with the 1 in
        // Response, so the order of the two nodes matters.
        EXPECT_EQ(tail, version < 1013
                            ? (std::vector<std::string>{"DigiAprsUpNum", "Offset_Fre_Ex", "CurRoamZone", "Response"})
                            : (std::vector<std::string>{"Offset_Fre_Ex", "CurRoamZone", "Response", "Response"}));
        ImportNotes notes;
        const auto staging = w.Convert(import, notes);
        EXPECT_EQ(staging->ChannelList[3].Response, version < 1013 ? 1 : 0);
    }
}

TEST(K410AXContacts, TheDatabasesLengthTakes3BytesUntilV1034And4FromV1035AndMustFitTheBody) {
    K410AXListsWorld w;
    for (const int version : {1034, 1035}) {
        SCOPED_TRACE(version);
        const auto s = DatabaseStream(w, version, {4, 199999});
        EXPECT_EQ(s.At("packed area") - s.At("contact database"), version < 1035 ? 3U : 4U);
        auto block = DatabaseBlock(s);
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(w.ReadBlocks(kContactDatabase, block, version, *t));
        EXPECT_EQ(Slots(t->DigitalContactList), (std::vector<Long>{3, 199998}));
        // The length one past the body's end.
        block[0] = static_cast<Byte>(block[0] + 3);  // the friends' count and one byte more
        EXPECT_FALSE(w.ReadBlocks(kContactDatabase, block, version, *t));
    }
    // A 4-byte length from 80 00 00 00 on is below 0.
    for (const std::uint32_t length : {0x80000000U, 0xFFFFFFFFU}) {
        SCOPED_TRACE(length);
        auto block = DatabaseBlock(DatabaseStream(w, 1035, {1}));
        // The length is stored with its lowest byte first, so 0x80000000 becomes 00 00 00 80 in
        // the block.
        for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = static_cast<Byte>(length >> (8 * i));
        auto t = std::make_unique<K230AXTables>();
        EXPECT_FALSE(w.ReadBlocks(kContactDatabase, block, 1035, *t));
    }
}

TEST(K410AXContacts, RecordNumbersAndFriendsWithinTheirTables) {
    K410AXListsWorld w;
    struct Case {
        const char* what;
        Long number;
        bool read;
    };
    const Case records[] = {{"database", 0, false},      {"database", 1, true},       {"database", 500000, true},
                            {"database", 500001, false},  {"talk groups", 0, false},   {"talk groups", 10000, true},
                            {"talk groups", 10001, false}};
    for (const auto& c : records) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.number));
        const bool database = std::string_view(c.what) == "database";
        std::vector<Byte> bytes;
        if (database) {
            // A good record with number 3 goes first, so a failed read can only come from the
            // number under test.
            bytes = DatabaseBlock(DatabaseStream(w, 1053, {3, c.number}));
        } else {
            StreamBuilder s(w.ansi);
            const ContactData groups[] = {testing::PackedContact(3, "G"), testing::PackedContact(c.number, "G")};
            s.Packed(3, groups);
            bytes = s.bytes();
        }
        auto t = std::make_unique<K230AXTables>();
        // Needed for the talk groups, whose reader must take the packed form. The contact database
        // is packed either way: other tests here read it with the flag left unset.
        t->Header.ContactsPacked = 1;
        EXPECT_EQ(w.ReadBlocks(database ? kContactDatabase : kTalkGroups, bytes, 1053, *t), c.read);
    }
    // A talk-group area is read on past 10000 records: a number stored again takes the later record.
    std::vector<ContactData> groups;
    for (Long n = 1; n <= 10000; ++n) groups.push_back(testing::PackedContact(n, "G"));
    groups.push_back(testing::PackedContact(3, "LATE"));
    StreamBuilder area(w.ansi);
    area.Packed(3, groups);
    auto t = std::make_unique<K230AXTables>();
    t->Header.ContactsPacked = 1;
    ASSERT_TRUE(w.ReadBlocks(kTalkGroups, area.bytes(), 1053, *t));
    EXPECT_EQ(FixedTextUtf8(t->TalkGroupList[2].Name), "LATE");
    // Friends name slots 0 to 499999, also past this radio's table and without a record.
    for (const long slot : {250000L, 499999L, 500000L}) {
        SCOPED_TRACE(slot);
        const auto s = DatabaseStream(w, 1053, {5, 250001}, {4, 250000});
        auto block = DatabaseBlock(s);
        // Skips the friends' count of 2 bytes and the first friend's 3, so that only the second
        // friend is overwritten and the first still names slot 4.
        const std::size_t second = s.At("friends") - s.At("contact database") + 2 + 3;
        // Three bytes, lowest first: slot 250000 is 0x03D090 and is written as 90 D0 03.
        for (int i = 0; i < 3; ++i) block[second + static_cast<std::size_t>(i)] = static_cast<Byte>(slot >> (8 * i));
        t = std::make_unique<K230AXTables>();
        ASSERT_EQ(w.ReadBlocks(kContactDatabase, block, 1053, *t), slot < 500000);
        if (slot == 500000) continue;
        // Number 5 stays as slot 4, while 250001 lies past this radio's table and is dropped. A
        // friend entry for a slot without a kept record neither adds a contact nor disturbs the
        // friend before it.
        ASSERT_EQ(Slots(t->DigitalContactList), std::vector<Long>{4});
        EXPECT_EQ(t->DigitalContactList[0].MyFriend, 1);
    }
}

TEST(K410AXContacts, SlotsPastThisRadiosTableAreCountedOnceAndTold) {
    K410AXListsWorld w;
    struct Case {
        std::initializer_list<Long> numbers;  // in stream order
        std::vector<Long> kept;
        long past;
    };
    // Number 200000 is slot 199999, the last one kept, and 200001 is the first one past the table.
    // Numbers {200000, 3} come out as slots {2, 199999}, in slot order and not in stream order. In
    // the last row 250001 is stored twice but counted once, which together with 500000 makes 2.
    const Case cases[] = {
        {{6, 250001, 8}, {5, 7}, 1},
        {{200001}, {}, 1},
        {{200000, 3}, {2, 199999}, 0},
        {{250001, 500000, 250001, 9}, {8}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.past);
        const auto block = DatabaseBlock(DatabaseStream(w, 1053, c.numbers));
        K230AXImport import(DatabaseOnlyTraits());
        BodyStream in(block, "V1053", w.ansi);
        ImportNotes notes;
        import.ReadBody(in, w.cfg, notes);
        ASSERT_EQ(in.remaining(), 0U);
        EXPECT_EQ(Slots(import.tables().DigitalContactList), c.kept);
        const auto staging = w.Convert(import, notes);
        std::vector<Long> imported;
        // The staging set holds a full table in which a contact's index is its slot, so the
        // entries in use are picked by Valid and come out in ascending order, as `kept` lists
        // them.
        for (std::size_t i = 0; i < staging->DigitalContactList.size(); ++i) {
            if (staging->DigitalContactList[i].Valid > 0) imported.push_back(static_cast<Long>(i));
        }
        EXPECT_EQ(imported, c.kept);
        EXPECT_EQ(notes.Lines(), c.past == 0 ? std::vector<std::string>{}
                                             : std::vector<std::string>{w.Text(kContactsPastTableTextId) + " " +
                                                                        std::to_string(c.past)});
        EXPECT_EQ(notes.empty(), c.past == 0);
    }
}

}  // namespace
}  // namespace k230r
