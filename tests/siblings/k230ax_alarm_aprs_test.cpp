// The K230AX alarm, one-touch keys, tone tips, GPS text, APRS settings with the roaming lists
// inside them and the key lists at the body's end: the bytes each takes at each version, their
// presets, the numbers that stop a read, and their nodes.
#include <gtest/gtest.h>

#include "siblings/support/k230ax_world.h"

namespace k230r {
namespace {

using testing::ChildNames;
using testing::ChildNode;
using testing::DumpTree;
using testing::ExpectedK230AX;
using testing::K230AXDifference;
using testing::K230AXSettingsStream;
using testing::K230AXWorld;
using testing::RichK230AX;
using testing::SectionValue;
using testing::TopNode;

// Each call starts from an empty tree, so nothing left by an earlier conversion can satisfy a
// later check. The tests pass it tables read back from bytes or, in the last test, tables put
// together in memory.
StandardTree TreeOf(const K230AXTables& t) {
    StandardTree tree;
    K230AX_Data_TO_Standard(t, tree);
    return tree;
}

// Node values are UTF-16; as UTF-8 they can be joined and compared with plain string literals.
std::string Value(const StandardTree& tree, Long node) { return Utf16ToUtf8(tree.Value(node)); }

// The entries of a section named `item`, in order.
std::vector<Long> Items(const StandardTree& tree, std::string_view section, std::string_view item) {
    std::vector<Long> items;
    // A negative node number ends the walk. The name filter matters in a section such as OneKey,
    // where S_Content, OneKeys and Q_Call entries stand under the same parent.
    for (Long n = tree.FirstChild(TopNode(tree, section)); n >= 0; n = tree.Next(n)) {
        if (tree.Name(n) == item) items.push_back(n);
    }
    return items;
}

// Reads `bytes` as a body of `version`; false, with the one message checked, when it fails.
bool ReadBody(K230AXWorld& w, std::span<const Byte> bytes, int version, K230AXTables& t) {
    // Several tests read many bodies through one world, so the messages of the previous read are
    // dropped first. Without this a case that fails as planned would spoil the check of the next
    // one.
    w.notifier.clear();
    const bool read = w.Read(bytes, version, t);
    // The whole list is compared, so a second message for one failure breaks the check just as a
    // message after a good read does. It is an EXPECT, so the caller still gets the result and
    // decides whether to go on.
    EXPECT_EQ(w.notifier.texts(), read ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Get_FileData_Ver_Error"});
    return read;
}

// The mixed case is spliced into the bytes by hand instead of being written by the stream helper,
// so the reader is held to a layout spelled out here: a kind byte, followed by a two-byte number
// when the kind is not 0.
TEST(K230AXAlarmAprs, AQuickCallTakesOneByteWhenItsKindIs0AndThreeOtherwise) {
    K230AXWorld w;
    auto content = RichK230AX(41);
    content->OneKey.Q_Call = {};
    auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    const std::size_t at = stream.At("quick calls");
    // Four cleared calls give four single bytes. The splice below removes exactly that many, so it
    // must stop here if the block has another size.
    ASSERT_EQ(stream.At("message contents") - at, 4U);
    // Kind 0; kind 2 calling 261; kind 0; kind 0.
    auto& bytes = stream.bytes();
    // The number is stored low byte first: 0x05 + 0x01 * 256 = 261. The six bytes divide into
    // calls of 1, 3, 1 and 1 bytes.
    const Byte calls[] = {0x00, 0x02, 0x05, 0x01, 0x00, 0x00};
    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
    // The body grows from 4 to 6 bytes at this place, so offsets of later marks no longer match
    // it. A reader that took a wrong length for one call would be out of step for all that
    // follows, which the comparison of the full tables would reveal.
    bytes.insert(bytes.begin() + static_cast<long>(at), std::begin(calls), std::end(calls));
    auto t = std::make_unique<K230AXTables>();
    ASSERT_TRUE(ReadBody(w, bytes, 1298, *t));
    auto expected = ExpectedK230AX(*content, 1298, w.cfg);
    // The content still has four cleared calls, so the expected tables get the spliced one by
    // hand. Index 1 is the second call in the byte list.
    expected->OneKey.Q_Call[1] = QuickCallData{2, 261};
    EXPECT_EQ(K230AXDifference(*t, *expected), "");
}

// Two negative values are followed from bytes to tree text, because a reader that widened them as
// unsigned would print 4294967295 in place of -1.
TEST(K230AXAlarmAprs, TheAlarmsCallCodeIsSignedAndComesBeforeItsTypeInTheTree) {
    K230AXWorld w;
    auto content = RichK230AX(42);
    content->Alarm.AlarmContact.Code = -1;
    content->Alarm.AnaChan = -2;
    auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    const std::size_t at = stream.At("CallCode");
    // All four bytes are 0xFF for -1, which fixes the width of the code at 32 bits before anything
    // is read back.
    EXPECT_EQ(std::vector<Byte>(stream.bytes().begin() + static_cast<long>(at), stream.bytes().begin() + static_cast<long>(at) + 4),
              (std::vector<Byte>{0xFF, 0xFF, 0xFF, 0xFF}));
    auto t = std::make_unique<K230AXTables>();
    ASSERT_TRUE(ReadBody(w, stream.bytes(), 1298, *t));
    auto tree = TreeOf(*t);
    EXPECT_EQ(SectionValue(tree, "Alert", "CallCode"), "-1");
    EXPECT_EQ(SectionValue(tree, "Alert", "AnaChan"), "-2");
    EXPECT_EQ(ChildNames(tree, TopNode(tree, "Alert")),
              (std::vector<std::string>{"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time", "AnaChan", "Set",
                                        "Cycle", "DigiKind", "DigiChan", "Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time",
                                        "Digi_Set", "Digi_Cycle", "AloneTime", "AloneProTime", "AloneAck",
                                        "DigiAlarmRevEn", "CallCode", "CallType"}));
    // Low byte first this is 0x80000000, the smallest signed 32-bit number. It is copied over the
    // four bytes of the code in place, so the length of the body and the other fields stay as they
    // were.
    const Byte lowest[] = {0x00, 0x00, 0x00, 0x80};
    std::copy(std::begin(lowest), std::end(lowest), stream.bytes().begin() + static_cast<long>(at));
    ASSERT_TRUE(ReadBody(w, stream.bytes(), 1298, *t));
    tree = TreeOf(*t);
    EXPECT_EQ(SectionValue(tree, "Alert", "CallCode"), "-2147483648");
}

TEST(K230AXAlarmAprs, AContentIndexOf32OrAKeyIndexOf18Fails) {
    K230AXWorld w;
    auto content = RichK230AX(43);
    // Both lists need an entry in slot 0, so that the number patched below belongs to a real
    // entry. Kind 9 sets the first key apart from its preset, whose Kind is 1.
    content->OneKey.S_Content[0].Valid = 1;
    content->OneKey.OneKeys[0].Kind = 9;
    const auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    struct Case {
        const char* list;
        Byte number;
        bool read;
    };
    // Each list is tried at its last index and one past it: 32 contents run from 0 to 31 and 18
    // keys from 0 to 17. The good cases show that it is the number, not the patching, that makes
    // the others fail.
    for (const auto& c : {Case{"message contents", 32, false}, Case{"message contents", 31, true},
                          Case{"one-touch keys", 18, false}, Case{"one-touch keys", 17, true}}) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.number));
        auto body = stream.bytes();
        // One count byte stands before the entries, hence the + 1. The patch works on a copy, so
        // each case begins with the same sound body.
        body[stream.At(c.list) + 1] = c.number;  // the first entry's number
        auto t = std::make_unique<K230AXTables>();
        EXPECT_EQ(ReadBody(w, body, 1298, *t), c.read);
    }
}

