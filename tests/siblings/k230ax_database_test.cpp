// The K230AX lists from the talk groups to the 2-tone decode entries: packed streams read from
// their own bytes only, the two talk-group forms, friends, the bounds of every list and the tree
// sections made of them.
#include <gtest/gtest.h>

#include "files/contact_pack.h"
#include "siblings/k230ax/database_blocks.h"
#include "siblings/k230ax/k230ax.h"
#include "siblings/support/k230ax_world.h"

namespace k230r {
namespace {

using testing::ChildNames;
using testing::ChildNode;
using testing::K230AXModel;
using testing::K230AXSettingsStream;
using testing::K230AXWorld;
using testing::RichK230AX;
using testing::StreamBuilder;
using testing::TopNode;

// A list of one block makes Read run that reader alone, so a body can hold one block's bytes.
// Calls without a list take a whole settings body.
constexpr K230AXBlockReader kTalkGroups[] = {&ReadK230AXTalkGroups};
constexpr K230AXBlockReader kDatabase[] = {&ReadK230AXContactDatabase};

// The code is ten times the number, so a test that mixes up ID and Code fails: number 200000
// carries code 2000000. The fields left at 0 by the braces matter too, since MyFriend must be 0
// until a friend list sets it.
ContactData Contact(Long number, std::string_view name) {
    ContactData c{};
    c.ID = number;
    c.Valid = 1;
    c.Code = number * 10;
    c.Call_Type = 1;
    c.Ring = 2;
    SetFixedText(c.Name, name);
    SetFixedText(c.Remarks, "R");
    return c;
}

// Packed records of the given numbers, one after the other, and no closing byte.
std::vector<Byte> Records(std::initializer_list<Long> numbers) {
    std::vector<Byte> out;
    // Each call appends one record to what is already there, so the order given here is the order
    // in the stream. The name holds the number, which lets a test tell which record reached a
    // slot.
    for (Long n : numbers) SetContacts_Compression(out, Contact(n, "N" + std::to_string(n)), n);
    return out;
}

// A packed stream led by its length (3 bytes).
std::vector<Byte> Stream(const std::vector<Byte>& area, std::size_t length) {
    // The length goes low byte first, so 0x012345 becomes 45 23 01. It is a parameter of its own
    // rather than area.size(), because one check needs a length that claims more bytes than
    // follow.
    std::vector<Byte> out = {static_cast<Byte>(length), static_cast<Byte>(length >> 8), static_cast<Byte>(length >> 16)};
    out.insert(out.end(), area.begin(), area.end());
    return out;
}

// The used slots of a read stream: talk groups or the database.
std::vector<Long> UsedSlots(const K230AXTables& t, bool database) {
    std::vector<Long> slots;
    // The two lists have different shapes. The database holds its used entries alone, so the slot
    // comes from the ID; the talk groups are a full table in which the index is the slot and Valid
    // marks use.
    if (database) {
        // Numbers count from 1 and slots from 0: ID 200000 is slot 199999.
        for (const auto& c : t.DigitalContactList) slots.push_back(c.ID - 1);
    } else {
        for (std::size_t i = 0; i < t.TalkGroupList.size(); ++i) {
            if (t.TalkGroupList[i].Valid > 0) slots.push_back(static_cast<Long>(i));
        }
    }
    return slots;
}

TEST(K230AXDatabase, PackedStreamsKeepEveryRecordInsideTheirBytesAndTheNextBlockFollowsTheirEnd) {
    const auto two = Records({5, 2});
    // The size of record 5 by itself. One byte less cuts into the first record, which leaves no
    // complete record at all.
    const std::size_t first = Records({5}).size();
    struct Case {
        const char* name;
        std::vector<Byte> area;
        std::size_t length;
        std::vector<Long> slots;
        bool noted;
    };
    std::vector<Byte> closed = two;
    closed.push_back(0);
    // Records 5 and 2 are stored in that order, yet the slots come out ascending as 1 and 4. With
    // one byte missing, record 2 is incomplete: slot 4 stays and the section is noted. A missing
    // closing byte alone is no reason for a note.
    const Case cases[] = {
        {"length 0", {}, 0, {}, false},
        {"length 1", {0}, 1, {}, false},
        {"out of order, closing byte", closed, closed.size(), {1, 4}, false},
        {"last record ends at the stream's end", two, two.size(), {1, 4}, false},
        {"last record runs past the stream", two, two.size() - 1, {4}, true},
        {"first record runs past the stream", two, first - 1, {}, true},
    };
    K230AXWorld w;
    for (const bool database : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(database ? "database, " : "talk groups, ") + c.name);
            // The bytes past the length belong to the next block: the read must end at its length.
            std::vector<Byte> area(c.area.begin(), c.area.begin() + static_cast<long>(c.length));
            auto t = std::make_unique<K230AXTables>();
            t->Header.ContactsPacked = 1;
            // A cut record does not fail the read; it shows up in the notes checked below. Version
            // 1235 has no friend list after the database, so the stream is a complete body for
            // either block.
            ASSERT_TRUE(w.Read(Stream(area, c.length), 1235, *t, database ? kDatabase : kTalkGroups));
            EXPECT_EQ(UsedSlots(*t, database), c.slots);
            const std::vector<std::string> noted = {database ? "RX_Contacts" : "Contacts"};
            EXPECT_EQ(t->Notes.SkippedSections(), c.noted ? noted : std::vector<std::string>{});
            // A stream longer than the body fails.
            w.notifier.clear();
            // The length now claims one byte more than the body holds. Unlike a record cut inside
            // its stream, this fails the whole read and is told to the user.
            auto longer = Stream(area, c.length + 1);
            EXPECT_FALSE(w.Read(longer, 1235, *t, database ? kDatabase : kTalkGroups));
            EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
            w.notifier.clear();
        }
    }
}

