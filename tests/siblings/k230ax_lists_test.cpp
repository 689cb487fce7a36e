// The K230AX body's channels, radio IDs, zones, scan lists and address book: each block read on
// its own bytes at the versions that change it, the numbers its entries may carry, and their
// sections of the model-neutral tree.
#include <gtest/gtest.h>

#include "siblings/k230ax/channel_blocks.h"
#include "siblings/support/k230ax_world.h"
#include "siblings/support/tree_walk.h"

namespace k230r {
namespace {

using testing::Child;
using testing::ChildNames;
using testing::Children;
using testing::K230AXChannelModel;
using testing::K230AXWorld;
using testing::StreamBuilder;
using testing::TopNode;
using testing::ValueOf;

// The notifier is shared by the reads of a test, so ReadBlock clears it before each one. The
// tables are not reset: a test that looks at values after several reads passes fresh ones.
struct ListsWorld : K230AXWorld {
    // One block over `bytes`: true when it ends on their last byte, silently.
    bool ReadBlock(K230AXBlockReader block, std::span<const Byte> bytes, int version, K230AXTables& t) {
        notifier.clear();
        const K230AXBlockReader blocks[] = {block};
        const bool read = Read(bytes, version, t, blocks);
        // The result and the notifier have to agree: a good read shows nothing, and a refused one
        // shows exactly this one text. Tests that use ReadBlock get this check for free.
        EXPECT_EQ(notifier.texts(), read ? std::vector<std::string>{}
                                         : std::vector<std::string>{"Get_FileData_Ver_Error"});
        return read;
    }
    // The block written by the model from `content`, read into `t`.
    bool RoundTrip(K230AXBlockReader block, void (K230AXChannelModel::*write)(const K230AXTables&),
                   const K230AXTables& content, int version, K230AXTables& t) {
        // The member pointer picks which list the model writes, so one helper serves several
        // blocks. Writer and reader get the same version and must agree on the layout it implies.
        StreamBuilder s(ansi);
        (K230AXChannelModel(s, version).*write)(content);
        return ReadBlock(block, s.bytes(), version, t);
    }
};

StandardTree TreeOf(const K230AXTables& t) {
    StandardTree tree;
    K230AX_Data_TO_Standard(t, tree);
    return tree;
}

// The entries of a section: their values, in order.
std::vector<std::string> ItemValues(const StandardTree& tree, std::string_view section) {
    // The value of an entry's node is its slot number, which makes this list the used slots in
    // tree order.
    std::vector<std::string> values;
    for (Long n : Children(tree, TopNode(tree, section))) values.push_back(ValueOf(tree, n));
    return values;
}

std::string ChildValue(const StandardTree& tree, Long item, std::string_view name) {
    const Long n = Child(tree, item, name);
    // A missing child gives a text of its own, so a field absent from the tree cannot pass for one
    // that is there without a value.
    return n < 0 ? "(none)" : ValueOf(tree, n);
}

// The name takes four bytes in a file, three letters and the closing 0, which the size checks add
// separately. The other fields stay 0.
K230AXChannelData OneChannel() {
    K230AXChannelData c{};
    c.Valid = 1;
    SetFixedText(c.Name, "ABC");
    return c;
}

TEST(K230AXChannels, AnEntryTakesItsFieldsOfTheVersionAndTheNameWithItsEnd) {
    ListsWorld w;
    // Stored number, fields and the name "ABC" with its 0 byte.
    const std::pair<int, std::size_t> sizes[] = {
        {1231, 49}, {1236, 49}, {1237, 50}, {1238, 51}, {1241, 51}, {1242, 55}, {1245, 57}, {1250, 58},
        {1252, 59}, {1258, 60}, {1272, 61}, {1273, 62}, {1275, 64}, {1278, 65}, {1280, 66}, {1282, 68},
        {1288, 69}, {1289, 70}, {1291, 71}, {1292, 72}, {1293, 73}, {1297, 75}, {1298, 75},
    };
    auto content = testing::ResetK230AX();
    content->ChannelList[7] = OneChannel();
    // Neighbouring versions with equal sizes, such as 1238 and 1241 with 51, show that nothing was
    // added between them; the other rows show where an entry grows.
    for (const auto& [version, entry] : sizes) {
        SCOPED_TRACE(version);
        StreamBuilder s(w.ansi);
        K230AXChannelModel(s, version).Channels(*content);
        // Two bytes of count, the entry without its name, and four bytes of name: 2 + 49 + 4 = 55
        // at V1231 and 2 + 75 + 4 = 81 at V1298.
        EXPECT_EQ(s.size(), 2 + entry + 4);
        K230AXTables t;
        EXPECT_TRUE(w.ReadBlock(&ReadK230AXChannels, s.bytes(), version, t));
        // One byte more and one byte less must both fail. A reader that takes a field at the wrong
        // version would miss the end of the body, and this is how it shows.
        auto longer = s.bytes();
        longer.push_back(0);
        EXPECT_FALSE(w.ReadBlock(&ReadK230AXChannels, longer, version, t));
        EXPECT_FALSE(w.ReadBlock(&ReadK230AXChannels, std::span(s.bytes()).first(s.size() - 1), version, t));
    }
    // A name of 16 bytes has no end mark.
    SetFixedText(content->ChannelList[7].Name, "ABCDEFGHIJKLMNOP");
    // The name now fills its 16 bytes and nothing closes it, so the reader has to stop at the
    // width: 2 + 75 + 16 = 93 bytes.
    StreamBuilder s(w.ansi);
    K230AXChannelModel(s, 1298).Channels(*content);
    EXPECT_EQ(s.size(), 2 + 75 + 16);
    K230AXTables t;
    ASSERT_TRUE(w.ReadBlock(&ReadK230AXChannels, s.bytes(), 1298, t));
    EXPECT_EQ(FixedTextUtf8(t.ChannelList[7].Name), "ABCDEFGHIJKLMNOP");
}

TEST(K230AXChannels, NumbersFrom0To4001AndACountOf0) {
    ListsWorld w;
    // The list has 4002 slots, so 4001 is the last good number. 4002 is one past it, and -1 is
    // there because the stored number is signed.
    for (const long number : {0L, 4001L, 4002L, -1L, 32767L}) {
        SCOPED_TRACE(number);
        StreamBuilder s(w.ansi);
        s.N(2, 1).S2(number);
        auto content = testing::ResetK230AX();
        content->ChannelList[0] = OneChannel();
        StreamBuilder entry(w.ansi);
        K230AXChannelModel(entry, 1298).Channels(*content);
        // The model writes a channel under its own slot, so it cannot produce a bad number. Its
        // fields are taken without the first four bytes, two of count and two of number, and put
        // behind the number under test.
        s.Bytes(std::span(entry.bytes()).subspan(4));  // the fields after count and number
        K230AXTables t;
        const bool good = number >= 0 && number <= 4001;
        ASSERT_EQ(w.ReadBlock(&ReadK230AXChannels, s.bytes(), 1298, t), good);
        if (!good) continue;
        const auto tree = TreeOf(t);
        EXPECT_EQ(ItemValues(tree, "Channel"), std::vector<std::string>{std::to_string(number)});
        // The node's value is the stored number and the ID is one higher: channel 4001 has ID
        // 4002.
        EXPECT_EQ(ChildValue(tree, Children(tree, TopNode(tree, "Channel"))[0], "ID"), std::to_string(number + 1));
    }
    // A count of 0 is a complete block. The tree still has its Channel section, just without
    // entries.
    StreamBuilder empty(w.ansi);
    empty.N(2, 0);
    K230AXTables t;
    ASSERT_TRUE(w.ReadBlock(&ReadK230AXChannels, empty.bytes(), 1298, t));
    const auto tree = TreeOf(t);
    ASSERT_GE(TopNode(tree, "Channel"), 0);
    EXPECT_TRUE(ItemValues(tree, "Channel").empty());
}

TEST(K230AXChannels, ValuesAsStoredInTheTreesOrderWithoutTheExtensionBytes) {
    ListsWorld w;
    auto content = testing::ResetK230AX();
    auto& c = content->ChannelList[2] = OneChannel();
    // Frequencies are stored as whole steps of 0.00001, low byte first: 438.5 is 43850000, or
    // 0x029D1910, and 5 is 500000, or 0x0007A120.
    c.RX_Fre = 438.5;    // 10 19 9D 02
    c.Offset_Fre = 5;    // 20 A1 07 00
    c.Dec_DCS = -1;      // FF FF
    c.Call_ID = 9999;    // 0F 27
    c.AprsUpDate = 11;   // the four APRS bytes in file order
    // This one does not come out as stored: any other field here keeps its number, but 22 appears
    // in the tree as 1. The second channel stores 1 and gives 1 too.
    c.DigiAprsUpDate = 22;
    c.AprsUpKind = 33;
    c.DigiAprsUpNum = 44;
    c.Offset_Fre_Ex = -5;
    // Two different extension bytes get a value. The names below must not include them, while the
    // tables still keep what was read.
    c.Ch_Ext1272 = c.Ch_Ext1297b = 77;
    content->ChannelList[5] = OneChannel();
    content->ChannelList[5].Call_ID = 65535;  // the file's two bytes are a number, not a signed one
    content->ChannelList[5].DigiAprsUpDate = 1;
    K230AXTables t;
    ASSERT_TRUE(w.RoundTrip(&ReadK230AXChannels, &K230AXChannelModel::Channels, *content, 1298, t));
    const auto tree = TreeOf(t);
    const auto items = Children(tree, TopNode(tree, "Channel"));
    ASSERT_EQ(items.size(), 2U);
    // The whole list is compared, so an added, missing or moved field fails. The order is the
    // tree's own and differs from the file's, for instance in the APRS fields.
    EXPECT_EQ(ChildNames(tree, items[0]),
              (std::vector<std::string>{
                  "ID",          "Valid",          "RX_Fre",       "Dup",           "Offset_Fre",    "Type",
                  "Power",       "WN",             "Invert",       "OVIE",          "OacsuSet",      "TalkAround",
                  "Dec_Type",    "Dec_CTCSS",      "Dec_DCS",      "Enc_Type",      "Enc_CTCSS",     "Enc_DCS",
                  "Define_CTCSS", "Call_ID",       "Own_ID",       "Ptt_ID",        "RepLock",       "SQLCON",
                  "ScanList",    "GroupID",        "RPGA",         "RPGRCODE_2T",   "RPGRCODE_5T",   "DTMFCode",
                  "CC",          "Slot",           "TDMA",         "TRUNK",         "BS_Mode",       "EMG_Key",
                  "Alone",       "EMG_Kind",       "Name",         "R2ToneDecGroup", "link_measure", "simplex",
                  "AprsUpKind",  "AprsUpDate",     "DigiAprsUpDate", "DigiAprsUpNum", "Offset_Fre_Ex", "CurRoamZone",
                  "Response",    "roam_forbid",    "NormalEmgCode", "mul_emg",      "random_emg"}));
    const std::pair<const char*, const char*> values[] = {
        {"ID", "3"},          {"Valid", "1"},         {"RX_Fre", "438.5"},        {"Offset_Fre", "5"},
        {"Dec_DCS", "-1"},    {"Call_ID", "9999"},    {"Name", "ABC"},            {"AprsUpKind", "33"},
        {"AprsUpDate", "11"}, {"DigiAprsUpDate", "1"}, {"DigiAprsUpNum", "44"},   {"Offset_Fre_Ex", "-5"},
    };
    for (const auto& [name, value] : values) EXPECT_EQ(ChildValue(tree, items[0], name), value) << name;
    EXPECT_EQ(ChildValue(tree, items[1], "Call_ID"), "65535");
    EXPECT_EQ(ChildValue(tree, items[1], "DigiAprsUpDate"), "1");
    EXPECT_EQ(t.ChannelList[2].Ch_Ext1297b, 77);
    // The stored bytes of the frequencies, the tone code and the call.
    StreamBuilder s(w.ansi);
    K230AXChannelModel(s, 1298).Channels(*content);
    // Bytes 0 to 3 are the count and the channel number. The nine after them are four of receive
    // frequency, one byte that is 0 here, and four of offset.
    const std::vector<Byte> head(s.bytes().begin() + 4, s.bytes().begin() + 13);
    EXPECT_EQ(head, (std::vector<Byte>{0x10, 0x19, 0x9D, 0x02, 0x00, 0x20, 0xA1, 0x07, 0x00}));
}

TEST(K230AXChannels, BytesOfLaterVersionsAre0InOlderFiles) {
    ListsWorld w;
    auto content = testing::ResetK230AX();
    auto& c = content->ChannelList[1] = OneChannel();
    // These fields are set in the content, but a V1236 entry has no place for them. The values are
    // lost in writing, so the reader must leave 0 behind.
    c.link_measure = c.simplex = c.DigiAprsUpDate = c.roam_forbid = c.random_emg = 1;
    c.Offset_Fre_Ex = 9;
    K230AXTables t;
    ASSERT_TRUE(w.RoundTrip(&ReadK230AXChannels, &K230AXChannelModel::Channels, *content, 1236, t));
    const auto tree = TreeOf(t);
    const Long item = Children(tree, TopNode(tree, "Channel"))[0];
    // The fields must still be in the tree with 0: a missing node would give "(none)" and fail.
    for (const char* name :
         {"link_measure", "simplex", "DigiAprsUpDate", "Offset_Fre_Ex", "roam_forbid", "random_emg"}) {
        EXPECT_EQ(ChildValue(tree, item, name), "0") << name;
    }
}

TEST(K230AXRadioIds, NamesOf16BytesUpToV1254And26FromV1255) {
    ListsWorld w;
    auto content = testing::ResetK230AX();
    // The first two names are longer than 16 characters and the third is short. At V1254 the
    // second becomes "TWENTY CHARACTER", while "X" is the same in both versions.
    const std::pair<std::size_t, const char*> ids[] = {
        {0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {4, "TWENTY CHARACTERS.."}, {249, "X"}};
    // The smallest code, one that needs the third byte alone, and the largest that fits in three
    // bytes. A reader that takes two bytes or mixes their order fails on one of them.
    const Long codes[] = {1, 65536, 16777215};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& r = content->RadioIDList[ids[i].first];
        r.Valid = 1;
        r.Code = codes[i];
        SetFixedText(r.Name, ids[i].second);
    }
    for (const int version : {1254, 1255}) {
        SCOPED_TRACE(version);
        K230AXTables t;
        ASSERT_TRUE(w.RoundTrip(&ReadK230AXRadioIds, &K230AXChannelModel::RadioIds, *content, version, t));
        const auto tree = TreeOf(t);
        EXPECT_EQ(ItemValues(tree, "Person"), (std::vector<std::string>{"0", "4", "249"}));
        const auto items = Children(tree, TopNode(tree, "Person"));
        EXPECT_EQ(ChildNames(tree, items[0]), (std::vector<std::string>{"ID", "Valid", "Code", "CC", "Name"}));
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(ChildValue(tree, items[i], "Code"), std::to_string(codes[i]));
            EXPECT_EQ(ChildValue(tree, items[i], "CC"), "0");
            EXPECT_EQ(ChildValue(tree, items[i], "Name"),
                      std::string(ids[i].second).substr(0, version < 1255 ? 16 : 26));
        }
    }
    // The three bytes of a DMR ID are a 24-bit number.
    StreamBuilder s(w.ansi);
    // Byte 0 is the count and byte 1 the entry's number, so the code of the first entry starts at
    // byte 2, low byte first: 1 is 01 00 00.
    K230AXChannelModel(s, 1298).RadioIds(*content);
    EXPECT_EQ(std::vector<Byte>(s.bytes().begin() + 2, s.bytes().begin() + 5), (std::vector<Byte>{1, 0, 0}));
    // Number 250 is past the list.
    s.bytes()[1] = 250;
    // The number of the first entry was changed in place; the rest of the body is still well
    // formed, so the number is the only reason to fail.
    K230AXTables t;
    EXPECT_FALSE(w.ReadBlock(&ReadK230AXRadioIds, s.bytes(), 1298, t));
}

// Zone `number` with `members` channels 0, 1, ... and the name given.
void WriteZone(StreamBuilder& s, int number, int members, std::u16string_view name) {
    // The order is number, member count, 2-byte members, the two current channels and the name.
    // The second current channel is -1 to show that these values are signed.
    s.B(number).B(members);
    for (int m = 0; m < members; ++m) s.S2(m);
    s.S2(3).S2(-1).Z(16, name);
}

TEST(K230AXZones, FromV1291OneByteAfterTheEntriesForEveryUsedZoneInAscendingOrder) {
    ListsWorld w;
    for (const int version : {1290, 1291}) {
        SCOPED_TRACE(version);
        StreamBuilder s(w.ansi);
        // The count is of stored entries, not of zones: zone 7 comes twice, so three entries fill
        // two zones.
        s.B(3);
        WriteZone(s, 7, 2, u"EARLIER");
        WriteZone(s, 3, 0, u"THREE");
        WriteZone(s, 7, 1, u"LATER");
        // There are two bytes and not three, because they belong to used zones. They follow the
        // zone numbers and not the file: zone 3 takes 0x33 although zone 7 was stored first.
        if (version >= 1291) s.B(0x33).B(0x77);
        K230AXTables t;
        ASSERT_TRUE(w.ReadBlock(&ReadK230AXZones, s.bytes(), version, t));
        EXPECT_EQ(t.ZoneExtList[3], version >= 1291 ? 0x33 : 0);
        EXPECT_EQ(t.ZoneExtList[7], version >= 1291 ? 0x77 : 0);
        const auto tree = TreeOf(t);
        EXPECT_EQ(ItemValues(tree, "Zones"), (std::vector<std::string>{"3", "7"}));
        const auto zones = Children(tree, TopNode(tree, "Zones"));
        EXPECT_EQ(ChildNames(tree, zones[0]),
                  (std::vector<std::string>{"ID", "Valid", "CHs", "CurWorkCH", "CurWorkCH_Sub", "ZoneName"}));
        EXPECT_TRUE(Children(tree, Child(tree, zones[0], "CHs")).empty());
        EXPECT_EQ(ChildValue(tree, zones[1], "ZoneName"), "LATER");
        // The later entry replaces the members too. EARLIER had two and LATER has one, so a count
        // of 2 would mean that the old list survived.
        EXPECT_EQ(ChildValue(tree, zones[1], "CHs"), "1");
        EXPECT_EQ(ChildValue(tree, zones[1], "CurWorkCH_Sub"), "-1");
        EXPECT_EQ(ChildNames(tree, Child(tree, zones[1], "CHs")), std::vector<std::string>{"CH_Index"});
    }
}

TEST(K230AXZones, MemberCountsUpToTheirListsAndNumbersUpTo249) {
    ListsWorld w;
    struct Case {
        K230AXBlockReader block;
        int number, members;
        bool good;
    };
    // A zone takes up to 250 members and a scan list up to 50; numbers end at 249 in both. In each
    // refused case just one of the two values is too large, so the cause is clear.
    const Case cases[] = {
        {&ReadK230AXZones, 249, 250, true},      {&ReadK230AXZones, 0, 251, false},
        {&ReadK230AXZones, 250, 0, false},       {&ReadK230AXScanLists, 249, 50, true},
        {&ReadK230AXScanLists, 0, 51, false},    {&ReadK230AXScanLists, 250, 0, false},
    };
    for (const auto& c : cases) {
        const bool zone = c.block == &ReadK230AXZones;
        SCOPED_TRACE(std::string(zone ? "zone " : "scan ") + std::to_string(c.number) + "/" +
                     std::to_string(c.members));
        StreamBuilder s(w.ansi);
        s.B(1);
        if (zone) {
            WriteZone(s, c.number, c.members, u"Z");
        } else {
            // The eleven bytes are the scan settings that stand between the name and the member
            // count. A member is one byte of zone and two of channel.
            s.B(c.number).Z(16, u"S");
            for (int b = 0; b < 11; ++b) s.B(0);
            s.B(c.members);
            for (int m = 0; m < c.members; ++m) s.B(1).S2(m);
        }
        K230AXTables t;
        // V1290 is used because from V1291 on a zone block would need another byte for every used
        // zone, and these bodies have none.
        EXPECT_EQ(w.ReadBlock(c.block, s.bytes(), 1290, t), c.good);
    }
}

TEST(K230AXScanLists, MembersComeOutChannelFirst) {
    ListsWorld w;
    StreamBuilder s(w.ansi);
    s.B(1).B(4).Z(16, u"SCAN");
    // Eleven bytes in total. The two priority channels are 2-byte signed values, so -1 comes
    // through as it is, and the last byte, 7, is the dwell time.
    s.B(1).B(2).S2(-1).S2(5).B(3).B(4).B(5).B(6).B(7);  // mode, priority, CH1, CH2, revert, times
    // The file has the zone first and the tree the channel: 02 10 00 becomes channel 16, zone 2.
    // FF FF FF gives channel -1 but zone 255, since the channel is signed and the zone is not.
    s.B(2).B(0x02).S2(0x0010).B(0xFF).S2(-1);
    K230AXTables t;
    ASSERT_TRUE(w.ReadBlock(&ReadK230AXScanLists, s.bytes(), 1298, t));
    const auto tree = TreeOf(t);
    const Long scan = Children(tree, TopNode(tree, "Scans"))[0];
    EXPECT_EQ(ValueOf(tree, scan), "4");
    EXPECT_EQ(ChildNames(tree, scan), (std::vector<std::string>{"ID", "Valid", "Name", "ScanSet", "CHs"}));
    EXPECT_EQ(ChildValue(tree, Child(tree, scan, "ScanSet"), "Scn_PriorityCH1"), "-1");
    EXPECT_EQ(ChildValue(tree, Child(tree, scan, "ScanSet"), "Scn_DwellTime"), "7");
    std::vector<std::string> members;
    for (Long n : Children(tree, Child(tree, scan, "CHs"))) {
        members.push_back(std::string(tree.Name(n)) + "=" + ValueOf(tree, n));
    }
    EXPECT_EQ(members, (std::vector<std::string>{"CH_Index=16", "Zone_Index=2", "CH_Index=-1", "Zone_Index=255"}));
}

TEST(K230AXAddressBook, TheNumberTakesItsLengthKeeps14CharactersAndALengthOf0IsOne0Byte) {
    ListsWorld w;
    StreamBuilder s(w.ansi);
    s.B(3);
    // The reader must pass over all 20 stored characters although it keeps 14. If it stopped after
    // 14, the name would start inside the number.
    s.B(5).B(20).T(20, u"12345678901234567890").Z(15, u"LONG");
    s.B(0).B(0).B(0).Z(15, u"EMPTY");  // number, length 0, its one 0 byte
    // The mark remembers where this entry's number stands, so that it can be changed below without
    // working out the lengths of the entries before it.
    s.Mark("last").B(127).B(3).T(3, u"555").Z(15, u"LAST ENTRY NAME");
    K230AXTables t;
    ASSERT_TRUE(w.ReadBlock(&ReadK230AXAddressBook, s.bytes(), 1298, t));
    const auto tree = TreeOf(t);
    EXPECT_EQ(ItemValues(tree, "CBs"), (std::vector<std::string>{"0", "5", "127"}));
    const auto items = Children(tree, TopNode(tree, "CBs"));
    EXPECT_EQ(ChildNames(tree, items[0]), (std::vector<std::string>{"ID", "Valid", "CallID", "Num", "CBName"}));
    // The rows follow the entry numbers 0, 5 and 127, not the file, where 5 came first. Num keeps
    // the stored length 20 even though just 14 characters of that number remain.
    const std::vector<std::vector<std::string>> expected = {
        {"", "0", "EMPTY"}, {"12345678901234", "20", "LONG"}, {"555", "3", "LAST ENTRY NAME"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((std::vector<std::string>{ChildValue(tree, items[i], "CallID"), ChildValue(tree, items[i], "Num"),
                                            ChildValue(tree, items[i], "CBName")}),
                  expected[i]);
    }
    // Number 128 is past the book.
    s.bytes()[s.At("last")] = 128;
    // The book's numbers run from 0 to 127, and the same body was read without fault while this
    // entry still had 127.
    EXPECT_FALSE(w.ReadBlock(&ReadK230AXAddressBook, s.bytes(), 1298, t));
}

}  // namespace
}  // namespace k230r
