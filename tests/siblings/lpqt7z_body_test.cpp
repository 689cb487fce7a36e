// The LPQT7Z data file's checks and its body: every version tag read to its last byte, the regions
// where its layout leaves the K230AX's (the APRS settings' end, the optional settings' tail, the
// key lists, the channels' last bytes) and the tree made of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "files/body_reader.h"
#include "siblings/support/lpqt7z_world.h"

namespace k230r {
namespace {

using testing::ChildNames;
using testing::ChildNode;
using testing::LPQT7ZTreeOf;
using testing::LPQT7ZWorld;
using testing::RichLPQT7Z;
using testing::TopNode;

// Checks the LPQT7Z head and version rules by calling them directly, and the body by writing
// K230AXTables to bytes and reading them back. LPQT7ZSettingsStream gives the bytes with a named
// mark at the start of each section, so the distance between two marks is a size and a mark plus
// an offset is a byte to change. LPQT7ZWorld holds the configuration, the reader and the notifier,
// which collects messages until it is cleared. LPQT7ZTreeOf turns tables that were read into the
// tree whose nodes are compared.
template <std::size_t N>
FixedText<N> Units(std::u16string_view units) {
    FixedText<N> t{};
    // Stops at the shorter of field and text: a text of N units fills the field with no closing 0,
    // a shorter one leaves zeros behind it.
    for (std::size_t i = 0; i < N && i < units.size(); ++i) t.units[i] = units[i];
    return t;
}

// No list entry: what a version's blocks take is what the layout gives them.
std::unique_ptr<K230AXTables> EmptyLPQT7Z() {
    // The tables are of the K230AX's type and start from its reset state, so the head has to be
    // set to this model.
    auto t = testing::ResetK230AX();
    SetFixedText(t->Header.Model, "LPQT7Z");
    SetFixedText(t->Header.Version, "V102");
    t->Header.ContactsPacked = 1;
    SetFixedText(t->TalkerAlias.ExTxTalkAliasName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1");  // all 27 bytes
    return t;
}

TEST(LPQT7ZChecks, HeadVersionTagsAndBandTexts) {
    struct Head {
        std::u16string model, version;
        int expected;
    };
    // 0 accepts the head, 1 refuses the model name and 2 the model version. The name with NUL
    // bytes needs its length given, as a plain literal would end at the first one. LPQT7ZX shows
    // that a matching beginning is not enough.
    for (const auto& c : {Head{u"LPQT7Z  ", u"V100", 0}, Head{std::u16string(u"LPQT7Z\0\0", 8), u"V101", 0},
                          Head{u"LPQT7Z  ", u"V102", 0}, Head{u"LPQT7Z  ", u"V103", 2},
                          Head{u"K230AX  ", u"V100", 1}, Head{u"LPQT7ZX ", u"V100", 1}}) {
        SCOPED_TRACE(Utf16ToUtf8(c.model) + "/" + Utf16ToUtf8(c.version));
        EXPECT_EQ(CheckFileHeader_LPQT7Z(Units<8>(c.model), Units<4>(c.version)), c.expected);
    }
    ScriptedNotifier notifier;
    for (int version = 1231; version <= 1274; ++version) {
        EXPECT_EQ(IsFileData_Ver_LPQT7Z(testing::VersionTag(version), notifier), 0) << version;
    }
    EXPECT_TRUE(notifier.shown().empty());
    // V1230 and V1275 lie just outside the accepted range. The message names V1274 for tags that
    // are too old as well as for those too new.
    for (const char* tag : {"V1220", "V1230", "V1275", "V1298"}) {
        notifier.clear();
        EXPECT_EQ(IsFileData_Ver_LPQT7Z(tag, notifier), 3) << tag;
        EXPECT_EQ(notifier.texts(), std::vector<std::string>{testing::VersionMessage("V1274", tag)});
    }
    notifier.clear();
    // A wrong letter, a character that is no digit and an empty tag give 1 without a message,
    // unlike a well-formed tag out of range.
    for (const char* tag : {"X1250", "V12a0", ""}) EXPECT_EQ(IsFileData_Ver_LPQT7Z(tag, notifier), 1) << tag;
    EXPECT_TRUE(notifier.shown().empty());
    // The K230AX's table but for code 10.
    for (Integer code = 0; code < 16; ++code) {
        if (code != 10) EXPECT_EQ(Get_LPQT7Z_Band_Text(code), Get_K230AX_Band_Text(code)) << code;
    }
    EXPECT_EQ(Get_LPQT7Z_Band_Text(10),
              "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
    for (Integer code : {-1, 16}) EXPECT_EQ(Get_LPQT7Z_Band_Text(code), "") << code;
}

TEST(LPQT7ZBody, EveryVersionTagReadsARichBodyToItsLastByte) {
    LPQT7ZWorld w;
    for (int version = 1231; version <= 1274; ++version) {
        SCOPED_TRACE(version);
        const auto content = RichLPQT7Z(static_cast<std::uint32_t>(version));
        const auto read = w.RoundTrip(*content, version);
        // The tables read are not compared with the content itself: a version without bytes for a
        // field cannot bring its value back, so the expectation is worked out for each version.
        EXPECT_EQ(testing::K230AXDifference(*read, *testing::ExpectedLPQT7Z(*content, version, w.cfg)), "");
    }
    EXPECT_TRUE(w.notifier.shown().empty());
}

TEST(LPQT7ZBody, TheBodyEndsAsItsVersionHasIt) {
    LPQT7ZWorld w;
    struct Case {
        int version;
        std::size_t aprsLate;  // from the roaming lists to the optional tail
        std::size_t tail;      // the optional tail with the talker alias
        std::size_t keys;      // AES keys and GPS zones
    };
    // Rows are sums of the parts a version has. From V1267 to V1268 the tail grows by 2 and 16
    // entries of 12 bytes join the keys; at V1269 each of the 255 keys grows from 34 to 66 bytes,
    // 8160 more in all. The 2, 8 and 9 are running totals, not additions to each other.
    const Case cases[] = {
        {1231, 0, 0, 255 * 34},
        {1267, 34, 71 + 31, 255 * 34},
        {1268, 34, 71 + 2 + 31, 255 * 34 + 16 * 12},
        {1269, 34, 71 + 2 + 31, 255 * 66 + 16 * 12},
        {1272, 34, 71 + 8 + 31, 255 * 66 + 16 * 12},
        {1274, 34, 71 + 9 + 31, 255 * 66 + 16 * 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto s = testing::LPQT7ZSettingsStream(*EmptyLPQT7Z(), c.version, w.ansi);
        EXPECT_EQ(s.At("optional tail") - s.At("APRS late"), c.aprsLate);
        EXPECT_EQ(s.At("AES keys") - s.At("optional tail"), c.tail);
        EXPECT_EQ(s.size() - s.At("AES keys"), c.keys);
        auto t = std::make_unique<K230AXTables>();
        // The sizes above come from the test's own writer; this read holds the loader to the same
        // layout.
        EXPECT_TRUE(w.Read(s.bytes(), c.version, *t));
    }
    // V1231: the keys right after the APRS text.
    const auto oldest = testing::LPQT7ZSettingsStream(*EmptyLPQT7Z(), 1231, w.ansi);
    // Equal marks mean that no byte lies between them: this version has neither roaming lists nor
    // an optional tail.
    EXPECT_EQ(oldest.At("roaming channels"), oldest.At("AES keys"));
    // V1274: the nine bytes after AutoRepFreq7, in their order.
    auto s = testing::LPQT7ZSettingsStream(*EmptyLPQT7Z(), 1274, w.ansi);
    // Values 1 to 9 are all different, so two fields read in the wrong order cannot pass.
    for (std::size_t i = 0; i < 9; ++i) s.bytes()[s.At("talker alias") - 9 + i] = static_cast<Byte>(i + 1);
    auto t = std::make_unique<K230AXTables>();
    ASSERT_TRUE(w.Read(s.bytes(), 1274, *t));
    const auto& x = t->OptionalEx;
    EXPECT_EQ((std::vector<int>{x.DialGroupHold, x.DialPrivateHold, x.ChanNameColourB, x.EncryptType,
                                x.StandbyCharColour, x.bkpic, x.TotPredict, x.TxPowerAgc, x.ZoneNameColourA}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(std::tuple(x.ZoneNameColourB, x.AutoShutdownType, x.SmsFormatEx), std::tuple(Byte{0}, Byte{0}, Byte{0}));
}

TEST(LPQT7ZBody, ChannelsEndWithTheirOwnBytesAndTheirNodesAndZonesWithTheirName) {
    LPQT7ZWorld w;
    auto content = EmptyLPQT7Z();
    // The last channel slot; its index is also the highest number the body may carry.
    auto& channel = content->ChannelList[4001];
    channel.Valid = 1;
    SetFixedText(channel.Name, "ABCDEFGHIJKLMNO");  // 15 characters and the 0 byte
    // The four closing fields get values that differ from each other and from 0, so a field taken
    // from its neighbour's byte, or not read, can be told apart.
    channel.roam_forbid = 5;
    channel.set_tdma_item_en = 1;
    channel.NormalEmgCode = 2;
    channel.rec_only = 3;
    auto& zone = content->ZoneList[0];
    zone.Valid = 1;
    SetFixedText(zone.ZoneName, "ABCDEFGHIJKLMNO");
    struct Case {
        int version;
        std::size_t bytes;  // besides the name, its number among them
        std::vector<std::string> tail;
    };
    // roam_forbid is in all of these versions; V1270, V1271 and V1273 each add one byte for the
    // next field. A field whose byte is not there yet reads as 0, so V1270 gives 5, 1, 0, 0.
    const Case cases[] = {
        {1258, 60, {"5", "0", "0", "0"}}, {1269, 60, {"5", "0", "0", "0"}}, {1270, 61, {"5", "1", "0", "0"}},
        {1271, 62, {"5", "1", "2", "0"}}, {1272, 62, {"5", "1", "2", "0"}}, {1273, 63, {"5", "1", "2", "3"}},
        {1274, 63, {"5", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto s = testing::LPQT7ZSettingsStream(*content, c.version, w.ansi);
        // Takes off the two-byte channel count and the 16 bytes of the name, which leaves the rest
        // of the one channel.
        EXPECT_EQ(s.At("radio IDs") - s.At("channels") - 2 - 16, c.bytes);
        // A zone of no channel: count, number, member count, two working channels, the name; no
        // closing byte.
        EXPECT_EQ(s.At("scan lists") - s.At("zones"), 1 + 1 + 1 + 4 + 16U);
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(w.Read(s.bytes(), c.version, *t));
        const auto tree = LPQT7ZTreeOf(*t);
        const Long ch = ChildNode(tree, TopNode(tree, "Channel"), "CH");
        ASSERT_GE(ch, 0);
        EXPECT_EQ(tree.Value(ch), u"4001");
        // The CH node's value is the index, counted from 0, while ID counts from 1: 4001 and 4002
        // are the same channel.
        EXPECT_EQ(Utf16ToUtf8(tree.Value(ChildNode(tree, ch, "ID"))), "4002");
        const auto names = ChildNames(tree, ch);
        ASSERT_GE(names.size(), 4U);
        // All four nodes are made whatever the version; only their values tell whether the file
        // had the byte.
        EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
                  (std::vector<std::string>{"roam_forbid", "set_tdma_item_en", "NormalEmgCode", "rec_only"}));
        std::vector<std::string> values;
        for (const char* name : {"roam_forbid", "set_tdma_item_en", "NormalEmgCode", "rec_only"}) {
            values.push_back(Utf16ToUtf8(tree.Value(ChildNode(tree, ch, name))));
        }
        EXPECT_EQ(values, c.tail);
        EXPECT_EQ(ChildNode(tree, ch, "mul_emg"), -1);
        EXPECT_EQ(ChildNode(tree, ch, "random_emg"), -1);
    }
    // The channel's number: 4001 is the last; 4002 and FF FF fail.
    auto s = testing::LPQT7ZSettingsStream(*content, 1274, w.ansi);
    for (const Byte high : {Byte{0x0F}, Byte{0xFF}}) {
        auto spoiled = s.bytes();
        // The number follows the two-byte count, low byte first: A2 0F is 0x0FA2, or 4002, one
        // past the last index.
        spoiled[s.At("channels") + 2] = high == 0x0F ? 0xA2 : 0xFF;
        spoiled[s.At("channels") + 3] = high;
        auto t = std::make_unique<K230AXTables>();
        // Without this the second round would also find the first round's message and fail the
        // comparison.
        w.notifier.clear();
        EXPECT_FALSE(w.Read(spoiled, 1274, *t)) << int{high};
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kBodyReadErrorText});
    }
}

TEST(LPQT7ZBody, OptionHasNoBkpic) {
    LPQT7ZWorld w;
    const auto read = w.RoundTrip(*RichLPQT7Z(74), 1274);
    const auto tree = LPQT7ZTreeOf(*read);
    const auto option = ChildNames(tree, TopNode(tree, "Option"));
    // One node fewer than the K230AX tree made from the same tables below, although the body does
    // carry a bkpic byte.
    EXPECT_EQ(option.size(), 153U);
    EXPECT_EQ(std::count(option.begin(), option.end(), "bkpic"), 0);
    const auto at = std::find(option.begin(), option.end(), "ComVersion");
    // Stops the test if the name is missing, because the next line reads the entry after it.
    ASSERT_NE(at, option.end());
    EXPECT_EQ(*(at + 1), "SctTxTalkAliasEn");
    // The same tables as a K230AX tree: bkpic and the K230AX's channel tail.
    StandardTree k230ax;
    K230AX_Data_TO_Standard(*read, k230ax);
    EXPECT_EQ(ChildNames(k230ax, TopNode(k230ax, "Option")).size(), 154U);
    EXPECT_EQ(Utf16ToUtf8(tree.Value(TopNode(tree, "Model"))), "LPQT7Z");
}

}  // namespace
}  // namespace k230r