TEST(K230AXAlarmAprs, WithNoEntriesEveryContentAndKeyCarriesItsPreset) {
    K230AXWorld w;
    auto content = RichK230AX(44);
    // Both lists are put back to their presets before writing, while the rest of the content stays
    // rich. The values checked below must therefore be supplied for slots that had no entry of
    // their own.
    content->OneKey.S_Content = testing::K230AXOneKeyPreset().S_Content;
    content->OneKey.OneKeys = testing::K230AXOneKeyPreset().OneKeys;
    const auto tree = TreeOf(*w.RoundTrip(*content, 1298));
    const auto texts = Items(tree, "OneKey", "S_Content");
    ASSERT_EQ(texts.size(), 32U);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Children are joined as Name=Value; in tree order, so one comparison covers the names,
        // the values, the order and any extra node. Content 0 gives "Valid=0;ID=1;Content=;", as
        // the ID counts from 1 while the node's value counts from 0.
        std::string lines;
        for (Long n = tree.FirstChild(texts[i]); n >= 0; n = tree.Next(n)) {
            lines += std::string(tree.Name(n)) + "=" + Value(tree, n) + ";";
        }
        EXPECT_EQ(Value(tree, texts[i]) + ":" + lines,
                  std::to_string(i) + ":Valid=0;ID=" + std::to_string(i + 1) + ";Content=;");
    }
    const auto keys = Items(tree, "OneKey", "OneKeys");
    ASSERT_EQ(keys.size(), 18U);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string lines;
        for (Long n = tree.FirstChild(keys[i]); n >= 0; n = tree.Next(n)) {
            lines += std::string(tree.Name(n)) + "=" + Value(tree, n) + ";";
        }
        // The menu type runs from 1 to 13 and starts again: key 12 has 13, key 13 has 1 and key 17
        // has 17 % 13 + 1 = 5.
        EXPECT_EQ(lines, "Kind=1;MenuType=" + std::to_string(i % 13 + 1) +
                             ";CallAttr=1;CallList=0;CallKind=0;Content_ID=0;")
            << i;
    }
    EXPECT_EQ(Items(tree, "OneKey", "Q_Call").size(), 4U);
}