TEST(K230AXDatabase, RecordsLandByNumberWithinTheirTable) {
    K230AXWorld w;
    struct Case {
        bool database;
        Long number;
        bool read;
    };
    // The valid numbers are 1 to 10000 for talk groups and 1 to 200000 for the database. Number 0
    // would be slot -1, and the number after the last would be one slot past the table; both fail
    // the read instead of being skipped.
    for (const auto& c : {Case{false, 0, false}, Case{false, 10000, true}, Case{false, 10001, false},
                          Case{true, 0, false}, Case{true, 200000, true}, Case{true, 200001, false}}) {
        SCOPED_TRACE(std::to_string(c.number) + (c.database ? " in the database" : " in the talk groups"));
        // A good record 3 comes first, so a refusal can only come from the second record's number.
        // When the read succeeds, slot 2 must be filled as well.
        auto area = Records({3, c.number});
        area.push_back(0);
        auto t = std::make_unique<K230AXTables>();
        t->Header.ContactsPacked = 1;
        w.notifier.clear();
        EXPECT_EQ(w.Read(Stream(area, area.size()), 1235, *t, c.database ? kDatabase : kTalkGroups), c.read);
        if (!c.read) {
            EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
            continue;
        }
        EXPECT_EQ(UsedSlots(*t, c.database), (std::vector<Long>{2, c.number - 1}));
        // back() is the entry under test in both shapes: the highest used entry of the database,
        // and slot 9999 of the talk-group table, which is where number 10000 lands.
        const ContactData& last = c.database ? t->DigitalContactList.back() : t->TalkGroupList.back();
        EXPECT_EQ(std::tuple(last.ID, last.Code, last.Call_Type, last.Ring, FixedTextUtf8(last.Name),
                             FixedTextUtf8(last.Remarks), last.MyFriend),
                  std::tuple(c.number, c.number * 10, Integer{1}, Integer{2}, "N" + std::to_string(c.number),
                             std::string("R"), Byte{0}));
    }
}

