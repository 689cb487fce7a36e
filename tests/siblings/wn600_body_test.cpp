// The WN600 data-file body: rich bodies of every version tag read to their last byte, the bytes
// each version gate adds, the fields read only after a byte that says so, packed areas and the
// contact slots beyond this radio's, and the bytes that make no body.
#include <gtest/gtest.h>

#include <functional>

#include "siblings/support/tree_walk.h"
#include "siblings/support/wn600_world.h"
#include "siblings/wn600/to_standard.h"

namespace k230r {
namespace {

using testing::PackedContact;

using testing::ReadWN600Body;
using testing::RichWN600;
using testing::WN600Content;
using testing::WN600World;

// Each tag is checked twice: the tables the reader fills against ExpectedWN600, then the standard
// tree made from either side, so a fault in ToStandard shows even when the tables agree. The
// expected tables depend on the version as well as the content, since a file of a lower tag lacks
// the fields that later gates add.
TEST(WN600Body, EveryVersionTagReadsARichBodyToItsLastByteAndItsTree) {
    WN600World w;
    for (int version = 1000; version <= 1028; ++version) {
        SCOPED_TRACE(version);
        const auto content = RichWN600(static_cast<std::uint32_t>(version));
        const auto read = ReadWN600Body(w.Body(content, version), version, w.cfg, w.ansi);
        // The import is looked at only once the read has not failed. The check of whole is a
        // separate one: a body with a spare byte at its end is not whole.
        ASSERT_FALSE(read->failed);
        EXPECT_TRUE(read->whole);
        EXPECT_TRUE(read->notes.empty());
        const auto expected = testing::ExpectedWN600(content, version);
        EXPECT_EQ(testing::WN600Difference(read->import.tables(), *expected), "");
        StandardTree got, want;
        read->import.ToStandard(got);
        WN600_Data_TO_Standard(*expected, want);
        EXPECT_EQ(testing::TreeDifference(got, want), "");
    }
}

// ---- Version gates --------------------------------------------------------------------------------

TEST(WN600Body, EachGateAddsItsBytesInTheFilesAboveIt) {
    WN600World w;
    // The same content is written for every version, so a difference in size can come only from
    // the version gates.
    auto content = RichWN600(21);
    long channels = 0;
    // Several gates add bytes for each used channel, so their expected sizes need this count. With
    // 10 used channels the step from 1015 to 1016 would be 1 + 3 * 10 = 31 bytes.
    for (const auto& c : content.t->ChannelList) channels += c.Valid > 0 ? 1 : 0;
    // With no used channel the gates that add bytes only per channel would expect 0, and a missing
    // field would pass unseen.
    ASSERT_GT(channels, 0);
    // The rows of the key table are written whether used or not, so gate 1004 adds 255 * 34 = 8670
    // bytes whatever the content, and gate 1010 adds 4 + 255 * 32 = 8164.
    constexpr long kKeys = 255;
    // The bytes a file of version N + 1 holds beyond one of version N.
    const std::vector<std::pair<int, long>> gates = {
        {1000, 4}, {1001, 5}, {1002, 5 * channels}, {1003, channels}, {1004, kKeys * 34}, {1005, 1}, {1006, 1},
        {1007, 2}, {1008, 4}, {1009, 1}, {1010, 4 + kKeys * 32}, {1011, 0}, {1012, channels}, {1013, 40},
        {1014, 2}, {1015, 1 + 3 * channels}, {1016, 1}, {1017, 1}, {1018, 1}, {1019, 1}, {1020, channels},
        {1021, 1}, {1022, 1}, {1023, 3}, {1024, channels}, {1025, 1}, {1026, 4}, {1027, 1},
    };
    // The 28 pairs cover each step from 1000 to 1028 without a gap. A new version needs a pair of
    // its own, even one that adds nothing, as 1011 does.
    for (const auto& [n, bytes] : gates) {
        EXPECT_EQ(static_cast<long>(w.Body(content, n + 1).size() - w.Body(content, n).size()), bytes) << n;
    }
}

TEST(WN600Body, TheTailsGroupsComeInTheFilesOrderAndBkpicBeforeTheGroupOfV1014) {
    WN600World w;
    auto content = RichWN600(22);
    auto& x = content.t->OptionalSettingsEx;
    // Each byte holds its index plus one, so a value met in the file tells which slot it came
    // from: 18 is slot 17.
    for (std::size_t i = 0; i < x.GatedTail.size(); ++i) x.GatedTail[i] = static_cast<Byte>(i + 1);
    x.bkpic = 0xB7;
    // The groups of V1000 to V1010 are 17 bytes; then V1017's bkpic, then V1014's two bytes.
    for (const int version : {1017, 1018}) {
        // A gate opens for tags above its number: tag 1017 still lacks the byte of gate 1017, and
        // tag 1018 has it. The byte goes in at offset 17 and pushes what followed one place on, so
        // 18 moves from tail[17] to tail[18].
        SCOPED_TRACE(version);
        testing::StreamBuilder s(w.ansi);
        testing::WriteWN600Body(s, content, version);
        const Byte* tail = s.bytes().data() + s.At("tail");
        EXPECT_EQ(tail[16], 17);
        EXPECT_EQ(tail[17], version == 1018 ? 0xB7 : 18);
        EXPECT_EQ(tail[18], version == 1018 ? 18 : 19);
        const auto read = ReadWN600Body(s.bytes(), version, w.cfg, w.ansi);
        ASSERT_TRUE(read->whole);
        const auto& got = read->import.tables().OptionalSettingsEx;
        // The content holds 0xB7 under both tags. At 1017 the file doesn't carry it, so the field
        // must stay 0 and not take the neighbouring 18.
        EXPECT_EQ(got.bkpic, version == 1018 ? 0xB7 : 0);
        EXPECT_EQ(got.GatedTail[17], 18);  // V1014's first byte
        EXPECT_EQ(got.GatedTail[20], 21);  // V1016's byte
        // The content has 22 here, but neither tag is high enough to write it, so the table keeps
        // its zero.
        EXPECT_EQ(got.GatedTail[21], 0);   // V1018's, from V1019 on
    }
}

TEST(WN600Body, KeyTextsOfV1011AreSixtyFourBytesOfWhichThirtyTwoAreKept) {
    WN600World w;
    const auto content = RichWN600(23);
    testing::StreamBuilder s(w.ansi);
    testing::WriteWN600Body(s, content, 1011);
    auto body = s.bytes();
    // The 40 letters run past the 32 that are kept, and with the 24 zeros they fill the first
    // key's 64 bytes exactly, leaving the next row untouched.
    std::fill_n(body.begin() + static_cast<std::ptrdiff_t>(s.At("keys")), 40, Byte{'K'});
    std::fill_n(body.begin() + static_cast<std::ptrdiff_t>(s.At("keys")) + 40, 24, Byte{0});
    const auto read = ReadWN600Body(body, 1011, w.cfg, w.ansi);
    ASSERT_TRUE(read->whole);
    EXPECT_EQ(FixedTextUtf8(read->import.tables().AesKeyList[0].Key), std::string(32, 'K'));
    // The second row comes out right only if the reader steps over all 64 bytes of the first text.
    // Stepping over just the 32 it keeps would shift every later field.
    EXPECT_EQ(read->import.tables().AesKeyList[1], content.t->AesKeyList[1]);
}

// ---- Fields that a byte before them announces -------------------------------------------------------

TEST(WN600Body, FieldsAnnouncedByTheByteBeforeThem) {
    WN600World w;
    auto content = RichWN600(24);
    auto& rs = content.t->RadioSettings;
    rs.FiveTone.InfoStart = FiveToneIdData{};
    rs.FiveTone.InfoEnd.ToneCount = 3;
    SetFixedText(rs.FiveTone.InfoEnd.Tones, "123");
    // Kind 0 has no call number in the file, while kind 2 has one. The number is negative so that
    // the read must also keep its sign.
    rs.OneKey.Q_Call[0] = {0, 0};
    rs.OneKey.Q_Call[1] = {2, -5};
    rs.Dtmf.EncInfo.fill(DtmfCodeData{});
    testing::StreamBuilder s(w.ansi);
    testing::WriteWN600Body(s, content, 1028);
    const auto& body = s.bytes();
    // A start code of no tones is its count alone; the end code's count follows at once.
    EXPECT_EQ(body[s.At("InfoStart")], 0);
    // If the empty start code still wrote its tones, this place would hold a tone and not the end
    // code's count.
    EXPECT_EQ(body[s.At("InfoStart") + 1], 3);
    // A quick call of kind 0 is one byte; the next one's kind follows.
    EXPECT_EQ(body[s.At("quick calls") + 1], 2);
    EXPECT_EQ(body[s.At("EncInfo")], 0);
    const auto read = ReadWN600Body(body, 1028, w.cfg, w.ansi);
    // Reading to the last byte shows that the reader skips just the fields the writer left out.
    // One field too many or too few would shift all that follows.
    ASSERT_TRUE(read->whole);
    const auto& got = read->import.tables().RadioSettings;
    EXPECT_EQ(got.FiveTone.InfoStart, FiveToneIdData{});
    EXPECT_EQ(FixedTextUtf8(got.FiveTone.InfoEnd.Tones), "123");
    EXPECT_EQ(got.OneKey.Q_Call[1].Call_ID, -5);
    for (const auto& code : got.Dtmf.EncInfo) EXPECT_EQ(code.Length, 0);
}

TEST(WN600Body, TalkGroupsFieldByFieldOrPackedGiveTheSameTable) {
    WN600World w;
    auto content = RichWN600(25, 50, 20);
    // The header flag alone chooses the form in the file, and the content stays the same, so both
    // passes must give the table that was written.
    for (const Byte packed : {0, 1}) {
        content.t->RadioSettings.Header.TalkGroupsPacked = packed;
        const auto read = ReadWN600Body(w.Body(content, 1028), 1028, w.cfg, w.ansi);
        ASSERT_TRUE(read->whole) << int{packed};
        EXPECT_EQ(testing::FirstDifference(read->import.tables().TalkGroupList, content.t->TalkGroupList, "TalkGroupList"),
                  "")
            << int{packed};
    }
}

// ---- Packed areas, contact slots and friends ----------------------------------------------------------

TEST(WN600Body, SlotsBeyondThisRadiosAreCheckedCountedOnceAndNotKept) {
    WN600World w;
    WN600Content content;
    content.Contact(5) = PackedContact(6, "Five");
    content.Contact(250000) = PackedContact(250001, "Far");
    content.Contact(7) = PackedContact(8, "Seven");
    // Slot 250000 now stands twice in the file's order, yet it may add only one to the dropped
    // count.
    content.contactOrder.push_back(250000);
    content.contacts[299999] = PackedContact(300000, "Last");
    // A friend mark on a slot that isn't kept must be read without harm and without adding to the
    // count.
    content.contacts[299999].MyFriend = 1;
    content.contactOrder.push_back(299999);
    content.contacts[7].MyFriend = 1;
    const auto read = ReadWN600Body(w.Body(content, 1028), 1028, w.cfg, w.ansi);
    ASSERT_TRUE(read->whole);
    const auto& t = read->import.tables();
    // The imported contacts are a list without gaps, not a table by slot: slots 5 and 7 become
    // rows 0 and 1, with IDs 6 and 8.
    ASSERT_EQ(t.DigitalContactList.size(), 2u);
    EXPECT_EQ(t.DigitalContactList[0].ID, 6);
    EXPECT_EQ(t.DigitalContactList[1].ID, 8);
    EXPECT_EQ(t.DigitalContactList[1].MyFriend, 1);
    // Two different slots were left out, 250000 and 299999, though the file names three such
    // records.
    EXPECT_EQ(t.DroppedContacts, 2);
}

TEST(WN600Body, APackedAreaOfItsRecordsWithOrWithoutTheClosingByteKeepsEveryRecord) {
    WN600World w;
    WN600Content content;
    content.t->RadioSettings.Header.TalkGroupsPacked = 1;
    for (const Long n : {3, 8}) {
        content.t->TalkGroupList[static_cast<std::size_t>(n - 1)] = PackedContact(n, "Group");
        content.talkGroupOrder.push_back(static_cast<std::size_t>(n - 1));
    }
    testing::StreamBuilder s(w.ansi);
    testing::WriteWN600Body(s, content, 1028);
    // Without the closing byte: the area's length one less and its last byte gone.
    auto body = s.bytes();
    const std::size_t at = s.At("talk groups");
    // The area opens with a length of three bytes, low byte first. Two are enough here because two
    // short records stay far below 65536 bytes.
    const std::size_t length = body[at] + 256u * body[at + 1];
    // Only the low byte is lowered, which holds as long as it isn't 0. From a length of 0x0100 the
    // second byte would have to change too.
    body[at] = static_cast<Byte>(length - 1);
    // The area's last byte lies at + 3 + length - 1. For a length of 50 that is at + 52, counting
    // the three length bytes first.
    body.erase(body.begin() + static_cast<std::ptrdiff_t>(at + 3 + length - 1));
    for (const auto& bytes : {s.bytes(), body}) {
        const auto read = ReadWN600Body(bytes, 1028, w.cfg, w.ansi);
        ASSERT_TRUE(read->whole);
        EXPECT_TRUE(read->notes.empty());
        // Slot 7 is the last record in the area and so the one a missing closing byte could cost.
        EXPECT_EQ(read->import.tables().TalkGroupList[7].Valid, 1);
        EXPECT_EQ(read->import.tables().TalkGroupList[2].Valid, 1);
    }
}

// ---- Bytes that make no body ---------------------------------------------------------------------------

TEST(WN600Body, BytesThatMakeNoBodyFail) {
    WN600World w;
    auto content = RichWN600(26);
    auto& t = *content.t;
    t.RadioSettings.Header.TalkGroupsPacked = 1;
    t.ChannelList[0].Valid = 1;
    t.ZoneList[0].Valid = 1;
    content.Contact(0) = PackedContact(1, "First");
    // Moves the last entry of the order to the front and keeps the others in sequence: 4, 9, 0
    // becomes 0, 4, 9. The patches below aim at the first packed record.
    std::rotate(content.contactOrder.rbegin(), content.contactOrder.rbegin() + 1, content.contactOrder.rend());
    // Puts at least one entry in the friends list, so that the patches at its mark overwrite a
    // friend's number.
    content.contacts[0].MyFriend = 1;
    testing::StreamBuilder s(w.ansi);
    testing::WriteWN600Body(s, content, 1028);
    const std::vector<Byte> good = s.bytes();
    // Works on a fresh copy, so each case has a single fault. The bytes are replaced and never
    // inserted, which keeps the marks taken from s valid.
    const auto patched = [&](const char* mark, long offset, std::initializer_list<Byte> bytes) {
        auto body = good;
        std::size_t at = s.At(mark) + static_cast<std::size_t>(offset);
        for (Byte b : bytes) body[at++] = b;
        return body;
    };
    // The first packed record's number lies in its bytes 3 to 5, after the area's length.
    const Byte top = good[s.At("contacts") + 3 + 5] & 0xF0;
    // Friends are numbered from 0, so 299999 (0x0493DF, low byte first) is the highest accepted
    // and 300000 fails below. Packed numbers start from 1, so there 0 and 300001 are the faults.
    ASSERT_FALSE(ReadWN600Body(patched("friends", 0, {0xDF, 0x93, 0x04}), 1028, w.cfg, w.ansi)->failed)
        << "friend 299999";
    // A packed number takes 20 bits: two whole bytes and the low half of a third. The high half
    // belongs to something else and is kept through top, so only the number is wrong.
    const std::vector<std::pair<const char*, std::vector<Byte>>> cases = {
        {"channel 4002", patched("channels", 2, {0xA2, 0x0F})},
        {"zone of 251 members", patched("zone CHs", 0, {251})},
        {"packed number 300001", patched("contacts", 3 + 3, {0xE1, 0x93, static_cast<Byte>(top | 0x04)})},
        {"packed number 0", patched("contacts", 3 + 3, {0, 0, top})},
        {"friend 300000", patched("friends", 0, {0xE0, 0x93, 0x04})},
        {"one byte short", std::vector<Byte>(good.begin(), good.end() - 1)},
    };
    for (const auto& [fault, body] : cases) {
        EXPECT_TRUE(ReadWN600Body(body, 1028, w.cfg, w.ansi)->failed) << fault;
    }
    auto longer = good;
    longer.push_back(0);
    // A spare byte is tested through whole and not failed, since the fields before it all read
    // well.
    EXPECT_FALSE(ReadWN600Body(longer, 1028, w.cfg, w.ansi)->whole);
}

TEST(WN600Body, ABodyCutAnywhereFails) {
    WN600World w;
    for (const int version : {1000, 1028}) {
        const auto body = w.Body(RichWN600(27), version);
        // The step gives at most 31 cuts, starting with the empty body and never reaching the full
        // length. For 3100 bytes it is 101, and the last cut is at 3030.
        for (std::size_t cut = 0; cut < body.size(); cut += body.size() / 31 + 1) {
            EXPECT_TRUE(ReadWN600Body(std::span(body).first(cut), version, w.cfg, w.ansi)->failed) << cut;
        }
    }
}

}  // namespace
}  // namespace k230r