TEST(K230AXAlarmAprs, V1295HoldsTwoMoreToneTipsThanV1294AndTheSameTree) {
    K230AXWorld w;
    const auto content = RichK230AX(45);
    const auto older = K230AXSettingsStream(*content, 1294, w.ansi);
    const auto newer = K230AXSettingsStream(*content, 1295, w.ansi);
    // Two tips in 40 bytes make 20 bytes each. The next check measures between the marks on both
    // sides of the tips, so the growth must lie there and cannot come from another block.
    EXPECT_EQ(newer.size() - older.size(), 40U);
    EXPECT_EQ(newer.At("APRS") - newer.At("tone tips") - (older.At("APRS") - older.At("tone tips")), 40U);
    const auto olderTree = TreeOf(*w.RoundTrip(*content, 1294));
    const auto newerTree = TreeOf(*w.RoundTrip(*content, 1295));
    // The two added tips are read from the newer body but have no nodes, so the trees must agree
    // in full, not just in this section.
    EXPECT_EQ(DumpTree(olderTree), DumpTree(newerTree));
    std::vector<std::string> steps;
    // Five copies of each letter are appended in turn, giving 15 names: five S, five E, then five
    // O.
    for (const char* tip : {"S", "E", "O"}) steps.insert(steps.end(), 5, tip);
    EXPECT_EQ(ChildNames(newerTree, TopNode(newerTree, "Opt_ToneTip")), steps);
    EXPECT_EQ(SectionValue(newerTree, "Opt_ToneTip", "S"), "0");
}

// The children of the APRS section in tree order. The same list is expected at each version tested
// below, because a field the body does not hold still gets its node, with a fixed value.
const std::vector<std::string> kAprsNodes = {
    "AprsUpDate", "AprsTxFreq", "AprsTxDelay", "AprsTxCdt", "AprsCtc", "AprsDcs", "AprsTxSpace", "AprsFixTime",
    "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt",
    "LongtiMinMark", "LongtiKind", "DestAdd", "DestId", "SourceAdd", "SourceId", "GateAdd", "GpsTable", "GpsIcon",
    "AprsTxText", "AprsTxPower", "AprsPrewave", "AprsUpKind", "DigiAprsUpDate", "DigiUpNum", "DigiUpChan0",
    "DigiUpChan1", "DigiUpChan2", "DigiUpChan3", "DigiUpChan4", "DigiUpChan5", "DigiUpChan6", "DigiUpChan7",
    "DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait", "AnaAprsBusy", "DigiAprsSlot0", "DigiAprsSlot1",
    "DigiAprsSlot2", "DigiAprsSlot3", "DigiAprsSlot4", "DigiAprsSlot5", "DigiAprsSlot6", "DigiAprsSlot7",
};