TEST(K230AXDatabase, TalkGroupsArePackedUntilTheHeadSaysOtherwise) {
    K230AXWorld w;
    // The header block has to run first, because the talk-group reader takes its form from the
    // ContactsPacked value that the header leaves in the same tables.
    const K230AXBlockReader blocks[] = {&ReadK230AXHeader, &ReadK230AXTalkGroups};
    auto content = RichK230AX(1);
    auto& groups = content->TalkGroupList;
    const auto write = [&](int version, Integer packed) {
        content->Header.ContactsPacked = packed;
        StreamBuilder s(w.ansi);
        K230AXModel(s, version).Header(content->Header);
        // The model is told the form outright by the rule under test: packed below V1253 whatever
        // the flag says, and from V1253 on only with flag 1.
        testing::K230AXDatabaseModel(s, version).TalkGroups(groups, version < 1253 || packed == 1);
        return s;
    };
    struct Case {
        int version;
        Integer flag;
        bool packed;
    };
    // V1252 with flag 0 is still packed, V1253 follows the flag, and flag 2 counts as not packed
    // because 1 is the one value that means packed.
    for (const auto& c : {Case{1252, 0, true}, Case{1253, 1, true}, Case{1253, 0, false}, Case{1298, 2, false}}) {
        SCOPED_TRACE(c.version);
        auto s = write(c.version, c.flag);
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(w.Read(s.bytes(), c.version, *t, blocks));
        EXPECT_EQ(testing::FirstDifference(t->TalkGroupList, groups, "TalkGroupList"), "");
        // The mark shows which form the model really wrote, so a case cannot pass with a stream of
        // the other form.
        EXPECT_EQ(c.packed, s.Has("packed area"));
    }
    // Field by field: a repeated index overwrites its fields but keeps its ID; -1 and 10000 fail.
    StreamBuilder s(w.ansi);
    s.N(2, 3);
    for (const auto& [index, name] : {std::pair(7L, "FIRST"), std::pair(7L, "LAST"), std::pair(9999L, "END")}) {
        // An entry is its 2-byte index, call type, 4-byte code, ring and name, followed by five
        // more texts that are empty here. Index 7 comes twice, with different names, to show which
        // entry wins.
        s.S2(index).B(2).N(4, 0x12345678).B(3).Z(16, Utf8ToUtf16(name));
        for (int text = 0; text < 5; ++text) s.Z(16, u"");
    }
    auto t = std::make_unique<K230AXTables>();
    // No header block runs in this read, so the flag has to be set by hand to choose the
    // field-by-field form at V1298.
    t->Header.ContactsPacked = 0;
    ASSERT_TRUE(w.Read(s.bytes(), 1298, *t, kTalkGroups));
    const auto& seven = t->TalkGroupList[7];
    // ID 8 and Valid 1 are not in the stream: the reader derives the ID from the slot, 7 + 1, and
    // marks the slot used.
    EXPECT_EQ(std::tuple(seven.ID, seven.Valid, seven.Call_Type, seven.Code, seven.Ring, FixedTextUtf8(seven.Name)),
              std::tuple(Long{8}, Integer{1}, Integer{2}, Long{0x12345678}, Integer{3}, std::string("LAST")));
    EXPECT_EQ(t->TalkGroupList[9999].ID, 10000);
    EXPECT_EQ(UsedSlots(*t, false), (std::vector<Long>{7, 9999}));
    // The count takes bytes 0 and 1, so the first index lies in bytes 2 and 3, low byte first: -1
    // becomes FF FF and 10000 becomes 10 27.
    for (const long bad : {-1L, 10000L}) {
        auto spoiled = s.bytes();
        spoiled[2] = static_cast<Byte>(bad & 0xFF);  // the first entry's index
        spoiled[3] = static_cast<Byte>((bad >> 8) & 0xFF);
        w.notifier.clear();
        EXPECT_FALSE(w.Read(spoiled, 1298, *t, kTalkGroups)) << bad;
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
    }
}