// One content is written at versions on both sides of each change, and the tree shows whether a
// value came from the bytes or from the fixed value used when the field is absent.
TEST(K230AXAlarmAprs, TheAprsSettingsOfEachVersionInTheTreesOrder) {
    K230AXWorld w;
    auto content = RichK230AX(46);
    auto& a = content->Aprs;
    // The value 7 differs from both fixed values seen below, 0 for power and preamble and 1 for
    // DigiUpNum, so a field that was not read cannot pass for one that was. The same goes for 700
    // and for the 3 in the slots.
    a.AprsTxPower = a.AprsPrewave = a.DigiUpNum = 7;
    a.DigiUpId = 700;
    a.DigiAprsSlot.fill(3);
    a.AprsTxFreq = 144.39;
    // All entries are cleared and one is set in each list, so the number of nodes is 1 when the
    // version holds the list and 0 when it does not.
    for (auto& c : content->RoamingChannelList) c.Valid = 0;
    for (auto& z : content->RoamingZoneList) z.Valid = 0;
    content->RoamingChannelList[4].Valid = 1;
    content->RoamingZoneList[5].Valid = 1;
    struct Case {
        int version;
        const char* power;    // AprsTxPower
        const char* upNum;    // DigiUpNum and DigiUpId
        const char* upId;
        const char* slot0;
        const char* slot7;
        std::size_t roamingChannels;
        std::size_t roamingZones;
    };
    // Each step shows one change. V1233 brings power, preamble and the roaming channels, V1240 the
    // DigiUp values, V1245 the first slot, V1246 the last slot as well, and V1248 the zones.
    // DigiUpNum and DigiUpId are 1, not 0, before V1240.
    for (const auto& c : {Case{1232, "0", "1", "1", "0", "0", 0, 0}, Case{1233, "7", "1", "1", "0", "0", 1, 0},
                          Case{1239, "7", "1", "1", "0", "0", 1, 0}, Case{1240, "7", "7", "700", "0", "0", 1, 0},
                          Case{1245, "7", "7", "700", "3", "0", 1, 0}, Case{1246, "7", "7", "700", "3", "3", 1, 0},
                          Case{1248, "7", "7", "700", "3", "3", 1, 1}}) {
        SCOPED_TRACE(c.version);
        const auto tree = TreeOf(*w.RoundTrip(*content, c.version));
        EXPECT_EQ(ChildNames(tree, TopNode(tree, "APRS")), kAprsNodes);
        EXPECT_EQ(SectionValue(tree, "APRS", "AprsTxPower"), c.power);
        EXPECT_EQ(SectionValue(tree, "APRS", "AprsPrewave"), c.power);
        EXPECT_EQ(SectionValue(tree, "APRS", "DigiUpNum"), c.upNum);
        EXPECT_EQ(SectionValue(tree, "APRS", "DigiUpId"), c.upId);
        EXPECT_EQ(SectionValue(tree, "APRS", "DigiAprsSlot0"), c.slot0);
        EXPECT_EQ(SectionValue(tree, "APRS", "DigiAprsSlot7"), c.slot7);
        EXPECT_EQ(SectionValue(tree, "APRS", "AprsTxFreq"), "144.39");
        EXPECT_EQ(Items(tree, "Wander_CHs", "Wander_CH").size(), c.roamingChannels);
        EXPECT_EQ(Items(tree, "RomaZones", "RomaZone").size(), c.roamingZones);
    }
    // V1232 has neither the power and preamble bytes nor the roaming lists.
    const auto older = K230AXSettingsStream(*content, 1232, w.ansi);
    const auto newer = K230AXSettingsStream(*content, 1233, w.ansi);
    // Equal marks mean that nothing was written between them. The next check then allows exactly
    // two more bytes for V1233 ahead of its roaming channels, one for power and one for preamble.
    EXPECT_EQ(older.At("APRS late"), older.At("roaming channels"));
    EXPECT_EQ(newer.At("roaming channels") - newer.At("APRS"), older.At("roaming channels") - older.At("APRS") + 2);
}