TEST(K230AXDatabase, FriendsFromV1236MarkTheirSlotsAfterTheRecords) {
    K230AXWorld w;
    auto area = Records({200000, 4});
    area.push_back(0);
    // Friends are stored as a 2-byte count and 3-byte slots, not numbers, so friend 199999 means
    // the contact with ID 200000. Below V1236 nothing may be written after the stream, or the body
    // would be too long.
    const auto read = [&](int version, std::initializer_list<long> friends) {
        StreamBuilder s(w.ansi);
        s.Bytes(Stream(area, area.size()));
        if (version >= 1236) {
            s.N(2, static_cast<long long>(friends.size()));
            for (long f : friends) s.N(3, f);
        }
        auto t = std::make_unique<K230AXTables>();
        w.notifier.clear();
        // Read can use *t here although t is handed over in the same expression: std::move is just
        // a cast, and the pointer changes hands in the pair's constructor, after both arguments
        // are evaluated.
        return std::pair(w.Read(s.bytes(), version, *t, kDatabase), std::move(t));
    };
    // Slot 7 has no record and slot 199999 is named twice. Neither is an error: the unused slot
    // creates no entry, and the repeated one still ends with the flag at 1.
    auto [ok, t] = read(1236, {199999, 7, 199999});
    ASSERT_TRUE(ok);
    ASSERT_EQ(UsedSlots(*t, true), (std::vector<Long>{3, 199999}));
    EXPECT_EQ(t->DigitalContactList[0].MyFriend, 0);
    EXPECT_EQ(t->DigitalContactList[1].MyFriend, 1);
    // The tree: the entry named by its slot, its friend flag after the other fields.
    StandardTree tree;
    K230AX_Data_TO_Standard(*t, tree);
    const Long list = TopNode(tree, "RX_Contacts");
    const Long last = tree.LastChild(list);
    EXPECT_EQ(tree.Value(last), u"199999");
    EXPECT_EQ(ChildNames(tree, last),
              (std::vector<std::string>{"ID", "Valid", "Call_Type", "Name", "City", "Code", "Ring", "CallSign", "Prov",
                                        "Country", "Remarks", "MyFriend"}));
    EXPECT_EQ(tree.Value(ChildNode(tree, last, "MyFriend")), u"1");
    EXPECT_EQ(tree.Value(ChildNode(tree, last, "Code")), u"2000000");
    // V1235 has no friend list; a friend past the database fails.
    EXPECT_TRUE(read(1235, {}).first);
    // Friend slots end at 199999, so 200000 is one too far, although the same value is a valid
    // contact number.
    EXPECT_FALSE(read(1236, {200000}).first);
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
}

TEST(K230AXDatabase, AnEntryIndexOutsideItsListOrAMemberCountAbove64Fails) {
    K230AXWorld w;
    auto content = RichK230AX(41);
    // One entry at least in every list, the first slot.
    content->PrefabSmsList[0].Valid = 1;
    content->FMChannelList[0].Valid = 1;
    content->RxGroupLists[0].Valid = 1;
    content->RxGroupLists[0].G_Count = 64;
    content->RxGroupLists[0].ContactID.fill(5);
    content->EncryptionCodeList[0].Code_N = 1;
    content->AutoRepeaterOffsetList[0] = 1;
    content->TwoToneDecodeList[0].Valid = 1;
    const auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    struct Case {
        const char* list;
        Byte bad, last;
    };
    // For each list, the first index past its end and the last one inside it. A list of 100
    // messages, for example, takes 0 to 99.
    const Case cases[] = {{"messages", 100, 99},         {"FM", 101, 100},
                          {"receive groups", 250, 249},  {"encryption codes", 32, 31},
                          {"repeater offsets", 250, 249}, {"2-tone decode", 16, 15}};
    // This copy collects the last valid index of all six lists while the loop runs and is read
    // once at the end, so a single pass proves every upper bound.
    auto good = stream;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto body = stream;
        // The mark stands on the list's 1-byte count, so the next byte is the first entry's index.
        // This needs at least one entry in the list, which the slots set above provide.
        body.bytes()[body.At(c.list) + 1] = c.bad;  // the first entry's index
        auto t = std::make_unique<K230AXTables>();
        w.notifier.clear();
        EXPECT_FALSE(w.Read(body.bytes(), 1298, *t));
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
        good.bytes()[good.At(c.list) + 1] = c.last;
    }
    auto t = std::make_unique<K230AXTables>();
    w.notifier.clear();
    EXPECT_TRUE(w.Read(good.bytes(), 1298, *t));
    EXPECT_TRUE(w.notifier.shown().empty());
    // A group's member count: 64 reads, 65 fails.
    const K230AXBlockReader groups[] = {&ReadK230AXRxGroups};
    // A group is its index, name, 1-byte member count and 2-byte members. The members start at
    // 60000 so that a signed reading would show; the last of 64 is 60000 + 63 = 60063.
    for (const int count : {64, 65}) {
        StreamBuilder s(w.ansi);
        s.B(1).B(249).Z(35, u"G").B(count);
        for (int m = 0; m < count; ++m) s.N(2, 60000 + m);
        w.notifier.clear();
        EXPECT_EQ(w.Read(s.bytes(), 1298, *t, groups), count == 64) << count;
        if (count == 64) EXPECT_EQ(t->RxGroupLists[249].ContactID[63], 60063);
    }
}