TEST(K230AXAlarmAprs, RoamingChannelsAndZonesWithTheValuesOfTheirVersions) {
    K230AXWorld w;
    auto content = RichK230AX(47);
    for (auto& c : content->RoamingChannelList) c.Valid = 0;
    // Entry 249 is the last of 250 channels, and zone 63 below is the last of 64, so the top
    // number of both lists is covered on the way from bytes to node.
    auto& channel = content->RoamingChannelList[249];
    channel = RoamingChannelData{1, 438.5, 430.5, 5, 1, {}};
    SetFixedText(channel.WCName, "ROAM");
    for (auto& z : content->RoamingZoneList) z.Valid = 0;
    auto& zone = content->RoamingZoneList[63];
    zone.Valid = 1;
    SetFixedText(zone.Name, "ZONE");
    zone.RomaCH_Count = 2;
    zone.RomaCH_Index[0] = 249;
    zone.RomaCH_Index[1] = 0;
    // A gtest ASSERT cannot be used in a lambda that returns a value, so a wrong number of entries
    // comes back as text. That avoids indexing an empty list and still shows the count in the
    // failed comparison.
    const auto channelNodes = [&](int version) {
        const auto tree = TreeOf(*w.RoundTrip(*content, version));
        const auto items = Items(tree, "Wander_CHs", "Wander_CH");
        if (items.size() != 1) return std::string("entries: ") + std::to_string(items.size());
        std::string out = Value(tree, items[0]) + ":";
        for (Long n = tree.FirstChild(items[0]); n >= 0; n = tree.Next(n)) {
            out += std::string(tree.Name(n)) + "=" + Value(tree, n) + ";";
        }
        return out;
    };
    // The content has CC 5 and Slot 1 throughout, so CC=16 and Slot=2 are the fixed values for a
    // body that lacks them. V1235 carries both, and V1236 adds the name.
    EXPECT_EQ(channelNodes(1233), "249:Valid=1;RX_Freq=438.5;TX_Freq=430.5;CC=16;Slot=2;WCName=;");
    EXPECT_EQ(channelNodes(1235), "249:Valid=1;RX_Freq=438.5;TX_Freq=430.5;CC=5;Slot=1;WCName=;");
    EXPECT_EQ(channelNodes(1236), "249:Valid=1;RX_Freq=438.5;TX_Freq=430.5;CC=5;Slot=1;WCName=ROAM;");
    const auto tree = TreeOf(*w.RoundTrip(*content, 1248));
    const auto zones = Items(tree, "RomaZones", "RomaZone");
    ASSERT_EQ(zones.size(), 1U);
    std::string dump;
    testing::DumpNodes(tree, zones[0], 0, dump);
    // The ID is one above the node's value: 63 gives 64. Member nodes hang under the count, in
    // stored order, and channel 0 stays a member although its entry is not valid.
    EXPECT_EQ(dump,
              "RomaZone=63\n  ID=64\n  Valid=1\n  Name=ZONE\n  RomaCH_Count=2\n    RomaCH_Index=249\n"
              "    RomaCH_Index=0\n");
}

// The limits are tested by patching single numbers in an otherwise good body. The zone starts with
// the full 64 members, so the two passing cases also prove that 64 is accepted, and 65 is the
// first count that does not fit.
TEST(K230AXAlarmAprs, ARoamingNumberOutsideItsListOrAZoneOf65MembersFails) {
    K230AXWorld w;
    auto content = RichK230AX(48);
    content->RoamingChannelList[0].Valid = 1;
    content->RoamingZoneList[0].Valid = 1;
    content->RoamingZoneList[0].RomaCH_Count = 64;
    for (std::size_t m = 0; m < 64; ++m) content->RoamingZoneList[0].RomaCH_Index[m] = static_cast<Integer>(m);
    const auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    struct Case {
        const char* name;
        std::size_t at;
        std::vector<Byte> bytes;
        bool read;
    };
    // These lists have a two-byte count, so the first number begins two bytes in; the key and
    // content lists above have one byte. The number itself takes two bytes too.
    const std::size_t channels = stream.At("roaming channels") + 2;  // the first entry's number
    const std::size_t zones = stream.At("roaming zones") + 2;
    const std::size_t members = stream.At("roaming zone count");
    // Numbers are signed and stored low byte first, so 0xFF 0xFF is -1. A reader with only an
    // upper limit would let it through to index the list.
    for (const auto& c : {Case{"channel 249", channels, {249, 0}, true}, Case{"channel 250", channels, {250, 0}, false},
                          Case{"channel -1", channels, {0xFF, 0xFF}, false}, Case{"zone 63", zones, {63, 0}, true},
                          Case{"zone 64", zones, {64, 0}, false}, Case{"zone -1", zones, {0xFF, 0xFF}, false},
                          Case{"65 members", members, {65}, false}}) {
        SCOPED_TRACE(c.name);
        auto body = stream.bytes();
        // The new bytes overwrite old ones without moving anything, so a failure comes from the
        // number and not from a body of the wrong length.
        std::copy(c.bytes.begin(), c.bytes.end(), body.begin() + static_cast<long>(c.at));
        auto t = std::make_unique<K230AXTables>();
        EXPECT_EQ(ReadBody(w, body, 1298, *t), c.read);
    }
}

TEST(K230AXAlarmAprs, TheKeyListsTakeTheBytesOfTheirVersions) {
    K230AXWorld w;
    const auto content = RichK230AX(49);
    struct Case {
        int version;
        std::size_t aes, gps, arc4;
    };
    // Sizes are fixed per version, however many keys are in use. AES takes 255 entries of 34
    // bytes, 8670 in all, and from V1271 entries of 66 bytes, 16830 in all. The GPS block goes
    // from 192 to 384 bytes at V1294, and the ARC4 list adds 2805 at V1297.
    for (const auto& c : {Case{1260, 0, 0, 0}, Case{1267, 255 * 34, 0, 0}, Case{1270, 255 * 34, 0, 0},
                          Case{1271, 255 * 66, 0, 0}, Case{1290, 255 * 66, 0, 0}, Case{1292, 255 * 66, 192, 0},
                          Case{1293, 255 * 66, 192, 0}, Case{1294, 255 * 66, 384, 0}, Case{1296, 255 * 66, 384, 0},
                          Case{1297, 255 * 66, 384, 2805}, Case{1298, 255 * 66, 384, 2805}}) {
        SCOPED_TRACE(c.version);
        const auto stream = K230AXSettingsStream(*content, c.version, w.ansi);
        // The lists follow each other as AES, GPS, ARC4 up to the end of the body. A list that the
        // version lacks has its mark at the same offset as the next one, or at the end, so its
        // size comes out as 0.
        EXPECT_EQ(stream.At("GPS zones") - stream.At("AES keys"), c.aes);
        EXPECT_EQ(stream.At("ARC4 keys") - stream.At("GPS zones"), c.gps);
        EXPECT_EQ(stream.size() - stream.At("ARC4 keys"), c.arc4);
        const auto read = w.RoundTrip(*content, c.version);
        EXPECT_EQ(K230AXDifference(*read, *ExpectedK230AX(*content, c.version, w.cfg)), "");
        // One byte short of the last list fails.
        if (c.aes + c.gps + c.arc4 == 0) continue;
        auto t = std::make_unique<K230AXTables>();
        EXPECT_FALSE(ReadBody(w, std::span(stream.bytes()).first(stream.size() - 1), c.version, *t));
    }
}

TEST(K230AXAlarmAprs, AnAesKeyOf64CharactersKeepsItsFirst32AndANegativeAltitudeStaysNegative) {
    K230AXWorld w;
    const auto content = RichK230AX(50);
    auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    auto& bytes = stream.bytes();
    // The letters repeat after 26, so characters 26 to 31 are A to F again. The 32 kept characters
    // thus end in F, which shows exactly where the text was cut.
    for (std::size_t i = 0; i < 64; ++i) bytes[stream.At("AES keys") + i] = static_cast<Byte>('A' + i % 26);
    const Byte lowest[] = {0x00, 0x00, 0x00, 0x80};
    std::copy(std::begin(lowest), std::end(lowest), bytes.begin() + static_cast<long>(stream.At("AprsAltitude")));
    auto t = std::make_unique<K230AXTables>();
    ASSERT_TRUE(ReadBody(w, bytes, 1298, *t));
    EXPECT_EQ(FixedTextUtf8(t->AesKeyList[0].Key), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF");
    EXPECT_EQ(t->Aprs.AprsAltitude, std::numeric_limits<Long>::min());
}

// Two sets of tables that differ only in the fields listed here must give the same tree. A later
// change that adds a node for one of them will fail this test and needs the field taken off the
// list.
TEST(K230AXAlarmAprs, TheLaterAprsFieldsAndTheKeyListsReachNoNode) {
    K230AXWorld w;
    const auto rich = RichK230AX(51);
    auto bare = std::make_unique<K230AXTables>(*rich);
    auto& b = bare->Aprs;
    b.AprsExValue1268 = b.AprsDisTime = b.AprsAltitude = 0;
    b.AprsExByte1268 = b.AprsExByte1284 = b.AprsExByte1296 = b.AnaAprsTx = b.AprsAltUnit = 0;
    b.DigiUpTg = {};
    b.DigiUpCallType = {};
    b.AprsRxFilterList = {};
    b.GateAddEx = {};
    b.AprsRxTypes = {};
    b.AnaAprsTxFreq = {};
    bare->AesKeyList = {};
    bare->GpsZoneList = {};
    bare->Arc4KeyList = {};
    // This guards the next check: if the two sets were equal, matching trees would prove nothing.
    ASSERT_NE(K230AXDifference(*rich, *bare), "");
    EXPECT_EQ(DumpTree(TreeOf(*rich)), DumpTree(TreeOf(*bare)));
}

}  // namespace
}  // namespace k230r