TEST(K230AXDatabase, TheSectionsGiveUsedEntriesAndEverySlotOfTheCodesAndOffsets) {
    K230AXWorld w;
    auto content = RichK230AX(51);
    auto& t = *content;
    // With no code stored, the section must still give 32 entries, each with 65535 in both fields,
    // because this section lists slots and not used entries.
    for (auto& e : t.EncryptionCodeList) e.Code_N = e.Code_E = 65535;  // none stored
    t.AutoRepeaterOffsetList.fill(0);
    // One offset in the last slot and 0 in the others show that the section keeps its 250
    // positions: "0" has value 0 and "249" has 145.6.
    t.AutoRepeaterOffsetList[249] = 145.6;
    t.TalkGroupList[0] = Contact(1, "GROUP");
    t.TwoToneDecodeList[0].Valid = 1;
    t.RxGroupLists[0].Valid = 1;
    t.RxGroupLists[0].G_Count = 0;
    t.FMChannelList[100].Valid = 1;
    t.FMChannelList[100].RxFre = 87.5;
    // The tree is built from tables that went through the written bytes, so these checks cover the
    // readers as well as the sections.
    const auto read = w.RoundTrip(t, 1298);
    StandardTree tree;
    K230AX_Data_TO_Standard(*read, tree);
    const Long codes = TopNode(tree, "EMG_Codes");
    ASSERT_EQ(ChildNames(tree, codes), std::vector<std::string>(32, "EMG_Code"));
    for (Long n = tree.FirstChild(codes); n >= 0; n = tree.Next(n)) {
        EXPECT_EQ(tree.Value(ChildNode(tree, n, "Code_N")), u"65535");
        EXPECT_EQ(tree.Value(ChildNode(tree, n, "Code_E")), u"65535");
    }
    const Long offsets = TopNode(tree, "AutoRepFreqs");
    const auto names = ChildNames(tree, offsets);
    ASSERT_EQ(names.size(), 250U);
    EXPECT_EQ(names.front(), "0");
    EXPECT_EQ(names.back(), "249");
    EXPECT_EQ(tree.Value(tree.FirstChild(offsets)), u"0");
    EXPECT_EQ(tree.Value(tree.LastChild(offsets)), u"145.6");
    const auto first = [&](std::string_view section) { return tree.FirstChild(TopNode(tree, section)); };
    // IDs do not start alike: the 2-tone entry in slot 0 has ID 0, while the talk group in slot 0
    // has ID 1.
    EXPECT_EQ(tree.Value(ChildNode(tree, first("Tone2_Decodes"), "ID")), u"0");
    EXPECT_EQ(tree.Value(ChildNode(tree, first("Contacts"), "ID")), u"1");
    EXPECT_EQ(tree.Value(ChildNode(tree, first("Contacts"), "Name")), u"GROUP");
    EXPECT_EQ(tree.Value(ChildNode(tree, first("Contacts"), "MyFriend")), u"0");
    const Long count = ChildNode(tree, first("GCall_List"), "G_Count");
    EXPECT_EQ(tree.Value(count), u"0");
    // A group without members keeps its G_Count node with value 0, and -1 says that nothing hangs
    // below it.
    EXPECT_EQ(tree.FirstChild(count), -1);
    const Long fm = tree.LastChild(TopNode(tree, "FMDadas"));
    EXPECT_EQ(tree.Value(fm), u"100");
    EXPECT_EQ(tree.Value(ChildNode(tree, fm, "RxFre")), u"87.5");
}

TEST(K230AXDatabase, TheLastSlotWithItsFriendFlagReachesTheDataSetAndACutRecordIsTold) {
    K230AXWorld w;
    K230AXImport import;
    auto area = Records({200000, 1});
    area.push_back(0);
    StreamBuilder s(w.ansi);
    // The friend list follows the stream directly: a count of 1 in two bytes, then slot 199999 in
    // three.
    s.Bytes(Stream(area, area.size())).N(2, 1).N(3, 199999);
    ASSERT_TRUE(w.Read(s.bytes(), 1298, import.tables(), kDatabase));
    const SiblingServices services{w.notifier, w.texts, w.ansi, w.store};
    const auto staging = NewDataSet(w.cfg.file);
    ImportNotes notes;
    ASSERT_TRUE(ConvertSiblingTables(import, w.cfg, *staging, notes, services));
    // In the data set the index is the slot again. The import tables hold just two entries here,
    // so the conversion has to place them by ID: 200000 goes to index 199999 and 1 to index 0.
    const auto& last = staging->DigitalContactList[199999];
    EXPECT_EQ(std::tuple(last.Valid, last.MyFriend, last.Code, FixedTextUtf8(last.Name)),
              std::tuple(Integer{1}, Byte{1}, Long{2000000}, std::string("N200000")));
    EXPECT_EQ(std::pair(staging->DigitalContactList[0].Valid, staging->DigitalContactList[0].MyFriend),
              std::pair(Integer{1}, Byte{0}));

    // The database's last record loses its last byte and the closing one: the decoy written
    // before it for the same slot stays, and the import tells the section.
    const auto content = RichK230AX(61);
    auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    auto& bytes = stream.bytes();
    const std::size_t at = stream.At("contact database");
    // The length is put together low byte first, and it is read before the erase because both the
    // cut position and the new length depend on it.
    const std::size_t length = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16);
    const auto end = bytes.begin() + static_cast<long>(at + 3 + length);
    bytes.erase(end - 2, end);
    // The length must shrink by the same two bytes. With the old value the reader would take the
    // first two bytes of the next block as part of this stream, and everything after it would be
    // read out of place.
    bytes[at] = static_cast<Byte>(length - 2);
    bytes[at + 1] = static_cast<Byte>((length - 2) >> 8);
    bytes[at + 2] = static_cast<Byte>((length - 2) >> 16);
    BodyStream in(bytes, "V1298", w.ansi);
    ImportNotes told;
    K230AXImport cut;
    cut.ReadBody(in, w.cfg, told);
    // Exactly one section is told, which also shows that the blocks after the shortened stream
    // were still found at their right place.
    EXPECT_EQ(told.SkippedSections(), std::vector<std::string>{"RX_Contacts"});
    // The count does not change, because the lost record's slot is already held by the decoy. That
    // slot is the lowest one used, so front() finds it.
    ASSERT_EQ(cut.tables().DigitalContactList.size(), content->DigitalContactList.size());
    EXPECT_EQ(FixedTextUtf8(cut.tables().DigitalContactList.front().Name), "Decoy");
}

}  // namespace
}  // namespace k230r
